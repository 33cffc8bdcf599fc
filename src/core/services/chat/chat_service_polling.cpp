// ChatService: following a broadcast's progress after its turn ended.
#include "services/chat/chat_service.h"

#include "models/conversation.h"
#include "services/chat/conversation_service.h"
#include "services/http/dio_exception.h"
#include "utils/run_detached.h"

#include <QDebug>

namespace solmek {

namespace {

// Follows a broadcast by fetching its conversation on a timer until a progress message finishes,
// the time limit passes or polling is stopped. startAsyncPolling records the known message texts
// in a PollRun and starts the timer; pollTick lets one fetch run at a time, and
// applyPolledMessages merges what changed. The run's generation ties a fetch to the run that began
// it, so a late answer cannot act on a newer run.
void log(const QString &line) { qDebug().noquote() << QStringLiteral("[ChatService] ") + line; }

// A case-sensitive search anywhere in the text. Failed and partial results count as finished too,
// since nothing more is expected after them.
bool isFinishedWork(const QString &text)
{
    return text.contains(QLatin1String("Completed")) || text.contains(QLatin1String("Failed")) ||
           text.contains(QLatin1String("Partial"));
}

// A whole number of milliseconds under the key, else the fallback.
qint64 millisOr(const QJsonObject &params, const QString &key, qint64 fallback)
{
    const QJsonValue value = params.value(key);
    // Strings, zero and negative numbers give the fallback, and a fraction is cut off: 1500.7
    // becomes 1500.
    return value.isDouble() && value.toDouble() > 0 ? qint64(value.toDouble()) : fallback;
}

} // namespace

// The clock is held by pointer, so a clock passed in has to outlive its use here; null brings back
// the system clock.
void ChatService::setPollClockForTesting(PollClock *clock) { m_pollClock = clock ? clock : &PollClock::system(); }

// True for the whole run, including the pauses between two fetches.
bool ChatService::isPolling() const { return m_pollRun.has_value(); }

void ChatService::startAsyncPolling(const QJsonObject &params)
{
    // Comes before the id check, so even a call without a usable conversation id ends the run in
    // progress.
    stopPolling();
    const QJsonValue id = params.value(QStringLiteral("conversationId"));
    if (!id.isString() || id.toString().isEmpty())
        return;
    const qint64 interval = millisOr(params, QStringLiteral("interval"), defaultPollIntervalMs);
    const QString reason = params.value(QStringLiteral("reason")).toString();

    PollRun run;
    run.conversationId = id.toString();
    run.maxDurationMs = millisOr(params, QStringLiteral("maxDuration"), defaultPollMaxDurationMs);
    // A new number for each run makes a fetch that is still waiting for an older run recognise
    // that it is outdated.
    run.generation = ++m_pollGeneration;
    // The baseline for the run: a progress message counts as news only when its id is missing here
    // or its text differs.
    for (const Message &message : std::as_const(m_messages))
        run.seen.insert(message.id, message.content);
    m_pollRun = std::move(run);
    m_pollStartMs = m_pollClock->nowMs();
    // The broadcast test comes first, so a reason that mentions both broadcast and email shows the
    // broadcast text.
    m_pollingStatus = reason.contains(QLatin1String("broadcast")) ? QStringLiteral("Waiting for broadcast results...")
                      : reason.contains(QLatin1String("email"))   ? QStringLiteral("Waiting for email delivery...")
                                                                  : QStringLiteral("Waiting for results...");
    notifyListeners();
    // Capped before the narrowing to int: an interval of 3000000000 becomes 2147483647 instead of
    // overflowing.
    m_pollTimer =
        m_pollClock->every(int(qMin<qint64>(interval, std::numeric_limits<int>::max())), this, [this] { pollTick(); });
}

// Can be called when nothing is being polled; listeners are told only if a status text was
// showing.
void ChatService::stopPolling()
{
    m_pollTimer.reset();
    m_pollRun.reset();
    m_pollStartMs = 0;
    // Cleared even if a fetch is still waiting, or the next run could not fetch. The old fetch
    // finds its run gone and leaves the flag alone.
    m_pollInFlight = false;
    if (m_pollingStatus) {
        m_pollingStatus.reset();
        notifyListeners();
    }
}

// The first unfinished progress message is enough to start, because one run watches the progress
// messages of the whole conversation.
void ChatService::resumeBroadcastPollingIfNeeded(const QList<Message> &messages)
{
    if (!m_conversationId)
        return;
    for (const Message &message : messages) {
        if (ChatHistoryNormalizer::isBroadcastProgress(message) && !isFinishedWork(message.content)) {
            startAsyncPolling(QJsonObject{{QStringLiteral("conversationId"), *m_conversationId},
                                          {QStringLiteral("interval"), defaultPollIntervalMs},
                                          {QStringLiteral("maxDuration"), defaultPollMaxDurationMs},
                                          {QStringLiteral("reason"), QStringLiteral("broadcast_pending")}});
            return;
        }
    }
}

void ChatService::pollTick()
{
    // A tick that falls into a slow fetch is dropped, not queued, so fetches of one run do not
    // overlap.
    if (m_pollInFlight || m_disposed || !m_pollRun)
        return;
    m_pollInFlight = true;
    runDetached(pollOnce(m_pollRun->generation), this, QStringLiteral("ChatService"));
}

QCoro::Task<void> ChatService::pollOnce(quint64 generation)
{
    QPointer<ChatService> self(this);
    // The run this tick belongs to; a stop or a new start meanwhile leaves this one behind.
    const auto current = [&] { return self && !m_disposed && m_pollRun && m_pollRun->generation == generation; };
    // The limit is checked when a tick begins, before its fetch, and must be exceeded: with a
    // maximum of 60000 a tick at exactly 60000 still fetches.
    if (m_pollClock->nowMs() - m_pollStartMs > m_pollRun->maxDurationMs) {
        stopPolling();
        co_return;
    }
    try {
        ConversationService conversations;
        // One failure toast a run: later failing ticks only log.
        auto fetching = conversations.getConversationById(m_pollRun->conversationId, std::nullopt, std::nullopt,
                                                          m_pollRun->failureToasted);
        const std::optional<Conversation> conversation = co_await std::move(fetching);
        // Also protects the members used below: after a stop, m_pollRun is empty and must not be
        // dereferenced.
        if (!current())
            co_return;
        if (conversation && conversation->messages && applyPolledMessages(*conversation->messages))
            co_return; // the work finished: polling stopped
    } catch (const std::exception &e) {
        if (!current())
            co_return;
        m_pollRun->failureToasted = true;
        log(QStringLiteral("Polling error: ") + failureMessage(e));
    }
    // Reached by a fetch that brought no end and by one that failed, so the next tick tries again.
    // Outdated fetches have returned earlier and cannot unlock a newer run.
    m_pollInFlight = false;
}

// Returns true when a finished message has ended the run; m_pollRun is then empty and the caller
// must not use it.
bool ChatService::applyPolledMessages(const QList<Message> &received)
{
    bool changedAny = false;
    bool appended = false;
    for (const Message &message : received) {
        if (message.id.isEmpty() || message.content.isEmpty() || !ChatHistoryNormalizer::isBroadcastProgress(message))
            continue;
        const auto seen = m_pollRun->seen.constFind(message.id);
        const bool fresh = seen == m_pollRun->seen.cend();
        const bool changedText = !fresh && *seen != message.content;
        // Recorded after the two comparisons, which need the old text, and also while an answer is
        // streaming, when the message list itself is left alone.
        m_pollRun->seen.insert(message.id, message.content);
        if (!m_isStreaming && (fresh || changedText)) {
            const qsizetype at = indexOfMessage(message.id);
            if (at >= 0) {
                Message updated = m_messages.at(at);
                updated.content = message.content;
                // A polled message without metadata keeps what the local copy already had.
                if (message.metadata)
                    updated.metadata = message.metadata;
                updated.updatedAt = message.updatedAt;
                m_messages[at] = updated;
                touchMessage(at);
            } else {
                appendMessage(message);
                appended = true;
            }
            changedAny = true;
        }
        // Only what moved is tested: a progress message that had already finished when the run
        // began (it is in the seen map with that text) does not end the run, or a reload that
        // finds another broadcast still open would start polling again at once, in a loop.
        if ((fresh || changedText) && isFinishedWork(message.content)) {
            if (appended)
                setNormalizedMessages(m_messages);
            // Empties m_pollRun, which the loop reads, so the method has to return in this branch
            // and not go on to the next message.
            stopPolling();
            notifyListeners();
            // The reload is left out while an answer is streaming, so it does not replace the list
            // the stream is writing to.
            if (!m_isStreaming && m_conversationId)
                runDetached(loadMessages(true), this, QStringLiteral("ChatService"));
            return true;
        }
    }
    if (appended)
        setNormalizedMessages(m_messages);
    if (changedAny)
        notifyListeners();
    return false;
}

} // namespace solmek
