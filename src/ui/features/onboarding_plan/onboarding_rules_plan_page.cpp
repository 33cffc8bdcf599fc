/*
 * Shows the plan of decision rules, lets each rule be ticked or edited in place, and commits the
 * whole set once. The frame holds the loading, writing and done states, while the page holds the
 * plan data, and rebuild() draws everything from these two. bootstrap() fills the data, and
 * commit() sends the two rule lists and the judge text as they stand. A change to a single rule or
 * to the judge text skips rebuild() and swaps just the content of that row's editor. Rule rows are
 * built lazily, so a rule may exist in the data without having an editor yet.
 */
#include "features/onboarding_plan/onboarding_rules_plan_page.h"

#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
using plan_parts::plain;
// Names the page in the frame's callbacks and in the detached commit task.
const QString kTag = QStringLiteral("OnboardingRulesPlanPage");
// Shown for any std::exception other than a conflict or a validation error, so that raw exception
// text from those does not reach the user.
const QString kFailed = QStringLiteral("Something went wrong. Please try again.");
constexpr int kSkelTitleW = 260;
constexpr int kSkelLineW = 220;

// Adapts the colour to the given widget at the time of the call. It is handed to the tick rows as
// a function, so the row can ask for the colour with its own widget.
QColor indigo(const QWidget *w) { return AppTheme::accentAdapted(Style::rulesIndigo(), w); }

// The floor card's line: a button when there are labels to show, inert otherwise.
class FloorToggle : public KitButton {
public:
    // Both flags are fixed for the life of the button. Expanding does not change this object: the
    // page flips its own flag and rebuild() makes a new toggle. With nothing to expand, the button
    // is disabled, so it emits no clicks, and NoFocus keeps it out of the tab order.
    FloorToggle(const QString &text, bool expandable, bool expanded) : m_expandable(expandable), m_expanded(expanded)
    {
        setText(text);
        setObjectName(QStringLiteral("floorToggle"));
        setAccessibleName(text);
        setFocusPolicy(expandable ? Qt::StrongFocus : Qt::NoFocus);
        setEnabled(expandable);
    }
    // Must stay in step with paintEvent(), which draws a glyph on each side of the text. The width
    // leaves room for both glyphs and their gaps even when the right one is absent, and the height
    // follows the taller of font and glyph.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(Style::titleText().font());
        return {fm.horizontalAdvance(text()) + 3 * Style::glyphSize + AppTheme::space24,
                qMax(fm.height(), Style::glyphSize) + AppTheme::space8};
    }

protected:
    // The order of painting is the stacking order: hover wash at the bottom, then glyphs and text,
    // and the focus ring last so that nothing covers it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isHovered() && m_expandable)
            paintHoverOverlay(p, AppTheme::radiusSmall);
        const int glyphY = (height() - Style::glyphSize) / 2;
        p.drawPixmap(0, glyphY,
                     LucideIcon::pixmap(Glyph::shieldCheck, Style::glyphSize, AppTheme::txtSecondary(this),
                                        devicePixelRatioF()));
        p.setFont(Style::titleText().font());
        p.setPen(AppTheme::txtPrimary(this));
        // The text rectangle starts after the left glyph and gives up space on the right just when
        // a chevron is drawn there. Without that reserve a long text would run under the chevron.
        const int x = Style::glyphSize + AppTheme::space12;
        const int right = m_expandable ? Style::glyphSize + AppTheme::space8 : 0;
        p.drawText(QRect(x, 0, width() - x - right, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (m_expandable)
            p.drawPixmap(width() - Style::glyphSize, glyphY,
                         LucideIcon::pixmap(m_expanded ? Glyph::chevronUp : Glyph::chevronDown, Style::glyphSize,
                                            AppTheme::txtSecondary(this), devicePixelRatioF()));
        if (showsFocusRing()) {
            p.setPen(QPen(AppTheme::accentAdapted(AppTheme::accent(), this), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusSmall,
                              AppTheme::radiusSmall);
        }
    }

private:
    bool m_expandable;
    bool m_expanded;
};

// Builds one row of chips in the order of the list. The caller skips it for an empty list, so a
// rule without streams gets no blank line.
QWidget *chipLine(const QStringList &streams)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("streamChips"));
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space4);
    for (const QString &s : streams) {
        auto *chip = new ElegantToneChip(OnboardingRulesPlanPage::streamLabel(s), ElegantTone::neutral);
        chip->setObjectName(QStringLiteral("streamChip"));
        line->addWidget(chip);
    }
    // The trailing stretch takes the spare width, which keeps the chips at their natural size on
    // the left.
    line->addStretch(1);
    return box;
}

// Keeps the strings of an array in order and drops other items: ["news", 3, "reddit"] gives news
// and reddit. An array without strings gives an empty list, which clears the rule's streams when a
// patch is applied.
QStringList textItems(const QJsonArray &array)
{
    QStringList out;
    for (const QJsonValue &v : array) {
        if (v.isString())
            out << v.toString();
    }
    return out;
}

} // namespace

// The frame gets two callbacks into this page: one redraws it, the other starts a load.
OnboardingRulesPlanPage::OnboardingRulesPlanPage(QString routePath, QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingRulesPlanPage"));
    m_frame = new OnboardingPlanFrame(this, std::move(routePath),
                                      {kTag, [this] { rebuild(); }, [this] { return bootstrap(); }});
    // Starting is a separate step because both callbacks use m_frame, which is not assigned until
    // the frame's constructor has returned.
    m_frame->start();
}

void OnboardingRulesPlanPage::setClock(PollClock &clock) { m_frame->setClock(clock); }

bool OnboardingRulesPlanPage::isLoading() const { return m_frame->isLoading(); }

bool OnboardingRulesPlanPage::hasLoadError() const { return m_frame->hasLoadError(); }

// Loading, writing and done are asked of the frame and not copied here, so the page cannot
// disagree with it.
bool OnboardingRulesPlanPage::isCommitting() const { return m_frame->isWriting(); }

bool OnboardingRulesPlanPage::isCommitted() const { return m_frame->isDone(); }

// QList::value() gives null for a row out of range. Null also means that the row has not been
// scrolled into being yet, so callers have to test the result.
RowEditAffordance *OnboardingRulesPlanPage::flagEditor(int row) const { return m_flagEditors.value(row); }

RowEditAffordance *OnboardingRulesPlanPage::skipEditor(int row) const { return m_skipEditors.value(row); }

// ---- words ----

QString OnboardingRulesPlanPage::mattersLabel(const QString &matters)
{
    // Case is ignored, and any unknown or empty value counts as routine: "CRITICAL" gives
    // Critical, "high" gives Routine. mattersTone() branches on the same words, and the two must
    // change together or a chip's colour will contradict its text.
    const QString m = matters.toLower();
    if (m == QLatin1String("critical"))
        return QStringLiteral("Critical");
    if (m == QLatin1String("important"))
        return QStringLiteral("Important");
    return QStringLiteral("Routine");
}

ElegantTone OnboardingRulesPlanPage::mattersTone(const QString &matters)
{
    const QString m = matters.toLower();
    if (m == QLatin1String("critical"))
        return ElegantTone::critical;
    if (m == QLatin1String("important"))
        return ElegantTone::warning;
    return ElegantTone::neutral;
}

QString OnboardingRulesPlanPage::streamLabel(const QString &stream)
{
    // Keys are lower case because the lookup lowers the stream name first. A new key with a
    // capital letter would never be found.
    static const QHash<QString, QString> names{
        {QStringLiteral("all"), QStringLiteral("Everywhere")},
        {QStringLiteral("twitter"), QStringLiteral("X")},
        {QStringLiteral("news"), QStringLiteral("News")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("reddit"), QStringLiteral("Reddit")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube")},
        {QStringLiteral("trends"), QStringLiteral("Trends")},
        {QStringLiteral("meta-ads"), QStringLiteral("Ads")},
    };
    const auto it = names.constFind(stream.toLower());
    if (it != names.constEnd())
        return *it;
    if (stream.isEmpty())
        return stream;
    // Unlisted streams keep their own spelling apart from the first letter: "podcasts" becomes
    // "Podcasts", and "myFeed" becomes "MyFeed".
    return stream.left(1).toUpper() + stream.mid(1);
}

QString OnboardingRulesPlanPage::lockedInLine(const std::optional<QString> &committedAt)
{
    // Used when the time is absent, empty or unreadable, so a missing date never blocks the
    // locked-in card.
    const QString fallback = QStringLiteral("Locked in. I'll follow these from here.");
    if (!committedAt || committedAt->isEmpty())
        return fallback;
    // The format with milliseconds is tried first, then the plain ISO one.
    QDateTime at = QDateTime::fromString(*committedAt, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(*committedAt, Qt::ISODate);
    if (!at.isValid())
        return fallback;
    // A fixed English table keeps the month in the language of the sentence around it, whatever
    // the system locale is.
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The day is the user's local one. For example, 2024-03-31T23:30:00Z read two hours ahead of
    // UTC is 1 April, so month 4 picks index 3 and the line says "Locked in on 1 Apr".
    const QDate day = at.toLocalTime().date();
    return QStringLiteral("Locked in on ") + QString::number(day.day()) + u' ' +
           QLatin1String(months[day.month() - 1]) + QStringLiteral(". I'll follow these from here.");
}

// ---- load and commit ----

QCoro::Task<void> OnboardingRulesPlanPage::bootstrap()
{
    // The page may be destroyed while the request is pending. After the co_await no member may be
    // touched until this pointer has been tested.
    QPointer<OnboardingRulesPlanPage> self(this);
    m_noGoals = false;
    // The number identifies this load. If another load begins during the wait, the check after the
    // await fails and this one ends without storing anything.
    const int read = m_frame->beginLoad();
    std::optional<RulesPlanData> plan;
    std::exception_ptr failure;
    bool noGoals = false;
    // The results go into locals, not members, because at this point it is not yet known whether
    // the page still exists or the load is still current.
    try {
        auto answer = m_api.getRulesPlan();
        plan = co_await std::move(answer);
    } catch (const RulesPlanNoGoalsException &) {
        // Having no goals is a state of its own and not a failure: the exception pointer stays
        // null, and rebuild() shows a notice instead of the error card.
        noGoals = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer load owns the page now; this answer is stale.
    if (!self || !m_frame->isNewestLoad(read))
        co_return;
    // After a failed load the plan fields keep their earlier values.
    if (plan) {
        m_degraded = plan->degraded;
        m_floorLabels = plan->floorLabels;
        m_flag = plan->flag;
        m_skip = plan->skip;
        m_judge = plan->judgeText;
        m_committedAt = plan->committedAt;
        // The presence of a commit time is what marks the plan as locked, even if the string is
        // empty. In that case lockedInLine() falls back to its undated sentence.
        if (m_committedAt)
            m_frame->setDone();
    }
    m_noGoals = noGoals;
    // Comes last, after the fields, the done mark and m_noGoals are set, so that whatever is drawn
    // once loading ends finds them complete.
    m_frame->finishLoad(failure);
}

QCoro::Task<void> OnboardingRulesPlanPage::commit()
{
    // A second press during a write, or a call after the plan is locked, does nothing.
    if (m_frame->isWriting() || m_frame->isDone())
        co_return;
    QPointer<OnboardingRulesPlanPage> self(this);
    // The write state and the cleared error must both precede rebuild(): the redraw then replaces
    // the button label with the progress ring and removes the old error card.
    m_frame->beginWrite();
    m_commitError.reset();
    rebuild();
    std::optional<CommitRulesPlanResult> result;
    bool conflict = false;
    std::optional<QString> error;
    try {
        // Both lists go out whole, including unselected rules, since the selected flag is part of
        // each row.
        auto send = m_api.commitRulesPlan(m_flag, m_judge, m_skip);
        result = co_await std::move(send);
    } catch (const RulesPlanConflictException &) {
        // A conflict is treated as already locked in, not as an error. It ends the write as done,
        // and the card says so without a date.
        conflict = true;
    } catch (const RulesPlanValidationException &e) {
        // The validation message is shown to the user as it is, in the error card of the commit
        // area.
        error = e.message();
    } catch (const std::exception &) {
        error = kFailed;
    }
    if (!self)
        co_return;
    // From here on the page is known to exist. Result, conflict and error exclude one another, so
    // at most one of these assignments carries news.
    m_alreadyCommitted = conflict;
    if (result)
        m_committedAt = result->committedAt;
    // A failure leaves every toggle and edit as it was.
    m_commitError = error;
    // Done for a result or a conflict. On an error the value is false, so the commit button can be
    // offered again beside the message.
    m_frame->finishWrite(result || conflict);
}

// ---- changes ----

void OnboardingRulesPlanPage::toggleRule(bool flag, int row)
{
    // The tick and the row are both inert once the plan is locked, but a queued click may still
    // arrive after that. The range test covers a list that a reload has made shorter in the
    // meantime.
    if (m_frame->isDone() || row < 0 || row >= (flag ? m_flag.size() : m_skip.size()))
        return;
    // A reference into the list, so the assignment below changes the stored rule that commit()
    // will send.
    bool &selected = flag ? m_flag[row].selected : m_skip[row].selected;
    const bool was = selected;
    selected = !was;
    refreshRule(flag, row, was);
}

void OnboardingRulesPlanPage::applyFlagPatch(int row, const QJsonObject &patched)
{
    if (row < 0 || row >= m_flag.size())
        return;
    RulesPlanFlagRow &r = m_flag[row];
    // Taken before the patch, because refreshRule() needs the old state next to the new one. A
    // patch of {"matters": "critical", "streams": ["news"]} changes those two fields and leaves
    // condition, action and tick alone.
    const bool was = r.selected;
    // Only keys of the right type are copied.
    if (patched.value(QLatin1String("condition")).isString())
        r.condition = patched.value(QLatin1String("condition")).toString();
    if (patched.value(QLatin1String("matters")).isString())
        r.matters = patched.value(QLatin1String("matters")).toString();
    if (patched.value(QLatin1String("action")).isString())
        r.action = patched.value(QLatin1String("action")).toString();
    if (patched.value(QLatin1String("streams")).isArray())
        r.streams = textItems(patched.value(QLatin1String("streams")).toArray());
    if (patched.value(QLatin1String("selected")).isBool())
        r.selected = patched.value(QLatin1String("selected")).toBool();
    refreshRule(true, row, was);
}

void OnboardingRulesPlanPage::applySkipPatch(int row, const QJsonObject &patched)
{
    if (row < 0 || row >= m_skip.size())
        return;
    // A skip rule has no importance or action, so such keys in a patch are ignored.
    RulesPlanSkipRow &r = m_skip[row];
    const bool was = r.selected;
    if (patched.value(QLatin1String("condition")).isString())
        r.condition = patched.value(QLatin1String("condition")).toString();
    if (patched.value(QLatin1String("streams")).isArray())
        r.streams = textItems(patched.value(QLatin1String("streams")).toArray());
    if (patched.value(QLatin1String("selected")).isBool())
        r.selected = patched.value(QLatin1String("selected")).toBool();
    refreshRule(false, row, was);
}

void OnboardingRulesPlanPage::applyJudgePatch(const QJsonObject &patched)
{
    // A patch without a text string leaves the current wording in place.
    if (!patched.value(QLatin1String("text")).isString())
        return;
    m_judge = patched.value(QLatin1String("text")).toString();
    // The editor is null while the skeleton, the notice or the load error is shown. The stored
    // text is then picked up by the next rebuild().
    if (m_judgeEditor)
        m_judgeEditor->setContent(buildJudge());
}

// ---- views ----

void OnboardingRulesPlanPage::rebuild()
{
    // Made before clear() below, while the widget that has the focus still exists.
    const FocusKeeper focus(this, m_frame->content());
    // The editors belong to the content about to be cleared. Emptying the lists first makes the
    // lookups answer null instead of pointing at rows on their way out.
    m_flagEditors.clear();
    m_skipEditors.clear();
    m_judgeEditor = nullptr;
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    m_frame->setShimmerWanted(m_frame->isLoading());
    // The order of the branches matters: a running load hides an old notice or error, and the
    // no-goals notice goes before the load error.
    if (m_frame->isLoading()) {
        column->addWidget(buildSkeleton());
    } else if (m_noGoals) {
        column->addWidget(m_frame->notice({QStringLiteral("Pick your goals first"),
                                           QStringLiteral("Once you have chosen your goals, I can show you the rules I "
                                                          "plan to follow."),
                                           QStringLiteral("noGoalsCard"), Style::cardTitle()}));
    } else if (m_frame->hasLoadError()) {
        column->addWidget(m_frame->loadErrorCard(QStringLiteral("I had trouble loading your rules."),
                                                 {.titleStyle = Style::cardTitle()}));
    } else {
        auto *heading = plain(QStringLiteral("Rules I'll follow"), AppTheme::headlineLarge());
        heading->setObjectName(QStringLiteral("rulesHeading"));
        column->addWidget(heading);
        column->addSpacing(AppTheme::space8);
        column->addWidget(plain(QStringLiteral("These are the rules I use to decide what deserves your attention and "
                                               "what to skip. Adjust anything, then lock them in."),
                                AppTheme::bodyMedium(), AppTheme::txtSecondary));
        column->addSpacing(AppTheme::space24);
        if (m_degraded) {
            auto *note = new ElegantAdvisoryCard(QStringLiteral("Note"),
                                                 QStringLiteral("I could not fully personalize these rules just now; "
                                                                "these are sensible defaults you can edit."),
                                                 ElegantTone::warning);
            note->setObjectName(QStringLiteral("degradedNote"));
            column->addWidget(note);
            column->addSpacing(AppTheme::space16);
        }
        column->addWidget(buildFloor());
        column->addSpacing(AppTheme::space16);
        if (!m_flag.isEmpty()) {
            column->addWidget(buildRuleCard(true));
            column->addSpacing(AppTheme::space16);
        }
        if (!m_skip.isEmpty()) {
            column->addWidget(buildRuleCard(false));
            column->addSpacing(AppTheme::space16);
        }
        auto *judgeBox = new QWidget;
        auto *judgeColumn = new QVBoxLayout(judgeBox);
        judgeColumn->setContentsMargins(0, 0, 0, 0);
        judgeColumn->setSpacing(AppTheme::space12);
        judgeColumn->addWidget(new ElegantSectionLabel(QStringLiteral("How I'll judge everything else")));
        // The judge text is a single item, so it has no row key.
        m_judgeEditor = editorFor(buildJudge(), QStringLiteral("judge"), std::nullopt);
        judgeColumn->addWidget(m_judgeEditor);
        auto *judgeCard = new ElegantCard(
            judgeBox, QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding));
        judgeCard->setObjectName(QStringLiteral("judgeCard"));
        column->addWidget(judgeCard);
        column->addSpacing(AppTheme::space24);
        // The locked state swaps the commit button for a card. Editors and ticks read the same
        // state as they are built, so locking takes effect through a rebuild.
        column->addWidget(m_frame->isDone() ? buildLockedIn() : buildCommitArea());
    }
    column->addStretch(1);
}

// Wraps a view in an editor and ties its results back to the page. The type selects the list for
// an applied patch: "judge", "flag", and anything else means skip. The callbacks hold the page
// weakly, as an edit may finish after the page is gone.
RowEditAffordance *OnboardingRulesPlanPage::editorFor(QWidget *view, const QString &type, std::optional<QString> key)
{
    RowEditAffordance::Inputs inputs;
    inputs.surface = QStringLiteral("decision-rule");
    if (key)
        inputs.rowKey = QJsonValue(*key);
    inputs.rulesRowType = type;
    inputs.disabled = m_frame->isDone();
    QPointer<OnboardingRulesPlanPage> self(this);
    inputs.onConflict = [self] {
        // The stored row is out of date after a conflict, so the plan is fetched again.
        if (self)
            self->m_frame->reload();
    };
    // The row is found again by its key: a reload in between may have moved it.
    inputs.onApplied = [self, type, key](const RowPatchResult &result) {
        if (!self)
            return;
        if (type == QLatin1String("judge")) {
            self->applyJudgePatch(result.patched);
            return;
        }
        if (type == QLatin1String("flag")) {
            for (int i = 0; i < self->m_flag.size(); ++i) {
                if (self->m_flag.at(i).key == key)
                    return self->applyFlagPatch(i, result.patched);
            }
            // No rule with this key is left, so the patch is dropped and not applied to whichever
            // rule now has the old position.
            return;
        }
        for (int i = 0; i < self->m_skip.size(); ++i) {
            if (self->m_skip.at(i).key == key)
                return self->applySkipPatch(i, result.patched);
        }
    };
    return new RowEditAffordance(view, std::move(inputs));
}

QWidget *OnboardingRulesPlanPage::buildSkeleton()
{
    using plan_parts::ShimmerBlock;
    using plan_parts::Sweep;
    QVariantAnimation *anim = m_frame->shimmer();
    const qreal r = AppTheme::radiusSmall;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("planSkeleton"));
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(new ShimmerBlock(anim, Style::skelTitleH, kSkelTitleW, r, Sweep::light));
    column->addWidget(new ShimmerBlock(anim, Style::skelLineH, std::nullopt, r, Sweep::light));
    column->addWidget(new ShimmerBlock(anim, Style::skelLineH, kSkelLineW, r, Sweep::light));
    column->addSpacing(AppTheme::space8);
    column->addWidget(plain(QStringLiteral("Working out the rules I'll follow. This takes a minute."),
                            AppTheme::bodySmall(), AppTheme::txtSecondary));
    column->addSpacing(AppTheme::space16);
    // Three placeholder cards, with 1, 3 and 2 bars.
    for (const int bars : {1, 3, 2}) {
        auto *inner = new QWidget;
        auto *lines = new QVBoxLayout(inner);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(AppTheme::space8);
        for (int i = 0; i < bars; ++i)
            lines->addWidget(new ShimmerBlock(anim, Style::shimmerBarHeight, std::nullopt, r, Sweep::light));
        column->addWidget(new ElegantCard(
            inner, QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding)));
        column->addSpacing(AppTheme::space8);
    }
    return box;
}

QWidget *OnboardingRulesPlanPage::buildFloor()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    const bool expandable = !m_floorLabels.isEmpty();
    auto *toggle =
        new FloorToggle(QStringLiteral("I quietly keep junk out of the way, always."), expandable, m_floorExpanded);
    if (expandable) {
        toggle->setAccessibleDescription(m_floorExpanded ? QStringLiteral("Hide what is filtered out")
                                                         : QStringLiteral("Show what is filtered out"));
        // The flag lives on the page because rebuild() throws this toggle away and makes a new
        // one, which has to know the state.
        connect(toggle, &QAbstractButton::clicked, this, [this] {
            m_floorExpanded = !m_floorExpanded;
            rebuild();
        });
    }
    column->addWidget(toggle);
    // Both conditions are needed: the flag can still be true from an earlier plan when a reload
    // brings no labels.
    if (expandable && m_floorExpanded) {
        auto *labels = plain(m_floorLabels.join(QStringLiteral(", ")), AppTheme::bodySmall(), AppTheme::txtSecondary);
        labels->setObjectName(QStringLiteral("floorLabels"));
        column->addWidget(labels);
    }
    auto *card = new ElegantCard(box, QMargins(Style::cardPadding, Style::rowPadV, Style::cardPadding, Style::rowPadV));
    card->setObjectName(QStringLiteral("floorCard"));
    return card;
}

QWidget *OnboardingRulesPlanPage::buildRuleCard(bool flag)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *titleBox = new QWidget;
    auto *titleLine = new QVBoxLayout(titleBox);
    titleLine->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, AppTheme::space8);
    titleLine->addWidget(
        new ElegantSectionLabel(flag ? QStringLiteral("Flag for you") : QStringLiteral("Skip for you")));
    column->addWidget(titleBox);
    // The editor list gets its full length, filled with null, before the lazy column exists,
    // because buildRuleEntry() writes by index and refuses rows beyond the list. With 40 rules and
    // 10 built, entries 10 to 39 stay null.
    const int count = int(flag ? m_flag.size() : m_skip.size());
    (flag ? m_flagEditors : m_skipEditors) = QList<QPointer<RowEditAffordance>>(count);
    // Only the rules in view and a view below are made; the rest as the list scrolls to them.
    QPointer<OnboardingRulesPlanPage> self(this);
    column->addWidget(new plan_parts::LazyRowColumn(
        count, [self, flag](int i) -> QWidget * { return self ? self->buildRuleEntry(flag, i) : nullptr; }));
    // No card padding, since each row and the title bring their own.
    auto *card = new ElegantCard(box, QMargins());
    card->setObjectName(flag ? QStringLiteral("flagCard") : QStringLiteral("skipCard"));
    return card;
}

QWidget *OnboardingRulesPlanPage::buildRuleEntry(bool flag, int i)
{
    QList<QPointer<RowEditAffordance>> &editors = flag ? m_flagEditors : m_skipEditors;
    // Rows are requested later than the count was taken, so the index is tested against both the
    // data and the editor list.
    if (i >= (flag ? m_flag.size() : m_skip.size()) || i >= editors.size())
        return nullptr;
    // A fresh row passes its present state as the previous one too, so it does not count as a
    // change.
    RowEditAffordance *editor =
        flag ? editorFor(buildRuleView(true, i, m_flag.at(i).selected), QStringLiteral("flag"), m_flag.at(i).key)
             : editorFor(buildRuleView(false, i, m_skip.at(i).selected), QStringLiteral("skip"), m_skip.at(i).key);
    editors[i] = editor;
    return plan_parts::rowEntry(editor, i > 0);
}

// The row must be in range, since at() does not forgive a bad index. wasSelected is the state
// before the change: ticking an unselected rule gives selected true and wasSelected false.
QWidget *OnboardingRulesPlanPage::buildRuleView(bool flag, int row, bool wasSelected)
{
    // A flag rule also says how much it matters and what is done; a skip rule is its condition.
    const RulesPlanFlagRow *flagRule = flag ? &m_flag.at(row) : nullptr;
    const QString &condition = flag ? flagRule->condition : m_skip.at(row).condition;
    const bool selected = flag ? flagRule->selected : m_skip.at(row).selected;
    const QStringList &streams = flag ? flagRule->streams : m_skip.at(row).streams;
    QPointer<OnboardingRulesPlanPage> self(this);
    // Stays empty once the plan is locked, which leaves the row without a click action and the
    // tick without a connection.
    std::function<void()> toggle;
    if (!m_frame->isDone()) {
        toggle = [self, flag, row] {
            if (self)
                self->toggleRule(flag, row);
        };
    }
    auto *view = new plan_parts::TickRow(selected, wasSelected, false, indigo, toggle);
    view->setObjectName(flag ? QStringLiteral("flagRow") : QStringLiteral("skipRow"));
    auto *line = new QHBoxLayout(view);
    line->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, Style::rowPadV);
    line->setSpacing(AppTheme::space12);
    auto *tick = new QCheckBox;
    tick->setObjectName(QStringLiteral("ruleTick"));
    tick->setChecked(selected);
    tick->setAccessibleName(condition);
    tick->setEnabled(!m_frame->isDone());
    // The call is queued because toggleRule() replaces the view that holds this tick, which must
    // not happen inside the tick's own click signal. It is posted to the application object with
    // its own copy of the function, so it does not depend on the view surviving. clicked is not
    // emitted by setChecked(), so building a row toggles nothing.
    if (toggle)
        connect(tick, &QCheckBox::clicked, view,
                [toggle] { QMetaObject::invokeMethod(qApp, toggle, Qt::QueuedConnection); });
    line->addWidget(tick, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    auto *conditionLabel = plain(condition, Style::titleText());
    conditionLabel->setObjectName(QStringLiteral("ruleCondition"));
    if (flagRule) {
        auto *top = new QHBoxLayout;
        top->setSpacing(AppTheme::space8);
        top->addWidget(conditionLabel, 1);
        auto *importance = new ElegantToneChip(mattersLabel(flagRule->matters), mattersTone(flagRule->matters));
        importance->setObjectName(QStringLiteral("mattersChip"));
        top->addWidget(importance, 0, Qt::AlignTop);
        texts->addLayout(top);
        // An empty action gets no label, which avoids a blank line with its spacing.
        if (!flagRule->action.isEmpty()) {
            auto *action = plain(flagRule->action, AppTheme::bodySmall(), AppTheme::txtSecondary);
            action->setObjectName(QStringLiteral("ruleAction"));
            texts->addWidget(action);
        }
    } else {
        texts->addWidget(conditionLabel);
    }
    if (!streams.isEmpty())
        texts->addWidget(chipLine(streams));
    line->addLayout(texts, 1);
    return view;
}

QWidget *OnboardingRulesPlanPage::buildJudge()
{
    TextStyle body = AppTheme::bodyMedium();
    body.lineHeight = 1.5;
    auto *text = plain(m_judge, body);
    text->setObjectName(QStringLiteral("judgeText"));
    return text;
}

QWidget *OnboardingRulesPlanPage::buildLockedIn()
{
    // After a conflict there may be no commit time from this page, so the sentence about an
    // earlier pass takes precedence over the dated one.
    auto *line = plain(m_alreadyCommitted ? QStringLiteral("Already locked in from an earlier pass.")
                                          : lockedInLine(m_committedAt),
                       Style::doneTitle());
    line->setObjectName(QStringLiteral("lockedInLine"));
    return plan_parts::doneCard(QStringLiteral("lockedInCard"), line);
}

QWidget *OnboardingRulesPlanPage::buildCommitArea()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("commitArea"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    if (m_commitError) {
        auto *error = new ElegantAdvisoryCard(QStringLiteral("Error"), *m_commitError, ElegantTone::critical);
        // The message can come from a validation error, so it is shown literally and not
        // interpreted as rich text.
        error->textLabel()->setTextFormat(Qt::PlainText);
        error->setObjectName(QStringLiteral("commitError"));
        column->addWidget(error);
    }
    const QString label = QStringLiteral("Lock in these rules");
    // While writing, the visible label is empty and a ring takes its place. The accessible name
    // below keeps the button identifiable, and no press handler is attached.
    auto *button = new PrimaryButton(m_frame->isWriting() ? QString() : label);
    button->setObjectName(QStringLiteral("rulesCommitButton"));
    button->setAccessibleName(label);
    if (m_frame->isWriting()) {
        plan_parts::ringInPlaceOfLabel(button, label, QStringLiteral("Locking in your rules"));
    } else {
        button->setOnPressed([this] { runDetached(commit(), this, kTag); });
    }
    column->addWidget(button, 0, Qt::AlignRight);
    return holder;
}

void OnboardingRulesPlanPage::refreshRule(bool flag, int row, bool wasSelected)
{
    // Null means that the row has not been built. Nothing is lost, because the change is already
    // in the data and the row will read it when it is made.
    RowEditAffordance *editor = flag ? flagEditor(row) : skipEditor(row);
    if (!editor)
        return;
    // Focus has to be examined before the content is swapped, as the old tick goes with it. Focus
    // elsewhere on the page is left alone.
    QWidget *focused = QApplication::focusWidget();
    const bool tickHadFocus = focused && editor->content() && editor->content()->isAncestorOf(focused);
    // Just the inner view is replaced. The editor stays, so its entry in the list remains valid
    // and the other rows are untouched.
    editor->setContent(buildRuleView(flag, row, wasSelected));
    if (tickHadFocus) {
        // Puts keyboard focus on the new tick, so that a user toggling with the keyboard can press
        // again without finding the row anew.
        if (auto *tick = editor->content()->findChild<QCheckBox *>(QStringLiteral("ruleTick")))
            tick->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace solmek
