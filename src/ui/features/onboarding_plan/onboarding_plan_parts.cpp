#include "features/onboarding_plan/onboarding_plan_parts.h"

#include "features/onboarding_plan/onboarding_plan_style.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"

#include <QLabel>
#include <QLinearGradient>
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

} // namespace solmek::plan_parts
