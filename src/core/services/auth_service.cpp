/*
 * Keeps the signed-in flag in one process-wide service: the first initialize logs it, and signOut
 * lowers it before passing the change on to AuthState.
 */
#include "services/auth_service.h"

#include "services/auth_state.h"

#include <QDebug>

namespace solmek {

AuthService &AuthService::instance()
{
    // Not deleted here, so its destructor does not run at process exit.
    static AuthService *service = new AuthService();
    return *service;
}

QCoro::Task<void> AuthService::initialize()
{
    if (m_initialized)
        co_return;
    m_initialized = true;
    qDebug().noquote() << QStringLiteral("[AuthService] Initialized - authenticated: ") +
                              (m_hasCurrentUser ? QStringLiteral("true") : QStringLiteral("false"));
}

QCoro::Task<void> AuthService::signOut(const QString &reason)
{
    Q_UNUSED(reason);
    m_hasCurrentUser = false;
    AuthState::instance().setAuthenticated(false);
    co_return;
}

} // namespace solmek
