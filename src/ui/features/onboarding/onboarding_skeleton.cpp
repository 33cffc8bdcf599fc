#include "features/onboarding/onboarding_skeleton.h"

#include "features/onboarding/onboarding_finish_style.h"
#include "theme/app_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace solmek {

namespace {
using Style = OnboardingFinishStyle;

// The placeholder shapes, top to bottom; a width of 0 spans the widget.
struct Shape {
    int width;
    int height;
    qreal radius;
    int gapBefore;
};

QList<Shape> shapes()
{
    QList<Shape> out{
        {Style::skeletonTitleWidth, Style::skeletonTitleHeight, Style::skeletonLineRadius, 0},
        {Style::skeletonLineWidth, Style::skeletonLineHeight, Style::skeletonLineRadius, AppTheme::space12}};
    for (int i = 0; i < Style::skeletonBlocks; ++i)
        out.append({0, Style::skeletonBlockHeight, Style::skeletonBlockRadius,
                    i == 0 ? AppTheme::space24 : AppTheme::space12});
    return out;
}

} // namespace

OnboardingSkeleton::OnboardingSkeleton(QWidget *parent) : TickedWidget(parent)
{
    setObjectName(QStringLiteral("onboardingSkeleton"));
    setAccessibleName(QStringLiteral("Loading"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(sizeHint().height());
    setAnimating(true);
}

qreal OnboardingSkeleton::phaseAt(qint64 ms) { return qreal(ms % Style::shimmerCycleMs) / Style::shimmerCycleMs; }

QSize OnboardingSkeleton::sizeHint() const
{
    int h = 0;
    for (const Shape &s : shapes())
        h += s.gapBefore + s.height;
    return {Style::skeletonLineWidth, h};
}

void OnboardingSkeleton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    int y = 0;
    for (const Shape &s : shapes()) {
        y += s.gapBefore;
        const int w = s.width > 0 ? std::min(s.width, width()) : width();
        path.addRoundedRect(QRectF(0, y, w, s.height), s.radius, s.radius);
        y += s.height;
    }
    const QColor base = AppTheme::shimmerBg(this);
    p.fillPath(path, base);
    // The band runs from just before the left edge to just past the right one.
    const qreal band = width() * Style::shimmerBand;
    const qreal centre = -band + (width() + 2 * band) * phaseAt(ShimmerTicker::instance().nowMs());
    QLinearGradient sweep(centre - band / 2, 0, centre + band / 2, 0);
    QColor clear = AppTheme::shimmerHl(this);
    clear.setAlphaF(0);
    sweep.setColorAt(0, clear);
    sweep.setColorAt(0.5, AppTheme::shimmerHl(this));
    sweep.setColorAt(1, clear);
    p.fillPath(path, sweep);
}

} // namespace solmek
