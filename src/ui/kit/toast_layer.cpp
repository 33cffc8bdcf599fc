/*
 * Stacks toast cards upwards from the bottom edge of a window and paints their shadows beneath
 * them. The queue passes its item list to rebuild(), which pairs cards with items, creates the
 * missing cards and calls relayout() to place them. Each progress step of a card calls relayout()
 * again, so position and shadow follow the animation. The cards are children of the window rather
 * than of the layer, so the layer has to delete them itself, in dispose() or in its destructor.
 */
#include "kit/toast_layer.h"

#include "kit/toast_card.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "theme/app_theme.h"
#include "theme/shadow_painter.h"

#include <QPainter>

namespace solmek {

ToastLayer::ToastLayer(OverlayHost *host) : QWidget(host->window()), m_host(host)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(host->window()->rect());
    host->addFloating(this);
    connect(host, &OverlayHost::windowResized, this, &ToastLayer::relayout);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    show();
}

ToastLayer::~ToastLayer()
{
    // A card that the window has already destroyed reads as null here, and deleting null does
    // nothing.
    for (const auto &card : m_cards)
        delete card.data();
}

QList<ToastCard *> ToastLayer::cards() const
{
    QList<ToastCard *> list;
    for (const auto &c : m_cards) {
        if (c)
            list.append(c);
    }
    return list;
}

void ToastLayer::rebuild(const QList<std::shared_ptr<ToastItem>> &items)
{
    QList<QPointer<ToastCard>> next;
    for (const auto &item : items) {
        ToastCard *card = nullptr;
        for (const auto &c : m_cards) {
            // Items are matched by address, so a card that stays keeps its timer and animation
            // state across rebuilds.
            if (c && c->item() == item.get()) {
                card = c;
                break;
            }
        }
        if (!card && m_host && m_host->window()) {
            card = new ToastCard(item, m_host->window());
            connect(card, &ToastCard::progressChanged, this, &ToastLayer::relayout);
            connect(card, &ToastCard::left, ToastQueue::instance(), &ToastQueue::remove);
            m_host->addFloating(card);
            card->show();
        }
        if (card)
            next.append(card);
    }
    for (const auto &c : m_cards) {
        // The dropped card may be the one whose left signal led here, so it must outlive this
        // call.
        if (c && !next.contains(c))
            c->deleteLater();
    }
    m_cards = next;
    relayout();
}

void ToastLayer::dispose()
{
    for (const auto &card : m_cards) {
        if (card) {
            card->hide();
            card->deleteLater();
        }
    }
    m_cards.clear();
    hide();
    deleteLater();
}

bool ToastLayer::isWide() const
{
    const QWidget *window = parentWidget();
    return window && window->width() >= AppTheme::narrowBreakpoint;
}

void ToastLayer::relayout()
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    setGeometry(window->rect());
    const bool wide = isWide();
    const int W = window->width();
    // On the wide branch W = 1000 gives a 380 px card at x = 604; on the narrow one W = 360 gives
    // 336 px at x = 12.
    const int cardWidth = wide ? std::clamp(W - 32, wideCardMin, wideCardMax) : std::max(0, W - 24);
    const int x = wide ? W - 16 - cardWidth : 12;
    int bottom = window->height() - 16;
    // The newest toast sits at the bottom, next to the window edge.
    for (int i = int(m_cards.size()) - 1; i >= 0; --i) {
        ToastCard *card = m_cards[i];
        if (!card)
            continue;
        const int h = card->heightForWidth(cardWidth);
        const qreal hidden = 1.0 - card->progress();
        // A 380 px card starts 152 px to the right at progress 0 and is 76 px away at 0.5.
        const int dx = wide ? int(std::lround(0.4 * cardWidth * hidden)) : 0;
        const int dy = wide ? 0 : int(std::lround(0.4 * h * hidden));
        card->setGeometry(x + dx, bottom - h + dy, cardWidth, h);
        // The slot counts the full height whatever the progress, so a sliding card does not push
        // the ones above it.
        bottom -= h + 8;
    }
    update();
}

void ToastLayer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const auto &card : m_cards) {
        if (!card || card->progress() <= 0)
            continue;
        p.setOpacity(card->progress());
        BoxDecoration shape;
        shape.setRadius(ToastCard::radius);
        ShadowPainter::paint(p, QRectF(card->geometry()), shape, AppTheme::shadowThemedMd(card));
    }
}

} // namespace solmek
