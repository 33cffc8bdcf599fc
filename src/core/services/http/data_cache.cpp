/*
 * Keeps JSON values as text in Preferences, with a "_data" entry and a "_data_time" entry in
 * seconds for each key. getOrFetch() answers a fresh entry from the store and starts
 * refreshInBackground(); otherwise it waits for the fetch. Both paths open a ticket before
 * fetching and write only while mayStore() allows it, and the clears raise the floors through
 * markCleared() so that a running fetch cannot undo them. Only encoding and decoding go to a
 * worker: the tickets, floors and stamps are shared statics without a lock.
 */
#include "services/http/data_cache.h"

#include "platform/preferences.h"
#include "utils/error_text.h"
#include "utils/run_detached.h"
#include "utils/worker_task.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <memory>

namespace solmek {

namespace {

const QString dataSuffix = QStringLiteral("_data");
const QString timeSuffix = QStringLiteral("_data_time");
const QString userDataKey = QStringLiteral("user_data");

// Every fetch takes a stamp when it starts; a store or a clear of a key raises that key's floor
// to a stamp of its own. A fetch stores only when its stamp is above the floor, so one begun
// before a clear or before a newer value was written never puts its older value back.
struct FetchTicket {
    QString key;
    quint64 stamp = 0;
};

std::function<qint64()> &clockOverride()
{
    static std::function<qint64()> clock;
    return clock;
}

QList<std::shared_ptr<FetchTicket>> &pendingFetches()
{
    // Lets markCleared() find keys whose fetch is still running and which may have no floor yet.
    static QList<std::shared_ptr<FetchTicket>> list;
    return list;
}

quint64 nextStamp()
{
    static quint64 counter = 0;
    // The first stamp is 1, above the default floor of 0, so a key never stored or cleared accepts
    // its first fetch.
    return ++counter;
}

QHash<QString, quint64> &floors()
{
    static QHash<QString, quint64> map;
    return map;
}

qint64 nowSeconds()
{
    if (clockOverride())
        return clockOverride()();
    return QDateTime::currentSecsSinceEpoch();
}

std::shared_ptr<FetchTicket> openTicket(const QString &key)
{
    auto ticket = std::make_shared<FetchTicket>();
    ticket->key = key;
    ticket->stamp = nextStamp();
    pendingFetches().append(ticket);
    return ticket;
}

void closeTicket(const std::shared_ptr<FetchTicket> &ticket) { pendingFetches().removeOne(ticket); }

// Say fetches 5 and 6 run for one key. If 6 stores first, the floor is 6 and 5 is dropped; if 5
// stores first, the floor is 5 and 6 still replaces it.
bool mayStore(const FetchTicket &ticket) { return ticket.stamp > floors().value(ticket.key, 0); }

template <typename Pred>
void markCleared(Pred touches)
{
    // Higher than the stamp of every open ticket and lower than that of any later fetch, so it
    // shuts out just the fetches already begun.
    const quint64 stamp = nextStamp();
    // A key with neither a ticket nor a floor needs no entry: no running fetch could store it.
    for (const auto &ticket : pendingFetches()) {
        if (touches(ticket->key))
            floors().insert(ticket->key, stamp);
    }
    for (auto it = floors().begin(); it != floors().end(); ++it) {
        if (touches(it.key()))
            it.value() = stamp;
    }
}

// JSON text of any value, scalars included: the value inside a one-element list, unwrapped.
QString encode(const QJsonValue &value)
{
    // QJsonDocument takes only a list or a map at the top, so 5 is written as "[5]" and stored as
    // "5".
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

QJsonValue decode(const QString &text, const QString &key)
{
    QJsonParseError error{};
    // A map or a list parses as it is; no copy of a long list inside brackets.
    if (text.startsWith(QLatin1Char('{')) || text.startsWith(QLatin1Char('['))) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError)
            return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    }
    // Scalars are read back by restoring the brackets. The size test refuses text that parses
    // without being one value: an empty text gives "[]" and "1,2" gives two elements.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        throw DataCacheError(QStringLiteral("[DataCache] Cached value of \"") + key +
                             QStringLiteral("\" does not decode: ") + error.errorString());
    return doc.array().first();
}

void store(const FetchTicket &ticket, const QString &text)
{
    const QString &key = ticket.key;
    // The floor becomes the ticket's own stamp, not a new one, so a fetch begun later can still
    // store.
    floors().insert(key, ticket.stamp);
    Preferences::setValue(key + dataSuffix, text);
    // Both entries are needed: getOrFetch() treats a text without a time as stale.
    Preferences::setValue(key + timeSuffix, nowSeconds());
}

// A cached answer can be megabytes (thousands of tasks): a long one is encoded, compared and
// decoded on a worker; a short one at once, as the caller may expect.
constexpr qsizetype kLongText = 64 * 1024;
// Counts top-level entries only, so a list of ten very large maps is still handled at once.
constexpr qsizetype kLongList = 256;

bool isLong(const QJsonValue &value)
{
    return (value.isArray() && value.toArray().size() > kLongList) ||
           (value.isObject() && value.toObject().size() > kLongList);
}

// The text to store; none when the value equals `unchanged` (by value, maps and lists
// included): nothing is written.
std::optional<QString> encodeUnlessUnchanged(const QJsonValue &value, const std::optional<QJsonValue> &unchanged)
{
    // The time entry stays as it was too, so an unchanged refresh does not extend the lifetime.
    if (unchanged && *unchanged == value)
        return std::nullopt;
    return encode(value);
}

QCoro::Task<std::optional<QString>> encodeForStore(QJsonValue value, std::optional<QJsonValue> unchanged = {})
{
    if (!isLong(value) && !(unchanged && isLong(*unchanged)))
        co_return encodeUnlessUnchanged(value, unchanged);
    auto encoding =
        onWorker<std::optional<QString>>([value, unchanged] { return encodeUnlessUnchanged(value, unchanged); });
    const std::optional<QString> text = co_await std::move(encoding);
    co_return text;
}

QCoro::Task<QJsonValue> decodeStored(QString text, QString key)
{
    if (text.size() <= kLongText)
        co_return decode(text, key);
    auto decoding = onWorker<QJsonValue>([text, key] { return decode(text, key); });
    const QJsonValue value = co_await std::move(decoding);
    co_return value;
}

// The parameters are taken by value because this runs on after getOrFetch() has returned.
QCoro::Task<void> refreshInBackground(QString key, DataCache::Fetch fetch, QJsonValue cached)
{
    const auto ticket = openTicket(key);
    try {
        const QJsonValue fresh = co_await fetch();
        // Tested again after the encoding, since a clear or a newer store may come while the
        // worker runs. This first test only saves encoding a value that would be dropped.
        if (mayStore(*ticket)) {
            auto encoding = encodeForStore(fresh, cached);
            const std::optional<QString> text = co_await std::move(encoding);
            if (text && mayStore(*ticket))
                store(*ticket, *text);
        }
    } catch (...) {
        // The caller already has the cached value, so a failure is only logged and the stored
        // entry stays.
        qDebug().noquote() << QStringLiteral("[DataCache] Background fetch failed: ") +
                                  exceptionText(std::current_exception());
    }
    closeTicket(ticket);
}

} // namespace

QCoro::Task<QJsonValue> DataCache::getOrFetch(QString key, Fetch fetch, qint64 lifetimeSeconds, bool forceRefresh)
{
    const std::optional<QString> text = Preferences::getString(key + dataSuffix);
    const std::optional<qint64> storedAt = Preferences::getInt(key + timeSuffix);
    // Stored at 1000 with a lifetime of 60, an entry is fresh at 1059 and stale at 1060. A clock
    // set back makes the age negative, which counts as fresh.
    const bool fresh = text && storedAt && nowSeconds() - *storedAt < lifetimeSeconds;

    if (forceRefresh || !fresh) {
        const auto ticket = openTicket(key);
        QJsonValue value;
        try {
            value = co_await fetch();
        } catch (...) {
            // Closed here as well, or the ticket of a failed fetch would stay in the pending list.
            // The caller gets the error even when a stale entry exists.
            closeTicket(ticket);
            throw;
        }
        if (mayStore(*ticket)) {
            // No earlier value is passed for comparison, so an equal value is written again and
            // its time renewed.
            auto encoding = encodeForStore(value);
            const std::optional<QString> encoded = co_await std::move(encoding);
            if (encoded && mayStore(*ticket))
                store(*ticket, *encoded);
        }
        closeTicket(ticket);
        // The caller gets the fetched value even when a clear or a newer store kept it out of the
        // cache.
        co_return value;
    }

    auto decoding = decodeStored(*text, key);
    const QJsonValue cached = co_await std::move(decoding);
    // The cached value goes along so that an equal answer writes nothing.
    runDetached(refreshInBackground(key, std::move(fetch), cached), nullptr, QStringLiteral("DataCache"));
    co_return cached;
}

void DataCache::clear(const QString &key)
{
    // Removing the entries alone would not do: a fetch already running would write its value back.
    markCleared([&](const QString &k) { return k == key; });
    Preferences::remove(key + dataSuffix);
    Preferences::remove(key + timeSuffix);
}

void DataCache::clearByPrefix(const QString &prefix)
{
    markCleared([&](const QString &k) { return k.startsWith(prefix); });
    QSet<QString> keys;
    for (const QString &pref : Preferences::keys()) {
        // A "_data_time" entry does not end in "_data", so each key is found through its value:
        // "tasks_1_data" gives "tasks_1", which the prefix "tasks_" matches.
        if (pref.endsWith(dataSuffix)) {
            const QString key = pref.left(pref.size() - dataSuffix.size());
            if (key.startsWith(prefix))
                keys.insert(key);
        }
    }
    for (const QString &key : keys) {
        Preferences::remove(key + dataSuffix);
        Preferences::remove(key + timeSuffix);
    }
    if (!keys.isEmpty())
        qDebug().noquote()
            << QStringLiteral("[DataCache] Cleared %1 entries with prefix \"%2\"").arg(keys.size()).arg(prefix);
}

void DataCache::clearAll()
{
    // "user_data" has the form of a cache entry for the key "user", so that key's floor is left
    // alone here, just as its entry is skipped below.
    markCleared([](const QString &k) { return k + dataSuffix != userDataKey; });
    int removed = 0;
    for (const QString &pref : Preferences::keys()) {
        if (pref == userDataKey)
            continue;
        if (pref.endsWith(dataSuffix) || pref.endsWith(timeSuffix)) {
            Preferences::remove(pref);
            // Counts entries, not keys: a key with a value and a time adds two.
            ++removed;
        }
    }
    qDebug().noquote() << QStringLiteral("[DataCache] Cleared %1 cache entries").arg(removed);
}

void DataCache::setClockForTesting(std::function<qint64()> clock) { clockOverride() = std::move(clock); }

int DataCache::pendingFetchCountForTesting() { return int(pendingFetches().size()); }

} // namespace solmek
