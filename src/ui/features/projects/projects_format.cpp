/*
 * Turns project data into the words, tones, paths and groups the pages show. The functions keep no
 * state between calls, and some build on others: metaLine on dateText, kindGroupLabel on
 * readableWord. Input they can't place is not an error: a date falls back to its own text, an
 * unknown kind to its own word, a location to none.
 */
#include "features/projects/projects_format.h"

#include "utils/link_classifier.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace solmek::ProjectsFormat {

namespace {

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<QDate> readDate(const QString &text)
{
    // The offset can move the day: 2026-03-05T23:30:00-02:00 is 01:30 on 6 March in UTC. Without a
    // zone nothing is converted, as that would push a local midnight east of UTC to the day
    // before.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (time.isValid()) {
        // A time with a zone or offset is taken in UTC; one without, as written.
        return time.timeSpec() == Qt::LocalTime ? time.date() : time.toUTC().date();
    }
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

QString dateText(const QString &text)
{
    const std::optional<QDate> date = readDate(text);
    if (!date)
        return text;
    // A valid date has a month from 1 to 12, so the index stays inside kMonths: March is 3 and
    // reads kMonths[2]. The names are English whatever the system's locale.
    return QString::number(date->day()) + QLatin1Char(' ') + QLatin1String(kMonths[date->month() - 1]) +
           QLatin1Char(' ') + QString::number(date->year());
}

ElegantTone statusTone(ProjectStatus status)
{
    return status == ProjectStatus::active ? ElegantTone::success : ElegantTone::neutral;
}

QString metaLine(const Project &project)
{
    QStringList parts;
    if (project.targetDate)
        parts.append(QStringLiteral("Due ") + dateText(*project.targetDate));
    // A count of zero adds no part. A target date of 2026-03-05 with one item gives "Due 5 Mar
    // 2026 · 1 item".
    if (const int items = project.itemCount(); items > 0)
        parts.append(QString::number(items) + (items == 1 ? QStringLiteral(" item") : QStringLiteral(" items")));
    return parts.join(QStringLiteral(" · "));
}

QString kindGroupLabel(const QString &kind)
{
    if (kind == QLatin1String("note"))
        return QStringLiteral("Notes");
    if (kind == QLatin1String("routine"))
        return QStringLiteral("Scheduled check-ins");
    if (kind == QLatin1String("sequence"))
        return QStringLiteral("Follow-up plans");
    if (kind == QLatin1String("subject"))
        return QStringLiteral("Tracked topics");
    if (kind == QLatin1String("task"))
        return QStringLiteral("Tasks");
    return readableWord(kind);
}

QString readableWord(const QString &word)
{
    QString out = word.trimmed();
    // The separators become blanks before simplified() runs, so doubled ones collapse:
    // "ad__campaign-" ends as "Ad campaign". A word of separators alone ends empty, hence the
    // check before out[0].
    out.replace(QLatin1Char('_'), QLatin1Char(' '));
    out.replace(QLatin1Char('-'), QLatin1Char(' '));
    out = out.simplified().toLower();
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

std::optional<QString> memberLocation(const ProjectMember &member)
{
    const QString &kind = member.memberKind;
    if (kind == QLatin1String("routine"))
        return QStringLiteral("/routines");
    if (kind == QLatin1String("subject"))
        return QStringLiteral("/subjects");
    const QString base = kind == QLatin1String("note")       ? QStringLiteral("/notes/")
                         : kind == QLatin1String("task")     ? QStringLiteral("/tasks/")
                         : kind == QLatin1String("sequence") ? QStringLiteral("/sequences/")
                                                             : QString();
    // An empty base marks a kind without a page of its own.
    if (base.isEmpty())
        return std::nullopt;
    const std::optional<QString> segment = entityIdPathSegment(member.memberId);
    if (!segment)
        return std::nullopt;
    return base + *segment;
}

QList<MemberGroup> groupedByKind(const QList<ProjectMember> &members)
{
    static const QStringList known{QStringLiteral("note"), QStringLiteral("routine"), QStringLiteral("sequence"),
                                   QStringLiteral("subject"), QStringLiteral("task")};
    QList<MemberGroup> others;
    QList<MemberGroup> knownGroups(known.size());
    for (int i = 0; i < known.size(); ++i)
        knownGroups[i].kind = known.at(i);
    // For task, x, note, x the slots of known take the task and the note, and others gets one
    // group with both x. The result is note, task, x.
    for (const ProjectMember &member : members) {
        if (const qsizetype at = known.indexOf(member.memberKind); at >= 0) {
            knownGroups[at].members.append(member);
            continue;
        }
        auto group = std::find_if(others.begin(), others.end(),
                                  [&](const MemberGroup &g) { return g.kind == member.memberKind; });
        if (group == others.end())
            others.append({member.memberKind, {member}});
        else
            group->members.append(member);
    }
    QList<MemberGroup> out;
    for (const MemberGroup &group : std::as_const(knownGroups)) {
        if (!group.members.isEmpty())
            out.append(group);
    }
    out.append(others);
    return out;
}

QString quoted(const Project &project) { return QLatin1Char('"') + project.name + QLatin1Char('"'); }

} // namespace solmek::ProjectsFormat
