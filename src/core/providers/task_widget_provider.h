#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "tasks".
class TaskWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("tasks"); }
    int priority() const override { return 10; }
};

} // namespace solmek
