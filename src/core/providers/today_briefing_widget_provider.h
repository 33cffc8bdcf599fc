#pragma once

#include "providers/queue_widget_provider.h"

namespace solmek {

// The card of the day's briefing blocks.
class TodayBriefingWidgetProvider : public HeadlineQueueWidgetProvider {
public:
    TodayBriefingWidgetProvider();
};

} // namespace solmek
