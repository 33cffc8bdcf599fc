#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The auth host's password change and deletion confirm: the current password "wrong-password"
// is refused, and only the code "123456" confirms a deletion.
void installSettingsRoutes(FakeBackend &backend);

} // namespace solmek::test
