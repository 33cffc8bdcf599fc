#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "customers".
class CustomersWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("customers"); }
    int priority() const override { return 13; }
};

} // namespace solmek
