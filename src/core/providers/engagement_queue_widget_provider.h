#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "engagement_queue".
class EngagementQueueWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("engagement_queue"); }
    int priority() const override { return 10; }
};

} // namespace solmek
