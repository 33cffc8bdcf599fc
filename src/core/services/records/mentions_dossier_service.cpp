#include "services/records/mentions_dossier_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

namespace {

const QString kUnknownError = QStringLiteral("Unknown error");
const QString kSelfFallback = QStringLiteral("I couldn't start your dossier just now. Please try again.");

// A read whose page shows its own failed-load view.
DioRequestOptions shownByPage(const QObject *owner)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.failureShownByView();
    return options;
}

DioBody jsonBody(const OrderedJson &json)
{
    return DioBody::bytes(json.toByteArray(), QStringLiteral("application/json"));
}

bool isSuccess(const QJsonValue &body)
{
    return body.isObject() && body.toObject().value(QLatin1String("status")).toString() == QLatin1String("success");
}

QString reportPath(const QString &reportId)
{
    // One encoded segment, so an id cannot reach another path.
    const std::optional<QString> segment = entityIdPathSegment(reportId);
    if (!segment)
        throw MentionsDossierError(QStringLiteral("Report ID cannot be empty"));
    return QStringLiteral("/dossier/mentions/reports/") + *segment;
}

QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return {};
}

} // namespace

std::optional<QString> MentionsDossierService::messageOf(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonValue message = body.toObject().value(QLatin1String("message"));
    if (message.isUndefined() || message.isNull())
        return std::nullopt;
    return textOf(message);
}

QCoro::Task<SelfDossierResult> MentionsDossierService::requestSelfDossier(const QObject *owner, QString period)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("period"), period);
    auto request = DioClient::instance().post(QStringLiteral("/dossier/mentions/self"), jsonBody(body),
                                              DioRequestOptions::forOwner(owner));
    const DioResponse response = co_await std::move(request);
    if (!isSuccess(response.data)) {
        const QString message = messageOf(response.data).value_or(kSelfFallback);
        qDebug().noquote() << QStringLiteral("[MentionsDossierService] Self-dossier rejected: ") + message;
        throw MentionsDossierError(message);
    }
    const QJsonObject object = response.data.toObject();
    const QJsonObject data = object.value(QLatin1String("data")).toObject();
    SelfDossierResult result;
    result.dispatched = data.value(QLatin1String("dispatched")) == QJsonValue(true);
    result.message = messageOf(response.data).value_or(QStringLiteral("I'm on it."));
    const QJsonValue reportId = data.value(QLatin1String("reportId"));
    result.reportId = reportId.isUndefined() || reportId.isNull() ? QString() : textOf(reportId);
    co_return result;
}

OrderedJson MentionsDossierService::dossierBody(const MentionsDossierRequest &request)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("subjectName"), request.subjectName);
    body.insert(QStringLiteral("recipientEmail"), request.recipientEmail);
    if (!request.aliases.isEmpty())
        body.insert(QStringLiteral("aliases"), QJsonArray::fromStringList(request.aliases));
    const bool twitter = request.twitter && !request.twitter->isEmpty();
    const bool linkedin = request.linkedin && !request.linkedin->isEmpty();
    if (twitter || linkedin) {
        OrderedJson handles = OrderedJson::object();
        if (twitter)
            handles.insert(QStringLiteral("twitter"), *request.twitter);
        if (linkedin)
            handles.insert(QStringLiteral("linkedin"), *request.linkedin);
        body.insert(QStringLiteral("socialHandles"), handles);
    }
    if (!request.regions.isEmpty())
        body.insert(QStringLiteral("regions"), QJsonArray::fromStringList(request.regions));
    if (!request.languages.isEmpty())
        body.insert(QStringLiteral("languages"), QJsonArray::fromStringList(request.languages));
    if (!request.period.isEmpty())
        body.insert(QStringLiteral("period"), request.period);
    return body;
}

QCoro::Task<void> MentionsDossierService::requestDossier(const QObject *owner, MentionsDossierRequest request)
{
    const OrderedJson body = dossierBody(request);
    auto call = DioClient::instance().post(QStringLiteral("/dossier/mentions"), jsonBody(body),
                                           DioRequestOptions::forOwner(owner));
    const DioResponse response = co_await std::move(call);
    if (!isSuccess(response.data)) {
        const QString message = messageOf(response.data).value_or(kUnknownError);
        qDebug().noquote() << QStringLiteral("[MentionsDossierService] Backend rejected: ") + message;
        throw MentionsDossierError(message);
    }
}

QCoro::Task<QJsonObject> MentionsDossierService::getCurrentMentions(const QObject *owner)
{
    auto call = DioClient::instance().get(QStringLiteral("/dossier/mentions/current"), shownByPage(owner));
    const DioResponse response = co_await std::move(call);
    const QJsonObject body = response.data.toObject();
    const QJsonValue data = body.value(QLatin1String("data"));
    if (!response.data.isObject() || body.value(QLatin1String("success")) != QJsonValue(true) || !data.isObject())
        throw MentionsDossierError(messageOf(response.data).value_or(kUnknownError));
    QJsonObject out = data.toObject();
    co_return out;
}

QCoro::Task<QJsonObject> MentionsDossierService::getReport(const QObject *owner, QString reportId)
{
    const QString path = reportPath(reportId);
    auto call = DioClient::instance().get(path, shownByPage(owner));
    const DioResponse response = co_await std::move(call);
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    if (!isSuccess(response.data) || !data.isObject())
        throw MentionsDossierError(messageOf(response.data).value_or(kUnknownError));
    QJsonObject out = data.toObject();
    co_return out;
}

QCoro::Task<std::optional<QString>> MentionsDossierService::getReportPdfUrl(const QObject *owner, QString reportId)
{
    std::optional<QString> out;
    try {
        const QString path = reportPath(reportId) + QStringLiteral("/pdf");
        auto call = DioClient::instance().get(path, DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(call);
        const QJsonValue url =
            response.data.toObject().value(QLatin1String("data")).toObject().value(QLatin1String("signedUrl"));
        if (isSuccess(response.data) && url.isString())
            out = url.toString();
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[MentionsDossierService] Failed to get PDF URL: ") +
                                  QString::fromUtf8(error.what());
        throw;
    }
    co_return out;
}

} // namespace solmek
