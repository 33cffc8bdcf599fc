/*
 * Paints a rounded pill with an optional leading glyph, a label and a chevron, and forwards clicks
 * to a stored callback. The label is the button's own text, so sizing and painting read the same
 * string. sizeHint() and paintEvent() use the same fixed gaps and have to be changed together, or
 * the label is cut short or leaves a hole.
 */
#include "kit/elegant_dropdown_button.h"

#include "kit/kit_style.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace solmek {

namespace {
constexpr char32_t kGlyphChevronDown = Glyph::chevronDown;
constexpr qreal kRadius = AppTheme::radiusControl;
TextStyle labelStyle() { return KitStyle::dropdownLabel(); }
} // namespace

ElegantDropdownButton::ElegantDropdownButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : KitButton(parent), m_onTap(std::move(onTap))
{
    setText(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleDescription(QStringLiteral("Opens a menu"));
    // An empty std::function throws when called, so a button made without a callback needs this
    // check.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

void ElegantDropdownButton::setLabel(const QString &label)
{
    // The size policy is fixed, so a new text changes the width only once the layout is told to
    // ask for the hint again.
    setText(label);
    updateGeometry();
    update();
}

void ElegantDropdownButton::setGlyph(std::optional<char32_t> glyph)
{
    m_glyph = glyph;
    updateGeometry();
    update();
}

void ElegantDropdownButton::setPillHeight(qreal height)
{
    m_height = height;
    updateGeometry();
}

void ElegantDropdownButton::setFillColor(std::optional<QColor> fill)
{
    m_fill = fill;
    update();
}

// The fallback is looked up on each call and so follows the theme; a colour that was set stays
// until it is replaced.
QColor ElegantDropdownButton::fillColor() const { return m_fill.value_or(AppTheme::bgCard(this)); }

QSize ElegantDropdownButton::sizeHint() const
{
    const QFontMetricsF fm(labelStyle().font());
    // A 60 px label gives 12 + 60 + 8 + 16 + 12 = 108, and a glyph adds 15 + 8 for 131. Rounding
    // up keeps a fractional text width from being elided.
    const qreal w = 12 + (m_glyph ? 15 + 8 : 0) + fm.horizontalAdvance(text()) + 8 + 16 + 12;
    return {int(std::ceil(w)), int(std::ceil(m_height))};
}

void ElegantDropdownButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    QPainterPath path;
    // The inset is half the 0.5 px pen, which keeps the border inside the widget.
    path.addRoundedRect(r.adjusted(0.25, 0.25, -0.25, -0.25), kRadius, kRadius);
    p.fillPath(path, fillColor());
    if (isDown())
        p.fillPath(path, AppTheme::subtleOverlay(0.08, this));
    else if (isHovered())
        p.fillPath(path, AppTheme::subtleOverlay(0.04, this));
    p.setPen(QPen(AppTheme::bdrLight(this), 0.5));
    p.drawPath(path);
    qreal x = 12;
    if (m_glyph) {
        LucideIcon::paint(p, QRectF(x, 0, 15, r.height()), *m_glyph, 15, AppTheme::txtSecondary(this));
        x += 15 + 8;
    }
    const QFont font = labelStyle().font();
    // The chevron is placed from the right edge and the label gets what is left: at width 131 with
    // a glyph, 103 - 8 - 35 = 60. Below that the text is elided, and the clamp stops the width
    // from going negative.
    const qreal chevronX = r.width() - 12 - 16;
    p.setFont(font);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(x, 0, std::max<qreal>(0, chevronX - 8 - x), r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font).elidedText(text(), Qt::ElideRight, std::max<qreal>(0, chevronX - 8 - x)));
    LucideIcon::paint(p, QRectF(chevronX, 0, 16, r.height()), kGlyphChevronDown, 16, AppTheme::txtSecondary(this));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kRadius, this);
}

} // namespace solmek
