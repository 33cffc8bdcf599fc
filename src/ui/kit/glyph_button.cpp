/*
 * Draws one icon-font glyph over a round hover area, from the state the setters store. The glyph
 * setters only ask for a repaint; the tap radius alone fixes the widget's size, through
 * sizeHint().
 */
#include "kit/glyph_button.h"

#include "kit/zoom_scope.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QPainter>

namespace solmek {

GlyphButton::GlyphButton(char32_t glyph, const QString &accessibleName, QWidget *parent)
    : KitButton(parent), m_glyph(glyph), m_color(&AppTheme::txtSecondary)
{
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setFixedSize(sizeHint());
}

void GlyphButton::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    update();
}

void GlyphButton::setGlyphRotation(qreal degrees)
{
    m_rotation = degrees;
    update();
}

void GlyphButton::setGlyphSize(int px)
{
    m_glyphSize = px;
    update();
}

void GlyphButton::setColorToken(ColorToken token)
{
    m_color = token;
    update();
}

void GlyphButton::setTapRadius(int radius)
{
    m_tapRadius = radius;
    setFixedSize(sizeHint());
}

QSize GlyphButton::sizeHint() const { return {2 * m_tapRadius, 2 * m_tapRadius}; }

void GlyphButton::setGlyphOpacity(qreal opacity)
{
    // qFuzzyCompare is relative and does not work against 0, a normal value here, so both sides
    // are raised by 1.
    if (qFuzzyCompare(m_opacity + 1, opacity + 1))
        return;
    m_opacity = opacity;
    update();
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    // At zero nothing is painted, but the widget is not hidden, so it keeps its focus and clicks.
    if (m_opacity <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    const QRectF r = rect();
    if (isEnabled() && (isDown() || isHovered())) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::subtleOverlay(isDown() ? 0.1 : 0.05, this));
        p.drawEllipse(r);
    }
    const QColor color = m_color(this);
    if (m_rotation != 0) {
        // Rotation turns about the origin, so the centre is moved there and back.
        p.translate(r.center());
        p.rotate(m_rotation);
        p.translate(-r.center());
    }
    LucideIcon::paint(p, r, m_glyph, ZoomScope::scaled(this, m_glyphSize),
                      isEnabled() ? color : withAlpha(color, 0.38));
    // Undoes the rotation before the focus ring; the opacity stays set, so the ring fades with the
    // glyph.
    p.resetTransform();
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, r.height() / 2, this);
}

} // namespace solmek
