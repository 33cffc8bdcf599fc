/*
 * Builds the menu behind a tile's options button and routes the chosen row to one of the tile's
 * callbacks. Which callbacks are set decides what the menu offers: menuKinds turns them into rows,
 * open shows those rows in a popup, and dispatch runs the callback for the row that was picked.
 * Size changes take another path, through a segmented header above the rows that calls setSize
 * directly. The popup can outlive the button, so its answer comes back through a weak pointer.
 */
#include "features/dashboard/tile_more_button.h"

#include "features/dashboard/dashboard_style.h"
#include "kit/elegant_popup_menu.h"
#include "kit/glyph_button.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kSegmentHeight = 26;
constexpr int kSegmentRadius = 5;

ElegantPopupItem menuItem(const QVariant &value, const QString &label, char32_t icon)
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    item.icon = icon;
    return item;
}

} // namespace

// ---- SizeSegment

SizeSegment::SizeSegment(const QString &label, QWidget *parent) : KitButton(parent)
{
    setText(label);
    setCheckable(true);
    // Exclusive among siblings under one parent, so the segments of a header need that header as
    // their common parent. It also keeps a click on the checked segment from unchecking it.
    setAutoExclusive(true);
}

QSize SizeSegment::sizeHint() const
{
    // Measured in the selected font whatever the state, so the size hint does not change when the
    // segment is checked.
    const QFontMetrics fm(DashboardStyle::forWidget(this).sizeSegmentSelectedText.font());
    return {fm.horizontalAdvance(text()) + 2 * AppTheme::space12, kSegmentHeight};
}

void SizeSegment::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const DashboardStyle style = DashboardStyle::forWidget(this);
    // The deeper bottom inset leaves room for the shadow, which is this shape moved down by 1 px
    // and so ends 0.5 px above the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(1, 0.5, -1, -1.5);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(DashboardStyle::sizeSegmentShadow());
        // The shadow goes first; the card shape then covers all of it but the lower rim.
        p.drawRoundedRect(r.translated(0, 1), kSegmentRadius, kSegmentRadius);
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(r, kSegmentRadius, kSegmentRadius);
        p.setFont(style.sizeSegmentSelectedText.font());
        p.setPen(DashboardStyle::sizeSegmentSelected());
    } else {
        if (isHovered())
            paintHoverOverlay(p, kSegmentRadius);
        p.setFont(style.sizeSegment.font());
        p.setPen(withAlpha(AppTheme::txtSecondary(this), 0.75));
    }
    p.drawText(r, Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kSegmentRadius, this);
}

// ---- SizeSegmentedHeader

SizeSegmentedHeader::SizeSegmentedHeader(WidgetTileSize size, std::function<void(WidgetTileSize)> onChanged,
                                         QWidget *parent)
    : QWidget(parent), m_selected(size), m_onChanged(std::move(onChanged))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    layout->setSpacing(AppTheme::space6);
    auto *label = new QLabel(QStringLiteral("Size"), this);
    label->setFont(DashboardStyle::forWidget(this).sizeLabel.font());
    setTextColor(label, &AppTheme::txtSecondary);
    layout->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space4);
    // The order has to match the integer values of WidgetTileSize, because tapSegment uses the
    // size as an index into m_segments, which is filled in this order.
    const std::pair<WidgetTileSize, QString> sizes[] = {{WidgetTileSize::small, QStringLiteral("Small")},
                                                        {WidgetTileSize::medium, QStringLiteral("Medium")},
                                                        {WidgetTileSize::large, QStringLiteral("Large")}};
    for (const auto &[value, text] : sizes) {
        auto *segment = new SizeSegment(text, this);
        segment->setChecked(value == size);
        // A plain copy for the lambda: before C++20 a structured binding cannot be captured, and
        // this one refers to a local array that is gone when the click comes.
        const WidgetTileSize chosen = value;
        // Listens to clicked, not toggled: tapSegment calls setChecked itself, which emits toggled
        // but not clicked, so it does not call itself again.
        connect(segment, &QAbstractButton::clicked, this, [this, chosen] { tapSegment(chosen); });
        m_segments.append(segment);
        row->addWidget(segment, 1);
    }
    layout->addLayout(row);
}

// Checks the segment even when called from code, then reports only a real change: from medium, two
// taps on large give one callback.
void SizeSegmentedHeader::tapSegment(WidgetTileSize size)
{
    const int index = int(size);
    if (index >= 0 && index < m_segments.size())
        m_segments.at(index)->setChecked(true);
    if (size == m_selected)
        return;
    // Stored before the callback runs, so a tap on the same size made from inside it already
    // counts as selected and ends there.
    m_selected = size;
    if (m_onChanged)
        m_onChanged(size);
}

// ---- TileMoreButton

TileMoreButton::TileMoreButton(WidgetTileSize size, Actions actions, QWidget *parent)
    : QWidget(parent), m_size(size), m_actions(std::move(actions))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("More options"), this);
    m_button->setToolTip(QStringLiteral("More options"));
    m_button->setGlyphSize(18);
    m_button->setTapRadius(AppTheme::space16);
    m_button->setColorToken([](const QWidget *w) { return withAlpha(AppTheme::txtTertiary(w), 0.55); });
    connect(m_button, &GlyphButton::clicked, this, [this] { open(); });
    layout->addWidget(m_button);
}

QSize TileMoreButton::sizeHint() const { return m_button->sizeHint(); }

// One dismiss callback gives two rows, while setSize gives none because it shows as the header.
// With refresh and dismiss set the result is refresh, dismissTemporary, dismissPersistent; with
// setSize alone it is empty.
QList<TileActionKind> TileMoreButton::menuKinds() const
{
    QList<TileActionKind> kinds;
    if (m_actions.refresh)
        kinds.append(TileActionKind::refresh);
    if (m_actions.reorder)
        kinds.append(TileActionKind::reorderDashboard);
    if (m_actions.dismiss)
        kinds.append({TileActionKind::dismissTemporary, TileActionKind::dismissPersistent});
    return kinds;
}

void TileMoreButton::open()
{
    QList<ElegantPopupItem> items;
    for (const TileActionKind kind : menuKinds()) {
        switch (kind) {
        case TileActionKind::refresh:
            // The kind travels through the popup as an int and is cast back in the callback below,
            // so each row's value has to be a TileActionKind.
            items.append(menuItem(QVariant(int(kind)), QStringLiteral("Refresh widget"), Glyph::refreshCw));
            break;
        case TileActionKind::reorderDashboard:
            items.append(menuItem(QVariant(int(kind)), QStringLiteral("Reorder dashboard"), Glyph::arrowUpDown));
            break;
        case TileActionKind::dismissTemporary:
            items.append(menuItem(QVariant(int(kind)), QStringLiteral("Dismiss for now"), Glyph::eyeOff));
            break;
        case TileActionKind::dismissPersistent: {
            ElegantPopupItem item;
            item.value = QVariant(int(kind));
            item.label = QStringLiteral("Remove from dashboard");
            item.icon = Glyph::trash2;
            item.destructive = true;
            items.append(item);
            break;
        }
        }
    }
    ElegantPopupOptions options;
    options.menuWidth = 240;
    if (m_actions.setSize)
        options.header = new SizeSegmentedHeader(m_size, m_actions.setSize);
    // The choice arrives later, when an update may already have deleted this button. The weak
    // pointer then reads null and the choice is dropped.
    QPointer<TileMoreButton> self(this);
    showElegantPopup(
        m_button, items,
        [self](const QVariant &value) {
            if (self)
                self->dispatch(static_cast<TileActionKind>(value.toInt()));
        },
        options);
}

// Tests each callback again, since it is public and can be called with a kind the menu did not
// offer. The two dismiss kinds share one callback and differ only in its persistent flag: false
// for now, true for good.
void TileMoreButton::dispatch(TileActionKind kind)
{
    switch (kind) {
    case TileActionKind::refresh:
        if (m_actions.refresh)
            m_actions.refresh();
        break;
    case TileActionKind::reorderDashboard:
        if (m_actions.reorder)
            m_actions.reorder();
        break;
    case TileActionKind::dismissTemporary:
        if (m_actions.dismiss)
            m_actions.dismiss(false);
        break;
    case TileActionKind::dismissPersistent:
        if (m_actions.dismiss)
            m_actions.dismiss(true);
        break;
    }
}

} // namespace solmek
