/*
 * Makes each root model on its first read, through one helper that fills an empty slot and returns
 * its content. It also ties models to outside changes: signing out resets the vertical onboarding
 * model, and a change of team leader resets the ads model.
 */
#include "app/root_scope.h"

#include "providers/theme_provider.h"
#include "providers/vertical_onboarding_provider.h"
#include "providers/zoom_provider.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth/auth_state.h"
#include "services/chat/floating_composer_session.h"
#include "state/active_screen_context.h"
#include "utils/run_detached.h"
#include "view_models/ads_view_model.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

namespace solmek {

namespace {
template <typename T, typename... Args>
T &lazy(std::unique_ptr<T> &slot, Args &&...args)
{
    // The arguments matter only on the call that makes the object; later calls ignore them.
    if (!slot)
        slot = std::make_unique<T>(std::forward<Args>(args)...);
    return *slot;
}
} // namespace

RootScope::RootScope(QObject *parent) : QObject(parent), m_wasAuthenticated(AuthState::instance().isAuthenticated())
{
    // The next account must not inherit the picked role and account type.
    connect(&AuthState::instance(), &AuthState::changed, this, [this] {
        const bool authenticated = AuthState::instance().isAuthenticated();
        // Only true to false is a sign-out. The old state is compared before it is overwritten on
        // the next line.
        const bool signedOut = m_wasAuthenticated && !authenticated;
        m_wasAuthenticated = authenticated;
        // Tests the slot instead of calling verticalOnboarding(), which would make a model just to
        // reset it.
        if (signedOut && m_verticalOnboarding)
            runDetached(m_verticalOnboarding->reset(), this, QStringLiteral("RootScope"));
    });
}
RootScope::~RootScope() = default;

TeamContextViewModel &RootScope::teamContext() { return lazy(m_teamContext, false); }
ScopeContextViewModel &RootScope::scopeContext() { return lazy(m_scopeContext); }
ArtifactPanelController &RootScope::artifactPanel() { return lazy(m_artifactPanel); }
ThemeProvider &RootScope::theme() { return lazy(m_theme); }
ZoomProvider &RootScope::zoom() { return lazy(m_zoom); }
VerticalOnboardingProvider &RootScope::verticalOnboarding() { return lazy(m_verticalOnboarding); }
DashboardConfigViewModel &RootScope::dashboardConfig() { return lazy(m_dashboardConfig); }
AdsViewModel &RootScope::ads()
{
    // Returns early so the connection below is made once per ads model.
    if (m_ads)
        return *m_ads;
    lazy(m_ads);
    // Another team or a delegation is another workspace: its ads are not this one's.
    TeamContextViewModel &team = teamContext();
    // The lambda keeps the last leader between signals: A to A does nothing, A to B resets once
    // and remembers B. With the ads model as context, the connection ends when that model is
    // destroyed.
    connect(&team, &TeamContextViewModel::changed, m_ads.get(), [this, leader = team.currentLeaderId()]() mutable {
        const std::optional<QString> now = teamContext().currentLeaderId();
        if (now == leader)
            return;
        leader = now;
        m_ads->reset();
    });
    return *m_ads;
}
FloatingComposerSession &RootScope::floatingComposer() { return lazy(m_floatingComposer); }
ActiveScreenContext &RootScope::activeScreen() { return lazy(m_activeScreen); }

int RootScope::createdCount() const
{
    // Reads the slots directly, so counting makes nothing. After ads() on a fresh scope the result
    // is 2, as it makes the team context too.
    return int(bool(m_teamContext)) + bool(m_scopeContext) + bool(m_artifactPanel) + bool(m_theme) + bool(m_zoom) +
           bool(m_verticalOnboarding) + bool(m_dashboardConfig) + bool(m_ads) + bool(m_floatingComposer) +
           bool(m_activeScreen);
}

} // namespace solmek
