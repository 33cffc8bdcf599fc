#pragma once

#include "models/chat_substrate_contract.h"
#include "models/message.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace solmek {

// One row of the conversation view, read in place: the text and metadata share the source's
// data, and `source` points into the source's history. Valid until the source next changes;
// hold none across a change, or the next token copies the whole answer.
struct ConversationMessage {
    QDateTime createdAt;
    QString text;
    QJsonObject metadata;
    // The chat message the row reads; none for a direct message.
    const Message *source = nullptr;
    // Moves whenever the row changes, so (key, revision) tells a changed row without reading it.
    quint64 revision = 0;
};

// One pending action shown between the rows. The payload holds "snapshot" (a
// PendingActionSnapshot) and, when the cell is to be drawn faded, "dimmed": true.
struct HitlInterruptCell {
    QString id;
    QDateTime createdAt;
    QVariantMap payload;
};

// What the conversation view reads: a chat with the assistant or a direct-message thread.
// changed() tells every change; beside it, what moved: a row appended at the end, a row that
// changed in place, or the whole list replaced (loads, removals).
class ConversationDataSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Oldest first.
    virtual int count() const = 0;
    // Row `index` (0 ≤ index < count()), built on demand over the source's own data.
    virtual ConversationMessage messageAt(int index) const = 0;
    virtual QList<HitlInterruptCell> hitlCells() const = 0;
    // The first load runs.
    virtual bool isLoading() const = 0;
    virtual std::optional<QString> errorMessage() const = 0;
    // Called once by the view after its first frame.
    virtual QCoro::Task<void> initialLoad() = 0;
    // Approves or rejects the cell of that id; a failure reaches the caller.
    virtual QCoro::Task<void> handleHitlAction(QString id, HitlAction action) = 0;

Q_SIGNALS:
    void changed();
    void messageAppended(int index);
    void messageChanged(int index);
    void historyReset();
};

} // namespace solmek
