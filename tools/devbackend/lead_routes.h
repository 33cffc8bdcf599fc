#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The contact form's leads: POST "/lead/submit" takes any lead, except one whose e-mail ends
// in "@invalid.test", which it refuses with a 422 and the message "That address can't receive
// mail".
void installLeadRoutes(FakeBackend &backend);

} // namespace solmek::test
