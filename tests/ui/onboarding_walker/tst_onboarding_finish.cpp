/*
 * Runs the end of onboarding through real widgets against a scripted backend: the entry page's
 * choice of destination, the completion page's wording and its way out, and the walker's loading,
 * saving and retry behaviour. Each test scripts its replies on the shared backend, then builds a
 * window that either routes between pages or holds a bare walker page, and reads the result from
 * visible texts, the router's location and the recorded requests. The backend and the signed-in
 * session outlive a single test, so both are put back before each one. Replies must be scripted
 * before the window is built, because pages start asking as soon as they exist.
 */
#include "app/root_scope.h"
#include "config/app_routes.h"
#include "fake_backend.h"
#include "features/onboarding/onboarding_complete_page.h"
#include "features/onboarding/onboarding_flavor_strip.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/onboarding_walker_page.h"
#include "features/onboarding/question_card.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "models/session_context.h"
#include "models/walker_completion.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "providers/vertical_onboarding_provider.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "utils/role_based_navigation.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Delivers the queued slot calls waiting in this thread, for whichever object they are meant.
// Other posted events, such as deferred deletes, are left for the event loop.
void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// Finds the first visible child whose text matches exactly, after letting queued calls settle. It
// gives nullptr when nothing matches yet, so tests poll it with QTRY_VERIFY before they use the
// pointer.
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

// Collects the texts of visible labels in the order findChildren meets them, which is the order
// summaryRows compares. The default null name matches labels of any object name; a given name
// narrows the search to labels that carry it.
QStringList labelTexts(const QWidget *root, const QString &name = {})
{
    showPending();
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>(name)) {
        if (label->isVisible())
            out << label->text();
    }
    return out;
}

// Triggers the widget through its accessible action instead of a mouse event, the way assistive
// tools do. A QVERIFY that fails here records the failure but returns from this helper alone, so
// the calling test carries on.
void pressAccessibly(QWidget *widget)
{
    QVERIFY(widget);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->actionInterface());
    const QStringList actions = iface->actionInterface()->actionNames();
    // An empty list would make first() below invalid.
    QVERIFY(!actions.isEmpty());
    iface->actionInterface()->doAction(actions.first());
}

// Builds the body of a state reply. A null current substep stands for nothing left to do; an
// object is the question to show next. For example, stateWith(open, 1, 0) reports one completed
// out of a total of zero.
QJsonObject stateWith(const QJsonValue &current, int completed, int total = 5)
{
    return {{u"currentSubstep"_s, current},
            {u"progress"_s, QJsonObject{{u"completed"_s, completed}, {u"total"_s, total}}}};
}

// The substep id is fixed to "s1", so the commit path for module "audience" is
// /onboarding/substep/audience/s1/commit. Tests that script or count commits rely on that.
QJsonObject substep(const QString &kind, const QString &moduleId, const QJsonObject &extra = {})
{
    QJsonObject s{{u"kind"_s, kind}, {u"moduleId"_s, moduleId}, {u"substepId"_s, u"s1"_s}};
    // Extras go in last, so an extra with the same key replaces the base value.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

SessionContext heldSession()
{
    SessionContext session;
    session.hasOwnWorkspace = true;
    return session;
}

// The onboarding routes in a router, the two homes as stand-ins that note whether a session
// was still held when they were built.
struct RoutedWindow {
    // Members are destroyed in reverse order, so the router goes before the scope and the host
    // widget it was built on.
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;
    QStringList builtWithSession; // "<path>:held" or "<path>:dropped"

    explicit RoutedWindow(int width = 1100)
    {
        host.resize(width, 900);
        // Attached before the router exists, so the scope is already in place when the first page
        // is built.
        holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Keeps the app's own onboarding pages and leaves shell routes out; the paths outside
        // onboarding that these tests reach are added below.
        for (const RouteDefinition &route : AppRoutes::routes()) {
            if (!route.isShell && route.path.startsWith(u"/onboarding/"_s))
                config.routes.append(route);
        }
        for (const QString &path : {u"/signed-in"_s, u"/dashboard"_s, u"/unified-home"_s}) {
            // The builder keeps a pointer to this window and its own copy of the path, so the
            // window must stay in place for as long as the router can build pages.
            config.routes.append(RouteDefinition::page(path, [this, path](const RouterState &) -> QWidget * {
                // The session is looked at while the page is being built. Checking it after the
                // navigation would not tell a session dropped in time from one dropped too late.
                builtWithSession << path + (AuthService::instance().sessionContext() ? u":held"_s : u":dropped"_s);
                auto *page = new QLabel(path);
                page->setObjectName(path);
                return page;
            }));
        }
        // The start page uses the same builder and leaves its own entry in the list, so tests look
        // at the last entry, not the first.
        config.initialLocation = u"/signed-in"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    // Gives nullptr while a page of another type is current, which lets tests poll it until the
    // navigation has arrived.
    template <typename T>
    T *page() const
    {
        return qobject_cast<T *>(router->currentPage());
    }
};

// Holds the walker page alone, without a router, for tests of what the page itself shows and
// sends.
struct WalkerWindow {
    QWidget window;
    RootScope scope;
    OnboardingWalkerPage *page = nullptr;

    explicit WalkerWindow(const QString &role = {})
    {
        window.resize(1100, 900);
        holdRootScope(&window, &scope);
        // Each window starts from its own pick: the stored one of an earlier window goes.
        QCoro::waitFor(scope.verticalOnboarding().reset());
        // The pick is awaited before the page is created, so the page finds it from its first
        // moment. An empty role leaves the window with no pick.
        if (!role.isEmpty())
            QCoro::waitFor(scope.verticalOnboarding().select(u"role"_s, role));
        OverlayHost::install(&window);
        page = new OnboardingWalkerPage(&window);
        page->setGeometry(0, 0, 1100, 900);
        window.show();
    }
};

// London switches between UTC+0 and UTC+1, which the rows around the two clock changes need. The
// zone comes from the system's time zone data, so initTestCase checks that it was found.
const QTimeZone kLondon(QByteArrayLiteral("Europe/London"));

} // namespace

class OnboardingFinishTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Counts the requests recorded since init last cleared them, so the numbers belong to the
    // current test alone.
    int count(const QString &method, const QString &path) const { return m_backend.requestsTo(method, path).size(); }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
        // without a signed-in session.
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        QVERIFY(kLondon.isValid());
    }
    void cleanupTestCase()
    {
        // The test clock is static and stays set after briefingLines, so it is taken away here.
        OnboardingCompletePage::setClockForTesting({}, std::nullopt);
        // The recording host is a member of this object and dies with it; the global pointer must
        // not be left aimed at it.
        UiHost::setInstance(nullptr);
    }
    void init()
    {
        // Qt Test calls init before every data row too, so replies and request counts never carry
        // over from one row to the next.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // An empty answer as the default for a request that is not what these tests are about.
        m_backend.on(u"GET"_s, u"/onboarding/ingestion-status"_s, FakeResponse::json(QJsonObject{}));
        // Tests that reach a home page drop the session, so each one gets a fresh session to hold.
        AuthService::instance().setSessionContextForTesting(heldSession());
    }

    // ---- the entry decision ----

    void entryDecision_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("reply");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("location");
        const QJsonValue none = QJsonValue::Null;
        const QJsonValue open = substep(u"module"_s, u"audience"_s);
        // This row and the next sit on either side of the width limit: 840 goes to the dashboard,
        // 839 to the unified home.
        QTest::newRow("nothing left, 840 px") << 200 << QJsonValue(stateWith(none, 0)) << 840 << u"/dashboard"_s;
        QTest::newRow("nothing left, 839 px") << 200 << QJsonValue(stateWith(none, 0)) << 839 << u"/unified-home"_s;
        QTest::newRow("nothing done yet") << 200 << QJsonValue(stateWith(open, 0)) << 1100 << u"/onboarding/welcome"_s;
        // With completed 1 and total 0 the walker is still chosen, so the decision rests on the
        // completed count and not on a share of the total.
        QTest::newRow("one done, whatever the total")
            << 200 << QJsonValue(stateWith(open, 1, 0)) << 1100 << u"/onboarding/walker"_s;
        // A failed read and a reply of the wrong shape both lead to the welcome page. Neither may
        // count as nothing left, which would drop the session and go home.
        QTest::newRow("server error") << 500 << QJsonValue(QJsonObject{}) << 1100 << u"/onboarding/welcome"_s;
        QTest::newRow("a list") << 200 << QJsonValue(QJsonArray{1, 2}) << 1100 << u"/onboarding/welcome"_s;
    }
    void entryDecision()
    {
        QFETCH(int, status);
        QFETCH(QJsonValue, reply);
        QFETCH(int, width);
        QFETCH(QString, location);
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(status, reply));
        // The walker and welcome pages read on; these answers keep them quiet.
        m_backend.on(u"GET"_s, u"/onboarding/introduction"_s, FakeResponse::json(404, QJsonObject{}));
        RoutedWindow w(width);
        QVERIFY(QTest::qWaitForWindowExposed(&w.host));
        w.router->go(RoleBasedNavigation::onboardingEntry);
        // The entry page and its spinner are checked first, since the page is replaced once the
        // state reply is in.
        QTRY_VERIFY(w.router->currentPage() && w.router->currentPage()->objectName() == u"onboardingEntryPage"_s);
        QVERIFY(w.router->currentPage()->findChild<QWidget *>(u"entrySpinner"_s));
        QTRY_COMPARE(w.router->location(), location);
        // At least one, not exactly one, because the walker page reads the same state again when
        // it is the destination.
        QCOMPARE(count(u"GET"_s, u"/onboarding/state"_s) >= 1, true);
        const bool home = !location.startsWith(u"/onboarding/"_s);
        // Home only with the session dropped before the home page was built.
        QCOMPARE(AuthService::instance().sessionContext().has_value(), !home);
        if (home)
            QCOMPARE(w.builtWithSession.last(), location + u":dropped"_s);
    }

    void entryReplyAfterLeavingMovesNothing()
    {
        // This reply says nothing is left, so if it were still acted on it would drop the session
        // and move to a home page. Both would show in the last two checks.
        FakeResponse slow = FakeResponse::json(stateWith(QJsonValue::Null, 0));
        slow.delayMs = 300;
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, slow);
        RoutedWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.host));
        w.router->go(RoleBasedNavigation::onboardingEntry);
        // Waits until the request has been sent, so that leaving happens while its reply is under
        // way.
        QTRY_COMPARE(count(u"GET"_s, u"/onboarding/state"_s), 1);
        w.router->go(u"/signed-in"_s);
        // Longer than the 300 ms delay, so the late reply has had time to arrive before the
        // location is checked.
        QTest::qWait(500);
        QCOMPARE(w.router->location(), u"/signed-in"_s);
        QVERIFY(AuthService::instance().sessionContext().has_value());
    }

    // ---- the completion page ----

    // Read as the person reads it: the hero's line under a fixed clock in London.
    void briefingLines_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QVariant>("briefing"); // invalid: none
        QTest::addColumn<int>("streams");
        QTest::addColumn<QString>("line");
        const QString report = u"Your first morning report is set for "_s;
        const QString june = u"2026-06-10T15:00:00+01:00"_s; // a Wednesday
        QTest::newRow("07:05 tomorrow") << june << QVariant(u"2026-06-11T07:05:00+01:00"_s) << 0
                                        << report + u"tomorrow at 7:05 AM."_s;
        // 00:30 is already past at 15:00, yet the line still says today: the wording follows the
        // calendar day, not whether the time is ahead. Midnight's hour reads as 12 AM.
        QTest::newRow("00:30 today") << june << QVariant(u"2026-06-10T00:30:00+01:00"_s) << 0
                                     << report + u"today at 12:30 AM."_s;
        QTest::newRow("noon today") << june << QVariant(u"2026-06-10T12:00:00+01:00"_s) << 0
                                    << report + u"today at 12:00 PM."_s;
        // 12:07 UTC is 13:07 in London in June, so the time is converted to the clock's zone
        // before it is worded.
        QTest::newRow("13:07 given in UTC")
            << june << QVariant(u"2026-06-12T12:07:00Z"_s) << 0 << report + u"Friday at 1:07 PM."_s;
        // 18 June is eight days after the 10th and still gets a bare weekday. The row also covers
        // a time with milliseconds.
        QTest::newRow("next week by its weekday alone")
            << june << QVariant(u"2026-06-18T08:00:00.000+01:00"_s) << 0 << report + u"Thursday at 8:00 AM."_s;
        QTest::newRow("a time without an offset is local")
            << june << QVariant(u"2026-06-11T07:05:00"_s) << 0 << report + u"tomorrow at 7:05 AM."_s;
        QTest::newRow("spring change day, next morning")
            << u"2026-03-29T10:00:00+01:00"_s << QVariant(u"2026-03-30T07:05:00+01:00"_s) << 0
            << report + u"tomorrow at 7:05 AM."_s;
        // Only 6 hours 35 minutes lie between these two moments, but the date has changed, so it
        // is tomorrow.
        QTest::newRow("eve of the spring change")
            << u"2026-03-28T23:30:00Z"_s << QVariant(u"2026-03-29T07:05:00+01:00"_s) << 0
            << report + u"tomorrow at 7:05 AM."_s;
        QTest::newRow("autumn change day, next morning")
            << u"2026-10-25T10:00:00Z"_s << QVariant(u"2026-10-26T07:05:00Z"_s) << 0
            << report + u"tomorrow at 7:05 AM."_s;
        // 22:00 in summer time is 21:00 UTC, so the report is 26 and a half hours away. Counting
        // in blocks of 24 hours could go wrong here; comparing London dates gives tomorrow.
        QTest::newRow("eve of the autumn change")
            << u"2026-10-24T22:00:00+01:00"_s << QVariant(u"2026-10-25T23:30:00Z"_s) << 0
            << report + u"tomorrow at 11:30 PM."_s;
        // A time that can't be parsed is treated like none at all, and the line then depends on
        // what is connected; here one stream is.
        QTest::newRow("unparsable, a stream")
            << june << QVariant(u"Tomorrow, 08:00"_s) << 1 << u"First signals usually land within a day."_s;
        QTest::newRow("none, nothing connected")
            << june << QVariant() << 0 << u"I'll get to work as soon as you connect an account."_s;
    }
    void briefingLines()
    {
        QFETCH(QString, now);
        QFETCH(QVariant, briefing);
        QFETCH(int, streams);
        QFETCH(QString, line);
        // The offset in the text is kept, so each row names one exact moment whatever zone the
        // machine runs in.
        const QDateTime clock = QDateTime::fromString(now, Qt::ISODate);
        QVERIFY(clock.isValid());
        // Set before the page is built, so the line is worded from this moment and zone, not the
        // machine's own.
        OnboardingCompletePage::setClockForTesting([clock] { return clock; }, kLondon);
        WalkerCompletion completion;
        completion.streamsCount = streams;
        // An invalid variant leaves the briefing time unset, which is the case of no report
        // planned.
        if (briefing.isValid())
            completion.firstBriefingAt = briefing.toString();
        OnboardingCompletePage page(completion);
        page.show();
        QCOMPARE(page.heroLineLabel()->text(), line);
        // The accessible name must carry the same sentence, so a screen reader hears what is on
        // the screen.
        QCOMPARE(QAccessible::queryAccessibleInterface(page.heroLineLabel())->text(QAccessible::Name), line);
    }

    void summaryRows_data()
    {
        QTest::addColumn<QVariant>("completion"); // invalid: none came with the route
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("firstCaption");
        QTest::addColumn<QString>("hero");
        const QString empty =
            u"We'll pull these together as the engine settles. You can add more anytime from settings."_s;
        // No completion is not the same as a completion full of zeros: this one gets the line
        // about numbers firming up, while zeros with nothing connected get the line about
        // connecting an account.
        QTest::newRow("no completion")
            << QVariant() << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s} << empty
            << u"Here's what we'll be doing for you. Numbers will firm up as the engine finishes setting things up."_s;
        // The stream count is left alone and shows as the fourth value, 0. One connected account
        // is then enough for the line about first signals, even without a stream.
        WalkerCompletion one;
        one.modulesActivated = {u"Reviews"_s};
        one.mandatesCount = 2;
        one.subjectsCount = 3;
        one.connectionsCount = 1;
        QTest::newRow("one module") << QVariant::fromValue(one) << QStringList{u"1"_s, u"2"_s, u"3"_s, u"0"_s, u"1"_s}
                                    << u"Reviews"_s << u"First signals usually land within a day."_s;
        // Only the modules differ from the row above: the first value becomes their number, 2, and
        // the caption joins their names with a middle dot.
        WalkerCompletion two = one;
        two.modulesActivated = {u"Reviews"_s, u"Local news"_s};
        QTest::newRow("two modules") << QVariant::fromValue(two) << QStringList{u"2"_s, u"2"_s, u"3"_s, u"0"_s, u"1"_s}
                                     << u"Reviews · Local news"_s << u"First signals usually land within a day."_s;
    }
    void summaryRows()
    {
        QFETCH(QVariant, completion);
        QFETCH(QStringList, values);
        QFETCH(QString, firstCaption);
        QFETCH(QString, hero);
        // Turns the invalid variant into an empty optional, so the page is built just as when the
        // route brings no completion.
        const std::optional<WalkerCompletion> given =
            completion.isValid() ? std::optional(completion.value<WalkerCompletion>()) : std::nullopt;
        OnboardingCompletePage page(given);
        page.resize(900, 900);
        page.show();
        // labelTexts skips labels that are not visible, so the page has to be on screen before the
        // rows are read.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(labelTexts(&page, u"summaryValue"_s), values);
        QCOMPARE(labelTexts(&page, u"summaryTitle"_s),
                 (QStringList{u"Ways we're working for you"_s, u"Calls we'll make on your behalf"_s,
                              u"What we're watching for you"_s, u"Signals streaming in"_s,
                              u"Accounts feeding the engine"_s}));
        // value(0) gives an empty string when no caption is found, so the comparison fails with a
        // message instead of reading past the list.
        QCOMPARE(labelTexts(&page, u"summaryCaption"_s).value(0), firstCaption);
        QCOMPARE(labelTexts(&page, u"completeTitle"_s),
                 QStringList{u"You're set up. The engine is at work for you."_s});
        QCOMPARE(page.heroLineLabel()->text(), hero);
        QCOMPARE(page.openDashboardButton()->objectName(), u"open-dashboard-button"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(page.openDashboardButton())->text(QAccessible::Name),
                 u"Open dashboard"_s);
    }

    void openDashboardDropsTheSessionFirst_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("home");
        QTest::newRow("840 px") << 840 << u"/dashboard"_s;
        QTest::newRow("839 px") << 839 << u"/unified-home"_s;
    }
    void openDashboardDropsTheSessionFirst()
    {
        QFETCH(int, width);
        QFETCH(QString, home);
        RoutedWindow w(width);
        QVERIFY(QTest::qWaitForWindowExposed(&w.host));
        w.router->go(u"/onboarding/complete"_s);
        QTRY_VERIFY(w.page<OnboardingCompletePage>());
        auto *open = w.page<OnboardingCompletePage>()->openDashboardButton();
        QTRY_VERIFY(open->isVisible());
        QTest::mouseClick(open, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), home);
        // The entry is written while the home page is built, so "dropped" here proves the session
        // went before the navigation and not after it.
        QCOMPARE(w.builtWithSession.last(), home + u":dropped"_s);
    }

    // ---- the walker's own views ----

    void loadingShowsTheRolesFlavour_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("flavour");
        // Only a role that is picked, known and has lines brings the strip; the two rows below
        // must load with the skeleton alone.
        QTest::newRow("a role with lines") << u"restaurant-chain"_s << true;
        QTest::newRow("no pick") << QString() << false;
        QTest::newRow("an unknown role") << u"astronaut"_s << false;
    }
    void loadingShowsTheRolesFlavour()
    {
        QFETCH(QString, role);
        QFETCH(bool, flavour);
        FakeResponse slow = FakeResponse::json(stateWith(substep(u"meta"_s, u"intro"_s), 1));
        // Holds the page in its loading view long enough to look at the skeleton and the strip.
        slow.delayMs = 400;
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, slow);
        WalkerWindow w(role);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QTRY_COMPARE(count(u"GET"_s, u"/onboarding/state"_s), 1);
        showPending();
        auto *skeleton = w.page->findChild<OnboardingSkeleton *>();
        QTRY_VERIFY(skeleton && skeleton->isVisible());
        QVERIFY(skeleton->isAnimating());
        QVERIFY(ShimmerTicker::instance().isSubscribed(skeleton));
        auto *strip = w.page->findChild<OnboardingFlavorStrip *>();
        // A strip that was never made and one that is hidden both count as no flavour.
        QCOMPARE(strip != nullptr && strip->isVisible(), flavour);
        if (flavour) {
            const std::optional<PersonaRole> picked = findRoleById(role);
            // Any of the role's lines will do, as the test does not depend on which one comes
            // first.
            QVERIFY(picked && picked->flavorLines.contains(strip->currentLine()));
            QVERIFY(labelTexts(strip).contains(strip->currentLine()));
            QVERIFY(strip->isTicking());
        }
        // Once the state is read the view goes, and its clocks with it.
        QTRY_VERIFY(!w.page->isLoading());
        QTRY_VERIFY(!ShimmerTicker::instance().isSubscribed(skeleton));
    }

    // The strip's own clock: one line stays put; two lines change, never to the same one, and
    // only while the strip is shown.
    void flavourStripTurnsOnlyWhileShown()
    {
        PersonaRole one;
        one.flavorLines = {u"Reading your reviews."_s};
        OnboardingFlavorStrip single(one, 20);
        single.show();
        QVERIFY(!single.isTicking());
        // With the same interval a strip of two lines would have turned by now, so an unchanged
        // line shows that no clock is running.
        QTest::qWait(80);
        QCOMPARE(single.currentLine(), u"Reading your reviews."_s);

        PersonaRole two;
        two.flavorLines = {u"Reading your reviews."_s, u"Mapping your week."_s};
        OnboardingFlavorStrip strip(two, 20);
        QVERIFY(!strip.isTicking());
        strip.show();
        QVERIFY(strip.isTicking());
        const QString first = strip.currentLine();
        // Polled, because the turn comes from a timer that needs the event loop.
        QTRY_VERIFY(strip.currentLine() != first);
        strip.hide();
        QVERIFY(!strip.isTicking());

        PersonaRole none;
        OnboardingFlavorStrip nothing(none, 20);
        QVERIFY(nothing.isHidden());
    }

    void introLetsGoMarksOnce()
    {
        // The first read gets the introduction and later ones a question, so the title "Your
        // voice" can only appear after a second read. The counter is declared before the window,
        // so it outlives the page whose requests change it.
        int reads = 0;
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, [&reads](const FakeRequest &) {
            ++reads;
            return FakeResponse::json(stateWith(
                reads == 1 ? QJsonValue(substep(u"meta"_s, u"welcome-note"_s))
                           : QJsonValue(substep(u"module"_s, u"m"_s,
                                                {{u"answerType"_s, u"text"_s}, {u"title"_s, u"Your voice"_s}})),
                1));
        });
        m_backend.on(u"PUT"_s, u"/onboarding/step/introduction"_s, FakeResponse::json(QJsonObject{}));
        WalkerWindow w;
        QTRY_VERIFY(!w.page->isLoading() && shown(w.page, u"Let's go"_s));
        QVERIFY(labelTexts(w.page).contains(u"Introduction"_s));
        QAbstractButton *go = shown(w.page, u"Let's go"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(go)->text(QAccessible::Name), u"Let's go"_s);
        pressAccessibly(go);
        // A second press straight after the first, by another route: the page must ignore it while
        // the first is being handled.
        QTest::mouseClick(go, Qt::LeftButton);
        QTRY_VERIFY(!w.page->isLoading() && labelTexts(w.page).contains(u"Your voice"_s));
        QCOMPARE(count(u"PUT"_s, u"/onboarding/step/introduction"_s), 1);
        // One read on opening and one after the introduction is marked; a second press that got
        // through would add to these.
        QCOMPARE(reads, 2);
    }

    void twoQuickPressesCommitOnce()
    {
        // The default is the second option, so "Shops" in the commit shows that the default was
        // used and not simply the first in the list.
        m_backend.on(u"GET"_s, u"/onboarding/state"_s,
                     FakeResponse::json(stateWith(
                         substep(u"module"_s, u"audience"_s,
                                 {{u"answerType"_s, u"single-select"_s},
                                  {u"config"_s, QJsonObject{{u"options"_s, QJsonArray{u"Cafes"_s, u"Shops"_s}},
                                                            {u"default"_s, u"Shops"_s}}}}),
                         1)));
        FakeResponse slow = FakeResponse::json(QJsonObject{});
        // Keeps the first commit unanswered while the second click lands.
        slow.delayMs = 200;
        m_backend.on(u"POST"_s, u"/onboarding/substep/audience/s1/commit"_s, slow);
        WalkerWindow w;
        QTRY_VERIFY(!w.page->isLoading() && shown(w.page, u"Continue"_s));
        QAbstractButton *next = shown(w.page, u"Continue"_s);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        // The second state read follows the finished commit, so by now an extra commit would have
        // been recorded too.
        QTRY_COMPARE(count(u"GET"_s, u"/onboarding/state"_s), 2);
        QCOMPARE(count(u"POST"_s, u"/onboarding/substep/audience/s1/commit"_s), 1);
        const QJsonObject body =
            m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/audience/s1/commit"_s).first().jsonObject();
        QCOMPARE(body.value(u"editedOutputs"_s).toObject().value(u"picked"_s).toString(), u"Shops"_s);
    }

    // A save that fails keeps what the person answered: Retry brings the same card back, filled.
    void failedCommitKeepsTheAnswer()
    {
        m_backend.on(u"GET"_s, u"/onboarding/state"_s,
                     FakeResponse::json(stateWith(substep(u"module"_s, u"voice"_s,
                                                          {{u"answerType"_s, u"text"_s},
                                                           {u"title"_s, u"How do you sound?"_s},
                                                           {u"config"_s, QJsonObject{{u"draft"_s, u"Plain"_s}}}}),
                                                  1)));
        m_backend.on(u"POST"_s, u"/onboarding/substep/voice/s1/commit"_s, FakeResponse::json(500, QJsonObject{}));
        WalkerWindow w;
        QTRY_VERIFY(!w.page->isLoading() && w.page->findChild<QuestionCard *>());
        auto *card = w.page->findChild<QuestionCard *>();
        QWidget *editor = card->textField()->editor();
        editor->setFocus();
        // Selects the draft "Plain" so that the typing replaces it instead of adding to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, u"Warm and a little cheeky"_s);
        QTest::mouseClick(shown(w.page, u"Continue"_s), Qt::LeftButton);
        QTRY_VERIFY(labelTexts(w.page).contains(u"Could not save your changes. Tap Retry to try again."_s));
        // From here the same path answers with success, so only the first commit fails.
        m_backend.on(u"POST"_s, u"/onboarding/substep/voice/s1/commit"_s, FakeResponse::json(QJsonObject{}));
        QTest::mouseClick(shown(w.page, u"Retry"_s), Qt::LeftButton);
        QTRY_VERIFY(!w.page->isLoading() && shown(w.page, u"Continue"_s));
        // The card is looked up again, since the earlier pointer may belong to a card that is
        // gone. The state reply still offers the draft "Plain", so the typed text can only come
        // from what the page kept.
        QCOMPARE(w.page->findChild<QuestionCard *>()->textField()->text(), u"Warm and a little cheeky"_s);
        QTest::mouseClick(shown(w.page, u"Continue"_s), Qt::LeftButton);
        // The failed commit and the one from this Continue make two, so Retry itself sent none.
        QTRY_COMPARE(count(u"POST"_s, u"/onboarding/substep/voice/s1/commit"_s), 2);
        const QJsonObject body =
            m_backend.requestsTo(u"POST"_s, u"/onboarding/substep/voice/s1/commit"_s).last().jsonObject();
        QCOMPARE(body.value(u"editedOutputs"_s).toObject().value(u"text"_s).toString(), u"Warm and a little cheeky"_s);
    }
};

// Supplies main with the application object that widgets need. The include after it brings in the
// generated code for the Q_OBJECT class, which is needed because the class is declared in a source
// file and not in a header.
QTEST_MAIN(OnboardingFinishTest)
#include "tst_onboarding_finish.moc"
