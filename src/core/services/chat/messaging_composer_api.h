#pragma once

#include "models/pending_action_snapshot.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

// The draft endpoints' answer for a thread that has nothing to draft from yet. what() is the
// server's message, else "cold_start_no_seed: no thread context and no guidance".
class ColdStartNoSeedError : public std::runtime_error {
public:
    explicit ColdStartNoSeedError(std::optional<QString> message = std::nullopt);
    const std::optional<QString> &message() const { return m_message; }

private:
    std::optional<QString> m_message;
};

// The composer's calls that have the assistant draft or rewrite a reply of a direct-message
// thread; the draft comes back as a pending DM_REPLY action. Stateless. A 4xx/5xx answer whose
// body has "code" "cold_start_no_seed" becomes ColdStartNoSeedError (the status plays no part);
// other failures of the client pass on as they came, and a body of another shape fails with a
// format error. Thread and draft ids go in as one path segment; an empty, "." or ".." id fails
// before any request.
class MessagingComposerApi {
public:
    // POST "/pending-actions/threads/<reference>/draft" with "platform", then "guidance" and
    // "platformAccountId" (each trimmed, only when not blank); the new draft.
    static QCoro::Task<PendingActionSnapshot> draftForThread(QString threadReference, QString platform,
                                                             std::optional<QString> platformAccountId,
                                                             std::optional<QString> guidance = std::nullopt);
    // POST "/pending-actions/<id>/regenerate-draft" with "guidance" when not blank, else {}.
    static QCoro::Task<PendingActionSnapshot> regenerateDraft(QString pendingActionId,
                                                              std::optional<QString> guidance = std::nullopt);
};

} // namespace solmek
