#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace solmek {

// Makes a widget a drag area of its window: a left press that moves past the platform's drag
// distance hands the move to the window system; a double click maximises the window or restores
// it. Presses and clicks that do not drag are left to the widget (and the controls on it).
class WindowDragArea : public QObject {
    Q_OBJECT
public:
    // Which points of the area (its own coordinates) drag; none: all of it.
    using HitTest = std::function<bool(const QPoint &)>;

    // The area's helper (made once, owned by the area).
    static WindowDragArea *install(QWidget *area, HitTest hitTest = {});
    static WindowDragArea *of(const QWidget *area);

    // Whether a press at `pressed` that is now at `current` has become a drag.
    static bool passedDragDistance(const QPoint &pressed, const QPoint &current, int distance);
    // Maximised to restored, anything else to maximised.
    static void toggleMaximized(QWidget *window);

Q_SIGNALS:
    // A move was handed to the window system (whether the platform could take it or not).
    void moveRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowDragArea(QWidget *area, HitTest hitTest);

    QPointer<QWidget> m_area;
    HitTest m_hitTest;
    std::optional<QPoint> m_pressedAt; // global position of a press that may become a drag
};

} // namespace solmek
