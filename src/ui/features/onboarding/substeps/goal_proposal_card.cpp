/*
 * Shows a proposed goal as an editable card and commits the edited result, whether the user saves
 * or skips. GoalProposalCard holds the state: the parsed proposal, the edited spec and three text
 * controllers. GoalProposalView is a replaceable drawing of that state; a tap on a kind chip hands
 * back a changed copy of the spec, and the card then builds a new view from it. Typed text
 * survives the change because the fields mirror into the card's controllers. commitGoal() joins
 * the spec with the controllers' texts and sends them on as JSON.
 */
#include "features/onboarding/substeps/goal_proposal_card.h"

#include "features/onboarding/research_parts.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_text_field.h"
#include "kit/kit_button.h"
#include "kit/selectable_button_accessible.h"
#include "platform/text_editing_controller.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

// A decimal with at least one fractional digit: 168 shows as 168.0.
QString numberText(double value)
{
    // Fifteen significant digits hide binary noise, so 0.1 stays "0.1". Text that already has a
    // point or an exponent is left alone: 1.5 gives "1.5" and 1e15 gives "1e+15", where an added
    // ".0" would spoil the number. Infinity and NaN get no suffix either.
    QString text = QString::number(value, 'g', 15);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

// A kind chip: the kit's tone chip, solid while it is the chosen kind.
class KindChip : public KitButton {
public:
    // onTap is called without a check, so it must hold a callable; an empty std::function would
    // throw on the first click. The chip shows the selection it was built with, and a new choice
    // appears when the view is built again.
    KindChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent) : KitButton(parent)
    {
        // One kind of a set is chosen: read as a radio button that tells whether it is.
        SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
        SelectableButtonAccessible::setSelected(this, selected);
        m_chip = new ElegantToneChip(label, ElegantTone::info, selected, this);
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setChecked(selected);
        setObjectName(QStringLiteral("goalKindChip"));
        // The inner chip covers the whole button, so without this it would receive the mouse
        // events meant for the button.
        m_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_chip->setTone(selected ? ElegantTone::info : ElegantTone::neutral);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    }
    // The button has no layout, so it takes its size from the inner chip, and resizeEvent()
    // stretches the chip to fit.
    QSize sizeHint() const override { return m_chip->sizeHint(); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void nextCheckState() override {} // the owner decides the kind
    void resizeEvent(QResizeEvent *) override { m_chip->setGeometry(rect()); }
    void paintEvent(QPaintEvent *) override
    {
        if (!showsFocusRing())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0, this);
    }

private:
    ElegantToneChip *m_chip = nullptr;
};

QLabel *body(const QString &text, QWidget *parent)
{
    QLabel *label = research_ui::plain(text, AppTheme::bodyMedium(), parent);
    research_ui::setMuted(label, &AppTheme::txtSecondary);
    return label;
}

void addSection(QVBoxLayout *column, const QString &title, QWidget *parent)
{
    // The extra gap separates a section from what stands above it, so the first section in the
    // column gets none. Which one is first varies: without a reasoning text it is "Goal name".
    if (column->count() > 0)
        column->addSpacing(AppTheme::space8);
    column->addWidget(new ElegantSectionLabel(title, parent));
}

QWidget *chipRow(const QList<KitButton *> &chips, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    for (KitButton *chip : chips)
        row->addWidget(chip);
    row->addStretch(1);
    return box;
}

// A text field at the end of `column`, mirrored into `controller`.
ElegantTextField *addField(QWidget *inner, QVBoxLayout *column, const QString &name, const QString &hint, int lines,
                           TextEditingController *controller, QValidator *validator)
{
    // The mirror runs one way after the start: the field takes the controller's text once, and
    // edits then flow from field to controller. The lambda holds a plain pointer, so the
    // controller must outlive the field. A null controller gives an empty field whose edits go
    // nowhere.
    ElegantTextFieldOptions options;
    options.hint = hint;
    options.maxLines = lines;
    // Setting minimum and maximum alike gives a multi-line field its full height from the start.
    if (lines > 1)
        options.minLines = lines;
    options.inputValidator = validator;
    options.onChanged = [controller](const QString &text) {
        // Skips the write when both texts agree, so an unchanged text causes no further
        // notification from the controller.
        if (controller && controller->text() != text)
            controller->setText(text);
    };
    auto *f = new ElegantTextField(options, inner);
    f->setText(controller ? controller->text() : QString());
    f->editor()->setAccessibleName(name);
    column->addWidget(f);
    return f;
}

// The metric's name, its unit and which way is better; read only.
void addMetricRow(QWidget *inner, QVBoxLayout *column, const GoalSpec &goal)
{
    auto *metricRow = new QHBoxLayout;
    metricRow->setSpacing(AppTheme::space8);
    auto *metric = new ElegantToneChip(goal.metricName.isEmpty() ? QStringLiteral("\u2014") : goal.metricName,
                                       ElegantTone::neutral, false, inner);
    metric->setObjectName(QStringLiteral("goalMetricChip"));
    metricRow->addWidget(metric);
    if (goal.metricUnit && !goal.metricUnit->isEmpty()) {
        auto *unit = new ElegantToneChip(*goal.metricUnit, ElegantTone::info, false, inner);
        unit->setObjectName(QStringLiteral("goalUnitChip"));
        metricRow->addWidget(unit);
    }
    QLabel *direction =
        body(goal.metricDirection == GoalMetricDirection::lowerIsBetter ? QStringLiteral("lower is better")
                                                                        : QStringLiteral("higher is better"),
             inner);
    direction->setObjectName(QStringLiteral("goalDirection"));
    metricRow->addWidget(direction, 1);
    column->addLayout(metricRow);
}

// What the proposal still asks and what must exist before the goal can track itself.
void addProposalNotes(QWidget *inner, QVBoxLayout *column, const GoalProposal &proposal)
{
    if (!proposal.ambiguities.isEmpty()) {
        addSection(column, QStringLiteral("I'd like to clarify"), inner);
        for (const GoalProposalAmbiguity &a : proposal.ambiguities)
            column->addWidget(new ElegantBulletRow(a.question, inner));
    }
    if (proposal.hasPrerequisites()) {
        addSection(column, QStringLiteral("Before this can track itself"), inner);
        for (const GoalProposalSubjectToCreate &s : proposal.subjectsToCreate) {
            // A subject of kind "Store" named "Main" reads: Add store "Main".
            column->addWidget(new ElegantBulletRow(
                QStringLiteral("Add ") + s.kind.toLower() + QStringLiteral(" \"") + s.name + QLatin1Char('"'), inner));
        }
        for (const GoalProposalSourceAdapter &a : proposal.sourceAdaptersToDiscover)
            column->addWidget(new ElegantBulletRow(QStringLiteral("Connect a source for: ") + a.intent, inner));
    }
}

} // namespace

// The sections appear in the order in which they are added to the column, so the order of the
// calls below is the layout. Inputs is taken by value because buildActions() moves the save and
// skip callbacks out of it.
GoalProposalView::GoalProposalView(Inputs in, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("goalProposalView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    auto *card =
        new ElegantCard(inner, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                        ElegantElevation::standard);
    card->setObjectName(QStringLiteral("goalProposalCard"));
    outer->addWidget(card);

    if (in.proposal.reasoning && !in.proposal.reasoning->isEmpty()) {
        addSection(column, QStringLiteral("We heard you say"), inner);
        column->addWidget(body(*in.proposal.reasoning, inner));
    }

    addSection(column, QStringLiteral("Goal name"), inner);
    m_name = addField(inner, column, QStringLiteral("Goal name"), QStringLiteral("A short, memorable label"), 1,
                      in.name, nullptr);
    m_name->setObjectName(QStringLiteral("goalNameField"));

    addSection(column, QStringLiteral("Metric"), inner);
    addMetricRow(inner, column, in.editedSpec);
    buildTarget(in, inner, column);
    buildHorizon(in, inner, column);
    addProposalNotes(inner, column, in.proposal);
    buildActions(in, inner, column);
}

// The target's kind chips, then the field of the kind chosen.
void GoalProposalView::buildTarget(const Inputs &in, QWidget *inner, QVBoxLayout *column)
{
    const GoalSpec &goal = in.editedSpec;
    const auto onSpecChanged = in.onSpecChanged;
    column->addSpacing(AppTheme::space8);
    auto *targetRow = new QHBoxLayout;
    targetRow->setSpacing(AppTheme::space8);
    targetRow->addWidget(new ElegantSectionLabel(QStringLiteral("Target"), inner));
    targetRow->addStretch(1);
    // One chip per kind; the chip whose kind equals the spec's is drawn as chosen.
    for (const auto &[label, kind] : {std::pair{QStringLiteral("Numeric"), GoalTargetKind::numeric},
                                      std::pair{QStringLiteral("Qualitative"), GoalTargetKind::qualitative}}) {
        auto *chip = new KindChip(
            label, goal.targetKind == kind,
            [onSpecChanged, goal, kind = kind] {
                // Works on a copy of the spec captured when the view was built, so just the kind
                // differs in what is handed back. The copy does not go stale after a tap, because
                // the card replaces the view and the new chips capture the new spec.
                GoalSpec changed = goal;
                changed.targetKind = kind;
                if (onSpecChanged)
                    onSpecChanged(changed);
            },
            inner);
        m_targetChips.append(chip);
        targetRow->addWidget(chip);
    }
    column->addLayout(targetRow);
    // Only the field of the chosen kind is built, so a view sets either m_targetValue or
    // m_targetDescription and not both. The other kind's text waits in its controller and is back
    // when the user switches again.
    if (goal.targetKind == GoalTargetKind::numeric) {
        // The pattern must match the whole text. It lets through "168", "168.5", ".5" and an empty
        // field, and refuses a sign, a comma, an exponent or a second point.
        auto *unsignedDecimal = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")));
        m_targetValue = addField(inner, column, QStringLiteral("Target value"), QStringLiteral("e.g. 168"), 1,
                                 in.targetValue, unsignedDecimal);
        m_targetValue->setObjectName(QStringLiteral("goalTargetValueField"));
        m_targetValue->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    } else {
        m_targetDescription = addField(inner, column, QStringLiteral("Target description"),
                                       QStringLiteral("Describe the outcome"), 3, in.targetDescription, nullptr);
        m_targetDescription->setObjectName(QStringLiteral("goalTargetDescriptionField"));
    }
}

void GoalProposalView::buildHorizon(const Inputs &in, QWidget *inner, QVBoxLayout *column)
{
    const GoalSpec &goal = in.editedSpec;
    const auto onSpecChanged = in.onSpecChanged;
    addSection(column, QStringLiteral("Horizon"), inner);
    for (const auto &[label, kind] :
         {std::pair{QStringLiteral("Window"), GoalHorizonKind::window},
          std::pair{QStringLiteral("Ongoing"), GoalHorizonKind::ongoing},
          std::pair{QStringLiteral("Lifespan of anchor"), GoalHorizonKind::lifespanOfAnchor}}) {
        // Works like the target chips: a tap returns a copy of the spec that differs only in
        // horizonKind.
        m_horizonChips.append(new KindChip(
            label, goal.horizonKind == kind,
            [onSpecChanged, goal, kind = kind] {
                GoalSpec changed = goal;
                changed.horizonKind = kind;
                if (onSpecChanged)
                    onSpecChanged(changed);
            },
            inner));
    }
    column->addWidget(chipRow(m_horizonChips, inner));
}

void GoalProposalView::buildActions(Inputs &in, QWidget *inner, QVBoxLayout *column)
{
    auto *actions = new QHBoxLayout;
    actions->setSpacing(AppTheme::space12);
    actions->addStretch(1);
    // Moving the callbacks leaves them empty in the inputs, which is why this takes a non-const
    // reference and runs as the constructor's last step.
    m_skip = new TextActionButton(in.skipLabel, std::move(in.onSkip), inner);
    m_skip->setObjectName(QStringLiteral("goalProposalSkip"));
    actions->addWidget(m_skip);
    m_save = new PrimaryButton(in.saveLabel, std::move(in.onSave), inner);
    m_save->setObjectName(QStringLiteral("goalProposalSave"));
    actions->addWidget(m_save);
    column->addSpacing(AppTheme::space8);
    column->addLayout(actions);
}

namespace substeps {

GoalProposalCard::GoalProposalCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : SubstepCard("GoalProposalCard", std::move(descriptor), std::move(onCommit), parent)
{
    // The descriptor parameter has been moved into the base class by now, so the config is read
    // through the accessor. m_proposal keeps what was proposed, while m_editedSpec takes the
    // user's changes.
    m_proposal = GoalProposal::fromJson(this->descriptor().config);
    m_editedSpec = m_proposal.proposal;
    // The controllers belong to the card and not to a view, so they live through every rebuild in
    // layOut(). They are filled once, here; a later layOut() passes on what the user has typed
    // instead of the proposal's values.
    m_nameController = new TextEditingController(m_editedSpec.name, this);
    m_targetValueController =
        new TextEditingController(m_editedSpec.targetValue ? numberText(*m_editedSpec.targetValue) : QString(), this);
    m_targetDescController = new TextEditingController(m_editedSpec.targetDescription.value_or(QString()), this);
    // The view carries its own skip beside the save.
    skipButton()->hide();
    layOut();
}

void GoalProposalCard::layOut()
{
    GoalProposalView::Inputs in;
    in.proposal = m_proposal;
    in.name = m_nameController;
    in.targetValue = m_targetValueController;
    in.targetDescription = m_targetDescController;
    in.editedSpec = m_editedSpec;
    // Queued: the chip that was tapped goes with the old view.
    in.onSpecChanged = [this](const GoalSpec &goal) {
        // Stored at once, while only the redraw waits, so a commit that comes before the new view
        // already uses the chosen kind.
        m_editedSpec = goal;
        QMetaObject::invokeMethod(
            this, [this] { layOut(); }, Qt::QueuedConnection);
    };
    // Both buttons commit the same data, edits included. Only the accepted flag tells a saved goal
    // from a skipped one.
    in.onSave = [this] { commitGoal(true); };
    in.onSkip = [this] { commitGoal(false); };
    in.saveLabel = QStringLiteral("Save this goal");
    in.skipLabel = QStringLiteral("Skip for now");
    // The first call appends the view to the card with addBody(). Later calls put the new view
    // into the old one's place in the layout; using addBody() again would add it at the end
    // instead.
    GoalProposalView *old = m_view;
    m_view = new GoalProposalView(std::move(in), this);
    if (old) {
        if (QLayout *layout = old->parentWidget() ? old->parentWidget()->layout() : nullptr)
            layout->replaceWidget(old, m_view);
        // deleteLater() leaves the old view alive until control returns to the event loop, so it
        // is hidden now to keep it from showing beside the new one.
        old->hide();
        old->deleteLater();
    } else {
        addBody(m_view);
    }
}

void GoalProposalCard::commitGoal(bool accepted)
{
    GoalSpec goal = m_editedSpec;
    // Typing changes the controllers and not m_editedSpec, so the texts are fetched here, just
    // before the commit.
    goal.name = m_nameController->text().trimmed();
    bool ok = false;
    const double target = m_targetValueController->text().trimmed().toDouble(&ok);
    if (ok && std::isfinite(target))
        goal.targetValue = target;
    const QString description = m_targetDescController->text().trimmed();
    if (!description.isEmpty())
        goal.targetDescription = description;
    // The spec's serialised bytes are parsed again so that goalSpec is nested as a JSON object
    // instead of a string. Bytes that do not parse would give an empty object.
    QJsonObject outputs{{QStringLiteral("goalSpec"), QJsonDocument::fromJson(goal.toJson().toByteArray()).object()},
                        {QStringLiteral("accepted"), accepted}};
    // The key is left out when the proposal named no tree; it is not sent as null.
    if (m_proposal.treeId)
        outputs.insert(QStringLiteral("treeId"), *m_proposal.treeId);
    commitOutputs(outputs);
}

} // namespace substeps

} // namespace solmek
