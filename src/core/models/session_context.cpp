/*
 * Reads the signed-in user's working capacities from JSON, writes them back, and looks up a team
 * membership by leader. The session_json readers check types and throw, and nothing here catches,
 * so one bad value in a nested record discards the whole context. Writing always produces the same
 * five keys, with null for an absent workspace or membership list.
 */
#include "models/session_context.h"

#include "models/session_record_json.h"

#include <QJsonArray>

namespace solmek {

SessionContext SessionContext::fromJson(const QJsonObject &json)
{
    using namespace session_json;
    SessionContext s;
    s.userId = string(json, QStringLiteral("userId"));
    s.hasOwnWorkspace = boolean(json, QStringLiteral("hasOwnWorkspace"));
    if (const auto workspace = optObject(json, QStringLiteral("ownWorkspace")))
        s.ownWorkspace = OwnWorkspace::fromJson(*workspace);
    // An absent list and an empty one both end as an empty supporterOf, which is written back as
    // [].
    if (const auto supporters = optObjectList(json, QStringLiteral("supporterOf"))) {
        for (const QJsonObject &o : *supporters)
            s.supporterOf.append(SupporterOf::fromJson(o));
    }
    if (const auto memberships = optObjectList(json, QStringLiteral("teamMemberships"))) {
        QList<SessionTeamMembership> list;
        for (const QJsonObject &o : *memberships)
            list.append(SessionTeamMembership::fromJson(o));
        // Assigned even when the list is empty, so [] in the JSON stays distinct from a missing
        // key.
        s.teamMemberships = list;
    }
    return s;
}

QJsonObject SessionContext::toJson() const
{
    QJsonArray supporters;
    for (const SupporterOf &s : supporterOf)
        supporters.append(s.toJson());
    // A default QJsonValue is null, not undefined; an undefined value would drop the key from the
    // object.
    QJsonValue memberships;
    if (teamMemberships) {
        QJsonArray list;
        for (const SessionTeamMembership &m : *teamMemberships)
            list.append(m.toJson());
        memberships = list;
    }
    return {{QStringLiteral("userId"), userId},
            {QStringLiteral("hasOwnWorkspace"), hasOwnWorkspace},
            {QStringLiteral("ownWorkspace"), ownWorkspace ? QJsonValue(ownWorkspace->toJson()) : QJsonValue()},
            {QStringLiteral("supporterOf"), supporters},
            {QStringLiteral("teamMemberships"), memberships}};
}

const SessionTeamMembership *SessionContext::membershipForLeader(const QString &leaderId) const
{
    if (!teamMemberships)
        return nullptr;
    for (const SessionTeamMembership &m : *teamMemberships) {
        // The first match wins. The pointer refers into this object's own list, so it must not
        // outlive the context or a change to teamMemberships.
        if (m.leaderId == leaderId)
            return &m;
    }
    return nullptr;
}

} // namespace solmek
