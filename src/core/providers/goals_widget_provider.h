#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "goals".
class GoalsWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("goals"); }
    int priority() const override { return 10; }
};

} // namespace solmek
