#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "inbox_queue".
class InboxQueueWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("inbox_queue"); }
    int priority() const override { return 10; }
};

} // namespace solmek
