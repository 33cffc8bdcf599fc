#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The tracked competitors: a count line that opens their list.
class CompetitorsWidgetProvider : public SingleModuleWidgetProvider {
public:
    CompetitorsWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
