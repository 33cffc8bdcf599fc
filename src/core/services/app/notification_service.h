#pragma once

#include "models/notification_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

namespace solmek {

class DioClient;
class NotificationHost;
class PollClock;

// Push notifications and the notification inbox. This desktop platform has no push
// messaging: the initialisations only report that they were skipped, and device
// registration does nothing. What it does: it reads the inbox, marks entries read on the
// server, opens the page a notification's payload points at, refreshes the dashboard's digest
// for a digest notification, and keeps its progress in the log file through a filter.
class NotificationService : public QObject {
    Q_OBJECT
public:
    // How long the digest refresh waits for the dashboard to be there.
    static constexpr std::chrono::milliseconds dashboardWait{10000};

    static NotificationService &instance();

    QCoro::Task<void> initCritical();
    QCoro::Task<void> init();

    // Completes at once on the desktop.
    QCoro::Task<void> registerDevice();
    QCoro::Task<void> unregisterDevice();

    // The application's router, handed over by the root on every build; opening a
    // notification navigates with its go.
    void setRouter(QObject *router) { m_router = router; }
    QObject *router() const { return m_router; }

    // The services object's side of the session and the dashboard; null: nobody is signed in.
    void setHost(NotificationHost *host);
    NotificationHost *host() const;

    // The inbox as the server orders it (a bare JSON array); an entry without a time takes
    // `now`. A failed request, an answer that is not an array or one element that cannot be
    // read throws; the request dies with `owner`.
    QCoro::Task<QList<NotificationModel>> fetchNotifications(const QObject *owner,
                                                             QDateTime now = QDateTime::currentDateTime());

    // PUT "/push-notification/" + id + "/read" and "/push-notification/read-all"; they belong
    // to the session, send nothing without a signed-in user and never fail to the caller.
    QCoro::Task<void> markNotificationAsRead(QString id);
    QCoro::Task<void> markAllAsRead();

    // Goes (replacing the location) to the page the payload's type points at. Runs to its end
    // at once; a digest notification's refresh runs on by itself.
    void navigateBasedOnNotification(const QJsonObject &data);

    // The failed-notification log of the preference "failed_notifications"; one entry that is
    // not a JSON object gives none at all.
    QCoro::Task<QList<QJsonObject>> getFailedNotifications();
    QCoro::Task<void> clearFailedNotifications();

    // Time for the digest refresh's wait (tests move it themselves); null: the wall clock.
    void setClockForTesting(PollClock *clock) { m_clock = clock; }

private:
    explicit NotificationService(QObject *parent = nullptr) : QObject(parent) {}

    QCoro::Task<void> markRead(QString path, QString attempt, QString success, QString failure);
    void navigateToNotificationsPage();
    bool go(const QString &location);
    QCoro::Task<void> refreshDigestWidgetData();
    // Whether the dashboard came within dashboardWait; throws what its wait threw.
    QCoro::Task<bool> dashboardWithin(QPointer<NotificationHost> host);
    PollClock &clock() const;
    // The file-log filter: a line with one of the markers reaches the log file, any other is dropped.
    static void logNotification(const QString &message);

    QPointer<QObject> m_router;
    QPointer<NotificationHost> m_host;
    PollClock *m_clock = nullptr;
};

} // namespace solmek
