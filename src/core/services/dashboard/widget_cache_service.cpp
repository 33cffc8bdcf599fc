/*
 * Stores module data and card dismissals as JSON text in a local box store and hands back what is
 * still usable. The operations that load or change entries open the store first if nobody has,
 * while flush() goes straight to it. Each saved entry carries its own time and lifetime, and
 * readers compare these with the service's clock. Text that cannot be decoded counts as absent for
 * module data, but a dismissal survives it without its hash.
 */
#include "services/dashboard/widget_cache_service.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"
#include "platform/local_box_store.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

namespace solmek {

using namespace std::chrono_literals;

const QString WidgetCacheService::cacheBox = QStringLiteral("widget_cache");
const QString WidgetCacheService::dismissedBox = QStringLiteral("dismissed_widgets");

namespace {

// Accepts only text that parses and has an object at its top: "[1]" is valid JSON and still gives
// none.
std::optional<QJsonObject> decodeObject(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

WidgetCacheService::WidgetCacheService(QString filePath, Clock clock)
    : m_store(std::make_unique<LocalBoxStore>(filePath.isEmpty() ? LocalBoxStore::defaultFilePath() : filePath,
                                              QStringList{cacheBox, dismissedBox})),
      m_clock(std::move(clock))
{
}

// Defined here because the header only forward-declares LocalBoxStore, and destroying the
// unique_ptr needs the complete type.
WidgetCacheService::~WidgetCacheService() = default;

std::chrono::minutes WidgetCacheService::lifetimeFor(const QString &moduleId)
{
    static const QHash<QString, std::chrono::minutes> lifetimes{
        {QStringLiteral("tasks"), 5min},         {QStringLiteral("supporters"), 5min},
        {QStringLiteral("conversations"), 5min}, {QStringLiteral("team"), 10min},
        {QStringLiteral("calendar"), 10min},     {QStringLiteral("documents"), 10min},
        {QStringLiteral("analytics"), 15min},    {QStringLiteral("digest"), 30min},
    };
    return lifetimes.value(moduleId, 10min);
}

QDateTime WidgetCacheService::now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

QCoro::Task<void> WidgetCacheService::initialize()
{
    // Three states are told apart: open already, being opened by an earlier call, or still to be
    // opened by this one. The two flags are what overlapping calls see while the first is
    // suspended in open().
    if (m_initialized)
        co_return;
    if (m_initializing) {
        // The first call's outcome; a failure there is retried by the next call.
        while (m_initializing)
            co_await qCoro(m_store.get(), &LocalBoxStore::progressed);
        if (!m_initialized)
            throw std::runtime_error("The widget cache could not be opened");
        co_return;
    }
    m_initializing = true;
    try {
        co_await m_store->open();
    } catch (...) {
        // Cleared before the rethrow, otherwise later calls would wait for an opening that is no
        // longer running instead of trying again.
        m_initializing = false;
        throw;
    }
    m_initializing = false;
    m_initialized = true;
    qDebug().noquote()
        << QStringLiteral("[WidgetCacheService] ✅ Initialized with %1 cached modules").arg(m_store->count(cacheBox));
}

// Folds a missing key, text that is no JSON object and a record that CacheEntry rejects into one
// "none". It does not look at expiry; callers do that with isExpired().
std::optional<CacheEntry> WidgetCacheService::entry(const QString &moduleId) const
{
    const std::optional<QString> text = m_store->value(cacheBox, moduleId);
    if (!text)
        return std::nullopt;
    const std::optional<QJsonObject> json = decodeObject(*text);
    if (!json)
        return std::nullopt;
    try {
        return CacheEntry::fromJson(*json);
    } catch (const JsonRecordError &) {
        return std::nullopt;
    }
}

QCoro::Task<void> WidgetCacheService::saveModuleData(QString moduleId, QJsonObject data, QDateTime computedAt,
                                                     QString hash)
{
    if (!m_initialized)
        co_await initialize();
    CacheEntry entry;
    entry.data = std::move(data);
    entry.cachedAt = now();
    entry.hash = hash;
    entry.computedAt = std::move(computedAt);
    // The lifetime is written into the entry, so an entry saved for "tasks" carries its 5 minutes
    // with it and readers need not look up the module again.
    entry.ttl = lifetimeFor(moduleId);
    auto write = m_store->put(cacheBox, moduleId, QString::fromUtf8(entry.toJsonText()));
    qDebug().noquote() << QStringLiteral("[WidgetCacheService] 💾 Saved ") + moduleId + QStringLiteral(" (TTL: ") +
                              QString::number(entry.ttl.count()) + QStringLiteral("min, hash: ") + hash +
                              QLatin1Char(')');
    co_await std::move(write);
}

QCoro::Task<QHash<QString, QJsonObject>> WidgetCacheService::getAllValidModules()
{
    if (!m_initialized)
        co_await initialize();
    QHash<QString, QJsonObject> out;
    QStringList stale;
    // One reading of the clock serves the whole pass, so all entries are judged against the same
    // moment however long the pass takes.
    const QDateTime time = now();
    for (const QString &key : m_store->keys(cacheBox)) {
        const std::optional<CacheEntry> found = entry(key);
        // Keys to delete are only collected here. The deletions suspend, so they wait until every
        // key has been judged and `out` is complete.
        if (!found || found->isExpired(time))
            stale.append(key);
        else
            out.insert(key, found->data);
    }
    for (const QString &key : std::as_const(stale))
        co_await m_store->remove(cacheBox, key);
    qDebug().noquote() << QStringLiteral("[WidgetCacheService] 📦 Loaded %1 valid modules from cache").arg(out.size());
    co_return out;
}

QCoro::Task<std::optional<QString>> WidgetCacheService::getModuleHash(QString moduleId)
{
    if (!m_initialized)
        co_await initialize();
    const std::optional<CacheEntry> found = entry(moduleId);
    // A missing, an undecodable and an expired entry look the same to the caller, who then has no
    // hash to compare a dismissal with.
    if (!found || found->isExpired(now()))
        co_return std::nullopt;
    co_return found->hash;
}

QCoro::Task<QHash<QString, QString>> WidgetCacheService::getDismissedWidgetsWithHashes()
{
    if (!m_initialized)
        co_await initialize();
    QHash<QString, QString> out;
    for (const QString &key : m_store->keys(dismissedBox)) {
        const std::optional<QString> text = m_store->value(dismissedBox, key);
        if (!text)
            continue;
        const std::optional<QJsonObject> json = decodeObject(*text);
        const QJsonValue hash = json ? json->value(QStringLiteral("contentHash")) : QJsonValue();
        // The key alone makes the card dismissed. When the record is damaged or has no text under
        // "contentHash", the card is still returned, with an empty hash.
        out.insert(key, hash.isString() ? hash.toString() : QString());
    }
    co_return out;
}

QCoro::Task<void> WidgetCacheService::addDismissedWidget(QString cardId, std::optional<QString> hash)
{
    if (!m_initialized)
        co_await initialize();
    const QString contentHash = hash.value_or(QString());
    // The hash is stored beside the time so that a later run can tell whether the module's content
    // has changed since. A caller without a hash gets an empty one stored, which reads back as
    // described for getDismissedWidgetsWithHashes().
    const OrderedJson json = OrderedJson::object()
                                 .insert(QStringLiteral("dismissedAt"), chat_json::isoText(now().toLocalTime()))
                                 .insert(QStringLiteral("contentHash"), contentHash);
    auto write = m_store->put(dismissedBox, cardId, QString::fromUtf8(json.toByteArray()));
    qDebug().noquote()
        << QStringLiteral("[WidgetCacheService] ✖️ Added %1 to dismissed list (hash: %2)").arg(cardId, contentHash);
    co_await std::move(write);
}

QCoro::Task<void> WidgetCacheService::removeDismissedWidget(QString cardId)
{
    if (!m_initialized)
        co_await initialize();
    auto write = m_store->remove(dismissedBox, cardId);
    qDebug().noquote() << QStringLiteral("[WidgetCacheService] ♻️ Removed %1 from dismissed list").arg(cardId);
    co_await std::move(write);
}

QCoro::Task<void> WidgetCacheService::clearAll()
{
    if (!m_initialized)
        co_await initialize();
    // Names one box only: emptying the dismissals too would bring back cards the user had put
    // away.
    auto write = m_store->clear(cacheBox);
    qDebug().noquote() << QStringLiteral("[WidgetCacheService] 🧹 Cleared all cached modules");
    co_await std::move(write);
}

QCoro::Task<void> WidgetCacheService::flush() { return m_store->flush(); }

} // namespace solmek
