#pragma once

#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The period a report covers. Its table holds the member names, which the report pages also
// write into their screen context.
enum class ReportPeriod { daily, weekly, monthly, lifetime, unknown };

template <>
struct WireTable<ReportPeriod> {
    static constexpr WireEntry<ReportPeriod> entries[] = {
        {ReportPeriod::daily, "daily"},       {ReportPeriod::weekly, "weekly"},   {ReportPeriod::monthly, "monthly"},
        {ReportPeriod::lifetime, "lifetime"}, {ReportPeriod::unknown, "unknown"},
    };
};

// A period word in any letter case; anything else, a non-text value too, is unknown.
ReportPeriod reportPeriodFromJson(const QJsonValue &value);

enum class ReportKind { subject, goal, unknown };

template <>
struct WireTable<ReportKind> {
    static constexpr WireEntry<ReportKind> entries[] = {
        {ReportKind::subject, "subject"},
        {ReportKind::goal, "goal"},
        {ReportKind::unknown, "unknown"},
    };
};

enum class WhatImSeeingSource { subjectBriefWeekly, subjectBriefMonthly, subjectBriefLifetime, absent, unknown };

template <>
struct WireTable<WhatImSeeingSource> {
    static constexpr WireEntry<WhatImSeeingSource> entries[] = {
        {WhatImSeeingSource::subjectBriefWeekly, "subject-brief-weekly"},
        {WhatImSeeingSource::subjectBriefMonthly, "subject-brief-monthly"},
        {WhatImSeeingSource::subjectBriefLifetime, "subject-brief-lifetime"},
        {WhatImSeeingSource::absent, "absent"},
    };
};

enum class WhoElseMovedFraming { whoElseMoved, whatYourDependenciesDid, whoElseMattered };

template <>
struct WireTable<WhoElseMovedFraming> {
    static constexpr WireEntry<WhoElseMovedFraming> entries[] = {
        {WhoElseMovedFraming::whoElseMoved, "who-else-moved"},
        {WhoElseMovedFraming::whatYourDependenciesDid, "what-your-dependencies-did"},
    };
};

enum class NextWeekActionTone { critical, warning, info, success, neutral, unknown };

template <>
struct WireTable<NextWeekActionTone> {
    static constexpr WireEntry<NextWeekActionTone> entries[] = {
        {NextWeekActionTone::critical, "critical"}, {NextWeekActionTone::warning, "warning"},
        {NextWeekActionTone::info, "info"},         {NextWeekActionTone::success, "success"},
        {NextWeekActionTone::neutral, "neutral"},
    };
};

// Every section below is read leniently where the server may send numbers for texts, and
// strictly (JsonRecordError) where a text field holds something else.

struct WhatImSeeing {
    WhatImSeeingSource source = WhatImSeeingSource::unknown;
    std::optional<QString> headline;
    QStringList bullets;

    static WhatImSeeing fromJson(const QJsonObject &json);
};

struct GoalProgressItem {
    QString goalId;
    QString name;
    QString metricName;
    std::optional<QString> metricUnit;
    std::optional<double> targetValue;
    std::optional<QString> targetDescription;
    QString status = QStringLiteral("active");
    QString statusLabel;
    std::optional<QString> horizonEnd; // as received
    std::optional<qint64> daysToHorizon;

    static GoalProgressItem fromJson(const QJsonObject &json);
};

struct WhereYouStand {
    QList<GoalProgressItem> goals;

    static WhereYouStand fromJson(const QJsonObject &json);
};

struct WhatMovedNote {
    QString id;
    QString title;
    std::optional<QString> snippet;

    static WhatMovedNote fromJson(const QJsonObject &json);
};

struct WhatMovedMention {
    QString conversationId;
    QString title;
    QString snippet;
    std::optional<QString> sentiment;

    static WhatMovedMention fromJson(const QJsonObject &json);
};

struct WhatMoved {
    QList<WhatMovedNote> notes;
    QList<WhatMovedMention> mentions;
    std::optional<qint64> pendingActionsResolved;
    std::optional<qint64> tasksCompleted;

    // No notes, no mentions and no count above 0.
    bool isEmpty() const;
    static WhatMoved fromJson(const QJsonObject &json);
};

struct TouchedSubjectActivity {
    QString subjectName;
    QString relationship = QStringLiteral("UNKNOWN");
    std::optional<QString> briefHeadline;
    QStringList briefBullets;
    bool untracked = false;

    static TouchedSubjectActivity fromJson(const QJsonObject &json);
};

struct WhoElseMoved {
    WhoElseMovedFraming framing = WhoElseMovedFraming::whoElseMattered;
    QList<TouchedSubjectActivity> touchedSubjects;

    static WhoElseMoved fromJson(const QJsonObject &json);
};

struct NextWeekAction {
    QString title;
    QString rationale;
    NextWeekActionTone tone = NextWeekActionTone::unknown;

    static NextWeekAction fromJson(const QJsonObject &json);
};

struct WhatIdDoNext {
    QList<NextWeekAction> actions;

    static WhatIdDoNext fromJson(const QJsonObject &json);
};

// A report's body: five sections, each absent unless the server sent a map for it.
struct SubjectReport {
    std::optional<WhatImSeeing> whatImSeeing;
    std::optional<WhereYouStand> whereYouStand;
    std::optional<WhatMoved> whatMoved;
    std::optional<WhoElseMoved> whoElseMoved;
    std::optional<WhatIdDoNext> whatIdDoNextWeek;

    static SubjectReport fromJson(const QJsonObject &json);
};

// One report about a subject or a goal. `report` is absent when the stored body is missing or
// not a map; that is not a failed read.
struct ReportDetail {
    QString id;
    QString title;
    ReportKind kind = ReportKind::subject; // "goal" in any case, else subject
    std::optional<QString> anchorSubjectName;
    ReportPeriod period = ReportPeriod::unknown;
    std::optional<QString> periodLabel;
    QDateTime generatedAt = QDateTime::currentDateTime(); // the time of reading when none parses
    std::optional<SubjectReport> report;

    // Throws JsonRecordError when a text field holds another type.
    static ReportDetail fromJson(const QJsonObject &json);
};

} // namespace solmek
