#pragma once

#include "kit/elegant_toast.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace solmek {

class ToastLayer;

// The one process-wide queue of toasts, in arrival order, and the layer that draws them
// (absent while no toast is shown).
class ToastQueue : public QObject {
    Q_OBJECT
public:
    static ToastQueue *instance();

    void show(const QWidget *context, ToastItem item);
    // Removes an item (a toast that has left). Removing an absent item changes nothing.
    void remove(const ToastItem *item);

    // A reference, so begin() and end() of two calls walk the same list.
    const QList<std::shared_ptr<ToastItem>> &items() const { return m_items; }
    ToastLayer *layer() const;

    // Drops every toast at once (tests, a window being torn down).
    void clear();

Q_SIGNALS:
    void itemsChanged();

private:
    ToastQueue() = default;

    QList<std::shared_ptr<ToastItem>> m_items;
    QPointer<ToastLayer> m_layer;
};

} // namespace solmek
