/*
 * An event filter on the area widget turns its mouse events into window moves and maximise
 * toggles. install() makes the helper and records it in a dynamic property of the widget, where
 * of() finds it again. A left press that the hit test accepts stores its position, and later moves
 * are measured against it until a drag starts, the button is released or a double click clears it.
 * The filter consumes the move that starts a drag and the double click it handles; everything else
 * goes on to the widget.
 */
#include "platform/window_drag_area.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace solmek {

namespace {
const char *const kHelperProperty = "solmekWindowDragArea";
} // namespace

WindowDragArea::WindowDragArea(QWidget *area, HitTest hitTest)
    : QObject(area), m_area(area), m_hitTest(std::move(hitTest))
{
    area->installEventFilter(this);
}

WindowDragArea *WindowDragArea::install(QWidget *area, HitTest hitTest)
{
    if (!area)
        return nullptr;
    // A repeated install keeps the first helper and its hit test; the new `hitTest` is dropped.
    if (WindowDragArea *existing = of(area))
        return existing;
    auto *helper = new WindowDragArea(area, std::move(hitTest));
    // Stored as QObject * because of() reads back exactly that type before casting.
    area->setProperty(kHelperProperty, QVariant::fromValue<QObject *>(helper));
    return helper;
}

WindowDragArea *WindowDragArea::of(const QWidget *area)
{
    return area ? qobject_cast<WindowDragArea *>(area->property(kHelperProperty).value<QObject *>()) : nullptr;
}

bool WindowDragArea::passedDragDistance(const QPoint &pressed, const QPoint &current, int distance)
{
    return (current - pressed).manhattanLength() >= distance;
}

void WindowDragArea::toggleMaximized(QWidget *window)
{
    if (!window)
        return;
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

bool WindowDragArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_area)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool hit = !m_hitTest || m_hitTest(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && hit)
            m_pressedAt = mouse->globalPosition().toPoint();
        break; // the press stays the widget's
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The held button is checked too, so a press whose release never arrived cannot start a
        // drag.
        if (!m_pressedAt || !(mouse->buttons() & Qt::LeftButton))
            break;
        if (!passedDragDistance(*m_pressedAt, mouse->globalPosition().toPoint(), QApplication::startDragDistance()))
            break;
        m_pressedAt.reset();
        // The window system owns the move from here (it may not report the release).
        if (QWindow *handle = m_area->window()->windowHandle())
            handle->startSystemMove();
        Q_EMIT moveRequested();
        return true;
    }
    case QEvent::MouseButtonRelease: m_pressedAt.reset(); break;
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || (m_hitTest && !m_hitTest(mouse->position().toPoint())))
            break;
        // Forgets the press, so moving with the button still held after the toggle does not drag
        // the window.
        m_pressedAt.reset();
        toggleMaximized(m_area->window());
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace solmek
