#pragma once

#include "features/dashboard/dashboard_rules.h"
#include "features/dashboard/dashboard_tile_cell.h"
#include "features/dashboard/widget_tile.h"
#include "models/home_widget.h"
#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMimeData;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace solmek {

class DashboardBriefingView;
class DashboardConfigViewModel;
class DigestAudioPlayer;
class FocusedBreadcrumb;
class FrameCoalescer;
class HomeContextBridge;
class MasonryLayout;
class PageScaffold;
class ScopeContextViewModel;
class WidgetOrchestrator;

// The body of the dashboard: the cards of the orchestrator the member may see, in the user's
// layout, as briefing, grid or list, with every tile action.
class DashboardBody : public QWidget {
    Q_OBJECT
public:
    explicit DashboardBody(QWidget *parent = nullptr, std::unique_ptr<DigestAudioPlayer> player = {});
    // A body that reads nothing from the orchestrator or the layout: the shots hand it cards.
    static DashboardBody *forPreview(QList<HomeWidget> cards, DashboardViewMode mode, QWidget *parent);
    // A preview body's next cards, as a module update would bring them.
    void showPreviewCards(QList<HomeWidget> cards) { showCards(std::move(cards)); }
    // A preview body's focused subject, as the scope would name it.
    void showPreviewFocus(const std::optional<QString> &subjectName);
    // A preview body's load: still loading (compiling without cards) or failed with that text.
    void showPreviewLoad(bool loading, std::optional<QString> error = std::nullopt)
    {
        m_loading = loading;
        m_error = std::move(error);
        renderContent();
    }
    ~DashboardBody() override;

    const QList<HomeWidget> &cards() const { return m_cards; }
    DashboardViewMode viewMode() const { return m_viewMode; }
    bool isLoading() const { return m_loading; }
    bool hasLoadedOnce() const { return m_loadedOnce; }
    const std::optional<QString> &errorText() const { return m_error; }
    const QSet<QString> &refreshing() const { return m_refreshing; }
    const WidgetTileAudioState &audioState() const { return *m_audio; }
    // "error", "compiling", "empty", "briefing", "grid" or "list".
    QString shownState() const;
    int gridColumns() const;
    MasonryLayout *masonry() const { return m_masonry; }
    DashboardBriefingView *briefing() const { return m_briefing; }
    WidgetTile *tileFor(const QString &cardId) const;
    QList<WidgetTile *> tilesInOrder() const;
    DigestAudioPlayer *player() const { return m_player.get(); }

    QCoro::Task<void> refreshWidgets();
    QCoro::Task<void> refreshFromCache();
    void setViewMode(DashboardViewMode mode);
    QCoro::Task<void> resetLayout();
    QCoro::Task<void> onTileDismiss(HomeWidget card, bool persistent);
    QCoro::Task<void> refreshWidget(std::optional<QString> shapeId, QString cardId);
    QCoro::Task<void> onSetSize(QString shapeId, WidgetTileSize size);
    void moveTile(int from, int to);
    void openRoute(const QString &route);
    QCoro::Task<void> toggleAudio(HomeWidgetPreviewItem item);
    // "Edit widgets": the catalogue drawer; an edit that held refreshes the cards.
    void openWidgetCatalog();

    // The chrome's action builders, renewed when the mode or the loading flag moves.
    void setChromeSink(std::function<void()> changed) { m_chromeChanged = std::move(changed); }
    QList<std::function<QWidget *()>> chromeActions();

Q_SIGNALS:
    void cardsChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> loadWidgets();
    // The first load (manual false) or a full refresh; a failure shows the error view.
    QCoro::Task<void> fetchCards(bool manual);
    void start();
    void loadViewMode();
    void showFocus();
    void showCards(QList<HomeWidget> cards);
    // Follows the orchestrator: a module's cards on moduleUpdated, all of them on a reset.
    void watch(WidgetOrchestrator *orch);
    void onFeedChanged();
    QCoro::Task<void> applyModuleUpdates();
    // Puts the module's new cards where its old ones were (by provider order for a new
    // module); the ids that came or went join `touched`.
    void mergeModuleCards(const QString &moduleId, const QList<HomeWidget> &cards, QSet<QString> &touched);
    void orderCards();
    // A read of all cards starts or ends: module updates wait for it and follow it.
    void fullLoadStarted();
    void fullLoadEnded();
    void syncRegistry();
    // `only`: the cards that changed; the others keep their tiles and rows untouched.
    void renderContent(const QSet<QString> *only = nullptr);
    void renderGrid(const QSet<QString> *only);
    void renderBriefing(const QSet<QString> *only);
    QWidget *buildTile(const HomeWidget &card, QWidget *parent, bool withDragHandle, int index);
    WidgetTileActions actionsFor(const HomeWidget &card, bool withDragHandle, int index);
    void onTileTap(const HomeWidget &card);
    void toast(const QString &text);
    void chromeChanged();
    QList<HomeWidget> permitted(const QList<HomeWidget> &cards) const;
    WidgetOrchestrator *orchestrator() const;
    DashboardConfigViewModel *layoutModel() const;

    QList<HomeWidget> m_cards;
    bool m_loadedOnce = false;
    bool m_loading = true;
    std::optional<QString> m_error;
    QSet<QString> m_refreshing;
    DashboardViewMode m_viewMode = DashboardViewMode::briefing;
    std::unique_ptr<DigestAudioPlayer> m_player;
    // Handed to every tile; the tiles follow its signals.
    WidgetTileAudioState *m_audio = nullptr;
    std::function<void()> m_chromeChanged;

    QVBoxLayout *m_outer = nullptr;
    FocusedBreadcrumb *m_breadcrumb = nullptr;
    QStackedLayout *m_stack = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_errorView = nullptr;
    QWidget *m_compilingView = nullptr;
    QWidget *m_emptyView = nullptr;
    QScrollArea *m_gridScroll = nullptr;
    QWidget *m_gridContent = nullptr;
    MasonryLayout *m_masonry = nullptr;
    QScrollArea *m_briefingScroll = nullptr;
    DashboardBriefingView *m_briefing = nullptr;
    QHash<QString, QPointer<DashboardTileCell>> m_cells;
    QPointer<ScopeContextViewModel> m_scope;
    bool m_preview = false;
    QPointer<WidgetOrchestrator> m_watched;
    FrameCoalescer *m_moduleWork = nullptr;
    QStringList m_pendingModules;
    int m_fullLoads = 0;
    quint64 m_loadGeneration = 0;
    bool m_applyingModules = false;
};

// The page of "/dashboard" and "/scope": the session, then the body under a HomeContextBridge.
class V2DashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit V2DashboardPage(QWidget *parent = nullptr);
    ~V2DashboardPage() override;

    DashboardBody *body() const { return m_body; }
    HomeContextBridge *bridge() const { return m_bridge; }
    bool isSessionLoading() const { return m_sessionLoading; }
    const std::optional<QString> &sessionError() const { return m_sessionError; }

    // Tests and the shots hand the body a fake player before the session arrives.
    static void setPlayerFactoryForTesting(std::function<std::unique_ptr<DigestAudioPlayer>()> factory);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> loadSession();
    void showBody(const SessionContext &session);
    void updateBridge();

    bool m_sessionLoading = true;
    std::optional<SessionContext> m_session;
    std::optional<QString> m_sessionError;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_compiling = nullptr;
    QWidget *m_errorView = nullptr;
    QLabel *m_errorText = nullptr;
    HomeContextBridge *m_bridge = nullptr;
    DashboardBody *m_body = nullptr;
    PageScaffold *m_scaffold = nullptr;
};

} // namespace solmek
