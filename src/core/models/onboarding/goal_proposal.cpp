#include "models/onboarding/goal_proposal.h"

#include "models/proposal_spec_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

// A question is a text, or a map carrying it under "question".
QStringList questions(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : value.toArray()) {
        const QString text = item.isObject() ? item.toObject().value(QLatin1String("question")).toString()
                                             : (item.isString() ? item.toString() : QString());
        if (!text.trimmed().isEmpty())
            out.append(text);
    }
    return out;
}

// Prerequisite entries: a text, or a map named by "name" (else "displayName", else "id").
QStringList names(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : value.toArray()) {
        QString text;
        if (item.isString()) {
            text = item.toString();
        } else if (item.isObject()) {
            const QJsonObject o = item.toObject();
            for (const char *key : {"name", "displayName", "id"}) {
                if (o.value(QLatin1String(key)).isString()) {
                    text = o.value(QLatin1String(key)).toString();
                    break;
                }
            }
        }
        if (!text.trimmed().isEmpty())
            out.append(text);
    }
    return out;
}

} // namespace

GoalProposal GoalProposal::fromJson(const QJsonObject &json)
{
    GoalProposal out;
    out.proposal = GoalSpec::fromJson(json.value(QLatin1String("proposal")).toObject());
    out.ambiguities = questions(json.value(QLatin1String("ambiguities")));
    const QJsonObject prerequisites = json.value(QLatin1String("prerequisites")).toObject();
    out.subjectsToCreate = names(prerequisites.value(QLatin1String("subjects_to_create")));
    out.sourceAdaptersToDiscover = names(prerequisites.value(QLatin1String("source_adapters_to_discover")));
    const QJsonValue reasoning = json.value(QLatin1String("reasoning"));
    out.reasoning = reasoning.isString() ? reasoning.toString() : QString();
    const QJsonValue tree = json.value(QLatin1String("tree_id"));
    if (tree.isString() && !tree.toString().isEmpty())
        out.treeId = tree.toString();
    else if (tree.isDouble())
        out.treeId = proposaljson::printed(tree);
    return out;
}

} // namespace solmek
