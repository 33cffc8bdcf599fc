#pragma once

#include "services/dashboard/widget_provider.h"

#include <QString>

namespace solmek {

// One configurable provider for the list-style modules of the vertical editions, whose maps
// come shaped for display already (rows, a stat grid or an analysis block): one card titled
// by the configuration, counted with its noun.
class GenericListWidgetProvider : public WidgetProvider {
public:
    struct Config {
        QString moduleId;
        int priority = 0;
        QString title;
        QString iconName; // an icon of the font "Lucide200" by name ("inbox"); the UI resolves it
        QString itemNoun;
    };

    explicit GenericListWidgetProvider(Config config) : m_config(std::move(config)) {}

    QString moduleId() const override { return m_config.moduleId; }
    int priority() const override { return m_config.priority; }
    const Config &config() const { return m_config; }
    WidgetPriorityClass priorityClass() const { return widgetPriorityClassFor(m_config.priority); }

    QCoro::Task<bool> hasWidgets() override;
    QCoro::Task<QList<HomeWidget>> getWidgets() override;

    // The card of the map, none when it shows nothing; a value of the wrong kind throws.
    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const;

private:
    Config m_config;
};

} // namespace solmek
