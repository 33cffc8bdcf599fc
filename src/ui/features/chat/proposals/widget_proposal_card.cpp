/*
 * Builds the chat card for one proposed dashboard widget, either new or a refresh of an existing
 * one, and registers it for its payload kind. The card's model holds the working spec and the two
 * editable texts; rebuild reads it to choose the heading, badge and title and to create the field
 * schemas. The size picker writes straight into the working spec, while the texts stay apart until
 * composeEditedSpec trims them and puts them in. Subject and shape are shown but cannot be edited
 * here.
 */
#include "features/chat/proposals/widget_proposal_card.h"

#include "features/chat/proposals/card_proposal_parts.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "kit/elegant_chip.h"
#include "kit/wrap_row_layout.h"

namespace solmek {

namespace {

// The picker offers exactly these sizes in this order. The list is kept by hand, so a new
// WidgetSize has to be added here before it can be picked.
constexpr WidgetSize kSizes[] = {WidgetSize::small, WidgetSize::medium, WidgetSize::large};

// Clips the label itself, so callers pass the text as they have it.
QWidget *neutralChip(const QString &label, QWidget *parent)
{
    return leftAlignedChip(new ElegantToneChip(clippedServerText(label), ElegantTone::neutral, false, parent), parent);
}

} // namespace

// The parameter has the same name as the first member; inside the initialisers "envelope" means
// the parameter, so the other members do not depend on the member being set first.
WidgetProposalCardModel::WidgetProposalCardModel(const WidgetProposalEnvelope &envelope)
    : envelope(envelope),
      editedSpec(envelope.spec),
      focus(envelope.spec.synthesisFocus),
      policy(envelope.spec.actionPolicy)
{
}

// Works on a copy, so the model keeps the texts as typed and editing can go on after a call.
WidgetSpec WidgetProposalCardModel::composeEditedSpec() const
{
    WidgetSpec out = editedSpec;
    out.synthesisFocus = focus.trimmed();
    out.actionPolicy = policy.trimmed();
    return out;
}

QString WidgetProposalCard::shapeLabel(const QString &shapeId)
{
    static const QHash<QString, QString> kShapes{
        {QStringLiteral("generic.subject-pulse"), QStringLiteral("Subject pulse")},
        {QStringLiteral("restaurant.floor-pulse"), QStringLiteral("Restaurant floor pulse")},
        {QStringLiteral("poultry.shed-pulse"), QStringLiteral("Poultry shed pulse")},
        {QStringLiteral("retail.floor-pulse"), QStringLiteral("Retail floor pulse")},
        {QStringLiteral("common.competitors"), QStringLiteral("Competitor watch")},
        {QStringLiteral("common.mentions-dossier"), QStringLiteral("Mentions dossier")},
        {QStringLiteral("marketing.signal"), QStringLiteral("Marketing signal")},
    };
    // The id is matched exactly, case included: "Common.Competitors" is not in the table and comes
    // back unchanged, as does an empty id.
    return kShapes.value(shapeId, shapeId);
}

WidgetProposalCard::WidgetProposalCard(std::shared_ptr<WidgetProposalCardModel> model, QWidget *parent)
    : ProposalModelCard(QStringLiteral("widgetProposalCard"), std::move(model), parent)
{
    // Last step of the constructor: rebuild needs the model that the base class has just taken
    // over.
    rebuild();
}

void WidgetProposalCard::rebuild()
{
    WidgetProposalCardModel &m = *m_model;
    InteractiveProposalCard::Inputs inputs;
    const bool update = m.envelope.disposition == WidgetProposalDisposition::update;
    inputs.heading =
        update ? QStringLiteral("Here's the refresh I drafted") : QStringLiteral("Here's the widget I drafted");
    if (update) {
        // A refresh may come without a usable name; missing and blank are treated alike and give
        // the sentence without quotes.
        const QString name = m.envelope.existingWidgetName.value_or(QString()).trimmed();
        const QString line = name.isEmpty() ? QStringLiteral("I found this widget already — I'll refresh it in place.")
                                            : QStringLiteral("I found \"") + clippedServerText(name) +
                                                  QStringLiteral("\" already — I'll refresh it in place.");
        inputs.badge = new UpdateBadge(line);
    }
    // The large title belongs to the summary only. A non-blank headline wins over the existing
    // widget's name, and with neither the title stays unset, so the editor and an unnamed proposal
    // have no such title.
    if (!m.editing) {
        const QString headline = m.envelope.headline.value_or(QString()).trimmed();
        const QString existing = m.envelope.existingWidgetName.value_or(QString()).trimmed();
        if (!headline.isEmpty())
            inputs.heroTitle = clippedServerText(headline);
        else if (!existing.isEmpty())
            inputs.heroTitle = clippedServerText(existing);
    }
    // The toggle gets the model because the mode flag lives there and has to outlast the widgets
    // of this frame.
    inputs.editToggle = modeToggle(m_model);
    inputs.fields = buildSchema();
    showFrame(std::move(inputs));
}

// The mode is copied when the schema is built, while the specs and texts are read from the model
// when a field's widget is made. The shared pointer in each lambda keeps the model alive for that.
QList<ProposalFieldSchema> WidgetProposalCard::buildSchema()
{
    const std::shared_ptr<WidgetProposalCardModel> model = m_model;
    const bool editing = model->editing;
    QList<ProposalFieldSchema> fields;
    fields.append({QStringLiteral("subjectId"), QStringLiteral("What I'll watch"), std::nullopt,
                   [model](QWidget *parent) -> QWidget * {
                       // The headline stands in for the subject when there is one. Without it an
                       // empty id means the subject is still to be created, and a set id gives the
                       // "unknown" line, so the raw id is not shown.
                       const QString headline = model->envelope.headline.value_or(QString()).trimmed();
                       if (!headline.isEmpty())
                           return neutralChip(headline, parent);
                       return mutedLine(model->editedSpec.subjectId.isEmpty()
                                            ? QStringLiteral("(new — will create on confirm)")
                                            : QStringLiteral("(unknown Subject)"),
                                        true, parent, &AppTheme::txtTertiary);
                   }});
    // The field is bound to the model's own text, not to the spec; what is typed reaches the spec
    // only through composeEditedSpec. The next field works the same way.
    fields.append(
        {QStringLiteral("synthesisFocus"), QStringLiteral("What to pay attention to"),
         proposalEditHint(editing, QStringLiteral("Keep it concise — the EA reads this as your editorial brief.")),
         editableTextField(model, &WidgetProposalCardModel::focus, editing,
                           QStringLiteral("e.g. \"Pay attention to pricing announcements and PR moves.\""),
                           QStringLiteral("What to pay attention to"), 3)});
    fields.append(
        {QStringLiteral("actionPolicy"), QStringLiteral("How I should advise"),
         proposalEditHint(editing, QStringLiteral("What kinds of recommendations to surface — and which to suppress.")),
         editableTextField(model, &WidgetProposalCardModel::policy, editing,
                           QStringLiteral("e.g. \"Recommend pricing-response moves; never suggest marketing pivots.\""),
                           QStringLiteral("How I should advise"), 3)});
    fields.append(
        {QStringLiteral("shapeId"), QStringLiteral("Tile shape"), std::nullopt,
         [model](QWidget *parent) -> QWidget * { return neutralChip(shapeLabel(model->editedSpec.shapeId), parent); }});
    fields.append({QStringLiteral("size"), QStringLiteral("Tile size"), std::nullopt,
                   [this, model, editing](QWidget *parent) -> QWidget * {
                       // Medium is only what is displayed for a missing size. The spec stays
                       // without one until a chip is picked, so an untouched proposal goes out
                       // with its size still unset.
                       const WidgetSize shown = model->editedSpec.size.value_or(WidgetSize::medium);
                       if (!editing)
                           return neutralChip(toWire(shown), parent);
                       auto *row = new QWidget(parent);
                       auto *wrap = new WrapRowLayout(row, AppTheme::space6, AppTheme::space6);
                       for (WidgetSize size : kSizes)
                           wrap->addWidget(
                               new ProposalChoiceChip(toWire(size), size == shown,
                                                      later([model, size] { model->editedSpec.size = size; }), row));
                       return row;
                   }});
    return fields;
}

void registerWidgetProposalKind(PayloadKindRegistry &registry)
{
    // No batch title or batch row is given here, unlike for the subject kind.
    ProposalKind<WidgetProposalEnvelope, WidgetProposalCard>(
        {
            .kind = ChatPayloadKind::widgetProposalV1,
            .read = widgetProposalEnvelopes,
            .fallbackText = QStringLiteral("I drafted a widget but the payload looks empty — sorry, please try again."),
        })
        .registerInto(registry);
}

} // namespace solmek
