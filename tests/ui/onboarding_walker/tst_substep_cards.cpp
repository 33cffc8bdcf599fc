/*
 * Drives question cards and substep cards with simulated mouse, keyboard and accessibility input,
 * then compares what they show and the answers they hand over. Question kit tests construct a
 * QuestionCard directly and collect its responses through a callback; the other tests go through
 * buildCard, which asks the renderer registry for a widget and gathers its results in
 * BuiltCard::commits. The backend, UI host and file picker are fakes held by the test object: they
 * are put in place once, and the host and picker are reset before every test row, so a test sets
 * up picker answers or browser failures first and acts on the card afterwards. Many tests are
 * tables in which a row gives the inputs, sometimes as "pick:" and "type:" steps, and the expected
 * state.
 */
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding/question_card.h"
#include "features/onboarding/substeps/substep_cards.h"
#include "features/onboarding/substeps/substep_renderer_registry.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "platform/file_picker.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// QJsonObject keeps its keys sorted, so expected strings must list keys alphabetically, whatever
// order the card inserted them in: "connected" comes before "provider", and "fileName" before
// "filePath" before "size".
QString compact(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Clicks the middle of the button as a mouse would. A disabled button swallows the click, which
// the tests use to show that nothing is committed.
void press(QAbstractButton *button)
{
    // A failed check in a helper leaves only the helper: the test is marked as failed, but the
    // calling function carries on with its next line.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    drainEvents();
}

// Presses the control the way assistive technology does: its first action.
void pressAccessibly(QWidget *widget)
{
    // Precondition: the widget has an accessible interface that also offers the action interface,
    // since both are used directly.
    QAccessibleInterface *a = accessible(widget);
    // A disabled control offers no action: there is nothing to press then.
    const QStringList actions = a->actionInterface()->actionNames();
    if (actions.isEmpty())
        return;
    a->actionInterface()->doAction(actions.first());
    // A button's press action is an animated click: it lands once the button is up again.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QVERIFY(QTest::qWaitFor([button] { return !button->isDown(); }));
    drainEvents();
}

// Sends real key events, so the text goes in at the cursor and adds to what the editor already
// holds. Nothing is cleared first.
void typeInto(QWidget *editor, const QString &text)
{
    editor->setFocus();
    QTest::keyClicks(editor, text);
    drainEvents();
}

// Compares the whole label, case included, and returns the first match. Null means no such pill:
// press() reports that as a failure, while callers that use the result directly need the label to
// exist.
QuestionOptionChip *chipLabelled(QuestionCard &card, const QString &label)
{
    for (QuestionOptionChip *chip : card.chips()) {
        if (chip->text() == label)
            return chip;
    }
    return nullptr;
}

// Values differ from labels on purpose of the checks: steps name the label ("pick:Beta"), and the
// answer must carry the value ("b").
QList<QuestionCardOption> threeOptions() { return {{u"a"_s, u"Alpha"_s}, {u"b"_s, u"Beta"_s}, {u"c"_s, u"Gamma"_s}}; }

QString describe(const QuestionResponse &r)
{
    return u"picked="_s + r.selectedValues.join(u',') + u"|free="_s + r.freeText.value_or(u"<none>"_s);
}

// The file dialog as the cards see it: answers one pick at a time, or fails.
class FakeFilePicker : public FilePicker {
public:
    QCoro::Task<QList<PickedFile>> pickFiles(QWidget *, QStringList) override { co_return QList<PickedFile>{}; }
    // The request is recorded before the failure check, so a failing dialog still counts as asked.
    // As this is a coroutine, the exception is kept in the task and reaches the card when it
    // awaits the result, not at the call.
    QCoro::Task<std::optional<PickedFile>> pickFile(QWidget *, QStringList extensions) override
    {
        asks << extensions;
        if (fail)
            throw std::runtime_error("dialog broke");
        // An empty queue acts like a cancelled dialog, just as a queued nullopt does.
        co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
    QCoro::Task<QList<PickedFile>> pickImages(QWidget *, int) override { co_return QList<PickedFile>{}; }
    QCoro::Task<std::optional<PickedFile>> takePhoto(QWidget *) override { co_return std::nullopt; }

    // Consumed from the front, one per pickFile call; a nullopt entry stands for a cancelled
    // dialog.
    QList<std::optional<PickedFile>> answers;
    // One entry per pickFile call, holding the extensions the card passed. An empty inner list
    // means it asked without a filter.
    QList<QStringList> asks;
    // While set, a pick throws and leaves the queued answers untouched.
    bool fail = false;
};

// A card under test together with what it has committed. It owns the widget, and the commit
// callback writes into this very object, so it has to stay at one address for as long as the card
// lives.
struct BuiltCard {
    std::unique_ptr<QWidget> widget;
    QList<QJsonObject> commits;

    // Gives null when the registry built another widget type, so tests check the result with
    // QVERIFY before relying on it.
    template <typename T>
    T *as() const
    {
        return qobject_cast<T *>(widget.get());
    }
};

// Builds the card through the registry, shows it and returns it ready for input. The step is
// always "s1", which shows up in object names such as "text-edit-s1".
std::unique_ptr<BuiltCard> buildCard(SubstepAnswerType type, const QJsonObject &config, int width = 560)
{
    auto out = std::make_unique<BuiltCard>();
    // The callback captures this plain pointer because `out` is a local that is gone after the
    // return. The heap object it points to stays put when the unique_ptr is handed to the caller,
    // so later commits still land in the right list.
    BuiltCard *raw = out.get();
    const SubstepDescriptor descriptor{u"m"_s, u"s1"_s, type, config};
    SubstepRendererRegistry::Built built =
        SubstepRendererRegistry::build(descriptor, [raw](const SubstepResult &r) { raw->commits << r.editedOutputs; });
    // Ownership of the built widget passes to the BuiltCard here, so the card is destroyed when
    // the test lets go of it.
    out->widget.reset(built.card);
    // Sized before it is shown, so that the first visible layout already uses the requested width.
    out->widget->resize(width, 480);
    out->widget->show();
    drainEvents();
    return out;
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills a table,
// and the slot of the same name without the suffix then runs once per row, with init() called
// before each run.
class SubstepCardsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    // Installed by address, so it must remain the same object for the whole run; init() therefore
    // assigns new contents to it and doesn't replace it.
    FakeFilePicker m_picker;

private Q_SLOTS:
    // Runs once, before the first test. A failed sign-in here makes Qt Test skip the tests, as
    // they depend on the fakes being in place.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        FilePicker::setInstance(&m_picker);
    }
    // The picker and host are reached through static pointers, so these are cleared before the
    // fakes are destroyed along with the test object.
    void cleanupTestCase()
    {
        FilePicker::setInstance(nullptr);
        UiHost::setInstance(nullptr);
    }
    // Runs before every row, not just every test function. Checks such as "one URL opened" or the
    // exact list of picker requests count from zero and would otherwise see the rows before them.
    void init()
    {
        m_ui.clear();
        // Clears the queued answers, the recorded requests and the failure flag in one go.
        m_picker = FakeFilePicker();
    }

    // ---- the question kit ----

    // Steps a person takes ("pick:Beta", "type:  word "), then what the card shows and, when
    // "Continue" is pressed, the answer it hands over.
    void kitEdges_data()
    {
        QTest::addColumn<int>("kind");
        // The limits are QVariants so that a row can say "not given" (an invalid variant), which
        // differs from 0: with no minimum one pick is needed, with 0 none is.
        QTest::addColumn<QVariant>("min");
        QTest::addColumn<QVariant>("max");
        QTest::addColumn<bool>("freeText");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("helper"); // empty: none shown
        QTest::addColumn<QString>("answer"); // empty: not pressed
        const int radio = int(QuestionCardKind::radio);
        const int multi = int(QuestionCardKind::multiSelect);
        const int prose = int(QuestionCardKind::prose);
        const QVariant none;
        QTest::newRow("radio initial value selects it") << radio << none << none << false << u"b"_s << QStringList{}
                                                        << true << QString() << u"picked=b|free=<none>"_s;
        // An initial value that matches no option is ignored: nothing is selected and "Continue"
        // stays disabled.
        QTest::newRow("radio initial value no option carries")
            << radio << none << none << false << u"z"_s << QStringList{} << false << QString() << QString();
        // Free text alone answers a radio question, and it is trimmed on the way out: "  word  "
        // is handed over as "word".
        QTest::newRow("radio free text between spaces")
            << radio << none << none << true << QString() << QStringList{u"type:  word  "_s} << true << QString()
            << u"picked=|free=word"_s;
        // Blank text counts as no text, so it neither replaces the picked pill nor appears in the
        // answer.
        QTest::newRow("radio spaces are no free text")
            << radio << none << none << true << QString() << QStringList{u"pick:Alpha"_s, u"type:   "_s} << true
            << QString() << u"picked=a|free=<none>"_s;
        QTest::newRow("multi no minimum, nothing picked")
            << multi << none << none << false << QString() << QStringList{} << false
            << u"Pick at least one to continue."_s << QString();
        // The helper names the total required, not what is left: with one of three picked it still
        // says 3.
        QTest::newRow("multi minimum 3, one picked")
            << multi << QVariant(3) << none << false << QString() << QStringList{u"pick:Alpha"_s} << false
            << u"Pick at least 3 to continue."_s << QString();
        // The maximum is only a suggestion. Three picks against 2 change the helper text, but
        // "Continue" stays enabled and all three values are handed over.
        QTest::newRow("multi over a maximum of 2")
            << multi << none << QVariant(2) << false << QString()
            << QStringList{u"pick:Alpha"_s, u"pick:Beta"_s, u"pick:Gamma"_s} << true
            << u"Picked 3. The AI suggested up to 2 — you can still continue."_s << u"picked=a,b,c|free=<none>"_s;
        // With a minimum of 0, an empty answer is a real answer: the callback still runs, with no
        // values and no free text.
        QTest::newRow("multi minimum 0, nothing picked")
            << multi << QVariant(0) << none << false << QString() << QStringList{} << true << QString()
            << u"picked=|free=<none>"_s;
        // Text in "Other" is enough to enable "Continue", yet it isn't counted as a pick, so the
        // helper still asks for one.
        QTest::newRow("multi Other alone")
            << multi << none << none << true << QString() << QStringList{u"type:  Farm shops "_s} << true
            << u"Pick at least one to continue."_s << u"picked=|free=Farm shops"_s;
        // Answers keep the order of picking, not of the options. Alpha, Beta, Alpha off, Alpha on
        // leaves b then a.
        QTest::newRow("multi reselect goes last")
            << multi << none << none << false << QString()
            << QStringList{u"pick:Alpha"_s, u"pick:Beta"_s, u"pick:Alpha"_s, u"pick:Alpha"_s} << true << QString()
            << u"picked=b,a|free=<none>"_s;
        QTest::newRow("multi spaces are no free text")
            << multi << none << none << true << QString() << QStringList{u"pick:Beta"_s, u"type:    "_s} << true
            << QString() << u"picked=b|free=<none>"_s;
        QTest::newRow("prose blanks") << prose << none << none << false << QString() << QStringList{u"type:   "_s}
                                      << false << QString() << QString();
        // A draft counts as typed text: the card can be continued at once, and the spaces around
        // the draft are trimmed from the answer.
        QTest::newRow("prose draft") << prose << none << none << false << u"  We bake at dawn. "_s << QStringList{}
                                     << true << QString() << u"picked=|free=We bake at dawn."_s;
    }
    void kitEdges()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, min);
        QFETCH(QVariant, max);
        QFETCH(bool, freeText);
        QFETCH(QString, initial);
        QFETCH(QStringList, steps);
        QFETCH(bool, enabled);
        QFETCH(QString, helper);
        QFETCH(QString, answer);
        QuestionCardInputs in;
        in.kind = QuestionCardKind(kind);
        in.question = u"Which one?"_s;
        // Prose has no pills, so it gets no options; its steps only type.
        if (in.kind != QuestionCardKind::prose)
            in.options = threeOptions();
        // Turns an invalid variant into nullopt and a valid one into its number, so that 0 arrives
        // as a real limit.
        in.minSelections = min.isValid() ? std::optional(min.toInt()) : std::nullopt;
        in.maxSelections = max.isValid() ? std::optional(max.toInt()) : std::nullopt;
        in.allowFreeText = freeText;
        // An empty column means the row sets no initial value, so the field is left as it was
        // constructed.
        if (!initial.isEmpty())
            in.initialValue = initial;
        QStringList answers;
        // The callback refers to `answers`, which is declared before the card and so outlives it.
        QuestionCard card(
            in, [&](const QuestionResponse &r) { answers << describe(r); }, false);
        card.resize(560, 400);
        card.show();
        drainEvents();
        for (const QString &step : steps) {
            // Takes everything after the first colon, spaces and further colons included: "type:
            // word  " gives "  word  ", which leaves the trimming to the card.
            const QString arg = step.section(u':', 1);
            if (step.startsWith(u"pick:"))
                press(chipLabelled(card, arg));
            else
                typeInto(card.textField()->editor(), arg);
        }
        QCOMPARE(card.continueButton()->isEnabled(), enabled);
        // The helper label may be null, so its state is compared only where it exists.
        if (card.helperLabel()) {
            QCOMPARE(card.helperLabel()->isVisible(), !helper.isEmpty());
            if (!helper.isEmpty())
                QCOMPARE(card.helperLabel()->text(), helper);
        }
        if (answer.isEmpty())
            return;
        press(card.continueButton());
        // Comparing the whole list also proves that a single press gives exactly one answer.
        QCOMPARE(answers, QStringList{answer});
    }

    // The frame's texts, the pills' roles and states, and "Saving…" while the caller saves.
    void kitFrameAndAccessibility()
    {
        QuestionCardInputs in;
        in.kind = QuestionCardKind::radio;
        // Markup in a question or label must be shown as written. The checks below expect the
        // literal tags in the title and in the accessible name.
        in.question = u"<b>Who</b> buys?"_s;
        in.rationale = u"I look for more of them."_s;
        in.options = {{u"x"_s, u"<i>Cafes</i>"_s}, {u"y"_s, u"Shops"_s}};
        in.allowFreeText = true;
        QuestionCard card(in, {}, false);
        card.show();
        drainEvents();
        QCOMPARE(card.shell()->titleLabel()->text(), u"<b>Who</b> buys?"_s);
        QCOMPARE(card.shell()->titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(card.shell()->subtitleLabel()->text(), u"I look for more of them."_s);
        QuestionOptionChip *cafes = card.chips().first();
        // Pills are named after the kind and the option's value, not its label, here "radio" and
        // "x". A multi-select pill gets "multi-select-a" in the same way.
        QCOMPARE(cafes->objectName(), u"radio-x"_s);
        QCOMPARE(accessible(cafes)->role(), QAccessible::RadioButton);
        QCOMPARE(accessible(cafes)->text(QAccessible::Name), u"<i>Cafes</i>"_s);
        QVERIFY(!accessible(cafes)->state().checked);
        pressAccessibly(cafes);
        QVERIFY(accessible(cafes)->state().checked);
        pressAccessibly(cafes); // the selected pill stays selected
        QVERIFY(cafes->isChecked());
        QCOMPARE(accessible(card.textField()->editor())->text(QAccessible::Name), u"Other"_s);
        // "Cafes" is still selected at this point, so a disabled "Continue" can only come from the
        // busy state and not from a missing answer.
        card.setBusy(true);
        QCOMPARE(card.continueButton()->text(), u"Saving…"_s);
        QVERIFY(!card.continueButton()->isEnabled());
        card.setBusy(false);
        QCOMPARE(card.continueButton()->text(), u"Continue"_s);

        // A multi-select pill announces itself as a check box, where a radio pill announces a
        // radio button.
        QuestionCard multi(QuestionCardKind::multiSelect, u"Where?"_s, threeOptions(), 0, std::nullopt, false, {},
                           false);
        multi.show();
        QCOMPARE(accessible(multi.chips().first())->role(), QAccessible::CheckBox);
        QCOMPARE(multi.chips().first()->objectName(), u"multi-select-a"_s);
        // Without options the card shows a line in their place, and as nothing can be picked
        // "Continue" stays disabled.
        QuestionCard empty(QuestionCardKind::radio, u"Where?"_s, {}, std::nullopt, std::nullopt, false, {}, false);
        empty.show();
        drainEvents();
        QVERIFY(childWithText<QLabel>(&empty, u"No options provided."_s));
        QVERIFY(!empty.continueButton()->isEnabled());
    }

    // Tab reads a question in its order, the pills, the "Other" field, then "Continue", and
    // Shift+Tab walks back the same way: every pill is a stop, a radio's too.
    void tabReadsTheQuestionInOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("radio") << int(QuestionCardKind::radio);
        QTest::newRow("multi-select") << int(QuestionCardKind::multiSelect);
    }
    void tabReadsTheQuestionInOrder()
    {
        QFETCH(int, kind);
        // The card sits in a window of its own that is made active, because keyboard focus moves
        // only inside an active window.
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *card = new QuestionCard(QuestionCardKind(kind), u"Where?"_s, threeOptions(), std::nullopt, std::nullopt,
                                      true, {}, false);
        column->addWidget(card);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Typing first gives both kinds an answer. "Continue" would otherwise be disabled, and Tab
        // passes over disabled widgets, which would shorten the walk.
        typeInto(card->textField()->editor(), u"Near the station"_s);
        QVERIFY(card->continueButton()->isEnabled());
        const QList<QuestionOptionChip *> chips = card->chips();
        const QList<QWidget *> order{chips.at(0), chips.at(1), chips.at(2), card->textField()->editor(),
                                     card->continueButton()};
        chips.first()->setFocus(Qt::TabFocusReason);
        drainEvents();
        // Sends one Tab press and release to whichever widget has focus and returns the widget
        // focused afterwards. Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the
        // way back uses that pair.
        const auto step = [](bool forward) {
            QWidget *at = QApplication::focusWidget();
            const Qt::Key key = forward ? Qt::Key_Tab : Qt::Key_Backtab;
            const Qt::KeyboardModifiers mods = forward ? Qt::NoModifier : Qt::ShiftModifier;
            // The event queue takes ownership of posted events and deletes them, which is why they
            // are created with new and never freed here.
            QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, key, mods));
            QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, key, mods));
            drainEvents();
            return QApplication::focusWidget();
        };
        // Starts with the focused pill, so five stops need only four steps. The walk back starts
        // where this one ended, on "Continue".
        QList<QWidget *> walked{QApplication::focusWidget()};
        for (int i = 1; i < order.size(); ++i)
            walked << step(true);
        QCOMPARE(walked, order);
        QList<QWidget *> back{QApplication::focusWidget()};
        for (int i = 1; i < order.size(); ++i)
            back << step(false);
        // The backward walk was recorded from last to first; once reversed it must equal the same
        // order.
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, order);
    }

    void confirmationLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        // The layout changes between these two widths: at 359 the buttons are stacked, and 360 is
        // the first width with both in one row.
        QTest::newRow("359 stacks") << 359 << false;
        QTest::newRow("360 side by side") << 360 << true;
    }
    void confirmationLayout()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        // The optional keeps "No" (false) apart from a response that carries no confirmation at
        // all.
        QList<std::optional<bool>> answers;
        QuestionCard card(
            QuestionCardKind::confirmation, u"Post every morning?"_s, {}, std::nullopt, std::nullopt, false,
            [&](const QuestionResponse &r) { answers << r.confirmed; }, false);
        card.resize(width, 300);
        card.show();
        // A confirmation has no "Continue": pressing "Yes" or "No" is the answer.
        QVERIFY(!card.continueButton());
        // Equal y positions mean one row. The check is repeated for a while because the layout may
        // settle only after the card is shown.
        QTRY_COMPARE(card.yesButton()->y() == card.noButton()->y(), sideBySide);
        // Side by side, "No" stands to the left; stacked, "Yes" comes first and is wider than half
        // the card, so more than 179 pixels at a width of 359.
        if (sideBySide)
            QVERIFY(card.noButton()->x() < card.yesButton()->x());
        else
            QVERIFY(card.yesButton()->y() < card.noButton()->y() && card.yesButton()->width() > width / 2);
        // Both presses are reported, so the card itself doesn't lock after an answer. Holding back
        // further presses is left to the caller, through setBusy().
        press(card.noButton());
        press(card.yesButton());
        QCOMPARE(answers, (QList<std::optional<bool>>{false, true}));
        card.setBusy(true);
        QVERIFY(!card.yesButton()->isEnabled() && !card.noButton()->isEnabled());
        // A busy button is disabled and offers no accessible action, so this press does nothing
        // and the count remains 2.
        pressAccessibly(card.yesButton());
        QCOMPARE(answers.size(), 2);
    }

    // New data for the same card: what the person picked and typed stays, the draft is not
    // read again; an empty question drops the whole heading.
    void newDataKeepsPicksAndText()
    {
        QuestionCardInputs in;
        in.kind = QuestionCardKind::multiSelect;
        in.question = u"Where?"_s;
        in.rationale = u"Pick a few."_s;
        in.options = threeOptions();
        in.allowFreeText = true;
        QStringList answers;
        QuestionCard card(
            in, [&](const QuestionResponse &r) { answers << describe(r); }, false);
        card.resize(560, 400);
        card.show();
        drainEvents();
        auto *view = qobject_cast<MultiSelectQuestion *>(card.view());
        QVERIFY(view);
        // Picked against the order of the options, Gamma before Alpha, so that the final "c,a,d"
        // shows the picking order surviving the new data.
        press(chipLabelled(card, u"Gamma"_s));
        press(chipLabelled(card, u"Alpha"_s));
        typeInto(card.textField()->editor(), u"Farm shops"_s);
        in.question = u"Where else?"_s;
        in.options.append({u"d"_s, u"Delta"_s});
        // Applies the new question and the added option to the living card while picks and typed
        // text are present.
        card.setInputs(in);
        drainEvents();
        QCOMPARE(card.shell()->titleLabel()->text(), u"Where else?"_s);
        QCOMPARE(card.chips().size(), 4);
        QVERIFY(chipLabelled(card, u"Gamma"_s)->isChecked() && chipLabelled(card, u"Alpha"_s)->isChecked());
        QVERIFY(!chipLabelled(card, u"Delta"_s)->isChecked());
        QCOMPARE(card.textField()->text(), u"Farm shops"_s);
        // The new option joins the earlier picks at the end, which gives c, a, d.
        press(chipLabelled(card, u"Delta"_s));
        press(card.continueButton());
        QCOMPARE(answers, QStringList{u"picked=c,a,d|free=Farm shops"_s});
        QCOMPARE(card.view(), view); // the same view, kept
        // Another kind is another view, with nothing of the old answer.
        in.kind = QuestionCardKind::radio;
        card.setInputs(in);
        drainEvents();
        QVERIFY(qobject_cast<RadioQuestion *>(card.view()));
        QVERIFY(!card.continueButton()->isEnabled());
        QCOMPARE(card.textField()->text(), QString());

        QuestionCardInputs prose;
        prose.kind = QuestionCardKind::prose;
        prose.question = u"Your voice?"_s;
        QuestionCard voice(prose, {}, false);
        voice.show();
        typeInto(voice.textField()->editor(), u"Warm and brief"_s);
        // A changed draft arrives after the person has typed; the typed text must win over it.
        prose.initialValue = u"Cold"_s;
        prose.question.clear();
        voice.setInputs(prose);
        drainEvents();
        QCOMPARE(voice.textField()->text(), u"Warm and brief"_s);
        QVERIFY(!voice.shell()->titleLabel());
        QVERIFY(!voice.shell()->subtitleLabel());
    }

    // ---- the select and text cards ----

    void selectAndTextCards_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("committed"); // empty: nothing
        // Options here are plain strings, so the label on the pill is also the value that is
        // committed.
        const QJsonArray options{u"Nearby"_s, u"Cafes"_s, u"Events"_s};
        const int single = int(SubstepAnswerType::singleSelect);
        const int multi = int(SubstepAnswerType::multiSelect);
        const int text = int(SubstepAnswerType::text);
        // The shape of "picked" depends on the type: a single choice commits a bare string, and a
        // multiple choice commits a list even for one pick.
        QTest::newRow("single commits a string") << single << QJsonObject{{u"options"_s, options}}
                                                 << QStringList{u"pick:Cafes"_s} << true << uR"({"picked":"Cafes"})"_s;
        QTest::newRow("single default preselects")
            << single << QJsonObject{{u"options"_s, options}, {u"default"_s, u"Events"_s}} << QStringList{} << true
            << uR"({"picked":"Events"})"_s;
        // A default that isn't among the options selects nothing, so there is nothing to continue
        // with.
        QTest::newRow("single default outside the options")
            << single << QJsonObject{{u"options"_s, options}, {u"default"_s, u"Online"_s}} << QStringList{} << false
            << QString();
        QTest::newRow("multi commits a list of one")
            << multi << QJsonObject{{u"options"_s, options}} << QStringList{u"pick:Events"_s} << true
            << uR"({"picked":["Events"]})"_s;
        // "Continue" is enabled here, but pressing it with no picks commits nothing. The kit card
        // does report an empty answer in this state; the substep card doesn't pass it on.
        QTest::newRow("multi minimum 0 with nothing picked")
            << multi << QJsonObject{{u"options"_s, options}, {u"minSelections"_s, 0}} << QStringList{} << true
            << QString();
        // The string "0" isn't read as a number, so the minimum falls back to 1 and "Continue"
        // stays disabled.
        QTest::newRow("multi minimum of the wrong type is 1")
            << multi << QJsonObject{{u"options"_s, options}, {u"minSelections"_s, u"0"_s}} << QStringList{} << false
            << QString();
        QTest::newRow("text trims") << text << QJsonObject{} << QStringList{u"type:  Warm and cheeky. "_s} << true
                                    << uR"({"text":"Warm and cheeky."})"_s;
        QTest::newRow("text blanks") << text << QJsonObject{} << QStringList{u"type:    "_s} << false << QString();
        // A number given as draft is treated as no draft, so the field starts empty.
        QTest::newRow("text draft of the wrong type is empty")
            << text << QJsonObject{{u"draft"_s, 7}} << QStringList{} << false << QString();
    }
    void selectAndTextCards()
    {
        QFETCH(int, type);
        QFETCH(QJsonObject, config);
        QFETCH(QStringList, steps);
        QFETCH(bool, enabled);
        QFETCH(QString, committed);
        config.insert(u"question"_s, u"Who buys?"_s);
        auto card = buildCard(SubstepAnswerType(type), config);
        // The question card is looked up among the descendants of the built widget, since the
        // registry's card wraps it.
        QuestionCard *question = card->widget->findChild<QuestionCard *>();
        QVERIFY(question);
        for (const QString &step : steps) {
            const QString arg = step.section(u':', 1);
            if (step.startsWith(u"pick:"))
                press(chipLabelled(*question, arg));
            else
                typeInto(question->textField()->editor(), arg);
        }
        QCOMPARE(question->continueButton()->isEnabled(), enabled);
        // Pressed twice on purpose: an answered card commits once and ignores the second press,
        // and an unanswered one commits nothing either time.
        press(question->continueButton());
        press(question->continueButton());
        QCOMPARE(card->commits.size(), committed.isEmpty() ? 0 : 1);
        if (!committed.isEmpty())
            QCOMPARE(compact(card->commits.first()), committed);
    }

    // Tab walks a card in the order it reads: its answers, then "Continue", then "Skip for now"
    // (the card's buttons are made before its answers).
    void tabWalksTheCardInReadingOrder_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("config");
        const QJsonArray options{u"Nearby"_s, u"Cafes"_s};
        // Both rows start with an answer, a draft or a default, so that "Continue" is enabled and
        // can take focus.
        QTest::newRow("text") << int(SubstepAnswerType::text) << QJsonObject{{u"draft"_s, u"Warm."_s}};
        QTest::newRow("single") << int(SubstepAnswerType::singleSelect)
                                << QJsonObject{{u"options"_s, options}, {u"default"_s, u"Cafes"_s}};
    }
    void tabWalksTheCardInReadingOrder()
    {
        QFETCH(int, type);
        QFETCH(QJsonObject, config);
        config.insert(u"question"_s, u"Who buys?"_s);
        auto card = buildCard(SubstepAnswerType(type), config);
        QApplication::setActiveWindow(card->widget.get());
        QVERIFY(QTest::qWaitForWindowActive(card->widget.get()));
        QuestionCard *question = card->widget->findChild<QuestionCard *>();
        QVERIFY(question);
        // Starts from the last answer control, the editor or the final pill, so that the next Tab
        // must leave the answers. The casts give both branches the same pointer type.
        QWidget *answer = type == int(SubstepAnswerType::text) ? static_cast<QWidget *>(question->textField()->editor())
                                                               : question->chips().last();
        answer->setFocus(Qt::TabFocusReason);
        QList<QWidget *> order;
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        // value() gives null for a missing entry, so a walk that went wrong fails the comparison
        // without reading past the list.
        QCOMPARE(order.value(0), static_cast<QWidget *>(question->continueButton()));
        QCOMPARE(order.value(1),
                 static_cast<QWidget *>(childWithText<QAbstractButton>(card->widget.get(), u"Skip for now"_s)));
    }

    void textCardFromItsConfig()
    {
        auto card = buildCard(SubstepAnswerType::text, {{u"question"_s, u"Your voice?"_s},
                                                        {u"placeholder"_s, u"Warm, never pushy…"_s},
                                                        {u"draft"_s, u"We bake at dawn."_s}});
        // Found by its name, built from "text-edit-" and the step id that buildCard sets.
        QuestionCard *question = card->widget->findChild<QuestionCard *>(u"text-edit-s1"_s);
        QVERIFY(question);
        QCOMPARE(question->textField()->text(), u"We bake at dawn."_s);
        QCOMPARE(question->textField()->textEdit()->placeholderText(), u"Warm, never pushy…"_s);
        press(question->continueButton());
        // value(0) gives an empty object when nothing was committed, so a missing commit shows up
        // as a failed comparison.
        QCOMPARE(compact(card->commits.value(0)), uR"({"text":"We bake at dawn."})"_s);
    }

    // ---- the connection card ----

    void oauthKnownProvider()
    {
        // A fixed base address lets the opened URL be compared in full. It has to be set before
        // the button is pressed, and it is put back at the end because the setting outlives this
        // test.
        EnvConfig::setAllBaseUrlsForTesting(u"https://auth.example.test"_s);
        // The config also carries a connectPath on another host. The address that is opened must
        // come from the base address and the provider alone, so this value may have no effect.
        auto card = buildCard(SubstepAnswerType::oauth, {{u"provider"_s, u"LinkedIn"_s},
                                                         {u"question"_s, u"Connect your page."_s},
                                                         {u"connectPath"_s, u"https://elsewhere.test/steal"_s}});
        auto *oauth = card->as<substeps::OauthSubstepCard>();
        QVERIFY(oauth);
        QVERIFY(childWithText<QLabel>(oauth, u"Connect with LinkedIn"_s));
        QVERIFY(childWithText<QLabel>(oauth, u"Opens LinkedIn in your browser to authorize Solmek Ivra."_s));
        QVERIFY(!oauth->confirmButton()->isVisible());
        QCOMPARE(oauth->launchButton()->text(), u"Connect"_s);
        pressAccessibly(oauth->launchButton());
        QCOMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(u"https://auth.example.test/auth/linkedin/connect"_s)});
        QCOMPARE(oauth->launchButton()->text(), u"Open again"_s);
        QVERIFY(childWithText<QLabel>(oauth, u"Authorize in your browser, then tap \"I've connected\" below."_s));
        QTRY_VERIFY(oauth->confirmButton()->isVisible());
        QCOMPARE(oauth->confirmButton()->text(), u"I've connected LinkedIn"_s);
        // The second press must not commit again.
        press(oauth->confirmButton());
        press(oauth->confirmButton());
        QCOMPARE(card->commits.size(), 1);
        QCOMPARE(compact(card->commits.first()), uR"({"connected":true,"provider":"LinkedIn"})"_s);
        EnvConfig::setAllBaseUrlsForTesting(QString());
    }

    void oauthProviderRows_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // Provider names are matched without regard to case. "X" and "twitter" are one provider
        // with one display name and one path, and "META" is shown as "Meta" but uses the facebook
        // path.
        QTest::newRow("X in capitals") << u"X"_s << u"X"_s << u"/auth/twitter/connect"_s;
        QTest::newRow("twitter") << u"twitter"_s << u"X"_s << u"/auth/twitter/connect"_s;
        QTest::newRow("Meta") << u"META"_s << u"Meta"_s << u"/auth/facebook/connect"_s;
    }
    void oauthProviderRows()
    {
        QFETCH(QString, provider);
        QFETCH(QString, name);
        QFETCH(QString, path);
        auto card = buildCard(SubstepAnswerType::oauth, {{u"provider"_s, provider}});
        auto *oauth = card->as<substeps::OauthSubstepCard>();
        QVERIFY(oauth && oauth->launchButton());
        QVERIFY(childWithText<QLabel>(oauth, u"Connect with "_s + name));
        QVERIFY(childWithText<QLabel>(oauth, u"Opens "_s + name + u" in your browser to authorize "_s +
                                                 BrandConfig::appName() + u"."_s));
        pressAccessibly(oauth->launchButton());
        QCOMPARE(m_ui.openedUrls.size(), 1);
        QCOMPARE(m_ui.openedUrls.first().path(), path);
        // Only host and port are compared, against the configured base address, so the row holds
        // in any environment the tests run with.
        QCOMPARE(m_ui.openedUrls.first().authority(), QUrl(EnvConfig::authBaseUrl()).authority());
        press(oauth->confirmButton());
        // The commit repeats the provider as the config spelled it: "META" stays "META", although
        // the card shows "Meta".
        QCOMPARE(compact(card->commits.value(0)), uR"({"connected":true,"provider":")"_s + provider + uR"("})"_s);
    }

    void oauthUnsupportedAndFailures_data()
    {
        QTest::addColumn<QJsonValue>("provider");
        // Two different ways to fail: openFails makes the host refuse the opening itself, while
        // canOpen set to false leaves the host with no scheme it can open, so the opening isn't
        // tried.
        QTest::addColumn<bool>("openFails");
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<QString>("line");
        QTest::newRow("tiktok") << QJsonValue(u"tiktok"_s) << false << true << u"Unsupported provider: tiktok"_s;
        QTest::newRow("google") << QJsonValue(u"google"_s) << false << true << u"Unsupported provider: google"_s;
        // The number isn't read as a name, so the line ends right after the colon and space.
        QTest::newRow("provider of the wrong type") << QJsonValue(3) << false << true << u"Unsupported provider: "_s;
        QTest::newRow("browser cannot open")
            << QJsonValue(u"x"_s) << true << true << u"Couldn't open your browser. Try again."_s;
        QTest::newRow("no browser for the address")
            << QJsonValue(u"x"_s) << false << false << u"Couldn't open your browser. Try again."_s;
    }
    void oauthUnsupportedAndFailures()
    {
        QFETCH(QJsonValue, provider);
        QFETCH(bool, openFails);
        QFETCH(bool, canOpen);
        QFETCH(QString, line);
        m_ui.openFails = openFails;
        if (!canOpen)
            m_ui.openableSchemes.clear();
        auto card = buildCard(SubstepAnswerType::oauth, {{u"provider"_s, provider}});
        auto *oauth = card->as<substeps::OauthSubstepCard>();
        // An unsupported provider gets no launch button at all, only the line that names it. The
        // rows for browser failures skip this branch.
        if (!oauth->launchButton()) {
            QVERIFY(childWithText<QLabel>(oauth, line));
            // Only the walker's own way out is left to press.
            QCOMPARE(oauth->findChildren<CleanButton *>().size(), 0);
            return;
        }
        press(oauth->launchButton());
        // Asked first: an address no browser takes is never handed over.
        QCOMPARE(m_ui.openedUrls.size(), canOpen ? 1 : 0);
        QCOMPARE(oauth->errorLabel()->text(), line);
        QVERIFY(oauth->errorLabel()->isVisible());
        // After a failed opening the card stays in its first state: the label is still "Connect"
        // and there is no button to confirm with.
        QCOMPARE(oauth->launchButton()->text(), u"Connect"_s);
        QVERIFY(!oauth->confirmButton()->isVisible());
        // Still answerable: the next press opens it and the error stays until the next visit.
        m_ui.openFails = false;
        // Repairs both kinds of failure at once, so the same retry serves either row.
        m_ui.openableSchemes = {u"http"_s, u"https"_s};
        press(oauth->launchButton());
        QCOMPARE(oauth->launchButton()->text(), u"Open again"_s);
        QCOMPARE(oauth->errorLabel()->text(), line);
        QVERIFY(card->commits.isEmpty());
    }

    // ---- the API-key card ----

    void apiKeyPasteRevealAndSave()
    {
        auto card = buildCard(SubstepAnswerType::apiKeyPaste, {{u"providerLabel"_s, u"your shop"_s}});
        auto *key = card->as<substeps::ApiKeyPasteCard>();
        QVERIFY(key);
        // The config has no question, so the heading is made from the provider label.
        QCOMPARE(key->questionLabel()->text(), u"Connect your shop"_s);
        QLineEdit *field = key->keyField();
        QCOMPARE(field->placeholderText(), u"Paste your API key"_s);
        QCOMPARE(accessible(field)->text(QAccessible::Name), u"API key"_s);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        // "Save" depends on the trimmed text, so an empty field and one with only blanks both keep
        // it disabled.
        QVERIFY(!key->saveButton()->isEnabled());
        typeInto(field, u"   "_s);
        QVERIFY(!key->saveButton()->isEnabled()); // blanks hold Save
        press(key->saveButton());
        QVERIFY(card->commits.isEmpty());

        QGuiApplication::clipboard()->setText(u"  shop_live_42  "_s);
        QCOMPARE(accessible(key->pasteButton())->text(QAccessible::Name), u"Paste from clipboard"_s);
        // Pasting trims the clipboard text and replaces the blanks typed before; the field doesn't
        // end up with both.
        pressAccessibly(key->pasteButton());
        QCOMPARE(field->text(), u"shop_live_42"_s);
        // The cursor lands behind the last character, as "shop_live_42" is 12 characters long.
        QCOMPARE(field->cursorPosition(), 12);
        QGuiApplication::clipboard()->setText(u"   "_s);
        press(key->pasteButton());
        QCOMPARE(field->text(), u"shop_live_42"_s); // a blank clipboard changes nothing
        // Masked to assistive technology as on screen.
        QVERIFY(!accessible(field)->text(QAccessible::Value).contains(u"shop_live"_s));

        QCOMPARE(accessible(key->revealButton())->text(QAccessible::Name), u"Reveal"_s);
        // The button toggles between masked and plain text, and its accessible name always tells
        // what the next press will do.
        pressAccessibly(key->revealButton());
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        QCOMPARE(accessible(key->revealButton())->text(QAccessible::Name), u"Hide"_s);
        QCOMPARE(key->revealButton()->toolTip(), u"Hide"_s);
        press(key->revealButton());
        QCOMPARE(field->echoMode(), QLineEdit::Password);

        QVERIFY(key->saveButton()->isEnabled());
        // Two presses, one commit; as in the other cards, the first answer settles it.
        press(key->saveButton());
        press(key->saveButton());
        QCOMPARE(card->commits.size(), 1);
        QCOMPARE(compact(card->commits.first()), uR"({"apiKey":"shop_live_42"})"_s);
        QVERIFY(m_ui.toasts.isEmpty());
    }

    // ---- the file card ----

    void fileSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("512") << qint64(512) << u"512 B"_s;
        QTest::newRow("1,024") << qint64(1024) << u"1.0 KB"_s;
        QTest::newRow("1536") << qint64(1536) << u"1.5 KB"_s;
        // The unit is chosen from the byte count before rounding. 1,048,575 bytes are one short of
        // a megabyte, so they stay in KB, and 1023.999 rounds to "1024.0 KB".
        QTest::newRow("1,048,575") << qint64(1048575) << u"1024.0 KB"_s;
        QTest::newRow("1,048,576") << qint64(1048576) << u"1.0 MB"_s;
    }
    void fileSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        // The answer has to be queued before the drop target is pressed, because an empty queue
        // counts as a cancelled dialog.
        m_picker.answers = {PickedFile{u"prices.csv"_s, u"/home/maya/prices.csv"_s, bytes, std::nullopt}};
        auto card = buildCard(SubstepAnswerType::fileUpload, {{u"acceptedFormats"_s, QJsonArray{u"csv"_s, u"xlsx"_s}}});
        auto *file = card->as<substeps::FileUploadCard>();
        QVERIFY(file);
        QCOMPARE(file->formatsLabel()->text(), u"Accepted formats: csv, xlsx"_s);
        QVERIFY(!file->continueButton()->isEnabled());
        pressAccessibly(file->dropTarget());
        // The pick is a coroutine, so its result may arrive after the press has returned; the
        // check waits for it.
        QTRY_COMPARE(file->dropTarget()->text(), u"prices.csv"_s);
        // The formats from the config reach the dialog unchanged and in the same order.
        QCOMPARE(m_picker.asks, (QList<QStringList>{{u"csv"_s, u"xlsx"_s}}));
        QCOMPARE(accessible(file->dropTarget())->text(QAccessible::Description), shown);
        press(file->continueButton());
        QCOMPARE(card->commits.size(), 1);
        // The commit carries the exact number of bytes, not the rounded text that is shown.
        QCOMPARE(compact(card->commits.first()),
                 uR"({"fileName":"prices.csv","filePath":"/home/maya/prices.csv","size":)"_s + QString::number(bytes) +
                     u"}"_s);
    }

    void filePickCancelChangeAndFailure()
    {
        // The first press receives a file, the second a cancelled dialog.
        m_picker.answers = {PickedFile{u"prices.xlsx"_s, u"/tmp/prices.xlsx"_s, 2048, std::nullopt}, std::nullopt};
        auto card = buildCard(SubstepAnswerType::fileUpload, {{u"acceptedFormats"_s, QJsonArray{u"csv"_s, 4}}});
        auto *file = card->as<substeps::FileUploadCard>();
        // One entry that isn't a string discards the whole list, "csv" included. The formats line
        // is then hidden, and the dialog is asked with an empty filter.
        QVERIFY(!file->acceptedFormats()); // a list with a number in it: any file
        QVERIFY(!file->formatsLabel()->isVisible());
        QCOMPARE(accessible(file->dropTarget())->text(QAccessible::Name), u"Tap to choose a file"_s);
        press(file->dropTarget());
        QTRY_COMPARE(file->dropTarget()->text(), u"prices.xlsx"_s);
        QCOMPARE(m_picker.asks, QList<QStringList>{QStringList{}});
        QVERIFY(file->changeButton()->isVisible());
        QCOMPARE(accessible(file->changeButton())->text(QAccessible::Name), u"Change"_s);
        // A cancelled dialog drops the earlier pick.
        press(file->dropTarget());
        QTRY_COMPARE(file->dropTarget()->text(), u"Tap to choose a file"_s);
        // With the pick gone there is no answer any more, so "Continue" is disabled again.
        QVERIFY(!file->continueButton()->isEnabled());
        // "Change" clears a pick.
        m_picker.answers = {PickedFile{u"a.csv"_s, u"/tmp/a.csv"_s, 10, std::nullopt}};
        press(file->dropTarget());
        QTRY_VERIFY(file->changeButton()->isVisible());
        press(file->changeButton());
        QVERIFY(!file->continueButton()->isEnabled());
        QCOMPARE(file->dropTarget()->text(), u"Tap to choose a file"_s);
        // A dialog that fails shows its line, and the card can be tried again.
        m_picker.fail = true;
        press(file->dropTarget());
        QTRY_VERIFY(file->errorLabel()->isVisible());
        QCOMPARE(file->errorLabel()->text(), u"Could not open the file picker. Try again."_s);
        // The picking state must end on failure too, or the card would never open the dialog
        // again.
        QVERIFY(!file->isPicking());
        m_picker.fail = false;
        m_picker.answers = {PickedFile{u"b.csv"_s, u"/tmp/b.csv"_s, 10, std::nullopt}};
        press(file->dropTarget());
        QTRY_COMPARE(file->dropTarget()->text(), u"b.csv"_s);
        // A successful pick clears the earlier error line.
        QVERIFY(!file->errorLabel()->isVisible());
        // Picking, changing and failing never commit by themselves; only "Continue" does, and it
        // wasn't pressed with a file here.
        QVERIFY(card->commits.isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(SubstepCardsTest)
#include "tst_substep_cards.moc"
