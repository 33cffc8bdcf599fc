#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace solmek {

// One frame clock for every live reasoning box: the shimmer, the breathing monogram, the pulsing
// source dots, the spinner and entering step rows. It runs only while one of them is shown and
// animating, and a frame repaints only those widgets, so a settled answer costs nothing.
class ShimmerTicker : public QObject {
    Q_OBJECT
public:
    static constexpr int frameMs = 33;

    static ShimmerTicker &instance();

    // Milliseconds on the ticker's monotonic clock; every animation reads its phase from it.
    qint64 nowMs() const { return m_clock.elapsed(); }
    bool isRunning() const { return m_timer.isActive(); }
    bool isSubscribed(const QWidget *widget) const;

    void subscribe(QWidget *widget);
    void unsubscribe(QWidget *widget);

Q_SIGNALS:
    void ticked();

private:
    ShimmerTicker();
    void tick();
    void prune();

    QElapsedTimer m_clock;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_clients;
};

// A widget that repaints on the shared ticker while it is shown and wants frames.
class TickedWidget : public QWidget {
    Q_OBJECT
public:
    ~TickedWidget() override;

    bool isAnimating() const { return m_animating; }

protected:
    explicit TickedWidget(QWidget *parent = nullptr);

    void setAnimating(bool animating);
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void follow();

    bool m_animating = false;
};

} // namespace solmek
