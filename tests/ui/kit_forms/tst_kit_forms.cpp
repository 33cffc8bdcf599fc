// Form controls, the page intro card, the centring layouts, the camera tile and the chat row.
#include "features/auth/auth_text_field.h"
#include "features/chat/clean_chat_list_item.h"
#include "kit/centered_list_view.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/icon_grid.h"
#include "kit/live_camera_tile.h"
#include "kit/page_intro_card.h"
#include "platform/preferences.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "url_recorder.h"
#include "utils/conversation_source_utils.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

// A second suite that main runs after KitFormsTest in the same process and under the same
// QApplication. Its result is OR-ed into the exit status, so it has to return zero when it passes
// and non-zero when it fails.
int runKitFormsOverlaysTest(int argc, char **argv);

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot with the same name without that ending then runs once per row, reading its
// values with QFETCH. A failed QVERIFY or QCOMPARE returns from the slot it is in, so the rest of
// that body is skipped.
class KitFormsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test, and sets process-wide state that the whole suite relies
    // on.
    void initTestCase()
    {
        useTestPaths();
        AppFonts::ensureLoaded();
        // Marks accessibility as active although no screen reader is attached; several tests read
        // roles and names through QAccessible interfaces.
        QAccessible::setActive(true);
        // With the web engine off the camera tests still expect a non-null webView(), and they
        // report the outcome of a load themselves by calling handleLoadStopped() or
        // handleLoadError().
        LiveCameraTile::setWebEngineEnabled(false);
    }
    // Runs before every test and again before every data row, so no row sees files or preferences
    // left by an earlier one. introCardDismissalIsShared depends on this: it stores a dismissed
    // flag but has to start from an undismissed card.
    void init()
    {
        clearTestFiles();
        Preferences::resetForTesting();
    }

    // ---- Segmented control -------------------------------------------------------------------

    void segmentedSelectionAndTaps()
    {
        QList<QVariant> changes;
        ElegantSegmentedControl control(
            {{QStringLiteral("us"), QStringLiteral("US")}, {QStringLiteral("eu"), QStringLiteral("EU")}},
            QStringLiteral("asia"), [&changes](const QVariant &v) { changes.append(v); });
        control.resize(control.sizeHint());
        control.show();
        // "asia" matches neither option, so the control falls back to showing the first segment.
        QCOMPARE(control.selectedIndex(), 0);
        QVERIFY(control.segments().at(0)->isSelectedSegment());
        QVERIFY(!control.segments().at(1)->isSelectedSegment());
        const QFontMetricsF fm(TextStyle{14, 600, 0.2, 1.4}.font());
        // Segments share one width: the wider label, rounded up to a whole pixel, plus 40. If the
        // labels measured 17.2 and 18.3, both segments would be 19 + 40 = 59 wide. The font must
        // match the one the control draws with, or the sums differ.
        QCOMPARE(control.segmentWidth(), int(std::ceil(std::max(fm.horizontalAdvance(QStringLiteral("US")),
                                                                fm.horizontalAdvance(QStringLiteral("EU"))))) +
                                             40);
        QCOMPARE(control.segments().at(0)->width(), control.segments().at(1)->width());
        // The shown-selected segment still reports; the control keeps no state.
        QTest::mouseClick(control.segments().at(0), Qt::LeftButton);
        QTest::mouseClick(control.segments().at(1), Qt::LeftButton);
        QCOMPARE(changes, (QList<QVariant>{QStringLiteral("us"), QStringLiteral("eu")}));
        QCOMPARE(control.selectedIndex(), 0);
        QVERIFY(!control.segments().at(1)->isSelectedSegment());
        // Clicks only report, so the owner has to pass the new value back through setValue()
        // before the selection moves.
        control.setValue(QStringLiteral("eu"));
        QCOMPARE(control.selectedIndex(), 1);
        QVERIFY(control.segments().at(1)->isSelectedSegment());
        QTest::keyClick(control.segments().at(0), Qt::Key_Return);
        // Two clicks and one key press make three reports. The retrying compare leaves room for
        // the key press to be delivered through the event loop.
        QTRY_COMPARE(changes.size(), 3);
        // A segment presents itself as a radio button, and its checked state has to follow
        // setValue(), not the last click.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control.segments().at(1));
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("EU"));
        QVERIFY(iface->state().checked);
    }

    // ---- Dropdown button ---------------------------------------------------------------------

    void dropdownTapsAndName()
    {
        int taps = 0;
        ElegantDropdownButton pill(QStringLiteral("All statuses"), [&taps] { ++taps; });
        pill.show();
        QCOMPARE(pill.sizeHint().height(), 46);
        QCOMPARE(pill.fillColor(), AppTheme::bgCard(&pill));
        QTest::mouseClick(&pill, Qt::LeftButton);
        QTest::keyClick(&pill, Qt::Key_Space);
        // Mouse and keyboard both have to reach the same callback, and to do so before the event
        // call returns, since nothing waits here.
        QCOMPARE(taps, 2);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&pill);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("All statuses"));
    }

    // ---- Text field --------------------------------------------------------------------------

    void textFieldOutlinesAndValidation()
    {
        ElegantTextFieldOptions options;
        options.label = QStringLiteral("Name");
        options.hint = QStringLiteral("Jane Doe");
        options.helpText = QStringLiteral("As it appears on the invoice");
        // The validator returns the message to show, or nullopt when the text is valid. It trims
        // first, so a field holding only spaces is also "Required".
        options.validator = [](const QString &t) -> std::optional<QString> {
            if (t.trimmed().isEmpty())
                return QStringLiteral("Required");
            return std::nullopt;
        };
        QStringList changed;
        options.onChanged = [&changed](const QString &t) { changed.append(t); };
        ElegantTextField field(options);
        field.resize(300, field.sizeHint().height());
        field.show();
        // The outline shows the state of the field: light and 0.6 wide at rest, error-coloured and
        // 1.0 wide after a failed validation, faded and 0.5 wide when disabled. The checks below
        // go through the three in that order.
        QCOMPARE(field.outlineColor(), AppTheme::bdrLight(&field));
        QCOMPARE(field.outlineWidth(), 0.6);
        QCOMPARE(QAccessible::queryAccessibleInterface(field.editor())->text(QAccessible::Name),
                 QStringLiteral("Name"));
        QVERIFY(!field.isLabelFloating());
        // The field is still empty, so validate() returns false and also keeps the message, which
        // then drives the outline.
        QVERIFY(!field.validate());
        QCOMPARE(field.errorText(), std::optional<QString>(QStringLiteral("Required")));
        QCOMPARE(field.outlineColor(), AppTheme::schemeError());
        QCOMPARE(field.outlineWidth(), 1.0);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("Ann"));
        // Keys arrive one at a time, so onChanged may report "A" and "An" as well; only the last
        // report is compared.
        QCOMPARE(changed.last(), QStringLiteral("Ann"));
        QVERIFY(field.isLabelFloating());
        // A passing validate() has to clear the earlier message, not just return true.
        QVERIFY(field.validate());
        QCOMPARE(field.errorText(), std::nullopt);

        // The error is gone by now, so the disabled look is checked on its own and not mixed with
        // the error outline.
        field.setFieldEnabled(false);
        QCOMPARE(field.outlineColor(), withAlpha(AppTheme::bdrLight(&field), 0.4));
        QCOMPARE(field.outlineWidth(), 0.5);
        QCOMPARE(field.inputColor(), AppTheme::txtTertiary(&field));
        QVERIFY(!field.lineEdit()->isEnabled());
    }

    void textFieldMultiLineLimit()
    {
        ElegantTextFieldOptions options;
        options.label = QStringLiteral("Notes");
        options.maxLines = 4;
        options.maxLength = 5;
        ElegantTextField field(options);
        // More than one line switches the field to a multi-line editor, reached through textEdit()
        // instead of lineEdit().
        QVERIFY(field.textEdit());
        // Qt's multi-line editors have no maximum length of their own, so the field itself has to
        // cut the text. Eight characters against a limit of 5 leave "abcde", also when the text is
        // set from code and not typed.
        field.setText(QStringLiteral("abcdefgh"));
        QCOMPARE(field.text(), QStringLiteral("abcde"));
    }

    // The hint shows only while the label floats, so the resting label and the hint never
    // overlap, also when the text is cleared from outside. The signed-out field shares the
    // editor and moves it below its floating label.
    void textFieldHintFollowsTheLabel_data()
    {
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("kit field") << false;
        QTest::newRow("signed-out field") << true;
    }

    // Takes the field through four states: empty without focus, empty with focus, filled without
    // focus, and cleared from code without focus. The label floats in the middle two and rests in
    // the first and last.
    void textFieldHintFollowsTheLabel()
    {
        QFETCH(bool, signedOut);
        const QString hint = QStringLiteral("you@example.com");
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        ElegantTextField *field = nullptr;
        if (signedOut) {
            AuthTextField::Options options;
            options.label = QStringLiteral("Email");
            options.hint = hint;
            field = new AuthTextField(options);
        } else {
            ElegantTextFieldOptions options;
            options.label = QStringLiteral("Email");
            options.hint = hint;
            field = new ElegantTextField(options);
        }
        // A second editor gives the focus somewhere to go, so the field can be observed without
        // it.
        auto *elsewhere = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(elsewhere);
        window.show();
        window.activateWindow();
        // Focus events are delivered only in an active window, so the focus steps below would
        // prove nothing without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Activating a window can put the focus on its first field, which would float the label;
        // moving it away gives a true resting state to measure.
        elsewhere->setFocus(Qt::OtherFocusReason);
        QLineEdit *edit = field->lineEdit();
        // Measured at rest and compared again at the end, to show that the editor returns to
        // exactly the same place.
        const int restingTop = edit->y();
        QCOMPARE(edit->placeholderText(), QString());

        edit->setFocus(Qt::TabFocusReason);
        QVERIFY(field->isLabelFloating());
        QCOMPARE(edit->placeholderText(), hint);
        QTest::keyClicks(edit, QStringLiteral("ann"));
        // With text in it the label has to stay up after the focus leaves, or it would be drawn
        // over "ann".
        elsewhere->setFocus(Qt::TabFocusReason);
        QVERIFY(field->isLabelFloating());
        if (signedOut)
            QVERIFY(edit->y() > restingTop);

        // The field has no focus here, so no focus event can reset it; setText() alone has to
        // lower the label, remove the hint and move the editor back.
        field->setText(QString());
        QVERIFY(!field->isLabelFloating());
        QCOMPARE(edit->placeholderText(), QString());
        QCOMPARE(edit->y(), restingTop);
    }

    // ---- Accordion ---------------------------------------------------------------------------

    void accordionUncontrolledAndControlled()
    {
        QList<bool> reports;
        // With expanded left unset the accordion keeps its own state, so a click both opens it and
        // reports true.
        ElegantAccordionOptions free;
        free.onExpansionChanged = [&reports](bool v) { reports.append(v); };
        ElegantAccordion open(new QLabel(QStringLiteral("Advanced")), new QLabel(QStringLiteral("Body")), free);
        QVERIFY(!open.isExpanded());
        QTest::mouseClick(open.headerButton(), Qt::LeftButton);
        QVERIFY(open.isExpanded());
        QCOMPARE(reports, QList<bool>{true});
        // The header button takes its accessible name from the text of the label passed in as the
        // title.
        QCOMPARE(QAccessible::queryAccessibleInterface(open.headerButton())->text(QAccessible::Name),
                 QStringLiteral("Advanced"));

        reports.clear();
        ElegantAccordionOptions held;
        // Giving expanded a value makes the accordion controlled: a click reports the state it
        // would like, and only setExpanded() changes it.
        held.expanded = false;
        held.onExpansionChanged = [&reports](bool v) { reports.append(v); };
        ElegantAccordion controlled(new QLabel(QStringLiteral("Region")), new QLabel(QStringLiteral("Body")), held);
        QTest::mouseClick(controlled.headerButton(), Qt::LeftButton);
        QCOMPARE(reports, QList<bool>{true});
        QVERIFY(!controlled.isExpanded()); // the parent ignored it
        controlled.setExpanded(true);
        QVERIFY(controlled.isExpanded());
        // The body is fully revealed straight after the call, with no event processing in between.
        QCOMPARE(controlled.revealValue(), 1.0);
        // Passing nullopt hands the state back to the accordion, which keeps the last value it was
        // given and does not fall back to closed.
        controlled.setExpanded(std::nullopt);
        QVERIFY(controlled.isExpanded());
    }

    // ---- Icon grid ---------------------------------------------------------------------------

    void iconGridTiles()
    {
        int taps = 0;
        // The five entries cover an asset together with a glyph, a glyph alone, and neither; the
        // fifth is there to start a second row.
        IconGrid grid({{QStringLiteral("calendar"), 0xE0F9, QStringLiteral("Calendar"), [&taps] { ++taps; }, true},
                       {std::nullopt, 0xE0F9, QStringLiteral("Info"), {}, false},
                       {std::nullopt, std::nullopt, QStringLiteral("Empty"), {}, false},
                       {std::nullopt, 0xE0F9, QStringLiteral("Four"), {}, false},
                       {std::nullopt, 0xE0F9, QStringLiteral("Five"), {}, false}});
        grid.resize(400, grid.heightForWidth(400));
        grid.show();
        // Four columns with three gaps of 16 between them: (400 - 48) / 4 = 88. The second tile
        // therefore starts at 88 + 16 = 104.
        QCOMPARE(IconGrid::tileWidthFor(400), 88.0);
        QCOMPARE(grid.tiles().at(0)->width(), 88);
        QCOMPARE(grid.tiles().at(1)->x(), 88 + 16);
        QCOMPARE(grid.tiles().at(4)->y(), IconGridTile::tileHeight() + 20); // second row
        QCOMPARE(grid.tiles().at(0)->assetPath(), QStringLiteral(":/assets/icons/calendar.svg"));
        // This tile has both an asset and a glyph, and the asset wins; the glyph is drawn for the
        // next tile, which has no asset.
        QVERIFY(!grid.tiles().at(0)->showsGlyph());
        QVERIFY(grid.tiles().at(1)->showsGlyph());
        QTest::mouseClick(grid.tiles().at(0), Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    // ---- Page intro card ---------------------------------------------------------------------

    void introCardDismissalIsShared()
    {
        QWidget window;
        window.resize(1000, 400);
        auto *card = new PageIntroCard(QStringLiteral("calendar"), QStringLiteral("Calendar"),
                                       QStringLiteral("What's coming up."), std::nullopt,
                                       QStringLiteral("the rally on Saturday."), &window);
        card->resize(1000, card->heightForWidth(1000));
        window.show();
        QCOMPARE(card->isDismissed(), std::optional<bool>(false));
        QVERIFY(card->height() > 20);
        // The card adds the "e.g., " prefix itself, so callers pass the bare example.
        QCOMPARE(card->shownExample(), std::optional<QString>(QStringLiteral("e.g., the rally on Saturday.")));
        QTest::mouseClick(card->dismissButton(), Qt::LeftButton);
        // Lets any work the dismissal has queued finish before the results are read.
        drainEvents();
        QCOMPARE(card->isDismissed(), std::optional<bool>(true));
        // The window has no layout, so the card has to shrink itself to nothing.
        QCOMPARE(card->height(), 0);
        // The flag is stored under the id passed as the first constructor argument, so cards that
        // use the same id share one dismissal.
        QCOMPARE(Preferences::getBool(QStringLiteral("pageIntroCard.dismissed.calendar")), std::optional<bool>(true));
        // Another page's card with the same id never shows.
        PageIntroCard other(QStringLiteral("calendar"), QStringLiteral("Calendar"), QStringLiteral("Again"));
        // No events are processed after construction, so the stored flag has to be known at once;
        // otherwise the card could flash up before hiding.
        QCOMPARE(other.isDismissed(), std::optional<bool>(true));
        QCOMPARE(other.sizeHint(), QSize(0, 0));
        QVERIFY(!other.dismissButton());
    }

    void introCardTexts_data()
    {
        QTest::addColumn<QString>("eyebrow");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("hasExample");
        // An eyebrow turns the title into capitals on a single line; without one the title keeps
        // its case and may take two lines.
        QTest::newRow("eyebrow upper-cases the title") << u"What is on your"_s << u"x"_s << u"CALENDAR"_s << 1 << true;
        QTest::newRow("blank eyebrow counts as absent") << u"   "_s << u"x"_s << u"Calendar"_s << 2 << true;
        QTest::newRow("blank example shows no line") << u""_s << u"  "_s << u"Calendar"_s << 2 << false;
    }
    void introCardTexts()
    {
        QFETCH(QString, eyebrow);
        QFETCH(QString, example);
        QFETCH(QString, title);
        QFETCH(int, maxLines);
        QFETCH(bool, hasExample);
        // Both texts are passed as real strings, never as nullopt, so the blank rows test that the
        // card treats whitespace and empty text as absent.
        PageIntroCard card(QStringLiteral("goals"), QStringLiteral("Calendar"), QStringLiteral("d"), eyebrow, example);
        QCOMPARE(card.shownTitle(), title);
        QCOMPARE(card.titleMaxLines(), maxLines);
        QCOMPARE(card.shownExample().has_value(), hasExample);
    }

    void introCardLayoutFollowsWindowClass()
    {
        QWidget window;
        window.resize(1000, 300);
        auto *card = new PageIntroCard(QStringLiteral("ads"), QStringLiteral("Ads"), QStringLiteral("Campaigns."),
                                       std::nullopt, std::nullopt, &window);
        card->setGeometry(0, 0, 1000, card->heightForWidth(1000));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Resizing to the current size sends no resize event, so one extra pixel makes the card
        // lay itself out again now that its window is shown.
        card->resize(1000, card->height() + 1);
        QVERIFY(card->isWideLayout());
        // The two blocks may sit in different containers, so both positions are mapped to the card
        // before they are compared.
        const QPoint titlePos = card->titleStack()->mapTo(card, QPoint());
        const QPoint descPos = card->descriptionBlock()->mapTo(card, QPoint());
        QVERIFY(descPos.x() > titlePos.x());
        // The card is not in a layout and does not follow the window, so both are resized by hand,
        // the window first.
        window.resize(500, 300);
        card->resize(500, card->height());
        drainEvents();
        QVERIFY(!card->isWideLayout());
        QVERIFY(card->descriptionBlock()->mapTo(card, QPoint()).y() > card->titleStack()->mapTo(card, QPoint()).y());
    }

    // A card in a narrow column of a wide window stacks its description under the title
    // instead of squeezing it into a sliver a few letters wide.
    void introCardHeightStaysBounded_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<bool>("row");
        // The side-by-side layout needs a wide card as well as a wide window: 360 inside 1400
        // still stacks, while 1000 inside 1400 does not.
        QTest::newRow("narrow column, wide window") << 1400 << 360 << false;
        QTest::newRow("wide column") << 1400 << 1000 << true;
        QTest::newRow("narrow window") << 500 << 480 << false;
    }
    void introCardHeightStaysBounded()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, cardWidth);
        QFETCH(bool, row);
        QWidget window;
        window.resize(windowWidth, 900);
        // A plain widget of fixed width holds the card, so its width can differ from the width of
        // the window.
        auto *column = new QWidget(&window);
        column->setGeometry(0, 0, cardWidth, 900);
        auto *layout = new QVBoxLayout(column);
        // Without margins the card gets exactly cardWidth, which the checks below rely on.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *card = new PageIntroCard(
            QStringLiteral("notes"), QStringLiteral("Notes"),
            QStringLiteral("Free-form notes — things you want me to remember without being a Playbook rule."),
            QStringLiteral("What are your"),
            QStringLiteral("\"Met the ward secretary at the fair\" or \"Watch the east field.\""));
        layout->addWidget(card);
        // The stretch takes the spare height of the 900-pixel column, so the card gets the height
        // it asks for and no more.
        layout->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        drainEvents();
        QCOMPARE(card->width(), cardWidth);
        QCOMPARE(card->isWideLayout(), row);
        QVERIFY2(card->height() < 240, qPrintable(QString::number(card->height())));
        // The height promised for this width has to equal the height in use, or the layout would
        // cut the text off or leave a gap.
        QCOMPARE(card->heightForWidth(cardWidth), card->height());
        // A lower bound on the width is what rules out the sliver: a very narrow block would wrap
        // the text into a tall column.
        QVERIFY(card->descriptionBlock()->width() >= 240);
        QVERIFY(card->descriptionBlock()->geometry().right() < cardWidth);
    }

    // ---- Centring ----------------------------------------------------------------------------

    void centredWidth_data()
    {
        QTest::addColumn<qreal>("available");
        QTest::addColumn<qreal>("maxWidth");
        QTest::addColumn<qreal>("padding");
        QTest::addColumn<qreal>("expected");
        // The result is the smaller of maxWidth and the available width less padding on both
        // sides. 1600 - 192 = 1408 is capped at 1280, while 1000 - 192 = 808 stays below the cap.
        QTest::newRow("1600, 1280/96") << 1600.0 << 1280.0 << 96.0 << 1280.0;
        QTest::newRow("1000, 1280/96") << 1000.0 << 1280.0 << 96.0 << 808.0;
        QTest::newRow("1600, 1376/48") << 1600.0 << 1376.0 << 48.0 << 1376.0;
        QTest::newRow("1400, 1376/48") << 1400.0 << 1376.0 << 48.0 << 1304.0;
        // 150 - 192 is negative, so the padding is dropped and the result is the smaller of
        // maxWidth and the available width, here 150.
        QTest::newRow("padding eats it all: maxWidth limited to W") << 150.0 << 1280.0 << 96.0 << 150.0;
    }
    void centredWidth()
    {
        QFETCH(qreal, available);
        QFETCH(qreal, maxWidth);
        QFETCH(qreal, padding);
        QFETCH(qreal, expected);
        QCOMPARE(CenteredOnDesktop::contentWidth(available, maxWidth, padding), expected);
    }

    void centredChildOnWindows()
    {
        QWidget window;
        window.resize(1000, 400);
        auto *child = new QWidget();
        auto *box = new CenteredOnDesktop(child, 1280, 96, &window);
        box->setGeometry(0, 0, 1000, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The 808 pixels of content leave 192 over, half on either side, so the child starts at x
        // = 96.
        QCOMPARE(child->geometry(), QRect(96, 0, 808, 400));
        window.resize(700, 400);
        // The child now fills all 700 pixels; with the padding still applied it would get only 700
        // - 192 = 508.
        box->setGeometry(0, 0, 700, 400);
        QCOMPARE(child->geometry(), QRect(0, 0, 700, 400)); // compact: untouched

        // Back to a desktop width first, because the list is expected to centre its rows.
        window.resize(1000, 400);
        // 500 rows of 40 pixels come to 20000 pixels in a list 400 high, so only a small part of
        // them needs to exist at any time.
        auto *list = new CenteredListView(
            500,
            [](QWidget *, int i) {
                auto *row = new QLabel(QString::number(i));
                row->setFixedHeight(40);
                return row;
            },
            {}, 1280, 96, &window);
        list->setGeometry(0, 0, 1000, 400);
        list->show();
        drainEvents();
        QVERIFY(!list->builtRows().isEmpty());
        QVERIFY(list->builtRows().size() < 500); // built as needed
        QCOMPARE(list->builtRows().first()->width(), list->rowWidth());
        // Centring is measured against the viewport and not the list, because a vertical scroll
        // bar can take part of the list's width.
        QCOMPARE(list->builtRows().first()->x(), (list->viewport()->width() - list->rowWidth()) / 2);
    }

    // ---- Live camera tile --------------------------------------------------------------------

    void cameraUrlChecks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("embed");
        QTest::addColumn<bool>("external");
        QTest::newRow("https") << "https://cams.example.com/embed/7" << true << true;
        QTest::newRow("http") << "http://cams.example.com/embed/7" << false << true;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
        QTest::newRow("custom scheme") << "solmek://open" << false << false;
        QTest::newRow("no host") << "https:///path" << false << false;
        QTest::newRow("garbage") << "not a url" << false << false;
    }
    void cameraUrlChecks()
    {
        QFETCH(QString, url);
        QFETCH(bool, embed);
        QFETCH(bool, external);
        QCOMPARE(LiveCameraTile::isAllowedEmbedUrl(QUrl(url)), embed);
        QCOMPARE(LiveCameraTile::isOpenableExternally(QUrl(url)), external);
    }

    void cameraReloadsAndResume()
    {
        LiveCameraTile tile(QStringLiteral("https://cams.example.com/embed/7"), QStringLiteral("Front door"),
                            QColor(Qt::blue));
        tile.resize(480, 270);
        tile.show();
        QVERIFY(tile.isLoading());
        QVERIFY(tile.spinner()->isVisible());
        tile.handleLoadStopped();
        QVERIFY(!tile.spinner()->isVisible());
        // A reload replaces the view, so the old one is held in a QPointer, which turns null if
        // the widget is destroyed instead of dangling.
        QPointer<QWidget> firstView = tile.webView();
        QTest::mouseClick(tile.reloadButton(), Qt::LeftButton);
        // The key is made of the address and the number of reloads, so the same camera gets a new
        // key after each reload: first -1, then -2.
        QCOMPARE(tile.webViewKey(), QStringLiteral("camera-https://cams.example.com/embed/7-1"));
        QPointer<QWidget> secondView = tile.webView();
        tile.reload();
        QCOMPARE(tile.webViewKey(), QStringLiteral("camera-https://cams.example.com/embed/7-2"));
        // Two null pointers would compare equal, so the second half also needs at least one old
        // view to be still alive here, as it is when deletion is deferred to the event loop.
        QVERIFY(tile.webView() != secondView && secondView != firstView);
        QCOMPARE(tile.webView()->objectName(), tile.webViewKey());

        tile.handleLoadError();
        QVERIFY(tile.hasError());
        QVERIFY(tile.errorView()->isVisible());
        // A failed load drops the view altogether, so the reload that follows has to build a new
        // one as well as clear the error.
        QVERIFY(!tile.webView());
        QTest::mouseClick(tile.errorReloadButton(), Qt::LeftButton);
        QVERIFY(!tile.hasError());
        QVERIFY(tile.isLoading());

        // Back in the foreground: a fresh load with the spinner.
        tile.handleLoadStopped();
        // Earlier steps have already reloaded the tile, so the resume is checked against the count
        // at this point.
        const int count = tile.reloadCount();
        // Emitting the signal does not change the state the application itself reports, so the
        // tile has to act on the value the signal carries. Leaving and returning together must
        // cause exactly one reload.
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(tile.reloadCount(), count + 1);
        QVERIFY(tile.spinner()->isVisible());
    }

    void cameraExpandAndHandOffs()
    {
        int toggles = 0;
        LiveCameraTile tile(QStringLiteral("https://cams.example.com/embed/7"), QStringLiteral("Till"), QColor(Qt::red),
                            16.0 / 9.0, false, [&toggles] { ++toggles; });
        // At 16:9 a width of 480 gives 480 * 9 / 16 = 270.
        QCOMPARE(tile.heightForWidth(480), 270);
        QCOMPARE(tile.expandButton()->accessibleName(), QStringLiteral("Expand"));
        QTest::mouseClick(tile.expandButton(), Qt::LeftButton);
        QCOMPARE(toggles, 1);
        // The click above only calls the callback; the owner then sets the state, and the button's
        // name and tooltip change with it.
        tile.setExpanded(true);
        QCOMPARE(tile.expandButton()->accessibleName(), QStringLiteral("Collapse"));
        QCOMPARE(tile.expandButton()->toolTip(), QStringLiteral("Collapse"));
        LiveCameraTile fixed(QStringLiteral("https://cams.example.com/embed/8"), QStringLiteral("Back"),
                             QColor(Qt::red));
        // This tile was given no toggle callback, so its expand button is disabled.
        QVERIFY(!fixed.expandButton()->isEnabled());

        // Stands in for the system browser: QDesktopServices passes matching links to this object,
        // so the test can count them and nothing is opened.
        UrlRecorder sink;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, UrlRecorder::slot);
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &sink, UrlRecorder::slot);
        // Catching file links too means that a wrongly opened one would show up in the count below
        // instead of launching something.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, UrlRecorder::slot);
        QVERIFY(tile.openExternal());
        QCOMPARE(sink.urls, QList<QUrl>{QUrl(QStringLiteral("https://cams.example.com/embed/7"))});
        // Unsafe addresses neither load nor reach the system; copying still copies.
        LiveCameraTile local(QStringLiteral("file:///etc/passwd"), QStringLiteral("Local"), QColor(Qt::red));
        local.show();
        QVERIFY(local.hasError());
        QVERIFY(!local.webView());
        QVERIFY(!local.openExternal());
        // Still the one link from the first tile, so the refused call returned false and also sent
        // nothing on.
        QCOMPARE(sink.urls.size(), 1);
        local.copyUrl();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("file:///etc/passwd"));
        // The handlers are global to the process, so they are removed while the recorder still
        // exists, before later tests run.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // ---- Chat row and source icons -----------------------------------------------------------

    void chatRow()
    {
        int taps = 0;
        // A fixed clock keeps the expected text the same whatever day the test runs. The row's
        // time lies ten days earlier, far enough back to be shown as day and month.
        const QDateTime now(QDate(2026, 3, 15), QTime(10, 0));
        CleanChatListItem bare(
            QStringLiteral("Weekly plan"), std::nullopt, QStringLiteral("assets/icons/conversation.svg"),
            [&taps] { ++taps; }, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        bare.setClock([now] { return now; });
        QCOMPARE(bare.timeText(), QStringLiteral("05 Mar"));
        QVERIFY(!bare.showsPreview());
        // An empty string has to count as no preview, just like nullopt in the row above.
        CleanChatListItem empty(QStringLiteral("t"), QString(), QStringLiteral("assets/icons/conversation.svg"), {},
                                now);
        QVERIFY(!empty.showsPreview());
        CleanChatListItem full(QStringLiteral("t"), QStringLiteral("Last message"),
                               QStringLiteral("assets/icons/conversation.svg"), {}, now);
        QVERIFY(full.showsPreview());
        QCOMPARE(full.previewText()->maxLines(), 2);
        // Both are measured at the same width, so the extra height comes from the preview.
        QVERIFY(full.heightForWidth(480) > bare.heightForWidth(480));
        bare.resize(480, bare.heightForWidth(480));
        bare.show();
        QTest::mouseClick(&bare, Qt::LeftButton, {}, QPoint(300, 30));
        QCOMPARE(taps, 1);
    }

    void sourceIcons_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("asset");
        QTest::newRow("user") << int(ConversationSource::userInitiated) << "assets/icons/conversation.svg";
        QTest::newRow("event") << int(ConversationSource::newEvent) << "assets/icons/calendar.svg";
        QTest::newRow("youtube") << int(ConversationSource::newYoutubeVideo) << "assets/icons/youtube.svg";
        QTest::newRow("news") << int(ConversationSource::newNews) << "assets/icons/news.svg";
        // An empty expected name stands for a source that has no icon.
        QTest::newRow("proposal") << int(ConversationSource::contentProposal) << QString();
        QTest::newRow("others") << int(ConversationSource::others) << QString();
    }
    void sourceIcons()
    {
        QFETCH(int, source);
        QFETCH(QString, asset);
        const auto result = ConversationSourceUtils::assetFor(ConversationSource(source));
        QCOMPARE(result.value_or(QString()), asset);
        // value_or() turns a missing icon and an empty name into the same string, so this check
        // makes sure that sources without an icon return nullopt.
        QCOMPARE(result.has_value(), !asset.isEmpty());
    }
};

#include "tst_kit_forms.moc"

// Written by hand because two suites share one executable. Both run even if the first fails, and
// the exit status is zero only if both return zero.
int main(int argc, char **argv)
{
    // Widgets cannot be created without a QApplication, so it comes first and outlives both
    // suites.
    QApplication app(argc, argv);
    int status = 0;
    {
        // The inner scope destroys this suite before the next one starts.
        KitFormsTest test;
        // qExec() returns the number of failed tests. OR-ing keeps a failure visible, since 2 from
        // one suite and 0 from the other still give 2.
        status |= QTest::qExec(&test, argc, argv);
    }
    status |= runKitFormsOverlaysTest(argc, argv);
    return status;
}
