#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace solmek {

class AuthBackToLogin;
class AuthLayout;
class AuthMessageBox;
class AuthTextField;
class CleanButton;
class TextActionButton;

// The page of "/collect-email": a browser account without an e-mail address gets one. The
// backend mails a code to the address; the code finishes the account and signs the user in.
class CollectEmailPage : public QWidget {
    Q_OBJECT
public:
    explicit CollectEmailPage(QString stateKey, QWidget *parent = nullptr);

    // The validator of the e-mail field (on the trimmed text): a message, or none when valid.
    static std::optional<QString> validateEmail(const QString &text);

    const QString &stateKey() const { return m_stateKey; }
    bool isCodeSent() const { return m_codeSent; }
    bool isLoading() const { return m_loading; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    std::optional<QString> verificationKey() const { return m_verificationKey; }

    AuthLayout *layoutWidget() const { return m_layout; }
    AuthTextField *emailField() const { return m_email; }
    AuthTextField *codeField() const { return m_code; }
    CleanButton *sendButton() const { return m_send; }
    CleanButton *verifyButton() const { return m_verify; }
    TextActionButton *changeEmailButton() const { return m_change; }

private:
    void refresh();
    void setError(std::optional<QString> message);
    void backToEmailStep();
    QCoro::Task<void> sendOTP();
    QCoro::Task<void> verifyOTP();

    QString m_stateKey;
    AuthLayout *m_layout = nullptr;
    AuthTextField *m_email = nullptr;
    AuthTextField *m_code = nullptr;
    AuthMessageBox *m_errorBox = nullptr;
    CleanButton *m_send = nullptr;
    CleanButton *m_verify = nullptr;
    TextActionButton *m_change = nullptr;
    AuthBackToLogin *m_footer = nullptr;
    bool m_loading = false;
    bool m_codeSent = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_verificationKey;
};

} // namespace solmek
