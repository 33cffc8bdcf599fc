/*
 * Builds dashboard cards for modules whose map holds a list of waiting entries. Two classes share
 * the helpers: one subtitles its card with an analysis headline or a line made from the row count,
 * the other with a counted noun and a fixed tail. hasWidgets fetches the module's current map and
 * answers whether a card is due, while cardFor works only from the map it is given. Both read the
 * Config taken at construction, which nothing here changes afterwards.
 */
#include "providers/queue_widget_provider.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *kRecord = "queue widget";

// A missing list becomes an empty one, so callers test only the size and need no separate case for
// absence.
QJsonArray rowsOf(const QJsonObject &data)
{
    return widget_json::optArray(data, QStringLiteral("previewItems"), kRecord).value_or(QJsonArray());
}

// A map, or none when the value is of any other kind: the queues ignore a wrong kind here.
std::optional<QJsonObject> mapOrNone(const QJsonObject &data, const QString &key)
{
    const QJsonValue value = data.value(key);
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

// Fields not assigned here keep what baseCardFor gave them. An empty optional in the look is
// assigned too, so it replaces whatever the base card had in that field.
HomeWidget cardWithLook(const QJsonObject &data, const QueueCardLook &look)
{
    HomeWidget card = baseCardFor(data);
    card.id = look.cardId;
    card.priority = look.priority;
    card.title = look.title;
    card.icon = look.icon;
    card.iconAsset = look.iconAsset;
    card.color = look.color;
    card.actionLabel = look.actionLabel;
    card.actionRoute = look.actionRoute;
    return card;
}

} // namespace

HeadlineQueueWidgetProvider::HeadlineQueueWidgetProvider(QString moduleId, int priority, QString logTag, Config config)
    : SingleModuleWidgetProvider(std::move(moduleId), priority, std::move(logTag)), m_config(std::move(config))
{
}

QCoro::Task<bool> HeadlineQueueWidgetProvider::hasWidgets()
{
    const std::optional<QJsonObject> data = currentModuleData(moduleId());
    if (!data)
        co_return false;
    const bool hasRows = !rowsOf(*data).isEmpty();
    // An analysis map is enough by itself, even without a headline; the card then shows
    // countLine(0).
    co_return hasRows || mapOrNone(*data, QStringLiteral("analysis")).has_value();
}

std::optional<HomeWidget> HeadlineQueueWidgetProvider::cardFor(const QJsonObject &moduleData) const
{
    // No test of hasWidgets here: a map without rows or analysis still makes the card.
    const qsizetype rows = rowsOf(moduleData).size();
    const QJsonObject analysis = mapOrNone(moduleData, QStringLiteral("analysis")).value_or(QJsonObject());
    const QString headline = chat_json::text(analysis, QStringLiteral("headline"), kRecord).trimmed();

    HomeWidget card = cardWithLook(moduleData, m_config.look);
    if (m_config.titleFromModule) {
        const QString title = chat_json::text(moduleData, QStringLiteral("title"), kRecord).trimmed();
        if (!title.isEmpty())
            card.title = title;
    }
    // The headline was trimmed above, so one made of spaces also gives way to the count.
    card.subtitle = headline.isEmpty() ? m_config.countLine(rows) : headline;
    return card;
}

ReplyQueueWidgetProvider::ReplyQueueWidgetProvider(QString moduleId, int priority, QString logTag, Config config)
    : SingleModuleWidgetProvider(std::move(moduleId), priority, std::move(logTag)), m_config(std::move(config))
{
}

QCoro::Task<bool> ReplyQueueWidgetProvider::hasWidgets()
{
    const std::optional<QJsonObject> data = currentModuleData(moduleId());
    if (!data)
        co_return false;
    if (m_config.alwaysShown)
        co_return true;
    const bool hasRows = !rowsOf(*data).isEmpty();
    co_return hasRows || mapOrNone(*data, QStringLiteral("actionQueue")).has_value();
}

std::optional<HomeWidget> ReplyQueueWidgetProvider::cardFor(const QJsonObject &moduleData) const
{
    const std::optional<QJsonObject> queue = mapOrNone(moduleData, QStringLiteral("actionQueue"));
    QJsonArray queued;
    if (queue)
        queued = widget_json::optArray(*queue, QStringLiteral("items"), kRecord).value_or(QJsonArray());
    // A queue that is present but has no items falls back as well: with 0 items and 2 rows, n
    // becomes 2.
    if (queued.isEmpty())
        queued = rowsOf(moduleData);
    const qsizetype n = queued.size();
    // A present queue keeps the card even at a count of 0, which agrees with hasWidgets; that card
    // reads "All caught up".
    if (n == 0 && !queue && !m_config.alwaysShown)
        return std::nullopt;

    HomeWidget card = cardWithLook(moduleData, m_config.look);
    // The tail binds to the second branch only, so "All caught up" never carries it. With n = 1
    // and the noun "comment" the text is "1 comment" plus the tail.
    card.subtitle =
        n == 0 ? QStringLiteral("All caught up")
               : QStringLiteral("%1 %2").arg(n).arg(n == 1 ? m_config.noun : m_config.pluralNoun) + m_config.tail;
    return card;
}

} // namespace solmek
