#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The address the devbackend signs for the leader's invite PDF.
QString supporterInvitePdfAddress();

// POST "/supporters/onboarding-pdf" answers {"success": true, "data": {"signedUrl": an https
// address}}; with `fails` it answers 500.
void installHelpRoutes(FakeBackend &backend, bool fails = false);

} // namespace solmek::test
