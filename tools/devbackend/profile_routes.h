#pragma once

#include "fake_backend.h"

namespace solmek::test {

// What the leader profile reads and saves, on the API host, kept for the run: the six prompt
// texts of GET and PUT "/user/prompts" (PUT takes any of the six keys with a text, nothing
// else), and the leader context of GET "/user/context-for-llm" for the leader a member acts for
// (the delegation header names them; the demo account's two leaders are known).
void installProfileRoutes(FakeBackend &backend);

// Failures of the profile editors on demand: every PUT of "/user/profile" and "/user/prompts"
// answers 500, or GET "/user/profile" answers 204 without a body. Install before the accounts'
// routes, which answer those paths otherwise.
struct ProfileSwitches {
    bool failingPut = false;
    bool bodylessGet = false;
};
void installProfileSwitchRoutes(FakeBackend &backend, ProfileSwitches switches);

} // namespace solmek::test
