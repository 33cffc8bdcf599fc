#pragma once

#include <functional>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace solmek {

// Press, release, activation keys and focus of a painted surface that acts on a tap.
// The owner forwards its events; a handler that returns true consumed the event, otherwise
// the owner passes it on to its base class.
class TapInteraction {
public:
    explicit TapInteraction(QWidget *owner) : m_owner(owner) {}

    bool pressed() const { return m_pressed; }
    // Focus that came from the keyboard, which is when the focus ring shows.
    bool keyboardFocus() const { return m_keyboardFocus; }
    void reset() { m_pressed = false; }

    bool mousePress(QMouseEvent *event, bool interactive);
    // Activates when the press began and ends inside the owner.
    bool mouseRelease(QMouseEvent *event, bool interactive, const std::function<void()> &activate);
    // Space, Return, Enter and Select activate (not auto-repeat).
    bool keyPress(QKeyEvent *event, bool interactive, const std::function<void()> &activate);
    void focusIn(QFocusEvent *event);
    void focusOut();

    static bool isKeyboardReason(int focusReason);

private:
    QWidget *m_owner;
    bool m_pressed = false;
    bool m_keyboardFocus = false;
};

} // namespace solmek
