#pragma once

#include <QAccessible>

class QWidget;

namespace solmek {

// Gives a painted dashboard widget that takes keyboard focus a role on the accessibility bus
// (a tile is a list item, a briefing row a button). Call it first in the widget's constructor,
// before anything creates the default interface.
void markDashboardAccessible(QWidget *widget, QAccessible::Role role);
// The open state a marked widget reports (expandable, then expanded or collapsed).
void setDashboardExpanded(QWidget *widget, bool expanded);

} // namespace solmek
