/*
 * Reads proposed rules from JSON leniently and writes a rule back as ordered JSON.
 * mandateProposalEnvelopes walks a payload, hands an item's "spec" object to MandateSpec::fromJson
 * and takes the remaining card details from the item around it. The small readers above it map
 * words to enum values and settle on a default where a word or type does not fit, so one odd field
 * does not cost the whole proposal. No state is kept between calls.
 */
#include "models/mandate_spec.h"

#include "models/proposal_spec_json.h"

namespace solmek {

namespace {

// A value of the wrong type reads the same as an absent one, but empty text stays present and
// toJson writes it.
std::optional<QString> stringOrNone(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The check for an array comes first, so a lone text or null gives an empty list without reaching
// textList.
QStringList textListOf(const QJsonValue &value)
{
    return value.isArray() ? proposaljson::textList(value) : QStringList();
}

} // namespace

// "high" becomes "HIGH" and matches; "critical" is not in the wire table and gives MEDIUM.
MandateSpecPriority mandatePriorityFromString(const QJsonValue &value)
{
    return value.isString() ? fromWireOr(value.toString().toUpper(), MandateSpecPriority::MEDIUM)
                            : MandateSpecPriority::MEDIUM;
}

// The fallback is NOTIFY, so an unknown word such as "run" never turns into EXECUTE.
MandateActionType mandateActionTypeFromString(const QJsonValue &value)
{
    return value.isString() ? fromWireOr(value.toString().toUpper(), MandateActionType::NOTIFY)
                            : MandateActionType::NOTIFY;
}

QString mandateActionTypeLabel(MandateActionType type)
{
    // There is no default case, so a compiler that checks enum switches can point out an action
    // added without a label; the empty text after the switch covers values outside the enum.
    switch (type) {
    case MandateActionType::EMPTY_ACTION: return QStringLiteral("Observe only");
    case MandateActionType::NOTIFY: return QStringLiteral("Notify me");
    case MandateActionType::ALERT: return QStringLiteral("Alert me");
    case MandateActionType::DRAFT: return QStringLiteral("Draft a reply");
    case MandateActionType::EXECUTE: return QStringLiteral("Take action");
    case MandateActionType::ESCALATE: return QStringLiteral("Escalate to a human");
    }
    return QString();
}

MandateProposalDisposition mandateDispositionFromWire(const QJsonValue &value)
{
    // A value that is not text becomes empty text, which matches neither word and so ends as
    // create.
    const QString text = value.isString() ? value.toString().toLower() : QString();
    if (text == u"update")
        return MandateProposalDisposition::update;
    if (text == u"extend")
        return MandateProposalDisposition::extend;
    return MandateProposalDisposition::create;
}

MandateSpec MandateSpec::fromJson(const QJsonObject &json)
{
    MandateSpec spec;
    spec.name = proposaljson::text(json.value(QStringLiteral("name")));
    spec.condition = proposaljson::text(json.value(QStringLiteral("condition")));
    spec.action = proposaljson::text(json.value(QStringLiteral("action")));
    spec.description = stringOrNone(json.value(QStringLiteral("description")));
    spec.boundTo = textListOf(json.value(QStringLiteral("boundTo")));
    spec.actionType = mandateActionTypeFromString(json.value(QStringLiteral("actionType")));
    spec.priority = mandatePriorityFromString(json.value(QStringLiteral("priority")));
    const QJsonValue approval = json.value(QStringLiteral("requiresApproval"));
    // Only a JSON true sets the flag; the text "true" and the number 1 both read as false.
    spec.requiresApproval = approval.isBool() && approval.toBool();
    spec.anchorSubjectIds = textListOf(json.value(QStringLiteral("anchorSubjectIds")));
    spec.updatesMandateId = stringOrNone(json.value(QStringLiteral("updatesMandateId")));
    spec.extendsMandateId = stringOrNone(json.value(QStringLiteral("extendsMandateId")));
    spec.boundToAddenda = textListOf(json.value(QStringLiteral("boundToAddenda")));
    return spec;
}

OrderedJson MandateSpec::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("condition"), condition)
        .insert(QStringLiteral("action"), action);
    if (description)
        json.insert(QStringLiteral("description"), *description);
    // The chain is broken up around the optional texts so that the keys keep their order. Lists,
    // enums and the flag are written even at their defaults, so an empty "boundTo" goes out as an
    // empty array.
    json.insert(QStringLiteral("boundTo"), proposaljson::textArray(boundTo))
        .insert(QStringLiteral("actionType"), toWire(actionType))
        .insert(QStringLiteral("priority"), toWire(priority))
        .insert(QStringLiteral("requiresApproval"), requiresApproval)
        .insert(QStringLiteral("anchorSubjectIds"), proposaljson::textArray(anchorSubjectIds));
    if (updatesMandateId)
        json.insert(QStringLiteral("updatesMandateId"), *updatesMandateId);
    if (extendsMandateId)
        json.insert(QStringLiteral("extendsMandateId"), *extendsMandateId);
    json.insert(QStringLiteral("boundToAddenda"), proposaljson::textArray(boundToAddenda));
    return json;
}

QList<MandateProposalEnvelope> mandateProposalEnvelopes(const QJsonValue &payload)
{
    QList<MandateProposalEnvelope> out;
    for (const QJsonObject &item : proposaljson::payloadObjects(payload)) {
        const QJsonValue spec = item.value(QStringLiteral("spec"));
        // Skipping the item here keeps an envelope from carrying a rule made only of defaults.
        if (!spec.isObject())
            continue;
        MandateProposalEnvelope envelope;
        envelope.spec = MandateSpec::fromJson(spec.toObject());
        envelope.disposition = mandateDispositionFromWire(item.value(QStringLiteral("disposition")));
        envelope.existingMandateName = stringOrNone(item.value(QStringLiteral("existingMandateName")));
        envelope.extendsMandateName = stringOrNone(item.value(QStringLiteral("extendsMandateName")));
        // This list is the item's own, read separately from the one inside the spec; the two may
        // differ, and toJson writes only the spec's.
        envelope.boundToAddenda = textListOf(item.value(QStringLiteral("boundToAddenda")));
        out.append(envelope);
    }
    return out;
}

} // namespace solmek
