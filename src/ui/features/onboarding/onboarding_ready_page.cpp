/*
 * Shows the closing screen of the vertical onboarding and sends the user on to a route chosen from
 * their answers. `bind` looks up the provider, after construction and again at each show until one
 * is found, and from then on `sync` refreshes the text and button label whenever the provider
 * reports a change. The button completes the onboarding, marks the intro where the hand-off asks
 * for it, then navigates; Back steps the provider back first. Both are coroutines that can outlive
 * the page, so they check a guarded pointer after each wait.
 */
#include "features/onboarding/onboarding_ready_page.h"

#include "features/onboarding/onboarding_prototype_parts.h"
#include "features/onboarding/onboarding_prototype_style.h"
#include "kit/elegant_button_clean.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/records/onboarding_walker_api.h"
#include "shell/onboarding_chrome_shell.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingPrototypeStyle;

const QString kTag = QStringLiteral("OnboardingReadyPage");

} // namespace

// Picks route, label, body and the intro mark together, so the words on screen match where the
// button leads. Both tests must hold: `political` with role `politician` goes to the walker, while
// `political` with another role, or with none chosen, gets the general hand-off.
OnboardingReadyPage::Handoff OnboardingReadyPage::handoffFor(const VerticalOnboardingState &state)
{
    if (state.verticalId == QStringLiteral("political") &&
        state.selections.value(QStringLiteral("role")) == QLatin1String("politician"))
        return {QStringLiteral("/onboarding/walker"), QStringLiteral("Start your background setup"),
                QStringLiteral("We'll walk through what we've found. Confirm or correct as we go. Should take a "
                               "couple of minutes."),
                true};
    return {QStringLiteral("/landing/stub"), QStringLiteral("Complete onboarding"),
            QStringLiteral("We're setting up your workspace based on your selections."), false};
}

OnboardingReadyPage::OnboardingReadyPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingReadyPage"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(prototypeLabel(QStringLiteral("Your onboarding is starting now"), AppTheme::displaySmall(),
                                     prototypePrimary(), content));
    column->addSpacing(AppTheme::space16);
    // No provider is bound yet, so the text and the label start from a default state; `sync`
    // replaces them once there is one.
    m_body = prototypeLabel(handoffFor({}).body, AppTheme::bodyMedium(), prototypeSecondary(), content);
    column->addWidget(m_body);
    column->addSpacing(Style::gap40);
    m_button = new CleanButton(
        handoffFor({}).label, [this] { runDetached(onButton(), this, kTag); }, CleanButtonVariant::primary, content);
    column->addWidget(m_button, 0, Qt::AlignHCenter);

    OnboardingChromeShell::Inputs chrome;
    chrome.child = new PrototypeColumn(content, Style::readyMaxWidth);
    chrome.showBack = true;
    chrome.onBack = [this] { runDetached(onBack(), this, kTag); };
    chrome.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(chrome), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    // Queued, so it runs only when control is back in the event loop, by when the creator has had
    // the chance to place the page in its window. Qt drops the call if the page is destroyed
    // before that.
    QMetaObject::invokeMethod(
        this, [this] { bind(); }, Qt::QueuedConnection);
}

void OnboardingReadyPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    bind();
}

void OnboardingReadyPage::bind()
{
    // Makes repeated calls harmless: `changed` is connected once, not again at every show.
    if (m_provider)
        return;
    m_provider = verticalOnboardingOf(this);
    if (!m_provider)
        return;
    connect(m_provider, &VerticalOnboardingProvider::changed, this, &OnboardingReadyPage::sync);
    sync();
}

void OnboardingReadyPage::sync()
{
    const Handoff handoff = handoffFor(m_provider ? m_provider->state() : VerticalOnboardingState{});
    m_body->setText(handoff.body);
    m_button->setText(handoff.label);
}

QCoro::Task<void> OnboardingReadyPage::onButton()
{
    // A second press while the first is still waiting does nothing, and neither does a press
    // before a provider is bound.
    if (m_busy || !m_provider)
        co_return;
    // Turns null when the page is destroyed during a wait. After each `co_await` it has to be
    // tested before any member is touched.
    QPointer<OnboardingReadyPage> self(this);
    QPointer<VerticalOnboardingProvider> provider = m_provider;
    m_busy = true;
    // The hand-off is read before completing: completing notifies, and the state it is read from
    // must be the one the user saw.
    const Handoff handoff = handoffFor(provider->state());
    try {
        auto done = provider->complete();
        co_await std::move(done);
    } catch (const std::exception &e) {
        // The stamp is a convenience of this prototype; the hand-off goes on without it.
        qDebug().noquote() << QStringLiteral("[OnboardingReadyPage] complete failed: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (handoff.marksIntroComplete) {
        try {
            OnboardingWalkerApi api(this);
            auto mark = api.markIntroComplete();
            co_await std::move(mark);
        } catch (...) {
            // The walker reads the state itself; a failed mark does not hold the user here.
        }
    }
    // Tested again because marking the intro was another wait in which the page may have gone.
    if (!self)
        co_return;
    // Cleared before navigating, so the button works again if this page stays alive and is shown
    // later.
    m_busy = false;
    // A user who left the page during the waits is not pulled away from where they are now.
    if (isVisible())
        RoleBasedNavigation::go(this, handoff.route);
}

QCoro::Task<void> OnboardingReadyPage::onBack()
{
    if (!m_provider)
        co_return;
    QPointer<OnboardingReadyPage> self(this);
    auto back = m_provider->goBack();
    // The provider finishes its step back before the route changes, so the page that opens does
    // not start from the old step.
    co_await std::move(back);
    if (self && self->isVisible())
        RoleBasedNavigation::go(this, QStringLiteral("/onboarding/vertical"));
}

} // namespace solmek
