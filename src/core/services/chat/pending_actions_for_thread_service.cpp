/*
 * Keeps one thread's drafts in memory and runs reloads, decisions and direct upserts over them.
 * Concurrent refreshes share one Completion, whose waiters are resumed through the event loop.
 * decide() swaps in the new status, sends the request, then either restores the saved draft or
 * publishes the result and refreshes. The service can be destroyed or disposed during an await, so
 * the coroutines test a QPointer first and m_disposed second before they touch the list again.
 */
#include "services/chat/pending_actions_for_thread_service.h"

#include "app/record_feeds.h"

#include "services/chat/pending_action_api_error.h"
#include "services/http/dio_exception.h"
#include "services/pending_actions/pending_actions_api.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <vector>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[PendingActionsForThreadService] ") + line; }

} // namespace

// One running refresh, shared by everyone who asked for it while it ran. Held by the refresh
// itself too, so its waiters are woken even when the service is gone by then.
struct PendingActionsForThreadService::Completion {
    bool done = false;
    std::vector<std::coroutine_handle<>> waiters;

    // Holding the Completion here keeps it alive for a suspended caller after the service has let
    // go of m_refreshing.
    struct Awaiter {
        std::shared_ptr<Completion> completion;
        bool await_ready() const noexcept { return completion->done; }
        void await_suspend(std::coroutine_handle<> handle) { completion->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    // The waiters resume from the event loop, after the refresh has told its listeners.
    void complete()
    {
        // Set before the waiters are taken out, so anyone who awaits from now on passes straight
        // through instead of joining a list that nobody will wake again.
        done = true;
        for (std::coroutine_handle<> handle : std::exchange(waiters, {}))
            QTimer::singleShot(0, [handle] { handle.resume(); });
    }
};

PendingActionsForThreadService::PendingActionsForThreadService(QString platform, QString threadId, QObject *parent)
    : QObject(parent), m_platform(std::move(platform)), m_threadId(std::move(threadId))
{
}

PendingActionsForThreadService::~PendingActionsForThreadService()
{
    // Only the read of the drafts was given this token. Approvals and rejections are posted
    // without it, so a decision under way is not cut off here.
    m_cancel->cancel(QStringLiteral("The drafts of the thread were closed"));
}

void PendingActionsForThreadService::dispose()
{
    m_disposed = true;
    m_inFlight.clear();
    disconnect(this, &PendingActionsForThreadService::changed, nullptr, nullptr);
}

void PendingActionsForThreadService::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

std::optional<PendingActionSnapshot> PendingActionsForThreadService::itemOrNull(const QString &id) const
{
    for (const PendingActionSnapshot &item : m_items) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

void PendingActionsForThreadService::replace(const PendingActionSnapshot &snapshot)
{
    if (m_disposed)
        return;
    // The order is kept: replacing b in [a, b, c] leaves it in second place, while an unknown d
    // gives [a, b, c, d].
    QList<PendingActionSnapshot> items;
    items.reserve(m_items.size() + 1);
    bool matched = false;
    for (const PendingActionSnapshot &item : m_items) {
        const bool same = item.id == snapshot.id;
        matched = matched || same;
        items.append(same ? snapshot : item);
    }
    if (!matched)
        items.append(snapshot);
    m_items = std::move(items);
    notify();
}

void PendingActionsForThreadService::upsertSnapshot(const PendingActionSnapshot &snapshot) { replace(snapshot); }

QCoro::Task<void> PendingActionsForThreadService::refresh(const QObject *owner)
{
    if (m_disposed)
        co_return;
    // Joins the running read; the `owner` of this later call plays no part then.
    if (m_refreshing) {
        co_await Completion::Awaiter{m_refreshing};
        co_return;
    }
    const std::shared_ptr<Completion> completion = std::make_shared<Completion>();
    m_refreshing = completion;
    // The await below may outlast this object. The tests read self first, because looking at
    // m_disposed after destruction would touch freed memory.
    QPointer<PendingActionsForThreadService> self(this);
    try {
        auto request = PendingActionsApi::threadDrafts(owner, m_threadId, m_platform, m_cancel);
        const QList<QJsonObject> rows = co_await std::move(request);
        if (self && !m_disposed) {
            // Built aside and moved in whole: if fromJson() throws on one row, the catch below
            // leaves the old list as it was.
            QList<PendingActionSnapshot> items;
            items.reserve(rows.size());
            for (const QJsonObject &row : rows)
                items.append(PendingActionSnapshot::fromJson(row));
            m_items = std::move(items);
            notify();
        }
    } catch (const std::exception &e) {
        if (self && !m_disposed)
            log(QStringLiteral("refresh failed: ") + failureMessage(e));
    }
    if (self) {
        // Cleared before notify(), so a listener that calls refresh() from changed() starts a new
        // read instead of waiting on this finished one. A refresh that succeeds tells changed()
        // twice, a failed one once.
        m_refreshing.reset();
        notify();
    }
    // Outside the test of self, since callers waiting on a destroyed service still have to be
    // resumed.
    completion->complete();
}

void PendingActionsForThreadService::setFeed(RecordFeed<QJsonObject> *feed) { m_feed = feed; }

QCoro::Task<void> PendingActionsForThreadService::approve(QString id)
{
    auto task = decide(Decision::approve, std::move(id), std::nullopt);
    co_await std::move(task);
}

QCoro::Task<void> PendingActionsForThreadService::decline(QString id, std::optional<QString> reason)
{
    auto task = decide(Decision::decline, std::move(id), std::move(reason));
    co_await std::move(task);
}

// The id and reason are taken by value because the coroutine needs them after it has suspended,
// when the caller's strings may be gone.
QCoro::Task<void> PendingActionsForThreadService::decide(Decision decision, QString id, std::optional<QString> reason)
{
    if (m_inFlight.contains(id))
        co_return;
    const std::optional<PendingActionSnapshot> item = itemOrNull(id);
    if (!item)
        co_return;
    const bool approving = decision == Decision::approve;
    // Marked before replace() tells the listeners, so a second decision on the same id, even one
    // made from inside changed(), returns at once.
    m_inFlight.insert(id);
    replace(item->copyWith(approving ? QStringLiteral("APPROVED") : QStringLiteral("REJECTED")));

    QPointer<PendingActionsForThreadService> self(this);
    // Taken now: the decision is published even when the thread page has gone meanwhile.
    const QPointer<RecordFeedBase> feed = m_feed;
    const QJsonObject decided{
        {QStringLiteral("id"), id},
        {QStringLiteral("status"), approving ? QStringLiteral("APPROVED") : QStringLiteral("REJECTED")},
        {QStringLiteral("threadId"), m_threadId}};
    std::optional<PendingActionApiError> refused;
    try {
        if (approving) {
            // The approval carries no body at all.
            auto sent = PendingActionsApi::approve(id, std::nullopt);
            co_await std::move(sent);
        } else {
            QJsonObject body;
            if (reason)
                body.insert(QStringLiteral("reason"), *reason);
            auto sent = PendingActionsApi::reject(id, body);
            co_await std::move(sent);
        }
    } catch (const std::exception &e) {
        // With the service gone or disposed there is no list to restore, so the original exception
        // goes on unconverted.
        if (!self)
            throw;
        m_inFlight.remove(id);
        if (m_disposed)
            throw;
        replace(*item);
        log((approving ? QStringLiteral("approve failed: ") : QStringLiteral("decline failed: ")) + failureMessage(e));
        refused = PendingActionApiError::fromDioError(e, approving ? QStringLiteral("Could not approve the draft")
                                                                   : QStringLiteral("Could not decline the draft"));
    }
    if (refused)
        throw *refused;
    // setFeed() accepts only a feed of QJsonObject, which makes this cast down from the base
    // valid.
    if (feed)
        static_cast<RecordFeed<QJsonObject> *>(feed.data())->publishUpserted(decided);
    if (!self)
        co_return;
    if (m_disposed) {
        m_inFlight.remove(id);
        co_return;
    }
    // The read after the decision dies with this service (m_cancel).
    auto reload = refresh(nullptr);
    co_await std::move(reload);
    // The id stays in flight until the reload is over, so the draft cannot be decided again while
    // that read is running.
    if (self)
        m_inFlight.remove(id);
}

} // namespace solmek
