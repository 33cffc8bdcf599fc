// The step-card onboarding page, its step card and status chip, driven through their controls
// against the fake backend with time moved by a fake clock; the devbackend's four-step flow
// walked through the page.
#include "app/root_scope.h"
#include "card_test_helpers.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/onboarding/onboarding_busy_button.h"
#include "features/onboarding/onboarding_input_field.h"
#include "features/onboarding/onboarding_page.h"
#include "features/onboarding/onboarding_platform_selection.h"
#include "features/onboarding/onboarding_progress.h"
#include "features/onboarding/onboarding_step_card.h"
#include "features/onboarding/onboarding_step_status.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/glyph_button.h"
#include "platform/overlay_host.h"
#include "providers/onboarding_provider.h"
#include "recording_ui_host.h"
#include "services/http/data_cache.h"
#include "step_flow_onboarding_routes.h"
#include "test_env.h"
#include "test_tokens.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::cards;
using namespace Qt::StringLiterals;

namespace {

// Drives the onboarding page against scripted HTTP answers and a clock moved by hand, and checks
// what the user sees, what is sent and where the app goes. A page test registers its routes first,
// then builds a PageWindow, presses its controls and compares the recorded requests, the
// provider's state and the recorded locations and toasts. Two kinds of time run side by side: poll
// and time-out delays follow the fake clock, while answer delays pass in real milliseconds. The
// backend and the UI host are shared by the tests and emptied in init(), so a test must set up the
// answers it needs itself.
constexpr int kNeverMs = 60'000;

// An empty title falls back to the id, which is why a step made with step("a", 1) is shown by the
// page as "a Complete!".
QJsonObject step(const QString &id, int order, bool input = false, bool skip = false, const QString &title = {})
{
    return QJsonObject{{u"id"_s, id},
                       {u"order"_s, order},
                       {u"title"_s, title.isEmpty() ? id : title},
                       {u"requiresUserInput"_s, input},
                       {u"canSkip"_s, skip}};
}

QJsonObject configOf(const QJsonArray &steps) { return {{u"steps"_s, steps}}; }

// currentStepId is left out altogether when `current` is empty. The page then has to choose the
// step by itself, so statusOf("NOT_STARTED", {}) yields an object with just two keys.
QJsonObject statusOf(const QString &overall, const QJsonObject &steps, const QString &current = {})
{
    QJsonObject out{{u"overallStatus"_s, overall}, {u"stepStatuses"_s, steps}};
    if (!current.isEmpty())
        out.insert(u"currentStepId"_s, current);
    return out;
}

// The introduction, a research that runs by itself and goals that may be skipped.
QJsonObject threeSteps()
{
    // The flags matter to the tests: the introduction and the goals take text, the research does
    // not, and the goals alone may be skipped. Changing them changes which controls the tests
    // find.
    return configOf({step(u"introduction"_s, 1, true, false, u"Introduce yourself"_s),
                     step(u"research"_s, 2, false, false, u"Research"_s),
                     step(u"goals"_s, 3, true, true, u"Your goals"_s)});
}

QJsonObject running()
{
    // The goals have no entry in stepStatuses on purpose: a step without a status counts as still
    // open.
    return statusOf(u"IN_PROGRESS"_s, {{u"introduction"_s, u"COMPLETED"_s}, {u"research"_s, u"IN_PROGRESS"_s}},
                    u"research"_s);
}

// The page in a window of its own, its provider on a fake clock.
struct PageWindow {
    // Members are destroyed in reverse order, so the window goes first and takes the page and its
    // provider with it. The clock and the scope must stay declared above it, since the page still
    // uses them until then.
    FakePollClock clock;
    RootScope scope;
    QWidget window;
    // Owned by the window, not by this struct. A test that deletes the page itself must not call
    // the accessors below afterwards, as the pointer is not cleared.
    OnboardingPage *page = nullptr;

    explicit PageWindow(int width = 1100)
    {
        window.resize(width, 900);
        // The scope and the overlay host are attached to the window before the page is created
        // with that window as parent, so they are in place when the page is built.
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new OnboardingPage(&window);
        // The clock is handed over before the window is shown. From here on, time-outs and polls
        // move with clock.advance().
        page->setClock(clock);
        layout->addWidget(page);
        window.show();
    }
    OnboardingPageContent *content() const { return page->content(); }
    OnboardingProvider *provider() const { return page->provider(); }
    // Calls showPending() before looking, so this does more than read a pointer. The result is
    // null when no step is shown, as with the all-complete card, and may be another card after a
    // change, so tests ask again instead of keeping it.
    OnboardingStepCard *card() const
    {
        showPending();
        return content()->stepCard();
    }
    // Null without a card, and also when the card shows its notice or its chip in place of the
    // field.
    OnboardingInputField *field() const { return card() ? card()->inputField() : nullptr; }
    // Looked up by type under the page, as the selection is present for the introduction and
    // absent for a step such as the goals.
    OnboardingPlatformSelection *platforms() const { return page->findChild<OnboardingPlatformSelection *>(); }
    bool loaded() const { return provider() && !provider()->isLoading(); }
    // Opens the options menu with its button and picks `label`.
    void choose(const QString &label)
    {
        press(content()->optionsButton());
        ElegantPopupMenuRow *row = nullptr;
        // The assignment stands inside the macro so that the row is looked up again on each try,
        // until the menu has opened. If it does not come, the macro fails the test and leaves this
        // method before the click.
        QTRY_VERIFY((row = childWithText<ElegantPopupMenuRow>(&window, label)));
        QTest::mouseClick(row, Qt::LeftButton);
    }
};

// The title is fixed to "Research", and the chip's default lines are built from it, such as
// "Processing Research...". The callbacks stay unset; a caller adds those its case needs, and they
// decide which buttons appear.
OnboardingStepCard::Inputs cardInputs(const QString &state, bool input, bool canSkip)
{
    OnboardingStepCard::Inputs in;
    in.step = OnboardingStep::fromJson(step(u"research"_s, 1, input, canSkip, u"Research"_s));
    in.status.status = onboardingStepStateFromJson(state);
    return in;
}

} // namespace

// Lets the data tables carry std::optional<QString> in their "message" and "icon" columns. The
// macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

class OnboardingStepPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    // The id of the status route now in force, or -1 when answerStatus() has not yet set one in
    // this test.
    int m_statusRoute = -1;
    int m_profileRoute = -1;

    // The page's first load is counted too, so tests take the number before an action and compare
    // with that.
    int statusReads() const { return int(m_backend.requestsTo(u"GET"_s, u"/onboarding"_s).size()); }
    template <typename Answer>
    void answerStatus(Answer answer)
    {
        if (m_statusRoute >= 0)
            m_backend.removeRoute(m_statusRoute);
        m_statusRoute = m_backend.on(u"GET"_s, u"/onboarding"_s, answer);
    }
    // Needs no guard like the one in answerStatus(), because init() registers a profile route
    // before each test.
    void answerProfile(const FakeResponse &answer)
    {
        m_backend.removeRoute(m_profileRoute);
        m_profileRoute = m_backend.on(u"GET"_s, u"/user/profile"_s, answer);
    }
    // The page loaded with this configuration and status.
    std::unique_ptr<PageWindow> open(const QJsonObject &config, const QJsonObject &status)
    {
        m_backend.on(u"GET"_s, u"/onboarding/config"_s, FakeResponse::json(config));
        answerStatus(FakeResponse::json(status));
        auto w = std::make_unique<PageWindow>();
        if (!QTest::qWaitFor([&] { return w->loaded(); }))
            return nullptr;
        showPending();
        return w;
    }
    // Whatever was sent with a method other than GET. An empty list shows that a choice changed
    // nothing on the server.
    QList<FakeRequest> actions() const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.method != u"GET"_s)
                out << r;
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // The recording host is a member of this object, so the global pointer is cleared before the
    // object goes away.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // The route ids kept from the test before lose their meaning here. That is why
        // m_statusRoute returns to -1 below and m_profileRoute is set afresh by the last line,
        // which must come after this one.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_statusRoute = -1;
        // Without this, data cached by one test could answer the next one's reads, and the request
        // counts would no longer hold.
        DataCache::clearAll();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
        m_profileRoute = m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{}));
    }
    // Runs the events still queued, deferred deletions among them, so that leftovers of one test
    // do not run during the next.
    void cleanup() { QTest::qWait(0); }

    // ---- the step card and its chip ----

    // What the card shows in each state: the notice, the field or the chip with its line and
    // buttons; "Skip" in the header only while the step waits and may be skipped.
    void cardContentByState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("input");
        QTest::addColumn<bool>("canSkip");
        // No value means that the server sent no line, and the chip then builds its own from the
        // title: "Research Complete!" where a message would have given "Read 14 pages".
        QTest::addColumn<std::optional<QString>>("message");
        // Whether the card is given an onRetry callback, not whether the step has failed.
        QTest::addColumn<bool>("retry");
        QTest::addColumn<QString>("shows"); // "notice", "input" or the chip's line
        QTest::addColumn<bool>("headerSkip");
        QTest::addColumn<QStringList>("buttons");
        const std::optional<QString> none;
        QTest::newRow("pending, automatic")
            << u"PENDING"_s << false << false << none << false << u"notice"_s << false << QStringList{};
        QTest::newRow("pending, skippable")
            << u"PENDING"_s << false << true << none << false << u"notice"_s << true << QStringList{};
        QTest::newRow("pending, input") << u"PENDING"_s << true << true << none << false << u"input"_s << true
                                        << QStringList{};
        // The step may be skipped, yet no "Skip" is expected: once it runs, the header button is
        // gone.
        QTest::newRow("running") << u"IN_PROGRESS"_s << false << true << none << false << u"Processing Research..."_s
                                 << false << QStringList{};
        QTest::newRow("running, server line")
            << u"IN_PROGRESS"_s << false << false << std::optional<QString>(u"Reading your site"_s) << false
            << u"Reading your site"_s << false << QStringList{};
        // A step that takes input keeps its field while it runs; no chip replaces it.
        QTest::newRow("running, input") << u"IN_PROGRESS"_s << true << true << none << false << u"input"_s << false
                                        << QStringList{};
        QTest::newRow("completed") << u"COMPLETED"_s << false << false << std::optional<QString>(u"Read 14 pages"_s)
                                   << false << u"Read 14 pages"_s << false << QStringList{};
        QTest::newRow("completed, no line")
            << u"COMPLETED"_s << false << false << none << false << u"Research Complete!"_s << false << QStringList{};
        // Here "Skip" moves from the header to the chip, next to "Retry".
        QTest::newRow("failed, skippable") << u"FAILED"_s << false << true << std::optional<QString>(u"Timed out"_s)
                                           << true << u"Timed out"_s << false << QStringList{u"Retry"_s, u"Skip"_s};
        QTest::newRow("failed, retry only") << u"FAILED"_s << false << false << none << true
                                            << u"Failed to complete Research"_s << false << QStringList{u"Retry"_s};
        // Differs from the row above just in the missing onRetry callback, so it is the callback
        // that brings the "Retry" button.
        QTest::newRow("failed, no actions") << u"FAILED"_s << false << false << none << false
                                            << u"Failed to complete Research"_s << false << QStringList{};
        QTest::newRow("skipped") << u"SKIPPED"_s << false << true << none << false << u"Research Skipped"_s << false
                                 << QStringList{};
    }
    void cardContentByState()
    {
        QFETCH(QString, state);
        QFETCH(bool, input);
        QFETCH(bool, canSkip);
        QFETCH(std::optional<QString>, message);
        QFETCH(bool, retry);
        QFETCH(QString, shows);
        QFETCH(bool, headerSkip);
        QFETCH(QStringList, buttons);
        OnboardingStepCard::Inputs in = cardInputs(state, input, canSkip);
        // A failed step's line is read from `error`, that of the other states from `message`.
        // Filling the wrong one would make the chip fall back to its default text.
        if (state == u"FAILED"_s)
            in.status.error = message;
        else
            in.status.message = message;
        int retried = 0;
        int skipped = 0;
        if (retry)
            in.onRetry = [&retried] { ++retried; };
        if (canSkip)
            in.onSkip = [&skipped] { ++skipped; };
        if (input)
            in.onSubmit = [](const QString &) {};
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *card = new OnboardingStepCard(in, &window);
        layout->addWidget(card);
        window.resize(640, 600);
        window.show();
        // The notice, the field and the chip are null when not shown, whereas the header's skip
        // button is there in all states and just hidden. Hence the pointer tests here and
        // isVisible() for the button.
        QCOMPARE(bool(card->pendingNotice()), shows == u"notice");
        QCOMPARE(bool(card->inputField()), shows == u"input");
        QCOMPARE(card->skipButton()->isVisible(), headerSkip);
        if (shows == u"notice")
            QVERIFY(labelTexts(card).contains(u"This step will start automatically"_s));
        if (shows == u"notice" || shows == u"input") {
            QVERIFY(!card->statusChip());
        } else {
            QVERIFY(card->statusChip());
            QCOMPARE(card->statusChip()->message(), shows);
            QVERIFY(labelTexts(card).contains(shows));
            // The chip's buttons are collected in a fixed order, "Retry" before "Skip", to match
            // the lists in the table.
            QStringList shownButtons;
            if (card->statusChip()->retryButton())
                shownButtons << card->statusChip()->retryButton()->text();
            if (card->statusChip()->skipButton())
                shownButtons << card->statusChip()->skipButton()->text();
            QCOMPARE(shownButtons, buttons);
            if (buttons.contains(u"Retry"_s))
                press(card->statusChip()->retryButton());
            if (buttons.contains(u"Skip"_s))
                press(card->statusChip()->skipButton());
            // Counting both callbacks also catches crossed wiring: in "failed, skippable" one
            // press of each button must give 1 and 1, and in "failed, retry only" 1 and 0.
            QCOMPARE(retried, buttons.contains(u"Retry"_s) ? 1 : 0);
            QCOMPARE(skipped, buttons.contains(u"Skip"_s) ? 1 : 0);
        }
        // The header button shares onSkip with the chip's button. Rows with a header "Skip" show
        // no chip, so the counter is still 0 here and one press must bring it to 1.
        if (headerSkip) {
            press(card->skipButton());
            QCOMPARE(skipped, 1);
        }
    }

    // Substeps in the server's order: untitled ones named from their ids, an error line only
    // for a failed substep that has one.
    void substepRows()
    {
        OnboardingStepCard::Inputs in = cardInputs(u"IN_PROGRESS"_s, false, false);
        // Title and error are optional so that "absent" and "empty" can be told apart in the rows
        // below.
        const auto sub = [](const QString &id, const QString &state, std::optional<QString> title,
                            std::optional<QString> error) {
            SubstepStatus s;
            s.id = id;
            s.status = onboardingStepStateFromJson(state);
            s.title = std::move(title);
            s.error = std::move(error);
            return s;
        };
        // An empty title is treated like a missing one: "news_feeds" becomes "News Feeds", just as
        // "competitor_scan" becomes "Competitor Scan". Of the two failed substeps, the one with an
        // empty error gets no error row, so a single "Timed out" is expected.
        in.status.substeps = {sub(u"competitor_scan"_s, u"COMPLETED"_s, std::nullopt, std::nullopt),
                              sub(u"news_feeds"_s, u"FAILED"_s, u""_s, u""_s),
                              sub(u"social"_s, u"FAILED"_s, u"Where you post"_s, u"Timed out"_s),
                              sub(u"x"_s, u"PENDING"_s, std::nullopt, std::nullopt)};
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *card = new OnboardingStepCard(in, &window);
        layout->addWidget(card);
        window.show();
        QVERIFY(card->substepList());
        QStringList titles;
        // The labels are found by object name, so renaming "substepTitle" or "substepError" in the
        // card breaks this test. Their order is compared too.
        for (QLabel *title : card->substepList()->findChildren<QLabel *>(u"substepTitle"_s))
            titles << title->text();
        QCOMPARE(titles, (QStringList{u"Competitor Scan"_s, u"News Feeds"_s, u"Where you post"_s, u"X"_s}));
        QStringList errors;
        for (QWidget *error : card->substepList()->findChildren<QWidget *>(u"substepError"_s))
            errors << error->accessibleName();
        QCOMPARE(errors, QStringList{u"Timed out"_s});
        // The same status again builds nothing new; a changed substep rebuilds the chip.
        QPointer<OnboardingStepStatus> chip = card->statusChip();
        OnboardingStepCard::Inputs same = in;
        card->setInputs(same);
        QCOMPARE(card->statusChip(), chip.data());
        // Substep 3 is "x", which goes from pending to in progress. Neither the step's own state
        // nor its message changes, so the card has to compare the substeps as well.
        same.status.substeps[3].status = OnboardingStepState::inProgress;
        card->setInputs(same);
        QVERIFY(card->statusChip() != chip.data());
    }

    // Icon keys in any letter case: a service picture when the provider table has one, else
    // a glyph of the font, else the circle.
    void stepIcons_data()
    {
        QTest::addColumn<std::optional<QString>>("icon");
        QTest::addColumn<QString>("asset");
        // 0 means that the glyph is not checked, as in the rows that expect a picture.
        QTest::addColumn<int>("glyph");
        QTest::newRow("Twitter") << std::optional<QString>(u"Twitter"_s) << u"assets/icons/x.svg"_s << 0;
        QTest::newRow("whatsapp") << std::optional<QString>(u"whatsapp"_s) << u"assets/icons/whatsapp.svg"_s << 0;
        QTest::newRow("person") << std::optional<QString>(u"Person"_s) << QString() << int(Glyph::user);
        QTest::newRow("news_feeds") << std::optional<QString>(u"news_feeds"_s) << QString() << int(Glyph::rss);
        QTest::newRow("done") << std::optional<QString>(u"done"_s) << QString() << int(Glyph::circleCheckBig);
        QTest::newRow("unknown") << std::optional<QString>(u"rocket"_s) << QString() << int(Glyph::circle);
        // A step without an icon key and one with an unknown key end in the same circle.
        QTest::newRow("none") << std::optional<QString>() << QString() << int(Glyph::circle);
    }
    void stepIcons()
    {
        QFETCH(std::optional<QString>, icon);
        QFETCH(QString, asset);
        QFETCH(int, glyph);
        QCOMPARE(OnboardingStepCard::stepAsset(icon).value_or(QString()), asset);
        if (glyph)
            QCOMPARE(int(OnboardingStepCard::stepGlyph(icon)), glyph);
    }

    // ---- the page ----

    // Loading shows its placeholder; 15 s of silence bring the error view with the time-out
    // text; "Try Again" loads again.
    void aSilentLoadTimesOutAndTriesAgain()
    {
        m_backend.on(u"GET"_s, u"/onboarding/config"_s, FakeResponse::json(threeSteps()));
        // The answer is held back for 60 real seconds, far longer than the test takes, so the load
        // can end just through the fake clock.
        answerStatus(FakeResponse::json(running()).withDelay(kNeverMs));
        PageWindow w;
        // The clock may move only once the request is out; time advanced before that might not
        // count towards the time-out.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding"_s, 1));
        QVERIFY(w.content()->loadingView()->isVisible());
        QVERIFY(labelTexts(w.page).contains(u"Loading onboarding…"_s));
        // Stops one millisecond short of the limit: at 14,999 ms the page must still be loading,
        // and the single millisecond further down brings the error. The short real wait between
        // them lets a time-out that fires too early show itself.
        w.clock.advance(14'999);
        QTest::qWait(20);
        QVERIFY(w.provider()->isLoading());
        w.clock.advance(1);
        QTRY_VERIFY(w.content()->errorView() && w.content()->errorView()->isVisible());
        const QStringList texts = labelTexts(w.page);
        QVERIFY(texts.contains(u"Something went wrong"_s));
        QVERIFY(texts.contains(u"Failed to load onboarding: Onboarding did not respond within 15s"_s));
        // The quick answer must be in place before "Try Again" is pressed, or the second load
        // would hang like the first.
        answerStatus(FakeResponse::json(running()));
        press(shown(w.page, u"Try Again"_s));
        QTRY_VERIFY(w.card());
        // Two reads show that trying again fetches the configuration anew as well as the status.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/config"_s).size(), 2);
        // The error view is hidden, not deleted, so it can still be asked for its visibility.
        QVERIFY(!w.content()->errorView()->isVisible());
        QVERIFY(w.content()->progressHeader()->isVisible());
    }

    // Which step the page shows: the current one, else the first open one, else the
    // all-complete card; no steps, only the progress header.
    void theStepShown_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QJsonObject>("status");
        QTest::addColumn<QString>("shown"); // a step id, "all" or "none"
        const QJsonObject three = configOf({step(u"a"_s, 1), step(u"b"_s, 2), step(u"c"_s, 3)});
        // A failed step counts as closed when no current step is named: a is completed, b has
        // failed, and c, which has no status at all, is the first open one.
        QTest::newRow("first open") << three
                                    << statusOf(u"IN_PROGRESS"_s, {{u"a"_s, u"COMPLETED"_s}, {u"b"_s, u"FAILED"_s}})
                                    << u"c"_s;
        QTest::newRow("all closed") << three
                                    << statusOf(
                                           u"IN_PROGRESS"_s,
                                           {{u"a"_s, u"COMPLETED"_s}, {u"b"_s, u"FAILED"_s}, {u"c"_s, u"SKIPPED"_s}})
                                    << u"all"_s;
        // A step named by the server is shown even when it is already completed; b, though open,
        // has to wait.
        QTest::newRow("current is completed")
            << three << statusOf(u"IN_PROGRESS"_s, {{u"a"_s, u"COMPLETED"_s}}, u"a"_s) << u"a"_s;
        // An id that is not in the configuration is ignored, and the choice falls back to the
        // first open step, here b.
        QTest::newRow("unknown current") << three << statusOf(u"IN_PROGRESS"_s, {{u"a"_s, u"COMPLETED"_s}}, u"zzz"_s)
                                         << u"b"_s;
        // The array lists "late" first, so the test passes only if the `order` values decide and
        // not the position.
        QTest::newRow("by order") << configOf({step(u"late"_s, 2), step(u"early"_s, 1)})
                                  << statusOf(u"NOT_STARTED"_s, {}) << u"early"_s;
        QTest::newRow("no steps") << configOf({}) << statusOf(u"NOT_STARTED"_s, {}) << u"none"_s;
    }
    void theStepShown()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QJsonObject, status);
        QFETCH(QString, shown);
        auto w = open(config, status);
        QVERIFY(w);
        QVERIFY(w->content()->progressHeader() && w->content()->progressHeader()->isVisible());
        // "all" and "none" both mean that there is no step card. The next check tells them apart
        // by the all-complete card.
        QCOMPARE(w->card() ? w->card()->inputs().step.id : QString(),
                 shown == u"all" || shown == u"none" ? QString() : shown);
        QCOMPARE(bool(w->content()->allCompleteCard()), shown == u"all");
        if (shown == u"all") {
            const QStringList texts = labelTexts(w->page);
            QVERIFY(texts.contains(u"All steps complete!"_s));
            QVERIFY(texts.contains(u"Taking you to your dashboard..."_s));
        }
        if (shown == u"a")
            QVERIFY(labelTexts(w->page).contains(u"a Complete!"_s));
        // No row has the overall status COMPLETED. Even with all steps closed, the page is
        // expected to stay until the server says that the onboarding is complete.
        QVERIFY(m_ui.locations.isEmpty());
    }

    // The introduction: LinkedIn asks for its user name before "Continue"; taking LinkedIn back
    // lifts that, and the name typed is sent all the same; the last platform stays chosen; two
    // fast presses start the step once, with the body in its order.
    void theIntroductionSendsItsPlatforms()
    {
        auto w = open(threeSteps(), statusOf(u"NOT_STARTED"_s, {}, u"introduction"_s));
        QVERIFY(w);
        // The 200 ms keep the request open long enough to see the submitting state and to let the
        // second click fall into it.
        m_backend.on(u"PUT"_s, u"/onboarding/kick-off"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(200));
        OnboardingInputField *field = w->field();
        QVERIFY(field);
        QVERIFY(labelTexts(w->page).contains(u"Tell us about yourself"_s));
        QVERIFY(labelTexts(w->page).contains(u"This helps us personalize your experience"_s));
        QVERIFY(labelTexts(w->page).contains(u"Which platforms should we analyze?"_s));
        QCOMPARE(field->editor()->placeholderText(),
                 u"Share your background, interests, and what you'd like to achieve..."_s);
        OnboardingPlatformSelection *platforms = w->platforms();
        QVERIFY(platforms);
        QAbstractButton *twitter = platforms->chip(u"twitter"_s);
        QAbstractButton *linkedin = platforms->chip(u"linkedin"_s);
        QVERIFY(twitter->isChecked() && !linkedin->isChecked());
        QVERIFY(!platforms->usernameBox()->isVisible());
        // The selection may not become empty, so pressing the last checked platform must leave
        // both the chip and the provider's list as they were.
        press(twitter); // the only one: stays
        QVERIFY(twitter->isChecked());
        QCOMPARE(w->provider()->onboardingPlatforms(), QStringList{u"twitter"_s});

        field->editor()->setFocus();
        QTest::keyClicks(field->editor(), u"I run Harbour Bakery"_s);
        QVERIFY(field->continueButton()->isEnabled());
        // The text alone was enough until now; with LinkedIn chosen, an empty user name disables
        // "Continue" again.
        press(linkedin);
        QVERIFY(linkedin->isChecked());
        QVERIFY(platforms->usernameBox()->isVisible());
        QVERIFY(labelTexts(w->page).contains(u"Enter your LinkedIn username so we can analyze your profile"_s));
        QCOMPARE(platforms->usernameField()->placeholderText(), u"LinkedIn username (e.g. johndoe)"_s);
        QVERIFY(!field->continueButton()->isEnabled());
        // Blanks do not count as a name, so the button stays disabled.
        QTest::keyClicks(platforms->usernameField(), u"   "_s);
        QVERIFY(!field->continueButton()->isEnabled());
        platforms->usernameField()->clear();
        QTest::keyClicks(platforms->usernameField(), u"harbour-bakery"_s);
        QVERIFY(field->continueButton()->isEnabled());
        // The same object must still be there. A rebuild on each key would throw away the field
        // being typed in.
        QCOMPARE(w->field(), field); // typing rebuilt nothing
        // Twitter can be taken off now because LinkedIn remains. The two presses after this check
        // add Twitter again and drop LinkedIn, which leaves Twitter alone, as the body below
        // expects.
        press(twitter);
        QCOMPARE(w->provider()->onboardingPlatforms(), QStringList{u"linkedin"_s});
        press(twitter);
        press(linkedin);
        QVERIFY(!platforms->usernameBox()->isVisible());
        QVERIFY(field->continueButton()->isEnabled());

        // The clicks follow each other directly, well before the 200 ms answer. The second must be
        // swallowed.
        QTest::mouseClick(field->continueButton(), Qt::LeftButton);
        QTest::mouseClick(field->continueButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/onboarding/kick-off"_s, 1));
        QVERIFY(w->provider()->isSubmitting());
        QVERIFY(!field->continueButton()->isEnabled());
        QTRY_VERIFY(!w->provider()->isSubmitting());
        // Gives a wrongly sent second request time to arrive before the requests are counted.
        QTest::qWait(50);
        const QList<FakeRequest> kickOffs = m_backend.requestsTo(u"PUT"_s, u"/onboarding/kick-off"_s);
        QCOMPARE(kickOffs.size(), 1);
        // The raw bytes are compared because the order of the keys is part of what is checked; a
        // parsed QJsonObject would lose it. The user name is in the body although "linkedin" is no
        // longer among the platforms.
        QCOMPARE(kickOffs.first().body,
                 QByteArray(R"({"step":"introduction","introduction":"I run Harbour Bakery",)"
                            R"("onboardingPlatforms":["twitter"],"linkedinUsername":"harbour-bakery"})"));
    }

    // Return in the LinkedIn user name continues once a name is typed; blank, it does nothing.
    void returnInTheUsernameContinues()
    {
        auto w = open(threeSteps(), statusOf(u"NOT_STARTED"_s, {}, u"introduction"_s));
        QVERIFY(w);
        m_backend.on(u"PUT"_s, u"/onboarding/kick-off"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        OnboardingInputField *field = w->field();
        QVERIFY(field);
        field->editor()->setFocus();
        QTest::keyClicks(field->editor(), u"I bake"_s);
        OnboardingPlatformSelection *platforms = w->platforms();
        press(platforms->chip(u"linkedin"_s));
        QLineEdit *name = platforms->usernameField();
        name->setFocus();
        // The name is still empty, so this Return must send nothing. The zero count below is taken
        // before the second Return, which does send.
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClicks(name, u"harbour"_s);
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/onboarding/kick-off"_s).size(), 0);
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/onboarding/kick-off"_s, 1));
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/onboarding/kick-off"_s)
                    .first()
                    .body.contains(R"("linkedinUsername":"harbour")"));
    }

    // Any other step sends its text as "input"; without LinkedIn no user name is sent.
    void otherStepsSendTheirInput_data()
    {
        QTest::addColumn<QString>("stepId");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("goals") << u"goals"_s << QByteArray(R"({"step":"goals","input":"Two new cafes"})");
        QTest::newRow("introduction") << u"introduction"_s
                                      << QByteArray(R"({"step":"introduction","introduction":"Two new cafes",)"
                                                    R"("onboardingPlatforms":["twitter"]})");
    }
    void otherStepsSendTheirInput()
    {
        QFETCH(QString, stepId);
        QFETCH(QByteArray, body);
        // With no step statuses given, the named step is still waiting and shows its field.
        auto w = open(threeSteps(), statusOf(u"IN_PROGRESS"_s, {}, stepId));
        QVERIFY(w);
        m_backend.on(u"PUT"_s, u"/onboarding/kick-off"_s, FakeResponse::json(QJsonObject{}));
        QVERIFY(w->field());
        if (stepId != u"introduction") {
            QVERIFY(labelTexts(w->page).contains(u"Your input"_s));
            QVERIFY(!labelTexts(w->page).contains(u"This helps us personalize your experience"_s));
            QVERIFY(!w->platforms());
        }
        // The two blanks at either end must be trimmed: the bodies in the table hold "Two new
        // cafes" without them.
        QTest::keyClicks(w->field()->editor(), u"  Two new cafes  "_s);
        press(w->field()->continueButton());
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/onboarding/kick-off"_s, 1));
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/onboarding/kick-off"_s).first().body, body);
    }

    // While a step runs the page polls at 20 s, then 15, 15, 15, 10 … s; a failed poll keeps
    // the card and the rhythm; a poll finding the step done shows the next one and stops.
    void pollsWhileAStepRuns()
    {
        auto w = open(threeSteps(), running());
        QVERIFY(w);
        QVERIFY(w->card()->statusChip());
        QCOMPARE(w->card()->statusChip()->message(), u"Processing Research..."_s);
        // The count after loading is the base; each round of the loop raises it by one.
        int reads = statusReads();
        qint64 now = 0;
        // Seconds since the load at which a poll is due. The gaps are the delays: 20, three times
        // 15, five times 10, then 5 and 5.
        const QList<int> instants{20, 35, 50, 65, 75, 85, 95, 105, 115, 120, 125};
        for (int i = 0; i < instants.size(); ++i) {
            // The poll at 50 s gets a server error. The next one must still come 15 s later, at 65
            // s, and before it the good answer is put back.
            if (i == 2)
                answerStatus(FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
            if (i == 3)
                answerStatus(FakeResponse::json(running()));
            const qint64 due = instants.at(i) * 1000;
            // Moves to one second before the poll is due, checks that nothing was read, then adds
            // the last second. In the second round that is 35,000 - 1,000 - 20,000 = 14,000 ms,
            // followed by 1,000.
            w->clock.advance(due - 1000 - now);
            QTest::qWait(30);
            QVERIFY2(statusReads() == reads, qPrintable(QString::number(instants.at(i))));
            w->clock.advance(1000);
            now = due;
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding"_s, ++reads));
            // The next poll is set once this one's answer is in (the fired one has gone by then).
            QTest::qWait(50);
            // Exactly one timer must be live. Advancing while none is set would shift the
            // following instants, and two would mean doubled polling.
            QTRY_COMPARE(w->clock.liveTimers(), 1);
        }
        QCOMPARE(w->card()->statusChip()->message(), u"Processing Research..."_s);
        answerStatus(FakeResponse::json(statusOf(
            u"IN_PROGRESS"_s, {{u"introduction"_s, u"COMPLETED"_s}, {u"research"_s, u"COMPLETED"_s}}, u"goals"_s)));
        // The delay has come down to 5 s by now, so this poll falls at 130 s.
        w->clock.advance(5000);
        QTRY_COMPARE(w->card() ? w->card()->inputs().step.id : QString(), u"goals"_s);
        QTRY_VERIFY(!w->provider()->isPolling());
        // The goals wait for the user and nothing runs on the server, so polling has to end
        // without leaving a timer behind.
        QCOMPARE(w->clock.liveTimers(), 0);
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/onboarding/summary"_s).isEmpty());
        QVERIFY(m_ui.locations.isEmpty());
    }

    // A poll that finds the onboarding complete fetches the summary once and leaves for the
    // summary page once, after the frame, though the page builds again; no timer stays.
    void completionLeavesOnce()
    {
        auto w = open(threeSteps(), running());
        QVERIFY(w);
        // Registered before the clock moves, because the poll that finds the completion also sets
        // off this read.
        m_backend.on(u"GET"_s, u"/onboarding/summary"_s, FakeResponse::json(QJsonObject{{u"steps"_s, QJsonArray{}}}));
        answerStatus(FakeResponse::json(statusOf(
            u"COMPLETED"_s,
            {{u"introduction"_s, u"COMPLETED"_s}, {u"research"_s, u"COMPLETED"_s}, {u"goals"_s, u"SKIPPED"_s}})));
        w->clock.advance(20'000);
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/summary"_s});
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/summary"_s).size(), 1);
        QVERIFY(w->content()->allCompleteCard());
        // The summary's notification built the page again in the completed state: no second move.
        w->clock.advance(60'000);
        QTest::qWait(50);
        QCOMPARE(m_ui.locations, QStringList{u"/onboarding/summary"_s});
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/summary"_s).size(), 1);
        QCOMPARE(w->clock.liveTimers(), 0);
        QVERIFY(!w->provider()->isPolling());
    }

    // A poll asked for before a skip and answered after it does not bring the skipped step
    // back; the step the skip started is watched from then on.
    void aLatePollDoesNotRestoreTheSkippedStep()
    {
        // The goals are shown while the research still runs, so the page is polling although its
        // visible step waits for the user.
        auto w = open(threeSteps(),
                      statusOf(u"IN_PROGRESS"_s,
                               {{u"introduction"_s, u"COMPLETED"_s}, {u"research"_s, u"IN_PROGRESS"_s}}, u"goals"_s));
        QVERIFY(w);
        QCOMPARE(w->card()->inputs().step.id, u"goals"_s);
        // This answer still names the goals as current and is held for 400 ms, so that it arrives
        // after the skip's own answer.
        answerStatus(FakeResponse::json(
                         statusOf(u"IN_PROGRESS"_s,
                                  {{u"introduction"_s, u"COMPLETED"_s}, {u"research"_s, u"IN_PROGRESS"_s}}, u"goals"_s))
                         .withDelay(400));
        m_backend.on(
            u"PUT"_s, u"/onboarding/steps/:id/skip"_s,
            FakeResponse::json(statusOf(
                u"IN_PROGRESS"_s,
                {{u"introduction"_s, u"COMPLETED"_s}, {u"research"_s, u"IN_PROGRESS"_s}, {u"goals"_s, u"SKIPPED"_s}},
                u"research"_s)));
        const int before = statusReads();
        w->clock.advance(20'000);
        // The poll must be on its way before the skip is pressed; the other order would not
        // produce a late answer.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding"_s, before + 1));
        press(w->card()->skipButton());
        QTRY_COMPARE(w->card()->inputs().step.id, u"research"_s);
        // Longer than the 400 ms delay, so the outdated answer has been delivered when the checks
        // below run. Without this wait they would pass before it could do harm.
        QTest::qWait(600); // the poll's answer arrives
        QCOMPARE(w->provider()->getStepStatus(u"goals"_s).status, OnboardingStepState::skipped);
        QCOMPARE(w->card()->inputs().step.id, u"research"_s);
        QVERIFY(w->provider()->isPolling());
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/onboarding/steps/goals/skip"_s).size(), 1);
    }

    // A skip that starts the next step on the server watches it: polling starts by itself.
    void aSkipThatStartsAStepPolls()
    {
        auto w = open(threeSteps(),
                      statusOf(u"IN_PROGRESS"_s, {{u"introduction"_s, u"COMPLETED"_s}, {u"research"_s, u"COMPLETED"_s}},
                               u"goals"_s));
        QVERIFY(w);
        // Nothing runs yet, so the polling seen after the press can come just from the skip.
        QVERIFY(!w->provider()->isPolling());
        // The answer names no current step. The research in progress must be enough to start
        // polling.
        m_backend.on(u"PUT"_s, u"/onboarding/steps/:id/skip"_s,
                     FakeResponse::json(statusOf(u"IN_PROGRESS"_s, {{u"introduction"_s, u"COMPLETED"_s},
                                                                    {u"research"_s, u"IN_PROGRESS"_s},
                                                                    {u"goals"_s, u"SKIPPED"_s}})));
        press(w->card()->skipButton());
        QTRY_VERIFY(w->provider()->isPolling());
        const int before = statusReads();
        // A newly started watch begins with the full first delay of 20 s.
        w->clock.advance(20'000);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding"_s, before + 1));
    }

    // "Skip for now" goes home and sends nothing; a refused "Don't show again" keeps the page
    // with the error and a toast; an accepted one goes home (not to the summary).
    void theOptionsMenu_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("completeStatus"); // 0: no request
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("locations");
        // The window's width decides where home is: 1100 leads to "/dashboard" and 700 to
        // "/unified-home".
        QTest::newRow("skip for now, wide") << u"Skip for now"_s << 0 << 1100 << QStringList{u"/dashboard"_s};
        QTest::newRow("skip for now, narrow") << u"Skip for now"_s << 0 << 700 << QStringList{u"/unified-home"_s};
        QTest::newRow("don't show again") << u"Don't show again"_s << 200 << 1100 << QStringList{u"/dashboard"_s};
        QTest::newRow("don't show again fails") << u"Don't show again"_s << 500 << 1100 << QStringList{};
    }
    void theOptionsMenu()
    {
        QFETCH(QString, choice);
        QFETCH(int, completeStatus);
        QFETCH(int, width);
        QFETCH(QStringList, locations);
        m_backend.on(u"GET"_s, u"/onboarding/config"_s, FakeResponse::json(threeSteps()));
        answerStatus(FakeResponse::json(running()));
        // For the rows with 0 this builds an answer that is not used; that no request was sent is
        // checked below through actions().
        m_backend.on(u"PUT"_s, u"/onboarding/complete"_s,
                     completeStatus == 200
                         ? FakeResponse::json(statusOf(u"COMPLETED"_s, {}))
                         : FakeResponse::json(completeStatus, QJsonObject{{u"message"_s, u"Refused"_s}}));
        // An accepted "Don't show again" has to reach home even with this route answering 500.
        m_backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(500, QJsonObject{}));
        PageWindow w(width);
        QVERIFY(QTest::qWaitFor([&] { return w.loaded(); }));
        QCOMPARE(accessible(w.content()->optionsButton())->text(QAccessible::Name), u"Onboarding options"_s);
        QCOMPARE(w.content()->optionsButton()->toolTip(), u"Onboarding options"_s);
        w.choose(choice);
        if (completeStatus)
            QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/onboarding/complete"_s, 1));
        QTRY_COMPARE(m_ui.locations, locations);
        // Compared twice: the first check waits for the move, the second catches an extra one. For
        // the row that expects no move, the empty list matches at once, so the check after the
        // wait is the one that counts.
        QTest::qWait(50);
        QCOMPARE(m_ui.locations, locations);
        if (completeStatus) {
            QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/onboarding/complete"_s).first().jsonObject(),
                     QJsonObject({{u"reason"_s, u"user_skipped"_s}}));
        } else {
            QVERIFY(actions().isEmpty());
        }
        if (completeStatus == 500) {
            // The error is an optional and is read only in the row where the server refused. The
            // same text must appear in the error view and as the title of exactly one toast.
            const QString text = *w.provider()->error();
            QVERIFY(text.startsWith(u"Failed to complete onboarding: "_s));
            QVERIFY(w.content()->errorView()->isVisible());
            QVERIFY(labelTexts(w.page).contains(text));
            QCOMPARE(m_ui.toastsTitled(text), 1);
        }
    }

    // A failed action: its text in a toast and the error view until "Try Again" reloads.
    void aFailedActionShowsItsError_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("submit") << u"PENDING"_s << u"PUT"_s << u"/onboarding/kick-off"_s
                                << u"Failed to submit step: "_s;
        QTest::newRow("retry") << u"FAILED"_s << u"POST"_s << u"/onboarding/steps/:id/retry"_s
                               << u"Failed to retry step: "_s;
        QTest::newRow("skip") << u"FAILED"_s << u"PUT"_s << u"/onboarding/steps/:id/skip"_s
                              << u"Failed to skip step: "_s;
    }
    void aFailedActionShowsItsError()
    {
        QFETCH(QString, state);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, prefix);
        // Just the state of the goals varies: PENDING shows the field, FAILED the chip with
        // "Retry" and "Skip", which are the controls the three rows need.
        auto w =
            open(threeSteps(),
                 statusOf(u"IN_PROGRESS"_s,
                          {{u"introduction"_s, u"COMPLETED"_s}, {u"research"_s, u"COMPLETED"_s}, {u"goals"_s, state}},
                          u"goals"_s));
        QVERIFY(w);
        QVERIFY(w->card());
        m_backend.on(method, path, FakeResponse::json(500, QJsonObject{{u"message"_s, u"Server busy"_s}}));
        if (state == u"PENDING") {
            QTest::keyClicks(w->field()->editor(), u"More cafes"_s);
            press(w->field()->continueButton());
        } else if (method == u"POST") {
            press(w->card()->statusChip()->retryButton());
        } else {
            press(w->card()->statusChip()->skipButton());
        }
        // Waited for first, because the provider's error has no value to read until the action has
        // failed.
        QTRY_VERIFY(w->content()->errorView() && w->content()->errorView()->isVisible());
        const QString text = *w->provider()->error();
        QVERIFY2(text.startsWith(prefix), qPrintable(text));
        QVERIFY(labelTexts(w->page).contains(text));
        QCOMPARE(m_ui.toastsTitled(text), 1);
        press(shown(w->page, u"Try Again"_s));
        QTRY_VERIFY(w->card() && w->card()->isVisible());
        // The status route still gives the original answer, so the reload returns to the same
        // step.
        QCOMPARE(w->card()->inputs().step.id, u"goals"_s);
    }

    // The introduction is pre-filled from the profile when it arrives after the field shows.
    void thePrefillFillsTheField_data()
    {
        QTest::addColumn<QJsonObject>("profile");
        QTest::addColumn<QString>("text");
        // The name is trimmed and joined to the introduction with " - ".
        QTest::newRow("name and intro") << QJsonObject{{u"name"_s, u" Asha "_s}, {u"introduction"_s, u"I bake"_s}}
                                        << u"Asha - I bake"_s;
        // The profile may also come wrapped in "data". An introduction that already begins with
        // the name does not get it a second time.
        QTest::newRow("intro starting with the name")
            << QJsonObject{{u"data"_s, QJsonObject{{u"name"_s, u"Asha"_s}, {u"introduction"_s, u"Asha - I bake"_s}}}}
            << u"Asha - I bake"_s;
        QTest::newRow("intro alone") << QJsonObject{{u"introduction"_s, u"I bake"_s}} << u"I bake"_s;
        // The separator stays at the end, ready for the user to write on, and this text is enough
        // to enable "Continue".
        QTest::newRow("name alone") << QJsonObject{{u"name"_s, u"Asha"_s}} << u"Asha - "_s;
        // A name of blanks counts as missing, so the field stays empty and "Continue" disabled.
        QTest::newRow("neither") << QJsonObject{{u"name"_s, u"  "_s}} << QString();
    }
    void thePrefillFillsTheField()
    {
        QFETCH(QJsonObject, profile);
        QFETCH(QString, text);
        // The delay lets the field appear empty first; the 300 ms wait further down outlasts it.
        answerProfile(FakeResponse::json(profile).withDelay(150));
        auto w = open(threeSteps(), statusOf(u"NOT_STARTED"_s, {}, u"introduction"_s));
        QVERIFY(w);
        OnboardingInputField *field = w->field();
        QVERIFY(field);
        QCOMPARE(field->editor()->toPlainText(), QString());
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/user/profile"_s, 1));
        QTest::qWait(300);
        // The text has to go into the field already on screen, not into a new one.
        QCOMPARE(w->field(), field);
        QCOMPARE(field->editor()->toPlainText(), text);
        QCOMPARE(field->continueButton()->isEnabled(), !text.isEmpty());
    }

    // Text typed before the pre-fill arrives stays.
    void typingBeforeThePrefillStays()
    {
        answerProfile(
            FakeResponse::json(QJsonObject{{u"name"_s, u"Asha"_s}, {u"introduction"_s, u"I bake"_s}}).withDelay(300));
        auto w = open(threeSteps(), statusOf(u"NOT_STARTED"_s, {}, u"introduction"_s));
        QVERIFY(w);
        QTest::keyClicks(w->field()->editor(), u"I run the harbour bakery"_s);
        // Once the provider has the introduction, the profile has arrived. Checking the text
        // earlier would prove nothing.
        QTRY_VERIFY(w->provider()->initialIntroduction());
        QTest::qWait(20);
        QCOMPARE(w->field()->editor()->toPlainText(), u"I run the harbour bakery"_s);
    }

    // Closing the page while a poll's answer is out leaves no timer and reads nothing more.
    void noTimerAfterThePageGoes()
    {
        auto w = open(threeSteps(), running());
        QVERIFY(w);
        // Holds the poll's answer for 300 ms, so that the page is deleted while the request is
        // still open.
        answerStatus(FakeResponse::json(running()).withDelay(300));
        const int before = statusReads();
        w->clock.advance(20'000);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding"_s, before + 1));
        QPointer<OnboardingProvider> provider = w->provider();
        // The provider must go at once with the page, which the QPointer shows. After this just
        // the clock of `w` is used, since the page pointer no longer leads anywhere.
        delete w->page;
        QVERIFY(!provider);
        QTest::qWait(500);
        // Far beyond the longest poll delay, so a surviving timer would fire and raise the read
        // count.
        w->clock.advance(120'000);
        QTest::qWait(20);
        QCOMPARE(w->clock.liveTimers(), 0);
        QCOMPARE(statusReads(), before + 1);
        QVERIFY(m_ui.locations.isEmpty());
    }

    // ---- the devbackend's flow ----

    // The four steps through the page's controls: the introduction, the research that fails
    // once and runs through on Retry, goals skipped, the discovery, then the summary.
    void theDevbackendFlowThroughThePage()
    {
        // Brings its own routes for the whole flow, so neither open() nor answerStatus() is used
        // here.
        installStepFlowOnboardingRoutes(m_backend);
        PageWindow w;
        QTRY_VERIFY(w.card());
        QCOMPARE(w.card()->inputs().step.id, u"introduction"_s);
        QTest::keyClicks(w.field()->editor(), u"I run Harbour Bakery"_s);
        press(w.field()->continueButton());
        QTRY_COMPARE(w.card()->inputs().step.id, u"research"_s);
        QCOMPARE(w.card()->statusChip()->message(), u"Processing Research..."_s);
        QVERIFY(w.card()->substepList());
        // Five seconds at a time (every poll delay is a multiple), each poll's answer awaited.
        const auto until = [&w](const QString &stepId, OnboardingStepState state) {
            for (int i = 0; i < 20 && w.provider()->getStepStatus(stepId).status != state; ++i) {
                w.clock.advance(5000);
                QTest::qWait(50);
                (void)QTest::qWaitFor([&w] { return w.clock.liveTimers() == 1 || !w.provider()->isPolling(); });
            }
            return w.provider()->getStepStatus(stepId).status == state;
        };
        QVERIFY(until(u"research"_s, OnboardingStepState::failed));
        showPending();
        QCOMPARE(w.card()->statusChip()->type(), OnboardingStepStatusType::failed);
        QVERIFY(!w.card()->statusChip()->skipButton()); // the research may not be skipped
        QVERIFY(w.card()->substepList()->findChild<QWidget *>(u"substepError"_s));
        press(w.card()->statusChip()->retryButton());
        QVERIFY(until(u"research"_s, OnboardingStepState::completed));
        // Completing the research moves the page on by itself; the card is asked for anew until it
        // shows the goals.
        QTRY_COMPARE(w.card()->inputs().step.id, u"goals"_s);
        press(w.card()->skipButton());
        QTRY_COMPARE(w.card()->inputs().step.id, u"discovery"_s);
        QVERIFY(until(u"discovery"_s, OnboardingStepState::completed));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/summary"_s});
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/summary"_s).size(), 1);
        // One retry and one skip on the server show that the presses were not doubled along the
        // way.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/onboarding/steps/research/retry"_s).size(), 1);
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/onboarding/steps/goals/skip"_s).size(), 1);
        QTRY_COMPARE(w.clock.liveTimers(), 0);
    }
};

// Creates the application object that the widgets need and runs the private slots in the order in
// which they are declared.
QTEST_MAIN(OnboardingStepPageTest)
#include "tst_onboarding_step_page.moc"
