#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The workspace's tasks and team on the API host, kept for the run: 40 tasks in every status
// and priority (steps two deep, dependencies, progress notes, history, files), six members in
// three roles, and the single-file upload that task files go through. `ownerId` is the demo
// user, so the tasks are theirs.
void installTaskRoutes(FakeBackend &backend, const QString &ownerId);

} // namespace solmek::test
