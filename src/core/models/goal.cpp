/*
 * Reads a goal record from JSON, writes it back with its keys in a fixed order, and builds the
 * short texts that show its horizon and target. Small readers each hold one policy for bad input:
 * text and number fields throw through fail(), while ids, dates and enum values fall back quietly.
 * Goal::fromJson picks the reader for each key, so that choice decides whether a malformed field
 * rejects the whole record or is merely lost. The metric, target and horizon enums go through the
 * readers in goal_spec.cpp; only the status is looked up here.
 */
#include "models/goal.h"

#include "models/json_record_error.h"
#include "models/json_text.h"
#include "models/task.h"

#include <QJsonArray>

#include <cmath>

namespace solmek {

namespace {

// A missing key and an explicit null count as the same thing, so neither trips the type checks
// below.
bool absent(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

// Ends the whole read, and the half-filled goal is dropped with it. A message looks like: Goal:
// "name" is not text.
[[noreturn]] void fail(const char *key, const char *what)
{
    throw JsonRecordError(QStringLiteral("Goal: \"") + QLatin1String(key) + QStringLiteral("\" ") +
                          QLatin1String(what));
}

// An id without scalar text becomes an empty string, so callers cannot tell a missing id from an
// empty one.
QString idText(const QJsonObject &json, const char *key)
{
    return jsonScalarText(json.value(QLatin1String(key))).value_or(QString());
}

// An empty string still counts as present; only a missing key or null gives none.
std::optional<QString> strictText(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (absent(value))
        return std::nullopt;
    if (!value.isString())
        fail(key, "is not text");
    return value.toString();
}

// Numeric text such as "5000" throws and is not converted.
std::optional<double> strictNumber(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (absent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "is not a number");
    return value.toDouble();
}

// Unlike the strict readers, this gives none for a wrong type or unreadable text. The parsed time
// is not converted: "2026-03-31T00:00:00+05:00" keeps its offset, so formatDate shows 31 Mar
// whatever the local zone is.
std::optional<QDateTime> dateOf(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

// The text is normalised before the table lookup, so "Off-Pace" becomes "off_pace" and finds
// offPace. That relies on the WireTable entries being lower case with underscores.
template <typename E>
E lookUp(const QJsonValue &value, E fallback)
{
    if (!value.isString())
        return fallback;
    return fromWireOr(value.toString().toLower().replace(QLatin1Char('-'), QLatin1Char('_')), fallback);
}

// The enum value serves as the index, so each names list must follow the declaration order of its
// enum. N comes from the list itself, and a value past its end prints only the type and the dot.
template <typename E, std::size_t N>
QString debugName(const char *type, E value, const char *const (&names)[N])
{
    const auto index = std::size_t(value);
    return QLatin1String(type) + QLatin1Char('.') + QLatin1String(index < N ? names[index] : "");
}

QString formatDate(const QDateTime &time)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The time must be valid: months run from 1 to 12, but an invalid date has month 0, which has
    // no entry in the list. dateOf lets only valid times through.
    const QDate date = time.date();
    return QString::number(date.day()) + QLatin1Char(' ') + QLatin1String(months[date.month() - 1]) + QLatin1Char(' ') +
           QString::number(date.year());
}

// Whole values print without decimals, others rounded to two: 5000 gives "5000", 12.5 gives
// "12.50" and 2.999 gives "3.00".
QString formatNumber(double value) { return QString::number(value, 'f', value == std::trunc(value) ? 0 : 2); }

} // namespace

GoalStatus goalStatusFromWire(const QJsonValue &value) { return lookUp(value, GoalStatus::pending); }

QString debugText(GoalStatus status)
{
    static const char *const names[] = {"pending", "active", "offPace", "onPace", "achieved", "abandoned"};
    return debugName("GoalStatus", status, names);
}

QString debugText(GoalHorizonKind kind)
{
    static const char *const names[] = {"window", "ongoing", "lifespanOfAnchor"};
    return debugName("GoalHorizonKind", kind, names);
}

QString debugText(GoalTargetKind kind)
{
    static const char *const names[] = {"numeric", "qualitative"};
    return debugName("GoalTargetKind", kind, names);
}

QString debugText(GoalMetricDirection direction)
{
    static const char *const names[] = {"higherIsBetter", "lowerIsBetter"};
    return debugName("GoalMetricDirection", direction, names);
}

Goal Goal::fromJson(const QJsonObject &json)
{
    Goal g;
    g.id = idText(json, "id");
    g.userId = idText(json, "userId");
    g.anchorSubjectId = idText(json, "anchorSubjectId");
    g.anchorSubjectName = strictText(json, "anchorSubjectName");
    const QJsonValue touches = json.value(QLatin1String("touches"));
    if (!absent(touches)) {
        if (!touches.isArray())
            fail("touches", "is not a list");
        // An element without scalar text is skipped and does not fail the record, so the list can
        // end up shorter than the one received.
        for (const QJsonValue &touch : touches.toArray()) {
            if (const std::optional<QString> text = jsonScalarText(touch))
                g.touches.append(*text);
        }
    }
    g.parentGoalId = strictText(json, "parentGoalId");
    g.name = strictText(json, "name").value_or(QString());
    g.metricName = strictText(json, "metricName").value_or(QString());
    g.metricUnit = strictText(json, "metricUnit");
    g.metricDirection = goalMetricDirectionFromWire(json.value(QLatin1String("metricDirection")));
    g.targetKind = goalTargetKindFromWire(json.value(QLatin1String("targetKind")));
    g.targetValue = strictNumber(json, "targetValue");
    g.targetDescription = strictText(json, "targetDescription");
    g.horizonKind = goalHorizonKindFromWire(json.value(QLatin1String("horizonKind")));
    g.horizonStart = dateOf(json, "horizonStart");
    g.horizonEnd = dateOf(json, "horizonEnd");
    g.derivationRaw = strictText(json, "derivationRaw");
    g.status = goalStatusFromWire(json.value(QLatin1String("status")));
    g.currentValue = strictNumber(json, "currentValue");
    g.projectedAttainment = strictNumber(json, "projectedAttainment");
    g.lastAttainmentAt = dateOf(json, "lastAttainmentAt");
    g.lastTransitionAt = dateOf(json, "lastTransitionAt");
    // Taken once, so a record lacking both dates gets the same instant for each.
    const QDateTime now = QDateTime::currentDateTime();
    g.authoredAt = dateOf(json, "authoredAt").value_or(now);
    g.updatedAt = dateOf(json, "updatedAt").value_or(now);
    g.deletedAt = dateOf(json, "deletedAt");
    return g;
}

OrderedJson Goal::toJson() const
{
    OrderedJson json = OrderedJson::object();
    // The three helpers leave a key out when its value is none. A text that is set but empty is
    // still written, unlike the unit and description in GoalSpec::toJson.
    const auto text = [&json](const char *key, const std::optional<QString> &value) {
        if (value)
            json.insert(QLatin1String(key), *value);
    };
    const auto number = [&json](const char *key, const std::optional<double> &value) {
        if (value)
            json.insert(QLatin1String(key), *value);
    };
    const auto time = [&json](const char *key, const std::optional<QDateTime> &value) {
        if (value)
            json.insert(QLatin1String(key), taskIsoText(*value));
    };
    // Keys come out in the order they are inserted, so the helper calls and the chained inserts
    // have to stay interleaved as they are.
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("userId"), userId)
        .insert(QStringLiteral("anchorSubjectId"), anchorSubjectId);
    text("anchorSubjectName", anchorSubjectName);
    json.insert(QStringLiteral("touches"), QJsonArray::fromStringList(touches));
    text("parentGoalId", parentGoalId);
    json.insert(QStringLiteral("name"), name).insert(QStringLiteral("metricName"), metricName);
    text("metricUnit", metricUnit);
    json.insert(QStringLiteral("metricDirection"), toWire(metricDirection))
        .insert(QStringLiteral("targetKind"), toWire(targetKind));
    number("targetValue", targetValue);
    text("targetDescription", targetDescription);
    json.insert(QStringLiteral("horizonKind"), toWire(horizonKind));
    time("horizonStart", horizonStart);
    time("horizonEnd", horizonEnd);
    text("derivationRaw", derivationRaw);
    json.insert(QStringLiteral("status"), toWire(status));
    number("currentValue", currentValue);
    number("projectedAttainment", projectedAttainment);
    time("lastAttainmentAt", lastAttainmentAt);
    time("lastTransitionAt", lastTransitionAt);
    json.insert(QStringLiteral("authoredAt"), taskIsoText(authoredAt))
        .insert(QStringLiteral("updatedAt"), taskIsoText(updatedAt));
    time("deletedAt", deletedAt);
    return json;
}

QString Goal::horizonLabel() const
{
    switch (horizonKind) {
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("Lifespan of anchor");
    case GoalHorizonKind::ongoing: return QStringLiteral("Ongoing");
    case GoalHorizonKind::window: break;
    }
    // Only a window reaches this point. One known end is not shown alone; both dates are needed
    // for a range.
    if (!horizonStart || !horizonEnd)
        return QStringLiteral("Window");
    return formatDate(*horizonStart) + QStringLiteral(" → ") + formatDate(*horizonEnd);
}

QString Goal::targetLabel() const
{
    // A qualitative goal ignores targetValue, and a description made only of blanks counts as
    // missing.
    if (targetKind == GoalTargetKind::qualitative) {
        const QString description = targetDescription.value_or(QString()).trimmed();
        return QStringLiteral("target outcome: ") + (description.isEmpty() ? QStringLiteral("—") : description);
    }
    if (!targetValue)
        return QStringLiteral("—");
    QString label = QStringLiteral("target ") + formatNumber(*targetValue);
    // Trimming keeps stray blanks out of the label: 5000 with the unit " leads " gives "target
    // 5000 leads", and a blank unit adds nothing, not even the separating space.
    const QString unit = metricUnit.value_or(QString()).trimmed();
    if (!unit.isEmpty())
        label += QLatin1Char(' ') + unit;
    return label;
}

} // namespace solmek
