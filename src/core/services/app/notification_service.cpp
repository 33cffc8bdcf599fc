#include "services/app/notification_service.h"

#include <QDebug>

namespace solmek {

NotificationService &NotificationService::instance()
{
    static NotificationService *service = new NotificationService();
    return *service;
}

QCoro::Task<void> NotificationService::initCritical()
{
    qDebug().noquote() << QStringLiteral("[NOTIFICATION] ⏭️ initCritical skipped (desktop platform)");
    co_return;
}

QCoro::Task<void> NotificationService::init()
{
    qDebug().noquote() << QStringLiteral("[NOTIFICATION] ⏭️ init skipped (desktop platform)");
    co_return;
}

QCoro::Task<void> NotificationService::registerDevice() { co_return; }
QCoro::Task<void> NotificationService::unregisterDevice() { co_return; }

} // namespace solmek
