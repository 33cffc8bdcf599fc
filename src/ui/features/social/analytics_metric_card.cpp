/*
 * Draws metric tiles and arranges them in two columns. A card hands its painting to a TileFace,
 * which reads the label and value back from the card at each paint. One height rule,
 * tileHeightFor, serves the single card, the grid and its size hints, so they agree. The loading
 * grid puts shimmer tiles through the same grid class and so gets the same geometry.
 */
#include "features/social/analytics_metric_card.h"

#include "features/social/analytics_style.h"
#include "features/social/social_accessible.h"
#include "kit/shimmer_loader.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

// What a tile paints inside its card: the icon box, the label and the value, each on one line.
class TileFace : public QWidget {
public:
    // The face keeps a plain pointer to its card. That holds because the card is also its parent
    // and deletes it.
    TileFace(char32_t icon, QColor color, const AnalyticsMetricCard *card, QWidget *parent)
        : QWidget(parent), m_icon(icon), m_color(color), m_card(card)
    {
        // Mouse events pass through to the card underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Adds up the same steps that paintEvent walks down: icon box, gap, label line, gap, value
    // line. A change to one needs the same change in the other, or the value is cut off or left
    // with spare room.
    static int contentHeight()
    {
        const AnalyticsStyle style = AnalyticsStyle::get();
        return AnalyticsStyle::tileIconBox + AnalyticsStyle::tileLabelGap +
               QFontMetrics(style.tileLabel.font()).height() + AnalyticsStyle::tileValueGap +
               QFontMetrics(style.tileValue.font()).height();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AnalyticsStyle style = AnalyticsStyle::get();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, AnalyticsStyle::tileIconBox, AnalyticsStyle::tileIconBox);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, AnalyticsStyle::tintAlpha));
        p.drawRoundedRect(box, AnalyticsStyle::tileIconRadius, AnalyticsStyle::tileIconRadius);
        LucideIcon::paint(p, box, m_icon, AnalyticsStyle::tileIcon, m_color);

        const QFont labelFont = style.tileLabel.font();
        const QFontMetrics lm(labelFont);
        int y = AnalyticsStyle::tileIconBox + AnalyticsStyle::tileLabelGap;
        p.setFont(labelFont);
        p.setPen(AppTheme::txtSecondary(this));
        // drawText takes the baseline at a point, so the ascent is added to the line's top. Text
        // wider than the face ends in an ellipsis.
        p.drawText(QPointF(0, y + lm.ascent()), lm.elidedText(m_card->label(), Qt::ElideRight, width()));
        y += lm.height() + AnalyticsStyle::tileValueGap;
        const QFont valueFont = style.tileValue.font();
        const QFontMetrics vm(valueFont);
        p.setFont(valueFont);
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(QPointF(0, y + vm.ascent()), vm.elidedText(m_card->value(), Qt::ElideRight, width()));
    }

private:
    char32_t m_icon;
    QColor m_color;
    const AnalyticsMetricCard *m_card;
};

QMargins tileMargins()
{
    const int pad = AnalyticsStyle::tilePadding;
    return {pad, pad, pad, pad};
}

// The height follows the width by the aspect ratio up to a cap, but never drops below what the
// text and padding need. That minimum is applied last, so with large fonts it wins over the cap.
int tileHeightFor(int width)
{
    const int byAspect = int(width / AnalyticsStyle::tileAspect);
    const int least = TileFace::contentHeight() + 2 * AnalyticsStyle::tilePadding;
    return std::max(least, std::min(byAspect, AnalyticsStyle::tileMaxHeight));
}

QWidget *skeletonTile()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AnalyticsStyle::tileLabelGap);
    // A radius of half the side makes the square a circle.
    column->addWidget(new ShimmerLoader(AnalyticsStyle::skeletonCircle, AnalyticsStyle::skeletonCircle,
                                        AnalyticsStyle::skeletonCircle / 2.0, ShimmerShape::circle),
                      0, Qt::AlignLeft);
    column->addWidget(new ShimmerLoader(AnalyticsStyle::skeletonBarWidth, AnalyticsStyle::skeletonBarHeight), 0,
                      Qt::AlignLeft);
    column->addWidget(new ShimmerLoader(AnalyticsStyle::skeletonValueWidth, AnalyticsStyle::skeletonValueHeight), 0,
                      Qt::AlignLeft);
    column->addStretch(1);
    return new CleanContainer(content, tileMargins());
}

} // namespace

// The base starts without a child because the face needs the finished base as its parent; setChild
// adds it below.
AnalyticsMetricCard::AnalyticsMetricCard(char32_t icon, QColor color, QString label, QString value, QWidget *parent)
    : CleanContainer(nullptr, tileMargins(), AppTheme::radiusCard, parent),
      m_color(color),
      m_label(std::move(label)),
      m_value(std::move(value))
{
    markSocialAccessible(this, QAccessible::StaticText);
    setObjectName(QStringLiteral("analyticsMetricCard"));
    // The text is painted, not held in child labels, so this name is what gives a screen reader
    // the label and value, as in "Likes: 12".
    setAccessibleName(m_label + QStringLiteral(": ") + m_value);
    auto *face = new TileFace(icon, color, this, this);
    face->setMinimumHeight(TileFace::contentHeight());
    setChild(face);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int AnalyticsMetricCard::heightForWidth(int width) const { return tileHeightFor(width); }

QSize AnalyticsMetricCard::sizeHint() const
{
    return {AnalyticsStyle::cardWidth, tileHeightFor(AnalyticsStyle::cardWidth)};
}

// Width 0 makes the aspect part 0, which leaves the height the text needs.
QSize AnalyticsMetricCard::minimumSizeHint() const { return {AnalyticsStyle::tileIconBox, tileHeightFor(0)}; }

AnalyticsMetricGrid::AnalyticsMetricGrid(const QList<QWidget *> &tiles, QWidget *parent)
    : QWidget(parent), m_tiles(tiles)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Reparenting makes the grid the owner of its tiles.
    for (QWidget *tile : m_tiles)
        tile->setParent(this);
}

// Must split the width as place does, or the heights reported would differ from those laid out. A
// grid narrower than the gap counts as width 0.
int AnalyticsMetricGrid::tileHeight(int gridWidth)
{
    return tileHeightFor(std::max(0, (gridWidth - AnalyticsStyle::gridGap) / 2));
}

int AnalyticsMetricGrid::heightForWidth(int width) const
{
    // Rounds up, so five tiles take three rows with two gaps. With no tiles the max keeps the gap
    // count at 0 and the height is 0.
    const int rows = int((m_tiles.size() + 1) / 2);
    return rows * tileHeight(width) + std::max(0, rows - 1) * AnalyticsStyle::gridGap;
}

QSize AnalyticsMetricGrid::sizeHint() const
{
    const int width = 2 * AnalyticsStyle::cardWidth + AnalyticsStyle::gridGap;
    return {width, heightForWidth(width)};
}

QSize AnalyticsMetricGrid::minimumSizeHint() const { return {2 * AnalyticsStyle::tileIconBox, heightForWidth(0)}; }

void AnalyticsMetricGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// No layout is involved: tiles get their places here on each resize. Index i goes to column i % 2
// and row i / 2.
void AnalyticsMetricGrid::place()
{
    const int gap = AnalyticsStyle::gridGap;
    const int w = std::max(0, (width() - gap) / 2);
    const int h = tileHeight(width());
    // The right column takes the pixel lost in halving. With a gap of 10 and a width of 101, the
    // left tile is 45 wide and the right one 101 - 45 - 10 = 46, flush with the edge.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->setGeometry((i % 2) * (w + gap), (i / 2) * (h + gap), i % 2 ? width() - w - gap : w, h);
}

QWidget *buildMetricSkeletonGrid(QWidget *parent)
{
    QList<QWidget *> tiles;
    // Four tiles fill two complete rows.
    for (int i = 0; i < 4; ++i)
        tiles.append(skeletonTile());
    auto *grid = new AnalyticsMetricGrid(tiles, parent);
    grid->setObjectName(QStringLiteral("analyticsSkeletonGrid"));
    return grid;
}

} // namespace solmek
