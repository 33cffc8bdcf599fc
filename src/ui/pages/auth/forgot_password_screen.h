#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class AuthLayout;
class AuthMessageBox;
class AuthTextField;
class CleanButton;

// The in-app password reset shown by the sign-in page in place of its form: ask for a one-time
// code by e-mail, then enter it with the new password twice. "Back to Login" runs the back action.
class ForgotPasswordScreen : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(std::function<void()> onBack, QWidget *parent = nullptr);

    bool isCodeSent() const { return m_codeSent; }
    bool isResetDone() const { return m_resetDone; }
    bool isLoading() const { return m_loading; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    bool canSendCode() const;
    bool canReset() const;

    AuthLayout *layoutWidget() const { return m_layout; }
    AuthTextField *emailField() const { return m_email; }
    AuthTextField *codeField() const { return m_code; }
    AuthTextField *newPasswordField() const { return m_newPassword; }
    AuthTextField *confirmField() const { return m_confirm; }
    CleanButton *sendButton() const { return m_send; }
    CleanButton *resetButton() const { return m_resetButton; }

private:
    void refresh();
    void setError(std::optional<QString> message);
    QCoro::Task<void> handlePasswordReset();
    QCoro::Task<void> handleResetPassword();

    std::function<void()> m_onBack;
    AuthLayout *m_layout = nullptr;
    AuthTextField *m_email = nullptr;
    AuthTextField *m_code = nullptr;
    AuthTextField *m_newPassword = nullptr;
    AuthTextField *m_confirm = nullptr;
    AuthMessageBox *m_errorBox = nullptr;
    AuthMessageBox *m_sentBox = nullptr;
    AuthMessageBox *m_doneBox = nullptr;
    CleanButton *m_send = nullptr;
    CleanButton *m_resetButton = nullptr;
    bool m_loading = false;
    bool m_codeSent = false;
    bool m_resetDone = false;
    std::optional<QString> m_errorMessage;
};

} // namespace solmek
