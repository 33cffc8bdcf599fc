#pragma once

#include "features/connections/connector_setup_pages.h"
#include "features/connections/store_wizard_parts.h"
#include "platform/clipboard.h"

#include <QString>

#include <optional>

class QLineEdit;

namespace solmek {

class ElegantSurfaceLabel;
class StoreConsentBox;
class StoreKeyChip;
class StoreValidatingView;
class ThemedGlyph;
struct StoreKeyLoad;

// Connects one Android app of a Play Console account for the daily review fetch, in five
// steps: prerequisites, creating the service account, the credentials (its JSON key from a
// file or the clipboard, and the app's package name), the check on the auth host, and a
// confirm step whose consent box lets "Connect" provision the app and close the page with true.
//
// The JSON key has no field: it is held only while the page is open, leaves it only in the
// body of the key check, and is forgotten when the page closes.
class GooglePlayConsoleSetupPage : public ConnectorSetupPage {
    Q_OBJECT
public:
    explicit GooglePlayConsoleSetupPage(CoreServices &services, QWidget *parent = nullptr);
    ~GooglePlayConsoleSetupPage() override;

    // Where "Paste" reads; null: the system clipboard.
    void setClipboard(Clipboard *clipboard);

    QLineEdit *packageNameField() const { return m_packageNameController; }
    bool hasJsonKey() const { return !m_jsonKey.isEmpty(); }
    const std::optional<QString> &keySource() const { return m_keySource; }
    const std::optional<QString> &keyError() const { return m_keyError; }
    const std::optional<QString> &serviceAccountEmail() const { return m_serviceAccountEmail; }
    const std::optional<QString> &appName() const { return m_appName; }
    const std::optional<QString> &connectionId() const { return m_connectionId; }
    bool consent() const { return m_consent; }
    StoreKeyChip *keyChip() const { return m_keyRows.chip; }
    StoreValidatingView *validatingView() const { return m_validating; }
    StoreConsentBox *consentBox() const { return m_consentBox; }
    // What the confirm step's card shows: the name (or the package) and the package beneath.
    QString confirmTitle() const;
    QString confirmDetail() const;

    // `_canAdvanceFromForm`: a service-account key is loaded and the trimmed package name
    // matches `_packageNameRe`.
    bool canAdvanceFromForm() const;

protected:
    QWidget *buildStep(int index) override;
    BarState barState() const override;
    bool canSubmit() const override { return canAdvanceFromForm(); }
    void validate() override;
    void stateRefreshed() override;

private:
    QWidget *buildPrerequisitesStep();
    QWidget *buildGenerateKeyStep();
    QWidget *buildEnterCredentialsStep();
    QWidget *buildValidatingStep();
    QWidget *buildConfirmStep();

    void pickJsonFile();
    void pasteJsonFromClipboard();
    void takeKey(const StoreKeyLoad &load);
    void clearKey();
    void showKey();
    void showConfirm();
    void submitKeyCheck();
    void provisionApp();
    void forgetSecrets();
    QString accessSentence() const;

    Clipboard *clipboard();

    QString m_jsonKey; // `_jsonKeyController`
    QLineEdit *m_packageNameController = nullptr;
    std::optional<QString> m_keySource;
    std::optional<QString> m_keyError;
    std::optional<QString> m_serviceAccountEmail;
    std::optional<QString> m_appName;
    std::optional<QString> m_connectionId;
    bool m_consent = false;

    QtClipboard m_systemClipboard;
    Clipboard *m_clipboard = nullptr;

    StoreWizard::KeyRows m_keyRows;
    StoreValidatingView *m_validating = nullptr;
    ElegantSurfaceLabel *m_confirmTitle = nullptr;
    ElegantSurfaceLabel *m_confirmDetail = nullptr;
    ThemedGlyph *m_confirmMark = nullptr;
    StoreConsentBox *m_consentBox = nullptr;
    ElegantSurfaceLabel *m_confirmError = nullptr;
};

} // namespace solmek
