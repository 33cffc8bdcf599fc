/*
 * Signs the user in by e-mail and password or through the X and Microsoft tiles, and swaps in the
 * password reset screen by way of a stacked layout. Both sign-in handlers are coroutines that
 * raise m_loading, await the auth service, fetch the session with retries and then navigate.
 * m_loading is shared by the two paths, and refresh() gives or takes away the button actions
 * according to it. The page can be destroyed during an await, so a QPointer is tested before its
 * members are used again. The shared AuthState is marked authenticated only once the session fetch
 * has ended, with or without a session.
 */
#include "features/auth/login_screen.h"

#include "app/service_locator.h"
#include "features/auth/auth_form_style.h"
#include "features/auth/auth_layout.h"
#include "features/auth/auth_layout_label.h"
#include "features/auth/auth_message_box.h"
#include "features/auth/auth_social_tile.h"
#include "features/auth/auth_text_field.h"
#include "features/auth/forgot_password_screen.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialogs.h"
#include "models/account_not_provisioned_exception.h"
#include "platform/router/url_router.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/auth/x_link_hijack_guard.h"
#include "services/http/dio_exception.h"
#include "theme/glyphs.h"
#include "utils/error_text.h"
#include "utils/post_auth_navigation.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <QCoro/QCoroTimer>

namespace solmek {

namespace {

constexpr char32_t kGlyphMail = Glyph::mail;
constexpr char32_t kGlyphLock = Glyph::lock;
constexpr int kTileGap = 16;
// Holds back the button and the submit key only; handleEmailSignIn() itself rejects just an empty
// password.
constexpr int kMinPasswordLength = 6;
constexpr int kSessionAttempts = 3;
// No delay follows the last attempt, so three attempts add at most 2 x 500 = 1000 ms of waiting to
// the time of the requests.
constexpr int kSessionRetryDelayMs = 500;

const QString kInvalidCredentials =
    QStringLiteral("Invalid email or password. Please check your credentials and try again.");

// A hairline of the footer's divider row.
class Hairline : public QWidget {
public:
    explicit Hairline(QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The colour is looked up on each paint and not stored, so a repaint picks up the current
        // one.
        p.fillRect(rect(), AppTheme::dividerClr(this));
    }
};

} // namespace

LoginScreen::LoginScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loginScreen"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Form and footer are built first because the layout options carry them. refresh() has to wait
    // until both exist, as it uses the button of one and the tiles of the other.
    QWidget *form = buildFormContent();
    QWidget *footer = buildFooter();
    AuthLayout::Options options;
    options.title = QStringLiteral("Welcome back");
    options.subtitle = QStringLiteral("Please sign in to your account");
    options.child = form;
    options.footer = footer;
    // The router is looked up when the action runs, not now, and without one the action does
    // nothing.
    options.helpAction = [this] {
        if (UrlRouter *router = UrlRouter::of(this))
            router->push(QStringLiteral("/contact"));
    };
    m_layout = new AuthLayout(options, this);
    m_stack->addWidget(m_layout);
    refresh();
}

QWidget *LoginScreen::buildFormContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    AuthTextField::Options email;
    email.label = QStringLiteral("Email");
    email.icon = kGlyphMail;
    email.keyboard = AuthTextField::Keyboard::email;
    email.onChanged = [this](const QString &) { refresh(); };
    // A submit from the keyboard does not go through the button, so it needs its own test of the
    // condition.
    email.onSubmitted = [this] {
        if (canSubmitEmail())
            runDetached(handleEmailSignIn(), this, QStringLiteral("LoginScreen"));
    };
    m_email = new AuthTextField(email, content);
    column->addWidget(m_email);
    column->addSpacing(AppTheme::space16);

    AuthTextField::Options password;
    password.label = QStringLiteral("Password");
    password.icon = kGlyphLock;
    password.obscure = true;
    // Both fields feed the same condition, so they share the handlers: an edit in either updates
    // the button and a submit from either starts the same sign-in.
    password.onChanged = email.onChanged;
    password.onSubmitted = email.onSubmitted;
    m_password = new AuthTextField(password, content);
    column->addWidget(m_password);
    column->addSpacing(AppTheme::space8);

    m_forgot = new TextActionButton(
        QStringLiteral("Forgot password?"), [this] { navigateToForgotPassword(); }, content);
    m_forgot->setTextStyle(AppTheme::labelMedium());
    m_forgot->setContentTone(AppTheme::accent());
    column->addWidget(m_forgot, 0, Qt::AlignRight);
    column->addSpacing(AppTheme::space16);

    m_errorBox = new AuthMessageBox(AuthMessageBox::Kind::error, content);
    m_errorBox->hide();
    column->addWidget(m_errorBox);
    // Stays in the column at zero height until setError() resizes it; a fixed spacing would leave
    // a gap under the hidden box. The layout takes ownership of the item.
    m_errorGap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(m_errorGap);

    // Created without an action; refresh() supplies one as soon as the fields allow it.
    m_signIn = new CleanButton(QStringLiteral("Sign in with Email"), {}, CleanButtonVariant::outline, content);
    m_signIn->setFixedHeight(AuthFormStyle::buttonHeight);
    m_signIn->setFillWidth(true);
    column->addWidget(m_signIn);
    return content;
}

QWidget *LoginScreen::buildFooter()
{
    auto *footer = new QWidget;
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space16);

    auto *divider = new QHBoxLayout;
    divider->setSpacing(AppTheme::space12);
    divider->addWidget(new Hairline(footer), 1, Qt::AlignVCenter);
    // The hint colour at full strength: faded to 70 % it no longer reads on the page.
    auto *caption = new AuthLayoutLabel(QStringLiteral("SIGN IN WITH YOUR ACCOUNT"),
                                        AuthFormStyle::forWidget(this).caption, &AppTheme::txtTertiary, 1.0, footer);
    divider->addWidget(caption);
    divider->addWidget(new Hairline(footer), 1, Qt::AlignVCenter);
    column->addLayout(divider);

    // The tiles carry their shadow margin, so the visible gap is the spacing plus two margins.
    auto *tiles = new QHBoxLayout;
    // If the margin were 4, the spacing would be 16 - 2 * 4 = 8 and the visible gap still 16.
    tiles->setSpacing(kTileGap - 2 * AuthSocialTile::kMargin);
    tiles->addStretch(1);
    m_xTile = new AuthSocialTile(QStringLiteral("Sign in with X"), QStringLiteral("assets/icons/x.svg"), 22,
                                 &AppTheme::txtPrimary, footer);
    // refresh() sets actions on the other two tiles only, so this one has none in either loading
    // state.
    m_appleTile = new AuthSocialTile(QStringLiteral("Sign in with Apple"), QStringLiteral("assets/icons/apple.svg"), 26,
                                     &AppTheme::txtTertiary, footer);
    m_microsoftTile =
        new AuthSocialTile(QStringLiteral("Sign in with Microsoft"), QStringLiteral("assets/icons/microsoft.svg"), 20,
                           &AppTheme::txtPrimary, footer);
    tiles->addWidget(m_xTile);
    tiles->addWidget(m_appleTile);
    tiles->addWidget(m_microsoftTile);
    tiles->addStretch(1);
    column->addLayout(tiles);
    return footer;
}

// The e-mail is trimmed but the password is measured as typed: "a@b" with "secret" (6 characters)
// passes, with "secre" (5) it does not.
bool LoginScreen::canSubmitEmail() const
{
    const QString email = m_email->text().trimmed();
    return !email.isEmpty() && email.contains(QLatin1Char('@')) && m_password->text().size() >= kMinPasswordLength &&
           !m_loading;
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_focusedOnOpen)
        return;
    // Set on the first show whether or not the focus moves, so a later show leaves the focus
    // alone.
    m_focusedOnOpen = true;
    // Typing starts in the e-mail field unless something in the page already took focus.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        m_email->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// Brings the actions in line with m_loading and the field texts, and so has to run after a change
// to either. An empty function takes the action away.
void LoginScreen::refresh()
{
    m_signIn->setLoading(m_loading);
    if (canSubmitEmail())
        m_signIn->setOnPressed([this] { runDetached(handleEmailSignIn(), this, QStringLiteral("LoginScreen")); });
    else
        m_signIn->setOnPressed({});
    // The tiles depend on the loading state alone, since a provider sign-in needs nothing from the
    // fields.
    if (m_loading) {
        m_xTile->setOnPressed({});
        m_microsoftTile->setOnPressed({});
    } else {
        m_xTile->setOnPressed(
            [this] { runDetached(handleProviderSignIn(Provider::x), this, QStringLiteral("LoginScreen")); });
        m_microsoftTile->setOnPressed(
            [this] { runDetached(handleProviderSignIn(Provider::microsoft), this, QStringLiteral("LoginScreen")); });
    }
}

// Passing nullopt clears the error: the box is hidden and its gap closes, while the old text stays
// in the box unseen.
void LoginScreen::setError(std::optional<QString> message)
{
    m_errorMessage = std::move(message);
    if (m_errorMessage)
        m_errorBox->setMessage(*m_errorMessage);
    m_errorBox->setVisible(m_errorMessage.has_value());
    m_errorGap->changeSize(0, m_errorMessage ? AppTheme::space16 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Changing the size of a spacer does not tell the layout that holds it, so without this call
    // the old gap could remain. The parent of the box is the form widget, whose layout is the
    // column with the spacer.
    m_errorBox->parentWidget()->layout()->invalidate();
}

// Changing m_loading through this method keeps the button actions in step with it; writing the
// member directly would leave them stale.
void LoginScreen::setLoading(bool loading)
{
    m_loading = loading;
    refresh();
}

// Sorts a failure by HTTP status first, then by the kind of connection failure, and last by its
// text. An empty result means that the caller shows no message.
std::optional<QString> LoginScreen::messageForEmailSignInError(std::exception_ptr error)
{
    try {
        // An exception_ptr does not reveal its type, so the exception is thrown again here and
        // sorted by the handlers.
        std::rethrow_exception(error);
    } catch (const DioException &e) {
        const std::optional<int> status = e.statusCode();
        // Needs both the status and the error value in a JSON object body; another 403 goes on to
        // the switch on the type below.
        if (status == 403 && e.body().isObject() &&
            e.body().toObject().value(QStringLiteral("error")).toString() == QLatin1String("brand_mismatch"))
            return std::nullopt;
        if (status == 401)
            return kInvalidCredentials;
        if (status == 429)
            return QStringLiteral("Too many login attempts. Please wait and try again.");
        if (status == 503)
            return QStringLiteral("Service temporarily unavailable. Please try again later.");
        // An empty status compares unequal to all the numbers above, so a failure without a status
        // also gets here and is told apart by its type.
        switch (e.type()) {
        case DioExceptionType::connectionTimeout:
        case DioExceptionType::sendTimeout:
        case DioExceptionType::receiveTimeout:
            return QStringLiteral("Connection timed out. Please check your internet connection and try again.");
        case DioExceptionType::connectionError:
            return QStringLiteral("Network error. Please check your internet connection and try again.");
        default: return QStringLiteral("Unable to connect to server. Please try again.");
        }
    } catch (...) {
    }
    // Reached by other exception types only, as the DioException handler returns on each of its
    // paths.
    const QString text = exceptionText(error);
    const qsizetype at = text.indexOf(QLatin1String("Exception:"));
    // Keeps what follows the first marker: "Exception: Account locked" becomes "Account locked".
    // Text without the marker goes to the debug log, and the user gets the general message.
    if (at >= 0)
        return text.mid(at + int(qstrlen("Exception:"))).trimmed();
    qDebug().noquote() << QStringLiteral("[LoginScreen] Unexpected sign-in error: ") + text;
    return QStringLiteral("Failed to sign in. Please try again.");
}

// An empty session and a thrown std::exception both count as a failed attempt. After the last one
// the result is empty rather than an exception, and the callers carry on with the sign-in without
// a session.
QCoro::Task<std::optional<SessionContext>> LoginScreen::fetchSessionContextWithRetry()
{
    QPointer<LoginScreen> self(this);
    AuthService &auth = ServiceLocator::instance().authService();
    for (int attempt = 1; attempt <= kSessionAttempts; ++attempt) {
        // The page can go away during a request or a delay, so each round begins with this test
        // and a closed page causes no further requests.
        if (!self)
            co_return std::nullopt;
        try {
            std::optional<SessionContext> session = co_await auth.fetchSessionContext(self);
            if (session)
                co_return session;
            qDebug().noquote() << QStringLiteral("[LoginScreen] Session context null on attempt ") +
                                      QString::number(attempt);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("[LoginScreen] Error fetching session context (attempt ") +
                                      QString::number(attempt) + QStringLiteral("): ") + QString::fromUtf8(e.what());
        }
        if (attempt < kSessionAttempts) {
            // Awaiting the timer suspends the coroutine and leaves the event loop running, so the
            // page stays responsive between attempts. The timer lives in the coroutine frame until
            // the wait is over.
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(kSessionRetryDelayMs);
            co_await timer;
        }
    }
    co_return std::nullopt;
}

// Picks the destination: a session goes to the post-sign-in navigation, a user with pending
// onboarding to "/onboarding", and anyone else to the home route for the role. The session is
// taken by value so that the coroutine frame owns it across the awaits.
QCoro::Task<void> LoginScreen::navigateAfterSignIn(std::optional<SessionContext> session)
{
    QPointer<LoginScreen> self(this);
    if (session) {
        co_await PostAuthNavigation::handlePostAuth(this, *session);
        co_return;
    }
    // This refers to the service's own user record and is read only before the next await, during
    // which the record could change.
    const std::optional<User> &user = ServiceLocator::instance().authService().currentUser();
    if (user && user->onboardingStatus == QLatin1String("PENDING")) {
        RoleBasedNavigation::go(this, QStringLiteral("/onboarding"));
        co_return;
    }
    const QString home = co_await RoleBasedNavigation::getHomeRoute(this);
    // The page may be gone once the route is known, and then there is nothing to navigate from.
    if (self)
        RoleBasedNavigation::go(self, home);
}

// Runs the whole e-mail sign-in. Failures of any type end up in one place after the try block, so
// the in-progress flag and the loading state are reset there for all of them.
QCoro::Task<void> LoginScreen::handleEmailSignIn()
{
    QPointer<LoginScreen> self(this);
    // Both texts are copied before the first await, so edits made during the request do not affect
    // it.
    const QString email = m_email->text().trimmed();
    const QString password = m_password->text();
    if (email.isEmpty()) {
        setError(QStringLiteral("Please enter your email address"));
        co_return;
    }
    if (password.isEmpty()) {
        setError(QStringLiteral("Please enter your password"));
        co_return;
    }
    // No await lies between this test and setLoading(true), so a second call on the same thread
    // finds the flag already set.
    if (m_loading)
        co_return;
    setLoading(true);
    setError(std::nullopt);
    AuthState &state = AuthState::instance();
    std::exception_ptr failure;
    try {
        co_await ServiceLocator::instance().authService().signInWithEmail(email, password, this);
        // Returning here leaves AuthState untouched, and with the page gone there is no loading
        // state to reset.
        if (!self)
            co_return;
        qDebug().noquote() << QStringLiteral("[LoginScreen] Fetching session context");
        std::optional<SessionContext> session = co_await fetchSessionContextWithRetry();
        if (!self)
            co_return;
        // The in-progress flag has to go up before setAuthenticated(true). In the other order the
        // router could move the user off "/login" before navigateAfterSignIn() has chosen the
        // route.
        state.setSignInInProgress(true);
        state.setAuthenticated(true);
        co_await navigateAfterSignIn(std::move(session));
        state.setSignInInProgress(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Also runs when the failure came before the flag was raised. AuthState does not belong to
        // the page, so the flag is lowered even if the page is gone.
        state.setSignInInProgress(false);
        const std::optional<QString> message = messageForEmailSignInError(failure);
        // Without a message the error box stays cleared, but the loading state below still ends.
        if (self && message)
            self->setError(message);
    }
    if (self)
        self->setLoading(false);
}

QCoro::Task<void> LoginScreen::handleProviderSignIn(Provider provider)
{
    QPointer<LoginScreen> self(this);
    if (m_loading)
        co_return;
    const bool isX = provider == Provider::x;
    const QString name = isX ? QStringLiteral("X") : QStringLiteral("Microsoft");
    // Only X passes through the guard. If the guard throws, proceed keeps its false value, so the
    // sign-in stops as if it had been refused, with no message on the page.
    if (isX) {
        bool proceed = false;
        try {
            proceed = co_await XLinkHijackGuard::guardOrProceed(this, QStringLiteral("twitter"));
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("[LoginScreen] X link guard failed: ") + QString::fromUtf8(e.what());
        }
        if (!proceed || !self)
            co_return;
    }
    setLoading(true);
    setError(std::nullopt);
    AuthState &state = AuthState::instance();
    AuthService &auth = ServiceLocator::instance().authService();
    try {
        const bool ok =
            co_await auth.signInWithProvider(isX ? QStringLiteral("twitter") : QStringLiteral("microsoft-signin"));
        if (!self)
            co_return;
        // There are three outcomes: a refusal shows an error, a pending OAuth state leads to the
        // e-mail collection page, and otherwise the steps are those of the e-mail sign-in. The
        // pending branch does not mark the user as authenticated.
        if (!ok) {
            setError(name + QStringLiteral(" sign-in failed."));
        } else if (auth.pendingOAuthState()) {
            if (isX)
                qDebug().noquote() << QStringLiteral(
                    "[LoginScreen] Temporary user detected, navigating to collect-email");
            // Encoding keeps the state in one query parameter: "a+b&c" becomes "a%2Bb%26c",
            // whereas a bare & would end the value early.
            RoleBasedNavigation::go(this, QStringLiteral("/collect-email?state=") +
                                              QString::fromUtf8(QUrl::toPercentEncoding(*auth.pendingOAuthState())) +
                                              QStringLiteral("&isTemporary=true"));
        } else {
            if (isX)
                qDebug().noquote() << QStringLiteral("[LoginScreen] OAuth successful, fetching session context");
            std::optional<SessionContext> session = co_await fetchSessionContextWithRetry();
            if (!self)
                co_return;
            // The same order as in handleEmailSignIn(), for the same reason.
            state.setSignInInProgress(true);
            state.setAuthenticated(true);
            co_await navigateAfterSignIn(std::move(session));
            state.setSignInInProgress(false);
        }
    } catch (const AccountNotProvisionedException &) {
        // Handlers are tried in order, so this specific type stands ahead of std::exception and
        // leads to a dialog in place of the error box.
        state.setSignInInProgress(false);
        if (self)
            self->showAccountNotFoundDialog();
    } catch (const std::exception &e) {
        state.setSignInInProgress(false);
        qDebug().noquote() << QStringLiteral("[LoginScreen] ") + name + QStringLiteral(" sign-in error: ") +
                                  QString::fromUtf8(e.what());
        // The user sees the general text with the provider name; the detail of the exception goes
        // to the debug log only.
        if (self)
            self->setError(name + QStringLiteral(" sign-in failed. Please try again."));
    }
    if (self)
        self->setLoading(false);
}

// The dialog is started detached and not awaited, so the caller goes on to end the loading state
// while it is open.
void LoginScreen::showAccountNotFoundDialog()
{
    runDetached(
        showElegantInfoDialog(this, QStringLiteral("Account Not Found"),
                              QStringLiteral("Your account has not been provisioned yet.\n\n"
                                             "Please contact your organization administrator to obtain access.")),
        this, QStringLiteral("LoginScreen"));
}

void LoginScreen::navigateToForgotPassword()
{
    m_showingReset = true;
    // A new screen is created for each visit, so no code or password from an earlier one is left
    // in it. The sign-in form stays in the stack with its fields as they were.
    m_reset = new ForgotPasswordScreen([this] { backToLogin(); }, this);
    m_stack->addWidget(m_reset);
    m_stack->setCurrentWidget(m_reset);
}

void LoginScreen::backToLogin()
{
    m_showingReset = false;
    setError(std::nullopt);
    m_stack->setCurrentWidget(m_layout);
    // This method runs from a callback that the reset screen itself invokes, so deleting the
    // screen at once would destroy the code still executing. The deletion waits for the event
    // loop, and the QPointer then becomes null.
    if (m_reset)
        m_reset->deleteLater();
}

} // namespace solmek
