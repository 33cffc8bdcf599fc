/*
 * Runs one timer for all animated widgets and repaints those that can be seen. A TickedWidget
 * subscribes itself through follow when it is both shown and animating, and leaves when either
 * ends or it is destroyed. The first client starts the timer, and prune stops it once the list is
 * empty.
 */
#include "features/chat/shimmer_ticker.h"

#include <algorithm>

namespace solmek {

ShimmerTicker &ShimmerTicker::instance()
{
    static ShimmerTicker ticker;
    return ticker;
}

ShimmerTicker::ShimmerTicker()
{
    m_clock.start();
    m_timer.setInterval(frameMs);
    connect(&m_timer, &QTimer::timeout, this, &ShimmerTicker::tick);
}

bool ShimmerTicker::isSubscribed(const QWidget *widget) const
{
    return std::any_of(m_clients.cbegin(), m_clients.cend(),
                       [widget](const QPointer<QWidget> &client) { return client.data() == widget; });
}

void ShimmerTicker::subscribe(QWidget *widget)
{
    if (!widget || isSubscribed(widget))
        return;
    m_clients.append(widget);
    if (!m_timer.isActive())
        m_timer.start();
}

void ShimmerTicker::unsubscribe(QWidget *widget)
{
    m_clients.removeIf([widget](const QPointer<QWidget> &client) { return client.data() == widget; });
    prune();
}

void ShimmerTicker::prune()
{
    // A QPointer turns null when its widget dies, so a plain QWidget that never unsubscribed is
    // dropped here as well.
    m_clients.removeIf([](const QPointer<QWidget> &client) { return client.isNull(); });
    if (m_clients.isEmpty())
        m_timer.stop();
}

void ShimmerTicker::tick()
{
    prune();
    // A copy: a repaint may end an entering row's animation and unsubscribe it.
    const QList<QPointer<QWidget>> clients = m_clients;
    // The null test covers a client deleted by an earlier one in this loop; the region test skips
    // widgets scrolled away or fully covered.
    for (const QPointer<QWidget> &client : clients)
        if (client && !client->visibleRegion().isEmpty())
            client->update();
    Q_EMIT ticked();
}

TickedWidget::TickedWidget(QWidget *parent) : QWidget(parent) {}

// This runs before the QWidget destructor clears the QPointers, so the entry still matches this
// widget.
TickedWidget::~TickedWidget() { ShimmerTicker::instance().unsubscribe(this); }

void TickedWidget::setAnimating(bool animating)
{
    m_animating = animating;
    follow();
}

void TickedWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    follow();
}

void TickedWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    follow();
}

void TickedWidget::follow()
{
    if (m_animating && isVisible())
        ShimmerTicker::instance().subscribe(this);
    else
        ShimmerTicker::instance().unsubscribe(this);
}

} // namespace solmek
