#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// Invoices overdue, waiting for a decision or due within the week.
class InvoicesWidgetProvider : public SingleModuleWidgetProvider {
public:
    InvoicesWidgetProvider();

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
