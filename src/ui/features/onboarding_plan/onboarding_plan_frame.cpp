#include "features/onboarding_plan/onboarding_plan_frame.h"

#include "features/onboarding/api.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "platform/poll_clock.h"
#include "shell/onboarding_chrome_shell.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
const QString kTag = QStringLiteral("OnboardingPlanFrame");
const QString kWalker = QStringLiteral("/onboarding/walker");

// The scroll area sizes its widget by height-for-width at the viewport's width.
using PlanScrollBody = plan_parts::LayoutHinted<QWidget>;

} // namespace

OnboardingPlanFrame::OnboardingPlanFrame(QString routePath, QWidget *parent, bool showSkip)
    : QWidget(parent), m_routePath(std::move(routePath)), m_walkerApi(this)
{
    m_shimmer = new QVariantAnimation(this);
    m_shimmer->setDuration(Style::shimmerMs);
    m_shimmer->setStartValue(0.0);
    m_shimmer->setEndValue(1.0);
    m_shimmer->setEasingCurve(QEasingCurve::InOutQuad);
    m_shimmer->setLoopCount(-1);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("planScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *outer = new PlanScrollBody;
    outer->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(outer);
    centre->setContentsMargins(0, 0, 0, 0);
    m_content = new plan_parts::LayoutHinted<QWidget>;
    m_content->setObjectName(QStringLiteral("planContent"));
    m_content->setMaximumWidth(Style::maxContentWidth);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(Style::padH, Style::padV, Style::padH, Style::padV);
    m_column->setSpacing(0);
    centre->addStretch(0);
    centre->addWidget(m_content, 1);
    centre->addStretch(0);
    m_scroll->setWidget(outer);

    OnboardingChromeShell::Inputs inputs;
    inputs.child = m_scroll;
    inputs.progressStrip = new OnboardingProgressStrip(std::nullopt);
    inputs.showBack = actsAsWalkerStep();
    if (actsAsWalkerStep())
        inputs.onBack = [this] { runDetached(goBack(), this, kTag); };
    inputs.showSkip = showSkip;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

OnboardingPlanFrame::~OnboardingPlanFrame() { m_pause.reset(); }

PollClock &OnboardingPlanFrame::clock() const { return m_clock ? *m_clock : PollClock::system(); }

void OnboardingPlanFrame::clear()
{
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void OnboardingPlanFrame::setShimmerWanted(bool wanted)
{
    m_shimmerWanted = wanted;
    syncShimmer();
}

void OnboardingPlanFrame::syncShimmer()
{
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

void OnboardingPlanFrame::returnToWalkerSoon()
{
    if (!actsAsWalkerStep())
        return;
    QPointer<OnboardingPlanFrame> self(this);
    m_pause = clock().every(Style::walkerPauseMs, this, [self] {
        if (!self)
            return;
        // One shot: the handle goes after its first tick.
        QObject *handle = self->m_pause.release();
        if (handle)
            handle->deleteLater();
        if (self->isVisible())
            RoleBasedNavigation::go(self, kWalker);
    });
}

QCoro::Task<void> OnboardingPlanFrame::goBack()
{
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
