#include "kit/kit_button.h"

#include "kit/box_painter.h"
#include "theme/app_theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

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
    paintRoundedBox(painter, QRectF(rect()),
                    {.fill = AppTheme::subtleOverlay(isDown() ? 0.08 : 0.04, this), .radius = radius});
}

void KitButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = isEnabled();
    stateChanged();
}

void KitButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    stateChanged();
}

void KitButton::mousePressEvent(QMouseEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::mousePressEvent(event);
    stateChanged();
}

void KitButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The click may delete the button.
    QPointer<KitButton> self(this);
    QAbstractButton::mouseReleaseEvent(event);
    if (self)
        stateChanged();
}

void KitButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() && isEnabled()) {
        event->accept();
        activateFromKeyboard();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void KitButton::focusInEvent(QFocusEvent *event)
{
    const auto reason = event->reason();
    m_keyboardFocus =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
    update();
}

void KitButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
    update();
}

void KitButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // A disabled button can never hold hover or press.
        if (!isEnabled()) {
            m_hovered = false;
            setDown(false);
        } else {
            m_hovered = underMouse();
        }
        // Before stateChanged(), so a subclass may choose its own cursor there.
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        stateChanged();
    } else if (event->type() == QEvent::PaletteChange) {
        update();
    }
}

} // namespace solmek
