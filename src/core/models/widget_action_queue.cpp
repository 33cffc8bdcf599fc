/*
 * Converts a card's queue of drafted actions to and from JSON, with the queue delegating to its
 * items and bulk operators, and each item to its primary action. Text fields go through shared
 * readers, while nested objects and timestamps of the wrong kind are replaced by defaults or left
 * empty. Writing leaves out an item's absent optional values instead of sending null.
 */
#include "models/widget_action_queue.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"

namespace solmek {

using namespace chat_json;

namespace {

const char kQueue[] = "ActionQueue";
const char kItem[] = "ActionItem";
const char kPrimary[] = "ActionItemPrimaryAction";
const char kBulk[] = "BulkOperator";

// Accepts two spellings of the cold start, "cold-start" and "coldStart", though the wire table
// writes only the second. An absent or unknown text counts as sufficient, so a misspelt status is
// not reported.
ActionItemContextStatus contextStatusFrom(const std::optional<QString> &text)
{
    if (text == QStringLiteral("insufficient"))
        return ActionItemContextStatus::insufficient;
    if (text == QStringLiteral("cold-start") || text == QStringLiteral("coldStart"))
        return ActionItemContextStatus::coldStart;
    return ActionItemContextStatus::sufficient;
}

} // namespace

ActionItemPrimaryAction ActionItemPrimaryAction::fromJson(const QJsonObject &json)
{
    ActionItemPrimaryAction out;
    // The member's own initial value serves as the fallback, so the defaults "Send" and "send" are
    // stated only in the struct.
    out.label = text(json, QStringLiteral("label"), kPrimary, out.label);
    out.kind = text(json, QStringLiteral("kind"), kPrimary, out.kind);
    return out;
}

OrderedJson ActionItemPrimaryAction::toJson() const
{
    return OrderedJson::object().insert(QStringLiteral("label"), label).insert(QStringLiteral("kind"), kind);
}

ActionItem ActionItem::fromJson(const QJsonObject &json)
{
    ActionItem out;
    out.id = text(json, QStringLiteral("id"), kItem);
    out.source = text(json, QStringLiteral("source"), kItem);
    const QJsonValue timestamp = json.value(QStringLiteral("sourceTimestamp"));
    const std::optional<QDateTime> parsed =
        timestamp.isString() ? parseIsoDateTime(timestamp.toString()) : std::optional<QDateTime>();
    // Without a usable time the clock is read, so reading the same JSON twice can give different
    // timestamps. Do not rely on this field to recognise an item.
    out.sourceTimestamp = parsed ? parsed->toLocalTime() : QDateTime::currentDateTime();
    out.context = optText(json, QStringLiteral("context"), kItem);
    out.draft = optText(json, QStringLiteral("draft"), kItem);
    out.contextStatus = contextStatusFrom(optText(json, QStringLiteral("contextStatus"), kItem));
    const QJsonValue primary = json.value(QStringLiteral("primaryAction"));
    // Anything but an object keeps the default action, so an item always has a label and a kind to
    // show.
    if (primary.isObject())
        out.primaryAction = ActionItemPrimaryAction::fromJson(primary.toObject());
    const QJsonValue payload = json.value(QStringLiteral("payload"));
    if (payload.isObject())
        out.payload = payload.toObject();
    return out;
}

OrderedJson ActionItem::toJson() const
{
    OrderedJson out = OrderedJson::object();
    // The local time held in memory goes back to UTC here, so the instant survives the trip
    // through toLocalTime() in fromJson().
    out.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("source"), source)
        .insert(QStringLiteral("sourceTimestamp"), isoText(sourceTimestamp.toUTC()));
    if (context)
        out.insert(QStringLiteral("context"), *context);
    if (draft)
        out.insert(QStringLiteral("draft"), *draft);
    out.insert(QStringLiteral("contextStatus"), toWire(contextStatus))
        .insert(QStringLiteral("primaryAction"), primaryAction.toJson());
    if (payload)
        out.insert(QStringLiteral("payload"), *payload);
    return out;
}

// Empty both when there is no payload and when its mode is not a string; callers cannot tell these
// cases apart.
std::optional<QString> ActionItem::messageMode() const
{
    if (!payload)
        return std::nullopt;
    const QJsonValue mode = payload->value(QStringLiteral("messageMode"));
    if (!mode.isString())
        return std::nullopt;
    return mode.toString();
}

// Only the JSON boolean true counts; 1 or "true" in the payload gives false.
bool ActionItem::isVip() const { return payload && payload->value(QStringLiteral("vip")) == QJsonValue(true); }

BulkOperator BulkOperator::fromJson(const QJsonObject &json)
{
    BulkOperator out;
    out.id = text(json, QStringLiteral("id"), kBulk);
    out.label = text(json, QStringLiteral("label"), kBulk);
    out.count = widget_json::optTruncated(json, QStringLiteral("count"), kBulk).value_or(0);
    // Only the exact text "all" widens the scope. An absent or misspelt value selects the narrower
    // sufficientContext, so a bulk action does not reach further than was asked.
    out.appliesTo = optText(json, QStringLiteral("appliesTo"), kBulk) == QStringLiteral("all")
                        ? BulkOperatorScope::all
                        : BulkOperatorScope::sufficientContext;
    return out;
}

OrderedJson BulkOperator::toJson() const
{
    return OrderedJson::object()
        .insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("label"), label)
        .insert(QStringLiteral("count"), count)
        .insert(QStringLiteral("appliesTo"), toWire(appliesTo));
}

ActionQueue ActionQueue::fromJson(const QJsonObject &json)
{
    ActionQueue out;
    out.items = widget_json::objectEntries<ActionItem>(json, QStringLiteral("items"));
    out.bulkOperators = widget_json::objectEntries<BulkOperator>(json, QStringLiteral("bulkOperators"));
    // This text alone makes hasRenderableContent() true for a queue without items; bulk operators
    // alone do not.
    out.synthesisOnEmpty = text(json, QStringLiteral("synthesisOnEmpty"), kQueue);
    return out;
}

OrderedJson ActionQueue::toJson() const
{
    return OrderedJson::object()
        .insert(QStringLiteral("items"), OrderedJson::arrayOf(items))
        .insert(QStringLiteral("bulkOperators"), OrderedJson::arrayOf(bulkOperators))
        .insert(QStringLiteral("synthesisOnEmpty"), synthesisOnEmpty);
}

} // namespace solmek
