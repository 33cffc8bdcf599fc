#include "features/onboarding/substeps/goal_proposal_card.h"

#include "features/onboarding/research_parts.h"
#include "features/onboarding/substeps/substep_card_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "platform/text_editing_controller.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

QString numberText(double value) { return QString::number(value, 'g', 15); }

QLabel *caption(const QString &text, QWidget *parent)
{
    QLabel *label = research_ui::plain(text, SubstepCardStyle::caption(), parent);
    research_ui::setMuted(label, &AppTheme::txtTertiary);
    return label;
}

// A block's heading, set apart from the block above it.
void addCaption(QVBoxLayout *column, const QString &text, QWidget *parent)
{
    if (column->count() > 0)
        column->addSpacing(AppTheme::space8);
    column->addWidget(caption(text, parent));
}

QLabel *body(const QString &text, QWidget *parent)
{
    QLabel *label = research_ui::plain(text, AppTheme::bodyMedium(), parent);
    research_ui::setMuted(label, &AppTheme::txtSecondary);
    return label;
}

QString metricLine(const GoalSpec &goal)
{
    if (goal.metricName.trimmed().isEmpty())
        return QString();
    QString line = goal.metricName;
    if (goal.metricUnit && !goal.metricUnit->isEmpty())
        line += QStringLiteral(" (") + *goal.metricUnit + QLatin1Char(')');
    line += goal.metricDirection == GoalMetricDirection::lowerIsBetter ? QStringLiteral(", lower is better")
                                                                       : QStringLiteral(", higher is better");
    return line;
}

QString horizonLine(const GoalSpec &goal)
{
    const QLocale locale;
    const auto day = [&locale](const QDateTime &d) { return locale.toString(d.date(), QLocale::ShortFormat); };
    switch (goal.horizonKind) {
    case GoalHorizonKind::window:
        if (goal.horizonStart && goal.horizonEnd)
            return QStringLiteral("From ") + day(*goal.horizonStart) + QStringLiteral(" to ") + day(*goal.horizonEnd);
        if (goal.horizonEnd)
            return QStringLiteral("Until ") + day(*goal.horizonEnd);
        return QStringLiteral("A set window");
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("For as long as it's tracked");
    case GoalHorizonKind::ongoing: break;
    }
    return QStringLiteral("Ongoing");
}

void addBlock(QVBoxLayout *column, const QString &title, const QStringList &lines, QWidget *parent)
{
    if (lines.isEmpty())
        return;
    addCaption(column, title, parent);
    for (const QString &line : lines)
        column->addWidget(body(QStringLiteral("• ") + line, parent));
}

} // namespace

GoalProposalView::GoalProposalView(Inputs in, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("goalProposalView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    const GoalSpec &goal = in.editedSpec;
    if (!in.proposal.reasoning.trimmed().isEmpty()) {
        addCaption(column, QStringLiteral("What I heard"), this);
        column->addWidget(body(in.proposal.reasoning, this));
    }

    const auto field = [this, column](const QString &label, TextEditingController *controller) {
        ElegantTextFieldOptions options;
        options.label = label;
        options.onChanged = [controller](const QString &text) {
            if (controller && controller->text() != text)
                controller->setText(text);
        };
        auto *f = new ElegantTextField(options, this);
        f->setText(controller ? controller->text() : QString());
        column->addWidget(f);
        return f;
    };
    m_name = field(QStringLiteral("Goal name"), in.name);
    m_name->setObjectName(QStringLiteral("goalNameField"));

    const QString metric = metricLine(goal);
    if (!metric.isEmpty()) {
        addCaption(column, QStringLiteral("Metric"), this);
        column->addWidget(body(metric, this));
    }
    addCaption(column, QStringLiteral("Target"), this);
    m_targetValue = field(QStringLiteral("Target value"), in.targetValue);
    m_targetValue->setObjectName(QStringLiteral("goalTargetValueField"));
    m_targetDescription = field(QStringLiteral("Target description"), in.targetDescription);
    m_targetDescription->setObjectName(QStringLiteral("goalTargetDescriptionField"));
    addCaption(column, QStringLiteral("Horizon"), this);
    column->addWidget(body(horizonLine(goal), this));
    addBlock(column, QStringLiteral("Questions to clarify"), in.proposal.ambiguities, this);
    QStringList prerequisites;
    for (const QString &subject : in.proposal.subjectsToCreate)
        prerequisites.append(QStringLiteral("Track ") + subject);
    for (const QString &source : in.proposal.sourceAdaptersToDiscover)
        prerequisites.append(QStringLiteral("Connect ") + source);
    addBlock(column, QStringLiteral("Before this can run"), prerequisites, this);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(AppTheme::space12);
    actions->addStretch(1);
    m_skip = new TextActionButton(in.skipLabel, std::move(in.onSkip), this);
    m_skip->setObjectName(QStringLiteral("goalProposalSkip"));
    actions->addWidget(m_skip);
    m_save = new PrimaryButton(in.saveLabel, std::move(in.onSave), this);
    m_save->setObjectName(QStringLiteral("goalProposalSave"));
    actions->addWidget(m_save);
    column->addSpacing(AppTheme::space8);
    column->addLayout(actions);
}

namespace substeps {

GoalProposalCard::GoalProposalCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : SubstepCard("GoalProposalCard", std::move(descriptor), std::move(onCommit), parent)
{
    m_proposal = GoalProposal::fromJson(this->descriptor().config);
    m_editedSpec = m_proposal.proposal;
    m_nameController = new TextEditingController(m_editedSpec.name, this);
    m_targetValueController =
        new TextEditingController(m_editedSpec.targetValue ? numberText(*m_editedSpec.targetValue) : QString(), this);
    m_targetDescController = new TextEditingController(m_editedSpec.targetDescription.value_or(QString()), this);
    // The view carries its own skip beside the save.
    skipButton()->hide();
    GoalProposalView::Inputs in;
    in.proposal = m_proposal;
    in.name = m_nameController;
    in.targetValue = m_targetValueController;
    in.targetDescription = m_targetDescController;
    in.editedSpec = m_editedSpec;
    in.onSpecChanged = [this](const GoalSpec &goal) { m_editedSpec = goal; };
    in.onSave = [this] { commitGoal(true); };
    in.onSkip = [this] { commitGoal(false); };
    in.saveLabel = QStringLiteral("Save this goal");
    in.skipLabel = QStringLiteral("Skip for now");
    m_view = new GoalProposalView(std::move(in), this);
    addBody(m_view);
}

void GoalProposalCard::commitGoal(bool accepted)
{
    GoalSpec goal = m_editedSpec;
    goal.name = m_nameController->text().trimmed();
    bool ok = false;
    const double target = m_targetValueController->text().trimmed().toDouble(&ok);
    if (ok && std::isfinite(target))
        goal.targetValue = target;
    const QString description = m_targetDescController->text().trimmed();
    if (!description.isEmpty())
        goal.targetDescription = description;
    QJsonObject outputs{{QStringLiteral("goalSpec"), QJsonDocument::fromJson(goal.toJson().toByteArray()).object()},
                        {QStringLiteral("accepted"), accepted}};
    if (m_proposal.treeId)
        outputs.insert(QStringLiteral("treeId"), *m_proposal.treeId);
    commitOutputs(outputs);
}

} // namespace substeps

} // namespace solmek
