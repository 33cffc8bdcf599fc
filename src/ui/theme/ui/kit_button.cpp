/*
 * Keeps the hover and keyboard-focus state that buttons built on it can paint from, and makes
 * Enter click. The enter, leave and focus handlers set a flag, ask for a repaint and pass the
 * event on to QAbstractButton.
 */
#include "theme/ui/kit_button.h"

#include "theme/app_theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace solmek {

KitButton::KitButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void KitButton::paintHoverOverlay(QPainter &painter, qreal radius) const
{
    if (!isHovered() && !isDown())
        return;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    // Down wins over hovered, and a press from the keyboard shows without the pointer.
    painter.fillPath(path, AppTheme::subtleOverlay(isDown() ? 0.08 : 0.04, this));
}

void KitButton::enterEvent(QEnterEvent *event)
{
    // A disabled button must not light up under the pointer.
    m_hovered = isEnabled();
    update();
    QAbstractButton::enterEvent(event);
}

void KitButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void KitButton::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is left out, so holding the key gives one click. animateClick() shows the button
    // down and releases it a moment later, so clicked comes after this handler has returned.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() && isEnabled()) {
        animateClick();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void KitButton::focusInEvent(QFocusEvent *event)
{
    const auto reason = event->reason();
    // Focus from a mouse click has another reason and leaves the flag false.
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void KitButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

void KitButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Disabling a button under a resting pointer need not bring a leave event, so the hover is
        // dropped here.
        if (!isEnabled())
            m_hovered = false;
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QAbstractButton::changeEvent(event);
}

} // namespace solmek
