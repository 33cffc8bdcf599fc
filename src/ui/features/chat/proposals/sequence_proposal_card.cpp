/*
 * Shows a proposed follow-up plan as a card: an editable name, then its description, its steps as
 * a two-column timeline and what happens after a reply. The fields are built from the shared
 * model, where only the name can be changed, and that name goes into the spec sent on Approve. For
 * several plans at once, ProposalKind uses the row and title functions registered at the end to
 * show a table instead.
 */
#include "features/chat/proposals/sequence_proposal_card.h"

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "kit/elided_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Each step's label gets the same width in pixels, so the briefs beside them start on one vertical
// line.
constexpr int kStepLabelWidth = 52;

// The steps in order: when each goes out, and what it says.
QWidget *stepsTimeline(const QList<SequenceProposalStepV1> &steps, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("sequenceSteps"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppTheme::space6);
    // Steps appear in the order the payload lists them; they are not sorted by day offset.
    for (const SequenceProposalStepV1 &step : steps) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space8);
        auto *when = new ElidedText(clippedServerText(SequenceProposalCard::stepLabel(step)),
                                    ProposalCardStyle::stepWhen(), &AppTheme::txtSecondary, 0, box);
        when->setObjectName(QStringLiteral("sequenceStepLabel"));
        when->setFixedWidth(kStepLabelWidth);
        row->addWidget(when, 0, Qt::AlignTop);
        auto *brief = new ElidedText(clippedServerText(step.brief.trimmed()), ProposalCardStyle::stepBrief(),
                                     &AppTheme::txtPrimary, 0, box);
        row->addWidget(brief, 1);
        // The row layout was made without a parent and is owned by the column from here on. Its
        // widgets already belong to the box, so deleting the box removes the whole timeline.
        col->addLayout(row);
    }
    return box;
}

} // namespace

QString SequenceProposalCard::stepLabel(const SequenceProposalStepV1 &step)
{
    // A label of spaces counts as missing: with an offset of 3 it gives "Day 3", while " Next week
    // " gives "Next week".
    const QString label = step.cadenceLabel.trimmed();
    return label.isEmpty() ? QStringLiteral("Day ") + QString::number(step.offsetDays) : label;
}

BatchProposalRow SequenceProposalCard::batchRow(const SequenceProposalSpecV1 &spec)
{
    BatchProposalRow row;
    row.title = clippedServerText(spec.name);
    // The step count wins over the description: one step reads "1 step", three read "3 steps". The
    // description is used only for a plan without steps, and with neither the subtitle stays
    // unset.
    if (!spec.steps.isEmpty())
        row.subtitle = QString::number(spec.steps.size()) +
                       (spec.steps.size() == 1 ? QStringLiteral(" step") : QStringLiteral(" steps"));
    else if (spec.description)
        row.subtitle = clippedServerText(*spec.description);
    return row;
}

SequenceProposalCard::SequenceProposalCard(std::shared_ptr<SequenceProposalCardModel> model, QWidget *parent)
    : ProposalModelCard(QStringLiteral("sequenceProposalCard"), std::move(model), parent)
{
    // Called from this constructor because the base class cannot reach the override while it is
    // being constructed itself.
    rebuild();
}

void SequenceProposalCard::rebuild()
{
    // The schema is made anew on each call, so the hints and the name field follow the model's
    // editing flag as it stands at that moment.
    showItem(QStringLiteral("Here's a follow-up plan I'd set up for you"), buildSchema());
}

QList<ProposalFieldSchema> SequenceProposalCard::buildSchema()
{
    const std::shared_ptr<SequenceProposalCardModel> model = m_model;
    const SequenceProposalSpecV1 &spec = model->item.spec;
    const bool editing = model->editing;
    QList<ProposalFieldSchema> fields;
    // Typing goes to the model's own name and leaves the spec as proposed; composeEditedSpec()
    // combines the two.
    fields.append({QStringLiteral("name"), QStringLiteral("Name"),
                   proposalEditHint(editing, QStringLiteral("What I call this follow-up plan.")),
                   editableTextField(model, &SequenceProposalCardModel::name, editing,
                                     QStringLiteral("e.g. \"Post-meeting follow-up\""), QStringLiteral("Name"))});
    // A missing description and one of only spaces are treated alike: no field. The trimming
    // serves the test alone, and the text is passed on as it came.
    if (const QString description = spec.description.value_or(QString()); !description.trimmed().isEmpty()) {
        fields.append({QStringLiteral("description"), QStringLiteral("What it does"), std::nullopt,
                       supportingField(description)});
    }
    if (!spec.steps.isEmpty()) {
        // The builder captures its own copy of the steps, since `spec` is a local reference that
        // ends with this function.
        const QList<SequenceProposalStepV1> steps = spec.steps;
        fields.append({QStringLiteral("steps"), QStringLiteral("Steps"), std::nullopt,
                       [steps](QWidget *parent) { return stepsTimeline(steps, parent); }});
    }
    // Copied for the same reason as the steps. This field is shown for both values, so the user
    // sees what a reply does before approving.
    const bool stops = spec.stopOnReply;
    fields.append({QStringLiteral("stopOnReply"), QStringLiteral("After a reply"), std::nullopt,
                   [stops](QWidget *parent) -> QWidget * {
                       return new ReadOnlyValue(stops ? QStringLiteral("Stops automatically when they reply.")
                                                      : QStringLiteral("Keeps going even after they reply."),
                                                parent);
                   }});
    return fields;
}

void registerSequenceProposalKind(PayloadKindRegistry &registry)
{
    // The table title ignores the items, so it is the same for any mix of plans. The callbacks
    // registered here hold a copy of this temporary.
    ProposalKind<SequenceProposalPayloadV1, SequenceProposalCard>(
        {
            .kind = ChatPayloadKind::sequenceProposalV1,
            .read = sequenceProposalItems,
            .fallbackText =
                QStringLiteral("I drafted a follow-up plan but couldn't load its details here. Please try again."),
            .batchTitle = [](const auto &) { return QStringLiteral("Plans I'd set up for you"); },
            .batchRow = [](const auto &item) { return SequenceProposalCard::batchRow(item.spec); },
        })
        .registerInto(registry);
}

} // namespace solmek
