#pragma once

#include "fake_backend.h"

#include <QDateTime>

namespace solmek::test {

// The customer reviews on the API host, each install with a fresh store kept for the run: 45
// reviews over Google Business Profile, App Store Connect and Google Play Console, drafted,
// replied and new (one star-only, one replied that still carries its draft), filtered by state,
// provider, rating and subject, paged 20 at a time by a cursor chain; and the three answers to
// a draft ("/pending-actions/pa-review-<n>/approve", "/reject", "/regenerate-draft"), which change
// what the next read gives. The first drafted review is "r 1", a 2-star Google review of "Main
// Street branch". Install before the pending actions' routes, which take any id.
void installReviewRoutes(FakeBackend &backend, const QDateTime &now = QDateTime::currentDateTimeUtc());

} // namespace solmek::test
