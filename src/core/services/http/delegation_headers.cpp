#include "services/http/delegation_headers.h"

#include "app/service_locator.h"
#include "platform/preferences.h"
#include "services/auth/auth_service.h"

namespace solmek {

std::optional<DelegationHeaders::Pair> DelegationHeaders::forCurrentSession()
{
    const std::optional<SessionContext> &session = ServiceLocator::instance().authService().sessionContext();
    if (!session)
        return std::nullopt;
    const auto leaderId = Preferences::getString(QStringLiteral("lastLeaderId"));
    if (!leaderId || leaderId->isEmpty() || *leaderId == session->userId)
        return std::nullopt;
    // Only a leader whose team the session actually belongs to.
    if (!session->membershipForLeader(*leaderId))
        return std::nullopt;
    return Pair{*leaderId, session->userId};
}

} // namespace solmek
