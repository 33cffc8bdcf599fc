#pragma once

#include <QColor>
#include <QWidget>

namespace solmek {

// An icon-font glyph painted in a square of its size: decoration, never an accessible name.
class PaintedGlyph : public QWidget {
public:
    PaintedGlyph(char32_t glyph, int size, QColor color, QWidget *parent = nullptr);
    // In a colour read from a token at every paint, so it follows the theme.
    using ColorToken = QColor (*)(const QWidget *);
    PaintedGlyph(char32_t glyph, int size, ColorToken color, QWidget *parent = nullptr);

    void setGlyph(char32_t glyph);
    void setColor(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    int m_size;
    QColor m_color;
    ColorToken m_token = nullptr;
};

} // namespace solmek
