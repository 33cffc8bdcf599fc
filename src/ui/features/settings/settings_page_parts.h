#pragma once

#include "shell/app_scaffold.h"

#include <QString>

class QVBoxLayout;

namespace solmek {

class SettingsMenuRow;

// The frame the settings pages share: a back button and a scrollable column at most 600 px
// wide with the page's padding.
AppScaffold::Inputs settingsScaffoldInputs(const QString &title, QWidget *body);
QVBoxLayout *settingsColumn(QWidget *body);

// Rows follow the window: the compact icon tile from the expanded width on.
void followCompactness(const QList<SettingsMenuRow *> &rows, const QWidget *context);

// Pushes `route` on the router of `context`'s window, so the back button returns.
void pushSettingsRoute(QWidget *context, const QString &route);

} // namespace solmek
