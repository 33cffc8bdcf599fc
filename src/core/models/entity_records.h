#pragma once

// Contact lives in its own header; the chat's link cards reach it through this one.
#include "models/contact.h"
#include "models/decision.h"
#include "models/ordered_json.h"
// The report record lives with its sections; the link cards read it through this header.
#include "models/reports/report_detail.h"
#include "models/task.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The calendar date written at the head of an ISO-8601 value ("2026-03-05" or
// "2026-03-05T23:30:00Z"), taken as written: no conversion to local time.
std::optional<QDate> calendarDateOf(const QJsonValue &value);

// The fields of the workspace's records that a link card reads. Each owner builds more of them;
// the task record lives in models/task.h.

enum class GoalStatus { pending, active, offPace, onPace, achieved, abandoned };

struct Goal {
    QString id;
    QString name;
    GoalStatus status = GoalStatus::pending; // unknown wire values read as pending
    std::optional<QDate> horizonEnd;

    static Goal fromJson(const QJsonObject &json);
};

enum class StrategyStatus { pending, active, paused, achieved, abandoned, superseded };

struct Strategy {
    QString id;
    QString name;
    StrategyStatus status = StrategyStatus::pending; // unknown values read as pending
    QString narrative;
    QStringList goalIds;
    QStringList subjectIds;
    QStringList playbookIds;
    // Whole minutes; a fraction is dropped, anything but a number is absent.
    std::optional<int> expectedTimeToFirstSignalMin;
    std::optional<int> expectedTimeToOutcomeMin;
    std::optional<QString> reviewCronSchedule;

    static Strategy fromJson(const QJsonObject &json);
};

// A note the user keeps for the assistant; a tag starting "playbook:" makes it a playbook rule.
struct Note {
    QString id;
    QString title;
    QString content;
    QString ownerId;
    QString userId;
    QStringList tags;
    bool isPrivate = false;
    QDateTime createdAt;
    QDateTime updatedAt;

    // Strict: a text field or "tags" element of another type, a non-boolean "isPrivate", or a
    // missing or unreadable date throws JsonRecordError. A "Z" or offset reads as UTC.
    static Note fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    // The content, or its first 100 characters and "..." when longer.
    QString contentPreview() const;
    // "3d ago", "2h ago", "5m ago" or "Just now" (also for a time ahead of `now`).
    QString formattedCreatedAt(const QDateTime &now = QDateTime::currentDateTime()) const;
};

} // namespace solmek
