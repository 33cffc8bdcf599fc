#pragma once

#include "platform/app_lifecycle.h"

#include "features/connections/onboarding_connect_parts.h"
#include "models/onboarding/connection_plan.h"
#include "services/records/onboarding_connection_plan_api.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace solmek {

class OnboardingChromeShell;
class OnboardingPlanFrame;
class PollClock;

// "What I need access to": the walker's "connection-plan" step. Shows which outside accounts
// already work, which the picked goals need and which would help, connects them in place or
// through a set-up page, takes the billing choice and requests for assisted set-up, and
// acknowledges the plan. It acts as a walker step (back button, hand-back after "Noted.") only
// under "/onboarding/"; at "/_dev/connection-plan" it stays on "Noted.".
class OnboardingConnectionPlanPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingConnectionPlanPage(QString routePath = QStringLiteral("/onboarding/connection-plan"),
                                          QWidget *parent = nullptr);

    // Tests hand in their own clock (the pause before the walker) and lifecycle.
    void setClock(PollClock &clock);
    void setLifecycle(AppLifecycle *lifecycle);

    // ---- state, as shown ----
    bool isLoading() const;
    bool hasNoGoals() const { return m_noGoals; }
    bool isConfirmed() const;
    bool isSubmitting() const;
    std::optional<ConnectionPlanResponse> plan() const { return m_plan; }
    std::optional<QString> billingChoice() const { return m_billingChoice; }
    const QSet<QString> &requestedCategories() const { return m_requested; }
    bool actsAsWalkerStep() const;
    QVariantAnimation *shimmerAnimation() const;
    OnboardingChromeShell *shell() const;
    // The row of a provider key (a single row) or "billing" (the combined row), while shown.
    QWidget *row(const QString &key) const { return m_rows.value(key); }

    static bool isBillingProvider(const QString &provider);
    // The category an assisted row asks for: its own, else the key after "assisted:".
    static std::optional<QString> assistedCategoryOf(const ConnectionPlanRow &row);
    // Distinct goal ids of every bucket's rows and of the goals that need nothing.
    static int goalCount(const ConnectionPlanResponse &plan);

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> refreshPlan();
    QCoro::Task<void> handleConnect(ConnectionPlanRow row);
    QCoro::Task<void> handleSetupRoute(ConnectionPlanRow row);
    QCoro::Task<void> handleAssistedRequest(ConnectionPlanRow row);
    void handleBillingConnect(const QString &provider);
    QCoro::Task<void> onContinue();
    void onLifecycle(AppLifecycleState state);
    void openBillingMenu(QWidget *anchor, const QList<ConnectionPlanRow> &rows);

    void rebuild();
    QWidget *buildShimmer();
    QWidget *buildContent();
    QWidget *buildSection(const QString &caption, const QList<ConnectionPlanRow> &rows, bool optional);
    QWidget *buildRow(const ConnectionPlanRow &row, bool optional);
    QWidget *buildBillingRow(const QList<ConnectionPlanRow> &rows, bool optional);
    QWidget *buildForChips(const QStringList &goalIds);

    OnboardingConnectionPlanApi m_planApi;
    std::optional<ConnectionPlanResponse> m_plan;
    QHash<QString, QString> m_goalNames;
    bool m_noGoals = false;
    std::optional<QString> m_connecting;
    QSet<QString> m_requested;
    std::optional<QString> m_billingChoice;

    AppLifecycleHold m_lifecycle{this, [this](AppLifecycleState state) { onLifecycle(state); }};
    OnboardingPlanFrame *m_frame = nullptr;
    QHash<QString, QWidget *> m_rows;
};

} // namespace solmek
