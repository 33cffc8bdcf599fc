/*
 * Draws a checkable pill whose colours slide between an unselected and a selected look. A click
 * only emits `tapped`; the look changes when the owner calls `setSelected`, which switches the
 * checked state at once and lets the animation carry `m_mix` to 0 or 1. Each animation step stores
 * `m_mix` and asks for a repaint, and `paintEvent` derives fill, border, ink and font from it.
 */
#include "features/onboarding/onboarding_qa_chip.h"

#include "features/onboarding/onboarding_qa_style.h"

#include <QPainter>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = OnboardingQAStyle;

// Blends each channel, alpha included, in a straight line: red 0.2 to 0.6 at t 0.25 gives 0.3.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(
        from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
        from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

} // namespace

OnboardingQAChip::OnboardingQAChip(const QString &option, bool selected, QWidget *parent) : KitButton(parent)
{
    setCheckable(true);
    setChecked(selected);
    m_mix = selected ? 1 : 0;
    setText(option);
    setAccessibleName(option);
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(Style::chipAnimMs);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_mix = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, &OnboardingQAChip::tapped);
}

void OnboardingQAChip::setSelected(bool selected)
{
    if (selected == isChecked())
        return;
    setChecked(selected);
    // Restarting from the current `m_mix` rather than from 0 or 1 keeps the colour from jumping
    // when the choice flips in mid-fade.
    m_anim->stop();
    m_anim->setStartValue(m_mix);
    m_anim->setEndValue(selected ? 1.0 : 0.0);
    m_anim->start();
}

QSize OnboardingQAChip::sizeHint() const
{
    // Measured in the heavier style in both states, so the chip keeps its width and its neighbours
    // stay put when it is chosen.
    const QFontMetrics metrics(Style::chipTextStrong().font());
    return {metrics.horizontalAdvance(text()) + 2 * Style::chipPadH, metrics.height() + 2 * Style::chipPadV};
}

void OnboardingQAChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.6);
    // Half a pixel in on each side keeps the 1 pixel border, which straddles its path, inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = mix(AppTheme::bgSecondary(this), Style::chipSelected(), m_mix);
    const QColor border = mix(AppTheme::bdrLight(this), Style::chipSelected(), m_mix);
    const QColor ink = mix(AppTheme::txtPrimary(this), Style::chipSelectedText(), m_mix);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, Style::chipRadius, Style::chipRadius);
    if ((isHovered() || isDown()) && isEnabled())
        paintHoverOverlay(p, Style::chipRadius);
    p.setFont(m_mix > 0.5 ? Style::chipTextStrong().font() : Style::chipText().font());
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, Style::chipRadius, this);
}

} // namespace solmek
