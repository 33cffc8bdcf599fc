#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The broadcasts on the API host: 60 sagas across the four statuses, paged and filtered by
// "status"; each saga's page, the first one with 50 posts of four pictures (one of them
// missing, one a file: address); the pictures themselves under "/media/broadcast/".
void installBroadcastRoutes(FakeBackend &backend);

// The sales pipeline's prospects: 15 rows for any sales subject, some overdue, some undated.
void installPipelineRoutes(FakeBackend &backend);

} // namespace solmek::test
