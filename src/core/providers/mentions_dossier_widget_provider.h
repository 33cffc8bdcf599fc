#pragma once

#include "providers/widget_provider.h"

namespace solmek {

// Home cards of the dashboard module "mentions_dossier".
class MentionsDossierWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return QStringLiteral("mentions_dossier"); }
    int priority() const override { return 9; }
};

} // namespace solmek
