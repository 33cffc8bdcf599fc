/*
 * Offers a small menu for leaving onboarding, either just for now or for good. Leaving for now
 * goes straight home, while the other choices first report a reason through the repository and go
 * home once that succeeds. A busy flag allows one report at a time, and guarded pointers cover the
 * button being destroyed while the menu or the request is still open.
 */
#include "shell/onboarding_skip_action.h"

#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "platform/router/url_router.h"
#include "services/records/onboarding_repository.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QPointer>

#include <exception>

namespace solmek {

namespace {
constexpr int kIcon = 18;
const QString kSkipNow = QStringLiteral("skip_now");
const QString kDontShow = QStringLiteral("dont_show");
const QString kFinished = QStringLiteral("finished");
} // namespace

OnboardingSkipAction::OnboardingSkipAction(QWidget *parent)
    : GlyphButton(Glyph::moreHorizontal, QStringLiteral("Onboarding options"), parent)
{
    setObjectName(QStringLiteral("onboardingSkipAction"));
    setGlyphSize(kIcon);
    setColorToken(&AppTheme::txtSecondary);
    connect(this, &QAbstractButton::clicked, this, &OnboardingSkipAction::openMenu);
}

// Also tells choose() which values need a request: "skip_now" and unknown or empty values give an
// empty string, "dont_show" gives "user_skipped".
QString OnboardingSkipAction::reasonFor(const QString &value)
{
    if (value == kDontShow)
        return QStringLiteral("user_skipped");
    if (value == kFinished)
        return QStringLiteral("user_already_done");
    return {};
}

void OnboardingSkipAction::openMenu()
{
    auto item = [](const QString &value, const QString &label, char32_t glyph) {
        ElegantPopupItem entry;
        entry.value = value;
        entry.label = label;
        entry.icon = glyph;
        return entry;
    };
    const QList<ElegantPopupItem> items{
        item(kSkipNow, QStringLiteral("Skip for now"), Glyph::skipForward),
        item(kDontShow, QStringLiteral("Don't show again"), Glyph::eyeOff),
        item(kFinished, QStringLiteral("I finished this already"), Glyph::checkCircle),
    };
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    showElegantPopup(
        this, items,
        [guard = QPointer<OnboardingSkipAction>(this)](const QVariant &value) {
            if (guard)
                guard->choose(value.toString());
        },
        options);
}

void OnboardingSkipAction::choose(const QString &value)
{
    // Nothing is recorded for this choice, so it neither needs a reason nor touches the busy flag.
    if (value == kSkipNow) {
        goHome();
        return;
    }
    const QString reason = reasonFor(value);
    if (reason.isEmpty() || m_busy)
        return;
    // Set before the task starts, so a further choice arriving during the request is dropped even
    // if it comes from a menu already open.
    m_busy = true;
    setEnabled(false);
    runDetached(complete(reason), this, QStringLiteral("OnboardingSkipAction"));
}

// The reason is taken by value because the coroutine outlives choose() and its local string.
QCoro::Task<void> OnboardingSkipAction::complete(QString reason)
{
    // The button may be destroyed during the await. After it, members may be touched only once the
    // guard has been checked.
    QPointer<OnboardingSkipAction> guard(this);
    bool done = false;
    try {
        auto completing = OnboardingRepository::completeOnboarding(reason);
        const OnboardingStatus status = co_await std::move(completing);
        Q_UNUSED(status)
        done = true;
    } catch (const std::exception &) {
        done = false;
    }
    // A refusal is told even when the action has gone meanwhile (a null context: the main window).
    if (!done)
        showError(guard.data(), QStringLiteral("Could not update onboarding. Please try again."));
    if (!guard)
        co_return;
    // A hidden button means the user has already gone elsewhere, so they aren't pulled to the home
    // page.
    if (done) {
        // Busy stays set: the page is left.
        if (isVisible())
            goHome();
        co_return;
    }
    // Reached only after a failure, with the button still alive; it becomes usable again for
    // another try.
    m_busy = false;
    setEnabled(true);
}

// Without a router for this widget nothing happens.
void OnboardingSkipAction::goHome()
{
    if (UrlRouter *router = UrlRouter::of(this))
        router->go(RoleBasedNavigation::homeForBreakpoint(this));
}

} // namespace solmek
