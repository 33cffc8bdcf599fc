// The page templates: the app scaffold's two layouts and its centred column, the setup list
// page's states and pull to refresh, the onboarding frame's strips and actions, the onboarding
// options button and the completion call behind it.
#include "shell_chrome_fixture.h"

#include "app/service_locator.h"
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "kit/centered_list_view.h"
#include "kit/elegant_card.h"
#include "kit/elegant_list_controls.h"
#include "kit/elided_text.h"
#include "kit/page_intro_card.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "services/auth/auth_service.h"
#include "services/records/onboarding_repository.h"
#include "shell/app_drawer.h"
#include "shell/app_scaffold.h"
#include "shell/help_action.h"
#include "shell/onboarding_chrome_shell.h"
#include "shell/onboarding_skip_action.h"
#include "shell/page_chrome.h"
#include "shell/page_top_bar.h"
#include "shell/setup_list_page.h"
#include "shell/theme_toggle_action.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// A top-level window of `width` holding `content` and shown.
std::unique_ptr<QWidget> windowOf(QWidget *content, int width)
{
    // The layout takes over `content` as a child of the window, so resetting the returned pointer
    // destroys both. Zero margins give the content the full `width`; a caller that asks for 700
    // tests a 700 px wide widget.
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    window->resize(width, 800);
    window->show();
    // QVERIFY leaves the enclosing function with a bare `return`, which does not compile in a
    // function that returns a value, hence the void lambda. A failure is recorded but ends just
    // the lambda: the window is still returned.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(window.get())); }();
    drainEvents();
    return window;
}

// Sends the wheel events straight to `target`, aimed at its centre. sendEvent delivers
// synchronously, so the target has handled all the notches when this returns. An angle delta of
// +120 is one standard notch away from the user, which at the top of a list means pulling past its
// start.
void wheelUp(QWidget *target, int notches)
{
    for (int i = 0; i < notches; ++i) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
}

// The page calls back into `*refreshes`, so the counter must outlive the page built from these
// inputs. The refresh task finishes without suspending, and QCoro tasks start at the call, so the
// count has already gone up when the callback returns. Loading, error and controls keep their
// defaults for the test to set.
SetupListPage::Inputs listInputs(int *refreshes)
{
    SetupListPage::Inputs in;
    in.title = u"Email Templates"_s;
    in.introId = u"test-templates"_s;
    in.introKicker = u"What are"_s;
    in.introTitle = u"Email Templates"_s;
    in.introDescription = u"Reusable messages."_s;
    in.onRefresh = [refreshes]() -> QCoro::Task<void> {
        ++*refreshes;
        co_return;
    };
    in.itemCount = 2;
    in.itemBuilder = [](QWidget *, int index) -> QWidget * { return new QLabel(u"Row %1"_s.arg(index)); };
    return in;
}

// The controls come back without a parent, and the caller passes them on through the page's
// inputs.
ElegantListControls *searchControls()
{
    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = u"Search templates"_s;
    return new ElegantListControls(config);
}

// Keeps the bar's own order, so comparing with a list checks the order as well as the set. An
// unknown widget becomes "other" instead of being dropped, so an unexpected extra action makes the
// comparison fail.
QStringList actionKinds(const PageTopBar *bar)
{
    QStringList kinds;
    for (QWidget *action : bar->actions()) {
        if (qobject_cast<OnboardingSkipAction *>(action))
            kinds << u"skip"_s;
        else if (qobject_cast<ThemeToggleAction *>(action))
            kinds << u"theme"_s;
        else if (qobject_cast<HelpAction *>(action))
            kinds << u"help"_s;
        else
            kinds << u"other"_s;
    }
    return kinds;
}

} // namespace

// QtTest runs init() and cleanup() around every test function and every data row, so a row starts
// from a reset shell, an empty toast queue and the recording host. The host object itself is
// shared by the rows, as it is a member of the test object.
class PageTemplatesTest : public QObject {
    Q_OBJECT

    RecordingUiHost m_host;

private Q_SLOTS:
    void init()
    {
        resetShellState();
        UiHost::setInstance(&m_host);
        ToastQueue::instance()->clear();
    }
    void cleanup()
    {
        // This runs after a failed row too, so leftover toasts do not reach the next one. The
        // global host pointer is set back to null here, which keeps it from pointing at m_host
        // once the test object is gone.
        ToastQueue::instance()->clear();
        UiHost::setInstance(nullptr);
    }

    void centredColumnWidth_data()
    {
        // The side space is 192 in total and comes off before the cap applies: 1600 - 192 = 1408,
        // capped to 1280; 1000 - 192 = 808, below the cap. A pane of 192 or less gives up no side
        // space, or the column would shrink to nothing: 192 stays 192, and 150 is limited just by
        // its cap of 100.
        QTest::addColumn<int>("available");
        QTest::addColumn<qreal>("maxWidth");
        QTest::addColumn<int>("expected");
        QTest::newRow("wide pane, default cap") << 1600 << AppScaffold::defaultMaxContentWidth << 1280;
        QTest::newRow("side space bites") << 1000 << AppScaffold::defaultMaxContentWidth << 808;
        QTest::newRow("no cap") << 1600 << AppScaffold::unlimitedWidth << 1408;
        QTest::newRow("exactly the side space") << 192 << AppScaffold::defaultMaxContentWidth << 192;
        QTest::newRow("narrower than the side space") << 150 << qreal(100) << 100;
    }
    void centredColumnWidth()
    {
        QFETCH(int, available);
        QFETCH(qreal, maxWidth);
        QFETCH(int, expected);
        QCOMPARE(V2CenteredBody::contentWidthFor(available, maxWidth), expected);
    }

    // Wrapped text in the scrolling centred column gets the height it needs at the column's
    // width: the column is narrower than the pane, so its text takes more lines than at the
    // pane's width.
    void centredColumnGivesWrappedTextItsHeight()
    {
        // The 24 texts grow from 10 to 33 repeats of the phrase, so their line counts differ and a
        // single fixed row height could not satisfy them.
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        QList<ElidedText *> texts;
        for (int i = 0; i < 24; ++i) {
            texts << new ElidedText(u"a few words that wrap "_s.repeated(10 + i), TextStyle(), AppTheme::txtPrimary, 0);
            layout->addWidget(texts.last());
        }
        auto window = windowOf(new V2CenteredBody(column, 500, true), 1100);
        // Compares the height a text was given with the height it needs at its present width, not
        // at the pane's. A column measured at 1100 px would hand out too few lines and fail here.
        const auto fits = [&] {
            return std::all_of(texts.cbegin(), texts.cend(),
                               [](ElidedText *t) { return t->height() >= t->heightForWidth(t->width()); });
        };
        // Heights can take several layout passes to settle, so the check is retried while events
        // run.
        QTRY_VERIFY(fits());
        // The pane would allow 1100 - 192 = 908, so the cap of 500 decides. The column's own
        // layout margins come off that, and they are read from the layout because their default
        // depends on the style.
        QCOMPARE(texts.first()->width(), 500 - layout->contentsMargins().left() - layout->contentsMargins().right());
    }

    // Wide: the chrome goes to the shell's top bar (no back flag unless asked) and the body sits
    // in the centred column; narrow: an app bar of its own, with no chrome declared.
    void wideAndNarrowLayouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("showBack");
        QTest::newRow("wide") << 1600 << false;
        QTest::newRow("wide with back") << 1600 << true;
        QTest::newRow("narrow") << 700 << false;
        QTest::newRow("narrow with back") << 700 << true;
    }
    void wideAndNarrowLayouts()
    {
        QFETCH(int, width);
        QFETCH(bool, showBack);
        PageChromeRegistry &registry = PageChromeRegistry::instance();
        // The registry is one instance for the process, so the test compares with the depth found
        // at the start and does not assume zero.
        const int depth = registry.depth();
        AppScaffold::Inputs in;
        in.title = u"Skills"_s;
        in.body = new QLabel(u"body"_s);
        in.showBack = showBack;
        auto *scaffold = new AppScaffold(in);
        auto window = windowOf(scaffold, width);
        if (width >= 840) {
            QVERIFY(scaffold->isWideLayout());
            QCOMPARE(registry.depth(), depth + 1);
            QCOMPARE(registry.current()->title, u"Skills"_s);
            // Without showBack the flag must be unset, not false: an empty optional leaves the
            // choice to the shell, while a value would override it.
            QCOMPARE(registry.current()->showBack, showBack ? std::optional<bool>(true) : std::nullopt);
            QVERIFY(registry.current()->actions);
            QVERIFY(!scaffold->appBar());
            QVERIFY(scaffold->centeredBody());
            QCOMPARE(scaffold->centeredBody()->contentBox()->width(), 1280);
            QVERIFY(scaffold->centeredBody()->contentBox()->isAncestorOf(in.body));
        } else {
            QVERIFY(!scaffold->isWideLayout());
            QCOMPARE(registry.depth(), depth);
            QVERIFY(scaffold->appBar() && scaffold->appBar()->isVisible());
            QCOMPARE(scaffold->appBarTitle()->text(), u"Skills"_s);
            // The two controls exclude each other: the app bar has a back control when asked for
            // one and a menu control otherwise.
            QCOMPARE(bool(scaffold->backControl()), showBack);
            QCOMPARE(bool(scaffold->menuControl()), !showBack);
            QVERIFY(in.body->isVisible());
        }
        // Crossing the breakpoint swaps the layouts and keeps the body.
        window->resize(width >= 840 ? 700 : 1600, 800);
        drainEvents();
        // `width` is still the starting width, so the expectations are reversed: a row that began
        // at 700 is now at 1600, must be wide and must have added one registry entry. A row that
        // began at 1600 must have taken its entry back.
        QCOMPARE(scaffold->isWideLayout(), width < 840);
        QCOMPARE(registry.depth(), width < 840 ? depth + 1 : depth);
        QVERIFY(scaffold->isAncestorOf(in.body) && in.body->isVisible());
        // Destroying the window destroys the scaffold, which must withdraw its chrome whichever
        // layout it ended in. An entry left behind would show up as a depth above the starting
        // one.
        window.reset();
        QCOMPARE(registry.depth(), depth);
    }

    // The narrow back control: the page's own action, else one page back, else the home route.
    void narrowBackControl()
    {
        signInAs(u"Ann"_s, u"ann@example.com"_s);
        // The shell opens directly on /skills with no page beneath it, so back has nothing to pop
        // and must use the home route.
        ShellWindow w({u"/tasks"_s, u"/skills"_s, u"/dashboard"_s, u"/unified-home"_s}, u"/skills"_s, QSize(700, 800));
        AppScaffold::Inputs in;
        in.title = u"Skills"_s;
        in.body = new QLabel(u"body"_s);
        in.showBack = true;
        auto *page = w.router->currentPage();
        auto *scaffold = new AppScaffold(in, page);
        // The scaffold is put on the page without a layout, so nothing else sizes or shows it. It
        // needs both before a mouse click can land on its back control.
        scaffold->resize(page->size());
        scaffold->show();
        drainEvents();
        QVERIFY(scaffold->backControl());
        // The expected route comes from the same role lookup the app uses, so the test does not
        // fix which home this user has.
        const QString home = RoleBasedNavigation::getHomeRouteSync(scaffold);
        QTest::mouseClick(scaffold->backControl(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), home);

        int own = 0;
        // go() followed by push() leaves /tasks under /skills, so a page back is now possible and
        // its target differs from the home route.
        w.go(u"/tasks"_s);
        w.router->push(u"/skills"_s);
        in.onBack = [&own] { ++own; };
        auto *withAction = new AppScaffold(in, w.router->currentPage());
        // click() works on a scaffold that has not been laid out or shown, and the handler runs
        // inside the call, so the count can be compared at once.
        withAction->backControl()->click();
        QCOMPARE(own, 1);
        // The page's own action replaces the navigation: the location stays at /skills even though
        // /tasks is there to go back to.
        QCOMPARE(w.router->location(), u"/skills"_s);
        // With no action of its own the page pops one level, from /skills to /tasks. Landing on
        // the home route here would mean the fallback was used too early.
        in.onBack = {};
        in.body = new QLabel(u"again"_s);
        auto *plain = new AppScaffold(in, w.router->currentPage());
        plain->backControl()->click();
        QTRY_COMPARE(w.router->location(), u"/tasks"_s);
    }

    void narrowMenuOpensTheDrawer()
    {
        AppScaffold::Inputs in;
        in.title = u"Skills"_s;
        in.body = new QLabel(u"body"_s);
        auto *scaffold = new AppScaffold(in);
        auto window = windowOf(scaffold, 700);
        QVERIFY(scaffold->menuControl());
        QTest::mouseClick(scaffold->menuControl(), Qt::LeftButton);
        // The drawer pointer is tested before it is used, so a drawer that was not created fails
        // the check instead of crashing the test.
        QVERIFY(scaffold->drawer() && scaffold->drawer()->isVisible());
    }

    // Exactly one of skeleton, list and error; the controls only over a list that is shown.
    void setupListStates_data()
    {
        // A null QString in the error column stands for no error. The enum goes through int so the
        // column needs no metatype of its own. The rows also fix the priority: loading wins over
        // an error, and an error wins over the list.
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("withControls");
        QTest::addColumn<bool>("showControls");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("controlsVisible");
        const int skeleton = int(SetupListPage::Shown::skeleton);
        const int list = int(SetupListPage::Shown::list);
        const int error = int(SetupListPage::Shown::error);
        QTest::newRow("list with controls") << false << QString() << true << true << list << true;
        QTest::newRow("controls switched off") << false << QString() << true << false << list << false;
        QTest::newRow("no controls") << false << QString() << false << true << list << false;
        QTest::newRow("loading hides the controls") << true << QString() << true << true << skeleton << false;
        QTest::newRow("loading beats an error") << true << u"Boom"_s << false << true << skeleton << false;
        QTest::newRow("error hides the controls") << false << u"Boom"_s << true << true << error << false;
    }
    void setupListStates()
    {
        QFETCH(bool, loading);
        QFETCH(QString, error);
        QFETCH(bool, withControls);
        QFETCH(bool, showControls);
        QFETCH(int, shown);
        QFETCH(bool, controlsVisible);
        int refreshes = 0;
        SetupListPage::Inputs in = listInputs(&refreshes);
        in.isLoading = loading;
        // The null string becomes an unset optional. Passing it on as a value would put the page
        // in its error state with an empty message.
        if (!error.isNull())
            in.error = error;
        in.controls = withControls ? searchControls() : nullptr;
        in.showControls = showControls;
        // Four skeleton rows against two items make the two lists distinguishable by their count
        // in the switch below.
        in.skeletonCount = 4;
        auto *page = new SetupListPage(in);
        auto window = windowOf(page, 1200);
        QCOMPARE(int(page->shown()), shown);
        // The page's own answer and the widget's real visibility are both checked, since a flag
        // could change without the controls being hidden.
        QCOMPARE(page->controlsShown(), controlsVisible);
        if (withControls)
            QCOMPARE(in.controls->isVisible(), controlsVisible);
        // listInputs() supplies just the intro texts, so the card found in the page's inputs was
        // not handed in by the test. It must be visible in the loading and error states as well.
        QVERIFY(page->inputs().introCard && page->inputs().introCard->isVisible());
        QVERIFY(page->shownList()->isVisible());
        QTRY_VERIFY(!page->shownList()->builtRows().isEmpty());
        switch (SetupListPage::Shown(shown)) {
        case SetupListPage::Shown::skeleton: QCOMPARE(page->shownList()->itemCount(), 4); break;
        case SetupListPage::Shown::list: QCOMPARE(page->shownList()->itemCount(), 2); break;
        case SetupListPage::Shown::error:
            QVERIFY(page->errorCard());
            QCOMPARE(page->errorCard()->accentColor(), std::optional<QColor>(AppTheme::accent()));
            QVERIFY(childWithText<QLabel>(page, error));
            break;
        }
        // Loaded without error: the list, and the controls when asked for.
        page->setLoading(false);
        // In the row with both loading and an error, ending the load alone still leaves the error,
        // so it has to be cleared too before the list can show.
        page->setError(std::nullopt);
        QCOMPARE(page->shown(), SetupListPage::Shown::list);
        QCOMPARE(page->controlsShown(), withControls && showControls);
    }

    // Pulling the error card (or the list) down past the top reloads, once per pull.
    void pullingDownRefreshes()
    {
        int refreshes = 0;
        SetupListPage::Inputs in = listInputs(&refreshes);
        in.error = u"Could not load templates"_s;
        auto *page = new SetupListPage(in);
        auto window = windowOf(page, 1200);
        QWidget *viewport = page->shownList()->viewport();
        // A single notch of 120 is short of the pull distance and must not reload.
        wheelUp(viewport, 1);
        QCOMPARE(refreshes, 0);
        // Integer division turns the pull distance into whole notches of 120. They follow the
        // notch already sent, and the whole run must still count as one reload.
        wheelUp(viewport, PullToRefreshArea::pullDistance / 120);
        QTRY_COMPARE(refreshes, 1);
        page->setError(std::nullopt);
        // The viewport is fetched again because clearing the error changes which list is shown;
        // the earlier pointer belongs to the error card's list.
        wheelUp(page->shownList()->viewport(), PullToRefreshArea::pullDistance / 120);
        QTRY_COMPARE(refreshes, 2);
    }

    // Under the progress strip on a narrow window, 16 px from the lower left corner on a wide one.
    void ingestionStripPlacement_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 700;
        QTest::newRow("wide") << 1200;
    }
    void ingestionStripPlacement()
    {
        QFETCH(int, width);
        OnboardingChromeShell::Inputs in;
        in.child = new QLabel(u"page"_s);
        in.progressStrip = new OnboardingProgressStrip(2, 5);
        in.ingestionStrip = new IngestionProgressStrip(
            QList<IngestionConnectorStatus>{{u"gmail"_s, u"learning"_s, std::nullopt, u"Gmail inbox"_s}});
        auto *shell = new OnboardingChromeShell(in);
        auto window = windowOf(shell, width);
        QVERIFY(in.ingestionStrip->isVisible());
        // geometry() is relative to the parent widget, so the strip is compared directly with the
        // shell's height and with the geometry of its neighbours.
        const QRect strip = in.ingestionStrip->geometry();
        if (width >= 840) {
            QVERIFY(shell->ingestionFloats());
            QCOMPARE(strip.left(), OnboardingChromeShell::floatingInset);
            // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge.
            // In a shell 800 px high with an inset of 16, the edge is at 784 and bottom() is 783.
            QCOMPARE(strip.bottom() + 1, shell->height() - OnboardingChromeShell::floatingInset);
        } else {
            QVERIFY(!shell->ingestionFloats());
            QCOMPARE(strip.top(), in.progressStrip->geometry().bottom() + 1);
            QVERIFY(strip.bottom() < in.child->geometry().top());
        }
        QCOMPARE(in.progressStrip->geometry().top(), shell->topBar()->geometry().bottom() + 1);
    }

    void onboardingActions_data()
    {
        QTest::addColumn<bool>("showSkip");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("with skip") << true << QStringList{u"skip"_s, u"theme"_s, u"help"_s};
        QTest::newRow("without skip") << false << QStringList{u"theme"_s, u"help"_s};
    }
    void onboardingActions()
    {
        QFETCH(bool, showSkip);
        QFETCH(QStringList, kinds);
        OnboardingChromeShell::Inputs in;
        in.showSkip = showSkip;
        // The actions and options are set by the constructor, so this shell needs no window and
        // can live on the stack.
        OnboardingChromeShell shell(in);
        QCOMPARE(actionKinds(shell.topBar()), kinds);
        QVERIFY(!shell.topBar()->options().title);
        QCOMPARE(shell.topBar()->options().fallbackRoute, u"/dashboard"_s);
    }

    // "Don't show again" and "I finished this already" send their reason, refresh the session
    // and go home; "Skip for now" only goes home.
    void skipMenuEntries_data()
    {
        // A null reason marks the entry that must not send a completion request.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("skip now") << u"skip_now"_s << QString();
        QTest::newRow("don't show") << u"dont_show"_s << u"user_skipped"_s;
        QTest::newRow("finished") << u"finished"_s << u"user_already_done"_s;
    }
    void skipMenuEntries()
    {
        QFETCH(QString, value);
        QFETCH(QString, reason);
        FakeBackend &backend = shellBackend();
        backend.on(u"PUT"_s, u"/onboarding/complete"_s,
                   FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"overallStatus"_s, u"COMPLETED"_s}}}}));
        backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(QJsonObject{{u"userId"_s, u"U1"_s}}));
        ShellWindow w({u"/tasks"_s, u"/dashboard"_s, u"/unified-home"_s}, u"/tasks"_s);
        auto *action = new OnboardingSkipAction(w.router->currentPage());
        action->show();
        // Requests made while the shell and the action were built are dropped, so the counts below
        // belong to the choice alone.
        backend.clearRequests();
        action->choose(value);
        // Going home comes last in the sequence, so once the location has changed the PUT and the
        // session refresh are already recorded.
        QTRY_COMPARE(w.router->location(), u"/dashboard"_s);
        const QList<FakeRequest> puts = backend.requestsTo(u"PUT"_s, u"/onboarding/complete"_s);
        if (reason.isNull()) {
            QVERIFY(puts.isEmpty());
        } else {
            QCOMPARE(puts.size(), 1);
            // The whole body is compared, so an additional field would fail as well as a wrong
            // reason.
            QCOMPARE(puts.first().jsonObject(), (QJsonObject{{u"reason"_s, reason}}));
            QCOMPARE(backend.requestsTo(u"GET"_s, u"/auth/me"_s).size(), 1);
        }
    }

    // A failed completion clears busy and says so; a second choice while busy sends nothing.
    void skipFailureAndBusy()
    {
        FakeBackend &backend = shellBackend();
        backend.on(u"PUT"_s, u"/onboarding/complete"_s,
                   FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        ShellWindow w({u"/tasks"_s, u"/dashboard"_s}, u"/tasks"_s);
        OverlayHost::install(w.window.get());
        auto *action = new OnboardingSkipAction(w.router->currentPage());
        action->show();
        backend.clearRequests();
        action->choose(u"dont_show"_s);
        // No events have run since choose(), so busy must be set synchronously, before the request
        // is answered. Otherwise a quick second choice could slip in.
        QVERIFY(action->isBusy() && !action->isEnabled());
        // Calling choose() directly bypasses the disabled button, so this tests the guard inside
        // choose() itself. The single PUT counted below shows that it held.
        action->choose(u"finished"_s);
        QTRY_VERIFY(!action->isBusy());
        QVERIFY(action->isEnabled());
        QCOMPARE(backend.requestsTo(u"PUT"_s, u"/onboarding/complete"_s).size(), 1);
        QCOMPARE(w.router->location(), u"/tasks"_s);
        QVERIFY(!ToastQueue::instance()->items().isEmpty());
        QCOMPARE(ToastQueue::instance()->items().last()->title, u"Could not update onboarding. Please try again."_s);
    }

    // The status comes back even when the session refresh fails; a failed PUT throws and leaves
    // the session alone.
    void completeOnboardingRefreshesTheSession()
    {
        FakeBackend &backend = shellBackend();
        // The route's id is kept so the second half can remove this answer before registering a
        // failing one.
        const int put = backend.on(u"PUT"_s, u"/onboarding/complete"_s,
                                   FakeResponse::json(QJsonObject{{u"overallStatus"_s, u"COMPLETED"_s}}));
        backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        // The coroutine writes its result here through a pointer. `done` is set last, on both
        // paths, so a wait on it also guarantees that `threw` and `status` are final.
        struct Outcome {
            bool done = false;
            bool threw = false;
            OnboardingStatus status;
        };
        // The lambda captures nothing and takes the pointer as a parameter, which is copied into
        // the coroutine frame. The frame therefore does not depend on the closure object after a
        // suspension.
        auto complete = [](Outcome *out) -> QCoro::Task<void> {
            try {
                out->status = co_await OnboardingRepository::completeOnboarding(u"user_skipped"_s);
            } catch (const std::exception &) {
                out->threw = true;
            }
            out->done = true;
        };
        backend.clearRequests();
        Outcome first;
        runDetached(complete(&first), this, u"test"_s);
        QTRY_VERIFY(first.done);
        QVERIFY(!first.threw);
        QCOMPARE(first.status.overallStatus, OnboardingState::completed);
        // The request shows that the refresh was really tried, so the completed status above was
        // returned in spite of its 500 answer.
        QVERIFY(!backend.requestsTo(u"GET"_s, u"/auth/me"_s).isEmpty());

        backend.removeRoute(put);
        backend.on(u"PUT"_s, u"/onboarding/complete"_s, FakeResponse::json(500, QJsonObject{}));
        backend.clearRequests();
        Outcome second;
        runDetached(complete(&second), this, u"test"_s);
        QTRY_VERIFY(second.done);
        QVERIFY(second.threw);
        // The completion call has ended by now, so an empty list means the refresh was skipped,
        // not that it is still to come.
        QVERIFY(backend.requestsTo(u"GET"_s, u"/auth/me"_s).isEmpty());
    }
};

// The class is local to this source file, so a runner can reach it just through this factory.
// Q_OBJECT in a .cpp file also needs the .moc include below.
std::unique_ptr<QObject> makePageTemplatesTest() { return std::make_unique<PageTemplatesTest>(); }

#include "tst_page_templates.moc"
