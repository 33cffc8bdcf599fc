/*
 * Reads a goal proposal by walking nested JSON with conversions that put an empty map or list in
 * place of a missing one, so no level needs its own check. asText and optionalText convert the
 * leaves, while eachMap hands each object of a list to a lambda that appends to the result.
 */
#include "models/onboarding/goal_proposal.h"

#include "models/proposal_spec_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

// Any value as text (a number as its digits); absent or null is empty.
QString asText(const QJsonValue &value)
{
    // Absent and null are caught first, so only real values reach printed().
    return value.isUndefined() || value.isNull() ? QString() : proposaljson::printed(value);
}

std::optional<QString> optionalText(const QJsonValue &value) { return proposaljson::optionalText(value); }

// Calls take in list order and before returning, which is why the callers' lambdas may capture
// their local result by reference.
template <typename F>
void eachMap(const QJsonValue &list, F take)
{
    for (const QJsonValue &item : list.toArray()) {
        if (item.isObject())
            take(item.toObject());
    }
}

} // namespace

GoalProposalAmbiguity GoalProposalAmbiguity::fromJson(const QJsonObject &json)
{
    GoalProposalAmbiguity out;
    out.field = asText(json.value(QLatin1String("field")));
    out.question = asText(json.value(QLatin1String("question")));
    out.suggestion = optionalText(json.value(QLatin1String("suggestion")));
    return out;
}

GoalProposal GoalProposal::fromJson(const QJsonObject &json)
{
    GoalProposal out;
    // A missing "proposal" still goes through GoalSpec::fromJson, with an empty object.
    out.proposal = GoalSpec::fromJson(json.value(QLatin1String("proposal")).toObject());
    eachMap(json.value(QLatin1String("ambiguities")),
            [&out](const QJsonObject &o) { out.ambiguities.append(GoalProposalAmbiguity::fromJson(o)); });
    // Both lists sit under this one key; when it is not a map they stay empty and
    // hasPrerequisites() is false.
    const QJsonObject prerequisites = json.value(QLatin1String("prerequisites")).toObject();
    eachMap(prerequisites.value(QLatin1String("subjects_to_create")), [&out](const QJsonObject &o) {
        out.subjectsToCreate.append({asText(o.value(QLatin1String("kind"))), asText(o.value(QLatin1String("name")))});
    });
    eachMap(prerequisites.value(QLatin1String("source_adapters_to_discover")), [&out](const QJsonObject &o) {
        out.sourceAdaptersToDiscover.append(
            {asText(o.value(QLatin1String("intent"))), optionalText(o.value(QLatin1String("stream_id")))});
    });
    out.reasoning = optionalText(json.value(QLatin1String("reasoning")));
    out.treeId = optionalText(json.value(QLatin1String("tree_id")));
    return out;
}

} // namespace solmek
