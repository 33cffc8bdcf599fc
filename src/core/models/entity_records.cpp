#include "models/entity_records.h"

#include "models/json_text.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace solmek {

namespace {

QString text(const QJsonObject &json, const char *key)
{
    return textOrNone(json.value(QLatin1String(key))).value_or(QString());
}

std::optional<QString> optionalText(const QJsonObject &json, const char *key)
{
    return textOrNone(json.value(QLatin1String(key)));
}

// The text entries of a list of ids; anything else in it is skipped.
QStringList idList(const QJsonObject &json, const char *key)
{
    QStringList ids;
    for (const QJsonValue &v : json.value(QLatin1String(key)).toArray()) {
        if (v.isString())
            ids << v.toString();
    }
    return ids;
}

std::optional<int> wholeMinutes(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (!v.isDouble())
        return std::nullopt;
    return int(v.toDouble());
}

QString idOf(const QJsonObject &json) { return jsonScalarText(json.value(QLatin1String("id"))).value_or(QString()); }

} // namespace

std::optional<QDate> calendarDateOf(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    static const QRegularExpression head(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}))"));
    const QRegularExpressionMatch match = head.match(value.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

Goal Goal::fromJson(const QJsonObject &json)
{
    Goal g;
    g.id = idOf(json);
    g.name = text(json, "name");
    const QString status = text(json, "status").toLower().remove(QLatin1Char('_'));
    if (status == u"active")
        g.status = GoalStatus::active;
    else if (status == u"offpace")
        g.status = GoalStatus::offPace;
    else if (status == u"onpace")
        g.status = GoalStatus::onPace;
    else if (status == u"achieved")
        g.status = GoalStatus::achieved;
    else if (status == u"abandoned")
        g.status = GoalStatus::abandoned;
    g.horizonEnd = calendarDateOf(json.value(QLatin1String("horizonEnd")));
    return g;
}

Decision Decision::fromJson(const QJsonObject &json)
{
    Decision d;
    d.id = idOf(json);
    d.description = text(json, "description");
    const QString status = text(json, "status").toUpper();
    if (status == u"PAUSED")
        d.status = DecisionStatus::PAUSED;
    else if (status == u"COMPLETED")
        d.status = DecisionStatus::COMPLETED;
    else if (status == u"ARCHIVED")
        d.status = DecisionStatus::ARCHIVED;
    d.triggerCount = json.value(QLatin1String("triggerCount")).toInt(0);
    return d;
}

Strategy Strategy::fromJson(const QJsonObject &json)
{
    Strategy s;
    s.id = idOf(json);
    s.name = text(json, "name");
    const QString status = text(json, "status").toLower();
    if (status == u"active")
        s.status = StrategyStatus::active;
    else if (status == u"paused")
        s.status = StrategyStatus::paused;
    else if (status == u"achieved")
        s.status = StrategyStatus::achieved;
    else if (status == u"abandoned")
        s.status = StrategyStatus::abandoned;
    else if (status == u"superseded")
        s.status = StrategyStatus::superseded;
    s.narrative = text(json, "narrative");
    s.goalIds = idList(json, "goalIds");
    s.subjectIds = idList(json, "subjectIds");
    s.playbookIds = idList(json, "playbookIds");
    s.expectedTimeToFirstSignalMin = wholeMinutes(json, "expectedTimeToFirstSignalMin");
    s.expectedTimeToOutcomeMin = wholeMinutes(json, "expectedTimeToOutcomeMin");
    s.reviewCronSchedule = optionalText(json, "reviewCronSchedule");
    return s;
}

Note Note::fromJson(const QJsonObject &json)
{
    Note n;
    n.id = idOf(json);
    n.title = text(json, "title");
    n.content = text(json, "content");
    for (const QJsonValue &tag : json.value(QLatin1String("tags")).toArray()) {
        if (tag.isString())
            n.tags << tag.toString();
    }
    n.updatedAt = calendarDateOf(json.value(QLatin1String("updatedAt")));
    return n;
}

ReportDetail ReportDetail::fromJson(const QJsonObject &json)
{
    ReportDetail r;
    r.id = idOf(json);
    r.title = text(json, "title");
    r.anchorSubjectName = optionalText(json, "anchorSubjectName");
    const QString period = text(json, "period").toLower();
    if (period == u"daily")
        r.period = ReportPeriod::daily;
    else if (period == u"weekly")
        r.period = ReportPeriod::weekly;
    else if (period == u"monthly")
        r.period = ReportPeriod::monthly;
    else if (period == u"lifetime")
        r.period = ReportPeriod::lifetime;
    r.periodLabel = optionalText(json, "periodLabel");
    return r;
}

} // namespace solmek
