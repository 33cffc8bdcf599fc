/*
 * Runs a two-step form: an address is sent to the auth service, then the mailed code is checked
 * and the user is signed in. m_codeSent picks the step and m_loading marks a running request;
 * refresh() derives the widgets' state from these two and the error message. The coroutines change
 * the flags first and then call setError, which refreshes the page even when there is no error.
 * sendOTP stores the verification key that verifyOTP needs. The page can be destroyed during an
 * await, so its members are touched afterwards only once a QPointer has been checked.
 */
#include "features/auth/collect_email_page.h"

#include "app/service_locator.h"
#include "features/auth/auth_back_to_login.h"
#include "features/auth/auth_form_style.h"
#include "features/auth/auth_layout.h"
#include "features/auth/auth_message_box.h"
#include "features/auth/auth_text_field.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "theme/glyphs.h"
#include "utils/post_auth_navigation.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr char32_t kGlyphMail = Glyph::mail;
constexpr char32_t kGlyphLock = Glyph::lock;
constexpr int kCodeLength = 6;
} // namespace

// Checks the form of the address, not whether it exists. The domain needs a dot and a last label
// of two characters: "localhost" fails for want of a dot, and "b.c" because "c" is too short.
std::optional<QString> CollectEmailPage::validateEmail(const QString &text)
{
    // The usual characters of a local part ("+" tags included), dot-separated domain labels,
    // and a last label of two or more characters (".travel", ".museum").
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@([A-Za-z0-9_-]+\\.)+[A-Za-z0-9_-]{2,}$"));
    const QString email = text.trimmed();
    if (email.isEmpty())
        return QStringLiteral("Please enter your email address");
    if (!pattern.match(email).hasMatch())
        return QStringLiteral("Please enter a valid email address");
    return std::nullopt;
}

CollectEmailPage::CollectEmailPage(QString stateKey, QWidget *parent) : QWidget(parent), m_stateKey(std::move(stateKey))
{
    setObjectName(QStringLiteral("collectEmailPage"));
    // Has no parent yet; it is handed to AuthLayout below, together with the footer.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space16);

    AuthTextField::Options email;
    email.label = QStringLiteral("Email Address");
    email.hint = QStringLiteral("Enter your email address");
    email.icon = kGlyphMail;
    email.keyboard = AuthTextField::Keyboard::email;
    // Enter reaches this callback without going through the button, so it tests m_loading itself.
    email.onSubmitted = [this] {
        if (!m_loading)
            runDetached(sendOTP(), this, QStringLiteral("CollectEmailPage"));
    };
    m_email = new AuthTextField(email, content);
    column->addWidget(m_email);

    AuthTextField::Options code;
    code.label = QStringLiteral("Verification Code");
    code.hint = QStringLiteral("000000");
    code.icon = kGlyphLock;
    code.keyboard = AuthTextField::Keyboard::number;
    code.maxLength = kCodeLength;
    code.codeStyle = true;
    code.onSubmitted = [this] {
        if (!m_loading)
            runDetached(verifyOTP(), this, QStringLiteral("CollectEmailPage"));
    };
    m_code = new AuthTextField(code, content);
    column->addWidget(m_code);

    m_errorBox = new AuthMessageBox(AuthMessageBox::Kind::error, content);
    column->addWidget(m_errorBox);

    m_send = new CleanButton(QStringLiteral("Send Verification Code"), {}, CleanButtonVariant::primary, content);
    m_send->setFixedHeight(AuthFormStyle::buttonHeight);
    m_send->setFillWidth(true);
    column->addWidget(m_send);
    m_verify = new CleanButton(QStringLiteral("Verify Code"), {}, CleanButtonVariant::primary, content);
    m_verify->setFixedHeight(AuthFormStyle::buttonHeight);
    m_verify->setFillWidth(true);
    column->addWidget(m_verify);
    m_change = new TextActionButton(QStringLiteral("Change Email or Resend Code"), {}, content);
    m_change->setTextStyle(AppTheme::labelMedium());
    m_change->setContentTone(AppTheme::accent());
    column->addWidget(m_change, 0, Qt::AlignHCenter);

    m_footer = new AuthBackToLogin([this] {
        QPointer<CollectEmailPage> self(this);
        if (self)
            RoleBasedNavigation::go(this, QStringLiteral("/login"));
    });
    AuthLayout::Options options;
    options.child = content;
    options.footer = m_footer;
    m_layout = new AuthLayout(options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_layout);
    // Needs the layout and all the widgets above. It gives the page its first titles and hides the
    // code step and the error box.
    refresh();
}

// Safe to repeat, as it sets each widget from the flags and does not depend on what was shown
// before.
void CollectEmailPage::refresh()
{
    if (m_codeSent) {
        m_layout->setTitle(QStringLiteral("Verify Your Email"));
        // The hidden address field still holds its text. It is disabled during a request and
        // hidden in this step, so the address shown is the one the code was sent to.
        m_layout->setSubtitle(QStringLiteral("Enter the verification code sent to ") + m_email->text().trimmed());
    } else {
        m_layout->setTitle(QStringLiteral("Complete Your Sign-In"));
        m_layout->setSubtitle(QStringLiteral("Please provide your email address to complete the sign-in process."));
    }
    m_email->setVisible(!m_codeSent);
    m_send->setVisible(!m_codeSent);
    m_code->setVisible(m_codeSent);
    m_verify->setVisible(m_codeSent);
    m_change->setVisible(m_codeSent);
    m_errorBox->setVisible(m_errorMessage.has_value());

    m_email->setFieldEnabled(!m_loading);
    m_code->setFieldEnabled(!m_loading);
    // Both buttons share m_loading; m_codeSent decides which of them shows the progress.
    m_send->setLoading(m_loading && !m_codeSent);
    // An empty action while a request runs keeps a press from starting a second one.
    m_send->setOnPressed(m_loading ? std::function<void()>()
                                   : [this] { runDetached(sendOTP(), this, QStringLiteral("CollectEmailPage")); });
    m_verify->setLoading(m_loading && m_codeSent);
    m_verify->setOnPressed(m_loading ? std::function<void()>()
                                     : [this] { runDetached(verifyOTP(), this, QStringLiteral("CollectEmailPage")); });
    m_change->setOnPressed(m_loading ? std::function<void()>() : [this] { backToEmailStep(); });
    m_footer->setActionEnabled(!m_loading);
}

void CollectEmailPage::setError(std::optional<QString> message)
{
    m_errorMessage = std::move(message);
    // Without a message the box keeps its old text, but refresh() hides it.
    if (m_errorMessage)
        m_errorBox->setMessage(*m_errorMessage);
    refresh();
}

// Nothing is sent here: a resend means pressing the send button again. The address stays in its
// field for editing, and the old key stays until a successful send replaces it.
void CollectEmailPage::backToEmailStep()
{
    m_codeSent = false;
    m_code->setText(QString());
    setError(std::nullopt);
}

QCoro::Task<void> CollectEmailPage::sendOTP()
{
    QPointer<CollectEmailPage> self(this);
    const std::optional<QString> invalid = validateEmail(m_email->text());
    // Set in both cases, so a valid address also clears the error of an earlier try.
    m_email->setErrorText(invalid);
    if (invalid || m_loading)
        co_return;
    m_loading = true;
    // Clears the last error and, through refresh(), shows the loading state, so m_loading must be
    // set before it.
    setError(std::nullopt);
    std::optional<QString> error;
    try {
        const std::optional<QJsonObject> answer =
            co_await ServiceLocator::instance().authService().initiateEmailVerification(m_email->text().trimmed(),
                                                                                        m_stateKey, this);
        if (!self)
            co_return;
        // No answer, or one without a true "success", counts as a failure and leaves the page on
        // the address step.
        if (answer && answer->value(QStringLiteral("success")).toBool()) {
            m_codeSent = true;
            m_verificationKey = answer->value(QStringLiteral("verificationKey")).toString();
        } else {
            error = QStringLiteral("Failed to send verification code. Please try again.");
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        error = QStringLiteral("An error occurred. Please try again.");
        qDebug().noquote() << QStringLiteral("Error sending OTP: ") + QString::fromUtf8(e.what());
    }
    // Reset before setError, whose refresh() would otherwise leave the fields disabled. On success
    // that same refresh moves the page to the code step.
    m_loading = false;
    setError(error);
}

QCoro::Task<void> CollectEmailPage::verifyOTP()
{
    QPointer<CollectEmailPage> self(this);
    const QString code = m_code->text().trimmed();
    // Only an empty code is stopped here; a code shorter than six digits goes to the service,
    // which decides.
    if (code.isEmpty()) {
        setError(QStringLiteral("Please enter the verification code"));
        co_return;
    }
    // The key comes from a successful sendOTP; without one there is nothing to check the code
    // against.
    if (!m_verificationKey) {
        setError(QStringLiteral("Verification session expired. Please try again."));
        co_return;
    }
    if (m_loading)
        co_return;
    m_loading = true;
    setError(std::nullopt);
    std::optional<QString> error;
    AuthService &auth = ServiceLocator::instance().authService();
    AuthState &state = AuthState::instance();
    try {
        const bool accepted = co_await auth.verifyOTPAndCreateAccount(code, m_stateKey, *m_verificationKey, this);
        if (!self)
            co_return;
        if (!accepted) {
            error = QStringLiteral("Invalid verification code. Please try again.");
        } else {
            std::optional<SessionContext> session;
            // Keeps a fetch that threw apart from one that returned no session. Both lead to the
            // login page, but a throw does not raise the in-progress flag. The inner try also
            // keeps such a throw from being reported as a failed verification, since the code was
            // already accepted.
            bool fetchFailed = false;
            try {
                session = co_await auth.fetchSessionContextWithRetry(3, self);
            } catch (const std::exception &e) {
                qDebug().noquote() << QStringLiteral("Error fetching session context: ") + QString::fromUtf8(e.what());
                fetchFailed = true;
            }
            if (fetchFailed) {
                state.setSignInInProgress(false);
                state.setAuthenticated(true);
                // The page may have gone during the fetch. The shared sign-in state is updated
                // anyway, because the code was accepted; just the navigation needs the page.
                if (self)
                    RoleBasedNavigation::go(self, QStringLiteral("/login"));
            } else {
                // Raised before the user counts as authenticated and lowered after the awaited
                // navigation, so readers of AuthState can tell that sign-in is still being
                // finished.
                state.setSignInInProgress(true);
                state.setAuthenticated(true);
                if (session && self) {
                    co_await PostAuthNavigation::handlePostAuth(self, *session);
                } else {
                    qDebug().noquote() << QStringLiteral(
                        "[CollectEmailPage] Session context unavailable, redirecting to login");
                    if (self)
                        RoleBasedNavigation::go(self, QStringLiteral("/login"));
                }
                state.setSignInInProgress(false);
            }
        }
    } catch (const std::exception &e) {
        // A throw from handlePostAuth skips the reset above, so it is repeated here. It comes
        // before the check of self because AuthState is shared and must be reset even when the
        // page is gone.
        state.setSignInInProgress(false);
        error = QStringLiteral("Verification failed. Please try again.");
        qDebug().noquote() << QStringLiteral("Error verifying OTP: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    m_loading = false;
    // Also reached after a successful sign-in if the page still exists; the error is then empty
    // and the form is simply unlocked.
    setError(error);
}

} // namespace solmek
