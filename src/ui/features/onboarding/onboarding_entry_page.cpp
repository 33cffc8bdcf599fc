/*
 * Shows a spinner, reads the walk's state once and replaces itself with the place the user
 * belongs. The constructor queues probe(), which awaits the read, checks that the page is still
 * there and on screen, and hands the result to destinationFor(). A failed read ends in a route
 * like any other.
 */
#include "features/onboarding/onboarding_entry_page.h"

#include "app/service_locator.h"
#include "kit/progress_indicator.h"
#include "services/auth/auth_service.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

OnboardingEntryPage::OnboardingEntryPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingEntryPage"));
    auto *column = new QVBoxLayout(this);
    auto *spinner = new CircularLoader(this);
    spinner->setObjectName(QStringLiteral("entrySpinner"));
    spinner->setAccessibleName(QStringLiteral("Loading"));
    column->addStretch(1);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    column->addStretch(1);
    // Queued, so the constructor returns before the read starts.
    QMetaObject::invokeMethod(
        this, [this] { runDetached(probe(), this, QStringLiteral("OnboardingEntryPage")); }, Qt::QueuedConnection);
}

QString OnboardingEntryPage::destinationFor(const std::optional<WalkerState> &state, const QString &home)
{
    if (!state)
        return QStringLiteral("/onboarding/welcome");
    if (!state->currentSubstep)
        return home;
    // Only reached with a substep left: completed 0 falls through to the welcome page, 1 or more
    // resumes the walker.
    if (state->progress.completed >= 1)
        return QStringLiteral("/onboarding/walker");
    return QStringLiteral("/onboarding/welcome");
}

QCoro::Task<void> OnboardingEntryPage::probe()
{
    if (m_probed)
        co_return;
    m_probed = true;
    // The page can be destroyed while the read is awaited, so this guard is tested before any
    // member is used again.
    QPointer<OnboardingEntryPage> self(this);
    std::optional<WalkerState> state;
    try {
        auto read = m_api.getState();
        state = co_await std::move(read);
    } catch (const std::exception &e) {
        // The state stays empty after a failure, which destinationFor() turns into the welcome
        // page.
        qDebug().noquote() << QStringLiteral("[OnboardingEntryPage] state read failed: ") + QString::fromUtf8(e.what());
    }
    // A reply for a page the user already left moves nothing.
    if (!self || !self->isVisible())
        co_return;
    // Nothing left: the held session still says "onboarding", so the home decision reads anew.
    if (state && !state->currentSubstep)
        ServiceLocator::instance().authService().clearCachedSessionContext();
    RoleBasedNavigation::go(this, destinationFor(state, RoleBasedNavigation::homeForBreakpoint(this)));
}

} // namespace solmek
