#pragma once

#include "fake_backend.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

namespace solmek::test {

// The inbox of the demo account: 40 notifications of every kind the client knows (and two it
// does not), newest first, read and unread, some with numeric ids, one without a payload.
QList<QJsonObject> notificationFixtures(const QDateTime &now);

// GET "/push-notification" answers the inbox as a bare array; PUT "/push-notification/" + id +
// "/read" and "/push-notification/read-all" mark entries read for the rest of the run. POST
// "/push-notification/verify-credentials" passes; "/push-notification/send-test" answers 500
// without a device token.
void installNotificationRoutes(FakeBackend &backend, const QDateTime &now = QDateTime::currentDateTimeUtc());

} // namespace solmek::test
