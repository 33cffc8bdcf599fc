#include "kit/painted_glyph.h"

#include "kit/decorative_glyph.h"
#include "theme/app_fonts.h"

#include <QPainter>

namespace solmek {

PaintedGlyph::PaintedGlyph(char32_t glyph, int size, QColor color, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(color)
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
}

void PaintedGlyph::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    update();
}

void PaintedGlyph::setColor(QColor color)
{
    m_color = color;
    update();
}

void PaintedGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_color);
}

} // namespace solmek
