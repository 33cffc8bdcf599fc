/*
 * Shows proposed goals to pick from, lets the user add goals of their own, and commits the picks
 * to the walker. bootstrap() loads the lists; while the server is still personalising them,
 * scheduleNextPersonalize() and refetchPersonalized() take turns up to a limit. onContinue() sends
 * the commit and, after a timeout, startCommitPolling() and pollCommit() follow the walker's state
 * instead. Both loops run on the page's clock, each with its own timer handle. rebuild() redraws
 * the view from the members, so handlers change state first and redraw after.
 */
#include "features/onboarding_plan/onboarding_goals_page.h"

#include "features/onboarding_plan/onboarding_goals_views.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_proposal_style.h"
#include "platform/poll_clock.h"
#include "services/http/dio_exception.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace solmek {

namespace {

using namespace onboarding_goals;
const QString kTag = QStringLiteral("OnboardingGoalsPage");
const QString kModule = QStringLiteral("goal-proposal");
const QString kSubstep = QStringLiteral("pick");

bool isTimeout(const DioException &e)
{
    // A connection timeout is treated like the other two: onContinue() starts polling instead of
    // reporting a failure.
    return e.type() == DioExceptionType::connectionTimeout || e.type() == DioExceptionType::sendTimeout ||
           e.type() == DioExceptionType::receiveTimeout;
}

// A one-shot run on the periodic clock: the first tick runs it, later ones (until the handle
// goes) do nothing.
std::unique_ptr<QObject> once(PollClock &clock, int ms, QObject *context, std::function<void()> run)
{
    auto fired = std::make_shared<bool>(false);
    return clock.every(ms, context, [fired, run = std::move(run)] {
        if (*fired)
            return;
        *fired = true;
        run();
    });
}

// Drops a timer handle without deleting it inside its own tick.
void drop(std::unique_ptr<QObject> &handle)
{
    // release() empties the handle at once, so the caller can store a new timer in it and a second
    // drop() does nothing. The old object lives until control is back in the event loop.
    if (QObject *h = handle.release())
        h->deleteLater();
}

} // namespace

OnboardingGoalsPage::OnboardingGoalsPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingGoalsPage"));
    m_frame = ProposalPageFrame::mount(this, m_api, true);
    rebuild();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { rebuild(); });
    QMetaObject::invokeMethod(
        this, [this] { runDetached(bootstrap(), this, kTag); }, Qt::QueuedConnection);
}

OnboardingGoalsPage::~OnboardingGoalsPage()
{
    // The callbacks hold this, so both timers go first, while the other members still exist.
    m_personalizeTimer.reset();
    m_commitPoll.reset();
}

void OnboardingGoalsPage::setClock(PollClock &clock) { m_clock = &clock; }

void OnboardingGoalsPage::setCommitTimeouts(std::chrono::milliseconds send, std::chrono::milliseconds receive)
{
    m_sendTimeout = send;
    m_receiveTimeout = receive;
}

PollClock &OnboardingGoalsPage::clock() const { return m_clock ? *m_clock : PollClock::system(); }

bool OnboardingGoalsPage::canContinue() const { return !m_submitting && !m_loading && totalSelected() >= 1; }

bool OnboardingGoalsPage::withinPersonalizeBudget() const
{
    if (!m_clockStartMs)
        return false;
    // A start in the future counts as within.
    return clock().nowMs() - *m_clockStartMs < personalizeWindowMs;
}

void OnboardingGoalsPage::snack(const QString &text) const
{
    if (isVisible())
        plan_parts::snack(text);
}

QCoro::Task<void> OnboardingGoalsPage::bootstrap()
{
    QPointer<OnboardingGoalsPage> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    try {
        auto start = proposal_parts::readOwnSubstep(m_api, this, kModule);
        const std::optional<proposal_parts::OwnSubstep> own = co_await std::move(start);
        if (!self || !own)
            co_return;
        const GoalsConfig config = GoalsConfig::fromJson(own->config);
        m_title = config.title;
        m_groups = config.groups;
        m_ungrouped = config.ungrouped;
        m_allowCustom = config.allowCustom;
        m_frame->setProgress(own->progress);
        m_loading = false;
        m_crafting = false;
        // Custom goals, folded sections and the interacted mark survive a Retry.
        m_selected = defaultSelection(m_groups, m_ungrouped);
        if (config.generationStartedAtMs)
            m_generationStartMs = config.generationStartedAtMs;
        if (config.personalizing) {
            // Set once, from the server's start time if there is one and otherwise from now, so a
            // Retry does not open a new window. With a start 5 s ago, 5 s of the window are
            // already used.
            if (!m_clockStartMs)
                m_clockStartMs = m_generationStartMs.value_or(clock().nowMs());
            m_refetchCount = 0;
            m_personalizeTimer.reset();
            // Inside the window the waiting view is shown; past it the loaded lists appear at once
            // as starting points. The refetches are scheduled either way.
            m_crafting = withinPersonalizeBudget();
            m_startingPoints = !m_crafting;
            scheduleNextPersonalize();
        }
        rebuild();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = QString::fromUtf8(e.what());
        m_loading = false;
        rebuild();
    }
}

void OnboardingGoalsPage::scheduleNextPersonalize()
{
    // refetchPersonalized() raises the count for failed reads too, so a server that keeps failing
    // is also left alone after refetchLimit tries.
    if (m_refetchCount >= refetchLimit)
        return;
    m_personalizeTimer.reset();
    const auto run = [this] {
        // The handle is emptied before the read starts, since the refetch can schedule the next
        // timer, and resetting a live handle there would delete this one inside its own tick.
        drop(m_personalizeTimer);
        runDetached(refetchPersonalized(), this, kTag);
    };
    // Refetches use the fast interval inside the window and the slow one after it. The first call
    // past the window also swaps a visible waiting view for the starting points.
    if (withinPersonalizeBudget()) {
        m_personalizeTimer = once(clock(), fastRefetchMs, this, run);
        return;
    }
    if (isVisible() && m_crafting) {
        m_crafting = false;
        m_startingPoints = true;
        rebuild();
    }
    m_personalizeTimer = once(clock(), slowRefetchMs, this, run);
}

QCoro::Task<void> OnboardingGoalsPage::refetchPersonalized()
{
    // A commit in flight ends the polling: its result must not replace the lists.
    if (!isVisible() || m_submitting)
        co_return;
    QPointer<OnboardingGoalsPage> self(this);
    ++m_refetchCount;
    try {
        auto read = m_api.getState();
        const WalkerState state = co_await std::move(read);
        // Checked again because a commit may have started while the read was out.
        if (!self || m_submitting)
            co_return;
        const QJsonObject raw = state.currentSubstep ? state.currentSubstep->config : QJsonObject();
        // The server repeats the answer type in this substep's config; without it polling ends.
        if (raw.value(QLatin1String("answerType")).toString() != kModule)
            co_return;
        const GoalsConfig config = GoalsConfig::fromJson(raw);
        if (config.personalizing) {
            scheduleNextPersonalize();
            co_return;
        }
        if (config.groups.isEmpty() && config.ungrouped.isEmpty()) {
            // Nothing came: polling ends, and a waiting view gives way to what is held.
            if (m_crafting) {
                m_crafting = false;
                m_startingPoints = false;
                rebuild();
            }
            co_return;
        }
        m_crafting = false;
        m_startingPoints = false;
        if (m_interacted) {
            // The user's picks stay until the fresh proposals are applied.
            m_freshGroups = config.groups;
            m_freshUngrouped = config.ungrouped;
            m_freshAvailable = true;
        } else {
            m_groups = config.groups;
            m_ungrouped = config.ungrouped;
            // Keys are built from positions, as in groupKey(g, i), so an old selection would tick
            // whichever goals now stand in those places. It is worked out anew together with the
            // lists.
            m_selected = defaultSelection(m_groups, m_ungrouped);
        }
        rebuild();
    } catch (const std::exception &) {
        if (!self)
            co_return;
        scheduleNextPersonalize();
    }
}

void OnboardingGoalsPage::applyFreshSuggestions()
{
    if (!m_freshGroups)
        return;
    m_groups = *m_freshGroups;
    m_ungrouped = m_freshUngrouped.value_or(QList<GoalProposalItem>());
    m_freshGroups.reset();
    m_freshUngrouped.reset();
    m_freshAvailable = false;
    m_startingPoints = false;
    // Picks among the old proposals give way to the new defaults; custom goals stay.
    m_selected = defaultSelection(m_groups, m_ungrouped);
    rebuild();
}

void OnboardingGoalsPage::markInteracted()
{
    // The mark is not cleared again. Once it is set, the waiting view no longer shows and fresh
    // lists are held until the user applies them.
    if (!m_interacted && isVisible())
        m_interacted = true;
}

void OnboardingGoalsPage::toggleKey(const QString &key)
{
    markInteracted();
    if (!m_selected.remove(key))
        m_selected.insert(key);
    rebuild();
}

void OnboardingGoalsPage::toggleGroup(const QString &subjectId)
{
    // Keyed by subject id and not by position, so a folded section stays folded when new lists
    // bring the same subject. Folding does not count as interaction.
    if (!m_collapsed.remove(subjectId))
        m_collapsed.insert(subjectId);
    rebuild();
}

void OnboardingGoalsPage::addCustomItem()
{
    markInteracted();
    const QString text = (m_customField ? m_customField->text() : m_customText).trimmed();
    if (text.isEmpty())
        return;
    // Titles are compared without regard to case: "  Grow sales " is refused when "Grow Sales" is
    // among the custom goals, the groups or the ungrouped proposals, ticked or not.
    const QString lower = text.toLower();
    const auto sameTitle = [&lower](const GoalProposalItem &p) { return p.title.toLower() == lower; };
    bool taken =
        std::any_of(m_custom.cbegin(), m_custom.cend(), [&lower](const QString &c) { return c.toLower() == lower; });
    for (const GoalGroup &group : std::as_const(m_groups))
        taken = taken || std::any_of(group.proposals.cbegin(), group.proposals.cend(), sameTitle);
    taken = taken || std::any_of(m_ungrouped.cbegin(), m_ungrouped.cend(), sameTitle);
    if (taken) {
        snack(QStringLiteral("You already have that one."));
        return;
    }
    m_custom.append(text);
    // Both copies are emptied, because rebuild() reads the field back into m_customText and would
    // carry the added text into the new field.
    m_customText.clear();
    if (m_customField)
        m_customField->clear();
    rebuild();
    if (m_customField)
        m_customField->setFocus();
}

void OnboardingGoalsPage::removeCustomItem(int index)
{
    markInteracted();
    if (index < 0 || index >= m_custom.size())
        return;
    m_custom.removeAt(index);
    rebuild();
}

QCoro::Task<void> OnboardingGoalsPage::onContinue()
{
    if (!canContinue())
        co_return;
    const QJsonObject body = commitBody(picks(m_groups, m_ungrouped, m_selected), m_custom);
    QPointer<OnboardingGoalsPage> self(this);
    // Bars a second commit through canContinue() and keeps a refetch from replacing the lists
    // while this one is out.
    m_submitting = true;
    m_waitingForCommit = false;
    rebuild();
    QJsonObject reply;
    // The handlers below set flags alone; members are touched further down, once self shows that
    // the page is still there.
    bool timedOut = false;
    bool failed = false;
    try {
        auto send = m_api.commitSubstepWithin(body, kModule, kSubstep, m_sendTimeout, m_receiveTimeout);
        reply = co_await std::move(send);
    } catch (const DioException &e) {
        // Told by the kind of failure, never by its text.
        timedOut = isTimeout(e);
        failed = !timedOut;
    } catch (const std::exception &) {
        failed = true;
    }
    if (!self)
        co_return;
    if (timedOut) {
        // The server may still be finishing the commit: follow the state, never send it again.
        m_waitingForCommit = true;
        rebuild();
        startCommitPolling();
        co_return;
    }
    if (failed) {
        m_submitting = false;
        m_waitingForCommit = false;
        rebuild();
        snack(QStringLiteral("Couldn't save your goals. Please try again."));
        co_return;
    }
    const QJsonValue warnings = reply.value(QLatin1String("warnings"));
    if (warnings.isArray() && !warnings.toArray().isEmpty()) {
        // The commit stands in spite of the warnings, so the page still moves on. One warning
        // gives the singular text, two or more the plural.
        snack(warnings.toArray().size() == 1
                  ? QStringLiteral("One suggestion could not be set up. The rest are in.")
                  : QStringLiteral("Some suggestions could not be set up. The rest are in."));
    }
    RoleBasedNavigation::go(this, proposal_parts::walkerRoute);
}

void OnboardingGoalsPage::startCommitPolling()
{
    stopCommitPolling();
    m_commitTicks = 0;
    m_commitPoll = clock().every(commitPollMs, this, [this] {
        // Counted even while a read is out, so the timer stops after commitPollLimit ticks however
        // slow the answers are.
        ++m_commitTicks;
        if (!isVisible()) {
            stopCommitPolling();
            return;
        }
        const bool last = m_commitTicks >= commitPollLimit;
        if (last)
            drop(m_commitPoll); // the read out now, or the one still out, decides
        // A read still out is not joined by another: the tick only counts.
        if (m_commitReadOut)
            return;
        runDetached(pollCommit(), this, kTag);
    });
}

void OnboardingGoalsPage::stopCommitPolling() { drop(m_commitPoll); }

QCoro::Task<void> OnboardingGoalsPage::pollCommit()
{
    QPointer<OnboardingGoalsPage> self(this);
    m_commitReadOut = true;
    std::optional<WalkerState> state;
    try {
        auto read = m_api.getState();
        state = co_await std::move(read);
    } catch (const std::exception &) {
        state.reset();
    }
    if (!self)
        co_return;
    m_commitReadOut = false;
    if (state) {
        const std::optional<WalkerCurrentSubstep> &current = state->currentSubstep;
        // The commit is through once the walker has moved off this step. goal-proposal with pick
        // means still waiting; no current substep, or another module or substep, means done.
        if (!current || current->moduleId != kModule || current->substepId != kSubstep) {
            stopCommitPolling();
            RoleBasedNavigation::go(this, proposal_parts::walkerRoute);
            co_return;
        }
    }
    // Also reached by a read that began on an earlier tick and ended after the last one. Clearing
    // m_submitting lets Continue be tapped again.
    if (m_commitTicks >= commitPollLimit) {
        stopCommitPolling();
        if (!isVisible())
            co_return;
        m_submitting = false;
        m_waitingForCommit = false;
        rebuild();
        snack(QStringLiteral("Still working on it. Tap Continue again when you're ready."));
    }
}

void OnboardingGoalsPage::rebuild()
{
    // Saved before clear() takes the field away, so half-typed text survives a redraw.
    if (m_customField)
        m_customText = m_customField->text();
    m_customField = nullptr;
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    // The order matters: loading hides all else, the waiting view comes next, and an error shows
    // only when no proposals are held. The window is checked again here, so a redraw after it has
    // run out skips the waiting view even if m_crafting is still set.
    if (m_loading) {
        column->addWidget(goals_views::goalsSkeleton());
    } else if (m_crafting && !m_interacted && withinPersonalizeBudget()) {
        column->addWidget(new goals_views::CraftingState);
    } else if (m_error && m_groups.isEmpty() && m_ungrouped.isEmpty()) {
        column->addWidget(goals_views::errorView(*m_error, [this] { runDetached(bootstrap(), this, kTag); }));
    } else {
        buildList();
    }
    column->addStretch(1);
}

void OnboardingGoalsPage::buildList()
{
    QVBoxLayout *column = m_frame->column();
    const auto gap = [column](int px) { column->addSpacing(px); };
    column->addWidget(goals_views::heroHeader(m_title));
    if (m_startingPoints) {
        column->addWidget(goals_views::personalizingBanner());
        gap(AppTheme::space12);
    }
    if (m_freshAvailable) {
        column->addWidget(goals_views::freshSuggestionsBar([this] { applyFreshSuggestions(); }));
        gap(AppTheme::space12);
    }
    if (m_groups.isEmpty() && m_ungrouped.isEmpty()) {
        column->addWidget(goals_views::emptyProposalsNote());
        gap(AppTheme::space12);
    }
    const auto addCards = [this, column, gap](const QList<GoalProposalItem> &items, auto keyOf) {
        for (int i = 0; i < items.size(); ++i) {
            const QString key = keyOf(i);
            column->addWidget(goals_views::proposalCard(
                items.at(i), m_selected.contains(key), [this, key] { toggleKey(key); }, i % 2 == 1));
            gap(OnboardingProposalStyle::cardGap);
        }
    };
    for (int g = 0; g < m_groups.size(); ++g) {
        const GoalGroup &group = m_groups.at(g);
        const bool open = !m_collapsed.contains(group.subjectId);
        const QString subject = group.subjectId;
        column->addWidget(goals_views::sectionHeader(group.subjectLabel, int(group.proposals.size()), open,
                                                     [this, subject] { toggleGroup(subject); }));
        gap(AppTheme::space4);
        if (open)
            addCards(group.proposals, [g](int i) { return groupKey(g, i); });
        gap(AppTheme::space8);
    }
    if (!m_ungrouped.isEmpty()) {
        column->addWidget(goals_views::sectionHeader(QStringLiteral("For you"), int(m_ungrouped.size()),
                                                     !m_ungroupedCollapsed, [this] {
                                                         m_ungroupedCollapsed = !m_ungroupedCollapsed;
                                                         rebuild();
                                                     }));
        gap(AppTheme::space4);
        if (!m_ungroupedCollapsed)
            addCards(m_ungrouped, [](int i) { return ungroupedKey(i); });
        gap(AppTheme::space8);
    }
    for (int i = 0; i < m_custom.size(); ++i) {
        column->addWidget(goals_views::customItemRow(m_custom.at(i), [this, i] { removeCustomItem(i); }));
        gap(OnboardingProposalStyle::cardGap);
    }
    if (m_allowCustom) {
        gap(AppTheme::space8);
        column->addWidget(goals_views::addGoalField(
            m_customText, [this] { addCustomItem(); }, m_customField));
        // Connected after addGoalField() has set m_customField, so the saved text placed in the
        // new field does not count as typing. Blank text, as after a clear(), does not count
        // either.
        connect(m_customField, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (!text.trimmed().isEmpty())
                markInteracted();
        });
    }
    // A hint, not a limit: canContinue() does not look at softCap. Exactly softCap picks show no
    // note.
    if (totalSelected() > softCap) {
        gap(AppTheme::space16);
        column->addWidget(goals_views::softCapNote());
    }
    gap(AppTheme::space24);
    // The footer gets the state as it stands now, which is why a change to the picks has to end in
    // rebuild().
    column->addWidget(goals_views::continueFooter(canContinue(), m_submitting, m_waitingForCommit,
                                                  [this] { runDetached(onContinue(), this, kTag); }));
}

} // namespace solmek
