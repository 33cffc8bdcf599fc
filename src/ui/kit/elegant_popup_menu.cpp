/*
 * Shows a card of rows beside an anchor widget, on an overlay that covers the window.
 * ElegantPopupMenu::open builds an overlay entry and the menu, gives the entry a function that
 * computes the card's place, pushes it to the host and starts a short entry animation. A row's tap
 * runs through handleTap, which updates a multi-select's values, and then the closure made in
 * open, which may dismiss the menu before it reports the value. The handle, the entry and that
 * closure share one state object, so each sees whether the menu is closed.
 */
#include "kit/elegant_popup_menu.h"

#include "kit/elegant_popup_menu_row.h"
#include "platform/overlay_host.h"
#include "theme/styles/scrim_style.h"

#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {
namespace {

constexpr int kEntryMs = 120;

// The card's shadow in light mode; dark mode has none.
ShadowList lightShadows() { return {{AppTheme::blackAt(0.12), {0, 4}, 12, 0}}; }

// Fades the menu in from 0 to 1 and scales it from 0.95 about its alignment point.
class PopupEntryEffect : public QGraphicsEffect {
public:
    PopupEntryEffect(QPointF origin, QObject *parent) : QGraphicsEffect(parent), m_origin(origin) {}
    void setProgress(qreal t)
    {
        m_t = t;
        update();
    }

protected:
    // Draws the widget from a pixmap so that opacity and scale apply to card, shadow and rows as
    // one. The two translations around the scale keep m_origin fixed: at t = 0.5 the menu is half
    // opaque and 0.975 of its size, and the origin has not moved.
    void draw(QPainter *painter) override
    {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        painter->save();
        painter->setOpacity(m_t);
        const qreal scale = 0.95 + 0.05 * m_t;
        painter->translate(m_origin);
        painter->scale(scale, scale);
        painter->translate(-m_origin);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    // In the menu's own coordinates, which include the shadow margin around the card.
    QPointF m_origin;
    // Starting at 0 keeps the menu unseen until the first animation step.
    qreal m_t = 0;
};

// The overlay entry of one open menu: a transparent barrier over the whole window whose
// taps close the menu, and the menu at its computed place. Back closes it as well.
class PopupOverlayEntry : public OverlayEntry {
public:
    using OverlayEntry::OverlayEntry;

    void setPlacement(std::function<QRect()> place) { m_place = std::move(place); }

protected:
    // Asks for the place anew at each layout, so the menu can follow a moved anchor or a resized
    // window.
    void layoutContent() override
    {
        if (content() && m_place)
            content()->setGeometry(m_place());
    }
    // Only the card itself is not barrier: a tap on the transparent shadow margin counts as
    // outside. boxRect is relative to the menu, so it is moved by the menu's position before the
    // test.
    bool isBarrierAt(const QPoint &pos) const override
    {
        // The cast relies on open(), which gives this entry an ElegantPopupMenu as its content and
        // nothing else.
        auto *menu = static_cast<ElegantPopupMenu *>(content());
        if (!menu || !menu->isVisible())
            return true;
        return !menu->boxRect().translated(menu->pos()).contains(pos);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // The mouse's back button closes the menu wherever it is pressed on the barrier, before
        // the base class judges the press.
        if (event->button() == Qt::BackButton) {
            event->accept();
            finish(std::nullopt);
            return;
        }
        OverlayEntry::mousePressEvent(event);
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Back) {
            event->accept();
            finish(std::nullopt);
            return true;
        }
        return OverlayEntry::event(event);
    }

private:
    std::function<QRect()> m_place;
};

} // namespace

// ---- Placement ---------------------------------------------------------------------------------

int ElegantPopupMenu::estimateHeight(int rowCount, int headerHeight, bool divider)
{
    // Three rows under a 30 px header with a divider give 3 * 36 + 2 * 6 + 30 + 1 = 151.
    return rowCount * kRowHeight + 2 * kInset + headerHeight + (divider ? 1 : 0);
}

// Computes the card alone, without its shadow margin. Sideways it tries the wanted edge, then
// another edge, then clamps. Vertically it picks one side of the anchor and shortens the card to
// what fits there, leaving the rows to scroll.
QRect ElegantPopupMenu::placeBox(const QRect &anchor, const QSize &area, int menuWidth, PopupAlign align,
                                 int estimatedHeight)
{
    const int S = area.width();
    // Narrower than the menu and its margins: keep it inside the window, narrowed.
    int W = std::min(menuWidth, std::max(0, S - 2 * kEdge));
    auto leftFor = [&](PopupAlign a) {
        switch (a) {
        case PopupAlign::start: return anchor.left();
        case PopupAlign::end: return anchor.left() + anchor.width() - W;
        case PopupAlign::center: break;
        }
        return anchor.left() + anchor.width() / 2 - W / 2;
    };
    // Both sides must keep kEdge free. In a 400 px window, a 240 px menu aligned to the start of a
    // 40 px anchor at x = 300 would end at 540, past 392, so it flips to the end edge and starts
    // at 300 + 40 - 240 = 100.
    auto fits = [&](int left) { return left >= kEdge && left + W <= S - kEdge; };
    int left = leftFor(align);
    if (!fits(left)) {
        // Both end and center fall back to start. If that does not fit either, the first choice is
        // clamped; the inner max keeps the upper bound from dropping below kEdge, which std::clamp
        // requires.
        const int flipped = leftFor(align == PopupAlign::start ? PopupAlign::end : PopupAlign::start);
        left = fits(flipped) ? flipped : std::clamp(left, kEdge, std::max(kEdge, S - kEdge - W));
    }

    const int H = area.height();
    const int anchorTop = anchor.top();
    const int anchorBottom = anchor.top() + anchor.height();
    const int below = H - anchorBottom;
    int top = 0;
    int height = estimatedHeight;
    // Below is taken when the card fits there, or when there is at least as much room as above.
    // With a height of 600, an anchor from 500 to 530 and an estimate of 192, only 70 px remain
    // below, so the card goes above, at 500 - 192 - 4 = 304.
    if (below >= estimatedHeight + kEdge || below >= anchorTop) {
        top = anchorBottom + kGapToAnchor;
        height = std::min(height, H - kEdge - top);
    } else {
        // The top stops at kEdge when the card is taller than the room above, and the next line
        // then cuts the height so that the card still ends kGapToAnchor above the anchor.
        top = std::max(kEdge, anchorTop - estimatedHeight - kGapToAnchor);
        height = std::min(height, anchorTop - kGapToAnchor - top);
    }
    // A window with no room left would give a negative height, so it ends at zero.
    return QRect(left, top, W, std::max(0, height));
}

// ---- Menu --------------------------------------------------------------------------------------

ElegantPopupMenu::ElegantPopupMenu(const QList<ElegantPopupItem> &items, std::function<void(const QVariant &)> onTap,
                                   const ElegantPopupOptions &options, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_multiSelect(options.multiSelect)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Room for the light shadow; the same in dark mode so the card does not move.
    m_margin = AppTheme::shadowReach(lightShadows());
    // The set is kept only for multi-select. In a single-select menu it stays empty, and the marks
    // come from the items alone.
    if (m_multiSelect) {
        for (const auto &item : items) {
            if (item.selected)
                m_selected.append(item.value);
        }
    }

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(m_margin, m_margin + kInset, m_margin, m_margin + kInset);
    m_layout->setSpacing(0);
    if (options.header) {
        // Reparenting makes the menu the header's owner, so it is deleted together with the menu.
        m_header = options.header.data();
        m_header->setParent(this);
        m_layout->addWidget(m_header);
        if (!items.isEmpty())
            m_layout->addSpacing(1); // the divider is painted in this gap
    }

    // The column has no parent until the scroll area takes it, which is why the branch without
    // items has to delete it.
    auto *column = new QWidget;
    auto *rowsLayout = new QVBoxLayout(column);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    const QColor selectionAccent =
        AppTheme::toneText(AppTheme::isDark(parent) ? AppTheme::accent() : AppTheme::schemePrimary(), parent);
    for (const auto &item : items) {
        auto *row = new ElegantPopupMenuRow(item, selectionAccent, {}, column);
        // The tap is set after construction because the closure needs the row's own pointer.
        // Disabled items get an empty function.
        row->setOnPressed(item.enabled ? std::function<void()>([this, row] { handleTap(row); })
                                       : std::function<void()>{});
        row->installEventFilter(this);
        rowsLayout->addWidget(row);
        m_rows.append(row);
    }
    if (!items.isEmpty()) {
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_scroll->setFocusPolicy(Qt::NoFocus);
        // The card shows through: neither the area nor its viewport paints a background.
        m_scroll->setAutoFillBackground(false);
        m_scroll->setWidget(column);
        m_scroll->viewport()->setAutoFillBackground(false);
        column->setAutoFillBackground(false);
        // The stretch gives the scroll area the height left under the header, so a card shortened
        // by placeBox scrolls its rows and keeps the header in view.
        m_layout->addWidget(m_scroll, 1);
    } else {
        delete column;
    }
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QRect ElegantPopupMenu::boxRect() const { return rect().adjusted(m_margin, m_margin, -m_margin, -m_margin); }

QColor ElegantPopupMenu::accent() const
{
    return AppTheme::isDark(this) ? AppTheme::accent() : AppTheme::schemePrimary();
}

ShadowList ElegantPopupMenu::shadows() const
{
    if (AppTheme::isDark(this))
        return {};
    return lightShadows();
}

// The first enabled row is remembered as a fallback, and the search goes on until an enabled
// selected row replaces it. With no enabled row the focus stays where it is.
void ElegantPopupMenu::focusFirstRow()
{
    ElegantPopupMenuRow *target = nullptr;
    for (auto *row : m_rows) {
        if (!row->isEnabled())
            continue;
        if (!target)
            target = row;
        if (row->isSelected()) {
            target = row;
            break;
        }
    }
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
        if (m_scroll)
            m_scroll->ensureWidgetVisible(target, 0, 0);
    }
}

// Updates the selection before reporting, so selectedValues() already holds the new set when the
// callback runs.
void ElegantPopupMenu::handleTap(ElegantPopupMenuRow *row)
{
    const QVariant value = row->item().value;
    if (m_multiSelect) {
        if (m_selected.contains(value))
            m_selected.removeAll(value);
        else
            m_selected.append(value);
        // Values are the key, not rows: two rows with equal values are checked and unchecked
        // together.
        for (auto *r : m_rows)
            r->setItem(r->item().withSelected(m_selected.contains(r->item().value)));
    }
    if (m_onTap) {
        auto tap = m_onTap; // the menu may be closed (and later deleted) by the callback
        tap(value);
    }
}

// Steps among the enabled rows only, wrapping at both ends.
void ElegantPopupMenu::moveFocus(int step)
{
    QList<ElegantPopupMenuRow *> enabled;
    for (auto *row : m_rows) {
        if (row->isEnabled())
            enabled.append(row);
    }
    if (enabled.isEmpty())
        return;
    int index = -1;
    for (int i = 0; i < enabled.size(); ++i) {
        if (enabled[i]->hasFocus())
            index = i;
    }
    // With no row focused, down enters at the first row and up at the last. Adding the size keeps
    // the remainder from going negative: with three rows, up from index 0 gives (0 - 1 + 3) % 3 =
    // 2.
    const int next =
        index < 0 ? (step > 0 ? 0 : int(enabled.size()) - 1) : int((index + step + enabled.size()) % enabled.size());
    enabled[next]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (m_scroll)
        m_scroll->ensureWidgetVisible(enabled[next], 0, 0);
}

void ElegantPopupMenu::keyPressEvent(QKeyEvent *event)
{
    // Serves arrow keys that reach the menu by propagation from a child that left them unhandled,
    // such as a header; those pressed on a row are consumed in eventFilter.
    switch (event->key()) {
    case Qt::Key_Down:
        moveFocus(1);
        event->accept();
        return;
    case Qt::Key_Up:
        moveFocus(-1);
        event->accept();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

bool ElegantPopupMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Arrow keys reach the rows first; move between them here.
    if (event->type() == QEvent::KeyPress && qobject_cast<ElegantPopupMenuRow *>(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning true stops the key here, so neither the row's own handling nor the scroll area
        // around it acts on it as well.
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            moveFocus(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ElegantPopupMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration decoration;
    decoration.fill = AppTheme::bgCard(this);
    decoration.borderColor = withAlpha(AppTheme::bdrNeutral(this), 0.15);
    decoration.borderWidth = 0.5;
    decoration.setRadius(kRadius);
    decoration.shadows = shadows();
    const QRectF box(boxRect());
    AppTheme::paintDecoration(painter, box, decoration);
    if (hasDivider()) {
        // QRect::bottom() is the header's last pixel row, so adding 1 reaches the 1 px gap and 0.5
        // its middle. A header ending at 59 puts the line at 60.5.
        const qreal y = m_header->geometry().bottom() + 1 + 0.5;
        painter.setPen(QPen(withAlpha(AppTheme::bdrNeutral(this), 0.2), 0.5));
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    }
}

// ---- Opening -----------------------------------------------------------------------------------

ElegantPopupHandle showElegantPopup(QWidget *anchor, const QList<ElegantPopupItem> &items,
                                    std::function<void(const QVariant &)> onSelected, ElegantPopupOptions options)
{
    return ElegantPopupMenu::open(anchor, items, std::move(onSelected), std::move(options));
}

ElegantPopupHandle ElegantPopupMenu::open(QWidget *anchor, const QList<ElegantPopupItem> &items,
                                          std::function<void(const QVariant &)> onSelected, ElegantPopupOptions options)
{
    OverlayHost *host = anchor ? OverlayHost::of(anchor) : nullptr;
    if (!anchor || !anchor->isVisible() || !host || !host->window()) {
        // The menu owns the header even when it does not open, so the caller need not delete it.
        if (options.header)
            options.header->deleteLater();
        return ElegantPopupHandle();
    }
    QWidget *window = host->window();

    auto state = std::make_shared<ElegantPopupHandle::State>();
    // A fresh State counts as dismissed, so it has to be cleared before the handle is given out.
    state->dismissed = false;
    ElegantPopupHandle handle(state);

    auto *entry = new PopupOverlayEntry(window);
    entry->setBarrierColor(ScrimStyle::clear().color);
    state->entry = entry;
    // Every path that closes the entry (choice, tap outside, Escape, back) marks the handle.
    QObject::connect(entry, &OverlayEntry::finished, entry, [state] { state->dismissed = true; });

    // A multi-select menu stays open whatever dismissOnSelect says, so that several rows can be
    // toggled.
    const bool dismissOnSelect = options.dismissOnSelect && !options.multiSelect;
    // Dismissal comes first, so the handle already reads as dismissed inside onSelected and the
    // callback can open another menu through the same anchor.
    auto tap = [state, dismissOnSelect, onSelected = std::move(onSelected)](const QVariant &value) {
        if (dismissOnSelect)
            ElegantPopupHandle(state).dismiss();
        if (onSelected)
            onSelected(value);
    };
    const int menuWidth = options.menuWidth;
    const PopupAlign align = options.align;
    auto *menu = new ElegantPopupMenu(items, tap, options, window);

    // Layout can run after the anchor or the menu is gone, so the placement function holds guarded
    // pointers to them.
    QPointer<QWidget> anchorRef(anchor);
    QPointer<ElegantPopupMenu> menuRef(menu);
    // The fallback place: if the anchor is hidden or destroyed while the menu is open, the menu
    // stays where the anchor was at opening.
    const QRect anchorAtOpen(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
    entry->setPlacement(
        [anchorRef, menuRef, window, anchorAtOpen, menuWidth, align, rowCount = int(items.size())]() -> QRect {
            if (!menuRef)
                return {};
            const QRect anchorRect = anchorRef && anchorRef->isVisible()
                                         ? QRect(anchorRef->mapTo(window, QPoint(0, 0)), anchorRef->size())
                                         : anchorAtOpen;
            int headerHeight = 0;
            // A header whose height depends on its width is measured at the menu's width; another
            // gives its size hint.
            if (QWidget *header = menuRef->header()) {
                headerHeight =
                    header->hasHeightForWidth() ? header->heightForWidth(menuWidth) : header->sizeHint().height();
            }
            const int estimate = ElegantPopupMenu::estimateHeight(rowCount, headerHeight, menuRef->hasDivider());
            const QRect box = ElegantPopupMenu::placeBox(anchorRect, window->size(), menuWidth, align, estimate);
            // The widget is larger than the card by the shadow margin on each side, which puts
            // boxRect() back exactly on the computed box.
            const int m = menuRef->shadowMargin();
            return box.adjusted(-m, -m, m, m);
        });
    entry->setContent(menu);
    host->push(entry);
    menu->focusFirstRow();

    // Entry animation about the alignment point of the card.
    const QRect box = menu->boxRect();
    // Taken after the push, since boxRect() follows the menu's current geometry. The card grows
    // from its top edge: the left corner for start, the right for end, the middle for center.
    QPointF origin = align == PopupAlign::start ? QPointF(box.left(), box.top())
                     : align == PopupAlign::end ? QPointF(box.right(), box.top())
                                                : QPointF(box.center().x(), box.top());
    auto *effect = new PopupEntryEffect(origin, menu);
    // The menu takes ownership of the effect, and clearing it at the end of the animation deletes
    // it. The effect is also the context of the valueChanged connection, so no step can reach it
    // after that.
    menu->setGraphicsEffect(effect);
    auto *anim = new QVariantAnimation(menu);
    anim->setDuration(kEntryMs);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    QObject::connect(anim, &QVariantAnimation::valueChanged, effect,
                     [effect](const QVariant &v) { effect->setProgress(v.toReal()); });
    QObject::connect(anim, &QVariantAnimation::finished, menu, [menuRef] {
        if (menuRef)
            menuRef->setGraphicsEffect(nullptr); // no cost once it stands
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return handle;
}

} // namespace solmek
