#include "features/onboarding/onboarding_entry_page.h"

#include "features/onboarding/onboarding_skeleton.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

OnboardingEntryPage::OnboardingEntryPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingEntryPage"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(new OnboardingSkeleton(this));
    column->addStretch(1);
    QMetaObject::invokeMethod(
        this, [this] { runDetached(probe(), this, QStringLiteral("OnboardingEntryPage")); }, Qt::QueuedConnection);
}

QString OnboardingEntryPage::destinationFor(const std::optional<WalkerState> &state, const QString &home)
{
    if (!state)
        return QStringLiteral("/onboarding/welcome");
    if (!state->currentSubstep)
        return home;
    if (state->progress.completed >= 1)
        return QStringLiteral("/onboarding/walker");
    return QStringLiteral("/onboarding/welcome");
}

QCoro::Task<void> OnboardingEntryPage::probe()
{
    QPointer<OnboardingEntryPage> self(this);
    std::optional<WalkerState> state;
    try {
        auto read = m_api.getState();
        state = co_await std::move(read);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingEntryPage] state read failed: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    RoleBasedNavigation::go(this, destinationFor(state, RoleBasedNavigation::homeForBreakpoint(this)));
}

} // namespace solmek
