/*
 * Turns a left release inside the widget, or Space, Return or Enter, into one call of the
 * subclass's press(). The event is accepted before that call, and other input goes to QWidget's
 * handler.
 */
#include "features/dashboard/pressable_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace solmek {

void PressableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        press();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PressableWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace solmek
