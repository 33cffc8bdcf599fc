/*
 * Wraps the credential store's coroutines so that a std::exception ends as a debug line naming the
 * key instead of reaching the caller. A failed read therefore looks the same as an absent value.
 */
#include "services/token_store.h"

#include "platform/secure_store.h"

#include <QDebug>

namespace solmek {

QCoro::Task<std::optional<QString>> TokenStore::read(const QString &key)
{
    try {
        auto awaited = co_await SecureStore::read(key);
        co_return awaited;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[TokenStore] read of ") + key + QStringLiteral(" failed: ") +
                                  QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> TokenStore::readNonEmpty(const QString &key)
{
    auto value = co_await read(key);
    // A stored empty string becomes nullopt, so callers have one condition to test.
    if (value && value->isEmpty())
        value.reset();
    co_return value;
}

QCoro::Task<void> TokenStore::clearAll()
{
    // The user id isn't in this list and survives the clearing. Each removal is awaited before the
    // next begins.
    for (const QString &key : {accessTokenKey, refreshTokenKey, expiresAtKey}) {
        try {
            co_await SecureStore::remove(key);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("[TokenStore] delete of ") + key + QStringLiteral(" failed: ") +
                                      QString::fromUtf8(e.what());
        }
    }
}

} // namespace solmek
