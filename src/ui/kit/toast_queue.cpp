/*
 * Holds the pending toasts and creates the layer with the first one, giving it up with the last.
 * show() and remove() change the list before handing it whole to the layer, and itemsChanged()
 * comes after that. A card that has finished its exit calls remove() through its left signal.
 */
#include "kit/toast_queue.h"

#include "kit/toast_layer.h"
#include "platform/overlay_host.h"

namespace solmek {

ToastQueue *ToastQueue::instance()
{
    static ToastQueue *queue = new ToastQueue();
    return queue;
}

ToastLayer *ToastQueue::layer() const { return m_layer; }

void ToastQueue::show(const QWidget *context, ToastItem item)
{
    // While a layer exists its window wins over the context, so toasts asked for elsewhere join
    // the same stack.
    OverlayHost *host = m_layer ? OverlayHost::of(m_layer) : OverlayHost::of(context);
    if (!host || !host->window())
        return;
    m_items.append(std::make_shared<ToastItem>(std::move(item)));
    if (!m_layer) {
        m_layer = new ToastLayer(host);
        connect(m_layer, &QObject::destroyed, this, [this] {
            // The window went away with its toasts.
            m_items.clear();
            Q_EMIT itemsChanged();
        });
    }
    m_layer->rebuild(m_items);
    Q_EMIT itemsChanged();
}

void ToastQueue::remove(const ToastItem *item)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto &p) { return p.get() == item; });
    if (it == m_items.end())
        return;
    m_items.erase(it);
    if (m_items.isEmpty()) {
        if (m_layer) {
            ToastLayer *layer = m_layer;
            m_layer = nullptr;
            // Without this, the layer's deferred destruction would run the destroyed handler and
            // clear toasts queued in the meantime.
            layer->disconnect(this);
            layer->dispose();
        }
    } else if (m_layer) {
        m_layer->rebuild(m_items);
    }
    Q_EMIT itemsChanged();
}

void ToastQueue::clear()
{
    m_items.clear();
    if (m_layer) {
        ToastLayer *layer = m_layer;
        m_layer = nullptr;
        layer->disconnect(this);
        layer->dispose();
    }
    Q_EMIT itemsChanged();
}

} // namespace solmek
