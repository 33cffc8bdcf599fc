#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "messaging_queue".
class MessagingQueueWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("messaging_queue"); }
    int priority() const override { return 10; }
};

} // namespace solmek
