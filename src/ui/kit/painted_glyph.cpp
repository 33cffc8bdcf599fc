/*
 * Paints one icon glyph in a fixed square, in a set colour or in one that a token function returns
 * at paint time.
 */
#include "kit/painted_glyph.h"

#include "kit/decorative_glyph.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QPainter>

namespace solmek {

PaintedGlyph::PaintedGlyph(char32_t glyph, int size, QColor color, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(color)
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
}

// Passes an invalid colour on, as paintEvent() ignores m_color while a token is set.
PaintedGlyph::PaintedGlyph(char32_t glyph, int size, ColorToken color, QWidget *parent)
    : PaintedGlyph(glyph, size, QColor(), parent)
{
    m_token = color;
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void PaintedGlyph::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    update();
}

void PaintedGlyph::setColor(QColor color)
{
    m_color = color;
    // The token has to go, or paintEvent() would go on preferring it to the new colour.
    m_token = nullptr;
    update();
}

void PaintedGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_token ? m_token(this) : m_color);
}

} // namespace solmek
