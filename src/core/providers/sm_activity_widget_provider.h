#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The user's posting this week: recent posts, views, the change and the platforms.
class SmActivityWidgetProvider : public SingleModuleWidgetProvider {
public:
    SmActivityWidgetProvider();

    // Without a map the card still comes, every count 0 (hasWidgets keeps it from being asked).
    QCoro::Task<QList<HomeWidget>> getWidgets() override;

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
