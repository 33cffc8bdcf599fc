#pragma once

#include "kit/kit_button.h"

#include <QColor>

namespace solmek {

// A round control of the speech page: a filled circle, a thin border and one glyph of the
// icon font (the mute switch, the close button).
class SpeechControlButton : public KitButton {
    Q_OBJECT
public:
    SpeechControlButton(int diameter, int glyphSize, QWidget *parent = nullptr);

    void setLook(char32_t glyph, QColor fill, QColor border, QColor glyphColor);
    char32_t glyph() const { return m_glyph; }
    QColor glyphColor() const { return m_glyphColor; }
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_diameter;
    int m_glyphSize;
    char32_t m_glyph = 0;
    QColor m_fill;
    QColor m_border;
    QColor m_glyphColor;
};

} // namespace solmek
