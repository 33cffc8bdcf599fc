/*
 * Reads routine proposals from a JSON payload and writes a spec back as ordered JSON. Control runs
 * from routineProposalItems to the payload reader and on to the spec reader, one nesting level at
 * a time. A missing required part travels back up as nullopt, and the list reader turns that into
 * a skipped entry.
 */
#include "models/routine_spec.h"

namespace solmek {

using namespace proposaljson;

std::optional<RoutineProposalSpecV1> RoutineProposalSpecV1::fromJson(const QJsonObject &json)
{
    const std::optional<QString> name = optionalText(json.value(QStringLiteral("name")));
    const std::optional<QString> action = optionalText(json.value(QStringLiteral("action")));
    const std::optional<QString> cron = optionalText(json.value(QStringLiteral("clockCron")));
    // Only these three decide whether a spec exists. The cron text is not parsed here, so its
    // presence says nothing about its form.
    if (!name || !action || !cron)
        return std::nullopt;
    // Values are matched to members by position. All six are QString, so swapping two here, or
    // reordering the struct, still compiles and mixes up the fields.
    return RoutineProposalSpecV1{
        *name, text(json.value(QStringLiteral("intent"))),   *action,
        *cron, text(json.value(QStringLiteral("timezone"))), text(json.value(QStringLiteral("cadenceLabel")))};
}

OrderedJson RoutineProposalSpecV1::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("intent"), intent)
        .insert(QStringLiteral("action"), action)
        .insert(QStringLiteral("clockCron"), clockCron)
        .insert(QStringLiteral("timezone"), timezone)
        .insert(QStringLiteral("cadenceLabel"), cadenceLabel);
    return json;
}

RoutineProposalSpecV1 RoutineProposalSpecV1::copyWith(const QString &newAction, const QString &newName) const
{
    RoutineProposalSpecV1 copy = *this;
    copy.action = newAction;
    copy.name = newName;
    return copy;
}

std::optional<RoutineProposalPayloadV1> RoutineProposalPayloadV1::fromJson(const QJsonObject &json)
{
    // The id is required but not kept in the result.
    if (!optionalText(json.value(QStringLiteral("proposalIndexId"))))
        return std::nullopt;
    const QJsonValue specValue = json.value(QStringLiteral("spec"));
    if (!specValue.isObject())
        return std::nullopt;
    std::optional<RoutineProposalSpecV1> spec = RoutineProposalSpecV1::fromJson(specValue.toObject());
    if (!spec)
        return std::nullopt;
    return RoutineProposalPayloadV1{*spec, readProposalAmbiguities(json.value(QStringLiteral("ambiguities"))),
                                    optionalText(json.value(QStringLiteral("reasoning")))};
}

QList<RoutineProposalPayloadV1> routineProposalItems(const QJsonValue &payload)
{
    QList<RoutineProposalPayloadV1> items;
    for (const QJsonObject &object : payloadObjects(payload)) {
        // Dropped entries leave no gap: three objects whose second has no "action" give two items,
        // so positions may differ from the payload's.
        if (std::optional<RoutineProposalPayloadV1> item = RoutineProposalPayloadV1::fromJson(object))
            items.append(*item);
    }
    return items;
}

} // namespace solmek
