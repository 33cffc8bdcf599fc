#pragma once

#include "models/widget_customization.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace solmek {

// The server's answer for the user's dashboard layout: its seed layout and the user's entries.
struct DashboardConfig {
    QString seedLayoutId;
    QList<WidgetCustomization> customizations;

    // An absent or null "customizations" is an empty list; an entry that is no object, or that
    // WidgetCustomization cannot read, fails.
    static DashboardConfig fromJson(const QJsonObject &json);
    // The entries of a "customizations" list, as the config and the save answer carry it.
    static QList<WidgetCustomization> customizationsFrom(const QJsonObject &json);
};

} // namespace solmek
