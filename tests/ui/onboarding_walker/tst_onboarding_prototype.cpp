/*
 * Drives the vertical onboarding pages, the choice between the existing and the new flow, and the
 * step scaffold as real widgets, with mouse clicks on their cards and buttons. Earlier picks are
 * written to Preferences through storeState() before a window is built, because the window's
 * models read them from there. PageWindow hosts a page without a router, so navigation is read
 * from the locations the recording host keeps; ChoiceRouter brings a real router, whose own
 * location is checked. One fake backend and one host serve the whole run and are emptied before
 * each test.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/onboarding/choice_card.h"
#include "features/onboarding/flow_choice_page.h"
#include "features/onboarding/onboarding_ready_page.h"
#include "features/onboarding/onboarding_step_scaffold.h"
#include "features/onboarding/stub_landing_page.h"
#include "features/onboarding/vertical_onboarding_flow.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "providers/vertical_onboarding_provider.h"
#include "recording_ui_host.h"
#include "shell/onboarding_chrome_shell.h"
#include "shell/page_top_bar.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"

#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

const QString kStateKey = QString::fromLatin1(VerticalOnboardingState::preferenceKey);

// "vertical" or "vertical:step=option".
void storeState(const QString &picks)
{
    // Removing the key first makes an empty argument mean "nothing stored", whatever ran before.
    Preferences::remove(kStateKey);
    if (picks.isEmpty())
        return;
    // This provider ends with the function, so a page built later has its own models and gets the
    // picks from Preferences alone.
    VerticalOnboardingProvider model;
    const QStringList parts = picks.split(u':');
    // A failed QVERIFY in a helper returns from the helper only; the calling test is marked failed
    // but runs on.
    QVERIFY(!failureOf(model.selectVertical(parts.first())));
    if (parts.size() > 1) {
        // "poultry:subtype=broiler" gives the parts "poultry" and "subtype=broiler", then the step
        // "subtype" and the option "broiler". Text after the colon must hold a "=", or at(1) is
        // out of range.
        const QStringList answer = parts.at(1).split(u'=');
        QVERIFY(!failureOf(model.select(answer.at(0), answer.at(1))));
    }
}

// Fails on a null or disabled button before clicking. A disabled widget ignores the mouse, so
// without the check the mistake would show up later, as a wait that runs out.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QStringList titlesOf(const QList<ChoiceCard *> &cards)
{
    // Keeps the order of the cards, so a comparison of titles also checks the order.
    QStringList out;
    for (ChoiceCard *c : cards)
        out << c->text();
    return out;
}

// A window holding the root models, so the page reads the stored state as the application does.
template <typename Page>
struct PageWindow {
    // Members are destroyed in reverse order: the scope goes first, then the window together with
    // the page it owns. The page pointer itself must not be deleted.
    QWidget window;
    std::unique_ptr<RootScope> scope = std::make_unique<RootScope>();
    Page *page = nullptr;

    explicit PageWindow(int width = 1000)
    {
        window.resize(width, 900);
        // The scope is attached before the page is created, so the page can find the root models
        // from its constructor on. The scope itself is built before this body runs, so
        // storeState() has to be called before a PageWindow is declared.
        holdRootScope(&window, scope.get());
        OverlayHost::install(&window);
        page = new Page(&window);
        page->setGeometry(0, 0, width, 900);
        window.show();
        drainEvents();
    }
    // The live model the page works with. To check what was really stored, the tests build a fresh
    // VerticalOnboardingProvider instead.
    VerticalOnboardingProvider &provider() { return scope->verticalOnboarding(); }
};

// A small router over the flow choice page, so the page reads "intended" from its location.
struct ChoiceRouter {
    QWidget window;
    RootScope scope;
    // Declared last and so destroyed first, while the window and the scope still exist.
    std::unique_ptr<UrlRouter> router;

    ChoiceRouter()
    {
        window.resize(900, 800);
        holdRootScope(&window, &scope);
        UrlRouter::Config config;
        const auto blank = [](const QString &name) {
            // The name is captured by value because the router calls this builder long after the
            // string passed to blank() is gone.
            return [name](const RouterState &) -> QWidget * {
                auto *w = new QLabel(name);
                w->setObjectName(name);
                return w;
            };
        };
        // The existing flow card can end on /tasks, /tasks/:id or /dashboard, the new flow card on
        // /onboarding/welcome. A location missing here, such as /nowhere, counts as one no route
        // shows, and a test row depends on that.
        config.routes = {
            RouteDefinition::page(u"/post-auth-choice"_s, [](const RouterState &) { return new FlowChoicePage; }),
            RouteDefinition::page(u"/tasks"_s, blank(u"tasks"_s)),
            RouteDefinition::page(u"/tasks/:id"_s, blank(u"task"_s)),
            RouteDefinition::page(u"/dashboard"_s, blank(u"dashboard"_s)),
            RouteDefinition::page(u"/onboarding/welcome"_s, blank(u"welcome"_s)),
        };
        // Starting away from the choice page means each test has to go there itself, with the
        // query it wants to try.
        config.initialLocation = u"/dashboard"_s;
        router = std::make_unique<UrlRouter>(std::move(config), &window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&window);
        window.show();
    }
    // Null while another page is current, so waiting for a non-null result waits for the
    // navigation. Ask again after each navigation rather than keep the pointer.
    FlowChoicePage *page() const { return qobject_cast<FlowChoicePage *>(router->currentPage()); }
};

} // namespace

// Qt Test runs a slot once for each row of its _data partner, with init() before every row. Rows
// therefore share the backend and the host but none of their recorded contents.
class OnboardingPrototypeTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Pages in a PageWindow have no router, so the locations recorded here are the evidence of
    // where they wanted to go.
    RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        // The sign-in is done once for the whole run; init() clears routes, requests and
        // recordings but does not repeat it.
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // The global host pointer is dropped before m_ui, a member of this object, is destroyed;
    // otherwise it would dangle.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Tests compare the complete list of locations and count requests, so leftovers from an
    // earlier row would break them. flowWalksToTheReadyPage() never calls storeState() and relies
    // on the key being removed here.
    void init()
    {
        Preferences::remove(kStateKey);
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- the vertical flow ----

    void flowShowsWhatIsLeft_data()
    {
        QTest::addColumn<QString>("stored");
        // The view is passed as an int, so the enum needs no metatype registration to be a test
        // column.
        QTest::addColumn<int>("view");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<bool>("grid");
        QTest::newRow("nothing chosen") << QString() << int(VerticalOnboardingFlow::View::verticalChoice)
                                        << QStringList{u"Political"_s, u"Poultry"_s, u"Let me figure it out"_s}
                                        << false;
        QTest::newRow("the role step stacks three")
            << u"political"_s << int(VerticalOnboardingFlow::View::step)
            << QStringList{u"Political party"_s, u"Individual politician"_s, u"Agency or campaign team"_s} << false;
        QTest::newRow("poultry in a grid of two") << u"poultry"_s << int(VerticalOnboardingFlow::View::step)
                                                  << QStringList{u"Layer farm"_s, u"Breeding farm"_s, u"Broiler farm"_s,
                                                                 u"Integration unit"_s, u"Something else"_s}
                                                  << true;
        QTest::newRow("the module step, four in a grid")
            << u"freestyle"_s << int(VerticalOnboardingFlow::View::step)
            << QStringList{u"Marketing operations"_s, u"Branding operations"_s, u"Financial operations"_s,
                           u"Team management"_s}
            << true;
        // A finished state has no cards left to show, hence the empty list and no grid.
        QTest::newRow("the persona pick's default is finished")
            << u"default:role=founder"_s << int(VerticalOnboardingFlow::View::finished) << QStringList{} << false;
        // "ducks" is none of the five poultry options above. The step counts as answered because
        // an answer is stored, not because the option is known.
        QTest::newRow("an answer of no option still finishes")
            << u"poultry:subtype=ducks"_s << int(VerticalOnboardingFlow::View::finished) << QStringList{} << false;
    }
    void flowShowsWhatIsLeft()
    {
        QFETCH(QString, stored);
        QFETCH(int, view);
        QFETCH(QStringList, cards);
        QFETCH(bool, grid);
        storeState(stored);
        PageWindow<VerticalOnboardingFlow> w;
        // The view can still be loading when the window is up, so it is waited for; cards and grid
        // are compared only after that.
        QTRY_COMPARE(int(w.page->view()), view);
        QCOMPARE(titlesOf(w.page->cards()), cards);
        QCOMPARE(w.page->showsGrid(), grid);
        // A finished flow moves on to the ready page by itself, without a click. There are no
        // cards to measure, so the row ends here.
        if (view == int(VerticalOnboardingFlow::View::finished)) {
            QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/vertical/ready"_s});
            return;
        }
        // With a question still open the flow has to stay where it is.
        QVERIFY(m_ui.locations.isEmpty());
        const QList<ChoiceCard *> shown = w.page->cards();
        for (ChoiceCard *card : shown) {
            QVERIFY(card->isVisible());
            // The card's own layout runs across the arrangement: cards in a grid are laid out
            // vertically, cards stacked in one column horizontally.
            QCOMPARE(card->cardLayout(), grid ? ChoiceCardLayout::vertical : ChoiceCardLayout::horizontal);
        }
        if (grid) {
            // Two to a line, as wide as each other, 12 px apart; five make three lines.
            QSet<int> lefts, tops;
            for (ChoiceCard *card : shown) {
                lefts.insert(card->x());
                tops.insert(card->y());
                QCOMPARE(card->width(), shown.first()->width());
            }
            QCOMPARE(lefts.size(), 2);
            // Distinct y values count the lines, rounded up: five cards give (5 + 1) / 2 = 3, four
            // give (4 + 1) / 2 = 2 in integer division.
            QCOMPARE(tops.size(), int((shown.size() + 1) / 2));
            // QRect::right() is x + width - 1, hence the extra 1. A first card at x 0 and 384 wide
            // has right() 383; a second at 396 gives 396 - 383 - 1 = 12.
            QCOMPARE(shown.at(1)->x() - shown.at(0)->geometry().right() - 1, 12);
        } else {
            QSet<int> lefts;
            for (ChoiceCard *card : shown)
                lefts.insert(card->x());
            // One shared left edge means a single column.
            QCOMPARE(lefts.size(), 1);
        }
    }

    void flowWalksToTheReadyPage()
    {
        PageWindow<VerticalOnboardingFlow> w;
        QTRY_COMPARE(w.page->view(), VerticalOnboardingFlow::View::verticalChoice);
        // Indexes follow the order checked in flowShowsWhatIsLeft(). The cards are fetched again
        // after the step changes, since the new step shows other ones.
        press(w.page->cards().at(1)); // Poultry
        QTRY_COMPARE(w.page->view(), VerticalOnboardingFlow::View::step);
        QCOMPARE(w.provider().state().verticalId, std::optional<QString>(u"poultry"_s));
        // Choosing a vertical answers none of its steps, which is why the flow now asks one.
        QVERIFY(w.provider().state().selections.isEmpty());
        QVERIFY(childWithText<QLabel>(w.page, u"What kind of poultry operation?"_s));
        press(w.page->cards().at(2)); // Broiler farm
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/vertical/ready"_s});
        QCOMPARE(w.provider().state().selections.value(u"subtype"_s), u"broiler"_s);
        // What was picked is stored before anyone hears of it.
        QCOMPARE(VerticalOnboardingProvider().state(), w.provider().state());
    }

    void flowBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("location"); // where back goes; empty: it stays
        QTest::addColumn<int>("viewAfter");
        // Nothing is picked yet, so back leaves the flow, and the view stays as it was.
        QTest::newRow("the vertical choice leaves")
            << QString() << u"/post-auth-choice"_s << int(VerticalOnboardingFlow::View::verticalChoice);
        // Back from a step undoes the vertical and shows the first question again without any
        // navigation.
        QTest::newRow("a step clears the vertical")
            << u"political"_s << QString() << int(VerticalOnboardingFlow::View::verticalChoice);
    }
    void flowBack()
    {
        QFETCH(QString, stored);
        QFETCH(QString, location);
        QFETCH(int, viewAfter);
        storeState(stored);
        PageWindow<VerticalOnboardingFlow> w;
        // Back is pressed only once the stored state is in; before that, the copy taken below
        // could miss the stored picks.
        QTRY_VERIFY(w.page->view() != VerticalOnboardingFlow::View::loading);
        const VerticalOnboardingState before = w.provider().state();
        press(w.page->shell()->topBar()->backButton());
        QTRY_COMPARE(int(w.page->view()), viewAfter);
        // In the row that leaves, the view already has its expected value, so the wait above ends
        // at once. Draining the queue lets the navigation arrive before the plain comparison, and
        // in the other row gives an unwanted one the chance to show.
        drainEvents();
        QCOMPARE(m_ui.locations, location.isEmpty() ? QStringList{} : QStringList{location});
        if (!location.isEmpty()) {
            QCOMPARE(w.provider().state(), before);
            // Leaving must not write anything either: with nothing stored before, the key is still
            // absent.
            QCOMPARE(Preferences::contains(kStateKey), !stored.isEmpty());
        } else {
            QVERIFY(!w.provider().state().verticalId);
        }
    }

    // ---- the ready page ----

    void readyHandsOver_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("introStatus"); // 0: no introduction call is expected
        QTest::newRow("politician to the walker")
            << u"political:role=politician"_s << u"Start your background setup"_s << u"/onboarding/walker"_s << 200;
        // A 500 from the introduction call must not hold the user back: label, route and
        // completion are the same as with 200.
        QTest::newRow("the walker even when the introduction fails")
            << u"political:role=politician"_s << u"Start your background setup"_s << u"/onboarding/walker"_s << 500;
        QTest::newRow("a party to the stub")
            << u"political:role=party"_s << u"Complete onboarding"_s << u"/landing/stub"_s << 0;
        QTest::newRow("an agency to the stub")
            << u"political:role=agency"_s << u"Complete onboarding"_s << u"/landing/stub"_s << 0;
        // The same role as in the first row, under another vertical, goes to the stub: the role
        // alone does not lead to the walker.
        QTest::newRow("the persona pick's default to the stub")
            << u"default:role=politician"_s << u"Complete onboarding"_s << u"/landing/stub"_s << 0;
        QTest::newRow("poultry to the stub")
            << u"poultry:subtype=broiler"_s << u"Complete onboarding"_s << u"/landing/stub"_s << 0;
    }
    void readyHandsOver()
    {
        QFETCH(QString, stored);
        QFETCH(QString, label);
        QFETCH(QString, route);
        QFETCH(int, introStatus);
        // Rows with 0 still get a working answer of 200, so an unexpected call shows up in the
        // request count below and not as a backend failure.
        m_backend.on(u"PUT"_s, u"/onboarding/step/introduction"_s,
                     FakeResponse::json(introStatus ? introStatus : 200, QJsonObject{}));
        storeState(stored);
        PageWindow<OnboardingReadyPage> w;
        QTRY_COMPARE(w.page->button()->text(), label);
        QVERIFY(childWithText<QLabel>(w.page, u"Your onboarding is starting now"_s));
        // Opening the page does not complete the onboarding; the button does.
        QVERIFY(!w.provider().state().completedAt);
        press(w.page->button());
        QTRY_COMPARE(m_ui.locations, QStringList{route});
        QVERIFY(w.provider().state().completedAt);
        // A new provider sees the completion too, so it has reached Preferences and not just the
        // page's model.
        QVERIFY(VerticalOnboardingProvider().state().completedAt);
        // Read once, without waiting: the call must already have been made when the location is
        // recorded.
        const QList<FakeRequest> marks = m_backend.requestsTo(u"PUT"_s, u"/onboarding/step/introduction"_s);
        QCOMPARE(marks.size(), introStatus ? 1 : 0);
        if (introStatus)
            QCOMPARE(marks.first().jsonObject(), (QJsonObject{{u"introductionStatus"_s, u"COMPLETED"_s}}));
    }

    // Back removes the answer but keeps the vertical. With "poultry" alone stored, the flow opens
    // on the poultry step, so the user can answer again.
    void readyBackWithdrawsTheAnswer()
    {
        storeState(u"poultry:subtype=layer"_s);
        PageWindow<OnboardingReadyPage> w;
        // The answer has to be loaded before back can withdraw it.
        QTRY_VERIFY(w.provider().isHydrated());
        press(w.page->shell()->topBar()->backButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/vertical"_s});
        QCOMPARE(w.provider().state().verticalId, std::optional<QString>(u"poultry"_s));
        QVERIFY(w.provider().state().selections.isEmpty());
    }

    // ---- the stub landing ----

    void stubListsThePicks_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("poultry, broiler")
            << u"poultry:subtype=broiler"_s << QStringList{u"Portfolio: Poultry"_s, u"Subtype: Broiler farm"_s};
        QTest::newRow("a vertical without its answer") << u"political"_s << QStringList{u"Portfolio: Political"_s};
        // An unknown option gets no row at all; its raw id is not shown. The flow itself would
        // still treat such an answer as finished.
        QTest::newRow("an answer of no option")
            << u"freestyle:module=cooking"_s << QStringList{u"Portfolio: Let me figure it out"_s};
        // The "default" vertical is not listed as a portfolio, so this state reads the same as an
        // empty one.
        QTest::newRow("the persona pick's default")
            << u"default:role=founder"_s << QStringList{u"No selections recorded."_s};
        QTest::newRow("nothing stored") << QString() << QStringList{u"No selections recorded."_s};
    }
    void stubListsThePicks()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, rows);
        storeState(stored);
        PageWindow<StubLandingPage> w;
        QTRY_COMPARE(w.page->shownRows(), rows);
        QVERIFY(childWithText<QLabel>(w.page, u"WHAT YOU PICKED"_s));
        // A missing back button and a hidden one are both accepted.
        QVERIFY(!w.page->topBar()->backButton() || !w.page->topBar()->backButton()->isVisible());
        for (const QString &row : rows) {
            // The label looked up holds the value alone: "Portfolio: Poultry" gives "Poultry". "No
            // selections recorded." has no ": ", so last() is the whole sentence.
            const QStringList parts = row.split(u": "_s);
            QLabel *value = childWithText<QLabel>(w.page, parts.last());
            QVERIFY2(value && value->isVisible(), qPrintable(row));
        }
    }

    void humanize_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        QTest::newRow("role") << u"role"_s << u"Role"_s;
        QTest::newRow("two words") << u"team_mgmt"_s << u"Team Mgmt"_s;
        // Each underscore turns into one space, even around an empty part: "a", "" and "b" joined
        // by spaces give "A  B" with two. The next row keeps its leading space for the same
        // reason.
        QTest::newRow("empty parts stay empty") << u"a__b"_s << u"A  B"_s;
        QTest::newRow("leading underscore") << u"_x"_s << u" X"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void humanize()
    {
        QFETCH(QString, id);
        QFETCH(QString, shown);
        QCOMPARE(StubLandingPage::humanize(id), shown);
    }

    void stubResetStartsOver()
    {
        storeState(u"poultry:subtype=broiler"_s);
        PageWindow<StubLandingPage> w;
        // Two rows, the portfolio and the subtype, prove the picks were loaded, so the reset has
        // something to remove.
        QTRY_COMPARE(w.page->shownRows().size(), 2);
        QCOMPARE(accessible(w.page->resetButton())->text(QAccessible::Name), u"Reset and start over"_s);
        QCOMPARE(w.page->resetButton()->variant(), CleanButtonVariant::outline);
        press(w.page->resetButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/post-auth-choice"_s});
        // The reset must reach three places: the live model, the stored key, which is removed and
        // not just overwritten with an empty state, and the rows on the page that is still open.
        QCOMPARE(w.provider().state(), VerticalOnboardingState{});
        QVERIFY(!Preferences::contains(kStateKey));
        QCOMPARE(w.page->shownRows(), QStringList{u"No selections recorded."_s});
    }

    // ---- the flow choice ----

    void existingFlowGoesWhereIntended_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("target");
        // The parameter arrives percent-encoded: %2F is "/", so %2Ftasks stands for /tasks.
        QTest::newRow("a known path is kept") << u"/post-auth-choice?intended=%2Ftasks"_s << u"/tasks"_s;
        QTest::newRow("a path with an id") << u"/post-auth-choice?intended=%2Ftasks%2Ft-9"_s << u"/tasks/t-9"_s;
        QTest::newRow("without the parameter") << u"/post-auth-choice"_s << u"/dashboard"_s;
        QTest::newRow("empty") << u"/post-auth-choice?intended="_s << u"/dashboard"_s;
        // Decodes to //evil.example, which begins with a slash like a path but names a host, so
        // the dashboard is used instead.
        QTest::newRow("another host") << u"/post-auth-choice?intended=%2F%2Fevil.example"_s << u"/dashboard"_s;
        QTest::newRow("an address") << u"/post-auth-choice?intended=https%3A%2F%2Fevil.example%2Ftasks"_s
                                    << u"/dashboard"_s;
        QTest::newRow("a path no route shows") << u"/post-auth-choice?intended=%2Fnowhere"_s << u"/dashboard"_s;
        QTest::newRow("a dot segment") << u"/post-auth-choice?intended=%2Ftasks%2F..%2Fdashboard"_s << u"/dashboard"_s;
    }
    void existingFlowGoesWhereIntended()
    {
        QFETCH(QString, location);
        QFETCH(QString, target);
        ChoiceRouter r;
        r.router->go(location);
        // The page is looked up anew on each try, first until it is current and then until it is
        // visible, because a click needs a shown card.
        QTRY_VERIFY(r.page());
        QTRY_VERIFY(r.page()->isVisible());
        QCOMPARE(accessible(r.page()->existingFlowCard())->text(QAccessible::Name), u"Use the existing flow"_s);
        press(r.page()->existingFlowCard());
        QTRY_COMPARE(r.router->location(), target);
    }

    void newFlowEmptiesTheStateFirst()
    {
        storeState(u"poultry:subtype=broiler"_s);
        ChoiceRouter r;
        r.router->go(u"/post-auth-choice"_s);
        // The null check comes first in the condition, so page() can be null while the navigation
        // is under way.
        QTRY_VERIFY(r.page() && r.page()->isVisible());
        // Shows that the stored picks were loaded; without this, the empty state at the end would
        // prove nothing.
        QVERIFY(r.scope.verticalOnboarding().state().verticalId);
        QVERIFY(!r.page()->shell()->topBar()->backButton() || !r.page()->shell()->topBar()->backButton()->isVisible());
        press(r.page()->newFlowCard());
        QTRY_COMPARE(r.router->location(), u"/onboarding/welcome"_s);
        QCOMPARE(r.scope.verticalOnboarding().state(), VerticalOnboardingState{});
        QVERIFY(!Preferences::contains(kStateKey));
    }

    // ---- the step scaffold ----

    void scaffoldLayoutFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("margin");
        // The content width is that of the centred column, the margin the space on each side
        // inside it. At 1000 the body fills all 780; at 479 it gets 479 - 2 * 16 = 447. The rows
        // for 480 and 479 pin the edge between two columns and one.
        QTest::newRow("1000") << 1000 << 780 << 2 << 0;
        QTest::newRow("700") << 700 << 560 << 2 << 0;
        QTest::newRow("480") << 480 << 480 << 2 << 0;
        QTest::newRow("479") << 479 << 479 << 1 << 16;
        QTest::newRow("400") << 400 << 400 << 1 << 16;
        QTest::newRow("1200") << 1200 << 820 << 2 << 0;
    }
    void scaffoldLayoutFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, content);
        QFETCH(int, columns);
        QFETCH(int, margin);
        // Declared before the window and so destroyed after it: the scaffold's callback holds a
        // reference to this list. The same order matters for the click counter in
        // scaffoldButtonStates().
        QList<int> told;
        auto *body = new QLabel(u"body"_s);
        OnboardingStepScaffold::Inputs inputs;
        inputs.title = u"Title"_s;
        inputs.subtitle = u"Subtitle"_s;
        inputs.body = body;
        inputs.onColumns = [&told](int c) { told << c; };
        QWidget window;
        window.resize(width, 800);
        auto *scaffold = new OnboardingStepScaffold(std::move(inputs), &window);
        scaffold->setGeometry(0, 0, width, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        drainEvents();
        // The viewport is as wide as the window, so no scroll bar takes space from the widths
        // checked next.
        QCOMPARE(scaffold->scrollArea()->viewport()->width(), width);
        QCOMPARE(scaffold->column()->width(), content);
        QCOMPARE(scaffold->columns(), columns);
        // The callback may run more than once while the layout settles; the last value is the one
        // that has to match.
        QCOMPARE(told.last(), columns);
        QCOMPARE(body->width(), content - 2 * margin);
        // Short content stands in the middle of the height.
        const int top = scaffold->column()->mapTo(scaffold->scrollArea()->viewport(), QPoint()).y();
        // What is left below the column. With a viewport of 800, a column of 300 and a top of 250,
        // the bottom is 250 too. Two pixels of difference are allowed because an odd remainder
        // cannot be split evenly.
        const int bottom = scaffold->scrollArea()->viewport()->height() - top - scaffold->column()->height();
        QVERIFY2(qAbs(top - bottom) <= 2, qPrintable(u"%1 %2"_s.arg(top).arg(bottom)));
    }

    void scaffoldButtonStates_data()
    {
        QTest::addColumn<bool>("can");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("ready") << true << false << u"Continue"_s << true;
        QTest::newRow("not yet") << false << false << u"Continue"_s << false;
        // Saving disables the button and changes its label even though continuing is allowed.
        QTest::newRow("saving wins") << true << true << u"Saving…"_s << false;
    }
    void scaffoldButtonStates()
    {
        QFETCH(bool, can);
        QFETCH(bool, saving);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        int pressed = 0;
        OnboardingStepScaffold::Inputs inputs;
        inputs.body = new QLabel(u"body"_s);
        inputs.onContinue = [&pressed] { ++pressed; };
        QWidget window;
        window.resize(900, 700);
        auto *scaffold = new OnboardingStepScaffold(std::move(inputs), &window);
        scaffold->setGeometry(0, 0, 900, 700);
        window.show();
        scaffold->setCanContinue(can);
        scaffold->setSaving(saving);
        QCOMPARE(scaffold->continueButton()->text(), label);
        QCOMPARE(scaffold->continueButton()->isEnabled(), enabled);
        // Assistive technology must be told the same enabled state as the widget has.
        QCOMPARE(accessible(scaffold->continueButton())->state().disabled, !enabled);
        // press() insists on an enabled button, so the disabled one is clicked directly, to show
        // that the click does not reach onContinue.
        if (enabled)
            press(scaffold->continueButton());
        else
            QTest::mouseClick(scaffold->continueButton(), Qt::LeftButton);
        QCOMPARE(pressed, enabled ? 1 : 0);
        // While loading only the skeleton shows.
        scaffold->setLoading(true);
        // isVisible() is also false when a parent is hidden, so this holds whether the button or
        // its container is taken away.
        QVERIFY(!scaffold->continueButton()->isVisible());
        scaffold->setLoading(false);
        QVERIFY(scaffold->continueButton()->isVisible());
    }
};

// Supplies main() with the Qt application object the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(OnboardingPrototypeTest)
#include "tst_onboarding_prototype.moc"
