// Stock Qt controls in the theme's component looks (AppStyle): what a page gets when it uses
// a plain button, field, combo box, toggle, scroll bar, menu, tool bar, group box or calendar.
#include "shot_layout.h"
#include "shot_registry.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

QWidget *buttons()
{
    auto *raised = new QPushButton(QStringLiteral("Save changes"));
    auto *disabled = new QPushButton(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    auto *flat = new QPushButton(QStringLiteral("Flat"));
    flat->setFlat(true);
    return shotRow({raised, disabled, flat}, 12);
}

QWidget *fields()
{
    auto *empty = new QLineEdit;
    empty->setPlaceholderText(QStringLiteral("Search contacts"));
    empty->setAccessibleName(QStringLiteral("Search contacts"));
    auto *focused = new QLineEdit(QStringLiteral("Focused field"));
    focused->setAccessibleName(QStringLiteral("Focused field"));
    // Once shown, so the window can hand it the focus.
    QTimer::singleShot(0, focused, [focused] { focused->setFocus(Qt::OtherFocusReason); });
    auto *disabled = new QLineEdit(QStringLiteral("Read only"));
    disabled->setAccessibleName(QStringLiteral("Disabled field"));
    disabled->setEnabled(false);
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("All branches"), QStringLiteral("North"), QStringLiteral("South")});
    combo->setAccessibleName(QStringLiteral("Branch"));
    auto *editable = new QComboBox;
    editable->setEditable(true);
    editable->addItems({QStringLiteral("Weekly"), QStringLiteral("Monthly")});
    editable->setAccessibleName(QStringLiteral("Cadence"));
    return shotColumn({empty, focused, disabled, combo, editable}, 12, false);
}

QWidget *toggles()
{
    auto *checked = new QCheckBox(QStringLiteral("Email me a digest"));
    checked->setChecked(true);
    auto *unchecked = new QCheckBox(QStringLiteral("Share with the team"));
    auto *partial = new QCheckBox(QStringLiteral("Some selected"));
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    auto *off = new QCheckBox(QStringLiteral("Disabled"));
    off->setEnabled(false);
    auto *first = new QRadioButton(QStringLiteral("Daily"));
    first->setChecked(true);
    auto *second = new QRadioButton(QStringLiteral("Weekly"));
    return shotColumn({checked, unchecked, partial, off, shotRow({first, second}, 16)}, 8, false);
}

QWidget *scrollBars()
{
    auto *vertical = new QScrollBar(Qt::Vertical);
    vertical->setRange(0, 100);
    vertical->setPageStep(30);
    vertical->setValue(20);
    vertical->setFixedHeight(160);
    auto *horizontal = new QScrollBar(Qt::Horizontal);
    horizontal->setRange(0, 100);
    horizontal->setPageStep(50);
    horizontal->setValue(60);
    horizontal->setFixedWidth(220);
    return shotRow({vertical, horizontal}, 16);
}

// The menu drawn in place (as a child, not a popup), its second row under the pointer.
QWidget *menu()
{
    auto *m = new QMenu;
    m->setWindowFlags(Qt::Widget);
    m->setFocusPolicy(Qt::NoFocus);
    m->addAction(QStringLiteral("Rename"));
    QAction *hovered = m->addAction(QStringLiteral("Duplicate"));
    hovered->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    QAction *pinned = m->addAction(QStringLiteral("Pin to top"));
    pinned->setCheckable(true);
    pinned->setChecked(true);
    m->addMenu(QStringLiteral("Move to"))->addAction(QStringLiteral("Archive"));
    m->addSeparator();
    m->addAction(QStringLiteral("Delete"))->setEnabled(false);
    m->setActiveAction(hovered);
    m->setFixedSize(m->sizeHint());
    return m;
}

QWidget *appBarAndCard()
{
    auto *bar = new QToolBar;
    bar->addWidget(new QLabel(QStringLiteral("Tool bar")));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Export"));
    auto *card = new QGroupBox(QStringLiteral("Group box"));
    auto *inside = new QVBoxLayout(card);
    inside->addWidget(new QLabel(QStringLiteral("A stock group box in the card look.")));
    return shotColumn({bar, card}, 12, false);
}

QWidget *calendar()
{
    auto *c = new QCalendarWidget;
    c->setSelectedDate(QDate::currentDate().addDays(QDate::currentDate().day() > 20 ? -3 : 3));
    c->setGridVisible(false);
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    c->setFixedSize(360, 270);
    return c;
}

} // namespace

SOLMEK_SHOT(
    "stock-controls",
    [](QWidget *) {
        auto *left = shotColumn({buttons(), fields(), toggles(), scrollBars()}, 24);
        auto *right = shotColumn({menu(), appBarAndCard(), calendar()}, 24);
        return shotRow({left, right}, 32);
    },
    QSize(900, 760));

} // namespace solmek::shots
