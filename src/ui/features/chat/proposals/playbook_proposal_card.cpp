/*
 * Draws one proposed playbook rule, in a reading and an editing form, and composes the item that
 * goes back when it is approved. The card and its field builders share one model: widgets write
 * the text, scope and resolution into it, rebuild draws the frame anew from it, and
 * composeEditedPayload reads it at the end. The envelope's disposition decides the heading, the
 * badge and what follows the fields: a before and after for a merge, the contradicted rules with a
 * choice for a conflict, nothing for a new rule.
 */
#include "features/chat/proposals/playbook_proposal_card.h"

#include "features/chat/proposals/card_proposal_parts.h"
#include "features/chat/proposals/card_proposal_style.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "features/chat/proposals/proposal_note_text.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

QWidget *badgeLine(char32_t glyph, const QColor &color, const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("playbookBadge"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space6);
    row->addWidget(new PaintedGlyph(glyph, 14, color, box), 0, Qt::AlignTop);
    auto *line = new ElidedText(text, ProposalCardStyle::badge(), &AppTheme::txtSecondary, 0, box);
    // The accessible name is set to the full text, independent of how much of the line fits on
    // screen.
    line->setAccessibleName(text);
    row->addWidget(line, 1);
    return box;
}

// The order here is the order of the radio rows under a conflict.
constexpr PlaybookConflictResolution kResolutions[] = {
    PlaybookConflictResolution::keepNew, PlaybookConflictResolution::keepOld, PlaybookConflictResolution::keepBoth};

// A proposal sent as proposed: the proposed item under its wire key alone.
OrderedJson proposedPlaybookItem(const PlaybookProposalEnvelope &envelope)
{
    // Built from the envelope, not from the card's model, so no edit of text or scope shows up in
    // it.
    OrderedJson item = OrderedJson::object();
    item.insert(QStringLiteral("spec"), envelope.spec.toJson());
    return item;
}

} // namespace

// The text is held twice: content is what the editor changes, while editedSpec.content keeps the
// proposed wording until composeEditedPayload overwrites it in a copy. Read content, not
// editedSpec.content, for the current text.
PlaybookProposalCardModel::PlaybookProposalCardModel(const PlaybookProposalEnvelope &envelope)
    : envelope(envelope), editedSpec(envelope.spec), content(envelope.spec.content)
{
}

OrderedJson PlaybookProposalCardModel::composeEditedPayload() const
{
    // Works on a copy, so composing leaves the live model as it is and can be repeated. Content "
    // No calls on Friday " goes out as "No calls on Friday", and text made only of blanks goes out
    // as an empty string.
    PlaybookSpec spec = editedSpec;
    spec.content = content.trimmed();
    OrderedJson item = OrderedJson::object();
    item.insert(QStringLiteral("spec"), spec.toJson());
    // The key is tied to the proposal's disposition, not to a click: a conflict where nothing was
    // picked sends keepNew, the model's initial value, and other dispositions send no resolution.
    if (envelope.disposition == PlaybookProposalDisposition::conflictsWithExisting)
        item.insert(QStringLiteral("conflictResolution"), playbookResolutionWire(resolution));
    return item;
}

QString PlaybookProposalCard::validityText(const std::optional<PlaybookValidity> &validity)
{
    // A validity object with neither date counts the same as no validity at all, so the join below
    // has at least one part.
    if (!validity || (!validity->from && !validity->until))
        return QStringLiteral("No sunset date set");
    QStringList parts;
    if (validity->from)
        parts.append(QStringLiteral("From ") + dayMonthYearText(*validity->from));
    if (validity->until)
        parts.append(QStringLiteral("Until ") + dayMonthYearText(*validity->until));
    // The separator appears only between two parts; a rule with just an end date reads "Until 31
    // Mar 2026".
    return parts.join(QStringLiteral("  ·  "));
}

QString PlaybookProposalCard::scopeChipLabel(const PlaybookSpec &spec)
{
    // A custom scope without a usable tag falls through to the plain scope label, which avoids a
    // chip reading "Custom: " with nothing after it. Trimming serves the test only; the tag is
    // shown as it stands.
    if (spec.scope == PlaybookScope::custom && spec.customTag && !spec.customTag->trimmed().isEmpty())
        return QStringLiteral("Custom: ") + *spec.customTag;
    return playbookScopeLabel(spec.scope);
}

QString PlaybookProposalCard::anchorLabel(const std::optional<QString> &subjectId)
{
    // The empty result is a signal to buildSchema, which then shows the generic line in place of a
    // chip.
    if (!subjectId || subjectId->trimmed().isEmpty())
        return QString();
    // Only the start of the id is shown, enough to tell subjects apart: "4c1e77ab-90d2" becomes
    // "Subject 4c1e77ab…".
    return QStringLiteral("Subject ") + subjectId->left(8) + QStringLiteral("…");
}

PlaybookProposalCard::PlaybookProposalCard(std::shared_ptr<PlaybookProposalCardModel> model, QWidget *parent)
    : ProposalModelCard(QStringLiteral("playbookProposalCard"), std::move(model), parent)
{
    // The first drawing happens here because the base constructor cannot reach this class's
    // override. rebuild dereferences the model, so it must not be null.
    rebuild();
}

void PlaybookProposalCard::rebuild()
{
    PlaybookProposalCardModel &m = *m_model;
    InteractiveProposalCard::Inputs inputs;
    // The switch has no default: a disposition added later gets neither heading nor badge until it
    // has a case here. A new rule carries no badge on purpose, as there is no existing rule to
    // point at.
    switch (m.envelope.disposition) {
    case PlaybookProposalDisposition::mergeIntoExisting:
        inputs.heading = QStringLiteral("Here's the merge I drafted");
        inputs.badge =
            badgeLine(Glyph::circleCheckBig, ProposalCardStyle::infoBlue(),
                      QStringLiteral("I found a related rule already — this expands it. Confirm to merge."), nullptr);
        break;
    case PlaybookProposalDisposition::conflictsWithExisting:
        inputs.heading = QStringLiteral("This contradicts a rule you already have");
        inputs.badge =
            badgeLine(Glyph::circleAlert, AppTheme::accent(),
                      QStringLiteral("This contradicts an existing rule. Pick which is canonical."), nullptr);
        break;
    case PlaybookProposalDisposition::create: inputs.heading = QStringLiteral("Here's the rule I'm capturing"); break;
    }
    inputs.editToggle = modeToggle(m_model);
    inputs.fields = buildSchema();
    inputs.afterFields = afterFields();
    showFrame(std::move(inputs));
}

// Describes the rows from top to bottom; each row carries a function that makes its widget under
// the parent it is given. The mode is copied into those functions, so a list built for reading
// stays a reading list, and a change of mode needs a new list from rebuild.
QList<ProposalFieldSchema> PlaybookProposalCard::buildSchema()
{
    // The builders capture this shared pointer, which keeps the model alive for them and for the
    // callbacks they create.
    const std::shared_ptr<PlaybookProposalCardModel> model = m_model;
    const bool editing = model->editing;
    QList<ProposalFieldSchema> fields;
    fields.append({QStringLiteral("content"), QStringLiteral("The rule"),
                   proposalEditHint(editing, QStringLiteral("Keep it short and durable.")),
                   [model, editing](QWidget *parent) -> QWidget * {
                       if (!editing)
                           return readOnlyField(model->content)(parent);
                       return boundTextField(model, &PlaybookProposalCardModel::content,
                                             QStringLiteral("e.g. \"Never schedule meetings before 10 AM\""),
                                             QStringLiteral("The rule"), 4, parent);
                   }});
    fields.append(
        {QStringLiteral("scope"), QStringLiteral("Scope"), std::nullopt,
         [this, model, editing](QWidget *parent) -> QWidget * {
             if (!editing)
                 return leftAlignedChip(new ElegantToneChip(clippedServerText(scopeChipLabel(model->editedSpec)),
                                                            ElegantTone::info, false, parent),
                                        parent);
             QList<ProposalChoiceChip *> chips;
             // One chip per scope, with the current one marked. A pick changes editedSpec alone,
             // so envelope.spec still holds the scope that was proposed.
             for (PlaybookScope scope : kPlaybookScopes)
                 chips.append(new ProposalChoiceChip(playbookScopeLabel(scope), scope == model->editedSpec.scope,
                                                     later([model, scope] { model->editedSpec.scope = scope; })));
             return proposalChipRow(chips, parent);
         }});
    // The anchor is shown but cannot be changed in either mode.
    fields.append({QStringLiteral("subjectId"), QStringLiteral("Anchored to"), std::nullopt,
                   [model](QWidget *parent) -> QWidget * {
                       const QString anchor = anchorLabel(model->editedSpec.subjectId);
                       if (anchor.isEmpty())
                           return mutedLine(QStringLiteral("Generic (applies broadly)"), false, parent);
                       return leftAlignedChip(
                           new ElegantToneChip(clippedServerText(anchor), ElegantTone::neutral, false, parent), parent);
                   }});
    // Tests the edited scope, not the proposed one, so the row depends on the pick at the time of
    // the build. Moving away from temporary hides the row but leaves the dates in editedSpec.
    if (model->editedSpec.scope == PlaybookScope::temporary) {
        fields.append({QStringLiteral("validity"), QStringLiteral("Valid until"), std::nullopt,
                       [model](QWidget *parent) -> QWidget * {
                           const std::optional<PlaybookValidity> &validity = model->editedSpec.validity;
                           // Same test as in validityText: without dates its fixed sentence is
                           // shown as a muted line, with dates the text appears as a proper field
                           // value.
                           if (!validity || (!validity->from && !validity->until))
                               return mutedLine(validityText(validity), false, parent);
                           return readOnlyField(validityText(validity))(parent);
                       }});
    }
    return fields;
}

// Returns the section below the fields, or null when there is nothing to show. The block has no
// parent yet, so its ownership passes on with the pointer; its children belong to the block and go
// with it.
QWidget *PlaybookProposalCard::afterFields()
{
    const std::shared_ptr<PlaybookProposalCardModel> model = m_model;
    const PlaybookProposalEnvelope &envelope = model->envelope;
    if (envelope.disposition == PlaybookProposalDisposition::mergeIntoExisting) {
        // An absent and a blank note are treated alike: with no earlier text there is nothing to
        // compare, so both panels are left out.
        const QString existing = envelope.existingNoteContent.value_or(QString()).trimmed();
        if (existing.isEmpty())
            return nullptr;
        auto *block = new QWidget;
        block->setObjectName(QStringLiteral("playbookMergeDiff"));
        auto *col = new QVBoxLayout(block);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppTheme::space6);
        col->addWidget(new ElegantSectionLabel(QStringLiteral("What was there before"), block));
        col->addWidget(new DiffPanel(existing, ElegantTone::neutral, block));
        col->addSpacing(AppTheme::space6);
        col->addWidget(new ElegantSectionLabel(QStringLiteral("What it becomes after the merge"), block));
        // Takes the edited text, trimmed just as composeEditedPayload trims it, so at the time of
        // the build the panel matches what approval would send.
        col->addWidget(new DiffPanel(model->content.trimmed(), ElegantTone::info, block));
        return block;
    }
    // Without listed conflicts the radio rows are left out too, and the model's resolution stays
    // at the value it had.
    if (envelope.disposition != PlaybookProposalDisposition::conflictsWithExisting || envelope.conflicts.isEmpty())
        return nullptr;
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("playbookConflicts"));
    auto *col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppTheme::space6);
    col->addWidget(new ElegantSectionLabel(QStringLiteral("The rules you already have"), block));
    for (const PlaybookConflict &conflict : envelope.conflicts) {
        col->addWidget(new DiffPanel(conflict.content, ElegantTone::warning, block));
        // The reason is optional; a blank one would leave an empty line under the rule.
        if (!conflict.reason.trimmed().isEmpty())
            col->addWidget(new ProposalNoteText(clippedServerText(conflict.reason),
                                                ProposalNoteText::italic(CardProposalStyle::reason()),
                                                &AppTheme::txtMuted, block));
    }
    col->addSpacing(AppTheme::space6);
    col->addWidget(new ElegantSectionLabel(QStringLiteral("How should I resolve this?"), block));
    // The rows appear in both modes, so a conflict can be settled without opening the editor. The
    // choice goes into the shared model and therefore survives a rebuild.
    for (PlaybookConflictResolution resolution : kResolutions)
        col->addWidget(new ProposalRadioRow(playbookResolutionLabel(resolution), resolution == model->resolution,
                                            later([model, resolution] { model->resolution = resolution; }), block));
    return block;
}

void registerPlaybookProposalKind(PayloadKindRegistry &registry)
{
    // The kind description is a temporary that ends with this statement; what outlives it is what
    // registerInto puts into the registry.
    ProposalKind<PlaybookProposalEnvelope, PlaybookProposalCard>(
        {
            .kind = ChatPayloadKind::playbookProposalV1,
            .read = playbookProposalEnvelopes,
            .fallbackText = QStringLiteral("I drafted a rule but couldn't load its details here. Please try again."),
            .proposed = &proposedPlaybookItem,
        })
        .registerInto(registry);
}

} // namespace solmek
