// The local prototype onboarding: the vertical choice, a stacked step and a grid step, both
// hand-offs of the ready page, the stub landing with and without picks, and the flow choice.
#include "shot_registry.h"

#include "app/root_scope.h"
#include "features/onboarding/flow_choice_page.h"
#include "features/onboarding/onboarding_ready_page.h"
#include "features/onboarding/stub_landing_page.h"
#include "features/onboarding/vertical_onboarding_flow.h"
#include "providers/vertical_onboarding_provider.h"
#include "utils/role_based_navigation.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// The window's root models with the local selections set as given ("vertical" or
// "vertical:step=option"; empty for none).
void withSelections(QWidget *window, const QString &picks)
{
    // The scope is a child of the window and is deleted with it. The window property is the link
    // to the page, so it is stored as a plain QObject pointer and must be read back as that type.
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    VerticalOnboardingProvider &model = scope->verticalOnboarding();
    // The reset comes before the early return, so an empty string also starts from cleared
    // selections. waitFor() blocks until the coroutine is done, which means the page is built on
    // settled data.
    QCoro::waitFor(model.reset());
    if (picks.isEmpty())
        return;
    // For political:role=politician this selects the vertical political and then answers role with
    // politician. With political alone there is one part and no answer is given. Text after the
    // colon must contain an equals sign, because both halves are read by index.
    const QStringList parts = picks.split(u':');
    QCoro::waitFor(model.selectVertical(parts.first()));
    if (parts.size() > 1) {
        const QStringList answer = parts.at(1).split(u'=');
        QCoro::waitFor(model.select(answer.at(0), answer.at(1)));
    }
}

// The selections come first and the page second, so the page finds them in place when it is
// constructed.
template <typename Page>
QWidget *prototypePage(QWidget *window, const QString &picks)
{
    withSelections(window, picks);
    return new Page;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-vertical-choice", [](QWidget *w) { return prototypePage<VerticalOnboardingFlow>(w, {}); },
    QSize(1100, 800), 600);
SOLMEK_SHOT(
    "onboarding-vertical-role-step",
    [](QWidget *w) { return prototypePage<VerticalOnboardingFlow>(w, u"political"_s); }, QSize(1100, 800), 600);
SOLMEK_SHOT(
    "onboarding-vertical-grid-step", [](QWidget *w) { return prototypePage<VerticalOnboardingFlow>(w, u"poultry"_s); },
    QSize(1100, 900), 600);
SOLMEK_SHOT(
    "onboarding-vertical-narrow", [](QWidget *w) { return prototypePage<VerticalOnboardingFlow>(w, u"freestyle"_s); },
    QSize(520, 900), 600);
SOLMEK_SHOT(
    "onboarding-ready-walker",
    [](QWidget *w) { return prototypePage<OnboardingReadyPage>(w, u"political:role=politician"_s); }, QSize(1100, 700),
    500);
SOLMEK_SHOT(
    "onboarding-ready-stub",
    [](QWidget *w) { return prototypePage<OnboardingReadyPage>(w, u"poultry:subtype=layer"_s); }, QSize(1100, 700),
    500);
SOLMEK_SHOT(
    "onboarding-stub-landing",
    [](QWidget *w) { return prototypePage<StubLandingPage>(w, u"poultry:subtype=broiler"_s); }, QSize(1100, 700), 500);
// A selection is made here too: the vertical default, with founder as its role.
SOLMEK_SHOT(
    "onboarding-stub-landing-empty",
    [](QWidget *w) { return prototypePage<StubLandingPage>(w, u"default:role=founder"_s); }, QSize(1100, 700), 500);
SOLMEK_SHOT(
    "onboarding-flow-choice", [](QWidget *w) { return prototypePage<FlowChoicePage>(w, {}); }, QSize(1100, 700), 500);

} // namespace solmek::shots
