#include "services/auth/auth_session_hooks.h"

#include "services/auth/auth_service.h"
#include "services/auth/token_store.h"

namespace solmek {

AuthSessionHooks::AuthSessionHooks(AuthService &auth, TokenStore &tokens) : m_auth(auth), m_tokens(tokens) {}

QCoro::Task<std::optional<QString>> AuthSessionHooks::accessToken()
{
    auto read = m_tokens.readNonEmpty(TokenStore::accessTokenKey);
    const std::optional<QString> token = co_await std::move(read);
    co_return token;
}

QCoro::Task<std::optional<QString>> AuthSessionHooks::refreshToken()
{
    auto read = m_tokens.readNonEmpty(TokenStore::refreshTokenKey);
    const std::optional<QString> token = co_await std::move(read);
    co_return token;
}

QCoro::Task<std::optional<QString>> AuthSessionHooks::accessTokenExpiry()
{
    auto read = m_tokens.readQuietly(TokenStore::expiresAtKey);
    const std::optional<QString> expiresAt = co_await std::move(read);
    co_return expiresAt;
}

bool AuthSessionHooks::isExpired(const std::optional<QString> &expiresAt, qint64 nowMs) const
{
    return TokenStore::isExpired(expiresAt, nowMs);
}

QCoro::Task<void> AuthSessionHooks::storeRenewedTokens(QString accessToken, QString refreshToken, qint64 expiresAtMs)
{
    if (!refreshToken.isEmpty()) {
        auto written = m_tokens.write(TokenStore::refreshTokenKey, refreshToken);
        co_await std::move(written);
    }
    auto access = m_tokens.write(TokenStore::accessTokenKey, accessToken);
    co_await std::move(access);
    auto expiry = m_tokens.write(TokenStore::expiresAtKey, QString::number(expiresAtMs));
    co_await std::move(expiry);
}

QCoro::Task<void> AuthSessionHooks::clearTokens()
{
    auto cleared = m_tokens.clearAll();
    co_await std::move(cleared);
}

QCoro::Task<void> AuthSessionHooks::refreshSession()
{
    auto fetched = m_auth.fetchSessionContextWithRetry(1);
    co_await std::move(fetched);
}

QCoro::Task<void> AuthSessionHooks::signOut(QString reason)
{
    auto signedOut = m_auth.signOut(reason);
    co_await std::move(signedOut);
}

std::optional<QString> AuthSessionHooks::sessionUserId() const
{
    const std::optional<SessionContext> &session = m_auth.sessionContext();
    if (!session)
        return std::nullopt;
    return session->userId;
}

bool AuthSessionHooks::hasMembershipForLeader(const QString &leaderId) const
{
    const std::optional<SessionContext> &session = m_auth.sessionContext();
    return session && session->membershipForLeader(leaderId);
}

} // namespace solmek
