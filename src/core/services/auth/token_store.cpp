#include "services/auth/token_store.h"

#include "platform/secure_store.h"
#include "services/app/app_restart.h"

#include <QDebug>

namespace solmek {

bool TokenStore::isExpired(const std::optional<QString> &expiresAt, qint64 nowMs)
{
    if (!expiresAt)
        return true;
    bool ok = false;
    const qint64 expiresAtMs = expiresAt->trimmed().toLongLong(&ok);
    if (!ok)
        return true;
    return nowMs > expiresAtMs - expiryMargin.count();
}

TokenStore &TokenStore::instance()
{
    // Lives until the process ends; nothing destroys it.
    static TokenStore *store = new TokenStore();
    return *store;
}

TokenStore::TokenStore()
{
    // A restart of the root builds everything afresh, this memory included.
    QObject::connect(&AppRestart::notifier(), &AppRestart::valueChanged, &AppRestart::notifier(),
                     [this] { invalidate(); });
}

void TokenStore::invalidate()
{
    for (auto &[key, slot] : m_slots) {
        slot.known = false;
        slot.value.reset();
        ++slot.epoch;
    }
}

QCoro::Task<std::optional<QString>> TokenStore::read(QString key)
{
    Slot &slot = m_slots[key];
    if (slot.known) {
        std::optional<QString> held = slot.value; // a copy: co_return of a member may move out of it
        co_return held;
    }
    auto stored = readFromStore(std::move(key));
    std::optional<QString> value = co_await std::move(stored);
    co_return value;
}

QCoro::Task<std::optional<QString>> TokenStore::readFromStore(QString key)
{
    Slot &slot = m_slots[key];
    const quint64 epoch = slot.epoch;
    std::optional<QString> value = co_await SecureStore::read(key);
    if (slot.epoch == epoch && slot.pending == 0) {
        slot.known = true;
        slot.value = value;
    } else if (slot.known) {
        value = slot.value; // written meanwhile: that is newer than what the store answered
    }
    co_return value;
}

QCoro::Task<std::optional<QString>> TokenStore::readQuietly(QString key)
{
    try {
        auto awaited = co_await read(key);
        co_return awaited;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[TokenStore] read of ") + key + QStringLiteral(" failed: ") +
                                  QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> TokenStore::readNonEmpty(QString key)
{
    auto value = co_await readQuietly(key);
    if (value && value->isEmpty())
        value.reset();
    co_return value;
}

QCoro::Task<void> TokenStore::put(QString key, std::optional<QString> value)
{
    Slot &slot = m_slots[key];
    const quint64 change = ++slot.changes;
    ++slot.epoch;
    // Held at once, so requests made while the store works already use it.
    slot.known = true;
    slot.value = value;
    ++slot.pending;
    try {
        if (value)
            co_await SecureStore::write(key, *value);
        else
            co_await SecureStore::remove(key);
    } catch (...) {
        --slot.pending;
        if (slot.changes == change) {
            // What the store holds now is unknown: ask it next time.
            slot.known = false;
            slot.value.reset();
            ++slot.epoch;
        }
        throw;
    }
    --slot.pending;
    if (slot.changes == change) {
        // Also after an invalidate meanwhile: the store holds exactly this now.
        slot.known = true;
        slot.value = value;
        ++slot.epoch;
    }
}

QCoro::Task<void> TokenStore::write(QString key, QString value)
{
    auto done = put(std::move(key), std::optional<QString>(std::move(value)));
    co_await std::move(done);
}

QCoro::Task<void> TokenStore::remove(QString key)
{
    auto done = put(std::move(key), std::nullopt);
    co_await std::move(done);
}

QCoro::Task<QString> TokenStore::clearAll()
{
    QString failure;
    for (const QString &key : {accessTokenKey, refreshTokenKey, expiresAtKey}) {
        try {
            co_await remove(key);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
            qDebug().noquote() << QStringLiteral("[TokenStore] delete of ") + key + QStringLiteral(" failed: ") +
                                      failure;
        }
    }
    co_return failure;
}

QCoro::Task<TokenStore::Probe> TokenStore::probe()
{
    // Held from then on: the session's restore right after the start-up probe reads the same
    // keys, and each read is a round trip to the credential store.
    // All three asked for at once: the store's thread runs them in turn without waiting for this
    // thread between them.
    Probe probe;
    auto access = readFromStore(accessTokenKey);
    auto refresh = readFromStore(refreshTokenKey);
    auto expiry = readFromStore(expiresAtKey);
    probe.accessToken = co_await std::move(access);
    probe.refreshToken = co_await std::move(refresh);
    probe.expiresAt = co_await std::move(expiry);
    co_return probe;
}

} // namespace solmek
