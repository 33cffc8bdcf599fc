#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QBoxLayout;

namespace solmek {

class AuthMessageBox;
class AuthTextField;
class CleanButton;
class CoreServices;
class ElegantTextField;
class LeadService;
struct User;

// The contact form of the public and the settings contact pages: e-mail, name, phone and a
// message, sent as a lead or handed to WhatsApp. Both send buttons wait for a likely e-mail
// and for no submission to run. A signed-in user's e-mail, name and phone fill the fields.
class ContactFormContent : public QWidget {
    Q_OBJECT
public:
    explicit ContactFormContent(CoreServices &services, QWidget *parent = nullptr);

    // After a lead was taken: the page closes itself (its pop rules).
    void setOnSent(std::function<void()> onSent) { m_onSent = std::move(onSent); }

    // Trimmed, then `^[^\s@]+@[^\s@]+\.[^\s@]+$`.
    static bool isLikelyEmail(const QString &text);
    // The error box's text for a failed submission.
    static QString errorTextFor(std::exception_ptr failure);
    // The prefilled WhatsApp text: "From: " name, "Email: " address and the message, each only
    // when not blank, an empty line between two.
    static QString whatsAppText(const QString &name, const QString &email, const QString &message);

    AuthTextField *emailField() const { return m_email; }
    AuthTextField *nameField() const { return m_name; }
    AuthTextField *phoneField() const { return m_phone; }
    ElegantTextField *messageField() const { return m_message; }
    CleanButton *whatsAppButton() const { return m_whatsApp; }
    CleanButton *submitButton() const { return m_submit; }
    AuthMessageBox *errorBox() const { return m_errorBox; }
    bool isSubmitting() const { return m_submitting; }
    std::optional<QString> error() const { return m_error; }
    // Side by side from 340 px on, stacked (WhatsApp first) below.
    bool buttonsStacked() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillFromUser(const std::optional<User> &user);
    void refresh();
    void followWidth();
    void handleSubmit();
    void handleSendWhatsApp();
    QCoro::Task<void> submit(QString email, QString message, QString name, QString phone);

    LeadService &m_leads;
    AuthTextField *m_email = nullptr;
    AuthTextField *m_name = nullptr;
    AuthTextField *m_phone = nullptr;
    ElegantTextField *m_message = nullptr;
    AuthMessageBox *m_errorBox = nullptr;
    QWidget *m_errorGap = nullptr;
    CleanButton *m_whatsApp = nullptr;
    CleanButton *m_submit = nullptr;
    QBoxLayout *m_buttons = nullptr;
    bool m_submitting = false;
    std::optional<QString> m_error;
    std::function<void()> m_onSent;
};

} // namespace solmek
