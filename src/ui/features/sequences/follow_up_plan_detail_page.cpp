/*
 * Loads one plan together with the people on it, and rebuilds the whole list whenever the load
 * state changes. load calls showState once to show placeholders and again when both answers are
 * in; showState makes a fresh list view, which asks buildItem for each row by index. shown()
 * derives the state from m_loading and m_error, and both the row count and the row kinds follow
 * from it, so showState and buildItem must agree on the layout. A person's menu goes through
 * showKebab to setEnrollment, which sends the new status and loads again. m_busy holds the
 * enrollment ids with a change under way.
 */
#include "features/sequences/follow_up_plan_detail_page.h"

#include "features/sequences/sequence_cards.h"
#include "features/sequences/sequence_menu.h"
#include "features/sequences/sequence_visuals.h"
#include "features/sequences/sequences_style.h"
#include "kit/centered_list_view.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_toast.h"
#include "platform/poll_clock.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("FollowUpPlanDetailPage");
const QString kUntitled = QStringLiteral("Follow-up plan");

// A task that is already finished, for the pull to refresh to return when the page has gone.
QCoro::Task<void> nothing() { co_return; }

// The empty column matters: showState adds each new refresh area to this layout.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("followUpPlanBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = kUntitled;
    inputs.body = makeBody();
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// Wraps a row so that the gap below it belongs to the row. Adding the row to the layout makes the
// holder its parent, so deleting the holder deletes both.
QWidget *spaced(QWidget *row, int below = SequencesStyle::rowGap)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, below);
    layout->addWidget(row);
    return holder;
}

// What the content's rows are, top to bottom.
enum class Item { overview, section, nobody, person };

} // namespace

FollowUpPlanDetailPage::FollowUpPlanDetailPage(const QString &id, QWidget *parent)
    : FollowUpPlanDetailPage(id, PollClock::system(), parent)
{
}

FollowUpPlanDetailPage::FollowUpPlanDetailPage(const QString &id, PollClock &clock, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_clock(clock), m_id(id), m_shownTitle(kUntitled)
{
    setObjectName(QStringLiteral("followUpPlanDetailPage"));
    m_body = AppScaffold::inputs().body;
    new ContentFocusGuard(this, m_body);
    // m_loading starts out true, so this builds the placeholders.
    showState();
    runDetached(load(), this, kTag);
}

QString FollowUpPlanDetailPage::title() const { return m_shownTitle; }

// Loading wins over an error, and an error wins over a plan kept from an earlier load. The content
// is therefore not shown while either holds, even when m_plan is set.
FollowUpPlanDetailPage::Shown FollowUpPlanDetailPage::shown() const
{
    if (m_loading)
        return Shown::skeleton;
    return m_error ? Shown::error : Shown::content;
}

PlanOverviewCard *FollowUpPlanDetailPage::overview() const
{
    return m_list && shown() == Shown::content ? m_list->findChild<PlanOverviewCard *>() : nullptr;
}

// Not tied to one state, since such a card stands both for a failed load and for a plan with
// nobody on it.
SequenceStateCard *FollowUpPlanDetailPage::stateCard() const
{
    return m_list ? m_list->findChild<SequenceStateCard *>() : nullptr;
}

QList<EnrollmentRowCard *> FollowUpPlanDetailPage::rows() const
{
    QList<EnrollmentRowCard *> out;
    if (!m_list || shown() != Shown::content)
        return out;
    // Covers the rows the list has built. The card is looked up inside each one because it sits in
    // a holder; the overview and the section label yield no match and are skipped.
    for (QWidget *row : m_list->builtRows()) {
        if (auto *card = row->findChild<EnrollmentRowCard *>())
            out.append(card);
    }
    return out;
}

QString FollowUpPlanDetailPage::sectionTitle() const
{
    return m_enrollments.isEmpty() ? QStringLiteral("Nobody on this plan yet") : QStringLiteral("Who's on this plan");
}

// ---- state ----

void FollowUpPlanDetailPage::showState()
{
    // Made before the old list is deleted and alive until the function ends, when the new list is
    // in place.
    FocusKeeper keeper(this, m_body);
    // A failed reload leaves m_plan alone, so the title keeps the last known name; before the
    // first success it is the general one.
    const QString title = m_plan ? m_plan->name : kUntitled;
    if (title != m_shownTitle) {
        m_shownTitle = title;
        setChrome(title, nullptr);
    }
    int count = 1;
    switch (shown()) {
    case Shown::skeleton: count = skeletonRows; break;
    case Shown::error: count = 1; break;
    // Must match the list that buildItem puts together. A plan with 3 people gives 1 + 1 + 3 = 5
    // rows; with nobody on it, 1 + 1 + 1 = 3, the last being the message; without a plan or
    // people, 0 + 1 + 1 = 2.
    case Shown::content: count = (m_plan ? 1 : 0) + 1 + std::max<int>(1, int(m_enrollments.size())); break;
    }
    // Null on the first pass, where delete does nothing. The members are set anew right below,
    // before anything reads them again.
    delete m_refreshArea;
    QPointer<FollowUpPlanDetailPage> guard(this);
    m_list = new CenteredListView(
        count, [guard](QWidget *, int index) -> QWidget * { return guard ? guard->buildItem(index) : nullptr; },
        SetupListPage::listPadding(), AppScaffold::defaultMaxContentWidth, V2CenteredBody::sideSpace);
    m_list->setObjectName(QStringLiteral("followUpPlanList"));
    if (shown() == Shown::skeleton)
        m_list->setAccessibleName(QStringLiteral("Loading"));
    m_refreshArea = new PullToRefreshArea(
        m_list, [guard]() -> QCoro::Task<void> { return guard ? guard->load() : nothing(); }, m_body);
    m_body->layout()->addWidget(m_refreshArea);
    // A child given to a parent that is already on screen starts hidden, so it is shown
    // explicitly.
    m_refreshArea->show();
}

QWidget *FollowUpPlanDetailPage::buildItem(int index)
{
    QPointer<FollowUpPlanDetailPage> guard(this);
    switch (shown()) {
    case Shown::skeleton: return spaced(new SequenceSkeletonCard);
    case Shown::error: {
        SequenceStateCard::Texts texts;
        texts.glyph = Glyph::alertTriangle;
        texts.failure = true;
        texts.title = QStringLiteral("I couldn't load this plan");
        // shown() returns error only when m_error is set, so reading it here is valid. Its text
        // may still be empty.
        texts.text = m_error->isEmpty() ? QStringLiteral("Something went wrong.") : *m_error;
        texts.action = QStringLiteral("Try again");
        return new SequenceStateCard(texts, [guard] {
            if (guard)
                runDetached(guard->load(), guard.data(), kTag);
        });
    }
    case Shown::content: break;
    }
    // The row kinds are laid out again at each call from the same members that showState counted,
    // which turns an index into a kind without separate offsets.
    QList<Item> items;
    if (m_plan)
        items << Item::overview;
    items << Item::section;
    if (m_enrollments.isEmpty())
        items << Item::nobody;
    for (qsizetype i = 0; i < m_enrollments.size(); ++i)
        items << Item::person;
    // Index of the first person: 2 with an overview, 1 without. Row 4 of a full page is then
    // person 4 - 2 = 2, the third. With nobody on the plan this is -1, but the person branch is
    // not reached then.
    const int first = int(items.indexOf(Item::person));
    // An index past the end falls back to the message row.
    switch (items.value(index, Item::nobody)) {
    case Item::overview: return spaced(new PlanOverviewCard(*m_plan), SequencesStyle::sectionGap * 2);
    case Item::section: {
        auto *label = new ElegantSectionLabel(sectionTitle());
        label->setObjectName(QStringLiteral("enrollmentsSection"));
        return spaced(label, SequencesStyle::sectionGap);
    }
    case Item::nobody: {
        SequenceStateCard::Texts texts;
        texts.glyph = Glyph::users;
        texts.text = QStringLiteral("Nobody is on this plan yet. Ask me in chat to add someone.");
        return new SequenceStateCard(texts, {});
    }
    case Item::person: break;
    }
    // Copied out of the list, because the menu callback keeps it after a reload may have replaced
    // m_enrollments.
    const SequenceEnrollment enrollment = m_enrollments.value(index - first);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs());
    return spaced(new EnrollmentRowCard(enrollment, enrollmentTotal(m_plan), now, [guard, enrollment](QWidget *anchor) {
        if (guard)
            guard->showKebab(enrollment, anchor);
    }));
}

// ---- load ----

QCoro::Task<void> FollowUpPlanDetailPage::load()
{
    QPointer<FollowUpPlanDetailPage> guard(this);
    m_loading = true;
    m_error.reset();
    showState();
    // Both requests run at once; the load waits for both before it shows either.
    auto planCall = m_service.getSequence(this, m_id);
    auto peopleCall = m_service.listEnrollments(this, m_id);
    std::optional<Sequence> plan;
    QList<SequenceEnrollment> people;
    // Keeps the first failure: if both requests fail, the plan's message is the one shown.
    std::optional<QString> failure;
    try {
        plan = co_await std::move(planCall);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Awaited even when the plan has failed, so this request too has ended before the page
    // changes.
    try {
        people = co_await std::move(peopleCall);
    } catch (const std::exception &e) {
        if (!failure)
            failure = QString::fromUtf8(e.what());
    }
    // Both awaits may outlast the page. The results sit in locals until here so that no member is
    // written before this test.
    if (!guard)
        co_return;
    m_loading = false;
    if (failure) {
        // The plan shown before stays, and with it the title.
        m_error = failure;
    } else {
        // Both are replaced together, so a plan is not shown with people from another load.
        m_plan = plan;
        m_enrollments = people;
    }
    showState();
}

// ---- actions ----

void FollowUpPlanDetailPage::showKebab(const SequenceEnrollment &enrollment, QWidget *anchor)
{
    QPointer<FollowUpPlanDetailPage> guard(this);
    showSequenceMenu(
        anchor, enrollmentMenuItems(enrollment.status), enrollment.displayContact(),
        [guard, enrollment](const QVariant &value) {
            // A value that is not an enrollment action is ignored.
            if (!guard || !value.canConvert<EnrollmentAction>())
                return;
            switch (value.value<EnrollmentAction>()) {
            case EnrollmentAction::pause:
                runDetached(guard->setEnrollment(enrollment, EnrollmentStatus::paused, QStringLiteral("paused")),
                            guard.data(), kTag);
                break;
            case EnrollmentAction::resume:
                runDetached(guard->setEnrollment(enrollment, EnrollmentStatus::active, QStringLiteral("resumed")),
                            guard.data(), kTag);
                break;
            case EnrollmentAction::stop:
                runDetached(guard->setEnrollment(enrollment, EnrollmentStatus::stopped, QStringLiteral("stopped")),
                            guard.data(), kTag);
                break;
            }
        });
}

// The arguments are taken by value because they are read again after the awaits, when the caller's
// objects may be gone.
QCoro::Task<void> FollowUpPlanDetailPage::setEnrollment(SequenceEnrollment enrollment, EnrollmentStatus status,
                                                        QString verb)
{
    // A second press while the first one's call is out would send the change twice.
    if (m_busy.contains(enrollment.id))
        co_return;
    m_busy.insert(enrollment.id);
    QPointer<FollowUpPlanDetailPage> guard(this);
    bool done = false;
    try {
        auto call = m_service.patchEnrollment(m_id, enrollment.id, status);
        co_await std::move(call);
        // Reached only when the await did not throw; what the call answers is not looked at.
        done = true;
    } catch (const std::exception &) {
        // The service has logged it; the toast below says it.
    }
    if (!guard)
        co_return;
    if (done) {
        // The verb serves both as the toast's title and in its sentence: a contact shown as
        // Contact 4 gives "Contact 4 paused."
        showSuccess(this, verb, enrollment.displayContact() + QLatin1Char(' ') + verb + QLatin1Char('.'));
        // The id stays busy through the reload, so a further change to this person is refused
        // until the load that follows has ended.
        auto reload = load();
        co_await std::move(reload);
        if (!guard)
            co_return;
    } else {
        showError(this, QStringLiteral("I couldn't update that"), QStringLiteral("Please try again."));
    }
    // Reached after success and failure alike, so a change that failed can be tried again.
    m_busy.remove(enrollment.id);
}

} // namespace solmek
