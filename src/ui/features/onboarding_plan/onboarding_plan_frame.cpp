/*
 * Holds the loading, writing and done state of an onboarding page and calls the page's rebuild
 * hook when a load begins or ends and when a write ends. start() draws the page and sets off its
 * first read through the bootstrap hook, which reports back through beginLoad() and finishLoad().
 * A write that succeeds starts a pause and then navigates to the walker, as the back button does
 * without the pause. The skeleton's shimmer depends on two things, what the page asked for and
 * whether the frame is shown.
 */
#include "features/onboarding_plan/onboarding_plan_frame.h"

#include "features/onboarding/api.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "shell/onboarding_chrome_shell.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QVBoxLayout>
#include <QVariantAnimation>

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
const QString kTag = QStringLiteral("OnboardingPlanFrame");
const QString kWalker = QStringLiteral("/onboarding/walker");

// How a notice sits in each look: its padding, the gap between its lines, and with an action
// (the load error) the gap between the lines and the gap above the button.
struct NoticeLook {
    int padding;
    int spacing;
    int actionSpacing;
    int actionGap;
};

NoticeLook noticeLook(OnboardingLook look)
{
    if (look == OnboardingLook::plan)
        return {Style::approvedPadding, AppTheme::space8, AppTheme::space8, AppTheme::space8};
    return {AppTheme::space16, AppTheme::space8, AppTheme::space12, 0};
}

} // namespace

OnboardingPlanFrame::OnboardingPlanFrame(QWidget *page, QString routePath, OnboardingPlanPageHooks hooks,
                                         OnboardingPlanFrameOptions options)
    : QWidget(page),
      m_page(page),
      m_routePath(std::move(routePath)),
      m_hooks(std::move(hooks)),
      m_options(options),
      m_walkerApi(this)
{
    const bool plan = m_options.look == OnboardingLook::plan;
    m_shimmer = new QVariantAnimation(this);
    m_shimmer->setDuration(plan ? Style::shimmerMs : Style::connectShimmerMs);
    m_shimmer->setStartValue(0.0);
    m_shimmer->setEndValue(1.0);
    // Without a curve the animation stays linear, which is the even sweep of the connect look.
    if (plan)
        m_shimmer->setEasingCurve(QEasingCurve::InOutQuad);
    m_shimmer->setLoopCount(-1);

    m_body = new OnboardingPageBody(m_options.look);
    OnboardingChromeShell::Inputs inputs;
    inputs.child = m_body;
    inputs.progressStrip = new OnboardingProgressStrip(std::nullopt);
    inputs.showBack = actsAsWalkerStep();
    if (actsAsWalkerStep())
        inputs.onBack = [this] { runDetached(goBack(), this, kTag); };
    inputs.showSkip = m_options.showSkip;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    // A widget takes a single layout, so `page` must arrive without one. The frame is its child,
    // which keeps m_page valid for the frame's life.
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(this);
}

OnboardingPlanFrame::~OnboardingPlanFrame() { m_pause.stop(); }

// The constructor calls no hook, so the page can finish its own members before this. m_loading
// begins true, so the first rebuild already draws the loading state. Call it once: a second call
// would connect the theme signal again and redraw twice for each change.
void OnboardingPlanFrame::start()
{
    m_hooks.rebuild();
    if (m_options.redrawOnThemeChange)
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, m_page, [this] { m_hooks.rebuild(); });
    if (m_options.firstReadQueued)
        QMetaObject::invokeMethod(
            m_page, [this] { reload(); }, Qt::QueuedConnection);
    else
        reload();
}

void OnboardingPlanFrame::reload() { runDetached(m_hooks.bootstrap(), m_page, m_hooks.tag); }

// Clears the old error before the rebuild, so the page draws as loading and not as failed.
// Example: read 1 is out when "Try again" starts read 2; when answer 1 comes in, isNewestLoad(1)
// is false and the page can drop it.
int OnboardingPlanFrame::beginLoad()
{
    m_loading = true;
    m_loadError = nullptr;
    m_hooks.rebuild();
    return ++m_loadSeq;
}

// Takes no read number, so the caller has to ask isNewestLoad() first; an outdated answer passed
// in here would end the loading state of the newer read.
void OnboardingPlanFrame::finishLoad(std::exception_ptr failure)
{
    m_loading = false;
    m_loadError = failure;
    m_hooks.rebuild();
}

void OnboardingPlanFrame::finishWrite(bool done)
{
    m_writing = false;
    // Done stays done: a failed write leaves standing what an earlier write or a read has found.
    m_done = m_done || done;
    m_hooks.rebuild();
    // Started after the rebuild, so the page shows its finished state during the pause.
    if (done)
        returnToWalkerSoon();
}

void OnboardingPlanFrame::setShimmerWanted(bool wanted)
{
    m_shimmerWanted = wanted;
    syncShimmer();
}

void OnboardingPlanFrame::syncShimmer()
{
    // Qt has already updated isVisible() when the show and hide events arrive, so both handlers
    // can simply ask again here.
    const bool run = m_shimmerWanted && isVisible();
    if (run && m_shimmer->state() != QAbstractAnimation::Running)
        m_shimmer->start();
    else if (!run && m_shimmer->state() == QAbstractAnimation::Running)
        m_shimmer->stop();
}

void OnboardingPlanFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncShimmer();
}

void OnboardingPlanFrame::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    syncShimmer();
}

QWidget *OnboardingPlanFrame::notice(const OnboardingNotice &notice, QWidget *action) const
{
    const NoticeLook look = noticeLook(m_options.look);
    QWidget *box = m_options.look == OnboardingLook::plan ? new plan_parts::LayoutHinted<QWidget> : new QWidget;
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(action ? look.actionSpacing : look.spacing);
    inner->addWidget(plan_parts::plain(notice.title, notice.titleStyle));
    inner->addWidget(plan_parts::plain(notice.text, AppTheme::bodySmall(), AppTheme::txtSecondary));
    if (action) {
        if (look.actionGap > 0)
            inner->addSpacing(look.actionGap);
        inner->addWidget(action, 0, Qt::AlignLeft);
    }
    auto *card = new ElegantCard(box, QMargins(look.padding, look.padding, look.padding, look.padding));
    if (notice.accent)
        card->setAccentColor(AppTheme::accent());
    card->setObjectName(notice.name);
    return card;
}

QWidget *OnboardingPlanFrame::loadErrorCard(const QString &title, const LoadError &look)
{
    const OnboardingNotice notice{title, QStringLiteral("Check your connection and try again."), look.name,
                                  look.titleStyle, look.accent};
    auto *retry = new PrimaryButton(QStringLiteral("Try again"), [this] { reload(); });
    retry->setObjectName(QStringLiteral("retryButton"));
    return this->notice(notice, retry);
}

void OnboardingPlanFrame::returnToWalkerSoon()
{
    if (!actsAsWalkerStep())
        return;
    QPointer<OnboardingPlanFrame> self(this);
    const bool whileHidden = m_options.returnWhileHidden;
    m_pause.start(Style::walkerPauseMs, [self, whileHidden] {
        // Visibility is judged when the pause ends, not when it starts, so a user who has left the
        // page meanwhile is not pulled to the walker unless the options say so.
        if (self && (whileHidden || self->isVisible()))
            RoleBasedNavigation::go(self, kWalker);
    });
}

QCoro::Task<void> OnboardingPlanFrame::goBack()
{
    // The frame may be destroyed while the request is out, so after the await it is reached
    // through this pointer alone.
    QPointer<OnboardingPlanFrame> self(this);
    try {
        auto back = m_walkerApi.goBack();
        co_await std::move(back);
    } catch (const std::exception &) {
        // The walker reads the state again either way.
    }
    if (self)
        RoleBasedNavigation::go(self, kWalker);
}

} // namespace solmek
