#pragma once

#include "providers/queue_widget_provider.h"

namespace solmek {

// The card of calendar decisions awaiting review, leading to the pending requests.
class CalendarQueueWidgetProvider : public HeadlineQueueWidgetProvider {
public:
    CalendarQueueWidgetProvider();
};

} // namespace solmek
