#include "pages/auth/reset_password_screen.h"

#include "config/service_locator.h"
#include "pages/auth/auth_back_to_login.h"
#include "pages/auth/auth_message_box.h"
#include "pages/auth/auth_text_field.h"
#include "services/auth_service.h"
#include "theme/ui/elegant/elegant_button_clean.h"
#include "widgets/auth_layout.h"
#include "widgets/auth_layout_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr char32_t kGlyphLock = 0xE10B;
constexpr int kButtonHeight = 48;
constexpr int kMinPasswordLength = 8;
} // namespace

ResetPasswordScreen::ResetPasswordScreen(QString email, QString token, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_emailAddress(std::move(email)), m_token(std::move(token)), m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("resetPasswordScreen"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space16);

    m_emailLine = new AuthLayoutLabel(QStringLiteral("Email: ") + m_emailAddress, TextStyle{14, 400, 0, 1.4},
                                      &AppTheme::txtSecondary, 0.7, content);
    column->addWidget(m_emailLine);

    AuthTextField::Options password;
    password.label = QStringLiteral("New Password");
    password.icon = kGlyphLock;
    password.obscure = true;
    password.onSubmitted = [this] {
        if (!m_loading)
            handleResetPassword();
    };
    m_newPassword = new AuthTextField(password, content);
    column->addWidget(m_newPassword);
    password.label = QStringLiteral("Confirm Password");
    m_confirm = new AuthTextField(password, content);
    column->addWidget(m_confirm);

    m_errorBox = new AuthMessageBox(AuthMessageBox::Kind::error, content);
    column->addWidget(m_errorBox);
    m_doneBox = new AuthMessageBox(AuthMessageBox::Kind::success, content);
    m_doneBox->setMessage(
        QStringLiteral("Your password has been successfully reset! You can now log in with your new password."));
    column->addWidget(m_doneBox);

    m_resetButton = new CleanButton(QStringLiteral("Reset Password"), {}, CleanButtonVariant::primary, content);
    m_resetButton->setFixedHeight(kButtonHeight);
    m_resetButton->setFillWidth(true);
    column->addWidget(m_resetButton);

    AuthLayout::Options options;
    options.title = QStringLiteral("Set New Password");
    options.subtitle = QStringLiteral("Please enter your new password below");
    options.child = content;
    options.footer = new AuthBackToLogin([this] { goBack(); });
    m_layout = new AuthLayout(options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_layout);
    refresh();
}

void ResetPasswordScreen::refresh()
{
    m_emailLine->setVisible(!m_resetDone);
    m_newPassword->setVisible(!m_resetDone);
    m_confirm->setVisible(!m_resetDone);
    m_resetButton->setVisible(!m_resetDone);
    m_errorBox->setVisible(!m_resetDone && m_errorMessage.has_value());
    m_doneBox->setVisible(m_resetDone);
    m_resetButton->setLoading(m_loading);
    m_resetButton->setOnPressed(m_loading ? std::function<void()>() : [this] { handleResetPassword(); });
}

void ResetPasswordScreen::setError(std::optional<QString> message)
{
    m_errorMessage = std::move(message);
    if (m_errorMessage)
        m_errorBox->setMessage(*m_errorMessage);
    refresh();
}

void ResetPasswordScreen::goBack()
{
    if (m_onBack)
        m_onBack();
}

void ResetPasswordScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Back || (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier)) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ResetPasswordScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        goBack();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

QCoro::Task<void> ResetPasswordScreen::handleResetPassword()
{
    QPointer<ResetPasswordScreen> self(this);
    const QString password = m_newPassword->text();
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
            co_await ServiceLocator::instance().authService().resetPassword(m_emailAddress, password, m_token);
        if (!self)
            co_return;
        if (done) {
            m_resetDone = true;
            m_errorMessage.reset();
        } else {
            m_errorMessage = QStringLiteral("Failed to reset password. The link may be expired.");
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
