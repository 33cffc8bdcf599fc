#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The running strategies and the approvals they wait for.
class StrategiesWidgetProvider : public SingleModuleWidgetProvider {
public:
    StrategiesWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
