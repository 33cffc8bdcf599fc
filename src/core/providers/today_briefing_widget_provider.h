#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "today_briefing".
class TodayBriefingWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("today_briefing"); }
    int priority() const override { return 10; }
};

} // namespace solmek
