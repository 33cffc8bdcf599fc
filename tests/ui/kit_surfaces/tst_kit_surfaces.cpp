/*
 * Tests the kit's surface widgets by building them in small windows, driving them with real mouse,
 * key and accessibility events, and comparing geometry, state and painted pixels with fixed
 * numbers. The entity card tests share one fixture: a window with an overlay host, needed because
 * the card's overflow menu opens inside that window. Painting tests draw into a transparent image
 * and read single pixels, so they need no shown window. The colour mode is shared by the whole
 * process, so it goes back to light before each test. A test that expects focus or visibility has
 * to show its window first and wait for it.
 */
#include "kit/box_painter.h"
#include "kit/clean_container.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_hitl_card.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_shadow.h"
#include "kit/elided_text.h"
#include "kit/frame_coalescer.h"
#include "kit/glyph_button.h"
#include "kit/velsaron_card.h"
#include "platform/overlay_host.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using solmek::test::accessible;
using solmek::test::setDarkMode;

namespace {

// A shown window with an overlay host holding one entity card, 480 px wide.
struct CardFixture {
    // Owns everything in the fixture. The layout makes the card its child, so the raw pointer
    // below holds no ownership and stays valid only while the card lives.
    QWidget window;
    VelsaronCard *card = nullptr;

    // Leaves 24 px around the card, so in the 480 px window the card has 432 px to lay out in. The
    // stretch under it takes the spare height and keeps the card at its natural size.
    CardFixture()
    {
        window.resize(480, 420);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(24, 24, 24, 24);
        auto *leading = new QWidget;
        leading->setFixedSize(40, 40);
        card = new VelsaronCard(leading, QStringLiteral("District plan"));
        layout->addWidget(card);
        layout->addStretch();
        OverlayHost::install(&window);
    }

    // Waits for exposure and for activation, because QApplication::focusWidget() is null while no
    // window of the application is active and the keyboard tests depend on it. The result belongs
    // in a QVERIFY.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
    }

    // Searches the window's widget tree on each call, so the result is null once the menu is
    // deleted. Callers should ask again after anything that opens or closes it.
    ElegantPopupMenu *menu() const { return window.findChild<ElegantPopupMenu *>(); }
};

// Makes n buttons labelled from zero, "Action 0" to "Action n-1", without a parent; the card they
// are handed to shows them. All of them add to the same counter, so it tells that one ran but not
// which. The counter is held by pointer and must outlive any click.
QList<QWidget *> textActions(int n, int *runs = nullptr)
{
    QList<QWidget *> list;
    for (int i = 0; i < n; ++i)
        list.append(new TextActionButton(QStringLiteral("Action %1").arg(i), [runs] {
            if (runs)
                ++*runs;
        }));
    return list;
}

} // namespace

// Each private slot is one test, and a slot with the suffix _data fills the table for the slot of
// the same name, which then runs once per row.
class KitSurfacesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. Fonts come first because text heights, line counts and
    // widths are measured later, and accessibility is switched on because several tests query
    // roles and actions.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QAccessible::setActive(true);
    }
    // Runs before each test, so a test that ends in dark mode, even by failing halfway, does not
    // colour the next one.
    void init() { setDarkMode(false); }

    // ---- Entity card -------------------------------------------------------------------------

    void actionsBeyondThreeMoveIntoTheMenu_data()
    {
        // The columns are the number of actions handed over and how many of them stay in the row.
        // Up to three stay; from four on, the more button takes the third place, so four split
        // into 2 and 2, and six into 2 and 4.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("inRow");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three fit") << 3 << 3;
        QTest::newRow("four") << 4 << 2;
        QTest::newRow("six") << 6 << 2;
    }

    // Checks the split from both sides: the row holds the first inRow actions and the menu the
    // rest, in the order given. With none or three actions the second list is empty and no more
    // button may exist.
    void actionsBeyondThreeMoveIntoTheMenu()
    {
        QFETCH(int, count);
        QFETCH(int, inRow);
        CardFixture f;
        const QList<QWidget *> actions = textActions(count);
        f.card->setActions(actions);
        QVERIFY(f.show());

        // Compares widget pointers, so the card has to hand back the very buttons it was given.
        // For six actions this is items 0 and 1, and the next line covers items 2 to 5.
        QCOMPARE(f.card->rowActions(), actions.mid(0, inRow));
        QCOMPARE(f.card->menuActions(), actions.mid(inRow));
        for (int i = 0; i < count; ++i)
            QCOMPARE(actions.at(i)->isVisible(), i < inRow);
        QCOMPARE(bool(f.card->moreButton()), count > inRow);
        if (f.card->moreButton()) {
            QVERIFY(f.card->moreButton()->isVisible());
            // The button stands right after the row's last action.
            QVERIFY(f.card->moreButton()->x() > actions.at(inRow - 1)->geometry().right());

            f.card->openMoreMenu();
            ElegantPopupMenu *menu = f.menu();
            QVERIFY(menu);
            QCOMPARE(menu->rows().size(), count - inRow);
            // Menu rows go on counting where the row stopped: with six actions, rows 0 to 3 carry
            // "Action 2" to "Action 5".
            for (int i = 0; i < menu->rows().size(); ++i)
                QCOMPARE(menu->rows().at(i)->item().label, QStringLiteral("Action %1").arg(inRow + i));
        }

        // Going back to fewer actions takes the menu away again.
        f.card->setActions(textActions(1));
        // Asks the card again instead of using an earlier pointer, as the button may be gone. The
        // first list of actions is not read after the replacement either.
        QVERIFY(!f.card->moreButton());
    }

    void choosingFromTheMenuRunsIconAndTextButtons_data()
    {
        // The two flags are separate on purpose. A text button without an action gives a disabled
        // row, while a button of another kind gives an enabled row that closes the menu and still
        // runs nothing.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("rowEnabled");
        QTest::newRow("text button with action") << QStringLiteral("text") << true << true;
        QTest::newRow("icon button") << QStringLiteral("icon") << true << true;
        QTest::newRow("text button without action") << QStringLiteral("textNoAction") << false << false;
        QTest::newRow("other kind of button") << QStringLiteral("primary") << false << true;
    }

    // Puts the button under test third of four actions, so it is the first one to fall into the
    // menu. The fillers sit at places 0, 1 and 3 and have their own counter, which shows when a
    // click reaches the wrong action.
    void choosingFromTheMenuRunsIconAndTextButtons()
    {
        QFETCH(QString, kind);
        QFETCH(bool, runs);
        QFETCH(bool, rowEnabled);
        CardFixture f;
        int ran = 0;
        QWidget *subject = nullptr;
        if (kind == QLatin1String("text")) {
            subject = new TextActionButton(QStringLiteral("Archive"), [&ran] { ++ran; });
        } else if (kind == QLatin1String("icon")) {
            auto *icon = new GlyphButton(Glyph::trash2, QStringLiteral("Archive"));
            // The button is also the context object, so the connection ends together with it.
            connect(icon, &QAbstractButton::clicked, icon, [&ran] { ++ran; });
            subject = icon;
        } else if (kind == QLatin1String("textNoAction")) {
            subject = new TextActionButton(QStringLiteral("Archive"));
        } else {
            subject = new PrimaryButton(QStringLiteral("Archive"), [&ran] { ++ran; });
        }
        int fillerRuns = 0;
        QList<QWidget *> actions = textActions(2, &fillerRuns);
        actions << subject << textActions(1, &fillerRuns);
        f.card->setActions(actions);
        QVERIFY(f.show());

        QTest::mouseClick(f.card->moreButton(), Qt::LeftButton);
        QVERIFY(f.card->isMoreMenuOpen());
        ElegantPopupMenu *menu = f.menu();
        QVERIFY(menu);
        // Row 0 of the menu is the third action, since two stay in the row. The pointer is not
        // used after the click below, because choosing an enabled row closes the menu.
        ElegantPopupMenuRow *row = menu->rows().at(0);
        QCOMPARE(row->item().label, QStringLiteral("Archive"));
        QCOMPARE(row->item().enabled, rowEnabled);
        QTest::mouseClick(row, Qt::LeftButton);

        QCOMPARE(ran, runs ? 1 : 0);
        QCOMPARE(fillerRuns, 0);
        QCOMPARE(f.card->isMoreMenuOpen(), !rowEnabled); // a disabled row leaves the menu open
        // The hidden action stays out of the row.
        QVERIFY(!subject->isVisible());
    }

    // Five actions leave two in the row and three in the menu, so "Delete" is menu row 2, the last
    // one. It alone counts, so a click on any other row would leave the counter at zero.
    void theLastMenuActionIsReachable()
    {
        CardFixture f;
        int runs = 0;
        QList<QWidget *> actions = textActions(4);
        actions << new TextActionButton(QStringLiteral("Delete"), [&runs] { ++runs; });
        f.card->setActions(actions);
        QVERIFY(f.show());
        f.card->openMoreMenu();
        QCOMPARE(f.menu()->rows().size(), 3);
        QTest::mouseClick(f.menu()->rows().at(2), Qt::LeftButton);
        QCOMPARE(runs, 1);
    }

    // Records the index of each action that runs, so the test can tell which one a row stands for
    // and not only that something ran.
    void menuKeepsItsActionsWhileOpen()
    {
        CardFixture f;
        QList<int> ran;
        QList<QWidget *> actions;
        for (int i = 0; i < 5; ++i)
            actions.append(new TextActionButton(QStringLiteral("Action %1").arg(i), [&ran, i] { ran.append(i); }));
        f.card->setActions(actions);
        QVERIFY(f.show());
        f.card->openMoreMenu();
        QCOMPARE(f.menu()->rows().size(), 3);

        // An action that goes away while the menu is open shifts nothing.
        delete actions.at(2);
        // Row 2 was built for Action 4 (rows stand for 2, 3 and 4). If rows looked up their action
        // by position after the deletion, this click would miss it. The list still holds the
        // deleted pointer, so only the other entries may be used.
        QTest::mouseClick(f.menu()->rows().at(2), Qt::LeftButton);
        QCOMPARE(ran, (QList<int>{4}));

        // A card that goes away takes its menu with it.
        f.card->openMoreMenu();
        QVERIFY(f.menu());
        delete f.card;
        // Delivers the pending deleteLater() calls at once. Without an event loop running here, a
        // menu deleted that way would still be found by the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.menu());
    }

    // Sets a tap action first, because a card without one takes no focus and could not start the
    // tab order.
    void moreButtonIsNamedAndWorksFromTheKeyboard()
    {
        CardFixture f;
        int taps = 0;
        f.card->setOnTap([&taps] { ++taps; });
        f.card->setActions(textActions(4));
        QVERIFY(f.show());

        GlyphButton *more = f.card->moreButton();
        QAccessibleInterface *iface = accessible(more);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("More actions"));

        // Tab order: the card, the two actions in the row, then the more button.
        f.card->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), f.card);
        const QList<QWidget *> row = f.card->rowActions();
        // The cast gives all three entries the same type, which the braced list needs. Each Tab
        // goes to the widget that has focus at that moment, so a wrong stop fails at its own step.
        for (QWidget *expected : {row.at(0), row.at(1), static_cast<QWidget *>(more)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }

        QTest::keyClick(more, Qt::Key_Space);
        QVERIFY(f.card->isMoreMenuOpen());
        QVERIFY(f.menu());
        // Escape goes to whatever has focus once the menu is open, or to the window when nothing
        // has, since keyClick needs a widget.
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &f.window, Qt::Key_Escape);
        QVERIFY(!f.card->isMoreMenuOpen());
        QCOMPARE(taps, 0); // the menu button is not a tap on the card
    }

    // Counts taps as one running total through every way of triggering the card: 1 after the
    // mouse, 3 after Return and Space, 4 after the accessible press.
    void tapActionRunsFromPointerKeysAndAssistiveTechnology()
    {
        CardFixture f;
        int taps = 0;
        int actionRuns = 0;
        f.card->setActions(textActions(1, &actionRuns));
        QVERIFY(f.show());

        // Without a tap action the card is display only.
        QCOMPARE(f.card->focusPolicy(), Qt::NoFocus);
        QCOMPARE(accessible(f.card)->role(), QAccessible::Grouping);
        // Clicks 8 px in from the top right corner, which lies inside the card's 16 px padding and
        // so hits no button or text.
        QTest::mouseClick(f.card, Qt::LeftButton, {}, QPoint(f.card->width() - 8, 8));
        QCOMPARE(taps, 0);

        f.card->setOnTap([&taps] { ++taps; });
        QCOMPARE(f.card->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(f.card, Qt::LeftButton, {}, QPoint(f.card->width() - 8, 8));
        QCOMPARE(taps, 1);
        // A press on an action is that action's, not the card's.
        QTest::mouseClick(f.card->rowActions().at(0), Qt::LeftButton);
        QCOMPARE(actionRuns, 1);
        QCOMPARE(taps, 1);

        f.card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.card, Qt::Key_Return);
        QTest::keyClick(f.card, Qt::Key_Space);
        QCOMPARE(taps, 3);

        QAccessibleInterface *iface = accessible(f.card);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("District plan"));
        QVERIFY(iface->state().focused);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps, 4);
    }

    void emptyTextsTakeNoSpace_data()
    {
        QTest::addColumn<bool>("subtitle");
        QTest::newRow("subtitle") << true;
        QTest::newRow("description") << false;
    }

    // Compares three cards that differ in one text only: none, empty and filled. An empty text
    // must measure the same as no text at all.
    void emptyTextsTakeNoSpace()
    {
        QFETCH(bool, subtitle);
        // The flag picks the setter here and the matching label below, so one test body serves
        // both texts. nullopt and an empty string are passed on as they are, to test them
        // separately.
        auto set = [subtitle](VelsaronCard &card, std::optional<QString> text) {
            if (subtitle)
                card.setSubtitle(text);
            else
                card.setDescription(text);
        };
        auto shown = [subtitle](VelsaronCard &card) { return subtitle ? card.subtitleText() : card.descriptionText(); };
        VelsaronCard absent(nullptr, QStringLiteral("Title"));
        VelsaronCard empty(nullptr, QStringLiteral("Title"));
        VelsaronCard filled(nullptr, QStringLiteral("Title"));
        set(absent, std::nullopt);
        set(empty, QString());
        set(filled, QStringLiteral("Some words"));
        const int width = 400;
        const int base = absent.heightForWidth(width);
        QCOMPARE(empty.heightForWidth(width), base);
        // The cards are not shown, so isVisible() would be false for every label. isHidden() tells
        // whether the label itself was hidden.
        QVERIFY(shown(empty)->isHidden());
        const int gap = subtitle ? 4 : 8;
        // The text wraps inside the 16 px padding on both sides, so at 400 px it has 368 px. The
        // filled card grows by the gap and the height of the text at that width, for example base
        // + 4 + one subtitle line.
        QCOMPARE(filled.heightForWidth(width), base + gap + shown(filled)->heightForWidth(width - 32));
        // And it goes away again when cleared.
        set(filled, QString());
        QCOMPARE(filled.heightForWidth(width), base);
    }

    // The same 200 words go into all three texts, far more than any of them can show at 300 px, so
    // each count is the limit of that text: two lines, one and three.
    void longTextsAreCut()
    {
        const QString words = QStringLiteral("word ").repeated(200);
        VelsaronCard card(nullptr, words);
        card.setSubtitle(words);
        card.setDescription(words);
        QCOMPARE(card.titleText()->visibleLineCount(300), 2);
        QCOMPARE(card.subtitleText()->visibleLineCount(300), 1);
        QCOMPARE(card.descriptionText()->visibleLineCount(300), 3);
        QVERIFY(card.descriptionText()->isElided(300));
    }

    // ---- Containers --------------------------------------------------------------------------

    void cleanContainerFollowsTheMode()
    {
        QWidget parent;
        parent.resize(300, 200);
        auto *box = new CleanContainer(new QWidget, QMargins(16, 16, 16, 16), AppTheme::radiusControl, &parent);
        box->setGeometry(20, 20, 200, 100);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The search starts at the parent, not at the box, and the shadow's geometry is in the
        // parent's coordinates like the box's own.
        auto *shadow = parent.findChild<ElegantSurfaceShadow *>();
        QVERIFY(shadow);

        QCOMPARE(box->decoration().shadows, AppTheme::shadowThemedLight());
        QVERIFY(shadow->isVisible());
        QCOMPARE(box->decoration().fill, AppTheme::bgCard());
        QCOMPARE(box->decoration().radiusTopLeft, 6.0);

        setDarkMode(true);
        QVERIFY(box->decoration().shadows.isEmpty());
        QVERIFY(!shadow->isVisible());
        // The expected colour is read again after the switch, so this compares with the dark card
        // colour and fails if the box kept the light one.
        QCOMPARE(box->decoration().fill, AppTheme::bgCard());

        box->setBackgroundColor(AppTheme::accent());
        box->setBorderColor(QColor(Qt::red));
        QCOMPARE(box->decoration().fill, AppTheme::accent());
        QCOMPARE(box->decoration().borderColor, std::optional<QColor>(QColor(Qt::red)));
        // The box is 200 x 100 with 16 px margins on all sides, which leaves 168 x 68 for the
        // child.
        QCOMPARE(box->child()->geometry(), QRect(16, 16, 168, 68));
    }

    // A surface hidden before its window first shows takes its shadow along; shown, both return.
    void shadowFollowsASurfaceHiddenBeforeShowing()
    {
        QWidget parent;
        parent.resize(300, 200);
        auto *box = new CleanContainer(new QWidget, QMargins(16, 16, 16, 16), AppTheme::radiusControl, &parent);
        box->setGeometry(20, 20, 200, 100);
        box->hide();
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        auto *shadow = parent.findChild<ElegantSurfaceShadow *>();
        QVERIFY(shadow);
        QVERIFY(!shadow->isVisible());
        box->show();
        QVERIFY(shadow->isVisible());
        // Compares only the centres, so the test does not depend on how far the shadow reaches
        // past the box.
        QCOMPARE(shadow->geometry().center(), box->geometry().center());
    }

    // Builds a new window and card for each mode. The mode is set first, so both the card and the
    // expected colours take the accent of that mode.
    void hitlCardGlowsInTheAccent()
    {
        for (bool dark : {false, true}) {
            setDarkMode(dark);
            QWidget parent;
            parent.resize(300, 200);
            auto *card = new ElegantHitlCard(new QWidget, QMargins(12, 12, 12, 12), &parent);
            card->setGeometry(20, 20, 200, 100);
            parent.show();
            QVERIFY(QTest::qWaitForWindowExposed(&parent));

            const ShadowList expected{{withAlpha(AppTheme::accent(), 0.1), {0, 2}, 18, 0},
                                      {withAlpha(Qt::black, 0.04), {0, 1}, 6, 0}};
            QCOMPARE(parent.findChild<ElegantSurfaceShadow *>()->shadows(), expected);
            const BoxDecoration d = card->decoration();
            QCOMPARE(d.fill, AppTheme::bgCard(card));
            QCOMPARE(d.borderColor, std::optional<QColor>(withAlpha(AppTheme::accent(), 0.4)));
            QCOMPARE(d.borderWidth, 1.0);
            QCOMPARE(d.radiusBottomRight, 6.0);
            QCOMPARE(card->content()->geometry(), QRect(12, 12, 176, 76));
        }
    }

    // ---- Box painter -------------------------------------------------------------------------

    // A burst of requests costs one run; flush runs what waits now and nothing after; work
    // that asks again while it runs runs once more on the next pass; a cancelled or orphaned
    // request never runs.
    void frameCoalescerRunsABurstOnce()
    {
        // Held by a smart pointer so that the last step can destroy the owner while a request is
        // still waiting.
        auto owner = std::make_unique<QObject>();
        int runs = 0;
        FrameCoalescer *coalescer = nullptr;
        bool again = false;
        // The pointer is captured by reference because it gets its value only after the lambda is
        // made. std::exchange clears the flag as it reads it, so the work asks again once; without
        // that it would ask on every pass.
        coalescer = new FrameCoalescer(owner.get(), [&] {
            ++runs;
            if (std::exchange(again, false))
                coalescer->schedule();
        });
        for (int i = 0; i < 5; ++i)
            coalescer->schedule();
        QVERIFY(coalescer->isPending());
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
        QVERIFY(!coalescer->isPending());

        coalescer->schedule();
        // Runs the waiting request at once, without the event loop, and uses it up: the count
        // stays at 2 through the next pass and through a second flush with nothing waiting.
        coalescer->flush();
        QCOMPARE(runs, 2);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 2);
        coalescer->flush();
        QCOMPARE(runs, 2);

        again = true;
        coalescer->schedule();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 3);
        // The request made during the run is waiting and has not run yet, so work that keeps
        // asking costs one run per pass and does not loop inside a single one.
        QVERIFY(coalescer->isPending());
        QCoreApplication::processEvents();
        QCOMPARE(runs, 4);

        coalescer->schedule();
        coalescer->cancel();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 4);

        coalescer->schedule();
        // Takes the coalescer along, so its pointer must not be used after this. Only the counter
        // is read.
        owner.reset();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 4);
    }

    void roundedBoxPaintsFillBorderAndClearCorners_data()
    {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<QColor>("centre"); // invalid: left clear
        // Expected colours at the middle of the top edge, from the first row of the box down. A 2
        // px border gives border, border, fill; an invalid colour means the pixel stays clear.
        QTest::addColumn<QList<QColor>>("topRows");
        const QColor fill(Qt::blue);
        const QColor border(Qt::red);
        QTest::newRow("fill and border") << fill << border << 1.0 << false << fill << QList<QColor>{border, fill};
        QTest::newRow("two px border") << fill << border << 2.0 << false << fill << QList<QColor>{border, border, fill};
        QTest::newRow("zero width draws no border") << fill << border << 0.0 << false << fill << QList<QColor>{fill};
        QTest::newRow("no border colour") << fill << QColor() << 1.0 << false << fill << QList<QColor>{fill};
        QTest::newRow("border only") << QColor() << border << 1.0 << false << QColor()
                                     << QList<QColor>{border, QColor()};
        QTest::newRow("shadow") << fill << QColor() << 0.0 << true << fill << QList<QColor>{fill};
    }

    // Paints one box and reads single pixels whose colour is exact: the middle, the top rows and
    // the corners. The curved edges are avoided, since smoothing blends colours there.
    void roundedBoxPaintsFillBorderAndClearCorners()
    {
        QFETCH(QColor, fill);
        QFETCH(QColor, border);
        QFETCH(qreal, width);
        QFETCH(bool, shadow);
        QFETCH(QColor, centre);
        QFETCH(QList<QColor>, topRows);
        // A 40 x 30 box with 8 px corners, 10 px clear around it for the shadow.
        QImage image(60, 50, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        const QRectF box(10, 10, 40, 30);
        BoxStyle style{.fill = fill, .borderColor = border, .borderWidth = width, .radius = 8};
        if (shadow)
            style.shadows = {BoxShadow{withAlpha(Qt::black, 0.5), QPointF(0, 4), 4, 0}};
        QPainter painter(&image);
        // An unusual pen, so that a painter left with the box's own pen or a default one is
        // noticed. Antialiasing is off in a new painter, so finding it on afterwards means it was
        // not restored.
        const QPen pen(Qt::green, 3);
        painter.setPen(pen);
        paintRoundedBox(painter, box, style);
        // The caller's painter is left as it was.
        QCOMPARE(painter.pen(), pen);
        QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
        painter.end();

        const auto colourAt = [&image](int x, int y) { return QColor::fromRgba(image.pixel(x, y)); };
        const auto expect = [](const QColor &c) { return c.isValid() ? c : QColor(Qt::transparent); };
        // The box covers x 10 to 49 and y 10 to 39, so (30, 25) is its middle.
        QCOMPARE(colourAt(30, 25), expect(centre));
        // The top edge from its first row down: the border lies inside the box.
        for (int i = 0; i < topRows.size(); ++i)
            QCOMPARE(colourAt(30, 10 + i), expect(topRows.at(i)));
        if (shadow) {
            // Row 42 is the third row below the box, whose last row is 39. The shadow is moved 4
            // px down and has to reach it; without a shadow the same pixel must be clear.
            QVERIFY(qAlpha(image.pixel(30, 42)) > 0);
        } else {
            QCOMPARE(qAlpha(image.pixel(30, 9)), 0); // nothing outside the box
            QCOMPARE(qAlpha(image.pixel(30, 42)), 0);
            // With an 8 px radius the corner pixel lies outside the curve: its centre is about
            // 10.6 px from the centre of the arc.
            for (const QPoint corner : {QPoint(10, 10), QPoint(49, 10), QPoint(10, 39), QPoint(49, 39)})
                QCOMPARE(qAlpha(image.pixel(corner)), 0);
        }
    }

    // ---- Text pieces -------------------------------------------------------------------------

    void dividerIsFaintBlackInBothModes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void dividerIsFaintBlackInBothModes()
    {
        QFETCH(bool, dark);
        setDarkMode(dark);
        ElegantDivider divider(QMargins(4, 8, 4, 8));
        // 8 px of padding, a 1 px line and 8 px of padding again make 17, which puts the line in
        // row 8.
        QCOMPARE(divider.sizeHint().height(), 17);
        divider.resize(100, divider.sizeHint().height());
        QImage image(divider.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Draws without the window background, which would otherwise fill the image and hide which
        // pixels the divider paints itself.
        divider.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(image.pixel(50, 8), withAlpha(Qt::black, 0.04).rgba());
        QCOMPARE(qAlpha(image.pixel(2, 8)), 0); // the padding stays clear
        QCOMPARE(qAlpha(image.pixel(50, 7)), 0);
        QCOMPARE(qAlpha(image.pixel(50, 9)), 0);
    }

    void captionAndBulletUseTheirStyles()
    {
        setDarkMode(true);
        ElegantSectionLabel caption(QStringLiteral("Next Steps"));
        QCOMPARE(caption.text(), QStringLiteral("Next Steps"));
        QCOMPARE(caption.font().pixelSize(), 12);
        QCOMPARE(caption.font().weight(), QFont::DemiBold);
        QCOMPARE(caption.textColor(), AppTheme::txtPrimary());

        ElegantBulletRow bullet(QStringLiteral("A point that is long enough to wrap onto more lines at this width."));
        bullet.resize(200, bullet.heightForWidth(200));
        // A widget that is not shown has no layout pass of its own yet, so this places the
        // children before their positions are read.
        bullet.layout()->activate();
        // True from two full text lines on, which proves that the text wrapped at 200 px.
        QVERIFY(bullet.height() > bullet.textLabel()->fontMetrics().height() * 2 - 1);
        QCOMPARE(bullet.textLabel()->x(), 13); // 5 px dot and 8 px gap
        QImage image(bullet.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        bullet.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The dot starts after 7 clear rows and is 5 px wide, so it covers rows 7 to 11 and
        // columns 0 to 4 with its centre at (2, 9).
        const QColor centre = QColor::fromRgba(image.pixel(2, 9));
        QCOMPARE(centre.rgb(), AppTheme::txtPrimary().rgb());
        QCOMPARE(qAlpha(image.pixel(2, 4)), 0); // 7 px clear above the dot
    }
};

// Supplies main() with an application object and runs the class. The include after it brings in
// the meta-object code, which a Q_OBJECT class defined in a source file needs.
QTEST_MAIN(KitSurfacesTest)
#include "tst_kit_surfaces.moc"
