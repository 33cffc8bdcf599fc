// Stock controls in the theme's component looks: what a page gets from a plain QPushButton,
// QLineEdit, QComboBox, QCheckBox, QScrollBar, QMenu, QDialog or QCalendarWidget, in both
// modes and after the mode changes under them.
#include "theme/app_style.h"
#include "theme/app_theme.h"
#include "theme/styles/component_styles.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

QRgb pixelAt(QWidget &widget, QPoint at) { return widget.grab().toImage().pixel(at); }

QString hex(QRgb c) { return QString::number(c, 16); }

QRect cursorOf(const QLineEdit &edit) { return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect(); }

} // namespace

class TestStockControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AppTheme::applyDarkMode(false); }

    // Built once in light mode, then checked in dark and back in light: every look is read
    // again when the mode changes, class palettes and the calendar's formats included.
    void looksFollowTheModeInEffect()
    {
        AppTheme::applyDarkMode(false);
        QVERIFY(qobject_cast<AppStyle *>(QApplication::style()));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *button = new QPushButton(u"Save"_s);
        auto *field = new QLineEdit;
        auto *focused = new QLineEdit;
        auto *combo = new QComboBox;
        combo->addItem(u"North"_s);
        auto *box = new QCheckBox(u"Digest"_s);
        box->setChecked(true);
        auto *calendar = new QCalendarWidget;
        for (QWidget *w : std::initializer_list<QWidget *>{button, field, focused, combo, box, calendar})
            layout->addWidget(w);
        // A day the page marks itself keeps its mark through every change of mode.
        const QDate marked = QDate::currentDate().addDays(QDate::currentDate().day() > 15 ? -5 : 5);
        QTextCharFormat eventDay;
        eventDay.setFontUnderline(true);
        calendar->setDateTextFormat(marked, eventDay);
        QDialog dialog;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        focused->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(focused->hasFocus());

        for (bool dark : {false, true, false}) {
            AppTheme::applyDarkMode(dark);
            QCoreApplication::processEvents();
            const QString mode = dark ? u"dark"_s : u"light"_s;
            const ComponentStyles s = ComponentStyles::forWidget();

            // The raised button: the primary fill beside its label, the label's own font.
            QCOMPARE(hex(pixelAt(*button, {4, button->height() / 2})), hex(s.elevatedButton.background.rgba()));
            QCOMPARE(button->font().pixelSize(), 16);
            QCOMPARE(button->font().weight(), QFont::DemiBold);

            // Fields: the input fill inside a 1 px border; 2 px of the primary colour with focus.
            QCOMPARE(hex(pixelAt(*field, {field->width() / 2, 3})), hex(s.input.fill.rgba()));
            QCOMPARE(hex(pixelAt(*field, {field->width() / 2, 0})), hex(s.input.border.rgba()));
            QCOMPARE(hex(pixelAt(*focused, {focused->width() / 2, 1})), hex(s.input.focusedBorder.rgba()));
            QCOMPARE(hex(pixelAt(*combo, {combo->width() / 2, 3})), hex(s.input.fill.rgba()));

            QStyleOptionButton option;
            option.initFrom(box);
            const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            QCOMPARE(hex(pixelAt(*box, {mark.left() + 2, mark.center().y()})), hex(s.toggle.checkedFill.rgba()));

            QCOMPARE(hex(dialog.palette().color(QPalette::Window).rgba()),
                     hex((s.dialog ? s.dialog->background : AppTheme::bg()).rgba()));
            QCOMPARE(hex(calendar->palette().color(QPalette::Base).rgba()), hex(s.datePicker.background.rgba()));
            QCOMPARE(hex(calendar->palette().color(QPalette::Highlight).rgba()),
                     hex(s.datePicker.selectedDayFill.rgba()));
            QCOMPARE(calendar->dateTextFormat(QDate::currentDate()).background().color(), s.datePicker.todayFill);
            QVERIFY2(AppTheme::isDark(calendar) == dark, qPrintable(mode));
            QVERIFY2(calendar->dateTextFormat(marked).fontUnderline(), qPrintable(mode));
        }
    }

    // The field's text starts at the input padding, and the field is tall enough for it; a
    // page that fixes a lower height keeps the text line.
    void fieldPaddingHoldsTheText()
    {
        const ComponentStyles::Input s = ComponentStyles::forWidget().input;
        QLineEdit field;
        field.resize(240, field.sizeHint().height());
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QVERIFY(qAbs(cursorOf(field).center().x() - s.paddingH) <= 3);
        QVERIFY(field.sizeHint().height() >= field.fontMetrics().height() + 2 * s.paddingV);

        QLineEdit low(u"Squeezed"_s);
        low.setFixedSize(240, low.fontMetrics().height() + 6);
        low.show();
        QVERIFY(QTest::qWaitForWindowExposed(&low));
        QVERIFY(cursorOf(low).height() >= low.fontMetrics().height());

        // Inside a combo box the editor stays plain: the combo draws the one input.
        QComboBox combo;
        combo.setEditable(true);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QVERIFY(cursorOf(*combo.lineEdit()).left() < s.paddingH);
        QCOMPARE(hex(pixelAt(combo, combo.lineEdit()->geometry().center() + QPoint(40, 0))), hex(s.fill.rgba()));
    }

    // The bar has no step buttons: its ends page like the rest of the groove, and the handle
    // is as long as the page is of the whole.
    void scrollBarPagesFromEitherEnd()
    {
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 75);
        bar.setPageStep(25);
        bar.resize(bar.sizeHint().width(), 200);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.width(), ComponentStyles::forWidget().scrollBar.extent);

        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.pageStep = bar.pageStep();
        option.sliderPosition = bar.value();
        option.sliderValue = bar.value();
        const QRect handle =
            bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        QCOMPARE(handle, QRect(0, 0, bar.width(), 50));
        QCOMPARE(bar.style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(bar.width() / 2, 198), &bar),
                 QStyle::SC_ScrollBarAddPage);

        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, 198));
        QCOMPARE(bar.value(), 25);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, 2));
        QCOMPARE(bar.value(), 0);
    }

    // A menu paints its rounded box inside the room kept for its shadow; the room shows through.
    void menuBoxSitsInsideItsShadowRoom()
    {
        const ComponentStyles::PopupMenu s = ComponentStyles::forWidget().popupMenu;
        QMenu menu;
        menu.addAction(u"Rename"_s);
        menu.addAction(u"Delete"_s);
        menu.ensurePolished();
        QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
        menu.popup(QPoint(40, 40));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QImage image = menu.grab().toImage();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        const int room = AppStyle::menuShadowRoom;
        QCOMPARE(hex(image.pixel(image.width() / 2, room + 2)), hex(s.fill.rgba()));
        const QRect first = menu.actionGeometry(menu.actions().first());
        QVERIFY(first.top() > room);
        QVERIFY(first.height() >= menu.fontMetrics().height() + 2 * AppTheme::space8);
        menu.close();
    }
};

int runStockControlTests(int argc, char **argv)
{
    TestStockControls stock;
    return QTest::qExec(&stock, argc, argv);
}

#include "tst_kit_theme_stock.moc"
