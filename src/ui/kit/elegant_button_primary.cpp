/*
 * Paints the accent button as a grey shape with the gradient mixed over it, and a dark overlay for
 * hover and press. stateChanged() works out the two targets and starts an animation for each one
 * that is not already being headed for. The animations write m_overlayAlpha and m_enabledMix, from
 * which paintEvent() and labelColor() derive the look, so no other colour state is kept.
 */
#include "kit/elegant_button_primary.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace solmek {
namespace {

constexpr int kAnimMs = 120;

} // namespace

PrimaryButton::PrimaryButton(const QString &label, std::function<void()> onPressed, QWidget *parent)
    : ElegantButtonBase(parent)
{
    setText(label);
    setPadding(QMargins(AppTheme::space24, AppTheme::space12, AppTheme::space24, AppTheme::space12));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Each animation writes through a pointer to a member of this button; as its child, it does
    // not outlive that member.
    auto makeAnim = [this](qreal *target) {
        auto *anim = new QVariantAnimation(this);
        anim->setDuration(kAnimMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        connect(anim, &QVariantAnimation::valueChanged, this, [this, target](const QVariant &v) {
            *target = v.toReal();
            update();
        });
        return anim;
    };
    // Both animations must exist before setOnPressed(), since enabling the button can lead to
    // stateChanged(), which uses them.
    m_overlayAnim = makeAnim(&m_overlayAlpha);
    m_fillAnim = makeAnim(&m_enabledMix);
    setOnPressed(std::move(onPressed));
    // The mix is set to its end directly, and the stops below end any fade begun during
    // construction, so a new button does not fade in.
    m_enabledMix = isEnabled() ? 1 : 0;
    // Built without an action the button was disabled all along: no change event came.
    stateChanged();
    m_fillAnim->stop();
    m_overlayAnim->stop();
}

void PrimaryButton::setFillWidth(bool fill)
{
    setSizePolicy(fill ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor PrimaryButton::targetOverlay() const
{
    if (!isEnabled())
        return Qt::transparent;
    // A pressed button is usually hovered too, so the press is tested first to get the darker
    // overlay.
    if (isDown())
        return AppTheme::blackAt(46 / 255.0); // about 0.18
    if (isHovered())
        return AppTheme::blackAt(20 / 255.0); // about 0.08
    return Qt::transparent;
}

QSize PrimaryButton::sizeHint() const
{
    const QSize content = contentSize();
    return {content.width() + padding().left() + padding().right(), kHeight};
}

// The minimum leaves out the label, so a layout may squeeze the button below its text, which
// paintContent() then elides.
QSize PrimaryButton::minimumSizeHint() const { return {padding().left() + padding().right(), kHeight}; }

TextStyle PrimaryButton::labelStyle() const { return AppTheme::labelMediumStrong(); }

void PrimaryButton::stateChanged()
{
    const qreal overlay = targetOverlay().alphaF();
    // qFuzzyCompare is of no use when one side is 0, and the resting overlay is 0; adding 1 to
    // both sides makes it compare, say, 1 with 1.18. As with the fill below, a running animation
    // is judged by its end value.
    if (!qFuzzyCompare(1 + overlay,
                       1 + (m_overlayAnim->state() == QAbstractAnimation::Running ? m_overlayAnim->endValue().toReal()
                                                                                  : m_overlayAlpha))) {
        m_overlayAnim->stop();
        m_overlayAnim->setStartValue(m_overlayAlpha);
        m_overlayAnim->setEndValue(overlay);
        m_overlayAnim->start();
    }
    const qreal mix = isEnabled() ? 1 : 0;
    // Compare with where the fill is heading: a re-enable that comes before the first frame of a
    // fade to grey must turn that fade around.
    const qreal heading = m_fillAnim && m_fillAnim->state() == QAbstractAnimation::Running
                              ? m_fillAnim->endValue().toReal()
                              : m_enabledMix;
    if (m_fillAnim && !qFuzzyCompare(1 + mix, 1 + heading)) {
        m_fillAnim->stop();
        m_fillAnim->setStartValue(m_enabledMix);
        m_fillAnim->setEndValue(mix);
        m_fillAnim->start();
    }
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    update();
}

// Follows the same mix as the fill: at 0.5 the accent's label colour lies half opaque over the
// disabled one, so text and background change together.
QColor PrimaryButton::labelColor() const
{
    // White reads on the gradient only.
    return blendOver(withAlpha(AppTheme::onAccent(), m_enabledMix), AppTheme::onDisabledFill());
}

void PrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    if (m_enabledMix < 1)
        painter.fillPath(path, AppTheme::disabledFill());
    // Between the two ends the gradient is laid over the grey at the mix's opacity; at 0 or 1 just
    // one of the fills is painted.
    if (m_enabledMix > 0) {
        painter.setOpacity(m_enabledMix);
        painter.fillPath(path, AppTheme::accentGradient(box));
        // Restored before the content, because labelColor() already contains the mix and the label
        // would otherwise fade twice.
        painter.setOpacity(1);
    }
    paintContent(painter, box.marginsRemoved(QMarginsF(padding())), labelColor());
    // Painted after the content, so hover and press darken the label along with the fill.
    if (m_overlayAlpha > 0)
        painter.fillPath(path, AppTheme::blackAt(m_overlayAlpha));
    if (showsFocusRing())
        AppTheme::paintFocusRing(painter, box, kRadius, this);
}

} // namespace solmek
