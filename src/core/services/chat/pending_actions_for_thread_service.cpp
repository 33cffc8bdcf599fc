#include "services/chat/pending_actions_for_thread_service.h"

#include "services/chat/pending_action_api_error.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QJsonArray>
#include <QPointer>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[PendingActionsForThreadService] ") + line; }

} // namespace

PendingActionsForThreadService::PendingActionsForThreadService(QString platform, QString threadId, QObject *parent)
    : QObject(parent), m_platform(std::move(platform)), m_threadId(std::move(threadId))
{
}

PendingActionsForThreadService::~PendingActionsForThreadService()
{
    m_cancel->cancel(QStringLiteral("The drafts of the thread were closed"));
}

DioRequestOptions PendingActionsForThreadService::requestOptions(const QObject *owner) const
{
    DioRequestOptions options;
    options.cancelToken = m_cancel;
    if (owner)
        options.ownedBy(owner);
    return options;
}

void PendingActionsForThreadService::dispose() { m_disposed = true; }

std::optional<QString> PendingActionsForThreadService::threadPath() const
{
    const std::optional<QString> segment = entityIdPathSegment(m_threadId);
    if (!segment)
        return std::nullopt;
    return QStringLiteral("/pending-actions/threads/") + *segment;
}

qsizetype PendingActionsForThreadService::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == id)
            return i;
    }
    return -1;
}

void PendingActionsForThreadService::replace(const PendingActionSnapshot &snapshot)
{
    const qsizetype at = indexOf(snapshot.id);
    if (at < 0 || m_disposed)
        return;
    QList<PendingActionSnapshot> items = m_items;
    items[at] = snapshot;
    m_items = std::move(items);
    Q_EMIT changed();
}

void PendingActionsForThreadService::upsertSnapshot(const PendingActionSnapshot &snapshot)
{
    if (m_disposed)
        return;
    QList<PendingActionSnapshot> items = m_items;
    const qsizetype at = indexOf(snapshot.id);
    if (at < 0)
        items.append(snapshot);
    else
        items[at] = snapshot;
    m_items = std::move(items);
    Q_EMIT changed();
}

QCoro::Task<void> PendingActionsForThreadService::refresh(const QObject *owner)
{
    if (m_disposed)
        co_return;
    QPointer<PendingActionsForThreadService> self(this);
    if (m_refreshing) {
        co_await qCoro(this, &PendingActionsForThreadService::refreshFinished);
        co_return;
    }
    const std::optional<QString> path = threadPath();
    if (!path) {
        log(QStringLiteral("refresh failed: no thread id"));
        co_return;
    }
    m_refreshing = true;
    try {
        DioRequestOptions options = requestOptions(owner);
        options.queryParameters.append({QStringLiteral("platform"), m_platform});
        auto request = DioClient::instance().get(*path, options);
        const DioResponse response = co_await std::move(request);
        if (!self)
            co_return;
        const QJsonObject body = response.data.toObject();
        if (body.value(QStringLiteral("status")).toString() == QLatin1String("success") && !m_disposed) {
            QList<PendingActionSnapshot> items;
            for (const QJsonValue &entry :
                 body.value(QStringLiteral("data")).toObject().value(QStringLiteral("items")).toArray()) {
                if (entry.isObject())
                    items.append(PendingActionSnapshot::fromJson(entry.toObject()));
            }
            m_items = std::move(items);
            Q_EMIT changed();
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        log(QStringLiteral("refresh failed: ") + failureMessage(e));
    }
    m_refreshing = false;
    Q_EMIT refreshFinished();
}

QCoro::Task<void> PendingActionsForThreadService::approve(const QObject *owner, QString id)
{
    auto task = decide(owner, Decision::approve, std::move(id), std::nullopt);
    co_await std::move(task);
}

QCoro::Task<void> PendingActionsForThreadService::decline(const QObject *owner, QString id,
                                                          std::optional<QString> reason)
{
    auto task = decide(owner, Decision::decline, std::move(id), std::move(reason));
    co_await std::move(task);
}

QCoro::Task<void> PendingActionsForThreadService::decide(const QObject *owner, Decision decision, QString id,
                                                         std::optional<QString> reason)
{
    const qsizetype at = indexOf(id);
    if (at < 0 || m_inFlight.contains(id) || m_disposed)
        co_return;
    const bool approving = decision == Decision::approve;
    const std::optional<QString> segment = entityIdPathSegment(id);
    const PendingActionSnapshot before = m_items.at(at);
    m_inFlight.insert(id);
    PendingActionSnapshot shown = before;
    shown.status = approving ? QStringLiteral("APPROVED") : QStringLiteral("REJECTED");
    replace(shown);

    QPointer<PendingActionsForThreadService> self(this);
    // The refresh after the decision is the owner's too; none once it is gone.
    const QPointer<const QObject> ownerAlive(owner);
    const QString fallback =
        approving ? QStringLiteral("Could not approve the draft") : QStringLiteral("Could not decline the draft");
    std::optional<PendingActionApiError> refused;
    try {
        if (!segment)
            throw PendingActionApiError(fallback, std::nullopt, std::nullopt);
        QJsonObject body;
        if (reason)
            body.insert(QStringLiteral("reason"), *reason);
        const QString path = QStringLiteral("/pending-actions/") + *segment +
                             (approving ? QStringLiteral("/approve") : QStringLiteral("/reject"));
        auto sent = DioClient::instance().post(path, DioBody(body), requestOptions(owner));
        co_await std::move(sent);
    } catch (const DioException &e) {
        if (!self)
            throw;
        m_inFlight.remove(id);
        if (m_disposed)
            throw;
        replace(before);
        log((approving ? QStringLiteral("approve failed: ") : QStringLiteral("decline failed: ")) + failureMessage(e));
        refused = PendingActionApiError::fromDioError(e, fallback);
    } catch (const PendingActionApiError &e) {
        m_inFlight.remove(id);
        replace(before);
        log((approving ? QStringLiteral("approve failed: ") : QStringLiteral("decline failed: ")) + e.toString());
        refused = e;
    }
    if (refused)
        throw *refused;
    if (!self)
        co_return;
    m_inFlight.remove(id);
    if (m_disposed || (owner && !ownerAlive))
        co_return;
    auto reload = refresh(ownerAlive.data());
    co_await std::move(reload);
}

} // namespace solmek
