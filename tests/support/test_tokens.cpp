/*
 * Gives tests blocking access to the session's stored credentials. Each call waits for its store
 * operation to end, so consecutive calls take effect in the order written. Reads go to SecureStore
 * directly while writes and removals go through TokenStore.
 */
#include "test_tokens.h"

#include "platform/secure_store.h"
#include "services/auth/token_store.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

namespace solmek::test {

std::optional<QString> storedSecret(const QString &key) { return QCoro::waitFor(SecureStore::read(key)); }

void writeSecret(const QString &key, const QString &value) { QCoro::waitFor(TokenStore::instance().write(key, value)); }

void removeSecret(const QString &key) { QCoro::waitFor(TokenStore::instance().remove(key)); }

namespace {

// Without an expiry the entry is removed and not left alone, so a value from an earlier call
// cannot be paired with the new token.
void storeExpiry(std::optional<qint64> expiresAt)
{
    if (expiresAt)
        writeSecret(TokenStore::expiresAtKey, QString::number(*expiresAt));
    else
        removeSecret(TokenStore::expiresAtKey);
}

} // namespace

void storeAccessToken(const QString &access, std::optional<qint64> expiresAt)
{
    writeSecret(TokenStore::accessTokenKey, access);
    storeExpiry(expiresAt);
}

void storeTokens(const QString &access, const QString &refresh, std::optional<qint64> expiresAt)
{
    writeSecret(TokenStore::accessTokenKey, access);
    writeSecret(TokenStore::refreshTokenKey, refresh);
    storeExpiry(expiresAt);
}

void forgetTokens()
{
    for (const QString &key :
         {TokenStore::accessTokenKey, TokenStore::refreshTokenKey, TokenStore::expiresAtKey, TokenStore::userIdKey})
        removeSecret(key);
}

// Adds 3,600,000 ms to the current time in milliseconds.
qint64 anHourFromNow() { return QDateTime::currentMSecsSinceEpoch() + 3600 * 1000; }

} // namespace solmek::test
