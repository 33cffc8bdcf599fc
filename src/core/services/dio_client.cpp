#include "services/dio_client.h"

#include <QDebug>

namespace solmek {

DioClient &DioClient::instance()
{
    static DioClient client;
    return client;
}

QCoro::Task<void> DioClient::init()
{
    if (m_initialized)
        co_return;
    qDebug().noquote() << QStringLiteral("[DioClient] Initializing interceptors...");
    m_initialized = true;
}

} // namespace solmek
