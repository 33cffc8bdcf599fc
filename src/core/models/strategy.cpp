/*
 * Builds strategy records from JSON without failing on bad values, and gives the status its
 * display and debug texts. Strategy::fromJson passes each key to a small helper that returns a
 * fallback or none when the value does not fit. The references come from a separate "hydrated"
 * object and the id lists from the record itself, and the two are not compared.
 */
#include "models/strategy.h"

#include "models/json_text.h"

#include <QJsonArray>

#include <cmath>

namespace solmek {

namespace {

std::optional<QString> textForm(const QJsonObject &json, const char *key)
{
    return jsonScalarText(json.value(QLatin1String(key)));
}

// Each element as text, a null one as ""; empty texts are dropped. Anything but a list is empty.
QStringList idList(const QJsonObject &json, const char *key)
{
    QStringList ids;
    for (const QJsonValue &v : json.value(QLatin1String(key)).toArray()) {
        const QString id = jsonScalarText(v).value_or(QString());
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

// Takes a number or a numeric text: 90.9 gives 90 and "45" gives 45, but "45.5" gives none because
// toInt takes whole numbers only.
std::optional<int> minutes(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (v.isDouble()) {
        const double number = v.toDouble();
        // Checked before the cast, as converting a double outside the int range is undefined.
        if (!std::isfinite(number) || std::abs(number) > 2147483647.0)
            return std::nullopt;
        return int(std::trunc(number));
    }
    bool ok = false;
    const int parsed = jsonScalarText(v).value_or(QString()).toInt(&ok);
    return ok ? std::optional<int>(parsed) : std::nullopt;
}

std::optional<QDateTime> dateOf(const QJsonObject &json, const char *key)
{
    const QString text = textForm(json, key).value_or(QString());
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // A time with an offset is moved to UTC: 2024-03-05T14:07:00+02:00 becomes 12:07 UTC. One
    // without an offset stays local time.
    return time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
}

std::optional<QList<StrategyReference>> references(const QJsonObject &json, const char *key)
{
    const QJsonValue hydrated = json.value(QLatin1String("hydrated"));
    if (!hydrated.isObject())
        return std::nullopt;
    const QJsonValue entry = hydrated.toObject().value(QLatin1String(key));
    if (!entry.isArray())
        return std::nullopt;
    QList<StrategyReference> out;
    // Entries that are not objects are dropped, so the list can be shorter than the JSON one; an
    // object without id or name stays, with empty texts.
    for (const QJsonValue &v : entry.toArray()) {
        if (v.isObject())
            out.append(StrategyReference::fromJson(v.toObject()));
    }
    return out;
}

// Indexed by the enum value in strategyStatusName, so the order must match StrategyStatus; a new
// status needs its entry here or the lookup runs past the end.
const char *const statusNames[] = {"pending", "active", "paused", "achieved", "abandoned", "superseded"};

} // namespace

StrategyStatus strategyStatusFromWire(const std::optional<QString> &text)
{
    // The wire table holds upper-case texts, so "active" matches only after toUpper.
    return text ? fromWireOr(text->toUpper(), StrategyStatus::pending) : StrategyStatus::pending;
}

QString strategyStatusLabel(StrategyStatus status)
{
    // Without a default case a compiler can warn when a new status has no label; the return after
    // the switch covers a value outside the enum.
    switch (status) {
    case StrategyStatus::pending: return QStringLiteral("Draft");
    case StrategyStatus::active: return QStringLiteral("Running");
    case StrategyStatus::paused: return QStringLiteral("Paused");
    case StrategyStatus::achieved: return QStringLiteral("Reached the goal");
    case StrategyStatus::abandoned: return QStringLiteral("Stopped");
    case StrategyStatus::superseded: return QStringLiteral("Replaced");
    }
    return QString();
}

QString strategyStatusName(StrategyStatus status) { return QLatin1String(statusNames[int(status)]); }

QString debugText(StrategyStatus status) { return QStringLiteral("StrategyStatus.") + strategyStatusName(status); }

StrategyReference StrategyReference::fromJson(const QJsonObject &json)
{
    return {textForm(json, "id").value_or(QString()), textForm(json, "name").value_or(QString())};
}

Strategy Strategy::fromJson(const QJsonObject &json)
{
    Strategy s;
    s.id = textForm(json, "id").value_or(QString());
    s.name = textForm(json, "name").value_or(QString());
    s.narrative = textForm(json, "narrative").value_or(QString());
    s.status = strategyStatusFromWire(textForm(json, "status"));
    s.parentStrategyId = textForm(json, "parentStrategyId");
    s.goalIds = idList(json, "goalIds");
    s.subjectIds = idList(json, "subjectIds");
    s.playbookIds = idList(json, "playbookIds");
    s.expectedTimeToFirstSignalMin = minutes(json, "expectedTimeToFirstSignalMin");
    s.expectedTimeToOutcomeMin = minutes(json, "expectedTimeToOutcomeMin");
    s.reviewCronSchedule = textForm(json, "reviewCronSchedule");
    s.proposedAt = dateOf(json, "proposedAt");
    s.activatedAt = dateOf(json, "activatedAt");
    s.lastReviewedAt = dateOf(json, "lastReviewedAt");
    s.goals = references(json, "goals");
    s.subjects = references(json, "subjects");
    s.playbooks = references(json, "playbooks");
    return s;
}

} // namespace solmek
