/*
 * Maps a set of optional permission flags to and from JSON through one table, kFlags, built from
 * the SOLMEK_TEAM_PERMISSIONS list. Reading, writing and lookup by key go through that table, so
 * they agree on the flags and their keys.
 */
#include "models/team_member_permissions.h"

#include "models/session_record_json.h"

#include <QHash>

#include <array>

namespace solmek {

namespace {

struct Flag {
    const char *key;
    const char *camelKey;
    std::optional<bool> TeamMemberPermissions::*member;
};

// The camelKey is the C++ member's own name (#field), so renaming a member also changes a JSON key
// it is read from.
constexpr std::array<Flag, TeamMemberPermissions::flagCount> kFlags{{
#define SOLMEK_PERMISSION_ENTRY(field, key) {key, #field, &TeamMemberPermissions::field},
    SOLMEK_TEAM_PERMISSIONS(SOLMEK_PERMISSION_ENTRY)
#undef SOLMEK_PERMISSION_ENTRY
}};

const QHash<QString, int> &indexByKey()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> out;
        for (int i = 0; i < int(kFlags.size()); ++i)
            out.insert(QString::fromLatin1(kFlags[i].key), i);
        return out;
    }();
    return index;
}

} // namespace

const QStringList &TeamMemberPermissions::keys()
{
    static const QStringList list = [] {
        QStringList out;
        for (const Flag &f : kFlags)
            out << QString::fromLatin1(f.key);
        return out;
    }();
    return list;
}

TeamMemberPermissions TeamMemberPermissions::fromJson(const QJsonObject &json)
{
    TeamMemberPermissions p;
    for (const Flag &f : kFlags) {
        const QString key = QString::fromLatin1(f.key);
        const QString camel = QString::fromLatin1(f.camelKey);
        // The camel key is read only when the main key is absent: false under the main key beats
        // true under the camel one.
        p.*(f.member) =
            session_json::isAbsent(json, key) ? session_json::optBool(json, camel) : session_json::optBool(json, key);
    }
    return p;
}

QJsonObject TeamMemberPermissions::toJson() const
{
    QJsonObject out;
    for (const Flag &f : kFlags)
        out.insert(QString::fromLatin1(f.key), session_json::orNull(this->*(f.member)));
    return out;
}

bool TeamMemberPermissions::hasPermission(const QString &key) const
{
    const auto it = indexByKey().constFind(key);
    if (it == indexByKey().constEnd())
        return false;
    // A flag that was never set counts as not granted, the same answer as for an unknown key.
    return (this->*(kFlags[*it].member)).value_or(false);
}

} // namespace solmek
