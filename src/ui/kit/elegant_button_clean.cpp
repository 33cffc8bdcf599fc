/*
 * Paints a button in one of four variants and swaps its label for a turning ring while loading.
 * Changes of the enabled state pass through stateChanged(), which fades the whole button between
 * full and 0.38 opacity. setLoading() and the show and hide events meet in updateSpinner(), which
 * decides whether the ring's animation runs. Both animations just store a number and ask for a
 * repaint; paintEvent() reads it.
 */
#include "kit/elegant_button_clean.h"

#include "kit/elegant_surface_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace solmek {

CleanButton::CleanButton(const QString &label, std::function<void()> onPressed, CleanButtonVariant variant,
                         QWidget *parent)
    : ElegantButtonBase(parent), m_variant(variant)
{
    setText(label);
    setPadding(QMargins(AppTheme::space24, AppTheme::space16, AppTheme::space24, AppTheme::space16));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_fadeAnim = new QVariantAnimation(this);
    m_fadeAnim->setDuration(200);
    m_fadeAnim->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_fadeAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toReal();
        update();
    });
    m_spinAnim = new QVariantAnimation(this);
    m_spinAnim->setDuration(1000);
    m_spinAnim->setStartValue(0.0);
    m_spinAnim->setEndValue(360.0);
    m_spinAnim->setLoopCount(-1);
    connect(m_spinAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_spinAngle = v.toReal();
        update();
    });
    // The shadow is given a function rather than a list, so setVariant() has to call refresh() for
    // the new variant's shadows to be taken up.
    m_shadow = new ElegantSurfaceShadow(
        this, [this] { return shadows(); }, kRadius);

    setOnPressed(std::move(onPressed));
    // Giving the action may have started a fade. It is cut short and the final opacity set, so a
    // new button appears in its settled look.
    m_fadeAnim->stop();
    m_opacity = targetOpacity();
    // Built without an action the button was disabled all along: no change event came.
    stateChanged();
}

void CleanButton::setVariant(CleanButtonVariant variant)
{
    m_variant = variant;
    m_shadow->refresh();
    update();
}

void CleanButton::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    // canBeEnabled() reads m_loading, so the flag must be set before this call.
    refreshEnabled();
    updateSpinner();
    updateGeometry();
    update();
}

void CleanButton::setFillWidth(bool fill)
{
    setSizePolicy(fill ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor CleanButton::contentColor() const
{
    return m_variant == CleanButtonVariant::primary ? AppTheme::onAccent() : AppTheme::txtPrimary(this);
}

ShadowList CleanButton::shadows() const
{
    if (m_variant == CleanButtonVariant::primary || m_variant == CleanButtonVariant::secondary)
        return {{AppTheme::blackAt(4 / 255.0), {0, 1}, 3, 0}, {AppTheme::blackAt(3 / 255.0), {0, 2}, 8, -1}};
    return {};
}

std::optional<QColor> CleanButton::borderColor() const
{
    switch (m_variant) {
    case CleanButtonVariant::secondary: return AppTheme::bdrLight(this);
    case CleanButtonVariant::outline: return AppTheme::txtPrimary(this);
    case CleanButtonVariant::primary:
    case CleanButtonVariant::ghost: break;
    }
    return std::nullopt;
}

QSize CleanButton::sizeHint() const
{
    // Loading narrows the button to the ring but keeps the height of a text line. With a line of
    // 20 and paddings of 24 at the sides and 16 above and below, it becomes 16 + 48 = 64 wide and
    // stays 20 + 32 = 52 high.
    const QSize content = m_loading ? QSize(kSpinnerSize, kSpinnerSize) : contentSize();
    const QFontMetrics fm(labelStyle().font());
    const int height = std::max(content.height(), fm.height());
    return {content.width() + padding().left() + padding().right(), height + padding().top() + padding().bottom()};
}

QSize CleanButton::minimumSizeHint() const { return sizeHint(); }

TextStyle CleanButton::labelStyle() const { return AppTheme::bodyMedium(); }

void CleanButton::stateChanged()
{
    if (m_fadeAnim) {
        const qreal target = targetOpacity();
        // A running fade is judged by its end value, a resting one by the opacity itself. Without
        // this, a hover or press during a fade would start it afresh and stretch it. Neither
        // target is 0, so qFuzzyCompare works on them directly.
        const bool heading = m_fadeAnim->state() == QAbstractAnimation::Running
                                 ? qFuzzyCompare(m_fadeAnim->endValue().toReal(), target)
                                 : qFuzzyCompare(m_opacity, target);
        if (!heading) {
            m_fadeAnim->stop();
            // Starts from the opacity now painted, so a fade that turns around does not jump.
            m_fadeAnim->setStartValue(m_opacity);
            m_fadeAnim->setEndValue(target);
            m_fadeAnim->start();
        }
    }
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void CleanButton::showEvent(QShowEvent *event)
{
    ElegantButtonBase::showEvent(event);
    updateSpinner();
}

void CleanButton::hideEvent(QHideEvent *event)
{
    ElegantButtonBase::hideEvent(event);
    // An explicit hide has already cleared isVisible() when this event arrives, so the common
    // check stops the ring.
    updateSpinner();
}

void CleanButton::updateSpinner()
{
    // The spinner only turns while it can be seen.
    if (m_loading && isVisible()) {
        // A ring that already turns is left alone; starting it again would throw it back to its
        // first angle.
        if (m_spinAnim->state() != QAbstractAnimation::Running)
            m_spinAnim->start();
    } else {
        m_spinAnim->stop();
    }
}

void CleanButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // This opacity covers fill, border, overlay and content alike, and is set back to 1 before the
    // focus ring, which stays at full strength.
    painter.setOpacity(m_opacity);

    BoxDecoration decoration;
    decoration.setRadius(kRadius);
    if (m_variant == CleanButtonVariant::secondary)
        decoration.fill = AppTheme::bgSecondary(this);
    else
        decoration.fill = Qt::transparent;
    if (const auto border = borderColor()) {
        decoration.borderColor = border;
        decoration.borderWidth = 1;
    }
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    // The gradient goes down first; the decoration above it has a transparent fill for this
    // variant and does not hide it.
    if (m_variant == CleanButtonVariant::primary)
        painter.fillPath(path, AppTheme::accentGradient(box));
    AppTheme::paintDecoration(painter, box, decoration);

    // The ink response of an enabled button.
    if (isEnabled() && (isDown() || isHovered()))
        painter.fillPath(path, AppTheme::subtleOverlay(isDown() ? 0.1 : 0.04, this));

    const QRectF content = box.marginsRemoved(QMarginsF(padding()));
    if (m_loading) {
        const QRectF ring(content.center() - QPointF(kSpinnerSize / 2.0, kSpinnerSize / 2.0),
                          QSizeF(kSpinnerSize, kSpinnerSize));
        QPen pen(contentColor(), 2);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, anticlockwise, so the minus sign makes the
        // ring turn clockwise: an angle of 90 starts the arc at -1440, the bottom. The rectangle
        // is inset by 1 because half of the 2 px pen falls outside it.
        painter.drawArc(ring.adjusted(1, 1, -1, -1), int(-m_spinAngle * 16), 270 * 16);
    } else {
        paintContent(painter, content, contentColor());
    }
    painter.setOpacity(1);
    if (showsFocusRing())
        AppTheme::paintFocusRing(painter, box, kRadius, this);
}

} // namespace solmek
