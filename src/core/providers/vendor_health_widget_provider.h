#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The health of the connected outside accounts, coloured by the worst state.
class VendorHealthWidgetProvider : public SingleModuleWidgetProvider {
public:
    VendorHealthWidgetProvider();

    QCoro::Task<bool> hasWidgets() override;
    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
