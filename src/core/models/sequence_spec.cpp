/*
 * Reads follow-up plan proposals from a JSON payload and writes a plan spec back as ordered JSON.
 * sequenceProposalItems passes each object to the payload reader, which passes the nested "spec"
 * to the spec reader, which reads the steps one by one. Payloads and specs can be refused with
 * nullopt, but a step object cannot, so it is the name and the proposal id that decide whether an
 * entry is kept.
 */
#include "models/sequence_spec.h"

namespace solmek {

using namespace proposaljson;

SequenceProposalStepV1 SequenceProposalStepV1::fromJson(const QJsonObject &json)
{
    SequenceProposalStepV1 step;
    step.order = optionalInt(json.value(QStringLiteral("order"))).value_or(0);
    // The three offsets are stored as separate parts and are neither summed nor carried over: 90
    // in "offsetMinutes" stays 90 and adds nothing to the hours.
    step.offsetDays = optionalInt(json.value(QStringLiteral("offsetDays"))).value_or(0);
    step.offsetHours = optionalInt(json.value(QStringLiteral("offsetHours"))).value_or(0);
    step.offsetMinutes = optionalInt(json.value(QStringLiteral("offsetMinutes"))).value_or(0);
    step.channel = text(json.value(QStringLiteral("channel")));
    step.brief = text(json.value(QStringLiteral("brief")));
    step.cadenceLabel = text(json.value(QStringLiteral("cadenceLabel")));
    return step;
}

OrderedJson SequenceProposalStepV1::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("order"), order)
        .insert(QStringLiteral("offsetDays"), offsetDays)
        .insert(QStringLiteral("offsetHours"), offsetHours)
        .insert(QStringLiteral("offsetMinutes"), offsetMinutes)
        .insert(QStringLiteral("channel"), channel)
        .insert(QStringLiteral("brief"), brief)
        .insert(QStringLiteral("cadenceLabel"), cadenceLabel);
    return json;
}

std::optional<SequenceProposalSpecV1> SequenceProposalSpecV1::fromJson(const QJsonObject &json)
{
    // The name is the only required key; a plan without steps still reads.
    const std::optional<QString> name = optionalText(json.value(QStringLiteral("name")));
    if (!name)
        return std::nullopt;
    SequenceProposalSpecV1 spec;
    spec.name = *name;
    spec.description = optionalText(json.value(QStringLiteral("description")));
    // toArray gives an empty array for a missing or mistyped value, so the loop simply does not
    // run. Steps keep their payload order and are not sorted by their order field.
    for (const QJsonValue &entry : json.value(QStringLiteral("steps")).toArray()) {
        if (entry.isObject())
            spec.steps.append(SequenceProposalStepV1::fromJson(entry.toObject()));
    }
    spec.stopOnReply = flag(json.value(QStringLiteral("stopOnReply")));
    spec.maxSteps = optionalInt(json.value(QStringLiteral("maxSteps")));
    spec.enrollContactIds = textList(json.value(QStringLiteral("enrollContactIds")));
    return spec;
}

OrderedJson SequenceProposalSpecV1::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("name"), name);
    // Unset optional fields are left out rather than written as null, while the other four keys
    // are always written. Insertion order is the output order, so these conditional inserts have
    // to stay between their neighbours.
    if (description)
        json.insert(QStringLiteral("description"), *description);
    json.insert(QStringLiteral("steps"), OrderedJson::arrayOf(steps));
    json.insert(QStringLiteral("stopOnReply"), stopOnReply);
    if (maxSteps)
        json.insert(QStringLiteral("maxSteps"), *maxSteps);
    json.insert(QStringLiteral("enrollContactIds"), textArray(enrollContactIds));
    return json;
}

SequenceProposalSpecV1 SequenceProposalSpecV1::copyWith(const QString &newName) const
{
    // Everything but the name carries over, including the steps and the contacts to enroll.
    SequenceProposalSpecV1 copy = *this;
    copy.name = newName;
    return copy;
}

std::optional<SequenceProposalPayloadV1> SequenceProposalPayloadV1::fromJson(const QJsonObject &json)
{
    // The id acts as a gate only: its value is checked, then dropped, so it cannot be recovered
    // from the returned payload.
    if (!optionalText(json.value(QStringLiteral("proposalIndexId"))))
        return std::nullopt;
    const QJsonValue specValue = json.value(QStringLiteral("spec"));
    if (!specValue.isObject())
        return std::nullopt;
    std::optional<SequenceProposalSpecV1> spec = SequenceProposalSpecV1::fromJson(specValue.toObject());
    if (!spec)
        return std::nullopt;
    // Members are filled by position, in the order the struct declares them.
    return SequenceProposalPayloadV1{*spec, readProposalAmbiguities(json.value(QStringLiteral("ambiguities"))),
                                     optionalText(json.value(QStringLiteral("reasoning")))};
}

QList<SequenceProposalPayloadV1> sequenceProposalItems(const QJsonValue &payload)
{
    QList<SequenceProposalPayloadV1> items;
    for (const QJsonObject &object : payloadObjects(payload)) {
        // One unusable entry does not spoil the rest; it is left out, and later items move up by
        // one.
        if (std::optional<SequenceProposalPayloadV1> item = SequenceProposalPayloadV1::fromJson(object))
            items.append(*item);
    }
    return items;
}

} // namespace solmek
