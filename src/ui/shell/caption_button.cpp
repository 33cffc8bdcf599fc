/*
 * Draws a window button and keeps its own hover and press flags beside the pressed state of
 * QAbstractButton. The mouse handlers change the flags and ask for a repaint, and paintEvent()
 * turns them into colours. Both states have to be dropped together when the pointer leaves,
 * otherwise the base class could still report a click.
 */
#include "shell/caption_button.h"

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/shell_style.h"

#include <QMouseEvent>
#include <QPainter>

namespace solmek {

namespace {
constexpr int kGlyph = 16;
} // namespace

CaptionButton::CaptionButton(char32_t glyph, bool isClose, const QString &name, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph), m_isClose(isClose)
{
    setAccessibleName(name);
    setToolTip(name);
    // Clicking the button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(buttonWidth, buttonHeight);
    setAttribute(Qt::WA_Hover);
}

void CaptionButton::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    update();
}

void CaptionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const ShellStyle::CaptionLook look =
        ShellStyle::captionLook(m_isClose, m_hovered, m_pressed, AppTheme::isDark(this));
    // A fully transparent fill is skipped, so only the glyph is drawn.
    if (look.fill.alpha() > 0)
        p.fillRect(rect(), look.fill);
    LucideIcon::paint(p, QRectF(rect()), m_glyph, kGlyph, look.glyph);
}

void CaptionButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CaptionButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_pressed = false;
    // Clears the base class's pressed state along with the flag.
    setDown(false);
    update();
    QAbstractButton::leaveEvent(event);
}

void CaptionButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    QAbstractButton::mousePressEvent(event);
}

void CaptionButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is read before it is cleared, because it decides below whether the base class may
    // see this release.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    // A press that left the button (and came back or not) ends without a click.
    if (!wasPressed) {
        // If the pointer was dragged off and came back, the base class may have set itself down
        // again, and its release handler would then emit a click. It is therefore reset and its
        // handler passed over.
        setDown(false);
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CaptionButton::mouseMoveEvent(QMouseEvent *event)
{
    // Qt keeps sending moves to the pressed widget when the pointer is outside it, so the bounds
    // are tested here. Coming back does not set m_pressed again; only a new press does.
    if (m_pressed && !rect().contains(event->position().toPoint())) {
        // Dragged off: both looks go, as when the pointer leaves.
        m_pressed = false;
        m_hovered = false;
        setDown(false);
        update();
    }
    QAbstractButton::mouseMoveEvent(event);
}

} // namespace solmek
