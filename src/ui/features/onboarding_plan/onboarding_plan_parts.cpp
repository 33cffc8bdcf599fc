#include "features/onboarding_plan/onboarding_plan_parts.h"

#include "features/onboarding_plan/onboarding_plan_style.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace solmek::plan_parts {

namespace {

void toast(const QString &text, ToastVariant variant)
{
    if (UiHost *host = UiHost::instance())
        host->showToast(ToastRequest{capped(text), std::nullopt, variant, OnboardingPlanStyle::snackMs, {}, {}});
}

} // namespace

QString capped(const QString &text)
{
    return text.size() <= snackLimit ? text : text.left(snackLimit - 1) + QChar(0x2026);
}

void snack(const QString &text) { toast(text, ToastVariant::info); }

void errorToast(const QString &text) { toast(text, ToastVariant::error); }

ElegantSurfaceLabel *plain(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel *glyphLabel(char32_t glyph, const QColor &color, int size)
{
    auto *label = new QLabel;
    label->setPixmap(LucideIcon::pixmap(glyph, size, color, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

ShimmerBlock::ShimmerBlock(QVariantAnimation *anim, int height, std::optional<int> width, qreal radius, Sweep sweep)
    : m_anim(anim), m_radius(radius), m_sweep(sweep)
{
    if (width)
        setFixedSize(*width, height);
    else
        setFixedHeight(height);
    if (anim)
        connect(anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ShimmerBlock::paintEvent(QPaintEvent *)
{
    using Style = OnboardingPlanStyle;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal v = m_anim ? m_anim->currentValue().toReal() : 0;
    QColor base = AppTheme::bgSecondary(this);
    QColor mid = base;
    mid.setAlphaF(Style::shimmerFade);
    if (m_sweep == Sweep::light) {
        const bool dark = AppTheme::isDark(this);
        base = dark ? Style::shimmerBase(this) : Style::lightShimmerBase();
        mid = dark ? Style::shimmerHighlight(this) : Style::lightShimmerHighlight();
    }
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(qBound(0.0, v - Style::shimmerSpread, 1.0), base);
    g.setColorAt(qBound(0.0, v, 1.0), mid);
    g.setColorAt(qBound(0.0, v + Style::shimmerSpread, 1.0), base);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(path, g);
}

TickRow::TickRow(bool selected, bool wasSelected, bool striped, TintFn tint, std::function<void()> onTap)
    : m_selected(selected), m_striped(striped), m_tint(std::move(tint)), m_onTap(std::move(onTap))
{
    m_mix = new QVariantAnimation(this);
    m_mix->setDuration(OnboardingPlanStyle::rowTintMs);
    m_mix->setStartValue(wasSelected ? 1.0 : 0.0);
    m_mix->setEndValue(selected ? 1.0 : 0.0);
    connect(m_mix, &QVariantAnimation::valueChanged, this, [this] { update(); });
    if (wasSelected != selected)
        m_mix->start();
}

void TickRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_press.start();
    QWidget::mousePressEvent(event);
}

void TickRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_press.isValid() && m_press.elapsed() < OnboardingPlanStyle::longPressMs &&
                     rect().contains(event->pos()) && event->button() == Qt::LeftButton;
    m_press.invalidate();
    // Queued: the tap rebuilds this very row.
    if (tap && m_onTap)
        QMetaObject::invokeMethod(this, m_onTap, Qt::QueuedConnection);
    QWidget::mouseReleaseEvent(event);
}

void TickRow::paintEvent(QPaintEvent *)
{
    using Style = OnboardingPlanStyle;
    QPainter p(this);
    const qreal mix =
        m_mix->state() == QAbstractAnimation::Running ? m_mix->currentValue().toReal() : (m_selected ? 1.0 : 0.0);
    if (m_striped && mix < 1.0) {
        QColor stripe = AppTheme::txtSecondary(this);
        stripe.setAlphaF(Style::stripeTint * (1.0 - mix));
        p.fillRect(rect(), stripe);
    }
    if (mix > 0 && m_tint) {
        QColor tint = m_tint(this);
        tint.setAlphaF(Style::keptTint * mix);
        p.fillRect(rect(), tint);
    }
}

} // namespace solmek::plan_parts
