#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "strategies".
class StrategiesWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("strategies"); }
    int priority() const override { return 11; }
};

} // namespace solmek
