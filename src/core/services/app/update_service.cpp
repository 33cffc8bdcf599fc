#include "services/app/update_service.h"

namespace solmek {

UpdateService &UpdateService::instance()
{
    static UpdateService *service = new UpdateService();
    return *service;
}

QCoro::Task<void> UpdateService::checkForUpdate()
{
    ++m_checkCount;
    co_return;
}

} // namespace solmek
