/*
 * Shows the review plan: when each goal is checked, what the user will hear, and the button that
 * switches everything on. The frame tracks loading, writing and done, while the page keeps the
 * plan, the activation error and the goal being saved. Each change of state ends in rebuild, which
 * throws the whole view away and builds it again from those values. Loading, activating and
 * changing a schedule are coroutines that check after every wait whether the page still exists. At
 * most one schedule change runs at a time, guarded by m_updatingGoal.
 */
#include "features/onboarding_plan/onboarding_review_plan_page.h"

#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_section_label.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/cron_label.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
using plan_parts::plain;
const QString kTag = QStringLiteral("OnboardingReviewPlanPage");
// ScheduleChip compares its label with this text, so it has to match, letter for letter, what
// cronToLabel returns for a schedule it has no words for. Otherwise the tooltip with the
// expression never appears.
const QString kCustom = QStringLiteral("Custom schedule");

// The schedules the menu offers, in its order.
struct Cadence {
    // Plain character pointers keep the table constexpr. Both are read as Latin-1 later, so the
    // entries must stay within that set.
    const char *label;
    const char *cron;
};
// The cron fields are minute, hour, day of month, month and day of week: "0 8 * * 1" is 8:00 on
// Mondays and "0 9 1 * *" is 9:00 on the first of the month.
constexpr Cadence kCadences[] = {
    {"Every morning", "0 8 * * *"},
    {"Monday mornings", "0 8 * * 1"},
    {"First of the month", "0 9 1 * *"},
};

// "a", "a and b", "a, b and c".
QString spokenList(const QStringList &items)
{
    // value(0) covers both short cases: the only item, or an empty string for an empty list, where
    // last() would be invalid.
    if (items.size() <= 1)
        return items.value(0);
    // For Monday, Wednesday and Friday, the first two are joined as "Monday, Wednesday" and the
    // last is added after " and ".
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString goalsCount(int n) { return QString::number(n) + (n == 1 ? QStringLiteral(" goal") : QStringLiteral(" goals")); }

// The chip that shows a goal's schedule and opens its menu.
class ScheduleChip : public KitButton {
public:
    ScheduleChip(const QString &goalName, const QString &label, const QString &cron)
    {
        setText(label);
        setObjectName(QStringLiteral("scheduleChip"));
        // Reads as goal name, colon, schedule, so that chips with the same schedule can be told
        // apart by a screen reader. A goal without a name is read as "Schedule".
        setAccessibleName((goalName.isEmpty() ? QStringLiteral("Schedule") : goalName) + QStringLiteral(": ") + label);
        // Only a schedule without words of its own shows the expression itself.
        if (label == kCustom) {
            setToolTip(cron);
            setAccessibleDescription(cron);
        }
        setFocusPolicy(Qt::StrongFocus);
    }
    QSize sizeHint() const override
    {
        // Measured with the style's font and not the widget's own, because paintEvent sets that
        // same font.
        const QFontMetrics fm(Style::chipText().font());
        // The same sequence that paintEvent walks through with x: padding, glyph, gap, text, gap,
        // chevron, padding. A part added in one place has to be added in the other.
        return {Style::scheduleChipPadH * 2 + Style::glyphSize + AppTheme::space6 + fm.horizontalAdvance(text()) +
                    AppTheme::space6 + Style::chevronSize,
                qMax(fm.height(), Style::glyphSize) + 2 * Style::scheduleChipPadV};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::scheduleChipRadius,
                            Style::scheduleChipRadius);
        p.fillPath(path, AppTheme::bgSecondary(this));
        if (isHovered() && isEnabled())
            paintHoverOverlay(p, Style::scheduleChipRadius);
        if (showsFocusRing()) {
            // The ring follows the chip's own outline. No brush is set, so only the line is drawn
            // and the fill beneath stays visible.
            p.setPen(QPen(AppTheme::accentAdapted(AppTheme::accent(), this), 1.5));
            p.drawPath(path);
        }
        const QColor ink = AppTheme::txtPrimary(this);
        int x = Style::scheduleChipPadH;
        const int glyphY = (height() - Style::glyphSize) / 2;
        // Rendered for the screen's pixel ratio, so the glyph stays sharp on high-density
        // displays.
        p.drawPixmap(x, glyphY,
                     LucideIcon::pixmap(Glyph::calendarClock, Style::glyphSize, AppTheme::txtSecondary(this),
                                        devicePixelRatioF()));
        x += Style::glyphSize + AppTheme::space6;
        p.setFont(Style::chipText().font());
        p.setPen(ink);
        const int textWidth = QFontMetrics(p.font()).horizontalAdvance(text());
        // The extra pixel guards against the last letter being clipped at the edge of the
        // rectangle.
        p.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        x += textWidth + AppTheme::space6;
        p.drawPixmap(x, (height() - Style::chevronSize) / 2,
                     LucideIcon::pixmap(Glyph::chevronDown, Style::chevronSize, AppTheme::txtSecondary(this),
                                        devicePixelRatioF()));
    }
};

// The small grey dot of a moments line.
class BulletDot : public QWidget {
public:
    BulletDot() { setFixedSize(Style::bulletDot, Style::bulletDot); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::txtTertiary(this));
        p.drawEllipse(rect());
    }
};

// Wraps the content in a box with h on the left and right and v above and below. The box takes the
// content as its child and has no parent itself until it is added to a layout.
QWidget *padded(QWidget *content, int h, int v)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(h, v, h, v);
    layout->addWidget(content);
    return box;
}

} // namespace

OnboardingReviewPlanPage::OnboardingReviewPlanPage(QString routePath, QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingReviewPlanPage"));
    // This step has no options menu of its own in the top bar; its glyphs are drawn in the
    // theme's colours when built.
    m_frame = new OnboardingPlanFrame(
        this, std::move(routePath), {kTag, [this] { rebuild(); }, [this] { return bootstrap(); }}, {.showSkip = false});
    // Called only once m_frame is assigned: rebuild and bootstrap both go through that pointer, so
    // a load started from inside the frame's constructor would find it unset.
    m_frame->start();
}

void OnboardingReviewPlanPage::setClock(PollClock &clock) { m_frame->setClock(clock); }

// This and the next three ask the frame, which is the single holder of these states; the page
// keeps no flags of its own that could disagree.
bool OnboardingReviewPlanPage::isLoading() const { return m_frame->isLoading(); }

bool OnboardingReviewPlanPage::hasLoadError() const { return m_frame->hasLoadError(); }

bool OnboardingReviewPlanPage::isActivating() const { return m_frame->isWriting(); }

bool OnboardingReviewPlanPage::isActivated() const { return m_frame->isDone(); }

// Turns the plan's moments into sentences in a fixed order and leaves out those that don't apply.
// An empty result means that the page shows no moments card at all.
QStringList OnboardingReviewPlanPage::momentLines(const ReviewMoments &m)
{
    QStringList lines;
    if (m.morningNote)
        lines << QStringLiteral("A short morning note every day");
    // Tuesday and Thursday give "Post drafts on Tuesday and Thursday, waiting for your OK".
    // Without the check, an empty list would leave a sentence with no days in it.
    if (!m.contentDraftDays.isEmpty())
        lines << QStringLiteral("Post drafts on ") + spokenList(m.contentDraftDays) +
                     QStringLiteral(", waiting for your OK");
    // Both conditions are needed: a review that is enabled but covers 0 goals is not announced.
    // Monday with 3 goals gives "One Monday review covering 3 goals".
    if (m.weeklyReview.enabled && m.weeklyReview.goalCount > 0)
        lines << QStringLiteral("One ") + m.weeklyReview.day + QStringLiteral(" review covering ") +
                     goalsCount(m.weeklyReview.goalCount);
    if (m.monthly.enabled && m.monthly.goalCount > 0)
        lines << QStringLiteral("A monthly look at ") + goalsCount(m.monthly.goalCount);
    if (m.instantAlerts)
        lines << QStringLiteral("Instant alerts only for what cannot wait");
    return lines;
}

// ---- loading, activation and schedule changes ----

QCoro::Task<void> OnboardingReviewPlanPage::bootstrap()
{
    // The page can be deleted while the request is under way. No member may be touched after the
    // wait until this pointer has been checked.
    QPointer<OnboardingReviewPlanPage> self(this);
    // Identifies this load. If a second one starts before the first has answered, the first no
    // longer counts as the newest, and its late answer is dropped whichever way it ended.
    const int read = m_frame->beginLoad();
    std::optional<ReviewPlanResponse> plan;
    std::exception_ptr failure;
    try {
        auto answer = m_api.getReviewPlan();
        plan = co_await std::move(answer);
    } catch (...) {
        // Kept instead of handled here, so that a failed read passes the same checks as a good one
        // before it reaches the frame.
        failure = std::current_exception();
    }
    // A newer load owns the page now; this answer is stale.
    if (!self || !m_frame->isNewestLoad(read))
        co_return;
    // After a failed read m_plan keeps its earlier value, so a plan that was already loaded can
    // still be shown.
    if (plan) {
        m_plan = plan;
        if (plan->activated)
            m_frame->setDone();
    }
    // The failure is null after a good read, so this one call closes the load in both cases.
    m_frame->finishLoad(failure);
}

QCoro::Task<void> OnboardingReviewPlanPage::onActivate()
{
    // Stops a second press while the first is still being sent, and any press once everything is
    // on.
    if (m_frame->isWriting() || m_frame->isDone())
        co_return;
    QPointer<OnboardingReviewPlanPage> self(this);
    m_frame->beginWrite();
    // An error from the last attempt is cleared before the view is rebuilt, so it doesn't stay on
    // screen beside the progress ring.
    m_activationError.reset();
    rebuild();
    // The handlers only record what happened, because C++ doesn't allow co_await inside a catch
    // block and the blocked case has to wait for a reload.
    enum class Outcome { on, blocked, failed } outcome = Outcome::failed;
    bool listedBlockers = false;
    try {
        auto send = m_api.activate();
        co_await std::move(send);
        outcome = Outcome::on;
    } catch (const ReviewPlanAlreadyActivatedException &) {
        // Counts as success, since the state the user asked for already holds.
        outcome = Outcome::on;
    } catch (const ReviewPlanBlockersException &e) {
        outcome = Outcome::blocked;
        // Remembers whether the refusal itself named any blockers; the choice of message below
        // rests on this and not on the reloaded plan.
        listedBlockers = !e.blockers().isEmpty();
    } catch (const std::exception &) {
        outcome = Outcome::failed;
    }
    if (!self)
        co_return;
    if (outcome == Outcome::blocked) {
        // What blocks it is read again before the page says so.
        m_frame->finishWrite(false);
        // Waits for the whole reload, so the message set afterwards appears together with the
        // current list of blockers. The page is checked once more, as it may have gone during this
        // second wait.
        auto reload = bootstrap();
        co_await std::move(reload);
        if (!self)
            co_return;
        m_activationError = listedBlockers ? QStringLiteral("There are still a few things to finish first.")
                                           : QStringLiteral("Something is not ready yet. Check the items above.");
        rebuild();
        co_return;
    }
    if (outcome == Outcome::failed)
        m_activationError = QStringLiteral("Something went wrong. Please try again.");
    // Reached for success and for a plain failure; the blocked case has already ended its write
    // and returned. The error text is set before this call so that it is in place for the next
    // rebuild.
    m_frame->finishWrite(outcome == Outcome::on);
}

void OnboardingReviewPlanPage::onCadenceTap(const ReviewPlanRow &row)
{
    // A save in progress blocks the menu for every goal, not just the one being saved.
    if (m_updatingGoal)
        return;
    // The chip is looked up by goal id at the time of the tap, since each rebuild replaces the
    // chips. An id without a chip gives null, and no menu opens.
    QWidget *anchor = m_anchors.value(row.goalId);
    if (!anchor)
        return;
    // Surrounding spaces are dropped so they don't stop a match with the table. A schedule that is
    // not in the table leaves all items unmarked.
    const QString current = row.cron.trimmed();
    QList<ElegantPopupItem> items;
    for (const Cadence &c : kCadences) {
        ElegantPopupItem item;
        item.value = QString::fromLatin1(c.cron);
        item.label = QString::fromLatin1(c.label);
        item.icon = Glyph::calendarClock;
        item.selected = current == QLatin1String(c.cron);
        items << item;
    }
    ElegantPopupOptions options;
    options.menuWidth = Style::menuWidth;
    options.align = PopupAlign::end;
    // The menu's callback may run after the page is gone, so it holds a guarded pointer, and it
    // carries its own copy of the row.
    QPointer<OnboardingReviewPlanPage> self(this);
    showElegantPopup(anchor, items, std::function<void(const QVariant &)>([self, row](const QVariant &value) {
                         if (self)
                             runDetached(self->applyCronUpdate(row, value.toString()), self, kTag);
                     }),
                     options);
}

// Row and expression are taken by value because the coroutine outlives the call, and the rebuild
// below may replace whatever the caller's copies referred to.
QCoro::Task<void> OnboardingReviewPlanPage::applyCronUpdate(ReviewPlanRow row, QString cron)
{
    // Picking the schedule the goal already has sends nothing. The guard is tested again here
    // since the menu may have been open when another save began.
    if (cron == row.cron || m_updatingGoal)
        co_return;
    QPointer<OnboardingReviewPlanPage> self(this);
    // Set before the rebuild, which reads it to put a ring in this goal's row and to disable the
    // other chips.
    m_updatingGoal = row.goalId;
    rebuild();
    std::optional<QString> note;
    bool saved = false;
    bool reload = false;
    try {
        auto send = m_api.updateReviewLine(row.goalId, cron);
        co_await std::move(send);
        saved = true;
    } catch (const ReviewPlanInvalidCronException &e) {
        // The server's refusal brings its own wording, which is shown as it is. The handlers are
        // tried in order, so the specific ones have to stay ahead of std::exception.
        note = e.message();
    } catch (const ReviewPlanGoalNotFoundException &) {
        note = QStringLiteral("Could not find that goal. Try refreshing.");
    } catch (const std::exception &) {
        note = QStringLiteral("Could not update the schedule. Please try again.");
        // Here it is not known whether the new schedule was stored, so the plan is read again. The
        // wait itself has to happen outside the catch block.
        reload = true;
    }
    if (!self)
        co_return;
    if (saved && m_plan) {
        // The plan is replaced whole: only this goal's rows take the new schedule.
        ReviewPlanResponse next = *m_plan;
        for (ReviewPlanRow &r : next.rows) {
            if (r.goalId == row.goalId)
                r.cron = cron;
        }
        m_plan = next;
    }
    if (note)
        plan_parts::snack(*note);
    if (reload) {
        // m_updatingGoal stays set during the reload, so no other schedule change can start until
        // the page has fresh rows.
        auto read = bootstrap();
        co_await std::move(read);
        if (!self)
            co_return;
    }
    // Cleared on each path that still has a page, after success as well as after an error; leaving
    // it set would keep the chips disabled for good.
    m_updatingGoal.reset();
    rebuild();
}

// ---- views ----

void OnboardingReviewPlanPage::rebuild()
{
    // Created before the old widgets go and destroyed when the function returns, so it spans the
    // whole exchange of the view.
    const FocusKeeper focus(this, m_frame->content());
    // The anchors point at chips that the next call removes, so they are forgotten first.
    // buildGoalRow fills the map again.
    m_anchors.clear();
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    // Shown during a load, and also before the first one has begun, when there is no plan, no
    // error and nothing is done.
    const bool skeleton = m_frame->isLoading() || (!m_plan && !m_frame->hasLoadError() && !m_frame->isDone());
    // Settled before the branch below, because buildSkeleton asks the frame for the animation that
    // drives its blocks.
    m_frame->setShimmerWanted(skeleton);
    if (skeleton) {
        column->addWidget(buildSkeleton());
    } else if (m_frame->hasLoadError() && !m_plan) {
        // Only when there is no plan to fall back on; a failed reload keeps showing the plan it
        // already had.
        column->addWidget(m_frame->loadErrorCard(QStringLiteral("I had trouble loading your schedule.")));
    } else if (m_frame->isDone()) {
        column->addWidget(buildDone());
    } else {
        // m_plan is certain to be set here: without a plan, the page is either loading, failed or
        // done, and the branches above have taken all three.
        const ReviewPlanResponse &plan = *m_plan;
        auto *heading = plain(QStringLiteral("How you will hear from me"), AppTheme::headlineLarge());
        heading->setObjectName(QStringLiteral("reviewHeading"));
        column->addWidget(heading);
        column->addSpacing(AppTheme::space8);
        column->addWidget(plain(QStringLiteral("Every goal gets a rhythm. Here's when I check each one, and when I "
                                               "speak up without waiting."),
                                AppTheme::bodyMedium(), AppTheme::txtSecondary));
        column->addSpacing(AppTheme::space24);
        if (!plan.blockers.isEmpty()) {
            auto *card = new ElegantAdvisoryCard(QStringLiteral("A couple of things first"),
                                                 plan.blockers.join(QLatin1Char('\n')), ElegantTone::warning);
            // The blockers are joined with line breaks, which plain text keeps and rich text would
            // fold into spaces. It also shows any markup in them literally.
            card->textLabel()->setTextFormat(Qt::PlainText);
            card->setObjectName(QStringLiteral("blockersCard"));
            column->addWidget(card);
            column->addSpacing(AppTheme::space16);
        }
        if (!plan.rows.isEmpty()) {
            column->addWidget(buildSchedule());
            column->addSpacing(AppTheme::space16);
        }
        const QStringList lines = momentLines(plan.moments);
        if (!lines.isEmpty()) {
            column->addWidget(buildMoments(lines));
            column->addSpacing(AppTheme::space16);
        }
        if (m_activationError) {
            auto *error = new ElegantAdvisoryCard(QStringLiteral("Error"), *m_activationError, ElegantTone::critical);
            error->setObjectName(QStringLiteral("activationError"));
            column->addWidget(error);
            column->addSpacing(AppTheme::space16);
        }
        column->addSpacing(AppTheme::space8);
        // While writing, the label is empty to make room for the ring, so the accessible name is
        // set separately and stays the same in both states.
        auto *start = new PrimaryButton(m_frame->isWriting() ? QString() : QStringLiteral("Start working"));
        start->setObjectName(QStringLiteral("startWorkingButton"));
        start->setAccessibleName(QStringLiteral("Start working"));
        if (m_frame->isWriting()) {
            plan_parts::ringInPlaceOfLabel(start, QStringLiteral("Start working"),
                                           QStringLiteral("Switching everything on"));
        } else if (plan.blockers.isEmpty()) {
            // The button gets a handler only when nothing blocks and nothing is being written. In
            // the other two cases it has none, and pressing it does not start the activation.
            start->setOnPressed([this] { runDetached(onActivate(), this, kTag); });
        } else {
            start->setAccessibleDescription(QStringLiteral("Finish the things listed above first"));
        }
        column->addWidget(start, 0, Qt::AlignRight);
    }
    // Takes up the spare height, so that short views such as the done card stay at the top.
    column->addStretch(1);
}

QWidget *OnboardingReviewPlanPage::buildSkeleton()
{
    using plan_parts::ShimmerBlock;
    // One animation is shared by all the blocks, which keeps their shimmer in step.
    QVariantAnimation *anim = m_frame->shimmer();
    const qreal r = AppTheme::radiusSmall;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("planSkeleton"));
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(new ShimmerBlock(anim, Style::skelTitleH, Style::skelTitleW, r));
    // No width is given for this block, while the title above and the line below have fixed ones.
    column->addWidget(new ShimmerBlock(anim, Style::skelLineH, std::nullopt, r));
    column->addWidget(new ShimmerBlock(anim, Style::skelLineH, Style::skelLineW, r));
    column->addSpacing(AppTheme::space16);

    auto *schedule = new QWidget;
    auto *rows = new QVBoxLayout(schedule);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(AppTheme::space12);
    rows->addWidget(new ShimmerBlock(anim, Style::skelLabelH, Style::skelLabelW, r));
    // Three placeholder rows with a divider before each but the first, the same pattern that
    // buildSchedule uses for real rows.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            rows->addWidget(new ElegantDivider);
        auto *line = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        left->setSpacing(AppTheme::space6);
        left->addWidget(new ShimmerBlock(anim, Style::skelRowTitleH, Style::skelRowTitleW, r));
        left->addWidget(new ShimmerBlock(anim, Style::skelLabelH, std::nullopt, r));
        line->addLayout(left, 1);
        line->addSpacing(AppTheme::space24);
        // Takes the real chip's corner radius instead of the common one.
        line->addWidget(new ShimmerBlock(anim, Style::skelChipH, Style::skelChipW, Style::scheduleChipRadius));
        rows->addLayout(line);
    }
    column->addWidget(new ElegantCard(schedule, QMargins(Style::momentsPadding, Style::momentsPadding,
                                                         Style::momentsPadding, Style::momentsPadding)));
    column->addSpacing(AppTheme::space8);

    auto *moments = new QWidget;
    auto *bars = new QVBoxLayout(moments);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(AppTheme::space8);
    bars->addWidget(new ShimmerBlock(anim, Style::skelLabelH, Style::skelMomentsLabelW, r));
    for (int i = 0; i < 4; ++i)
        bars->addWidget(new ShimmerBlock(anim, Style::skelRowTitleH, std::nullopt, r));
    bars->addWidget(new ShimmerBlock(anim, Style::skelLabelH, Style::skelNoteW, r));
    column->addWidget(new ElegantCard(
        moments, QMargins(Style::momentsPadding, Style::momentsPadding, Style::momentsPadding, Style::momentsPadding)));
    return box;
}

QWidget *OnboardingReviewPlanPage::buildDone()
{
    return plan_parts::doneCard(
        QStringLiteral("doneCard"), plain(QStringLiteral("Everything is on."), Style::doneTitle()),
        plain(QStringLiteral("I'll take it from here."), AppTheme::bodyMedium(), AppTheme::txtSecondary));
}

QWidget *OnboardingReviewPlanPage::buildSchedule()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        padded(new ElegantSectionLabel(QStringLiteral("When I check each goal")), Style::rowPadH, Style::rowPadV));
    // A reference into m_plan, which must be set when this runs. It holds because nothing replaces
    // the plan while the view is being built.
    const QList<ReviewPlanRow> &rows = m_plan->rows;
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            column->addWidget(new ElegantDivider);
        column->addWidget(buildGoalRow(rows.at(i)));
    }
    // The card itself adds no padding, so the dividers can run its full width while the label and
    // rows bring their own.
    auto *card = new ElegantCard(box, QMargins());
    card->setObjectName(QStringLiteral("scheduleCard"));
    return card;
}

// Lays the texts on the left, which take the spare width, and on the right either the saving ring
// or the schedule chip.
QWidget *OnboardingReviewPlanPage::buildGoalRow(const ReviewPlanRow &row)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("goalRow"));
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, Style::rowPadV);
    line->setSpacing(AppTheme::space16);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    texts->addWidget(plain(row.goalName, AppTheme::labelLarge()));
    if (!row.line.isEmpty())
        texts->addWidget(plain(row.line, AppTheme::bodySmall(), AppTheme::txtSecondary));
    line->addLayout(texts, 1);
    // The comparison is by goal id, so every row of the goal being saved shows a ring. Such a row
    // registers no anchor.
    if (m_updatingGoal && *m_updatingGoal == row.goalId) {
        auto *ring = new CircularLoader;
        ring->setObjectName(QStringLiteral("savingRing"));
        ring->setFixedSize(Style::savingRing, Style::savingRing);
        ring->setAccessibleName(QStringLiteral("Saving the schedule of ") + row.goalName);
        line->addWidget(ring, 0, Qt::AlignVCenter);
    } else {
        auto *chip = new ScheduleChip(row.goalName, cronToLabel(row.cron), row.cron);
        // While another goal saves, every chip ignores taps.
        chip->setEnabled(!m_updatingGoal);
        // The row is captured by value: the parameter refers into m_plan, which a reload or a
        // saved schedule replaces while the chip may still exist.
        connect(chip, &QAbstractButton::clicked, this, [this, row] { onCadenceTap(row); });
        // Rows that share a goal id share its anchor: the first one keeps it.
        if (!m_anchors.value(row.goalId))
            m_anchors.insert(row.goalId, chip);
        line->addWidget(chip, 0, Qt::AlignVCenter);
    }
    return box;
}

// Expects at least one line; rebuild skips the card when there are none, since the heading and the
// closing note are added regardless.
QWidget *OnboardingReviewPlanPage::buildMoments(const QStringList &lines)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space8);
    // The colour is worked out once, here, so the bell keeps it until the next rebuild. BulletDot
    // asks for its colour at each paint instead.
    header->addWidget(plan_parts::glyphLabel(Glyph::bellRing, AppTheme::txtSecondary(box), Style::glyphSize));
    header->addWidget(new ElegantSectionLabel(QStringLiteral("What that looks like")), 1);
    column->addLayout(header);
    column->addSpacing(AppTheme::space4);
    for (const QString &text : lines) {
        auto *bullet = new QHBoxLayout;
        bullet->setSpacing(AppTheme::space12);
        // Centred on the text's height, so beside a text of two lines the dot sits between them.
        bullet->addWidget(new BulletDot, 0, Qt::AlignVCenter);
        auto *label = plain(text, AppTheme::bodyMedium());
        label->setObjectName(QStringLiteral("momentLine"));
        bullet->addWidget(label, 1);
        column->addLayout(bullet);
    }
    column->addSpacing(AppTheme::space4);
    column->addWidget(plain(QStringLiteral("All of it arrives as app notifications."), AppTheme::bodySmall(),
                            AppTheme::txtSecondary));
    auto *card = new ElegantCard(
        box, QMargins(Style::momentsPadding, Style::momentsPadding, Style::momentsPadding, Style::momentsPadding));
    card->setObjectName(QStringLiteral("momentsCard"));
    return card;
}

} // namespace solmek
