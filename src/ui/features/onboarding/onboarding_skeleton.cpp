/*
 * Draws a loading placeholder from a computed list of rounded rectangles, keeping geometry apart
 * from painting. paintEvent draws the card frame from cardFor, then hands the list from shapesFor
 * to paintSkeletonShapes, which fills the blocks grey and lays a moving light band over them. The
 * band's place follows from the shared ticker's time through phaseAt, so no animation position is
 * stored here. cardFor and shapesFor add up the same row heights separately, so a row changed in
 * one has to change in the other.
 */
#include "features/onboarding/onboarding_skeleton.h"

#include "features/onboarding/onboarding_finish_style.h"
#include "theme/app_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace solmek {

namespace {
using Style = OnboardingFinishStyle;

constexpr int kGroupGap = AppTheme::space24;
constexpr int kGap = AppTheme::space12;
} // namespace

void paintSkeletonShapes(QPainter &p, const QWidget *widget, const QList<SkeletonShape> &shapes)
{
    p.setRenderHint(QPainter::Antialiasing);
    // One path for all blocks lets a single gradient in widget coordinates cross them, so the
    // light moves over the page as one band instead of restarting in each block.
    QPainterPath path;
    for (const SkeletonShape &s : shapes)
        path.addRoundedRect(s.rect, s.radius, s.radius);
    p.fillPath(path, AppTheme::shimmerBg(widget));
    // The band runs from just before the left edge to just past the right one.
    const qreal width = widget->width();
    const qreal band = width * Style::shimmerBand;
    // With a width of 400 and a band of 100, the centre travels from -100 to 500 and the gradient
    // reaches 50 to either side. At both ends the band lies wholly outside the widget, which hides
    // the jump back to the start of the cycle.
    const qreal centre = -band + (width + 2 * band) * OnboardingSkeleton::phaseAt(ShimmerTicker::instance().nowMs());
    QLinearGradient sweep(centre - band / 2, 0, centre + band / 2, 0);
    // The ends are the highlight colour at zero alpha, so the band fades out. A gradient extends
    // its end colours past its stops by default, which leaves the blocks outside the band plain
    // grey.
    QColor clear = AppTheme::shimmerHl(widget);
    clear.setAlphaF(0);
    sweep.setColorAt(0, clear);
    sweep.setColorAt(0.5, AppTheme::shimmerHl(widget));
    sweep.setColorAt(1, clear);
    p.fillPath(path, sweep);
}

OnboardingSkeleton::OnboardingSkeleton(QWidget *parent) : TickedWidget(parent)
{
    setObjectName(QStringLiteral("onboardingSkeleton"));
    setAccessibleName(QStringLiteral("Loading"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height from cardFor does not depend on the width, so a value taken once here holds for
    // later resizes.
    setMinimumHeight(sizeHint().height());
    setAnimating(true);
}

// The remainder is taken on integers and only then divided as qreal, since integer division would
// give 0. A quarter of the way through a cycle yields 0.25; for times from zero up the result
// stays below 1.
qreal OnboardingSkeleton::phaseAt(qint64 ms) { return qreal(ms % Style::shimmerCycleMs) / Style::shimmerCycleMs; }

QList<int> OnboardingSkeleton::chipWidths() { return {80, 100, 120, 80, 100}; }

QRectF OnboardingSkeleton::cardFor(int width)
{
    // This sum repeats the steps shapesFor makes from the title down to the chips, ending with the
    // group gap above the card.
    const qreal top = Style::skeletonTitleHeight + kGap + Style::skeletonLineHeight + kGroupGap +
                      Style::skeletonLabelHeight + kGap + Style::skeletonBarHeight + kGap + Style::skeletonChipHeight +
                      kGroupGap;
    const qreal pad = Style::skeletonCardPad;
    // The rows inside the card in the order shapesFor stacks them, so the button block ends
    // exactly one padding above the card's bottom edge.
    const qreal inner = Style::skeletonIcon + kGroupGap + 2 * (Style::skeletonLineHeight + kGap) +
                        Style::skeletonLabelHeight + kGap + Style::skeletonBlockHeight + kGroupGap +
                        Style::skeletonButtonHeight;
    return {0, top, qreal(width), inner + 2 * pad};
}

QList<SkeletonShape> OnboardingSkeleton::shapesFor(int width)
{
    const qreal w = width;
    // Keeps a block of fixed width from running past the right edge of a narrow widget.
    const auto capped = [w](int want) { return std::min<qreal>(want, w); };
    const qreal line = Style::skeletonLineRadius;
    QList<SkeletonShape> out;
    qreal y = 0;
    // The header.
    out.append({{0, y, capped(Style::skeletonTitleWidth), qreal(Style::skeletonTitleHeight)}, line});
    y += Style::skeletonTitleHeight + kGap;
    out.append({{0, y, capped(Style::skeletonLineWidth), qreal(Style::skeletonLineHeight)}, line});
    y += Style::skeletonLineHeight + kGroupGap;
    // The progress block: its label row, the bar and the chips.
    out.append({{0, y, capped(Style::skeletonLabelWidth), qreal(Style::skeletonLabelHeight)}, line});
    // Right-aligned counterpart of the label; the lower bound of 0 keeps it from starting left of
    // the widget.
    out.append({{std::max<qreal>(0, w - Style::skeletonPercentWidth), y, capped(Style::skeletonPercentWidth),
                 qreal(Style::skeletonLabelHeight)},
                line});
    y += Style::skeletonLabelHeight + kGap;
    out.append({{0, y, w, qreal(Style::skeletonBarHeight)}, Style::skeletonBarHeight / 2.0});
    y += Style::skeletonBarHeight + kGap;
    qreal x = 0;
    // Stops at the first chip that does not fit, so a later, narrower one is not pulled forward.
    // At width 300 the chips of 80 and 100 fit, but the one of 120 would end two gaps past the
    // edge.
    for (int chip : chipWidths()) {
        // Only whole chips: a narrow placeholder shows fewer.
        if (x + chip > w)
            break;
        out.append({{x, y, qreal(chip), qreal(Style::skeletonChipHeight)}, Style::skeletonChipHeight / 2.0});
        x += chip + AppTheme::space8;
    }
    // The step card's inside.
    const QRectF card = cardFor(width);
    const qreal pad = Style::skeletonCardPad;
    const qreal left = pad;
    // Below twice the padding the difference turns negative, and the blocks get zero width
    // instead.
    const qreal inner = std::max<qreal>(0, w - 2 * pad);
    y = card.top() + pad;
    out.append({{left, y, qreal(Style::skeletonIcon), qreal(Style::skeletonIcon)}, Style::skeletonBlockRadius});
    const qreal beside = left + Style::skeletonIcon + kGap;
    const qreal besideWidth = std::max<qreal>(0, w - pad - beside);
    out.append(
        {{beside, y + 2, std::min<qreal>(Style::skeletonTitleWidth, besideWidth), qreal(Style::skeletonLineHeight)},
         line});
    // Ends 2 pixels above the icon's bottom, mirroring the bar above it, which starts 2 pixels
    // below the icon's top.
    out.append({{beside, y + Style::skeletonIcon - Style::skeletonLabelHeight - 2,
                 std::min<qreal>(Style::skeletonCaptionWidth, besideWidth), qreal(Style::skeletonLabelHeight)},
                line});
    y += Style::skeletonIcon + kGroupGap;
    out.append({{left, y, inner, qreal(Style::skeletonLineHeight)}, line});
    y += Style::skeletonLineHeight + kGap;
    out.append({{left, y, inner * 0.7, qreal(Style::skeletonLineHeight)}, line});
    y += Style::skeletonLineHeight + kGap;
    out.append(
        {{left, y, std::min<qreal>(Style::skeletonCaptionWidth, inner), qreal(Style::skeletonLabelHeight)}, line});
    y += Style::skeletonLabelHeight + kGap;
    out.append({{left, y, inner, qreal(Style::skeletonBlockHeight)}, Style::skeletonBlockRadius});
    y += Style::skeletonBlockHeight + kGroupGap;
    out.append({{left, y, inner, qreal(Style::skeletonButtonHeight)}, Style::skeletonBlockRadius});
    return out;
}

QSize OnboardingSkeleton::sizeHint() const
{
    return {Style::skeletonLineWidth, int(std::ceil(cardFor(Style::skeletonLineWidth).bottom())) + 1};
}

void OnboardingSkeleton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const BoxDecoration card =
        AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, Style::skeletonCardRadius, ShadowList{});
    // The half-pixel inset centres a one-pixel outline on whole pixels, keeping it sharp and
    // inside the widget. The frame goes down before the blocks, which would otherwise be covered
    // by its fill.
    AppTheme::paintDecoration(p, cardFor(width()).adjusted(0.5, 0.5, -0.5, -0.5), card);
    paintSkeletonShapes(p, this, shapesFor(width()));
}

} // namespace solmek
