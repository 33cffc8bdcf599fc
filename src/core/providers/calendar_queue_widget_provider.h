#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "calendar_queue".
class CalendarQueueWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("calendar_queue"); }
    int priority() const override { return 10; }
};

} // namespace solmek
