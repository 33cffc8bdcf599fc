#pragma once

#include "providers/queue_widget_provider.h"

namespace solmek {

// The card of e-mails awaiting a decision, leading to the pending requests.
class InboxQueueWidgetProvider : public HeadlineQueueWidgetProvider {
public:
    InboxQueueWidgetProvider();
};

} // namespace solmek
