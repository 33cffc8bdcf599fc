/*
 * Drives the onboarding review widgets as live windows against a fake backend and checks what a
 * person would see, which callbacks fire and which requests leave. A typical test registers a
 * route, builds a widget with counting callbacks, puts it in a Host window, sends mouse and key
 * events, then polls until the answer has arrived and reads the recorded requests. The backend and
 * the UI host are shared by the whole run, so init() wipes them before each test function and each
 * data row, and a test has to register its own routes after that. Functions ending in _data feed
 * rows to the test of the same name. Heading and row-line checks need no window, as they compare
 * computed text.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/onboarding/category_review_panel.h"
#include "features/onboarding/operates_candidates_card.h"
#include "features/onboarding/question_card.h"
#include "features/onboarding/question_card_primitive.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "widgets/manual_cadence_picker.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace solmek;
using namespace solmek::test;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// QJsonObject keeps its keys sorted, so the text is the same whatever order the keys were inserted
// in. Expected strings must therefore list keys alphabetically: "instruction", "rowKey",
// "rulesRowType", "surface".
QString compact(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Finds the first visible descendant of type T whose text matches exactly, or null. Hidden widgets
// are passed over, so a null result can mean "exists but is not shown". Buttons are the default;
// labels need shown<QLabel>.
template <typename T = QAbstractButton>
T *shown(const QWidget *root, const QString &text)
{
    // Delivers calls queued to any object first, so that changes a widget has posted to itself are
    // in place before the tree is searched. Timers and animations are not advanced by this;
    // callers that depend on those poll with QTRY_VERIFY.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisible() && child->text() == text)
            return child;
    }
    return nullptr;
}

// The texts of the labels a person sees.
QStringList labelTexts(const QWidget *root)
{
    // Queued calls run first, as in shown(), so the list reflects the state after pending updates.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible())
            out << label->text();
    }
    return out;
}

// QVERIFY leaves just this helper when the button is null: the failure is recorded, but the
// calling test carries on with its next line.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Builds a review whose name follows from its id, so id "a" gives "Goal a". Without a reasoning
// the optional stays empty, which is the case where the card words its explanation from the
// confidence.
PendingCategoryReview review(const QString &id, const QString &category, double confidence = 0,
                             std::optional<QString> reasoning = std::nullopt)
{
    PendingCategoryReview r;
    r.goalId = id;
    r.goalName = u"Goal "_s + id;
    r.category = category;
    r.confidence = confidence;
    r.reasoning = std::move(reasoning);
    return r;
}

// A window holding one widget under test, with the overlay host menus open in.
struct Host {
    // The window owns the child once the layout has taken it, so tests create widgets with new and
    // never delete them. Counters captured by the callbacks are declared before the Host, which
    // makes them outlive the widget.
    QWidget window;
    RootScope scope;
    explicit Host(QWidget *child, int width = 720)
    {
        // Scope and overlay host are attached before the child joins the window, so both are in
        // place by the time the child is parented and shown.
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(child);
        // The stretch takes the spare height of the 700 pixel window, leaving the child near its
        // own preferred height at the top.
        layout->addStretch(1);
        window.resize(width, 700);
        window.show();
        // Focus and visibility checks need a window that is really on screen. On a timeout the
        // failure is recorded and the constructor returns, but the test body still runs.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

class OnboardingReviewWidgetsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // The PATCH requests since init() cleared the log, in the order the backend recorded them.
    // Other traffic, such as the GET route that init() sets up, is left out so that counts stay
    // exact.
    QList<FakeRequest> patches() const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.method == u"PATCH"_s)
                out << r;
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fonts are loaded once here, before the first widget is built and measured.
        AppFonts::ensureLoaded();
        // A failure here makes QtTest skip the test functions, since none of them can work without
        // the signed-in session.
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // The global instance is unset while m_ui still exists; m_ui goes away later, together with
    // the test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // Must come after clearRoutes(), which would otherwise remove it. It gives each test an
        // empty list of subjects as the starting point.
        m_backend.on(u"GET"_s, u"/user/operates-subjects"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
    }

    // ---- category review ----

    // Which chip opens selected, what the card says, and what each answer sends.
    void categoryReviewAnswers_data()
    {
        // An empty "sent" means that no PATCH may leave, though the panel must still complete.
        // "defaultIndex" is the chip expected to be checked on opening.
        QTest::addColumn<QString>("inferred");
        QTest::addColumn<int>("defaultIndex");
        QTest::addColumn<int>("pick"); // -1: "Use default"
        QTest::addColumn<QString>("sent");
        // OTHER has no chip of its own, so the card falls back to chip 0, Growth. That differs
        // from the stored category, so even accepting the default has to be saved. RESPONSE (chip
        // 2) and VIGILANCE (chip 1) open on themselves, and keeping them sends nothing.
        QTest::newRow("other: Growth, Use default saves it") << u"OTHER"_s << 0 << -1 << u"GROWTH"_s;
        QTest::newRow("response picked Intel") << u"RESPONSE"_s << 2 << 4 << u"INTEL"_s;
        QTest::newRow("unchanged sends nothing") << u"RESPONSE"_s << 2 << 2 << QString();
        QTest::newRow("default of the inferred sends nothing") << u"VIGILANCE"_s << 1 << -1 << QString();
    }
    void categoryReviewAnswers()
    {
        QFETCH(QString, inferred);
        QFETCH(int, defaultIndex);
        QFETCH(int, pick);
        QFETCH(QString, sent);
        m_backend.on(u"PATCH"_s, u"/goals/*"_s, FakeResponse::json(QJsonObject{}));
        int completed = 0;
        // The id holds a space and a slash on purpose, to show that it is escaped in the request
        // path. The confidence of 0.62 has to come out as "62%" in the explanation, as no
        // reasoning is given.
        auto *panel = new CategoryReviewPanel({review(u"g 1/x"_s, inferred, 0.62)}, [&completed] { ++completed; });
        Host host(panel);
        QuestionCardPrimitive *card = panel->card();
        QVERIFY(card);
        QCOMPARE(card->currentIndex(), defaultIndex);
        QVERIFY(card->chips().at(defaultIndex)->isChecked());
        QStringList options;
        for (QuestionOptionChip *chip : card->chips())
            options << chip->text();
        QCOMPARE(options.size(), 5);
        QCOMPARE(options.at(4), u"Intel — stay informed on a space"_s);
        const QStringList texts = labelTexts(panel);
        QVERIFY(texts.contains(u"Got the category right for \"Goal g 1/x\"?"_s));
        QVERIFY(texts.contains(u"I tagged this as "_s + inferred + u"."_s));
        QVERIFY2(!texts.contains(u"Review 1 of 1"_s), "one review has no eyebrow");
        // The explanation is looked for after its header is pressed, because labelTexts() lists
        // visible labels alone.
        press(card->reasoningHeader());
        QVERIFY(labelTexts(panel).contains(
            u"Confidence on my pick was 62%. Pick the category that matches what this Goal is really about."_s));
        QVERIFY(labelTexts(panel).contains(u"Source: Step 6 category inference"_s));
        // Two ways to answer: "Use default" is a single press, while a chip only selects and needs
        // Continue to submit.
        if (pick < 0) {
            press(card->useDefaultButton());
        } else {
            press(card->chips().at(pick));
            press(card->continueButton());
        }
        // Polled because completion can depend on the answer to the PATCH. By then a request would
        // already be in the log, which makes the emptiness check below meaningful.
        QTRY_COMPARE(completed, 1);
        if (sent.isEmpty()) {
            QVERIFY(patches().isEmpty());
            return;
        }
        QCOMPARE(patches().size(), 1);
        // The goal id is one path segment.
        QCOMPARE(QString::fromUtf8(patches().first().target), u"/goals/g%201%2Fx"_s);
        QCOMPARE(compact(patches().first().jsonObject()), u"{\"category\":\""_s + sent + u"\"}"_s);
    }

    // Three reviews walk one by one, each from its own default; a failed save keeps the goal.
    void categoryReviewWalksAndKeepsAFailedGoal()
    {
        // Captured by reference and read at each request, so changing the variable later switches
        // the next answer from 500 to 200 without registering the route again.
        int status = 500;
        m_backend.on(u"PATCH"_s, u"/goals/*"_s,
                     [&status](const FakeRequest &) { return FakeResponse::json(status, QJsonObject{}); });
        int completed = 0;
        auto *panel = new CategoryReviewPanel({review(u"a"_s, u"RESPONSE"_s),
                                               review(u"b"_s, u"REPORTING"_s, 0.9, u"Weekly digests for a team."_s),
                                               review(u"c"_s, u"INTEL"_s)},
                                              [&completed] { ++completed; });
        Host host(panel);
        QVERIFY(labelTexts(panel).contains(u"Review 1 of 3"_s));
        // Goal "a" opens on RESPONSE; picking Intel is a real change and so causes a PATCH, which
        // the route answers with 500.
        press(panel->card()->chips().at(4));
        press(panel->card()->continueButton());
        QTRY_VERIFY(panel->errorLabel()->isVisible());
        QCOMPARE(panel->errorLabel()->text(), u"I couldn't save that change. Tap a chip to try again."_s);
        // The walk must stay on the failed goal, and the submitting state must end, or the second
        // press of Continue could not send anything.
        QCOMPARE(panel->currentIndex(), 0);
        QVERIFY(!panel->isSubmitting());
        // The second try clears the error first and moves on when it is saved.
        status = 200;
        // No chip is pressed again: the second PATCH shows that the Intel choice survived the
        // failure.
        press(panel->card()->continueButton());
        // Checked straight after the press, without polling, because the old error has to vanish
        // when the new attempt starts and not when its answer arrives.
        QVERIFY(!panel->errorLabel()->isVisible());
        QTRY_COMPARE(panel->currentIndex(), 1);
        QCOMPARE(patches().size(), 2);
        QTRY_VERIFY(labelTexts(panel).contains(u"Review 2 of 3"_s));
        // REPORTING is chip 3, so the second review opens on its own default and not on the chip
        // picked for the first. Continuing with it unchanged saves nothing, which is why the count
        // of patches is still 2 at the end.
        QCOMPARE(panel->card()->currentIndex(), 3);
        press(panel->card()->reasoningHeader());
        QVERIFY(labelTexts(panel).contains(u"Weekly digests for a team."_s));
        press(panel->card()->continueButton());
        QTRY_VERIFY(labelTexts(panel).contains(u"Review 3 of 3"_s));
        // Reaching the last review is not completion; the callback fires once that one is answered
        // too.
        QCOMPARE(completed, 0);
        press(panel->card()->useDefaultButton());
        QTRY_COMPARE(completed, 1);
        // The index stays on the last review (2) after completion and does not run past the end.
        QCOMPARE(panel->currentIndex(), 2);
        QCOMPARE(patches().size(), 2);
    }

    // With no reviews there is no card, so card() is null and a separate complete button takes its
    // place. It completes within the click itself, hence the plain comparison.
    void anEmptyReviewOnlyContinues()
    {
        int completed = 0;
        auto *panel = new CategoryReviewPanel({}, [&completed] { ++completed; });
        Host host(panel);
        QVERIFY(!panel->card());
        QCOMPARE(accessible(panel->completeButton())->text(QAccessible::Name), u"Continue"_s);
        press(panel->completeButton());
        QCOMPARE(completed, 1);
    }

    // ---- plan-row editor ----

    void rowLineAndCadence_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("line");
        // The full shape is "label: value (matters), checked cadence". 1440 minutes are one day
        // and read as "daily".
        QTest::newRow("label, value, matters, cadence") << QJsonObject{{u"label"_s, u"Reviews"_s},
                                                                       {u"value"_s, 4},
                                                                       {u"matters"_s, u"high"_s},
                                                                       {u"cadenceMinutes"_s, 1440}}
                                                        << u"Reviews: 4 (high), checked daily"_s;
        QTest::newRow("condition alone") << QJsonObject{{u"condition"_s, u"A one-star review"_s}}
                                         << u"A one-star review"_s;
        QTest::newRow("label hides the condition")
            << QJsonObject{{u"label"_s, u"Flag"_s}, {u"condition"_s, u"A one-star review"_s}} << u"Flag"_s;
        QTest::newRow("identifier before text")
            << QJsonObject{{u"identifier"_s, u"@harbourbakery"_s}, {u"text"_s, u"x"_s}} << u"@harbourbakery"_s;
        // A value counts by being present, not by being true, so false is still printed.
        QTest::newRow("a false value counts")
            << QJsonObject{{u"label"_s, u"Urgent"_s}, {u"value"_s, false}} << u"Urgent: false"_s;
        // The number 3 among the streams is skipped because it is not text. 2880 is 2 × 1440,
        // hence "every 2 days".
        QTest::newRow("streams, then the cadence alone")
            << QJsonObject{{u"streams"_s, QJsonArray{u"Google"_s, 3, u"Yelp"_s}}, {u"cadenceMinutes"_s, 2880}}
            << u"Google, Yelp, checked every 2 days"_s;
        QTest::newRow("matters alone") << QJsonObject{{u"matters"_s, u"high"_s}} << u"high"_s;
        // With nothing in front of it the cadence loses the word "checked".
        QTest::newRow("cadence alone") << QJsonObject{{u"cadenceMinutes"_s, 15}} << u"every 15 minutes"_s;
        QTest::newRow("60") << QJsonObject{{u"label"_s, u"A"_s}, {u"cadenceMinutes"_s, 60}}
                            << u"A, checked every hour"_s;
        // 90 is not a whole number of hours, so it stays in minutes. The larger units appear only
        // for exact multiples: 20160 is 14 days and reads as 2 weeks, 10080 is 7 days and reads as
        // "weekly".
        QTest::newRow("90") << QJsonObject{{u"label"_s, u"A"_s}, {u"cadenceMinutes"_s, 90}}
                            << u"A, checked every 90 minutes"_s;
        QTest::newRow("20160") << QJsonObject{{u"label"_s, u"A"_s}, {u"cadenceMinutes"_s, 20160}}
                               << u"A, checked every 2 weeks"_s;
        QTest::newRow("10080") << QJsonObject{{u"label"_s, u"A"_s}, {u"cadenceMinutes"_s, 10080}}
                               << u"A, checked weekly"_s;
        QTest::newRow("0 and a fraction give nothing")
            << QJsonObject{{u"label"_s, u"A"_s}, {u"value"_s, u""_s}, {u"cadenceMinutes"_s, 1.5}} << u"A"_s;
        // The text "60" is not converted to a number; with no other part left, the whole line is
        // empty.
        QTest::newRow("a text cadence gives nothing") << QJsonObject{{u"cadenceMinutes"_s, u"60"_s}} << QString();
    }
    void rowLineAndCadence()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, line);
        QCOMPARE(RowEditAffordance::rowLine(row), line);
    }

    // The glyph shows by hover, faintly on touch, fully while the panel is open; a disabled
    // row has none and a long press there does nothing.
    void rowEditGlyphAndPanel()
    {
        RowEditAffordance::Inputs inputs;
        inputs.surface = u"watch-row"_s;
        inputs.isTouch = false;
        // Both editors share the same inputs except isTouch, so any difference in their glyphs
        // comes from that flag.
        auto *editor = new RowEditAffordance(new QLabel(u"Google reviews"_s), inputs);
        RowEditAffordance::Inputs touchInputs = inputs;
        touchInputs.isTouch = true;
        auto *touch = new RowEditAffordance(new QLabel(u"Yelp"_s), touchInputs);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->addWidget(editor);
        layout->addWidget(touch);
        Host host(column);
        // The focused glyph shows for the keyboard, else only by hover.
        QVERIFY(editor->editButton()->hasFocus());
        // Focus alone lifts the glyph to full opacity here; no hover has been sent yet.
        QCOMPARE(editor->glyphOpacityTarget(), 1.0);
        editor->editButton()->clearFocus();
        // glyphOpacityTarget() is the value the fade is heading for, glyphOpacity() the value it
        // has reached. The second lags behind, so it is polled after each change.
        QTRY_COMPARE(editor->glyphOpacityTarget(), 0.0);
        QTRY_COMPARE(editor->editButton()->glyphOpacity(), 0.0);
        // On touch there is no hover to reveal the glyph, so it rests at 0.45 instead of 0.
        QCOMPARE(touch->glyphOpacityTarget(), 0.45);
        // Enter and leave events are sent directly to the editor, which keeps the test independent
        // of where the real cursor is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(editor, &enter);
        QCOMPARE(editor->glyphOpacityTarget(), 1.0);
        QTRY_COMPARE(editor->editButton()->glyphOpacity(), 1.0);
        QCOMPARE(editor->editButton()->toolTip(), u"Edit this row"_s);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(editor, &leave);
        QCOMPARE(editor->glyphOpacityTarget(), 0.0);
        press(editor->editButton());
        QVERIFY(editor->isPanelOpen());
        // The hover has ended by now, yet the open panel keeps the glyph at full opacity.
        QCOMPARE(editor->glyphOpacityTarget(), 1.0);
        QVERIFY(labelTexts(editor).contains(u"What should I do differently here?"_s));
        QLineEdit *line = editor->instructionField()->lineEdit();
        QTRY_VERIFY(line->hasFocus());
        // 300 characters fit; the 301st does not.
        QTest::keyClicks(line, QString(301, u'a'));
        QCOMPARE(line->text().size(), 300);
        // The panel has grown into place.
        QTRY_VERIFY(!editor->isResizing());
        press(shown(editor, u"Cancel"_s));
        QVERIFY(!editor->isPanelOpen());
        // isPanelOpen() turns false at once, while the panel card stays visible until it has
        // finished closing.
        QTRY_VERIFY(!editor->findChild<ElegantCard *>(u"rowEditPanel"_s)->isVisible());
        // A long press opens the panel; disabling takes the glyph and the long press, not the panel.
        QTest::mousePress(editor->content(), Qt::LeftButton);
        QTRY_VERIFY(editor->isPanelOpen());
        QTest::mouseRelease(editor->content(), Qt::LeftButton);
        editor->setDisabled(true);
        // A disabled editor reports a null editButton(), so callers must check it before use. The
        // panel that was already open stays and can still be cancelled.
        QVERIFY(!editor->editButton());
        QVERIFY(editor->isPanelOpen());
        QTRY_VERIFY(!editor->isResizing());
        press(shown(editor, u"Cancel"_s));
        QVERIFY(!editor->isPanelOpen());
        QTest::mousePress(editor->content(), Qt::LeftButton);
        // That nothing happens cannot be polled for, so the button is simply held for a fixed
        // time. It must be longer than the long-press delay, or the check would pass without
        // testing anything.
        QTest::qWait(700);
        QTest::mouseRelease(editor->content(), Qt::LeftButton);
        QVERIFY(!editor->isPanelOpen());
    }

    // A failure keeps the instruction for another try; a 409 reloads the host.
    void rowEditFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("shows");
        QTest::newRow("409") << 409 << QJsonObject{} << u"This has already been locked in."_s;
        // For a 422 the message under "data" in the body is shown as it stands; without one a
        // fixed sentence takes over, as the next row shows.
        QTest::newRow("422 with a message")
            << 422 << QJsonObject{{u"data"_s, QJsonObject{{u"message"_s, u"Which day?"_s}}}} << u"Which day?"_s;
        QTest::newRow("422 without") << 422 << QJsonObject{} << u"That change could not be applied. Try rephrasing."_s;
        QTest::newRow("500") << 500 << QJsonObject{} << u"Something went wrong. Please try again."_s;
    }
    void rowEditFailures()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, shows);
        m_backend.on(u"POST"_s, u"/onboarding/patch-row"_s, FakeResponse::json(status, body));
        int conflicts = 0;
        int applied = 0;
        RowEditAffordance::Inputs inputs;
        inputs.surface = u"decision-rule"_s;
        // rowKey is a JSON value rather than a string, and it goes into the request body
        // unchanged.
        inputs.rowKey = QJsonValue(u"skip-1"_s);
        inputs.rulesRowType = u"skip"_s;
        inputs.onConflict = [&conflicts] { ++conflicts; };
        inputs.onApplied = [&applied](const RowPatchResult &) { ++applied; };
        auto *editor = new RowEditAffordance(new QLabel(u"Skip newsletters"_s), inputs);
        Host host(editor);
        press(editor->editButton());
        QTest::keyClicks(editor->instructionField()->lineEdit(), u"skip promotions too"_s);
        // The send glyph submits as Enter does.
        press(editor->findChild<GlyphButton *>(u"sendRowEditButton"_s));
        QTRY_VERIFY(shown<QLabel>(editor, shows));
        // Exactly one request: a single press of the send glyph must not submit twice.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/onboarding/patch-row"_s).size(), 1);
        QCOMPARE(compact(m_backend.requestsTo(u"POST"_s, u"/onboarding/patch-row"_s).first().jsonObject()),
                 u"{\"instruction\":\"skip promotions too\",\"rowKey\":\"skip-1\",\"rulesRowType\":\"skip\","
                 "\"surface\":\"decision-rule\"}"_s);
        // Only the 409 calls onConflict. In all four cases onApplied stays silent, the panel stays
        // open, the typed text is kept and the field is enabled again for another try.
        QCOMPARE(conflicts, status == 409 ? 1 : 0);
        QCOMPARE(applied, 0);
        QVERIFY(editor->isPanelOpen());
        QCOMPARE(editor->instructionField()->text(), u"skip promotions too"_s);
        QVERIFY(editor->instructionField()->isFieldEnabled());
    }

    // The diff hides an unchanged "before"; the watch plan's glyph drops a shown diff, a stored
    // surface hands it on.
    void rowEditDiff()
    {
        // The same object serves as "patched" and "previous", so there is no difference to show
        // and the "before" line must be left out.
        const QJsonObject same{{u"label"_s, u"Reviews"_s}, {u"cadenceMinutes"_s, 60}};
        m_backend.on(u"POST"_s, u"/onboarding/patch-row"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s,
                          QJsonObject{{u"patched"_s, same}, {u"previous"_s, same}, {u"summary"_s, u"No change."_s}}}}));
        // Both surfaces run inside one test function, so init() does not run between them and the
        // route serves both. The Host of each pass is destroyed at the end of the loop body,
        // taking its editor along.
        for (const QString &surface : {u"watch-row"_s, u"plan-sheet"_s}) {
            int applied = 0;
            RowEditAffordance::Inputs inputs;
            inputs.surface = surface;
            inputs.onApplied = [&applied](const RowPatchResult &) { ++applied; };
            auto *editor = new RowEditAffordance(new QLabel(u"Reviews"_s), inputs);
            Host host(editor);
            press(editor->editButton());
            QTest::keyClicks(editor->instructionField()->lineEdit(), u"hourly"_s);
            // Submits with Enter; rowEditFailures() covers the send glyph.
            QTest::keyClick(editor->instructionField()->lineEdit(), Qt::Key_Return);
            QTRY_VERIFY(editor->result());
            QVERIFY(!editor->findChild<QLabel *>(u"patchBefore"_s));
            // The "after" text follows the same wording as rowLine(): a label with 60 minutes
            // reads "Reviews, checked every hour".
            QCOMPARE(shown<QLabel>(editor, u"Reviews, checked every hour"_s)->objectName(), u"patchAfter"_s);
            QVERIFY(shown<QLabel>(editor, u"No change."_s)->font().italic());
            // With a result on show, the glyph closes the panel. The callback count then tells the
            // surfaces apart: 0 for "watch-row", 1 for "plan-sheet".
            press(editor->editButton());
            QVERIFY(!editor->isPanelOpen());
            QCOMPARE(applied, surface == u"plan-sheet"_s ? 1 : 0);
        }
    }

    // ---- cadence picker ----

    void cadenceRestores_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("unit");
        // On a preset the custom field is hidden but still filled, and with plain minutes: 240,
        // not 4 Hours. cadenceReports() relies on this when it switches to custom.
        QTest::newRow("240 preset") << 240 << u"cadence-preset-240"_s << u"240"_s << u"Minutes"_s;
        QTest::newRow("45") << 45 << u"cadence-preset-custom"_s << u"45"_s << u"Minutes"_s;
        // A custom cadence is restored in the largest unit that divides it evenly: 120 is 2 Hours
        // and 2880 is 2 Days, while 45 and 7 stay in Minutes.
        QTest::newRow("120") << 120 << u"cadence-preset-custom"_s << u"2"_s << u"Hours"_s;
        QTest::newRow("2880") << 2880 << u"cadence-preset-custom"_s << u"2"_s << u"Days"_s;
        QTest::newRow("7") << 7 << u"cadence-preset-custom"_s << u"7"_s << u"Minutes"_s;
        // 1500 is 25 × 60 but not a whole number of days, so it shows as 25 Hours. It is above the
        // 1440 that may be reported, yet a stored value is displayed as it is and not clamped.
        QTest::newRow("1500") << 1500 << u"cadence-preset-custom"_s << u"25"_s << u"Hours"_s;
    }
    void cadenceRestores()
    {
        QFETCH(int, minutes);
        QFETCH(QString, selected);
        QFETCH(QString, number);
        QFETCH(QString, unit);
        auto *picker = new ManualCadencePicker(minutes, {});
        Host host(picker);
        // Gathers every checked chip instead of testing the expected one, which also proves that
        // no second chip is checked.
        QStringList checked;
        for (CadenceChip *chip : picker->chips()) {
            if (chip->isChecked())
                checked << chip->objectName();
        }
        QCOMPARE(checked, QStringList{selected});
        QCOMPARE(accessible(picker->findChild<CadenceChip *>(selected))->state().checked, true);
        QCOMPARE(picker->numberField()->isVisible(), selected == u"cadence-preset-custom"_s);
        QCOMPARE(picker->numberField()->text(), number);
        QCOMPARE(ManualCadencePicker::unitLabel(picker->customUnit()), unit);
    }

    // What each choice reports; custom values out of 5..1440 are not reported.
    void cadenceReports()
    {
        QList<int> reported;
        auto *picker = new ManualCadencePicker(240, [&reported](int m) { reported << m; });
        Host host(picker);
        // Pressing the chip that is already selected is not a change and reports nothing.
        press(picker->findChild<CadenceChip *>(u"cadence-preset-240"_s));
        QVERIFY(reported.isEmpty());
        press(picker->findChild<CadenceChip *>(u"cadence-preset-15"_s));
        QCOMPARE(reported, QList<int>{15});
        press(picker->customChip());
        QCOMPARE(reported, (QList<int>{15, 240})); // the field held 240 Minutes
        QLineEdit *field = picker->numberField();
        // Typed key by key: a number out of 5..1440 is never reported (those on the way may be).
        for (const auto &[typed, reports] :
             QList<std::pair<QString, bool>>{{u"4"_s, false}, {u"1441"_s, false}, {u"0"_s, false}, {u"30"_s, true}}) {
            reported.clear();
            // Selecting the old text first makes the first key replace it, so each case starts
            // from an empty field.
            field->selectAll();
            QTest::keyClicks(field, typed);
            // Compares the last report with the full number. Typing 1441 passes through 14 and
            // 144, which are in range and may be reported, but 1441 itself must not be the last
            // one. For 30 the last report has to be 30.
            QCOMPARE(!reported.isEmpty() && reported.last() == typed.toInt(), reports);
        }
        QCOMPARE(picker->customValue(), 30);
        // An empty field leaves the last accepted value in place, so customValue() is still 30
        // after the clear and the rejected letter.
        field->clear();
        QTest::keyClicks(field, u"x"_s); // digits only
        QCOMPARE(field->text(), QString());
        QCOMPARE(picker->customValue(), 30);
        // Hours: 30 × 60 is past a day, so nothing is reported, yet the unit changes.
        press(picker->unitButton());
        ElegantPopupMenu *menu = nullptr;
        // The menu opens in the overlay host of the window, not inside the picker, so it is
        // searched from the window. The search is repeated until a menu exists and is visible.
        QTRY_VERIFY((menu = host.window.findChild<ElegantPopupMenu *>()) && menu->isVisible());
        QStringList units;
        for (ElegantPopupMenuRow *row : menu->rows())
            units << row->item().label;
        QCOMPARE(units, (QStringList{u"Minutes"_s, u"Hours"_s, u"Days"_s}));
        QVERIFY(menu->rows().at(0)->item().selected);
        QCOMPARE(menu->boxRect().width(), 180);
        QTest::mouseClick(menu->rows().at(1), Qt::LeftButton);
        QTRY_COMPARE(picker->customUnit(), ManualCadencePicker::Unit::hours);
        // The list was last cleared before "30" was typed, so its last entry is still that report:
        // 30 hours would be 1800 minutes, above 1440.
        QCOMPARE(reported.last(), 30);
        QCOMPARE(picker->unitButton()->text(), u"Hours"_s);
    }

    // A host that feeds the reported cadence back: 60 Minutes becomes "Every hour".
    void cadenceFedBack()
    {
        ManualCadencePicker *picker = nullptr;
        // The lambda holds a reference to the pointer and reads it when it runs, after the
        // assignment. A report from inside the constructor would meet a null pointer.
        picker = new ManualCadencePicker(90, [&picker](int m) { picker->setMinutes(m); });
        Host host(picker);
        QVERIFY(picker->isCustom());
        picker->numberField()->selectAll();
        // The first key gives 6, which is itself within 5..1440 and may be fed back through
        // setMinutes() before the 0 is typed. The picker must not disturb the field then, or the
        // text would never become 60.
        QTest::keyClicks(picker->numberField(), u"60"_s);
        // No polling: the report, the feedback and the move to the preset all happen within the
        // key press.
        QVERIFY(!picker->isCustom());
        QVERIFY(picker->findChild<CadenceChip *>(u"cadence-preset-60"_s)->isChecked());
        QVERIFY(!picker->numberField()->isVisible());
    }

    // ---- operates candidates ----

    void operatesHeadings_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("heading");
        QTest::newRow("three regions") << u"DISCOVERED"_s << u"REGION"_s << QString() << 3
                                       << u"I noticed you run 3 constituencies. Should I track each one for you?"_s;
        // A single discovered candidate is called by its name; with several, the heading gives
        // their count.
        QTest::newRow("one place") << u"DISCOVERED"_s << u"OTHER"_s << QString() << 1
                                   << u"I see Harbour Road. Is that your only place?"_s;
        QTest::newRow("canonical with state") << u"CANONICAL_PICKER"_s << u"REGION"_s << u"North Province"_s << 2
                                              << u"Got it — North Province. Which constituencies?"_s;
        // Without a state the "Got it" opening is dropped, and a hint other than REGION makes the
        // noun "places".
        QTest::newRow("canonical") << u"CANONICAL_PICKER"_s << u"ORGANIZATION"_s << QString() << 2
                                   << u"Which places?"_s;
    }
    void operatesHeadings()
    {
        QFETCH(QString, mode);
        QFETCH(QString, hint);
        QFETCH(QString, state);
        QFETCH(int, count);
        QFETCH(QString, heading);
        OperatesCandidates block;
        block.discoveryMode = mode;
        block.categoryHint = hint;
        // The state is optional and stays unset for an empty column, so the heading sees "no
        // state" and not an empty one.
        if (!state.isEmpty())
            block.state = state;
        for (int i = 0; i < count; ++i)
            block.candidates << OperatesCandidate{i == 0 ? u"Harbour Road"_s : u"Place %1"_s.arg(i), std::nullopt};
        // The heading is available without showing the card, so it lives on the stack with empty
        // callbacks and needs no Host.
        OperatesCandidatesCard card(block, {}, {});
        QCOMPARE(card.heading(), heading);
    }

    // Adds go one after another, by canonical id or by name; after a failure a retry sends
    // only those not added yet.
    void operatesAddsInOrderAndRetriesTheRest()
    {
        int posts = 0;
        m_backend.on(u"POST"_s, u"/user/operates-subjects"_s, [&posts](const FakeRequest &) {
            ++posts;
            // Only the second POST fails. In press order the first saves "Market stall", the
            // second fails for "place-1" and "Depot" is not tried; the retry then sends "place-1"
            // and "Depot", which makes four requests.
            if (posts == 2)
                return FakeResponse::json(500, QJsonObject{});
            return FakeResponse::json(201, QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"op"_s}}}});
        });
        OperatesCandidates block;
        // One candidate for each form of id: present, absent and empty. The empty one counts as
        // absent, so "Depot" is added by name.
        block.candidates = {{u"Leith shop"_s, u"place-1"_s}, {u"Market stall"_s, std::nullopt}, {u"Depot"_s, u""_s}};
        int committed = 0;
        int dismissed = 0;
        auto *card = new OperatesCandidatesCard(
            block, [&committed] { ++committed; }, [&dismissed] { ++dismissed; });
        Host host(card);
        for (QAbstractButton *chip : card->chips())
            QVERIFY(chip->isChecked() && accessible(chip)->state().checked);
        // Every chip off: nothing to track, "Decide later" still there.
        for (QAbstractButton *chip : card->chips())
            press(chip);
        // With no chip checked there is nothing to save, so the track button is disabled.
        QVERIFY(!card->trackButton()->isEnabled());
        // Back on in another order: the adds follow it.
        press(card->chips().at(1));
        press(card->chips().at(0));
        press(card->chips().at(2));
        press(card->trackButton());
        QTRY_VERIFY(shown<QLabel>(card, u"Sorry — couldn't save those. Try again?"_s));
        QVERIFY(!card->isSaving());
        // One subject has been saved by now, but committing waits until all the selected ones are.
        QCOMPARE(committed, 0);
        press(card->trackButton());
        QTRY_COMPARE(committed, 1);
        QStringList bodies;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/user/operates-subjects"_s))
            bodies << compact(r.jsonObject());
        // An add by id carries "canonicalId" alone; an add by name carries the category as well.
        // "Market stall" appears once, so the retry did not add it a second time.
        QCOMPARE(bodies, (QStringList{u"{\"category\":\"OTHER\",\"name\":\"Market stall\"}"_s,
                                      u"{\"canonicalId\":\"place-1\"}"_s, u"{\"canonicalId\":\"place-1\"}"_s,
                                      u"{\"category\":\"OTHER\",\"name\":\"Depot\"}"_s}));
        QCOMPARE(dismissed, 0);
    }

    // Declining reports the dismissal within the click and must not send any subject, although the
    // chip is still there to be tracked.
    void operatesDecideLater()
    {
        OperatesCandidates block;
        block.candidates = {{u"Leith shop"_s, std::nullopt}};
        int dismissed = 0;
        auto *card = new OperatesCandidatesCard(block, {}, [&dismissed] { ++dismissed; });
        Host host(card);
        press(shown(card, u"Decide later"_s));
        QCOMPARE(dismissed, 1);
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/user/operates-subjects"_s).isEmpty());
    }
};

// Creates the QApplication these widgets need and runs the private slots. The moc output is
// included after it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(OnboardingReviewWidgetsTest)
#include "tst_onboarding_review_widgets.moc"
