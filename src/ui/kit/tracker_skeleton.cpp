/*
 * Builds a fixed-height placeholder row from shimmer shapes and paints a card behind them. The
 * constructor does the whole layout; only the last bar waits for resizeEvent(), which sets its
 * width from the window's. The margins, the painted box and the resize arithmetic repeat the same
 * 16, 6 and 40 px figures, so they have to change together.
 */
#include "kit/tracker_skeleton.h"

#include "kit/shimmer_loader.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

TrackerItemSkeleton::TrackerItemSkeleton(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16 + 16, 6 + 16, 16 + 16, 6 + 16); // outer margin plus inner padding
    row->setSpacing(AppTheme::space16);
    row->addWidget(new ShimmerLoader(40.0, 40, 0, ShimmerShape::circle), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ShimmerLoader(std::nullopt, 16, 4));
    column->addSpacing(AppTheme::space8);
    column->addWidget(new ShimmerLoader(120.0, 14, 4), 0, Qt::AlignLeft);
    column->addSpacing(AppTheme::space8);
    column->addWidget(new ShimmerLoader(std::nullopt, 12, 4));
    column->addSpacing(AppTheme::space6);
    m_lastBar = new ShimmerLoader(0.0, 12, 4);
    column->addWidget(m_lastBar, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void TrackerItemSkeleton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int windowWidth = window() ? window()->width() : width();
    // 64 is both side margins (2 x 32) and 40 the circle. For a 400 px row in a 400 px window,
    // room is 296 less the spacing, and the bar asks for 240.
    const int room = std::max(0, width() - 64 - 40 - AppTheme::space16);
    m_lastBar->setShimmerWidth(qreal(std::min(room, int(0.6 * windowWidth))));
}

void TrackerItemSkeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Insets the box by the outer margin only, leaving 16 px of padding around the content.
    const QRectF box = QRectF(rect()).adjusted(16, 6, -16, -6);
    AppTheme::paintDecoration(painter, box, AppTheme::cleanCardDecorationThemed(this));
}

} // namespace solmek
