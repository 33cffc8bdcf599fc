#include "services/records/contact_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

QCoro::Task<Contact> ContactService::getContact(const QObject *owner, QString id)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        const std::optional<QString> segment = entityIdPathSegment(id.trimmed());
        if (!segment)
            throw std::invalid_argument("Contact ID cannot be empty");
        auto request = DioClient::instance().get(QStringLiteral("/contacts/") + *segment, options);
        const DioResponse response = co_await std::move(request);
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
