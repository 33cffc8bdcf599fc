/*
 * Draws the waiting states of lists: a turning arc, a padded wrapper that centres it, and a
 * card-shaped placeholder row of shimmer bars. The arc's animation is started by the show event
 * and stopped by the hide event; each tick stores a turn from 0 to 1 and asks for a repaint. The
 * placeholder row creates its bars with zero width and sizes them on each show and resize, from
 * the window's width capped by the room in the row.
 */
#include "kit/loading_indicators.h"

#include "kit/shimmer_loader.h"
#include "theme/app_theme.h"
#include "theme/styles/pagination_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace solmek {

namespace {
constexpr int kSpinnerCycleMs = 1400;
constexpr qreal kSpinnerSweepDeg = 270;
} // namespace

LoadingIndicator::LoadingIndicator(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(tr("Loading"));
    m_anim = new QVariantAnimation(this);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setDuration(kSpinnerCycleMs);
    // -1 repeats until stop() is called. Turns 0 and 1 are the same angle, so the wrap from one
    // loop to the next shows no jump.
    m_anim->setLoopCount(-1);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_turn = v.toReal();
        update();
    });
}

void LoadingIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Started here and not in the constructor, so a hidden spinner causes no ticks or repaints.
    // After a stop() the turn begins again at 0.
    m_anim->start();
}

void LoadingIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_anim->stop();
}

void LoadingIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen straddles its path, so half the stroke lies outside it. With a stroke of 3 the inset
    // is 1.5: a circle 29 wide whose outer edge just touches the 32 px box instead of being cut
    // off.
    const qreal inset = kStroke / 2;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(PaginationStyle::forWidget(this).spinnerTrack, kStroke));
    painter.drawEllipse(circle);
    painter.setPen(QPen(AppTheme::schemePrimary(), kStroke, Qt::SolidLine, Qt::FlatCap));
    // drawArc() counts in sixteenths of a degree from three o'clock, and negative values run
    // clockwise. At turn 0.25 the arc starts at -1440, which is six o'clock, and spans -4320,
    // which is 270 degrees.
    painter.drawArc(circle, int(-m_turn * 360 * 16), int(-kSpinnerSweepDeg * 16));
}

PaginationLoadingIndicator::PaginationLoadingIndicator(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->addWidget(new LoadingIndicator, 0, Qt::AlignCenter);
}

// The last line is the short one: three lines give 0.7, 0.7 and 0.4, and a single line gets 0.4.
qreal ShimmerListItem::lineFraction(int index, int count) { return index == count - 1 ? 0.4 : 0.7; }

ShimmerListItem::ShimmerListItem(int lineCount, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    // These sums, 32 at the sides and 24 above and below, are tied to the 64 in
    // followWindowWidth() and to the 16 and 8 in paintEvent(); change them together.
    row->setContentsMargins(16 + 16, 8 + 16, 16 + 16, 8 + 16); // outer margin plus inner padding
    row->setSpacing(AppTheme::space12);
    row->addWidget(new ShimmerLoader(48.0, 48, 0, ShimmerShape::circle), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new ShimmerLoader(0.0, 20, 4);
    column->addWidget(m_title, 0, Qt::AlignLeft);
    column->addSpacing(AppTheme::space8);
    // A negative count gives a row with only the title bar. The gap is left out after the last
    // line, so the column does not end in empty space.
    for (int i = 0; i < std::max(0, lineCount); ++i) {
        auto *line = new ShimmerLoader(0.0, 14, 4);
        m_lines.append(line);
        column->addWidget(line, 0, Qt::AlignLeft);
        if (i < lineCount - 1)
            column->addSpacing(AppTheme::space6);
    }
    row->addLayout(column, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void ShimmerListItem::followWindowWidth()
{
    const int windowWidth = window() ? window()->width() : width();
    // The bars follow the window, but never run past the row.
    const int room = std::max(0, width() - 64 - 48 - AppTheme::space12);
    // The room is the row without its side margins (64), the avatar (48) and the gap beside it,
    // and never below 0 in a very narrow row. In a window 1000 wide the title asks for 600, but a
    // row 500 wide holds it to 388 less space12.
    const auto widthFor = [&](qreal fraction) { return qreal(std::min(room, int(fraction * windowWidth))); };
    m_title->setShimmerWidth(widthFor(0.6));
    for (int i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setShimmerWidth(widthFor(lineFraction(i, int(m_lines.size()))));
}

void ShimmerListItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followWindowWidth();
}

void ShimmerListItem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The row may have been sized before it was put into its window, so the widths are worked out
    // again when it appears.
    followWindowWidth();
}

void ShimmerListItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Only the outer part of the layout margin is left free here; the other 16 on each side become
    // the card's inner padding.
    const QRectF box = QRectF(rect()).adjusted(16, 8, -16, -8);
    AppTheme::paintDecoration(painter, box, AppTheme::cleanCardDecorationThemed(this));
}

} // namespace solmek
