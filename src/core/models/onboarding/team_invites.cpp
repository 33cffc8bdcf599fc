/*
 * Writes an invitation as ordered JSON and reads the reply of a save. The reply holds two nested
 * objects: "teamInvites" gives the saved count, "dispatch" tells how the sending went. The local
 * helpers let an absent part count as empty or unset, while a present part of the wrong kind ends
 * the whole read with an exception.
 */
#include "models/onboarding/team_invites.h"

#include "models/json_record_error.h"
#include "models/onboarding/onboarding_plan_json.h"

#include <QJsonArray>

#include <cmath>

namespace solmek {

namespace {

constexpr const char *kRecord = "TeamInvitesSaveResult";

// The object under `key`, empty when absent; another kind fails the read.
QJsonObject objectAt(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (chat_json::isAbsent(value))
        return {};
    if (!value.isObject())
        throw JsonRecordError(QString::fromLatin1(kRecord) + QStringLiteral(": \"") + key +
                              QStringLiteral("\" is not an object"));
    return value.toObject();
}

// A whole number under `key`, none when absent; anything else fails the read.
std::optional<int> integerAt(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (chat_json::isAbsent(value))
        return std::nullopt;
    // 5.0 equals its floor and passes; 5.5 has floor 5 and is refused.
    const double d = value.toDouble(std::nan(""));
    if (!value.isDouble() || std::floor(d) != d)
        throw JsonRecordError(QString::fromLatin1(kRecord) + QStringLiteral(": \"") + key +
                              QStringLiteral("\" is not an integer"));
    return static_cast<int>(d);
}

} // namespace

QString teamInviteRoleLabel(TeamInviteRole role)
{
    switch (role) {
    case TeamInviteRole::admin: return QStringLiteral("Admin");
    case TeamInviteRole::editor: return QStringLiteral("Editor");
    case TeamInviteRole::viewer: return QStringLiteral("Viewer");
    }
    // Reached only for a value outside the enum. Without a default label the compiler can warn
    // when a new role has no case.
    return {};
}

OrderedJson TeamInvite::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("email"), email);
    out.insert(QStringLiteral("role"), toWire(role));
    // Written even when no module is chosen, as an empty array.
    out.insert(QStringLiteral("moduleIds"), QJsonArray::fromStringList(moduleIds));
    return out;
}

TeamInviteDispatchFailure TeamInviteDispatchFailure::fromJson(const QJsonObject &json)
{
    return {chat_json::optText(json, QStringLiteral("email"), kRecord),
            chat_json::optText(json, QStringLiteral("reason"), kRecord)};
}

TeamInvitesSaveResult TeamInvitesSaveResult::fromJson(const QJsonObject &json)
{
    TeamInvitesSaveResult r;
    const QJsonObject saved = objectAt(json, QStringLiteral("teamInvites"));
    // Only the length of the list is kept, not the invitations themselves.
    r.savedCount = int(plan_json::list(saved, QStringLiteral("invites"), kRecord, plan_json::Lists::strict).size());
    // Without "dispatch" this is an empty object, so sent and failed stay unset, which callers can
    // tell apart from a reported 0.
    const QJsonObject dispatch = objectAt(json, QStringLiteral("dispatch"));
    r.sent = integerAt(dispatch, QStringLiteral("sent"));
    r.failed = integerAt(dispatch, QStringLiteral("failed"));
    r.failures = plan_json::records<TeamInviteDispatchFailure>(dispatch, QStringLiteral("failures"), kRecord);
    return r;
}

} // namespace solmek
