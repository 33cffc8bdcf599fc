#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The tasks that need attention: overdue, blocked, drifting or upcoming, first that holds.
class TaskWidgetProvider : public SingleModuleWidgetProvider {
public:
    TaskWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
