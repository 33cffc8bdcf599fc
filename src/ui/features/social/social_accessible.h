#pragma once

#include <QAccessible>

class QWidget;

namespace solmek {

// Gives a painted widget of the social pages a role on the accessibility bus (a tile is static
// text, the chart a chart, an account card a list item). Call it first in the constructor.
void markSocialAccessible(QWidget *widget, QAccessible::Role role);
// A marked part that opens and closes: expandable, and expanded or collapsed.
void markSocialExpandable(QWidget *widget, bool expanded);

} // namespace solmek
