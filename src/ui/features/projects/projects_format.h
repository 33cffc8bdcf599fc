#pragma once

#include "kit/elegant_tone.h"
#include "models/project.h"

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// The texts and tones both projects pages show.
namespace ProjectsFormat {

// "5 Mar 2026" for an ISO-8601 date or date-time (as written; an offset counts in UTC); the
// text itself when it does not read as one.
QString dateText(const QString &text);
// Success for an active project, neutral otherwise.
ElegantTone statusTone(ProjectStatus status);
// "Due <date>" and "<n> item(s)", joined by " · "; empty when there is neither.
QString metaLine(const Project &project);
// The label of a linked kind's group: "Notes" … "Tasks", else the kind written as words
// ("ad_campaign" → "Ad campaign"); empty for an empty kind.
QString kindGroupLabel(const QString &kind);
// A wire word as a person reads it: "outreach" → "Outreach", "co_owner" → "Co owner".
QString readableWord(const QString &word);
// Where a linked item opens: its own page for a note, task or follow-up plan (none when its
// id cannot stand as a path segment), the list for a check-in or a tracked topic; none for
// any other kind.
std::optional<QString> memberLocation(const ProjectMember &member);
// Members of one kind, in the server's order.
struct MemberGroup {
    QString kind;
    QList<ProjectMember> members;
};
// Notes, check-ins, plans, topics and tasks (those present), then other kinds in the order
// their first member comes.
QList<MemberGroup> groupedByKind(const QList<ProjectMember> &members);

// The project's name between straight double quotes, as the toasts quote it.
QString quoted(const Project &project);

} // namespace ProjectsFormat

} // namespace solmek
