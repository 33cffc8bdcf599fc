#include "platform/frameless_window.h"

#include "platform/window_hit_test.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace solmek {

FramelessWindow::FramelessWindow(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QSize size = defaultSize;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
    setMinimumSize(360, 480);
    // Presses land on the child under the pointer, so the window watches them on their way.
    qApp->installEventFilter(this);
}

bool FramelessWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::LeftButton || widget->window() != this || !windowHandle())
        return QWidget::eventFilter(watched, event);
    const QPoint at = mapFromGlobal(press->globalPosition().toPoint());
    const Qt::Edges edges = WindowHitTest::edgesFor(WindowHitTest::at(at, size(), isMaximized() || isFullScreen()));
    if (edges && windowHandle()->startSystemResize(edges))
        return true;
    return QWidget::eventFilter(watched, event);
}

void FramelessWindow::showWhenReady()
{
    Qt::WindowStates states = windowState();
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
    if (m_content == content)
        return;
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    if (content)
        layout()->addWidget(content);
}

} // namespace solmek
