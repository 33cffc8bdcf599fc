#pragma once

#include "models/attachment.h"
#include "models/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One end of a dependency. Never fails: an unreadable due date reads as none.
struct TaskRef {
    QString dependencyId; // the link itself, used to remove it
    QString id;           // the other task
    QString title;
    QString status = QStringLiteral("PENDING");
    std::optional<QDateTime> dueDate;

    static TaskRef fromJson(const QJsonObject &json);
};

// The latest progress note of a task.
struct TaskProgressNotePreview {
    QString comment;

    static TaskProgressNotePreview fromJson(const QJsonObject &json);
};

// One change in a task's history. "createdAt" is strict.
struct TaskHistoryEntry {
    std::optional<QString> userName;
    QString changeType;
    QJsonValue oldValue; // as sent; Null when absent
    QJsonValue newValue;
    std::optional<QString> comment;
    QDateTime createdAt;

    static TaskHistoryEntry fromJson(const QJsonObject &json);
};

// One task of the workspace as the "/tasks" resource returns it; steps are tasks that name
// their parent. Built only from JSON and replaced as a whole. Status and priority are kept as
// sent; views compare them upper-cased.
struct Task {
    QString id;
    QString title;
    std::optional<QString> description;
    QString status = QStringLiteral("PENDING");
    QString priority = QStringLiteral("MEDIUM");
    // In UTC when written with "Z" or an offset, else local time.
    std::optional<QDateTime> dueDate;
    std::optional<QString> assignedTo;
    QString assignedBy;
    QString ownerId;
    std::optional<QString> assignedToName;
    std::optional<QString> assignedByName;
    std::optional<QString> ownerName;
    std::optional<QString> updatedBy;
    QString recordStatus = QStringLiteral("ACTIVE");
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<TaskProgressNotePreview> lastProgressNote;
    std::optional<QList<TaskHistoryEntry>> history; // none unless the reply held a list
    std::optional<QString> parentTaskId;
    int depth = 0;
    int completionPercent = 0;
    int childCount = 0;
    QList<Attachment> attachments;
    QList<Task> childTasks;
    QStringList tags;          // the task's own tags
    QStringList effectiveTags; // what views show, filter and group by
    QList<TaskRef> dependsOn;  // "Waiting on"
    QList<TaskRef> blocking;

    // A wrong type or an unparseable date fails the whole read (JsonRecordError); malformed
    // array elements are skipped.
    static Task fromJson(const QJsonObject &json);
    // Without the progress note, the history and the dependency lists.
    OrderedJson toJson() const;
    Task copyWith(std::optional<QString> newStatus = std::nullopt,
                  std::optional<int> newChildCount = std::nullopt) const;

    // A task's file DTO as an Attachment: "ASSET" and "POSTER" (any case) read as documents.
    static Attachment attachmentFromDto(const QJsonObject &json);
    // HIGH/URGENT 3, MEDIUM/NORMAL 2, LOW 1, anything else 0 (any case).
    static int priorityWeight(const QString &priority);
};

// ISO-8601 with milliseconds: in UTC ending in "Z" for a time with a zone, without a
// designator for local time.
QString taskIsoText(const QDateTime &time);

// The integer reading of task fields: integers as they are, other numbers truncated toward
// zero, integer text (sign and blanks allowed) parsed; nothing for anything else.
std::optional<int> taskIntOf(const QJsonValue &value);

} // namespace solmek
