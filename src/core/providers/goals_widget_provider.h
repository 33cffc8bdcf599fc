#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The active goals: a count line that opens the goals list.
class GoalsWidgetProvider : public SingleModuleWidgetProvider {
public:
    GoalsWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
