#pragma once

#include "providers/widget_provider.h"

#include <QString>

namespace solmek {

// A configurable provider of one informational card per module: title, icon and
// "<count> <item noun>".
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

private:
    Config m_config;
};

} // namespace solmek
