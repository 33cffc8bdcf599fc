#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <map>
#include <optional>

namespace solmek {

// The session's entries in the credential store: the token pair, its expiry and the user id.
// The only code that reads or writes them. A key is read from the store once and then held in
// memory; every write and delete goes to the store and to memory alike. What is held is only
// forgotten on purpose (invalidate): at a restart of the root and where a test changed the
// store behind this class's back.
class TokenStore {
public:
    static inline const QString accessTokenKey = QStringLiteral("access_token");
    static inline const QString refreshTokenKey = QStringLiteral("refresh_token");
    static inline const QString expiresAtKey = QStringLiteral("token_expires_at");
    static inline const QString userIdKey = QStringLiteral("user_id");

    // An access token this close to its expiry counts as expired: a request must not leave with
    // a token that dies on its way.
    static constexpr std::chrono::milliseconds expiryMargin{10000};

    // The one expiry rule: expired when no expiry is stored, when it is no whole number of ms
    // since the epoch, or when `nowMs` is past the expiry less the margin.
    static bool isExpired(const std::optional<QString> &expiresAt, qint64 nowMs);

    static TokenStore &instance();

    // What is stored under `key`, nullopt when absent. SecureStoreError when the store fails;
    // nothing is held then, so the next read asks again.
    QCoro::Task<std::optional<QString>> read(QString key);
    // As read, but a failure is a debug line and answers nullopt.
    QCoro::Task<std::optional<QString>> readQuietly(QString key);
    // As readQuietly; an empty value counts as absent.
    QCoro::Task<std::optional<QString>> readNonEmpty(QString key);

    // To the store and to memory; SecureStoreError when the store fails (the key is then read
    // from the store again next time).
    QCoro::Task<void> write(QString key, QString value);
    QCoro::Task<void> remove(QString key);
    // Deletes the three token keys; a failure is a debug line and the other keys still go.
    // The message of the last failure, null when all went.
    QCoro::Task<QString> clearAll();

    // The token entries read from the store itself, not from memory, for the start-up and resume
    // probes; what they find is held from then on. SecureStoreError when the store fails.
    struct Probe {
        std::optional<QString> accessToken;
        std::optional<QString> refreshToken;
        std::optional<QString> expiresAt;
    };
    QCoro::Task<Probe> probe();

    // Forgets everything held; the next read of each key asks the store.
    void invalidate();

private:
    TokenStore();

    struct Slot {
        bool known = false;
        std::optional<QString> value;
        // Raised by every write, delete and invalidate: a read that started before one of them
        // does not fill memory with what it found.
        quint64 epoch = 0;
        // Raised by every write and delete: one that ends after a later one leaves memory alone.
        quint64 changes = 0;
        int pending = 0;
    };

    QCoro::Task<void> put(QString key, std::optional<QString> value);
    // From the store itself; held unless a write, delete or invalidate came meanwhile.
    QCoro::Task<std::optional<QString>> readFromStore(QString key);

    // A map, not a hash: a slot stays where it is while a coroutine holds it across an await.
    std::map<QString, Slot> m_slots;
};

} // namespace solmek
