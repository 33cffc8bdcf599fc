#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// A project's state on the wire.
enum class ProjectStatus { active, done, abandoned, unknown };

// Read without regard to case; any other word, or none, is `unknown`.
ProjectStatus projectStatusFromWire(const QString &wire);
// `done` and `abandoned` as themselves, anything else as "active".
QString projectStatusToWire(ProjectStatus status);
// "Active", "Done", "Set aside" or "Unknown".
QString projectStatusLabel(ProjectStatus status);

// How many items of each kind are linked to a project.
struct ProjectMemberCounts {
    int note = 0;
    int routine = 0;
    int sequence = 0;
    int subject = 0;
    int task = 0;

    int total() const { return note + routine + sequence + subject + task; }

    // A count that is not a number fails the read with JsonRecordError; a fraction is cut.
    static ProjectMemberCounts fromJson(const QJsonObject &json);
};

// The reads below fail with JsonRecordError when a text field holds another type or a number
// field holds anything but a number; absent and null keys take their defaults.

// A bounded piece of work the assistant keeps for the user.
struct Project {
    QString id;
    QString name;
    ProjectStatus status = ProjectStatus::unknown;
    std::optional<QString> brief;
    std::optional<QString> targetDate; // as sent; the pages format it
    std::optional<ProjectMemberCounts> memberCounts;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // The sum of the linked counts; 0 without counts.
    int itemCount() const { return memberCounts ? memberCounts->total() : 0; }

    static Project fromJson(const QJsonObject &json);
};

// One item linked to a project: a note, a check-in, a follow-up plan, a topic, a task or a kind
// the client does not know.
struct ProjectMember {
    QString id;
    QString memberId;
    QString memberKind;
    QString memberName;
    std::optional<QString> role;
    std::optional<QDateTime> createdAt;

    static ProjectMember fromJson(const QJsonObject &json);
};

// One file attached to a project.
struct ProjectContextFile {
    QString id;
    QString name;
    std::optional<QString> url;
    std::optional<QString> mimeType;
    std::optional<qint64> sizeBytes;

    static ProjectContextFile fromJson(const QJsonObject &json);
};

// The material attached to a project.
struct ProjectContext {
    QList<ProjectContextFile> files;
    std::optional<QString> summary;

    static ProjectContext fromJson(const QJsonObject &json);
};

} // namespace solmek
