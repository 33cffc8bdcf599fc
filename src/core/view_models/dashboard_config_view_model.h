#pragma once

#include "models/widget_customization.h"
#include "services/dashboard/dashboard_config_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// Root model of the user's dashboard layout: the customization list as the server last
// confirmed it or as an optimistic edit left it. Every edit applies at once and is confirmed
// or rolled back by the server's answer; only the newest edit's answer touches the state, and
// nothing answered for the workspace before the last reset does.
class DashboardConfigViewModel : public QObject {
    Q_OBJECT
public:
    explicit DashboardConfigViewModel(QObject *parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    bool isLoading() const { return m_loading; }
    // Hidden entries included.
    QList<WidgetCustomization> customizations() const { return m_customizations; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }

    // Fetches unless a fetch is under way or the model is loaded (and not forced). A failure
    // keeps the list and sets the error message; one that is no DashboardConfigException is
    // then raised to the caller.
    QCoro::Task<void> load(bool force = false);

    // The shown entries by order, equal orders in list order.
    QList<WidgetCustomization> visibleCustomizations() const;
    std::optional<WidgetCustomization> findByShapeId(const QString &shapeId) const;

    // Each answers whether the change is in force (confirmed, or overtaken by a later edit).
    QCoro::Task<bool> add(QString shapeId);
    QCoro::Task<bool> hide(QString shapeId);
    QCoro::Task<bool> setSize(QString shapeId, WidgetSizeOption size);
    QCoro::Task<bool> reorderVisible(QStringList shapeIds);
    QCoro::Task<bool> resetToSeed();

    // Not loaded and no entries, so the next load fetches the layout of the new workspace; an
    // answer still on its way for the old one is dropped. Notifies.
    void reset();
    // A loaded layout without the server, for the shots' sheets. Notifies.
    void showForPreview(QList<WidgetCustomization> customizations);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<bool> commit(QList<WidgetCustomization> next);
    qsizetype indexOf(const QString &shapeId) const;

    DashboardConfigService m_service;
    QList<WidgetCustomization> m_customizations;
    bool m_loading = false;
    bool m_loaded = false;
    std::optional<QString> m_errorMessage;
    int m_commitGeneration = 0;
    // Raised by reset(): an answer begun before it belongs to another workspace.
    int m_resetCount = 0;
    bool m_wasAuthenticated = false;
};

} // namespace solmek
