/*
 * Passes both questions on to the installed hooks and answers false while none are set. The
 * pointer is shared by the whole process, and the hooks must outlive a call still awaiting them.
 */
#include "services/auth/oauth_link_check_service.h"

namespace solmek {

namespace {

OAuthLinkCheckService::Hooks *g_hooks = nullptr;

} // namespace

QCoro::Task<bool> OAuthLinkCheckService::willHijackTwitterOAuth()
{
    if (!g_hooks)
        co_return false;
    const bool answer = co_await g_hooks->willHijackTwitterOAuth();
    co_return answer;
}

QCoro::Task<bool> OAuthLinkCheckService::openXLinkSettings()
{
    if (!g_hooks)
        co_return false;
    const bool answer = co_await g_hooks->openXLinkSettings();
    co_return answer;
}

void OAuthLinkCheckService::setHooks(Hooks *hooks) { g_hooks = hooks; }

} // namespace solmek
