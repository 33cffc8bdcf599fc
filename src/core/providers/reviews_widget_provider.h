#pragma once

#include "providers/queue_widget_provider.h"

namespace solmek {

// The card of reviews with drafted replies; shown whenever the module sent a map.
class ReviewsWidgetProvider : public ReplyQueueWidgetProvider {
public:
    ReviewsWidgetProvider();
};

} // namespace solmek
