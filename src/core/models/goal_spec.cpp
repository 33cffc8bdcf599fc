/*
 * Turns a goal proposal into GoalSpec values and writes a GoalSpec back as JSON. goalProposalItems
 * finds the goal objects in a payload and hands each to GoalSpec::fromJson, which replaces a value
 * of the wrong type with a default, none or its printed form and does not reject the goal. Dates
 * pass through readDate and writeDate, which agree on two forms: UTC with a "Z", and local time
 * without one. The three enum readers also serve Goal::fromJson, so a change to them affects both
 * kinds of goal.
 */
#include "models/goal_spec.h"

#include <QJsonArray>
#include <QLocale>
#include <QTimeZone>

namespace solmek {

namespace {

// Anything but text gives an empty string, which matches no wire value and so leads the enum
// readers to their defaults.
QString lowered(const QJsonValue &value) { return value.isString() ? value.toString().toLower() : QString(); }

// A string as it is; any other value as it prints (null inside a list reads "null").
QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (d == qint64(d) && qAbs(d) < 1e15)
            return QString::number(qint64(d));
        // The shortest digits that read back as the same double, so 2.5 stays "2.5".
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Array:
    case QJsonValue::Object: {
        OrderedJson json(value);
        return QString::fromUtf8(json.toByteArray());
    }
    case QJsonValue::Undefined: break;
    }
    return QString();
}

// A null field reads as empty here, whereas textForm would turn it into the word "null". Numbers
// and booleans are still accepted as text.
QString textOrEmpty(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull() ? QString() : textForm(value);
}

// Stricter than textOrEmpty: a number or boolean is dropped, not printed. An empty string stays
// present.
std::optional<QString> stringOrNone(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

// Just these two spellings, in either case, select lowerIsBetter; a misspelt direction silently
// becomes higherIsBetter.
GoalMetricDirection goalMetricDirectionFromWire(const QJsonValue &value)
{
    const QString text = lowered(value);
    return text == u"lower_is_better" || text == u"lower-is-better" ? GoalMetricDirection::lowerIsBetter
                                                                    : GoalMetricDirection::higherIsBetter;
}

GoalTargetKind goalTargetKindFromWire(const QJsonValue &value)
{
    return lowered(value) == u"qualitative" ? GoalTargetKind::qualitative : GoalTargetKind::numeric;
}

// The default is ongoing, not the first enum member, so an unknown kind never claims a window.
GoalHorizonKind goalHorizonKindFromWire(const QJsonValue &value)
{
    const QString text = lowered(value);
    if (text == u"window")
        return GoalHorizonKind::window;
    if (text == u"lifespan_of_anchor" || text == u"lifespan-of-anchor")
        return GoalHorizonKind::lifespanOfAnchor;
    return GoalHorizonKind::ongoing;
}

std::optional<QDateTime> GoalSpec::readDate(const QJsonValue &value)
{
    const QString text = value.isString() ? value.toString().trimmed() : QString();
    if (text.isEmpty())
        return std::nullopt;
    // A bare date means midnight local time. The length test keeps a full timestamp out of this
    // branch, where its time and zone would be lost.
    if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid() && text.size() == 10)
        return QDateTime(day, QTime(0, 0), Qt::LocalTime);
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    // Text without a zone stays local. Text with one is converted, which can move the calendar
    // day: "2026-03-31T02:00:00+03:00" becomes 2026-03-30 23:00 UTC.
    if (parsed.timeSpec() == Qt::LocalTime)
        return parsed;
    return parsed.toUTC();
}

// Expects a local or UTC time, the two kinds readDate returns. A time with another offset would be
// written without it and read back as local.
QString GoalSpec::writeDate(const QDateTime &date)
{
    QString text = date.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (date.timeSpec() == Qt::UTC)
        text += QLatin1Char('Z');
    return text;
}

GoalSpec GoalSpec::fromJson(const QJsonObject &json)
{
    GoalSpec goal;
    goal.name = textOrEmpty(json.value(QStringLiteral("name")));
    goal.anchorSubjectId = textOrEmpty(json.value(QStringLiteral("anchorSubjectId")));
    // A value that is not a list gives no touches. Inside a list every element is kept as text, so
    // ["a", null, 7] becomes "a", "null" and "7".
    for (const QJsonValue &touch : json.value(QStringLiteral("touches")).toArray())
        goal.touches.append(textForm(touch));
    goal.parentGoalId = stringOrNone(json.value(QStringLiteral("parentGoalId")));
    goal.metricName = textOrEmpty(json.value(QStringLiteral("metricName")));
    goal.metricUnit = stringOrNone(json.value(QStringLiteral("metricUnit")));
    goal.metricDirection = goalMetricDirectionFromWire(json.value(QStringLiteral("metricDirection")));
    goal.targetKind = goalTargetKindFromWire(json.value(QStringLiteral("targetKind")));
    // Only a JSON number sets the target; the text "5000" leaves it unset, where Goal::fromJson
    // would throw.
    if (const QJsonValue v = json.value(QStringLiteral("targetValue")); v.isDouble())
        goal.targetValue = v.toDouble();
    goal.targetDescription = stringOrNone(json.value(QStringLiteral("targetDescription")));
    goal.horizonKind = goalHorizonKindFromWire(json.value(QStringLiteral("horizonKind")));
    goal.horizonStart = readDate(json.value(QStringLiteral("horizonStart")));
    goal.horizonEnd = readDate(json.value(QStringLiteral("horizonEnd")));
    goal.derivationRaw = stringOrNone(json.value(QStringLiteral("derivationRaw")));
    if (const QJsonValue v = json.value(QStringLiteral("derivation")); v.isObject())
        goal.derivation = v.toObject();
    goal.updatesGoalId = stringOrNone(json.value(QStringLiteral("updatesGoalId")));
    return goal;
}

OrderedJson GoalSpec::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("name"), name).insert(QStringLiteral("anchorSubjectId"), anchorSubjectId);
    OrderedJson list = OrderedJson::array();
    for (const QString &touch : touches)
        list.append(touch);
    json.insert(QStringLiteral("touches"), list);
    if (parentGoalId)
        json.insert(QStringLiteral("parentGoalId"), *parentGoalId);
    json.insert(QStringLiteral("metricName"), metricName);
    // An empty unit is left out like a missing one, and so is an empty description below. The
    // optional ids and derivationRaw are written even when empty.
    if (metricUnit && !metricUnit->isEmpty())
        json.insert(QStringLiteral("metricUnit"), *metricUnit);
    // The wire spellings are written out here and again in the WireTable entries of goal.h that
    // Goal::toJson uses, so a change to one has to be made in the other.
    json.insert(QStringLiteral("metricDirection"), metricDirection == GoalMetricDirection::lowerIsBetter
                                                       ? QStringLiteral("lower_is_better")
                                                       : QStringLiteral("higher_is_better"));
    json.insert(QStringLiteral("targetKind"),
                targetKind == GoalTargetKind::qualitative ? QStringLiteral("qualitative") : QStringLiteral("numeric"));
    if (targetValue)
        json.insert(QStringLiteral("targetValue"), *targetValue);
    if (targetDescription && !targetDescription->isEmpty())
        json.insert(QStringLiteral("targetDescription"), *targetDescription);
    const QString horizon = horizonKind == GoalHorizonKind::window             ? QStringLiteral("window")
                            : horizonKind == GoalHorizonKind::lifespanOfAnchor ? QStringLiteral("lifespan_of_anchor")
                                                                               : QStringLiteral("ongoing");
    json.insert(QStringLiteral("horizonKind"), horizon);
    if (horizonStart)
        json.insert(QStringLiteral("horizonStart"), writeDate(*horizonStart));
    if (horizonEnd)
        json.insert(QStringLiteral("horizonEnd"), writeDate(*horizonEnd));
    if (derivationRaw)
        json.insert(QStringLiteral("derivationRaw"), *derivationRaw);
    // Written even when unset, as an empty object, so reading the result back gives an empty
    // derivation and not none.
    json.insert(QStringLiteral("derivation"), derivation.value_or(QJsonObject{}));
    if (updatesGoalId)
        json.insert(QStringLiteral("updatesGoalId"), *updatesGoalId);
    return json;
}

QList<GoalProposalItem> goalProposalItems(const QJsonValue &payload)
{
    QList<GoalProposalItem> items;
    const auto take = [&items](const QJsonObject &item) {
        // The wrapped form is tried first: an object in "spec" wins even if the item also has a
        // name and an anchor of its own.
        if (const QJsonValue goal = item.value(QStringLiteral("spec")); goal.isObject()) {
            items.append(
                {stringOrNone(item.value(QStringLiteral("existingGoalName"))), GoalSpec::fromJson(goal.toObject())});
        } else if (item.contains(QStringLiteral("name")) && item.contains(QStringLiteral("anchorSubjectId"))) {
            // The bare form, where the item is itself the goal, carries no existing name. Both
            // keys need only be present, so a null name passes and reads as empty.
            items.append({std::nullopt, GoalSpec::fromJson(item)});
        }
    };
    // A list keeps its order, minus the skipped items. A payload that is neither a list nor an
    // object gives an empty result, not an error.
    if (payload.isArray()) {
        for (const QJsonValue &item : payload.toArray()) {
            if (item.isObject())
                take(item.toObject());
        }
    } else if (payload.isObject()) {
        take(payload.toObject());
    }
    return items;
}

} // namespace solmek
