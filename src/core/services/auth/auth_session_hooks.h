#pragma once

#include "services/http/session_hooks.h"

namespace solmek {

class AuthService;
class TokenStore;

// The session hooks of the HTTP client, served by the auth service and the token store.
class AuthSessionHooks final : public SessionHooks {
public:
    AuthSessionHooks(AuthService &auth, TokenStore &tokens);

    QCoro::Task<std::optional<QString>> accessToken() override;
    QCoro::Task<std::optional<QString>> refreshToken() override;
    QCoro::Task<std::optional<QString>> accessTokenExpiry() override;
    bool isExpired(const std::optional<QString> &expiresAt, qint64 nowMs) const override;
    QCoro::Task<void> storeRenewedTokens(QString accessToken, QString refreshToken, qint64 expiresAtMs) override;
    QCoro::Task<void> clearTokens() override;
    QCoro::Task<void> refreshSession() override;
    QCoro::Task<void> signOut(QString reason) override;
    std::optional<QString> sessionUserId() const override;
    bool hasMembershipForLeader(const QString &leaderId) const override;

private:
    AuthService &m_auth;
    TokenStore &m_tokens;
};

} // namespace solmek
