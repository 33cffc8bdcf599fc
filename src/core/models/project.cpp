/*
 * Turns project records received as JSON into typed values and maps the project status to and from
 * its word. Each reader fills its struct field by field: ids take a lenient scalar read, texts go
 * through optionalJsonText with the record's name, and numbers through optionalWhole, which throws
 * JsonRecordError on a wrong type. Nothing here catches that exception, so one bad file size or
 * member count ends the read of the whole enclosing record. Times are gentler: one that cannot be
 * read becomes none. The calls share no state but the constant record names.
 */
#include "models/project.h"

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace solmek {

namespace {

// Record names handed to the field readers. optionalWhole puts the name at the front of its
// message, as in: ProjectContextFile: "sizeBytes" is not a number.
const char *const kProject = "Project";
const char *const kMember = "ProjectMember";
const char *const kFile = "ProjectContextFile";
const char *const kContext = "ProjectContext";

// An id that jsonScalarText gives no text for becomes empty, and no reader here rejects the record
// for it, so code that uses an id must expect an empty one.
QString idText(const QJsonValue &value) { return jsonScalarText(value).value_or(QString()); }

// A number, cut to its whole part; none for an absent or null key; any other value fails.
std::optional<qint64> optionalWhole(const QJsonObject &json, const QString &key, const char *record)
{
    // A missing key comes back from QJsonObject::value as undefined, so it has to be let through
    // with null before the type check, which would otherwise throw for it.
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // Only a JSON number passes isDouble, so a numeric text such as "12" throws as well.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + key +
                              QStringLiteral("\" is not a number"));
    // Cuts toward zero: 12.9 gives 12 and -12.9 gives -12.
    return qint64(std::trunc(value.toDouble()));
}

// An absent or null count is 0, but a count sent as the text "3" throws and ends the whole read of
// the counts.
int count(const QJsonObject &json, const QString &key)
{
    return int(optionalWhole(json, key, "ProjectMemberCounts").value_or(0));
}

// Parsed when it is text that reads as a time; no screen shows it, so anything else is none.
std::optional<QDateTime> optionalTime(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    // A failed parse gives an invalid QDateTime and no exception, so the validity check is what
    // turns a text such as "soon" into none.
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

} // namespace

ProjectStatus projectStatusFromWire(const QString &wire)
{
    // Lowercasing lets "Done" and "DONE" match; spaces are not trimmed, so " done" is unknown.
    const QString lower = wire.toLower();
    if (lower == QLatin1String("active"))
        return ProjectStatus::active;
    if (lower == QLatin1String("done"))
        return ProjectStatus::done;
    if (lower == QLatin1String("abandoned"))
        return ProjectStatus::abandoned;
    return ProjectStatus::unknown;
}

QString projectStatusToWire(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::done: return QStringLiteral("done");
    case ProjectStatus::abandoned: return QStringLiteral("abandoned");
    // An unknown status does not survive a round trip: "paused" is read as unknown and written
    // back as "active".
    case ProjectStatus::active:
    case ProjectStatus::unknown: break;
    }
    return QStringLiteral("active");
}

QString projectStatusLabel(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::active: return QStringLiteral("Active");
    case ProjectStatus::done: return QStringLiteral("Done");
    case ProjectStatus::abandoned: return QStringLiteral("Set aside");
    case ProjectStatus::unknown: break;
    }
    return QStringLiteral("Unknown");
}

ProjectMemberCounts ProjectMemberCounts::fromJson(const QJsonObject &json)
{
    ProjectMemberCounts counts;
    counts.note = count(json, QStringLiteral("note"));
    counts.routine = count(json, QStringLiteral("routine"));
    counts.sequence = count(json, QStringLiteral("sequence"));
    counts.subject = count(json, QStringLiteral("subject"));
    counts.task = count(json, QStringLiteral("task"));
    return counts;
}

Project Project::fromJson(const QJsonObject &json)
{
    Project project;
    project.id = idText(json.value(QLatin1String("id")));
    const std::optional<QString> name = optionalJsonText(json, QStringLiteral("name"), kProject);
    // A name of nothing but spaces counts as missing, yet a name that is kept is not trimmed: "
    // Garden " stays as it is.
    project.name = name && !name->trimmed().isEmpty() ? *name : QStringLiteral("Untitled project");
    // Without a status the empty text is looked up, which matches none of the words and so gives
    // unknown.
    project.status =
        projectStatusFromWire(optionalJsonText(json, QStringLiteral("status"), kProject).value_or(QString()));
    project.brief = optionalJsonText(json, QStringLiteral("brief"), kProject);
    project.targetDate = optionalJsonText(json, QStringLiteral("targetDate"), kProject);
    const QJsonValue counts = json.value(QLatin1String("memberCounts"));
    // A value that is not an object leaves memberCounts unset, and itemCount then gives 0. An
    // object with a wrongly typed count inside still throws and ends the project's read.
    if (counts.isObject())
        project.memberCounts = ProjectMemberCounts::fromJson(counts.toObject());
    project.createdAt = optionalTime(json.value(QLatin1String("createdAt")));
    project.updatedAt = optionalTime(json.value(QLatin1String("updatedAt")));
    return project;
}

ProjectMember ProjectMember::fromJson(const QJsonObject &json)
{
    ProjectMember member;
    member.id = idText(json.value(QLatin1String("id")));
    member.memberId = optionalJsonText(json, QStringLiteral("memberId"), kMember).value_or(QString());
    member.memberKind = optionalJsonText(json, QStringLiteral("memberKind"), kMember).value_or(QString());
    // The fallback applies only when optionalJsonText gives none; there is no check for blanks
    // here as there is for a project's name.
    member.memberName =
        optionalJsonText(json, QStringLiteral("memberName"), kMember).value_or(QStringLiteral("Unnamed"));
    member.role = optionalJsonText(json, QStringLiteral("role"), kMember);
    member.createdAt = optionalTime(json.value(QLatin1String("createdAt")));
    return member;
}

ProjectContextFile ProjectContextFile::fromJson(const QJsonObject &json)
{
    ProjectContextFile file;
    file.id = idText(json.value(QLatin1String("id")));
    file.name = optionalJsonText(json, QStringLiteral("name"), kFile).value_or(QStringLiteral("Unnamed file"));
    file.url = optionalJsonText(json, QStringLiteral("url"), kFile);
    file.mimeType = optionalJsonText(json, QStringLiteral("mimeType"), kFile);
    file.sizeBytes = optionalWhole(json, QStringLiteral("sizeBytes"), kFile);
    return file;
}

ProjectContext ProjectContext::fromJson(const QJsonObject &json)
{
    ProjectContext context;
    const QJsonValue files = json.value(QLatin1String("files"));
    // Entries that are not objects are skipped, but an object whose fields fail to read throws,
    // and the whole context is lost with it.
    if (files.isArray()) {
        for (const QJsonValue &file : files.toArray()) {
            if (file.isObject())
                context.files.append(ProjectContextFile::fromJson(file.toObject()));
        }
    }
    context.summary = optionalJsonText(json, QStringLiteral("summary"), kContext);
    return context;
}

} // namespace solmek
