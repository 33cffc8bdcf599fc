#include "demo_account_routes.h"

#include <QFile>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

FakeResponse errorAnswer(int status, const QString &error, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"error"_s, error}, {u"message"_s, message}});
}

QJsonObject tokenBody(const DemoAccount &account)
{
    return {{u"access_token"_s, account.accessToken},
            {u"refresh_token"_s, account.refreshToken},
            {u"expires_in"_s, account.expiresIn}};
}

// Only the brand's own callback schemes ("<brand>-auth://"): the page must not become an open
// redirect that hands tokens to any address.
bool isCallbackAddress(const QString &path)
{
    const QUrl url(path);
    return url.isValid() && url.scheme().endsWith(QLatin1String("-auth")) && path.startsWith(url.scheme() + u"://"_s);
}

} // namespace

std::optional<DemoAccount> DemoAccount::load(const QString &filePath, QString *error)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(filePath, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonObject o = document.object();
    DemoAccount account;
    account.email = o.value(u"email"_s).toString();
    account.password = o.value(u"password"_s).toString();
    account.accessToken = o.value(u"accessToken"_s).toString();
    account.refreshToken = o.value(u"refreshToken"_s).toString();
    account.expiresIn = o.value(u"expiresIn"_s).toInt(3600);
    account.user = o.value(u"user"_s).toObject();
    account.session = o.value(u"session"_s).toObject();
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || account.email.isEmpty() ||
        account.password.isEmpty() || account.accessToken.isEmpty() || account.refreshToken.isEmpty() ||
        account.user.value(u"id"_s).toString().isEmpty()) {
        *error = QStringLiteral("%1: needs \"email\", \"password\", \"accessToken\", \"refreshToken\" and a \"user\" "
                                "with an \"id\"")
                     .arg(filePath);
        return std::nullopt;
    }
    return account;
}

void DemoAccount::installRoutes(const QString &hostKind, FakeBackend &backend) const
{
    const DemoAccount account = *this;
    if (hostKind == QLatin1String("auth")) {
        backend.on(u"POST"_s, u"/auth/login"_s, [account](const FakeRequest &r) {
            const QJsonObject body = r.jsonObject();
            if (body.value(u"email"_s).toString().trimmed().compare(account.email, Qt::CaseInsensitive) != 0 ||
                body.value(u"password"_s).toString() != account.password)
                return errorAnswer(401, u"invalid_credentials"_s, u"Invalid email or password"_s);
            QJsonObject answer = tokenBody(account);
            answer.insert(u"user"_s, account.user);
            return FakeResponse::json(answer);
        });
        backend.on(u"POST"_s, u"/auth/refresh"_s, [account](const FakeRequest &r) {
            if (r.jsonObject().value(u"refresh_token"_s).toString() != account.refreshToken)
                return errorAnswer(401, u"invalid_refresh_token"_s, u"Refresh token is invalid or expired"_s);
            return FakeResponse::json(tokenBody(account));
        });
        // The browser sign-in: signs the demo account in straight away and goes back to the
        // callback with the state it was given.
        backend.on(u"GET"_s, u"/oauth/:provider"_s, [account](const FakeRequest &r) {
            const QString state = r.queryValue(u"state"_s);
            const QString successPath = r.queryValue(u"successPath"_s);
            if (state.isEmpty() || !isCallbackAddress(successPath))
                return errorAnswer(400, u"invalid_request"_s, u"state and a callback successPath are required"_s);
            QUrlQuery query;
            query.addQueryItem(u"state"_s, QString::fromUtf8(QUrl::toPercentEncoding(state)));
            query.addQueryItem(u"access_token"_s, QString::fromUtf8(QUrl::toPercentEncoding(account.accessToken)));
            query.addQueryItem(u"refresh_token"_s, QString::fromUtf8(QUrl::toPercentEncoding(account.refreshToken)));
            const QString separator = successPath.contains(QLatin1Char('?')) ? u"&"_s : u"?"_s;
            const QByteArray location = (successPath + separator + query.query(QUrl::FullyEncoded)).toUtf8();
            return FakeResponse::text(302, "Redirecting", "text/plain").withHeader("Location", location);
        });
        return;
    }
    if (hostKind == QLatin1String("api")) {
        const auto authorised = [account](const FakeRequest &r) {
            return r.header(u"Authorization"_s) == QStringLiteral("Bearer ") + account.accessToken;
        };
        backend.on(u"GET"_s, u"/auth/me"_s, [account, authorised](const FakeRequest &r) {
            if (!authorised(r))
                return errorAnswer(401, u"unauthorized"_s, u"Invalid or expired token"_s);
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, account.session}});
        });
        backend.on(u"GET"_s, u"/user/profile"_s, [account, authorised](const FakeRequest &r) {
            if (!authorised(r))
                return errorAnswer(401, u"unauthorized"_s, u"Invalid or expired token"_s);
            return FakeResponse::json(QJsonObject{{u"user"_s, account.user}});
        });
        // The onboarding options of the onboarding pages: the status after the user left it.
        backend.on(u"PUT"_s, u"/onboarding/complete"_s, [account, authorised](const FakeRequest &r) {
            if (!authorised(r))
                return errorAnswer(401, u"unauthorized"_s, u"Invalid or expired token"_s);
            const QJsonObject status{{u"userId"_s, account.user.value(u"id"_s)},
                                     {u"overallStatus"_s, u"COMPLETED"_s},
                                     {u"stepStatuses"_s, QJsonObject()},
                                     {u"currentStepId"_s, QJsonValue::Null}};
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, status}});
        });
    }
}

} // namespace solmek::test
