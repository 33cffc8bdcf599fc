#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The engine's executions of standing decisions in the last 24 hours.
class DecisionActionExecutionsWidgetProvider : public SingleModuleWidgetProvider {
public:
    DecisionActionExecutionsWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
