/*
 * Checks the lab's research, profile and goal steps against the fixture tables that feed them,
 * first the tables by themselves and then the screens. A helper window holds the lab page and
 * drives it by mouse through the persona popup, the mode toggle and the step chips, draining
 * events after a click so that the next check sees the result. Small lookup functions read back
 * visible texts, fields and accessibility states. The tests share a fake backend and a recording
 * host, both emptied before a test or data row, so a test can end by proving that nothing was
 * sent. Ids outside the persona list are tested on screens built directly, as the popup cannot
 * pick them.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/onboarding_lab/lab_blocks.h"
#include "features/onboarding_lab/lab_continue_button.h"
#include "features/onboarding_lab/lab_goal_fixture.h"
#include "features/onboarding_lab/lab_page_controls.h"
#include "features/onboarding_lab/lab_profile_fixture.h"
#include "features/onboarding_lab/lab_research_fixture.h"
#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_04_research.h"
#include "features/onboarding_lab/lab_step_05_profile.h"
#include "features/onboarding_lab/lab_step_06_goal_pick.h"
#include "features/onboarding_lab/lab_step_renderer.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "features/onboarding_lab/onboarding_lab_page.h"
#include "kit/elegant_popup_menu_row.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"

#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

using lab_research::SubstepStatus;

// Lets the mode be a column of a test table. The macro has to stand outside any namespace, hence
// the fully qualified name.
Q_DECLARE_METATYPE(solmek::OnboardingMode)

namespace {

// Zero-based positions in the step picker. The screens count from one, so position 3 reads "Step 4
// of 9".
constexpr int kResearch = 3;
constexpr int kProfile = 4;
constexpr int kGoals = 5;

// The lab page in a window with its root models and overlay host, as the shell shows it.
struct LabWindow {
    QWidget window;
    RootScope scope;
    // Owned by the window as its child, so it must not be deleted separately.
    OnboardingLabPage *page = nullptr;

    // The root models and the overlay host are attached before the page is built and shown, so
    // they are in place for whatever the page or its popup needs from the window.
    LabWindow()
    {
        window.resize(1300, 1000);
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        page = new OnboardingLabPage(&window);
        page->setGeometry(0, 0, 1300, 1000);
        window.show();
        drainEvents();
    }

    // Ask again after going to another step, as a pointer kept from before may belong to a screen
    // that is gone. A mode switch keeps the same screen, which the tests check.
    QWidget *screen() const { return page->renderer()->screen(); }

    // A disabled button swallows a click without a sign, so that case is made a failure here. As
    // with any QVERIFY in a helper, the calling test carries on after it.
    void click(QAbstractButton *button)
    {
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        drainEvents();
    }
    void chip(int index) { click(page->stepPicker()->chips().at(index)); }
    void mode(OnboardingMode mode) { click(page->modeToggle()->segment(mode)); }
    // Through the pill's popup, as a person picks one.
    void persona(const QString &id)
    {
        // The popup is opened first, as its rows are searched for among the window's children.
        // Rows are matched by label and not by id, so two personas with the same label could not
        // be told apart here.
        click(page->personaPill());
        const std::optional<Persona> wanted = labPersonaById(id);
        QVERIFY(wanted);
        ElegantPopupMenuRow *row = nullptr;
        // The search runs again on every poll, since the popup may take a moment to appear, and
        // the assignment inside the condition keeps the row it finds for the click below.
        QTRY_VERIFY((row = [&]() -> ElegantPopupMenuRow * {
            for (ElegantPopupMenuRow *r : window.findChildren<ElegantPopupMenuRow *>()) {
                if (r->isVisible() && r->item().label == wanted->label)
                    return r;
            }
            return nullptr;
        }()));
        click(row);
        // The choice counts as made once the page reports the new id. When the persona is picked
        // again unchanged, this holds at once.
        QTRY_COMPARE(page->persona().id, id);
    }
    // Persona and mode are clicked only if they differ from the page's current ones. The step
    // comes last, so its screen opens with both already set.
    void open(const QString &personaId, OnboardingMode m, int step)
    {
        if (personaId != page->persona().id)
            persona(personaId);
        if (m != page->mode())
            mode(m);
        chip(step);
    }
};

// The shown widgets below `root` of type T with the object name.
template <typename T = QWidget>
QList<T *> shownNamed(const QWidget *root, const QString &name)
{
    // isVisibleTo(root) asks whether a widget would be visible if the root were, so hidden parts
    // below the root are left out whatever the state of the window around it. Results keep the
    // order of the widget tree, which the tests compare with the fixtures.
    QList<T *> out;
    for (T *w : root->findChildren<T *>(name)) {
        if (w->isVisibleTo(root))
            out << w;
    }
    return out;
}

// Finds controls by the name a screen reader gets, for segments whose button text is not relied
// on. The first visible match wins; null means none.
template <typename T = QAbstractButton>
T *shownWithName(const QWidget *root, const QString &accessibleName)
{
    for (T *w : root->findChildren<T *>()) {
        if (w->isVisibleTo(root) && w->accessibleName() == accessibleName)
            return w;
    }
    return nullptr;
}

// Matches the whole text exactly, so a shortened or reworded label gives null, which click() then
// reports.
QAbstractButton *shownButton(const QWidget *root, const QString &text)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisibleTo(root) && b->text() == text)
            return b;
    }
    return nullptr;
}

// The first visible heading, or an empty string if there is none, so a missing heading fails a
// comparison instead of crashing.
QString headingOf(const QWidget *screen)
{
    const QList<QLabel *> headings = shownNamed<QLabel>(screen, u"labHeading"_s);
    return headings.isEmpty() ? QString() : headings.first()->text();
}

QString eyebrowOf(const QWidget *screen)
{
    const QList<QLabel *> eyebrows = shownNamed<QLabel>(screen, u"labEyebrow"_s);
    return eyebrows.isEmpty() ? QString() : eyebrows.first()->text();
}

// Label → value of the prefilled fields, in order.
QList<QPair<QString, QString>> fieldsOf(const QWidget *screen)
{
    // Takes the fields whether visible or not, so a comparison with an expected list also fixes
    // their number and order.
    QList<QPair<QString, QString>> out;
    for (LabPrefilledField *f : screen->findChildren<LabPrefilledField *>())
        out.append({f->label(), f->value()});
    return out;
}

// The goal cards in grid order (accessible name → checked).
QList<QAbstractButton *> goalCards(const QWidget *screen)
{
    return shownNamed<QAbstractButton>(screen, u"labGoalCard"_s);
}

// Read from the accessibility state, so it also proves that a tick is announced. Titles come in
// grid order and not in the order they were ticked: ticking card 8 and then card 3 lists card 3
// first.
QStringList checkedGoals(const QWidget *screen)
{
    QStringList out;
    for (QAbstractButton *card : goalCards(screen)) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
        if (iface->state().checked)
            out << card->accessibleName();
    }
    return out;
}

QString countText(const QWidget *screen)
{
    const QList<QLabel *> counts = shownNamed<QLabel>(screen, u"labSelectionCount"_s);
    return counts.isEmpty() ? QString() : counts.first()->text();
}

// Null when no such button is visible. Callers that do not check it rely on the footer being
// there.
LabContinueButton *continueOf(const QWidget *screen)
{
    const QList<LabContinueButton *> buttons = shownNamed<LabContinueButton>(screen, u"labContinue"_s);
    return buttons.isEmpty() ? nullptr : buttons.first();
}

QString defaultId() { return labDefaultPersonaId(); }

} // namespace

// The tests build a new window or screen for themselves, so picks and views do not carry over. The
// backend and the host are shared by all of them and are cleared in init().
class LabResearchStepsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records where the shell is asked to go, so a button that tries to navigate is noticed even
    // though no shell is running.
    RecordingUiHost m_ui;

    // Nothing reached the backend and nothing asked the shell to go anywhere.
    void verifyNothingSent()
    {
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 0);
        QVERIFY(m_ui.locations.isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // Qt Test calls this before every test function and every data row. What sign-in or an earlier
    // row left behind is therefore not counted against the current one.
    void init()
    {
        m_backend.clearRequests();
        m_ui.clear();
    }

    // Each persona's tables, and the fallbacks an id without one gets.
    void fixtureTables_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("substeps");
        QTest::addColumn<int>("findings");
        QTest::addColumn<int>("goals");
        QTest::addColumn<bool>("anchor");
        QTest::addColumn<int>("tailoredHandles");
        // Builds a row and names it after its id. The empty id gets a readable name instead, so
        // that its row can be told apart in the output.
        const auto row = [](const QString &id, int substeps, int findings, int goals, bool anchor, int handles) {
            QTest::newRow(qPrintable(id.isEmpty() ? u"(empty id)"_s : id))
                << id << substeps << findings << goals << anchor << handles;
        };
        // The columns are substeps, findings, goals, anchor and handles. This persona has 9
        // substeps, 10 findings and 12 goals, the first goal being the anchor and the last one
        // tailored with 5 handles.
        row(defaultId(), 9, 10, 12, true, 5);
        row(u"lifestyle-founder"_s, 8, 10, 12, true, 4);
        row(u"established-leader"_s, 10, 13, 10, true, 3);
        // No anchor and 0 handles: none of its 10 goals runs in reonboarding and none is marked as
        // tailored.
        row(u"first-time-candidate"_s, 8, 12, 10, false, 0);
        row(u"creator-yt"_s, 7, 10, 11, true, 6);
        row(u"agency"_s, 6, 11, 12, true, 0);
        row(u"poultry"_s, 7, 10, 9, true, 0);
        row(u"restaurant"_s, 7, 10, 12, true, 0);
        row(u"shop"_s, 6, 9, 10, false, 0);
        row(u"saas"_s, 7, 10, 13, true, 0);
        // The fallback counts: two substeps, one finding and no goals. The rows after this one
        // expect the same numbers.
        row(u"someone-else"_s, 2, 1, 0, false, 0);
        // Ids are compared exactly.
        row(u"Agency"_s, 2, 1, 0, false, 0);
        row(QString(), 2, 1, 0, false, 0);
    }
    void fixtureTables()
    {
        QFETCH(QString, id);
        QFETCH(int, substeps);
        QFETCH(int, findings);
        QFETCH(int, goals);
        QFETCH(bool, anchor);
        QFETCH(int, tailoredHandles);
        // Splits the expectations below into listed personas and fallbacks. "Agency" with a
        // capital is not listed, so it has to behave like "someone-else".
        const bool named = labPersonaById(id).has_value();

        // Research: the same rows and statuses in both modes; only provider rows reword.
        const QList<lab_research::Substep> fresh = lab_research::substepsFor(id, false);
        const QList<lab_research::Substep> back = lab_research::substepsFor(id, true);
        QCOMPARE(fresh.size(), substeps);
        QCOMPARE(back.size(), substeps);
        for (int i = 0; i < substeps; ++i) {
            QCOMPARE(back.at(i).status, fresh.at(i).status);
            // Two booleans compared with != mean exactly one of them: a row has either a provider
            // or an icon, never both and never neither.
            QVERIFY(fresh.at(i).provider.has_value() != fresh.at(i).icon.has_value());
            // Unlisted ids are left out of this check because their first row, which is reworded
            // between the modes, is compared separately below.
            if (!fresh.at(i).provider && named)
                QCOMPARE(back.at(i).label, fresh.at(i).label);
            // A note belongs to a row that waits for an engineer, and says for what.
            QCOMPARE(fresh.at(i).note.has_value(), fresh.at(i).status == SubstepStatus::waitingFde);
            if (fresh.at(i).note)
                QVERIFY(fresh.at(i).note->startsWith(u"waiting for engineer to wire "_s) &&
                        fresh.at(i).note->endsWith(u" up"_s));
        }
        QCOMPARE(fresh.last().status, SubstepStatus::queued);
        QCOMPARE(fresh.last().label, named ? u"Drafting your operator profile"_s : u"Drafting your profile"_s);
        // The conditional takes the whole "shop or unlisted" test as its condition. Those ids
        // start with a running row; the others start with one that is already done.
        QCOMPARE(fresh.first().status, id == u"shop"_s || !named ? SubstepStatus::running : SubstepStatus::done);
        if (!named) {
            QCOMPARE(fresh.first().label, u"Reading the public places you show up"_s);
            QCOMPARE(back.first().label, u"Refreshing what I see in your public places"_s);
        }

        // Findings depend on the id alone. The mode is not passed, so both modes share one list.
        const QList<lab_research::Finding> &notes = lab_research::findingsFor(id);
        QCOMPARE(notes.size(), findings);
        QCOMPARE(notes.first().eyebrow, u"WHO YOU ARE"_s);
        if (named) {
            QCOMPARE(notes.at(1).eyebrow, u"WHAT YOU ARE BUILDING"_s);
            QCOMPARE(notes.at(2).eyebrow, u"YOUR POSITIONING TODAY"_s);
        } else {
            QCOMPARE(notes.first().headline, u"I'm still getting to know you"_s);
        }

        // Profile: four pillars for a named persona; placeholders and the role line otherwise.
        const lab_profile::ProfileFixture profile = lab_profile::profileFor(id, u"some · role · line"_s);
        // The role line is handed in as a marker. A listed persona has a shape of its own and
        // ignores it, while a fallback must show it unchanged.
        QCOMPARE(profile.pillars.size(), named ? 4 : 3);
        QCOMPARE(profile.shape == u"some · role · line"_s, !named);
        // The quotation marks are part of the fixture text, so the screen does not have to add
        // them.
        QVERIFY(profile.voiceSample.startsWith(u'"') && profile.voiceSample.endsWith(u'"'));
        QVERIFY(profile.oneLine.startsWith(u'"') && profile.oneLine.endsWith(u'"'));

        // Goals: the anchor runs exactly when reonboarding; the tailored Goal closes the list.
        const QList<lab_goals::Goal> freshGoals = lab_goals::goalsFor(id, false);
        const QList<lab_goals::Goal> backGoals = lab_goals::goalsFor(id, true);
        QCOMPARE(freshGoals.size(), goals);
        QCOMPARE(backGoals.size(), goals);
        for (int i = 0; i < goals; ++i) {
            QVERIFY(!freshGoals.at(i).currentlyRunning);
            // In reonboarding the anchor, if there is one, is the first goal and the only one
            // running. For the agency with 12 goals that is index 0, and indexes 1 to 11 must be
            // idle.
            QCOMPARE(backGoals.at(i).currentlyRunning, anchor && i == 0);
            // The tailored goal may stand at the last index only. With 12 goals that is index 11,
            // and a persona with 0 handles must have none; the id suffix has to agree with the
            // mark.
            QCOMPARE(backGoals.at(i).forYou, tailoredHandles > 0 && i == goals - 1);
            QCOMPARE(backGoals.at(i).id.endsWith(u"-tailored"_s), backGoals.at(i).forYou);
        }
        // The guard keeps last() off the empty list of an unlisted id. The handles are counted by
        // splitting the scope, so five handles mean four separators.
        if (tailoredHandles > 0)
            QCOMPARE(backGoals.last().tailoredScope->split(u" · "_s).size(), tailoredHandles);
        QVERIFY(lab_goals::seedSelection(id, false).isEmpty());
        // first() is evaluated only when the row promises an anchor, so it is not called on an
        // empty list. Without an anchor the seed is empty in reonboarding too.
        QCOMPARE(lab_goals::seedSelection(id, true), anchor ? QSet<QString>{backGoals.first().id} : QSet<QString>{});
        QCOMPARE(lab_goals::freeFormPlaceholder(id) ==
                     u"Describe what you want me to drive toward, in your own words"_s,
                 !named);
    }

    // A set drops repeats, so a single id used twice, within a persona or across two, leaves the
    // set smaller than the total.
    void goalIdsAreUniqueAcrossPersonas()
    {
        QSet<QString> ids;
        int total = 0;
        for (const Persona &p : labPersonas()) {
            for (const lab_goals::Goal &g : lab_goals::goalsFor(p.id, true)) {
                ids.insert(g.id);
                ++total;
            }
        }
        QCOMPARE(ids.size(), total);
    }

    // Every persona in both modes: each of the three steps shows the persona's own texts,
    // reached through the chips, the pill's popup and the mode toggle, and sends nothing.
    void stepsShowThePersonasTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<OnboardingMode>("mode");
        QTest::addColumn<int>("step");
        // Gives six rows per persona, two modes times three steps. The row name carries the chip
        // number as the page counts it, one above the index.
        for (const Persona &p : labPersonas()) {
            for (OnboardingMode m : {OnboardingMode::fresh, OnboardingMode::reonboarding}) {
                for (int step : {kResearch, kProfile, kGoals}) {
                    QTest::addRow("%s %s chip %d", qPrintable(p.id),
                                  m == OnboardingMode::fresh ? "fresh" : "reonboarding", step + 1)
                        << p.id << m << step;
                }
            }
        }
    }
    void stepsShowThePersonasTexts()
    {
        QFETCH(QString, id);
        QFETCH(OnboardingMode, mode);
        QFETCH(int, step);
        // The fixtures take a flag for the returning mode, so the enum is turned into one here.
        const bool back = mode == OnboardingMode::reonboarding;
        LabWindow w;
        w.open(id, mode, step);
        QWidget *screen = w.screen();
        QVERIFY(screen);
        const QStringList texts = readTexts(screen);
        switch (step) {
        case kResearch: {
            QVERIFY(qobject_cast<Step3ResearchContent *>(screen));
            QCOMPARE(eyebrowOf(screen), u"Step 4 of 9"_s);
            QCOMPARE(headingOf(screen), back ? u"Refreshing what I know about you."_s : u"I'm getting to know you."_s);
            // The expected rows come from the fixture with the same id and flag as the screen. The
            // count is compared before the loop, so indexing stays in range.
            const QList<lab_research::Substep> rows = lab_research::substepsFor(id, back);
            const QList<QWidget *> shown = shownNamed(screen, u"labSubstepRow"_s);
            QCOMPARE(shown.size(), rows.size());
            for (int i = 0; i < rows.size(); ++i)
                QCOMPARE(shown.at(i)->accessibleName(), rows.at(i).label);
            QVERIFY(texts.contains(rows.first().label));
            break;
        }
        case kProfile: {
            QVERIFY(qobject_cast<Step4ProfileFinalizeContent *>(screen));
            QCOMPARE(eyebrowOf(screen), u"Step 5 of 9"_s);
            // An empty role line is enough, since listed personas do not use it.
            const lab_profile::ProfileFixture profile = lab_profile::profileFor(id, {});
            QCOMPARE(fieldsOf(screen), (QList<QPair<QString, QString>>{{u"Tone"_s, profile.tone},
                                                                       {u"Position"_s, profile.position},
                                                                       {u"One-line"_s, profile.oneLine},
                                                                       {u"Shape"_s, profile.shape},
                                                                       {u"Current plan"_s, profile.currentPlan}}));
            QVERIFY(texts.contains(profile.voiceSample));
            QStringList chips;
            // Only chips with this object name are collected. The list has to equal the pillars
            // exactly, so the chip for adding one must not carry the name.
            for (QWidget *chip : shownNamed(screen, u"labPillarChip"_s))
                chips << chip->accessibleName();
            QCOMPARE(chips, profile.pillars);
            break;
        }
        case kGoals: {
            QVERIFY(qobject_cast<Step5GoalPickContent *>(screen));
            QCOMPARE(eyebrowOf(screen), u"Step 6 of 9"_s);
            // The card at 1040 px, its shadow beside it.
            QCOMPARE(screen->width(), 1040 + 2 * LabScreenFrame::shadowMargin());
            QStringList titles;
            for (QAbstractButton *card : goalCards(screen))
                titles << card->accessibleName();
            QStringList expected;
            for (const lab_goals::Goal &g : lab_goals::goalsFor(id, back))
                expected << g.title;
            QCOMPARE(titles, expected);
            QVERIFY(texts.contains(back ? u"Goals shaped for you"_s : u"Goals I think suit you"_s));
            bool placeholder = false;
            // The placeholder may belong to any of the form fields on the screen, so one match is
            // enough.
            for (LabEmptyFormField *f : screen->findChildren<LabEmptyFormField *>())
                placeholder = placeholder || f->placeholder() == lab_goals::freeFormPlaceholder(id);
            QVERIFY(placeholder);
            break;
        }
        }
        verifyNothingSent();
    }

    // The toggle's view stays through a persona and a mode change (with the new persona's
    // notes); leaving the chip and coming back starts at "Running".
    void researchViewSurvivesPersonaButNotLeavingTheChip()
    {
        LabWindow w;
        w.chip(kResearch);
        // Both buttons are kept and used again after the click, which works because switching the
        // view does not replace the toggle.
        QAbstractButton *findings = shownWithName(w.screen(), u"Findings ready"_s);
        QAbstractButton *running = shownWithName(w.screen(), u"Running"_s);
        QVERIFY(findings && running);
        QVERIFY(QAccessible::queryAccessibleInterface(running)->state().selected);
        w.click(findings);
        QVERIFY(QAccessible::queryAccessibleInterface(findings)->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(running)->state().selected);
        QCOMPARE(eyebrowOf(w.screen()), u"Step 4 of 9 · Findings"_s);
        // Ten is the number of findings of the default persona, which the page starts with. The
        // persona picked next also has ten, so the eyebrow text at index 3 is compared as well.
        QCOMPARE(shownNamed(w.screen(), u"labFindingCard"_s).size(), 10);

        w.persona(u"poultry"_s);
        // Fetched again after the persona change. From here on the mode switch has to keep this
        // very object, which is checked below.
        QWidget *screen = w.screen();
        QCOMPARE(eyebrowOf(screen), u"Step 4 of 9 · Findings"_s);
        const QList<lab_research::Finding> &notes = lab_research::findingsFor(u"poultry"_s);
        const QList<QWidget *> cards = shownNamed(screen, u"labFindingCard"_s);
        QCOMPARE(cards.size(), notes.size());
        QCOMPARE(cards.at(3)->accessibleName(), notes.at(3).eyebrow);
        // The heading speaks of refreshing because the page is still in reonboarding, its starting
        // mode. The switch to fresh rewords it and leaves the cards alone.
        QCOMPARE(headingOf(screen), u"Here's what I refreshed about you."_s);

        w.mode(OnboardingMode::fresh);
        QCOMPARE(w.screen(), screen);
        QCOMPARE(headingOf(screen), u"Here's what I learned about you."_s);
        QCOMPARE(shownNamed(screen, u"labFindingCard"_s).size(), notes.size());
        // A tap on the current segment changes nothing.
        w.click(shownWithName(screen, u"Findings ready"_s));
        QCOMPARE(eyebrowOf(screen), u"Step 4 of 9 · Findings"_s);
        // The findings end with the two quiet controls, which do nothing.
        w.click(shownButton(screen, u"Tweak something"_s));
        w.click(continueOf(screen));
        QCOMPARE(w.page->stepIndex(), kResearch);
        QCOMPARE(eyebrowOf(w.screen()), u"Step 4 of 9 · Findings"_s);

        // Going to another step and back must drop the chosen view. This is the opposite of the
        // persona and mode changes above, which keep it.
        w.chip(kProfile);
        w.chip(kResearch);
        QCOMPARE(eyebrowOf(w.screen()), u"Step 4 of 9"_s);
        QVERIFY(QAccessible::queryAccessibleInterface(shownWithName(w.screen(), u"Running"_s))->state().selected);
        verifyNothingSent();
    }

    // The running view's rows: the status each shows, the note only while waiting.
    void researchRowsShowTheirStatus()
    {
        LabWindow w;
        w.open(u"poultry"_s, OnboardingMode::fresh, kResearch);
        const QList<QWidget *> rows = shownNamed(w.screen(), u"labSubstepRow"_s);
        QStringList statuses;
        // The description starts with the status and a full stop, so the part before the first one
        // is the status alone.
        for (QWidget *row : rows)
            statuses << row->accessibleDescription().section(u'.', 0, 0);
        QCOMPARE(statuses, (QStringList{u"Done"_s, u"Waiting"_s, u"Waiting"_s, u"Reading"_s, u"Reading"_s, u"Queued"_s,
                                        u"Queued"_s}));
        // Matches the two "Waiting" rows in the list above: a note appears for a waiting row and
        // for no other.
        QCOMPARE(shownNamed(w.screen(), u"labSubstepNote"_s).size(), 2);
        QVERIFY(readTexts(w.screen()).contains(u"waiting for engineer to wire sensors up"_s));
        QCOMPARE(rows.first()->accessibleName(), u"Reading your WhatsApp Business chats"_s);
        // The first row reads from a provider, so its label is reworded by the mode while the
        // number of rows stays the same.
        w.mode(OnboardingMode::reonboarding);
        QCOMPARE(shownNamed(w.screen(), u"labSubstepRow"_s).first()->accessibleName(),
                 u"Refreshing your WhatsApp Business chats"_s);
        QCOMPARE(shownNamed(w.screen(), u"labSubstepRow"_s).size(), rows.size());
    }

    // The mode changes the title and intro only; an id without a fixture shows the
    // placeholders, three pillar chips (the add chip last) and its role line as "Shape".
    void profileValuesFollowThePersonaNotTheMode()
    {
        LabWindow w;
        w.open(u"established-leader"_s, OnboardingMode::fresh, kProfile);
        // Kept as values, not widgets, so they can be compared after the mode switch and again
        // after the clicks.
        const auto freshFields = fieldsOf(w.screen());
        const QString freshHeading = headingOf(w.screen());
        w.mode(OnboardingMode::reonboarding);
        QCOMPARE(fieldsOf(w.screen()), freshFields);
        QCOMPARE(freshHeading, u"Here's who I think you are."_s);
        QCOMPARE(headingOf(w.screen()), u"Here's who you've been telling me you are."_s);
        QVERIFY(readTexts(w.screen()).contains(u"I've been listening. Want to update anything before we move on?"_s));
        // The chips, the pencils and the footer do nothing.
        for (QWidget *chip : shownNamed(w.screen(), u"labPillarChip"_s))
            w.click(static_cast<QAbstractButton *>(chip));
        w.click(shownButton(w.screen(), u"Update something"_s));
        w.click(continueOf(w.screen()));
        QCOMPARE(fieldsOf(w.screen()), freshFields);
        // Still four chips after clicking them: a click neither removes a pillar nor adds one.
        QCOMPARE(shownNamed(w.screen(), u"labPillarChip"_s).size(), 4);
        QCOMPARE(w.page->stepIndex(), kProfile);
        verifyNothingSent();

        // The popup offers listed personas only, so this one is made by copying the first and
        // changing its id and role line. The screen is then built by its factory without a page.
        Persona stranger = labPersonas().first();
        stranger.id = u"stranger"_s;
        stranger.roleLine = u"beekeeper · hobby · two hives"_s;
        // The screen has no parent, so the unique_ptr has to delete it.
        const std::unique_ptr<QWidget> screen(makeStep4ProfileFinalizeContent(stranger, OnboardingMode::fresh));
        screen->resize(720, 1600);
        screen->show();
        drainEvents();
        // The expected plan is taken from another unlisted id, "x", because all ids without a
        // fixture share the same fallback plan. "Shape" shows the role line set above.
        QCOMPARE(fieldsOf(screen.get()), (QList<QPair<QString, QString>>{
                                             {u"Tone"_s, u"(voice not yet defined for this persona)"_s},
                                             {u"Position"_s, u"(position not yet defined)"_s},
                                             {u"One-line"_s, u"\"...\""_s},
                                             {u"Shape"_s, u"beekeeper · hobby · two hives"_s},
                                             {u"Current plan"_s, lab_profile::profileFor(u"x"_s, {}).currentPlan}}));
        QWidget *chips = screen->findChild<QWidget *>(u"labPillarChips"_s);
        QVERIFY(chips);
        QStringList order;
        // Walks the direct children in order. Layout objects are children as well, so anything
        // that is not a widget is skipped.
        for (QObject *child : chips->children()) {
            if (auto *chip = qobject_cast<QWidget *>(child))
                order << chip->accessibleName();
        }
        QCOMPARE(order, (QStringList{u"(pillar 1)"_s, u"(pillar 2)"_s, u"(pillar 3)"_s, u"add"_s}));
    }

    // The count chip and the button follow the picks; the button is disabled at none and does
    // nothing otherwise; no limit applies.
    void goalCountAndButton_data()
    {
        QTest::addColumn<QList<int>>("ticks"); // card positions, in order
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("none") << QList<int>{} << u"Nothing picked yet"_s << u"Pick at least one to continue"_s << false;
        QTest::newRow("one") << QList<int>{0} << u"1 Goal selected"_s << u"Continue with 1 Goal"_s << true;
        QTest::newRow("three") << QList<int>{0, 1, 2} << u"3 Goals selected"_s << u"Continue with 3 Goals"_s << true;
        // Past the first row and on to the tailored Goal that closes the list.
        QTest::newRow("five, the tailored one")
            << QList<int>{3, 5, 7, 9, 11} << u"5 Goals selected"_s << u"Continue with 5 Goals"_s << true;
        // A second click on a card takes its tick away: 4 and 6 are ticked, then 4 is unticked,
        // which leaves one.
        QTest::newRow("ticked and unticked")
            << QList<int>{4, 6, 4} << u"1 Goal selected"_s << u"Continue with 1 Goal"_s << true;
    }
    void goalCountAndButton()
    {
        QFETCH(QList<int>, ticks);
        QFETCH(QString, chip);
        QFETCH(QString, button);
        QFETCH(bool, enabled);
        LabWindow w;
        w.open(defaultId(), OnboardingMode::fresh, kGoals);
        QWidget *screen = w.screen();
        // The same pointers are used for all ticks, so a tick must not rebuild the grid. Position
        // 11 in the table needs the 12 cards checked next.
        const QList<QAbstractButton *> cards = goalCards(screen);
        QCOMPARE(cards.size(), 12);
        for (int at : ticks)
            w.click(cards.at(at));
        QCOMPARE(countText(screen), chip);
        LabContinueButton *next = continueOf(screen);
        QVERIFY(next);
        QCOMPARE(next->text(), button);
        QCOMPARE(next->isEnabled(), enabled);
        // The name and the disabled state given to a screen reader have to change together with
        // the visible text and state.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(next);
        QCOMPARE(iface->text(QAccessible::Name), button);
        QCOMPARE(iface->state().disabled, !enabled);
        const QStringList picked = checkedGoals(screen);
        // Skipped when nothing is picked, because click() treats a disabled button as a failure.
        if (enabled) {
            // Continue does nothing: the step, the picks and the page stay.
            w.click(next);
            QCOMPARE(w.screen(), screen);
            QCOMPARE(checkedGoals(screen), picked);
            QCOMPARE(w.page->stepIndex(), kGoals);
        }
        verifyNothingSent();
    }

    // Reonboarding ticks the anchor, badged "Currently running"; fresh ticks nothing.
    void anchorTickedInReonboardingOnly_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<OnboardingMode>("mode");
        for (const Persona &p : labPersonas()) {
            QTest::addRow("%s fresh", qPrintable(p.id)) << p.id << OnboardingMode::fresh;
            QTest::addRow("%s reonboarding", qPrintable(p.id)) << p.id << OnboardingMode::reonboarding;
        }
    }
    void anchorTickedInReonboardingOnly()
    {
        QFETCH(QString, id);
        QFETCH(OnboardingMode, mode);
        LabWindow w;
        w.open(id, mode, kGoals);
        // The expected ticks come from the fixture's running marks. In fresh mode none is set, so
        // the expected list is empty.
        const QList<lab_goals::Goal> goals = lab_goals::goalsFor(id, mode == OnboardingMode::reonboarding);
        QStringList running;
        for (const lab_goals::Goal &g : goals) {
            if (g.currentlyRunning)
                running << g.title;
        }
        QCOMPARE(checkedGoals(w.screen()), running);
        QCOMPARE(shownNamed(w.screen(), u"labCurrentlyRunningBadge"_s).size(), running.size());
        // States the rule apart from the fixture: one running goal in reonboarding, except for the
        // two personas without an anchor. An empty fixture would otherwise agree with an empty
        // screen.
        QCOMPARE(running.size(),
                 mode == OnboardingMode::reonboarding && id != u"first-time-candidate"_s && id != u"shop"_s ? 1 : 0);
        for (QAbstractButton *card : goalCards(w.screen()))
            QCOMPARE(QAccessible::queryAccessibleInterface(card)->role(), QAccessible::CheckBox);
        QCOMPARE(countText(w.screen()), running.isEmpty() ? u"Nothing picked yet"_s : u"1 Goal selected"_s);
    }

    // Picks stay while persona and mode stay (the same persona picked again included); a
    // change of either seeds them again; leaving the chip does too.
    void goalPicksReseedOnPersonaOrModeChange()
    {
        LabWindow w;
        w.open(u"agency"_s, OnboardingMode::reonboarding, kGoals);
        QWidget *screen = w.screen();
        const QString anchor = lab_goals::goalsFor(u"agency"_s, true).first().title;
        QCOMPARE(checkedGoals(screen), QStringList{anchor});
        // The first click unticks the anchor, the next two tick cards 3 and 8, so two picks remain
        // and the anchor is not among them. That makes them differ from the seed, so a reseed
        // would be noticed.
        w.click(goalCards(screen).at(0));
        w.click(goalCards(screen).at(3));
        w.click(goalCards(screen).at(8));
        const QStringList picks = checkedGoals(screen);
        QCOMPARE(picks.size(), 2);
        QVERIFY(!picks.contains(anchor));

        // Calls persona() directly because open() would skip a persona that is already set.
        // Picking it again must change nothing.
        w.persona(u"agency"_s);
        QCOMPARE(w.screen(), screen);
        QCOMPARE(checkedGoals(screen), picks);

        w.mode(OnboardingMode::fresh);
        QVERIFY(checkedGoals(w.screen()).isEmpty());
        QCOMPARE(countText(w.screen()), u"Nothing picked yet"_s);
        // A pick is made before the next change, so the empty result after it shows that the pick
        // was dropped and not that there was none.
        w.click(goalCards(w.screen()).at(1));
        w.persona(u"saas"_s);
        QVERIFY(checkedGoals(w.screen()).isEmpty());
        QCOMPARE(goalCards(w.screen()).size(), 13);
        w.mode(OnboardingMode::reonboarding);
        QCOMPARE(checkedGoals(w.screen()), QStringList{lab_goals::goalsFor(u"saas"_s, true).first().title});
        // Adds a second tick beside the anchor. After leaving and returning, the anchor alone must
        // be ticked, as the step starts from its seed again.
        w.click(goalCards(w.screen()).at(2));
        w.chip(kProfile);
        w.chip(kGoals);
        QCOMPARE(checkedGoals(w.screen()), QStringList{lab_goals::goalsFor(u"saas"_s, true).first().title});
        verifyNothingSent();
    }

    // An id without a catalogue: no cards, the note in their place, the general placeholder
    // and the disabled button.
    void goalsWithoutCatalogue()
    {
        Persona stranger = labPersonas().first();
        stranger.id = u"stranger"_s;
        // Reonboarding is the harder case: the mode would normally tick an anchor, but without
        // goals there is nothing to tick, so the button stays disabled.
        const std::unique_ptr<QWidget> screen(makeStep5GoalPickContent(stranger, OnboardingMode::reonboarding));
        screen->resize(1040, 900);
        screen->show();
        drainEvents();
        QVERIFY(goalCards(screen.get()).isEmpty());
        QVERIFY(readTexts(screen.get()).contains(u"(no Goals defined for this persona yet)"_s));
        // The count is checked before first() is used, and it also shows that the free-form field
        // remains when there are no cards.
        const QList<LabEmptyFormField *> fields = screen->findChildren<LabEmptyFormField *>();
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields.first()->label(), u"Your own Goal"_s);
        QCOMPARE(fields.first()->placeholder(), u"Describe what you want me to drive toward, in your own words"_s);
        QVERIFY(fields.first()->isMultiline());
        QVERIFY(!continueOf(screen.get())->isEnabled());
        QCOMPARE(continueOf(screen.get())->text(), u"Pick at least one to continue"_s);
    }
};

// Supplies main() for this test program. The .moc include has to follow the class, as its
// generated code needs the full definition.
QTEST_MAIN(LabResearchStepsTest)
#include "tst_lab_research_steps.moc"
