#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The "/supporters" family on the API host, kept in memory while the backend runs: the demo
// leader's card (slug "k3x9", with its QR picture), a second leader's card without one, 120
// supporters over the three levels with eight tags, messages and skills, the four leaders the
// demo user supports, and the changes (status, relationship, pledge, tags) applied to them. Each
// generate issues the demo leader a new card (its QR picture as a data address), which the card
// read answers from then on; one supporter's removal always fails.
void installSupporterRoutes(FakeBackend &backend);

} // namespace solmek::test
