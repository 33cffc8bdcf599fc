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
    bool isLoading() const { return m_loading; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }

    AuthLayout *layoutWidget() const { return m_layout; }
    AuthTextField *newPasswordField() const { return m_newPassword; }
    AuthTextField *confirmField() const { return m_confirm; }
    CleanButton *resetButton() const { return m_resetButton; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();
    void setError(std::optional<QString> message);
    void goBack();
    QCoro::Task<void> handleResetPassword();

    QString m_emailAddress;
    QString m_token;
    std::function<void()> m_onBack;
    AuthLayout *m_layout = nullptr;
    QWidget *m_emailLine = nullptr;
    AuthTextField *m_newPassword = nullptr;
    AuthTextField *m_confirm = nullptr;
    AuthMessageBox *m_errorBox = nullptr;
    AuthMessageBox *m_doneBox = nullptr;
    CleanButton *m_resetButton = nullptr;
    bool m_loading = false;
    bool m_resetDone = false;
    std::optional<QString> m_errorMessage;
};

} // namespace solmek
