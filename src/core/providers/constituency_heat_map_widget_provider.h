#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The constituency heat map of campaign teams; only with rows, and never dismissed.
class ConstituencyHeatMapWidgetProvider : public SingleModuleWidgetProvider {
public:
    ConstituencyHeatMapWidgetProvider();

    QCoro::Task<bool> hasWidgets() override;
    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
