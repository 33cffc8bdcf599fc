// Shots of the signed-out pages: sign-in, password reset (in-app and from the link) and the
// e-mail collection page, in a wide and a narrow window.
#include "shot_registry.h"

#include "features/auth/auth_text_field.h"
#include "features/auth/collect_email_page.h"
#include "features/auth/login_screen.h"
#include "features/auth/reset_password_screen.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"

#include <QAbstractButton>

using namespace solmek;

namespace {

// The two window sizes used below; the narrow one shows how the sign-in page fits a small width.
const QSize kWide(1100, 960);
const QSize kNarrow(480, 900);

// Only fills the fields and submits nothing, so no request is started by this builder.
QWidget *loginFilled()
{
    auto *page = new LoginScreen;
    page->emailField()->setText(QStringLiteral("ann@example.com"));
    page->passwordField()->setText(QStringLiteral("secret12"));
    return page;
}

QWidget *forgotPassword()
{
    auto *page = new LoginScreen;
    // Reached through the link a user would press, found by its exact text. The page is not shown
    // yet, so visibility is not checked; with a changed label the shot would show plain sign-in.
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
        if (b->text() == QLatin1String("Forgot password?"))
            b->click();
    }
    return page;
}

QWidget *collectEmailInvalid()
{
    auto *page = new CollectEmailPage(QStringLiteral("state"));
    // The domain has no dot. The text is set before the button is pressed because the press acts
    // on what the field holds, and that brings up the page's response.
    page->emailField()->setText(QStringLiteral("ann@localhost"));
    page->sendButton()->click();
    return page;
}

} // namespace

SOLMEK_SHOT(
    "auth-login", [](QWidget *) -> QWidget * { return new LoginScreen; }, kWide, 200);
SOLMEK_SHOT(
    "auth-login-filled-narrow", [](QWidget *) { return loginFilled(); }, kNarrow, 200);
SOLMEK_SHOT(
    "auth-forgot-password", [](QWidget *) { return forgotPassword(); }, kWide, 200);
SOLMEK_SHOT(
    "auth-reset-link",
    [](QWidget *) -> QWidget * {
        return new ResetPasswordScreen(QStringLiteral("ann@example.com"), QStringLiteral("t"), {});
    },
    kWide, 200);
SOLMEK_SHOT(
    "auth-collect-email", [](QWidget *) { return collectEmailInvalid(); }, kWide, 200);
