/*
 * Lays out one menu entry as a clickable row made of child widgets: icon, label, an optional
 * trailing view and a chevron. The children sit on top of the button, which itself paints only the
 * hover or pressed tint and the focus ring beneath them. A click runs the entry's own action or
 * else pushes its route. Icon and chevron hold their colours, so refreshLook() has to hand them
 * new ones at construction and after every theme change.
 */
#include "features/settings/setup_menu_row.h"

#include "features/settings/settings_page_parts.h"
#include "kit/asset_icon.h"
#include "kit/box_painter.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "shell/menu_count_chip.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>

namespace solmek {

namespace {
constexpr int kIcon = 20;
constexpr int kChevron = 18;
constexpr int kPadX = 16;
constexpr int kPadY = 14;
constexpr int kIconGap = 14;
constexpr qreal kIconOpacity = 0.8;
constexpr qreal kChevronOpacity = 0.35;

QColor faded(QColor color, qreal opacity)
{
    // Scales the alpha the colour already has instead of replacing it: 0.5 faded by 0.8 becomes
    // 0.4, and an opaque colour becomes 0.8.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}
} // namespace

SetupMenuRow::SetupMenuRow(const MenuItem &item, int count, QWidget *parent) : KitButton(parent), m_item(item)
{
    setObjectName(QStringLiteral("setupMenuRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadX, kPadY, kPadX, kPadY);
    row->setSpacing(0);
    m_icon = new AssetIcon(item.iconAsset, kIcon, nullptr, this);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addSpacing(kIconGap);
    m_label = new ElidedText(item.label, AppTheme::labelLarge(), &AppTheme::txtPrimary, 1, this);
    // The label covers much of the row; without this it would be the target of the mouse events
    // instead of the button. The trailing view and the chevron get the same treatment.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_label, 1, Qt::AlignVCenter);
    // The entry's own view wins over `count`. A missing factory, or one that returns null, falls
    // through to the chip, which needs a count above 0.
    QWidget *trailing = item.trailing ? item.trailing() : nullptr;
    if (!trailing && count > 0)
        trailing = new MenuCountChip(count);
    // Reads the number back from the chip, so a chip brought by the entry counts too. For any
    // other view, or none, the cast gives null and m_count stays 0.
    if (auto *chip = qobject_cast<MenuCountChip *>(trailing))
        m_count = chip->count();
    if (trailing) {
        trailing->setParent(this);
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
        row->addSpacing(AppTheme::space8);
    }
    // Created without a colour; refreshLook() at the end of the constructor supplies it.
    m_chevron = new PaintedGlyph(Glyph::chevronRight, kChevron, QColor(), this);
    m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);

    // A label "Orders" with a count of 3 is announced as "Orders, 3".
    setAccessibleName(m_count > 0 ? item.label + QStringLiteral(", ") + QString::number(m_count) : item.label);
    connect(this, &QAbstractButton::clicked, this, &SetupMenuRow::activate);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &SetupMenuRow::refreshLook);
    refreshLook();
}

void SetupMenuRow::activate()
{
    // An entry with its own action never reaches the route push below.
    if (m_item.onTap) {
        m_item.onTap(this);
        return;
    }
    // Pushed, so the back control comes back to the menu.
    pushSettingsRoute(this, m_item.route);
}

void SetupMenuRow::stateChanged() { update(); }

void SetupMenuRow::refreshLook()
{
    m_icon->setColor(faded(AppTheme::txtSecondary(this), kIconOpacity));
    m_chevron->setColor(faded(AppTheme::txtSecondary(this), kChevronOpacity));
    update();
}

void SetupMenuRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // Pressed wins over hovered: 0.08 of the primary text colour against 0.04.
    if (isDown() || isHovered())
        p.fillRect(r, faded(AppTheme::txtPrimary(this), isDown() ? 0.08 : 0.04));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r.adjusted(1, 1, -1, -1), AppTheme::radiusSmall, this);
}

} // namespace solmek
