/*
 * A narrow vertical strip that turns mouse drags into horizontal steps for its owner and never
 * resizes anything itself. A left press, moves and release become the start, drag and end
 * callbacks, each of which may be unset. Hovering and the owner's setDragging() both lead to
 * fadeGrip(), which animates the opacity that paintEvent() uses for the grip.
 */
#include "features/artifact_panel/artifact_panel_drag_handle.h"

#include "theme/app_theme.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace solmek {

ArtifactPanelDragHandle::ArtifactPanelDragHandle(Actions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("artifactPanelDragHandle"));
    setFixedWidth(handleWidth);
    setCursor(Qt::SplitHCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QStringLiteral("Resize document panel"));
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_gripOpacity = v.toReal();
        update();
    });
}

void ArtifactPanelDragHandle::setDragging(bool dragging)
{
    if (m_dragging == dragging)
        return;
    m_dragging = dragging;
    fadeGrip();
}

void ArtifactPanelDragHandle::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    fadeGrip();
}

void ArtifactPanelDragHandle::leaveEvent(QEvent *)
{
    m_hovered = false;
    fadeGrip();
}

void ArtifactPanelDragHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    // Global coordinates are needed because the handle itself moves as the panel is resized; local
    // ones would shift under the pointer.
    m_lastX = event->globalPosition().x();
    if (m_actions.onDragStart)
        m_actions.onDragStart();
}

void ArtifactPanelDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    const double x = event->globalPosition().x();
    const double dx = x - m_lastX;
    m_lastX = x;
    // Passes the step since the last move, not the total: a press at 800 followed by moves to 790
    // and 785 gives -10, then -5.
    if (dx != 0 && m_actions.onDrag)
        m_actions.onDrag(dx);
}

void ArtifactPanelDragHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    if (m_actions.onDragEnd)
        m_actions.onDragEnd();
}

// Qt delivers the second press of a double click here instead of to mousePressEvent(), so it does
// not begin another drag.
void ArtifactPanelDragHandle::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_actions.onDoubleTap)
        m_actions.onDoubleTap();
}

void ArtifactPanelDragHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), AppTheme::bg(this));
    p.fillRect(QRect(width() / 2, 0, 1, height()), AppTheme::bdrMedium(this));
    if (m_gripOpacity > 0) {
        QColor grip = AppTheme::txtSecondary(this);
        // Multiplying keeps any transparency the theme colour already has.
        grip.setAlphaF(grip.alphaF() * m_gripOpacity);
        p.setPen(Qt::NoPen);
        p.setBrush(grip);
        p.drawRoundedRect(QRectF((width() - kGripWidth) / 2.0, (height() - kGripHeight) / 2.0, kGripWidth, kGripHeight),
                          2, 2);
    }
}

void ArtifactPanelDragHandle::fadeGrip()
{
    const qreal target = gripShown() ? 1.0 : 0.0;
    if (m_fade->endValue().toReal() == target && m_fade->state() == QAbstractAnimation::Running)
        return;
    m_fade->stop();
    // Starts from the opacity now on screen, so leaving at 0.4 fades from 0.4 to 0 without a jump.
    m_fade->setStartValue(m_gripOpacity);
    m_fade->setEndValue(target);
    m_fade->start();
}

} // namespace solmek
