/*
 * Tests toasts, dialogs, sheets and the process-wide notifiers by opening them over a small window
 * and acting as a user, an assistive tool or the calling code would. Dialog and sheet calls return
 * a coroutine task that has already opened its overlay, so a test can inspect the host's top
 * entry, close it in some way and then wait on the task for the answer. Waiting runs the event
 * loop, which also lets closing finish. The toast queue, the modal count and the colour mode are
 * shared by all tests, so each test has to leave them as it found them. Positions are read only
 * after animations have settled.
 */
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_toast.h"
#include "kit/elegant_tone.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/pagination_footer.h"
#include "kit/selectable_button_accessible.h"
#include "kit/toast_card.h"
#include "kit/toast_layer.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "state/entity_refresh_bus.h"
#include "state/modal_presence.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/shadow_painter.h"
#include "widget_ui_host.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using solmek::test::childWithText;
using solmek::test::OverlayWindow;
using namespace Qt::StringLiterals;
// The kit's overlays: toasts, dialogs, sheets and the modal count, over one overlay window each.

namespace {

// Packs a colour as 0xAARRGGBB, so that expected values can be written as plain hex numbers.
QRgb rgbaOf(const QColor &c) { return c.rgba(); }

template <typename T>
std::optional<T> runUntilDone(QCoro::Task<T> &task)
{
    return QCoro::waitFor(task);
}

} // namespace

// Many checks compare the modal count with its value at the start of the test, while a few expect
// exact numbers from zero. A dialog left open by one test would therefore upset later ones.
class KitOverlaysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppTheme::applyDarkMode(false); }
    // Runs after each test, passed or failed. It empties the shared queue so that no toast reaches
    // the next test, and delivers pending deleteLater() calls so that no old widget lives on into
    // it.
    void cleanup()
    {
        ToastQueue::instance()->clear();
        AppTheme::applyDarkMode(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- toasts -----------------------------------------------------------------------------

    void toastsStackInArrivalOrder()
    {
        // The three calls use different variants, and two share a title, which shows that the
        // queue keeps arrival order and does not merge equal titles.
        OverlayWindow window;
        showSuccess(&window.widget, QStringLiteral("First"));
        showError(&window.widget, QStringLiteral("Second"), QStringLiteral("Details"));
        showInfo(&window.widget, QStringLiteral("Second"));
        auto *queue = ToastQueue::instance();
        QCOMPARE(queue->items().size(), 3);
        QCOMPARE(queue->items().at(0)->title, QStringLiteral("First"));
        QCOMPARE(queue->items().at(2)->variant, ToastVariant::info);
        // The same title twice is two toasts.
        QVERIFY(queue->items().at(1).get() != queue->items().at(2).get());
        const auto cards = queue->layer()->cards();
        QCOMPARE(cards.size(), 3);
        // Progress 1.0 means the card has finished coming in. The positions below are exact, so
        // reading them any earlier would catch a card on its way.
        QTRY_COMPARE(cards.last()->progress(), 1.0);
        QTRY_COMPARE(cards.first()->progress(), 1.0);
        // Oldest on top, newest at the bottom by the window edge; 8 px apart.
        QVERIFY(cards[0]->geometry().bottom() < cards[1]->geometry().top());
        // QRect::bottom() is the last row inside the rectangle, so + 1 gives the edge. A card
        // ending in row 91 has its edge at 92, and with the 8 px gap the next one starts at 100.
        QCOMPARE(cards[1]->geometry().bottom() + 1 + 8, cards[2]->geometry().top());
        QCOMPARE(cards[2]->geometry().bottom() + 1, window.widget.height() - 16);
        // Wide window: right-aligned cards of at most 380.
        QCOMPARE(cards[2]->width(), 380);
        QCOMPARE(cards[2]->geometry().right() + 1, window.widget.width() - 16);
        // Cards stay above later page content.
        QVERIFY(window.widget.childAt(cards[2]->geometry().center()) != &window.widget);
    }

    // A 420 px window gives a card with 12 px on each side, so 396 px wide. At 800 px the same
    // card moves to the right: its edge is at 784 and it is capped at 380 px. The resize alone has
    // to cause this, with no new toast.
    void toastPlacementFollowsWidth()
    {
        OverlayWindow window({420, 600});
        showWarning(&window.widget, QStringLiteral("Narrow"));
        ToastCard *card = ToastQueue::instance()->layer()->cards().value(0);
        QVERIFY(card);
        QTRY_COMPARE(card->progress(), 1.0);
        QCOMPARE(card->geometry().left(), 12);
        QCOMPARE(card->width(), 420 - 24);
        window.widget.resize(800, 600);
        QTRY_COMPARE(card->geometry().right() + 1, 800 - 16);
        QCOMPARE(card->width(), 380);
    }

    // The first toast lives for 30 ms and the second for a minute, far longer than the test, so
    // exactly one is left whatever the speed of the machine.
    void toastLeavesOnItsTimer()
    {
        OverlayWindow window;
        showToast(&window.widget, QStringLiteral("Quick"), std::nullopt, ToastVariant::success, 30);
        showToast(&window.widget, QStringLiteral("Stays"), std::nullopt, ToastVariant::success, 60000);
        auto *queue = ToastQueue::instance();
        QTRY_COMPARE(queue->items().size(), 1);
        QCOMPARE(queue->items().at(0)->title, QStringLiteral("Stays"));
        // The remaining toast closes the gap at the bottom.
        ToastCard *card = queue->layer()->cards().value(0);
        QTRY_COMPARE(card->geometry().bottom() + 1, window.widget.height() - 16);
    }

    void toastActionRunsThenDismisses()
    {
        OverlayWindow window;
        int pressed = 0;
        // The minute-long duration keeps the timer out of the test, so only the buttons can end
        // this toast. The second action has no callback, which is allowed.
        showToast(
            &window.widget, QStringLiteral("Not connected"), QStringLiteral("Connect your calendar."),
            ToastVariant::warning, 60000,
            {ToastAction{QStringLiteral("Connect"), [&] { ++pressed; }}, ToastAction{QStringLiteral("Later"), {}}});
        auto *queue = ToastQueue::instance();
        ToastCard *card = queue->layer()->cards().value(0);
        QCOMPARE(card->actionButtons().size(), 2);
        QCOMPARE(card->actionButtons().at(0)->text(), QStringLiteral("Connect"));
        card->actionButtons().at(0)->click();
        QCOMPARE(pressed, 1);
        // The callback has run and the card is on its way out, but its item stays in the queue
        // until the exit ends. That leaves time for the second dismissal below.
        QVERIFY(card->isLeaving());
        // A second dismissal while leaving continues the same exit; the item goes once.
        QSignalSpy changed(queue, &ToastQueue::itemsChanged);
        card->closeButton()->click();
        QTRY_VERIFY(queue->items().isEmpty());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(pressed, 1);
        // The last toast takes its layer with it; the next one makes a new layer.
        QVERIFY(!queue->layer());
        // The queue has to work again after it was empty. The pointers to the old layer and card
        // are stale by now, so both are fetched anew.
        showInfo(&window.widget, QStringLiteral("Again"));
        QVERIFY(queue->layer());
        QVERIFY(queue->layer()->cards().value(0)->actionButtons().isEmpty());
        QVERIFY(!queue->layer()->cards().value(0)->messageText());
    }

    // The widget has no overlay host, so there is nowhere to show the toast. It is dropped and not
    // kept for later, and the call must not fail.
    void toastWithoutHostIsDropped()
    {
        QWidget orphan;
        orphan.show();
        showSuccess(&orphan, QStringLiteral("Nobody sees this"));
        QVERIFY(ToastQueue::instance()->items().isEmpty());
        // Removing an item that is not queued changes nothing.
        ToastItem stranger;
        // The item lives on the stack and was not added, so the queue can only compare its address
        // and must neither change nor delete anything.
        ToastQueue::instance()->remove(&stranger);
        QVERIFY(ToastQueue::instance()->items().isEmpty());
    }

    // Compares with literal values and not with theme colours, so a change in the palette cannot
    // alter both sides at once and pass unnoticed.
    void toastVariantsAreFixed()
    {
        QCOMPARE(rgbaOf(toastVariantColor(ToastVariant::success)), QRgb(0xFF0F7B0F));
        QCOMPARE(rgbaOf(toastVariantColor(ToastVariant::error)), QRgb(0xFFE53E3E));
        QCOMPARE(rgbaOf(toastVariantColor(ToastVariant::info)), QRgb(0xFF0078D4));
        QCOMPARE(rgbaOf(toastVariantColor(ToastVariant::warning)), QRgb(0xFFCA5D00));
        QCOMPARE(toastVariantGlyph(ToastVariant::error), char32_t(0xE1B2));
        QCOMPARE(toastVariantGlyph(ToastVariant::warning), char32_t(0xE193));
    }

    void toastAccessibility()
    {
        OverlayWindow window;
        showToast(&window.widget, QStringLiteral("Saved"), QStringLiteral("All good"), ToastVariant::success, 60000,
                  {ToastAction{QStringLiteral("Undo"), [] {}}});
        ToastCard *card = ToastQueue::instance()->layer()->cards().value(0);
        // An assistive tool reads the toast as a notification whose name is the title and whose
        // description is the message, so the card has to pass on both texts.
        QAccessibleInterface *cardIface = QAccessible::queryAccessibleInterface(card);
        QVERIFY(cardIface);
        QCOMPARE(cardIface->role(), QAccessible::Notification);
        QCOMPARE(cardIface->text(QAccessible::Name), QStringLiteral("Saved"));
        QCOMPARE(cardIface->text(QAccessible::Description), QStringLiteral("All good"));
        QAccessibleInterface *close = QAccessible::queryAccessibleInterface(card->closeButton());
        QCOMPARE(close->role(), QAccessible::Button);
        QCOMPARE(close->text(QAccessible::Name), QStringLiteral("Close"));
        QAccessibleInterface *action = QAccessible::queryAccessibleInterface(card->actionButtons().at(0));
        QCOMPARE(action->role(), QAccessible::Button);
        QCOMPARE(action->text(QAccessible::Name), QStringLiteral("Undo"));
        // Enter activates a focused kit button.
        card->closeButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->closeButton(), Qt::Key_Return);
        // Waits because a kit button acts only after its short visible press, so the card is not
        // yet leaving right after the key.
        QTRY_VERIFY(card->isLeaving());
    }

    // ---- dialogs, sheet and modal count -----------------------------------------------------

    void confirmResults_data()
    {
        // Names the way the dialog is closed. Only the buttons give an answer; a dialog that goes
        // away in any other fashion gives none, which is different from false.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expected"); // -1 nothing, 0 false, 1 true
        QTest::newRow("confirm button") << "confirm" << 1;
        QTest::newRow("cancel button") << "cancel" << 0;
        QTest::newRow("barrier tap") << "barrier" << -1;
        QTest::newRow("escape") << "escape" << -1;
        QTest::newRow("window destroyed") << "destroy" << -1;
    }

    void confirmResults()
    {
        QFETCH(QString, how);
        QFETCH(int, expected);
        // On the heap so that the last row can destroy the window while the dialog is open. After
        // that the entry is gone as well and must not be touched.
        auto window = std::make_unique<OverlayWindow>();
        const int before = ModalPresence::instance()->count();
        ElegantConfirmOptions options;
        options.body = QStringLiteral("It goes for good.");
        options.cancelLabel = QStringLiteral("Keep it");
        auto task = showElegantConfirm(&window->widget, QStringLiteral("Delete?"), QStringLiteral("Delete"), options);
        // The task runs up to its first wait inside the call, so the dialog is open and counted by
        // the time the call returns.
        QCOMPARE(ModalPresence::instance()->count(), before + 1);
        OverlayEntry *entry = window->host()->topEntry();
        QVERIFY(entry);
        if (how == QLatin1String("confirm"))
            QTest::mouseClick(childWithText(entry, QStringLiteral("Delete")), Qt::LeftButton);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(childWithText(entry, QStringLiteral("Keep it")), Qt::LeftButton);
        else if (how == QLatin1String("barrier"))
            QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : entry, Qt::Key_Escape);
        else
            window.reset();
        // Runs the event loop until the dialog has finished. It has to return for the destroyed
        // window too, or the caller would wait for ever.
        const std::optional<bool> result = QCoro::waitFor(task);
        if (expected < 0)
            QVERIFY(!result.has_value());
        else
            QCOMPARE(*result, expected == 1);
        // The count has to drop on every path, including the loss of the window; otherwise the
        // application would go on believing that a modal is open.
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    // Passes both a text and a widget as the body to show which one wins, then neither, and checks
    // what the frame built each time.
    void confirmBody()
    {
        OverlayWindow window;
        // The view wins over the text.
        auto *field = new QLineEdit();
        ElegantConfirmOptions options;
        options.body = QStringLiteral("ignored");
        options.bodyWidget = field;
        auto task = showElegantConfirm(&window.widget, QStringLiteral("Decline?"), QStringLiteral("Decline"), options);
        auto *frame = qobject_cast<ElegantDialogFrame *>(window.host()->topEntry());
        QVERIFY(frame);
        QCOMPARE(frame->body(), field);
        // A text body would add a second label of this type, so a single one proves that the
        // ignored text was left out altogether.
        QVERIFY(frame->findChildren<ElidedText *>().size() == 1); // the title only
        QCOMPARE(childWithText(frame, QStringLiteral("Cancel")) != nullptr, true);
        // Barrier taps on the card itself do not close it.
        QTest::mouseClick(frame, Qt::LeftButton, {}, frame->card()->geometry().center());
        QVERIFY(!frame->isFinished());
        // Gives the answer directly, in place of a button. The task must deliver the same value.
        frame->finish(true);
        QCOMPARE(QCoro::waitFor(task), std::optional<bool>(true));

        // Neither body: the title sits right above the buttons.
        auto bare = showElegantConfirm(&window.widget, QStringLiteral("Send?"), QStringLiteral("Send"));
        auto *bareFrame = qobject_cast<ElegantDialogFrame *>(window.host()->topEntry());
        QVERIFY(!bareFrame->body());
        // Ends the dialog as a dismissal would. Waiting on the task afterwards makes sure that
        // nothing is still open when the window goes.
        bareFrame->finish(std::nullopt);
        QVERIFY(!QCoro::waitFor(bare).has_value());
    }

    // Every kit dialog opens with its safe button focused, and Escape there closes it with no
    // answer (callers act only on a confirmation).
    void dialogsOpenOnTheirSafeButton_data()
    {
        // The kind picks the dialog and safe is the label of the button expected to have focus at
        // first. The info dialog has only OK, so that one counts as safe.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("safe");
        QTest::newRow("confirm") << u"confirm"_s << u"Cancel"_s;
        QTest::newRow("info") << u"info"_s << u"OK"_s;
        QTest::newRow("unsaved changes") << u"unsaved"_s << u"Cancel"_s;
    }
    void dialogsOpenOnTheirSafeButton()
    {
        QFETCH(QString, kind);
        QFETCH(QString, safe);
        OverlayWindow window;
        // Gives the window a focused widget before the dialog opens, so the end of the test can
        // show that focus returns to it.
        QLineEdit field(&window.widget);
        field.show();
        window.widget.activateWindow();
        field.setFocus();
        // Activation can take a while to arrive, and until then no widget has focus. Opening the
        // dialog earlier would leave nothing for it to give back.
        QTRY_COMPARE(QApplication::focusWidget(), &field);
        // Whether the dialog ended without a positive answer.
        std::optional<bool> cancelled;
        // A coroutine lambda keeps its captures in the lambda object, not in the coroutine. It is
        // named here so that it outlives the task; called as a temporary, it would leave the
        // captures dangling after the first wait.
        auto run = [&]() -> QCoro::Task<void> {
            if (kind == u"confirm"_s) {
                auto dialog = showElegantConfirm(&window.widget, u"Delete?"_s, u"Delete"_s);
                const std::optional<bool> answer = co_await std::move(dialog);
                // No answer and false both count as cancelled; only true does not.
                cancelled = !answer.value_or(false);
            } else if (kind == u"info"_s) {
                auto dialog = showElegantInfoDialog(&window.widget, u"Done"_s, u"Export started."_s);
                co_await std::move(dialog);
                cancelled = true;
            } else {
                auto dialog = showElegantUnsavedChanges(&window.widget, u"Save first?"_s);
                const auto choice = co_await std::move(dialog);
                // Escape gives no choice at all, while the Cancel button gives the value cancel.
                // Callers have to treat both as staying, so both count here.
                cancelled = !choice.has_value() || *choice == UnsavedChangesChoice::cancel;
            }
        };
        // Opens the dialog before it returns, so the top entry can be read on the next line. The
        // code after co_await runs only once the dialog has closed.
        auto task = run();
        OverlayEntry *entry = window.host()->topEntry();
        QVERIFY(entry);
        QCOMPARE(QApplication::focusWidget(), childWithText(entry, safe));
        // It shows its focus ring: Enter or Space lands there.
        auto *kit = qobject_cast<KitButton *>(QApplication::focusWidget());
        // The cast also proves that the focused widget is a kit button, since the ring can only be
        // asked of one.
        QVERIFY(kit && kit->showsFocusRing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(entry->isFinished());
        QCoro::waitFor(task);
        QCOMPARE(cancelled, std::optional<bool>(true));
        // Focus goes back to where it was.
        QCOMPARE(QApplication::focusWidget(), &field);
    }

    // Checks the tab cycle with two buttons: Cancel has focus first, Tab goes to Delete, a second
    // Tab comes round to Cancel, and Shift+Tab wraps the other way.
    void dialogKeyboard()
    {
        OverlayWindow window;
        auto task = showElegantConfirm(&window.widget, QStringLiteral("Delete?"), QStringLiteral("Delete"));
        OverlayEntry *entry = window.host()->topEntry();
        QAbstractButton *cancel = childWithText(entry, QStringLiteral("Cancel"));
        QAbstractButton *confirm = childWithText(entry, QStringLiteral("Delete"));
        QCOMPARE(QApplication::focusWidget(), cancel);
        // Tab walks the buttons in visual order and stays inside the dialog.
        QTest::keyClick(cancel, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), confirm);
        QTest::keyClick(confirm, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cancel);
        // Steps back from the first button, which has to wrap to the last one and not leave the
        // dialog for the window under it.
        QTest::keyClick(cancel, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), confirm);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(confirm);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Delete"));
        QVERIFY(iface->state().focused);
        // Space activates the focused button.
        QTest::keyClick(confirm, Qt::Key_Space);
        QCOMPARE(QCoro::waitFor(task), std::optional<bool>(true));
    }

    // Stacks two dialogs and presses Escape twice; each press may close only the one on top.
    void escapeClosesTopOverlayFirst()
    {
        OverlayWindow window;
        auto lower = showElegantInfoDialog(&window.widget, QStringLiteral("Lower"), QStringLiteral("Below"));
        OverlayEntry *lowerEntry = window.host()->topEntry();
        auto upper = showElegantUnsavedChanges(&window.widget,
                                               QStringLiteral("Do you want to save your changes before leaving?"));
        OverlayEntry *upperEntry = window.host()->topEntry();
        QVERIFY(lowerEntry != upperEntry);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(upperEntry->isFinished());
        QVERIFY(!lowerEntry->isFinished());
        // Waits for the upper dialog before the next key, so that its closing is complete and
        // Escape is not sent to a widget that is going away.
        QVERIFY(!QCoro::waitFor(upper).has_value());
        // Focus may or may not be back in the lower dialog at this point, so the window stands in
        // when no widget has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window.widget, Qt::Key_Escape);
        QCoro::waitFor(lower);
        QVERIFY(!window.host()->topEntry());
    }

    void infoDialog()
    {
        OverlayWindow window;
        const int before = ModalPresence::instance()->count();
        auto task = showElegantInfoDialog(&window.widget, QStringLiteral("Done"), QStringLiteral("Export started."));
        QCOMPARE(ModalPresence::instance()->count(), before + 1);
        OverlayEntry *entry = window.host()->topEntry();
        // Searches the whole entry, so finding one button also proves that an info dialog offers
        // no way to refuse.
        const auto buttons = entry->findChildren<QAbstractButton *>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.at(0)->text(), QStringLiteral("OK"));
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QCoro::waitFor(task);
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    // An empty label means a tap outside the card, and -1 means no choice. The cancel row expects
    // a real value, so pressing Cancel and tapping outside remain different results.
    void unsavedChanges_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("save") << "Save" << int(UnsavedChangesChoice::save);
        QTest::newRow("discard") << "Discard" << int(UnsavedChangesChoice::discard);
        QTest::newRow("cancel") << "Cancel" << int(UnsavedChangesChoice::cancel);
        QTest::newRow("barrier") << "" << -1;
    }

    void unsavedChanges()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        OverlayWindow window;
        const int before = ModalPresence::instance()->count();
        auto task =
            showElegantUnsavedChanges(&window.widget, QStringLiteral("Do you want to save your note before leaving?"));
        auto *frame = qobject_cast<ElegantDialogFrame *>(window.host()->topEntry());
        QCOMPARE(frame->titleText()->text(), QStringLiteral("Unsaved Changes"));
        QStringList labels;
        // Collects the labels in the frame's own order, so the check below covers order and
        // wording together.
        for (auto *b : frame->buttons())
            labels << b->text();
        QCOMPARE(labels, (QStringList{u"Discard"_s, u"Cancel"_s, u"Save"_s}));
        // Not counted as an open modal.
        QCOMPARE(ModalPresence::instance()->count(), before);
        // (3, 3) is in the corner of the frame, well away from the card in the middle.
        if (button.isEmpty())
            QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(3, 3));
        else
            QTest::mouseClick(childWithText(frame, button), Qt::LeftButton);
        const auto result = QCoro::waitFor(task);
        if (expected < 0)
            QVERIFY(!result.has_value());
        else
            QCOMPARE(int(*result), expected);
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    // The sheet is opened for an int, so only the pop that carries a value gives one. The other
    // three ways must all end with no value, written as -1.
    void sheetResults_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expected");
        QTest::newRow("pop with value") << "value" << 42;
        QTest::newRow("pop without value") << "empty" << -1;
        QTest::newRow("tap outside") << "barrier" << -1;
        QTest::newRow("escape") << "escape" << -1;
    }

    void sheetResults()
    {
        QFETCH(QString, how);
        QFETCH(int, expected);
        OverlayWindow window;
        const int before = ModalPresence::instance()->count();
        // Has no parent yet; the sheet takes it in. The minimum height gives the panel something
        // to show, as the plain widget is empty.
        auto *body = new QWidget();
        body->setMinimumHeight(80);
        ElegantSheetOptions options;
        options.title = QStringLiteral("Choose");
        auto task = showElegantSheet<int>(&window.widget, body, options);
        QCOMPARE(ModalPresence::instance()->count(), before + 1);
        auto *sheet = qobject_cast<ElegantModalSheet *>(window.host()->topEntry());
        QVERIFY(sheet);
        QCOMPARE(sheet->titleText()->text(), QStringLiteral("Choose"));
        // Waits until the panel has slid up to rest on the window's lower edge. Acting earlier
        // would test a sheet that is still moving.
        QTRY_COMPARE(sheet->panel()->geometry().bottom() + 1, window.widget.height());
        QVERIFY(sheet->panel()->width() <= ElegantModalSheet::maxWidth);
        // The first two ways start from the body, which is how content closes its own sheet
        // without holding a pointer to it. The tap near the top corner lands on the barrier, since
        // the panel sits at the bottom.
        if (how == QLatin1String("value"))
            popElegantSheet(body, 42);
        else if (how == QLatin1String("empty"))
            ElegantModalSheet::pop(body);
        else if (how == QLatin1String("barrier"))
            QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        const std::optional<int> result = QCoro::waitFor(task);
        if (expected < 0)
            QVERIFY(!result.has_value());
        else
            QCOMPARE(*result, expected);
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    // The body wants 2000 px in a window of 400. The panel has to stop at the top edge, filling
    // all 400, and leave the rest to its scroll area.
    void sheetNeverTallerThanWindow()
    {
        OverlayWindow window({800, 400});
        auto *body = new QWidget();
        body->setMinimumHeight(2000);
        ElegantSheetOptions options;
        options.scrollable = true;
        options.title = QStringLiteral("Long");
        auto task = showElegantSheetValue(&window.widget, body, options);
        auto *sheet = qobject_cast<ElegantModalSheet *>(window.host()->topEntry());
        QTRY_COMPARE(sheet->panel()->geometry().top(), 0);
        QCOMPARE(sheet->panel()->height(), 400);
        QVERIFY(sheet->scrollArea());
        sheet->finish(std::nullopt);
        QVERIFY(!QCoro::waitFor(task).has_value());
    }

    // The body starts with a 40 px part and a hidden 60 px part. Hidden widgets take no room in a
    // layout, so showing and hiding the second one changes the height the body asks for.
    void sheetFollowsItsBodyHeight()
    {
        OverlayWindow window({800, 600});
        auto *body = new QWidget();
        auto *column = new QVBoxLayout(body);
        auto *always = new QWidget(body);
        always->setFixedHeight(40);
        column->addWidget(always);
        auto *message = new QWidget(body);
        message->setFixedHeight(60);
        message->hide();
        column->addWidget(message);
        ElegantSheetOptions options;
        options.title = QStringLiteral("Record");
        auto task = showElegantSheetValue(&window.widget, body, options);
        auto *sheet = qobject_cast<ElegantModalSheet *>(window.host()->topEntry());
        QTRY_COMPARE(sheet->panel()->geometry().bottom() + 1, window.widget.height());
        // Read only after the sheet has come to rest, because both later heights are compared with
        // this one.
        const int before = sheet->panel()->height();
        message->show();
        // At least 60 and not exactly 60, as the layout also adds its spacing between the two
        // parts once both are visible.
        QTRY_VERIFY(sheet->panel()->height() >= before + 60);
        // The panel grows upwards: its lower edge has to stay on the window's edge.
        QCOMPARE(sheet->panel()->geometry().bottom() + 1, window.widget.height());
        QVERIFY(message->geometry().bottom() < body->height());
        message->hide();
        // Hiding the message must bring back exactly the old height, so the panel may not keep the
        // largest size it has had.
        QTRY_COMPARE(sheet->panel()->height(), before);
        sheet->finish(std::nullopt);
        QVERIFY(!QCoro::waitFor(task).has_value());
    }

    // A widget without an overlay host cannot show a dialog. The task has to end by itself with no
    // answer, and a count raised on the way would stay raised for good.
    void modalCountWithoutWindow()
    {
        const int before = ModalPresence::instance()->count();
        QWidget orphan;
        auto task = showElegantConfirm(&orphan, QStringLiteral("Nowhere"), QStringLiteral("OK"));
        QVERIFY(!QCoro::waitFor(task).has_value());
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    // Expects exact numbers, so no modal may be open when it starts. The top entry is the second
    // dialog, which is why that task is waited for first.
    void twoModalsKeepCountUntilBothClose()
    {
        OverlayWindow window;
        auto first = showElegantInfoDialog(&window.widget, QStringLiteral("A"), QStringLiteral("a"));
        auto second = showElegantInfoDialog(&window.widget, QStringLiteral("B"), QStringLiteral("b"));
        QCOMPARE(ModalPresence::instance()->count(), 2);
        window.host()->topEntry()->finish();
        QCoro::waitFor(second);
        QCOMPARE(ModalPresence::instance()->count(), 1);
        window.host()->topEntry()->finish();
        QCoro::waitFor(first);
        QCOMPARE(ModalPresence::instance()->count(), 0);
    }

    // Nothing under an open modal acts, also through an assistive tool's first action; the
    // modal's own controls do, and the control under it acts again once it has closed.
    void accessibleActionsUnderAModal_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("modal");
        // Four controls under three kinds of modal give twelve rows, named for example "toggle
        // under sheet".
        for (const char *control : {"button", "toggle", "card", "selectable"}) {
            for (const char *modal : {"dialog", "sheet", "second dialog"})
                QTest::newRow(qPrintable(u"%1 under %2"_s.arg(QLatin1String(control), QLatin1String(modal))))
                    << QString::fromLatin1(control) << QString::fromLatin1(modal);
        }
    }
    // Puts a control under a modal, runs its first accessible action three times and expects
    // nothing, then closes the modal and expects one action to count once. For the second dialog
    // the control is itself inside a modal, which shows that only the top one is live.
    void accessibleActionsUnderAModal()
    {
        QFETCH(QString, control);
        QFETCH(QString, modal);
        OverlayWindow window;
        auto *column = new QVBoxLayout(&window.widget);
        int acted = 0;
        QWidget *target = nullptr;
        if (control == QLatin1String("card")) {
            // A card is no button, so it takes its action through a tap handler; the other three
            // kinds are one button with different settings.
            auto *card = new ElegantCard(new QLabel(u"Open report"_s), QMargins());
            card->setOnTap([&] { ++acted; });
            target = card;
        } else {
            auto *button = new PrimaryButton(u"Continue"_s, [&] { ++acted; });
            // A toggle's first action does what a click does: it toggles and presses once.
            button->setCheckable(control == QLatin1String("toggle"));
            if (control == QLatin1String("selectable"))
                SelectableButtonAccessible::mark(button);
            target = button;
        }
        // Acts as an assistive tool would: it takes the first action the widget offers and runs it
        // by name. The pointer clears itself if the press destroys the button, and it is null for
        // the card, so in both cases the wait ends at once.
        const auto runFirstAction = [](QWidget *w) {
            QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(w)->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            actions->doAction(actions->actionNames().first());
            // A press clicks once its short visible press is over.
            // The press may close what holds the button.
            const QPointer<QAbstractButton> button = qobject_cast<QAbstractButton *>(w);
            QTRY_VERIFY(!button || !button->isDown());
        };
        // In the lower of two dialogs the control sits in the body of the first one.
        std::optional<QCoro::Task<std::optional<bool>>> lower;
        if (modal == QLatin1String("second dialog")) {
            ElegantConfirmOptions options;
            options.bodyWidget = target;
            lower.emplace(showElegantConfirm(&window.widget, u"First?"_s, u"Go"_s, options));
        } else {
            column->addWidget(target);
        }
        // The number of entries expected to remain once the upper modal has closed: one if the
        // control sits in a dialog, else none.
        const int under = lower ? 1 : 0;

        std::optional<QCoro::Task<std::optional<bool>>> asking;
        std::optional<QCoro::Task<std::optional<int>>> choosing;
        if (modal == QLatin1String("sheet")) {
            auto *body = new QWidget();
            body->setMinimumHeight(80);
            choosing.emplace(showElegantSheet<int>(&window.widget, body, ElegantSheetOptions{}));
        } else {
            asking.emplace(showElegantConfirm(&window.widget, u"Skip?"_s, u"Skip"_s));
        }
        OverlayEntry *entry = window.top();
        QVERIFY(entry);
        // Makes sure the control really is under the top entry; inside it, the action would be
        // allowed and the test would prove nothing.
        QVERIFY(!entry->isAncestorOf(target));
        for (int i = 0; i < 3; ++i)
            runFirstAction(target);
        QCOMPARE(acted, 0);
        // The blocked actions may not have closed the modal or opened another one either.
        QCOMPARE(window.entryCount(), under + 1);

        if (choosing) {
            entry->finish();
            QVERIFY(!QCoro::waitFor(*choosing).has_value());
        } else {
            // The modal's own button has to work by the same route that was blocked for the
            // control. Pressing Cancel gives false, not a missing answer.
            runFirstAction(childWithText(entry, u"Cancel"_s));
            QCOMPARE(QCoro::waitFor(*asking), std::optional<bool>(false));
        }
        // An entry can outlive its answer for a moment, so this waits until the host has let go of
        // it before the control is tried again.
        QTRY_COMPARE(window.entryCount(), under);
        runFirstAction(target);
        // One and not four: the three actions refused earlier are lost and are not made up for
        // once the modal has closed.
        QTRY_COMPARE(acted, 1);
        // Closes the dialog that holds the control, so its task ends and the modal count is back
        // down before the window is destroyed.
        if (lower) {
            window.top()->finish();
            QVERIFY(!QCoro::waitFor(*lower).has_value());
        }
    }

    // ---- UI host ------------------------------------------------------------------------------

    void uiHostDialogAndToast()
    {
        // Drives the toast, dialog and navigation calls through the host object, which turns plain
        // request values into the same widgets the other tests open directly.
        OverlayWindow window;
        WidgetUiHost host(&window.widget);
        host.showToast(
            ToastRequest{QStringLiteral("From core"), std::nullopt, ToastVariant::error, 60000, {}, std::nullopt});
        QCOMPARE(ToastQueue::instance()->items().size(), 1);
        QCOMPARE(ToastQueue::instance()->items().at(0)->variant, ToastVariant::error);

        int ran = 0;
        DialogRequest request;
        request.title = QStringLiteral("Wrong App");
        request.iconAsset = QStringLiteral("assets/icons/triangle-alert.svg");
        request.iconTone = DialogTone::warning;
        request.content = QStringLiteral("Your account is registered on Velsaron.");
        request.barrierDismissible = false;
        // The first action has no callback and would only close the dialog. The second counts its
        // runs, which shows that the callback belongs to the button pressed.
        request.actions = {DialogAction{QStringLiteral("OK"), {}, false},
                           DialogAction{QStringLiteral("Get Velsaron"), [&] { ++ran; }, true}};
        auto task = host.showDialog(request);
        auto *frame = qobject_cast<ElegantDialogFrame *>(window.host()->topEntry());
        QVERIFY(frame);
        // Not dismissible by a tap outside.
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(3, 3));
        // The tap was ignored, so the dialog is still open and the button below can be pressed.
        QVERIFY(!frame->isFinished());
        QTest::mouseClick(childWithText(frame, QStringLiteral("Get Velsaron")), Qt::LeftButton);
        QCoro::waitFor(task);
        QCOMPARE(ran, 1);

        QString went;
        host.go(QStringLiteral("/nowhere")); // no router yet: logged only
        // Once a function is set, go() passes the location on to it. The earlier "/nowhere" must
        // not be sent afterwards, as only the latest location is compared.
        host.setNavigate([&](const QString &location, const QVariant &) { went = location; });
        host.go(QStringLiteral("/login"));
        QCOMPARE(went, QStringLiteral("/login"));

        QVERIFY(!WidgetUiHost::isOpenableExternally(QUrl(QStringLiteral("file:///etc/passwd"))));
        // Without a scheme nothing says how to open the address, so it is refused.
        QVERIFY(!WidgetUiHost::isOpenableExternally(QUrl(QStringLiteral("no-scheme"))));
        QVERIFY(WidgetUiHost::isOpenableExternally(QUrl(QStringLiteral("https://example.org/app"))));
        // Only web and mail addresses leave the app.
        for (const char *refused :
             {"smb://server/share", "ms-settings:privacy", "javascript:alert(1)", "https:///nohost"})
            QVERIFY2(!WidgetUiHost::isOpenableExternally(QUrl(QString::fromLatin1(refused))), refused);
        QVERIFY(WidgetUiHost::isOpenableExternally(QUrl(QStringLiteral("mailto:team@example.org"))));
        // Accepted because QUrl turns the scheme into lower case, so the spelling makes no
        // difference.
        QVERIFY(WidgetUiHost::isOpenableExternally(QUrl(QStringLiteral("HTTP://example.org"))));
    }

    // ---- process-wide notifiers ---------------------------------------------------------------

    void modalPresenceNeverNegative()
    {
        auto *presence = ModalPresence::instance();
        QCOMPARE(presence->count(), 0);
        QSignalSpy spy(presence, &ModalPresence::countChanged);
        // Leaving at zero is ignored and sends no signal. A count of -1 would make the next modal
        // look as if none were open.
        presence->exit();
        QCOMPARE(presence->count(), 0);
        QCOMPARE(spy.count(), 0);
        presence->enter();
        presence->enter();
        presence->exit();
        QCOMPARE(presence->count(), 1);
        // Two entries and one exit changed the count; the exit at zero did not.
        QCOMPARE(spy.count(), 3);
        presence->exit();
        QCOMPARE(presence->count(), 0);
    }

    void entityRefreshBus()
    {
        auto *bus = EntityRefreshBus::instance();
        QSignalSpy spy(bus, &EntityRefreshBus::changed);
        // The bus lives as long as the process, so the counters are compared with their values at
        // the start and not with zero.
        const int goals = bus->goalsTick();
        const int subjects = bus->subjectsTick();
        bus->notifySubjectsChanged();
        bus->notifySubjectsChanged();
        // Each call counts, even two in a row with nothing between them, and a change to one kind
        // leaves the counters of the others alone.
        QCOMPARE(bus->subjectsTick(), subjects + 2);
        QCOMPARE(bus->goalsTick(), goals);
        bus->notifyGoalsChanged();
        bus->notifySourceAdaptersChanged();
        QCOMPARE(bus->goalsTick(), goals + 1);
        QCOMPARE(bus->sourceAdaptersTick(), 1);
        // Two calls for subjects, one for goals and one for source adapters: each sends the one
        // shared signal once.
        QCOMPARE(spy.count(), 4);
    }
};

// Runs the class inside an application object that has to exist already, as none is made here. The
// result is not zero when a test failed, so a caller can combine it with other results.
int runOverlayTests(int argc, char **argv)
{
    KitOverlaysTest overlays;
    return QTest::qExec(&overlays, argc, argv);
}

#include "tst_kit_overlays.moc"
