/*
 * Saves a widget instance with one PATCH and turns an unsuccessful answer into a single exception
 * type whose text can be shown to the user. Failures thrown by the HTTP client and answers with an
 * unexpected status both get their text from the same helper.
 */
#include "services/dashboard/widget_instance_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

namespace solmek {

namespace {

// Looks for a string under "message", then under "error", then takes `own`. A body that is no
// object, or a key whose value is not a string, falls through to the next choice.
QString messageOf(const QJsonValue &body, const QString &own)
{
    const QJsonObject object = body.toObject();
    for (const QString &key : {QStringLiteral("message"), QStringLiteral("error")}) {
        const QJsonValue value = object.value(key);
        if (value.isString())
            return value.toString();
    }
    return own.isEmpty() ? WidgetInstanceService::fallbackMessage : own;
}

} // namespace

QCoro::Task<void> WidgetInstanceService::patch(QString widgetInstanceId, OrderedJson body)
{
    // Checked outside the try block, so a bad id keeps its own exception type and is not reported
    // as a failed save.
    const std::optional<QString> segment = entityIdPathSegment(widgetInstanceId);
    if (!segment)
        throw std::invalid_argument("the widget instance id cannot stand in a path");
    const QString path = QStringLiteral("/dashboard/widget-instance/") + *segment;
    DioResponse response;
    try {
        auto request =
            DioClient::instance().patch(path, DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")),
                                        DioRequestOptions::forOwner(nullptr));
        response = co_await std::move(request);
    } catch (const DioException &e) {
        const QString message = messageOf(e.body(), e.message());
        qDebug().noquote() << QStringLiteral("[DashboardConfigService] widget instance save failed: ") + message;
        throw WidgetInstanceSaveError(message);
    }
    // Reached when the client did not throw. A 204 without a body, for example, gives "Unexpected
    // response (204)".
    if (response.statusCode != 200)
        throw WidgetInstanceSaveError(messageOf(response.data, QStringLiteral("Unexpected response (") +
                                                                   QString::number(response.statusCode) + u')'));
}

} // namespace solmek
