#pragma once

#include <QWidget>

namespace solmek {

// A painted dashboard control that acts on a left click released inside it, or on Space, Return
// or Enter; the event is taken either way.
class PressableWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    virtual void press() = 0;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace solmek
