#pragma once

#include <QAbstractButton>

namespace solmek {

// One of the window's caption buttons, 46 x 52: a glyph centred at 16 px, a faint fill while
// hovered or pressed, the close button red. Leaving it clears both looks, so a press dragged off
// it ends without a click.
class CaptionButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int buttonWidth = 46;
    static constexpr int buttonHeight = 52;

    CaptionButton(char32_t glyph, bool isClose, const QString &name, QWidget *parent = nullptr);

    void setGlyph(char32_t glyph);
    char32_t glyph() const { return m_glyph; }
    bool isClose() const { return m_isClose; }
    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }

    QSize sizeHint() const override { return {buttonWidth, buttonHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    char32_t m_glyph;
    bool m_isClose;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace solmek
