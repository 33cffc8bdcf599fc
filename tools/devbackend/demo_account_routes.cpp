#include "demo_account_routes.h"

#include <QFile>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace solmek::test {

namespace {

FakeResponse errorAnswer(int status, const QString &error, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{"error", error}, {"message", message}});
}

QJsonObject tokenBody(const DemoAccount &account)
{
    return {{"access_token", account.accessToken},
            {"refresh_token", account.refreshToken},
            {"expires_in", account.expiresIn}};
}

// Only the brand's own callback schemes ("<brand>-auth://"): the page must not become an open
// redirect that hands tokens to any address.
bool isCallbackAddress(const QString &path)
{
    const QUrl url(path);
    return url.isValid() && url.scheme().endsWith(QLatin1String("-auth")) && path.startsWith(url.scheme() + "://");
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
    account.email = o.value("email").toString();
    account.password = o.value("password").toString();
    account.accessToken = o.value("accessToken").toString();
    account.refreshToken = o.value("refreshToken").toString();
    account.expiresIn = o.value("expiresIn").toInt(3600);
    account.user = o.value("user").toObject();
    account.session = o.value("session").toObject();
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || account.email.isEmpty() ||
        account.password.isEmpty() || account.accessToken.isEmpty() || account.refreshToken.isEmpty() ||
        account.user.value("id").toString().isEmpty()) {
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
        backend.on("POST", "/auth/login", [account](const FakeRequest &r) {
            const QJsonObject body = r.jsonObject();
            if (body.value("email").toString().trimmed().compare(account.email, Qt::CaseInsensitive) != 0 ||
                body.value("password").toString() != account.password)
                return errorAnswer(401, "invalid_credentials", "Invalid email or password");
            QJsonObject answer = tokenBody(account);
            answer.insert("user", account.user);
            return FakeResponse::json(answer);
        });
        backend.on("POST", "/auth/refresh", [account](const FakeRequest &r) {
            if (r.jsonObject().value("refresh_token").toString() != account.refreshToken)
                return errorAnswer(401, "invalid_refresh_token", "Refresh token is invalid or expired");
            return FakeResponse::json(tokenBody(account));
        });
        // The browser sign-in: signs the demo account in straight away and goes back to the
        // callback with the state it was given.
        backend.on("GET", "/oauth/:provider", [account](const FakeRequest &r) {
            const QString state = r.queryValue("state");
            const QString successPath = r.queryValue("successPath");
            if (state.isEmpty() || !isCallbackAddress(successPath))
                return errorAnswer(400, "invalid_request", "state and a callback successPath are required");
            QUrlQuery query;
            query.addQueryItem("state", QString::fromUtf8(QUrl::toPercentEncoding(state)));
            query.addQueryItem("access_token", QString::fromUtf8(QUrl::toPercentEncoding(account.accessToken)));
            query.addQueryItem("refresh_token", QString::fromUtf8(QUrl::toPercentEncoding(account.refreshToken)));
            const QString separator = successPath.contains('?') ? "&" : "?";
            const QByteArray location = (successPath + separator + query.query(QUrl::FullyEncoded)).toUtf8();
            return FakeResponse::text(302, "Redirecting", "text/plain").withHeader("Location", location);
        });
        return;
    }
    if (hostKind == QLatin1String("api")) {
        const auto authorised = [account](const FakeRequest &r) {
            return r.header("Authorization") == QStringLiteral("Bearer ") + account.accessToken;
        };
        backend.on("GET", "/auth/me", [account, authorised](const FakeRequest &r) {
            if (!authorised(r))
                return errorAnswer(401, "unauthorized", "Invalid or expired token");
            return FakeResponse::json(QJsonObject{{"status", "success"}, {"data", account.session}});
        });
        backend.on("GET", "/user/profile", [account, authorised](const FakeRequest &r) {
            if (!authorised(r))
                return errorAnswer(401, "unauthorized", "Invalid or expired token");
            return FakeResponse::json(QJsonObject{{"user", account.user}});
        });
    }
}

} // namespace solmek::test
