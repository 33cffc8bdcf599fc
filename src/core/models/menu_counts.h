#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

namespace solmek {

// The badge counts of the shell's menus, as GET "/dashboard/menu-counts" sends them; every
// count is 0 when absent.
struct MenuCounts {
    int playbooks = 0;
    int operatesSubjects = 0;
    QMap<QString, int> inputStreamsByProvider; // provider wire value -> count
    int goals = 0;
    int decisions = 0;
    int competitors = 0;
    int routines = 0;
    int sequences = 0;
    int projects = 0;
    int notificationsUnread = 0;
    int broadcastsPending = 0;
    int tasks = 0;
    int notes = 0;
    int documents = 0;
    int team = 0;
    int contacts = 0;
    int supporters = 0;
    int leaders = 0;

    // A count is a number (truncated) or null; a value of any other type fails the whole read
    // with JsonRecordError. "decisions" falls back to "mandates" when absent or null. Only the
    // number entries of "inputStreamsByProvider" are kept.
    static MenuCounts fromJson(const QJsonObject &json);

    // The count behind a menu item's count key; "mandates" is the decisions count; any other
    // key (the provider map included) gives 0.
    int byKey(const QString &key) const;

    bool operator==(const MenuCounts &) const = default;
};

} // namespace solmek
