#pragma once

#include "models/menu_counts.h"

#include <QList>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

class QWidget;

namespace solmek {

// One entry of a shell menu.
struct MenuItem {
    QString label;
    QString route;                               // may carry a query, which then takes part in the highlight
    QString iconAsset;                           // below ":/", a monochrome SVG
    std::function<QWidget *()> trailing;         // shown at the right instead of a count
    std::optional<QString> countKey;             // MenuCounts::byKey
    std::optional<QString> permission;           // the key a team member must hold
    std::function<void(QWidget *context)> onTap; // runs instead of navigating
};

struct MenuSection {
    QString title; // upper case
    QList<MenuItem> items;
};

// The setup menu: eight sections, `dynamicItems` appended to "WHAT I AM TRACKING".
QList<MenuSection> setupMenuSections(const QList<MenuItem> &dynamicItems);
// The command-centre menu: seven sections.
QList<MenuSection> commandCenterMenuSections();
// The settings menu, evaluated on each call: "Upload Logs" only for a signed-in user whose role
// is "ADMIN" or "DEBUG" in any letter case.
QList<MenuSection> settingsMenuSections();
// One item per input-stream provider with a count above 0, in the fixed provider order, each
// with its count as a badge.
QList<MenuItem> inputStreamMenuItems(const MenuCounts &counts);

// Whether `item` is highlighted at `path` with `query`: the path is the route's base (before
// "?") or lies below it, and every parameter of the route's query has that value in `query`.
bool isMenuItemSelected(const MenuItem &item, const QString &path, const QUrlQuery &query);

} // namespace solmek
