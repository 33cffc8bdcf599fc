#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// Customers due for renewal, worth a check-in or active, the most urgent first.
class CustomersWidgetProvider : public SingleModuleWidgetProvider {
public:
    CustomersWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
