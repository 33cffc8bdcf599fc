/*
 * Helpers that give the settings pages one frame, one column layout, one rule for the row size and
 * one way to navigate.
 */
#include "features/settings/settings_page_parts.h"

#include "features/settings/settings_menu_row.h"
#include "features/settings/settings_pages_style.h"
#include "platform/router/url_router.h"
#include "utils/widget_context.h"

#include <QVBoxLayout>

namespace solmek {

AppScaffold::Inputs settingsScaffoldInputs(const QString &title, QWidget *body)
{
    AppScaffold::Inputs inputs;
    inputs.title = title;
    inputs.body = body;
    inputs.showBack = true;
    inputs.scrollable = true;
    inputs.maxContentWidth = SettingsPagesStyle::maxContentWidth;
    return inputs;
}

QVBoxLayout *settingsColumn(QWidget *body)
{
    // Constructing the layout with `body` installs it there, so call this once per body and before
    // adding rows to the returned column.
    auto *column = new QVBoxLayout(body);
    const int pad = SettingsPagesStyle::pagePadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(SettingsPagesStyle::rowGap);
    return column;
}

void followCompactness(const QList<SettingsMenuRow *> &rows, const QWidget *context)
{
    const bool compact = WidgetContext::isExpanded(context);
    for (SettingsMenuRow *row : rows)
        row->setCompact(compact);
}

void pushSettingsRoute(QWidget *context, const QString &route)
{
    // The router is found through the widget at the time of the call; when there is none, the push
    // is silently dropped.
    if (UrlRouter *router = UrlRouter::of(context))
        router->push(route);
}

} // namespace solmek
