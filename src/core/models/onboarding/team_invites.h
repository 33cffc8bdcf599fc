#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

enum class TeamInviteRole { admin, editor, viewer };

template <>
struct WireTable<TeamInviteRole> {
    static constexpr WireEntry<TeamInviteRole> entries[] = {
        {TeamInviteRole::admin, "ADMIN"},
        {TeamInviteRole::editor, "EDITOR"},
        {TeamInviteRole::viewer, "VIEWER"},
    };
};

// "Admin", "Editor", "Viewer".
QString teamInviteRoleLabel(TeamInviteRole role);

// One invitation as sent: the address without surrounding blanks and its role.
struct TeamInvite {
    QString email;
    TeamInviteRole role = TeamInviteRole::editor;
    QStringList moduleIds;

    // {"email", "role", "moduleIds"} in that order.
    OrderedJson toJson() const;
};

struct TeamInviteDispatchFailure {
    std::optional<QString> email;
    std::optional<QString> reason;

    static TeamInviteDispatchFailure fromJson(const QJsonObject &json);
};

// The reply of a save. Absent parts take their defaults; a present part of the wrong JSON kind
// fails the read (JsonRecordError).
struct TeamInvitesSaveResult {
    int savedCount = 0;
    std::optional<int> sent;
    std::optional<int> failed;
    QList<TeamInviteDispatchFailure> failures;

    static TeamInvitesSaveResult fromJson(const QJsonObject &json);
};

} // namespace solmek
