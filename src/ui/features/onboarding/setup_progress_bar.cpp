/*
 * Draws a rounded bar and eases its fill from the share on screen to a new one. setTarget stores
 * the goal and starts the single animation, whose ticks write m_shown and ask for a repaint;
 * paintEvent reads m_shown alone. So target() can be ahead of the picture while isEasing() is
 * true.
 */
#include "features/onboarding/setup_progress_bar.h"

#include "features/onboarding/onboarding_strips_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace solmek {

using Style = OnboardingStripsStyle;

SetupProgressBar::SetupProgressBar(const QString &name, int height, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("setupProgressBar"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(name);
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(Style::fillMs);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shown = v.toReal();
        update();
    });
}

bool SetupProgressBar::isEasing() const { return m_anim->state() == QAbstractAnimation::Running; }

void SetupProgressBar::setTarget(qreal share)
{
    // Counts past the steps (or below none) never push the fill off its track.
    const qreal target = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
    // Repeating the current goal lets a running ease go on instead of restarting it.
    if (target == m_target)
        return;
    m_target = target;
    m_anim->stop();
    // A hidden bar jumps to its goal, so it does not animate on being shown later.
    if (!isVisible()) {
        m_shown = target;
        update();
        return;
    }
    // Starts from the drawn share: a new goal of 0.8 at 0.3 eases from 0.3 without a jump.
    m_anim->setStartValue(m_shown);
    m_anim->setEndValue(target);
    m_anim->start();
}

void SetupProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    const qreal r = track.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Style::track(this));
    p.drawRoundedRect(track, r, r);
    if (m_shown <= 0)
        return;
    QRectF fill = track;
    fill.setWidth(track.width() * m_shown);
    // The gradient spans the whole track, so a half-full bar ends midway between the two colours.
    QLinearGradient g(track.topLeft(), track.topRight());
    g.setColorAt(0, Style::indigo());
    g.setColorAt(1, Style::violet());
    p.setBrush(g);
    // A fill narrower than its height gets a smaller horizontal radius, at most half its width.
    p.drawRoundedRect(fill, std::min(r, fill.width() / 2), r);
}

} // namespace solmek
