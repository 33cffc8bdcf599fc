/*
 * Resets a forgotten password on one page in two steps: the user requests a code by e-mail, then
 * enters it together with a new password. The flags m_codeSent and m_resetDone and the request
 * state in m_status decide what shows, and refresh() derives the visible widgets and the button
 * actions from them. Edits in the fields call refresh() too, so the buttons follow the input. Both
 * handlers run their service call through m_status and set a flag in the last callback they pass
 * to it, which moves the page on a step.
 */
#include "features/auth/forgot_password_screen.h"

#include "app/service_locator.h"
#include "features/auth/auth_back_to_login.h"
#include "features/auth/auth_message_box.h"
#include "features/auth/auth_text_field.h"
#include "kit/elegant_button_clean.h"
#include "services/auth/auth_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr char32_t kGlyphMail = Glyph::mail;
// As on the e-mail collection page's code field; it also lines the code up with the passwords.
constexpr char32_t kGlyphCode = Glyph::lock;
// Compared with the trimmed text, so "123 " counts as three characters and keeps the reset button
// without an action.
constexpr int kMinCodeLength = 4;
} // namespace

ForgotPasswordScreen::ForgotPasswordScreen(std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("forgotPasswordScreen"));
    auto *content = new QWidget;
    auto *column = makeAuthFormColumn(content);

    // The conditions read the field texts directly, so the buttons learn of an edit only through
    // this call.
    const auto changed = [this](const QString &) { refresh(); };
    m_sentBox = new AuthMessageBox(AuthMessageBox::Kind::success, content);
    m_sentBox->setMessage(QStringLiteral("OTP sent! Please check your email inbox."));
    column->addWidget(m_sentBox);
    m_doneBox = makeResetDoneBox(content);
    column->addWidget(m_doneBox);

    AuthTextField::Options email;
    email.label = QStringLiteral("Email");
    email.icon = kGlyphMail;
    email.keyboard = AuthTextField::Keyboard::email;
    email.onChanged = changed;
    // Submitting from the field bypasses the button, so the condition is tested again here; it
    // also holds back a second request while one is loading.
    email.onSubmitted = [this] {
        if (canSendCode())
            runDetached(handlePasswordReset(), this, QStringLiteral("ForgotPasswordScreen"));
    };
    m_email = new AuthTextField(email, content);
    column->addWidget(m_email);

    AuthTextField::Options code;
    code.label = QStringLiteral("Enter OTP");
    code.icon = kGlyphCode;
    code.keyboard = AuthTextField::Keyboard::number;
    code.onChanged = changed;
    // Goes to the code field and the password fields alike; a submit does nothing until canReset()
    // holds.
    const auto submitReset = [this] {
        if (canReset())
            runDetached(handleResetPassword(), this, QStringLiteral("ForgotPasswordScreen"));
    };
    code.onSubmitted = submitReset;
    m_code = new AuthTextField(code, content);
    column->addWidget(m_code);

    m_passwords = addNewPasswordFields(column, content, changed, submitReset);

    m_errorBox = m_status.makeErrorBox(content);
    column->addWidget(m_errorBox);

    m_send = makeAuthFormButton(QStringLiteral("Send OTP"), CleanButtonVariant::outline, content);
    column->addWidget(m_send);
    m_resetButton = makeAuthFormButton(QStringLiteral("Reset Password"), CleanButtonVariant::primary, content);
    column->addWidget(m_resetButton);

    auto *back = new AuthBackToLogin([this] {
        if (m_onBack)
            m_onBack();
    });
    m_layout = installAuthLayout(
        this, QStringLiteral("Reset Password"),
        QStringLiteral("Enter your email address and we'll send you a link to reset your password"), content, back);
    // Has to come after the last widget is created, because refresh() dereferences them all.
    refresh();
}

// Asks only for some text with an @ in it: "a@" passes, "name" does not. The result is false while
// a request runs.
bool ForgotPasswordScreen::canSendCode() const
{
    const QString email = m_email->text().trimmed();
    return !email.isEmpty() && email.contains(QLatin1Char('@')) && !m_status.isLoading();
}

// newPasswordProblem() returns an optional message, so an empty result means the two passwords are
// acceptable.
bool ForgotPasswordScreen::canReset() const
{
    return m_code->text().trimmed().size() >= kMinCodeLength &&
           !newPasswordProblem(m_passwords.password->text(), m_passwords.confirm->text()) && !m_status.isLoading();
}

void ForgotPasswordScreen::refresh()
{
    // One of three states holds: asking (neither flag), code step (only m_codeSent) or done
    // (m_resetDone, whatever m_codeSent says).
    const bool asking = !m_codeSent && !m_resetDone;
    const bool codeStep = m_codeSent && !m_resetDone;
    m_email->setVisible(asking);
    m_send->setVisible(asking);
    m_sentBox->setVisible(codeStep);
    m_code->setVisible(codeStep);
    m_passwords.password->setVisible(codeStep);
    m_passwords.confirm->setVisible(codeStep);
    m_resetButton->setVisible(codeStep);
    m_doneBox->setVisible(m_resetDone);
    m_errorBox->setVisible(!m_resetDone && m_status.error().has_value());

    m_send->setLoading(m_status.isLoading());
    // The closure does not test the condition again when pressed, so refresh() has to run after
    // each change of input or loading state.
    m_send->setOnPressed(canSendCode() ? std::function<void()>([this] {
        runDetached(handlePasswordReset(), this, QStringLiteral("ForgotPasswordScreen"));
    })
                                       : nullptr);
    m_resetButton->setLoading(m_status.isLoading());
    m_resetButton->setOnPressed(canReset() ? std::function<void()>([this] {
        runDetached(handleResetPassword(), this, QStringLiteral("ForgotPasswordScreen"));
    })
                                           : nullptr);
}

QCoro::Task<void> ForgotPasswordScreen::handlePasswordReset()
{
    const QString email = m_email->text().trimmed();
    if (email.isEmpty()) {
        m_status.setError(QStringLiteral("Please enter your email address"));
        co_return;
    }
    // Named, not awaited as a temporary: GCC 12 can destroy temporaries of a co_await twice.
    auto request = m_status.run(
        this, [this, email] { return ServiceLocator::instance().authService().requestPasswordReset(email, this); },
        QStringLiteral("Failed to send password reset email"), [this] { m_codeSent = true; });
    // The page can be destroyed while the request runs, so this guard is tested before a member is
    // read again. After a failed request m_codeSent is still false and the focus stays where it
    // was.
    const QPointer<ForgotPasswordScreen> self(this);
    co_await request;
    // The e-mail field that had the focus is hidden now; the code is what the user types next.
    if (self && m_codeSent && !m_resetDone)
        m_code->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> ForgotPasswordScreen::handleResetPassword()
{
    const QString code = m_code->text().trimmed();
    // Taken as typed, unlike the code, since spaces can be part of a password.
    const QString password = m_passwords.password->text();
    if (code.isEmpty()) {
        m_status.setError(QStringLiteral("Please enter the OTP"));
        co_return;
    }
    if (const auto problem = newPasswordProblem(password, m_passwords.confirm->text())) {
        m_status.setError(*problem);
        co_return;
    }
    // The address comes from the e-mail field, which is hidden in this step but keeps its text, so
    // it is the one the code was requested for.
    auto request = m_status.run(
        this,
        [this, email = m_email->text().trimmed(), password, code] {
            return ServiceLocator::instance().authService().resetPassword(email, password, code, this);
        },
        QStringLiteral("Invalid or expired OTP. Please try again."), [this] { m_resetDone = true; });
    co_await request;
}

} // namespace solmek
