/*
 * Turns an owner widget's mouse, key and focus events into a pressed state, a keyboard-focus flag
 * and a call of the activate function. Handlers that set either flag also ask the owner to
 * repaint.
 */
#include "kit/tap_interaction.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace solmek {

bool TapInteraction::isKeyboardReason(int focusReason)
{
    return focusReason == Qt::TabFocusReason || focusReason == Qt::BacktabFocusReason ||
           focusReason == Qt::ShortcutFocusReason;
}

bool TapInteraction::mousePress(QMouseEvent *event, bool interactive)
{
    if (!interactive || event->button() != Qt::LeftButton)
        return false;
    m_pressed = true;
    // A click on a widget that already has focus brings no focusIn(), so the flag is cleared here.
    m_keyboardFocus = false;
    m_owner->update();
    event->accept();
    return true;
}

bool TapInteraction::mouseRelease(QMouseEvent *event, bool interactive, const std::function<void()> &activate)
{
    if (!interactive || event->button() != Qt::LeftButton)
        return false;
    const bool wasPressed = m_pressed;
    m_pressed = false;
    m_owner->update();
    event->accept();
    // The pressed state is cleared before the callback runs, and no member is touched after it.
    if (wasPressed && m_owner->rect().contains(event->position().toPoint()))
        activate();
    return true;
}

bool TapInteraction::keyPress(QKeyEvent *event, bool interactive, const std::function<void()> &activate)
{
    const int key = event->key();
    if (!interactive || event->isAutoRepeat() ||
        !(key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select))
        return false;
    event->accept();
    activate();
    return true;
}

void TapInteraction::focusIn(QFocusEvent *event)
{
    // Focus gained by a click or by window activation clears the flag.
    m_keyboardFocus = isKeyboardReason(event->reason());
    m_owner->update();
}

void TapInteraction::focusOut()
{
    m_keyboardFocus = false;
    m_owner->update();
}

} // namespace solmek
