#include "platform/frameless_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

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
