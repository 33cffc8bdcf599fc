#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace solmek {

// What the notification service needs of the session and the home dashboard, served by the
// services object (the service itself sits below both).
class NotificationHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A user is signed in.
    virtual bool hasSignedInUser() const = 0;
    // Completes once the dashboard's orchestrator is there; throws when it cannot be made.
    virtual QCoro::Task<void> waitForDashboard() = 0;
    // Refreshes one module of the dashboard's data; never fails.
    virtual QCoro::Task<void> refreshDashboardModule(QString moduleId) = 0;
};

} // namespace solmek
