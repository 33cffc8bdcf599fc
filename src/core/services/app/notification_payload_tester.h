#pragma once

#include "models/notification_type.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>

#include <functional>

namespace solmek {

class OrderedJson;

// Sample push payloads of every notification type, and their display as a local notification,
// for the notification debug page.
class NotificationPayloadTester {
public:
    using Clock = std::function<QDateTime()>;

    // Every type, in the order the debug page offers them.
    static QList<NotificationType> testedTypes();

    // The sample payload: "notification", "data" (the type's name, its wire type, the local
    // time of `clock` and the type's extra keys), "apns" and "android".
    static OrderedJson generatePayload(const QString &body, const QString &title, NotificationType type,
                                       const Clock &clock = {});

    // Builds the payload, writes it to the debug output and hands it to the local-notification
    // facility. This build has none, so it always throws.
    static QCoro::Task<void> simulateNotification(QString body, QString title, NotificationType type, Clock clock = {});
};

} // namespace solmek
