#pragma once

#include "features/connections/connection_settings_page.h"
#include "models/oauth_connection.h"
#include "services/auth/connector_catalogue.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace solmek {

class CircularLoader;
class ElegantSegmentedControl;

// "Accounts & Connections": the built-in catalogue of outside services by function or by
// provider, which of them are connected, and their connect, reconnect, disconnect, stream
// settings and the accounts of a product.
class AccountsConnectionsPage : public AppScaffold {
    Q_OBJECT
public:
    static inline const QString viewModeKey = QStringLiteral("connectors_view_mode");
    static inline const QString connectedOnlyKey = QStringLiteral("connectors_connected_only");
    static constexpr int wideFrom = 840;

    explicit AccountsConnectionsPage(QWidget *parent = nullptr);
    ~AccountsConnectionsPage() override;

    // ---- state, as shown ----
    bool isLoading() const { return m_loading; }
    ConnectorViewMode viewMode() const { return m_viewMode; }
    bool connectedOnly() const { return m_connectedOnly; }
    std::optional<QString> connectingKey() const { return m_connectingKey; }
    bool isWide() const { return m_wide; }
    bool isConnected(const ConnectorEntry &entry) const;
    std::optional<ProductConnection> productStatus(const QString &product) const;
    // The sections shown now, as the catalogue gives them after the connected-only filter.
    QList<ConnectorSection> shownSections() const;

    ElegantSegmentedControl *viewControl() const { return m_viewControl; }
    QAbstractButton *connectedOnlyChip() const { return m_chip; }
    // The card or row of an entry by its title, while shown.
    QWidget *entryWidget(const QString &title) const;

    // ---- what the user does ----
    void setViewMode(const QString &mode);
    void toggleConnectedOnly();
    // The connect flow: a set-up page or OAuth (which asks the X guard), then the first-time step.
    QCoro::Task<void> connectEntry(QString provider, std::optional<QString> product);
    QCoro::Task<void> refresh();

    // Opens the settings page; the real page by default, tests answer in its place.
    using SettingsOpener =
        std::function<QCoro::Task<std::optional<bool>>(QWidget *from, ConnectionSettingsPage::Inputs inputs)>;
    static void setSettingsOpener(SettingsOpener opener);
    static QCoro::Task<std::optional<bool>> openSettings(QWidget *from, ConnectionSettingsPage::Inputs inputs);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadPreferences();
    void rebuild();
    QWidget *buildViewBar();
    QWidget *buildSection(const ConnectorSection &section);
    QWidget *buildEntry(const ConnectorEntry &entry, bool card);
    QList<QWidget *> actionsFor(const ConnectorEntry &entry, bool connected);
    void openManageSheet(const ConnectorEntry &entry, const QList<ProductConnectionAccount> &accounts);
    QCoro::Task<void> routeToFirstTimeSetup(QString provider, std::optional<QString> product);
    QCoro::Task<void> disconnectProvider(QString platform, QString provider);
    QCoro::Task<void> disconnectProduct(QString product);
    QCoro::Task<void> disconnectAccount(ProductConnectionAccount account);
    void openSettingsPage(ConnectionSettingsPage::Inputs inputs);

    QMap<QString, bool> m_connected;
    QList<ProductConnection> m_products;
    bool m_loading = true;
    std::optional<QString> m_connectingKey;
    ConnectorViewMode m_viewMode = ConnectorViewMode::function;
    bool m_connectedOnly = false;
    bool m_wide = false;
    QSet<QString> m_inFlight; // keys whose connect flow runs, from the press on

    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    ElegantSegmentedControl *m_viewControl = nullptr;
    QAbstractButton *m_chip = nullptr;
    QHash<QString, QWidget *> m_entries;
};

} // namespace solmek
