// The views of the plan sheets page: its states, the card of each sheet, its typed rows and
// its questions.
#include "features/onboarding_plan/onboarding_plan_sheet_page.h"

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
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
using plan_parts::glyphLabel;
using plan_parts::plain;
// Passed to runDetached with the page's two background calls started here, reloading the sheets
// and approving a plan.
const QString kTag = QStringLiteral("OnboardingPlanSheetPage");
// Shared by the no-goals, load-error and empty-list notices. rebuild() shows one of them at a
// time, so the name stays unique on the page.
const QString kNotice = QStringLiteral("noticeCard");

// An absent or empty value reads as "0", so a number row has text to stand beside its pencil.
QString numberText(const std::optional<QJsonValue> &value)
{
    const QString text = OnboardingPlanSheetPage::textOf(value);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// A chip that shows whether it is the chosen option; without an action it does not respond.
class SelectableChip : public KitButton {
public:
    SelectableChip(const QString &label, bool selected, std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setText(label);
        // Checkable merely so that the button can carry the chosen state, which paintEvent() reads
        // back through isChecked(). The state is set once, here; a new choice is shown by building
        // new chips.
        setCheckable(true);
        setChecked(selected);
        setAccessibleName(label);
        setObjectName(QStringLiteral("planChip"));
        // The action may rebuild the card this chip sits in. That is why rebuildCard() uses
        // deleteLater(): the chip, and the function it is running, must last until the click has
        // been handled.
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (m_onTap)
                m_onTap();
        });
    }
    QSize sizeHint() const override
    {
        // Measured in the selected font whatever the state, so a chip asks for the same size
        // chosen or not and its neighbours do not shift when the choice changes.
        const QFontMetrics fm(Style::chipTextSelected().font());
        return {fm.horizontalAdvance(text()) + 2 * Style::chipPadH, fm.height() + 2 * Style::chipPadV};
    }

protected:
    // A checkable button would otherwise flip its own state on a click, so tapping the chosen chip
    // would clear its highlight while the page's data still held the option.
    void nextCheckState() override {} // the page decides what is chosen
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One accent serves the selected chip twice: at full strength for the text and, with its
        // alpha lowered to chipTint, for the fill behind it. An unselected chip uses the two
        // secondary theme colours instead.
        const QColor accent = AppTheme::accentAdapted(Style::chipAccent(), this);
        QColor fill = AppTheme::bgSecondary(this);
        QColor ink = AppTheme::txtSecondary(this);
        if (isChecked()) {
            fill = accent;
            fill.setAlphaF(Style::chipTint);
            ink = accent;
        }
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), Style::chipRadius, Style::chipRadius);
        p.fillPath(path, fill);
        // The hover overlay is tied to having an action, so a chip that ignores clicks does not
        // light up as if it could be pressed.
        if (isHovered() && m_onTap)
            paintHoverOverlay(p, Style::chipRadius);
        p.setFont((isChecked() ? Style::chipTextSelected() : Style::chipText()).font());
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    std::function<void()> m_onTap;
};

// The wrapping line of chips.
QWidget *chipLine(const QList<QWidget *> &chips)
{
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    // The chips come in without a parent; adding them to a layout installed on the box makes the
    // box their owner. Plain labels and text fields may be mixed in, as the budget question does.
    for (QWidget *chip : chips)
        row->addWidget(chip);
    // Takes up the spare width, so the chips gather at the left and are not spread across the row.
    row->addStretch(1);
    return box;
}

// Label on the left, value on the right. The fixed label width lines up the values of successive
// rows. Labels sit at the top by default, which suits values of several lines; number rows ask for
// vertical centring because their box is as tall as a text field.
QWidget *labelled(const QString &label, QWidget *value, Qt::Alignment labelAlignment = Qt::AlignTop)
{
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space16);
    row->setSpacing(AppTheme::space16);
    auto *name = plain(label, AppTheme::labelMedium(), AppTheme::txtSecondary);
    name->setFixedWidth(Style::labelColumn);
    row->addWidget(name, 0, labelAlignment);
    row->addWidget(value, 1);
    return box;
}

// Label above the content, for the ladder and the choice chips, which get the whole width of the
// card instead of what the label column leaves.
QWidget *stacked(const QString &label, QWidget *content)
{
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space16);
    column->setSpacing(AppTheme::space8);
    column->addWidget(plain(label, AppTheme::labelMedium(), AppTheme::txtSecondary));
    column->addWidget(content);
    return box;
}

// Alternatives by row key, not by row type. A key that is not listed yields an empty list, so such
// a choice row offers just its current value. The strings are written into the row's value as they
// stand when tapped, so changing one changes the data as well as the text on the chip.
const QHash<QString, QStringList> &builtInChoices()
{
    static const QHash<QString, QStringList> choices{
        {QStringLiteral("channel"), {QStringLiteral("email"), QStringLiteral("WhatsApp"), QStringLiteral("LinkedIn")}},
        {QStringLiteral("primary_channel"),
         {QStringLiteral("organic social"), QStringLiteral("paid ads"), QStringLiteral("email")}}};
    return choices;
}

// Commits the number edit when the field loses the focus.
class FocusOutCommit : public QObject {
public:
    // The parent is the text field, so the filter goes away together with the field it watches.
    FocusOutCommit(QObject *parent, std::function<void()> commit) : QObject(parent), m_commit(std::move(commit)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Queued, so the commit runs after the focus event has been fully handled and not while
        // the line edit is still in the middle of it. With this filter as the context, a commit
        // still waiting when the field is destroyed is dropped.
        if (event->type() == QEvent::FocusOut && m_commit)
            QMetaObject::invokeMethod(this, m_commit, Qt::QueuedConnection);
        // The base class returns false, so the line edit still receives its focus event and can do
        // its own work.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_commit;
};

} // namespace

// ---- views ----

void OnboardingPlanSheetPage::rebuild()
{
    m_numberFieldHeight = 0; // measured again with the fonts now in effect
    // Stands before the clearing, while the old widgets still exist, and lives until the function
    // returns, by which time the new ones are in place. Moving it further down would leave it
    // nothing of the old view to look at.
    const FocusKeeper focus(this, m_frame->content());
    // Both maps point into the view that is about to be cleared. They are emptied here and filled
    // again by the loop below and by addSheetRows(), so a later lookup cannot reach a widget of
    // the previous view.
    m_cards.clear();
    m_rowEditors.clear();
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    // Told to the frame before buildSkeleton() asks it for the shimmer animation, and set to false
    // again as soon as a rebuild shows anything else.
    m_frame->setShimmerWanted(m_loading || m_generating);
    // The order of the branches is the order of precedence: loading or generating hides everything
    // else, missing goals come before a load error, and the sheets appear when none of these
    // holds.
    if (m_loading || m_generating) {
        column->addWidget(buildSkeleton());
    } else if (m_noGoals) {
        column->addWidget(m_frame->notice({QStringLiteral("Pick your goals first"),
                                           QStringLiteral("Once you have chosen your goals, I can show you how I plan "
                                                          "to work each one."),
                                           kNotice}));
    } else if (m_loadError) {
        column->addWidget(
            m_frame->loadErrorCard(QStringLiteral("I had trouble loading your plans."), {.name = kNotice}));
    } else {
        auto *heading = plain(QStringLiteral("My plans"), AppTheme::headlineLarge());
        heading->setAccessibleName(QStringLiteral("My plans"));
        column->addWidget(heading);
        column->addSpacing(AppTheme::space8);
        column->addWidget(plain(QStringLiteral("Some of your goals need me to act, not just watch. Here's how I plan "
                                               "to work each one. Change any number, then approve."),
                                AppTheme::bodyMedium(), AppTheme::txtSecondary));
        column->addSpacing(AppTheme::space24);
        // Independent of the list below, so the note also appears above the empty-list notice.
        if (m_degraded) {
            column->addWidget(new ElegantAdvisoryCard(QStringLiteral("Note"),
                                                      QStringLiteral("I could not fully personalize these plans just "
                                                                     "now; the numbers are sensible defaults you can "
                                                                     "edit."),
                                                      ElegantTone::warning));
            column->addSpacing(AppTheme::space16);
        }
        if (m_sheets.isEmpty()) {
            column->addWidget(m_frame->notice({QStringLiteral("Nothing needs a plan from me right now."),
                                               QStringLiteral("Your goals are covered by the watching you have "
                                                              "already set up. You can keep going."),
                                               kNotice}));
        } else {
            // Starts true and is cleared by the first sheet that is not approved. The empty list
            // has its own branch above, so "all approved" cannot come out true for no sheets at
            // all.
            bool allApproved = true;
            for (int i = 0; i < m_sheets.size(); ++i) {
                const SheetState &state = m_sheets.at(i);
                allApproved = allApproved && state.sheet.approved;
                // A lasting shell around the card. rebuildCard() swaps what is inside it, so one
                // card can change while its place in the column and the cards around it stay as
                // they are.
                auto *holder = new plan_parts::LayoutHinted<QWidget>;
                holder->setObjectName(QStringLiteral("sheetCard"));
                auto *inner = new QVBoxLayout(holder);
                inner->setContentsMargins(0, 0, 0, 0);
                // Must come before rebuildCard(), which finds the holder through this map and
                // returns without building anything when the entry is missing.
                m_cards.insert(state.sheet.sheetId, holder);
                rebuildCard(state.sheet.sheetId);
                if (i > 0)
                    column->addSpacing(AppTheme::space16);
                column->addWidget(holder);
            }
            // Decided in rebuild() alone. Redrawing a single card does not add or remove this
            // closing card, so a change that approves the last open sheet needs a full rebuild to
            // show it.
            if (allApproved) {
                column->addSpacing((AppTheme::space16 * 2));
                auto *box = new plan_parts::LayoutHinted<QWidget>;
                auto *row = new QHBoxLayout(box);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(AppTheme::space12);
                row->addWidget(glyphLabel(Glyph::circleCheck, Style::approvedGreen(), Style::checkSize));
                row->addWidget(plain(QStringLiteral("All plans approved. Everything starts working when you finish "
                                                    "setup."),
                                     AppTheme::labelMedium()),
                               1);
                auto *card = new ElegantCard(box, QMargins(Style::approvedPadding, Style::approvedPadding,
                                                           Style::approvedPadding, Style::approvedPadding));
                card->setAccentColor(Style::approvedGreen());
                card->setObjectName(QStringLiteral("allApprovedCard"));
                column->addWidget(card);
            }
        }
    }
    // Keeps the content at the top when it is shorter than the page.
    column->addStretch(1);
}

// Redraws one sheet from its current state, switching between the editable and the approved card
// as needed. An id without a holder or a state is ignored, so callbacks that arrive after a sheet
// has gone do no harm here.
void OnboardingPlanSheetPage::rebuildCard(const QString &sheetId)
{
    QWidget *holder = m_cards.value(sheetId);
    const SheetState *state = stateOf(sheetId);
    if (!holder || !state)
        return;
    const FocusKeeper focus(this, holder);
    // The editors belong to the content removed below. addSheetRows() registers new ones; an
    // approved card has no rows, so its sheet is left without an entry.
    m_rowEditors.remove(sheetId);
    // The cast relies on rebuild() having given the holder a QVBoxLayout. A different layout there
    // has to be matched here.
    auto *layout = static_cast<QVBoxLayout *>(holder->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // This often runs from a click on a chip inside the very card being replaced, so the
            // widget is hidden at once and deleted later. Deleting it on the spot would destroy
            // the sender in the middle of its own signal.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands over the layout item, which is separate from the widget it wraps and has
        // to be freed on its own.
        delete item;
    }
    layout->addWidget(state->sheet.approved ? buildApproved(*state) : buildCardContent(*state));
}

// The narrowest of the three redraws: it replaces the content inside one row's editor and leaves
// the editor and the rest of the card alone. The state must be changed before the call, as the new
// view is built from it. An unknown sheet, editor or row key does nothing.
void OnboardingPlanSheetPage::refreshRow(const QString &sheetId, const QString &rowKey)
{
    RowEditAffordance *editor = rowEditor(sheetId, rowKey);
    const SheetState *state = stateOf(sheetId);
    if (!editor || !state)
        return;
    for (const PlanSheetRow &row : state->sheet.rows) {
        if (row.key == rowKey) {
            editor->setContent(buildRowView(*state, row));
            return;
        }
    }
}

QWidget *OnboardingPlanSheetPage::buildSkeleton()
{
    QVariantAnimation *anim = m_frame->shimmer();
    // The bars share the frame's one animation, so their sweeps move in step.
    const auto bar = [anim](std::optional<int> width) {
        return new plan_parts::ShimmerBlock(anim, Style::shimmerBarHeight, width, Style::shimmerRadius,
                                            plan_parts::Sweep::light);
    };
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    box->setObjectName(QStringLiteral("planSkeleton"));
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar(std::nullopt));
    column->addSpacing(AppTheme::space8);
    column->addWidget(bar(Style::shimmerShortWidth));
    // The note belongs to generating; an ordinary load shows the bars without it.
    if (m_generating) {
        column->addSpacing(AppTheme::space12);
        auto *note = plain(QStringLiteral("Working out your plans. This takes a minute."), AppTheme::bodySmall(),
                           AppTheme::txtSecondary);
        note->setObjectName(QStringLiteral("generatingNote"));
        column->addWidget(note);
    }
    column->addSpacing((AppTheme::space16 * 2));
    // Two placeholder cards with the same padding as the real ones, whatever number of sheets is
    // going to arrive.
    for (int i = 0; i < 2; ++i) {
        auto *inner = new plan_parts::LayoutHinted<QWidget>;
        auto *bars = new QVBoxLayout(inner);
        bars->setContentsMargins(0, 0, 0, 0);
        bars->setSpacing(AppTheme::space8);
        bars->addWidget(bar(std::nullopt));
        bars->addWidget(bar(Style::shimmerShortWidth));
        bars->addWidget(bar(Style::shimmerShortWidth));
        if (i > 0)
            column->addSpacing(AppTheme::space16);
        column->addWidget(new ElegantCard(
            inner, QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding)));
    }
    return box;
}

// The read-only form of a card: title and one status line, with no rows, questions or button.
QWidget *OnboardingPlanSheetPage::buildApproved(const SheetState &state)
{
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(glyphLabel(Glyph::circleCheck, Style::approvedGreen(), Style::checkSize), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(AppTheme::space6);
    if (state.sheet.isContentPlan())
        titleLine->addWidget(glyphLabel(Glyph::clipboardList, AppTheme::txtSecondary(box), Style::glyphSize));
    titleLine->addWidget(plain(state.sheet.title, Style::titleText()), 1);
    texts->addLayout(titleLine);
    // A sheet that was approved before gets a fixed sentence; otherwise the line is worded from
    // the approval time.
    auto *line = plain(state.alreadyApproved ? QStringLiteral("Already approved earlier. Nothing more to do here.")
                                             : lockedInLine(state.sheet.approvedAt),
                       AppTheme::bodySmall(), AppTheme::txtSecondary);
    line->setObjectName(QStringLiteral("lockedInLine"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    auto *card = new ElegantCard(
        box, QMargins(Style::approvedPadding, Style::approvedPadding, Style::approvedPadding, Style::approvedPadding));
    card->setAccentColor(Style::approvedGreen());
    card->setObjectName(QStringLiteral("approvedCard"));
    return card;
}

// One editable row after another, the content plan's brand-kit hint under its voice row.
void OnboardingPlanSheetPage::addSheetRows(QVBoxLayout *column, const SheetState &state)
{
    const PlanSheet &sheet = state.sheet;
    const QString sheetId = sheet.sheetId;
    // The callbacks below can run after the page has been destroyed. The QPointer turns null then,
    // and each of them checks it before touching the page.
    QPointer<OnboardingPlanSheetPage> self(this);
    for (int i = 0; i < sheet.rows.size(); ++i) {
        const PlanSheetRow &row = sheet.rows.at(i);
        if (i > 0)
            column->addWidget(new ElegantDivider);
        RowEditAffordance::Inputs inputs;
        inputs.surface = QStringLiteral("plan-sheet");
        inputs.sheetId = sheetId;
        inputs.rowKey = QJsonValue(row.key);
        inputs.disabled = sheet.approved;
        // Copied for the callbacks, since row is a reference into the page's state and that row
        // may have been replaced by the time they run.
        const QString key = row.key;
        inputs.onApplied = [self, sheetId, key](const RowPatchResult &result) {
            if (self)
                self->applyPatch(sheetId, key, result.patched);
        };
        // A conflict reloads the sheets instead of patching this row, so that what is shown comes
        // from a fresh fetch.
        inputs.onConflict = [self] {
            if (self)
                runDetached(self->fetchSheets(false), self, kTag);
        };
        auto *editor = new RowEditAffordance(buildRowView(state, row), std::move(inputs));
        // Filed under sheet and row key, the pair by which refreshRow() finds the editor again.
        m_rowEditors[sheetId].insert(row.key, editor);
        column->addWidget(editor);
        // The hint goes into the column after the editor, not inside it, so refreshing the voice
        // row leaves it in place.
        if (sheet.isContentPlan() && row.key == QLatin1String("voice")) {
            auto *hint = new QHBoxLayout;
            hint->setSpacing(AppTheme::space6);
            hint->addWidget(
                glyphLabel(Glyph::palette, AppTheme::txtSecondary(column->parentWidget()), Style::glyphSize));
            auto *text = plain(QStringLiteral("Add your brand kit later in setup for tighter drafts."),
                               AppTheme::labelSmall(), AppTheme::txtSecondary);
            // font() gives read-only access, so a copy is changed and set back; size and weight
            // stay those of the label style.
            QFont italic = text->font();
            italic.setItalic(true);
            text->setFont(italic);
            hint->addWidget(text, 1);
            column->addLayout(hint);
            column->addSpacing(AppTheme::space12);
        }
    }
}

// The editable form of a card, from top to bottom: title, goal chips, rows, questions, error and
// approve button. It reads everything from the state, so an answer or a typed amount has to be
// stored there to survive the next rebuild.
QWidget *OnboardingPlanSheetPage::buildCardContent(const SheetState &state)
{
    const PlanSheet &sheet = state.sheet;
    const QString sheetId = sheet.sheetId;
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(AppTheme::space8);
    if (sheet.isContentPlan())
        titleLine->addWidget(glyphLabel(Glyph::clipboardList, AppTheme::txtSecondary(box), Style::glyphSize));
    auto *title = plain(sheet.title, Style::titleText());
    title->setObjectName(QStringLiteral("sheetTitle"));
    titleLine->addWidget(title, 1);
    column->addLayout(titleLine);
    QList<QWidget *> goalChips;
    // Used to leave out a goal chip that would merely repeat the title, ignoring case and outer
    // spaces: under the title "Grow Sales" a goal named " grow sales" gets no chip. An id with no
    // known name gives an empty string and is left out too.
    const QString titleKey = sheet.title.trimmed().toLower();
    for (const QString &id : sheet.goalIds) {
        const QString name = m_goalNames.value(id);
        if (name.isEmpty() || name.trimmed().toLower() == titleKey)
            continue;
        goalChips.append(new ElegantToneChip(name, ElegantTone::neutral));
    }
    if (!goalChips.isEmpty()) {
        column->addSpacing(AppTheme::space8);
        QWidget *chips = chipLine(goalChips);
        chips->setObjectName(QStringLiteral("titleGoalChips"));
        column->addWidget(chips);
    }
    column->addSpacing(AppTheme::space16);

    addSheetRows(column, state);

    if (!sheet.questions.isEmpty()) {
        column->addSpacing(AppTheme::space16);
        column->addWidget(new ElegantSectionLabel(QStringLiteral("A couple of questions")));
        column->addSpacing(AppTheme::space12);
        for (const PlanSheetQuestion &q : sheet.questions) {
            column->addWidget(buildQuestion(state, q));
            column->addSpacing(AppTheme::space12);
        }
    }
    // Placed right above the button, so a failure is read where the next attempt is made.
    if (state.error) {
        column->addSpacing(AppTheme::space12);
        auto *error = new ElegantAdvisoryCard(QStringLiteral("Error"), *state.error, ElegantTone::critical);
        error->setObjectName(QStringLiteral("sheetError"));
        column->addWidget(error);
    }
    column->addSpacing(AppTheme::space16);
    QPointer<OnboardingPlanSheetPage> self(this);
    // While approving, the caption is empty to make room for the ring. The accessible name is set
    // in both states, so the button keeps a name for screen readers even without its text.
    auto *approve = new PrimaryButton(state.approving ? QString() : QStringLiteral("Approve plan"));
    approve->setObjectName(QStringLiteral("approveButton"));
    approve->setAccessibleName(QStringLiteral("Approve plan"));
    if (state.approving) {
        auto *ring = new CircularLoader(approve);
        // Centred by the size hint, because the button has not been laid out yet and its actual
        // width is not known here.
        ring->move((approve->sizeHint().width() - CircularLoader::kSize) / 2,
                   (PrimaryButton::kHeight - CircularLoader::kSize) / 2);
    } else {
        // Attached only when no approval is under way, so pressing the button with the ring in it
        // does not start a second one.
        approve->setOnPressed([self, sheetId] {
            if (self)
                runDetached(self->approve(sheetId), self, kTag);
        });
    }
    column->addWidget(approve, 0, Qt::AlignRight);
    auto *card = new plan_parts::LayoutHinted<ElegantCard>(
        box, QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding));
    return card;
}

// Measures a throwaway field once and keeps the result; 0 means not measured yet. rebuild() sets
// it back to 0. The label matters for the measurement, since the real number field has one as
// well.
int OnboardingPlanSheetPage::numberFieldHeight()
{
    if (m_numberFieldHeight == 0) {
        ElegantTextFieldOptions options;
        options.label = QStringLiteral("0");
        m_numberFieldHeight = ElegantTextField(options).sizeHint().height();
    }
    return m_numberFieldHeight;
}

// Picks the builder by the row's type; a type not named here is shown as text, so a new kind of
// row is still visible. Both the first build and refreshRow() come through here, so a refreshed
// row looks the same as one built with its card.
QWidget *OnboardingPlanSheetPage::buildRowView(const SheetState &state, const PlanSheetRow &row)
{
    QWidget *view = nullptr;
    if (row.type == QLatin1String("threshold"))
        view = buildThresholdRow(state, row);
    else if (row.type == QLatin1String("ladder"))
        view = buildLadderRow(row);
    else if (row.type == QLatin1String("choice"))
        view = buildChoiceRow(state, row);
    else if (row.type == QLatin1String("binding"))
        view = buildBindingRow(row);
    else if (row.type == QLatin1String("routine"))
        view = buildRoutineRow(state, row);
    else
        view = buildTextRow(state, row);
    // The key makes the name, so the voice row is called "row:voice".
    view->setObjectName(QStringLiteral("row:") + row.key);
    return view;
}

// A number: shown with its pencil, or in its field while it is edited.
QWidget *OnboardingPlanSheetPage::buildThresholdRow(const SheetState &state, const PlanSheetRow &row)
{
    const QString sheetId = state.sheet.sheetId;
    const QString key = row.key;
    QPointer<OnboardingPlanSheetPage> self(this);
    // The state holds one key under edit for the sheet, so opening the edit on another row means
    // this one is drawn as plain text the next time it is built.
    if (state.editingRowKey == key) {
        ElegantTextFieldOptions options;
        options.label = row.label;
        // Digits or nothing: "120" is accepted, "-5" and "1.5" are not. The empty text is allowed
        // so that the field can be cleared before typing a new number.
        options.inputValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")));
        // Keeps the draft in the state on every change, without a redraw. If the row is built
        // again during the edit, the field is filled from this draft and the typing is not lost.
        options.onChanged = [self, sheetId](const QString &text) {
            if (!self)
                return;
            if (SheetState *s = self->stateOf(sheetId))
                s->editText = text;
        };
        // Enter and leaving the field both lead to commitEdit(), so it has to cope with being
        // reached by either path.
        options.onFieldSubmitted = [self, sheetId, key](const QString &) {
            if (self)
                self->commitEdit(sheetId, key);
        };
        auto *field = new ElegantTextField(options);
        field->setObjectName(QStringLiteral("numberField"));
        field->setText(state.editText);
        field->setFixedWidth(Style::numberFieldWidth);
        if (QLineEdit *line = field->lineEdit()) {
            // The filter sits on the inner line edit, since that is the widget which takes and
            // loses the keyboard focus, not the field around it.
            line->installEventFilter(new FocusOutCommit(field, [self, sheetId, key] {
                if (self)
                    self->commitEdit(sheetId, key);
            }));
            // Delayed until control is back in the event loop, because at this point the field has
            // no place in the page yet. With the line as context, the call is dropped if the line
            // is destroyed first.
            QMetaObject::invokeMethod(
                line, [line] { line->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        }
        auto *box = new plan_parts::LayoutHinted<QWidget>;
        box->setMinimumHeight(numberFieldHeight());
        auto *row2 = new QHBoxLayout(box);
        row2->setContentsMargins(0, 0, 0, 0);
        row2->addWidget(field, 0, Qt::AlignVCenter);
        row2->addStretch(1);
        return labelled(row.label, box, Qt::AlignVCenter);
    } else {
        // As tall as the number field: opening and closing the edit changes this row alone,
        // and nothing below it moves.
        auto *box = new plan_parts::LayoutHinted<QWidget>;
        box->setMinimumHeight(numberFieldHeight());
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(AppTheme::space6);
        auto *text = plain(numberText(row.value), Style::valueText());
        text->setObjectName(QStringLiteral("thresholdText"));
        line->addWidget(text, 0, Qt::AlignVCenter);
        // A row whose value may not be edited shows its number without the pencil, which leaves no
        // way into the edit from here.
        if (row.valueEditable()) {
            auto *pencil = new GlyphButton(Glyph::pencil, QStringLiteral("Change ") + row.label);
            pencil->setGlyphSize(Style::glyphSize);
            pencil->setObjectName(QStringLiteral("editNumberButton"));
            connect(pencil, &QAbstractButton::clicked, this, [self, sheetId, key] {
                if (self)
                    self->startEdit(sheetId, key);
            });
            line->addWidget(pencil, 0, Qt::AlignVCenter);
        }
        line->addStretch(1);
        return labelled(row.label, box, Qt::AlignVCenter);
    }
}

// The reminder ladder, a line a step.
QWidget *OnboardingPlanSheetPage::buildLadderRow(const PlanSheetRow &row)
{
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(AppTheme::space4);
    // A row without parameters is treated as having none to list, so the loop is skipped and the
    // closing sentence below stands alone.
    const QJsonObject params = row.params.value_or(QJsonObject());
    QStringList keys = params.keys();
    // The lines follow the character order of their keys, not the values they hold, so the keys
    // decide which step is read first.
    std::sort(keys.begin(), keys.end());
    for (const QString &k : std::as_const(keys)) {
        const QJsonValue v = params.value(k);
        // A value that is not a string is passed on as empty text. A step for which no line comes
        // back is skipped, leaving no gap in the list.
        if (const std::optional<QString> line = ladderStepLine(v.isString() ? v.toString() : QString())) {
            auto *label = plain(*line, Style::ladderLine());
            label->setObjectName(QStringLiteral("ladderLine"));
            lines->addWidget(label);
        }
    }
    lines->addSpacing(AppTheme::space4);
    lines->addWidget(plain(QStringLiteral("Nothing goes out without your approval."), AppTheme::labelSmall(),
                           AppTheme::txtSecondary));
    return stacked(row.label, box);
}

// The chosen option among the built-in ones, as chips.
QWidget *OnboardingPlanSheetPage::buildChoiceRow(const SheetState &state, const PlanSheetRow &row)
{
    const QString sheetId = state.sheet.sheetId;
    const QString key = row.key;
    QPointer<OnboardingPlanSheetPage> self(this);
    const QString current = textOf(row.value);
    QStringList options;
    // The current value leads the list, even if it is not among the built-in ones. Choosing
    // another therefore moves that one to the front: with "email" current on the "channel" row,
    // tapping "LinkedIn" gives LinkedIn, email, WhatsApp.
    if (!current.isEmpty())
        options << current;
    for (const QString &alt : builtInChoices().value(key)) {
        // Compared without regard to case, so a current "Email" is not offered a second time as
        // "email"; the spelling already in the row is the one kept.
        if (alt.toLower() != current.toLower())
            options << alt;
    }
    QList<QWidget *> chips;
    const bool editable = row.valueEditable();
    for (const QString &option : std::as_const(options)) {
        const bool selected = option == current;
        // Stays empty for the chosen option and for rows that may not be edited; the chip then
        // neither reacts nor shows a hover.
        std::function<void()> tap;
        if (editable && !selected) {
            tap = [self, sheetId, key, option] {
                if (!self)
                    return;
                // The state is looked up by id at the time of the tap, as the one this row was
                // built from may be gone. The handler changes the page's own copy of the value and
                // redraws just this row.
                if (SheetState *s = self->stateOf(sheetId)) {
                    for (PlanSheetRow &r : s->sheet.rows) {
                        if (r.key == key)
                            r.value = QJsonValue(option);
                    }
                    self->refreshRow(sheetId, key);
                }
            };
        }
        chips << new SelectableChip(option, selected, tap);
    }
    return stacked(row.label, chipLine(chips));
}

// A binding: checked once one option is decided.
QWidget *OnboardingPlanSheetPage::buildBindingRow(const PlanSheetRow &row)
{
    const QString text = textOf(row.value);
    // Decided means not blank and without a standalone " or ". "phone or email" is still open,
    // while "phone" is decided. The spaces matter: "order form" contains the letters but counts as
    // decided.
    const bool decided = !text.trimmed().isEmpty() && !text.contains(QLatin1String(" or "));
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space6);
    if (decided) {
        auto *check = glyphLabel(Glyph::check, Style::approvedGreen(), Style::glyphSize);
        check->setObjectName(QStringLiteral("bindingCheck"));
        line->addWidget(check, 0, Qt::AlignTop);
    }
    // The text is shown in full either way; an open binding is set apart by the secondary colour
    // and the missing check.
    line->addWidget(plain(text, AppTheme::labelMedium(), decided ? AppTheme::txtPrimary : AppTheme::txtSecondary), 1);
    return labelled(row.label, box);
}

// A routine in words.
QWidget *OnboardingPlanSheetPage::buildRoutineRow(const SheetState &state, const PlanSheetRow &row)
{
    const QString text = textOf(row.value);
    QString shown = text;
    // In a content plan the second and third parts make the sentence: "weekly | Monday | draft two
    // posts" becomes "On Monday: draft two posts". The first part and anything after the third are
    // not shown, and with fewer than three parts the text stays as it is.
    if (state.sheet.isContentPlan() && text.contains(u'|')) {
        const QStringList parts = text.split(u'|');
        if (parts.size() >= 3)
            shown = QStringLiteral("On ") + parts.at(1).trimmed() + QStringLiteral(": ") + parts.at(2).trimmed();
    } else if (!text.isEmpty()) {
        // Capitalises the first letter, so "every Monday" reads "Every Monday". The check for
        // empty text above is needed because at(0) must not be called on an empty string.
        shown = text.at(0).toUpper() + text.mid(1);
    }
    auto *label = plain(shown, AppTheme::labelMedium());
    label->setObjectName(QStringLiteral("rowValue"));
    return labelled(row.label, label);
}

// Any other row: its text, or a content pillar with the goals it serves.
QWidget *OnboardingPlanSheetPage::buildTextRow(const SheetState &state, const PlanSheetRow &row)
{
    const QString key = row.key;
    const QString text = textOf(row.value);
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    // A pillar holds its text before the bar and goal ids after it, separated by commas. With
    // "Tips | g1, g2" on a sheet whose own goals include g1, the label reads "Tips" and the one
    // chip is for g2, provided g2 has a known name. All three conditions must hold; otherwise the
    // text is shown unsplit.
    if (state.sheet.isContentPlan() && key.startsWith(QLatin1String("pillar")) && text.contains(u'|')) {
        const QStringList parts = text.split(u'|');
        auto *label = plain(parts.at(0).trimmed(), AppTheme::labelMedium());
        label->setObjectName(QStringLiteral("rowValue"));
        column->addWidget(label);
        QList<QWidget *> chips;
        if (parts.size() >= 2) {
            for (const QString &piece : parts.at(1).split(u',')) {
                const QString id = piece.trimmed();
                // Goals of the whole sheet are dealt with under the title by buildCardContent(),
                // so a pillar names just those it serves beyond them.
                if (id.isEmpty() || state.sheet.goalIds.contains(id))
                    continue;
                const QString name = m_goalNames.value(id);
                if (!name.isEmpty())
                    chips << new ElegantToneChip(name, ElegantTone::neutral);
            }
        }
        // Without chips no line is added, which avoids an empty strip and its spacing under the
        // label.
        if (!chips.isEmpty()) {
            QWidget *line = chipLine(chips);
            line->setObjectName(QStringLiteral("pillarGoalChips"));
            column->addWidget(line);
        }
    } else {
        auto *label = plain(text, AppTheme::labelMedium());
        label->setObjectName(QStringLiteral("rowValue"));
        column->addWidget(label);
    }
    return labelled(row.label, box);
}

// A budget question is a yes or no with an amount behind the yes; any other kind is a choice among
// its own options. Answers go into the sheet's state and the card is rebuilt from there.
QWidget *OnboardingPlanSheetPage::buildQuestion(const SheetState &state, const PlanSheetQuestion &question)
{
    const QString sheetId = state.sheet.sheetId;
    const QString key = question.key;
    QPointer<OnboardingPlanSheetPage> self(this);
    auto *box = new plan_parts::LayoutHinted<QWidget>;
    box->setObjectName(QStringLiteral("question:") + key);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(plain(question.label, AppTheme::labelMedium()));
    QList<QWidget *> chips;
    if (question.kind == QLatin1String("budget")) {
        // There are three cases: yes, no and not answered yet. value() returns false for a missing
        // key, so without the contains() check an unanswered question would show "Not for now" as
        // chosen.
        const bool chosen = state.budgetChoice.contains(key);
        const bool yes = chosen && state.budgetChoice.value(key);
        const bool no = chosen && !state.budgetChoice.value(key);
        // Makes the tap handler for one answer; the outer call fixes yes or no, the inner function
        // runs on the tap.
        const auto choose = [self, sheetId, key](bool yes) {
            return [self, sheetId, key, yes] {
                if (!self)
                    return;
                if (SheetState *s = self->stateOf(sheetId)) {
                    s->budgetChoice.insert(key, yes);
                    // The whole card is rebuilt, since the answer decides whether the amount field
                    // is there at all.
                    self->rebuildCard(sheetId);
                }
            };
        };
        chips << new SelectableChip(QStringLiteral("Yes"), yes, choose(true));
        chips << new SelectableChip(QStringLiteral("Not for now"), no, choose(false));
        if (yes) {
            chips << plain(QStringLiteral("₹"), AppTheme::labelMedium());
            ElegantTextFieldOptions options;
            options.hint = QStringLiteral("amount");
            options.label = QStringLiteral("amount");
            options.inputValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")));
            // Stores the typed text without rebuilding, so the field keeps its focus and cursor.
            // The choice handler leaves the stored amount alone, so going to "Not for now" and
            // back to "Yes" brings it back.
            options.onChanged = [self, sheetId, key](const QString &text) {
                if (!self)
                    return;
                if (SheetState *s = self->stateOf(sheetId))
                    s->amounts.insert(key, text);
            };
            auto *field = new ElegantTextField(options);
            field->setObjectName(QStringLiteral("amountField"));
            field->setText(state.amounts.value(key));
            field->setFixedWidth(Style::numberFieldWidth);
            chips << field;
            chips << plain(QStringLiteral("per month"), AppTheme::labelMedium());
        }
    } else {
        for (const QString &option : question.options) {
            // Unlike a choice row, the selected option keeps its action here; tapping it again
            // stores the same answer and rebuilds the card. The comparison with the answer is
            // exact, including case.
            chips << new SelectableChip(option, question.answer == option, [self, sheetId, key, option] {
                if (!self)
                    return;
                if (SheetState *s = self->stateOf(sheetId)) {
                    for (PlanSheetQuestion &q : s->sheet.questions) {
                        if (q.key == key)
                            q.answer = option;
                    }
                    self->rebuildCard(sheetId);
                }
            });
        }
    }
    column->addWidget(chipLine(chips));
    return box;
}

} // namespace solmek
