#pragma once

#include "providers/queue_widget_provider.h"

namespace solmek {

// The card of direct messages with proposed replies.
class MessagingQueueWidgetProvider : public ReplyQueueWidgetProvider {
public:
    MessagingQueueWidgetProvider();
};

} // namespace solmek
