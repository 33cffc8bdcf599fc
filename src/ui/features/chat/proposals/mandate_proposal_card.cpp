/*
 * Shows a drafted rule as a card that can be read or edited, and composes the edited rule from
 * what the user changed. The model copies the envelope's spec once; text editors then write to its
 * three separate strings, while choice chips write to editedSpec and have the card rebuilt.
 * rebuild picks heading and badge by disposition and takes the fields from buildSchema, whose
 * builders read the model again for every frame. composeEditedSpec joins the strings and the spec.
 * The static helpers turn channel references and action texts into the short labels that the badge
 * and the chips show.
 */
#include "features/chat/proposals/mandate_proposal_card.h"

#include "features/chat/proposals/card_proposal_parts.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The editor offers its chips in the order of these two arrays, and a value left out of them could
// not be picked there.
constexpr MandateSpecPriority kPriorities[] = {MandateSpecPriority::LOW, MandateSpecPriority::MEDIUM,
                                               MandateSpecPriority::HIGH, MandateSpecPriority::URGENT};
constexpr MandateActionType kActionTypes[] = {MandateActionType::EMPTY_ACTION, MandateActionType::NOTIFY,
                                              MandateActionType::ALERT,        MandateActionType::DRAFT,
                                              MandateActionType::EXECUTE,      MandateActionType::ESCALATE};

ElegantTone priorityTone(MandateSpecPriority priority)
{
    switch (priority) {
    case MandateSpecPriority::LOW: return ElegantTone::info;
    case MandateSpecPriority::MEDIUM: return ElegantTone::neutral;
    case MandateSpecPriority::HIGH: return ElegantTone::warning;
    case MandateSpecPriority::URGENT: return ElegantTone::critical;
    }
    // Reached only by a value outside the four enumerators, since each case returns.
    return ElegantTone::neutral;
}

QWidget *singleChip(const QString &label, ElegantTone tone, QWidget *parent)
{
    return leftAlignedChip(new ElegantToneChip(clippedServerText(label), tone, false, parent), parent);
}

// Keeps the order and length of the input: a blank reference yields an empty label, which
// extendSentence drops from its list.
QStringList boundToLabels(const QStringList &references)
{
    QStringList out;
    for (const QString &reference : references)
        out.append(MandateProposalCard::humanReadableBoundTo(reference));
    return out;
}

// "I'm extending …" beneath a plus, then one info chip per added channel.
class ExtendBadge : public QWidget {
public:
    ExtendBadge(const MandateProposalEnvelope &envelope, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("mandateExtendBadge"));
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppTheme::space8);
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space6);
        row->addWidget(new PaintedGlyph(Glyph::plus, 14, ProposalCardStyle::infoBlue(), this), 0, Qt::AlignTop);
        // The sentence contains the rule's name and channel names from the envelope, so the
        // finished line is clipped as a whole; the accessible name then carries the same text as
        // the visible one.
        const QString line = clippedServerText(
            MandateProposalCard::extendSentence(envelope.extendsMandateName, envelope.boundToAddenda));
        auto *text = new ElidedText(line, ProposalCardStyle::badge(), &AppTheme::txtSecondary, 0, this);
        text->setObjectName(QStringLiteral("mandateExtendLine"));
        text->setAccessibleName(line);
        row->addWidget(text, 1);
        col->addLayout(row);
        if (!envelope.boundToAddenda.isEmpty())
            col->addWidget(toneChipStrip(boundToLabels(envelope.boundToAddenda), ElegantTone::info, this));
    }
};

} // namespace

// Inside the initializers `envelope` means the parameter, so they don't depend on the order in
// which the members are declared. Name, condition and action are held beside editedSpec so that an
// editor can bind to each string, while the envelope member keeps the spec as it was received.
MandateProposalCardModel::MandateProposalCardModel(const MandateProposalEnvelope &envelope)
    : envelope(envelope),
      editedSpec(envelope.spec),
      name(envelope.spec.name),
      condition(envelope.spec.condition),
      action(envelope.spec.action)
{
}

// Until this runs, editedSpec still holds the received name, condition and action; what was typed
// is only in the three strings. They are trimmed into a copy, so "  Price drop " is composed as
// "Price drop" while the text field keeps its blanks. Chip choices are already in editedSpec and
// come along with the copy.
MandateSpec MandateProposalCardModel::composeEditedSpec() const
{
    MandateSpec out = editedSpec;
    out.name = name.trimmed();
    out.condition = condition.trimmed();
    out.action = action.trimmed();
    return out;
}

// Reads a reference as pipeline, dot, layer, ignoring case and anything after a second dot.
// "twitter.layer3" becomes "Twitter (alerts)", "news" becomes "News", and a blank reference gives
// an empty string.
QString MandateProposalCard::humanReadableBoundTo(const QString &reference)
{
    const QString trimmed = reference.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QStringList pieces = trimmed.split(QLatin1Char('.'));
    const QString pipeline = pieces.first().toLower();
    const QString layer = pieces.size() > 1 ? pieces.at(1).toLower() : QString();
    // A reference such as ".layer2" has no pipeline part and is returned unchanged. This also
    // guarantees a first character for the at(0) below.
    if (pipeline.isEmpty())
        return reference;
    static const QHash<QString, QString> kPipelines{
        {QStringLiteral("twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("news"), QStringLiteral("News")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook")},
    };
    QString name = kPipelines.value(pipeline);
    // An unknown pipeline is shown with its first letter raised, so "forum" reads "Forum".
    if (name.isEmpty())
        name = pipeline.at(0).toUpper() + pipeline.mid(1);
    if (layer.isEmpty())
        return name;
    // A layer other than these two is shown under its own lower-cased name: "news.layer1" becomes
    // "News (layer1)".
    const QString layerName = layer == u"layer2"   ? QStringLiteral("filter out")
                              : layer == u"layer3" ? QStringLiteral("alerts")
                                                   : layer;
    return name + QStringLiteral(" (") + layerName + QLatin1Char(')');
}

// Shortens the action text to its first clause for a chip. "and send me a summary, then archive
// it" is cut at the comma, loses "and " and ends as "Send me a summary". The action type's label
// stands in when the text is blank or nothing is left of it.
QString MandateProposalCard::deriveActionLabel(const QString &actionText, MandateActionType actionType)
{
    const QString fallback = mandateActionTypeLabel(actionType);
    QString text = actionText.trimmed();
    if (text.isEmpty())
        return fallback;
    // The mark must be followed by white space, so the point in "3.5" does not end a clause.
    static const QRegularExpression clauseEnd(QStringLiteral("[.,;]\\s"));
    if (const QRegularExpressionMatch end = clauseEnd.match(text); end.hasMatch())
        text = text.left(end.capturedStart());
    text = text.trimmed();
    // The white space after the word is required, so "Order more" keeps its "Or". Only one joining
    // word is taken off, at the very start.
    static const QRegularExpression leadingJoin(QStringLiteral("^(and|but|or)\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    text.remove(leadingJoin);
    // The text can be empty here, for instance when it began with a comma and a blank, so the
    // check has to come before at(0).
    if (!text.isEmpty() && !text.at(0).isUpper())
        text[0] = text.at(0).toUpper();
    // Cuts at 40 characters and then back to the last blank, so that no word is left broken: "Send
    // a summary of all competitor launches to my inbox" becomes "Send a summary of all
    // competitor". Text without a blank in its first 40 characters keeps all 40.
    if (text.size() > 40) {
        text = text.left(40);
        if (const qsizetype blank = text.lastIndexOf(QLatin1Char(' ')); blank > 0)
            text = text.left(blank);
    }
    return text.isEmpty() ? fallback : text;
}

QString MandateProposalCard::extendSentence(const std::optional<QString> &ruleName, const QStringList &addenda)
{
    QStringList labels;
    for (const QString &label : boundToLabels(addenda)) {
        if (!label.isEmpty())
            labels.append(label);
    }
    // Commas join all labels but the last, which follows "and": three labels read "A, B and C".
    QString list;
    if (labels.isEmpty())
        list = QStringLiteral("a new channel");
    else if (labels.size() == 1)
        list = labels.first();
    else
        list = labels.mid(0, labels.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + labels.last();
    const QString name = ruleName.value_or(QString()).trimmed();
    const QString head = name.isEmpty() ? QStringLiteral("I'm extending this rule")
                                        : QStringLiteral("I'm extending \"") + name + QLatin1Char('"');
    return head + QStringLiteral(" — adding ") + list + QLatin1Char('.');
}

// Returns the capitalised form; the fields lower-case it for their chips. A value outside the
// enumerators gives an empty string.
QString MandateProposalCard::priorityLabel(MandateSpecPriority priority)
{
    switch (priority) {
    case MandateSpecPriority::LOW: return QStringLiteral("Low");
    case MandateSpecPriority::MEDIUM: return QStringLiteral("Medium");
    case MandateSpecPriority::HIGH: return QStringLiteral("High");
    case MandateSpecPriority::URGENT: return QStringLiteral("Urgent");
    }
    return QString();
}

MandateProposalCard::MandateProposalCard(std::shared_ptr<MandateProposalCardModel> model, QWidget *parent)
    : ProposalModelCard(QStringLiteral("mandateProposalCard"), std::move(model), parent)
{
    // The base has stored m_model by now, which rebuild needs. The call belongs in this
    // constructor because the override cannot be reached while the base classes are still being
    // constructed.
    rebuild();
}

void MandateProposalCard::rebuild()
{
    MandateProposalCardModel &m = *m_model;
    InteractiveProposalCard::Inputs inputs;
    switch (m.envelope.disposition) {
    case MandateProposalDisposition::update:
        inputs.heading = QStringLiteral("Here's the update I drafted");
        // The name is clipped only when there is one; an absent name is passed on as absent, not
        // as an empty text.
        inputs.badge = new UpdateBadge(m.envelope.existingMandateName
                                           ? std::optional<QString>(clippedServerText(*m.envelope.existingMandateName))
                                           : std::nullopt,
                                       QStringLiteral("rule"));
        break;
    case MandateProposalDisposition::extend:
        inputs.heading = QStringLiteral("Here's what I'd add to the rule");
        inputs.badge = new ExtendBadge(m.envelope, nullptr);
        break;
    // A new rule has no existing one to point to, so its badge stays null.
    case MandateProposalDisposition::create: inputs.heading = QStringLiteral("Here's the rule I drafted"); break;
    }
    inputs.fields = buildSchema();
    showEditableFrame(std::move(inputs), m_model);
}

QList<ProposalFieldSchema> MandateProposalCard::buildSchema()
{
    // The builders hold their own share of the model, while `editing` is copied as it is now: a
    // changed mode shows only in the frame of the next rebuild.
    const std::shared_ptr<MandateProposalCardModel> model = m_model;
    const bool editing = model->editing;
    // Builders run while this card builds its frame.
    const auto chip = [this, model](const QString &label, bool selected, std::function<void(MandateSpec &)> apply) {
        // Shared by the three choice rows. `apply` sets one member of editedSpec, and the rebuild
        // queued by later() then draws the row anew with the picked chip filled.
        return new ProposalChoiceChip(label, selected, later([model, apply] { apply(model->editedSpec); }));
    };
    QList<ProposalFieldSchema> fields;
    // This entry must stay first, because the summary leaves out the first field and shows the
    // name as its title. That is also why the builder has no read-only branch.
    fields.append({QStringLiteral("name"), QStringLiteral("Rule name"),
                   proposalEditHint(editing, QStringLiteral("A short, memorable label.")),
                   [model](QWidget *parent) -> QWidget * {
                       return boundTextField(model, &MandateProposalCardModel::name,
                                             QStringLiteral("e.g. \"Alert me on competitor launches\""),
                                             QStringLiteral("Rule name"), 1, parent);
                   }});
    fields.append(
        {QStringLiteral("condition"), QStringLiteral("What I will watch for"), std::nullopt,
         editableTextField(model, &MandateProposalCardModel::condition, editing, QStringLiteral("Describe the trigger"),
                           QStringLiteral("What I will watch for"), 3)});
    // Has its own builder instead of editableTextField because a blank action has a meaning of its
    // own and reads "(observe only)" in the summary.
    fields.append({QStringLiteral("action"), QStringLiteral("What I will do"), std::nullopt,
                   [model, editing](QWidget *parent) -> QWidget * {
                       if (editing)
                           return boundTextField(model, &MandateProposalCardModel::action,
                                                 QStringLiteral("Describe the action — leave blank to observe only"),
                                                 QStringLiteral("What I will do"), 3, parent);
                       const QString action = model->action.trimmed();
                       if (action.isEmpty())
                           return mutedLine(QStringLiteral("(observe only)"), true, parent);
                       return readOnlyField(action)(parent);
                   }});
    // Looks the same in both modes: the channels have no editor here, so composeEditedSpec passes
    // them on as they are in editedSpec.
    fields.append(
        {QStringLiteral("boundTo"), QStringLiteral("Where"), std::nullopt, [model](QWidget *parent) -> QWidget * {
             const QStringList &boundTo = model->editedSpec.boundTo;
             if (boundTo.isEmpty())
                 return mutedLine(QStringLiteral("Anywhere"), false, parent);
             return toneChipStrip(boundToLabels(boundTo), ElegantTone::neutral, parent);
         }});
    fields.append({QStringLiteral("priority"), QStringLiteral("How urgent"), std::nullopt,
                   [model, editing, chip](QWidget *parent) -> QWidget * {
                       const MandateSpecPriority current = model->editedSpec.priority;
                       if (!editing)
                           return singleChip(priorityLabel(current).toLower(), priorityTone(current), parent);
                       QList<ProposalChoiceChip *> chips;
                       // Each handler captures its priority by value, since it runs on a press,
                       // long after the loop has ended.
                       for (MandateSpecPriority priority : kPriorities)
                           chips.append(chip(priorityLabel(priority).toLower(), priority == current,
                                             [priority](MandateSpec &s) { s.priority = priority; }));
                       return proposalChipRow(chips, parent);
                   }});
    fields.append({QStringLiteral("actionType"), QStringLiteral("How I should act"), std::nullopt,
                   [model, editing, chip](QWidget *parent) -> QWidget * {
                       const MandateActionType current = model->editedSpec.actionType;
                       // The summary's chip is worded from the action text, so "Notify me, then
                       // wait" shows "Notify me"; the chosen type's label appears only when the
                       // text yields nothing.
                       if (!editing)
                           return singleChip(deriveActionLabel(model->action, current), ElegantTone::neutral, parent);
                       QList<ProposalChoiceChip *> chips;
                       for (MandateActionType type : kActionTypes)
                           chips.append(chip(mandateActionTypeLabel(type), type == current,
                                             [type](MandateSpec &s) { s.actionType = type; }));
                       return proposalChipRow(chips, parent);
                   }});
    fields.append({QStringLiteral("requiresApproval"), QStringLiteral("Ask before acting?"), std::nullopt,
                   [model, editing, chip](QWidget *parent) -> QWidget * {
                       const bool ask = model->editedSpec.requiresApproval;
                       if (!editing)
                           return ask ? singleChip(QStringLiteral("Ask first"), ElegantTone::warning, parent)
                                      : singleChip(QStringLiteral("Auto"), ElegantTone::success, parent);
                       // The two chips take opposite values of the same flag, so exactly one of
                       // them is filled.
                       return proposalChipRow(
                           {chip(QStringLiteral("Auto"), !ask, [](MandateSpec &s) { s.requiresApproval = false; }),
                            chip(QStringLiteral("Ask first"), ask, [](MandateSpec &s) { s.requiresApproval = true; })},
                           parent);
                   }});
    return fields;
}

// Ties the payload kind to the function that reads its envelopes and to the card type that shows
// them. The fallback text is a complete sentence for the user, worded for a draft whose details
// could not be loaded.
void registerMandateProposalKind(PayloadKindRegistry &registry)
{
    ProposalKind<MandateProposalEnvelope, MandateProposalCard>(
        {
            .kind = ChatPayloadKind::mandateProposalV1,
            .read = mandateProposalEnvelopes,
            .fallbackText = QStringLiteral("I drafted a rule but couldn't load its details here. Please try again."),
        })
        .registerInto(registry);
}

} // namespace solmek
