#pragma once

#include "kit/kit_button.h"

namespace solmek {

// A round button showing one glyph of the icon font. Glyph-only: give it the accessible
// name of what it does ("Close").
class GlyphButton : public KitButton {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);

    GlyphButton(char32_t glyph, const QString &accessibleName, QWidget *parent = nullptr);

    void setGlyph(char32_t glyph);
    char32_t glyph() const { return m_glyph; }
    // Turns the glyph about its centre (a spinner's face); the hover area stays put.
    void setGlyphRotation(qreal degrees);
    qreal glyphRotation() const { return m_rotation; }
    void setGlyphSize(int px);
    void setColorToken(ColorToken token);
    // Radius of the round hover and press area; the widget is twice this size.
    void setTapRadius(int radius);
    // Fades the whole button (glyph, hover and focus ring) without taking it off the focus chain.
    void setGlyphOpacity(qreal opacity);
    qreal glyphOpacity() const { return m_opacity; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    int m_glyphSize = 16;
    int m_tapRadius = 18;
    qreal m_opacity = 1;
    qreal m_rotation = 0;
    ColorToken m_color;
};

} // namespace solmek
