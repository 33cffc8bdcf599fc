#pragma once

#include <QAbstractButton>

class QPainter;

namespace solmek {

// Base of the kit's painted buttons: hover and press state, Enter and Space activation,
// a focus ring only after keyboard focus (a mouse press hides it), the click cursor. Being a
// QAbstractButton it is exposed to assistive technology as a push button named by its text or
// accessible name.
class KitButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitButton(QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }
    // Shows the ring also when focus is given by code (a dialog handing focus to its safe
    // button), not only by Tab; a mouse press still hides it.
    void setRingOnGivenFocus(bool on) { m_ringOnGivenFocus = on; }

protected:
    // The soft tint of a hovered or pressed row-like button over its whole rect.
    void paintHoverOverlay(QPainter &painter, qreal radius = 6) const;

    // After hover, press or the enabled state moved; repaints unless a subclass animates.
    virtual void stateChanged() { update(); }
    // Enter and Return: a visible press, then the click.
    virtual void activateFromKeyboard() { animateClick(); }

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_hovered = false;
    bool m_keyboardFocus = false;
    bool m_ringOnGivenFocus = false;
};

} // namespace solmek
