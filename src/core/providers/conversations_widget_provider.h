#pragma once

#include "services/dashboard/widget_provider.h"

namespace solmek {

// New decisions, tweets and news among the assistant's conversations.
class ConversationsWidgetProvider : public SingleModuleWidgetProvider {
public:
    ConversationsWidgetProvider();

    // Without a map the card still comes, every count 0 (hasWidgets keeps it from being asked).
    QCoro::Task<QList<HomeWidget>> getWidgets() override;

    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;
};

} // namespace solmek
