// The sign-in flows of AuthService: e-mail, browser, temporary accounts, passwords, deletion.
#include "services/auth/auth_service.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "models/account_not_provisioned_exception.h"
#include "platform/preferences.h"
#include "platform/ui_host.h"
#include "services/app/notification_service.h"
#include "services/auth/token_store.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "services/logging/file_logger.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace solmek {

namespace {

// One day: 24 × 60 × 60 seconds. It serves for answers without "expires_in" and for the browser
// sign-in, which reads no lifetime from its callback.
constexpr qint64 kDefaultLifetimeSeconds = 86400;

// Owned by `owner` when one is given; built before the call's first await.
DioRequestOptions jsonOptions(QObject *owner = nullptr)
{
    DioRequestOptions options;
    options.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    if (owner)
        options.ownedBy(owner);
    return options;
}

QString authUrl(const QString &path) { return DioClient::url(path, MicroserviceHost::auth); }

// Compares without stopping at the first difference, so the time taken says nothing of
// how much of the state a forged callback got right.
bool constantTimeEquals(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // Different lengths can never match, and the loop below relies on equal sizes to index both
    // arrays.
    if (x.size() != y.size())
        return false;
    // Collects the differing bits of every byte pair. 'a' against 'b' gives 0x61 ^ 0x62 = 3, and
    // since OR never clears a bit, later equal bytes cannot bring diff back to 0.
    int diff = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        diff |= static_cast<unsigned char>(x[i]) ^ static_cast<unsigned char>(y[i]);
    return diff == 0;
}

// "expires_in" as whole seconds; the default when absent.
qint64 lifetimeOf(const QJsonObject &body)
{
    const QJsonValue value = body.value(QStringLiteral("expires_in"));
    if (value.isUndefined() || value.isNull())
        return kDefaultLifetimeSeconds;
    // toInteger() yields 0 for a number with a fraction, so 3600.5 fails the comparison and
    // throws, while 3600.0 passes as 3600. A string such as "3600" is refused by isDouble().
    if (!value.isDouble() || value.toDouble() != static_cast<double>(value.toInteger()))
        throw std::runtime_error("\"expires_in\" is not a whole number");
    return value.toInteger();
}

} // namespace

// Builds the state value of the browser sign-in. The characters come from the operating system's
// random source, not a seeded sequence, so one state says nothing of the next.
QString AuthService::generateRandomString(int length)
{
    // Letters and digits only, 62 in all, so bounded() picks an index from 0 to 61. The result can
    // go into the sign-in URL without percent-encoding.
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString result;
    result.reserve(length);
    for (int i = 0; i < length; ++i)
        result.append(alphabet.at(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size()))));
    return result;
}

// Stores what a sign-in answer carries. With a refresh token the pair and its expiry are written;
// without one only the access token is. lifetimeOf() runs before storeTokenPair() starts, so a
// malformed "expires_in" throws before any token is written.
QCoro::Task<void> AuthService::storeTokensFromBody(QJsonObject body)
{
    const QString accessToken = body.value(QStringLiteral("access_token")).toString();
    if (body.contains(QStringLiteral("refresh_token")))
        co_await storeTokenPair(accessToken, body.value(QStringLiteral("refresh_token")).toString(), lifetimeOf(body));
    else
        co_await TokenStore::instance().write(TokenStore::accessTokenKey, accessToken);
}

// ---- e-mail ----

QCoro::Task<User> AuthService::signInWithEmail(QString email, QString password, QObject *owner)
{
    // Declared outside the try block because it is returned after the device registration, which
    // has a try block of its own.
    std::optional<User> user;
    try {
        // Built before the first await, so the request is tied to the page while the page still
        // exists.
        DioRequestOptions options = jsonOptions(owner);
        options.setHeader(QStringLiteral("X-Brand"), BrandConfig::brand());
        const QJsonObject request{{QStringLiteral("email"), email},
                                  {QStringLiteral("password"), password},
                                  {QStringLiteral("origin"), QStringLiteral("mobile")}};
        const DioResponse response =
            co_await DioClient::instance().post(authUrl(QStringLiteral("/auth/login")), request, options);
        const QJsonObject body = response.data.toObject();
        user = User::fromJson(body.value(QStringLiteral("user")).toObject());
        m_currentUser = user;
        co_await saveToStorage(*user);
        // The leader id belongs to whoever used the app before, so a fresh sign-in starts without
        // one.
        Preferences::remove(QStringLiteral("lastLeaderId"));
        // Tokens are optional in the answer. Without "access_token" the sign-in still succeeds and
        // the store is left as it is.
        if (body.contains(QStringLiteral("access_token")))
            co_await storeTokensFromBody(body);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Email sign in error: ") + failureMessage(e);
        throw;
    }

    // From here on the user is signed in, so a failed registration is only logged and does not
    // reach the caller. registerDevice() of this class is not used, as it would hide the error
    // text.
    bool registered = true;
    QString registrationError;
    try {
        co_await NotificationService::instance().registerDevice();
    } catch (const std::exception &e) {
        registered = false;
        registrationError = failureMessage(e);
    }
    if (!registered)
        qDebug().noquote() << QStringLiteral("Device registration failed (non-fatal): ") + registrationError;
    co_return *user;
}

// ---- browser ----

QCoro::Task<bool> AuthService::signInWithProvider(QString provider)
{
    try {
        // A new state for each attempt. The callback has to bring it back, which ties the answer
        // to the window opened here.
        const QString state = generateRandomString();
        const QString scheme = BrandConfig::callbackUrlScheme();
        // The return address must be encoded because it is itself a query value: a scheme "app"
        // becomes "app%3A%2F%2F". Success and failure use the same address, so the outcome is read
        // from the callback's query alone.
        const QString callbackPath = QString::fromUtf8(QUrl::toPercentEncoding(scheme + QStringLiteral("://")));
        const QUrl signInUrl(EnvConfig::authBaseUrl() + QStringLiteral("/oauth/") + provider +
                             QStringLiteral("?origin=mobile&state=") + state + QStringLiteral("&brand=") +
                             BrandConfig::brand() + QStringLiteral("&successPath=") + callbackPath +
                             QStringLiteral("&failPath=") + callbackPath);

        UiHost *host = UiHost::instance();
        // This throw is caught at the end of the function, so a missing interface is logged and
        // the caller gets false.
        if (!host)
            throw std::runtime_error("no user interface to open the sign-in window");
        // The callback carries the tokens: it is never logged.
        const QUrl callback = co_await host->authenticateInBrowser(signInUrl, scheme);
        const QUrlQuery query(callback);

        if (query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded) == QLatin1String("account_not_found")) {
            QString description = query.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
            // The default text is for a callback without a description. One that is present but
            // empty is passed on as it is.
            if (!query.hasQueryItem(QStringLiteral("error_description")))
                description = QStringLiteral("Your account has not been provisioned yet. Please contact your "
                                             "organization administrator to obtain access.");
            throw AccountNotProvisionedException(description);
        }

        const QString returnedState = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        // Absence is tested by itself, as queryItemValue() returns an empty string for a missing
        // item. A mismatch ends the attempt with false before any token is taken from the
        // callback.
        if (!query.hasQueryItem(QStringLiteral("state")) || !constantTimeEquals(returnedState, state)) {
            qDebug().noquote() << QStringLiteral("[AuthService] ") + provider +
                                      QStringLiteral(" sign in: state mismatch, ignoring callback");
            co_return false;
        }

        // For a temporary account true does not mean signed in: no token is stored and no user is
        // set. Callers have to look at pendingOAuthState() to see that an e-mail address is still
        // needed.
        if (query.queryItemValue(QStringLiteral("isTemporary"), QUrl::FullyDecoded) == QLatin1String("true")) {
            m_pendingOAuthState = state;
            co_return true;
        }

        const QString accessToken = query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
        const QString refreshToken = query.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded);
        if (accessToken.isEmpty())
            co_return false;
        // The callback is read for no lifetime, so a pair gets the default of one day. Without a
        // refresh token only the access token is written.
        if (!refreshToken.isEmpty())
            co_await storeTokenPair(accessToken, refreshToken, kDefaultLifetimeSeconds);
        else
            co_await TokenStore::instance().write(TokenStore::accessTokenKey, accessToken);

        // Must follow the writes above, since tryAutoLogin() reads the token back from the store.
        // The sign-in counts as done only if the profile could be fetched with it.
        auto awaited = co_await tryAutoLogin();
        co_return awaited;
    } catch (const AccountNotProvisionedException &) {
        // Listed before the general handler and rethrown, so that the page can show why the
        // account was refused. Any other error ends as false.
        throw;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AuthService] ") + provider + QStringLiteral(" sign in error: ") +
                                  failureMessage(e);
    }
    co_return false;
}

// ---- temporary accounts ----

QCoro::Task<std::optional<QJsonObject>> AuthService::initiateEmailVerification(QString email, QString stateKey,
                                                                               QObject *owner)
{
    // There is no handler here, so a failed request reaches the page as an exception, while an
    // answer without a usable body comes back as none.
    const QJsonObject request{{QStringLiteral("stateKey"), stateKey},
                              {QStringLiteral("email"), email},
                              {QStringLiteral("origin"), QStringLiteral("mobile")}};
    const DioResponse response = co_await DioClient::instance().post(authUrl(QStringLiteral("/oauth/verify-email")),
                                                                     request, jsonOptions(owner));
    if (response.statusCode != 200 || !response.data.isObject())
        co_return std::nullopt;
    const QJsonObject body = response.data.toObject();
    // Passes on only the fields the page needs. A field missing from the answer is missing here
    // too, because QJsonObject does not keep undefined values.
    co_return QJsonObject{{QStringLiteral("success"), true},
                          {QStringLiteral("verificationKey"), body.value(QStringLiteral("verificationKey"))},
                          {QStringLiteral("message"), body.value(QStringLiteral("message"))}};
}

QCoro::Task<bool> AuthService::verifyOTPAndCreateAccount(QString otp, QString stateKey, QString verificationKey,
                                                         QObject *owner)
{
    try {
        const QJsonObject request{{QStringLiteral("otp"), otp},
                                  {QStringLiteral("verificationKey"), verificationKey},
                                  {QStringLiteral("stateKey"), stateKey},
                                  {QStringLiteral("origin"), QStringLiteral("mobile")}};
        const DioResponse response = co_await DioClient::instance().post(authUrl(QStringLiteral("/oauth/verify-otp")),
                                                                         request, jsonOptions(owner));
        const QJsonObject body = response.data.toObject();
        // A 200 alone is not enough: without an access token no account can be used, so the answer
        // counts as a refusal.
        if (response.statusCode != 200 || !body.contains(QStringLiteral("access_token")))
            co_return false;

        // Dropped only after an accepted code. A refused one returns above with the state kept, so
        // the user can try again with the same stateKey.
        m_pendingOAuthState.reset();
        co_await storeTokensFromBody(body);

        const QJsonValue user = body.value(QStringLiteral("user"));
        // The user part is optional, and without an e-mail it is not used at all. The function can
        // therefore return true while currentUser() is still empty, and the session fetch has to
        // supply the rest.
        if (user.isObject() && user.toObject().contains(QStringLiteral("email"))) {
            bool saved = false;
            // An incomplete user must not undo the sign-in, as the tokens are already stored. The
            // inner handler logs the error and leaves saved false, which skips the write to
            // storage.
            try {
                m_currentUser = User::fromJson(user.toObject());
                saved = true;
            } catch (const std::exception &e) {
                qDebug().noquote() << QStringLiteral("[AuthService] minimal user payload; hydrating via session: ") +
                                          failureMessage(e);
            }
            if (saved) {
                // A failed write costs only the stored copy; the user stays set in memory and the
                // result is still true.
                try {
                    co_await saveToStorage(*m_currentUser);
                } catch (const std::exception &e) {
                    qDebug().noquote() << QStringLiteral(
                                              "[AuthService] minimal user payload; hydrating via session: ") +
                                              failureMessage(e);
                }
            }
        }
        co_await registerDevice();
        co_return true;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AuthService] OTP verification error: ") + failureMessage(e);
    }
    co_return false;
}

// ---- passwords ----

QCoro::Task<bool> AuthService::requestPasswordReset(QString email, QObject *owner)
{
    // The page learns only yes or no: a refused request and a lost connection both give false, and
    // the cause goes to the log.
    try {
        const QJsonObject request{{QStringLiteral("email"), email}};
        const DioResponse response = co_await DioClient::instance().post(
            authUrl(QStringLiteral("/auth/reset-password/request")), request, jsonOptions(owner));
        co_return response.statusCode == 200;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AuthService] Password reset request failed: ") + failureMessage(e);
    }
    co_return false;
}

QCoro::Task<bool> AuthService::resetPassword(QString email, QString newPassword, QString token, QObject *owner)
{
    try {
        // No sign-in is needed for this call. The e-mail and the token sent along identify the
        // request, and no stored token or user changes here.
        const QJsonObject request{{QStringLiteral("email"), email},
                                  {QStringLiteral("token"), token},
                                  {QStringLiteral("newPassword"), newPassword}};
        const DioResponse response = co_await DioClient::instance().post(
            authUrl(QStringLiteral("/auth/reset-password/verify")), request, jsonOptions(owner));
        co_return response.statusCode == 200;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AuthService] Password reset failed: ") + failureMessage(e);
    }
    co_return false;
}

QCoro::Task<bool> AuthService::changePassword(QString currentPassword, QString newPassword, QObject *owner)
{
    try {
        // The options come first because getAccessToken() is the first await, after which the
        // owner may already be gone.
        DioRequestOptions options = jsonOptions(owner);
        const std::optional<QString> token = co_await getAccessToken();
        options.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token.value_or(QString()));
        const QJsonObject request{{QStringLiteral("currentPassword"), currentPassword},
                                  {QStringLiteral("newPassword"), newPassword}};
        // The status is not inspected: a post that returns without throwing counts as success, and
        // an exception gives false.
        co_await DioClient::instance().post(authUrl(QStringLiteral("/auth/update-password")), request, options);
        co_return true;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AuthService] Password change failed: ") + failureMessage(e);
    }
    co_return false;
}

// ---- account deletion ----

QCoro::Task<void> AuthService::requestAccountDeletion()
{
    // Only asks the server. The local session stays as it is, and the deletion needs the token
    // that confirmAccountDeletion() takes.
    co_await DioClient::instance().post(authUrl(QStringLiteral("/auth/delete-account/request")));
}

QCoro::Task<void> AuthService::confirmAccountDeletion(QString token)
{
    // Nothing is cleared on this machine after the confirmation, so the caller still has to run
    // signOut() to end the local session.
    const QJsonObject request{{QStringLiteral("token"), token}};
    co_await DioClient::instance().post(authUrl(QStringLiteral("/auth/delete-account/confirm")), request,
                                        jsonOptions());
}

QCoro::Task<void> AuthService::revokeAppleToken()
{
    // Failure is swallowed after logging, so a caller can go on with its next step whatever the
    // outcome.
    try {
        co_await DioClient::instance().post(authUrl(QStringLiteral("/oauth/apple/revoke")));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AuthService] Apple token revoke failed: ") + failureMessage(e);
    }
}

} // namespace solmek
