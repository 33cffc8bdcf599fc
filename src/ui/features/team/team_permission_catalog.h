#pragma once

#include "kit/elegant_tone.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// What a team member may do: the permission keys, the groups and labels the edit page shows
// them under, the view key each manage key turns on, and the roles with their defaults.
namespace TeamPermissionCatalog {

inline const QString adminRole = QStringLiteral("ADMIN");
inline const QString memberRole = QStringLiteral("MEMBER");
inline const QString viewerRole = QStringLiteral("VIEWER");

struct PermRow {
    QString key;
    QString label;
};
struct PermGroup {
    QString title;
    QList<PermRow> rows;
};

const QStringList &allPermissionKeys();
// Manage key to the view key it turns on, in order.
const QList<QPair<QString, QString>> &manageImpliesView();
const QList<PermGroup> &permGroups();
// The keys a role's defaults turn on; nothing for a role without defaults.
std::optional<QStringList> rolePreset(const QString &role);
QString roleNiceName(const QString &role);
ElegantTone toneForRole(const QString &role);
std::optional<QString> roleDescription(const QString &role);

} // namespace TeamPermissionCatalog

} // namespace solmek
