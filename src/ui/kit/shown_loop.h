#pragma once

#include <QObject>
#include <QPointer>

class QAbstractAnimation;
class QTimer;
class QWidget;

namespace solmek {

// Runs a looping animation or a repeating timer only while its widget is shown and its busy
// state holds, so a window nobody looks at never wakes the UI thread. The loop restarts when the
// widget shows again.
class ShownLoop : public QObject {
    Q_OBJECT
public:
    ShownLoop(QWidget *widget, QAbstractAnimation *animation, bool busy = true);
    ShownLoop(QWidget *widget, QTimer *timer, bool busy = true);

    void setBusy(bool busy);
    bool busy() const { return m_busy; }
    bool running() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QWidget *m_widget;
    QPointer<QAbstractAnimation> m_animation;
    QPointer<QTimer> m_timer;
    bool m_busy;
    bool m_shown;
};

} // namespace solmek
