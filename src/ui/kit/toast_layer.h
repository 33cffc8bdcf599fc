#pragma once

#include "kit/elegant_toast.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace solmek {

class OverlayHost;
class ToastCard;

// Places the queue's toasts at the bottom of the window (right-aligned cards on a wide
// window, full width on a narrow one) and paints their shadows. It lets the pointer through;
// the cards are its siblings above it.
class ToastLayer : public QWidget {
    Q_OBJECT
public:
    static constexpr int wideCardMin = 280;
    static constexpr int wideCardMax = 380;

    explicit ToastLayer(OverlayHost *host);
    ~ToastLayer() override;

    // Makes one card per item, keeps the cards of items still queued, drops the others.
    void rebuild(const QList<std::shared_ptr<ToastItem>> &items);
    // Removes the layer and its cards.
    void dispose();

    QList<ToastCard *> cards() const;
    bool isWide() const;
    void relayout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<OverlayHost> m_host;
    QList<QPointer<ToastCard>> m_cards;
};

} // namespace solmek
