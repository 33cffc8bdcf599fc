#pragma once

#include "fake_backend.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

namespace solmek::test {

// The briefs' history: 45 briefs of all four kinds over 20 days up to `now`, newest first;
// the older ones have their audio already, today's do not. Audio addresses point at `origin`.
QList<QJsonObject> digestFixtures(const QDateTime &now, const QString &origin);

// The id of the one brief whose audio cannot be made.
QString failingAudioDigestId();

// "/digest/latest", "/digest/history" (20 a page), "/digest/:id" and the audio POST, which
// answers after `audioDelayMs` with a WAV on this backend (served by the dashboard's routes)
// and keeps it for later reads; the brief of failingAudioDigestId() answers with a refusal.
// Install before the hub's and the dashboard's routes: these answer for both. Without
// `keepAudio` a brief made voiced stays without audio for the next reads (pictures that press
// play more than once). The first read of history page `failingPage` (0: none) fails with a
// 500; it answers from the next read on.
void installDigestRoutes(FakeBackend &backend, int audioDelayMs = 2000, bool keepAudio = true, int failingPage = 0);

} // namespace solmek::test
