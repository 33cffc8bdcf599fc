/*
 * Offers Goals as checkable cards and keeps the set of picked ids, which drives the count chip and
 * the continue button. A card's toggle goes to setPicked(), which changes the set and calls
 * refreshFooter(); the footer is worked out from the set and not from the cards. The constructor
 * and rebuild() both seed the set first and then call build(), which empties the frame's column
 * and fills it again. Other than the screens that ask to be replaced, this one adapts itself to a
 * new persona or mode.
 */
#include "features/onboarding_lab/lab_step_06_goal_pick.h"

#include "features/onboarding_lab/lab_continue_button.h"
#include "features/onboarding_lab/lab_research_style.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "kit/box_painter.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/lab_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek {

using lab_goals::Goal;

namespace {

// Passed by name as colour functions, so that the colour is worked out for the widget that asks.
QColor primaryText(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor secondaryText(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor tertiaryText(const QWidget *w) { return AppTheme::txtTertiary(w); }

// The tick at a card's top left, following the card's checked state.
class TickBox : public QWidget {
public:
    // The card is kept for reading its state and is not passed on as the parent. The card's layout
    // makes it the parent later, so the box is deleted with the card and the pointer stays valid.
    explicit TickBox(const QAbstractButton *card) : m_card(card)
    {
        setObjectName(u"labTickBox"_s);
        setFixedSize(22, 22);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        // The state is read at each paint and not copied, so the tick cannot disagree with its
        // card. The card asks its children to repaint when it is toggled.
        if (m_card->isChecked()) {
            paintRoundedBox(p, box, BoxStyle{.fill = LabStyle::accent(), .radius = 6});
            LucideIcon::paint(p, box, Glyph::check, 14, AppTheme::onAccent());
        } else {
            paintRoundedBox(
                p, box,
                BoxStyle{.fill = withAlpha(LabStyle::surfaceFill(this), AppTheme::isDark(this) ? 0.06 : 0.6),
                         .borderColor = LabStyle::tertiaryAt(0.35, this),
                         .borderWidth = 1,
                         .radius = 6});
        }
    }

private:
    const QAbstractButton *m_card;
};

QWidget *forYouPill()
{
    auto *pill = new LabBox([](const QWidget *) {
        return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.12), .radius = AppTheme::radiusSmall};
    });
    pill->setObjectName(u"labForYouPill"_s);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(AppTheme::space6, AppTheme::space2, AppTheme::space6, AppTheme::space2);
    row->setSpacing(AppTheme::space4);
    row->addWidget(new LabGlyphTile(10, 0, Glyph::sparkles, 10, {}, LabStyle::accentDeepText));
    auto *text = labText(u"FOR YOU"_s, LabResearchStyle::forYouLabel(), LabStyle::accentDeepText);
    text->setWordWrap(false);
    row->addWidget(text);
    // Maximum stops the pill from growing past its natural width when the title row has room to
    // spare.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

QWidget *tailoredScopeLine(const QString &scope)
{
    auto *box = new QWidget;
    box->setObjectName(u"labTailoredScope"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space6);
    // Aligned to the top so that the arrow stays beside the first line when the scope wraps.
    row->addWidget(new LabGlyphTile(14, 0, Glyph::cornerDownRight, 14, {},
                                    [](const QWidget *w) { return withAlpha(LabStyle::accentDeepText(w), 0.8); }),
                   0, Qt::AlignTop);
    row->addWidget(labText(scope, LabResearchStyle::scopeText(),
                           [](const QWidget *w) { return withAlpha(LabStyle::accentDeepText(w), 0.9); }),
                   1);
    return box;
}

// The green "Currently running" pill of a Goal that already runs.
class RunningDot : public QWidget {
public:
    RunningDot() { setFixedSize(6, 6); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A radius of 3 on a box 6 wide and high gives a full circle.
        paintRoundedBox(p, QRectF(rect()), BoxStyle{.fill = LabResearchStyle::runningGreen(), .radius = 3});
    }
};

QWidget *currentlyRunningBadge()
{
    auto *badge = new LabBox([](const QWidget *w) {
        return BoxStyle{.fill = withAlpha(LabResearchStyle::runningGreen(), 0.08),
                        .borderColor = withAlpha(LabResearchStyle::runningGreen(), 0.28),
                        .borderWidth = 0.6,
                        .radius = qreal(w->height()) / 2};
    });
    badge->setObjectName(u"labCurrentlyRunningBadge"_s);
    auto *row = new QHBoxLayout(badge);
    row->setContentsMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
    row->setSpacing(AppTheme::space6);
    row->addWidget(new RunningDot, 0, Qt::AlignVCenter);
    // The label's colour goes through toneText() with the widget, while the dot and the box use
    // the green directly.
    auto *text = labText(u"Currently running"_s, LabResearchStyle::runningLabel(),
                         [](const QWidget *w) { return AppTheme::toneText(LabResearchStyle::runningGreen(), w); });
    text->setWordWrap(false);
    row->addWidget(text);
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

// Puts what the card shows with pills and badges into one string. A Goal with the why "More
// leads", marked for you, scoped to "Two cities" and running gives "More leads. For you. Two
// cities. Currently running". The scope counts only together with the for-you mark, the same
// condition the card uses for drawing it, so the two have to be changed together.
QString spokenDescription(const Goal &goal)
{
    QStringList parts{goal.why};
    if (goal.forYou)
        parts << u"For you"_s;
    if (goal.forYou && goal.tailoredScope)
        parts << *goal.tailoredScope;
    if (goal.currentlyRunning)
        parts << u"Currently running"_s;
    return parts.join(u". "_s);
}

} // namespace

// One Goal: the tick, the title (with the for-you pill), the why, the scope of a tailored Goal
// and the badge of a running one. A check box to assistive technology, checked when picked.
class LabGoalCard : public KitButton {
public:
    LabGoalCard(const Goal &goal, bool selected) : m_goalId(goal.id)
    {
        setObjectName(u"labGoalCard"_s);
        // Being checkable, the button flips its own state on a click or key press; no click
        // handler is needed here.
        setCheckable(true);
        // Runs before any toggled connection exists, so setting the first state does not report a
        // pick.
        setChecked(selected);
        setAccessibleName(goal.title);
        setAccessibleDescription(spokenDescription(goal));
        // Ignoring the width hint lets the two equally stretched grid columns come out equally
        // wide, however long the titles are.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20);
        row->setSpacing(AppTheme::space16);
        auto *tickColumn = new QVBoxLayout;
        // The small top margin lowers the tick a little against the title; the stretch below keeps
        // it up there on a tall card.
        tickColumn->setContentsMargins(0, AppTheme::space2, 0, 0);
        tickColumn->addWidget(new TickBox(this));
        tickColumn->addStretch(1);
        row->addLayout(tickColumn);
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(AppTheme::space8);
        auto *title = labText(goal.title, LabResearchStyle::goalTitle(), primaryText);
        title->setObjectName(u"labGoalTitle"_s);
        titleRow->addWidget(title, 1);
        if (goal.forYou)
            titleRow->addWidget(forYouPill(), 0, Qt::AlignTop);
        column->addLayout(titleRow);
        column->addSpacing(AppTheme::space6);
        column->addWidget(labText(goal.why, LabResearchStyle::goalWhy(), secondaryText));
        // The mark is checked along with the optional scope, so the value is read only when it is
        // present.
        if (goal.forYou && goal.tailoredScope) {
            column->addSpacing(AppTheme::space8);
            column->addWidget(tailoredScopeLine(*goal.tailoredScope));
        }
        if (goal.currentlyRunning) {
            column->addSpacing(AppTheme::space8);
            column->addWidget(currentlyRunningBadge(), 0, Qt::AlignLeft);
        }
        // Cards in a row share its height, so the shorter one collects its spare space at the
        // bottom instead of spreading its lines.
        column->addStretch(1);
        row->addLayout(column, 1);
        // Has to come after the column joins the row: until then its labels have no parent and
        // findChildren() would miss them. With the pointer passing through, a click anywhere on
        // the card reaches the button.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The tick box draws from the card's state but listens to no signal, so the repaint of the
        // children is requested here.
        connect(this, &QAbstractButton::toggled, this, [this] {
            for (QWidget *child : findChildren<QWidget *>())
                child->update();
        });
    }

    const QString &goalId() const { return m_goalId; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radius = AppTheme::radiusCard;
        // A picked card gets a stronger border and an accent tint. The border is painted and not
        // part of the layout, so the change from 0.6 to 1.4 does not move the content.
        const BoxStyle box = isChecked() ? BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.06),
                                                    .borderColor = withAlpha(LabStyle::accent(), 0.5),
                                                    .borderWidth = 1.4,
                                                    .radius = radius}
                                         : BoxStyle{.fill = LabStyle::surfaceFill(this),
                                                    .borderColor = LabStyle::tertiaryAt(0.14, this),
                                                    .borderWidth = 0.6,
                                                    .radius = radius};
        paintRoundedBox(p, QRectF(rect()), box);
        // Hover and focus ring are painted after the box and so lie on top of it; a disabled card
        // shows no hover.
        if (isEnabled())
            paintHoverOverlay(p, radius);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), radius, this);
    }

private:
    QString m_goalId;
};

// The count of picks at the footer's left.
class SelectionCountChip : public LabBox {
public:
    // The fill, glyph and label colours all read m_count when they are asked for, so the chip
    // changes its look from this one number.
    SelectionCountChip()
        : LabBox([this](const QWidget *w) {
              return BoxStyle{.fill =
                                  m_count == 0 ? LabStyle::tertiaryAt(0.08, w) : withAlpha(LabStyle::accent(), 0.10),
                              .radius = qreal(w->height()) / 2};
          })
    {
        setObjectName(u"labSelectionCountChip"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space12, AppTheme::space6, AppTheme::space12, AppTheme::space6);
        row->setSpacing(AppTheme::space6);
        m_glyph = new LabGlyphTile(14, 0, Glyph::circleDashed, 14, {}, [this](const QWidget *w) { return ink(w); });
        row->addWidget(m_glyph);
        m_text = labText({}, LabResearchStyle::countLabel(), [this](const QWidget *w) { return ink(w); });
        m_text->setObjectName(u"labSelectionCount"_s);
        m_text->setWordWrap(false);
        row->addWidget(m_text);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // Comes last because setCount() uses both the glyph and the label, which must exist by
        // then.
        setCount(0);
    }

    void setCount(int count)
    {
        m_count = count;
        // 0 gives "Nothing picked yet", 1 gives "1 Goal selected" and 3 gives "3 Goals selected".
        const QString text = count == 0   ? u"Nothing picked yet"_s
                             : count == 1 ? u"1 Goal selected"_s
                                          : QString::number(count) + u" Goals selected"_s;
        m_text->setText(text);
        // The label's colour is read again on a change of its style.
        m_text->setColorFn([this](const QWidget *w) { return ink(w); });
        m_glyph->setGlyph(count == 0 ? Glyph::circleDashed : Glyph::target);
        setAccessibleName(text);
        // The text and glyph have their own setters; this repaints the chip's background, whose
        // fill depends on the count.
        update();
    }
    QString text() const { return m_text->text(); }

private:
    QColor ink(const QWidget *w) const { return m_count == 0 ? AppTheme::txtTertiary(w) : LabStyle::accentDeepText(w); }

    int m_count = 0;
    LabGlyphTile *m_glyph = nullptr;
    ElegantSurfaceLabel *m_text = nullptr;
};

// The picks are seeded in the initializer list because build() reads them to decide which cards
// start checked.
Step5GoalPickContent::Step5GoalPickContent(const Persona &persona, OnboardingMode mode, QWidget *parent)
    : LabStepScreen(parent),
      m_persona(persona),
      m_mode(mode),
      m_selected(lab_goals::seedSelection(persona.id, mode == OnboardingMode::reonboarding))
{
    setObjectName(u"step5GoalPickContent"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new LabScreenFrame;
    outer->addWidget(m_frame);
    build();
}

// Returns true either way, as the widget can stay in use. With the same persona id and mode it
// touches nothing, so the user's picks survive; otherwise the three fields are replaced before
// build() reads them.
bool Step5GoalPickContent::rebuild(const Persona &persona, OnboardingMode mode)
{
    if (persona.id == m_persona.id && mode == m_mode)
        return true;
    // Another persona or mode: its own seed replaces the picks.
    m_persona = persona;
    m_mode = mode;
    m_selected = lab_goals::seedSelection(persona.id, mode == OnboardingMode::reonboarding);
    build();
    return true;
}

void Step5GoalPickContent::build()
{
    QVBoxLayout *column = m_frame->column();
    // takeAt() hands over the item without deleting anything, so widgets and items are deleted by
    // hand. The old footer goes too, which leaves m_countChip unusable until it is assigned again
    // further down.
    while (column->count() > 0) {
        QLayoutItem *item = column->takeAt(column->count() - 1);
        // Deleting a layout does not delete the widgets it arranges, so a row such as the footer
        // is emptied first. This goes one level deep: a row added to the column must not hold
        // another layout with widgets of its own. The cards need no such care, since they are
        // children of the grid's box and go with it.
        if (QLayout *nested = item->layout()) {
            while (QLayoutItem *inner = nested->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        // For a spacer or a layout widget() is null, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    const bool reonboarding = m_mode == OnboardingMode::reonboarding;
    m_frame->addEyebrow(u"Step 6 of 9"_s);
    m_frame->addHeading(u"What do you want me to drive toward?"_s);
    m_frame->addSubtitle(
        u"Pick 1–3 outcomes you want me to drive toward. I'll compose a Strategy for each one in the next step — drafts land for your approval before anything runs."_s);
    column->addWidget(new LabSectionEyebrow(reonboarding ? u"Goals shaped for you"_s : u"Goals I think suit you"_s));
    column->addSpacing(AppTheme::space4);
    auto hint = [](const QString &text) {
        auto *label = labText(text, LabResearchStyle::hint(), tertiaryText, true);
        label->setObjectName(u"labGoalHint"_s);
        return label;
    };
    column->addWidget(hint(
        reonboarding
            ? u"Your live Goals are already ticked. Untick to retire, or add new ones from the list."_s
            : u"These are the outcomes operators like you usually track. Pick what you actually want — skip what you do not."_s));
    column->addSpacing(AppTheme::space16);

    const QList<Goal> goals = lab_goals::goalsFor(m_persona.id, reonboarding);
    // Without Goals a note takes the place of the grid, and the free-form field and the footer are
    // still built.
    if (goals.isEmpty()) {
        column->addWidget(hint(u"(no Goals defined for this persona yet)"_s));
    } else {
        auto *gridBox = new QWidget;
        gridBox->setObjectName(u"labGoalGrid"_s);
        auto *grid = new QGridLayout(gridBox);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(LabResearchStyle::goalColumnGap);
        grid->setVerticalSpacing(LabResearchStyle::goalRowGap);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        for (int i = 0; i < goals.size(); ++i) {
            auto *card = new LabGoalCard(goals.at(i), m_selected.contains(goals.at(i).id));
            // The connection outlives the local list of Goals, so the callback captures a copy of
            // the id.
            const QString id = goals.at(i).id;
            // Connected after the card has its first state, so seeded picks do not come back
            // through setPicked().
            connect(card, &QAbstractButton::toggled, this, [this, id](bool checked) { setPicked(id, checked); });
            // Fills row by row: the card at index 3 lands in row 1, column 1, and with an odd
            // count the last row has its right cell empty.
            grid->addWidget(card, i / 2, i % 2);
        }
        column->addWidget(gridBox);
    }

    column->addSpacing(AppTheme::space24 + AppTheme::space4);
    column->addWidget(new LabSectionEyebrow(u"Or describe your own"_s));
    column->addSpacing(AppTheme::space4);
    column->addWidget(hint(u"Tell me the outcome in your words. I'll map it to the same kind of recipe."_s));
    column->addSpacing(AppTheme::space12);
    column->addWidget(new LabEmptyFormField(u"Your own Goal"_s, lab_goals::freeFormPlaceholder(m_persona.id), true));

    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    auto *footer = new QHBoxLayout;
    footer->setSpacing(AppTheme::space12);
    m_countChip = new SelectionCountChip;
    footer->addWidget(m_countChip, 0, Qt::AlignVCenter);
    footer->addStretch(1);
    // Starts without a text; refreshFooter() below supplies the text and the enabled state.
    m_continue = new LabContinueButton({}, false);
    footer->addWidget(labActionSlot(m_continue));
    column->addLayout(footer);
    // Has to follow the creation of both footer widgets, as it uses both pointers. It brings the
    // new footer in line with the seeded picks.
    refreshFooter();
}

// A call that would change nothing returns early, so the footer is refreshed only when the set
// really changes.
void Step5GoalPickContent::setPicked(const QString &goalId, bool picked)
{
    if (picked == m_selected.contains(goalId))
        return;
    if (picked)
        m_selected.insert(goalId);
    else
        m_selected.remove(goalId);
    refreshFooter();
}

void Step5GoalPickContent::refreshFooter()
{
    const int n = int(m_selected.size());
    m_countChip->setCount(n);
    // No picks give "Pick at least one to continue", one gives "Continue with 1 Goal" and two give
    // "Continue with 2 Goals". The button is enabled from the first pick on.
    m_continue->setText(n == 0   ? u"Pick at least one to continue"_s
                        : n == 1 ? u"Continue with 1 Goal"_s
                                 : u"Continue with "_s + QString::number(n) + u" Goals"_s);
    m_continue->setActionEnabled(n > 0);
    // The text's length changes with the count, so the layout is told to ask for the button's size
    // again.
    m_continue->updateGeometry();
}

// Returns the screen without a parent; the caller gives it an owner by placing it.
QWidget *makeStep5GoalPickContent(const Persona &persona, OnboardingMode mode)
{
    return new Step5GoalPickContent(persona, mode);
}

} // namespace solmek
