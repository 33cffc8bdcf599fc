#include "features/chat/proposals/subject_proposal_card.h"

#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_note_text.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/wrap_row_layout.h"
#include "theme/glyphs.h"

#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek {

namespace {

QWidget *leftAligned(QWidget *child, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    child->setParent(box);
    row->addWidget(child);
    row->addStretch(1);
    return box;
}

ElidedText *dash(QWidget *parent)
{
    return new ElidedText(QStringLiteral("—"), ProposalCardStyle::value(), &AppTheme::txtTertiary, 0, parent);
}

QWidget *aliasesStrip(const QStringList &aliases, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("subjectAliases"));
    if (aliases.isEmpty()) {
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(0, 2, 0, 2);
        col->addWidget(dash(box));
        return box;
    }
    auto *wrap = new WrapRowLayout(box, 6, 6);
    for (const QString &alias : aliases)
        wrap->addWidget(new ElegantToneChip(clippedServerText(alias), ElegantTone::neutral, false, box));
    return box;
}

QWidget *canonicalIdValue(const QString &id, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 2, 0, 2);
    auto *text =
        new ProposalNoteText(QStringLiteral("matched: ") + clippedServerText(id),
                             ProposalNoteText::monospace(ProposalCardStyle::matchedId()), &AppTheme::txtTertiary, box);
    text->setObjectName(QStringLiteral("subjectCanonicalId"));
    col->addWidget(text);
    return box;
}

class MatchExistingBadge : public QWidget {
public:
    MatchExistingBadge(const std::optional<QString> &existingName, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("subjectMatchExistingBadge"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new PaintedGlyph(Glyph::circleCheckBig, 14, ProposalCardStyle::infoBlue(), this), 0,
                       Qt::AlignTop);
        row->addWidget(new ElidedText(SubjectProposalCard::matchExistingText(existingName), ProposalCardStyle::badge(),
                                      &AppTheme::txtSecondary, 0, this),
                       1);
    }
};

} // namespace

SubjectProposalCardModel::SubjectProposalCardModel(const SubjectEnvelope &item)
    : envelope(item), editedSpec(item.spec), name(item.spec.name), aliases(item.spec.aliases.join(QStringLiteral(", ")))
{
}

SubjectSpec SubjectProposalCardModel::composeEditedSpec() const
{
    return editedSpec.copyWith(SubjectProposalCard::splitAliases(aliases), std::nullopt, name.trimmed());
}

BatchProposalRow SubjectProposalCard::batchRow(const SubjectEnvelope &envelope)
{
    const SubjectSpec &spec = envelope.spec;
    BatchProposalRow row;
    row.title = clippedServerText(spec.name);
    row.chip = categoryLabel(spec.category);
    if (!spec.aliases.isEmpty())
        row.subtitle = clippedServerText(spec.aliases.join(QStringLiteral(" · ")));
    if (const QString id = spec.canonicalId.value_or(QString()); !id.trimmed().isEmpty())
        row.detailLines.append(QStringLiteral("matched: ") + clippedServerText(id));
    row.platforms = envelope.platforms;
    return row;
}

QStringList SubjectProposalCard::splitAliases(const QString &text)
{
    QStringList out;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        if (const QString alias = piece.trimmed(); !alias.isEmpty())
            out.append(alias);
    }
    return out;
}

QString SubjectProposalCard::categoryLabel(SubjectSpecCategory category)
{
    switch (category) {
    case SubjectSpecCategory::PERSON: return QStringLiteral("Person");
    case SubjectSpecCategory::ORGANIZATION: return QStringLiteral("Organisation");
    case SubjectSpecCategory::PHENOMENON: return QStringLiteral("Ongoing situation");
    case SubjectSpecCategory::EVENT: return QStringLiteral("Event");
    case SubjectSpecCategory::REGION: return QStringLiteral("Place / region");
    case SubjectSpecCategory::TOPIC: return QStringLiteral("Topic");
    case SubjectSpecCategory::MEDIA_OUTLET: return QStringLiteral("Publication");
    case SubjectSpecCategory::SELF: return QStringLiteral("You / your org");
    case SubjectSpecCategory::WORKFLOW: return QStringLiteral("Workflow");
    case SubjectSpecCategory::COHORT: return QStringLiteral("Cohort");
    case SubjectSpecCategory::OTHER: break;
    }
    return QStringLiteral("Other");
}

QString SubjectProposalCard::matchExistingText(const std::optional<QString> &existingName)
{
    const QString name = existingName.value_or(QString()).trimmed();
    if (name.isEmpty())
        return QStringLiteral("I already know this — using the existing entry. Confirm to proceed.");
    return QStringLiteral("I already know \"") + name +
           QStringLiteral("\" — using the existing entry. Confirm to proceed.");
}

SubjectProposalCard::SubjectProposalCard(std::shared_ptr<SubjectProposalCardModel> model, QWidget *parent)
    : ProposalCardShell(QStringLiteral("subjectProposalCard"), parent), m_model(std::move(model))
{
    rebuild();
}

void SubjectProposalCard::rebuild()
{
    SubjectProposalCardModel &m = *m_model;
    const bool matches = m.envelope.disposition == SubjectProposalDisposition::matchExisting;
    InteractiveProposalCard::Inputs inputs;
    inputs.heading = matches ? QStringLiteral("I already track this — confirm to keep using it")
                             : QStringLiteral("Here's the entity I'm setting up to watch");
    if (matches) {
        std::optional<QString> existing;
        if (m.envelope.existingSubjectName)
            existing = clippedServerText(*m.envelope.existingSubjectName);
        inputs.badge = new MatchExistingBadge(existing, nullptr);
    }
    if (!m.editing) {
        if (const QString title = m.name.trimmed(); !title.isEmpty())
            inputs.heroTitle = clippedServerText(title);
    }
    inputs.editToggle = new EditModeToggle(m.editing, later([model = m_model] { model->editing = !model->editing; }));
    inputs.fields = buildSchema();
    if (!m.editing)
        inputs.fields.removeFirst();
    showFrame(std::move(inputs));
}

QList<ProposalFieldSchema> SubjectProposalCard::buildSchema()
{
    const std::shared_ptr<SubjectProposalCardModel> model = m_model;
    const bool editing = model->editing;
    QList<ProposalFieldSchema> fields;
    fields.append({QStringLiteral("name"), QStringLiteral("Who or what"),
                   proposalEditHint(editing, QStringLiteral("The entity I will watch.")),
                   [model](QWidget *parent) -> QWidget * {
                       return boundTextField(model, &SubjectProposalCardModel::name,
                                             QStringLiteral("e.g. \"Main Street Bakery\""),
                                             QStringLiteral("Who or what"), 1, parent);
                   }});
    fields.append({QStringLiteral("category"), QStringLiteral("Kind"), std::nullopt,
                   [this, model, editing](QWidget *parent) -> QWidget * {
                       const SubjectSpecCategory current = model->editedSpec.category;
                       if (!editing) {
                           auto *chip = new ElegantToneChip(SubjectProposalCard::categoryLabel(current),
                                                            ElegantTone::neutral, false, nullptr);
                           chip->setObjectName(QStringLiteral("subjectCategory"));
                           return leftAligned(chip, parent);
                       }
                       QList<ProposalChoiceChip *> chips;
                       for (const SubjectSpecCategory category : wireValues<SubjectSpecCategory>()) {
                           const auto pick = later([model, category] {
                               model->editedSpec = model->editedSpec.copyWith(std::nullopt, category, std::nullopt);
                           });
                           auto *chip = new ProposalChoiceChip(SubjectProposalCard::categoryLabel(category),
                                                               category == current, pick);
                           chips.append(chip);
                       }
                       auto *row = new QWidget(parent);
                       auto *wrap = new WrapRowLayout(row, 6, 6);
                       for (ProposalChoiceChip *chip : chips) {
                           chip->setParent(row);
                           wrap->addWidget(chip);
                       }
                       return row;
                   }});
    fields.append({QStringLiteral("aliases"), QStringLiteral("Also known as"),
                   proposalEditHint(editing, QStringLiteral("Comma-separated.")),
                   [model, editing](QWidget *parent) -> QWidget * {
                       // View mode shows the proposed aliases; what was typed is what Approve sends.
                       if (!editing)
                           return aliasesStrip(model->editedSpec.aliases, parent);
                       return boundTextField(model, &SubjectProposalCardModel::aliases,
                                             QStringLiteral("e.g. \"@mainstreetbakes, MSB\""),
                                             QStringLiteral("Also known as"), 1, parent);
                   }});
    const QString canonical = model->editedSpec.canonicalId.value_or(QString());
    if (!canonical.trimmed().isEmpty()) {
        fields.append({QStringLiteral("canonicalId"), QStringLiteral("Reference"), std::nullopt,
                       [canonical](QWidget *parent) -> QWidget * { return canonicalIdValue(canonical, parent); }});
    }
    return fields;
}

QWidget *renderSubjectProposalBody(const PayloadKindContext &context, const Message &message,
                                   HitlPayloadController &controller)
{
    const QJsonValue payload = message.metadata.value_or(QJsonObject{}).value(QStringLiteral("payload"));
    const QList<SubjectEnvelope> envelopes = subjectEnvelopes(payload);
    if (envelopes.isEmpty()) {
        auto *fallback =
            new ElidedText(QStringLiteral("I wanted to add this but couldn't read the details — please try again."),
                           ProposalCardStyle::value(), &AppTheme::txtSecondary, 0, context.parent);
        fallback->setObjectName(QStringLiteral("proposalFallback"));
        return fallback;
    }
    if (envelopes.size() == 1) {
        std::shared_ptr<SubjectProposalControllerState> state = controller.stateAs<SubjectProposalControllerState>();
        if (!state) {
            state = std::make_shared<SubjectProposalControllerState>();
            state->cards.append(std::make_shared<SubjectProposalCardModel>(envelopes.first()));
            state->envelopes = envelopes;
            controller.state = state;
        }
        return new SubjectProposalCard(state->cards.first(), context.parent);
    }
    std::shared_ptr<SubjectBatchControllerState> state = controller.stateAs<SubjectBatchControllerState>();
    if (!state) {
        state = std::make_shared<SubjectBatchControllerState>();
        state->table = std::make_shared<BatchProposalTableModel>();
        state->envelopes = envelopes;
        controller.state = state;
    }
    QList<BatchProposalRow> rows;
    for (const SubjectEnvelope &envelope : std::as_const(state->envelopes))
        rows.append(SubjectProposalCard::batchRow(envelope));
    return new BatchProposalTable(QStringLiteral("Who and what I'll watch for you"), rows, state->table,
                                  context.parent);
}

std::shared_ptr<const ChatResumeEvent> composeSubjectProposalConfirmEvent(const PayloadKindContext &,
                                                                          const Message &message,
                                                                          HitlPayloadController &controller)
{
    const QString id = interruptIdOf(message);
    if (const auto single = controller.stateAs<SubjectProposalControllerState>()) {
        QList<OrderedJson> specs;
        for (qsizetype i = 0; i < single->envelopes.size(); ++i) {
            const std::shared_ptr<SubjectProposalCardModel> card = single->cards.value(i);
            specs.append(card ? card->composeEditedSpec().toJson() : single->envelopes.at(i).spec.toJson());
        }
        return std::make_shared<ConfirmProposalEventV1>(id, specs);
    }
    if (const auto batch = controller.stateAs<SubjectBatchControllerState>()) {
        if (batch->table->allDropped())
            return std::make_shared<CancelProposalEventV1>(id);
        // Every subject goes back as proposed, the dropped ones too: the indices say which.
        QList<OrderedJson> specs;
        for (const SubjectEnvelope &envelope : std::as_const(batch->envelopes))
            specs.append(envelope.spec.toJson());
        return std::make_shared<ConfirmProposalEventV1>(id, specs, batch->table->droppedIndices());
    }
    return std::make_shared<ConfirmProposalEventV1>(id);
}

} // namespace solmek
