/*
 * Provides the small parts of the panel's bars: a glyph button, a dividing line and busy rings.
 * The parts keep only plain state, and their paint handlers turn it into a picture, so a change of
 * look is a changed field and an update(). In the button the callback rules the rest: whether one
 * is set decides enabling, cursor, hover tint and colour. The ring turns by a looping animation
 * that stores an angle and asks for a repaint.
 */
#include "features/artifact_panel/panel_chrome.h"
#include "kit/shown_loop.h"

#include "kit/box_painter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

namespace solmek {

PanelIconButton::PanelIconButton(const QString &tooltip, char32_t glyph, std::function<void()> onTap,
                                 std::optional<QColor> color, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph), m_color(color)
{
    setFixedSize(kBox, kBox);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setLabel(tooltip);
    setOnTap(std::move(onTap));
    // Connected once for the button's life. The callback is looked up at the click, so setOnTap()
    // can replace it without connecting again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

// An empty function is allowed and disables the button. The hover mark is then cleared by hand, or
// the tint would stay until the pointer leaves.
void PanelIconButton::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    const bool enabled = bool(m_onTap);
    setEnabled(enabled);
    setCursor(enabled && m_interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!enabled)
        m_hovered = false;
    update();
}

void PanelIconButton::setLabel(const QString &tooltip)
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
}

void PanelIconButton::setGlyphColor(std::optional<QColor> color)
{
    m_color = color;
    update();
}

void PanelIconButton::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    update();
}

void PanelIconButton::setInteractive(bool interactive)
{
    m_interactive = interactive;
    // The hand cursor needs both a callback and interactivity. setOnTap() makes the same test, so
    // the two can be called in either order.
    setCursor(interactive && m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!interactive)
        m_hovered = false;
    update();
}

// A missing callback wins over a colour set by the caller. With a callback and no such colour, the
// theme's secondary colour is read anew at each call.
QColor PanelIconButton::glyphColor() const
{
    if (!m_onTap)
        return AppTheme::txtTertiary(this);
    return m_color.value_or(AppTheme::txtSecondary(this));
}

void PanelIconButton::enterEvent(QEnterEvent *event)
{
    if (m_onTap && m_interactive) {
        m_hovered = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void PanelIconButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool PanelIconButton::event(QEvent *event)
{
    // A disabled button still explains itself: its tooltip shows on hover.
    if (event->type() == QEvent::ToolTip && !isEnabled())
        return QWidget::event(event);
    return QAbstractButton::event(event);
}

void PanelIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The tint goes first so that the glyph lies on it, and the focus ring comes last, over both.
    if (m_hovered)
        paintRoundedBox(p, QRectF(rect()), {.fill = AppTheme::subtleOverlay(0.06, this), .radius = kRadius});
    LucideIcon::paint(p, QRectF(rect()), m_glyph, kGlyph, glyphColor());
    if (hasFocus()) {
        p.setPen(QPen(AppTheme::focusRing(this), 1));
        // The pen is centred on its path, so the half pixel inset keeps the 1 px line wholly
        // inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }
}

PanelChromeDivider::PanelChromeDivider(QWidget *parent) : QWidget(parent)
{
    // The width includes a space8 gap on each side of the line, so a bar need not add its own
    // spacing.
    setFixedSize(AppTheme::space8 * 2 + 1, 20);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PanelChromeDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(AppTheme::space8, 0, 0.5, height()), AppTheme::bdrNeutral(this));
}

PanelBusySpinner::PanelBusySpinner(int size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), m_color(color)
{
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Working"));
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1000);
    // -1 loops without end. The jump from 360 back to 0 degrees is not seen, as both draw the same
    // ring.
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_angle = v.toReal();
        update();
    });
    new ShownLoop(this, m_spin);
}

void PanelBusySpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half of the stroke falls outside the arc's box. At size 17 the box runs from 1.5 to 15.5 and
    // the ring from 0.75 to 16.25, so it is not clipped.
    const QRectF box = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
    QPen pen(m_color.value_or(AppTheme::txtSecondary(this)), kStroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Qt counts arcs in sixteenths of a degree, counterclockwise, so the minus sign turns the ring
    // clockwise. At 90 degrees the start is -1440; the span of 4320 leaves a quarter open.
    p.drawArc(box, int(-m_angle * 16), 270 * 16);
}

PanelBusyIndicator::PanelBusyIndicator(const QString &accessibleName, QWidget *parent) : QWidget(parent)
{
    setFixedSize(PanelIconButton::kBox, PanelIconButton::kBox);
    setAccessibleName(accessibleName.isEmpty() ? QStringLiteral("Working") : accessibleName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new PanelBusySpinner(PanelBusySpinner::kSize, AppTheme::txtSecondary(this), this), 0,
                   Qt::AlignCenter);
}

} // namespace solmek
