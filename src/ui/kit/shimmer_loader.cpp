/*
 * Paints a loading placeholder: a filled shape with a gradient band whose position comes from an
 * endless animation. Each animation step stores its value and asks for a repaint, and the paint
 * turns that value into pixels. Show and hide events start and stop the animation, while the size
 * follows from width, height and margins.
 */
#include "kit/shimmer_loader.h"

#include "theme/app_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace solmek {

ShimmerLoader::ShimmerLoader(std::optional<qreal> width, qreal height, qreal borderRadius, ShimmerShape shape,
                             QMargins margin, QWidget *parent)
    : QWidget(parent), m_width(width), m_height(height), m_radius(borderRadius), m_shape(shape), m_margin(margin)
{
    setAttribute(Qt::WA_TranslucentBackground);
    applySize();
    m_anim = new QVariantAnimation(this);
    // At -2 and 2 the band lies just outside the left and the right edge, so the jump from the end
    // back to the start is not seen.
    m_anim->setStartValue(-2.0);
    m_anim->setEndValue(2.0);
    m_anim->setDuration(kPeriodMs);
    m_anim->setEasingCurve(QEasingCurve::InOutSine);
    m_anim->setLoopCount(-1);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toReal();
        update();
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void ShimmerLoader::setShimmerWidth(std::optional<qreal> width)
{
    if (m_width == width)
        return;
    m_width = width;
    applySize();
}

// Rounds the shape up and adds the margins, so a height of 12.5 with 4 above and below gives 21.
// Without a width, the limits that an earlier fixed width set are lifted again.
void ShimmerLoader::applySize()
{
    const int h = int(std::ceil(m_height)) + m_margin.top() + m_margin.bottom();
    setFixedHeight(h);
    if (m_width) {
        setFixedWidth(int(std::ceil(*m_width)) + m_margin.left() + m_margin.right());
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    updateGeometry();
}

bool ShimmerLoader::isAnimating() const { return m_anim->state() == QAbstractAnimation::Running; }

QSize ShimmerLoader::sizeHint() const
{
    const int w = m_width ? int(std::ceil(*m_width)) : 0;
    return {w + m_margin.left() + m_margin.right(), int(std::ceil(m_height)) + m_margin.top() + m_margin.bottom()};
}

void ShimmerLoader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!isAnimating())
        m_anim->start();
}

void ShimmerLoader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_anim->stop();
}

void ShimmerLoader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(m_margin));
    if (box.isEmpty())
        return;
    QPainterPath path;
    if (m_shape == ShimmerShape::circle)
        path.addEllipse(box);
    else
        path.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(path, AppTheme::shimmerBg(this));

    // Maps -1 to the left edge and 1 to the right. In a box 200 wide starting at 0, value 0 gives
    // a band from 0 to 200 with its peak at 100, and value -2 ends the band at 0.
    const auto xAt = [&box](qreal alignment) { return box.left() + (alignment + 1) / 2 * box.width(); };
    QLinearGradient band(QPointF(xAt(m_value - 1), 0), QPointF(xAt(m_value + 1), 0));
    const QColor clear = withAlpha(AppTheme::shimmerBg(this), 0);
    band.setColorAt(0, clear);
    band.setColorAt(0.5, AppTheme::shimmerHl(this));
    band.setColorAt(1, clear);
    painter.fillPath(path, band);
}

} // namespace solmek
