/*
 * Reads a strategy draft and the entities it refers to from JSON, taking only values of the
 * expected type. A reference without its required texts reads as none and readRefs drops it, so
 * one bad entry costs only itself. The draft as a whole reads as none without a name or a
 * narrative, while a missing list just comes out empty.
 */
#include "models/strategy_draft_payload.h"

#include <QJsonArray>

#include <climits>
#include <cmath>

namespace solmek {

namespace {

// Strict on type: a number is not turned into text, so an "id" of 7 counts as missing. An empty
// string counts as present.
std::optional<QString> textOf(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

template <typename Ref>
QList<Ref> readRefs(const QJsonValue &list)
{
    QList<Ref> out;
    // toArray gives an empty array for a missing key or a value of another type, so the loop then
    // does not run.
    for (const QJsonValue &entry : list.toArray()) {
        if (!entry.isObject())
            continue;
        if (std::optional<Ref> ref = Ref::fromJson(entry.toObject()))
            out.append(*ref);
    }
    return out;
}

} // namespace

std::optional<CommittedEntityRef> CommittedEntityRef::fromJson(const QJsonObject &json)
{
    const std::optional<QString> id = textOf(json, "id");
    const std::optional<QString> name = textOf(json, "name");
    if (!id || !name)
        return std::nullopt;
    return CommittedEntityRef{*id, *name};
}

std::optional<CommittedRoutineRef> CommittedRoutineRef::fromJson(const QJsonObject &json)
{
    const std::optional<QString> id = textOf(json, "id");
    const std::optional<QString> name = textOf(json, "name");
    if (!id || !name)
        return std::nullopt;
    // Only the cadence label may be missing here; the routine is then kept with an empty one.
    return CommittedRoutineRef{*id, *name, textOf(json, "cadenceLabel").value_or(QString())};
}

std::optional<CommittedStreamRef> CommittedStreamRef::fromJson(const QJsonObject &json)
{
    const std::optional<QString> id = textOf(json, "id");
    const std::optional<QString> label = textOf(json, "label");
    if (!id || !label)
        return std::nullopt;
    CommittedStreamRef ref;
    ref.id = *id;
    ref.label = *label;
    ref.provider = textOf(json, "provider").value_or(QString());
    const QJsonValue minutes = json.value(QStringLiteral("cadenceMinutes"));
    const double d = minutes.toDouble();
    // 30 and 30.0 pass, while 30.5 and the text "30" leave the field untouched. The INT_MAX bound
    // keeps the cast to int defined.
    if (minutes.isDouble() && std::trunc(d) == d && std::fabs(d) <= double(INT_MAX))
        ref.cadenceMinutes = int(d);
    ref.cadenceLabel = textOf(json, "cadenceLabel");
    return ref;
}

std::optional<StrategyDraftPayloadV2> StrategyDraftPayloadV2::fromJson(const QJsonObject &json)
{
    const std::optional<QString> name = textOf(json, "proposedName");
    const std::optional<QString> narrative = textOf(json, "proposedNarrative");
    if (!name || !narrative)
        return std::nullopt;
    StrategyDraftPayloadV2 p;
    p.proposedName = *name;
    p.proposedNarrative = *narrative;
    p.subjects = readRefs<CommittedEntityRef>(json.value(QStringLiteral("subjects")));
    p.decisions = readRefs<CommittedEntityRef>(json.value(QStringLiteral("decisions")));
    p.playbooks = readRefs<CommittedEntityRef>(json.value(QStringLiteral("playbooks")));
    p.routines = readRefs<CommittedRoutineRef>(json.value(QStringLiteral("routines")));
    p.streams = readRefs<CommittedStreamRef>(json.value(QStringLiteral("streams")));
    return p;
}

StrategyDraftResolutionPayload StrategyDraftResolutionPayload::fromJson(const QJsonObject &json)
{
    // A missing note is a valid result, so unlike the draft this read has no none case.
    return StrategyDraftResolutionPayload{textOf(json, "refinementNote")};
}

} // namespace solmek
