/*
 * Holds the history, loading and lifecycle side of the chat engine. Loads remember the open
 * generation before they await and compare it afterwards, so an answer for a chat the user has
 * left cannot overwrite the present one. Fetched pages pass through the normalizer into
 * replaceHistory, which keeps messages and revisions in step and emits the typed signal; changed()
 * is sent separately. The setters and signals go quiet once dispose has run.
 */
#include "services/chat/chat_service.h"

#include "config/env_config.h"
#include "models/conversation.h"
#include "models/conversation_not_found_exception.h"
#include "services/chat/chat_stream_request.h"
#include "services/chat/conversation_id_notifier.h"
#include "services/chat/conversation_service.h"
#include "services/http/dio_exception.h"

#include <QDateTime>
#include <QDebug>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[ChatService] ") + line; }

} // namespace

ChatService::ChatService(QObject *parent) : QObject(parent) {}

ChatService::~ChatService() { dispose(); }

ConversationIdNotifier &ChatService::newConversationNotifier()
{
    static ConversationIdNotifier notifier;
    return notifier;
}

QString ChatService::respondUrl() { return EnvConfig::aiBaseUrl() + respondPath; }

QString ChatService::domainFromUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return url;
    QString host = parsed.host();
    const qsizetype www = host.indexOf(QStringLiteral("www."));
    if (www >= 0)
        host.remove(www, 4);
    return host;
}

bool ChatService::isHeaderSafeId(const QString &id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        // Space (0x20) to tilde (0x7E) pass; a tab (0x09) or an "é" (0xE9) makes the whole id
        // unfit.
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// ---- listeners and setters ----

void ChatService::notifyListeners()
{
    if (!m_disposed)
        Q_EMIT changed();
}

void ChatService::setLoading(bool value)
{
    m_isLoading = value;
    notifyListeners();
}

void ChatService::setSending(bool value)
{
    m_isSending = value;
    notifyListeners();
}

void ChatService::setStreaming(bool value)
{
    m_isStreaming = value;
    notifyListeners();
}

void ChatService::setError(const QString &message)
{
    // Without a source given, the error is recorded as one of a turn; loads call noteError
    // themselves to mark theirs.
    noteError(message);
    notifyListeners();
}

void ChatService::noteError(const QString &message, ErrorSource source)
{
    m_error = message;
    m_errorSource = source;
}

std::optional<QString> ChatService::pendingRetryText() const
{
    return m_pendingRetry ? std::optional<QString>(m_pendingRetry->text) : std::nullopt;
}

void ChatService::clearError()
{
    m_error.reset();
    notifyListeners();
}

void ChatService::setWorkflowStatus(const QString &status)
{
    m_workflowStatus = status;
    notifyListeners();
}

void ChatService::clearWorkflowStatus()
{
    m_workflowStatus.reset();
    notifyListeners();
}

void ChatService::setNormalizedMessages(const QList<Message> &messages)
{
    // Normalizing may also drop entries from m_localResolutions, once the messages show those
    // interrupts resolved.
    replaceHistory(ChatHistoryNormalizer::normalize(messages, m_localResolutions, QDateTime::currentDateTime()));
}

void ChatService::appendMessage(Message message)
{
    m_messages.append(std::move(message));
    // The revision is added before the signal, so a listener that calls revisionAt for the new
    // index finds it.
    m_revisions.append(++m_lastRevision);
    if (!m_disposed)
        Q_EMIT messageAppended(int(m_messages.size() - 1));
}

void ChatService::touchMessage(qsizetype index)
{
    m_revisions[index] = ++m_lastRevision;
    if (!m_disposed)
        Q_EMIT messageChanged(int(index));
}

void ChatService::replaceHistory(QList<Message> messages)
{
    // A message that comes back as it was keeps its revision, so its row is not built again.
    QHash<QString, qsizetype> before;
    before.reserve(m_messages.size());
    for (qsizetype i = 0; i < m_messages.size(); ++i)
        before.insert(m_messages.at(i).id, i);
    QList<quint64> revisions(messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const auto old = before.constFind(messages.at(i).id);
        // Equality covers the whole message, not just its id, and needs the old history, so this
        // loop must finish before m_messages is replaced below.
        const bool same = old != before.cend() && m_messages.at(*old) == messages.at(i);
        // With a at revision 3, b at 4 and 4 the last given, a new list of unchanged a, changed b
        // and new c gets 3, 5 and 6.
        revisions[i] = same ? m_revisions.at(*old) : ++m_lastRevision;
    }
    m_messages = std::move(messages);
    m_revisions = std::move(revisions);
    if (!m_disposed)
        Q_EMIT historyReset();
}

void ChatService::removeMessage(qsizetype index)
{
    m_messages.removeAt(index);
    m_revisions.removeAt(index);
    if (!m_disposed)
        Q_EMIT historyReset();
}

qsizetype ChatService::indexOfMessage(const QString &id) const
{
    for (qsizetype i = m_messages.size() - 1; i >= 0; --i) {
        if (m_messages.at(i).id == id)
            return i;
    }
    return -1;
}

// ---- lifecycle ----

void ChatService::initializeNewChat()
{
    // Makes a load still in flight drop its answer instead of filling the new chat.
    ++m_openGeneration;
    m_conversationId.reset();
    replaceHistory({});
    m_screenSnapshot.reset();
    m_setupSessionContext.reset();
    m_pendingRetry.reset();
    m_localResolutions.clear();
    m_error.reset();
    notifyListeners();
}

void ChatService::seedScreenSnapshot(const ScreenSnapshot &snapshot)
{
    m_screenSnapshot = snapshot;
    notifyListeners();
}

QCoro::Task<void> ChatService::initializeConversation(QString conversationId)
{
    // Must move on before loadMessages takes its copy, or the new load would count as outdated
    // itself.
    ++m_openGeneration;
    m_conversationId = conversationId;
    m_pendingRetry.reset();
    m_localResolutions.clear();
    auto loading = loadMessages();
    co_await std::move(loading);
}

QCoro::Task<void> ChatService::loadMessages(bool skipIfStreaming)
{
    if (!m_conversationId)
        co_return;
    const QString id = *m_conversationId;
    const quint64 generation = m_openGeneration;
    // Tells after the await whether a turn or interrupt answer started to go out while the history
    // was being read.
    const quint64 turn = m_turnGeneration;
    // An empty history shows the loading state. It also exempts this load from the turn check
    // below, since without it the chat would have no earlier messages to show.
    const bool showsLoading = m_messages.isEmpty();
    if (showsLoading)
        setLoading(true);
    clearError();

    // The engine can be destroyed while the fetch runs; no member may be touched after the await
    // until this pointer has been checked.
    QPointer<ChatService> self(this);
    std::optional<Conversation> conversation;
    std::optional<QString> failure;
    bool notFound = false;
    try {
        ConversationService conversations;
        auto fetch = conversations.getConversationById(id, 1, pageSize, true, this);
        conversation = co_await std::move(fetch);
    } catch (const ConversationNotFoundException &e) {
        // `failure` is set here too, but only for the log line: the branches below test `notFound`
        // first.
        notFound = true;
        failure = e.toString();
    } catch (const std::exception &e) {
        failure = failureMessage(e);
    }
    if (!self)
        co_return;

    // The user went to another chat meanwhile: this answer belongs to none on screen.
    if (generation != m_openGeneration) {
        log(QStringLiteral("Dropping the history of a conversation no longer open: ") + id);
    } else if (skipIfStreaming && m_isStreaming) {
        // A turn runs: its own end brings the history up to date.
    } else if (turn != m_turnGeneration && !showsLoading) {
        // Read before a turn went out: laid over the history it would take away the turn's
        // live answer (the words then stream into a message no longer there) and what the
        // server kept of it. The next read brings both.
        log(QStringLiteral("Dropping a history read before the turn that followed it: ") + id);
    } else if (notFound) {
        noteError(QStringLiteral("session_not_found"), ErrorSource::load);
        log(QStringLiteral("Conversation not found (stale ID): ") + *failure);
    } else if (failure) {
        noteError(QStringLiteral("Failed to load messages"), ErrorSource::load);
        log(QStringLiteral("Error loading messages: ") + *failure);
    } else if (!conversation || !conversation->messages) {
        noteError(QStringLiteral("Conversation not found"), ErrorSource::load);
    } else {
        const QList<Message> &received = *conversation->messages;
        m_conversationTitle = conversation->title;
        // Without a total from the server the received count stands in, which makes
        // m_hasMoreMessages false. With 50 received of 120 it is true.
        m_totalMessages = conversation->totalMessages.value_or(int(received.size()));
        // The history is now the newest page alone, so loadOlderMessages has to go on from page 2.
        m_currentPage = 1;
        m_hasMoreMessages = received.size() < m_totalMessages;
        m_screenSnapshot = conversation->screenSnapshot();
        m_setupSessionContext = conversation->setupSessionContext();
        setNormalizedMessages(received);
        notifyListeners();
        resumeBroadcastPollingIfNeeded(received);
    }
    // Reached by dropped answers as well, so the loading state does not stick. setLoading tells
    // the listeners itself; without it, an error noted silently above still has to be announced.
    if (showsLoading)
        setLoading(false);
    else if (m_error)
        notifyListeners();
}

QCoro::Task<bool> ChatService::loadOlderMessages()
{
    // A call made while an older page is on its way is refused, so the same page is not fetched
    // twice side by side.
    if (!m_conversationId || !m_hasMoreMessages || m_isLoadingOlder)
        co_return false;
    const QString id = *m_conversationId;
    const quint64 generation = m_openGeneration;
    m_isLoadingOlder = true;
    notifyListeners();

    QPointer<ChatService> self(this);
    std::optional<Conversation> conversation;
    std::optional<QString> failure;
    try {
        ConversationService conversations;
        // m_currentPage moves on only after messages arrived, so a page that failed is asked for
        // again by the next call.
        auto fetch = conversations.getConversationById(id, m_currentPage + 1, pageSize, false, this);
        conversation = co_await std::move(fetch);
    } catch (const std::exception &e) {
        failure = failureMessage(e);
    }
    if (!self)
        co_return false;

    bool added = false;
    if (generation != m_openGeneration) {
        log(QStringLiteral("Dropping the history of a conversation no longer open: ") + id);
    } else if (failure) {
        log(QStringLiteral("Error loading older messages: ") + *failure);
    } else if (conversation && conversation->messages && !conversation->messages->isEmpty()) {
        ++m_currentPage;
        // The joined list is normalized as a whole, so progress at the end of the older page can
        // still move below replies that open the newer one. Messages that come out equal keep
        // their revisions.
        setNormalizedMessages(*conversation->messages + m_messages);
        // With 120 messages in total, page 2 gives 100 < 120 and more remain; page 3 gives 150 and
        // paging ends.
        m_hasMoreMessages = m_currentPage * pageSize < m_totalMessages;
        notifyListeners();
        added = true;
    } else {
        // An answer without messages ends the paging, whatever the total said.
        m_hasMoreMessages = false;
        notifyListeners();
    }
    // Cleared for failed and dropped pages too; left set, it would refuse all later calls.
    m_isLoadingOlder = false;
    notifyListeners();
    co_return added;
}

QCoro::Task<void> ChatService::retry()
{
    if (m_pendingRetry) {
        // Copied first, because the reset destroys the stored turn. Resetting before the send
        // means a second retry during the await does not find the same turn again.
        const PendingRetry turn = *m_pendingRetry;
        m_pendingRetry.reset();
        auto sending = sendMessageStreamed(turn.text, turn.attachments, turn.screenSnapshot);
        co_await std::move(sending);
    } else if (m_conversationId) {
        auto loading = loadMessages();
        co_await std::move(loading);
    }
}

void ChatService::dispose()
{
    if (m_disposed)
        return;
    // Set before the stream is cancelled, so whatever the cancelling sets off in this engine no
    // longer reaches the listeners through the guarded signals. It also makes the destructor's
    // call harmless after an explicit dispose.
    m_disposed = true;
    if (m_subscription)
        m_subscription->cancel();
    m_subscription.clear();
    stopPolling();
    // Drops all connections from this object's signals, whoever the receiver is.
    disconnect(this, nullptr, nullptr, nullptr);
}

} // namespace solmek
