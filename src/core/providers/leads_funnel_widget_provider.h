#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "leads_funnel".
class LeadsFunnelWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("leads_funnel"); }
    int priority() const override { return 14; }
};

} // namespace solmek
