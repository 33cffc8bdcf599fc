#include "features/onboarding/pampering_hook_strip.h"

#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {
constexpr int kAppearMs = 220;
constexpr qreal kSlideShare = 0.07;
} // namespace

PamperingHookPill::PamperingHookPill(const PamperingHook &hook, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pamperingHookPill"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    column->setSpacing(AppTheme::space2);
    column->addWidget(research_ui::plain(hook.text, research_style::body(), this));
    const QString source = hook.source.trimmed();
    if (!source.isEmpty()) {
        QLabel *via = research_ui::plain(QStringLiteral("via ") + source, research_style::small(), this);
        research_ui::setMuted(via, &AppTheme::txtSecondary);
        column->addWidget(via);
    }
}

void PamperingHookPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = AppTheme::accent();
    fill.setAlphaF(research_style::tintAlpha);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), research_style::chipRadius, research_style::chipRadius);
}

QList<PamperingHook> PamperingHookStrip::filterAndCap(const QList<PamperingHook> &hooks, double minConfidence)
{
    QList<PamperingHook> kept;
    for (const PamperingHook &hook : hooks) {
        if (kept.size() >= maxShown)
            break;
        if (hook.confidence >= minConfidence)
            kept.append(hook);
    }
    return kept;
}

PamperingHookStrip::PamperingHookStrip(const QList<PamperingHook> &hooks, double minConfidence, QWidget *parent)
    : QWidget(parent), m_kept(filterAndCap(hooks, minConfidence))
{
    setObjectName(QStringLiteral("pamperingHookStrip"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_kept.isEmpty()) {
        hide();
        return;
    }
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, AppTheme::space16);
    column->setSpacing(AppTheme::space8);
    for (const PamperingHook &hook : m_kept)
        column->addWidget(new PamperingHookPill(hook, body));
    outer->addWidget(body);
    // Fades in while it rises from a little below its place.
    auto *fade = new QGraphicsOpacityEffect(body);
    fade->setOpacity(0);
    body->setGraphicsEffect(fade);
    auto *appear = new QVariantAnimation(this);
    appear->setDuration(kAppearMs);
    appear->setEasingCurve(QEasingCurve::OutCubic);
    appear->setStartValue(0.0);
    appear->setEndValue(1.0);
    connect(appear, &QVariantAnimation::valueChanged, this, [this, fade, outer](const QVariant &value) {
        const qreal t = value.toReal();
        fade->setOpacity(t);
        const int slide = int((1.0 - t) * kSlideShare * height());
        outer->setContentsMargins(0, slide, 0, 0);
    });
    connect(appear, &QVariantAnimation::finished, this, [fade, outer] {
        fade->setEnabled(false);
        outer->setContentsMargins(0, 0, 0, 0);
    });
    appear->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace solmek
