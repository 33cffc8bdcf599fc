/*
 * Keeps one fetched session context for the whole process and answers from it while it is young
 * enough and belongs to the signed-in user. getSessionContext checks the entry, fetches when it
 * does not serve, and stores the answer only if nothing cleared the cache during the fetch. A
 * listener on AuthState, set up by the first such call, clears the entry when the signed-in flag
 * flips.
 */
#include "services/auth/session_context_cache.h"

#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"

#include <QDebug>

namespace solmek {

namespace {

struct CacheState {
    std::optional<SessionContext> context;
    std::optional<QDateTime> at;
    QString userId; // the signed-in user the entry was fetched for
    // Raised by each clear(). A fetch compares it before and after its wait to learn whether its
    // answer may still be stored.
    quint64 generation = 0;
    bool watching = false;
    bool lastAuthenticated = false;
    std::function<QDateTime()> clock;
};

CacheState &state()
{
    static CacheState s;
    return s;
}

QDateTime now() { return state().clock ? state().clock() : QDateTime::currentDateTime(); }

// Empty when nobody is signed in.
QString signedInUserId(const AuthService &authService)
{
    return authService.currentUser() ? authService.currentUser()->id : QString();
}

// Sign-in and sign-out both move the signed-in flag: an entry of the previous account must
// never answer for the next one.
void watchSignedInState()
{
    // Connects once; a second connection would run the handler twice for each change.
    if (state().watching)
        return;
    state().watching = true;
    state().lastAuthenticated = AuthState::instance().isAuthenticated();
    QObject::connect(&AuthState::instance(), &AuthState::changed, &AuthState::instance(), [] {
        const bool authenticated = AuthState::instance().isAuthenticated();
        // AuthState may report a change that leaves the flag as it was; the entry survives that.
        if (authenticated != state().lastAuthenticated) {
            state().lastAuthenticated = authenticated;
            SessionContextCache::clear();
        }
    });
}

} // namespace

// Neither accessor checks age or user, and the reference shows later changes to the entry.
const std::optional<SessionContext> &SessionContextCache::cachedContext() { return state().context; }
const std::optional<QDateTime> &SessionContextCache::cachedAt() { return state().at; }

void SessionContextCache::clear()
{
    CacheState &s = state();
    s.context.reset();
    s.at.reset();
    s.userId.clear();
    ++s.generation;
}

void SessionContextCache::setClockForTesting(std::function<QDateTime()> clock) { state().clock = std::move(clock); }

// authService is held by reference across the fetch, so it must outlive the task.
QCoro::Task<std::optional<SessionContext>> SessionContextCache::getSessionContext(AuthService &authService)
{
    watchSignedInState();
    const QString userId = signedInUserId(authService);
    CacheState &s = state();
    if (s.context && s.at) {
        if (s.userId != userId) {
            clear();
        } else {
            const qint64 age = s.at->secsTo(now());
            // An age of 299 is served, 300 is not. A negative age means the clock was set back,
            // and the entry's true age is then unknown.
            if (age >= 0 && age < lifetimeSeconds) {
                qDebug().noquote() << QStringLiteral("[SessionCache] Using cached context (age: ") +
                                          QString::number(age) + QStringLiteral("s)");
                co_return s.context;
            }
            qDebug().noquote() << QStringLiteral("[SessionCache] Cache expired (age: ") + QString::number(age) +
                                      QStringLiteral("s)");
        }
    }
    qDebug().noquote() << QStringLiteral("[SessionCache] Fetching fresh session context");
    // Read after the possible clear() above, so this call's own clearing does not stop it from
    // storing.
    const quint64 generation = s.generation;
    const std::optional<SessionContext> session = co_await authService.fetchSessionContext();
    if (!session) {
        qDebug().noquote() << QStringLiteral("[SessionCache] Failed to fetch context");
        co_return std::nullopt;
    }
    // Another account signed in meanwhile: the answer is not theirs.
    if (signedInUserId(authService) != userId)
        co_return std::nullopt;
    // Cleared meanwhile (team switch): answer, but do not keep it.
    if (state().generation == generation) {
        state().context = session;
        state().at = now();
        state().userId = userId;
        qDebug().noquote() << QStringLiteral("[SessionCache] Context cached successfully");
    }
    co_return session;
}

} // namespace solmek
