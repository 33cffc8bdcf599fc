/*
 * Converts decisions and their response options between JSON and structs, and shortens their texts
 * for display. Reading follows two policies: a decision's own fields go through strict helpers
 * that end in fail(), which throws, while its options go through a lenient reader that falls back
 * to defaults. Enum texts take a third path, where an unknown word becomes the fallback but a
 * value that is not text still throws. Output is built key by key in a fixed order.
 */
#include "models/decision.h"

#include "models/json_record_error.h"
#include "models/task.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace solmek {

namespace {

constexpr int previewLength = 80;

// Being noreturn, it lets the helpers call it from an if and go on below as though the check had
// passed, with no dummy return.
[[noreturn]] void fail(const char *key, const char *what)
{
    throw JsonRecordError(QStringLiteral("Decision: \"") + QLatin1String(key) + QStringLiteral("\" ") +
                          QLatin1String(what));
}

bool absent(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

std::optional<QString> strictText(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (absent(value))
        return std::nullopt;
    if (!value.isString())
        fail(key, "is not text");
    return value.toString();
}

int strictInt(const QJsonObject &json, const char *key, int fallback)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (absent(value))
        return fallback;
    const double number = value.toDouble();
    if (!value.isDouble() || number != std::trunc(number) || std::abs(number) > 2147483647.0)
        fail(key, "is not an integer");
    return int(number);
}

std::optional<QDateTime> strictTime(const QJsonObject &json, const char *key)
{
    const std::optional<QString> text = strictText(json, key);
    if (!text)
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!time.isValid())
        fail(key, "is not an ISO-8601 time");
    // A text without a zone parses as local time and is kept so; one with "Z" or an offset is
    // moved to UTC, so 10:00+02:00 is held as 08:00 UTC.
    return time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
}

template <typename E>
E lookUp(const std::optional<QString> &text, E fallback)
{
    // The fallback serves twice: for an absent text, and for an upper-cased text that has no entry
    // in the enum's wire table.
    return text ? fromWireOr(text->toUpper(), fallback) : fallback;
}

// A number truncated, or an integer text; nothing for anything else.
std::optional<int> wholeNumber(const QJsonValue &value, bool acceptText)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        // Clamped before the cast, since an oversized double cannot be converted to int: 7.9 gives
        // 7, -7.9 gives -7 and 1e12 gives 2147483647.
        return int(std::clamp(std::trunc(number), -2147483648.0, 2147483647.0));
    }
    if (acceptText && value.isString()) {
        bool ok = false;
        // toInt needs the whole trimmed text to be an integer, so " 7 " gives 7 but "7.5" gives
        // nothing.
        const int parsed = value.toString().trimmed().toInt(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

QString preview(const QString &text)
{
    // The length is counted in UTF-16 units and the dots come on top: 80 units come back
    // unchanged, 81 come back as 83.
    if (text.size() <= previewLength)
        return text;
    return text.left(previewLength) + QStringLiteral("...");
}

OrderedJson timeOrNull(const std::optional<QDateTime> &time)
{
    return time ? OrderedJson(taskIsoText(*time)) : OrderedJson();
}

} // namespace

DecisionStatus decisionStatusFromString(const std::optional<QString> &text)
{
    return lookUp(text, DecisionStatus::ACTIVE);
}

DecisionPriority decisionPriorityFromString(const std::optional<QString> &text)
{
    // Tested before the table lookup because "URGENT" has no entry there and would otherwise end
    // up as MEDIUM.
    if (text && text->toUpper() == u"URGENT")
        return DecisionPriority::CRITICAL;
    return lookUp(text, DecisionPriority::MEDIUM);
}

DecisionOrigin decisionOriginFromString(const std::optional<QString> &text)
{
    return lookUp(text, DecisionOrigin::manual);
}

QString debugText(DecisionStatus status) { return QStringLiteral("DecisionStatus.") + toWire(status); }

QString debugText(DecisionPriority priority) { return QStringLiteral("DecisionPriority.") + toWire(priority); }

QString debugText(DecisionOrigin origin)
{
    // Indexed by the enum's value, so the order must match the declaration of DecisionOrigin, and
    // a new enumerator needs a name here. toWire cannot be used as for the other two, because the
    // wire text differs: "RELEVANCE_PROMPT" against "relevancePrompt".
    static const char *const names[] = {"relevancePrompt", "dorvuAuthoring", "manual", "migration"};
    return QStringLiteral("DecisionOrigin.") + QLatin1String(names[int(origin)]);
}

DecisionAction DecisionAction::fromJson(const QJsonObject &json)
{
    DecisionAction a;
    // The id may come as text or as a number, so 42 becomes "42". Any other kind leaves it unset,
    // and toJson then omits the key.
    const QJsonValue id = json.value(QLatin1String("id"));
    if (id.isString())
        a.id = id.toString();
    else if (id.isDouble())
        a.id = QString::number(qint64(id.toDouble()));
    a.prose = json.value(QLatin1String("prose")).toString().trimmed();
    // The default is applied before the clamp: 12 gives 10, 0 gives 1, "8" gives 8 and true gives
    // 5.
    a.relevanceScore = std::clamp(wholeNumber(json.value(QLatin1String("relevanceScore")), true).value_or(5), 1, 10);
    // Text is not accepted here, unlike for the relevance: "3" gives 0.
    a.sortOrder = wholeNumber(json.value(QLatin1String("sortOrder")), false).value_or(0);
    return a;
}

OrderedJson DecisionAction::toJson() const
{
    OrderedJson json = OrderedJson::object();
    if (id)
        json.insert(QStringLiteral("id"), *id);
    json.insert(QStringLiteral("prose"), prose)
        .insert(QStringLiteral("relevanceScore"), relevanceScore)
        .insert(QStringLiteral("sortOrder"), sortOrder);
    return json;
}

Decision Decision::fromJson(const QJsonObject &json)
{
    Decision d;
    const QJsonValue actions = json.value(QLatin1String("actions"));
    // A value that is not a list leaves the options empty without an error, unlike "boundTo"
    // below.
    if (actions.isArray()) {
        QList<DecisionAction> read;
        for (const QJsonValue &element : actions.toArray()) {
            if (element.isObject())
                read.append(DecisionAction::fromJson(element.toObject()));
        }
        // Sorting positions rather than the options keeps GCC 12 quiet about moved optionals.
        QList<qsizetype> order(read.size());
        // Starts as the positions 0, 1, 2 and so on. With sortOrder values 2, 0, 1 the sort turns
        // it into 1, 2, 0, the sequence in which the options are then copied.
        std::iota(order.begin(), order.end(), qsizetype(0));
        // Stability matters because options without a sortOrder all read as 0: equal ones keep the
        // order in which they were sent.
        std::stable_sort(order.begin(), order.end(),
                         [&read](qsizetype a, qsizetype b) { return read[a].sortOrder < read[b].sortOrder; });
        for (const qsizetype i : std::as_const(order))
            d.actions.append(read[i]);
    }
    d.id = strictText(json, "id").value_or(QString());
    d.userId = strictText(json, "userId").value_or(QString());
    d.condition = strictText(json, "condition").value_or(QString());
    d.action = strictText(json, "action").value_or(QString());
    d.description = strictText(json, "description").value_or(QString());
    d.status = decisionStatusFromString(strictText(json, "status"));
    d.priority = decisionPriorityFromString(strictText(json, "priority"));
    d.relevanceScore = strictInt(json, "relevanceScore", 5);
    d.triggerCount = strictInt(json, "triggerCount", 0);
    d.lastTriggeredAt = strictTime(json, "lastTriggeredAt");
    // Taken once, so a record lacking both times gets the same createdAt and updatedAt.
    const QDateTime now = QDateTime::currentDateTime();
    d.createdAt = strictTime(json, "createdAt").value_or(now);
    d.updatedAt = strictTime(json, "updatedAt").value_or(now);
    d.deletedAt = strictTime(json, "deletedAt");
    d.origin = decisionOriginFromString(strictText(json, "origin"));
    const QJsonValue boundTo = json.value(QLatin1String("boundTo"));
    if (!absent(boundTo)) {
        if (!boundTo.isArray())
            fail("boundTo", "is not a list");
        // One entry that is not text fails the whole decision, where a bad entry in "actions" is
        // merely skipped.
        for (const QJsonValue &tag : boundTo.toArray()) {
            if (!tag.isString())
                fail("boundTo", "holds a value that is not text");
            d.boundTo.append(tag.toString());
        }
    }
    return d;
}

OrderedJson Decision::toJson() const
{
    OrderedJson json = OrderedJson::object();
    // As the relevance is left out, reading this output back gives a relevanceScore of 5 whatever
    // it was before.
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("userId"), userId)
        .insert(QStringLiteral("condition"), condition)
        .insert(QStringLiteral("action"), action)
        .insert(QStringLiteral("description"), description)
        .insert(QStringLiteral("status"), toWire(status))
        .insert(QStringLiteral("priority"), toWire(priority))
        .insert(QStringLiteral("triggerCount"), triggerCount)
        .insert(QStringLiteral("lastTriggeredAt"), timeOrNull(lastTriggeredAt))
        .insert(QStringLiteral("createdAt"), taskIsoText(createdAt))
        .insert(QStringLiteral("updatedAt"), taskIsoText(updatedAt))
        .insert(QStringLiteral("deletedAt"), timeOrNull(deletedAt))
        .insert(QStringLiteral("actions"), OrderedJson::arrayOf(actions))
        .insert(QStringLiteral("origin"), toWire(origin))
        .insert(QStringLiteral("boundTo"), QJsonArray::fromStringList(boundTo));
    return json;
}

Decision Decision::withActions(QList<DecisionAction> newActions) const
{
    Decision copy = *this;
    // The list is stored as given. Only fromJson sorts, so the caller must pass it ascending by
    // sortOrder to keep that rule. Everything else is carried over, updatedAt included.
    copy.actions = std::move(newActions);
    return copy;
}

QString Decision::conditionPreview() const { return preview(condition); }

QString Decision::actionPreview() const { return preview(action); }

} // namespace solmek
