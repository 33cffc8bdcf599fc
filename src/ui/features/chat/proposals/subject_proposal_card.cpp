/*
 * Builds the chat card for one proposed subject and registers it for its payload kind. On each
 * rebuild the shared model is turned into a heading, an optional badge and a list of field
 * schemas, whose lambdas create the widgets. Edits flow back into the model and not into the card:
 * the text fields are bound to its two strings, the category chips replace its working spec. When
 * the card is approved, composeEditedSpec lays the strings over that spec. The batch row reads the
 * envelope alone, so it shows the proposal as it arrived, without edits.
 */
#include "features/chat/proposals/subject_proposal_card.h"

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "features/chat/proposals/proposal_note_text.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/wrap_row_layout.h"
#include "theme/glyphs.h"

#include <QVBoxLayout>

namespace solmek {

namespace {

// Both branches yield a single widget, so the object name is set on the dash of an empty list as
// well as on the chips.
QWidget *aliasesStrip(const QStringList &aliases, QWidget *parent)
{
    QWidget *box = aliases.isEmpty() ? mutedLine(QStringLiteral("—"), false, parent, &AppTheme::txtTertiary)
                                     : toneChipStrip(aliases, ElegantTone::neutral, parent);
    box->setObjectName(QStringLiteral("subjectAliases"));
    return box;
}

// The id is clipped for display only; the spec keeps the full value.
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

// The text has stretch 1 and takes the spare width, while the glyph stays at its own size on the
// top edge, beside the first line of text.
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

// The aliases are joined with ", " because splitAliases undoes exactly that: "MSB" and "@msb"
// become "MSB, @msb" in the text field and come back as the same two entries.
SubjectProposalCardModel::SubjectProposalCardModel(const SubjectEnvelope &item)
    : envelope(item), editedSpec(item.spec), name(item.spec.name), aliases(item.spec.aliases.join(QStringLiteral(", ")))
{
}

SubjectSpec SubjectProposalCardModel::composeEditedSpec() const
{
    // The category argument stays nullopt because the picker has already written its choice into
    // editedSpec. A cleared name is passed as an empty string, not as nullopt, so it counts as an
    // edit.
    return editedSpec.copyWith(SubjectProposalCard::splitAliases(aliases), std::nullopt, name.trimmed());
}

BatchProposalRow SubjectProposalCard::batchRow(const SubjectEnvelope &envelope)
{
    const SubjectSpec &spec = envelope.spec;
    BatchProposalRow row;
    row.title = clippedServerText(spec.name);
    row.chip = categoryLabel(spec.category);
    // Without aliases the subtitle is left at its default instead of being set to an empty join.
    if (!spec.aliases.isEmpty())
        row.subtitle = clippedServerText(spec.aliases.join(QStringLiteral(" · ")));
    // Trimming only decides whether there is an id to show, so one made of blanks adds no line;
    // the line itself uses the id as it came.
    if (const QString id = spec.canonicalId.value_or(QString()); !id.trimmed().isEmpty())
        row.detailLines.append(QStringLiteral("matched: ") + clippedServerText(id));
    row.platforms = envelope.platforms;
    return row;
}

// For example " MSB, ,@msb," splits into " MSB", " ", "@msb" and "", and gives "MSB" and "@msb".
// Order and duplicates are kept. Empty text splits into one empty piece, which is dropped, so the
// result is an empty list.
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
    // The switch has no default, so a compiler can warn when a new category is added without a
    // label. OTHER leaves the switch and shares the final return with any value outside the
    // enumerators.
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

// A missing, empty or blank name gives the sentence without a name, so the text never shows empty
// quotes. The name is not clipped here; rebuild does that before it makes the badge.
QString SubjectProposalCard::matchExistingText(const std::optional<QString> &existingName)
{
    const QString name = existingName.value_or(QString()).trimmed();
    if (name.isEmpty())
        return QStringLiteral("I already know this — using the existing entry. Confirm to proceed.");
    return QStringLiteral("I already know \"") + name +
           QStringLiteral("\" — using the existing entry. Confirm to proceed.");
}

SubjectProposalCard::SubjectProposalCard(std::shared_ptr<SubjectProposalCardModel> model, QWidget *parent)
    : ProposalModelCard(QStringLiteral("subjectProposalCard"), std::move(model), parent)
{
    // The parameter has been moved into the base class by now, so rebuild works from m_model.
    // Called from this constructor, the virtual call reaches this class's own version.
    rebuild();
}

// Reads everything from the model again on each call, so a change of mode or category shows once
// this has run.
void SubjectProposalCard::rebuild()
{
    SubjectProposalCardModel &m = *m_model;
    const bool matches = m.envelope.disposition == SubjectProposalDisposition::matchExisting;
    InteractiveProposalCard::Inputs inputs;
    inputs.heading = matches ? QStringLiteral("I already track this — confirm to keep using it")
                             : QStringLiteral("Here's the entity I'm setting up to watch");
    if (matches) {
        std::optional<QString> existing;
        // A missing name stays nullopt, which lets matchExistingText choose its unnamed sentence.
        if (m.envelope.existingSubjectName)
            existing = clippedServerText(*m.envelope.existingSubjectName);
        // The badge is made without a parent and handed on through the inputs.
        inputs.badge = new MatchExistingBadge(existing, nullptr);
    }
    inputs.fields = buildSchema();
    showEditableFrame(std::move(inputs), m_model);
}

// The lambdas hold the model by shared pointer, so it stays alive as long as a schema does. The
// mode is copied once at the top: a schema built for viewing does not turn into an editing one,
// and a switch needs a new schema.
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
                       // Read when the field's widget is made, not when the schema is, so the
                       // marked chip follows the latest pick.
                       const SubjectSpecCategory current = model->editedSpec.category;
                       if (!editing) {
                           auto *chip = new ElegantToneChip(SubjectProposalCard::categoryLabel(current),
                                                            ElegantTone::neutral, false, nullptr);
                           chip->setObjectName(QStringLiteral("subjectCategory"));
                           return leftAlignedChip(chip, parent);
                       }
                       QList<ProposalChoiceChip *> chips;
                       for (const SubjectSpecCategory category : wireValues<SubjectSpecCategory>()) {
                           // Only the category is replaced. The typed name and aliases live in
                           // their own strings of the model, so a pick made halfway through typing
                           // does not lose them.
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
                           // The chips were made before the row existed, so the row becomes their
                           // owner here.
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
    // The id is copied into the lambda and has no editing branch, so it reads the same in both
    // modes. An absent or blank id leaves the whole field out instead of showing an empty one.
    const QString canonical = model->editedSpec.canonicalId.value_or(QString());
    if (!canonical.trimmed().isEmpty()) {
        fields.append({QStringLiteral("canonicalId"), QStringLiteral("Reference"), std::nullopt,
                       [canonical](QWidget *parent) -> QWidget * { return canonicalIdValue(canonical, parent); }});
    }
    return fields;
}

void registerSubjectProposalKind(PayloadKindRegistry &registry)
{
    // The batch title ignores its argument, so it is the same whatever the batch holds. The rows
    // come from batchRow, which needs no card or model to exist.
    ProposalKind<SubjectEnvelope, SubjectProposalCard>(
        {
            .kind = ChatPayloadKind::subjectProposalV1,
            .read = subjectEnvelopes,
            .fallbackText = QStringLiteral("I wanted to add this but couldn't read the details — please try again."),
            .fallbackStyle = ProposalCardStyle::value(),
            .batchTitle = [](const auto &) { return QStringLiteral("Who and what I'll watch for you"); },
            .batchRow = &SubjectProposalCard::batchRow,
        })
        .registerInto(registry);
}

} // namespace solmek
