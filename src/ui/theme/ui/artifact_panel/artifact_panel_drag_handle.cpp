/*
 * Turns mouse input on a narrow strip into callbacks and paints its line and grip. A left press
 * starts a drag, moves report horizontal steps and the left release ends it; the panel's width is
 * left to the callbacks. setDragging() records what the owner says about the drag, apart from the
 * pressed flag kept by the mouse handlers.
 */
#include "theme/ui/artifact_panel/artifact_panel_drag_handle.h"

#include "theme/app_theme.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace solmek {

ArtifactPanelDragHandle::ArtifactPanelDragHandle(Actions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("artifactPanelDragHandle"));
    setFixedWidth(handleWidth);
    setCursor(Qt::SplitHCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QStringLiteral("Resize document panel"));
}

void ArtifactPanelDragHandle::setDragging(bool dragging)
{
    if (m_dragging == dragging)
        return;
    m_dragging = dragging;
    update();
}

void ArtifactPanelDragHandle::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void ArtifactPanelDragHandle::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void ArtifactPanelDragHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    // Global, because a local x would shift whenever the handle itself moves during the drag.
    m_lastX = event->globalPosition().x();
    if (m_actions.onDragStart)
        m_actions.onDragStart();
}

void ArtifactPanelDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    const double x = event->globalPosition().x();
    // The step since the last move, not since the press: from 500, moves to 510 and 507 report 10
    // and -3.
    const double dx = x - m_lastX;
    m_lastX = x;
    if (dx != 0 && m_actions.onDrag)
        m_actions.onDrag(dx);
}

void ArtifactPanelDragHandle::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button leaves the drag running.
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    if (m_actions.onDragEnd)
        m_actions.onDragEnd();
}

// Qt sends the second press here instead of to mousePressEvent, so it starts no drag; the first
// click has already run onDragStart and onDragEnd.
void ArtifactPanelDragHandle::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_actions.onDoubleTap)
        m_actions.onDoubleTap();
}

void ArtifactPanelDragHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect line(width() / 2, 0, 1, height());
    p.fillRect(line, AppTheme::sidebarBorderColor(this));
    if (gripShown()) {
        const int gripHeight = AppTheme::space24 + AppTheme::space12;
        // Three wide around the one-wide line: at width 8 the line is at x 4 and the grip covers 3
        // to 5.
        p.fillRect(QRect(width() / 2 - 1, (height() - gripHeight) / 2, 3, gripHeight), AppTheme::txtMuted(this));
    }
}

} // namespace solmek
