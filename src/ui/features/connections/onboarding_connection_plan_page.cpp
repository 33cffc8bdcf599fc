/*
 * Loads the connection plan, lets the user connect or request its providers, and sends back what
 * was skipped when they continue. The frame holds the loading, writing and done states, while the
 * page keeps the plan, the running connect, the requested categories and the billing choice.
 * Actions change that state, call rebuild to redraw, wait for a service, and then mostly read the
 * plan again. The page can be destroyed during a wait, so each coroutine checks its QPointer
 * before touching members afterwards.
 */
#include "features/connections/onboarding_connection_plan_page.h"

#include "features/connections/connector_setup_pages.h"
#include "features/connections/onboarding_connect_style.h"
#include "features/onboarding_plan/api.h"
#include "platform/app_lifecycle.h"
#include "platform/poll_clock.h"
#include "services/auth/oauth_connection_service.h"
#include "services/records/goal_service.h"
#include "utils/run_detached.h"

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingConnectStyle;
using namespace onboarding_connect;

const QString kTag = QStringLiteral("OnboardingConnectionPlanPage");
const QString kConnectFailed = QStringLiteral("Couldn't connect. Try again.");
const QString kBilling = QStringLiteral("billing");

} // namespace

OnboardingConnectionPlanPage::OnboardingConnectionPlanPage(QString routePath, QWidget *parent)
    : QWidget(parent), m_planApi(this)
{
    setObjectName(QStringLiteral("onboardingConnectionPlanPage"));
    // The frame must be assigned before start is called and before lifecycle events are handled,
    // since both bootstrap and refreshPlan use m_frame.
    m_frame = new OnboardingPlanFrame(this, std::move(routePath),
                                      {kTag, [this] { rebuild(); }, [this] { return bootstrap(); }},
                                      {.showSkip = false,
                                       .look = OnboardingLook::connect,
                                       .redrawOnThemeChange = false,
                                       .firstReadQueued = false,
                                       .returnWhileHidden = true});
    setLifecycle(nullptr);
    m_frame->start();
}

void OnboardingConnectionPlanPage::setClock(PollClock &clock) { m_frame->setClock(clock); }

void OnboardingConnectionPlanPage::setLifecycle(AppLifecycle *lifecycle) { m_lifecycle.use(lifecycle); }

// Coming back to the app reads the plan again, which picks up connections made elsewhere in the
// meantime.
void OnboardingConnectionPlanPage::onLifecycle(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed)
        runDetached(refreshPlan(), this, kTag);
}

bool OnboardingConnectionPlanPage::isLoading() const { return m_frame->isLoading(); }

bool OnboardingConnectionPlanPage::isConfirmed() const { return m_frame->isDone(); }

bool OnboardingConnectionPlanPage::isSubmitting() const { return m_frame->isWriting(); }

bool OnboardingConnectionPlanPage::actsAsWalkerStep() const { return m_frame->actsAsWalkerStep(); }

QVariantAnimation *OnboardingConnectionPlanPage::shimmerAnimation() const { return m_frame->shimmer(); }

OnboardingChromeShell *OnboardingConnectionPlanPage::shell() const { return m_frame->shell(); }

bool OnboardingConnectionPlanPage::isBillingProvider(const QString &provider)
{
    return provider == QLatin1String("zoho_books") || provider == QLatin1String("razorpay");
}

// The explicit category wins; otherwise it is cut from the key, so "assisted:pos" gives "pos". A
// key without the prefix gives nullopt, which means the row is not an assisted one.
std::optional<QString> OnboardingConnectionPlanPage::assistedCategoryOf(const ConnectionPlanRow &row)
{
    if (row.assistedCategory)
        return row.assistedCategory;
    const QString prefix = QStringLiteral("assisted:");
    if (row.provider.startsWith(prefix))
        return row.provider.mid(prefix.size());
    return std::nullopt;
}

// Counts distinct goals. Rows for goals a, b and b, c plus a no-connection entry for c give 3, not
// 5.
int OnboardingConnectionPlanPage::goalCount(const ConnectionPlanResponse &plan)
{
    QSet<QString> ids;
    for (const QList<ConnectionPlanRow> *bucket : {&plan.connected, &plan.needed, &plan.optional}) {
        for (const ConnectionPlanRow &row : *bucket) {
            for (const QString &id : row.forGoalIds)
                ids.insert(id);
        }
    }
    for (const NoConnectionNeededEntry &entry : plan.noConnectionNeeded)
        ids.insert(entry.goalId);
    return int(ids.size());
}

QCoro::Task<void> OnboardingConnectionPlanPage::bootstrap()
{
    QPointer<OnboardingConnectionPlanPage> self(this);
    // Cleared on each load, so that a retry does not keep showing the result of an earlier one.
    m_noGoals = false;
    m_frame->beginLoad();
    std::exception_ptr failure;
    ConnectionPlanResponse plan;
    QList<Goal> goals;
    // Both start together; the page waits for both.
    auto planTask = m_planApi.getConnectionPlan();
    auto goalsTask = GoalService::listGoals(this);
    try {
        plan = co_await std::move(planTask);
    } catch (...) {
        failure = std::current_exception();
    }
    // The goals are awaited even when the plan has failed, and the plan's failure is the one kept.
    // Otherwise a goals error could hide the no-goals case, which is told apart below.
    try {
        goals = co_await std::move(goalsTask);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // Rethrown only to sort it by type. Having no goals is a state of the page and not an
        // error, so the failure is cleared and the frame finishes as after a successful load.
        try {
            std::rethrow_exception(failure);
        } catch (const ConnectionPlanNoGoalsException &) {
            m_noGoals = true;
            failure = nullptr;
        } catch (...) {
            // Any other failure offers "Try again".
        }
    } else {
        // Plan and goal names are replaced together, and only when both reads succeeded.
        m_plan = plan;
        m_goalNames.clear();
        for (const Goal &goal : std::as_const(goals))
            m_goalNames.insert(goal.id, goal.name);
    }
    m_frame->finishLoad(failure);
}

// A quiet re-read: it does not put the frame into loading, and it leaves the goal names as they
// are. During a full load it returns at once, as that load brings the plan anyway.
QCoro::Task<void> OnboardingConnectionPlanPage::refreshPlan()
{
    if (m_frame->isLoading())
        co_return;
    QPointer<OnboardingConnectionPlanPage> self(this);
    try {
        auto fetch = m_planApi.getConnectionPlan();
        const ConnectionPlanResponse plan = co_await std::move(fetch);
        if (!self)
            co_return;
        m_plan = plan;
    } catch (const ConnectionPlanNoGoalsException &) {
        if (!self)
            co_return;
        m_noGoals = true;
    } catch (const std::exception &) {
        // Any other failure keeps the plan already on screen.
        co_return;
    }
    rebuild();
}

// Takes the row by value, because a refresh during the wait may replace the plan it came from.
// Only one sign-in runs at a time; a call during another returns without effect.
QCoro::Task<void> OnboardingConnectionPlanPage::handleConnect(ConnectionPlanRow row)
{
    if (m_connecting)
        co_return;
    if (row.setupRoute) {
        auto setup = handleSetupRoute(row);
        co_await std::move(setup);
        co_return;
    }
    QPointer<OnboardingConnectionPlanPage> self(this);
    // A row may be connected through another provider and product. m_connecting still holds the
    // row's own key, not the one used for the sign-in.
    const QString provider = row.connectVia ? row.connectVia->provider : row.provider;
    const std::optional<QString> product =
        row.connectVia ? std::optional<QString>(row.connectVia->product) : std::nullopt;
    m_connecting = row.provider;
    rebuild();
    QMap<QString, QString> result;
    try {
        auto connect = OAuthConnectionService::connect(provider, product, this);
        result = co_await std::move(connect);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_connecting.reset();
        rebuild();
        if (!isCancel(QString::fromUtf8(e.what())))
            snack(kConnectFailed);
        co_return;
    }
    if (!self)
        co_return;
    m_connecting.reset();
    rebuild();
    // A sign-in can also fail without throwing. A missing status counts as failure too, since
    // value() then returns an empty string. The plan is read again either way.
    if (result.value(QStringLiteral("status")) != QLatin1String("success")) {
        const QString message = result.value(QStringLiteral("message"));
        snack(message.isEmpty() ? kConnectFailed : message);
    }
    auto refresh = refreshPlan();
    co_await std::move(refresh);
}

// Whatever the setup page's outcome, the plan is read again once the wait ends, so the server
// decides whether the row now counts as connected.
QCoro::Task<void> OnboardingConnectionPlanPage::handleSetupRoute(ConnectionPlanRow row)
{
    if (row.provider != QLatin1String("app_store_connect") && row.provider != QLatin1String("google_play_console"))
        co_return;
    std::optional<ConnectorSetupTarget> target = connectorSetupTargetFor(row.provider, std::nullopt);
    if (!target)
        co_return;
    QPointer<OnboardingConnectionPlanPage> self(this);
    auto open = openConnectorSetupPage(this, std::move(*target));
    co_await std::move(open);
    if (!self)
        co_return;
    auto refresh = refreshPlan();
    co_await std::move(refresh);
}

// Searches only the needed and optional rows, so a provider that is already connected, or not in
// the plan, changes nothing.
void OnboardingConnectionPlanPage::handleBillingConnect(const QString &provider)
{
    if (!m_plan)
        return;
    for (const QList<ConnectionPlanRow> *bucket : {&m_plan->needed, &m_plan->optional}) {
        for (const ConnectionPlanRow &row : *bucket) {
            if (row.provider == provider) {
                // The choice stays even when the connect fails or is cancelled.
                m_billingChoice = provider;
                rebuild();
                runDetached(handleConnect(row), this, kTag);
                return;
            }
        }
    }
}

QCoro::Task<void> OnboardingConnectionPlanPage::handleAssistedRequest(ConnectionPlanRow row)
{
    const std::optional<QString> category = assistedCategoryOf(row);
    if (!category)
        co_return;
    QPointer<OnboardingConnectionPlanPage> self(this);
    // Shown as requested before the server answers, and taken back if the call fails. On success
    // nothing is left to do.
    m_requested.insert(*category);
    rebuild();
    try {
        auto request = m_planApi.requestAssisted(*category);
        co_await std::move(request);
    } catch (const std::exception &) {
        // Not "On it." for a request that never arrived.
        if (!self)
            co_return;
        m_requested.remove(*category);
        rebuild();
        snack(QStringLiteral("Couldn't send the request. Try again."));
    }
}

// Does nothing without a plan, during a write or once done, so a second press cannot send the
// answer twice.
QCoro::Task<void> OnboardingConnectionPlanPage::onContinue()
{
    if (m_frame->isWriting() || m_frame->isDone() || !m_plan)
        co_return;
    QPointer<OnboardingConnectionPlanPage> self(this);
    QSet<QString> connected;
    for (const ConnectionPlanRow &row : std::as_const(m_plan->connected))
        connected.insert(row.provider);
    ConnectionPlanAck ack;
    for (const QList<ConnectionPlanRow> *bucket : {&m_plan->needed, &m_plan->optional}) {
        for (const ConnectionPlanRow &row : *bucket) {
            // With twitter connected, and twitter, razorpay and zoho_crm in the other two lists,
            // only razorpay and zoho_crm are reported as skipped.
            if (!connected.contains(row.provider))
                ack.skippedProviders.append(row.provider);
        }
    }
    // Sent apart from the skipped list: a billing provider that was chosen but not connected
    // appears in both.
    if (m_billingChoice)
        ack.choices.insert(kBilling, *m_billingChoice);
    m_frame->beginWrite();
    rebuild();
    // Carries the outcome out of the try block, so that success and failure share the page check
    // and finishWrite below.
    bool sent = false;
    try {
        auto send = m_planApi.ackConnectionPlan(ack);
        co_await std::move(send);
        sent = true;
    } catch (const std::exception &) {
        // Told below, while the page is still there.
    }
    if (!self)
        co_return;
    m_frame->finishWrite(sent);
    if (!sent)
        snack(QStringLiteral("Something went wrong. You can try again or come back later."));
}

} // namespace solmek
