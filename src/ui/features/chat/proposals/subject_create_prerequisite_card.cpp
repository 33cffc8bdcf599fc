/*
 * Shows a proposed subject as a card whose name and kind can be changed, and turns the result back
 * into a payload. The card and its owner share one state object, filled from the incoming JSON.
 * Typing in the name field and choosing from the kind menu write straight into that state, and
 * composeEditedPayload reads the current values from it. The reason and the hints are shown for
 * reading, and the hints travel on unchanged. Registration at the end ties the state and card
 * types to their payload kind.
 */
#include "features/chat/proposals/subject_create_prerequisite_card.h"

#include "features/chat/proposals/card_proposal_style.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "models/json_text.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Formats a value nested in an array or object, where null is spelled out; hintText shows a dash
// for a null at the top level. The two call each other, so nesting of any depth is followed: an
// array holding two nulls becomes "[null, null]".
QString innerText(const QJsonValue &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    return SubjectCreatePrerequisiteControllerState::hintText(value);
}

} // namespace

// Malformed input still gives a usable state: a missing or non-string name becomes empty, and an
// unknown, missing or non-string category becomes "OTHER". Case is ignored, so "person" is stored
// as "PERSON". After this, category is one of categoryWires().
SubjectCreatePrerequisiteControllerState::SubjectCreatePrerequisiteControllerState(const QJsonObject &payload)
    : payload(payload)
{
    const QJsonValue proposed = payload.value(QStringLiteral("proposedName"));
    name = proposed.isString() ? proposed.toString() : QString();
    const QJsonValue wire = payload.value(QStringLiteral("category"));
    const QString upper = wire.isString() ? wire.toString().toUpper() : QString();
    category = categoryWires().contains(upper) ? upper : QStringLiteral("OTHER");
}

// Serves as both the list of accepted values and the order of the menu. A value added here also
// needs an entry in categoryLabel, or it will be shown as "Other". The list is static, so the
// returned reference stays valid.
const QStringList &SubjectCreatePrerequisiteControllerState::categoryWires()
{
    static const QStringList kWires{
        QStringLiteral("PERSON"),       QStringLiteral("ORGANIZATION"), QStringLiteral("PHENOMENON"),
        QStringLiteral("EVENT"),        QStringLiteral("REGION"),       QStringLiteral("TOPIC"),
        QStringLiteral("MEDIA_OUTLET"), QStringLiteral("SELF"),         QStringLiteral("COHORT"),
        QStringLiteral("WORKFLOW"),     QStringLiteral("OTHER")};
    return kWires;
}

// Looks up the label without regard to case, so "media_outlet" gives "Media outlet". Anything
// unknown gives "Other" and not an empty label.
QString SubjectCreatePrerequisiteControllerState::categoryLabel(const QString &wire)
{
    static const QHash<QString, QString> kLabels{
        {QStringLiteral("PERSON"), QStringLiteral("Person")},
        {QStringLiteral("ORGANIZATION"), QStringLiteral("Organisation")},
        {QStringLiteral("PHENOMENON"), QStringLiteral("Phenomenon")},
        {QStringLiteral("EVENT"), QStringLiteral("Event")},
        {QStringLiteral("REGION"), QStringLiteral("Region")},
        {QStringLiteral("TOPIC"), QStringLiteral("Topic")},
        {QStringLiteral("MEDIA_OUTLET"), QStringLiteral("Media outlet")},
        {QStringLiteral("SELF"), QStringLiteral("You / your org")},
        {QStringLiteral("COHORT"), QStringLiteral("Cohort")},
        {QStringLiteral("WORKFLOW"), QStringLiteral("Workflow")},
        {QStringLiteral("OTHER"), QStringLiteral("Other")},
    };
    return kLabels.value(wire.toUpper(), QStringLiteral("Other"));
}

// Turns any JSON value into one line of display text. It is not meant to be parsed back: strings
// inside lists are not escaped here, so a comma in an item looks like a separator.
QString SubjectCreatePrerequisiteControllerState::hintText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("—");
    if (value.isArray()) {
        QStringList parts;
        for (const QJsonValue &item : value.toArray())
            parts.append(innerText(item));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    // QJsonObject keeps its keys sorted, so entries appear in key order and not in the order they
    // were sent. An empty object gives "{}".
    if (value.isObject()) {
        QStringList parts;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            parts.append(it.key() + QStringLiteral(": ") + innerText(it.value()));
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    return jsonScalarText(value).value_or(QString());
}

// Empty covers a missing, non-string or blank reason alike, and the card then leaves out the whole
// "Why" section.
QString SubjectCreatePrerequisiteControllerState::reason() const
{
    const QJsonValue v = payload.value(QStringLiteral("reason"));
    return v.isString() ? v.toString().trimmed() : QString();
}

// Tells "no object" from "an empty object": an empty one is still copied by composeEditedPayload,
// although the card shows no section for it.
std::optional<QJsonObject> SubjectCreatePrerequisiteControllerState::hintFields() const
{
    const QJsonValue v = payload.value(QStringLiteral("hintFields"));
    return v.isObject() ? std::optional<QJsonObject>(v.toObject()) : std::nullopt;
}

// The name is trimmed here and not while typing, so the field's text is not altered under the
// cursor. A blank name goes out as an empty string, with no return to the proposed one. Other
// payload keys, such as the reason, are not carried over.
OrderedJson SubjectCreatePrerequisiteControllerState::composeEditedPayload() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("category"), category).insert(QStringLiteral("proposedName"), name.trimmed());
    if (const std::optional<QJsonObject> hints = hintFields())
        json.insert(QStringLiteral("hintFields"), *hints);
    return json;
}

// The state must not be null, as it is read at once for the chip, the name and the picker. The
// optional sections are decided here from the payload and are not rebuilt later.
SubjectCreatePrerequisiteCard::SubjectCreatePrerequisiteCard(
    std::shared_ptr<SubjectCreatePrerequisiteControllerState> state, QWidget *parent)
    : ElegantCard(parent), m_state(std::move(state))
{
    setObjectName(QStringLiteral("subjectCreatePrerequisiteCard"));
    QVBoxLayout *col = prerequisiteCardBody(this);
    QWidget *body = col->parentWidget();

    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space8);
    m_chip = new ElegantToneChip(SubjectCreatePrerequisiteControllerState::categoryLabel(m_state->category),
                                 ElegantTone::info, true, body);
    m_chip->setObjectName(QStringLiteral("subjectCreateKindChip"));
    header->addWidget(m_chip, 0, Qt::AlignVCenter);
    auto *lead = new ElidedText(QStringLiteral("I'd like to add this to your Subjects"), AppTheme::bodyMedium(),
                                &AppTheme::txtSecondary, 0, body);
    lead->setAccessibleName(lead->text());
    header->addWidget(lead, 1);
    col->addLayout(header);

    col->addWidget(new ElegantSectionLabel(QStringLiteral("Name"), body));
    auto *name = new ProposalTextField(m_state->name, QStringLiteral("Subject name"), QStringLiteral("Name"), 1, body);
    name->setObjectName(QStringLiteral("subjectCreateName"));
    // The lambda holds its own reference to the state, so each edit reaches the same object the
    // owner reads. The text is stored as typed.
    connect(name, &ProposalTextField::textEdited, this, [state = m_state](const QString &text) { state->name = text; });
    col->addWidget(name);

    col->addWidget(new ElegantSectionLabel(QStringLiteral("Kind"), body));
    m_picker = new ElegantDropdownButton(
        SubjectCreatePrerequisiteControllerState::categoryLabel(m_state->category), [this] { openKindMenu(); }, body);
    m_picker->setObjectName(QStringLiteral("subjectCreateKindPicker"));
    m_picker->setAccessibleDescription(QStringLiteral("Kind"));
    auto *pickerRow = new QHBoxLayout;
    pickerRow->addWidget(m_picker);
    pickerRow->addStretch(1);
    col->addLayout(pickerRow);

    if (const QString why = m_state->reason(); !why.isEmpty()) {
        col->addWidget(new ElegantSectionLabel(QStringLiteral("Why"), body));
        auto *reason = new ElidedText(clippedServerText(why), AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0, body);
        reason->setObjectName(QStringLiteral("subjectCreateReason"));
        reason->setAccessibleName(reason->text());
        col->addWidget(reason);
    }

    // Both a missing and an empty hint object skip the section, so its heading does not stand
    // above nothing.
    if (const std::optional<QJsonObject> hints = m_state->hintFields(); hints && !hints->isEmpty()) {
        col->addWidget(new ElegantSectionLabel(QStringLiteral("What I picked up"), body));
        for (auto it = hints->begin(); it != hints->end(); ++it) {
            auto *row = new QHBoxLayout;
            row->setSpacing(AppTheme::space8);
            auto *key =
                new ElidedText(clippedServerText(it.key()), AppTheme::labelMedium(), &AppTheme::txtTertiary, 1, body);
            key->setAccessibleName(key->text());
            // One fixed width for each key makes the values line up in a column, even though every
            // row is its own layout.
            key->setFixedWidth(CardProposalStyle::hintKeyColumn);
            row->addWidget(key, 0, Qt::AlignTop);
            // The value is formatted first and clipped afterwards, so the limit applies to the
            // whole text of a nested value. This affects the display alone; the payload's hints
            // stay whole.
            const QString shown = clippedServerText(SubjectCreatePrerequisiteControllerState::hintText(it.value()));
            auto *value = new ElidedText(shown, AppTheme::labelMedium(), &AppTheme::txtSecondary, 0, body);
            value->setObjectName(QStringLiteral("subjectCreateHint"));
            value->setAccessibleName(shown);
            row->addWidget(value, 1);
            col->addLayout(row);
        }
    }
}

// The items are built again at each opening, so the selected mark follows the latest choice.
void SubjectCreatePrerequisiteCard::openKindMenu()
{
    QList<ElegantPopupItem> items;
    for (const QString &wire : SubjectCreatePrerequisiteControllerState::categoryWires()) {
        ElegantPopupItem item;
        item.value = wire;
        item.label = SubjectCreatePrerequisiteControllerState::categoryLabel(wire);
        item.selected = wire == m_state->category;
        items.append(item);
    }
    QPointer<SubjectCreatePrerequisiteCard> self(this);
    // The menu's answer can arrive after the card is gone, which the QPointer detects. An invalid
    // value is dropped before toString would turn it into an empty string.
    showElegantPopup(m_picker, items, [self](const QVariant &value) {
        if (self && value.isValid())
            self->choose(value.toString());
    });
}

// Accepts an exact wire value; unlike the constructor it does not change case, so "person" would
// be ignored. This keeps the category within the known list. The state is changed first, then the
// chip and the picker get the same label so the two cannot disagree.
void SubjectCreatePrerequisiteCard::choose(const QString &wire)
{
    if (!SubjectCreatePrerequisiteControllerState::categoryWires().contains(wire))
        return;
    m_state->category = wire;
    const QString label = SubjectCreatePrerequisiteControllerState::categoryLabel(wire);
    m_chip->setLabel(label);
    m_picker->setLabel(label);
}

// The two template arguments belong together, since the card's constructor takes a shared pointer
// to exactly that state type. The helper object is a temporary that lasts until the end of this
// statement.
void registerSubjectCreatePrerequisiteKind(PayloadKindRegistry &registry)
{
    PrerequisiteKind<SubjectCreatePrerequisiteControllerState, SubjectCreatePrerequisiteCard>(
        {
            .kind = ChatPayloadKind::subjectCreatePrerequisiteV1,
            .fallbackText = QStringLiteral("I wanted to add this but couldn't read the details. Please try again."),
        })
        .registerInto(registry);
}

} // namespace solmek
