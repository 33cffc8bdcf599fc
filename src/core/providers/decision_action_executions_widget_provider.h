#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "mandate_executions".
class DecisionActionExecutionsWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("mandate_executions"); }
    int priority() const override { return 11; }
};

} // namespace solmek
