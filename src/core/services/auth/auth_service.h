#pragma once

#include "models/session_context.h"
#include "models/user.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// Who is signed in: restores or clears the session at start-up, signs in by e-mail or in the
// browser sign-in window, completes temporary accounts, resets and changes passwords, asks for
// account deletion, fetches the session and profile, keeps the token pair and signs out.
// Everything runs on the UI thread; the network goes through DioClient.
class AuthService : public QObject {
    Q_OBJECT
public:
    static AuthService &instance();

    // Preference flag of the one-time reset of this application's credential-store entries.
    static inline const QString credentialResetDoneKey = QStringLiteral("auth.credentialStoreResetDone");

    // Restores or clears the session; once per process.
    QCoro::Task<void> initialize();
    bool isInitialized() const { return m_initialized; }

    const std::optional<User> &currentUser() const { return m_currentUser; }
    // True while a user is signed in (currentUser is set).
    bool hasCurrentUser() const { return m_currentUser.has_value(); }
    // The state of a temporary browser account that still needs its e-mail address.
    const std::optional<QString> &pendingOAuthState() const { return m_pendingOAuthState; }

    // The calls a page makes take the page as `owner`: its requests are cancelled when it goes
    // (see DioRequestOptions::ownedBy); nullptr when nothing owns them.

    // Rethrows any failure, so the page can tell the user.
    QCoro::Task<User> signInWithEmail(QString email, QString password, QObject *owner = nullptr);
    // True when signed in or when a temporary account waits for its e-mail; false otherwise.
    // Throws AccountNotProvisionedException.
    QCoro::Task<bool> signInWithProvider(QString provider);
    // {"success", "verificationKey", "message"} on 200 with a body, else none; rethrows failures.
    QCoro::Task<std::optional<QJsonObject>> initiateEmailVerification(QString email, QString stateKey,
                                                                      QObject *owner = nullptr);
    QCoro::Task<bool> verifyOTPAndCreateAccount(QString otp, QString stateKey, QString verificationKey,
                                                QObject *owner = nullptr);
    QCoro::Task<bool> requestPasswordReset(QString email, QObject *owner = nullptr);
    QCoro::Task<bool> resetPassword(QString email, QString newPassword, QString token, QObject *owner = nullptr);
    QCoro::Task<bool> changePassword(QString currentPassword, QString newPassword, QObject *owner = nullptr);
    // Both rethrow failures.
    QCoro::Task<void> requestAccountDeletion();
    QCoro::Task<void> confirmAccountDeletion(QString token);
    // A failure is only logged.
    QCoro::Task<void> revokeAppleToken();

    // Always completes; each step ignores its own failure.
    QCoro::Task<void> signOut(QString reason);

    // The session or none; a 401 or 403 forgets the stored user at once. A cancelled request
    // (its owner went away) is not tried again.
    QCoro::Task<std::optional<SessionContext>> fetchSessionContextWithRetry(int maxRetries = 3,
                                                                            QObject *owner = nullptr);
    QCoro::Task<std::optional<SessionContext>> fetchSessionContext(QObject *owner = nullptr)
    {
        return fetchSessionContextWithRetry(1, owner);
    }
    // None unless the answer is 200 with a body; a failure reaches the caller.
    QCoro::Task<std::optional<User>> fetchUserProfile();
    QCoro::Task<bool> tryAutoLogin();

    // A store failure is rethrown.
    QCoro::Task<void> storeTokenPair(QString accessToken, QString refreshToken, qint64 expiresInSeconds);
    QCoro::Task<void> clearTokens();
    QCoro::Task<std::optional<QString>> getAccessToken();
    QCoro::Task<std::optional<QString>> getRefreshToken();
    QCoro::Task<bool> isAccessTokenExpired();
    QCoro::Task<bool> refreshTokens();

    // The session of the last successful session fetch; none before it and after sign-out.
    const std::optional<SessionContext> &sessionContext() const { return m_sessionContext; }
    // Forgets the session held in memory (and the short-lived cache), so that the next read
    // fetches it: onboarding calls it before it sends a finished user home.
    void clearCachedSessionContext();
    void setSessionContextForTesting(std::optional<SessionContext> session) { m_sessionContext = std::move(session); }
    void setCurrentUserForTesting(std::optional<User> user) { m_currentUser = std::move(user); }
    // Test-only: forget everything held in memory, as in a new process.
    void resetForTesting();

private:
    explicit AuthService(QObject *parent = nullptr) : QObject(parent) {}

    QCoro::Task<void> resetCredentialStoreOnce();
    QCoro::Task<void> restoreStoredUser(QString userData);
    QCoro::Task<void> saveToStorage(User user);
    void clearStorage();
    void validateOrClearDelegationContext(const SessionContext &session);
    QCoro::Task<bool> hasValidToken();
    QCoro::Task<void> storeTokensFromBody(QJsonObject body);
    QCoro::Task<void> registerDevice();

    static QString generateRandomString(int length = 32);

    bool m_initialized = false;
    std::optional<User> m_currentUser;
    std::optional<SessionContext> m_sessionContext;
    std::optional<QString> m_pendingOAuthState;
};

} // namespace solmek
