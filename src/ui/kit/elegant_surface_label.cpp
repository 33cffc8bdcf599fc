#include "kit/elegant_surface_label.h"

#include <QEvent>

namespace solmek {

ElegantSurfaceLabel::ElegantSurfaceLabel(const QString &text, const TextStyle &style, ColorFn color, QWidget *parent)
    : QLabel(text, parent), m_style(style), m_color(std::move(color))
{
    setTextFormat(Qt::PlainText);
    setFont(m_style.font());
    applyColor();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyColor(); });
}

void ElegantSurfaceLabel::setTextStyle(const TextStyle &style)
{
    m_style = style;
    setFont(m_style.font());
}

void ElegantSurfaceLabel::setColorFn(ColorFn color)
{
    m_color = std::move(color);
    applyColor();
}

QColor ElegantSurfaceLabel::textColor() const { return palette().color(QPalette::WindowText); }

int ElegantSurfaceLabel::heightForWidth(int width) const
{
    if (!pixmap().isNull())
        return QLabel::heightForWidth(width);
    // What else decides the height besides the text and the font (whose changes clear it).
    const int shape = (int(wordWrap()) | int(textFormat()) << 1) ^ (indent() << 4) ^ (margin() << 16);
    if (shape != m_measuredShape || text() != m_measuredText) {
        m_measuredText = text();
        m_measuredShape = shape;
        m_measured.fill({});
    }
    for (const MeasuredHeight &m : m_measured) {
        if (m.width == width)
            return m.height;
    }
    const int height = QLabel::heightForWidth(width);
    m_measured[m_nextMeasured] = {width, height};
    m_nextMeasured = (m_nextMeasured + 1) % int(m_measured.size());
    return height;
}

void ElegantSurfaceLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ContentsRectChange)
        m_measured.fill({});
    // A parent switching to a dark palette changes the tokens of this subtree.
    if (event->type() == QEvent::PaletteChange)
        applyColor();
}

void ElegantSurfaceLabel::applyColor()
{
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
