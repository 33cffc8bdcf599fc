/*
 * Paints a round button in layers: the filled circle with its border, a hover or press tint, the
 * glyph, and the focus ring on top. The colours and the glyph come from setLook(), so the owner
 * must call it again when its state or theme changes.
 */
#include "features/voice/speech_control_button.h"

#include "features/voice/voice_style.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QPainter>

namespace solmek {

SpeechControlButton::SpeechControlButton(int diameter, int glyphSize, QWidget *parent)
    : KitButton(parent), m_diameter(diameter), m_glyphSize(glyphSize)
{
    setFixedSize(diameter, diameter);
}

void SpeechControlButton::setLook(char32_t glyph, QColor fill, QColor border, QColor glyphColor)
{
    m_glyph = glyph;
    m_fill = fill;
    m_border = border;
    m_glyphColor = glyphColor;
    update();
}

void SpeechControlButton::paintEvent(QPaintEvent *)
{
    const VoiceStyle style = VoiceStyle::forWidget(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half of it would fall outside the widget; a border of
    // 2 needs an inset of 1.
    const qreal inset = style.controlBorder / 2;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(m_border, style.controlBorder));
    painter.setBrush(m_fill);
    painter.drawEllipse(circle);
    if (isDown() || isHovered()) {
        // Without a pen the tint leaves the border's stroke unwidened.
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::subtleOverlay(isDown() ? 0.12 : 0.06, this));
        painter.drawEllipse(circle);
    }
    LucideIcon::paint(painter, rect(), m_glyph, m_glyphSize, m_glyphColor);
    if (showsFocusRing())
        AppTheme::paintFocusRing(painter, circle, circle.width() / 2, this);
}

} // namespace solmek
