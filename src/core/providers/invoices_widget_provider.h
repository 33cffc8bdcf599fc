#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "invoices".
class InvoicesWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("invoices"); }
    int priority() const override { return 34; }
};

} // namespace solmek
