#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>

#include <functional>

class QObject;

namespace solmek {

class DioClient;
class OrderedJson;

// What the push plumbing reports on this build, and the two backend test calls. This desktop
// build has no push messaging, so the diagnostics never carry a device token.
class FCMDiagnostics {
public:
    using Clock = std::function<QDateTime()>;

    static inline const QString sendTestPath = QStringLiteral("/push-notification/send-test");
    static inline const QString verifyPath = QStringLiteral("/push-notification/verify-credentials");

    // {"timestamp", "platform": "desktop", "firebase": "not_supported"}, in that order; the
    // timestamp is the local time of `clock` (none: now) in ISO-8601.
    static OrderedJson getTokenDiagnostics(const Clock &clock = {});

    // Both answer {"success": true, "serverResponse", "diagnostics"} on an accepted answer and
    // {"success": false, "error", "diagnostics"} on any failure; neither throws. The request
    // dies with `owner`.
    static QCoro::Task<QJsonObject> sendTestNotification(DioClient &http, const QObject *owner, Clock clock = {});
    static QCoro::Task<QJsonObject> verifyServerCredentials(DioClient &http, const QObject *owner, Clock clock = {});

private:
    static QCoro::Task<QJsonObject> post(DioClient &http, const QObject *owner, QString path, OrderedJson body,
                                         QJsonObject diagnostics, Clock clock);
};

} // namespace solmek
