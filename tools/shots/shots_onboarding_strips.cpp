// The strips around the onboarding pages: the greeting with its progress and a flavour line, the
// ingestion card (narrow) and dock (wide) while learning and once settled, and the older flow's
// progress bar and placeholders.
#include "shot_registry.h"

#include "app/service_locator.h"
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_flavor_strip.h"
#include "features/onboarding/onboarding_progress.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/onboarding_step_list_skeleton.h"
#include "models/user.h"
#include "services/auth/auth_service.h"
#include "theme/app_theme.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// Builds the strips and placeholders directly from fixed values, with no backend, and registers a
// shot for each. Small helpers make the connector lists, and most pages put their content in a
// padded column that keeps it at the top. The connector states and the window width are what tell
// the four ingestion shots apart. The greeting also needs a signed-in user, which it sets in the
// shared auth service before it builds its strip.
IngestionConnectorStatus status(const QString &key, const QString &state, const QString &label = {})
{
    IngestionConnectorStatus s;
    s.connector = key;
    s.state = state;
    s.label = label;
    return s;
}

// One connector in each of four states, so a single picture shows them together. The Facebook
// label is long on purpose of the layout, and LinkedIn has no label, so both extremes of text
// length are covered.
QList<IngestionConnectorStatus> learning()
{
    return {status(u"instagram"_s, u"learning"_s, u"Instagram posts"_s),
            status(u"gmail"_s, u"queued"_s, u"Gmail inbox"_s),
            status(u"facebook"_s, u"done"_s, u"Facebook page and its reviews from the last two years"_s),
            status(u"linkedin"_s, u"not_started"_s)};
}

// No connector is learning or queued here, which is what makes the list settled. LinkedIn stays
// not_started, so a settled list need not be done throughout.
QList<IngestionConnectorStatus> settled()
{
    return {status(u"instagram"_s, u"done"_s, u"Instagram posts"_s), status(u"gmail"_s, u"done"_s, u"Gmail inbox"_s),
            status(u"linkedin"_s, u"not_started"_s)};
}

// Wraps the content in a page with even margins and returns the page, which takes ownership of the
// content. The page itself has no parent yet.
QWidget *column(QWidget *content)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    content->setParent(page);
    layout->addWidget(content);
    // The stretch takes up the spare height. Without it the layout would offer the whole height to
    // the content.
    layout->addStretch(1);
    return page;
}

// Ignores the window it is given, as its size comes from the registration alone.
QWidget *progress(QWidget *)
{
    User ada;
    ada.id = u"u1"_s;
    ada.name = u"Ada"_s;
    // The service is shared by the whole process, so this user stays signed in for whatever is
    // built afterwards.
    ServiceLocator::instance().authService().setCurrentUserForTesting(ada);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    auto *strip = new OnboardingProgressStrip(2, 5, page);
    strip->setHookText(u"your sourdough sells out by ten on Saturdays."_s);
    layout->addWidget(strip);
    layout->addSpacing(AppTheme::space24);
    const std::optional<PersonaRole> role = findRoleById(u"restaurant-chain"_s);
    // The generator has a fixed seed, so it yields the same sequence on every run and the flavour
    // strip starts from the same random numbers each time.
    layout->addWidget(new OnboardingFlavorStrip(*role, 4000, QMargins(), QRandomGenerator(11), page));
    layout->addStretch(1);
    return page;
}

// The strip is told nothing about card or dock. Only the window width differs, 1100 or 600, so the
// resize must stay in step with the size in the registration.
QWidget *ingestion(QWidget *window, bool wide, bool active)
{
    window->resize(wide ? 1100 : 600, 420);
    auto *strip = new IngestionProgressStrip(active ? learning() : settled());
    return column(strip);
}

// Shows one chip for each of five states. The last argument is the key of the chip in progress,
// research, and has to match one of the keys in the list.
QWidget *stepProgress(QWidget *)
{
    using S = OnboardingChipState;
    return column(new OnboardingProgress({{u"intro"_s, u"Introduction"_s, S::completed},
                                          {u"research"_s, u"Research"_s, S::inProgress},
                                          {u"goals"_s, u"Goals"_s, S::pending},
                                          {u"discovery"_s, u"Discovery"_s, S::skipped},
                                          {u"social"_s, u"Social"_s, S::failed}},
                                         0.4, u"research"_s));
}

QWidget *skeletons(QWidget *)
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    layout->setSpacing(AppTheme::space24);
    // Equal stretch gives both placeholders the same share of the width. AlignTop lets each keep
    // its own height, so the shorter one is not stretched to match the taller.
    layout->addWidget(new OnboardingSkeleton(page), 1, Qt::AlignTop);
    layout->addWidget(new OnboardingStepListSkeleton(3, page), 1, Qt::AlignTop);
    return page;
}

} // namespace

// This function already has the signature a shot needs, so it is passed as it is. The ingestion
// shots need a lambda to fix their two flags.
SOLMEK_SHOT("onboarding-strip-progress", progress, QSize(760, 300), 400);
// The flags are wide, then active: a narrow window with the learning list.
SOLMEK_SHOT(
    "onboarding-ingestion-card-active", [](QWidget *w) { return ingestion(w, false, true); }, QSize(600, 420), 300);
SOLMEK_SHOT(
    "onboarding-ingestion-card-settled", [](QWidget *w) { return ingestion(w, false, false); }, QSize(600, 420), 300);
SOLMEK_SHOT(
    "onboarding-ingestion-dock-active", [](QWidget *w) { return ingestion(w, true, true); }, QSize(1100, 420), 900);
SOLMEK_SHOT(
    "onboarding-ingestion-dock-settled", [](QWidget *w) { return ingestion(w, true, false); }, QSize(1100, 420), 300);
SOLMEK_SHOT("onboarding-step-progress", stepProgress, QSize(760, 200), 400);
SOLMEK_SHOT("onboarding-placeholders", skeletons, QSize(900, 520), 300);

} // namespace solmek::shots
