#pragma once

#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

class AuthService;

// A session up to five minutes old, for pages that can live with one. The entry belongs to one
// signed-in user: it is dropped whenever the signed-in state changes (sign-in, sign-out), on every
// team switch, and is never answered to a different user than the one it was fetched for.
class SessionContextCache {
public:
    SessionContextCache() = delete;

    static constexpr qint64 lifetimeSeconds = 300;

    static QCoro::Task<std::optional<SessionContext>> getSessionContext(AuthService &authService);

    static const std::optional<SessionContext> &cachedContext();
    static const std::optional<QDateTime> &cachedAt();
    // Forgets the entry; a fetch still running for it does not store its answer.
    static void clear();

    // Test-only: the clock; nullptr restores the system clock.
    static void setClockForTesting(std::function<QDateTime()> now);
};

} // namespace solmek
