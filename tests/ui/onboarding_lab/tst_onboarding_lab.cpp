/*
 * Drives the onboarding lab page, its single step screens, the strategy card gallery and the
 * development routes through real widgets and mouse clicks, against a fake backend that records
 * requests. The matrix and reset tests go through LabWindow, which clicks chips, the mode toggle
 * and the persona popup; the grants and ratify tests build a step directly through StepRenderer,
 * so they can pass a persona id the fixtures lack. The helper functions read back only visible
 * widgets, found by type and object name. Backend, UI host, toast queue, canvas factory, sign-in
 * state and environment outlive a single test, so the tests clear or restore what they change.
 */
#include "app/root_scope.h"
#include "app_window.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/chat/api.h"
#include "features/onboarding_lab/lab_choice_cards.h"
#include "features/onboarding_lab/lab_connection_ask_card.h"
#include "features/onboarding_lab/lab_page_controls.h"
#include "features/onboarding_lab/lab_persona.h"
#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_07_connection_grants.h"
#include "features/onboarding_lab/lab_step_09_ratify.h"
#include "features/onboarding_lab/lab_step_11_session_canvas.h"
#include "features/onboarding_lab/lab_step_renderer.h"
#include "features/onboarding_lab/onboarding_lab_page.h"
#include "features/onboarding_lab/strategy_card_gallery_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/lab_style.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The order is part of the check: both the fixture list and the popup rows are compared with this
// list as a whole. It also spans the matrix rows, and its length is the 10 that openPopup() waits
// for, so adding a persona means changing both places.
const QStringList kPersonaIds = {u"founder"_s,
                                 u"lifestyle-founder"_s,
                                 u"established-leader"_s,
                                 u"first-time-candidate"_s,
                                 u"creator-yt"_s,
                                 u"agency"_s,
                                 u"poultry"_s,
                                 u"restaurant"_s,
                                 u"shop"_s,
                                 u"saas"_s};

// The page in a window with the root models and an overlay host (the persona popup needs one).
struct LabWindow {
    QWidget window;
    RootScope scope;
    // Owned by the window through its layout, so it is not deleted here.
    OnboardingLabPage *page = nullptr;

    // Like the helpers below it returns no value, which the QtTest macros need: on failure they
    // leave the function with a bare return.
    LabWindow()
    {
        test::holdRootScope(&window, &scope);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new OnboardingLabPage;
        layout->addWidget(page);
        OverlayHost::install(&window);
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::drainEvents();
    }

    // Asks the renderer each time, because a change of step, mode or persona can replace the
    // screen. A pointer taken before such a change must not be used after it, unless it is held in
    // a QPointer.
    QWidget *screen() const { return page->renderer()->screen(); }

    // The index counts from 0 while the chips are spoken of from 1, so chip(10) opens the eleventh
    // step, "Session canvas". Events are drained before returning, so callers can look at the new
    // screen, or at the loss of the old one, straight away.
    void chip(int index)
    {
        QTest::mouseClick(page->stepPicker()->chips().at(index), Qt::LeftButton);
        test::drainEvents();
    }
    // Clicks the segment even when that mode is already the current one; resetRules() uses this to
    // show that choosing the same mode leaves the screen alone.
    void mode(OnboardingMode m)
    {
        QTest::mouseClick(page->modeToggle()->segment(m), Qt::LeftButton);
        test::drainEvents();
    }
    // The rows of the persona popup, in order.
    void openPopup(QList<ElegantPopupMenuRow *> &rows)
    {
        // The rows come back through the reference because the macro below cannot be used in a
        // function that returns a value.
        QTest::mouseClick(page->personaPill(), Qt::LeftButton);
        // The assignment sits inside the polled expression, so each attempt searches again. When
        // the count reaches 10, the caller's list holds the rows of that last search.
        QTRY_COMPARE((rows = window.findChildren<ElegantPopupMenuRow *>()).size(), 10);
    }
    void persona(const QString &id)
    {
        QList<ElegantPopupMenuRow *> rows;
        openPopup(rows);
        // Rows are matched by the id they carry, not by their text, so the wording of a label can
        // change without breaking the lookup.
        auto it = std::find_if(rows.cbegin(), rows.cend(),
                               [&](ElegantPopupMenuRow *r) { return r->item().value.toString() == id; });
        QVERIFY2(it != rows.cend(), qPrintable(id));
        QTest::mouseClick(*it, Qt::LeftButton);
        // Waits for the old rows to go away. Otherwise a second openPopup() on this window could
        // count leftovers together with the new rows and miss the exact 10.
        QTRY_VERIFY(window.findChildren<ElegantPopupMenuRow *>().isEmpty());
        test::drainEvents();
    }
};

// Finds descendants of any depth, in the order of the widget tree, and keeps the visible ones. A
// default name matches every object name. isVisible() needs all ancestors to be shown as well, so
// the window must be on screen before this gives anything.
template <typename T>
QList<T *> shown(const QWidget *root, const QString &name = {})
{
    QList<T *> out;
    for (T *w : root->findChildren<T *>(name)) {
        if (w->isVisible())
            out << w;
    }
    return out;
}

// Ids (or titles) of the choice cards shown selected.
QStringList selectedChoices(const QWidget *screen)
{
    // The two card types name themselves differently: a choice card gives its object name, such as
    // "labChoice:business", a vertical card its bare option id, such as "creator". Expected lists
    // must use the matching form.
    QStringList out;
    for (LabChoiceCard *c : shown<LabChoiceCard>(screen))
        if (c->isSelected())
            out << c->objectName();
    for (LabVerticalCard *c : shown<LabVerticalCard>(screen))
        if (c->isSelected())
            out << c->option().id;
    return out;
}

// Counts a card only when its state says it was chosen before and its tag is really visible, so a
// flag without the painted tag shows up as a missing entry. The tag is looked up only after the
// flag is found set.
QStringList taggedChoices(const QWidget *screen)
{
    QStringList out;
    for (LabChoiceCard *c : shown<LabChoiceCard>(screen))
        if (c->isPreviouslyChosen() && c->findChild<LabPreviouslyChosenTag *>()->isVisible())
            out << c->objectName();
    for (LabVerticalCard *c : shown<LabVerticalCard>(screen))
        if (c->isPreviouslyChosen() && c->findChild<LabPreviouslyChosenTag *>()->isVisible())
            out << c->option().id;
    return out;
}

// Gives the value of the first visible field with this label. With no such field the result is an
// empty string, which then fails the comparison against a non-empty expected text.
QString fieldValue(const QWidget *screen, const QString &label)
{
    for (LabPrefilledField *f : shown<LabPrefilledField>(screen))
        if (f->label() == label)
            return f->findChild<QLabel *>(u"labFieldValue"_s)->text();
    return {};
}

QStringList placeholders(const QWidget *screen)
{
    QStringList out;
    for (ElidedText *t : shown<ElidedText>(screen, u"labPlaceholder"_s))
        out << t->text();
    return out;
}

// The text of the demo's state row `name`, or empty.
QString demoRow(const QWidget *screen, const QString &name)
{
    // The loop returns in its first round; it is a short way to say "the first visible row, if
    // there is one". Without a row the body never runs, so a missing row reads as an empty text
    // and not as a null pointer.
    for (QWidget *row : shown<QWidget>(screen, name))
        return row->findChild<QLabel *>(u"demoRowText"_s)->text();
    return {};
}

// Stands in for the strategist canvas: it keeps what it was given and commits on a press.
struct FakeCanvas {
    // Stays empty until the factory is called. The failure tests read an empty id as proof that no
    // canvas was built.
    QString conversationId;
    QString prompt;
    void install()
    {
        // The factory is a static setting and its lambda holds this object's address. The tests
        // therefore declare the FakeCanvas before the LabWindow: locals are destroyed in reverse
        // order, so the window goes first and cannot ask a dead object for a canvas.
        SessionCanvasDemoContent::setCanvasFactoryForTesting(
            [this](const QString &id, const QString &firstPrompt, std::function<void()> committed) {
                conversationId = id;
                prompt = firstPrompt;
                // Created without a parent and handed back, so the receiver has to take it over.
                auto *button = new QPushButton(u"Commit the strategy"_s);
                button->setObjectName(u"fakeCanvasCommit"_s);
                // The button is also the context object, so the connection and its copy of the
                // callback end together with the button.
                QObject::connect(button, &QPushButton::clicked, button, [committed] { committed(); });
                return button;
            });
    }
    // Puts back an empty factory, since the installed one points at this object.
    ~FakeCanvas() { SessionCanvasDemoContent::setCanvasFactoryForTesting({}); }
};

// Builds the reply to GET /goals. Having no goal is still a success, with an empty data list; the
// demo must detect that case from the list and not from the status.
QJsonObject goalsAnswer(bool withGoal)
{
    QJsonArray goals;
    if (withGoal)
        goals.append(QJsonObject{{u"id"_s, u"g-1"_s}, {u"name"_s, u"Grow the pipeline"_s}});
    return QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, goals}};
}

} // namespace

// QtTest runs each private slot as a test, apart from its reserved names. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row and reads its
// columns with QFETCH by exactly the names and types given there.
class OnboardingLabTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Handed over at sign-in and used for the whole run; it lives as long as the test object.
    test::RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase()
    {
        // Comes before any widget is built, because tests such as placeholderLines() depend on how
        // wide the text is.
        AppFonts::ensureLoaded();
        // A failure here makes QtTest skip the tests of this class, none of which could work
        // without the signed-in session.
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // The global pointer is cleared while m_ui still exists, as m_ui is destroyed later with the
    // test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each test and before each row of a data-driven test. The recorded requests start
    // from zero every time, which the checks for "nothing sent" and the exact request counts rely
    // on.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    // The fixtures: ten personas in order with unique ids, five individuals then five
    // businesses; eleven steps; the mode's text form.
    void fixtures()
    {
        QStringList ids;
        QList<bool> individual;
        for (const Persona &p : labPersonas()) {
            ids << p.id;
            individual << p.isIndividual;
            // The name part is the person's for individuals.
            QVERIFY2(p.label.contains(u" · "_s), qPrintable(p.label));
            // The added space makes the display name end at a word boundary of the label: a name
            // that is only the first half of a word would not pass. Businesses are exempt from
            // this check.
            if (p.isIndividual)
                QVERIFY2(p.label.startsWith(p.displayName + u' '), qPrintable(p.label));
        }
        // Comparing with the fixed list proves order and uniqueness in one go, because its ten ids
        // all differ.
        QCOMPARE(ids, kPersonaIds);
        QCOMPARE(individual, (QList<bool>{true, true, true, true, true, false, false, false, false, false}));
        QCOMPARE(labDefaultPersonaId(), u"founder"_s);
        // Having no current work is stored as a text, not as an empty string, and the wording
        // differs between personas. The welcome screen shows this text as it stands.
        QCOMPARE(labPersonaById(u"shop"_s)->currentWork, u"(none yet)"_s);
        QCOMPARE(labPersonaById(u"first-time-candidate"_s)->currentWork, u"(none yet — building from scratch)"_s);
        QCOMPARE(labPersonaById(u"saas"_s)->currentWork, u"Pipeline Health Watch — running since May 5"_s);
        // An unknown id gives an empty result instead of a fallback persona, so it has to be
        // checked before it is dereferenced.
        QVERIFY(!labPersonaById(u"nobody"_s));

        // The position in this list is the step index used everywhere else in these tests: 5 is
        // Goals, 6 Connections, 8 Ratify and 10 Session canvas. Inserting a step shifts all of
        // these numbers.
        QStringList labels;
        for (const LabStep &s : labSteps())
            labels << s.label;
        QCOMPARE(labels, (QStringList{u"Business or self?"_s, u"Line of activity"_s, u"Welcome"_s, u"Research"_s,
                                      u"Profile"_s, u"Goals"_s, u"Connections"_s, u"Strategize"_s, u"Ratify"_s,
                                      u"Dashboard"_s, u"Session canvas"_s}));
        QCOMPARE(labSteps().at(3).hint, u"Animated \"Updating what I know about you\"."_s);
        QCOMPARE(onboardingModeText(OnboardingMode::fresh), u"OnboardingMode.fresh"_s);
        QCOMPARE(onboardingModeText(OnboardingMode::reonboarding), u"OnboardingMode.reonboarding"_s);
    }

    // Each persona's vertical and asks: kind, label, (handle), (help).
    void personaAsks_data()
    {
        // Each ask is flattened to one string to keep the table readable. Kind "unsupported",
        // label "Shopify storefront", no handle and needsHelp set become "unsupported Shopify
        // storefront (help)". The handle's own text is left out, only its presence counts.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QStringList>("asks");
        // The id serves as the row name too, so a failure names its persona.
        auto row = [](const char *id, const char *vertical, QStringList asks) {
            QTest::newRow(id) << QString::fromLatin1(id) << QString::fromLatin1(vertical) << asks;
        };
        row("founder", "startup", {u"linkedin LinkedIn (handle)"_s, u"twitter Twitter (X) (handle)"_s});
        row("lifestyle-founder", "startup",
            {u"instagram Instagram (handle)"_s, u"youtube YouTube (handle)"_s,
             u"unsupported Shopify storefront (help)"_s});
        row("established-leader", "politics",
            {u"twitter Twitter (X) (handle)"_s, u"facebook Facebook (handle)"_s, u"youtube YouTube (handle)"_s});
        row("first-time-candidate", "politics", {u"linkedin LinkedIn (handle)"_s, u"twitter Twitter (X)"_s});
        row("creator-yt", "creator", {u"youtube YouTube (handle)"_s, u"twitter Twitter (X) (handle)"_s});
        row("agency", "agency",
            {u"linkedin Your LinkedIn (handle)"_s, u"unsupported Your 14 client accounts (help)"_s});
        row("poultry", "farm",
            {u"whatsapp WhatsApp Business (handle)"_s, u"unsupported Shed IoT sensors (help)"_s,
             u"unsupported Feed-vendor portal (help)"_s});
        row("restaurant", "restaurant", {u"instagram Instagram (handle)"_s, u"unsupported Two review sites (help)"_s});
        row("shop", "retail",
            {u"whatsapp WhatsApp Business"_s, u"unsupported POS system (help)"_s, u"instagram Instagram"_s});
        row("saas", "saas",
            {u"linkedin LinkedIn (team) (handle)"_s, u"unsupported HubSpot CRM (help)"_s,
             u"unsupported Slack pipeline channels (help)"_s});
    }
    void personaAsks()
    {
        QFETCH(QString, id);
        QFETCH(QString, vertical);
        QFETCH(QStringList, asks);
        const Persona p = *labPersonaById(id);
        QCOMPARE(p.vertical, vertical);
        QStringList got;
        for (const ConnectionAsk &a : p.connectionAsks) {
            QVERIFY(!a.reason.isEmpty());
            // A handle is either absent or has text. An empty one would count as connected, yet
            // leave nothing to show after "Connected · ".
            QVERIFY(!a.handle || !a.handle->isEmpty());
            got << a.kind + u' ' + a.label + (a.handle ? u" (handle)"_s : QString()) +
                       (a.needsHelp ? u" (help)"_s : QString());
        }
        QCOMPARE(got, asks);
    }

    // A fresh page: chip 1, its hint, persona 1 in the pill, reonboarding; the popup lists the
    // personas with their glyphs and marks the current one; picking it again changes nothing.
    void freshPageAndPopup()
    {
        LabWindow w;
        const QList<StepChip *> chips = w.page->stepPicker()->chips();
        QCOMPARE(chips.size(), 11);
        QVERIFY(chips.at(0)->isSelected());
        // Counting as well as checking chip 1 rules out a second chip being selected at the same
        // time.
        QCOMPARE(std::count_if(chips.cbegin(), chips.cend(), [](StepChip *c) { return c->isSelected(); }), 1);
        QCOMPARE(w.page->stepPicker()->hintText(), u"V2's gating question — sets the catalog frame."_s);
        QCOMPARE(w.page->personaPill()->text(), u"Rendering as: Arjun Mehta · Founder"_s);
        QVERIFY(w.page->modeToggle()->segment(OnboardingMode::reonboarding)->isSelected());
        QVERIFY(!w.page->modeToggle()->segment(OnboardingMode::fresh)->isSelected());
        QCOMPARE(w.screen()->objectName(), u"labStep1BusinessOrSelf"_s);

        // Moves away from the defaults first. On step 0 in reonboarding, a pick that wrongly reset
        // the page would look the same as one that changed nothing.
        w.chip(4);
        w.mode(OnboardingMode::fresh);
        QList<ElegantPopupMenuRow *> rows;
        w.openPopup(rows);
        QStringList values;
        QList<char32_t> icons;
        int selected = 0;
        for (ElegantPopupMenuRow *r : rows) {
            values << r->item().value.toString();
            icons << r->item().icon;
            // Counts the marked rows, so that together with the check of row 0 exactly one
            // persona, the current one, is marked.
            selected += r->isSelected() ? 1 : 0;
        }
        QCOMPARE(values, kPersonaIds);
        QCOMPARE(selected, 1);
        QVERIFY(rows.at(0)->isSelected());
        QCOMPARE(icons,
                 (QList<char32_t>{Glyph::user, Glyph::user, Glyph::user, Glyph::user, Glyph::user, Glyph::building2,
                                  Glyph::building2, Glyph::building2, Glyph::building2, Glyph::building2}));
        // Picks the current persona again: the popup must still close, while persona, step and
        // mode stay.
        QTest::mouseClick(rows.at(0), Qt::LeftButton);
        QTRY_VERIFY(w.window.findChildren<ElegantPopupMenuRow *>().isEmpty());
        QCOMPARE(w.page->persona().id, u"founder"_s);
        QCOMPARE(w.page->stepIndex(), 4);
        QCOMPARE(w.page->mode(), OnboardingMode::fresh);

        // A real change of persona keeps step and mode as well; only what is rendered changes. The
        // hint checked below is that of the fifth chip.
        w.persona(u"agency"_s);
        QCOMPARE(w.page->personaPill()->text(), u"Rendering as: Northbeam Media · Marketing agency"_s);
        QCOMPARE(w.page->stepIndex(), 4);
        QCOMPARE(w.page->mode(), OnboardingMode::fresh);
        QCOMPARE(w.page->stepPicker()->hintText(), u"Voice · brand · persona · pillars · plan."_s);
    }

    // Steps 1-3 and 7 for every persona in both modes, reached through the pill, the toggle and
    // the chips: each shows the persona where the screen puts it, and nothing is sent.
    void matrix_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<int>("step");
        // Gives 10 personas x 2 modes x 4 steps = 80 rows. The row name counts chips from 1, so
        // step 6 for a fresh founder is called "founder fresh chip 7".
        for (const QString &id : kPersonaIds)
            for (bool fresh : {false, true})
                for (int step : {0, 1, 2, 6})
                    QTest::addRow("%s %s chip %d", qPrintable(id), fresh ? "fresh" : "reonboarding", step + 1)
                        << id << fresh << step;
    }
    void matrix()
    {
        QFETCH(QString, id);
        QFETCH(bool, fresh);
        QFETCH(int, step);
        const Persona p = *labPersonaById(id);
        const OnboardingMode mode = fresh ? OnboardingMode::fresh : OnboardingMode::reonboarding;
        LabWindow w;
        // A new page already shows the default persona in reonboarding, so clicks are needed only
        // for other values.
        if (id != labDefaultPersonaId())
            w.persona(id);
        if (fresh)
            w.mode(OnboardingMode::fresh);
        w.chip(step);
        QCOMPARE(w.page->personaPill()->text(), u"Rendering as: "_s + p.label);
        QWidget *screen = w.screen();
        QVERIFY(screen && screen->isVisible());
        // Collects every visible eyebrow and not just the first, so the one-element comparisons
        // below also fail when a second one is on screen.
        const QStringList eyebrows = [&] {
            QStringList out;
            for (QLabel *l : shown<QLabel>(screen, u"labEyebrow"_s))
                out << l->text();
            return out;
        }();

        if (step == 0) {
            QCOMPARE(eyebrows, QStringList{u"Step 1 of 9"_s});
            // Reonboarding starts with the persona's own side selected and tagged as chosen
            // before; fresh starts with neither. The vertical cards of the next step follow the
            // same rule.
            const QString side = p.isIndividual ? u"labChoice:individual"_s : u"labChoice:business"_s;
            QCOMPARE(selectedChoices(screen), fresh ? QStringList() : QStringList{side});
            QCOMPARE(taggedChoices(screen), fresh ? QStringList() : QStringList{side});
        } else if (step == 1) {
            QCOMPARE(eyebrows, QStringList{u"Step 2 of 9"_s});
            QCOMPARE(shown<QWidget>(screen, u"labHeading"_s).value(0)->accessibleName(),
                     p.isIndividual ? u"What's your line of work?"_s : u"What kind of business is it?"_s);
            // The set of verticals depends on the side: six cards for an individual, eight for a
            // business.
            QCOMPARE(shown<LabVerticalCard>(screen).size(), p.isIndividual ? 6 : 8);
            QCOMPARE(selectedChoices(screen), fresh ? QStringList() : QStringList{p.vertical});
            QCOMPARE(taggedChoices(screen), fresh ? QStringList() : QStringList{p.vertical});
        } else if (step == 2) {
            QCOMPARE(eyebrows, QStringList{u"Step 3 of 9"_s});
            const QList<LabConnectionAskCard *> asks = shown<LabConnectionAskCard>(screen);
            // Has to come before the loop: it stops the test on a mismatch, so the index below
            // stays inside both lists.
            QCOMPARE(asks.size(), p.connectionAsks.size());
            int connected = 0;
            for (int i = 0; i < asks.size(); ++i) {
                QCOMPARE(asks.at(i)->ask().label, p.connectionAsks.at(i).label);
                connected += asks.at(i)->connected() ? 1 : 0;
            }
            // The number of cards expected as connected in reonboarding. For lifestyle-founder two
            // of the three asks have a handle, so 2 cards are connected there and 0 in fresh,
            // where handles are ignored.
            const int handles = int(std::count_if(p.connectionAsks.cbegin(), p.connectionAsks.cend(),
                                                  [](const ConnectionAsk &a) { return a.handle.has_value(); }));
            if (fresh) {
                QCOMPARE(screen->objectName(), u"labStep3WelcomeFresh"_s);
                QCOMPARE(connected, 0);
                // The default persona has example texts of its own; the others take theirs from
                // the fixture.
                const QString name = id == labDefaultPersonaId() ? u"Arjun Mehta"_s : p.displayName;
                // section() with 0, 0 keeps what stands before the first " — ", so "Bakes bread —
                // two shops" would give "Bakes bread". A text without that separator is kept
                // whole.
                const QString work = id == labDefaultPersonaId() ? u"Building a B2B AI product for operators"_s
                                                                 : p.whatYouDo.section(u" — "_s, 0, 0);
                QCOMPARE(placeholders(screen), (QStringList{u"e.g. "_s + name, u"e.g. "_s + work}));
            } else {
                QCOMPARE(screen->objectName(), u"labStep3WelcomeBack"_s);
                QCOMPARE(connected, handles);
                QCOMPARE(shown<QWidget>(screen, u"labHeading"_s).value(0)->accessibleName(),
                         u"Welcome back, "_s + p.displayName + u'.');
                QCOMPARE(fieldValue(screen, u"You are"_s), p.displayName);
                QCOMPARE(fieldValue(screen, u"What you do"_s), p.whatYouDo);
                QCOMPARE(fieldValue(screen, u"What I'm currently doing for you"_s), p.currentWork);
            }
        } else {
            QCOMPARE(eyebrows, QStringList{u"Step 7 of 9"_s});
            const QList<GoalConnGroup> groups = labGoalConnections(id);
            QVERIFY(!groups.isEmpty());
            QStringList captions;
            QStringList expected;
            // Painted in capitals, written (and named) as the goal is.
            for (QLabel *l : shown<QLabel>(screen, u"labSectionEyebrow"_s)) {
                if (l->text().startsWith(u"FOR YOUR GOAL: "_s))
                    QCOMPARE(l->font().capitalization(), QFont::AllUppercase);
                captions << l->text();
            }
            // The cards are counted over all groups together: groups with 2 and 1 asks need 3
            // cards on the screen.
            int asks = 0;
            for (const GoalConnGroup &g : groups) {
                expected << u"FOR YOUR GOAL: "_s + g.goal;
                asks += int(g.asks.size());
            }
            QCOMPARE(captions, expected);
            QCOMPARE(shown<LabConnectionAskCard>(screen).size(), asks);
            QVERIFY(shown<QWidget>(screen, u"labNothingNew"_s).isEmpty());
            QCOMPARE(shown<QAbstractButton>(screen, u"labQuietAction"_s).value(0)->text(), u"Skip the rest for now"_s);
        }
        // Every button of the screen does nothing: pressing them all sends nothing and leaves the step.
        for (QAbstractButton *b : shown<QAbstractButton>(screen)) {
            // Choice and vertical cards are left out because a press on them does have an effect:
            // it moves the selection.
            if (qobject_cast<LabChoiceCard *>(b) || qobject_cast<LabVerticalCard *>(b))
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
        }
        test::drainEvents();
        QCOMPARE(w.page->stepIndex(), step);
        QCOMPARE(w.page->mode(), mode);
        // Waits for the network to settle before counting, so that a request sent late by one of
        // the presses is not missed.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 0);
    }

    // The connection grants step: the groups of a persona, the one ask with a handle, and the
    // nothing-new card of an id the fixture lacks.
    void connectionGrants_data()
    {
        // The status column lists, card by card, the status line of a connected ask or the button
        // label of an open one. An empty list stands for the nothing-new screen.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<QStringList>("status");
        QTest::newRow("candidate") << u"first-time-candidate"_s << false
                                   << QStringList{u"Get help"_s, u"Connect"_s, u"Connect"_s};
        QTest::newRow("lifestyle, reonboarding")
            << u"lifestyle-founder"_s << false << QStringList{u"Get help"_s, u"Connected · @lumenandleaf"_s};
        QTest::newRow("lifestyle, fresh") << u"lifestyle-founder"_s << true << QStringList{u"Get help"_s, u"Connect"_s};
        QTest::newRow("unknown, fresh") << u"nobody"_s << true << QStringList{};
        QTest::newRow("unknown, reonboarding") << u"nobody"_s << false << QStringList{};
    }
    void connectionGrants()
    {
        QFETCH(QString, id);
        QFETCH(bool, fresh);
        QFETCH(QStringList, status);
        // The step picks its groups by id, so a copy of the first persona with another id is
        // enough. It is also the way to render "nobody", for which there is no fixture. The
        // remaining fields still belong to the first persona.
        Persona p = labPersonas().constFirst();
        p.id = id;
        const OnboardingMode mode = fresh ? OnboardingMode::fresh : OnboardingMode::reonboarding;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Builds the step without the page around it; index 6 is Connections. Adding it to the
        // layout makes the window its owner.
        layout->addWidget(StepRenderer::build(6, p, mode));
        window.resize(720, 900);
        window.show();
        test::drainEvents();
        QStringList got;
        // The button is asked for its label only when the card is not connected, as a connected
        // card has none and cta() is null.
        for (LabConnectionAskCard *c : shown<LabConnectionAskCard>(&window))
            got << (c->connected() ? LabConnectionAskCard::statusLine(c->ask(), mode) : c->cta()->label());
        QCOMPARE(got, status);
        const bool nothingNew = status.isEmpty();
        QCOMPARE(shown<QWidget>(&window, u"labNothingNew"_s).size(), nothingNew ? 1 : 0);
        // With nothing left to connect there is nothing to skip, so the quiet action disappears
        // while "Continue" stays.
        QCOMPARE(shown<QAbstractButton>(&window, u"labQuietAction"_s).size(), nothingNew ? 0 : 1);
        QCOMPARE(shown<QAbstractButton>(&window, u"labPrimaryAction"_s).value(0)->text(), u"Continue"_s);
        QStringList subtitles;
        for (QLabel *l : shown<QLabel>(&window, u"labSubtitle"_s))
            subtitles << l->text();
        QCOMPARE(subtitles.value(0).startsWith(fresh ? u"Based on the Goals you picked"_s
                                                     : u"Based on the Goals you added"_s),
                 true);
        if (nothingNew) {
            QWidget *box = shown<QWidget>(&window, u"labNothingNew"_s).value(0)->findChild<LabBox *>();
            QCOMPARE(box->accessibleDescription(),
                     fresh ? u"The accounts you connected earlier cover every Goal you picked."_s
                           : u"Your existing connections cover every Goal you added."_s);
        }
    }

    // A pick on chips 1 and 2 survives a rebuild with the same persona and mode, and goes
    // back to the initial pick on another persona, another mode, or leaving the chip.
    void resetRules_data()
    {
        // The page starts with the founder in reonboarding, whose initial picks are "individual"
        // on chip 1 and "startup" on chip 2. The test picks something else, so a pick that was
        // kept and one that was reset differ.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("selected");
        const QStringList business{u"labChoice:business"_s};
        const QStringList individual{u"labChoice:individual"_s};
        QTest::newRow("chip 1, same persona") << 0 << u"same persona"_s << business;
        QTest::newRow("chip 1, same mode") << 0 << u"same mode"_s << business;
        QTest::newRow("chip 1, other persona") << 0 << u"creator-yt"_s << individual;
        // Here the user's pick and the initial pick of the new persona are both "business". The
        // selection alone cannot show the reset; the check for a replaced screen at the end of the
        // test does.
        QTest::newRow("chip 1, business persona") << 0 << u"shop"_s << business;
        QTest::newRow("chip 1, other mode") << 0 << u"fresh"_s << QStringList();
        QTest::newRow("chip 1, leave and come back") << 0 << u"leave"_s << individual;
        QTest::newRow("chip 2, same persona") << 1 << u"same persona"_s << QStringList{u"creator"_s};
        QTest::newRow("chip 2, other persona") << 1 << u"established-leader"_s << QStringList{u"politics"_s};
        QTest::newRow("chip 2, other mode") << 1 << u"fresh"_s << QStringList();
        QTest::newRow("chip 2, leave and come back") << 1 << u"leave"_s << QStringList{u"startup"_s};
    }
    void resetRules()
    {
        QFETCH(int, step);
        QFETCH(QString, action);
        QFETCH(QStringList, selected);
        LabWindow w;
        w.chip(step);
        // The cast gives both branches one pointer type, which the conditional operator needs.
        auto *card =
            step == 0 ? static_cast<QAbstractButton *>(w.screen()->findChild<LabChoiceCard *>(u"labChoice:business"_s))
                      : w.screen()->findChild<LabVerticalCard *>(u"labVerticalCard:creator"_s);
        QTest::mouseClick(card, Qt::LeftButton);
        QCOMPARE(selectedChoices(w.screen()),
                 step == 0 ? QStringList{u"labChoice:business"_s} : QStringList{u"creator"_s});
        // A second tap on the picked card keeps it.
        QTest::mouseClick(card, Qt::LeftButton);
        // The cards act like radio buttons: a second press does not clear the pick.
        QCOMPARE(selectedChoices(w.screen()).size(), 1);
        // Kept only to compare addresses later. After most actions this screen has been replaced,
        // so the pointer must not be dereferenced.
        QWidget *before = w.screen();
        // The action is one of four fixed words, and anything else is taken as a persona id. The
        // final check reads the prefix "same" as "the screen was kept", so new actions should use
        // that prefix only for this case.
        if (action == u"same persona"_s)
            w.persona(labDefaultPersonaId());
        else if (action == u"same mode"_s)
            w.mode(OnboardingMode::reonboarding);
        else if (action == u"fresh"_s)
            w.mode(OnboardingMode::fresh);
        else if (action == u"leave"_s) {
            // Goes to the next chip and back, which drops the pick even though persona and mode
            // never change.
            w.chip(step + 1);
            w.chip(step);
        } else
            w.persona(action);
        QCOMPARE(selectedChoices(w.screen()), selected);
        QCOMPARE(w.screen() == before, action.startsWith(u"same"_s));
    }

    // The ratify step per persona: its groups, chips, actions and reports as the fixture holds
    // them, the same in both modes; the fallback for an unknown id; nothing sent.
    void ratify_data()
    {
        QTest::addColumn<QString>("id");
        // One number per account group: the chips it shows, its own included. The founder's 2, 10,
        // 10, 6 means four groups in that order, and a missing or swapped group fails as well.
        QTest::addColumn<QList<int>>("accounts");
        // The sizes of the topic groups. Most personas have 4, 6 and 3, so 13 topic chips are
        // expected on the screen.
        QTest::addColumn<QList<int>>("topics");
        QTest::addColumn<int>("actions");
        QTest::addColumn<QStringList>("reports");
        const QStringList both{u"Mentions Dossier"_s, u"Social Media Audit"_s};
        QTest::newRow("founder") << u"founder"_s << QList<int>{2, 10, 10, 6} << QList<int>{4, 6, 3} << 4 << both;
        QTest::newRow("lifestyle") << u"lifestyle-founder"_s << QList<int>{2, 12, 6, 2} << QList<int>{4, 6, 3} << 4
                                   << both;
        QTest::newRow("leader") << u"established-leader"_s << QList<int>{3, 14, 12, 10, 13} << QList<int>{4, 6, 3} << 5
                                << both;
        QTest::newRow("candidate") << u"first-time-candidate"_s << QList<int>{1, 10, 10, 10} << QList<int>{4, 6, 3} << 4
                                   << both;
        QTest::newRow("creator") << u"creator-yt"_s << QList<int>{2, 12, 10} << QList<int>{4, 6, 3} << 5 << both;
        QTest::newRow("agency") << u"agency"_s << QList<int>{1, 5, 10, 6, 5, 2} << QList<int>{4, 6, 3} << 5 << both;
        // The one known persona without reports, so the section for them must be missing too. It
        // has two topic groups, 5 + 5 = 10 chips.
        QTest::newRow("poultry") << u"poultry"_s << QList<int>{1, 2, 3, 5} << QList<int>{5, 5} << 5 << QStringList();
        QTest::newRow("restaurant") << u"restaurant"_s << QList<int>{1, 10, 3, 3} << QList<int>{4, 6, 3} << 5 << both;
        QTest::newRow("shop") << u"shop"_s << QList<int>{2, 10, 1, 3} << QList<int>{4, 6, 3} << 4 << both;
        QTest::newRow("saas") << u"saas"_s << QList<int>{1, 5, 10, 5, 2} << QList<int>{4, 6, 3} << 5 << both;
        // Even without a plan the step must render: no groups, actions or reports, only the
        // fallback texts and the remaining sections.
        QTest::newRow("unknown id") << u"nobody"_s << QList<int>{} << QList<int>{} << 0 << QStringList();
    }
    void ratify()
    {
        QFETCH(QString, id);
        QFETCH(QList<int>, accounts);
        QFETCH(QList<int>, topics);
        QFETCH(int, actions);
        QFETCH(QStringList, reports);
        Persona p = labPersonas().constFirst();
        p.id = id;
        // Lives outside the loop to carry the texts of the first mode over to the second.
        QStringList shownBefore;
        for (OnboardingMode mode : {OnboardingMode::reonboarding, OnboardingMode::fresh}) {
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            layout->addWidget(StepRenderer::build(8, p, mode));
            window.resize(720, 900);
            window.show();
            test::drainEvents();
            QList<int> groups;
            for (QWidget *g : shown<QWidget>(&window, u"ratifyAccountGroup"_s)) {
                const QList<LabBox *> boxes = g->findChildren<LabBox *>();
                // A group holds other boxes too, so the chips are told apart by the prefix of
                // their object name.
                groups << int(std::count_if(boxes.cbegin(), boxes.cend(),
                                            [](LabBox *b) { return b->objectName().startsWith(u"ratifyChip:"_s); }));
            }
            QCOMPARE(groups, accounts);
            // The lookup matches whole object names, so "ratifyChip:keyword" does not also count
            // the intent and competitor chips, and no chip is added twice.
            const int topicChips = int(shown<LabBox>(&window, u"ratifyChip:keyword"_s).size() +
                                       shown<LabBox>(&window, u"ratifyChip:keyword-intent"_s).size() +
                                       shown<LabBox>(&window, u"ratifyChip:keyword-competitor"_s).size());
            const RatifyConfig config = ratifyConfigFor(id);
            QList<int> configTopics;
            int topicTotal = 0;
            // The topic chips are counted on the screen as a total only; the split into groups is
            // checked on the configuration, and the two are tied together by their sum.
            for (const RatifyTopicGroup &g : config.topicGroups) {
                configTopics << int(g.topics.size());
                topicTotal += int(g.topics.size());
            }
            QCOMPARE(configTopics, topics);
            QCOMPARE(topicChips, topicTotal);
            QCOMPARE(shown<QWidget>(&window, u"ratifyAction"_s).size(), actions);
            QStringList reportTitles;
            for (QWidget *r : shown<QWidget>(&window, u"ratifyReport"_s))
                reportTitles << r->accessibleName();
            QCOMPARE(reportTitles, reports);
            QStringList sections;
            // Painted in capitals, written (and named) as a sentence.
            for (QLabel *l : shown<QLabel>(&window, u"ratifySection"_s)) {
                QCOMPARE(l->font().capitalization(), QFont::AllUppercase);
                sections << l->text();
            }
            QStringList expected{u"What I will track for you"_s, u"How often I will check"_s, u"What I will do"_s};
            // The heading for reports belongs between the actions and the reasons, and appears
            // only when there are reports.
            if (!reports.isEmpty())
                expected << u"Reports I will write for you"_s;
            expected << u"Why I think this will work"_s;
            QCOMPARE(sections, expected);
            // A known persona gets two paragraphs of reasons. The fallback keeps the heading but
            // has no paragraph under it.
            QCOMPARE(shown<QLabel>(&window, u"ratifyWhy"_s).size(), id == u"nobody"_s ? 0 : 2);
            if (id == u"nobody"_s) {
                QCOMPARE(shown<QLabel>(&window, u"labHeading"_s).value(0)->text(), u"A plan I would put in motion"_s);
                QCOMPARE(shown<QLabel>(&window, u"ratifyIntro"_s).value(0)->text(),
                         u"Here's what I'd put in motion for you."_s);
            } else {
                // Checks the configuration, not the label on the screen; the middle part differs
                // by persona, so just the fixed start and end are compared.
                QVERIFY(config.intro.startsWith(u"Here's what I'd put in motion — "_s));
                QVERIFY(config.intro.endsWith(u"Tap anything to change, or lock it in below."_s));
            }
            QCOMPARE(shown<QAbstractButton>(&window, u"labPrimaryAction"_s).value(0)->text(), u"Lock it in"_s);
            QCOMPARE(shown<QAbstractButton>(&window, u"labQuietAction"_s).value(0)->text(), u"Tweak something"_s);
            // The mode does not reach the screen.
            const QStringList texts = test::shownTexts(&window);
            // Nothing is stored yet in the first round, so the comparison takes place in the
            // second, fresh against reonboarding.
            if (!shownBefore.isEmpty())
                QCOMPARE(texts, shownBefore);
            shownBefore = texts;
        }
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 0);
    }

    // Chips of the ratify screen: brand keys in their colour with the provider's mark ("x" as
    // "twitter"), neutral keys with their glyph, an unknown key with the link glyph.
    void ratifyChipKeys()
    {
        // "x" is a brand key in its own right and shares its colour with "twitter", so either
        // spelling leads to the same look.
        QVERIFY(Step8RatifyContent::isBrandKey(u"x"_s));
        QVERIFY(!Step8RatifyContent::isBrandKey(u"news"_s));
        QCOMPARE(LabStyle::brandColour(u"x"_s), LabStyle::brandColour(u"twitter"_s));
        QCOMPARE(Step8RatifyContent::neutralIcon(u"news"_s), Glyph::newspaper);
        QCOMPARE(Step8RatifyContent::neutralIcon(u"business-app"_s), Glyph::briefcase);
        QCOMPARE(Step8RatifyContent::neutralIcon(u"unsupported"_s), Glyph::unplug);
        // A key without an entry falls back to the link glyph; "unsupported" above is a known key
        // with a glyph of its own.
        QCOMPARE(Step8RatifyContent::neutralIcon(u"somewhere"_s), Glyph::link);
        QCOMPARE(Step8RatifyContent::reportMeta(RatifyReportKind::smAudit).title, u"Social Media Audit"_s);
    }

    // The strategy card gallery: fixture 1 first, the chips switch card and note, and the
    // card's buttons only show their one-second snack bars.
    void strategyCardGallery()
    {
        // The queue is shared by the whole process. Toasts left by an earlier test would end up in
        // the list of titles compared below.
        ToastQueue::instance()->clear();
        QWidget window;
        RootScope scope;
        test::holdRootScope(&window, &scope);
        auto *layout = new QVBoxLayout(&window);
        auto *page = new StrategyCardGalleryPage;
        layout->addWidget(page);
        OverlayHost::install(&window);
        window.resize(1100, 1400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::drainEvents();
        const QList<StrategyCardFixture> &fixtures = StrategyCardGalleryPage::fixtures();
        QCOMPARE(fixtures.size(), 2);
        QCOMPARE(page->chips().size(), 2);
        QCOMPARE(page->chips().at(0)->text(), u"LinkedIn — operator-class cohort"_s);
        QVERIFY(page->chips().at(0)->selectedState());
        QVERIFY(!page->chips().at(1)->selectedState());
        QCOMPARE(fixtures.at(0).payload.decisions.size(), 1);
        QCOMPARE(fixtures.at(0).payload.decisions.at(0).boundTo->size(), 6);
        QVERIFY(page->notesBox()->accessibleName().startsWith(u"Mirrors the 10K LinkedIn goal screenshot"_s));
        // One line of "What I will do" for each of its two actions.
        QCOMPARE(page->card()->bullets().size(), 2);
        QCOMPARE(StrategyDraftRatificationCardV3::allTopics(fixtures.at(0).payload).size(), 6);
        // Turns null by itself when the card is destroyed, which shows that switching the chip
        // builds a new card instead of refilling the old one.
        const QPointer<StrategyDraftRatificationCardV3> first = page->card();

        QTest::mouseClick(page->chips().at(1), Qt::LeftButton);
        test::drainEvents();
        QCOMPARE(page->selectedIndex(), 1);
        QVERIFY(page->chips().at(1)->selectedState());
        QVERIFY(!page->chips().at(0)->selectedState());
        QVERIFY(page->notesBox()->accessibleName().startsWith(u"Stress test:"_s));
        QVERIFY(!first);
        // Its one action and its two routines.
        QCOMPARE(page->card()->bullets().size(), 3);
        QCOMPARE(fixtures.at(1).payload.decisions.size(), 2);
        // The second decision has no actions, so it adds no line: the three lines counted above
        // are 1 action + 0 actions + 2 routines.
        QVERIFY(fixtures.at(1).payload.decisions.at(1).actions.isEmpty());
        QCOMPARE(fixtures.at(1).payload.routines.size(), 2);

        // Fetched again, since the card of the first fixture no longer exists.
        StrategyDraftRatificationCardV3 *card = page->card();
        QVERIFY(card->lockInButton()->isEnabled() && card->tweakButton()->isEnabled());
        QTest::mouseClick(card->lockInButton(), Qt::LeftButton);
        // The second press must give a second toast: the button is not locked by the first one,
        // and equal toasts are not merged.
        QTest::mouseClick(card->lockInButton(), Qt::LeftButton);
        QTest::mouseClick(card->tweakButton(), Qt::LeftButton);
        QStringList titles;
        // Read right after the clicks, with no wait in between, because each toast lives for just
        // one second.
        for (const auto &item : ToastQueue::instance()->items()) {
            titles << item->title;
            QCOMPARE(item->durationMs, 1000);
        }
        QCOMPARE(titles, (QStringList{u"Lock it in tapped"_s, u"Lock it in tapped"_s, u"Tweak something tapped"_s}));
        QCOMPARE(page->selectedIndex(), 1);
        ToastQueue::instance()->clear();
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 0);
    }

    // The session canvas demo: "Open session" asks for one goal, opens a strategy session pinned
    // to it and shows the canvas with the goal's prompt; a committed strategy adds its row;
    // "Reset demo" goes back to the start.
    void sessionCanvasDemo()
    {
        FakeCanvas canvas;
        canvas.install();
        // The delays keep the demo in its opening state long enough for the checks after the
        // click. An immediate answer could already be handled by the first event drain, and the
        // opening panel would never be seen.
        m_backend.on(u"GET"_s, u"/goals"_s, FakeResponse::json(goalsAnswer(true)).withDelay(50));
        m_backend.on(
            u"POST"_s, u"/setup/sessions"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"c-42"_s}}}}).withDelay(50));
        LabWindow w;
        w.chip(10);
        auto *demo = qobject_cast<SessionCanvasDemoContent *>(w.screen());
        QVERIFY(demo);
        QVERIFY(demoRow(demo, u"demoIdleRow"_s).startsWith(u"Tapping \"Open session\" calls POST /setup/sessions"_s));
        QTest::mouseClick(demo->findChild<QAbstractButton *>(u"demoOpen"_s), Qt::LeftButton);
        // Checked before any event is processed: the state must change within the click itself,
        // not when the first answer arrives.
        QCOMPARE(demo->state(), SessionCanvasDemoContent::DemoState::opening);
        test::drainEvents();
        QCOMPARE(shown<QWidget>(demo, u"demoOpening"_s).size(), 1);
        // Two requests have to finish in turn, first the goals and then the session, so the state
        // is polled instead of read once.
        QTRY_COMPARE(demo->state(), SessionCanvasDemoContent::DemoState::open);
        test::drainEvents();
        QCOMPARE(demoRow(demo, u"demoOpenedRow"_s), u"Session opened: c-42 — pinned to goal \"Grow the pipeline\""_s);
        QCOMPARE(canvas.conversationId, u"c-42"_s);
        QCOMPARE(canvas.prompt, u"Help me build a strategy for: Grow the pipeline."_s);
        QCOMPARE(shown<QWidget>(demo, u"demoBelowCanvas"_s).size(), 1);

        const QList<FakeRequest> goals = m_backend.requestsTo(u"GET"_s, u"/goals"_s);
        QCOMPARE(goals.size(), 1);
        // The demo needs a single goal and asks for no more than one.
        QCOMPARE(goals.at(0).queryValue(u"take"_s), u"1"_s);
        const QList<FakeRequest> opens = m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s);
        QCOMPARE(opens.size(), 1);
        // Compares parsed objects, so the order of the keys does not matter while an extra or
        // missing key does. The goal id "g-1" comes from the goals answer, which shows that the
        // first reply feeds the second request.
        QCOMPARE(QJsonDocument::fromJson(opens.at(0).body).object(),
                 (QJsonObject{{u"kind"_s, u"strategy"_s},
                              {u"originHint"_s, u"new"_s},
                              {u"context"_s, QJsonObject{{u"goalId"_s, u"g-1"_s}}}}));

        // An absent row reads as empty here; it may appear only after the canvas reports a commit.
        QVERIFY(demoRow(demo, u"demoCommittedRow"_s).isEmpty());
        QTest::mouseClick(demo->findChild<QAbstractButton *>(u"fakeCanvasCommit"_s), Qt::LeftButton);
        test::drainEvents();
        QCOMPARE(demoRow(demo, u"demoCommittedRow"_s), u"onStrategyCommitted fired — F-C seam verified."_s);
        QTest::mouseClick(demo->findChild<QAbstractButton *>(u"demoReset"_s), Qt::LeftButton);
        // Reset works within the click as well, and it drops the canvas instead of hiding it.
        QCOMPARE(demo->state(), SessionCanvasDemoContent::DemoState::idle);
        QVERIFY(!demo->canvas());
        m_backend.clearRoutes();
    }

    // Failures end on the error panel with their text; "Retry" starts over with a new goals request.
    void sessionCanvasDemoFailures_data()
    {
        // In the row without a goal the status of the session route has no effect, because the
        // demo gives up before that request; the test expects 0 POST requests there and 1 in the
        // other row.
        QTest::addColumn<bool>("withGoal");
        QTest::addColumn<int>("openStatus");
        QTest::addColumn<QString>("error");
        QTest::newRow("no goal") << false << 200
                                 << u"Failed to open session: Bad state: No goals found for this user — create a goal "
                                    "first (the strategy session must be pinned to a Goal)."_s;
        // The server's own message, "boom", does not appear in the expected text: the user sees
        // the general wording.
        QTest::newRow("session open fails")
            << true << 500
            << u"Failed to open session: SetupSessionException(null): Couldn't open setup session — try again?"_s;
    }
    void sessionCanvasDemoFailures()
    {
        QFETCH(bool, withGoal);
        QFETCH(int, openStatus);
        QFETCH(QString, error);
        FakeCanvas canvas;
        canvas.install();
        m_backend.on(u"GET"_s, u"/goals"_s, FakeResponse::json(goalsAnswer(withGoal)));
        m_backend.on(u"POST"_s, u"/setup/sessions"_s,
                     FakeResponse::json(openStatus, QJsonObject{{u"message"_s, u"boom"_s}}));
        LabWindow w;
        w.chip(10);
        auto *demo = qobject_cast<SessionCanvasDemoContent *>(w.screen());
        QTest::mouseClick(demo->findChild<QAbstractButton *>(u"demoOpen"_s), Qt::LeftButton);
        QTRY_COMPARE(demo->state(), SessionCanvasDemoContent::DemoState::error);
        test::drainEvents();
        QCOMPARE(demoRow(demo, u"demoErrorRow"_s), error);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s).size(), withGoal ? 1 : 0);
        QTest::mouseClick(shown<QAbstractButton>(demo, u"demoRetry"_s).value(0), Qt::LeftButton);
        // "Retry" leaves the error state at once, so the poll that follows waits for a second
        // failure and cannot be satisfied by the first.
        QCOMPARE(demo->state(), SessionCanvasDemoContent::DemoState::opening);
        QTRY_COMPARE(demo->state(), SessionCanvasDemoContent::DemoState::error);
        // Two in total: the goals are fetched again on a retry, not taken from the first attempt.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/goals"_s).size(), 2);
        QVERIFY(canvas.conversationId.isEmpty());
        m_backend.clearRoutes();
    }

    // Leaving the step while the session opens applies nothing: coming back starts idle.
    void sessionCanvasDemoLeftMidRequest()
    {
        FakeCanvas canvas;
        canvas.install();
        m_backend.on(u"GET"_s, u"/goals"_s, FakeResponse::json(goalsAnswer(true)));
        // The goals answer comes without delay and the session answer after 150 ms, which leaves a
        // gap to leave the step while only the second request is open.
        m_backend.on(
            u"POST"_s, u"/setup/sessions"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"c-7"_s}}}}).withDelay(150));
        LabWindow w;
        w.chip(10);
        // A QPointer, because this screen is expected to be destroyed when the step is left.
        QPointer<QWidget> first = w.screen();
        QTest::mouseClick(first->findChild<QAbstractButton *>(u"demoOpen"_s), Qt::LeftButton);
        // Waits until the session request has really gone out. Leaving earlier would test the
        // goals request instead.
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s).size(), 1);
        w.chip(0);
        QVERIFY(!first);
        w.chip(10);
        auto *demo = qobject_cast<SessionCanvasDemoContent *>(w.screen());
        // 300 ms is longer than the 150 ms delay, so the late answer has had time to arrive when
        // the state is checked. The new screen must not have picked it up.
        QTest::qWait(300);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(demo->state(), SessionCanvasDemoContent::DemoState::idle);
        QVERIFY(canvas.conversationId.isEmpty());
        m_backend.clearRoutes();
    }

    // The connection card: connected only in reonboarding with a handle; otherwise the reason
    // and "Connect", or "Get help" when the source needs help.
    void connectionCard_data()
    {
        // The eight rows are all combinations of the three flags. They show the order of the
        // rules: a handle in reonboarding wins even over needsHelp, and in fresh mode the handle
        // makes no difference.
        QTest::addColumn<bool>("reonboarding");
        QTest::addColumn<bool>("handle");
        QTest::addColumn<bool>("needsHelp");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("pill");
        const QString reason = u"so I can read your voice"_s;
        const QString connected = u"Connected · in/ana"_s;
        QTest::newRow("reonboarding, handle") << true << true << false << connected << u"Connected"_s;
        QTest::newRow("reonboarding, handle, help") << true << true << true << connected << u"Connected"_s;
        QTest::newRow("reonboarding") << true << false << false << reason << u"Connect"_s;
        QTest::newRow("reonboarding, help") << true << false << true << reason << u"Get help"_s;
        QTest::newRow("fresh, handle") << false << true << false << reason << u"Connect"_s;
        QTest::newRow("fresh, handle, help") << false << true << true << reason << u"Get help"_s;
        QTest::newRow("fresh") << false << false << false << reason << u"Connect"_s;
        QTest::newRow("fresh, help") << false << false << true << reason << u"Get help"_s;
    }
    void connectionCard()
    {
        QFETCH(bool, reonboarding);
        QFETCH(bool, handle);
        QFETCH(bool, needsHelp);
        QFETCH(QString, line);
        QFETCH(QString, pill);
        // Filled by position: kind, label, reason, needsHelp, handle. A new member in the struct
        // must keep this order.
        ConnectionAsk ask{u"linkedin"_s, u"LinkedIn"_s, u"so I can read your voice"_s, needsHelp,
                          handle ? std::optional<QString>(u"in/ana"_s) : std::nullopt};
        LabConnectionAskCard card(ask, reonboarding ? OnboardingMode::reonboarding : OnboardingMode::fresh);
        card.resize(600, 100);
        card.show();
        test::drainEvents();
        QCOMPARE(card.findChild<QLabel *>(u"labAskStatus"_s)->text(), line);
        // A card has either the badge or the button, never both; the accessor of the missing one
        // gives null.
        if (pill == u"Connected"_s) {
            QVERIFY(card.badge() && card.badge()->isVisible());
            QVERIFY(!card.cta());
        } else {
            QVERIFY(!card.badge());
            QCOMPARE(card.cta()->label(), pill);
            QVERIFY(card.cta()->isVisible());
        }
        // The icon depends on needsHelp alone, not on the connection: a connected card that needs
        // help still has the unplug glyph and no provider image. For the others the link glyph is
        // set alongside the image.
        QCOMPARE(card.iconTile()->glyph(), needsHelp ? Glyph::unplug : Glyph::link);
        QCOMPARE(card.iconTile()->asset().isEmpty(), needsHelp);
    }

    // Brand colours by kind, exactly; an unknown kind takes the secondary text colour and the
    // fallback glyph.
    void brandColours()
    {
        // Fixes the theme first, so the comparisons with theme colours do not depend on what ran
        // before.
        test::setDarkMode(false);
        QCOMPARE(LabConnectionAskCard::brand(u"linkedin"_s), QColor::fromRgba(0xFF0A66C2));
        QCOMPARE(LabConnectionAskCard::brand(u"x"_s), LabConnectionAskCard::brand(u"twitter"_s));
        QCOMPARE(LabConnectionAskCard::brand(u"whatsapp"_s), QColor::fromRgba(0xFF25D366));
        // Kinds are compared with case: the label "LinkedIn" is not the kind "linkedin" and gets
        // the neutral colour.
        QCOMPARE(LabConnectionAskCard::brand(u"LinkedIn"_s), AppTheme::txtSecondary());
        QCOMPARE(LabConnectionAskCard::brand(u"unsupported"_s), AppTheme::txtSecondary());
        LabConnectionAskCard card(ConnectionAsk{u"mastodon"_s, u"Mastodon"_s, u"so I can"_s, false, std::nullopt},
                                  OnboardingMode::fresh);
        QCOMPARE(card.iconTile()->glyph(), Glyph::link);
        QVERIFY(card.iconTile()->asset().isEmpty());
        // rgb() leaves out the alpha channel, so the icon may be drawn with another opacity and
        // still pass.
        QCOMPARE(card.iconTile()->inkColour().rgb(), AppTheme::txtSecondary().rgb());
        QCOMPARE(card.cta()->label(), u"Connect"_s);
    }

    // A long placeholder is cut after 2 lines, or 4 when multiline.
    void placeholderLines()
    {
        // 20 times a phrase of 36 characters makes 720, far more than four lines at a width of 400
        // px can hold, so both variants have to cut.
        const QString longText = QString(u"a long placeholder that keeps going "_s).repeated(20);
        for (bool multiline : {false, true}) {
            LabEmptyFormField field(u"Your name"_s, longText, multiline);
            field.resize(400, 300);
            field.show();
            test::drainEvents();
            auto *text = field.findChild<ElidedText *>(u"labPlaceholder"_s);
            // Both questions are asked with the width the layout really gave the text, not with
            // the 400 px of the whole field.
            QCOMPARE(text->visibleLineCount(text->width()), multiline ? 4 : 2);
            QVERIFY(text->isElided(text->width()));
        }
    }

    // The screen is 1040 px wide on "Goals" and 720 px on every other step.
    void widths()
    {
        LabWindow w;
        QList<int> got;
        for (int i = 0; i < 11; ++i) {
            w.chip(i);
            // The widget includes room for its shadow on both sides, so the margin is taken off
            // twice to get the visible width. The window is 1400 px wide, which leaves space for
            // the 1040 px of "Goals".
            got << w.screen()->width() - 2 * LabScreenFrame::shadowMargin();
        }
        QCOMPARE(got, (QList<int>{720, 720, 720, 720, 720, 1040, 720, 720, 720, 720, 720}));
        // Index 11 is one past the last step and gets the normal width.
        QCOMPARE(StepRenderer::maxWidthFor(11), 720);
    }

    // In production every development route goes to the role's home; elsewhere it opens.
    void productionSwitch_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("production");
        // Eight routes in two environments make 16 rows. A new development route should be added
        // here so that both sides of the switch are covered for it.
        for (const char *path :
             {"/_dev/onboarding-lab", "/_dev/strategy-card", "/_dev/watch-plan", "/_dev/connection-plan",
              "/_dev/plan-sheets", "/_dev/review-plan", "/_dev/rules-plan", "/_dev/brand-kit"}) {
            QTest::addRow("%s, production", path) << QString::fromLatin1(path) << true;
            QTest::addRow("%s, development", path) << QString::fromLatin1(path) << false;
        }
    }
    void productionSwitch()
    {
        QFETCH(QString, location);
        QFETCH(bool, production);
        // The environment is global to the process, so the value found here is put back at the
        // end.
        const Environment build = EnvConfig::environment();
        // Set before the app window is created, so that its router starts out in the chosen
        // environment.
        EnvConfig::setEnvironmentForTesting(production ? Environment::production : Environment::development);
        // Empty but successful answers for the pages the routes lead to. The menu counts are
        // registered separately because their data is an object and not a list.
        for (const char *path : {"/user/operates-subjects", "/conversations", "/oauth/connections",
                                 "/oauth/product-connections", "/goals", "/onboarding/connection-plan"})
            m_backend.on(u"GET"_s, QString::fromLatin1(path),
                         FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}}));
        m_backend.on(u"GET"_s, u"/dashboard/menu-counts"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}, {u"data"_s, QJsonObject()}}));
        // The session is in place before the state turns to authenticated. It belongs to an
        // operator, whose home is the "/dashboard" expected below.
        AuthService::instance().setSessionContextForTesting(test::operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
        test::AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        app.router->go(location);
        // Production must redirect to the home page; in development the location stays exactly the
        // one asked for.
        QCOMPARE(app.router->location(), production ? u"/dashboard"_s : location);
        // The window is closed before signing out and before the environment is restored, so the
        // running app does not react to either change.
        app.close();
        AuthState::instance().setAuthenticated(false);
        EnvConfig::setEnvironmentForTesting(build);
        // Lets open requests finish while their routes still exist; the routes are cleared only
        // afterwards.
        test::settleNetwork(m_backend);
        m_backend.clearRoutes();
    }
};

// Creates the application object and runs the class. The include after it is needed because a
// class with Q_OBJECT is declared in a source file, so its generated code has to be compiled in
// here.
QTEST_MAIN(OnboardingLabTest)
#include "tst_onboarding_lab.moc"
