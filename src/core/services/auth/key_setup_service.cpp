#include "services/auth/key_setup_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("[KeySetupService] ");

} // namespace

KeySetupService::KeySetupService(DioClient &http) : m_http(http) {}

OrderedJson KeySetupService::userConnectionBody(const UserConnectionKey &key)
{
    OrderedJson credentials = OrderedJson::object();
    credentials.insert(QStringLiteral("apiKey"), key.apiKey.trimmed());
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("provider"), key.provider)
        .insert(QStringLiteral("purpose"), key.purpose)
        .insert(QStringLiteral("authType"), QStringLiteral("API_KEY"))
        .insert(QStringLiteral("credentials"), credentials);
    if (key.baseUrl) {
        OrderedJson config = OrderedJson::object();
        config.insert(QStringLiteral("baseUrl"), key.baseUrl->trimmed());
        body.insert(QStringLiteral("config"), config);
    }
    return body;
}

std::optional<QString> KeySetupService::refusalOf(const std::optional<QJsonObject> &body, const QString &fallbackCode)
{
    if (!body)
        return fallbackCode;
    if (body->value(QStringLiteral("status")) == QJsonValue(QStringLiteral("success")))
        return std::nullopt;
    const QJsonValue message = body->value(QStringLiteral("message"));
    switch (message.type()) {
    case QJsonValue::String: return message.toString();
    case QJsonValue::Null:
    case QJsonValue::Undefined: return fallbackCode;
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(message.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(message.toArray()).toJson(QJsonDocument::Compact));
    default: return message.toVariant().toString(); // a number or a boolean in its text form
    }
}

QCoro::Task<void> KeySetupService::saveUserConnection(const QObject *owner, UserConnectionKey key)
{
    const OrderedJson body = userConnectionBody(key);
    auto sending = post(owner, userConnectionsPath, body);
    const std::optional<QJsonObject> answer = co_await std::move(sending);
    if (const std::optional<QString> refusal = refusalOf(answer, key.fallbackCode)) {
        qDebug().noquote() << kTag + QStringLiteral("save of ") + key.provider + QStringLiteral(" refused");
        throw KeySetupRefused(*refusal);
    }
}

QCoro::Task<std::optional<QJsonObject>> KeySetupService::postToAuthHost(const QObject *owner, QString path,
                                                                        OrderedJson body)
{
    auto sending = post(owner, DioClient::url(path, MicroserviceHost::auth), std::move(body));
    const std::optional<QJsonObject> answer = co_await std::move(sending);
    co_return answer;
}

QCoro::Task<void> KeySetupService::checkOnAuthHost(const QObject *owner, QString path, OrderedJson body,
                                                   QString fallbackCode)
{
    auto sending = postToAuthHost(owner, path, std::move(body));
    const std::optional<QJsonObject> answer = co_await std::move(sending);
    if (const std::optional<QString> refusal = refusalOf(answer, fallbackCode)) {
        qDebug().noquote() << kTag + path + QStringLiteral(" refused");
        throw KeySetupRefused(*refusal);
    }
}

QCoro::Task<std::optional<QJsonObject>> KeySetupService::post(const QObject *owner, QString url, OrderedJson body)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.method = QStringLiteral("POST");
    options.path = url;
    options.body = DioBody::bytes(body.toByteArray(), QStringLiteral("application/json"));
    try {
        auto request = m_http.fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        std::optional<QJsonObject> answer;
        if (response.data.isObject())
            answer = response.data.toObject();
        co_return answer;
    } catch (const DioException &e) {
        // The client's message holds the kind and status, never the body or the keys.
        qDebug().noquote() << kTag + QStringLiteral("POST ") + url + QStringLiteral(" failed: ") + e.message();
        throw;
    }
}

} // namespace solmek
