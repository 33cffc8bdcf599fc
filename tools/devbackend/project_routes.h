#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The workspace's projects on the API host, kept for the run: eight projects across every
// status (one in a state the client does not know), with due dates, linked items of every kind
// (and one kind the client does not know) and files. PATCH and DELETE change the store; the
// food fair stand's PATCH always fails with 500, so a failed update can be tried.
void installProjectRoutes(FakeBackend &backend);

// The id of the project whose PATCH fails.
inline constexpr const char *failingProjectId = "proj-food-fair";

} // namespace solmek::test
