// The lab's composing step (chip 8) and its dashboard step (chip 10), driven through their pills,
// chips and links on a fake clock: the phase picker per persona, the question cards, the frame
// timer and the pulse and their release, and the dashboard's two surfaces.
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/onboarding_lab/lab_compose_parts.h"
#include "features/onboarding_lab/lab_persona.h"
#include "features/onboarding_lab/lab_question_card.h"
#include "features/onboarding_lab/lab_report_fixtures.h"
#include "features/onboarding_lab/lab_strategize_fixtures.h"
#include "features/onboarding_lab/lab_strategize_views.h"
#include "features/onboarding_lab/onboarding_lab_page.h"
#include "features/onboarding_lab/step7_ivra_composes_content.h"
#include "features/onboarding_lab/step9_dashboard_warming_up_content.h"
#include "kit/elegant_surface_label.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using Phase = Step7IvraComposesContent::StrategizePhase;
using Surface = Step9DashboardWarmingUpContent::DashboardState;

namespace {

// A listed id gives its own persona. An unlisted one gets a copy of the first persona with just
// the id replaced, so "somebody-else" keeps valid texts in its other fields and exercises what the
// screens look up by id.
Persona personaOf(const QString &id)
{
    if (const std::optional<Persona> known = labPersonaById(id))
        return *known;
    Persona other = labPersonas().first();
    other.id = id;
    return other;
}

// A failed QVERIFY returns from the function it stands in: here it records the failure and skips
// the click, while the calling test goes on to its next line. The null check has to come first, as
// the lines after it use the pointer.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Labels come in the order findChildren walks the widget tree, so a test can compare the result
// with a fixture's list for content and order at once. Hidden labels are left out, so a name that
// occurs on two surfaces yields the text on screen.
QStringList texts(const QWidget *root, const QString &name)
{
    QStringList out;
    for (const QLabel *label : root->findChildren<QLabel *>(name)) {
        if (label->isVisibleTo(root->window()) && label->isVisible())
            out << label->text();
    }
    return out;
}

// A missing label and a blank one both give an empty string, so a comparison proves the label is
// there only when the expected text is not empty.
QString textOf(const QWidget *root, const QString &name)
{
    const QStringList all = texts(root, name);
    return all.isEmpty() ? QString() : all.first();
}

// The label is part of the object name: "Q2" looks for "phaseChip:Q2". The result is null when
// there is no such pill, which press() reports.
lab_compose::LabPill *phasePill(const Step7IvraComposesContent &step, const QString &label)
{
    return step.findChild<lab_compose::LabPill *>(u"phaseChip:"_s + label);
}

// findChildren matches a whole object name, so the shared prefix is tested by hand. Pills that
// exist but are hidden do not count.
QList<lab_compose::LabPill *> shownPhasePills(const Step7IvraComposesContent &step)
{
    QList<lab_compose::LabPill *> out;
    for (lab_compose::LabPill *pill : step.findChildren<lab_compose::LabPill *>()) {
        if (pill->objectName().startsWith(u"phaseChip:"_s) && pill->isVisible())
            out << pill;
    }
    return out;
}

// Cards that exist but are hidden are passed over. Null means that no question is on screen, which
// the tests use to tell the composing phase from a question.
lab_strategize::QuestionCard *shownCard(const Step7IvraComposesContent &step)
{
    for (lab_strategize::QuestionCard *card : step.findChildren<lab_strategize::QuestionCard *>()) {
        if (card->isVisible())
            return card;
    }
    return nullptr;
}

// Doubles as a yes-or-no test: null covers both a widget that was not built and one that is
// hidden.
QWidget *shown(const QWidget *root, const QString &name)
{
    for (QWidget *w : root->findChildren<QWidget *>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

// Declared ahead of the test class that uses it and defined after it. Unnamed namespaces in one
// source file are the same namespace, so both name one function.
QAbstractButton *stepChip(const OnboardingLabPage &page, int index);

// A window holding one screen, shown.
template <typename Screen>
struct Shown {
    // Owns the screen through Qt parenting, so both go when the struct does. The tests declare
    // their clock before this struct; locals are destroyed in reverse order, so the clock outlives
    // the screen that refers to it.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Screen *screen = nullptr;
    // Takes over a newly made screen without a parent. A clock passed for a screen other than the
    // composing step is ignored.
    Shown(Screen *made, test::FakePollClock *clock = nullptr)
    {
        screen = made;
        // The branch is dropped at compile time for other screens, so a screen type needs no
        // setClock() to be used here.
        if constexpr (std::is_same_v<Screen, Step7IvraComposesContent>) {
            // The fake clock goes in before the window is shown, because the timers counted right
            // after showing have to be on it and not on real time.
            if (clock)
                screen->setClock(*clock);
        }
        // Parenting comes before window->show(), so the screen is shown along with its window. A
        // child added to a window that is already visible would need a show() of its own.
        screen->setParent(window.get());
        window->resize(760, 1200);
        screen->setGeometry(0, 0, 720, 1200);
        window->show();
        // Clicks and visibility checks follow at once in the tests, so the constructor waits until
        // the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
};

} // namespace

// Qt Test runs the private slots in order and calls a slot once per row when a slot of the same
// name ending in _data supplies rows. The tests share the fake backend but build their own screens
// and clocks.
class LabComposeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. If the backend does not start, the failed check here makes Qt
    // Test skip them all.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(test::startWithFakeBackend(m_backend));
    }

    // "Composing" and one pill per question: three for the vigilance personas, four for the rest
    // (an id outside the lab's list too); a pill shows its question, "Composing" comes back.
    void phasePickerHasAPillPerQuestion_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("questions");
        for (const Persona &p : labPersonas()) {
            const bool vigilance = p.id == u"restaurant"_s || p.id == u"poultry"_s || p.id == u"shop"_s;
            QTest::newRow(qPrintable(p.id)) << p.id << (vigilance ? 3 : 4);
        }
        // This row checks the fallback: an id without questions of its own has to end up with
        // four.
        QTest::newRow("unknown id") << u"somebody-else"_s << 4;
    }
    void phasePickerHasAPillPerQuestion()
    {
        QFETCH(QString, id);
        QFETCH(int, questions);
        test::FakePollClock clock;
        Shown<Step7IvraComposesContent> s(new Step7IvraComposesContent(personaOf(id), OnboardingMode::reonboarding),
                                          &clock);
        Step7IvraComposesContent &step = *s.screen;
        // The extra pill is "Composing": a restaurant shows 3 + 1 = 4 pills, the unknown id 4 + 1
        // = 5.
        QCOMPARE(shownPhasePills(step).size(), questions + 1);
        QVERIFY(phasePill(step, u"Composing"_s)->isSelected());
        QVERIFY(shown(&step, u"composingBody"_s));

        // Looked up with the raw id, so for the unknown id the expected prompt comes from the same
        // fallback list that the screen has to use.
        const QList<lab_strategize::StrategistQuestion> fixture = lab_strategize::questionsFor(id);
        press(phasePill(step, u"Q2"_s));
        QCOMPARE(step.phase(), Phase::q2);
        QVERIFY(phasePill(step, u"Q2"_s)->isSelected());
        QVERIFY(!phasePill(step, u"Composing"_s)->isSelected());
        QTRY_VERIFY(shownCard(step));
        // The total follows the persona while the position follows the pill: "Question 2 of 3" for
        // the shop, "Question 2 of 4" for the unknown id. The fixture counts from zero, so Q2 is
        // entry 1.
        QCOMPARE(textOf(&step, u"questionLabel"_s), u"Question 2 of %1"_s.arg(questions));
        QCOMPARE(textOf(&step, u"questionPrompt"_s), fixture.at(1).prompt);
        QCOMPARE(textOf(&step, u"questionGoal"_s), u"For your goal: "_s + lab_strategize::currentGoalName(id));
        QVERIFY(!shown(&step, u"composingBody"_s));

        press(phasePill(step, u"Composing"_s));
        QCOMPARE(step.phase(), Phase::composing);
        // Polled, as the composing body may need a turn of the event loop to come back; the check
        // that no card is left follows once it has.
        QTRY_VERIFY(shown(&step, u"composingBody"_s));
        QVERIFY(!shownCard(step));
    }

    // The card's two actions step to the next question, and from the last one back to composing;
    // neither keeps the pick.
    void questionActionsWalkTheQuestions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("primaryLabel");
        // The default persona has four questions, so its Q3 leads on to Q4. For the restaurant and
        // the poultry farm Q3 is the last one, which changes both the button's text and the phase
        // that follows.
        const QString founder = labDefaultPersonaId();
        QTest::newRow("growth Q1 continue") << founder << u"Q1"_s << u"primary"_s << int(Phase::q2) << u"Continue"_s;
        QTest::newRow("growth Q3 use default") << founder << u"Q3"_s << u"default"_s << int(Phase::q4) << u"Continue"_s;
        QTest::newRow("growth Q4 continue composing")
            << founder << u"Q4"_s << u"primary"_s << int(Phase::composing) << u"Continue composing"_s;
        QTest::newRow("restaurant Q3 continue composing")
            << u"restaurant"_s << u"Q3"_s << u"primary"_s << int(Phase::composing) << u"Continue composing"_s;
        QTest::newRow("poultry Q3 use default")
            << u"poultry"_s << u"Q3"_s << u"default"_s << int(Phase::composing) << u"Continue composing"_s;
    }
    // The phase travels through the table as an int and step.phase() is cast to match. Starting at
    // "from" by its pill lets a row test one step without walking through the questions before it.
    void questionActionsWalkTheQuestions()
    {
        QFETCH(QString, id);
        QFETCH(QString, from);
        QFETCH(QString, control);
        QFETCH(int, phase);
        QFETCH(QString, primaryLabel);
        test::FakePollClock clock;
        Shown<Step7IvraComposesContent> s(new Step7IvraComposesContent(personaOf(id), OnboardingMode::fresh), &clock);
        Step7IvraComposesContent &step = *s.screen;
        press(phasePill(step, from));
        // Read without polling: the card has to be visible by the time the click on the pill
        // returns.
        lab_strategize::QuestionCard *card = shownCard(step);
        QVERIFY(card);
        QCOMPARE(card->primaryButton()->text(), primaryLabel);
        // Picks the third option, so the cards used here need three options or more. The selection
        // is checked before the next press, because that press leaves the question.
        press(card->options().at(2));
        QCOMPARE(card->effectiveSelection(), 2);
        // The cast gives both branches of the conditional one type, since the button and the link
        // are returned as different classes.
        press(control == u"primary"_s ? static_cast<QAbstractButton *>(card->primaryButton()) : card->useDefaultLink());
        QCOMPARE(int(step.phase()), phase);
    }

    // The poultry farm asks about signals on its first question, still with the reviews'
    // options, the second one recommended.
    void operationalFirstQuestionKeepsItsOptions()
    {
        test::FakePollClock clock;
        Shown<Step7IvraComposesContent> s(
            new Step7IvraComposesContent(personaOf(u"poultry"_s), OnboardingMode::reonboarding), &clock);
        press(phasePill(*s.screen, u"Q1"_s));
        lab_strategize::QuestionCard *card = shownCard(*s.screen);
        QVERIFY(card);
        QCOMPARE(textOf(s.screen, u"questionPrompt"_s), u"Which signals do you want me to surface, and when?"_s);
        QCOMPARE(card->options().at(1)->text(), u"3 stars or below"_s);
        // Nothing has been pressed on the card yet, so this is the starting selection. It sits on
        // the recommended option, index 1 here, and not simply on the first one.
        QVERIFY(card->options().at(1)->isSelected());
        QVERIFY(card->options().at(1)->isRecommended());
        QVERIFY(!card->options().at(0)->isSelected());
    }

    // Each question gets a card of its own: a pick, an open reasoning panel and a typed answer on
    // Q1 are not on Q2.
    void aPickOnOneQuestionIsNotOnTheNext()
    {
        test::FakePollClock clock;
        Shown<Step7IvraComposesContent> s(
            new Step7IvraComposesContent(personaOf(labDefaultPersonaId()), OnboardingMode::reonboarding), &clock);
        Step7IvraComposesContent &step = *s.screen;
        press(phasePill(step, u"Q1"_s));
        // The pick, the open panel and the typed text are all set on this card first. Without them
        // the checks on Q2 would pass even if the two questions shared one card.
        lab_strategize::QuestionCard *q1 = shownCard(step);
        QVERIFY(q1);
        QVERIFY(q1->options().at(0)->isSelected());
        press(q1->options().at(2));
        QVERIFY(q1->options().at(2)->isSelected());
        QVERIFY(!q1->options().at(0)->isSelected());
        press(q1->reasoning()->toggle());
        QVERIFY(q1->reasoning()->isOpen());
        // isOpen() changes with the click, but the panel's visibility is polled, as it may follow
        // later.
        QTRY_VERIFY(q1->reasoning()->panel()->isVisible());
        q1->answerField()->setFocus();
        QTest::keyClicks(q1->answerField(), u"Something else"_s);
        QCOMPARE(q1->answerField()->toPlainText(), u"Something else"_s);

        press(phasePill(step, u"Q2"_s));
        // Waits for a visible card that is a different object. From here q1 is used for its
        // address alone, since the old card may already be gone.
        QTRY_VERIFY(shownCard(step) && shownCard(step) != q1);
        lab_strategize::QuestionCard *q2 = shownCard(step);
        QCOMPARE(q2->effectiveSelection(), 0);
        QVERIFY(q2->options().at(0)->isSelected());
        QVERIFY(!q2->options().at(2)->isSelected());
        QVERIFY(!q2->reasoning()->isOpen());
        QVERIFY(!q2->reasoning()->panel()->isVisible());
        QVERIFY(q2->answerField()->toPlainText().isEmpty());
        // The options read as radio buttons, the picked one checked.
        QAccessibleInterface *option = QAccessible::queryAccessibleInterface(q2->options().at(0));
        // Read through the accessibility interface, as a screen reader would get it. One option
        // reports checked and its neighbour does not, so the state has to follow the selection and
        // not be fixed.
        QCOMPARE(option->role(), QAccessible::RadioButton);
        QVERIFY(option->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(q2->options().at(1))->state().checked);
    }

    // Seven frame ticks turn the illustration to frame 1 (after 5 comes 0); the pulse rises to
    // 1.0 in 1400 ms and falls back; both keep going on a question card, and stop when the screen goes.
    void frameTimerAndPulseRunOnTheClockWhileShown()
    {
        test::FakePollClock clock;
        Shown<Step7IvraComposesContent> s(
            new Step7IvraComposesContent(personaOf(labDefaultPersonaId()), OnboardingMode::reonboarding), &clock);
        Step7IvraComposesContent &step = *s.screen;
        // The two live timers are the frame timer and the pulse, both started by showing the
        // screen.
        QCOMPARE(clock.liveTimers(), 2);
        QCOMPARE(step.frame(), 0);
        QCOMPARE(step.band()->pulse(), 0.55);
        clock.advance(1400);
        // The tolerance of 0.01 allows for a pulse that does not land exactly on its end values of
        // 1.0 and 0.55.
        QVERIFY(qAbs(step.band()->pulse() - 1.0) < 0.01);
        clock.advance(1400);
        QVERIFY(qAbs(step.band()->pulse() - 0.55) < 0.01);
        // The two pulse halves have used 2800 ms, so 24500 - 2800 = 21700 ms more brings the total
        // to exactly seven ticks of 3500 ms. With six frames, tick 6 returns to frame 0 and tick 7
        // gives frame 1.
        clock.advance(3500 * 7 - 2800);
        QCOMPARE(step.frame(), 1);
        const auto *illustration = step.findChild<lab_strategize::RotatingIllustration *>();
        QCOMPARE(illustration->caption(), lab_strategize::illustrations().at(1).caption);
        QCOMPARE(step.findChild<lab_strategize::IllustrationDots *>()->active(), 1);

        press(phasePill(step, u"Q1"_s));
        // Two ticks pass while a question covers the illustration, taking the frame from 1 to 3.
        // Back on composing, the caption has to match frame 3 and not the one it was left at.
        clock.advance(3500 * 2);
        QCOMPARE(step.frame(), 3);
        press(phasePill(step, u"Composing"_s));
        // The illustration is looked up again on every poll, so the check holds even if the widget
        // is rebuilt on the way back.
        QTRY_COMPARE(step.findChild<lab_strategize::RotatingIllustration *>()->caption(),
                     lab_strategize::illustrations().at(3).caption);

        s.window->hide();
        // Hiding is enough to release the timers; the screen still exists here. Three more ticks
        // of clock time must then leave the frame at 3.
        QCOMPARE(clock.liveTimers(), 0);
        clock.advance(3500 * 3);
        QCOMPARE(step.frame(), 3);
    }

    // Leaving the step through the picker releases both timers; a hundred visits leave none alive.
    void leavingTheStepReleasesItsTimers()
    {
        test::FakePollClock clock;
        // Declared after the clock, so the page and its timers are destroyed first.
        OnboardingLabPage page;
        page.setClock(clock);
        page.resize(1100, 1400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        press(stepChip(page, 7));
        QTRY_VERIFY(page.findChild<Step7IvraComposesContent *>() &&
                    page.findChild<Step7IvraComposesContent *>()->isVisible());
        // A QPointer turns null if the page deletes the step on leaving. The check after leaving
        // accepts either outcome: the step is gone, or it stands still.
        QPointer<Step7IvraComposesContent> step = page.findChild<Step7IvraComposesContent *>();
        QCOMPARE(clock.liveTimers(), 2);
        clock.advance(3500);
        QCOMPARE(step->frame(), 1);
        press(stepChip(page, 8));
        // Not polled: the timers have to be released within the click, without waiting for the old
        // screen to be deleted. Had the frame timer lived on, the next four ticks would take the
        // frame from 1 to 5.
        QCOMPARE(clock.liveTimers(), 0);
        clock.advance(3500 * 4);
        QVERIFY(!step || step->frame() == 1);
        // Arrival is polled but departure is checked at once. A visit that leaked a single timer
        // would make the count miss 2 on the next arrival.
        for (int i = 0; i < 100; ++i) {
            press(stepChip(page, 7));
            QTRY_COMPARE(clock.liveTimers(), 2);
            press(stepChip(page, 9));
            QCOMPARE(clock.liveTimers(), 0);
        }
        // Carries out deletions queued with deleteLater(), so the count of remaining steps does
        // not include screens merely waiting to be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(clock.liveTimers(), 0);
        QCOMPARE(page.findChildren<Step7IvraComposesContent *>().size(), 0);
    }

    // The dashboard starts warming up; "Report landed" shows the persona's report (the default
    // persona's for an id outside the list), with the first-report badge only when fresh.
    void dashboardToggleShowsBothSurfaces_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("fresh");
        // Two rows per persona, because the badge and the title depend on the mode while the
        // report depends on the id.
        for (const Persona &p : labPersonas()) {
            QTest::newRow(qPrintable(p.id + u" reonboarding"_s)) << p.id << false;
            QTest::newRow(qPrintable(p.id + u" fresh"_s)) << p.id << true;
        }
        QTest::newRow("unknown id") << u"somebody-else"_s << true;
    }
    void dashboardToggleShowsBothSurfaces()
    {
        QFETCH(QString, id);
        QFETCH(bool, fresh);
        // No clock is passed: this screen is driven by its segments alone here.
        Shown<Step9DashboardWarmingUpContent> s(new Step9DashboardWarmingUpContent(
            personaOf(id), fresh ? OnboardingMode::fresh : OnboardingMode::reonboarding));
        Step9DashboardWarmingUpContent &step = *s.screen;
        QCOMPARE(step.surface(), Surface::warmingUp);
        QVERIFY(QAccessible::queryAccessibleInterface(step.segment(Surface::warmingUp))->state().checked);
        QVERIFY(shown(&step, u"warmingUpSurface"_s));
        QCOMPARE(textOf(&step, u"surfaceTitle"_s), u"Ivra is warming up — first report incoming."_s);
        QCOMPARE(step.findChildren<QWidget *>(u"ghostCard"_s).size(), 3);

        press(step.segment(Surface::reportLanded));
        QCOMPARE(step.surface(), Surface::reportLanded);
        // Both conditions are tested in one poll, so a moment when both surfaces or neither is
        // visible does not count as the finished switch.
        QTRY_VERIFY(shown(&step, u"reportLandedSurface"_s) && !shown(&step, u"warmingUpSurface"_s));
        QVERIFY(QAccessible::queryAccessibleInterface(step.segment(Surface::reportLanded))->state().checked);
        // The expected report is chosen as the screen should choose it: by id when there is a
        // report, otherwise the default persona's. The check after it makes sure that fallback
        // exists before its content is read.
        const QString expectedId = lab_dashboard::hasReportContent(id) ? id : labDefaultPersonaId();
        QVERIFY(lab_dashboard::hasReportContent(expectedId));
        const lab_dashboard::ReportContent &content = lab_dashboard::reportContentFor(expectedId);
        // Names and observations are flattened in subject order. Comparing whole lists then
        // catches a missing, extra or misplaced subject as well as a wrong text.
        QStringList names;
        QStringList observations;
        for (const lab_dashboard::ReportSubject &subject : content.subjects) {
            names << subject.name;
            observations << subject.observations;
        }
        QCOMPARE(texts(&step, u"subjectName"_s), names);
        QCOMPARE(texts(&step, u"observation"_s), observations);
        QCOMPARE(textOf(&step, u"reviewText"_s), content.reviewText);
        QCOMPARE(textOf(&step, u"reportDate"_s), u"YESTERDAY · Fri · Jun 27"_s);
        QCOMPARE(bool(shown(&step, u"firstReportBadge"_s)), fresh);
        QCOMPARE(textOf(&step, u"surfaceTitle"_s), fresh ? u"Here's what I noticed in the last 24 hours."_s
                                                         : u"Here's what I noticed since yesterday."_s);

        // The selected segment again changes nothing; the other goes back.
        press(step.segment(Surface::reportLanded));
        QCOMPARE(step.surface(), Surface::reportLanded);
        press(step.segment(Surface::warmingUp));
        QTRY_VERIFY(shown(&step, u"warmingUpSurface"_s) && !shown(&step, u"reportLandedSurface"_s));
    }

    // The page renders the same screens in place: a switch of mode keeps the question shown and
    // the surface picked, and changes only what the mode words.
    void switchingTheModeKeepsWhatTheStepsShow()
    {
        test::FakePollClock clock;
        OnboardingLabPage page;
        page.setClock(clock);
        page.resize(1100, 1600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *fresh = page.findChild<QAbstractButton *>(u"labMode:fresh"_s);
        auto *reonboarding = page.findChild<QAbstractButton *>(u"labMode:reonboarding"_s);

        press(stepChip(page, 7));
        auto *step = page.findChild<Step7IvraComposesContent *>();
        QTRY_VERIFY(step && step->isVisible());
        // Taken before the first mode click, while the page is still in reonboarding, the mode it
        // starts in.
        const QString reonboardingIntro = textOf(step, u"composeIntro"_s);
        press(fresh);
        QVERIFY(textOf(step, u"composeIntro"_s) != reonboardingIntro);
        // The same pointer proves that the mode switch updated the step in place. A rebuilt step
        // would lose its phase and its picks.
        QCOMPARE(page.findChild<Step7IvraComposesContent *>(), step);
        press(phasePill(*step, u"Q2"_s));
        lab_strategize::QuestionCard *card = shownCard(*step);
        QVERIFY(card);
        press(card->options().at(1));
        press(reonboarding);
        QCOMPARE(step->phase(), Phase::q2);
        // The card must be the same object too, as the pick of option 1 lives on it.
        QCOMPARE(shownCard(*step), card);
        QCOMPARE(card->effectiveSelection(), 1);

        press(stepChip(page, 9));
        auto *dashboard = page.findChild<Step9DashboardWarmingUpContent *>();
        QTRY_VERIFY(dashboard && dashboard->isVisible());
        press(dashboard->segment(Surface::reportLanded));
        QTRY_VERIFY(shown(dashboard, u"reportLandedSurface"_s));
        // The badge is absent because the page went back to reonboarding above; the switch to
        // fresh then has to add it while the report stays on screen.
        QVERIFY(!shown(dashboard, u"firstReportBadge"_s));
        press(fresh);
        QCOMPARE(dashboard->surface(), Surface::reportLanded);
        QTRY_VERIFY(shown(dashboard, u"firstReportBadge"_s));
        QCOMPARE(textOf(dashboard, u"surfaceTitle"_s), u"Here's what I noticed in the last 24 hours."_s);
    }

    // Every pill, option, link and button of both steps, and not a request leaves.
    void neitherStepSendsARequest()
    {
        // Drops what start-up and earlier tests have logged, so the list read at the end belongs
        // to this test.
        m_backend.clearRequests();
        test::FakePollClock clock;
        OnboardingLabPage page;
        page.setClock(clock);
        page.resize(1100, 1600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        press(stepChip(page, 7));
        auto *step = page.findChild<Step7IvraComposesContent *>();
        QVERIFY(step);
        QTRY_VERIFY(step->isVisible());
        press(step->findChild<QAbstractButton *>(u"tryAgainLater"_s));
        // The page starts on a persona with four questions, so Q4 has a pill. The primary button
        // already moves on, for example from Q1 to Q2, but pressing the pill makes every round
        // start from a known question.
        for (const QString &phase : {u"Q1"_s, u"Q2"_s, u"Q3"_s, u"Q4"_s}) {
            press(phasePill(*step, phase));
            lab_strategize::QuestionCard *card = shownCard(*step);
            QVERIFY(card);
            for (lab_strategize::OptionChip *option : card->options())
                press(option);
            press(card->reasoning()->toggle());
            press(card->primaryButton());
        }
        clock.advance(3500 * 3);
        press(stepChip(page, 9));
        auto *dashboard = page.findChild<Step9DashboardWarmingUpContent *>();
        QVERIFY(dashboard);
        QTRY_VERIFY(dashboard->isVisible());
        press(dashboard->segment(Surface::reportLanded));
        QTRY_VERIFY(shown(dashboard, u"reviewLink"_s));
        // shown() returns a plain QWidget, so the cast relies on the link being a button. A null
        // result stays null and is caught by press().
        press(static_cast<QAbstractButton *>(shown(dashboard, u"reviewLink"_s)));
        // The network has to settle before the list is read, or a request still on its way could
        // be missed.
        QVERIFY(test::settleNetwork(m_backend, false));
        const QList<test::FakeRequest> sent = m_backend.requests();
        // The failure message names the first request's path. The inner test keeps first() away
        // from an empty list, where it must not be called.
        QVERIFY2(sent.isEmpty(), qPrintable(sent.isEmpty() ? QString() : sent.first().path));
    }

private:
    test::FakeBackend m_backend;
};

namespace {

// Takes a zero-based index while the object names count from one: index 7 finds "labStepChip:8".
QAbstractButton *stepChip(const OnboardingLabPage &page, int index)
{
    return page.findChild<QAbstractButton *>(u"labStepChip:"_s + QString::number(index + 1));
}

} // namespace

// Generates main() with an application object and runs the class. The .moc include after it is
// needed because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(LabComposeTest)
#include "tst_lab_compose.moc"
