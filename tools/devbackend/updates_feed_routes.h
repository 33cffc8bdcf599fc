#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The updates feed on the API host: for each of the seven feeds ("all", "news", "twitter",
// "youtube", "instagram", "reddit", "facebook") 65 items over the last ten days, newest first,
// with a relevance and its reason on most and the platform among their extra keys; GET
// "/content/<feed>" pages them (page from 0, limit, an optional "date" keeps one day) and GET
// "/content/post/<id>" answers one item by its id (404 for another).
void installUpdatesFeedRoutes(FakeBackend &backend);

} // namespace solmek::test
