#pragma once

#include "models/home_widget.h"

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

struct HomeContextBridgeData;

// Which home cards a team member may see, decided from the card id's first word alone.
class WidgetPermissionFilter {
public:
    // The flag the card's domain needs; none for a domain outside the table.
    static std::optional<QString> getRequiredPermission(const QString &cardId);

    // Unfiltered without a bridge or for the workspace's owner; otherwise the cards, in order,
    // whose flag the member holds.
    static QList<HomeWidget> filter(const QList<HomeWidget> &cards, const HomeContextBridgeData *bridge);
};

} // namespace solmek
