/*
 * Sets a new password for the e-mail address and token it was constructed with. The page has two
 * states, form and done, chosen by m_resetDone, and refresh() applies them along with the loading
 * and error state from m_status. The reset handler checks the passwords, runs the service call
 * through m_status and sets the flag in the last callback. The back button, the keyboard and the
 * mouse all leave through goBack().
 */
#include "features/auth/reset_password_screen.h"

#include "app/service_locator.h"
#include "features/auth/auth_back_to_login.h"
#include "features/auth/auth_form_style.h"
#include "features/auth/auth_layout_label.h"
#include "features/auth/auth_message_box.h"
#include "features/auth/auth_text_field.h"
#include "kit/elegant_button_clean.h"
#include "services/auth/auth_service.h"
#include "utils/run_detached.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace solmek {

ResetPasswordScreen::ResetPasswordScreen(QString email, QString token, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_emailAddress(std::move(email)), m_token(std::move(token)), m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("resetPasswordScreen"));
    auto *content = new QWidget;
    auto *column = makeAuthFormColumn(content);

    m_emailLine = new AuthLayoutLabel(QStringLiteral("Email: ") + m_emailAddress,
                                      AuthFormStyle::forWidget(this).detailLine, &AppTheme::txtSecondary, 0.7, content);
    column->addWidget(m_emailLine);

    // The empty argument means that edits trigger nothing here. Unsuitable passwords are reported
    // by handleResetPassword() on submit and do not disable the button.
    m_passwords = addNewPasswordFields(column, content, {}, [this] {
        if (!m_status.isLoading())
            runDetached(handleResetPassword(), this, QStringLiteral("ResetPasswordScreen"));
    });

    m_errorBox = m_status.makeErrorBox(content);
    column->addWidget(m_errorBox);
    m_doneBox = makeResetDoneBox(content);
    column->addWidget(m_doneBox);

    m_resetButton = makeAuthFormButton(QStringLiteral("Reset Password"), CleanButtonVariant::primary, content);
    column->addWidget(m_resetButton);

    m_layout = installAuthLayout(this, QStringLiteral("Set New Password"),
                                 QStringLiteral("Please enter your new password below"), content,
                                 new AuthBackToLogin([this] { goBack(); }));
    // Has to follow the creation of all the widgets, which refresh() uses without null checks.
    refresh();
}

void ResetPasswordScreen::refresh()
{
    m_emailLine->setVisible(!m_resetDone);
    m_passwords.password->setVisible(!m_resetDone);
    m_passwords.confirm->setVisible(!m_resetDone);
    m_resetButton->setVisible(!m_resetDone);
    m_errorBox->setVisible(!m_resetDone && m_status.error().has_value());
    m_doneBox->setVisible(m_resetDone);
    m_resetButton->setLoading(m_status.isLoading());
    // Only loading takes the action away. The explicit std::function gives the conditional
    // expression a type that the lambda can convert to.
    m_resetButton->setOnPressed(m_status.isLoading() ? std::function<void()>() : [this] {
        runDetached(handleResetPassword(), this, QStringLiteral("ResetPasswordScreen"));
    });
}

void ResetPasswordScreen::goBack()
{
    if (m_onBack)
        m_onBack();
}

void ResetPasswordScreen::keyPressEvent(QKeyEvent *event)
{
    // The modifiers are compared for equality, so Alt+Left goes back but Ctrl+Alt+Left does not.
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
    // Other buttons go to the base class, which keeps the default handling for them.
    QWidget::mouseReleaseEvent(event);
}

QCoro::Task<void> ResetPasswordScreen::handleResetPassword()
{
    const QString password = m_passwords.password->text();
    if (const auto problem = newPasswordProblem(password, m_passwords.confirm->text())) {
        m_status.setError(*problem);
        co_return;
    }
    // Named, not awaited as a temporary: GCC 12 can destroy temporaries of a co_await twice.
    auto request = m_status.run(
        this,
        [this, email = m_emailAddress, password, token = m_token] {
            // The token takes the argument that the forgot-password page fills with the typed
            // code.
            return ServiceLocator::instance().authService().resetPassword(email, password, token, this);
        },
        QStringLiteral("Failed to reset password. The link may be expired."), [this] { m_resetDone = true; });
    // No member is used after this await, so the coroutine needs no QPointer for a page that
    // closes in the meantime.
    co_await request;
}

} // namespace solmek
