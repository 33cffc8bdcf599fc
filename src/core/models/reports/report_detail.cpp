/*
 * Builds a report from nested JSON. ReportDetail::fromJson reads the outer record and passes
 * "report" to SubjectReport, which passes each section on to its own reader, and those read their
 * lists item by item. The helpers from report_json do the field reads, and the choice between
 * anyText and strictText sets how each text is treated. Sections are optional, so an absent
 * section stays distinct from one that is present but has nothing in it.
 */
#include "models/reports/report_detail.h"

#include "models/reports/report_json.h"

namespace solmek {

using namespace report_json;

ReportPeriod reportPeriodFromJson(const QJsonValue &value)
{
    if (!value.isString())
        return ReportPeriod::unknown;
    // The table's words are lowercase, so "Weekly" matches only because it is lowered first. The
    // source, framing and tone below are looked up as received.
    return fromWireOr(value.toString().toLower(), ReportPeriod::unknown);
}

WhatImSeeing WhatImSeeing::fromJson(const QJsonObject &json)
{
    WhatImSeeing s;
    s.source = fromWireOr(json.value(QLatin1String("source")), WhatImSeeingSource::unknown);
    s.headline = strictText(json, "headline", "WhatImSeeing");
    s.bullets = textList(json, "bullets");
    return s;
}

GoalProgressItem GoalProgressItem::fromJson(const QJsonObject &json)
{
    // The anyText fields are plain texts and cannot show that a key was missing; the strictText
    // ones are optional and can.
    GoalProgressItem g;
    g.goalId = anyText(json, "goalId");
    g.name = anyText(json, "name");
    g.metricName = anyText(json, "metricName");
    g.metricUnit = strictText(json, "metricUnit", "GoalProgressItem");
    g.targetValue = asDouble(json.value(QLatin1String("targetValue")));
    g.targetDescription = strictText(json, "targetDescription", "GoalProgressItem");
    // The fallback has to be given here although the member starts as "active", because the
    // assignment overwrites that initial value.
    g.status = anyText(json, "status", QStringLiteral("active"));
    g.statusLabel = anyText(json, "statusLabel");
    g.horizonEnd = strictText(json, "horizonEnd", "GoalProgressItem");
    g.daysToHorizon = asInt(json.value(QLatin1String("daysToHorizon")));
    return g;
}

WhereYouStand WhereYouStand::fromJson(const QJsonObject &json) { return {listOf<GoalProgressItem>(json, "goals")}; }

WhatMovedNote WhatMovedNote::fromJson(const QJsonObject &json)
{
    // Filled by position, so the order must follow the member declarations; swapping the id and
    // title would compile unnoticed.
    return {anyText(json, "id"), anyText(json, "title"), strictText(json, "snippet", "WhatMovedNote")};
}

WhatMovedMention WhatMovedMention::fromJson(const QJsonObject &json)
{
    // The first three members are all QString, so here too only the order keeps them apart.
    return {anyText(json, "conversationId"), anyText(json, "title"), anyText(json, "snippet"),
            strictText(json, "sentiment", "WhatMovedMention")};
}

bool WhatMoved::isEmpty() const
{
    // An unset count is taken as 0. With no notes, no mentions, pendingActionsResolved unset and
    // tasksCompleted at 2, the result is false.
    return notes.isEmpty() && mentions.isEmpty() && pendingActionsResolved.value_or(0) == 0 &&
           tasksCompleted.value_or(0) == 0;
}

WhatMoved WhatMoved::fromJson(const QJsonObject &json)
{
    WhatMoved m;
    m.notes = listOf<WhatMovedNote>(json, "notes");
    m.mentions = listOf<WhatMovedMention>(json, "mentions");
    m.pendingActionsResolved = asInt(json.value(QLatin1String("pendingActionsResolved")));
    m.tasksCompleted = asInt(json.value(QLatin1String("tasksCompleted")));
    return m;
}

TouchedSubjectActivity TouchedSubjectActivity::fromJson(const QJsonObject &json)
{
    TouchedSubjectActivity t;
    t.subjectName = anyText(json, "subjectName");
    // Repeats the member's initial value for the same reason as the goal status: the assignment
    // replaces it.
    t.relationship = anyText(json, "relationship", QStringLiteral("UNKNOWN"));
    t.briefHeadline = strictText(json, "briefHeadline", "TouchedSubjectActivity");
    t.briefBullets = textList(json, "briefBullets");
    // Only the JSON true: a text "true" is not.
    t.untracked = json.value(QLatin1String("untracked")) == QJsonValue(true);
    return t;
}

WhoElseMoved WhoElseMoved::fromJson(const QJsonObject &json)
{
    // whoElseMattered has no word in its WireTable, so reading reaches it only through this
    // fallback. A new framing word needs a table entry, or it ends up here as well.
    return {fromWireOr(json.value(QLatin1String("framing")), WhoElseMovedFraming::whoElseMattered),
            listOf<TouchedSubjectActivity>(json, "touchedSubjects")};
}

NextWeekAction NextWeekAction::fromJson(const QJsonObject &json)
{
    return {anyText(json, "title"), anyText(json, "rationale"),
            fromWireOr(json.value(QLatin1String("tone")), NextWeekActionTone::unknown)};
}

WhatIdDoNext WhatIdDoNext::fromJson(const QJsonObject &json) { return {listOf<NextWeekAction>(json, "actions")}; }

SubjectReport SubjectReport::fromJson(const QJsonObject &json)
{
    SubjectReport r;
    // Each section is looked up on its own, so a report can hold some and lack others; check each
    // optional before using it.
    r.whatImSeeing = section<WhatImSeeing>(json, "whatImSeeing");
    r.whereYouStand = section<WhereYouStand>(json, "whereYouStand");
    r.whatMoved = section<WhatMoved>(json, "whatMoved");
    r.whoElseMoved = section<WhoElseMoved>(json, "whoElseMoved");
    r.whatIdDoNextWeek = section<WhatIdDoNext>(json, "whatIdDoNextWeek");
    return r;
}

ReportDetail ReportDetail::fromJson(const QJsonObject &json)
{
    ReportDetail r;
    r.id = anyText(json, "id");
    r.title = anyText(json, "title");
    const QJsonValue kind = json.value(QLatin1String("kind"));
    // Compared directly, not looked up in WireTable<ReportKind>: "Goal" gives goal, while a
    // missing kind, a number or even the word "unknown" gives subject.
    r.kind = kind.isString() && kind.toString().toLower() == u"goal" ? ReportKind::goal : ReportKind::subject;
    r.anchorSubjectName = strictText(json, "anchorSubjectName", "ReportDetail");
    r.period = reportPeriodFromJson(json.value(QLatin1String("period")));
    r.periodLabel = strictText(json, "periodLabel", "ReportDetail");
    // Without a usable time the moment of reading is stored, so reading the same JSON twice can
    // give different values, and generatedAt does not show whether it was received.
    r.generatedAt = parseDate(json.value(QLatin1String("generatedAt"))).value_or(QDateTime::currentDateTime());
    r.report = section<SubjectReport>(json, "report");
    return r;
}

} // namespace solmek
