#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace solmek {

// Push notifications and the notification inbox. This desktop platform has no push
// messaging: the initialisations only report that they were skipped, and device
// registration does nothing.
class NotificationService : public QObject {
    Q_OBJECT
public:
    static NotificationService &instance();

    QCoro::Task<void> initCritical();
    QCoro::Task<void> init();

    // Completes at once on the desktop.
    QCoro::Task<void> registerDevice();
    QCoro::Task<void> unregisterDevice();

    // The application's router, handed over by the root on every build; opening a
    // notification navigates with it.
    void setRouter(QObject *router) { m_router = router; }
    QObject *router() const { return m_router; }

private:
    explicit NotificationService(QObject *parent = nullptr) : QObject(parent) {}
    QPointer<QObject> m_router;
};

} // namespace solmek
