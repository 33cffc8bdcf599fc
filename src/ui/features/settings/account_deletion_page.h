#pragma once

#include "shell/app_scaffold.h"

#include <optional>

class QLabel;

namespace solmek {

class AuthMessageBox;
class CleanButton;
class ElegantTextField;
class TextActionButton;

// Deletes the account for good in two steps: the warning that asks for an e-mailed code, then
// the code, which confirms the deletion and signs the user out.
class AccountDeletionPage : public AppScaffold {
    Q_OBJECT
public:
    explicit AccountDeletionPage(QWidget *parent = nullptr);
    ~AccountDeletionPage() override;

    bool isCodeSent() const { return m_codeSent; }
    bool isLoading() const { return m_loading; }
    std::optional<QString> error() const { return m_error; }

    QWidget *warningStep() const { return m_warning; }
    QWidget *codeStep() const { return m_codeStep; }
    CleanButton *deleteButton() const { return m_deleteButton; }
    CleanButton *confirmButton() const { return m_confirmButton; }
    TextActionButton *goBackButton() const { return m_goBack; }
    ElegantTextField *codeField() const { return m_code; }
    QLabel *sentText() const { return m_sentText; }
    // The error box of the step on show (null when none shows).
    AuthMessageBox *shownErrorBox() const;

private:
    QWidget *buildWarningStep(QWidget *parent);
    QWidget *buildCodeStep(QWidget *parent);
    void requestDeletion();
    void confirmDeletion();
    void goBack();
    void refresh();

    bool m_codeSent = false;
    bool m_loading = false;
    std::optional<QString> m_error;
    QWidget *m_warning = nullptr;
    QWidget *m_codeStep = nullptr;
    AuthMessageBox *m_warningError = nullptr;
    AuthMessageBox *m_codeError = nullptr;
    CleanButton *m_deleteButton = nullptr;
    CleanButton *m_confirmButton = nullptr;
    TextActionButton *m_goBack = nullptr;
    ElegantTextField *m_code = nullptr;
    QLabel *m_sentText = nullptr;
};

} // namespace solmek
