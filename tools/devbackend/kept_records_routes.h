#pragma once

#include "fake_backend.h"

namespace solmek::test {

// What the user keeps and watches, on the API host, kept for the run: 30 notes (some private,
// most tagged, a handful of playbook rules with a subject and a validity window), 12 watched
// subjects covering every category, and 10 input streams across every kind and status. Notes
// page and search on the server; the streams list honours its "status" and "provider" filters.
// `ownerId` is the demo user, so the notes are theirs. Install before the connection settings'
// routes: those answer 404 for any stream id they do not know.
void installKeptRecordRoutes(FakeBackend &backend, const QString &ownerId);

} // namespace solmek::test
