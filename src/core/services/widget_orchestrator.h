#pragma once

#include "providers/widget_provider.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace solmek {

// Turns the dashboard's module data into home cards through the registered providers.
// (Start-up stand-in: holds the providers, the scope and the generation; the event stream
// and the widget cache come with the home widget system.)
class WidgetOrchestrator : public QObject {
    Q_OBJECT
public:
    explicit WidgetOrchestrator(QObject *parent = nullptr);
    ~WidgetOrchestrator() override;

    // Once; later calls do nothing. A failure reaches the caller and a later call tries again.
    QCoro::Task<void> initialize();
    bool isInitialized() const { return m_initialized; }

    // Ignored when a provider of the same module is registered; keeps the providers sorted by
    // priority, highest first.
    void registerProvider(std::shared_ptr<WidgetProvider> provider);
    const QList<std::shared_ptr<WidgetProvider>> &providers() const { return m_providers; }

    // None: everything the workspace runs.
    const std::optional<QString> &scope() const { return m_scope; }
    QCoro::Task<void> setScope(std::optional<QString> subjectId);
    QCoro::Task<void> resetForTeamSwitch();

    quint64 generation() const { return m_generation; }
    const QHash<QString, QJsonObject> &modules() const { return m_modules; }

Q_SIGNALS:
    void changed();

protected:
    // Opens the local widget cache and loads the dismissed cards.
    virtual QCoro::Task<void> openCache();

private:
    void forgetModules();

    QList<std::shared_ptr<WidgetProvider>> m_providers;
    bool m_initialized = false;
    bool m_fetching = false;
    quint64 m_generation = 0;
    std::optional<QString> m_scope;
    QHash<QString, QJsonObject> m_modules;
    QSet<QString> m_shapeIds;
    QSet<QString> m_freshModules;
    QHash<QString, QString> m_dismissed; // card id -> content hash
};

} // namespace solmek
