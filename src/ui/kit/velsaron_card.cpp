/*
 * Lays out a card as one column whose items keep fixed positions, and lets rebuild() show, hide
 * and resize them to match the content. The content setters, except the title's, store their value
 * and call rebuild(), which also splits the actions between the row and the menu behind the "more"
 * button. Pointer and key events go through m_tap and, like the accessible press action, end in
 * activate(), which emits tapped() and then runs the callback. The item indexes in rebuild() and
 * setBody() depend on the order in which the constructor fills the layouts.
 */
#include "kit/velsaron_card.h"

#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_accessible.h"
#include "kit/kit_style.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace solmek {
namespace {

constexpr TextStyle kTitleStyle = KitStyle::cardTitle();
constexpr int kLeadingGap = AppTheme::space16;
constexpr int kSubtitleGap = AppTheme::space4;
constexpr int kBlockGap = AppTheme::space8;
constexpr int kActionsGap = AppTheme::space16;
constexpr int kActionSpacing = AppTheme::space8;
constexpr int kMoreGlyph = 24;
constexpr int kMorePadding = AppTheme::space8;

QString moreActionsName() { return QStringLiteral("More actions"); }

// An acting card is a button named by its title; a plain one groups what it shows.
class VelsaronCardAccessible : public KitAccessibleWidget {
public:
    explicit VelsaronCardAccessible(VelsaronCard *card) : KitAccessibleWidget(card, QAccessible::Grouping) {}
    VelsaronCard *card() const { return static_cast<VelsaronCard *>(widget()); }

    // Computed on each query, because setOnTap() can turn the card into a button or back after
    // this interface was made.
    QAccessible::Role role() const override
    {
        return card()->isInteractive() ? QAccessible::Button : QAccessible::Grouping;
    }
    QString text(QAccessible::Text t) const override
    {
        QString value = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && value.isEmpty())
            value = card()->title();
        // isVisibleTo() asks only whether the subtitle is hidden within the card, so the answer
        // holds while the window itself is not shown.
        if (t == QAccessible::Description && value.isEmpty() && card()->subtitleText()->isVisibleTo(card()))
            value = card()->subtitleText()->text();
        return value;
    }
    QStringList actionNames() const override
    {
        return card()->isInteractive() ? QStringList{pressAction()} : QStringList{};
    }
    void runAction(const QString &name) override
    {
        if (name == pressAction())
            card()->activate();
    }
};

// Qt asks the factories again with each base class name, so a subclass of the card is served here
// too. Null leaves the object to the other factories.
QAccessibleInterface *velsaronCardAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::VelsaronCard")) {
        if (auto *card = qobject_cast<VelsaronCard *>(object))
            return new VelsaronCardAccessible(card);
    }
    return nullptr;
}

// What a menu row says for an action: its label, else the name of what it does.
QString actionLabel(const QWidget *action)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(action); button && !button->text().isEmpty())
        return button->text();
    if (!action->accessibleName().isEmpty())
        return action->accessibleName();
    return action->toolTip();
}

} // namespace

VelsaronCard::VelsaronCard(QWidget *leading, const QString &title, QWidget *parent)
    : CleanContainer(nullptr, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                     AppTheme::radiusCard, parent)
{
    // The static initialiser runs with the first card only, so the factory is installed once
    // however many cards are made.
    static const bool registered = [] {
        QAccessible::installFactory(velsaronCardAccessibleFactory);
        return true;
    }();
    Q_UNUSED(registered);

    // The column's items end up as 0 header, 1 gap, 2 description, 3 gap, 4 body holder, 5 gap, 6
    // actions box. Inserting another item among them shifts the indexes used later.
    auto *column = new QWidget;
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto *header = new QWidget;
    m_header = new QHBoxLayout(header);
    m_header->setContentsMargins(0, 0, 0, 0);
    m_header->setSpacing(0);
    m_header->addSpacing(kLeadingGap);
    m_titleColumn = new QVBoxLayout;
    m_titleColumn->setContentsMargins(0, 0, 0, 0);
    m_titleColumn->setSpacing(0);
    m_title = new ElidedText(title, kTitleStyle, &AppTheme::txtPrimary, kTitleLines);
    m_subtitle = new ElidedText(QString(), AppTheme::bodySmall(), &AppTheme::txtSecondary, 1);
    // Centred against the leading component when it is the taller of the two.
    m_titleColumn->addStretch(1);
    m_titleColumn->addWidget(m_title);
    m_titleColumn->addSpacing(kSubtitleGap);
    m_titleColumn->addWidget(m_subtitle);
    m_titleColumn->addStretch(1);
    m_header->addLayout(m_titleColumn, 1);
    m_column->addWidget(header);

    m_column->addSpacing(kBlockGap);
    m_description = new ElidedText(QString(), AppTheme::bodyMedium(), &AppTheme::txtSecondary, kDescriptionLines);
    m_column->addWidget(m_description);

    m_column->addSpacing(kBlockGap);
    auto *bodyHolder = new QWidget;
    auto *bodyLayout = new QVBoxLayout(bodyHolder);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    m_column->addWidget(bodyHolder);

    m_column->addSpacing(kActionsGap);
    m_actionsBox = new QWidget;
    m_actionsRow = new QHBoxLayout(m_actionsBox);
    m_actionsRow->setContentsMargins(0, 0, 0, 0);
    m_actionsRow->setSpacing(0);
    m_column->addWidget(m_actionsBox);

    setChild(column);
    setLeading(leading);
    // Needed even when setLeading() returns early: it collapses the subtitle, description, body
    // and actions, which are all empty at this point.
    rebuild();
}

VelsaronCard::~VelsaronCard()
{
    // The menu lives in the window's overlay, not in the card.
    m_menu.dismiss();
}

void VelsaronCard::setLeading(QWidget *leading)
{
    if (!replaceOwned(m_leading, leading))
        return;
    // Index 0 puts the widget before the gap, which is why rebuild() looks for that gap at index 1
    // when there is a leading widget and at 0 otherwise.
    if (leading)
        m_header->insertWidget(0, leading, 0, Qt::AlignVCenter);
    rebuild();
}

// The title is never hidden and has no gap that depends on it, so rebuild() is not needed.
void VelsaronCard::setTitle(const QString &title) { m_title->setText(title); }

QString VelsaronCard::title() const { return m_title->text(); }

void VelsaronCard::setSubtitle(std::optional<QString> subtitle)
{
    m_subtitle->setText(subtitle.value_or(QString()));
    rebuild();
}

void VelsaronCard::setDescription(std::optional<QString> description)
{
    m_description->setText(description.value_or(QString()));
    rebuild();
}

void VelsaronCard::setBody(QWidget *body)
{
    if (!replaceOwned(m_body, body))
        return;
    // The body goes into a permanent holder, so replacing or removing it leaves the column's
    // indexes alone.
    QWidget *holder = m_column->itemAt(4)->widget();
    if (body)
        holder->layout()->addWidget(body);
    rebuild();
}

void VelsaronCard::setActions(const QList<QWidget *> &actions)
{
    // Only actions missing from the new list are deleted: going from A, B to B, C deletes A and
    // keeps B. An action destroyed elsewhere reads as null and is skipped.
    for (const QPointer<QWidget> &old : std::as_const(m_actions)) {
        if (old && !actions.contains(old.data()))
            delete old.data();
    }
    m_actions.clear();
    for (QWidget *action : actions) {
        if (action)
            m_actions.append(action);
    }
    rebuild();
}

QList<QWidget *> VelsaronCard::actions() const
{
    // Actions destroyed elsewhere drop out here, so the split between row and menu counts live
    // widgets only. The row itself is laid out again at the next rebuild().
    QList<QWidget *> list;
    for (const QPointer<QWidget> &a : m_actions) {
        if (a)
            list.append(a);
    }
    return list;
}

QList<QWidget *> VelsaronCard::rowActions() const
{
    const QList<QWidget *> all = actions();
    // Three actions all stay in the row; four give two in the row and two in the menu, so the menu
    // never opens for a single entry.
    return all.size() > kMaxRowActions ? all.mid(0, kRowActionsWithMenu) : all;
}

QList<QWidget *> VelsaronCard::menuActions() const
{
    const QList<QWidget *> all = actions();
    // Uses the same threshold and cut as rowActions(), so an action is in one list or the other,
    // never both.
    return all.size() > kMaxRowActions ? all.mid(kRowActionsWithMenu) : QList<QWidget *>{};
}

// Brings the whole card in line with the stored content. It can run repeatedly, because it reuses
// the spacers and the "more" button and refills only the actions row.
void VelsaronCard::rebuild()
{
    // Spacers are resized rather than removed, so the order of the column never changes.
    auto setGap = [](QLayout *layout, int index, int size, bool vertical) {
        if (QSpacerItem *spacer = layout->itemAt(index)->spacerItem()) {
            if (vertical)
                spacer->changeSize(0, size, QSizePolicy::Minimum, QSizePolicy::Fixed);
            else
                spacer->changeSize(size, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        }
        // A layout does not notice changeSize() on its spacer until it is invalidated.
        layout->invalidate();
    };
    const int leadingOffset = m_leading ? 1 : 0;
    setGap(m_header, leadingOffset, m_leading ? kLeadingGap : 0, false);

    const bool subtitle = !m_subtitle->text().isEmpty();
    m_subtitle->setVisible(subtitle);
    // Index 2 comes after the top stretch and the title.
    setGap(m_titleColumn, 2, subtitle ? kSubtitleGap : 0, true);

    const bool description = !m_description->text().isEmpty();
    m_description->setVisible(description);
    setGap(m_column, 1, description ? kBlockGap : 0, true);

    QWidget *holder = m_column->itemAt(4)->widget();
    holder->setVisible(bool(m_body));
    setGap(m_column, 3, m_body ? kBlockGap : 0, true);

    // The actions row, laid out afresh; the actions themselves are kept.
    while (QLayoutItem *item = m_actionsRow->takeAt(0))
        delete item;
    const QList<QWidget *> inRow = rowActions();
    const QList<QWidget *> inMenu = menuActions();
    for (QWidget *action : inRow) {
        action->setParent(m_actionsBox);
        m_actionsRow->addWidget(action, 0, Qt::AlignVCenter);
        m_actionsRow->addSpacing(kActionSpacing);
        // Moving a widget to a new parent hides it, and an action coming back from the menu was
        // hidden by the loop below.
        action->show();
    }
    for (QWidget *action : inMenu) {
        action->setParent(m_actionsBox);
        // Menu actions stay alive as hidden children, since choosing a menu row clicks the real
        // button.
        action->hide();
    }
    if (!inMenu.isEmpty() && !m_more) {
        m_more = new GlyphButton(Glyph::moreHorizontal, moreActionsName(), m_actionsBox);
        m_more->setGlyphSize(kMoreGlyph);
        m_more->setTapRadius(kMoreGlyph / 2 + kMorePadding);
        m_more->setColorToken(&AppTheme::txtSecondary);
        m_more->setFocusPolicy(Qt::StrongFocus);
        connect(m_more, &QAbstractButton::clicked, this, &VelsaronCard::openMoreMenu);
    } else if (inMenu.isEmpty() && m_more) {
        // The menu is anchored to this button, so it closes before the button goes. The pointer is
        // then reset because the code tests it to know whether the button exists.
        m_menu.dismiss();
        delete m_more;
        m_more = nullptr;
    }
    if (m_more) {
        m_actionsRow->addWidget(m_more, 0, Qt::AlignVCenter);
        m_actionsRow->addSpacing(kActionSpacing);
        m_more->show();
    }
    m_actionsRow->addStretch(1);
    const bool hasActions = !inRow.isEmpty();
    m_actionsBox->setVisible(hasActions);
    setGap(m_column, 5, hasActions ? kActionsGap : 0, true);

    // Tab order follows the reading order: the card, then its actions.
    QWidget *previous = this;
    for (QWidget *action : inRow) {
        // Each call links one pair: with two row actions and the "more" button, card to first,
        // first to second, second to "more".
        setTabOrder(previous, action);
        previous = action;
    }
    if (m_more)
        setTabOrder(previous, m_more);
    // Cached sizes of the nested boxes go stale even while the card is not shown yet.
    for (QWidget *w : {m_titleColumn->parentWidget(), m_column->parentWidget()}) {
        w->layout()->invalidate();
        w->updateGeometry();
    }
    layout()->invalidate();
    updateGeometry();
}

void VelsaronCard::openMoreMenu()
{
    // A second call while the menu is open closes it, which makes the button a toggle.
    if (!m_menu.isDismissed()) {
        m_menu.dismiss();
        return;
    }
    const QList<QWidget *> inMenu = menuActions();
    // Covers a direct call with no overflow, and actions destroyed since the last rebuild().
    if (inMenu.isEmpty() || !m_more)
        return;
    QList<ElegantPopupItem> items;
    for (int i = 0; i < inMenu.size(); ++i) {
        QWidget *action = inMenu.at(i);
        ElegantPopupItem item;
        // The row's position serves as its value and is the index into targets when the choice
        // comes back.
        item.value = i;
        item.label = actionLabel(action);
        if (auto *kit = qobject_cast<ElegantButtonBase *>(action))
            item.icon = kit->glyph();
        item.enabled = action->isEnabled();
        items.append(item);
    }
    // The actions as they were when the menu opened, so a choice never lands on another one.
    QList<QPointer<QWidget>> targets(inMenu.begin(), inMenu.end());
    QPointer<VelsaronCard> self(this);
    m_menu = showElegantPopup(m_more, items, [self, targets](const QVariant &value) {
        // With C, D and E in the menu, value 1 means D even if the card's actions were replaced
        // meanwhile. If D is gone, or the index is out of range, the pointer is null and nothing
        // runs.
        const QPointer<QWidget> action = targets.value(value.toInt());
        if (self && action)
            self->chooseFromMenu(action);
    });
}

void VelsaronCard::chooseFromMenu(QWidget *action)
{
    // Icon buttons and text buttons run their press action; other kinds do nothing here.
    if (auto *icon = qobject_cast<GlyphButton *>(action)) {
        // click() does nothing on a disabled button, so one disabled after the menu opened stays
        // inert.
        icon->click();
    } else if (auto *text = qobject_cast<TextActionButton *>(action)) {
        if (text->hasPressAction())
            text->click();
    }
}

// Passing an empty function makes the card passive again: no focus, no hand cursor, and a grouping
// role for assistive technology.
void VelsaronCard::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    const bool interactive = bool(m_onTap);
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    if (interactive)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    m_tap.reset();
    update();
}

void VelsaronCard::activate()
{
    if (!m_onTap || !isEnabled())
        return;
    // The action may delete the card: run a copy and touch nothing afterwards.
    auto action = m_onTap;
    // A slot of tapped() may delete the card as well, in which case the callback is not run. One
    // that calls setOnTap() does not alter this run, as the copy was taken before the signal.
    QPointer<VelsaronCard> self(this);
    Q_EMIT tapped();
    if (self)
        action();
}

void VelsaronCard::paintEvent(QPaintEvent *event)
{
    CleanContainer::paintEvent(event);
    // Drawn after the base class so the ring lies on top of the card, and only when the focus
    // counts as keyboard focus.
    if (isInteractive() && hasFocus() && m_tap.keyboardFocus()) {
        QPainter painter(this);
        AppTheme::paintFocusRing(painter, QRectF(rect()), radius(), this);
    }
}

void VelsaronCard::mousePressEvent(QMouseEvent *event)
{
    // m_tap is told at each event whether the card is interactive, so a change through setOnTap()
    // counts from the next event. What it declines goes to the base class.
    if (!m_tap.mousePress(event, isInteractive()))
        CleanContainer::mousePressEvent(event);
}

void VelsaronCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tap.mouseRelease(event, isInteractive(), [this] { activate(); }))
        CleanContainer::mouseReleaseEvent(event);
}

void VelsaronCard::keyPressEvent(QKeyEvent *event)
{
    if (!m_tap.keyPress(event, isInteractive(), [this] { activate(); }))
        CleanContainer::keyPressEvent(event);
}

void VelsaronCard::focusInEvent(QFocusEvent *event)
{
    // m_tap sees the event first, so keyboardFocus() is up to date when paintEvent() next decides
    // about the ring.
    m_tap.focusIn(event);
    CleanContainer::focusInEvent(event);
}

void VelsaronCard::focusOutEvent(QFocusEvent *event)
{
    m_tap.focusOut();
    CleanContainer::focusOutEvent(event);
}

} // namespace solmek
