#include "app_window.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "config/service_locator.h"
#include "fake_backend.h"
#include "models/conversation_handoff.h"
#include "pages/chat/conversation_detail_page.h"
#include "pages/chat/conversation_message_row.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth_service.h"
#include "services/auth_state.h"
#include "services/chat_service.h"
#include "services/dio_client.h"
#include "state/active_screen_context.h"
#include "state/floating_composer_session.h"
#include "state/modal_presence.h"
#include "state/root_scope.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "theme/ui/glyph_button.h"
#include "theme/ui/shell/artifact_panel_session_guard.h"
#include "theme/ui/shell/desktop_main_pane_top_bar.h"
#include "theme/ui/shell/desktop_shell_v2.h"
#include "utils/role_based_navigation.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"
#include "widgets/composer/floating_composer_host.h"
#include "widgets/scope_menu_column.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

PageBuilder labelPage(const QString &name)
{
    return [name](const RouterState &) -> QWidget * { return new QLabel(name); };
}

QList<RouteDefinition> shellTable()
{
    QList<RouteDefinition> pages;
    for (const QString &path : QStringList{u"/dashboard"_s, u"/tasks"_s, u"/scope"_s, u"/scope/regions"_s, u"/scopes"_s,
                                           u"/switching"_s, u"/conversation/:id"_s})
        pages.append(RouteDefinition::page(path, labelPage(path)));
    return {RouteDefinition::page(QStringLiteral("/login"), labelPage(QStringLiteral("/login"))),
            RouteDefinition::shell(QStringLiteral("shell"), DesktopShellV2::buildForRoute, pages)};
}

struct Sent {
    QString text;
    int attachments = 0;
};

} // namespace

class TstShell : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    std::unique_ptr<RootScope> m_scope;
    std::unique_ptr<QWidget> m_root;
    std::unique_ptr<UrlRouter> m_router;

    void startRouter(const QString &location)
    {
        UrlRouter::Config config;
        config.routes = shellTable();
        config.initialLocation = location;
        m_router = std::make_unique<UrlRouter>(config, m_root.get());
        m_root->layout()->addWidget(m_router->rootNavigator());
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
    }
    DesktopShellV2 *shell() const
    {
        for (QWidget *w = m_router->shellNavigator(); w; w = w->parentWidget()) {
            if (auto *frame = qobject_cast<DesktopShellV2 *>(w))
                return frame;
        }
        return nullptr;
    }
    int subjectRequests() const { return int(m_backend.requestsTo(u"GET"_s, u"/user/operates-subjects"_s).size()); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startWithFakeBackend(m_backend)); }

    void init()
    {
        clearTestFiles();
        Preferences::setValue(AuthService::credentialResetDoneKey, true);
        AuthService &auth = ServiceLocator::instance().authService();
        auth.resetForTesting();
        QCoro::waitFor(auth.storeTokenPair(u"access-1"_s, u"refresh-1"_s, 3600));
        auth.setSessionContextForTesting(SessionContext::fromJson(
            QJsonObject{{u"userId"_s, u"U1"_s},
                        {u"hasOwnWorkspace"_s, true},
                        {u"teamMemberships"_s,
                         QJsonArray{membershipJson(u"L1"_s, u"Alpha"_s), membershipJson(u"L2"_s, u"Beta"_s)}}}));
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_backend.on(
            u"GET"_s, u"/user/operates-subjects"_s,
            FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                           {u"data"_s, QJsonArray{subjectJson(u"s1"_s, u"North"_s, u"REGION"_s),
                                                                  subjectJson(u"s2"_s, u"South"_s, u"REGION"_s)}}}));
        m_scope = std::make_unique<RootScope>();
        m_root = std::make_unique<QWidget>();
        holdRootScope(m_root.get(), m_scope.get());
        new QVBoxLayout(m_root.get());
        m_root->resize(1200, 800);
    }

    void cleanup()
    {
        m_router.reset();
        m_root.reset();
        m_scope.reset();
        // The detached restores reach the backend before the next case clears its requests.
        QVERIFY(settleNetwork(m_backend));
    }

    // The frame follows every navigation inside it, without being rebuilt.
    void chromeFollowsLocation()
    {
        startRouter(QStringLiteral("/dashboard"));
        QPointer<DesktopShellV2> frame = shell();
        QVERIFY(frame);
        QVERIFY(frame->topBar()->isVisible());
        QVERIFY(frame->composer()->isVisible());

        const QList<QPair<QString, bool>> steps = {
            {u"/dashboard"_s, false}, {u"/scope"_s, true}, {u"/scope/regions"_s, true}, {u"/scopes"_s, false},
            {u"/tasks"_s, true},      {u"/scope"_s, true}, {u"/switching"_s, false},    {u"/scope/regions"_s, true},
        };
        for (const auto &[location, column] : steps) {
            m_router->go(location);
            QCOMPARE(shell(), frame.data());
            QCOMPARE(frame->path(), location);
            QVERIFY2((frame->middleColumn() != nullptr) == column, qPrintable(location));
            const bool chrome = location != QLatin1String("/switching");
            QCOMPARE(frame->topBar()->isVisible(), chrome);
            QCOMPARE(frame->composer()->isVisible(), chrome);
            if (column && location.startsWith(QLatin1String("/scope"))) {
                auto *scopeColumn = qobject_cast<ScopeMenuColumn *>(frame->middleColumn());
                QVERIFY(scopeColumn && scopeColumn->isVisible());
                // It found the root scope context of the tree.
                QVERIFY(scopeColumn->rowsForTesting().contains(QStringLiteral("all*")));
            }
        }
    }

    void shellStartsOnScope()
    {
        startRouter(QStringLiteral("/scope"));
        QVERIFY(shell()->middleColumn());
        QVERIFY(shell()->middleColumn()->isVisible());
    }

    void composerSends_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<QString>("expected"); // empty: nothing sent

        QTest::newRow("enter, trimmed") << "  hello world  " << false << "hello world";
        QTest::newRow("button") << "plan my week" << true << "plan my week";
        QTest::newRow("blank enter") << "   " << false << "";
        QTest::newRow("blank button") << "" << true << "";
    }
    void composerSends()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byButton);
        QFETCH(QString, expected);
        QList<Sent> sent;
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *composer = new FloatingComposerHost([&sent](const QString &text, const QList<Attachment> &attachments) {
            sent.append({text, int(attachments.size())});
        });
        layout->addWidget(composer);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(composer->field()->placeholderText(), FloatingComposerHost::hintText);

        QTest::keyClicks(composer->field(), typed);
        if (byButton)
            QTest::mouseClick(composer->sendButton(), Qt::LeftButton);
        else
            QTest::keyClick(composer->field(), Qt::Key_Return);

        if (expected.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().text, expected);
        QCOMPARE(sent.first().attachments, 0);
        QVERIFY(composer->field()->text().isEmpty());
    }

    void composerStepsAsideForModals()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *composer = new FloatingComposerHost([](const QString &, const QList<Attachment> &) {});
        layout->addWidget(composer);
        host.show();
        QVERIFY(composer->isVisible());
        {
            ModalPresenceScope outer;
            QVERIFY(!composer->isVisible());
            {
                ModalPresenceScope inner;
                QVERIFY(!composer->isVisible());
            }
            QVERIFY(!composer->isVisible());
        }
        QVERIFY(composer->isVisible());

        // A composer built while a modal is open starts hidden, and the route's choice holds
        // when the modal closes.
        auto scope = std::make_unique<ModalPresenceScope>();
        auto *late = new FloatingComposerHost([](const QString &, const QList<Attachment> &) {});
        layout->addWidget(late);
        composer->setRouteAllows(false);
        drainEvents();
        QVERIFY(!late->isVisible());
        scope.reset();
        QVERIFY(late->isVisible());
        QVERIFY(!composer->isVisible());
    }

    void sendFromPagePushesConversation_data()
    {
        QTest::addColumn<QString>("registeredRoute"); // empty: no builder
        QTest::addColumn<bool>("carriesSnapshot");

        QTest::newRow("page registered for its path") << "/tasks" << true;
        QTest::newRow("builder of another path") << "/tasks/7" << false;
        QTest::newRow("nothing registered") << "" << false;
    }
    void sendFromPagePushesConversation()
    {
        QFETCH(QString, registeredRoute);
        QFETCH(bool, carriesSnapshot);
        if (!registeredRoute.isEmpty()) {
            m_scope->activeScreen().setBuilder(ActiveScreenContext::makeBuilder([] {
                                                   ScreenSnapshot snapshot;
                                                   snapshot.source = QStringLiteral("tasks");
                                                   return std::optional<ScreenSnapshot>(snapshot);
                                               }),
                                               registeredRoute);
        }
        startRouter(QStringLiteral("/tasks"));
        FloatingComposerHost *composer = shell()->composer();
        QTest::keyClicks(composer->field(), QStringLiteral(" a b&c "));
        QTest::keyClick(composer->field(), Qt::Key_Return);

        QCOMPARE(m_router->location(), QStringLiteral("/conversation/new?query=a%20b%26c"));
        const QList<RouterState> stack = m_router->stack();
        QCOMPARE(stack.size(), 2);
        QCOMPARE(stack.first().path(), QStringLiteral("/tasks"));
        const QVariant extra = m_router->state().extra;
        if (!carriesSnapshot) {
            QVERIFY(!extra.isValid());
            return;
        }
        const ConversationHandoff handoff = ConversationHandoff::fromExtra(extra);
        QVERIFY(handoff.screenSnapshot);
        QCOMPARE(handoff.screenSnapshot->source, QStringLiteral("tasks"));
        QVERIFY(!handoff.attachments);
    }

    // The whole path of a first chat: typed into the composer on the first signed-in page, the
    // conversation page opens and the answer streams in; the composer then sends the second turn
    // into that page's chat, naming the conversation and without a snapshot.
    void composerTurnsStreamIntoTheConversationPage()
    {
        auto turns = std::make_shared<int>(0);
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, [turns](const FakeRequest &) {
            const auto token = [](const QString &text) {
                return FakeSseEvent::json(
                    QJsonObject{{u"text"_s, text},
                                {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}},
                    20);
            };
            QList<FakeSseEvent> events;
            if ((*turns)++ == 0) {
                events = {FakeSseEvent::json(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, u"cv-new"_s}}),
                          token(u"Start "_s), token(u"with "_s), token(u"Monday."_s)};
            } else {
                events = {token(u"Then "_s), token(u"Tuesday."_s)};
            }
            // The first answer holds its end back a while: the test types during it.
            events.append(FakeSseEvent::verbatim("data: [DONE]\n\n", *turns == 1 ? 1500 : 0));
            return FakeResponse::sse(events);
        });
        ServiceLocator::instance().authService().setSessionContextForTesting(operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        const QString first = RoleBasedNavigation::getHomeRouteSync(app.window.get());
        app.router->go(first);
        QTRY_VERIFY(app.window->findChild<FloatingComposerHost *>());
        FloatingComposerHost *composer = app.window->findChild<FloatingComposerHost *>();
        QTRY_VERIFY(composer->isVisible());
        const QString home = app.router->location();

        QTest::keyClicks(composer->field(), u"Plan my week"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<ConversationDetailPage *>(app.router->currentPage()));
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QTRY_COMPARE(page->messageRows().size(), 2);
        // A turn typed while the answer still streams waits in the field.
        QVERIFY(page->chatService()->isStreaming());
        QTest::keyClicks(composer->field(), u"Too soon"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QCOMPARE(composer->field()->text(), u"Too soon"_s);
        composer->field()->clear();
        QTRY_COMPARE(page->messageRows().at(1)->textLabel()->text(), u"Start with Monday."_s);
        QCOMPARE(page->messageRows().at(0)->textLabel()->text(), u"Plan my week"_s);
        QVERIFY(page->messageRows().at(0)->isFromUser());
        QTRY_VERIFY(!page->chatService()->isStreaming());
        QCOMPARE(app.scope->floatingComposer().chatService(), page->chatService());
        QCOMPARE(app.scope->floatingComposer().conversationId(), std::optional<QString>(u"cv-new"_s));

        QTest::keyClicks(composer->field(), u"And Tuesday?"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QTRY_COMPARE(page->messageRows().size(), 4);
        QTRY_COMPARE(page->messageRows().at(3)->textLabel()->text(), u"Then Tuesday."_s);
        QCOMPARE(app.router->currentPage(), page);

        const QList<FakeRequest> sent = m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).jsonObject().value(u"conversationId"_s), QJsonValue(QJsonValue::Null));
        QCOMPARE(sent.at(0).jsonObject().value(u"command"_s).toString(), u"Plan my week"_s);
        const QJsonObject second = sent.at(1).jsonObject();
        QCOMPARE(second.value(u"conversationId"_s).toString(), u"cv-new"_s);
        QVERIFY(!second.contains(u"screenSnapshot"_s));
        QCOMPARE(second.value(u"history"_s).toArray().size(), 3);
        QCOMPARE(sent.at(1).header(u"x-conversation-id"_s), u"cv-new"_s);

        // Back on the first page, the composer opens a new conversation again.
        app.router->pop();
        QTRY_COMPARE(app.router->location(), home);
        QTRY_VERIFY(!app.scope->floatingComposer().chatService());
        AuthState::instance().setAuthenticated(false);
    }

    // The remembered team and scope come back when the shell is first shown after a start.
    void guardRestoresSession()
    {
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, QStringLiteral("L1"));
        Preferences::setValue(QStringLiteral("scope.L1.currentSubjectId"), QStringLiteral("s1"));
        Preferences::setValue(QStringLiteral("scope.L2.currentSubjectId"), QStringLiteral("s2"));
        TeamContextViewModel &team = m_scope->teamContext();
        ScopeContextViewModel &scope = m_scope->scopeContext();

        startRouter(QStringLiteral("/dashboard"));
        ArtifactPanelSessionGuard *guard = shell()->sessionGuard();
        QCOMPARE(guard->teamContext(), &team);
        QTRY_COMPARE(team.currentLeaderId(), std::optional<QString>(QStringLiteral("L1")));
        QTRY_COMPARE(scope.availableSubjects().size(), 2);
        QCOMPARE(scope.currentSubjectId(), std::optional<QString>(QStringLiteral("s1")));
        QCOMPARE(guard->rememberedLeaderId(), std::optional<QString>(QStringLiteral("L1")));

        // Shown again or navigated within: no second restore.
        m_root->hide();
        m_root->show();
        m_router->go(QStringLiteral("/tasks"));
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(subjectRequests(), 1);

        // A notification that keeps the leader changes nothing.
        team.setAvailableTeams(team.availableTeams());
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(subjectRequests(), 1);

        // Another leader: the panel closes and that team's scope is restored.
        ArtifactPanelController &panel = m_scope->artifactPanel();
        panel.markOpenForTesting();
        const SessionTeamMembership beta =
            ServiceLocator::instance().authService().sessionContext()->teamMemberships->at(1);
        QCoro::waitFor(team.setCurrentTeam(beta.leaderId, beta));
        QCOMPARE(guard->rememberedLeaderId(), std::optional<QString>(QStringLiteral("L2")));
        QTRY_VERIFY(!panel.isOpen());
        QTRY_COMPARE(subjectRequests(), 2);
        QTRY_COMPARE(scope.currentSubjectId(), std::optional<QString>(QStringLiteral("s2")));
    }

    // Without a remembered team nothing is made current, but the scope is still restored.
    void guardWithoutRememberedTeam()
    {
        Preferences::setValue(QStringLiteral("scope.currentSubjectId"), QStringLiteral("s2"));
        startRouter(QStringLiteral("/scope"));
        QTRY_COMPARE(m_scope->scopeContext().availableSubjects().size(), 2);
        QCOMPARE(m_scope->scopeContext().currentSubjectId(), std::optional<QString>(QStringLiteral("s2")));
        QCOMPARE(m_scope->teamContext().currentLeaderId(), std::nullopt);
        QCOMPARE(subjectRequests(), 1);
    }

    void topBarOffersSessionTeams()
    {
        QCOMPARE(DesktopMainPaneTopBar::memberships().size(), 2);
        ServiceLocator::instance().authService().setSessionContextForTesting(std::nullopt);
        QVERIFY(DesktopMainPaneTopBar::memberships().isEmpty());
    }
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
