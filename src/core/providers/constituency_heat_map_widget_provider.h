#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "party_constituency_heat_map".
class ConstituencyHeatMapWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("party_constituency_heat_map"); }
    int priority() const override { return 15; }
};

} // namespace solmek
