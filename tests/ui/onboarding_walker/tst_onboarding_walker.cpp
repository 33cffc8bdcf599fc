/*
 * Drives the onboarding client against a fake backend, from single API reads through single cards
 * and the walker page up to whole walks of a new account through the real onboarding routes. One
 * fake backend and one recording UI host are shared by the tests; both are cleared before each
 * test row, so request counts and recorded locations belong to that row alone. A test serves its
 * replies first and opens the page afterwards, because the page starts reading by itself. The
 * tests then wait on request counts, page state or visible text instead of calling the page's
 * internals. The account tests sign in as somebody else and put the shared tokens back when they
 * end.
 */
#include "app/root_scope.h"
#include "config/app_routes.h"
#include "demo_account_routes.h"
#include "fake_backend.h"
#include "features/connections/onboarding_conditional_connect_page.h"
#include "features/connections/onboarding_connect_page.h"
#include "features/connections/onboarding_connection_plan_page.h"
#include "features/onboarding/category_review_panel.h"
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/module_picker_card.h"
#include "features/onboarding/module_picker_page.h"
#include "features/onboarding/onboarding_choice_tile.h"
#include "features/onboarding/onboarding_complete_page.h"
#include "features/onboarding/onboarding_persona_pick_page.h"
#include "features/onboarding/onboarding_research_page.h"
#include "features/onboarding/onboarding_walker_page.h"
#include "features/onboarding/onboarding_welcome_page.h"
#include "features/onboarding/question_card.h"
#include "features/onboarding/substeps/goal_proposal_card.h"
#include "features/onboarding/substeps/substep_renderer_registry.h"
#include "features/onboarding/team_invites_card.h"
#include "features/onboarding/team_invites_page.h"
#include "features/onboarding_plan/onboarding_plan_sheet_page.h"
#include "features/onboarding_plan/onboarding_strategize_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "models/json_record_error.h"
#include "models/onboarding/operates_candidates.h"
#include "models/session_context.h"
#include "models/walker_completion.h"
#include "onboarding_connect_routes.h"
#include "onboarding_goal_routes.h"
#include "onboarding_plan_routes.h"
#include "onboarding_plan_walk.h"
#include "onboarding_proposal_routes.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "providers/vertical_onboarding_provider.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_client.h"
#include "services/logging/file_logger.h"
#include "services/records/onboarding_walker_api.h"
#include "services/records/user_service.h"
#include "shell/onboarding_chrome_shell.h"
#include "shell/page_top_bar.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "utils/post_auth_navigation.h"
#include "utils/role_based_navigation.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

#include <climits>
#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Anything that is not a JSON object, broken text included, comes back as an empty object, so a
// typo in a test's literal reads like {} and raises no error here.
QJsonObject parse(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }
// QJsonObject keeps its keys sorted, so the text has them in alphabetical order whatever order
// they were inserted or received in. Expected literals must be written that way: a body sent as
// provider, connected compares as connected, provider. A check on the sent order has to look at
// the raw body instead.
QString compact(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Spins a nested event loop until the coroutine is done, so timers, pages and fake replies go on
// running during the call. A failure inside the task is rethrown here; tests that expect one go
// through failureText instead.
template <typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// Qt shows a widget that was added to the layout of a visible parent through a queued call.
// Delivering the queued calls at once makes such widgets visible before a lookup tests
// isVisible(), without running the other posted events. The null receiver means the calls of all
// objects in this thread.
void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// Finds the first descendant that is visible and has exactly this text, case included, or null.
// Visibility covers the ancestors too, so a button on a hidden card does not match. T can be any
// widget type with a text() method; buttons are the default.
template <typename T = QAbstractButton>
T *shown(const QWidget *root, const QString &text)
{
    showPending();
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisible() && child->text() == text)
            return child;
    }
    return nullptr;
}

// The texts of the labels a person sees.
QStringList labelTexts(const QWidget *root)
{
    showPending();
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // Labels on hidden cards or views are left out, so a test may read a missing title as "not
        // on screen" even while the widget still exists.
        if (label->isVisible())
            out << label->text();
    }
    return out;
}

// The extra keys are inserted last, so they replace a default of the same name. The fixed substep
// id s1 is why the commit routes in the walker tests end in /s1/commit: module m gives
// /onboarding/substep/m/s1/commit.
QJsonObject substep(const QString &kind, const QString &moduleId, const QJsonObject &extra = {})
{
    QJsonObject s{{u"kind"_s, kind}, {u"moduleId"_s, moduleId}, {u"substepId"_s, u"s1"_s}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// Wraps a substep as the reply of GET /onboarding/state. The progress defaults to 1 of 5, so that
// a state with a current substep also looks unfinished.
QJsonObject stateWith(const QJsonObject &current, int completed = 1, int total = 5)
{
    return {{u"currentSubstep"_s, current},
            {u"progress"_s, QJsonObject{{u"completed"_s, completed}, {u"total"_s, total}}}};
}

// The walker page alone in a window, without a router. Where it wants to go is read from the
// recording UI host's locations, and the page itself stays up after it has asked to leave. The
// page is a child of the window, which deletes it.
struct WalkerWindow {
    QWidget window;
    RootScope scope;
    OnboardingWalkerPage *page = nullptr;

    // The scope and the overlay host are attached to the window before the page is created as its
    // child, so both are there from the page's constructor on. The window has no layout, hence the
    // page's fixed geometry of the same size.
    WalkerWindow()
    {
        window.resize(1100, 900);
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        page = new OnboardingWalkerPage(&window);
        page->setGeometry(0, 0, 1100, 900);
        window.show();
    }
    QAbstractButton *back() const { return page->shell()->topBar()->backButton(); }
};

// The onboarding pages of the route table in a router, with the home as a stand-in.
struct RoutedWindow {
    QWidget host;
    RootScope scope;
    // Members are destroyed in reverse order, so the router goes before the scope and before the
    // host widget that was passed to it.
    std::unique_ptr<UrlRouter> router;

    RoutedWindow()
    {
        host.resize(1100, 900);
        holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Takes the application's real route definitions, so the tests walk the same paths and
        // page builders as the client. Shell routes and everything outside /onboarding/ stay out;
        // a place the walk needs beyond that must be added by hand, as the two below are.
        for (const RouteDefinition &route : AppRoutes::routes()) {
            if (!route.isShell && route.path.startsWith(u"/onboarding/"_s))
                config.routes.append(route);
        }
        for (const QString &path : {u"/signed-in"_s, u"/dashboard"_s}) {
            // The path is captured by value because the builder runs when the router opens the
            // page, after the loop variable is gone. The page is a bare label, so arriving there
            // sends no request.
            config.routes.append(RouteDefinition::page(path, [path](const RouterState &) -> QWidget * {
                auto *page = new QLabel(path);
                page->setObjectName(path);
                return page;
            }));
        }
        // Starting on a plain label keeps the onboarding pages closed until the test navigates,
        // which leaves it time to set the walk's position or fetch a session first.
        config.initialLocation = u"/signed-in"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    template <typename T>
    T *page() const
    {
        // Null when another type of page is current, which makes the call usable as a polled
        // condition. Tests that cross a navigation ask again instead of keeping the pointer, since
        // the page they had may be gone.
        return qobject_cast<T *>(router->currentPage());
    }
    // The walker once it shows a substep with this title.
    OnboardingWalkerPage *walkerShowing(const QString &title) const
    {
        // The loading check comes before the title check, so a title still on screen during a read
        // does not count as having arrived. The null result lets QTRY_VERIFY poll until the
        // expected substep is up.
        auto *walker = page<OnboardingWalkerPage>();
        return walker && !walker->isLoading() && labelTexts(walker).contains(title) ? walker : nullptr;
    }
};

// Checks first, then clicks: a button that is missing or still disabled is reported as a failure
// at this point, where a bare click on a disabled button would simply do nothing. Callers
// therefore wait for the button's state before pressing.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

// A slot with a twin ending in _data runs once for each row the twin adds, with init() before
// every row. Rows therefore cannot see one another's requests or routes.
class OnboardingWalkerTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Installed as the application's UI host for the whole run. Navigation, the extras passed with
    // it and toasts end up in its lists, where tests read them.
    RecordingUiHost m_ui;

    // Counts the requests since init() cleared them. Waiting for a count of 2 on the state path is
    // how the walker tests notice that the page has read on after an answer.
    int count(const QString &method, const QString &path) const { return m_backend.requestsTo(method, path).size(); }
    // The reply is fixed, so a walker that commits and reads again gets the same substep back.
    // Tests that use this see progress by the number of reads, not by a new title.
    void serveState(const QJsonValue &reply, int status = 200)
    {
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(status, reply));
    }
    // Waits for both signs: a request that was sent may still be unanswered, and a page that is
    // not loading may not have begun to read. Null means the wait timed out, so callers verify the
    // pointer before they use it.
    std::unique_ptr<WalkerWindow> openWalker()
    {
        auto w = std::make_unique<WalkerWindow>();
        if (!QTest::qWaitFor([&] { return count(u"GET"_s, u"/onboarding/state"_s) >= 1 && !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        // Connects the client to the fake backend and stores tokens for the whole run. If this
        // fails, Qt Test runs none of the test functions. Tests that sign in as another account
        // must restore these tokens.
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // The static instance points at m_ui, a member of this test object, so it is cleared before
    // the object is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // A default answer without connectors, so tests about other things need not serve this
        // path. The strip's own test clears the routes again and serves its list.
        m_backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s, FakeResponse::json(QJsonObject{}));
    }

    // ---- the client's reads ----

    void stateRead_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expected"); // "<module>|<kind>|<answerType>|<done>/<total>", or "fail"
        QTest::newRow("empty") << u"{}"_s << u"-|-|-|0/0"_s;
        // Three defaults in one row: a missing kind reads as meta, a missing answerType as text
        // and missing progress as 0/0. Only the ids are given, and the read succeeds.
        QTest::newRow("no kind is meta") << u"{\"currentSubstep\":{\"moduleId\":\"m\",\"substepId\":\"s\"}}"_s
                                         << u"m|meta|text|0/0"_s;
        // The kind is compared with its case: "Module" is not "module" and falls back to meta,
        // where the row after it, in lower case, gives a module.
        QTest::newRow("Module is meta")
            << u"{\"currentSubstep\":{\"moduleId\":\"m\",\"substepId\":\"s\",\"kind\":\"Module\"}}"_s
            << u"m|meta|text|0/0"_s;
        QTest::newRow("module") << u"{\"currentSubstep\":{\"moduleId\":\"m\",\"substepId\":\"s\",\"kind\":\"module\","
                                   "\"answerType\":\"oauth\"}}"_s
                                << u"m|module|oauth|0/0"_s;
        // A missing currentSubstep is a valid answer, but one that is present must name its
        // module.
        QTest::newRow("no module id fails") << u"{\"currentSubstep\":{\"substepId\":\"s\"}}"_s << u"fail"_s;
        // A value of the wrong type fails the whole read instead of becoming 0, although the
        // completed count beside it could be read. A missing value, as in the row below, does
        // become 0.
        QTest::newRow("total of text fails") << u"{\"progress\":{\"completed\":2.9,\"total\":\"5\"}}"_s << u"fail"_s;
        // Fractions are cut, not rounded: 2.9 completed reads as 2.
        QTest::newRow("truncated") << u"{\"progress\":{\"completed\":2.9}}"_s << u"-|-|-|2/0"_s;
        // Numbers beyond the range of int stop at its ends instead of wrapping: 1e12 gives INT_MAX
        // and -1e12 gives INT_MIN.
        QTest::newRow("clamped") << u"{\"progress\":{\"completed\":1e12,\"total\":-1e12}}"_s
                                 << u"-|-|-|%1/%2"_s.arg(INT_MAX).arg(INT_MIN);
        QTest::newRow("title of a number fails")
            << u"{\"currentSubstep\":{\"moduleId\":\"m\",\"substepId\":\"s\",\"title\":3}}"_s << u"fail"_s;
        // After "fail:" comes the exact message to expect, which quotes the request and the reply
        // that did not fit. A bare "fail" accepts any message.
        QTest::newRow("not a map") << u"[1]"_s << u"fail:Unexpected GET /onboarding/state shape: [1]"_s;
    }
    void stateRead()
    {
        QFETCH(QString, reply);
        QFETCH(QString, expected);
        // Served as raw text, not built from a QJsonObject, so a row can hold a reply whose top
        // level is a list and spell its numbers as it likes.
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::text(200, reply.toUtf8(), "application/json"));
        OnboardingWalkerApi api;
        // This test covers both forms, since "fail:" starts with "fail" as well. The message is
        // compared only for the longer form, and mid(5) drops its five-character prefix.
        if (expected.startsWith(u"fail"_s)) {
            const std::optional<QString> failure = failureText(api.getState());
            QVERIFY(failure);
            if (expected.startsWith(u"fail:"_s))
                QCOMPARE(*failure, expected.mid(5));
            return;
        }
        const WalkerState state = await(api.getState());
        // Indexed by the enum's integer value, so the names must stand in the enum's order.
        // Reordering or extending the enum means changing this array too.
        const char *kinds[] = {"module", "research", "meta"};
        const QString got =
            (state.currentSubstep
                 ? state.currentSubstep->moduleId + u'|' + QLatin1String(kinds[int(state.currentSubstep->kind)]) +
                       u'|' + state.currentSubstep->answerType
                 : u"-|-|-"_s) +
            u'|' + QString::number(state.progress.completed) + u'/' + QString::number(state.progress.total);
        QCOMPARE(got, expected);
    }

    void goBackAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("moved");
        // Only a 200 with a map in its body counts as having moved back. The last row shows that
        // the status alone does not decide: a 200 with an empty body gives false, just like a 204.
        QTest::newRow("204") << 204 << QByteArray() << false;
        QTest::newRow("200 with a map") << 200 << QByteArray("{\"ok\":true}") << true;
        QTest::newRow("200 without a body") << 200 << QByteArray() << false;
    }
    void goBackAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, moved);
        m_backend.on(u"POST"_s, u"/onboarding/walker/back"_s,
                     status == 204 ? FakeResponse::empty(204) : FakeResponse::text(status, body, "application/json"));
        OnboardingWalkerApi api;
        QCOMPARE(await(api.goBack()), moved);
    }

    void commitSendsEncodedIdsAndReadsEmptyBodyAsMap()
    {
        // The wildcard takes whatever the client makes of the two ids, so a wrongly encoded path
        // still gets a reply and is then caught by the comparison of the raw target below.
        m_backend.on(u"POST"_s, u"/onboarding/substep/*"_s, FakeResponse::empty(200));
        OnboardingWalkerApi api;
        const QJsonObject reply = await(api.commitSubstep(QJsonObject{{u"text"_s, u"hi"_s}}, u"a/b"_s, u"c d"_s));
        // A 200 without a body reads as an empty map and not as a failure, so a caller can look
        // for optional keys in either case.
        QVERIFY(reply.isEmpty());
        const QList<FakeRequest> sent = m_backend.requests();
        QCOMPARE(sent.size(), 1);
        // The slash inside the id "a/b" is sent as %2F, so it stays one path segment, and the
        // space in "c d" is sent as %20. Unencoded, the first id would have turned into two
        // segments.
        QCOMPARE(sent.first().target, QByteArray("/onboarding/substep/a%2Fb/c%20d/commit"));
        QCOMPARE(compact(sent.first().jsonObject()), u"{\"editedOutputs\":{\"text\":\"hi\"}}"_s);

        // An empty id sends nothing.
        QVERIFY(failureText(api.commitSubstep({}, QString(), u"s"_s)));
        // Still the one request from above: the empty module id fails the call before anything
        // goes out.
        QCOMPARE(m_backend.requests().size(), 1);
    }

    void generatedCandidates_data()
    {
        QTest::addColumn<QString>("confidence");
        QTest::addColumn<double>("expected");
        // Confidence is held within 0 to 1, so 1.7 becomes 1.0 and -0.2 becomes 0.0. Text in its
        // place reads as 0.0 and does not fail the reply.
        QTest::newRow("above one") << u"1.7"_s << 1.0;
        QTest::newRow("below zero") << u"-0.2"_s << 0.0;
        QTest::newRow("text") << u"\"high\""_s << 0.0;
        QTest::newRow("inside") << u"0.4"_s << 0.4;
    }
    void generatedCandidates()
    {
        QFETCH(QString, confidence);
        QFETCH(double, expected);
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/generate"_s,
                     FakeResponse::text(
                         200,
                         (u"{\"candidates\":[\"x\",{\"id\":\"c\",\"confidence\":"_s + confidence + u"}]}"_s).toUtf8(),
                         "application/json"));
        OnboardingWalkerApi api;
        const SubstepGenerateResult result = await(api.generateSubstep(u"m"_s, u"s"_s));
        // The reply's list has two entries, the text "x" and an object; entries that are not
        // objects are skipped, which leaves one.
        QCOMPARE(result.candidates.size(), 1);
        QCOMPARE(result.candidates.first().confidence, expected);
        // The reply names no source, so this default is filled in. The operates candidates have no
        // default: their absence stays visible as an empty optional.
        QCOMPARE(result.source, u"catalog-defaults"_s);
        QVERIFY(!result.operatesCandidates);
    }

    void generateFailures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message"); // empty: any failure
        QTest::newRow("not a map") << QByteArray("\"busy\"")
                                   << u"Unexpected POST /onboarding/substep/.../generate shape: busy"_s;
        QTest::newRow("operates state of a number")
            << QByteArray("{\"operatesCandidates\":{\"state\":4}}") << QString();
        // Stricter than the plain candidates, where a confidence of text reads as 0.0: within
        // operatesCandidates the wrong type fails the whole call. Code that merges the two readers
        // would lose this difference.
        QTest::newRow("operates confidence of text")
            << QByteArray("{\"operatesCandidates\":{\"candidates\":[{\"name\":\"a\",\"confidence\":\"hi\"}]}}")
            << QString();
    }
    void generateFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s/generate"_s,
                     FakeResponse::text(200, reply, "application/json"));
        OnboardingWalkerApi api;
        // Each row is a 200, so the failure comes from reading the body and not from the status.
        const std::optional<QString> failure = failureText(api.generateSubstep(u"m"_s, u"s"_s));
        QVERIFY(failure);
        if (!message.isEmpty())
            QCOMPARE(*failure, message);
    }

    void operatesCandidates_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // names|hint|mode|state|canonical
        QTest::newRow("empty") << u"{}"_s << u"|OTHER|DISCOVERED|-|false"_s;
        // The text entry is skipped and the object has no name, so one candidate remains with an
        // empty name and the id k, written here as "(k)".
        QTest::newRow("text and object") << u"{\"candidates\":[\"x\",{\"canonical_id\":\"k\"}]}"_s
                                         << u"(k)|OTHER|DISCOVERED|-|false"_s;
        // Canonical depends on the discovery mode being exactly CANONICAL_PICKER. The row below
        // keeps the lower-case text as it came but is not canonical. A candidate without a
        // canonical_id is written with a dash.
        QTest::newRow("canonical") << u"{\"discovery_mode\":\"CANONICAL_PICKER\",\"state\":\"KA\","
                                      "\"candidates\":[{\"name\":\"Ward 3\"}]}"_s
                                   << u"Ward 3(-)|OTHER|CANONICAL_PICKER|KA|true"_s;
        QTest::newRow("lower case is not canonical")
            << u"{\"discovery_mode\":\"canonical_picker\"}"_s << u"|OTHER|canonical_picker|-|false"_s;
    }
    void operatesCandidates()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        const OperatesCandidates o = OperatesCandidates::fromJson(parse(json));
        QStringList names;
        for (const OperatesCandidate &c : o.candidates)
            names << c.name + u'(' + c.canonicalId.value_or(u"-"_s) + u')';
        const QString got = names.join(u',') + u'|' + o.categoryHint + u'|' + o.discoveryMode + u'|' +
                            o.state.value_or(u"-"_s) + u'|' + (o.isCanonical() ? u"true"_s : u"false"_s);
        QCOMPARE(got, expected);
        // A number for the country throws even though missing keys take defaults: absent is
        // allowed, the wrong type is not.
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, OperatesCandidates::fromJson(parse(u"{\"country\":1}"_s)));
    }

    // ---- research and module-picker calls ----

    void identityHint_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("handles"); // -1: none
        // An empty list of handles is treated as no hint at all, so callers need not tell "found
        // nothing" from "no answer".
        QTest::newRow("empty handles") << 200 << QByteArray("{\"data\":{\"handles\":[]}}") << -1;
        QTest::newRow("one handle") << 200 << QByteArray("{\"data\":{\"handles\":[{\"platform\":\"x\"}]}}") << 1;
        QTest::newRow("404") << 404 << QByteArray("{}") << -1;
        QTest::newRow("not a map") << 200 << QByteArray("[]") << -1;
        // Here a wrong type gives no hint instead of an error, unlike the state read, where it
        // fails the call. The hint is optional, and the walk can go on without it.
        QTest::newRow("wrong type") << 200 << QByteArray("{\"data\":{\"name\":5}}") << -1;
    }
    void identityHint()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, handles);
        m_backend.on(u"GET"_s, u"/onboarding/identity-hint"_s, FakeResponse::text(status, reply, "application/json"));
        OnboardingWalkerApi api;
        const std::optional<IdentityHint> hint = await(api.getIdentityHint());
        QCOMPARE(hint ? int(hint->handles.size()) : -1, handles);
        // The one handle was sent with a platform but no handle text, which reads as an empty
        // string and does not drop the entry.
        if (hint)
            QCOMPARE(hint->handles.first().handle, QString());
        // No hint is a normal answer: nothing to tell the user.
        QVERIFY(m_ui.toasts.isEmpty());
    }

    void catalogueEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected"); // status|capability|pickable|cadence
        QTest::newRow("defaults") << u"{}"_s << u"shipped|shipped|true|none"_s;
        // The wire text is kept as it came, while the capability derived from it falls to shipped.
        // Both are compared because a "beta" entry would otherwise look the same as the default.
        QTest::newRow("beta") << u"{\"status\":\"beta\"}"_s << u"beta|shipped|true|none"_s;
        QTest::newRow("coming soon") << u"{\"status\":\"coming-soon\",\"isUserPickable\":false}"_s
                                     << u"coming-soon|comingSoon|false|none"_s;
        // The list keeps its strings and drops the number 3. When the key is missing there is no
        // list at all, written as "none" in the other rows.
        QTest::newRow("cadence strings") << u"{\"cadenceOptions\":[\"real-time\",3]}"_s
                                         << u"shipped|shipped|true|real-time"_s;
    }
    void catalogueEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        // The 7 before the entry is not an object and is skipped, so the catalogue has one entry
        // whatever the row adds.
        m_backend.on(u"POST"_s, u"/onboarding/substep/module-picker/picker/generate"_s,
                     FakeResponse::text(200, (u"{\"entries\":[7,"_s + entry + u"]}"_s).toUtf8(), "application/json"));
        OnboardingWalkerApi api;
        const ModulePickerCatalog catalog = await(api.generateModulePicker());
        QCOMPARE(catalog.entries.size(), 1);
        const ModulePickerCatalogEntry &e = catalog.entries.first();
        // Like the kinds in the state test, these names are indexed by the enum's value and must
        // follow its order.
        const char *statuses[] = {"shipped", "partial", "comingSoon"};
        const QString got = e.status + u'|' + QLatin1String(statuses[int(CapabilityEntry::fromWire(e).status)]) + u'|' +
                            (e.isUserPickable ? u"true"_s : u"false"_s) + u'|' +
                            (e.cadenceOptions ? e.cadenceOptions->join(u',') : u"none"_s);
        QCOMPARE(got, expected);
    }

    void researchSections()
    {
        m_backend.on(u"GET"_s, u"/onboarding/config/substeps/research"_s,
                     FakeResponse::json(QJsonObject{{u"substeps"_s, QJsonArray{QJsonObject{{u"id"_s, u"bio"_s}},
                                                                               QJsonObject{{u"title"_s, u"x"_s}}}}}));
        OnboardingWalkerApi api;
        // The second section has no id, and that fails the whole list; the valid "bio" is not
        // returned on its own. The request was still sent, so the profession type can be checked
        // in its query afterwards.
        QVERIFY(failureText(api.listResearchSubsteps(u"FARMER"_s)));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/config/substeps/research"_s)
                     .first()
                     .queryValue(u"professionType"_s),
                 u"FARMER"_s);
        // Drops the route for the map before a list is served on the same path.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/onboarding/config/substeps/research"_s, FakeResponse::json(QJsonArray{}));
        QCOMPARE(*failureText(api.listResearchSubsteps(u"FARMER"_s)),
                 u"Unexpected GET /onboarding/config/substeps/research shape: []"_s);
    }

    // ---- the ingestion strip ----

    void ingestionPollsOnlyWhileLearning_data()
    {
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<bool>("polling");
        QTest::addColumn<bool>("shown");
        // One connector that is still learning is enough to keep polling, even beside one that is
        // done; queued counts the same way.
        QTest::newRow("learning") << QStringList{u"done"_s, u"learning"_s} << true << true;
        QTest::newRow("queued") << QStringList{u"queued"_s} << true << true;
        // Nothing is left to wait for, so polling stops, but the strip stays visible to show the
        // outcome. It hides only when there are no connectors, as in the last row.
        QTest::newRow("settled") << QStringList{u"done"_s, u"failed"_s} << false << true;
        QTest::newRow("none") << QStringList{} << false << false;
    }
    void ingestionPollsOnlyWhileLearning()
    {
        QFETCH(QStringList, states);
        QFETCH(bool, polling);
        QFETCH(bool, shown);
        // A text entry stands in the list in every row and must be ignored. In the row "none" it
        // is the only entry, and the strip still has to stay hidden.
        QJsonArray connectors{u"not a map"_s};
        for (const QString &state : states)
            connectors.append(QJsonObject{{u"connector"_s, u"gmail"_s}, {u"state"_s, state}});
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s,
                     FakeResponse::json(QJsonObject{{u"connectors"_s, connectors}}));
        QWidget window;
        auto *strip = new IngestionProgressStrip(OnboardingWalkerApi(), &window);
        window.show();
        // Waits for the first read. The drained events and the short pause after it let the strip
        // take in the answer before its polling state is checked.
        QVERIFY(QTest::qWaitFor([&] { return count(u"GET"_s, u"/onboarding/ingestion-status"_s) == 1; }));
        drainEvents();
        QTest::qWait(20);
        QCOMPARE(strip->isPolling(), polling);
        QCOMPARE(strip->isVisible(), shown);
        if (shown)
            QCOMPARE(accessible(strip)->text(QAccessible::Description), IngestionProgressStrip::messageFor([&] {
                         // The expected text is built by the strip's own function from the same
                         // states, so this checks that the message reaches assistive technology,
                         // not how it is worded. The text entry is absent here because the strip
                         // ignores it.
                         QList<IngestionConnectorStatus> list;
                         for (const QString &state : states)
                             list.append({u"gmail"_s, state, std::nullopt, QString()});
                         return list;
                     }()));
    }

    // ---- the registry ----

    void answerTypeWire_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<bool>("known");
        QTest::newRow("multi-select") << u"multi-select"_s << true;
        // The wire name is matched character by character: an underscore or a capital makes it
        // unknown, and so does an empty text.
        QTest::newRow("underscore") << u"multi_select"_s << false;
        QTest::newRow("capital") << u"Multi-select"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void answerTypeWire()
    {
        QFETCH(QString, wire);
        QFETCH(bool, known);
        if (known) {
            QCOMPARE(substepAnswerTypeFromWire(wire), SubstepAnswerType::multiSelect);
            return;
        }
        // Caught by hand because the message is compared too. It quotes the unknown value and
        // names the two places to extend, the enum and the registry.
        try {
            substepAnswerTypeFromWire(wire);
            QFAIL("no failure");
        } catch (const UnknownAnswerTypeError &e) {
            QCOMPARE(e.message(), u"Unknown answerType \""_s + wire +
                                      u"\" — extend `SubstepAnswerType` and update `SubstepRendererRegistry`."_s);
        }
    }

    void registryBuildsEachCard_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("skipped"); // what its skip commits
        const QString plain = uR"({"skipped":true})"_s;
        QTest::newRow("single") << u"single-select"_s << u"SingleSelectCard"_s << plain;
        QTest::newRow("multi") << u"multi-select"_s << u"MultiSelectCard"_s << plain;
        QTest::newRow("text") << u"text"_s << u"TextEditCard"_s << plain;
        QTest::newRow("oauth") << u"oauth"_s << u"OauthSubstepCard"_s << plain;
        QTest::newRow("file") << u"file-upload"_s << u"FileUploadCard"_s << plain;
        QTest::newRow("key") << u"api-key-paste"_s << u"ApiKeyPasteCard"_s << plain;
        // The goal skipped is still the edited goal, not accepted; no drafts leave only the skip.
        QTest::newRow("goal") << u"goal-proposal"_s << u"GoalProposalCard"_s
                              << uR"({"accepted":false,"goalSpec":{"anchorSubjectId":"","derivation":{},)"
                                 uR"("horizonKind":"ongoing","metricDirection":"higher_is_better","metricName":"",)"
                                 uR"("name":"","targetKind":"numeric","touches":[]}})"_s;
        // A skipped strategy still carries its list of accepted ids, empty here, beside the
        // skipped flag. The plain cards send the flag alone.
        QTest::newRow("strategy") << u"strategy-proposal"_s << u"StrategyProposalSubstepCard"_s
                                  << uR"({"acceptedStrategyIds":[],"skipped":true})"_s;
    }
    void registryBuildsEachCard()
    {
        QFETCH(QString, wire);
        QFETCH(QString, card);
        // The config holds only a question, so the proposal cards are built without a proposal to
        // show. That is why the goal's expected output is made of empty and default values.
        const SubstepDescriptor descriptor{u"m"_s, u"s"_s, substepAnswerTypeFromWire(wire),
                                           QJsonObject{{u"question"_s, u"Which one?"_s}}};
        QList<QJsonObject> committed;
        SubstepRendererRegistry::Built built =
            SubstepRendererRegistry::build(descriptor, [&](const SubstepResult &r) { committed << r.editedOutputs; });
        // The card is built without a parent, so the test owns it and deletes it also when a check
        // below returns early.
        std::unique_ptr<QWidget> widget(built.card);
        QVERIFY(!built.error);
        // The class name from the meta-object includes the namespaces, so this checks the concrete
        // card behind the answer type, not merely that some card was built.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), u"solmek::substeps::"_s + card);
        auto *c = qobject_cast<SubstepCard *>(widget.get());
        QVERIFY(c);
        QCOMPARE(c->descriptor().answerType, descriptor.answerType);
        QCOMPARE(c->questionLabel()->text(), u"Which one?"_s);
        QFETCH(QString, skipped);
        widget->show();
        // The card's own skip: the shared one, the goal view's, or the lone Continue without drafts.
        QAbstractButton *skip = shown(widget.get(), u"Skip for now"_s);
        // A strategy card without drafts offers only Continue, which then acts as its skip. The
        // fallback is tried only when no visible "Skip for now" was found.
        if (!skip)
            skip = shown(widget.get(), u"Continue"_s);
        QVERIFY(skip);
        QTest::mouseClick(skip, Qt::LeftButton);
        // The second click must have no effect: a card hands in its result once, so an impatient
        // double press cannot commit a substep twice.
        QTest::mouseClick(skip, Qt::LeftButton);
        QCOMPARE(committed.size(), 1);
        QCOMPARE(compact(committed.first()), skipped);
    }

    void registryWithoutBuilderGivesItsMessage()
    {
        const SubstepDescriptor descriptor{u"m"_s, u"s9"_s, SubstepAnswerType::oauth, {}};
        // An empty set of builders leads to a message instead of a card, not to an exception. The
        // message names the answer type and the substep id, here s9.
        const SubstepRendererRegistry::Built built = SubstepRendererRegistry::buildFrom({}, descriptor, {});
        QVERIFY(!built.card);
        QCOMPARE(built.error.value_or(QString()),
                 u"No renderer registered for answerType=SubstepAnswerType.oauth (substep=s9)."_s);
    }

    // ---- the walker page ----

    void noSubstepCompletesOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("summary");
        QTest::newRow("completed") << 200 << true;
        QTest::newRow("server error") << 500 << false;
    }
    void noSubstepCompletesOnce()
    {
        QFETCH(int, status);
        QFETCH(bool, summary);
        // There is no currentSubstep, which the walker takes as the end of the walk: it posts the
        // completion itself, without a press.
        serveState(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 5}, {u"total"_s, 5}}}});
        m_backend.on(u"POST"_s, u"/onboarding/complete"_s,
                     FakeResponse::json(status, QJsonObject{{u"mandatesCount"_s, 3}}));
        WalkerWindow w;
        QVERIFY(QTest::qWaitFor([&] { return !m_ui.locations.isEmpty(); }));
        // Draining the events before counting gives a second completion the chance to show up in
        // the counts below.
        drainEvents();
        QCOMPARE(m_ui.locations, QStringList{u"/onboarding/complete"_s});
        QCOMPARE(count(u"POST"_s, u"/onboarding/complete"_s), 1);
        // The walker goes to the completion page whether or not the post succeeded. What differs
        // is the extra: a WalkerCompletion after the 200, something else after the 500. The type
        // is checked first, because value() would otherwise return a default-made summary.
        const std::optional<WalkerCompletion> completion =
            m_ui.extras.first().metaType() == QMetaType::fromType<WalkerCompletion>()
                ? std::optional(m_ui.extras.first().value<WalkerCompletion>())
                : std::nullopt;
        QCOMPARE(bool(completion), summary);
        if (completion)
            QCOMPARE(completion->mandatesCount, 3);
    }

    void metaSubsteps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("moduleId");
        QTest::addColumn<QString>("route"); // empty: the introduction
        QTest::newRow("goal proposal") << u"meta"_s << u"goal-proposal"_s << u"/onboarding/goals"_s;
        QTest::newRow("connect") << u"meta"_s << u"connect"_s << u"/onboarding/connect"_s;
        // The module id is matched with its case, so "Connect" is not the connect step. A meta
        // substep with an unknown module id shows the introduction on the walker itself and goes
        // nowhere.
        QTest::newRow("Connect is another module") << u"meta"_s << u"Connect"_s << QString();
        // For the kind research the kind alone decides the route; the module id is not looked at.
        QTest::newRow("research") << u"research"_s << u"anything"_s << u"/onboarding/research"_s;
    }
    void metaSubsteps()
    {
        QFETCH(QString, kind);
        QFETCH(QString, moduleId);
        QFETCH(QString, route);
        serveState(stateWith(substep(kind, moduleId)));
        m_backend.on(u"PUT"_s, u"/onboarding/step/introduction"_s, FakeResponse::json(QJsonObject{}));
        auto w = openWalker();
        QVERIFY(w);
        if (!route.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return !m_ui.locations.isEmpty(); }));
            QCOMPARE(m_ui.locations, QStringList{route});
            return;
        }
        // The introduction rows expect that nothing happens, which cannot be waited for. The pause
        // gives an unwanted navigation time to occur before the check.
        QTest::qWait(20);
        QVERIFY(m_ui.locations.isEmpty());
        QVERIFY(labelTexts(w->page).contains(u"Introduction"_s));
        QAbstractButton *go = shown(w->page, u"Let's go"_s);
        QVERIFY(go);
        QCOMPARE(accessible(go)->text(QAccessible::Name), u"Let's go"_s);
        QCOMPARE(accessible(go)->role(), QAccessible::Button);
        // Pressed the way assistive technology presses it.
        accessible(go)->actionInterface()->doAction(accessible(go)->actionInterface()->actionNames().first());
        // The second read shows that the walker moved on after the mark was saved. The fixed reply
        // brings the introduction back, so the title cannot tell.
        QVERIFY(QTest::qWaitFor([&] { return count(u"GET"_s, u"/onboarding/state"_s) == 2; }));
        const QList<FakeRequest> marks = m_backend.requestsTo(u"PUT"_s, u"/onboarding/step/introduction"_s);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(compact(marks.first().jsonObject()), u"{\"introductionStatus\":\"COMPLETED\"}"_s);
    }

    void moduleCardTakesTheInnerConfig_data()
    {
        QTest::addColumn<QString>("innerType");
        QTest::addColumn<QString>("card");
        QTest::newRow("inner type wins") << u"oauth"_s << u"OauthSubstepCard"_s;
        // An empty inner type does not replace the outer "text", so the text card is built. The
        // rest of the inner config still counts: both rows expect the card to hold the inner map.
        QTest::newRow("empty inner type keeps the outer") << QString() << u"TextEditCard"_s;
    }
    void moduleCardTakesTheInnerConfig()
    {
        QFETCH(QString, innerType);
        QFETCH(QString, card);
        // The map sits two levels down, as config.config of the substep. The walker must unwrap
        // it, since the card's descriptor is compared with this inner map and not with its
        // wrapper.
        const QJsonObject inner{{u"answerType"_s, innerType}, {u"provider"_s, u"x"_s}};
        serveState(stateWith(substep(u"module"_s, u"m"_s,
                                     {{u"answerType"_s, u"text"_s},
                                      {u"title"_s, u"Connect your inbox"_s},
                                      {u"config"_s, QJsonObject{{u"config"_s, inner}}}})));
        auto w = openWalker();
        QVERIFY(w);
        showPending();
        SubstepCard *shownCard = nullptr;
        // Cards are looked up by visibility because the page may hold more than the one on screen.
        for (SubstepCard *c : w->page->findChildren<SubstepCard *>()) {
            if (c->isVisible())
                shownCard = c;
        }
        QVERIFY(shownCard);
        QCOMPARE(shownCard->objectName(), card);
        QCOMPARE(shownCard->descriptor().config, inner);
        QVERIFY(labelTexts(w->page).contains(u"Connect your inbox"_s));
    }

    // A pasted key goes out in the commit body only: the request log masks it, also past the
    // log's cut of long bodies.
    void pastedKeyStaysOutOfTheLog()
    {
        // The ten-character prefix and 290 more characters make a key of 300. The checks below
        // search for the prefix alone, so a key that was cut short in the log would be found as
        // well.
        const QString key = u"shop_live_"_s + QString(290, u'k');
        serveState(stateWith(substep(u"module"_s, u"shop"_s,
                                     {{u"answerType"_s, u"api-key-paste"_s},
                                      {u"config"_s, QJsonObject{{u"question"_s, u"Your shop's key"_s}}}})));
        m_backend.on(u"POST"_s, u"/onboarding/substep/shop/s1/commit"_s, FakeResponse::json(QJsonObject{}));
        auto w = openWalker();
        QVERIFY(w);
        showPending();
        auto *field = w->page->findChild<QLineEdit *>(u"api-key-field"_s);
        QVERIFY(field && field->isVisible());
        field->setFocus();
        field->setText(key);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(count(u"POST"_s, u"/onboarding/substep/shop/s1/commit"_s), 1);
        const FakeRequest commit = m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/shop/s1/commit"_s).first();
        // Shows that the key really was sent. Without this, its absence from the log would prove
        // nothing.
        QVERIFY(commit.body.contains(key.toUtf8()));
        // Log lines may still be buffered, so they are written out before the file is read.
        QVERIFY(FileLogger::flush());
        QFile log(FileLogger::logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // The request itself must be in the log; only then does the missing key mean that it was
        // masked and not that nothing was logged.
        QVERIFY(text.contains("/onboarding/substep/shop/s1/commit"));
        QVERIFY(!text.contains("shop_live_"));
        for (const ToastRequest &toast : m_ui.toasts)
            QVERIFY(!toast.title.contains(u"shop_live_"_s) &&
                    !toast.message.value_or(QString()).contains(u"shop_live_"_s));
    }

    void unknownAnswerTypeShowsTheBanner()
    {
        serveState(stateWith(substep(u"module"_s, u"m"_s, {{u"answerType"_s, u"slider"_s}})));
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s1/commit"_s, FakeResponse::json(QJsonObject{}));
        // Must be announced before the walker opens, because the message is written while the page
        // builds the substep. Qt Test also fails the test if the message does not come.
        QTest::ignoreMessage(QtDebugMsg, "[OnboardingWalker] Unknown answerType \"slider\" (module=m, substep=s1). "
                                         "Add it to SubstepAnswerType + SubstepRendererRegistry.");
        auto w = openWalker();
        QVERIFY(w);
        QVERIFY(labelTexts(w->page).contains(u"This step needs an update."_s));
        QAbstractButton *skip = shown(w->page, u"Skip for now"_s);
        QVERIFY(skip);
        QCOMPARE(accessible(skip)->text(QAccessible::Name), u"Skip for now"_s);
        QTest::mouseClick(skip, Qt::LeftButton);
        // Skipping from the banner saves the substep as skipped and reads on, so a step this
        // client cannot show does not hold up the walk.
        QVERIFY(QTest::qWaitFor([&] { return count(u"GET"_s, u"/onboarding/state"_s) == 2; }));
        const QList<FakeRequest> commits = m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/m/s1/commit"_s);
        QCOMPARE(commits.size(), 1);
        QCOMPARE(compact(commits.first().jsonObject()), u"{\"editedOutputs\":{\"skipped\":true}}"_s);
    }

    void inferenceAsksForOneReview()
    {
        serveState(stateWith(substep(u"module"_s, u"m"_s, {{u"title"_s, u"Your goals"_s}})));
        // Three inferences, of which one asks for a review. The second has the text "yes" where
        // only a true counts, and the third has a number as its goal id; both are passed over
        // without failing the commit.
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s1/commit"_s,
                     FakeResponse::text(200,
                                        "{\"categoryInferences\":[{\"goalId\":\"g1\",\"category\":\"growth\","
                                        "\"needsConfirmation\":true},{\"goalId\":\"g2\",\"category\":\"INTEL\","
                                        "\"needsConfirmation\":\"yes\"},{\"goalId\":7,\"category\":\"INTEL\","
                                        "\"needsConfirmation\":true}]}",
                                        "application/json"));
        m_backend.on(u"PATCH"_s, u"/goals/g1"_s, FakeResponse::json(QJsonObject{}));
        auto w = openWalker();
        QVERIFY(w);
        QAbstractButton *skip = shown(w->page, u"Skip for now"_s);
        QVERIFY(skip);
        QTest::mouseClick(skip, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !w->page->pendingCategoryReviews().isEmpty(); }));
        const QList<PendingCategoryReview> reviews = w->page->pendingCategoryReviews();
        QCOMPARE(reviews.size(), 1);
        // The category came as "growth" and is stored in upper case, the form in which categories
        // are sent back. The reply had no goal name and no confidence, so the review falls back to
        // "this Goal" and 0.0.
        QCOMPARE(reviews.first().category, u"GROWTH"_s);
        QCOMPARE(reviews.first().goalName, u"this Goal"_s);
        QCOMPARE(reviews.first().confidence, 0.0);
        // The substep's title stays on screen while the review is open; the walker has not read on
        // yet.
        QVERIFY(labelTexts(w->page).contains(u"Your goals"_s));

        // Another category is saved first, then the walker reads on.
        QAbstractButton *intel = shown(w->page, u"Intel — stay informed on a space"_s);
        QVERIFY(intel);
        // Offers a chip for each known category. The accessible name is compared by its start,
        // because the recommended chip has words added after the label.
        for (const auto &[value, label] : CategoryReviewPanel::categories()) {
            QAbstractButton *chip = shown(w->page, label);
            QVERIFY(chip);
            // The inferred one is named as recommended.
            QVERIFY(accessible(chip)->text(QAccessible::Name).startsWith(label));
        }
        QTest::mouseClick(intel, Qt::LeftButton);
        QTest::mouseClick(shown(w->page, u"Continue"_s), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return count(u"GET"_s, u"/onboarding/state"_s) == 2; }));
        const QList<FakeRequest> patches = m_backend.requestsTo(u"PATCH"_s, u"/goals/g1"_s);
        // One save, with the category that was picked and not the inferred one. It is only sent
        // because the choice differs from the inference.
        QCOMPARE(patches.size(), 1);
        QCOMPARE(compact(patches.first().jsonObject()), u"{\"category\":\"INTEL\"}"_s);
    }

    void backHidesTheButtonUntilTheNextRead()
    {
        serveState(stateWith(substep(u"module"_s, u"m"_s)));
        // A 204 means that there is nothing further back. The walker then hides the button and
        // keeps the current card.
        m_backend.on(u"POST"_s, u"/onboarding/walker/back"_s, FakeResponse::empty(204));
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s1/commit"_s, FakeResponse::json(QJsonObject{}));
        auto w = openWalker();
        QVERIFY(w);
        QVERIFY(w->back()->isVisible());
        QTest::mouseClick(w->back(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !w->page->canGoBack(); }));
        QVERIFY(!w->back()->isVisible());
        // Still the first read: a back that did not move has changed nothing, so the state is not
        // read again.
        QCOMPARE(count(u"GET"_s, u"/onboarding/state"_s), 1);
        QTest::mouseClick(shown(w->page, u"Skip for now"_s), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return count(u"GET"_s, u"/onboarding/state"_s) == 2 && !w->page->isLoading(); }));
        // Going forward brings the button back. After the commit and the second read there is
        // again a step that one could return to.
        QVERIFY(w->page->canGoBack());
        QVERIFY(w->back()->isVisible());
    }

    void aKeyboardAnswerHandsTheFocusToTheNextCard()
    {
        // The backend keeps the two route functions, which therefore share the flag through a
        // shared_ptr copy and not through a reference to a local of this test.
        auto committed = std::make_shared<bool>(false);
        // Answers with module m until the commit has arrived and with m2 after it, so the second
        // read really builds a new card for the focus to move to.
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, [committed](const FakeRequest &) {
            return FakeResponse::json(stateWith(substep(u"module"_s, *committed ? u"m2"_s : u"m"_s)));
        });
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s1/commit"_s, [committed](const FakeRequest &) {
            *committed = true;
            return FakeResponse::json(QJsonObject{});
        });
        auto w = openWalker();
        QVERIFY(w);
        // Keyboard focus is given only in an active window; without this wait the focus checks
        // could fail for reasons outside the walker.
        QVERIFY(QTest::qWaitForWindowActive(&w->window));
        QAbstractButton *skip = shown(w->page, u"Skip for now"_s);
        QVERIFY(skip);
        // The button gets the focus as by Tab and is pressed with Space, so the answer counts as
        // given by keyboard and the focus is expected to follow.
        skip->setFocus(Qt::TabFocusReason);
        QTest::keyClick(skip, Qt::Key_Space);
        QVERIFY(QTest::qWaitFor([&] { return count(u"GET"_s, u"/onboarding/state"_s) == 2 && !w->page->isLoading(); }));
        // The next card's first control, not the title bar's back button.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != w->back() &&
                    w->page->findChild<QWidget *>(u"walkerSubstep"_s) &&
                    w->page->findChild<QWidget *>(u"walkerSubstep"_s)->isAncestorOf(QApplication::focusWidget()));
    }

    void backWhileReadingSendsNothing()
    {
        m_backend.on(u"GET"_s, u"/onboarding/state"_s,
                     FakeResponse::json(stateWith(substep(u"module"_s, u"m"_s))).withDelay(300));
        m_backend.on(u"POST"_s, u"/onboarding/walker/back"_s, FakeResponse::empty(204));
        WalkerWindow w;
        // The reply is held back for 300 ms, and both ways of going back, the button and Alt+Left,
        // are tried within that time.
        QVERIFY(QTest::qWaitFor([&] { return w.page->isLoading(); }));
        QTest::mouseClick(w.back(), Qt::LeftButton);
        QTest::keyClick(w.page, Qt::Key_Left, Qt::AltModifier);
        // The check waits until the read is over, so a back that was merely put off until then
        // would be counted too.
        QVERIFY(QTest::qWaitFor([&] { return !w.page->isLoading(); }));
        QCOMPARE(count(u"POST"_s, u"/onboarding/walker/back"_s), 0);
        QVERIFY(w.page->isVisible());
    }

    void failuresShowTheErrorView_data()
    {
        QTest::addColumn<bool>("commitFails");
        QTest::addColumn<QString>("message");
        // A read that fails shows the reader's own message, while a failed commit shows a fixed
        // sentence that tells the person what to do.
        QTest::newRow("reply of the wrong shape") << false << u"Unexpected GET /onboarding/state shape: [\"x\"]"_s;
        QTest::newRow("commit failed") << true << u"Could not save your changes. Tap Retry to try again."_s;
    }
    void failuresShowTheErrorView()
    {
        QFETCH(bool, commitFails);
        QFETCH(QString, message);
        if (commitFails)
            serveState(stateWith(substep(u"module"_s, u"m"_s)));
        else
            serveState(QJsonArray{u"x"_s});
        m_backend.on(u"POST"_s, u"/onboarding/substep/m/s1/commit"_s, FakeResponse::json(500, QJsonObject{}));
        auto w = openWalker();
        QVERIFY(w);
        if (commitFails) {
            QTest::mouseClick(shown(w->page, u"Skip for now"_s), Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return w->page->error().has_value(); }));
        }
        QCOMPARE(w->page->error().value_or(QString()), message);
        const QStringList texts = labelTexts(w->page);
        QVERIFY(texts.contains(u"Something stalled."_s));
        QVERIFY(texts.contains(message));
        QAbstractButton *retry = shown(w->page, u"Retry"_s);
        QVERIFY(retry);
        QCOMPARE(accessible(retry)->text(QAccessible::Name), u"Retry"_s);
        QTest::mouseClick(retry, Qt::LeftButton);
        // Retry reads the state again in both rows, which makes two reads. After a failed commit
        // the person answers the card anew, since the backend decides where the walk stands.
        QVERIFY(QTest::qWaitFor([&] { return count(u"GET"_s, u"/onboarding/state"_s) == 2 && !w->page->isLoading(); }));
        // The failed answer is not sent again.
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/m/s1/commit"_s), commitFails ? 1 : 0);
    }

    // ---- the devbackend's new account ----

    // Signed in as the new account, the client's own start opens the walker; the person answers
    // each substep with the walker's and the connect pages' controls, steps back once, and ends
    // on the dashboard; the account then reads onboarded, and a reset starts the walk over.
    void newAccountWalksToTheDashboard()
    {
        const QDir fixtures(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES));
        DemoAccounts accounts;
        // The order of the files matters: the new account is loaded second and is taken as
        // accounts.at(1) below.
        for (const QString &file : {u"demo_account.json"_s, u"new_account.json"_s}) {
            QString error;
            const auto account = DemoAccount::load(fixtures.filePath(file), &error);
            QVERIFY2(account, qPrintable(error));
            accounts.accounts.append(*account);
        }
        accounts.installRoutes(u"auth"_s, m_backend);
        accounts.installRoutes(u"api"_s, m_backend);
        // Works on the same walks as the account routes above, so an answer given on a connect
        // page also moves the state that the walker reads.
        installOnboardingConnectRoutes(m_backend, {}, accounts.walks());
        // Signing in as the new account replaces the tokens the other tests rely on. The guard
        // puts them back on every way out, also when a check returns early.
        const auto restoreTokens = qScopeGuard([] { storeTokens(u"access"_s, u"refresh"_s, anHourFromNow()); });
        AuthService &auth = AuthService::instance();
        const DemoAccount &fresh = accounts.accounts.at(1);
        QCOMPARE(await(auth.signInWithEmail(fresh.email, fresh.password)).onboardingStatus, u"PENDING"_s);
        const std::optional<SessionContext> session = await(auth.fetchSessionContext());
        QVERIFY(session);

        RoutedWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.host));
        // Takes the same path as the client after a sign-in: the session decides where the person
        // lands, and the test does not name the welcome page itself.
        await(PostAuthNavigation::handlePostAuth(w.router->currentPage(), *session));
        // Nothing done yet: the entry sends the person to the welcome, prefilled with the name.
        QTRY_VERIFY(w.page<OnboardingWelcomePage>() && !w.page<OnboardingWelcomePage>()->isLoading());
        auto *welcome = w.page<OnboardingWelcomePage>();
        QCOMPARE(welcome->introText(), u"Maya Okafor - "_s);
        // Nothing saved yet is no failed read.
        QVERIFY(!welcome->prefillFailed());
        QCOMPARE(welcome->connected().contains(u"twitter"_s), true);
        QCOMPARE(welcome->connected().contains(u"linkedin"_s), false);
        // The prefilled name alone is not an introduction; Continue stays disabled until the
        // person has typed something.
        QVERIFY(!welcome->continueButton()->isEnabled());
        // Moves the cursor behind the prefilled name, so the typed words follow it instead of
        // landing in front.
        welcome->introField()->textEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(welcome->introField()->editor(), u"I bake for cafes in Leith"_s);
        press(welcome->continueButton());
        QTRY_VERIFY(w.page<OnboardingPersonaPickPage>());
        auto *pick = w.page<OnboardingPersonaPickPage>();
        press(pick->typeTile(OnboardingPersonaPickPage::AccountType::business));
        // The role tiles belong to the chosen account type, and the business name field to the
        // chosen role, so each is waited for before it is used.
        QTRY_VERIFY(pick->roleTile(u"restaurant-chain"_s));
        press(pick->roleTile(u"restaurant-chain"_s));
        QTRY_VERIFY(pick->businessNameField());
        QTest::keyClicks(pick->businessNameField()->editor(), u"Harbour Bakery"_s);
        press(pick->continueButton());
        // The welcome's save moved the walk past its introduction.
        QTRY_VERIFY(w.walkerShowing(u"Who buys from you most?"_s));
        // The pick is kept in two forms: the provider in the root scope holds the tile's id, while
        // the saved profile below holds the profession type derived from it, RESTAURANT_OWNER.
        QCOMPARE(w.scope.verticalOnboarding().state().selections.value(u"role"_s), u"restaurant-chain"_s);
        const std::optional<QJsonObject> profile = await(UserService::fetchUserProfile());
        QVERIFY(profile);
        QCOMPARE(profile->value(u"professionType"_s).toString(), u"RESTAURANT_OWNER"_s);
        QCOMPARE(profile->value(u"businessName"_s).toString(), u"Harbour Bakery"_s);
        // Back returns to the introduction, which leads on again.
        press(w.page<OnboardingWalkerPage>()->shell()->topBar()->backButton());
        // The title carries the business name typed on the persona page, so it also shows that the
        // walk's texts are filled from the saved profile.
        QTRY_VERIFY(w.walkerShowing(u"Let's set up Harbour Bakery"_s));
        press(shown(w.page<OnboardingWalkerPage>(), u"Let's go"_s));

        // Each card answered with its own controls; the unsupported provider and the file are skipped.
        const auto walker = [&] { return w.page<OnboardingWalkerPage>(); };
        QTRY_VERIFY(w.walkerShowing(u"Who buys from you most?"_s));
        press(shown(walker(), u"Continue"_s)); // the default is picked
        QTRY_VERIFY(w.walkerShowing(u"Where do people find you?"_s));
        QVERIFY(!shown(walker(), u"Continue"_s)->isEnabled()); // a minimum of three
        for (const QString &channel : {u"Markets"_s, u"Instagram"_s, u"Word of mouth"_s})
            press(shown(walker(), channel));
        press(shown(walker(), u"Continue"_s));
        QTRY_VERIFY(w.walkerShowing(u"How do you sound?"_s));
        auto *voice = walker()->findChild<QuestionCard *>(u"text-edit-tone"_s);
        QVERIFY(voice);
        voice->textField()->editor()->setFocus();
        QTest::keyClicks(voice->textField()->editor(), u"Warm and a little cheeky."_s);
        press(shown(walker(), u"Continue"_s));
        // The research substep opens its page: who this is, then the sections; the one that
        // fails is retried, and Continue commits every section.
        QTRY_VERIFY(w.page<OnboardingResearchPage>() &&
                    w.page<OnboardingResearchPage>()->view() == OnboardingResearchPage::View::identity);
        // Asks the router on each call, so the conditions below look at the page that is current
        // then.
        const auto research = [&] { return w.page<OnboardingResearchPage>(); };
        press(shown(research(), u"Yes, that's me"_s));
        // The section "work" fails on its first load. Its own retry button loads it again, and all
        // three sections must be ready before Continue is pressed.
        QTRY_COMPARE(research()->sectionStatus(u"work"_s), ResearchSectionState::Status::error);
        press(research()->sectionCard(u"work"_s)->findChild<QAbstractButton *>(u"sectionRetry"_s));
        QTRY_VERIFY(research()->sectionStatus(u"background"_s) == ResearchSectionState::Status::ready &&
                    research()->sectionStatus(u"work"_s) == ResearchSectionState::Status::ready &&
                    research()->sectionStatus(u"online"_s) == ResearchSectionState::Status::ready);
        // The second section's first save fails: said above Continue, and the second press
        // saves every section.
        press(research()->continueButton());
        QTRY_VERIFY(research()->commitError());
        press(research()->continueButton());
        // The picker opens with the catalogue's defaults ticked; its first save fails, and the
        // person's second press goes on to the walker.
        QTRY_VERIFY(w.page<ModulePickerPage>() && !w.page<ModulePickerPage>()->card()->isLoading());
        auto *picker = w.page<ModulePickerPage>();
        // One entry is shown but cannot be changed, and another has no row at all. Both still
        // belong to the picked modules, as the committed list near the end of this test shows.
        QVERIFY(picker->card()->row(u"video-shorts"_s)->check()->isEntryDisabled());
        QVERIFY(!picker->card()->row(u"inbox-triage"_s));
        press(picker->card()->continueButton());
        QTRY_COMPARE(m_ui.toastsTitled(ModulePickerPage::failedText()), 1);
        // The failed save must be over before the second press, which otherwise would meet a
        // picker that is still busy.
        QTRY_VERIFY(!picker->isCommitting());
        press(picker->card()->continueButton());
        // The team invites: a malformed address is caught before anything is sent, the first send
        // fails once and keeps the row, the second goes on to the walker.
        QTRY_VERIFY(w.page<TeamInvitesPage>());
        TeamInvitesCard *invites = w.page<TeamInvitesPage>()->card();
        QLineEdit *address = invites->rows().first()->emailField();
        address->setFocus();
        QTest::keyClicks(address, u"sam@harbourbakery"_s);
        press(invites->sendButton());
        // Checked straight after the press, without waiting, because the address is judged on the
        // client. The later count of two posts, one failed and one saved, confirms that this press
        // sent nothing.
        QCOMPARE(invites->rows().first()->error(), TeamInvitesCard::malformedText());
        QTest::keyClicks(address, u".test"_s);
        press(invites->sendButton());
        QTRY_COMPARE(invites->cardError(), TeamInvitesCard::saveFailedText());
        // The failed send leaves the typed address in its row, so the person need not enter it
        // again.
        QCOMPARE(address->text(), u"sam@harbourbakery.test"_s);
        press(invites->sendButton());
        QTRY_VERIFY(w.walkerShowing(u"Your LinkedIn page"_s));
        press(shown(walker(), u"Connect"_s));
        press(shown(walker(), u"I've connected LinkedIn"_s));
        QTRY_VERIFY(w.walkerShowing(u"Your short videos"_s));
        QVERIFY(labelTexts(walker()).contains(u"Unsupported provider: tiktok"_s));
        press(shown(walker(), u"Skip for now"_s));
        QTRY_VERIFY(w.walkerShowing(u"Your price list"_s));
        QVERIFY(labelTexts(walker()).contains(u"Accepted formats: csv, xlsx"_s));
        press(shown(walker(), u"Skip for now"_s));
        QTRY_VERIFY(w.walkerShowing(u"Your online shop"_s));
        auto *key = walker()->findChild<QLineEdit *>(u"api-key-field"_s);
        QVERIFY(key);
        key->setFocus();
        QTest::keyClicks(key, u"shop_live_5f2a91"_s);
        press(shown(walker(), u"Save"_s));
        QTRY_VERIFY(w.walkerShowing(u"What should I work towards?"_s));
        auto *goal = walker()->findChild<substeps::GoalProposalCard *>();
        QVERIFY(goal);
        // The card opens with the proposal already filled in. Skipping it commits this goal as not
        // accepted instead of dropping it, which is checked on the sent outputs below.
        QCOMPARE(goal->view()->nameField()->text(), u"Sell 600 spring plates in the launch week"_s);
        press(shown(walker(), u"Skip for now"_s));
        // The goals' reply asks about two inferred categories: another one is saved for the
        // first, the second keeps its own.
        QTRY_COMPARE(w.page<OnboardingWalkerPage>()->pendingCategoryReviews().size(), 2);
        QTRY_VERIFY(labelTexts(walker()).contains(u"Review 1 of 2"_s));
        press(shown(w.page<OnboardingWalkerPage>(), u"Vigilance — watch reviews, mentions, signals"_s));
        press(shown(w.page<OnboardingWalkerPage>(), u"Continue"_s));
        QTRY_VERIFY(labelTexts(walker()).contains(u"Review 2 of 2"_s));
        // The second review names its own category, so the first answer has not been carried over
        // to it.
        QVERIFY(labelTexts(walker()).contains(u"I tagged this as REPORTING."_s));
        press(shown(w.page<OnboardingWalkerPage>(), u"Use default"_s));
        QTRY_VERIFY(w.walkerShowing(u"How I'd go about it"_s));
        press(shown(w.page<OnboardingWalkerPage>(), u"Skip for now"_s));
        // An answer type the client has no card for: the banner skips it.
        QTRY_VERIFY(w.walkerShowing(u"Your monthly ad budget"_s));
        QVERIFY(w.page<OnboardingWalkerPage>()->findChild<QWidget *>(u"unknownSubstepBanner"_s));
        press(shown(w.page<OnboardingWalkerPage>(), u"Skip for now"_s));

        // Each connect page commits and lands on the walker, which sends the person on.
        QTRY_VERIFY(w.page<OnboardingConnectPage>() && !w.page<OnboardingConnectPage>()->isLoading());
        // Skipping on a connect page is an answer as well: it commits its substep, which is why
        // both connect paths appear in the list of commits below.
        press(w.page<OnboardingConnectPage>()->findChild<QAbstractButton *>(u"skipButton"_s));
        QTRY_VERIFY(w.page<OnboardingConditionalConnectPage>() &&
                    !w.page<OnboardingConditionalConnectPage>()->isLoading());
        press(w.page<OnboardingConditionalConnectPage>()->findChild<QAbstractButton *>(u"skipButton"_s));
        QTRY_VERIFY(w.page<OnboardingConnectionPlanPage>() && !w.page<OnboardingConnectionPlanPage>()->isLoading());
        press(w.page<OnboardingConnectionPlanPage>()->findChild<QAbstractButton *>(u"continueButton"_s));
        QTRY_VERIFY(w.page<OnboardingCompletePage>());
        auto *complete = w.page<OnboardingCompletePage>();
        QCOMPARE(complete->heroLineLabel()->text(), u"Your first morning report is set for tomorrow at 8:00 AM."_s);
        QStringList values;
        for (QLabel *value : complete->findChildren<QLabel *>(u"summaryValue"_s))
            values << value->text();
        // The five summary figures in their order on the page, compared as the texts a person
        // reads.
        QCOMPARE(values, (QStringList{u"3"_s, u"2"_s, u"3"_s, u"4"_s, u"2"_s}));
        QVERIFY(labelTexts(complete).contains(u"growth · vigilance · reporting"_s));
        press(shown(w.page<OnboardingCompletePage>(), u"Open dashboard"_s));
        QTRY_COMPARE(w.router->location(), u"/dashboard"_s);

        // Every substep was answered once: none came round again.
        QCOMPARE(count(u"POST"_s, u"/onboarding/complete"_s), 1);
        // The welcome's, the persona pick's and the walker's introduction after Back.
        QCOMPARE(count(u"PUT"_s, u"/onboarding/step/introduction"_s), 3);
        // The first save failed and the second went through; the same holds for the invites on the
        // next line.
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/module-picker/picker/commit"_s), 2);
        QCOMPARE(count(u"POST"_s, u"/onboarding/team-invites"_s), 2);
        QCOMPARE(compact(m_backend.requestsTo(u"POST"_s, u"/onboarding/team-invites"_s).last().jsonObject()),
                 uR"({"invites":[{"email":"sam@harbourbakery.test","moduleIds":[],"role":"EDITOR"}]})"_s);
        // Exactly one commit for each of these paths. The research sections "background" and
        // "work" are checked apart because they were saved twice.
        for (const QString &path :
             {u"audience/main-audience"_s, u"channels/pick"_s, u"voice/tone"_s, u"research/online"_s,
              u"linkedin/connect"_s, u"short-video/connect"_s, u"price-list/upload"_s, u"shop/api-key"_s,
              u"goals/proposal"_s, u"strategy/proposal"_s, u"budget/monthly"_s, u"connect/connect"_s,
              u"conditional-connect/pick"_s}) {
            const QList<FakeRequest> commits =
                m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/"_s + path + u"/commit"_s);
            QVERIFY2(commits.size() == 1, qPrintable(path));
        }
        // Saved again after the failed second section.
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/research/background/commit"_s), 2);
        // Sections are saved one after the other, and a failure stops the rest. The first press
        // saved "background", failed at "work" and never reached "online"; the second press saved
        // all three. That gives 2, 2 and 1 commits.
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/research/work/commit"_s), 2);
        // Reads the first commit of a path, which is enough for paths committed once. The picker's
        // first commit failed, so its check below takes the last one. The text has sorted keys, so
        // the literals are alphabetical.
        const auto outputsOf = [&](const QString &path) {
            const QJsonObject body =
                m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/"_s + path + u"/commit"_s).first().jsonObject();
            return compact(body.value(u"editedOutputs"_s).toObject());
        };
        QCOMPARE(outputsOf(u"audience/main-audience"_s), uR"({"picked":"Cafes and restaurants"})"_s);
        QCOMPARE(outputsOf(u"channels/pick"_s), uR"({"picked":["Markets","Instagram","Word of mouth"]})"_s);
        QCOMPARE(outputsOf(u"voice/tone"_s), uR"({"text":"Warm and a little cheeky."})"_s);
        QCOMPARE(outputsOf(u"linkedin/connect"_s), uR"({"connected":true,"provider":"LinkedIn"})"_s);
        // The connect answer's keys go out in their given order.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/linkedin/connect/commit"_s).first().body,
                 QByteArray(R"({"editedOutputs":{"provider":"LinkedIn","connected":true}})"));
        QCOMPARE(outputsOf(u"shop/api-key"_s), uR"({"apiKey":"shop_live_5f2a91"})"_s);
        // Parsed again so that only the fields that matter are compared: not accepted, the tree it
        // came from, and the target of 600 that the proposal's name also states.
        const QJsonObject goalOutputs = parse(outputsOf(u"goals/proposal"_s));
        QCOMPARE(goalOutputs.value(u"accepted"_s), QJsonValue(false));
        QCOMPARE(goalOutputs.value(u"treeId"_s).toString(), u"tree-spring-launch"_s);
        QCOMPARE(goalOutputs.value(u"goalSpec"_s).toObject().value(u"targetValue"_s).toDouble(), 600.0);
        QCOMPARE(outputsOf(u"strategy/proposal"_s), uR"({"acceptedStrategyIds":[],"skipped":true})"_s);
        QCOMPARE(compact(m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/module-picker/picker/commit"_s)
                             .last()
                             .jsonObject()),
                 uR"({"editedOutputs":{"picked":["mentions-watch","video-shorts","social-posting","inbox-triage",)"
                 uR"("invoice-watch"]}})"_s);
        QCOMPARE(
            outputsOf(u"research/work"_s),
            uR"({"pickedCandidates":["Sourdough, rye and seasonal pastries","Wholesale to about a dozen cafes"]})"_s);
        // The walker's inline card was on screen for a frame only: it asked for nothing.
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/research/about-you/generate"_s), 0);
        QCOMPARE(count(u"POST"_s, u"/onboarding/connection-plan/ack"_s), 1);
        const QList<FakeRequest> patches = m_backend.requestsTo(u"PATCH"_s, u"/goals/goal-spring-plates"_s);
        // The reviewed goal was saved once, with the category picked in the first review.
        QCOMPARE(patches.size(), 1);
        QCOMPARE(compact(patches.first().jsonObject()), u"{\"category\":\"VIGILANCE\"}"_s);
        // The session is fetched anew, because the one from the sign-in still describes an account
        // that has not been onboarded.
        const std::optional<SessionContext> onboarded = await(auth.fetchSessionContext());
        QVERIFY(onboarded && onboarded->ownWorkspace);
        QVERIFY(onboarded->ownWorkspace->onboardingComplete);
        QCOMPARE(RoleBasedNavigation::homeForSession(&w.host, *onboarded), u"/dashboard"_s);

        // A reset walks the account from the welcome again.
        await(DioClient::instance().post(u"/onboarding/reset"_s));
        const std::optional<SessionContext> restarted = await(auth.fetchSessionContext());
        QVERIFY(restarted && restarted->ownWorkspace);
        QVERIFY(!restarted->ownWorkspace->onboardingComplete);
        // The home is computed from the restarted session, so the route to the welcome page again
        // comes from the client's own rule.
        w.router->go(RoleBasedNavigation::homeForSession(&w.host, *restarted));
        QTRY_VERIFY(w.page<OnboardingWelcomePage>());
    }
    // "Who else should be in on this?" against the devbackend: an address it answers with an
    // empty 200 is saved with the first press; the presses after it send nothing, and the walk
    // goes on to its next substep.
    void newAccountInvitesAnsweredWithoutBody()
    {
        const QDir fixtures(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES));
        DemoAccounts accounts;
        for (const QString &file : {u"demo_account.json"_s, u"new_account.json"_s}) {
            QString error;
            const auto account = DemoAccount::load(fixtures.filePath(file), &error);
            QVERIFY2(account, qPrintable(error));
            accounts.accounts.append(*account);
        }
        accounts.installRoutes(u"auth"_s, m_backend);
        accounts.installRoutes(u"api"_s, m_backend);
        installOnboardingConnectRoutes(m_backend, {}, accounts.walks());
        const auto restoreTokens = qScopeGuard([] { storeTokens(u"access"_s, u"refresh"_s, anHourFromNow()); });
        const DemoAccount &fresh = accounts.accounts.at(1);
        await(AuthService::instance().signInWithEmail(fresh.email, fresh.password));
        // Walks are kept by access token, so this is the very object the routes use for the
        // signed-in account. Changing its step below changes what the backend answers next.
        const std::shared_ptr<OnboardingWalk> walk = accounts.walks().value(fresh.accessToken);
        QVERIFY(walk);
        // Looks the invites step up by its module id, so the test still holds when steps are added
        // before it. The -1 stays if the fixture has no such step, and the check below then ends
        // the test.
        int invitesAt = -1;
        for (qsizetype i = 0; i < walk->opening.size(); ++i) {
            if (walk->opening.at(i).current.value(u"moduleId"_s).toString() == u"team-invites"_s)
                invitesAt = int(i);
        }
        QVERIFY(invitesAt >= 0);
        // Puts the walk straight at the invites, so the substeps before them need not be answered
        // here. It must happen before the walker opens and reads its state.
        walk->step = invitesAt;

        RoutedWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.host));
        w.router->go(u"/onboarding/walker"_s);
        QTRY_VERIFY(w.page<TeamInvitesPage>());
        TeamInvitesCard *invites = w.page<TeamInvitesPage>()->card();
        QVERIFY(childWithText<QLabel>(invites, u"Who else should be in on this?"_s));
        QLineEdit *address = invites->rows().first()->emailField();
        address->setFocus();
        QTest::keyClicks(address, u"kim@quiet.test"_s);
        // Becomes null when the card is deleted, which happens once the first press has led on to
        // the walker. The loop ends on that instead of using a dead pointer.
        const QPointer<TeamInvitesCard> card(invites);
        // Each press waits for its answer, as a person would press again after one.
        for (int i = 0; i < 5 && card; ++i) {
            QTest::mouseClick(card->sendButton(), Qt::LeftButton);
            // Ready for the next press when the card is gone, its save is over or the walker is
            // already up. Whichever comes first, a card that is still there must not show an
            // error.
            QTRY_VERIFY(!card || !card->isSaving() || w.page<OnboardingWalkerPage>());
            QVERIFY(!card || !card->cardError());
        }
        QTRY_VERIFY(w.walkerShowing(u"Your LinkedIn page"_s));
        // Up to five presses, one post: the empty 200 counts as saved, and the address is not sent
        // again.
        QCOMPARE(count(u"POST"_s, u"/onboarding/team-invites"_s), 1);
        QCOMPARE(compact(m_backend.requestsTo(u"POST"_s, u"/onboarding/team-invites"_s).first().jsonObject()),
                 uR"({"invites":[{"email":"kim@quiet.test","moduleIds":[],"role":"EDITOR"}]})"_s);
        // One step further and no more, so repeated presses do not skip the substep after the
        // invites.
        QCOMPARE(walk->step, invitesAt + 1);
    }

    // The walk's plan steps, with its routes installed as the devbackend does: right after the
    // goals the walker opens the strategize page, whose Continue (every goal planned or skipped;
    // the first save fails) hands back to the walker, which goes on to the connect pages; after
    // them the plan sheets, whose last approval moves the walk on to the completion. A reset walk
    // reads past the sheets it approved before.
    void newAccountWalksThroughItsPlanSteps()
    {
        const QDir fixtures(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES));
        DemoAccounts accounts;
        for (const QString &file : {u"demo_account.json"_s, u"new_account.json"_s}) {
            QString error;
            const auto account = DemoAccount::load(fixtures.filePath(file), &error);
            QVERIFY2(account, qPrintable(error));
            accounts.accounts.append(*account);
        }
        accounts.installRoutes(u"auth"_s, m_backend);
        accounts.installRoutes(u"api"_s, m_backend);
        installOnboardingProposalRoutes(m_backend, accounts.walks());
        installOnboardingGoalRoutes(m_backend, accounts.walks(), {});
        installOnboardingConnectRoutes(m_backend, {}, accounts.walks());
        OnboardingPlanSwitches planSwitches;
        // Adds the plan steps to the walks and returns the callback with which the plan routes
        // move a walk on. It runs before the positions are looked up below, since it changes the
        // list they are taken from.
        planSwitches.stepDone = addOnboardingPlanSteps(accounts.walks());
        installOnboardingPlanRoutes(m_backend, planSwitches);
        const auto restoreTokens = qScopeGuard([] { storeTokens(u"access"_s, u"refresh"_s, anHourFromNow()); });
        const DemoAccount &fresh = accounts.accounts.at(1);
        await(AuthService::instance().signInWithEmail(fresh.email, fresh.password));
        const std::shared_ptr<OnboardingWalk> walk = accounts.walks().value(fresh.accessToken);
        QVERIFY(walk);
        const auto moduleAt = [&walk](qsizetype i) {
            return walk->opening.at(i).current.value(u"moduleId"_s).toString();
        };
        qsizetype goals = -1;
        for (qsizetype i = 0; i < walk->opening.size(); ++i) {
            if (moduleAt(i) == u"goal-proposal"_s)
                goals = i;
        }
        // The step after the goals must exist before the next line reads it, since at() does not
        // allow an index past the end.
        QVERIFY(goals >= 0 && goals + 1 < walk->opening.size());
        QCOMPARE(moduleAt(goals + 1), u"strategize"_s);
        // The goals were answered on their own page (its test): the walk stands after them.
        walk->step = int(goals + 1);

        RoutedWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.host));
        w.router->go(u"/onboarding/walker"_s);
        QTRY_VERIFY(w.page<OnboardingStrategizePage>() && !w.page<OnboardingStrategizePage>()->isLoading());
        auto *strategize = w.page<OnboardingStrategizePage>();
        // Continue stays disabled as long as a goal is neither planned nor skipped.
        QVERIFY(!strategize->continueButton()->isEnabled());
        // Two goals are open: each is skipped through its confirmation.
        for (int i = 0; i < 2; ++i) {
            const int active = strategize->activeIndex();
            press(shown(strategize, u"Skip for now"_s));
            QTRY_VERIFY(OverlayHost::of(&w.host)->topEntry());
            // Searched inside the top overlay entry only, so it is the confirmation's own button
            // and nothing on the page beneath it.
            auto *skip = childWithText<QAbstractButton>(OverlayHost::of(&w.host)->topEntry(), u"Skip"_s);
            press(skip);
            QTRY_VERIFY(!OverlayHost::of(&w.host)->topEntry());
            // After the first skip the page moves on to the other open goal, and waiting for that
            // keeps the second round from pressing on the old one. After the last skip no open
            // goal is left to move to.
            if (i == 0)
                QTRY_VERIFY(strategize->activeIndex() != active);
        }
        QTRY_VERIFY(strategize->continueButton()->isEnabled());
        press(strategize->continueButton());
        QTRY_COMPARE(strategize->commitError(), std::optional(OnboardingStrategizePage::commitErrorText));
        // The failed save keeps the same page instance, so the goals skipped above are not lost
        // and a second press is enough.
        QCOMPARE(w.page<OnboardingStrategizePage>(), strategize);
        press(strategize->continueButton());

        // The walker goes on with the connect pages.
        QTRY_VERIFY(w.page<OnboardingConnectPage>() && !w.page<OnboardingConnectPage>()->isLoading());
        press(w.page<OnboardingConnectPage>()->findChild<QAbstractButton *>(u"skipButton"_s));
        QTRY_VERIFY(w.page<OnboardingConditionalConnectPage>() &&
                    !w.page<OnboardingConditionalConnectPage>()->isLoading());
        press(w.page<OnboardingConditionalConnectPage>()->findChild<QAbstractButton *>(u"skipButton"_s));
        QTRY_VERIFY(w.page<OnboardingConnectionPlanPage>() && !w.page<OnboardingConnectionPlanPage>()->isLoading());
        // The sheets are written by the server's first two reads: read them out beforehand, so
        // the page needs no poll.
        for (int i = 0; i < 2; ++i)
            await(DioClient::instance().get(u"/onboarding/plan-sheets"_s));
        press(w.page<OnboardingConnectionPlanPage>()->findChild<QAbstractButton *>(u"continueButton"_s));

        // Then the plan sheets: the first approval keeps the page, the last goes to the walker.
        QTRY_VERIFY(w.page<OnboardingPlanSheetPage>() && w.page<OnboardingPlanSheetPage>()->sheets().size() == 2);
        auto *sheets = w.page<OnboardingPlanSheetPage>();
        // The ids are collected first, because approving changes the page's sheets while the loop
        // runs.
        QStringList ids;
        for (const OnboardingPlanSheetPage::SheetState &sheet : sheets->sheets())
            ids << sheet.sheet.sheetId;
        // Gives the visible approve button of one sheet's card, or null if the card or the button
        // is not there yet. Queued shows are delivered first, so the function can be polled and
        // called again just before the press.
        const auto approveOf = [sheets](const QString &id) -> QAbstractButton * {
            showPending();
            QWidget *card = sheets->card(id);
            for (auto *b :
                 card ? card->findChildren<QAbstractButton *>(u"approveButton"_s) : QList<QAbstractButton *>()) {
                if (b->isVisible())
                    return b;
            }
            return nullptr;
        };
        for (const QString &id : ids) {
            QTRY_VERIFY(approveOf(id));
            press(approveOf(id));
            // Waits for this sheet's approval to be sent before turning to the next one, and
            // checks that it went out once.
            QTRY_VERIFY(count(u"POST"_s, u"/onboarding/plan-sheets/"_s + id + u"/approve"_s) == 1);
        }
        QTRY_VERIFY(w.page<OnboardingCompletePage>());
        // Two commits of the plan, the failed one and the one that went through, but a single
        // completion of the walk.
        QCOMPARE(count(u"POST"_s, u"/onboarding/strategize/commit"_s), 2);
        QCOMPARE(count(u"POST"_s, u"/onboarding/complete"_s), 1);

        // Started over, the walk has nothing left to approve at the sheets step.
        await(DioClient::instance().post(u"/onboarding/reset"_s));
        // Sets the reset walk to the sheets step, which lies behind the opening substeps and the
        // three connect pages, without answering them again.
        walk->step = int(walk->opening.size()) + 3;
        OnboardingWalkerApi api;
        // The sheets approved before still count after the reset, so the walk reads past them and
        // reports no current substep, which is how the walker knows it is done.
        QVERIFY(!await(api.getState()).currentSubstep);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The generated moc file is
// included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(OnboardingWalkerTest)
#include "tst_onboarding_walker.moc"
