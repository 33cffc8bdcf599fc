#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "sm_activity".
class SmActivityWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("sm_activity"); }
    int priority() const override { return 10; }
};

} // namespace solmek
