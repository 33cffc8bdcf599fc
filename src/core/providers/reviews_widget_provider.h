#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "reviews_queue".
class ReviewsWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("reviews_queue"); }
    int priority() const override { return 10; }
};

} // namespace solmek
