#pragma once

#include "models/pending_action_snapshot.h"
#include "services/http/dio_cancel_token.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace solmek {

class RecordFeedBase;
template <typename T>
class RecordFeed;

// The reply drafts (pending actions) of one direct-message thread, held in memory for the thread
// page that owns it. Approve and decline show their outcome at once and put the draft back
// when the server refuses. Every change of the list tells changed(), and so does the end of
// every refresh. A refresh dies with the `owner` it is given (nullptr: nothing owns it) and with
// this service; a decision belongs to the session and runs to its answer whatever goes.
class PendingActionsForThreadService : public QObject {
    Q_OBJECT
public:
    PendingActionsForThreadService(QString platform, QString threadId, QObject *parent = nullptr);
    ~PendingActionsForThreadService() override;

    const QString &platform() const { return m_platform; }
    const QString &threadId() const { return m_threadId; }
    // In the server's order; the whole list is replaced on every change.
    const QList<PendingActionSnapshot> &items() const { return m_items; }

    // Reloads the thread's drafts. A call while one runs waits for that one instead of sending
    // another; every caller returns once its answer is applied. Never fails: failures are
    // logged and change nothing.
    QCoro::Task<void> refresh(const QObject *owner);
    // Shows the draft APPROVED at once, posts the approval and refreshes. A refusal puts the
    // draft back and throws PendingActionApiError. Nothing for an unknown id or one in flight.
    QCoro::Task<void> approve(QString id);
    // The same with REJECTED and the rejection, carrying the reason when there is one.
    QCoro::Task<void> decline(QString id, std::optional<QString> reason = std::nullopt);
    // A draft the composer just had made or rewritten: replaces the item with its id, or is
    // appended. Nothing once disposed.
    void upsertSnapshot(const PendingActionSnapshot &snapshot);

    // Where a decision the server took is published ({"id", "status", "threadId"}), so the
    // lists that show the action or its thread take it without a pull.
    void setFeed(RecordFeed<QJsonObject> *feed);

    // Lets go of the listeners. After this nothing changes and nothing is told; a decision still
    // sent passes its failure on as it came.
    void dispose();
    bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    void changed();

private:
    struct Completion;
    enum class Decision { approve, decline };
    QCoro::Task<void> decide(Decision decision, QString id, std::optional<QString> reason);
    std::optional<PendingActionSnapshot> itemOrNull(const QString &id) const;
    void replace(const PendingActionSnapshot &snapshot);
    void notify();

    QString m_platform;
    QString m_threadId;
    QList<PendingActionSnapshot> m_items;
    QSet<QString> m_inFlight;
    // The refresh that is running; its waiters resume when it is done.
    std::shared_ptr<Completion> m_refreshing;
    bool m_disposed = false;
    QPointer<RecordFeedBase> m_feed;
    // Cancels the reads still running when this goes.
    std::shared_ptr<DioCancelToken> m_cancel = std::make_shared<DioCancelToken>();
};

} // namespace solmek
