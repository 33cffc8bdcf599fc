#pragma once

#include "services/app/notification_host.h"

namespace solmek {

class CoreServices;

// The notification service's view of the session and the dashboard, served by the services
// object: the signed-in user of auth and the widget orchestrator once AppModules stored it.
class NotificationSessionHost : public NotificationHost {
    Q_OBJECT
public:
    explicit NotificationSessionHost(CoreServices &services, QObject *parent = nullptr)
        : NotificationHost(parent), m_services(services)
    {
    }

    bool hasSignedInUser() const override;
    QCoro::Task<void> waitForDashboard() override;
    QCoro::Task<void> refreshDashboardModule(QString moduleId) override;

private:
    CoreServices &m_services;
};

} // namespace solmek
