// The end of onboarding: the completion page with a briefing and without a completion, the
// entry's spinner, and the walker's loading view with a role's flavour line.
#include "shot_registry.h"

#include "config/env_config.h"
#include "data/persona_catalogue.h"
#include "features/onboarding/onboarding_complete_page.h"
#include "features/onboarding/onboarding_entry_page.h"
#include "features/onboarding/onboarding_flavor_strip.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "models/walker_completion.h"
#include "theme/app_theme.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

QWidget *complete(QWidget *window, bool withCompletion)
{
    window->resize(900, 900);
    // A fixed evening, so the briefing reads "tomorrow" in every run.
    const QDateTime now = QDateTime::fromString(u"2026-06-10T19:00:00+01:00"_s, Qt::ISODate);
    OnboardingCompletePage::setClockForTesting([now] { return now; }, QTimeZone(QByteArrayLiteral("Europe/London")));
    std::optional<WalkerCompletion> completion;
    if (withCompletion) {
        WalkerCompletion c;
        c.modulesActivated = {u"Reviews"_s, u"Local news"_s, u"Weekly report"_s};
        c.mandatesCount = 2;
        c.subjectsCount = 14;
        c.streamsCount = 4;
        c.connectionsCount = 2;
        c.firstBriefingAt = u"2026-06-11T07:05:00+01:00"_s;
        completion = c;
    }
    return new OnboardingCompletePage(completion);
}

QWidget *loadingWithFlavour(QWidget *window)
{
    window->resize(900, 500);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->addStretch(1);
    column->addWidget(new OnboardingSkeleton(page));
    column->addSpacing(AppTheme::space20);
    const std::optional<PersonaRole> role = findRoleById(u"restaurant-chain"_s);
    column->addWidget(new OnboardingFlavorStrip(
        *role, 4000, QMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8), page));
    column->addStretch(1);
    return page;
}

QWidget *entry(QWidget *)
{
    // Its one read goes nowhere: a closed local port, never a real host.
    EnvConfig::setAllBaseUrlsForTesting(u"http://127.0.0.1:9"_s);
    QTimer::singleShot(1000, qApp, [] {
        // Unless a later shot pointed the hosts elsewhere already.
        if (EnvConfig::apiBaseUrl() == u"http://127.0.0.1:9"_s)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    return new OnboardingEntryPage;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-complete", [](QWidget *w) { return complete(w, true); }, QSize(900, 900), 300);
SOLMEK_SHOT(
    "onboarding-complete-empty", [](QWidget *w) { return complete(w, false); }, QSize(900, 900), 300);
SOLMEK_SHOT("onboarding-entry-waiting", entry, QSize(900, 600), 100);
SOLMEK_SHOT("onboarding-walker-loading-flavour", loadingWithFlavour, QSize(900, 500), 600);

} // namespace solmek::shots
