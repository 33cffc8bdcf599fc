#pragma once

#include "providers/queue_widget_provider.h"

namespace solmek {

// The card of public comments with proposed replies.
class EngagementQueueWidgetProvider : public ReplyQueueWidgetProvider {
public:
    EngagementQueueWidgetProvider();
};

} // namespace solmek
