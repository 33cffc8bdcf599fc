/*
 * Builds the JSON of a contact lead and posts it to the environment's API host. submitContact gets
 * the body from contactBody, which can fill a missing name from the signed-in user, and hands it
 * to post, which sends it, logs a failure and rethrows. The AuthService is held by reference and
 * has to outlive this object.
 */
#include "services/records/lead_service.h"

#include "config/env_config.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_exception.h"

#include <QDebug>

namespace solmek {

LeadService::LeadService(DioClient &http, AuthService &auth)
    : m_requests(http, QStringLiteral("LeadService")), m_auth(auth)
{
}

QJsonObject LeadService::contactBody(const QString &email, const QString &message, const QString &name,
                                     const QString &phone) const
{
    // The address is not checked here: the key goes out even when the trimmed text is empty.
    QJsonObject payload{{QStringLiteral("email"), email.trimmed()}};
    QString sender = name.trimmed();
    if (sender.isEmpty()) {
        // The stored name as it is, when it holds more than blanks.
        const std::optional<User> &user = m_auth.currentUser();
        if (user && user->name && !user->name->trimmed().isEmpty())
            sender = *user->name;
    }
    if (!sender.isEmpty())
        payload.insert(QStringLiteral("name"), sender);
    if (const QString trimmed = phone.trimmed(); !trimmed.isEmpty())
        payload.insert(QStringLiteral("phone"), trimmed);
    if (const QString trimmed = message.trimmed(); !trimmed.isEmpty())
        payload.insert(QStringLiteral("message"), trimmed);
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("CONTACT")}, {QStringLiteral("payload"), payload}};
}

QCoro::Task<void> LeadService::submitContact(QString email, QString message, QString name, QString phone)
{
    // The body is complete before the first suspension, so a change of user while the request runs
    // does not alter the lead.
    auto sending = post(QStringLiteral("CONTACT"), contactBody(email, message, name, phone));
    co_await std::move(sending);
}

QCoro::Task<void> LeadService::post(QString kind, QJsonObject body)
{
    // An absolute address: leads go to the API host of the environment whatever base the
    // client was given.
    DioRequestOptions options =
        RecordRequests::write(QStringLiteral("POST"), EnvConfig::apiBaseUrl() + submitPath, DioBody(body));
    options.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    // Addresses, phones and messages are the sender's own: the request log keeps their size.
    options.setFlag(DioExtra::logBodySizeOnly);
    const QString prefix = QStringLiteral("[LeadService] submit (") + kind + QStringLiteral(") ");
    try {
        auto request = m_requests.http().fetch(std::move(options));
        // The reply is not looked at: an exception is the only sign of failure.
        co_await std::move(request);
    } catch (const DioException &e) {
        qDebug().noquote() << prefix + QStringLiteral("failed: ") + e.message();
        // A bare throw keeps the exception's own type, so the caller can still read the status and
        // body from it.
        throw;
    } catch (const std::exception &e) {
        qDebug().noquote() << prefix + QStringLiteral("unexpected error: ") + QString::fromUtf8(e.what());
        throw;
    }
}

} // namespace solmek
