/*
 * Starts and stops one animation or timer from two flags, busy and shown. setBusy() changes the
 * first and the event filter on the widget the second; both then call apply(), which compares the
 * wanted state with the actual one. The object is a child of the widget, so it is destroyed with
 * it.
 */
#include "kit/shown_loop.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace solmek {

ShownLoop::ShownLoop(QWidget *widget, QAbstractAnimation *animation, bool busy)
    : QObject(widget), m_widget(widget), m_animation(animation), m_busy(busy), m_shown(widget->isVisible())
{
    widget->installEventFilter(this);
    apply();
}

ShownLoop::ShownLoop(QWidget *widget, QTimer *timer, bool busy)
    : QObject(widget), m_widget(widget), m_timer(timer), m_busy(busy), m_shown(widget->isVisible())
{
    widget->installEventFilter(this);
    apply();
}

void ShownLoop::setBusy(bool busy)
{
    m_busy = busy;
    apply();
}

bool ShownLoop::running() const
{
    if (m_animation)
        return m_animation->state() == QAbstractAnimation::Running;
    return m_timer && m_timer->isActive();
}

bool ShownLoop::eventFilter(QObject *watched, QEvent *event)
{
    // Hidden with an ancestor or minimised with the window, the widget hears the same two events.
    if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        m_shown = event->type() == QEvent::Show;
        apply();
    }
    return false;
}

void ShownLoop::apply()
{
    const bool run = m_busy && m_shown;
    // Starting an active QTimer would begin its interval anew, so a repeated setBusy(true) must
    // not reach start().
    if (run == running())
        return;
    if (m_animation)
        run ? m_animation->start() : m_animation->stop();
    else if (m_timer)
        run ? m_timer->start() : m_timer->stop();
}

} // namespace solmek
