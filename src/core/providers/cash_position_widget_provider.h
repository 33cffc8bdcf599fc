#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The cash position: the first snapshot row's title, or a hint to connect books.
class CashPositionWidgetProvider : public SingleModuleWidgetProvider {
public:
    CashPositionWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
