/*
 * Reads, saves and resets the dashboard layout, reads the widget catalogue and asks for single
 * widgets to be recomputed. The first four calls follow one path: send the request, turn a
 * DioException into a DashboardConfigException through toException(), check the answer with
 * expectOk(), then parse it. resyncWidget() stands apart, as it lets the client's exception
 * through and ignores the answer. The methods share no state, so they can be called in any order.
 */
#include "services/dashboard/dashboard_config_service.h"

#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <stdexcept>

namespace solmek {

namespace {

const QString kConfigPath = QStringLiteral("/dashboard/config");

// Anything but a 200 (with a JSON object, where the call reads one) is a failure of its own.
void expectOk(const DioResponse &response, bool wantsObject)
{
    // A 204 fails on its status alone, and a 200 holding a JSON array fails the second test when
    // an object is wanted.
    if (response.statusCode != 200 || (wantsObject && !response.data.isObject()))
        throw DashboardConfigException(QStringLiteral("Unexpected response (") + QString::number(response.statusCode) +
                                           QLatin1Char(')'),
                                       response.statusCode);
}

} // namespace

DashboardConfigException DashboardConfigService::toException(const DioException &error, const QString &fallback)
{
    QString message;
    // toObject() gives an empty object for a body of any other kind, so a plain-text error page,
    // for example, falls through to the client's own message.
    const QJsonValue serverMessage = error.body().toObject().value(QStringLiteral("message"));
    if (serverMessage.isString())
        message = serverMessage.toString();
    else if (!error.message().isEmpty())
        message = error.message();
    else
        message = fallback;
    const std::optional<int> status = error.statusCode();
    qDebug().noquote() << QStringLiteral("[DashboardConfigService] request failed (") +
                              (status ? QString::number(*status) : QStringLiteral("no answer")) +
                              QStringLiteral("): ") + message;
    return DashboardConfigException(message, status);
}

QCoro::Task<DashboardConfig> DashboardConfigService::getConfig()
{
    DioResponse response;
    try {
        // Only the request sits inside the try. What expectOk() or fromJson() throws leaves this
        // method as it is, without passing through toException().
        response = co_await DioClient::instance().get(DioClient::url(kConfigPath));
    } catch (const DioException &e) {
        throw toException(e, QStringLiteral("Couldn't load dashboard config"));
    }
    expectOk(response, true);
    co_return DashboardConfig::fromJson(response.data.toObject());
}

QCoro::Task<QList<WidgetCustomization>> DashboardConfigService::patchConfig(QList<WidgetCustomization> customizations)
{
    OrderedJson entries = OrderedJson::array();
    for (const WidgetCustomization &entry : customizations)
        entries.append(entry.toOrderedJson());
    // Serialised here and sent as ready bytes, so the body is exactly what toByteArray() wrote. An
    // empty list still sends "customizations", with an empty array.
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("customizations"), entries);
    DioResponse response;
    try {
        response = co_await DioClient::instance().patch(
            DioClient::url(kConfigPath), DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")));
    } catch (const DioException &e) {
        throw toException(e, QStringLiteral("Couldn't save dashboard changes"));
    }
    expectOk(response, true);
    co_return DashboardConfig::customizationsFrom(response.data.toObject());
}

QCoro::Task<void> DashboardConfigService::resetConfig()
{
    DioResponse response;
    try {
        // Deletes /dashboard/config/customizations, not the config path itself.
        response = co_await DioClient::instance().del(DioClient::url(kConfigPath + QStringLiteral("/customizations")));
    } catch (const DioException &e) {
        throw toException(e, QStringLiteral("Couldn't reset dashboard"));
    }
    // No object is asked for because the body is never read; a 200 is enough.
    expectOk(response, false);
}

QCoro::Task<QList<CatalogEntry>> DashboardConfigService::getWidgetCatalog()
{
    DioResponse response;
    try {
        response = co_await DioClient::instance().get(DioClient::url(QStringLiteral("/dashboard/widget-catalog")));
    } catch (const DioException &e) {
        throw toException(e, QStringLiteral("Couldn't load widget catalog"));
    }
    expectOk(response, true);
    QList<CatalogEntry> out;
    const QJsonValue entries = response.data.toObject().value(QStringLiteral("entries"));
    // A strict read: a value of the wrong type fails the whole catalogue.
    if (!entries.isArray() && !entries.isNull() && !entries.isUndefined())
        throw DashboardConfigException(QStringLiteral("Unexpected catalog entries"), response.statusCode);
    // A missing or null "entries" has passed the check above, and toArray() makes it an empty
    // array, so the result is an empty catalogue and not an error.
    for (const QJsonValue &entry : entries.toArray()) {
        // One bad entry loses the good ones before it too, since the list is returned only after
        // the loop.
        if (!entry.isObject())
            throw DashboardConfigException(QStringLiteral("Unexpected catalog entry"), response.statusCode);
        out.append(CatalogEntry::fromJson(entry.toObject()));
    }
    co_return out;
}

QCoro::Task<void> DashboardConfigService::resyncWidget(QString shapeId, const QObject *owner)
{
    const std::optional<QString> segment = entityIdPathSegment(shapeId);
    // Thrown before anything is sent. As this is a coroutine, the caller meets the exception when
    // it awaits the task.
    if (!segment)
        throw std::invalid_argument("Not a widget shape id");
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    const DioBody none;
    auto resync = DioClient::instance().post(
        QStringLiteral("/dashboard/widgets/") + *segment + QStringLiteral("/resync"), none, options);
    // Awaited only to learn of a failure: there is no try here, so a DioException reaches the
    // caller with its own type.
    const DioResponse answer = co_await std::move(resync);
    Q_UNUSED(answer);
}

} // namespace solmek
