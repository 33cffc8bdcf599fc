/*
 * Reads proposed projects from the assistant's JSON and writes a spec or a link back as JSON with
 * a fixed key order. Reading goes from the payload to each item, its spec and the spec's links,
 * and a missing required value makes that one record none. What this costs depends on the level: a
 * bad link is dropped and its spec kept, while a spec without a name drops the whole item. Texts
 * come through optionalText, so a name sent as a number is accepted in printed form.
 */
#include "models/project_spec.h"

namespace solmek {

using namespace proposaljson;

std::optional<ProjectProposalMemberLink> ProjectProposalMemberLink::fromJson(const QJsonObject &json)
{
    const std::optional<QString> kind = optionalText(json.value(QStringLiteral("memberKind")));
    const std::optional<QString> id = optionalText(json.value(QStringLiteral("memberId")));
    const std::optional<QString> name = optionalText(json.value(QStringLiteral("memberName")));
    // Only absent or null counts as missing; an empty text passes.
    if (!kind || !id || !name)
        return std::nullopt;
    // The values fill the struct by position, so their order must follow the member declarations;
    // the first three are all QString, and swapping them would still compile.
    return ProjectProposalMemberLink{*kind, *id, *name, optionalText(json.value(QStringLiteral("role")))};
}

OrderedJson ProjectProposalMemberLink::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("memberKind"), memberKind)
        .insert(QStringLiteral("memberId"), memberId)
        .insert(QStringLiteral("memberName"), memberName);
    // An unset role leaves the key out; no null or empty text is written for it.
    if (role)
        json.insert(QStringLiteral("role"), *role);
    return json;
}

std::optional<ProjectProposalSpec> ProjectProposalSpec::fromJson(const QJsonObject &json)
{
    const std::optional<QString> name = optionalText(json.value(QStringLiteral("name")));
    if (!name)
        return std::nullopt;
    ProjectProposalSpec spec;
    spec.name = *name;
    spec.brief = optionalText(json.value(QStringLiteral("brief")));
    spec.targetDate = optionalText(json.value(QStringLiteral("targetDate")));
    // toArray gives an empty array for anything but a list, so a missing or malformed
    // "initialMemberLinks" means no links and does not fail the spec.
    for (const QJsonValue &entry : json.value(QStringLiteral("initialMemberLinks")).toArray()) {
        if (!entry.isObject())
            continue;
        if (std::optional<ProjectProposalMemberLink> link = ProjectProposalMemberLink::fromJson(entry.toObject()))
            spec.initialMemberLinks.append(*link);
    }
    return spec;
}

OrderedJson ProjectProposalSpec::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("name"), name);
    if (brief)
        json.insert(QStringLiteral("brief"), *brief);
    if (targetDate)
        json.insert(QStringLiteral("targetDate"), *targetDate);
    json.insert(QStringLiteral("initialMemberLinks"), OrderedJson::arrayOf(initialMemberLinks));
    return json;
}

// Takes the new name as given, without the presence check that fromJson makes, and leaves this
// spec unchanged.
ProjectProposalSpec ProjectProposalSpec::copyWith(const QString &newName) const
{
    ProjectProposalSpec copy = *this;
    copy.name = newName;
    return copy;
}

std::optional<ProjectProposalPayloadV1> ProjectProposalPayloadV1::fromJson(const QJsonObject &json)
{
    // The index id only has to be present; its value is not kept in the result.
    if (!optionalText(json.value(QStringLiteral("proposalIndexId"))))
        return std::nullopt;
    const QJsonValue specValue = json.value(QStringLiteral("spec"));
    if (!specValue.isObject())
        return std::nullopt;
    std::optional<ProjectProposalSpec> spec = ProjectProposalSpec::fromJson(specValue.toObject());
    if (!spec)
        return std::nullopt;
    return ProjectProposalPayloadV1{*spec, readProposalAmbiguities(json.value(QStringLiteral("ambiguities"))),
                                    optionalText(json.value(QStringLiteral("reasoning")))};
}

// Dropped items leave no gap: if the second of three has no name, the result holds two, and the
// third item sits at index 1. Positions here therefore need not match those in the payload.
QList<ProjectProposalPayloadV1> projectProposalItems(const QJsonValue &payload)
{
    QList<ProjectProposalPayloadV1> items;
    for (const QJsonObject &object : payloadObjects(payload)) {
        if (std::optional<ProjectProposalPayloadV1> item = ProjectProposalPayloadV1::fromJson(object))
            items.append(*item);
    }
    return items;
}

} // namespace solmek
