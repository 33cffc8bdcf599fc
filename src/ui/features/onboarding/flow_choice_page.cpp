/*
 * Builds a page with two cards inside the onboarding chrome, which shows a skip action but no back
 * action. The first card resets the onboarding provider and, once that has finished, goes to the
 * welcome step. The second works out its destination from the current location at the moment of
 * the tap, with the dashboard as the fallback.
 */
#include "features/onboarding/flow_choice_page.h"

#include "features/onboarding/choice_card.h"
#include "features/onboarding/onboarding_prototype_parts.h"
#include "features/onboarding/onboarding_prototype_style.h"
#include "platform/router/url_router.h"
#include "providers/vertical_onboarding_provider.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingPrototypeStyle;

const QString kTag = QStringLiteral("FlowChoicePage");
const QString kFallback = QStringLiteral("/dashboard");

} // namespace

FlowChoicePage::FlowChoicePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("flowChoicePage"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        prototypeLabel(QStringLiteral("Welcome back"), AppTheme::displaySmall(), prototypePrimary(), content));
    column->addSpacing(AppTheme::space12);
    column->addWidget(prototypeLabel(
        QStringLiteral("We're prototyping a new onboarding flow on this build. Pick which one you'd like to try."),
        AppTheme::bodyMedium(), prototypeSecondary(), content));
    column->addSpacing(Style::gap32);
    m_newFlow = new ChoiceCard(
        QStringLiteral("Try the new flow"), QStringLiteral("Walk through the new portfolio-based onboarding"),
        Glyph::sparkles, Style::newFlowAccent(), ChoiceCardLayout::horizontal,
        [this] { runDetached(onNewFlow(), this, kTag); }, content);
    column->addWidget(m_newFlow);
    column->addSpacing(Style::optionGap);
    m_existing = new ChoiceCard(
        QStringLiteral("Use the existing flow"), QStringLiteral("Continue with the current onboarding as it is today"),
        Glyph::route, AppTheme::txtSecondary(this), ChoiceCardLayout::horizontal,
        [this] { RoleBasedNavigation::go(this, targetRoute()); }, content);
    column->addWidget(m_existing);

    OnboardingChromeShell::Inputs chrome;
    chrome.child = new PrototypeColumn(content, Style::choiceMaxWidth);
    chrome.showBack = false;
    chrome.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(chrome), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

QString FlowChoicePage::targetRoute() const
{
    const UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return kFallback;
    // A missing parameter and an empty one are treated alike. With intended=/settings the result
    // is /settings if a route matches it, and /dashboard if none does.
    const QString intended = router->state().queryParameter(QStringLiteral("intended"), QString());
    if (intended.isEmpty())
        return kFallback;
    // The parameter comes with the location, which anyone can write: only a path of this
    // application that a route shows is followed, never another host or a made-up path.
    const auto routeShows = [router](const QString &path) { return router->resolver().match(QUrl(path)).has_value(); };
    return isKnownInAppPath(intended, routeShows) ? intended : kFallback;
}

QCoro::Task<void> FlowChoicePage::onNewFlow()
{
    // Without a provider the tap does nothing. While a reset is under way m_busy turns further
    // taps away, so two resets from this page never overlap.
    VerticalOnboardingProvider *provider = verticalOnboardingOf(this);
    if (m_busy || !provider)
        co_return;
    // The page can be destroyed while the reset is awaited. After the await, self has to be
    // checked before any member is touched, on the failure path too.
    QPointer<FlowChoicePage> self(this);
    m_busy = true;
    try {
        auto reset = provider->reset();
        co_await std::move(reset);
    } catch (...) {
        // Clears the flag after a failure so the card can be tapped again, then passes the
        // exception on to the detached runner.
        if (self)
            m_busy = false;
        throw;
    }
    if (!self)
        co_return;
    m_busy = false;
    // If the page was hidden while the reset ran, the user is elsewhere by now and is not pulled
    // to the welcome step.
    if (isVisible())
        RoleBasedNavigation::go(this, QStringLiteral("/onboarding/welcome"));
}

} // namespace solmek
