#pragma once

#include "kit/kit_button.h"
#include "models/home_widget.h"
#include "models/interaction_preset.h"
#include "services/dashboard/widget_orchestrator.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace solmek {

class MobileWidgetCarousel;
class PromptSuggestions;
class PullToRefreshArea;

// The empty state's block: its variant's glyph, title and text; a press focuses the composer.
class FeedEmptyBlock : public KitButton {
    Q_OBJECT
public:
    explicit FeedEmptyBlock(QWidget *parent = nullptr);

    void setCaughtUp(bool caughtUp);
    bool isCaughtUp() const { return m_caughtUp; }
    QString title() const;
    QString body() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_caughtUp = false;
};

// The brand monogram behind the empty state; it fades and shrinks as the state scrolls.
class FeedMonogram : public QWidget {
    Q_OBJECT
public:
    explicit FeedMonogram(QWidget *parent = nullptr);

    qreal shownOpacity() const { return m_opacity; }
    qreal targetOpacity() const { return m_target; }
    qreal scale() const { return m_scale; }
    // `opacity` is reached over 100 ms; the scale at once.
    void setLook(qreal opacity, qreal scale);
    int paintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_opacity = 1;
    qreal m_target = 1;
    qreal m_scale = 1;
    int m_paints = 0;
    QVariantAnimation *m_fade = nullptr;
};

// The body of the plain mobile home: the dashboard's cards in the carousel, in the
// orchestrator's order and filtered by what the member may see; without cards an empty state
// with the home's prompts over a faint monogram. Follows the orchestrator's notices, refreshes
// on a pull or F5, removes a card for now or from the dashboard, opens the reorder sheet.
class HomeCardFeed : public QWidget {
    Q_OBJECT
public:
    // Reads the cards; the orchestrator's getAllWidgets unless tests give another.
    using CardSource = std::function<QCoro::Task<QList<HomeWidget>>(WidgetFetchOptions options)>;

    // `desktop` and `conversation` ask the owner's layout and mode at each call.
    HomeCardFeed(QList<InteractionPreset> presets, std::function<bool()> desktop, QWidget *parent = nullptr);
    ~HomeCardFeed() override;

    static void setCardSourceForTesting(CardSource source);

    const QList<HomeWidget> &widgets() const { return m_widgets; }
    bool isLoadingWidgets() const { return m_isLoadingWidgets; }
    bool isRefreshing() const { return m_isRefreshing; }
    const QSet<QString> &dismissingIds() const { return m_dismissingIds; }
    qreal scrollOffset() const { return m_scrollOffset; }

    bool shouldShowCarousel() const;
    bool shouldShowPrompts() const;
    // The bottom space kept clear of the floating composer.
    int bottomInset() const;
    static int bottomInsetFor(bool desktop, double composerHeight);

    MobileWidgetCarousel *carousel() const { return m_carousel; }
    QScrollArea *emptyScroll() const { return m_scroll; }
    FeedEmptyBlock *emptyBlock() const { return m_block; }
    PromptSuggestions *prompts() const { return m_prompts; }
    FeedMonogram *monogram() const { return m_monogram; }
    PullToRefreshArea *refreshArea() const { return m_refreshArea; }
    // The content margins of the empty state's scroll content (top 232, bottom the inset).
    QMargins emptyMargins() const;
    // How many times the feed laid its pieces out.
    int layoutPasses() const { return m_layoutPasses; }

    // Shape id -> title over the cards in display order: a card without a shape is left out, a
    // shape met again keeps its place and takes the later card's title.
    static QList<QPair<QString, QString>> reorderTitles(const QList<HomeWidget> &cards,
                                                        const WidgetOrchestrator *orchestrator);
    // The card's metadata "shapeId" when it is a non-empty text, else the orchestrator's.
    static std::optional<QString> shapeIdFor(const HomeWidget &card, const WidgetOrchestrator *orchestrator);

    // A pull, F5, or after a failed removal: a forced read.
    QCoro::Task<void> onRefresh();

Q_SIGNALS:
    void cardsChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> loadWidgets();
    QCoro::Task<void> loadWidgetsFromCache();
    QCoro::Task<void> subscribeToWidgetUpdates();
    void onWidgetsUpdated();
    // The cards of one read, filtered, or none when a newer read answered first.
    QCoro::Task<std::optional<QList<HomeWidget>>> read(WidgetFetchOptions options, bool logCounts = false);
    void dismissWidget(const QString &id, bool persistent);
    QCoro::Task<void> removeForGood(QString shapeId);
    QCoro::Task<void> openReorderSheet();
    void onCardTap(const HomeWidget &card);
    void onWidgetScroll();
    void applyState();
    void placePieces();
    void applyMonogram();
    void runPromptsFade(bool forward);
    WidgetOrchestrator *orchestratorNow() const;

    QList<InteractionPreset> m_presets;
    std::function<bool()> m_desktop;
    QList<HomeWidget> m_widgets;
    bool m_isLoadingWidgets = true;
    bool m_isRefreshing = false;
    QSet<QString> m_dismissingIds;
    qreal m_scrollOffset = 0;
    // Every read takes the next number; an answer older than the last one applied is dropped.
    quint64 m_readsStarted = 0;
    quint64 m_readApplied = 0;
    bool m_subscribed = false;
    int m_layoutPasses = 0;

    FeedMonogram *m_monogram = nullptr;
    MobileWidgetCarousel *m_carousel = nullptr;
    PullToRefreshArea *m_refreshArea = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    FeedEmptyBlock *m_block = nullptr;
    PromptSuggestions *m_prompts = nullptr;
    QVariantAnimation *m_promptsFade = nullptr;
};

} // namespace solmek
