#include "pages/auth/forgot_password_screen.h"

#include "config/service_locator.h"
#include "pages/auth/auth_back_to_login.h"
#include "pages/auth/auth_message_box.h"
#include "pages/auth/auth_text_field.h"
#include "services/auth_service.h"
#include "theme/ui/elegant/elegant_button_clean.h"
#include "widgets/auth_layout.h"

#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr char32_t kGlyphMail = 0xE10F;
constexpr char32_t kGlyphLock = 0xE10B;
constexpr int kButtonHeight = 48;
constexpr int kMinCodeLength = 4;
constexpr int kMinPasswordLength = 8;
} // namespace

ForgotPasswordScreen::ForgotPasswordScreen(std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("forgotPasswordScreen"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space16);

    const auto changed = [this](const QString &) { refresh(); };
    m_sentBox = new AuthMessageBox(AuthMessageBox::Kind::success, content);
    m_sentBox->setMessage(QStringLiteral("OTP sent! Please check your email inbox."));
    column->addWidget(m_sentBox);
    m_doneBox = new AuthMessageBox(AuthMessageBox::Kind::success, content);
    m_doneBox->setMessage(
        QStringLiteral("Your password has been successfully reset! You can now log in with your new password."));
    column->addWidget(m_doneBox);

    AuthTextField::Options email;
    email.label = QStringLiteral("Email");
    email.icon = kGlyphMail;
    email.keyboard = AuthTextField::Keyboard::email;
    email.onChanged = changed;
    email.onSubmitted = [this] {
        if (canSendCode())
            handlePasswordReset();
    };
    m_email = new AuthTextField(email, content);
    column->addWidget(m_email);

    AuthTextField::Options code;
    code.label = QStringLiteral("Enter OTP");
    code.keyboard = AuthTextField::Keyboard::number;
    code.onChanged = changed;
    const auto submitReset = [this] {
        if (canReset())
            handleResetPassword();
    };
    code.onSubmitted = submitReset;
    m_code = new AuthTextField(code, content);
    column->addWidget(m_code);

    AuthTextField::Options password;
    password.label = QStringLiteral("New Password");
    password.icon = kGlyphLock;
    password.obscure = true;
    password.onChanged = changed;
    password.onSubmitted = submitReset;
    m_newPassword = new AuthTextField(password, content);
    column->addWidget(m_newPassword);
    password.label = QStringLiteral("Confirm Password");
    m_confirm = new AuthTextField(password, content);
    column->addWidget(m_confirm);

    m_errorBox = new AuthMessageBox(AuthMessageBox::Kind::error, content);
    column->addWidget(m_errorBox);

    m_send = new CleanButton(QStringLiteral("Send OTP"), {}, CleanButtonVariant::outline, content);
    m_send->setFixedHeight(kButtonHeight);
    m_send->setFillWidth(true);
    column->addWidget(m_send);
    m_resetButton = new CleanButton(QStringLiteral("Reset Password"), {}, CleanButtonVariant::primary, content);
    m_resetButton->setFixedHeight(kButtonHeight);
    m_resetButton->setFillWidth(true);
    column->addWidget(m_resetButton);

    AuthLayout::Options options;
    options.title = QStringLiteral("Reset Password");
    options.subtitle = QStringLiteral("Enter your email address and we'll send you a link to reset your password");
    options.child = content;
    options.footer = new AuthBackToLogin([this] {
        if (m_onBack)
            m_onBack();
    });
    m_layout = new AuthLayout(options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_layout);
    refresh();
}

bool ForgotPasswordScreen::canSendCode() const
{
    const QString email = m_email->text().trimmed();
    return !email.isEmpty() && email.contains(QLatin1Char('@')) && !m_loading;
}

bool ForgotPasswordScreen::canReset() const
{
    return m_code->text().trimmed().size() >= kMinCodeLength && m_newPassword->text().size() >= kMinPasswordLength &&
           m_newPassword->text() == m_confirm->text() && !m_loading;
}

void ForgotPasswordScreen::refresh()
{
    const bool asking = !m_codeSent && !m_resetDone;
    const bool codeStep = m_codeSent && !m_resetDone;
    m_email->setVisible(asking);
    m_send->setVisible(asking);
    m_sentBox->setVisible(codeStep);
    m_code->setVisible(codeStep);
    m_newPassword->setVisible(codeStep);
    m_confirm->setVisible(codeStep);
    m_resetButton->setVisible(codeStep);
    m_doneBox->setVisible(m_resetDone);
    m_errorBox->setVisible(!m_resetDone && m_errorMessage.has_value());

    m_send->setLoading(m_loading);
    m_send->setOnPressed(canSendCode() ? std::function<void()>([this] { handlePasswordReset(); }) : nullptr);
    m_resetButton->setLoading(m_loading);
    m_resetButton->setOnPressed(canReset() ? std::function<void()>([this] { handleResetPassword(); }) : nullptr);
}

void ForgotPasswordScreen::setError(std::optional<QString> message)
{
    m_errorMessage = std::move(message);
    if (m_errorMessage)
        m_errorBox->setMessage(*m_errorMessage);
    refresh();
}

QCoro::Task<void> ForgotPasswordScreen::handlePasswordReset()
{
    QPointer<ForgotPasswordScreen> self(this);
    const QString email = m_email->text().trimmed();
    if (email.isEmpty()) {
        setError(QStringLiteral("Please enter your email address"));
        co_return;
    }
    m_loading = true;
    setError(std::nullopt);
    try {
        const bool sent = co_await ServiceLocator::instance().authService().requestPasswordReset(email);
        if (!self)
            co_return;
        if (sent) {
            m_codeSent = true;
            m_errorMessage.reset();
        } else {
            m_errorMessage = QStringLiteral("Failed to send password reset email");
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_errorMessage = QStringLiteral("An error occurred: ") + QString::fromUtf8(e.what());
    }
    m_loading = false;
    setError(m_errorMessage);
}

QCoro::Task<void> ForgotPasswordScreen::handleResetPassword()
{
    QPointer<ForgotPasswordScreen> self(this);
    const QString code = m_code->text().trimmed();
    const QString password = m_newPassword->text();
    if (code.isEmpty()) {
        setError(QStringLiteral("Please enter the OTP"));
        co_return;
    }
    if (password.isEmpty()) {
        setError(QStringLiteral("Please enter a new password"));
        co_return;
    }
    if (password.size() < kMinPasswordLength) {
        setError(QStringLiteral("Password must be at least 8 characters"));
        co_return;
    }
    if (password != m_confirm->text()) {
        setError(QStringLiteral("Passwords do not match"));
        co_return;
    }
    m_loading = true;
    setError(std::nullopt);
    try {
        const bool done =
            co_await ServiceLocator::instance().authService().resetPassword(m_email->text().trimmed(), password, code);
        if (!self)
            co_return;
        if (done) {
            m_resetDone = true;
            m_errorMessage.reset();
        } else {
            m_errorMessage = QStringLiteral("Invalid or expired OTP. Please try again.");
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_errorMessage = QStringLiteral("An error occurred: ") + QString::fromUtf8(e.what());
    }
    m_loading = false;
    setError(m_errorMessage);
}

} // namespace solmek
