#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace solmek {

// The token keys of the credential store and the reads the HTTP client makes of them.
// Nothing is cached: the credential store stays the one source of truth.
class TokenStore {
public:
    static inline const QString accessTokenKey = QStringLiteral("access_token");
    static inline const QString refreshTokenKey = QStringLiteral("refresh_token");
    static inline const QString expiresAtKey = QStringLiteral("token_expires_at");
    static inline const QString userIdKey = QStringLiteral("user_id");

    // nullopt when absent or when the store fails (the failure is a debug line).
    static QCoro::Task<std::optional<QString>> read(const QString &key);
    // Present means stored and not empty.
    static QCoro::Task<std::optional<QString>> readNonEmpty(const QString &key);
    // Deletes the three token keys; each failure is ignored so the others still go.
    static QCoro::Task<void> clearAll();
};

} // namespace solmek
