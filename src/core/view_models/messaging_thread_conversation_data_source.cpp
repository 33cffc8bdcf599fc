/*
 * Feeds a conversation view from two sources: the thread's messages, fetched and stored oldest
 * first, and the pending drafts, read from their service whenever the cells are asked for.
 * initialLoad, refresh, refreshDetached and an approved draft all go through fetch, which replaces
 * the messages and their revisions together. Both lists must stay the same length, since messageAt
 * reads them by one index. Views learn of updates through changed, historyReset and
 * messageAppended.
 */
#include "view_models/messaging_thread_conversation_data_source.h"

#include "models/chat_record_json.h"
#include "models/pending_action_snapshot.h"
#include "services/chat/pending_actions_for_thread_service.h"
#include "services/http/dio_exception.h"
#include "services/records/social_messaging_service.h"
#include "services/records/whatsapp_messaging_service.h"
#include "utils/run_detached.h"

#include <QDebug>

namespace solmek {

MessagingThreadConversationDataSource::MessagingThreadConversationDataSource(Thread thread, QObject *parent)
    : ConversationDataSource(parent), m_thread(std::move(thread)), m_pendingActions(m_thread.pendingActions)
{
    // Signal to signal: a change in the drafts reaches views as this source's own changed, and
    // hitlCells then reads the drafts afresh.
    if (m_pendingActions)
        connect(m_pendingActions, &PendingActionsForThreadService::changed, this, &ConversationDataSource::changed);
}

bool MessagingThreadConversationDataSource::isOutgoing(const SocialDMMessage &message) const
{
    // An empty id stands for nobody: a sender without one is never the user's own side.
    if (!message.from || message.from->id.isEmpty())
        return false;
    const QString &sender = message.from->id;
    // Either id counts, and an unset one matches nothing. With pageId "10" and no igAccountId,
    // sender "10" is outgoing and "20" is not.
    return (m_thread.pageId && sender == *m_thread.pageId) || (m_thread.igAccountId && sender == *m_thread.igAccountId);
}

ConversationMessage MessagingThreadConversationDataSource::messageAt(int index) const
{
    const SocialDMMessage &m = m_messages.at(index);
    ConversationMessage row;
    row.createdAt = m.createdAt();
    // Only a missing text becomes the placeholder; a text that is present but empty stays empty.
    row.text = m.message.value_or(QStringLiteral("[Attachment]"));
    if (m.from) {
        row.metadata.insert(QStringLiteral("fromId"), m.from->id);
        row.metadata.insert(QStringLiteral("fromName"), m.from->name);
    }
    row.metadata.insert(QStringLiteral("outgoing"), isOutgoing(m));
    row.revision = m_revisions.value(index);
    return row;
}

QList<HitlInterruptCell> MessagingThreadConversationDataSource::hitlCells() const
{
    QList<HitlInterruptCell> cells;
    if (!m_pendingActions)
        return cells;
    for (const PendingActionSnapshot &snapshot : m_pendingActions->items()) {
        HitlInterruptCell cell{snapshot.id, snapshot.createdAt, {}};
        cell.payload.insert(QStringLiteral("snapshot"), QVariant::fromValue(snapshot));
        if (m_dimmed && snapshot.isPending())
            cell.payload.insert(QStringLiteral("dimmed"), true);
        cells.append(cell);
    }
    return cells;
}

// The counter alone would report loading on each refresh; m_hasLoaded, once set, keeps later
// fetches from doing so.
bool MessagingThreadConversationDataSource::isLoading() const { return m_fetching > 0 && !m_hasLoaded; }

std::optional<QString> MessagingThreadConversationDataSource::errorMessage() const
{
    return m_messages.isEmpty() ? m_fetchError : std::nullopt;
}

QCoro::Task<void> MessagingThreadConversationDataSource::initialLoad()
{
    if (m_pendingActions)
        runDetached(m_pendingActions->refresh(this), m_pendingActions,
                    QStringLiteral("MessagingThreadConversationDataSource"));
    if (m_hasLoaded || m_fetching > 0)
        co_return;
    auto load = fetch();
    co_await std::move(load);
}

QCoro::Task<void> MessagingThreadConversationDataSource::refresh()
{
    auto load = fetch();
    co_await std::move(load);
}

void MessagingThreadConversationDataSource::refreshDetached()
{
    const QString tag = QStringLiteral("MessagingThreadConversationDataSource");
    if (m_pendingActions)
        runDetached(m_pendingActions->refresh(this), m_pendingActions, tag);
    runDetached(fetch(), this, tag);
}

QCoro::Task<void> MessagingThreadConversationDataSource::fetch()
{
    // A counter, not a flag, because fetches may overlap: with two running it is 2, and the first
    // to finish leaves 1.
    ++m_fetching;
    m_fetchError.reset();
    Q_EMIT changed();
    // The source can be destroyed during either await, so self is tested before members are
    // touched again, on the success path and on the failure path.
    QPointer<MessagingThreadConversationDataSource> self(this);
    try {
        SocialMessagesResponse response;
        if (m_thread.platform == QLatin1String("whatsapp")) {
            auto request = WhatsAppMessagingService::getMessages(this, m_thread.conversationId);
            response = co_await std::move(request);
        } else {
            auto request =
                SocialMessagingService::getMessages(this, m_thread.conversationId, m_thread.pageId.value_or(QString()),
                                                    m_thread.platform, m_thread.igAccountId);
            response = co_await std::move(request);
        }
        if (!self)
            co_return;
        // The response is walked backwards: [c, b, a] is stored as [a, b, c], which puts a locally
        // appended reply in its place at the end.
        QList<SocialDMMessage> oldestFirst(response.data.crbegin(), response.data.crend());
        m_messages = std::move(oldestFirst);
        m_revisions.resize(m_messages.size());
        // Each row gets a number not used before, even if its text is unchanged. After a first
        // fetch of two rows (1, 2) and a local reply (3), a fetch of three rows gives 4, 5 and 6.
        for (quint64 &revision : m_revisions)
            revision = ++m_lastRevision;
        // Set before the signal, so a historyReset listener already finds isLoading false although
        // m_fetching is still raised.
        m_hasLoaded = true;
        Q_EMIT historyReset();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_fetchError = QStringLiteral("Failed to load messages");
        qDebug().noquote() << QStringLiteral("[MessagingThreadConversationDataSource] fetch failed: ") +
                                  failureMessage(e);
    }
    --m_fetching;
    Q_EMIT changed();
}

void MessagingThreadConversationDataSource::appendOptimisticOutgoing(const QString &text)
{
    SocialDMMessage local;
    local.id = QStringLiteral("local_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    local.message = text;
    local.createdTime = chat_json::isoText(QDateTime::currentDateTime());
    local.from = SocialParticipant{m_thread.pageId.value_or(QString()), QStringLiteral("You")};
    m_messages.append(local);
    // Appended along with the message and before the signals, so that a listener can call
    // messageAt for the new row.
    m_revisions.append(++m_lastRevision);
    Q_EMIT messageAppended(int(m_messages.size() - 1));
    Q_EMIT changed();
}

void MessagingThreadConversationDataSource::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_pendingActions)
        disconnect(m_pendingActions, nullptr, this, nullptr);
    // Drops the connections made to this object's signals; a fetch under way still finishes and
    // stores its answer, but those listeners no longer hear of it.
    disconnect(this, nullptr, nullptr, nullptr);
}

void MessagingThreadConversationDataSource::setActivePaDimmed(bool value)
{
    if (value == m_dimmed)
        return;
    m_dimmed = value;
    Q_EMIT changed();
}

QCoro::Task<void> MessagingThreadConversationDataSource::handleHitlAction(QString id, HitlAction action)
{
    if (!m_pendingActions)
        co_return;
    if (action == HitlAction::reject) {
        auto decline = m_pendingActions->decline(std::move(id));
        co_await std::move(decline);
    } else {
        // The approval can outlast the source: self covers its destruction, and m_disposed the
        // time between dispose and deletion, when no new fetch may start.
        QPointer<MessagingThreadConversationDataSource> self(this);
        auto approve = m_pendingActions->approve(std::move(id));
        co_await std::move(approve);
        // The approved reply has been sent: it joins the thread as the business's message.
        if (self && !m_disposed) {
            auto load = fetch();
            co_await std::move(load);
        }
    }
}

} // namespace solmek
