#pragma once

#include "features/connections/connection_settings_page.h"
#include "models/connection_stream_settings.h"
#include "models/oauth_connection.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace solmek {

class CleanButton;
class ElegantToneChip;
class GlyphButton;
class PrimaryButton;
class TextActionButton;

// One connected account of the sheet: its stream's health, "Sync now", "Reconnect" when the
// stream has failed, its watch settings and the disconnect of this one account.
class ManageAccountRow : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(ProductConnectionAccount)> disconnect;
        std::function<void()> changed;
        std::function<void(ConnectionSettingsPage::Inputs)> openSettings;
    };

    ManageAccountRow(ProductConnectionAccount account, QString productTitle, Actions actions,
                     QWidget *parent = nullptr);

    const ProductConnectionAccount &account() const { return m_account; }
    const std::optional<ConnectionStreamSettings> &stream() const { return m_stream; }
    bool isLoadingStream() const { return m_loadingStream; }
    bool isSyncing() const { return m_syncing; }
    bool isReconnecting() const { return m_reconnecting; }
    bool isFailed() const;

    QLabel *nameLabel() const { return m_name; }
    QLabel *idLabel() const { return m_id; }
    QLabel *statusLabel() const { return m_status; }
    ElegantToneChip *pausedChip() const { return m_chip; }
    GlyphButton *settingsButton() const { return m_settings; }
    GlyphButton *disconnectButton() const { return m_disconnect; }
    PrimaryButton *reconnectButton() const { return m_reconnect; }
    QAbstractButton *syncButton() const { return m_sync; }

Q_SIGNALS:
    void streamLoaded();

private:
    QCoro::Task<void> loadStreamStatus();
    QCoro::Task<void> syncNow();
    QCoro::Task<void> reconnect();
    void openSettings();
    void refreshView();

    ProductConnectionAccount m_account;
    QString m_productTitle;
    Actions m_actions;
    std::optional<ConnectionStreamSettings> m_stream;
    bool m_loadingStream = true;
    bool m_syncing = false;
    bool m_reconnecting = false;
    std::optional<QDateTime> m_lastSynced;

    QLabel *m_name = nullptr;
    QLabel *m_id = nullptr;
    QLabel *m_status = nullptr;
    ElegantToneChip *m_chip = nullptr;
    GlyphButton *m_settings = nullptr;
    GlyphButton *m_disconnect = nullptr;
    QWidget *m_buttons = nullptr;
    PrimaryButton *m_reconnect = nullptr;
    QAbstractButton *m_sync = nullptr;
};

// The connected accounts of one product, opened from the accounts page; it keeps the list it
// was opened with.
class ManageAccountsSheet : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString provider;
        QString product;
        QString title;
        QList<ProductConnectionAccount> accounts;
        std::function<void(QString provider, QString product)> connectAnother;
        std::function<void(ProductConnectionAccount account)> disconnect;
        std::function<void()> changed;
        // Opens the settings page from the accounts page (not awaited).
        std::function<void(ConnectionSettingsPage::Inputs)> openSettings;
    };

    explicit ManageAccountsSheet(Inputs inputs, QWidget *parent = nullptr);

    // Shows the sheet over `context` and completes when it closes.
    static QCoro::Task<void> show(QWidget *context, Inputs inputs);
    // Closes the sheet shown over `context`'s window, if any.
    static void closeOpen(QWidget *context);
    // The sheet shown now, if any.
    static ManageAccountsSheet *current();

    QLabel *titleLabel() const { return m_title; }
    QLabel *countLabel() const { return m_count; }
    QList<ManageAccountRow *> rows() const { return m_rows; }
    TextActionButton *connectAnotherButton() const { return m_connectAnother; }

private:
    Inputs m_inputs;
    QLabel *m_title = nullptr;
    QLabel *m_count = nullptr;
    QList<ManageAccountRow *> m_rows;
    TextActionButton *m_connectAnother = nullptr;
};

} // namespace solmek
