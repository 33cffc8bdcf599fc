#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// The latest mentions dossier, or the one being prepared; nothing without either.
class MentionsDossierWidgetProvider : public SingleModuleWidgetProvider {
public:
    MentionsDossierWidgetProvider();

    QCoro::Task<bool> hasWidgets() override;
    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
