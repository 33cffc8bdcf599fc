#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// Social media reach: followers, engagement, growth and the first platforms.
class AnalyticsWidgetProvider : public SingleModuleWidgetProvider {
public:
    AnalyticsWidgetProvider();

    // Without a map the card still comes, every count 0 (hasWidgets keeps it from being asked).
    QCoro::Task<QList<HomeWidget>> getWidgets() override;

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
