/*
 * A test class derives from the fixture and gets a fresh root scope, root widget and router for
 * each case, while the one fake backend lives as long as the test object and is started once.
 * Before a case, init() resets the sign-in, the backend's routes and the root window, but builds
 * no router, so the case can still set preferences, resize the root or register a builder before
 * it calls startRouter(). Whatever reads m_router, shell() included, needs that call first.
 * Afterwards cleanup() takes the objects down in reverse order and lets the network settle.
 */
#pragma once

// What the shell's tests share: a route table of plain pages under the desktop shell, a root
// window with the root models, and a fake backend with a signed-in user of two teams.

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "app_window.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/artifact_panel/artifact_panel.h"
#include "features/artifact_panel/artifact_panel_drag_handle.h"
#include "features/artifact_panel/artifact_panel_header.h"
#include "features/artifact_panel/csv_grid.h"
#include "features/artifact_panel/panel_chrome.h"
#include "features/chat/chat_message_row.h"
#include "features/chat/conversation_detail_page.h"
#include "features/composer/composer_text_field.h"
#include "kit/glyph_button.h"
#include "models/conversation_handoff.h"
#include "platform/frameless_window.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "platform/window_hit_test.h"
#include "providers/theme_provider.h"
#include "recording_ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/chat/chat_service.h"
#include "services/chat/floating_composer_session.h"
#include "services/http/dio_client.h"
#include "shell/artifact_panel_session_guard.h"
#include "shell/artifact_panel_slot.h"
#include "shell/caption_button.h"
#include "shell/conversation_files_icon.h"
#include "shell/desktop_main_pane_top_bar.h"
#include "shell/desktop_shell_v2.h"
#include "shell/floating_composer_host.h"
#include "shell/left_rail.h"
#include "shell/page_chrome.h"
#include "shell/scope_menu_column.h"
#include "shell/windows_caption_overlay.h"
#include "state/active_screen_context.h"
#include "state/floating_composer_policy.h"
#include "state/modal_presence.h"
#include "state/shell_chrome_state.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/styles/shell_style.h"
#include "utils/role_based_navigation.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace solmek::test::shell {

using namespace Qt::StringLiterals;

// The lambda keeps its own copy of the name, because the builder runs on navigation, when the
// caller's string may be gone.
inline PageBuilder labelPage(const QString &name)
{
    return [name](const RouterState &) -> QWidget * { return new QLabel(name); };
}

inline QList<RouteDefinition> shellTable()
{
    QList<RouteDefinition> pages;
    // "/scopes" stands beside "/scope" so that a match by bare prefix would show up: only the
    // latter has a middle column. "/conversation/:id" takes the "/conversation/new?query=..." that
    // a send from the composer pushes.
    for (const QString &path :
         QStringList{u"/dashboard"_s, u"/tasks"_s, u"/scope"_s, u"/scope/regions"_s, u"/scopes"_s, u"/switching"_s,
                     u"/conversation/:id"_s, u"/settings/accounts"_s, u"/onboarding/welcome"_s})
        pages.append(RouteDefinition::page(path, labelPage(path)));
    // "/login" lies outside the shell route, so going there leaves the frame.
    return {RouteDefinition::page(QStringLiteral("/login"), labelPage(QStringLiteral("/login"))),
            RouteDefinition::shell(QStringLiteral("shell"), DesktopShellV2::buildForRoute, pages)};
}

// One call of the composer's send callback, with the attachments reduced to their count.
struct Sent {
    QString text;
    int attachments = 0;
};

class ShellFixture : public QObject {
    Q_OBJECT

protected:
    // Declared first and so destroyed last: the backend outlives the scope, the root and the
    // router.
    FakeBackend m_backend;
    std::unique_ptr<RootScope> m_scope;
    std::unique_ptr<QWidget> m_root;
    std::unique_ptr<UrlRouter> m_router;

    // Call it once the case has finished its own setup. A failed wait marks the case as failed but
    // returns from this helper only.
    void startRouter(const QString &location)
    {
        UrlRouter::Config config;
        config.routes = shellTable();
        config.initialLocation = location;
        m_router = std::make_unique<UrlRouter>(config, m_root.get());
        // Relies on the layout that init() installed on the root.
        m_root->layout()->addWidget(m_router->rootNavigator());
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
    }
    // Climbs from the shell's navigator to the frame around it; null if there is no navigator or
    // no frame above it.
    DesktopShellV2 *shell() const
    {
        for (QWidget *w = m_router->shellNavigator(); w; w = w->parentWidget()) {
            if (auto *frame = qobject_cast<DesktopShellV2 *>(w))
                return frame;
        }
        return nullptr;
    }
    // Visible widgets named `name` for assistive technology (rows of a popup among them).
    static QList<QWidget *> visibleNamed(const QString &name)
    {
        QList<QWidget *> found;
        // Searches the whole application instead of the root's children, since a popup is a window
        // of its own.
        for (QWidget *w : QApplication::allWidgets()) {
            if (w->isVisible() && w->accessibleName() == name)
                found.append(w);
        }
        return found;
    }
    // Counts from the clearRequests() in init(), so one restore gives 1 and a later switch of team
    // gives 2.
    int subjectRequests() const { return int(m_backend.requestsTo(u"GET"_s, u"/user/operates-subjects"_s).size()); }

    // Every test class over the fixture runs these around its cases.
private Q_SLOTS:
    void initTestCase() { QVERIFY(startWithFakeBackend(m_backend)); }
    void init()
    {
        clearTestFiles();
        Preferences::setValue(AuthService::credentialResetDoneKey, true);
        AuthService &auth = ServiceLocator::instance().authService();
        auth.resetForTesting();
        // Blocks until the tokens are stored, so the session context below is set on a finished
        // sign-in.
        QCoro::waitFor(auth.storeTokenPair(u"access-1"_s, u"refresh-1"_s, 3600));
        // Cases pick teams by index: L1 is at 0, L2 at 1.
        auth.setSessionContextForTesting(SessionContext::fromJson(
            QJsonObject{{u"userId"_s, u"U1"_s},
                        {u"hasOwnWorkspace"_s, true},
                        {u"teamMemberships"_s,
                         QJsonArray{membershipJson(u"L1"_s, u"Alpha"_s), membershipJson(u"L2"_s, u"Beta"_s)}}}));
        // The backend is shared by the cases, so old routes and counts must go before this case's
        // route is added.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // The answer is the same for either team, so both s1 and s2 can be restored whichever
        // leader is current.
        m_backend.on(
            u"GET"_s, u"/user/operates-subjects"_s,
            FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                           {u"data"_s, QJsonArray{subjectJson(u"s1"_s, u"North"_s, u"REGION"_s),
                                                                  subjectJson(u"s2"_s, u"South"_s, u"REGION"_s)}}}));
        m_scope = std::make_unique<RootScope>();
        m_root = std::make_unique<QWidget>();
        holdRootScope(m_root.get(), m_scope.get());
        // The layout installs itself on the root, which then owns it.
        new QVBoxLayout(m_root.get());
        // Wider than the 840 px below which the frame turns narrow.
        m_root->resize(1200, 800);
    }
    void cleanup()
    {
        // The router goes before the root it was built on, and the root before the scope it was
        // given.
        m_router.reset();
        m_root.reset();
        m_scope.reset();
        // The detached restores reach the backend before the next case clears its requests.
        QVERIFY(settleNetwork(m_backend));
    }
};

} // namespace solmek::test::shell
