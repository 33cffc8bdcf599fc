/*
 * Stands in for a list of cards while the real rows are not there yet. The row count is fixed at
 * construction and decides the widget's height, whether it animates and how many rows are painted.
 * One paint draws the card boxes directly and gathers the bars and squares in a list, which is
 * painted in one go at the end.
 */
#include "features/onboarding/onboarding_step_list_skeleton.h"

#include "features/onboarding/onboarding_finish_style.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "theme/app_theme.h"

#include <QPainter>

#include <algorithm>

namespace solmek {

namespace {
using Style = OnboardingFinishStyle;
constexpr int kGap = AppTheme::space12;
} // namespace

// A negative count is taken as 0, which gives an empty widget of zero height that paints nothing.
OnboardingStepListSkeleton::OnboardingStepListSkeleton(int itemCount, QWidget *parent)
    : TickedWidget(parent), m_count(std::max(0, itemCount))
{
    setObjectName(QStringLiteral("onboardingStepListSkeleton"));
    setAccessibleName(QStringLiteral("Loading"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    setAnimating(m_count > 0);
}

QSize OnboardingStepListSkeleton::sizeHint() const
{
    // Gaps lie between rows only: 5 rows take five row heights and four gaps. Zero is handled
    // apart because the formula would then give minus one gap.
    return {Style::skeletonLineWidth, m_count == 0 ? 0 : m_count * Style::listRowHeight + (m_count - 1) * kGap};
}

void OnboardingStepListSkeleton::paintEvent(QPaintEvent *)
{
    if (m_count == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const BoxDecoration card = AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt,
                                                                   Style::skeletonBlockRadius * 1.5, ShadowList{});
    const qreal w = width();
    const qreal pad = AppTheme::space16;
    const qreal line = Style::skeletonLineRadius;
    QList<SkeletonShape> shapes;
    for (int i = 0; i < m_count; ++i) {
        const qreal top = i * (Style::listRowHeight + kGap);
        // The half-pixel inset puts a 1 px border on pixel centres, so it stays sharp and inside
        // the row.
        AppTheme::paintDecoration(p, QRectF(0, top, w, Style::listRowHeight).adjusted(0.5, 0.5, -0.5, -0.5), card);
        const qreal icon = Style::skeletonIcon;
        const qreal iconTop = top + (Style::listRowHeight - icon) / 2;
        shapes.append({{pad, iconTop, icon, icon}, Style::skeletonBlockRadius});
        const qreal textLeft = pad + icon + kGap;
        // What is left between the icon and the end square, less the paddings and gaps. On a
        // narrow widget this would go below zero, so it stops at 0 and the bars vanish instead of
        // getting a negative width.
        const qreal textWidth = std::max<qreal>(0, w - textLeft - pad - Style::listEndSquare - kGap);
        shapes.append({{textLeft, iconTop + 4, std::min<qreal>(textWidth, Style::skeletonTitleWidth),
                        qreal(Style::skeletonLineHeight)},
                       line});
        // Hung 4 px above the icon's bottom edge, as the title bar sits 4 px below its top edge.
        shapes.append({{textLeft, iconTop + icon - Style::skeletonLabelHeight - 4,
                        std::min<qreal>(textWidth, Style::skeletonCaptionWidth), qreal(Style::skeletonLabelHeight)},
                       line});
        shapes.append({{w - pad - Style::listEndSquare, top + (Style::listRowHeight - Style::listEndSquare) / 2.0,
                        qreal(Style::listEndSquare), qreal(Style::listEndSquare)},
                       line});
    }
    paintSkeletonShapes(p, this, shapes);
}

} // namespace solmek
