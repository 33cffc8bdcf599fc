/*
 * Checks the elegant widgets of the kit (tone chips, stat tiles, cards, buttons and the popup
 * menu) by building real widgets, sending them synthetic mouse, key and accessibility events, and
 * comparing colours, sizes, focus and callback counts. The tests start in light mode because
 * init() resets it, and those that need dark mode switch it on themselves. Most popup tests go
 * through PopupFixture, which opens a menu from an anchor button in a window with an overlay host
 * and records the reported values. A slot ending in _data supplies the rows for the test of the
 * same name.
 */
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_stat_tile.h"
#include "kit/elegant_stats_row.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "platform/overlay_host.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using solmek::test::accessible;
using solmek::test::drainEvents;
using solmek::test::setDarkMode;

// Lets QtTest store the enum in a data column, which placement_data() and its QFETCH need.
Q_DECLARE_METATYPE(solmek::PopupAlign)

namespace {

// Reads 0xAARRGGBB with its alpha. The plain QColor(QRgb) constructor would ignore the alpha, so a
// tint such as 0x2E000000 would compare as opaque black.
QColor rgba(QRgb v) { return QColor::fromRgba(v); }

// A window with an overlay host and one anchor button near the top-left.
struct PopupFixture {
    QWidget window;
    // Owned by the window as its Qt parent, so the fixture never deletes it.
    TextActionButton *anchor = nullptr;
    // Collects values in the order the menu reports them, across all menus opened from this
    // fixture.
    QList<QVariant> chosen;

    explicit PopupFixture(QSize size = QSize(480, 400), QPoint anchorAt = QPoint(24, 24))
    {
        window.resize(size);
        // The empty callback matters: the kit's buttons count as disabled when they have no
        // action.
        anchor = new TextActionButton(
            QStringLiteral("Status"), [] {}, &window);
        anchor->move(anchorAt);
        anchor->resize(anchor->sizeHint());
        // The host has to be there before open(), and the window has to be shown, since a menu on
        // an anchor that is not shown comes back already dismissed.
        OverlayHost::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Row i carries the int i as its value and "Item i" as its label, so a click on row 1 reports
    // 1. Rows start enabled and unselected, and tests change single fields afterwards.
    static QList<ElegantPopupItem> items(int n = 3)
    {
        QList<ElegantPopupItem> list;
        for (int i = 0; i < n; ++i)
            list.append({i, QStringLiteral("Item %1").arg(i), 0, {}, true, false, false});
        return list;
    }

    // The callback captures the fixture, so the fixture must live as long as the menu can still
    // report a choice.
    ElegantPopupHandle open(QList<ElegantPopupItem> list = items(), ElegantPopupOptions options = {})
    {
        return showElegantPopup(
            anchor, list, [this](const QVariant &v) { chosen.append(v); }, options);
    }

    // Gives null when the window holds no menu. The tests that close a menu drain events before
    // they expect null here.
    ElegantPopupMenu *menu() const { return window.findChild<ElegantPopupMenu *>(); }
    // The entry lies over the page, so tests send it the clicks that fall outside the menu box.
    OverlayEntry *entry() const
    {
        OverlayHost *host = OverlayHost::of(&window);
        return host ? host->topEntry() : nullptr;
    }
};

} // namespace

// QtTest runs initTestCase() once, then the tests in the order they are declared, with init()
// before each test and before each data row.
class KitElegantTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Size hints depend on the font, so the app fonts are loaded before the first widget is
        // measured.
        AppFonts::ensureLoaded();
        // Switches accessibility on by hand, so the interfaces can be tested with no screen reader
        // running.
        QAccessible::setActive(true);
    }
    // The mode is shared by all tests and some of them end in dark mode, so it is reset here
    // rather than by the test that changed it.
    void init() { setDarkMode(false); }

    // ---- Tones and surfaces ------------------------------------------------------------------

    void toneColoursAreFixedInBothModes()
    {
        // Ends with dark mode on, which the next init() undoes.
        for (bool dark : {false, true}) {
            setDarkMode(dark);
            QCOMPARE(elegantToneColor(ElegantTone::critical), rgba(0xFFD9534F));
            QCOMPARE(elegantToneColor(ElegantTone::warning), rgba(0xFFD97548));
            QCOMPARE(elegantToneColor(ElegantTone::success), rgba(0xFF2D8B3D));
            QCOMPARE(elegantToneColor(ElegantTone::info), rgba(0xFF0078D4));
            QCOMPARE(elegantToneColor(ElegantTone::neutral), rgba(0xFF6B7280));
        }
    }

    void chipsFollowToneAndSolidFlag()
    {
        ElegantToneChip neutral(QStringLiteral("A"), ElegantTone::neutral);
        ElegantToneChip warning(QStringLiteral("A"), ElegantTone::warning);
        // Neutral has its own grey: a neutral chip is not taken for a warning.
        QVERIFY(neutral.fillColor() != warning.fillColor());
        QVERIFY(neutral.textColor() != warning.textColor());
        // A chip that is not solid is filled with its tone at 12 percent alpha; the solid form
        // below uses the opaque tone with white text.
        QCOMPARE(neutral.fillColor(), withAlpha(rgba(0xFF6B7280), 0.12));
        // Changes the existing chip, so the colours have to be worked out from the current flag
        // and not kept from construction.
        neutral.setSolid(true);
        QCOMPARE(neutral.fillColor(), rgba(0xFF6B7280));
        QCOMPARE(neutral.textColor(), QColor(Qt::white));
        // The whole label fits at its size hint.
        ElegantToneChip info(QStringLiteral("INFO"), ElegantTone::info, true);
        // Takes 16 px off the hint for the space beside the label. A label 30 px wide therefore
        // needs a hint of at least 46.
        QVERIFY(info.sizeHint().width() - 16 >= QFontMetricsF(info.font()).horizontalAdvance(QStringLiteral("INFO")));
    }

    void statTileDrawsNeutralInPrimaryText()
    {
        QWidget host;
        auto *neutral = new ElegantStatTile(QStringLiteral("12"), QStringLiteral("Open"), ElegantTone::neutral, &host);
        auto *critical = new ElegantStatTile(QStringLiteral("2"), QStringLiteral("Late"), ElegantTone::critical, &host);
        QCOMPARE(neutral->valueColor(), rgba(0xFF1A1A1A));
        QCOMPARE(critical->valueColor(), rgba(0xFFD9534F));
        QCOMPARE(neutral->labelLabel()->textColor(), rgba(0xFF555B64));
        // The tiles were built in light mode and are read again after the switch, so a colour
        // stored at construction would fail here. Only the critical tone keeps its value.
        setDarkMode(true);
        QCOMPARE(neutral->valueColor(), rgba(0xFFB8B8B8));
        QCOMPARE(neutral->labelLabel()->textColor(), rgba(0xFFA3A3A3));
        QCOMPARE(critical->valueColor(), rgba(0xFFD9534F));
    }

    void cardElevationsAndAccent()
    {
        ElegantCard card;
        card.setElevation(ElegantElevation::flat);
        QVERIFY(card.shadows().isEmpty());
        card.setElevation(ElegantElevation::standard);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(card.shadows(), (ShadowList{{withAlpha(Qt::black, 0.05), {0, 1}, 6, 0}}));
        card.setElevation(ElegantElevation::lifted);
        QCOMPARE(card.shadows(), (ShadowList{{withAlpha(Qt::black, 0.09), {0, 3}, 14, 0}}));
        // A plain card has no accent at all, while an advisory card takes the colour of its tone.
        QVERIFY(!card.accentColor());

        ElegantAdvisoryCard advisory(QStringLiteral("Note"), QStringLiteral("Text"), ElegantTone::success);
        QCOMPARE(advisory.accentColor().value(), rgba(0xFF2D8B3D));
        QVERIFY(advisory.chip()->isSolid());
        QCOMPARE(advisory.elevation(), ElegantElevation::standard);

        // The card is as tall as its lines at its width: one line when wide, more when narrow.
        ElegantAdvisoryCard wrapping(QStringLiteral("Now"),
                                     QStringLiteral("Open the second till while the queue is this long."),
                                     ElegantTone::critical);
        QVERIFY(wrapping.hasHeightForWidth());
        const int line = wrapping.chip()->sizeHint().height();
        // The chip's height stands for one line and 34 px are allowed around it, so with a chip of
        // 20 px the wide card must stay below 54.
        QVERIFY(wrapping.heightForWidth(900) < line + 2 * 12 + 10);
        // At 200 px the text has to wrap far enough to add more than one chip height to the card.
        QVERIFY(wrapping.heightForWidth(200) > wrapping.heightForWidth(900) + line);
    }

    void cardShadowFollowsTheCard()
    {
        QWidget parent;
        parent.resize(300, 200);
        auto *card = new ElegantCard(new QLabel(QStringLiteral("x")), QMargins(16, 16, 16, 16),
                                     ElegantElevation::lifted, &parent);
        card->setGeometry(40, 40, 100, 60);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QWidget *shadow = nullptr;
        // The shadow is a sibling of the card, not a child, so it is the parent's other direct
        // child. A recursive search would also find the label inside the card.
        for (auto *w : parent.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w != card)
                shadow = w;
        }
        QVERIFY(shadow);
        QVERIFY(shadow->isVisible());
        // The shadow widget must cover at least the card's own rectangle, or the blur would be cut
        // off at the card's edges.
        QVERIFY(shadow->geometry().contains(card->geometry()));
        card->setElevation(ElegantElevation::flat);
        // Going flat hides the shadow but does not have to destroy it, so its lifetime is checked
        // separately below.
        QVERIFY(!shadow->isVisible());
        // QPointer turns null when the widget is destroyed, which makes the check after the delete
        // possible without touching freed memory.
        QPointer<QWidget> guard(shadow);
        delete card;
        // No event loop runs at this point, so pending deleteLater() calls are carried out by
        // hand. A shadow that outlived its card would stay painted on the parent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    void statsRowSharesWidthEqually()
    {
        // A single tile has no gap beside it and takes the full 400 px.
        ElegantStatsRow one({new ElegantStatTile(QStringLiteral("1"), QStringLiteral("a"))});
        one.resize(400, 100);
        one.show();
        QVERIFY(QTest::qWaitForWindowExposed(&one));
        QCOMPARE(one.findChild<ElegantStatTile *>()->width(), 400);

        // The labels differ greatly in length, so the widths would come out unequal if the row
        // followed the size hints.
        ElegantStatsRow three({new ElegantStatTile(QStringLiteral("1"), QStringLiteral("a")),
                               new ElegantStatTile(QStringLiteral("1000000"), QStringLiteral("a much longer label")),
                               new ElegantStatTile(QStringLiteral("1"), QStringLiteral("b"))});
        // 416 is three tiles plus two gaps of 8, which leaves 400 px for the tiles.
        three.resize(416, 100);
        three.show();
        QVERIFY(QTest::qWaitForWindowExposed(&three));
        const auto tiles = three.findChildren<ElegantStatTile *>();
        QCOMPARE(tiles.size(), 3);
        int total = 0;
        for (auto *t : tiles) {
            // 400 / 3 is 133 in whole pixels, so a tile may be 133 or 134 wide. The sum below
            // makes sure the odd pixel is handed out and not lost.
            QVERIFY(std::abs(t->width() - 400 / 3) <= 1);
            total += t->width();
        }
        QCOMPARE(total, 400);
        // right() is the last pixel inside the tile, hence the extra 1: a tile at 0 that is 133
        // wide ends at 132, the next starts at 141, and the gap is 8.
        QCOMPARE(tiles[1]->x() - tiles[0]->geometry().right() - 1, 8);
    }

    // ---- Buttons -------------------------------------------------------------------------------

    void primaryButtonStates()
    {
        // No callback is given, and that alone makes the button disabled.
        PrimaryButton disabled(QStringLiteral("Go"));
        QVERIFY(!disabled.isEnabled());
        QCOMPARE(disabled.targetOverlay(), QColor(Qt::transparent));
        QCOMPARE(disabled.cursor().shape(), Qt::ForbiddenCursor);
        QCOMPARE(disabled.sizeHint().height(), 44);

        int presses = 0;
        QWidget window;
        auto *button = new PrimaryButton(
            QStringLiteral("Go"), [&] { ++presses; }, &window);
        button->resize(button->sizeHint());
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        // The hint is 48 px plus the label, and "Go" has to be narrower than 40.
        QVERIFY(button->sizeHint().width() > 48 && button->sizeHint().width() < 48 + 40);

        // Only presses, so the state between press and release can be read.
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(button->isPressed());
        // Alpha 0x2E is 46 of 255, so the pressed overlay is black at about 18 percent.
        QCOMPARE(button->targetOverlay(), rgba(0x2E000000));
        // Moving off and releasing clears the press and runs nothing.
        QMouseEvent move(QEvent::MouseMove, QPointF(-20, -20), button->mapToGlobal(QPointF(-20, -20)), Qt::NoButton,
                         Qt::LeftButton, {});
        // The event is built by hand to say that the left button is still held while the pointer
        // is outside, as in a drag off the button.
        QCoreApplication::sendEvent(button, &move);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
        // Synthetic mouse events do not move a real pointer across the edge, so the Leave that
        // ends hovering is sent explicitly.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QVERIFY(!button->isPressed());
        QVERIFY(!button->isHovered());
        QCOMPARE(button->targetOverlay(), QColor(Qt::transparent));
        QCOMPARE(presses, 0);

        // The abandoned press must not block the next one: a full click inside still runs the
        // action once.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(presses, 1);

        // Disabled and enabled again before the fade's first frame: the fill ends on the gradient
        // (white label), not grey.
        const QColor onGradient = button->labelColor();
        // The two calls follow each other with no event handling between them, so the fade has to
        // settle on the last state and not on the one it started towards.
        button->setEnabled(false);
        button->setEnabled(true);
        QTest::qWait(300); // past the 120 ms fade
        QCOMPARE(button->labelColor(), onGradient);
    }

    void textActionFills()
    {
        TextActionButton plain(QStringLiteral("Cancel"), [] {});
        QCOMPARE(plain.pressedFill(), rgba(0x266A3D94));
        QCOMPARE(plain.hoverFill(), rgba(0x1A3D4A94));
        // At rest nothing is filled; the hover and pressed fills show only in their states.
        QCOMPARE(plain.currentFill(), QColor(Qt::transparent));
        plain.setPressedFill(rgba(0x40FF0000));
        plain.setHoverFill(rgba(0x2000FF00));
        QCOMPARE(plain.pressedFill(), rgba(0x40FF0000));
        QCOMPARE(plain.hoverFill(), rgba(0x2000FF00));
        // setDown() puts the button in its pressed state without a mouse event, which is enough
        // for currentFill() to change.
        plain.setDown(true);
        QCOMPARE(plain.currentFill(), rgba(0x40FF0000));

        TextActionButton disabled(QStringLiteral("Back"));
        // With no callback the button is disabled, and that wins over being down: no fill is
        // shown.
        disabled.setDown(true);
        QCOMPARE(disabled.currentFill(), QColor(Qt::transparent));
        QVERIFY(!disabled.isHovered());
    }

    void cleanButtonVariants()
    {
        CleanButton outline(
            QStringLiteral("A"), [] {}, CleanButtonVariant::outline);
        QCOMPARE(outline.borderColor().value(), rgba(0xFF1A1A1A));
        // The outline button already exists, so both its border and its content have to follow the
        // switch.
        setDarkMode(true);
        QCOMPARE(outline.borderColor().value(), rgba(0xFFB8B8B8));
        QCOMPARE(outline.contentColor(), rgba(0xFFB8B8B8));
        // From here on the buttons are built in dark mode, so the border expected for the
        // secondary variant is its dark value.
        CleanButton primary(
            QStringLiteral("A"), [] {}, CleanButtonVariant::primary);
        QCOMPARE(primary.contentColor(), QColor(Qt::white));
        QCOMPARE(primary.shadows().size(), 2);
        CleanButton secondary(
            QStringLiteral("A"), [] {}, CleanButtonVariant::secondary);
        QCOMPARE(secondary.borderColor().value(), rgba(0xFF3C3C3C));
        CleanButton ghost(
            QStringLiteral("A"), [] {}, CleanButtonVariant::ghost);
        // The border colour is optional, and ghost leaves it empty instead of using a transparent
        // colour.
        QVERIFY(!ghost.borderColor());
        QVERIFY(ghost.shadows().isEmpty());
    }

    void cleanButtonLoadingIgnoresTaps()
    {
        int presses = 0;
        QWidget window;
        auto *button = new CleanButton(
            QStringLiteral("Save"), [&] { ++presses; }, CleanButtonVariant::primary, &window);
        button->resize(200, 56);
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->targetOpacity(), 1.0);
        // Loading disables the button but keeps its callback, so the action works again as soon as
        // loading ends.
        button->setLoading(true);
        QVERIFY(!button->isEnabled());
        // The target opacity changes at once, while the painted one gets there by animation.
        QCOMPARE(button->targetOpacity(), 0.38);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(presses, 0);
        // Handles events and compares again until the fade has reached its end value or the wait
        // times out.
        QTRY_COMPARE(button->paintedOpacity(), 0.38);
        button->setLoading(false);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(presses, 1);
    }

    void keyboardActivatesFocusedButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        // Three kinds with two keys each give six rows. Kind 0 is the primary button, 1 the text
        // action and 2 the clean button.
        for (int kind = 0; kind < 3; ++kind) {
            QTest::addRow("kind %d space", kind) << kind << int(Qt::Key_Space);
            QTest::addRow("kind %d enter", kind) << kind << int(Qt::Key_Return);
        }
    }

    void keyboardActivatesFocusedButton()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        int presses = 0;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new TextActionButton(QStringLiteral("Before"), [] {});
        // The shared base type lets the rest of the test treat the three kinds alike.
        ElegantButtonBase *button = nullptr;
        auto action = [&] { ++presses; };
        if (kind == 0)
            button = new PrimaryButton(QStringLiteral("Go"), action);
        else if (kind == 1)
            button = new TextActionButton(QStringLiteral("Go"), action);
        else
            button = new CleanButton(QStringLiteral("Go"), action);
        // Stands between the tested button and the last one, so Tab can reach the last one only by
        // skipping it.
        auto *disabled = new PrimaryButton(QStringLiteral("Off"));
        auto *after = new TextActionButton(QStringLiteral("After"), [] {});
        layout->addWidget(before);
        layout->addWidget(button);
        layout->addWidget(disabled);
        layout->addWidget(after);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Keyboard focus needs an active window; a window that is merely visible may not have it.
        window.activateWindow();
        before->setFocus(Qt::OtherFocusReason);
        // Focus given for another reason than the keyboard must not show the ring.
        QVERIFY(!before->showsFocusRing());

        // Tab walks in visual order and skips the disabled button.
        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        QVERIFY(button->showsFocusRing());
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(presses, 1);
        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY(after->hasFocus());
        // Going backwards has to skip the disabled button as well.
        QTest::keyClick(&window, Qt::Key_Backtab);
        QVERIFY(button->hasFocus());
    }

    // The ring that keyboard focus shows goes with a mouse press, on the kit's plain and
    // elegant buttons alike; focus stays.
    void mousePressHidesTheFocusRing_data()
    {
        QTest::addColumn<bool>("elegant");
        QTest::newRow("glyph button") << false;
        QTest::newRow("primary button") << true;
    }

    void mousePressHidesTheFocusRing()
    {
        QFETCH(bool, elegant);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new TextActionButton(QStringLiteral("Before"), [] {});
        // The cast gives both branches of the conditional a common type; two unrelated derived
        // pointers would not compile.
        KitButton *button = elegant ? static_cast<KitButton *>(new PrimaryButton(QStringLiteral("Go"), [] {}))
                                    : new GlyphButton(0, QStringLiteral("Go"));
        layout->addWidget(before);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        // Waits until the window is active and not just exposed, since the checks below depend on
        // real focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus is put elsewhere first, so the next call is a real change that carries the Tab
        // reason. Setting focus where it already is would send no event.
        before->setFocus(Qt::OtherFocusReason);
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->showsFocusRing());
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(button->hasFocus());
        QVERIFY(!button->showsFocusRing());
        // The release must not bring the ring back while the button keeps its focus.
        QTest::mouseRelease(button, Qt::LeftButton);
        QVERIFY(!button->showsFocusRing());
    }

    void accessibilityOfButtonsAndCards()
    {
        PrimaryButton primary(QStringLiteral("Continue"), [] {});
        QAccessibleInterface *a = accessible(&primary);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Continue"));
        QVERIFY(!a->state().disabled);

        // A button without an action also tells assistive tools that it is disabled.
        PrimaryButton off(QStringLiteral("Send"));
        QVERIFY(accessible(&off)->state().disabled);

        TextActionButton close;
        // Sets the action after construction, the other way to give a button its callback.
        close.setOnPressed([] {});
        // A glyph has no text to read out, so the second argument becomes the accessible name.
        close.setGlyph(Glyph::x, QStringLiteral("Close"));
        QCOMPARE(accessible(&close)->role(), QAccessible::Button);
        QCOMPARE(accessible(&close)->text(QAccessible::Name), QStringLiteral("Close"));

        CleanButton clean(
            QStringLiteral("Save"), [] {}, CleanButtonVariant::outline);
        QCOMPARE(accessible(&clean)->text(QAccessible::Name), QStringLiteral("Save"));

        // Without a tap action a card is only a pane; with one it is announced as a button, and
        // its name comes from the label inside.
        ElegantCard plain(new QLabel(QStringLiteral("Info")), QMargins());
        QCOMPARE(accessible(&plain)->role(), QAccessible::Pane);
        int taps = 0;
        ElegantCard acting(new QLabel(QStringLiteral("Open report")), QMargins());
        acting.setOnTap([&] { ++taps; });
        QAccessibleInterface *card = accessible(&acting);
        QCOMPARE(card->role(), QAccessible::Button);
        QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Open report"));
        // Presses the card the way a screen reader does, which has to run the same callback as a
        // click.
        card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps, 1);
    }

    void actingCardKeyboardAndMouse()
    {
        int taps = 0;
        QWidget window;
        auto *card = new ElegantCard(new QLabel(QStringLiteral("Row")), QMargins(8, 8, 8, 8),
                                     ElegantElevation::standard, &window);
        card->setGeometry(10, 10, 200, 60);
        card->setOnTap([&] { ++taps; });
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An acting card takes focus by Tab and by click, as a button would.
        QCOMPARE(card->focusPolicy(), Qt::StrongFocus);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(100, 30));
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Space);
        // Key_Enter is the keypad key and differs from the Key_Return used in the button tests.
        QTest::keyClick(card, Qt::Key_Enter);
        // One click, one Space and one Enter make three taps.
        QCOMPARE(taps, 3);
        // An empty callback turns the card back into a plain one, so the next click must leave the
        // count at 3.
        card->setOnTap({});
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(100, 30));
        QCOMPARE(taps, 3);
    }

    // ---- Popup menu ------------------------------------------------------------------------------

    void placement_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("width");
        QTest::addColumn<PopupAlign>("align");
        QTest::addColumn<int>("estimate");
        QTest::addColumn<QRect>("expected");

        const QSize area(800, 600);
        // Left edges line up at 100, and the top is 100 + 30 for the anchor plus a gap of 4, so
        // 134.
        QTest::newRow("start fits") << QRect(100, 100, 80, 30) << area << 240 << PopupAlign::start << 124
                                    << QRect(100, 134, 240, 124);
        // Right edges line up: 500 + 80 - 240 = 340.
        QTest::newRow("end fits") << QRect(500, 100, 80, 30) << area << 240 << PopupAlign::end << 124
                                  << QRect(340, 134, 240, 124);
        // The anchor's middle is at 350, and half of 200 to its left gives 250.
        QTest::newRow("center") << QRect(300, 100, 100, 30) << area << 200 << PopupAlign::center << 124
                                << QRect(250, 134, 200, 124);
        // From 700 the menu would end at 940, beyond 800, so it lines up with the anchor's right
        // edge: 780 - 240 = 540.
        QTest::newRow("start flips to end near right edge")
            << QRect(700, 100, 80, 30) << area << 240 << PopupAlign::start << 124 << QRect(540, 134, 240, 124);
        // Lining up on the right would start at 90 - 240 = -150, so the menu starts at the
        // anchor's left edge, 10.
        QTest::newRow("end flips to start near left edge")
            << QRect(10, 100, 80, 30) << area << 240 << PopupAlign::end << 124 << QRect(10, 134, 240, 124);
        // Start would end at 620 and end would reach 500, both beyond 400. The menu is pushed back
        // to 400 - 320 - 8 = 72.
        QTest::newRow("neither fits: clamped 8 from the edge") << QRect(300, 100, 200, 30) << QSize(400, 600) << 320
                                                               << PopupAlign::start << 124 << QRect(72, 134, 320, 124);
        // Below the anchor only 600 - 530 - 4 - 8 = 58 px are left for a menu of 124, so its
        // bottom goes 4 px above the anchor: 500 - 4 - 124 = 372.
        QTest::newRow("opens upwards when more room above")
            << QRect(100, 500, 80, 30) << area << 240 << PopupAlign::start << 124 << QRect(100, 372, 240, 124);
        // 600 px fit nowhere and there is more room above. The box runs from 8 to 300 - 4 = 296,
        // which gives a height of 288.
        QTest::newRow("upwards never above 8, capped above anchor")
            << QRect(100, 300, 80, 30) << QSize(800, 340) << 240 << PopupAlign::start << 600 << QRect(100, 8, 240, 288);
        // Above there are only 40 - 4 - 8 = 28 px, so it opens downwards at 74 and is cut to 300 -
        // 8 - 74 = 218.
        QTest::newRow("downwards capped to the window")
            << QRect(100, 40, 80, 30) << QSize(800, 300) << 240 << PopupAlign::start << 600 << QRect(100, 74, 240, 218);
        // The width shrinks to the window less 8 px on either side: 200 - 16 = 184, starting at 8.
        QTest::newRow("window narrower than the menu")
            << QRect(20, 40, 80, 30) << QSize(200, 600) << 240 << PopupAlign::start << 100 << QRect(8, 74, 184, 100);
    }

    void placement()
    {
        QFETCH(QRect, anchor);
        QFETCH(QSize, area);
        QFETCH(int, width);
        QFETCH(PopupAlign, align);
        QFETCH(int, estimate);
        QFETCH(QRect, expected);
        // placeBox() is static and works on plain numbers, so the geometry is tested without a
        // window or a screen.
        QCOMPARE(ElegantPopupMenu::placeBox(anchor, area, width, align, estimate), expected);
    }

    void estimateUsesRowHeight()
    {
        // 36 px per row plus 12 px of fixed space gives 156 for four rows.
        QCOMPARE(ElegantPopupMenu::estimateHeight(4, 0, false), 4 * 36 + 12);
        // Two rows give 84, the header adds 40 and the flag 1 more, so 125. With no rows and the
        // flag off, the next line leaves 40 + 12 = 52.
        QCOMPARE(ElegantPopupMenu::estimateHeight(2, 40, true), 2 * 36 + 12 + 41);
        QCOMPARE(ElegantPopupMenu::estimateHeight(0, 40, false), 52);
    }

    void choiceClosesAndReports()
    {
        PopupFixture f;
        ElegantPopupHandle handle = f.open();
        QVERIFY(!handle.isDismissed());
        ElegantPopupMenu *menu = f.menu();
        QVERIFY(menu);
        QCOMPARE(menu->rows().size(), 3);
        QCOMPARE(menu->boxRect().width(), 240);
        // Opens below the anchor, 4 px under it.
        const QRect box = menu->boxRect().translated(menu->mapTo(&f.window, QPoint(0, 0)));
        // bottom() is the last pixel inside the anchor, so 1 is added to get its edge before the
        // gap of 4.
        QCOMPARE(box.top(), f.anchor->geometry().bottom() + 1 + 4);
        QCOMPARE(box.left(), f.anchor->x());
        // Three rows fit in this window, so the box has its full height of 120 with nothing
        // capped.
        QCOMPARE(box.height(), 3 * 36 + 12);

        QTest::mouseClick(menu->rows().at(1), Qt::LeftButton);
        QCOMPARE(f.chosen, (QList<QVariant>{1}));
        // The handle has to report the close at once, before events are drained; the widget itself
        // may go away later.
        QVERIFY(handle.isDismissed());
        drainEvents();
        QVERIFY(!f.menu());
        handle.dismiss(); // nothing left to close
        handle.dismiss();
    }

    void everyClosePathAllowsReopen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("choice") << QStringLiteral("choice");
        QTest::newRow("outside tap") << QStringLiteral("outside");
        QTest::newRow("escape") << QStringLiteral("escape");
        QTest::newRow("back key") << QStringLiteral("back");
        QTest::newRow("back mouse button") << QStringLiteral("backButton");
        QTest::newRow("dismiss") << QStringLiteral("dismiss");
    }

    void everyClosePathAllowsReopen()
    {
        QFETCH(QString, path);
        PopupFixture f;
        // The second round shows that the close path left nothing behind that would stop the menu
        // from opening again.
        for (int round = 0; round < 2; ++round) {
            ElegantPopupHandle handle = f.open();
            QVERIFY(!handle.isDismissed());
            OverlayEntry *entry = f.entry();
            QVERIFY(entry);
            if (path == QLatin1String("choice")) {
                QTest::mouseClick(f.menu()->rows().at(0), Qt::LeftButton);
            } else if (path == QLatin1String("outside")) {
                // The box starts at the anchor's x of 24 and is 240 wide, so it ends at 264 and x
                // = 400 lies outside it.
                QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(400, 350));
            } else if (path == QLatin1String("escape")) {
                // Sent to the focused widget, as a real key would be, or to the entry if nothing
                // has focus.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : entry, Qt::Key_Escape);
            } else if (path == QLatin1String("back")) {
                QTest::keyClick(entry, Qt::Key_Back);
            } else if (path == QLatin1String("backButton")) {
                // A press alone has to close the menu; no release follows.
                QTest::mousePress(entry, Qt::BackButton, {}, QPoint(400, 350));
            } else {
                handle.dismiss();
            }
            // The page's toggle rule: open again when the handle is dismissed.
            QVERIFY2(handle.isDismissed(), qPrintable(path));
            drainEvents();
            QVERIFY(!f.menu());
        }
        // The list grows over both rounds, so the choice path leaves two values and the other
        // paths leave none.
        QCOMPARE(f.chosen.size(), path == QLatin1String("choice") ? 2 : 0);
    }

    void outsideTapDoesNotReachThePage()
    {
        PopupFixture f;
        int pagePresses = 0;
        auto *pageButton = new PrimaryButton(
            QStringLiteral("Page"), [&] { ++pagePresses; }, &f.window);
        // Covers x 300 to 420 and y 300 to 344, so the click at 360, 322 is aimed at its centre.
        pageButton->setGeometry(300, 300, 120, 44);
        pageButton->show();
        ElegantPopupHandle handle = f.open();
        // QTest delivers the click straight to the entry, so a page press could only come from the
        // entry passing it on.
        QTest::mouseClick(f.entry(), Qt::LeftButton, {}, QPoint(360, 322));
        QVERIFY(handle.isDismissed());
        QCOMPARE(pagePresses, 0);
    }

    void disabledRowAndMultiSelect()
    {
        PopupFixture f;
        QList<ElegantPopupItem> list = PopupFixture::items(3);
        list[0].enabled = false;
        list[2].selected = true;
        ElegantPopupOptions options;
        options.multiSelect = true;
        options.dismissOnSelect = true; // no effect with multiSelect
        ElegantPopupHandle handle = f.open(list, options);
        ElegantPopupMenu *menu = f.menu();
        // The selection given in the items is in place before the first click.
        QCOMPARE(menu->selectedValues(), (QList<QVariant>{2}));

        ElegantPopupMenuRow *disabled = menu->rows().at(0);
        QVERIFY(!disabled->isEnabled());
        QCOMPARE(disabled->labelColor(), rgba(0xFF636A74));
        // A click on a disabled row neither reports a value nor closes the menu.
        QTest::mouseClick(disabled, Qt::LeftButton);
        QVERIFY(f.chosen.isEmpty());
        QVERIFY(!handle.isDismissed());

        QTest::mouseClick(menu->rows().at(1), Qt::LeftButton);
        QTest::mouseClick(menu->rows().at(2), Qt::LeftButton);
        // Row 1 was switched on and row 2 off, yet both are reported: the callback tells which row
        // was toggled, not its new state.
        QCOMPARE(f.chosen, (QList<QVariant>{1, 2}));
        QVERIFY(!handle.isDismissed());
        QVERIFY(menu->rows().at(1)->isSelected());
        QVERIFY(!menu->rows().at(2)->isSelected());
        QCOMPARE(menu->rows().at(1)->labelWeight(), 600);
        QCOMPARE(menu->rows().at(1)->labelColor(), rgba(0xFF3D4A94));
    }

    void rowColours()
    {
        setDarkMode(true);
        PopupFixture f;
        QList<ElegantPopupItem> list = PopupFixture::items(4);
        list[1].destructive = true;
        list[2].selected = true;
        list[2].destructive = true; // selected wins over destructive
        list[3].enabled = false;
        list[3].selected = true; // disabled wins, the mark still shows
        f.open(list);
        const auto rows = f.menu()->rows();
        // The plain row gives the base colours; the other rows show that disabled wins over
        // selected and selected over destructive.
        QCOMPARE(rows[0]->labelColor(), rgba(0xFFB8B8B8));
        QCOMPARE(rows[0]->iconColor(), rgba(0xFFA3A3A3));
        QCOMPARE(rows[1]->labelColor(), rgba(0xFFE8A33D));
        QCOMPARE(rows[2]->labelColor(), rgba(0xFFDDA891)); // the accent as it reads on the dark card
        QCOMPARE(rows[3]->labelColor(), rgba(0xFFA3A3A3));
        QVERIFY(rows[3]->isSelected());
        QCOMPARE(rows[3]->labelWeight(), 600);
    }

    void headerOnlyPanelHasNoDivider()
    {
        PopupFixture f;
        ElegantPopupOptions options;
        options.header = new QLabel(QStringLiteral("Filters"));
        // An empty item list still opens a panel when there is a header to show.
        f.open({}, options);
        QVERIFY(f.menu());
        QVERIFY(f.menu()->header());
        QVERIFY(!f.menu()->hasDivider());
        QVERIFY(f.menu()->rows().isEmpty());

        // A second fixture has its own window and host, so the two open menus do not meet.
        PopupFixture g;
        ElegantPopupOptions withRows;
        withRows.header = new QLabel(QStringLiteral("Sort"));
        g.open(PopupFixture::items(2), withRows);
        QVERIFY(g.menu()->hasDivider());
    }

    void anchorNotShownGivesDismissedHandle()
    {
        PopupFixture f;
        // With no visible anchor there is no place to open, so the caller gets a handle that is
        // already dismissed, and dismissing it again does nothing.
        f.anchor->hide();
        ElegantPopupHandle handle = f.open();
        QVERIFY(handle.isDismissed());
        QVERIFY(!f.menu());
        handle.dismiss();
        // A default handle counts as dismissed too, so a page can keep one as a member and use the
        // same test before its first menu.
        QVERIFY(ElegantPopupHandle().isDismissed());
    }

    void tallMenuIsCappedAndScrolls()
    {
        // Thirty rows need 30 * 36 + 12 = 1092 px, far more than a window 260 px high can show.
        PopupFixture f(QSize(400, 260), QPoint(24, 24));
        ElegantPopupHandle handle = f.open(PopupFixture::items(30));
        ElegantPopupMenu *menu = f.menu();
        QVERIFY(menu);
        const QRect box = menu->boxRect().translated(menu->mapTo(&f.window, QPoint(0, 0)));
        QVERIFY2(box.bottom() < 260 - 8 + 1, qPrintable(QStringLiteral("bottom %1").arg(box.bottom())));
        QVERIFY(box.top() > f.anchor->geometry().bottom());
        // The scroll range is known only after layout has run, so this waits for it.
        QTRY_VERIFY(menu->scrollArea()->verticalScrollBar()->maximum() > 0);
        // The keyboard reaches rows below the fold.
        for (int i = 0; i < 29; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Focus starts on row 0, so 29 steps down end on row 29, the last one.
        QVERIFY(menu->rows().last()->hasFocus());
        // Moving focus has to scroll the row into view, or the keyboard user would lose sight of
        // it.
        QVERIFY(menu->scrollArea()->verticalScrollBar()->value() > 0);
        QTest::keyClick(menu->rows().last(), Qt::Key_Return);
        QCOMPARE(f.chosen, (QList<QVariant>{29}));
        QVERIFY(handle.isDismissed());
    }

    void keyboardInMenuAndFocusReturns()
    {
        PopupFixture f;
        // Gives the anchor focus before opening, so there is a place for focus to return to when
        // the menu closes.
        f.anchor->setFocus(Qt::TabFocusReason);
        QList<ElegantPopupItem> list = PopupFixture::items(3);
        list[1].enabled = false;
        ElegantPopupHandle handle = f.open(list);
        ElegantPopupMenu *menu = f.menu();
        // Opening moves focus to the first row, so the arrow keys work without a click.
        QVERIFY(menu->rows().at(0)->hasFocus());
        QTest::keyClick(menu->rows().at(0), Qt::Key_Down); // skips the disabled row
        QVERIFY(menu->rows().at(2)->hasFocus());
        QTest::keyClick(menu->rows().at(2), Qt::Key_Escape);
        QVERIFY(handle.isDismissed());
        QVERIFY(f.chosen.isEmpty());
        // Without this return, closing by Escape would leave a keyboard user with no place in the
        // page.
        QVERIFY(f.anchor->hasFocus());
    }

    void menuRowAccessibility()
    {
        PopupFixture f;
        QList<ElegantPopupItem> list = PopupFixture::items(3);
        list[1].selected = true;
        list[2].enabled = false;
        // The returned handle is dropped at once, and the last check relies on the menu staying
        // open without it.
        f.open(list);
        const auto rows = f.menu()->rows();
        QAccessibleInterface *first = accessible(rows[0]);
        QCOMPARE(first->role(), QAccessible::MenuItem);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Item 0"));
        QVERIFY(!first->state().checked);
        // The selected flag is exposed as the checked state, so the mark is not only visual.
        QVERIFY(accessible(rows[1])->state().checked);
        QVERIFY(accessible(rows[2])->state().disabled);
        // The accessible press goes the same way as a click and reports the row's value.
        first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.chosen, (QList<QVariant>{0}));
    }

    void typedValues()
    {
        PopupFixture f;
        QString picked;
        QList<ElegantPopupItem> list{{QStringLiteral("weekly"), QStringLiteral("Weekly"), 0, {}, true, false, false}};
        // The typed form turns the stored QVariant into a QString before the callback runs, so the
        // item values must be convertible to the type named here.
        showElegantPopup<QString>(f.anchor, list, [&](QString v) { picked = v; });
        QTest::mouseClick(f.menu()->rows().at(0), Qt::LeftButton);
        QCOMPARE(picked, QStringLiteral("weekly"));
    }
};

// Supplies main() with an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(KitElegantTest)
#include "tst_kit_elegant.moc"
