/*
 * Test classes derive from the fixture and inherit its slots, which QtTest finds by name and runs
 * around their cases. A case can register answers with serveSignIn, open the window with openApp
 * and then drive the page that login returns. Requests reach the fake backend because the base
 * URLs are set to its origin, and navigation asked of the UI host is passed on to the window's
 * router. The backend, the host and the authentication singletons outlive a case, so init resets
 * them before the next one.
 */
#pragma once

// What the sign-in pages' tests share: the fake backend, a recording UI host and a window with
// the application's router, reset before every case.
#include "app/root_scope.h"
#include "app_window.h"
#include "config/app_router.h"
#include "config/app_routes.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/auth/auth_layout.h"
#include "features/auth/auth_layout_background.h"
#include "features/auth/auth_message_box.h"
#include "features/auth/auth_social_tile.h"
#include "features/auth/auth_text_field.h"
#include "features/auth/brand_footer.h"
#include "features/auth/collect_email_page.h"
#include "features/auth/forgot_password_screen.h"
#include "features/auth/login_screen.h"
#include "features/auth/reset_password_screen.h"
#include "features/connections/api.h"
#include "features/connections/x_link_handoff_sheet.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "platform/frameless_window.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "platform/web_engine.h"
#include "recording_ui_host.h"
#include "services/app/app_version.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/auth/oauth_link_check_service.h"
#include "services/auth/token_store.h"
#include "services/logging/console_log_service.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"
#include "test_widgets.h"
#include "theme/app_theme.h"
#include "utils/post_auth_navigation.h"
#include "utils/role_based_navigation.h"
#include "view_models/permission_utils.h"
#include "view_models/team_context_view_model.h"
#include "widget_ui_host.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace solmek::test::auth_pages {

using namespace Qt::StringLiterals;

inline QJsonObject userJson(const QString &onboarding = QStringLiteral("COMPLETED"))
{
    return {{QStringLiteral("id"), QStringLiteral("u1")},
            {QStringLiteral("email"), QStringLiteral("ann@example.com")},
            {QStringLiteral("onboardingStatus"), onboarding}};
}

// The user sits beside the tokens in one object, so the caller chooses the user while the token
// values stay fixed and can be compared literally.
inline QJsonObject tokensWith(const QJsonObject &user)
{
    return {{QStringLiteral("user"), user},
            {QStringLiteral("access_token"), QStringLiteral("access-1")},
            {QStringLiteral("refresh_token"), QStringLiteral("refresh-1")},
            {QStringLiteral("expires_in"), 3600}};
}

// Sets one flag on a default-constructed value; the others keep the defaults of the struct, so the
// name holds only while those are off.
inline TeamMemberPermissions onlyAiChat()
{
    TeamMemberPermissions p;
    p.aiChat = true;
    return p;
}

// A key press delivered to the widget with keyboard focus.
inline void pressKey(Qt::Key key) { pressFocusedKey(key); }

// Depth-first search, parent before children, that returns the first node whose role and name both
// match exactly, or null. With two equal buttons, the one in the earlier subtree wins.
inline QAccessibleInterface *findAccessible(QAccessibleInterface *root, QAccessible::Role role, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->role() == role && root->text(QAccessible::Name) == name)
        return root;
    for (int i = 0; i < root->childCount(); ++i) {
        // A null child needs no check here, since the recursive call returns null for it and the
        // loop moves on.
        if (QAccessibleInterface *found = findAccessible(root->child(i), role, name))
            return found;
    }
    return nullptr;
}

// QtTest looks slots up from the most derived class, so a subclass that declares its own init or
// cleanup replaces the one here and has to call it.
class AuthPagesFixture : public QObject {
    Q_OBJECT

protected:
    // One backend for every test class, so the address that requests of an earlier class still
    // hold stays the one that answers.
    static FakeBackend &sharedBackend()
    {
        static FakeBackend backend;
        return backend;
    }
    FakeBackend &m_backend = sharedBackend();
    test::RecordingUiHost m_host;
    test::AppWindow m_app;

    // A window with the root models and the application's router, 1000 px wide (home is
    // "/dashboard").
    void openApp(const QString &location = QStringLiteral("/login"))
    {
        // On failure QVERIFY leaves only this function, so navigation is skipped but the calling
        // case carries on unless it checks for the failure itself.
        QVERIFY(m_app.open(QSize(1000, 900)));
        m_app.router->go(location);
    }

    // Null while another page is showing, so check the result before use and ask again after
    // navigating.
    LoginScreen *login() const { return qobject_cast<LoginScreen *>(m_app.router->currentPage()); }

    void fill(LoginScreen *page, const QString &email, const QString &password)
    {
        page->emailField()->setText(email);
        page->passwordField()->setText(password);
    }

    // The session shapes only the /auth/me answer; the login answer carries the default COMPLETED
    // user whatever is passed. Call it inside a case, because init clears the routes.
    void serveSignIn(const SessionContext &session)
    {
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/login"), FakeResponse::json(tokensWith(userJson())));
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/auth/me"), sessionAnswer(session));
    }

    // Every test class over the fixture runs these around its cases.
private Q_SLOTS:
    void initTestCase()
    {
        test::useTestPaths();
        // A second test class in the same process finds the backend already listening and skips
        // listen.
        QVERIFY(m_backend.isListening() || m_backend.listen());
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        m_host.onGo = [this](const QString &location, const QVariant &extra) {
            // Navigation requested while there is no router is dropped.
            if (m_app.router)
                m_app.router->go(location, extra);
        };
        UiHost::setInstance(&m_host);
        installXLinkHandoffSheet();
    }
    void cleanupTestCase()
    {
        // The window closes while the host is still installed; the pointer is then withdrawn
        // because m_host dies with this object.
        m_app.close();
        UiHost::setInstance(nullptr);
    }
    void init()
    {
        test::clearTestFiles();
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        // Repeated for each case, so one that changes the base URLs does not affect the next.
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        AuthService::instance().resetForTesting();
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(false);
    }
    // QtTest calls this after a failed case too, so its window does not stay open into the next.
    void cleanup() { m_app.close(); }
};

} // namespace solmek::test::auth_pages
