#pragma once

#include "fake_backend.h"

#include <QJsonArray>
#include <QJsonObject>

namespace solmek::test {

// The notification categories the devbackend describes: "developments" (a relevance floor of
// 8), "approvals" (always reach the user, even during quiet hours) and "account" (not
// configurable).
QJsonArray notificationPreferencesCatalog();

// GET "/user/notification-preferences" answers the preferences kept for the run (at first only
// "developments" stored, the quiet hours and the digest at their defaults) with the catalogue;
// PUT merges what it is sent ("categories" by key, "quietHours" and "digest" whole) and answers
// the whole preferences. With `saveFails` every PUT answers 500 and changes nothing.
void installNotificationPreferencesRoutes(FakeBackend &backend, bool saveFails = false);

} // namespace solmek::test
