/*
 * Lists the follow-up plans, filters them by name as the user types, and changes or opens one from
 * its row. load stores its answer in m_plans or m_error and calls showState, which derives m_shown
 * and resets the item count so that buildItem is asked for the rows again; typing in the search
 * goes through showState as well, without a request. Menu choices reach pause, resume or archive,
 * which share change: it asks first for an archive, sends the call and then loads again. m_busy
 * holds the ids of plans from the start of a change until its reload has ended.
 */
#include "features/sequences/follow_up_plans_page.h"

#include "features/sequences/sequence_cards.h"
#include "features/sequences/sequence_menu.h"
#include "features/sequences/sequence_visuals.h"
#include "features/sequences/sequences_style.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/page_search_field.h"
#include "platform/router/url_router.h"
#include "services/http/dio_exception.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("FollowUpPlansPage");
const QString kSomethingWrong = QStringLiteral("Something went wrong.");

QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// A row with the gap below it that keeps the cards apart.
QWidget *spaced(QWidget *row)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, SequencesStyle::rowGap);
    layout->addWidget(row);
    return holder;
}

// The words of one status change of a plan.
struct PlanChange {
    QString doneTitle;
    QString doneVerb;
    QString failedTitle;
};

// The archive texts stand after the switch, so the function returns a value on each path.
PlanChange changeTexts(PlanAction action)
{
    switch (action) {
    case PlanAction::pause:
        return {QStringLiteral("Paused"), QStringLiteral("I paused"), QStringLiteral("I couldn't pause that")};
    case PlanAction::resume:
        return {QStringLiteral("Resumed"), QStringLiteral("I resumed"), QStringLiteral("I couldn't resume that")};
    case PlanAction::archive: break;
    }
    return {QStringLiteral("Archived"), QStringLiteral("I archived"), QStringLiteral("I couldn't archive that")};
}

} // namespace

// Called while the base class is being constructed, when the page's own members do not exist yet.
// It may therefore store the pointer in lambdas but must not read anything through it.
SetupListPage::Inputs FollowUpPlansPage::pageInputs(FollowUpPlansPage *page)
{
    SetupListPage::Inputs in;
    in.title = QStringLiteral("Follow-up plans");
    in.introId = QStringLiteral("sequences");
    in.introKicker = QStringLiteral("What are");
    in.introTitle = QStringLiteral("Follow-up plans");
    in.introDescription = QStringLiteral("Follow-up plans keep gentle pressure on the people you are waiting on. "
                                         "Every message waits for your approval before it goes out.");
    in.introExample = QStringLiteral("Nudge a prospect on day 0, day 3, and day 7 until they reply.");
    // The page starts in the loading state that load sets too, so the first showState has no
    // switch to make.
    in.isLoading = true;
    in.skeletonCount = skeletonRows;
    ElegantListControlsConfig controls;
    controls.search = true;
    controls.searchHint = QStringLiteral("Search your follow-up plans");
    in.controls = new ElegantListControls(controls);
    in.showControls = false;
    // The page is still being made here: the lambdas run only once it is, and die with it.
    in.itemBuilder = [page](QWidget *, int index) { return page->buildItem(index); };
    in.onRefresh = [page]() { return page->load(); };
    return in;
}

FollowUpPlansPage::FollowUpPlansPage(QWidget *parent) : SetupListPage(pageInputs(this), parent)
{
    setObjectName(QStringLiteral("followUpPlansPage"));
    // The controls are made in pageInputs, before this member could hold them, so the pointer is
    // picked up here. showState and displayed read it, which is why it is set before load starts.
    m_controls = listInputs().controls;
    connect(m_controls, &ElegantListControls::searchTextChanged, this, [this] { showState(); });
    runDetached(load(), this, kTag);
}

// Matches anywhere in the name, whatever the case: " Renew " becomes "renew" and finds "Contract
// renewal". The order of the plans is kept, and blank text returns the full list.
QList<Sequence> FollowUpPlansPage::displayed() const
{
    const QString needle = m_controls->searchField()->text().trimmed().toLower();
    if (needle.isEmpty())
        return m_plans;
    QList<Sequence> out;
    for (const Sequence &plan : m_plans) {
        if (plan.name.toLower().contains(needle))
            out.append(plan);
    }
    return out;
}

QList<PlanRowCard *> FollowUpPlansPage::rows() const
{
    QList<PlanRowCard *> out;
    if (CenteredListView *list = shownList()) {
        for (QWidget *row : list->builtRows()) {
            // Rows that hold a message instead of a plan contain no such card and are left out.
            if (auto *card = row->findChild<PlanRowCard *>())
                out.append(card);
        }
    }
    return out;
}

// ---- state ----

void FollowUpPlansPage::showState()
{
    // Typing in the search rebuilds only the rows: the field keeps its focus and selection.
    QWidget *focused = QApplication::focusWidget();
    // Optional so that it can be left out when the focus is inside the controls. When made, it
    // lives to the end of the function, past the rebuilding of the rows.
    std::optional<FocusKeeper> keeper;
    if (!focused || !m_controls->isAncestorOf(focused))
        keeper.emplace(this, AppScaffold::inputs().body);
    // Taken once per pass, so the count given below and the indexes used in buildItem refer to the
    // same list even if the search text changes later.
    m_shown = m_error ? QList<Sequence>() : displayed();
    // Rests on m_plans and not on the matches: a search that finds nothing must leave its field on
    // screen, or it could not be cleared.
    const bool controls = !m_loading && !m_error && !m_plans.isEmpty();
    if (listInputs().isLoading != m_loading)
        setLoading(m_loading);
    if (listInputs().showControls != controls)
        setShowControls(controls);
    // The item count is left alone while loading; the call at the end of load sets it.
    if (m_loading)
        return;
    // The rows are built again from the new state, whatever their number.
    setItemCount(0);
    // One row carries the message for an error, for no plans or for no match. With 5 plans, a
    // search that keeps 2 gives 2 rows, and one that keeps none gives 1.
    setItemCount(m_error || m_shown.isEmpty() ? 1 : int(m_shown.size()));
}

// The order of the tests matters. An error comes first because older plans may still be stored,
// and having no plans comes before having no match because m_shown is empty in both cases.
QWidget *FollowUpPlansPage::buildItem(int index)
{
    QPointer<FollowUpPlansPage> guard(this);
    if (m_error) {
        SequenceStateCard::Texts texts;
        texts.glyph = Glyph::alertTriangle;
        texts.failure = true;
        texts.title = QStringLiteral("I couldn't load your follow-up plans");
        // An empty message is replaced by a general sentence, so the card has words in either
        // case.
        texts.text = m_error->isEmpty() ? kSomethingWrong : *m_error;
        texts.action = QStringLiteral("Try again");
        return new SequenceStateCard(texts, [guard] {
            if (guard)
                runDetached(guard->load(), guard.data(), kTag);
        });
    }
    if (m_plans.isEmpty()) {
        SequenceStateCard::Texts texts;
        texts.glyph = Glyph::workflow;
        texts.title = QStringLiteral("No follow-up plans yet");
        texts.text = QStringLiteral("Ask me in chat to set up a follow-up plan for the people you are waiting on.");
        return new SequenceStateCard(texts, {});
    }
    if (m_shown.isEmpty()) {
        const SequencesStyle style = SequencesStyle::forWidget(this);
        auto *none =
            new ElidedText(QStringLiteral("Nothing matches your search."), style.noMatch, AppTheme::txtSecondary);
        none->setObjectName(QStringLiteral("plansNoMatch"));
        none->setAlignment(Qt::AlignHCenter);
        return none;
    }
    // The callbacks keep their own copy, since m_shown may have been replaced by the time the row
    // is pressed.
    const Sequence plan = m_shown.value(index);
    auto *card = new PlanRowCard(
        plan,
        [guard, plan] {
            if (guard)
                guard->open(plan);
        },
        [guard, plan](QWidget *anchor) {
            if (guard)
                guard->showKebab(plan, anchor);
        });
    return spaced(card);
}

// ---- load ----

QCoro::Task<void> FollowUpPlansPage::load()
{
    QPointer<FollowUpPlansPage> guard(this);
    m_loading = true;
    m_error.reset();
    showState();
    std::optional<QString> failure;
    QList<Sequence> plans;
    try {
        auto call = m_service.listSequences(this);
        plans = co_await std::move(call);
    } catch (const DioException &e) {
        // Takes message() here, while the handler below takes what(). An empty text from that one
        // is caught later, in buildItem.
        failure = e.message().isEmpty() ? kSomethingWrong : e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Loads are not serialised: whichever answer arrives stores itself.
    if (!guard)
        co_return;
    m_loading = false;
    // On failure m_plans keeps its earlier content, hidden behind the error until a load succeeds.
    if (failure)
        m_error = failure;
    else
        m_plans = plans;
    showState();
}

// ---- actions ----

void FollowUpPlansPage::showKebab(const Sequence &plan, QWidget *anchor)
{
    QPointer<FollowUpPlansPage> guard(this);
    showSequenceMenu(anchor, planMenuItems(plan.status), plan.name, [guard, plan](const QVariant &value) {
        // A value that is not a plan action is ignored.
        if (!guard || !value.canConvert<PlanAction>())
            return;
        switch (value.value<PlanAction>()) {
        case PlanAction::pause: runDetached(guard->pause(plan), guard.data(), kTag); break;
        case PlanAction::resume: runDetached(guard->resume(plan), guard.data(), kTag); break;
        case PlanAction::archive: runDetached(guard->archive(plan), guard.data(), kTag); break;
        }
    });
}

// This and the two after it only fix the action; the plan is moved into change, whose frame keeps
// it across the awaits. Each ends when change does.
QCoro::Task<void> FollowUpPlansPage::pause(Sequence plan)
{
    auto run = change(std::move(plan), PlanAction::pause);
    co_await std::move(run);
}

QCoro::Task<void> FollowUpPlansPage::resume(Sequence plan)
{
    auto run = change(std::move(plan), PlanAction::resume);
    co_await std::move(run);
}

QCoro::Task<void> FollowUpPlansPage::archive(Sequence plan)
{
    auto run = change(std::move(plan), PlanAction::archive);
    co_await std::move(run);
}

QCoro::Task<void> FollowUpPlansPage::change(Sequence plan, PlanAction action)
{
    // A second press while the first one's call is out would send the change twice.
    if (m_busy.contains(plan.id))
        co_return;
    // Marked before the archive question is asked, so a second action on this plan is refused
    // while the dialog is open as well.
    m_busy.insert(plan.id);
    QPointer<FollowUpPlansPage> guard(this);
    if (action == PlanAction::archive) {
        ElegantConfirmOptions options;
        options.body = QStringLiteral("I'll stop nudging everyone on this plan. You can bring it back any time.");
        options.cancelLabel = QStringLiteral("Keep it");
        auto asking = showElegantConfirm(this, QStringLiteral("Archive ") + quoted(plan.name) + QLatin1Char('?'),
                                         QStringLiteral("Archive"), options);
        const std::optional<bool> confirmed = co_await std::move(asking);
        // The dialog may outlast the page; in that case nothing is sent.
        if (!guard)
            co_return;
        // Only a clear yes goes on: a missing answer counts as no. The id is released, or later
        // actions on this plan would be refused.
        if (confirmed != true) {
            m_busy.remove(plan.id);
            co_return;
        }
    }
    const PlanChange texts = changeTexts(action);
    bool done = false;
    try {
        // The remaining case is archive, so an action added to the enum would end up there unless
        // it gets its own branch.
        auto call = action == PlanAction::pause    ? m_service.pause(plan.id)
                    : action == PlanAction::resume ? m_service.resume(plan.id)
                                                   : m_service.archive(plan.id);
        co_await std::move(call);
        done = true;
    } catch (const std::exception &) {
        // The service has logged it; the toast below says it.
    }
    if (!guard)
        co_return;
    if (done) {
        showSuccess(this, texts.doneTitle, texts.doneVerb + QLatin1Char(' ') + quoted(plan.name) + QLatin1Char('.'));
        // The new status is taken from a full reload and not from the call's answer. The id stays
        // busy meanwhile, so the plan cannot be changed again from its old status.
        auto reload = load();
        co_await std::move(reload);
        if (!guard)
            co_return;
    } else {
        showError(this, texts.failedTitle, QStringLiteral("Please try again."));
    }
    // Success and failure both end here, so a failed change can be tried again.
    m_busy.remove(plan.id);
}

// A raw id with a slash in it would split into further path segments and lead to another route.
void FollowUpPlansPage::open(const Sequence &plan)
{
    // The id stands as one encoded segment; one that cannot opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(plan.id);
    if (!segment)
        return;
    // Without a router above this widget, the press does nothing.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/sequences/") + *segment);
}

} // namespace solmek
