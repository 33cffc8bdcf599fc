#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <coroutine>
#include <memory>
#include <optional>

namespace solmek {

// The one-shot result of an overlay entry; the awaiting coroutine resumes from the event
// loop, never inside the click that closed the entry.
struct OverlayCompletion {
    bool done = false;
    std::optional<QVariant> value;
    std::coroutine_handle<> waiter;

    static void complete(const std::shared_ptr<OverlayCompletion> &state, std::optional<QVariant> result);

    struct Awaiter {
        std::shared_ptr<OverlayCompletion> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
        std::optional<QVariant> await_resume() { return state->value; }
        // A coroutine destroyed while waiting must not be resumed later.
        ~Awaiter()
        {
            if (state)
                state->waiter = {};
        }
    };
};

// One modal layer over the window's content: a barrier (painted, tappable) and a content
// widget. Closing it completes its result once, whatever way it closed.
class OverlayEntry : public QWidget {
    Q_OBJECT
public:
    explicit OverlayEntry(QWidget *parent = nullptr);
    ~OverlayEntry() override;

    void setBarrierColor(const QColor &color);
    QColor barrierColor() const { return m_barrierColor; }
    void setBarrierDismissible(bool dismissible) { m_barrierDismissible = dismissible; }
    bool isBarrierDismissible() const { return m_barrierDismissible; }
    void setEscapeDismissible(bool dismissible) { m_escapeDismissible = dismissible; }
    bool isEscapeDismissible() const { return m_escapeDismissible; }

    // The part of the entry that is not barrier; taps on it never dismiss.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Closes with a value (nullopt: closed without one). Only the first call counts.
    void finish(std::optional<QVariant> result = std::nullopt);
    bool isFinished() const { return m_finished; }
    // A tap on the barrier or Escape: closes without a value when allowed.
    virtual void dismissFromBarrier();
    virtual void dismissFromEscape();

    // Completes when the entry closed (also when it was destroyed without closing).
    QCoro::Task<std::optional<QVariant>> result();

    // The entry that holds `widget`, or nullptr.
    static OverlayEntry *enclosing(const QWidget *widget);
    // Keeps `button` working under every entry's barrier: the window's own caption buttons,
    // which a native frame would keep out of the client's layers. A tap on it through the
    // barrier dismisses the entry where a barrier tap may, then clicks the button.
    static void keepReachable(QAbstractButton *button);

Q_SIGNALS:
    void finished();

protected:
    // Places the content; the default centres it at its size hint (heightForWidth aware).
    virtual void layoutContent();
    virtual void paintBarrier(QPainter &painter);
    // Whether a press at `pos` (entry coordinates) is on the barrier.
    virtual bool isBarrierAt(const QPoint &pos) const;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;

private:
    static QCoro::Task<std::optional<QVariant>> awaitCompletion(std::shared_ptr<OverlayCompletion> state);
    QAbstractButton *reachableButtonAt(const QPointF &globalPos) const;

    QColor m_barrierColor = Qt::transparent;
    bool m_barrierDismissible = true;
    bool m_escapeDismissible = true;
    bool m_pressOnBarrier = false;
    QPointer<QAbstractButton> m_pressedReachable;
    bool m_finished = false;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_previousFocus;
    std::shared_ptr<OverlayCompletion> m_completion = std::make_shared<OverlayCompletion>();
    friend class OverlayHost;
};

// The transparent layer over a window's content that holds toasts, popups, sheets and
// dialogs. One per top-level window; installed by the root at start-up.
class OverlayHost : public QObject {
    Q_OBJECT
public:
    // Installs the host of `window` (or returns the one it has).
    static OverlayHost *install(QWidget *window);
    // The host of `context`'s window; with no context the first installed host still alive.
    // nullptr when there is none: callers then show nothing.
    static OverlayHost *of(const QWidget *context = nullptr);

    QWidget *window() const { return m_window; }

    // Shows `entry` over everything the window has, above earlier entries and below the
    // floating layers, takes keyboard focus into it and owns it until it closes.
    void push(OverlayEntry *entry);
    QList<OverlayEntry *> entries() const;
    OverlayEntry *topEntry() const;

    // Whether an open modal lies over `widget`: an entry of its window's overlay that does not
    // hold it, or a modal window it is not part of. Nothing under a modal acts, however the
    // action comes (a click never reaches it; an assistive tool's action must not either).
    static bool isBlockedByModal(const QWidget *widget);

    // Non-modal widgets (the toast layer) kept above every entry; they are children of the
    // window and not managed otherwise.
    void addFloating(QWidget *widget);
    void raiseFloating();

Q_SIGNALS:
    void windowResized(QSize size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit OverlayHost(QWidget *window);
    void forget(OverlayEntry *entry);

    QPointer<QWidget> m_window;
    QList<QPointer<OverlayEntry>> m_entries;
    QList<QPointer<QWidget>> m_floating;
    friend class OverlayEntry;
};

} // namespace solmek
