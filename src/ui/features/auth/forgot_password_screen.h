#pragma once

#include "features/auth/auth_form_parts.h"
#include "features/auth/auth_form_status.h"

#include <QWidget>

namespace solmek {

// The in-app password reset shown by the sign-in page in place of its form: ask for a one-time
// code by e-mail, then enter it with the new password twice. "Back to Login" runs the back action.
class ForgotPasswordScreen : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(std::function<void()> onBack, QWidget *parent = nullptr);

    bool isCodeSent() const { return m_codeSent; }
    bool isResetDone() const { return m_resetDone; }
    bool isLoading() const { return m_status.isLoading(); }
    std::optional<QString> errorMessage() const { return m_status.error(); }
    bool canSendCode() const;
    bool canReset() const;

    AuthLayout *layoutWidget() const { return m_layout; }
    AuthTextField *emailField() const { return m_email; }
    AuthTextField *codeField() const { return m_code; }
    AuthTextField *newPasswordField() const { return m_passwords.password; }
    AuthTextField *confirmField() const { return m_passwords.confirm; }
    CleanButton *sendButton() const { return m_send; }
    CleanButton *resetButton() const { return m_resetButton; }

private:
    void refresh();
    QCoro::Task<void> handlePasswordReset();
    QCoro::Task<void> handleResetPassword();

    std::function<void()> m_onBack;
    AuthLayout *m_layout = nullptr;
    AuthTextField *m_email = nullptr;
    AuthTextField *m_code = nullptr;
    NewPasswordFields m_passwords;
    AuthMessageBox *m_errorBox = nullptr;
    AuthMessageBox *m_sentBox = nullptr;
    AuthMessageBox *m_doneBox = nullptr;
    CleanButton *m_send = nullptr;
    CleanButton *m_resetButton = nullptr;
    bool m_codeSent = false;
    bool m_resetDone = false;
    AuthFormStatus m_status{[this] { refresh(); }};
};

} // namespace solmek
