/*
 * Yields the two ids of a delegated request only when a session, a different stored leader and a
 * membership all line up. Any failed check ends with no value, so a caller gets both ids or
 * neither.
 */
#include "services/http/delegation_headers.h"

#include "platform/preferences.h"
#include "services/http/session_hooks.h"

namespace solmek {

std::optional<DelegationHeaders::Pair> DelegationHeaders::forCurrentSession()
{
    const SessionHooks *hooks = SessionHooks::installed();
    if (!hooks)
        return std::nullopt;
    return forSession(*hooks);
}

std::optional<DelegationHeaders::Pair> DelegationHeaders::forSession(const SessionHooks &hooks)
{
    const std::optional<QString> userId = hooks.sessionUserId();
    if (!userId)
        return std::nullopt;
    const auto leaderId = Preferences::getString(QStringLiteral("lastLeaderId"));
    // The user's own id counts as no leader: nothing is delegated then.
    if (!leaderId || leaderId->isEmpty() || *leaderId == *userId)
        return std::nullopt;
    // Only a leader whose team the session actually belongs to.
    if (!hooks.hasMembershipForLeader(*leaderId))
        return std::nullopt;
    return Pair{*leaderId, *userId};
}

} // namespace solmek
