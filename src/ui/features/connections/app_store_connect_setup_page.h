#pragma once

#include "features/connections/connector_setup_pages.h"
#include "features/connections/store_wizard_parts.h"
#include "models/store_key_check.h"
#include "platform/clipboard.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace solmek {

class ElegantSurfaceLabel;
class StoreAppCard;
class StoreKeyChip;
class StoreValidatingView;

// Connects an App Store Connect account for the daily review fetch, in five steps:
// prerequisites, generating the API key, the credentials (issuer id, key id and the .p8 key
// from a file or the clipboard), the check on the auth host, and the pick of the account's
// apps, which provisions them and closes the page with true.
//
// The private key has no field: it is held only while the page is open, leaves it only in the
// body of the key check, and is forgotten when the page closes.
class AppStoreConnectSetupPage : public ConnectorSetupPage {
    Q_OBJECT
public:
    explicit AppStoreConnectSetupPage(CoreServices &services, QWidget *parent = nullptr);
    ~AppStoreConnectSetupPage() override;

    // Where "Paste" reads; null: the system clipboard.
    void setClipboard(Clipboard *clipboard);

    QLineEdit *issuerIdField() const { return m_issuerIdController; }
    QLineEdit *keyIdField() const { return m_keyIdController; }
    bool hasPrivateKey() const { return !m_privateKey.isEmpty(); }
    const std::optional<QString> &keySource() const { return m_keySource; }
    const std::optional<QString> &keyError() const { return m_keyError; }
    const QList<AscApp> &apps() const { return m_apps; }
    const QStringList &selectedAppIds() const { return m_selectedAppIds; }
    const std::optional<QString> &connectionId() const { return m_connectionId; }
    StoreKeyChip *keyChip() const { return m_keyRows.chip; }
    StoreValidatingView *validatingView() const { return m_validating; }
    QList<StoreAppCard *> appCards() const;

    // `_canAdvanceFromForm`: an issuer id of 20 characters or more and a key id of 8 or more
    // (both trimmed) and a key holding the PKCS #8 begin line.
    bool canAdvanceFromForm() const;

protected:
    QWidget *buildStep(int index) override;
    BarState barState() const override;
    bool canSubmit() const override { return canAdvanceFromForm(); }
    // "Validate": to the validating step, the key check once that step has been drawn.
    void validate() override;
    void stateRefreshed() override;

private:
    QWidget *buildPrerequisitesStep();
    QWidget *buildGenerateKeyStep();
    QWidget *buildEnterCredentialsStep();
    QWidget *buildValidatingStep();
    QWidget *buildPickAppsStep();

    void pickP8File();
    void pasteP8FromClipboard();
    void clearKey();
    void showKey();
    // `_submit`, the key check; returns at once while a call runs.
    void submitKeyCheck();
    void provisionPickedApps();
    void toggleApp(const QString &id);
    void rebuildAppList();
    void forgetSecrets();

    Clipboard *clipboard();

    QLineEdit *m_issuerIdController = nullptr;
    QLineEdit *m_keyIdController = nullptr;
    QString m_privateKey; // `_privateKeyController`
    std::optional<QString> m_keySource;
    std::optional<QString> m_keyError;
    QList<AscApp> m_apps;
    QStringList m_selectedAppIds; // insertion order, no repeats
    std::optional<QString> m_connectionId;
    bool m_picking = false;

    QtClipboard m_systemClipboard;
    Clipboard *m_clipboard = nullptr;

    StoreWizard::KeyRows m_keyRows;
    StoreValidatingView *m_validating = nullptr;
    QWidget *m_appsList = nullptr;
    QVBoxLayout *m_appsColumn = nullptr;
    QWidget *m_appsEmpty = nullptr;
    ElegantSurfaceLabel *m_appsError = nullptr;
    QList<QPointer<StoreAppCard>> m_appCards;
};

} // namespace solmek
