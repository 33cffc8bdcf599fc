/*
 * Shows a proposed input stream as a chat card and turns what the user typed back into a spec to
 * send. The model starts its three texts from the proposal, and the card reads them from that
 * shared model when it rebuilds. rebuild picks the heading and the badge and takes the fields from
 * buildSchema, whose builders run later, when the frame is laid out. composeEditedSpec goes the
 * other way, from the texts to a spec. A batch uses batchRow in place of the card, and the
 * registration at the end ties both to one payload kind.
 */
#include "features/chat/proposals/input_stream_proposal_card.h"

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "features/chat/proposals/proposal_note_text.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/wrap_row_layout.h"

namespace solmek {

namespace {

// sourceReadOnly clips the source before the call, so the accessible name carries the same clipped
// string as the label.
ElidedText *valueText(const QString &text, ElidedText::ColorToken color, QWidget *parent)
{
    auto *label = new ElidedText(text, ProposalCardStyle::leadValue(), color, 0, parent);
    label->setAccessibleName(text);
    return label;
}

// Clipping happens here, so callers pass the label at full length. The chip takes its unselected
// form.
ElegantToneChip *neutralChip(const QString &label, QWidget *parent)
{
    return new ElegantToneChip(clippedServerText(label), ElegantTone::neutral, false, parent);
}

// The provider chip and what is watched, side by side; "—" when nothing is named.
QWidget *sourceReadOnly(InputStreamProvider provider, const QString &source, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("inputStreamSource"));
    auto *wrap = new WrapRowLayout(box, AppTheme::space8, 6);
    wrap->addWidget(neutralChip(inputStreamProviderLabel(provider), box));
    // A source made of spaces only counts as unnamed and gets the dash.
    const QString trimmed = source.trimmed();
    wrap->addWidget(trimmed.isEmpty() ? valueText(QStringLiteral("—"), &AppTheme::txtTertiary, box)
                                      : valueText(clippedServerText(trimmed), &AppTheme::txtPrimary, box));
    return box;
}

// The stretch after the chip takes up the spare width, so the chip keeps its own size at the
// leading edge instead of sharing out the row.
QWidget *kindRow(InputStreamKind kind, std::optional<int> cadence, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *chip = neutralChip(describeWithCadence(kind, cadence), box);
    chip->setObjectName(QStringLiteral("inputStreamKind"));
    row->addWidget(chip);
    row->addStretch(1);
    return box;
}

// The caller picks the size: 14 for the bursts line, 16 for the line about a missing subject.
ProposalNoteText *note(const QString &text, int pixelSize, QWidget *parent)
{
    return new ProposalNoteText(text, ProposalNoteText::italic(TextStyle{pixelSize, 400, 0, 1.3}),
                                &AppTheme::txtTertiary, parent);
}

} // namespace

// The texts start as copies of the spec's values. Nothing in the model writes them back to
// editedSpec; composeEditedSpec merges them into a new spec instead. A missing cadence becomes an
// empty text, and 60 becomes "60".
InputStreamProposalCardModel::InputStreamProposalCardModel(const InputStreamEnvelope &item)
    : envelope(item),
      editedSpec(item.spec),
      name(item.spec.name),
      source(item.spec.source),
      cadence(item.spec.cadenceMinutes ? QString::number(*item.spec.cadenceMinutes) : QString())
{
}

// toInt takes the whole text or nothing: " 45 " gives 45, while an empty text, "45m" or "7.5"
// gives none. The range is not looked at, so 0 or 2000 comes back as typed.
std::optional<int> InputStreamProposalCardModel::typedCadence() const
{
    bool ok = false;
    const int minutes = cadence.trimmed().toInt(&ok);
    return ok ? std::optional<int>(minutes) : std::nullopt;
}

// Only a polled stream passes minutes on; for other kinds the cadence text is ignored. Name and
// source are trimmed on the way out, and the model's own texts stay as they are.
InputStreamSpec InputStreamProposalCardModel::composeEditedSpec() const
{
    // Sent as typed: the range the caption names is the server's to enforce.
    const std::optional<int> minutes = editedSpec.kind == InputStreamKind::poll ? typedCadence() : std::nullopt;
    return editedSpec.copyWith(minutes, name.trimmed(), source.trimmed());
}

// An empty mode is not equal to realtime, so it falls through to the batched wording. A missing
// window counts as 10 and reads the same as an explicit 10; a window of 30 gives "Batched every 30
// min."
QString InputStreamProposalCard::aggregationText(const std::optional<InputStreamWebhookMode> &mode,
                                                 const std::optional<int> &windowMinutes)
{
    if (mode == InputStreamWebhookMode::realtime)
        return QStringLiteral("Real-time — every event evaluated the moment it lands.");
    const int window = windowMinutes.value_or(10);
    if (window == 10)
        return QStringLiteral("Batched every 10 min (Ivra default).");
    return QStringLiteral("Batched every ") + QString::number(window) + QStringLiteral(" min.");
}

// The subtitle is clipped once it is complete, because batchSubtitle returns its line at full
// length.
BatchProposalRow InputStreamProposalCard::batchRow(const InputStreamEnvelope &envelope)
{
    BatchProposalRow row;
    row.title = clippedServerText(envelope.spec.name);
    row.subtitle = clippedServerText(batchSubtitle(envelope.spec));
    return row;
}

// The separator is added together with the source, so a blank source leaves provider and kind
// joined by the dash alone. The cadence is the spec's own, since a batch row is made from the
// envelope and has no typed text to read.
QString InputStreamProposalCard::batchSubtitle(const InputStreamSpec &spec)
{
    QString line = inputStreamProviderLabel(spec.provider);
    if (const QString source = spec.source.trimmed(); !source.isEmpty())
        line += QStringLiteral(" · ") + source;
    return line + QStringLiteral(" — ") + describeWithCadence(spec.kind, spec.cadenceMinutes);
}

// A virtual call in a constructor reaches this class's own rebuild, which is the one needed here.
// It has to read m_model, because the model parameter has already been moved from.
InputStreamProposalCard::InputStreamProposalCard(std::shared_ptr<InputStreamProposalCardModel> model, QWidget *parent)
    : ProposalModelCard(QStringLiteral("inputStreamProposalCard"), std::move(model), parent)
{
    rebuild();
}

// Makes a full set of inputs from the model each time, so nothing is taken over from widgets of an
// earlier frame.
void InputStreamProposalCard::rebuild()
{
    InputStreamProposalCardModel &m = *m_model;
    const bool updates = m.envelope.disposition == InputStreamProposalDisposition::update;
    InteractiveProposalCard::Inputs inputs;
    inputs.heading =
        updates ? QStringLiteral("Here's the update I drafted") : QStringLiteral("Here's the stream I drafted");
    if (updates) {
        std::optional<QString> existing;
        // Without a name the optional stays empty, and the badge says "this stream" instead.
        if (m.envelope.existingStreamName)
            existing = clippedServerText(*m.envelope.existingStreamName);
        // Made without a parent; InteractiveProposalCard adopts it when it lays out the inputs.
        inputs.badge = new UpdateBadge(existing, QStringLiteral("stream"));
    }
    inputs.fields = buildSchema();
    showEditableFrame(std::move(inputs), m_model);
}

// The builders hold their own shared_ptr to the model and read its texts when they run. Which
// fields exist is decided here from the mode and the spec, so a change of either shows only after
// another rebuild.
QList<ProposalFieldSchema> InputStreamProposalCard::buildSchema()
{
    const std::shared_ptr<InputStreamProposalCardModel> model = m_model;
    const InputStreamSpec &spec = model->editedSpec;
    const bool editing = model->editing;
    QList<ProposalFieldSchema> fields;
    fields.append({QStringLiteral("name"), QStringLiteral("Stream name"),
                   proposalEditHint(editing, QStringLiteral("A short, memorable label.")),
                   [model](QWidget *parent) -> QWidget * {
                       return boundTextField(model, &InputStreamProposalCardModel::name,
                                             QStringLiteral("e.g. \"@mainstreetbakes on Twitter\""),
                                             QStringLiteral("Stream name"), 1, parent);
                   }});
    fields.append({QStringLiteral("source"), QStringLiteral("What I will watch"),
                   proposalEditHint(editing, inputStreamProviderSourceNoun(spec.provider)),
                   [model, editing](QWidget *parent) -> QWidget * {
                       // Shows the typed source beside the spec's provider, so an edit stays
                       // visible once the editor is closed.
                       if (!editing)
                           return sourceReadOnly(model->editedSpec.provider, model->source, parent);
                       return boundTextField(model, &InputStreamProposalCardModel::source,
                                             QStringLiteral("e.g. mainstreetbakes (Twitter handle)"),
                                             QStringLiteral("What I will watch"), 1, parent);
                   }});
    // This field has no hint and no editor in either mode; the kind is shown but cannot be changed
    // here.
    fields.append({QStringLiteral("kind"), QStringLiteral("How I will get it"), std::nullopt,
                   [model](QWidget *parent) -> QWidget * {
                       // The typed cadence shows from the next rebuild of the card on.
                       return kindRow(model->editedSpec.kind, model->typedCadence(), parent);
                   }});
    // The same kind test as in composeEditedSpec, so a cadence can be typed only where it is also
    // sent.
    if (editing && spec.kind == InputStreamKind::poll) {
        fields.append({QStringLiteral("cadenceMinutes"), QStringLiteral("How often"),
                       QStringLiteral("Minutes between checks (5–1440)."), [model](QWidget *parent) -> QWidget * {
                           auto *field = boundTextField(model, &InputStreamProposalCardModel::cadence,
                                                        QStringLiteral("60"), QStringLiteral("How often"), 1, parent);
                           // This asks input methods for a digit keyboard but filters no keys, so
                           // typedCadence still has to cope with other text.
                           field->editor()->setInputMethodHints(Qt::ImhDigitsOnly);
                           return field;
                       }});
    }
    // Read-only in both modes. A webhook with neither mode nor window shows the ten-minute default
    // text.
    if (spec.kind == InputStreamKind::webhook) {
        fields.append({QStringLiteral("aggregation"), QStringLiteral("How I will handle bursts"), std::nullopt,
                       [model](QWidget *parent) -> QWidget * {
                           const InputStreamSpec &s = model->editedSpec;
                           auto *text = note(aggregationText(s.webhookMode, s.aggregationWindowMinutes), 14, parent);
                           text->setObjectName(QStringLiteral("inputStreamAggregation"));
                           return text;
                       }});
    }
    // A missing id and an empty one both count as no subject, and the first test keeps the second
    // from reading an empty optional. A stream that has a subject gets no row.
    if (!spec.subjectId || spec.subjectId->isEmpty()) {
        fields.append({QStringLiteral("subjectId"), QStringLiteral("What it tracks"), std::nullopt,
                       [](QWidget *parent) -> QWidget * {
                           return note(QStringLiteral("Not yet tied to a subject"), 16, parent);
                       }});
    }
    return fields;
}

// Ties the payload kind to its reader, its card type and its batch row. The batch title ignores
// its argument, so it reads the same whatever the batch holds.
void registerInputStreamProposalKind(PayloadKindRegistry &registry)
{
    ProposalKind<InputStreamEnvelope, InputStreamProposalCard>(
        {
            .kind = ChatPayloadKind::inputStreamProposalV1,
            .read = inputStreamEnvelopes,
            .fallbackText = QStringLiteral("I drafted a stream but the payload looks empty — sorry, please try again."),
            .fallbackStyle = ProposalCardStyle::value(),
            .batchTitle = [](const auto &) { return QStringLiteral("Where I'll check"); },
            .batchRow = &InputStreamProposalCard::batchRow,
        })
        .registerInto(registry);
}

} // namespace solmek
