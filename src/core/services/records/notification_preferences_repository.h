#pragma once

#include "models/notification_preferences_exception.h"
#include "models/notification_prefs.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace solmek {

class DioClient;

// GET and PUT "/user/notification-preferences" on the API host. No state of its own: each
// settings page makes one. An answer passes when it is an object whose "status" is exactly "ok"
// or "success" and whose "data" is an object. Every failure writes the debug line
// "[NotificationPreferencesRepository] fetch failed: " (or "update failed: ") with the error and
// raises a NotificationPreferencesException: its own for a wrong shape, else one with the call's
// message. Nothing is cached or retried.
class NotificationPreferencesRepository {
public:
    explicit NotificationPreferencesRepository(DioClient &http) : m_http(&http) {}

    // data.prefs (the defaults when it is not an object) and data.catalog (its object elements,
    // in order; none when it is not an array). The read dies with `owner` (null: nothing owns it).
    QCoro::Task<NotificationPreferencesResponse> fetch(const QObject *owner);
    // Sends `patch`, only the top-level keys that changed ("categories" with only the changed
    // categories, each whole); answers the whole preferences after the change, which the answer
    // must carry as data.prefs. Belongs to the session: it runs on when its page goes, and it
    // touches nothing of this object once sent.
    QCoro::Task<NotificationPrefs> update(QJsonObject patch);

    static inline const QString path = QStringLiteral("/user/notification-preferences");
    static inline const QString unexpectedShape = QStringLiteral("Server returned an unexpected response shape.");
    static inline const QString fetchFailed =
        QStringLiteral("I couldn't load your notification settings. Try again in a moment.");
    static inline const QString updateFailed = QStringLiteral("I couldn't save that change. Try again in a moment.");

private:
    DioClient *m_http;
};

} // namespace solmek
