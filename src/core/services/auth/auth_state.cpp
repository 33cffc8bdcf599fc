#include "services/auth/auth_state.h"

namespace solmek {

AuthState &AuthState::instance()
{
    static AuthState *state = new AuthState(); // process-wide, like the router that watches it
    return *state;
}

void AuthState::setAuthenticated(bool value)
{
    if (m_isAuthenticated == value)
        return;
    m_isAuthenticated = value;
    Q_EMIT changed();
}

void AuthState::setSignInInProgress(bool value)
{
    if (m_signInInProgress == value)
        return;
    m_signInInProgress = value;
    Q_EMIT changed();
}

} // namespace solmek
