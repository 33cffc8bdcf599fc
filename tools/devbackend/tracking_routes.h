#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The trackers on the API host, kept for the run, each type answering in another read shape:
// news 45 feeds in pages ({"data": {"items", "pagination"}}), twitter the older {"data": [...]},
// youtube paged, facebook a bare array, instagram {"data": {"items"}} without pagination and
// reddit paged with no community at first. Adds append a tracker named after its address (news by
// its name); every Facebook add fails with a 503. Deletes take the news id from the body, the
// others from the path, and answer 404 for an id not tracked.
void installTrackingRoutes(FakeBackend &backend);

} // namespace solmek::test
