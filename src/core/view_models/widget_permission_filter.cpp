/*
 * Maps a card id to a permission flag through a fixed table and drops the cards whose flag the
 * member lacks. A card whose domain has no row needs no flag and stays visible, so a new
 * restricted domain must be added to the table to be filtered.
 */
#include "view_models/widget_permission_filter.h"

#include "view_models/home_context_bridge_data.h"

#include <QHash>

namespace solmek {

std::optional<QString> WidgetPermissionFilter::getRequiredPermission(const QString &cardId)
{
    // Built once, on the first call. Keys must be lower case, because the looked-up word is
    // lowercased: "Calendar_today" gives "calendar" and so "calendar_view", while an id without an
    // underscore is looked up whole.
    static const QHash<QString, QString> table = {
        {QStringLiteral("tasks"), QStringLiteral("task_view")},
        {QStringLiteral("task"), QStringLiteral("task_view")},
        {QStringLiteral("calendar"), QStringLiteral("calendar_view")},
        {QStringLiteral("events"), QStringLiteral("calendar_view")},
        {QStringLiteral("content"), QStringLiteral("content_management")},
        {QStringLiteral("notes"), QStringLiteral("notes_management")},
        {QStringLiteral("note"), QStringLiteral("notes_management")},
        {QStringLiteral("analytics"), QStringLiteral("analytics_access")},
        {QStringLiteral("stats"), QStringLiteral("analytics_access")},
        {QStringLiteral("team"), QStringLiteral("team_view")},
        {QStringLiteral("associates"), QStringLiteral("team_view")},
        {QStringLiteral("social"), QStringLiteral("social_media_view")},
        {QStringLiteral("broadcast"), QStringLiteral("social_media_view")},
        {QStringLiteral("files"), QStringLiteral("files_management")},
        {QStringLiteral("documents"), QStringLiteral("files_management")},
    };
    // The whole first word: "taskforce" is not "task".
    const QString domain = cardId.section(QLatin1Char('_'), 0, 0).toLower();
    const auto it = table.constFind(domain);
    if (it == table.cend())
        return std::nullopt;
    return *it;
}

QList<HomeWidget> WidgetPermissionFilter::filter(const QList<HomeWidget> &cards, const HomeContextBridgeData *bridge)
{
    // The null check has to come first, since the bridge is dereferenced right after it.
    if (!bridge || bridge->isWorkspaceOwner())
        return cards;
    QList<HomeWidget> out;
    for (const HomeWidget &card : cards) {
        const std::optional<QString> needed = getRequiredPermission(card.id);
        if (!needed || bridge->hasPermission(*needed))
            out.append(card);
    }
    return out;
}

} // namespace solmek
