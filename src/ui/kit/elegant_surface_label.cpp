/*
 * Keeps a label's palette in step with a colour function. Construction, a new function, a theme
 * change and a palette change all lead to applyColor, which writes the palette only if the colour
 * differs.
 */
#include "kit/elegant_surface_label.h"

#include "kit/text_capitals.h"

#include <QEvent>

namespace solmek {

ElegantSurfaceLabel::ElegantSurfaceLabel(const QString &text, const TextStyle &style, ColorFn color, QWidget *parent)
    : MeasuredLabel(text, parent), m_style(style), m_color(std::move(color))
{
    // Text that looks like markup is shown literally.
    setTextFormat(Qt::PlainText);
    setFont(m_style.font());
    applyColor();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyColor(); });
}

void ElegantSurfaceLabel::setTextStyle(const TextStyle &style)
{
    m_style = style;
    // The new font replaces the old one entirely, so capitals have to be put back.
    QFont font = m_style.font();
    if (paintsInCapitals(this))
        font.setCapitalization(QFont::AllUppercase);
    setFont(font);
}

void ElegantSurfaceLabel::setColorFn(ColorFn color)
{
    m_color = std::move(color);
    applyColor();
}

QColor ElegantSurfaceLabel::textColor() const { return palette().color(QPalette::WindowText); }

void ElegantSurfaceLabel::changeEvent(QEvent *event)
{
    MeasuredLabel::changeEvent(event);
    // A parent switching to a dark palette changes the tokens of this subtree.
    if (event->type() == QEvent::PaletteChange)
        applyColor();
}

void ElegantSurfaceLabel::applyColor()
{
    // setPalette sends a PaletteChange that leads back here through changeEvent; the flag ends
    // that loop. Without a colour function the palette stays untouched.
    if (m_applying || !m_color)
        return;
    m_applying = true;
    const QColor color = m_color(this);
    if (palette().color(QPalette::WindowText) != color || palette().color(QPalette::Text) != color) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, color);
        p.setColor(QPalette::Text, color);
        setPalette(p);
    }
    m_applying = false;
}

} // namespace solmek
