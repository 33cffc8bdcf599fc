#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "competitors".
class CompetitorsWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("competitors"); }
    int priority() const override { return 11; }
};

} // namespace solmek
