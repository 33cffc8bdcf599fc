#pragma once

#include "models/sm_account.h"
#include "models/social_conversation.h"
#include "shell/app_scaffold.h"
#include "view_models/messaging_conversation_cache.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace solmek {

class CoreServices;
class ElegantListControls;
class MessagingConversationTile;
class MessagingInboxList;
class PullToRefreshArea;
class TextActionButton;
template <typename T>
class ContextualListView;

// The inbox of direct messages across the user's connected accounts: every Facebook Page, every
// Instagram account linked to a Page and the user's WhatsApp number. It reads the accounts, asks
// each for its recent threads at once and shows them in one list, newest first, as they come;
// two filters narrow it by network and by account. Each account's threads are kept for a minute,
// and a reload that a newer one overtook changes nothing shown. Tapping a thread opens it.
class MessagingPage : public AppScaffold {
    Q_OBJECT
public:
    static inline const QString loadError = QStringLiteral("Failed to load accounts");
    static inline const QString whatsappKey = QStringLiteral("whatsapp:user");

    // What the page shows below its filters (or in their place).
    enum class Shown { accountsLoading, accountsError, conversationsLoading, comingSoon, conversations, empty };

    struct AccountOption {
        QString key;
        QString label;
        QString platform;
        bool operator==(const AccountOption &) const = default;
    };

    explicit MessagingPage(CoreServices &services, QWidget *parent = nullptr);
    ~MessagingPage() override;

    // "Messenger", "Instagram", "Twitter", "WhatsApp", "Telegram"; any other code itself.
    static QString platformLabel(const QString &code);
    // The icon's name ("facebook", "x" ...); none for an unknown code.
    static std::optional<QString> platformIcon(const QString &code);
    // "Just now", "5m ago", "3h ago", "2d ago", else "05 Mar".
    static QString formatRelativeTime(const QDateTime &time, const QDateTime &now);
    // The thread page's address with every value encoded; none for an id that cannot stand as
    // one path segment.
    static std::optional<QString> threadAddress(const SocialConversation &conversation);
    // The platform as the server wrote it, ":" and the account's id on it.
    static QString cacheKeyOf(const SMAccount &account);
    // "whatsapp:user", else the lower-cased platform, ":" and the account's id on it.
    static QString accountKeyOf(const SMAccount &account);

    bool accountsLoading() const { return m_accountsLoading; }
    const std::optional<QString> &accountsError() const { return m_accountsError; }
    const QList<SMAccount> &accounts() const { return m_accounts; }
    const QSet<QString> &selectedPlatforms() const { return m_selectedPlatforms; }
    const QSet<QString> &selectedAccounts() const { return m_selectedAccounts; }
    bool conversationsLoading() const { return m_conversationsLoading; }
    // Whether fetches of the current reload are still out (loading ends with the first answer).
    bool reloadRunning() const { return m_pendingFetches > 0; }
    int generation() const { return m_generation; }
    Shown shown() const;
    // The merged threads of the current reload, and those the account filter lets through.
    const MessagingInboxList *conversations() const { return m_list; }
    QList<SocialConversation> filteredConversations() const;
    QList<AccountOption> accountOptions() const;
    QString platformFilterLabel() const;
    QString accountFilterLabel() const;
    std::optional<QString> accountLabelForKey(const QString &key) const;
    std::optional<QString> resolveAccountLabel(const SocialConversation &conversation) const;
    // The line of the coming-soon view.
    QString comingSoonText() const;

    ElegantListControls *controls() const { return m_controls; }
    // The tiles shown, in order.
    QList<MessagingConversationTile *> tiles() const;
    TextActionButton *retryButton() const { return m_retry; }
    PullToRefreshArea *refreshArea() const { return m_refresh; }
    QWidget *stateView() const;
    const ContextualListView<SocialConversation> *contextualList() const { return m_contextual; }

    // What an entry of the platform menu does: the network in or out of the selection, then a
    // reload.
    void togglePlatform(const QString &code);

    // For tests, before the accounts come in: the steady clock of the cache, the wall clock of
    // the times shown.
    void setSteadyClockForTesting(MessagingConversationCache::Clock clock) { m_cache.setClock(std::move(clock)); }
    void setNowForTesting(std::function<QDateTime()> now) { m_now = std::move(now); }

private:
    struct Fetch {
        std::optional<SMAccount> account; // none: the WhatsApp threads
        QString cacheKey;
    };

    QCoro::Task<void> loadAccounts(bool refresh);
    QCoro::Task<std::optional<QList<SMAccount>>> fetchAccounts(QString category);
    void loadConversationsForPlatform();
    QCoro::Task<void> runFetch(Fetch fetch, int generation);
    QCoro::Task<QList<SocialConversation>> fetchForAccount(SMAccount account);
    QCoro::Task<QList<SocialConversation>> fetchWhatsAppConversations();
    void mergeAndUpdate(const QList<SocialConversation> &answer, int generation);
    bool isUnsupportedSelected() const;
    const SMAccount *firstWhatsAppAccount() const;

    void toggleAccount(const QString &key);
    void refreshFilters();
    void updateView();
    void applyTileFilter();
    void onRowsInserted(int first, int count);
    void onRowsRemoved(int first, int count);
    void queueTileSync();
    void syncTiles();
    MessagingConversationTile *buildTile(int row);
    void openConversation(const SocialConversation &conversation);
    QDateTime now() const;

    QWidget *buildListView();
    QWidget *buildSkeleton(QWidget *parent);
    QWidget *buildErrorView();
    QWidget *buildStateView(const QString &text);

    bool m_accountsLoading = true;
    std::optional<QString> m_accountsError;
    QList<SMAccount> m_accounts;
    QSet<QString> m_selectedPlatforms;
    QSet<QString> m_selectedAccounts;
    MessagingInboxList *m_list = nullptr;
    bool m_conversationsLoading = false;
    int m_pendingFetches = 0;
    int m_generation = 0;
    MessagingConversationCache m_cache;
    std::function<QDateTime()> m_now;

    ContextualListView<SocialConversation> *m_contextual = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_accountsSkeleton = nullptr;
    QWidget *m_errorView = nullptr;
    QLabel *m_errorText = nullptr;
    TextActionButton *m_retry = nullptr;
    PullToRefreshArea *m_refresh = nullptr;
    QScrollArea *m_scroll = nullptr;
    ElegantListControls *m_controls = nullptr;
    QWidget *m_conversationsSkeleton = nullptr;
    QWidget *m_comingSoon = nullptr;
    QLabel *m_comingSoonText = nullptr;
    QWidget *m_emptyView = nullptr;
    QWidget *m_tilesBox = nullptr;
    QVBoxLayout *m_tilesLayout = nullptr;
    QList<MessagingConversationTile *> m_tiles;      // one per row of m_list
    QList<MessagingConversationTile *> m_spareTiles; // hidden, out of the layout
    bool m_snapshotQueued = false;
    bool m_tilesDirty = false;
};

} // namespace solmek
