#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// Upcoming calendar events and how many are overdue.
class CalendarWidgetProvider : public SingleModuleWidgetProvider {
public:
    CalendarWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
