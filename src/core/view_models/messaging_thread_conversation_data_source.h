#pragma once

#include "models/social_dm_message.h"
#include "view_models/conversation_data_source.h"

#include <QPointer>

namespace solmek {

class PendingActionsForThreadService;

// A direct-message thread of the social inbox with its pending reply drafts mixed in. The
// drafts' service belongs to the thread page; this source only listens to it.
class MessagingThreadConversationDataSource : public ConversationDataSource {
    Q_OBJECT
public:
    struct Thread {
        QString conversationId;
        std::optional<QString> igAccountId;
        std::optional<QString> pageId;
        PendingActionsForThreadService *pendingActions = nullptr;
        // "whatsapp" reads the WhatsApp inbox, anything else the social one.
        QString platform;
    };

    explicit MessagingThreadConversationDataSource(Thread thread, QObject *parent = nullptr);

    int count() const override { return int(m_messages.size()); }
    ConversationMessage messageAt(int index) const override;
    QList<HitlInterruptCell> hitlCells() const override;
    // While nothing has loaded yet and a fetch runs.
    bool isLoading() const override;
    // None while any message is held; else the last fetch's failure.
    std::optional<QString> errorMessage() const override;
    // Refreshes the drafts without waiting, then fetches unless a fetch succeeded or runs.
    QCoro::Task<void> initialLoad() override;
    QCoro::Task<void> handleHitlAction(QString id, HitlAction action) override;

    // Fetches again, even while a fetch runs: the last to complete decides the list.
    QCoro::Task<void> refresh();
    // Fetches the messages again and refreshes the drafts, neither awaited.
    void refreshDetached();
    // A reply the thread page sent itself, shown until the next fetch.
    void appendOptimisticOutgoing(const QString &text);
    // Fades the pending drafts while the composer's own draft is active.
    void setActivePaDimmed(bool value);
    // Stops listening to the drafts and lets go of its own listeners; the thread page calls it
    // before it disposes the drafts' service.
    void dispose();
    bool isDisposed() const { return m_disposed; }

    const Thread &thread() const { return m_thread; }
    const QList<SocialDMMessage> &directMessages() const { return m_messages; }
    bool hasLoaded() const { return m_hasLoaded; }
    bool isDimmed() const { return m_dimmed; }

private:
    QCoro::Task<void> fetch();
    bool isOutgoing(const SocialDMMessage &message) const;

    Thread m_thread;
    QPointer<PendingActionsForThreadService> m_pendingActions;
    QList<SocialDMMessage> m_messages;
    // Per message, moved on by every fetch that replaces the list.
    QList<quint64> m_revisions;
    quint64 m_lastRevision = 0;
    int m_fetching = 0;
    bool m_hasLoaded = false;
    std::optional<QString> m_fetchError;
    bool m_dimmed = false;
    bool m_disposed = false;
};

} // namespace solmek
