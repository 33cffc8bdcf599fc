#include "services/records/contact_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

QCoro::Task<Contact> ContactService::getContact(QString id)
{
    try {
        const std::optional<QString> segment = entityIdPathSegment(id.trimmed());
        if (!segment)
            throw std::invalid_argument("Contact ID cannot be empty");
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/contacts/") + *segment);
        const QJsonObject body = response.data.toObject();
        const QJsonValue data = body.value(QLatin1String("data"));
        co_return Contact::fromJson(data.isObject() ? data.toObject() : body);
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[ContactService] Error getting contact: ") +
                                    QString::fromUtf8(error.what());
        throw;
    }
}

} // namespace solmek
