#pragma once

#include "models/pending_action_snapshot.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

// The draft endpoints' answer for a thread that has nothing to draft from yet.
class ColdStartNoSeedError : public std::runtime_error {
public:
    explicit ColdStartNoSeedError(std::optional<QString> message = std::nullopt);
    const std::optional<QString> &message() const { return m_message; }

private:
    std::optional<QString> m_message;
};

// The composer's calls that have the assistant draft or rewrite a reply of a direct-message
// thread. Stateless. (Stand-in of the messaging subsystem: the two draft calls.)
class MessagingComposerApi {
public:
    // POST "/pending-actions/threads/<reference>/draft" with "platform", then "guidance" and
    // "platformAccountId" (each trimmed, only when not blank); the new draft.
    static QCoro::Task<PendingActionSnapshot> draftForThread(QString threadReference, QString platform,
                                                             std::optional<QString> platformAccountId,
                                                             std::optional<QString> guidance = std::nullopt);
    // POST "/pending-actions/<id>/regenerate-draft" with "guidance" when not blank, else {}.
    static QCoro::Task<PendingActionSnapshot> regenerateDraft(QString pendingActionId, QString guidance);
};

} // namespace solmek
