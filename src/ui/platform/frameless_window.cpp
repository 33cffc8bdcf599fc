/*
 * Gives a window without a system frame the behaviour the frame would supply: edge resizing,
 * resize cursors, a system menu and a maximise button known to Windows. Mouse events reach it
 * through filters on the application and on the native window, and Windows messages through
 * nativeEvent. Both routes ask WindowHitTest what lies under a point and act on the answer. The
 * native window must exist before edges react, so its filter is attached on show.
 */
#include "platform/frameless_window.h"

#include "platform/window_hit_test.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#ifdef Q_OS_WIN
#include <QAbstractButton>
#include <windows.h>
#include <windowsx.h>
#endif

namespace solmek {

#ifdef Q_OS_WIN
namespace {
// The window's system menu at a screen point; the chosen command goes to the window as the
// system's own.
void showSystemMenu(QWidget *window, QPoint globalPos)
{
    const HWND hwnd = reinterpret_cast<HWND>(window->winId());
    // FALSE returns this window's own copy of the menu, which keeps its item states, so they are
    // set again on every opening.
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu)
        return;
    const bool maximized = window->isMaximized();
    EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | (maximized ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, SC_MOVE, MF_BYCOMMAND | (maximized ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | (maximized ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | (maximized ? MF_GRAYED : MF_ENABLED));
    const qreal dpr = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
    const QPoint native(qRound(globalPos.x() * dpr), qRound(globalPos.y() * dpr));
    // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is dismissed, in
    // which case nothing is posted.
    const int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, native.x(), native.y(), 0, hwnd, nullptr);
    if (command)
        PostMessageW(hwnd, WM_SYSCOMMAND, WPARAM(command), 0);
}
} // namespace
#endif

FramelessWindow::FramelessWindow(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Closing only hides the window, so the same object can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QSize size = defaultSize;
    // Each dimension is bounded separately: 1280x940 on a screen with 1366x728 available becomes
    // 1280x728.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
    setMinimumSize(360, 480);
    // Presses land on the child under the pointer, so the window watches them on their way.
    qApp->installEventFilter(this);
}

FramelessWindow::~FramelessWindow()
{
    // Override cursors belong to the whole application, so one left behind would keep the resize
    // shape after the window is gone.
    if (m_edgeCursor)
        QGuiApplication::restoreOverrideCursor();
}

bool FramelessWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Every move over the window reaches its native window, tracked child or not.
    if (watched == windowHandle()) {
        // The application filter sees these events as well, so one move can arrive twice;
        // followPointer ignores a shape that has not changed.
        if (event->type() == QEvent::MouseMove)
            followPointer(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            followPointer(QPoint(-1, -1));
        return QWidget::eventFilter(watched, event);
    }
#ifdef Q_OS_WIN
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        auto *release = static_cast<QMouseEvent *>(event);
        // The event's local position is relative to the child that received it, so the global one
        // is mapped to the window.
        const QPoint at = mapFromGlobal(release->globalPosition().toPoint());
        if (release->button() == Qt::RightButton && widget->window() == this &&
            !qobject_cast<QAbstractButton *>(widget) &&
            WindowHitTest::at(at, size(), isMaximized()) == WindowHit::caption) {
            showSystemMenu(this, release->globalPosition().toPoint());
            return true;
        }
    }
#endif
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    auto *press = static_cast<QMouseEvent *>(event);
    // The application filter also sees presses in dialogs and other windows; those must pass
    // through untouched.
    if (press->button() != Qt::LeftButton || widget->window() != this || !windowHandle())
        return QWidget::eventFilter(watched, event);
    const QPoint at = mapFromGlobal(press->globalPosition().toPoint());
    const Qt::Edges edges = WindowHitTest::edgesFor(WindowHitTest::at(at, size(), isMaximized() || isFullScreen()));
    // If the platform refuses to start the resize, the press carries on to the child as an
    // ordinary click.
    if (edges && windowHandle()->startSystemResize(edges))
        return true;
    return QWidget::eventFilter(watched, event);
}

void FramelessWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Remembering the native window avoids a second install on each show, while a recreated one is
    // picked up.
    if (QWindow *native = windowHandle(); native && native != m_watchedNative) {
        native->installEventFilter(this);
        m_watchedNative = native;
    }
}

void FramelessWindow::followPointer(QPoint windowPos)
{
    const Qt::CursorShape shape =
        WindowHitTest::cursorFor(WindowHitTest::at(windowPos, size(), isMaximized() || isFullScreen()));
    const std::optional<Qt::CursorShape> wanted =
        shape == Qt::ArrowCursor ? std::nullopt : std::optional<Qt::CursorShape>(shape);
    if (wanted == m_edgeCursor)
        return;
    // Overrides form a stack, so the old shape is popped before a new one is pushed. Moving from
    // an edge to a corner with another shape does one pop and one push, and the depth never
    // exceeds one for this window.
    if (m_edgeCursor)
        QGuiApplication::restoreOverrideCursor();
    if (wanted)
        QGuiApplication::setOverrideCursor(QCursor(*wanted));
    m_edgeCursor = wanted;
}

bool FramelessWindow::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
#ifdef Q_OS_WIN
    if (eventType == "windows_generic_MSG") {
        auto *msg = static_cast<MSG *>(message);
        // Screen pixels to the window's logical coordinates.
        const auto pointOf = [this, msg](LPARAM lParam) {
            // These macros keep the sign, which matters on a monitor left of or above the primary,
            // where screen coordinates are negative. At a ratio of 1.5, client pixel 300 becomes
            // logical 200.
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(msg->hwnd, &pt);
            const qreal dpr = windowHandle() ? windowHandle()->devicePixelRatio() : 1.0;
            return QPoint(qRound(pt.x / dpr), qRound(pt.y / dpr));
        };
        switch (msg->message) {
        case WM_NCHITTEST:
            // The maximise button answers as the system's own, which opens the snap layouts.
            if (WindowHitTest::captionButtonAt(pointOf(msg->lParam), size()) == CaptionButtonHit::maximize) {
                *result = HTMAXBUTTON;
                return true;
            }
            break;
        case WM_NCLBUTTONDOWN:
            // Once the hit test answers HTMAXBUTTON, clicks there arrive as non-client messages,
            // not as Qt button clicks. The press is swallowed to keep default handling out, and
            // the release toggles the state.
            if (msg->wParam == HTMAXBUTTON) {
                *result = 0;
                return true;
            }
            break;
        case WM_NCLBUTTONUP:
            if (msg->wParam == HTMAXBUTTON) {
                if (isMaximized())
                    showNormal();
                else
                    showMaximized();
                *result = 0;
                return true;
            }
            break;
        default: break;
        }
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    Q_UNUSED(result);
#endif
    // False hands the message on to Qt's normal handling.
    return false;
}

void FramelessWindow::showWhenReady()
{
    Qt::WindowStates states = windowState();
    // Only these three bits are cleared, so other state such as WindowActive survives.
    states &= ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized);
    setWindowState(states);
    showAndFocus();
}

void FramelessWindow::showAndFocus()
{
    show();
    raise();
    activateWindow();
}

void FramelessWindow::setContent(QWidget *content)
{
    // Without this check, setting the current content again would schedule that very widget for
    // deletion.
    if (m_content == content)
        return;
    if (m_content) {
        layout()->removeWidget(m_content);
        // Deferred deletion lets the old content ask for its own replacement from one of its
        // handlers. The window deletes what it replaces, so callers must not keep using it.
        m_content->deleteLater();
    }
    m_content = content;
    if (content)
        layout()->addWidget(content);
}

} // namespace solmek
