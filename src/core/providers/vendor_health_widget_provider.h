#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "vendor_health".
class VendorHealthWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("vendor_health"); }
    int priority() const override { return 7; }
};

} // namespace solmek
