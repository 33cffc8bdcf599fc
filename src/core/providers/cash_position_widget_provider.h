#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "cash_position".
class CashPositionWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("cash_position"); }
    int priority() const override { return 12; }
};

} // namespace solmek
