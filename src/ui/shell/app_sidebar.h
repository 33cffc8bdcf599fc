#pragma once

#include "models/conversation.h"
#include "models/conversation_source.h"
#include "platform/app_lifecycle.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;

namespace solmek {

class KitButton;
class ListPageFrame;
class PollClock;
class SidebarFilterDropdown;
class SidebarHeaderButton;
class UrlRouter;
class VirtualRowViewport;

// The conversation list of the shell's conversation mode: "Recents" in server order, 25 a page
// with the next asked for at 80 % of the scroll, searched by title, filtered by source, kept
// fresh by a 60 s tick (foreground only), the window's return after more than 30 s away, route
// changes and the chat's new conversations; unforced loads wait 10 s after the last one.
class AppSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageLimit = 25;
    static constexpr int tickMs = 60'000;
    static constexpr qint64 unforcedGapMs = 10'000;
    static constexpr qint64 awaySeconds = 30;

    explicit AppSidebar(QWidget *parent = nullptr);
    // With the clock its times and tick come from and the lifecycle it follows (its own when null).
    AppSidebar(PollClock &clock, AppLifecycle *lifecycle, QWidget *parent = nullptr);
    ~AppSidebar() override;

    const QList<Conversation> &conversations() const { return m_model->rows(); }
    bool isLoading() const { return m_model->state() == ListModelBase::State::loadingFirstPage; }
    bool searchOpen() const { return m_searchOpen; }
    // A refresh asked for with the header's control is running.
    bool refreshing() const { return m_refreshing; }
    const QList<ConversationSource> &selectedSources() const { return m_selectedSources; }
    const QString &appliedSearch() const { return m_model->search(); }
    int page() const { return m_model->page(); }
    bool loadingMore() const { return m_model->state() == ListModelBase::State::loadingMore; }
    bool hasMore() const { return m_model->hasMore(); }
    const ListModel<Conversation> &model() const { return *m_model; }
    // The open conversation by the route: its "conversationId" query, else its ":id".
    std::optional<QString> currentConversationId() const;

    QLineEdit *searchField() const { return m_searchField; }
    KitButton *newChatButton() const;
    KitButton *searchToggle() const;
    KitButton *filterButton() const;
    KitButton *refreshButton() const;
    KitButton *clearSearchButton() const { return m_clearSearch; }
    VirtualRowViewport *list() const;
    // The filter dropdown while it is open.
    SidebarFilterDropdown *filterPopup() const;
    // The list area's state in view: "loading", "rows" or "empty".
    QString listState() const;
    // Shows `conversations` as if a load had brought them (for pictures without a backend).
    void showConversationsForTesting(const QList<Conversation> &conversations);

Q_SIGNALS:
    // After every change of the state above.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    ListPageFrame *buildList(QWidget *parent);
    // A reload that keeps the rows in view; an unforced one waits out the gap after the last.
    void startLoad(bool force);
    void submitSearch();
    void clearSearch();
    void toggleSearch();
    void showFilterPopup();
    void toggleSourceFilter(ConversationSource source);
    void clearFilters();
    void manualRefresh();
    void tick();
    void onLifecycle(AppLifecycleState state);
    void readRoute();
    QCoro::Task<void> showConversationContextMenu(Conversation conversation, QPoint globalPos);
    QCoro::Task<void> confirmDeleteConversation(Conversation conversation);
    void render();
    QString sourceParameter() const;
    QWidget *buildRow(int index);

    PollClock &m_clock;
    QPointer<AppLifecycle> m_lifecycle;
    std::optional<AppLifecycleState> m_lifecycleState;
    std::unique_ptr<QObject> m_tick;
    QPointer<UrlRouter> m_router;

    ListModel<Conversation> *m_model = nullptr;
    bool m_searchOpen = false;
    bool m_refreshing = false;
    QList<ConversationSource> m_selectedSources;
    qint64 m_lastLoadAt = 0;
    qint64 m_lastBackgroundAt = 0;
    int m_tickGeneration = 0;
    std::optional<QString> m_lastLocation;
    bool m_disposed = false;

    QWidget *m_searchBox = nullptr;
    QLineEdit *m_searchField = nullptr;
    KitButton *m_clearSearch = nullptr;
    SidebarHeaderButton *m_newChat = nullptr;
    SidebarHeaderButton *m_searchToggle = nullptr;
    SidebarHeaderButton *m_filter = nullptr;
    SidebarHeaderButton *m_refresh = nullptr;
    ListPageFrame *m_frame = nullptr;
    QPointer<SidebarFilterDropdown> m_filterPopup;
};

} // namespace solmek
