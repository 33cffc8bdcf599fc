/*
 * Reads a version-one strategy draft from JSON, from the outermost object down to its nested
 * records, and yields either a whole draft or none. Two outcomes are kept apart on the way: a
 * reader that returns none loses just its own element of a list, while a JsonRecordError thrown at
 * any depth passes through parseList and ends the whole read. StrategyDraftPayloadV1::fromJson
 * holds the sole try block, so the other readers can throw when called on their own. No state is
 * shared; each reader works from the JSON value it is handed.
 */
#include "models/strategy_draft_payload_v1.h"

#include "models/json_record_error.h"

#include <QJsonArray>

#include <algorithm>

#include <functional>

namespace solmek {

namespace {

// QJsonObject::value gives Undefined for an absent key and Null for a written null; both count as
// missing, so {"tag": null} reads like {}.
bool missing(const QJsonValue &v) { return v.isUndefined() || v.isNull(); }

// Must not return: the callers convert the value right after their type check, and a number passed
// on to toString() would come out as an empty string.
[[noreturn]] void wrongType(const char *key)
{
    throw JsonRecordError(QStringLiteral("Unexpected type under \"%1\"").arg(QLatin1String(key)));
}

// Three outcomes: none for a missing value, the text as it stands, or a throw. An empty text is
// still present, so the required-key checks below accept "proposalId": "".
std::optional<QString> optionalString(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (missing(v))
        return std::nullopt;
    if (!v.isString())
        wrongType(key);
    return v.toString();
}

std::optional<int> optionalInt(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (missing(v))
        return std::nullopt;
    if (!v.isDouble())
        wrongType(key);
    // The fraction is cut off, not rounded: 30.9 gives 30.
    return int(v.toDouble());
}

// An object to read with its defaults, or null; anything else is the wrong type.
QJsonObject objectOrEmpty(const QJsonValue &v, const char *what)
{
    // An empty object instead of none lets the callers go on to their value_or defaults without a
    // branch of their own.
    if (missing(v))
        return {};
    if (!v.isObject())
        wrongType(what);
    return v.toObject();
}

// Keeps the order of the elements that read and skips the rest: a list of one complete record, the
// number 7 and a record without its id gives one item. A value that is not a list gives an empty
// list, not an error. What parse throws is not caught here, so one mistyped field inside an
// element still fails the draft.
template <typename T>
QList<T> parseList(const QJsonValue &value, const std::function<std::optional<T>(const QJsonObject &)> &parse)
{
    QList<T> out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        if (std::optional<T> item = parse(element.toObject()))
            out.append(std::move(*item));
    }
    return out;
}

// Lenient, unlike optionalString: ["a", 3, "b"] gives "a" and "b", and a value that is not a list
// gives none of them, since toArray() is then empty.
QStringList stringsOf(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray()) {
        if (v.isString())
            out << v.toString();
    }
    return out;
}

// A score of the wrong type never throws; it is left out. Numbers lose their fraction, and text
// must be a whole number once trimmed: " 7 " gives 7, "7.5" gives none.
std::optional<int> relevanceOf(const QJsonValue &v)
{
    std::optional<int> score;
    if (v.isDouble()) {
        score = int(v.toDouble());
    } else if (v.isString()) {
        bool ok = false;
        const int parsed = v.toString().trimmed().toInt(&ok);
        if (ok)
            score = parsed;
    }
    // Out-of-range scores are pulled to the nearest end, not dropped: 0 becomes 1 and 42 becomes
    // 10.
    if (score)
        score = std::clamp(*score, 1, 10);
    return score;
}

} // namespace

SufficiencyAssessment SufficiencyAssessment::fromJson(const QJsonValue &json)
{
    const QJsonObject o = objectOrEmpty(json, "sufficiency");
    SufficiencyAssessment a;
    // Unrecognised text falls back to unknown, but a rating that is a number or a list throws.
    a.rating = fromWireOr(optionalString(o, "rating").value_or(QString()), SufficiencyRating::unknown);
    a.note = optionalString(o, "note").value_or(QString());
    return a;
}

SufficiencyHistogram SufficiencyHistogram::fromJson(const QJsonValue &json)
{
    const QJsonObject o = objectOrEmpty(json, "sufficiencyHistogram");
    // Filled by position, so the order must follow the struct's members; two swapped counts would
    // still compile.
    return {optionalInt(o, "sufficient").value_or(0), optionalInt(o, "marginal").value_or(0),
            optionalInt(o, "insufficient").value_or(0), optionalInt(o, "unknown").value_or(0)};
}

ManifestSummary ManifestSummary::fromJson(const QJsonValue &json)
{
    const QJsonObject o = objectOrEmpty(json, "summary");
    // The histogram is read even when "summary" is missing and then comes out as zeros.
    // totalStreams is taken as sent, without comparing it to the histogram's counts.
    return {optionalInt(o, "totalStreams").value_or(0),
            SufficiencyHistogram::fromJson(o.value(QStringLiteral("sufficiencyHistogram")))};
}

ManifestCadence ManifestCadence::fromJson(const QJsonValue &json)
{
    const QJsonObject o = objectOrEmpty(json, "cadence");
    return {optionalString(o, "requested").value_or(QString()), optionalInt(o, "clampedMinutes").value_or(0)};
}

std::optional<ProposedActionManifest> ProposedActionManifest::fromJson(const QJsonObject &json)
{
    const std::optional<QString> prose = optionalString(json, "prose");
    // Blank prose drops the action just as a missing one does, which keeps the member non-blank.
    if (!prose || prose->trimmed().isEmpty())
        return std::nullopt;
    return ProposedActionManifest{prose->trimmed(), relevanceOf(json.value(QStringLiteral("relevanceScore")))};
}

std::optional<ProposedSubjectManifest> ProposedSubjectManifest::fromJson(const QJsonObject &json)
{
    ProposedSubjectManifest s;
    const auto id = optionalString(json, "proposalId");
    const auto name = optionalString(json, "proposedName");
    const auto category = optionalString(json, "category");
    // Read ahead of the check for required keys on purpose of effect: a mistyped "reasoning"
    // throws even in an element that would be dropped for its missing id. Returning earlier would
    // let such a draft through.
    s.relationship = optionalString(json, "relationship");
    s.reasoning = optionalString(json, "reasoning");
    if (!id || !name || !category)
        return std::nullopt;
    s.proposalId = *id;
    s.proposedName = *name;
    s.category = *category;
    // Not run through objectOrEmpty, so a value of another type is ignored here and does not
    // throw.
    const QJsonValue identifiers = json.value(QStringLiteral("identifiers"));
    if (identifiers.isObject())
        s.identifiers = identifiers.toObject();
    return s;
}

std::optional<ProposedDecisionManifest> ProposedDecisionManifest::fromJson(const QJsonObject &json)
{
    ProposedDecisionManifest d;
    const auto id = optionalString(json, "proposalId");
    const auto name = optionalString(json, "name");
    const auto templateKey = optionalString(json, "templateKey");
    d.subjectProposalIds = stringsOf(json.value(QStringLiteral("subjectProposalIds")));
    d.actions =
        parseList<ProposedActionManifest>(json.value(QStringLiteral("actions")), &ProposedActionManifest::fromJson);
    // An empty list, or one without any text in it, is stored as none, so [] and an absent key
    // compare equal.
    const QStringList bound = stringsOf(json.value(QStringLiteral("boundTo")));
    if (!bound.isEmpty())
        d.boundTo = bound;
    d.priority = optionalString(json, "priority");
    d.cadence = ManifestCadence::fromJson(json.value(QStringLiteral("cadence")));
    d.sufficiency = SufficiencyAssessment::fromJson(json.value(QStringLiteral("sufficiency")));
    d.reasoning = optionalString(json, "reasoning");
    // Stands after the nested reads, so a mistyped cadence or sufficiency fails the draft even if
    // this decision lacks its id.
    if (!id || !name || !templateKey)
        return std::nullopt;
    d.proposalId = *id;
    d.name = *name;
    d.templateKey = *templateKey;
    return d;
}

std::optional<SpawnedRoutineManifest> SpawnedRoutineManifest::fromJson(const QJsonObject &json)
{
    const auto type = optionalString(json, "routineType");
    const auto description = optionalString(json, "description");
    const auto cadence = optionalString(json, "cadence");
    if (!type || !description || !cadence)
        return std::nullopt;
    return SpawnedRoutineManifest{*type, *description, *cadence};
}

std::optional<ProposedPlaybookAttachmentManifest> ProposedPlaybookAttachmentManifest::fromJson(const QJsonObject &json)
{
    const auto id = optionalString(json, "proposalId");
    const auto tag = optionalString(json, "tag");
    const auto title = optionalString(json, "title");
    const auto reasoning = optionalString(json, "reasoning");
    if (!id || !tag)
        return std::nullopt;
    return ProposedPlaybookAttachmentManifest{*id, *tag, title, reasoning};
}

std::optional<AutoProvisionedInputStreamManifest> AutoProvisionedInputStreamManifest::fromJson(const QJsonObject &json)
{
    std::optional<QString> derived = optionalString(json, "derivedFromDecisionProposalId");
    // The second key counts only when the first is missing; a first key of the wrong type has
    // already thrown.
    if (!derived)
        derived = optionalString(json, "derivedFromMandateProposalId");
    const auto provider = optionalString(json, "provider");
    const auto kind = optionalString(json, "observationKind");
    const auto cadence = optionalInt(json, "cadenceMinutes");
    const SufficiencyAssessment sufficiency =
        SufficiencyAssessment::fromJson(json.value(QStringLiteral("sufficiency")));
    // Tests presence, not value: a cadence of 0 is kept.
    if (!derived || !provider || !kind || !cadence)
        return std::nullopt;
    return AutoProvisionedInputStreamManifest{*derived, *provider, *kind, *cadence, sufficiency};
}

std::optional<StrategyDraftPayloadV1> StrategyDraftPayloadV1::fromJson(const QJsonObject &json)
{
    try {
        const auto narrative = optionalString(json, "narrative");
        const auto conversationId = optionalString(json, "conversationId");
        if (!narrative || !conversationId)
            return std::nullopt;
        StrategyDraftPayloadV1 p;
        p.narrative = *narrative;
        p.conversationId = *conversationId;
        p.goalId = optionalString(json, "goalId");
        p.goalSummary = optionalString(json, "goalSummary");
        QJsonValue decisions = json.value(QStringLiteral("decisions"));
        // Only a missing "decisions" gives way to "mandates". An empty list, or a value that is no
        // list, still wins and leaves the draft without decisions.
        if (missing(decisions))
            decisions = json.value(QStringLiteral("mandates"));
        // The element type is spelled out because it cannot be deduced from a function pointer
        // passed as a std::function.
        p.subjects = parseList<ProposedSubjectManifest>(json.value(QStringLiteral("subjects")),
                                                        &ProposedSubjectManifest::fromJson);
        p.decisions = parseList<ProposedDecisionManifest>(decisions, &ProposedDecisionManifest::fromJson);
        p.inputStreams = parseList<AutoProvisionedInputStreamManifest>(json.value(QStringLiteral("inputStreams")),
                                                                       &AutoProvisionedInputStreamManifest::fromJson);
        p.playbookAttachments = parseList<ProposedPlaybookAttachmentManifest>(
            json.value(QStringLiteral("playbookAttachments")), &ProposedPlaybookAttachmentManifest::fromJson);
        p.routines = parseList<SpawnedRoutineManifest>(json.value(QStringLiteral("routines")),
                                                       &SpawnedRoutineManifest::fromJson);
        p.summary = ManifestSummary::fromJson(json.value(QStringLiteral("summary")));
        return p;
    } catch (const JsonRecordError &) {
        // The partly filled draft is local to the try block, so nothing read before the throw gets
        // out.
        return std::nullopt;
    }
}

} // namespace solmek
