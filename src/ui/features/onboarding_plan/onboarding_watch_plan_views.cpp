// The views of the watch plan page: its states, the time zone strip, the section cards with
// their rows, cadence chips and add fields, the empty plan's adder and the commit button.
#include "features/onboarding_plan/onboarding_watch_plan_page.h"

#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
using plan_parts::plain;
const QString kTag = QStringLiteral("OnboardingWatchPlanPage");
// Shown in both loading states, and read out as the name of the whole block while the server is
// still building the plan.
const QString kGathering = QStringLiteral("Still gathering suggestions from my research. This takes a minute.");
constexpr int kSectionTitleBar = 140;
constexpr int kSectionGap = 16;

// A neutral chip that opens a short menu.
class MenuChip : public KitButton {
public:
    // The object name suits the rows' cadence chips. The kind chip of the empty plan sets its own
    // name after construction.
    MenuChip(const QString &label, const QString &accessibleName)
    {
        setText(label);
        setObjectName(QStringLiteral("cadenceChip"));
        setAccessibleName(accessibleName);
        setFocusPolicy(Qt::StrongFocus);
    }
    // The width is made of the text, the padding on both sides, a gap and the chevron.
    // paintEvent() places its parts by the same sums, so a change to one has to be made in the
    // other.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(Style::chipText().font());
        return {fm.horizontalAdvance(text()) + 2 * Style::chipPadH + AppTheme::space4 + Style::chevronSize,
                fm.height() + 2 * Style::chipPadV};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Moved in by half a pixel on each side so that the outline runs along pixel centres when
        // the focus ring is drawn on it.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::chipRadius, Style::chipRadius);
        p.fillPath(path, AppTheme::bgSecondary(this));
        // The hover tint goes on before the ring, text and chevron, so it colours only the
        // background.
        if (isHovered())
            paintHoverOverlay(p, Style::chipRadius);
        if (showsFocusRing()) {
            p.setPen(QPen(AppTheme::accentAdapted(AppTheme::accent(), this), 1.5));
            p.drawPath(path);
        }
        p.setFont(Style::chipText().font());
        p.setPen(AppTheme::txtPrimary(this));
        const int textWidth = QFontMetrics(p.font()).horizontalAdvance(text());
        // The box is one pixel wider than the measured text, while the chevron below is placed
        // from the measured width alone.
        p.drawText(QRect(Style::chipPadH, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        p.drawPixmap(Style::chipPadH + textWidth + AppTheme::space4, (height() - Style::chevronSize) / 2,
                     LucideIcon::pixmap(Glyph::chevronDown, Style::chevronSize, AppTheme::txtSecondary(this),
                                        devicePixelRatioF()));
    }
};

// The one-line borderless add field; the page keeps what is typed across rebuilds.
QLineEdit *addField(const QString &hint, const QString &draft)
{
    auto *field = new QLineEdit;
    field->setFrame(false);
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    // Callers connect textChanged after this function returns, so filling in the draft does not
    // write it straight back to the page.
    field->setText(draft);
    field->setFont(AppTheme::bodyMedium().font());
    QPalette palette = field->palette();
    // The base colour is what a line edit fills its background with; making it transparent lets
    // the card show through.
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    return field;
}

// The widget's layout is always the QHBoxLayout made here. Callers rely on that when they cast
// layout() back to it without a check.
QWidget *hbox(int spacing, QMargins margins = {})
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(margins);
    line->setSpacing(spacing);
    return box;
}
} // namespace

// Throws away the page's content and builds it again from the members, so each state change that
// calls it must have its fields set first. Single rows and the commit button have cheaper
// refreshes of their own.
void OnboardingWatchPlanPage::rebuild()
{
    // Made while the old widgets still stand and held to the end of the function, so it spans both
    // the clearing and the new build.
    const FocusKeeper focus(this, m_frame->content());
    // Has to start empty: buildSectionCard() appends one list per section, and rowEditor() expects
    // the position in this list to equal the section's index.
    m_rowEditors.clear();
    m_commitButton = nullptr;
    m_commitHolder = nullptr;
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    // True for the first load, and for a plan still being built unless an error or the
    // confirmation takes its place. The shimmer is wanted in just those cases, where placeholder
    // bars are on screen.
    const bool placeholder = m_frame->isLoading() || (m_warming && !m_frame->hasLoadError() && !m_frame->isDone());
    m_frame->setShimmerWanted(placeholder);
    // The order decides which state wins: loading hides an earlier error, an error hides the
    // confirmation, and the plan itself comes last.
    if (m_frame->isLoading()) {
        column->addWidget(buildLoading(false));
    } else if (m_frame->hasLoadError()) {
        column->addWidget(
            m_frame->loadErrorCard(QStringLiteral("I had trouble loading your watch suggestions."), {.accent = false}));
    } else if (m_frame->isDone()) {
        column->addWidget(buildConfirmation());
    } else {
        auto *heading = plain(QStringLiteral("What I'll watch"), AppTheme::headlineLarge());
        heading->setObjectName(QStringLiteral("watchHeading"));
        column->addWidget(heading);
        column->addSpacing(AppTheme::space8);
        column->addWidget(plain(QStringLiteral("I found these worth watching. Untick anything you don't want, add "
                                               "anything I missed."),
                                AppTheme::bodyMedium(), AppTheme::txtSecondary));
        column->addSpacing(AppTheme::space16);
        // The zone is known only once a ready plan has brought one, so on a first visit the strip
        // is absent while the plan is still being gathered.
        if (m_timezone) {
            column->addWidget(buildTimezoneStrip());
            column->addSpacing(AppTheme::space16);
        }
        if (!m_failures.isEmpty()) {
            auto *note =
                new ElegantAdvisoryCard(QStringLiteral("Note"), failuresLine(m_failures), ElegantTone::warning);
            // A kind without a friendly name goes into this text just as the server sent it; plain
            // text keeps it from being read as markup.
            note->textLabel()->setTextFormat(Qt::PlainText);
            note->setObjectName(QStringLiteral("failuresNote"));
            column->addWidget(note);
            column->addSpacing(AppTheme::space16);
        }
        // The heading and any failures note stay above the placeholders. No commit area is built
        // in this state, which leaves m_commitButton null.
        if (m_warming) {
            column->addWidget(buildLoading(true));
        } else {
            if (m_sections.isEmpty()) {
                column->addWidget(buildEmptyPlan());
            } else {
                // Cards have to be built in index order, because each one appends its list of row
                // editors and takes its place from that order.
                for (int i = 0; i < m_sections.size(); ++i) {
                    if (i > 0)
                        column->addSpacing(kSectionGap);
                    column->addWidget(buildSectionCard(i));
                }
            }
            if (!m_automatic.isEmpty()) {
                column->addSpacing(kSectionGap);
                column->addWidget(buildAutomatic());
            }
            column->addSpacing(AppTheme::space24);
            column->addWidget(buildCommitArea());
        }
    }
    column->addStretch(1);
}

// Serves two states. With warming false nothing else is on the page, so two bars stand in for the
// heading and two sections follow; with warming true the real heading is already there and three
// sections fill the space.
QWidget *OnboardingWatchPlanPage::buildLoading(bool warming)
{
    using plan_parts::ShimmerBlock;
    // The animation belongs to the frame and is shared by the placeholder bars, so they move in
    // step.
    QVariantAnimation *anim = m_frame->shimmer();
    const qreal r = AppTheme::radiusSmall;
    auto *box = new QWidget;
    box->setObjectName(warming ? QStringLiteral("warmingView") : QStringLiteral("planSkeleton"));
    box->setAccessibleName(warming ? kGathering : QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    if (!warming) {
        column->addWidget(new ShimmerBlock(anim, Style::shimmerBarHeight, std::nullopt, r, plan_parts::Sweep::light));
        column->addWidget(
            new ShimmerBlock(anim, Style::shimmerBarHeight, Style::shimmerShortWidth, r, plan_parts::Sweep::light));
    }
    auto *note = plain(kGathering, AppTheme::bodySmall(), AppTheme::txtSecondary);
    note->setObjectName(QStringLiteral("gatheringNote"));
    column->addWidget(note);
    column->addSpacing(AppTheme::space8);
    for (int i = 0; i < (warming ? 3 : 2); ++i) {
        column->addWidget(buildPlaceholderSection());
        column->addSpacing(AppTheme::space8);
    }
    return box;
}

// Imitates a section card with one bar for the title and three for rows, of which the last two are
// short.
QWidget *OnboardingWatchPlanPage::buildPlaceholderSection()
{
    using plan_parts::ShimmerBlock;
    QVariantAnimation *anim = m_frame->shimmer();
    const qreal r = AppTheme::radiusSmall;
    auto *inner = new QWidget;
    auto *bars = new QVBoxLayout(inner);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(AppTheme::space8);
    bars->addWidget(new ShimmerBlock(anim, Style::skelLabelH, kSectionTitleBar, r, plan_parts::Sweep::light));
    bars->addWidget(new ShimmerBlock(anim, Style::shimmerBarHeight, std::nullopt, r, plan_parts::Sweep::light));
    bars->addWidget(
        new ShimmerBlock(anim, Style::shimmerBarHeight, Style::shimmerShortWidth, r, plan_parts::Sweep::light));
    bars->addWidget(
        new ShimmerBlock(anim, Style::shimmerBarHeight, Style::shimmerShortWidth, r, plan_parts::Sweep::light));
    return new ElegantCard(inner,
                           QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding));
}

QWidget *OnboardingWatchPlanPage::buildConfirmation()
{
    // commit() sets the flag before it ends the write: true when the server answered with a
    // conflict, false when this page's own commit went through.
    const QString line = m_alreadyLockedIn
                             ? QStringLiteral("Already locked in from an earlier pass.")
                             : QStringLiteral("Locked in. I will start watching these when you finish setup.");
    auto *text = plain(line, Style::doneTitle());
    text->setObjectName(QStringLiteral("confirmationLine"));
    return plan_parts::doneCard(QStringLiteral("confirmationCard"), text);
}

QWidget *OnboardingWatchPlanPage::buildTimezoneStrip()
{
    QWidget *box = hbox(AppTheme::space6);
    box->setObjectName(QStringLiteral("timezoneStrip"));
    auto *line = static_cast<QHBoxLayout *>(box->layout());
    line->addWidget(plan_parts::glyphLabel(Glyph::clock, AppTheme::txtSecondary(box), Style::glyphSize));
    // The region label is preferred when it has text. Without one, a zone of "Asia/Kolkata" gives
    // "Times shown in Asia/Kolkata time".
    const QString where = m_timezoneRegionLabel && !m_timezoneRegionLabel->isEmpty() ? *m_timezoneRegionLabel
                                                                                     : m_timezone.value_or(QString());
    auto *text = plain(QStringLiteral("Times shown in ") + where + QStringLiteral(" time"), AppTheme::bodySmall(),
                       AppTheme::txtSecondary);
    text->setWordWrap(false);
    text->setObjectName(QStringLiteral("timezoneText"));
    line->addWidget(text);
    auto *dot = plain(QStringLiteral("\u00B7"), AppTheme::bodySmall(), AppTheme::txtSecondary);
    dot->setWordWrap(false);
    line->addWidget(dot);
    // While a save is out the ring takes the place of the button, so there is nothing to press.
    // changeTimezone() redraws the page at both ends of the save to swap them.
    if (m_savingTimezone) {
        auto *ring = new CircularLoader;
        ring->setObjectName(QStringLiteral("timezoneSaving"));
        ring->setAccessibleName(QStringLiteral("Saving the time zone"));
        ring->setFixedSize(Style::glyphSize, Style::glyphSize);
        line->addWidget(ring);
    } else {
        auto *change =
            new TextActionButton(QStringLiteral("change"), [this] { runDetached(changeTimezone(), this, kTag); });
        change->setObjectName(QStringLiteral("changeTimezone"));
        change->setAccessibleName(QStringLiteral("Change the time zone"));
        change->setTextStyle(AppTheme::bodySmall());
        change->setContentColor(AppTheme::accentAdapted(AppTheme::accent(), box));
        line->addWidget(change);
    }
    line->addStretch(1);
    return box;
}

QWidget *OnboardingWatchPlanPage::buildSectionCard(int section)
{
    const Section &s = m_sections.at(section);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new ElegantSectionLabel(s.title);
    auto *titleBox = new QWidget;
    auto *titleLine = new QVBoxLayout(titleBox);
    titleLine->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, AppTheme::space8);
    titleLine->addWidget(title);
    column->addWidget(titleBox);
    // Only the rows in view and a view below are made; the rest as the list scrolls to them.
    m_rowEditors.append(QList<QPointer<RowEditAffordance>>(s.rows.size()));
    QPointer<OnboardingWatchPlanPage> self(this);
    // The number of rows is fixed when the column is made, so adding a row takes a full rebuild.
    // The builder runs whenever a row is first needed, possibly long after this function, hence
    // the guarded page pointer and the plain index.
    column->addWidget(new plan_parts::LazyRowColumn(int(s.rows.size()), [self, section](int i) -> QWidget * {
        return self ? self->buildRowEntry(section, i) : nullptr;
    }));
    column->addWidget(new ElegantDivider);
    column->addWidget(buildAddRow(section));
    auto *card = new ElegantCard(box, QMargins());
    card->setObjectName(QStringLiteral("watchSection"));
    card->setAccessibleName(s.title);
    return card;
}

QWidget *OnboardingWatchPlanPage::buildRowEntry(int section, int i)
{
    // Rows are made late, so the sections may have been replaced since the column was set up. An
    // index that no longer fits gives null.
    if (section >= m_sections.size() || section >= m_rowEditors.size() || i >= m_sections.at(section).rows.size())
        return nullptr;
    const WatchRow &row = m_sections.at(section).rows.at(i);
    RowEditAffordance::Inputs inputs;
    inputs.surface = QStringLiteral("watch-row");
    // This is a copy of the row's values at this moment. refreshRow() hands the editor a new one
    // after each change.
    inputs.row = row.toRowMap();
    QPointer<OnboardingWatchPlanPage> self(this);
    inputs.onApplied = [self, section, i](const RowPatchResult &result) {
        if (self)
            self->applyPatch(section, i, result.patched);
    };
    // Old and new tick state are the same here, as a row built for the first time has no change to
    // show.
    auto *editor = new RowEditAffordance(buildRowView(section, i, row.selected), std::move(inputs));
    // Fills the slot that buildSectionCard() left empty; from now on refreshRow() can reach this
    // row. The slot turns null by itself when the editor is deleted.
    m_rowEditors[section][i] = editor;
    return plan_parts::rowEntry(editor, i > 0);
}

QWidget *OnboardingWatchPlanPage::buildRowView(int section, int rowIndex, bool wasSelected)
{
    const WatchRow &row = m_sections.at(section).rows.at(rowIndex);
    QPointer<OnboardingWatchPlanPage> self(this);
    // Holds the position rather than the row, since a reference into the list would not survive
    // the rows being replaced or the list growing.
    const auto toggle = [self, section, rowIndex] {
        if (self)
            self->toggleRow(section, rowIndex);
    };
    // The third argument is true for the second, fourth and further even rows, counted from the
    // top, so neighbouring rows can be told apart.
    auto *view = new plan_parts::TickRow(
        row.selected, wasSelected, rowIndex % 2 == 1,
        [](const QWidget *w) { return AppTheme::accentAdapted(AppTheme::accent(), w); }, toggle);
    view->setObjectName(QStringLiteral("watchRow"));
    auto *line = new QHBoxLayout(view);
    line->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, Style::rowPadV);
    line->setSpacing(AppTheme::space12);
    auto *tick = new QCheckBox;
    tick->setObjectName(QStringLiteral("watchTick"));
    tick->setChecked(row.selected);
    tick->setAccessibleName(row.title());
    tick->setEnabled(!m_frame->isWriting());
    // toggleRow() replaces this very view, tick included. Queuing the call lets the checkbox
    // finish its click before that happens. clicked fires for the user's action only, not for
    // setChecked() above.
    connect(tick, &QCheckBox::clicked, view,
            [toggle] { QMetaObject::invokeMethod(qApp, toggle, Qt::QueuedConnection); });
    line->addWidget(tick, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    auto *title = plain(row.title(), Style::titleText());
    title->setObjectName(QStringLiteral("watchTitle"));
    texts->addWidget(title);
    if (!row.rationale.isEmpty()) {
        auto *why = new ElidedText(row.rationale, AppTheme::bodySmall(), AppTheme::txtSecondary, 2);
        why->setObjectName(QStringLiteral("watchRationale"));
        // The visible text is cut after two lines; the accessible name carries the whole of it.
        why->setAccessibleName(row.rationale);
        texts->addWidget(why);
    }
    // Shown only when it tells more than the title. A row the user typed has the same text in both
    // fields, and a row without a label already uses the identifier as its title.
    if (!row.label.isEmpty() && row.label != row.identifier) {
        auto *id = new ElidedText(row.identifier, AppTheme::labelSmall(), AppTheme::txtTertiary, 1);
        id->setObjectName(QStringLiteral("watchIdentifier"));
        id->setAccessibleName(row.identifier);
        id->setToolTip(row.identifier);
        texts->addWidget(id);
    }
    QList<QWidget *> chips;
    for (const QString &goal : row.forGoalIds) {
        // A goal id with no known name gives an empty string and no chip. That is also how rows
        // look until fetchGoalNames() has its answer and redraws them.
        const QString name = m_goalNames.value(goal);
        if (!name.isEmpty()) {
            auto *chip = new ElegantToneChip(name, ElegantTone::neutral);
            chip->setObjectName(QStringLiteral("goalChip"));
            chips << chip;
        }
    }
    if (!chips.isEmpty()) {
        QWidget *chipBox = hbox(AppTheme::space4);
        auto *chipLine = static_cast<QHBoxLayout *>(chipBox->layout());
        for (QWidget *chip : chips)
            chipLine->addWidget(chip);
        chipLine->addStretch(1);
        texts->addWidget(chipBox);
    }
    line->addLayout(texts, 1);
    line->addWidget(buildCadenceChip(section, rowIndex), 0, Qt::AlignTop);
    return view;
}

QWidget *OnboardingWatchPlanPage::buildCadenceChip(int section, int rowIndex)
{
    const WatchRow &row = m_sections.at(section).rows.at(rowIndex);
    // Without options there is nothing to choose, so the row gets plain words instead of a chip
    // that would open an empty menu.
    if (row.cadenceOptions.isEmpty()) {
        auto *live = plain(QStringLiteral("as it happens"), AppTheme::labelSmall(), AppTheme::txtSecondary);
        live->setWordWrap(false);
        live->setObjectName(QStringLiteral("asItHappens"));
        return live;
    }
    const QString label = cadenceLabel(row);
    auto *chip = new MenuChip(label, QStringLiteral("How often I check ") + row.title() + QStringLiteral(": ") + label);
    QPointer<OnboardingWatchPlanPage> self(this);
    // Called directly, unlike the tick: opening the menu leaves the row's view standing. The chip
    // can be captured as a bare pointer because it is the sender of the signal.
    connect(chip, &QAbstractButton::clicked, this, [self, section, rowIndex, chip] {
        if (self)
            self->showCadencePicker(section, rowIndex, chip);
    });
    return chip;
}

QWidget *OnboardingWatchPlanPage::buildAddRow(int section)
{
    const Section &s = m_sections.at(section);
    QWidget *box = hbox(AppTheme::space8, QMargins(Style::rowPadH, AppTheme::space8, Style::rowPadH, AppTheme::space8));
    auto *line = static_cast<QHBoxLayout *>(box->layout());
    line->addWidget(plan_parts::glyphLabel(Glyph::plus, AppTheme::txtSecondary(box), Style::glyphSize));
    QLineEdit *field = addField(addHintForKind(s.kind), m_addDrafts.value(s.key));
    field->setObjectName(QStringLiteral("addField_") + s.key);
    // Copied because s refers into m_sections, which a later plan can replace while this field is
    // still on screen.
    const QString key = s.key;
    QPointer<OnboardingWatchPlanPage> self(this);
    // Each keystroke is stored under the section's key, not its index, so the draft finds its
    // field again after a rebuild or a new plan in another order.
    connect(field, &QLineEdit::textChanged, this, [self, key](const QString &text) {
        if (self)
            self->m_addDrafts.insert(key, text);
    });
    // addCustomRow() redraws the page and this field with it, so the call is queued until the
    // field is done with its own signal. The page is the receiver, which drops the call if the
    // page is deleted first.
    connect(field, &QLineEdit::returnPressed, this, [self, section] {
        if (self)
            QMetaObject::invokeMethod(
                self, [self, section] { self->addCustomRow(section); }, Qt::QueuedConnection);
    });
    line->addWidget(field, 1);
    return box;
}

QWidget *OnboardingWatchPlanPage::buildEmptyPlan()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(plain(QStringLiteral("I did not find anything worth watching yet. Add anything you want me to "
                                           "keep an eye on."),
                            AppTheme::bodyMedium()));
    QWidget *lineBox = hbox(AppTheme::space12);
    auto *line = static_cast<QHBoxLayout *>(lineBox->layout());
    // Names the kind that the next entry will get. The text is read once, here, so picking another
    // kind has to rebuild the page.
    auto *kind = new MenuChip(adderName(m_adderKind), QStringLiteral("Kind: ") + adderName(m_adderKind));
    kind->setObjectName(QStringLiteral("kindChip"));
    QPointer<OnboardingWatchPlanPage> self(this);
    connect(kind, &QAbstractButton::clicked, this, [self, kind] {
        if (self)
            self->showKindPicker(kind);
    });
    line->addWidget(kind);
    QLineEdit *field = addField(QStringLiteral("+ add something to watch"), m_addDrafts.value(QString()));
    field->setObjectName(QStringLiteral("emptyPlanField"));
    // The empty key marks the draft of this adder, and addFromEmptyPlan() reads it back from
    // there.
    connect(field, &QLineEdit::textChanged, this, [self](const QString &text) {
        if (self)
            self->m_addDrafts.insert(QString(), text);
    });
    // Queued for the same reason as in the section fields: adding the row replaces this card with
    // a section card, field included.
    connect(field, &QLineEdit::returnPressed, this, [self] {
        if (self)
            QMetaObject::invokeMethod(
                self, [self] { self->addFromEmptyPlan(); }, Qt::QueuedConnection);
    });
    line->addWidget(field, 1);
    column->addWidget(lineBox);
    auto *card =
        new ElegantCard(box, QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding));
    card->setObjectName(QStringLiteral("emptyPlanCard"));
    return card;
}

// These rows carry no tick, cadence or editor. They are kept apart from m_sections, so they
// neither count towards the button's number nor go out with the commit.
QWidget *OnboardingWatchPlanPage::buildAutomatic()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *titleBox = new QWidget;
    auto *titleLine = new QVBoxLayout(titleBox);
    titleLine->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, AppTheme::space8);
    titleLine->addWidget(new ElegantSectionLabel(QStringLiteral("Watched automatically, nothing to choose")));
    column->addWidget(titleBox);
    for (int i = 0; i < m_automatic.size(); ++i) {
        // Dividers go between rows only, so a list of three gets two.
        if (i > 0)
            column->addWidget(new ElegantDivider);
        QWidget *lineBox =
            hbox(AppTheme::space8, QMargins(Style::rowPadH, AppTheme::space12, Style::rowPadH, AppTheme::space12));
        auto *line = static_cast<QHBoxLayout *>(lineBox->layout());
        line->addWidget(plan_parts::glyphLabel(Glyph::check, AppTheme::txtTertiary(box), Style::glyphSize));
        auto *label = plain(m_automatic.at(i).label, AppTheme::bodyMedium());
        label->setObjectName(QStringLiteral("automaticRow"));
        line->addWidget(label, 1);
        column->addWidget(lineBox);
    }
    auto *card = new ElegantCard(box, QMargins());
    card->setObjectName(QStringLiteral("automaticCard"));
    return card;
}

QWidget *OnboardingWatchPlanPage::buildCommitArea()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("commitArea"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    if (m_commitError) {
        auto *error = new ElegantAdvisoryCard(
            QStringLiteral("Error"), QStringLiteral("Something went wrong. Please try again."), ElegantTone::critical);
        // commit() looks the note up by this name to remove it when the user tries again, so the
        // two strings must stay the same.
        error->setObjectName(QStringLiteral("commitError"));
        column->addWidget(error);
    }
    auto *button = new PrimaryButton;
    button->setObjectName(QStringLiteral("watchCommitButton"));
    column->addWidget(button, 0, Qt::AlignRight);
    // Both pointers are set before the refresh, which works through m_commitButton and would
    // return at once if it were null.
    m_commitButton = button;
    m_commitHolder = holder;
    refreshCommitButton();
    return holder;
}

// Brings the standing button in line with the ticks and the write state without a rebuild. It runs
// after each toggle or patch and when a commit starts.
void OnboardingWatchPlanPage::refreshCommitButton()
{
    PrimaryButton *button = m_commitButton;
    // There is no button while the page is loading, warming, in error or confirmed, so callers
    // need not check the state first.
    if (!button)
        return;
    const int n = selectedCount();
    // Three ticked rows give "Watch these for me (3)"; with none the number is left out, as there
    // is nothing to count.
    const QString label = n > 0 ? QStringLiteral("Watch these for me (") + QString::number(n) + u')'
                                : QStringLiteral("Watch these for me");
    // Clears a ring from an earlier pass before the state is drawn anew, so calling this twice
    // during a write does not leave two.
    for (CircularLoader *ring : button->findChildren<CircularLoader *>(Qt::FindDirectChildrenOnly))
        ring->deleteLater();
    button->setAccessibleName(label);
    if (m_frame->isWriting()) {
        // The handler is taken away for the length of the write, so pressing again does nothing.
        // commit() has its own check as well.
        button->setOnPressed({});
        plan_parts::ringInPlaceOfLabel(button, label, QStringLiteral("Locking in your sources"));
        return;
    }
    // The button may come back from the writing state, so its width limits and description return
    // to their defaults and its size follows the label again.
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    button->setText(label);
    button->setAccessibleDescription(QString());
    // With no row ticked the button stays visible but has no handler. commit() also returns early
    // on an empty selection.
    if (n > 0)
        button->setOnPressed([this] { runDetached(commit(), this, kTag); });
    else
        button->setOnPressed({});
    // The label changes width with its number, so the layout is told to ask for the size again.
    button->updateGeometry();
}

// Swaps the content of one row's editor and leaves the editor in place, so the other rows are not
// rebuilt. m_sections has to hold the new values already, since the view is built from it.
void OnboardingWatchPlanPage::refreshRow(int section, int row, bool wasSelected)
{
    RowEditAffordance *editor = rowEditor(section, row);
    // A row not yet scrolled to has no editor. Nothing is lost, as it is built from the current
    // values when its turn comes.
    if (!editor)
        return;
    // The keyboard stays on the row's tick when it had it.
    QWidget *focused = QApplication::focusWidget();
    // Has to be found out before setContent(), which takes away the old tick and the focus with
    // it. Focus elsewhere in the row, such as on the cadence chip, does not count.
    const bool tickHadFocus = focused && editor->content() && editor->content()->isAncestorOf(focused) &&
                              focused->objectName() == QLatin1String("watchTick");
    // Gives the editor the new values as well, so its next edit starts from what the row now
    // shows.
    editor->setRow(m_sections.at(section).rows.at(row).toRowMap());
    editor->setContent(buildRowView(section, row, wasSelected));
    if (tickHadFocus) {
        // The old checkbox has been replaced, so the new one is looked up by name. That name must
        // match the one set in buildRowView().
        if (auto *tick = editor->content()->findChild<QCheckBox *>(QStringLiteral("watchTick")))
            tick->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace solmek
