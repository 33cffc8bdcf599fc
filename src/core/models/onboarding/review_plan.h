#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The check schedule of one goal.
struct ReviewPlanRow {
    QString goalId;
    QString goalName;
    QString lane = QStringLiteral("WATCH");
    QString line;
    QString cron = QStringLiteral("0 8 * * 1");
    std::optional<QString> strategyId;

    static ReviewPlanRow fromJson(const QJsonObject &json);
};

struct WeeklyReviewMoment {
    QString day = QStringLiteral("Monday");
    bool enabled = false;
    int goalCount = 0;
};

struct MonthlyReviewMoment {
    bool enabled = false;
    int goalCount = 0;
};

// The standing ways the assistant speaks up.
struct ReviewMoments {
    bool morningNote = false;
    WeeklyReviewMoment weeklyReview;
    MonthlyReviewMoment monthly;
    QStringList contentDraftDays;
    bool instantAlerts = false;

    // A plan without "moments": instant alerts on, the rest off.
    static ReviewMoments defaults();
    // A "moments" object: what it lacks is off.
    static ReviewMoments fromJson(const QJsonObject &json);
};

struct ReviewPlanResponse {
    QList<ReviewPlanRow> rows;
    ReviewMoments moments = ReviewMoments::defaults();
    QStringList blockers;
    bool activated = false;
    std::optional<QString> activatedAt;

    static ReviewPlanResponse fromJson(const QJsonObject &json);
};

struct ActivateResult {
    bool activated = false;
    QString activatedAt;

    static ActivateResult fromJson(const QJsonObject &json);
};

} // namespace solmek
