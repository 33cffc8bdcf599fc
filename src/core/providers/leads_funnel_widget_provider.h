#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// Leads in the sales funnel, the most urgent count first.
class LeadsFunnelWidgetProvider : public SingleModuleWidgetProvider {
public:
    LeadsFunnelWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
