/*
 * Shows a small label to the right of a widget after the pointer has rested on it. Each tooltip is
 * a child of its target and watches the target's events: entering starts a timer, and leaving or
 * hiding stops it and removes the bubble. The bubble is created in the target's window when first
 * needed and thrown away on hiding, so each showing starts afresh.
 */
#include "shell/right_tooltip.h"

#include "kit/box_painter.h"
#include "theme/styles/shell_style.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace solmek {

namespace {

const char *const kTooltipProperty = "solmekRightTooltip";
constexpr int kPadX = 8;
constexpr int kPadY = 4;
constexpr qreal kRadius = 4;

class Bubble : public QWidget {
public:
    Bubble(const QString &label, QWidget *window) : QWidget(window), m_label(label)
    {
        // Otherwise the bubble could take the pointer from the target, whose Leave event would
        // hide it again.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("rightTooltipBubble"));
        const QFontMetrics fm(ShellStyle::forWidget(this).tooltip.font());
        // A label 50 px wide and 14 px high gives a bubble of 66 by 22. The size is settled here
        // once.
        resize(fm.horizontalAdvance(label) + 2 * kPadX, fm.height() + 2 * kPadY);
    }
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ShellStyle style = ShellStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(p, QRectF(rect()), {.fill = style.tooltipFill, .radius = kRadius});
        p.setPen(style.tooltipText);
        p.setFont(style.tooltip.font());
        p.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
};

} // namespace

RightTooltip::RightTooltip(QWidget *target, const QString &label) : QObject(target), m_target(target), m_label(label)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &RightTooltip::showNow);
    target->installEventFilter(this);
    target->setAttribute(Qt::WA_Hover);
    target->setAccessibleDescription(label);
}

RightTooltip::~RightTooltip() { hide(); }

RightTooltip *RightTooltip::attach(QWidget *target, const QString &label)
{
    if (!target)
        return nullptr;
    // One tooltip per target: a second one would add another event filter and timer.
    if (RightTooltip *existing = of(target)) {
        existing->setLabel(label);
        return existing;
    }
    auto *tooltip = new RightTooltip(target, label);
    target->setProperty(kTooltipProperty, QVariant::fromValue<QObject *>(tooltip));
    return tooltip;
}

RightTooltip *RightTooltip::of(const QWidget *target)
{
    return target ? qobject_cast<RightTooltip *>(target->property(kTooltipProperty).value<QObject *>()) : nullptr;
}

void RightTooltip::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    if (m_target)
        m_target->setAccessibleDescription(label);
    // A bubble's text and size are fixed when it is made, so a visible one is replaced. With an
    // empty new label it just disappears.
    if (isShowing()) {
        hide();
        showNow();
    }
}

bool RightTooltip::isShowing() const { return m_bubble && m_bubble->isVisible(); }

QWidget *RightTooltip::bubble() const { return isShowing() ? m_bubble.data() : nullptr; }

void RightTooltip::showNow()
{
    // The target may have been hidden while the timer ran.
    if (!m_target || !m_target->isVisible() || m_label.isEmpty())
        return;
    QWidget *window = m_target->window();
    if (!m_bubble)
        m_bubble = new Bubble(m_label, window);
    // Its left-centre point sits `gap` to the right of the target's right-centre point.
    const QPoint rightCentre = m_target->mapTo(window, QPoint(m_target->width(), m_target->height() / 2));
    // For a target whose right-centre point is (42, 116), a 22 px high bubble gets its top at 105.
    m_bubble->move(rightCentre.x() + gap, rightCentre.y() - m_bubble->height() / 2);
    m_bubble->show();
    m_bubble->raise();
}

void RightTooltip::hide()
{
    // Also cancels a wait still running, so no bubble appears after the pointer has left.
    m_timer.stop();
    // Later, not now: the window may be walking its children (hiding or closing them).
    if (QWidget *bubble = m_bubble.data()) {
        // Forgotten before it is deleted, so a showNow right after this makes a new bubble instead
        // of reusing the dying one.
        m_bubble.clear();
        bubble->hide();
        bubble->deleteLater();
    }
}

bool RightTooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Enter:
            m_timer.start(); // a new rest starts the wait again
            break;
        case QEvent::Leave:
        case QEvent::Hide: hide(); break;
        default: break;
        }
    }
    // The target still receives the events; they are only observed here.
    return QObject::eventFilter(watched, event);
}

} // namespace solmek
