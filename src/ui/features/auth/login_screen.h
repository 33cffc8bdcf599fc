#pragma once

#include "models/session_context.h"

#include "features/auth/forgot_password_screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

class QStackedLayout;

class QSpacerItem;

namespace solmek {

class AuthLayout;
class AuthMessageBox;
class AuthSocialTile;
class AuthTextField;
class CleanButton;

class TextActionButton;

// The page of "/login": e-mail and password, or the X and Microsoft browser sign-in (Apple is
// shown without an action). Shows the password reset screen in place of its form on request.
// After a sign-in it fetches the session and hands over to the post-sign-in navigation while
// AuthState.signInInProgress keeps the router from moving the user off "/login".
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget *parent = nullptr);

    // The message for a failed e-mail sign-in; none for a brand mismatch (the HTTP client shows
    // its own dialog then).
    static std::optional<QString> messageForEmailSignInError(std::exception_ptr error);

    bool isLoading() const { return m_loading; }
    bool isShowingReset() const { return m_showingReset; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    // Whether "Sign in with Email" may run now.
    bool canSubmitEmail() const;

    AuthLayout *layoutWidget() const { return m_layout; }
    AuthTextField *emailField() const { return m_email; }
    AuthTextField *passwordField() const { return m_password; }
    CleanButton *signInButton() const { return m_signIn; }
    AuthSocialTile *xTile() const { return m_xTile; }
    AuthSocialTile *appleTile() const { return m_appleTile; }
    AuthSocialTile *microsoftTile() const { return m_microsoftTile; }
    ForgotPasswordScreen *resetScreen() const { return m_reset; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Provider { microsoft, x };

    QWidget *buildFormContent();
    QWidget *buildFooter();
    void refresh();
    void setError(std::optional<QString> message);
    void setLoading(bool loading);

    QCoro::Task<void> handleEmailSignIn();
    QCoro::Task<void> handleProviderSignIn(Provider provider);
    QCoro::Task<std::optional<SessionContext>> fetchSessionContextWithRetry();
    QCoro::Task<void> navigateAfterSignIn(std::optional<SessionContext> session);
    void showAccountNotFoundDialog();
    void navigateToForgotPassword();
    void backToLogin();

    QStackedLayout *m_stack = nullptr;
    bool m_focusedOnOpen = false;
    AuthLayout *m_layout = nullptr;
    QPointer<ForgotPasswordScreen> m_reset;
    AuthTextField *m_email = nullptr;
    AuthTextField *m_password = nullptr;
    TextActionButton *m_forgot = nullptr;
    AuthMessageBox *m_errorBox = nullptr;
    QSpacerItem *m_errorGap = nullptr; // under the error box, only while it shows
    CleanButton *m_signIn = nullptr;
    AuthSocialTile *m_xTile = nullptr;
    AuthSocialTile *m_appleTile = nullptr;
    AuthSocialTile *m_microsoftTile = nullptr;
    bool m_showingReset = false;
    bool m_loading = false;
    std::optional<QString> m_errorMessage;
};

} // namespace solmek
