#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace solmek {

// What the HTTP client's session policy and the delegation headers need of the signed-in
// session: the token pair, the session fetch after a refresh, the sign-out of a dead session
// and who the user is. The auth layer implements it, so http never reaches into auth.
// Runs on the UI thread only.
class SessionHooks {
public:
    virtual ~SessionHooks() = default;

    // The stored tokens; none when absent, empty or unreadable.
    virtual QCoro::Task<std::optional<QString>> accessToken() = 0;
    virtual QCoro::Task<std::optional<QString>> refreshToken() = 0;
    // The stored expiry of the access token as written (ms since the epoch); none when absent
    // or unreadable.
    virtual QCoro::Task<std::optional<QString>> accessTokenExpiry() = 0;
    // The expiry rule applied to what accessTokenExpiry answered.
    virtual bool isExpired(const std::optional<QString> &expiresAt, qint64 nowMs) const = 0;
    // Keeps a renewed pair: the refresh token only when not empty, then the access token and
    // its expiry.
    virtual QCoro::Task<void> storeRenewedTokens(QString accessToken, QString refreshToken, qint64 expiresAtMs) = 0;
    // Deletes the token pair and its expiry.
    virtual QCoro::Task<void> clearTokens() = 0;
    // Fetches the session context again after a token refresh.
    virtual QCoro::Task<void> refreshSession() = 0;
    // Signs the user out of a session the server declared dead.
    virtual QCoro::Task<void> signOut(QString reason) = 0;

    // The signed-in user's id; none without a session.
    virtual std::optional<QString> sessionUserId() const = 0;
    // Whether the session holds a membership in the team of `leaderId`.
    virtual bool hasMembershipForLeader(const QString &leaderId) const = 0;

    // The hooks of the running session: installed by the start-up (and the tests' set-up),
    // since the client's policy and the chat's delegation read them without a services object.
    // Without hooks a request leaves without a token and a dead session signs nobody out.
    static SessionHooks *installed() { return slot(); }
    static void install(SessionHooks *hooks) { slot() = hooks; }

private:
    static SessionHooks *&slot()
    {
        static SessionHooks *hooks = nullptr;
        return hooks;
    }
};

} // namespace solmek
