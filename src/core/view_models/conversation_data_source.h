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

// One row of the conversation view.
struct ConversationMessage {
    QDateTime createdAt;
    QString text;
    QJsonObject metadata;
    // The chat message the row was made from; none for a direct message.
    std::optional<Message> source;
};

// One pending action shown between the rows. The payload holds "snapshot" (a
// PendingActionSnapshot) and, when the cell is to be drawn faded, "dimmed": true.
struct HitlInterruptCell {
    QString id;
    QDateTime createdAt;
    QVariantMap payload;
};

// What the conversation view reads: a chat with the assistant or a direct-message thread.
// changed() tells every change.
class ConversationDataSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Oldest first; built afresh on every call.
    virtual QList<ConversationMessage> messages() const = 0;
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
};

} // namespace solmek
