#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "analytics".
class AnalyticsWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("analytics"); }
    int priority() const override { return 10; }
};

} // namespace solmek
