#pragma once

#include "features/auth/auth_form_parts.h"
#include "features/auth/auth_form_status.h"

#include <QWidget>

namespace solmek {

// The page of "/reset-password", opened from the e-mailed link with the address and the reset
// token in its query: the user enters the new password twice. The back gesture runs the back
// action instead of popping. The token is never logged.
class ResetPasswordScreen : public QWidget {
    Q_OBJECT
public:
    ResetPasswordScreen(QString email, QString token, std::function<void()> onBack, QWidget *parent = nullptr);

    const QString &email() const { return m_emailAddress; }
    const QString &token() const { return m_token; }
    bool isResetDone() const { return m_resetDone; }
    bool isLoading() const { return m_status.isLoading(); }
    std::optional<QString> errorMessage() const { return m_status.error(); }

    AuthLayout *layoutWidget() const { return m_layout; }
    AuthTextField *newPasswordField() const { return m_passwords.password; }
    AuthTextField *confirmField() const { return m_passwords.confirm; }
    CleanButton *resetButton() const { return m_resetButton; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();
    void goBack();
    QCoro::Task<void> handleResetPassword();

    QString m_emailAddress;
    QString m_token;
    std::function<void()> m_onBack;
    AuthLayout *m_layout = nullptr;
    QWidget *m_emailLine = nullptr;
    NewPasswordFields m_passwords;
    AuthMessageBox *m_errorBox = nullptr;
    AuthMessageBox *m_doneBox = nullptr;
    CleanButton *m_resetButton = nullptr;
    bool m_resetDone = false;
    AuthFormStatus m_status{[this] { refresh(); }};
};

} // namespace solmek
