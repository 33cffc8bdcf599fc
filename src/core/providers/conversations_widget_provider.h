#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "conversations".
class ConversationsWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("conversations"); }
    int priority() const override { return 10; }
};

} // namespace solmek
