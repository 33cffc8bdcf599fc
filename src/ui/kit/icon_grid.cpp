/*
 * Lays out tappable icon tiles four to a row and paints each one by hand. The grid makes a tile
 * per item and places them all in resizeEvent(), with a width taken from its own and a height that
 * comes from the label style alone. A tile keeps a copy of its item, from which it picks an SVG
 * asset or a font glyph and runs the tap callback. Both the grid's height and the tiles' positions
 * rest on tileHeight(), so the two stay in step.
 */
#include "kit/icon_grid.h"

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/icon_grid_style.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace solmek {

namespace {

constexpr int kGapX = 16;
constexpr int kGapY = 20;
constexpr int kIcon = 24;
constexpr int kBadge = 10;

TextStyle tileLabelStyle() { return IconGridStyle::forWidget().tileLabel; }

// The SVG drawn at `rect` and tinted one colour.
void paintTintedSvg(QPainter &p, const QString &path, const QRectF &rect, const QColor &color, qreal dpr)
{
    QSvgRenderer renderer(path);
    // An asset that fails to load leaves the icon area blank; the tile does not fall back to its
    // glyph.
    if (!renderer.isValid())
        return;
    // The buffer is sized in device pixels to stay sharp: a 24 px icon at a ratio of 2 gets 48 by
    // 48.
    QImage image((rect.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter ip(&image);
        renderer.render(&ip);
        // SourceIn keeps the drawing's alpha and replaces its colours with the tint, so the shape
        // and its soft edges survive. The tint's own alpha is multiplied in.
        ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
        ip.fillRect(image.rect(), color);
    }
    image.setDevicePixelRatio(dpr);
    p.drawImage(rect, image);
}

} // namespace

IconGridTile::IconGridTile(const IconGridItem &item, QWidget *parent) : KitButton(parent), m_item(item)
{
    setText(item.label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    if (item.hasBadge)
        setAccessibleDescription(QStringLiteral("Has news"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_item.onTap)
            m_item.onTap();
    });
}

QString IconGridTile::assetPath() const
{
    // An empty name counts as no icon, which lets the glyph in iconData show instead.
    if (!m_item.icon || m_item.icon->isEmpty())
        return {};
    return QStringLiteral(":/assets/icons/%1.svg").arg(*m_item.icon);
}

// Padding, icon, gap, label line and padding; a label line of 19.2 px is rounded up to 20 and
// gives 68. paintEvent() places the icon and label by the same numbers.
int IconGridTile::tileHeight() { return 8 + kIcon + 8 + int(std::ceil(tileLabelStyle().lineHeightPx())) + 8; }

void IconGridTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    paintHoverOverlay(p);
    const QRectF icon((r.width() - kIcon) / 2, 8, kIcon, kIcon);
    const QColor tint = withAlpha(AppTheme::txtPrimary(this), 0.8);
    const QString asset = assetPath();
    if (!asset.isEmpty())
        paintTintedSvg(p, asset, icon, tint, devicePixelRatioF());
    else if (m_item.iconData)
        LucideIcon::paint(p, icon, *m_item.iconData, kIcon, tint);
    if (m_item.hasBadge) {
        // The dot's centre lies 4 px right of and 4 px above the icon's top right corner.
        const QRectF dot(icon.right() + 4 - kBadge / 2.0, icon.top() - 4 - kBadge / 2.0, kBadge, kBadge);
        p.setPen(QPen(AppTheme::bgCard(this), 1.5));
        p.setBrush(AppTheme::accent());
        p.drawEllipse(dot);
    }
    const QFont font = tileLabelStyle().font();
    p.setFont(font);
    p.setPen(AppTheme::txtSecondary(this)); // at full strength: faded to 80 % it no longer reads
    const QRectF label(0, icon.bottom() + 8, r.width(), tileLabelStyle().lineHeightPx());
    p.drawText(label, Qt::AlignCenter, QFontMetricsF(font).elidedText(text(), Qt::ElideRight, label.width()));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, 6, this);
}

IconGrid::IconGrid(QList<IconGridItem> items, QWidget *parent) : QWidget(parent)
{
    for (const IconGridItem &item : items)
        m_tiles.append(new IconGridTile(item, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int IconGrid::heightForWidth(int) const
{
    // Rounds up to whole rows: 5 tiles give 8 / 4 = 2, and none give 0. The width does not matter,
    // as the column count is fixed.
    const int rows = int((m_tiles.size() + 3) / 4);
    return rows == 0 ? 0 : rows * IconGridTile::tileHeight() + (rows - 1) * kGapY;
}

QSize IconGrid::sizeHint() const { return {400, heightForWidth(400)}; }

void IconGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At a width of 400 each tile is (400 - 48) / 4 = 88 wide, and the columns start at 0, 104,
    // 208 and 312. Positions stay fractional until toRect(), so rounding errors do not add up
    // along a row.
    const qreal tw = tileWidthFor(width());
    for (int i = 0; i < m_tiles.size(); ++i) {
        const qreal x = (i % 4) * (tw + kGapX);
        const qreal y = (i / 4) * (IconGridTile::tileHeight() + kGapY);
        m_tiles.at(i)->setGeometry(QRectF(x, y, tw, IconGridTile::tileHeight()).toRect());
    }
}

} // namespace solmek
