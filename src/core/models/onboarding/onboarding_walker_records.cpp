/*
 * Reads the records of the onboarding walker from server JSON, each through its own static
 * fromJson, with outer records calling those of the inner ones. Two policies are in use: lenient
 * reads put a default in place of a missing or mistyped key, while strict reads throw
 * JsonRecordError, which ends the read of the whole outer record too. Some records mix both, so
 * the helper used on a line decides what a bad value does. No state is kept between calls.
 */
#include "models/onboarding/onboarding_walker_records.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"
#include "models/json_text.h"
#include "models/widget_json.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QJsonArray>

namespace solmek {

namespace {

// Lenient read: no usable text gives an empty string, so callers cannot tell a missing key from an
// empty one.
QString text(const QJsonObject &json, const char *key)
{
    return textOrNone(json.value(QLatin1String(key))).value_or(QString());
}

// Only a JSON true counts; the number 1 and the text "true" both read as false.
bool flag(const QJsonObject &json, const char *key) { return json.value(QLatin1String(key)).toBool(false); }

// Strict reads of the gap record: absent or null gives the default, another type fails.
std::optional<QString> strictText(const QJsonObject &json, const char *key)
{
    return optionalJsonText(json, QLatin1String(key), "ConditionalConnectionGap");
}

} // namespace

// The match is exact, letter case included. An entry is never both required and in a group, since
// the variant holds either a text or a map.
bool PersonaConnectionEntry::isRequired() const
{
    return requirement.typeId() == QMetaType::QString && requirement.toString() == QLatin1String("required");
}

std::optional<QString> PersonaConnectionEntry::atLeastOneOfGroup() const
{
    if (requirement.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant group = requirement.toMap().value(QStringLiteral("atLeastOneOf"));
    // A map without the key yields an invalid variant, which stops here as well. A map of
    // "atLeastOneOf" to "social" gives "social".
    if (group.typeId() != QMetaType::QString)
        return std::nullopt;
    return group.toString();
}

PersonaConnectionEntry PersonaConnectionEntry::fromJson(const QJsonObject &json)
{
    PersonaConnectionEntry e;
    e.provider = text(json, "provider");
    // Any other JSON kind leaves the variant invalid, which reads as neither required nor part of
    // a group.
    const QJsonValue requirement = json.value(QLatin1String("requirement"));
    if (requirement.isString())
        e.requirement = requirement.toString();
    else if (requirement.isObject())
        e.requirement = requirement.toObject().toVariantMap();
    e.recommended = flag(json, "recommended");
    e.rationale = textOrNone(json.value(QLatin1String("rationale")));
    return e;
}

LinkedInCompanyOption LinkedInCompanyOption::fromJson(const QJsonObject &json)
{
    LinkedInCompanyOption o;
    o.slug = text(json, "slug");
    o.displayName = text(json, "displayName");
    o.isCompany = flag(json, "isCompany");
    o.logoUrl = textOrNone(json.value(QLatin1String("logoUrl")));
    return o;
}

LinkedInCompanyAnchor LinkedInCompanyAnchor::fromJson(const QJsonObject &json)
{
    LinkedInCompanyAnchor a;
    // A missing or mistyped "options" gives an empty array and so no options. Entries that are not
    // objects are dropped, and the rest keep their order.
    for (const QJsonValue &option : json.value(QLatin1String("options")).toArray()) {
        if (option.isObject())
            a.options.append(LinkedInCompanyOption::fromJson(option.toObject()));
    }
    a.needsSelection = flag(json, "needsSelection");
    a.target = textOrNone(json.value(QLatin1String("target")));
    return a;
}

WalkerSubstepKind walkerSubstepKindFromWire(const std::optional<QString> &wire)
{
    // An empty optional equals no text, so an absent kind falls through to meta without a check of
    // its own.
    if (wire == QLatin1String("module"))
        return WalkerSubstepKind::module;
    if (wire == QLatin1String("research"))
        return WalkerSubstepKind::research;
    return WalkerSubstepKind::meta;
}

WalkerCurrentSubstep WalkerCurrentSubstep::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "WalkerCurrentSubstep";
    WalkerCurrentSubstep s;
    // Turns an absent id into a failure that names the record and key, such as:
    // WalkerCurrentSubstep: "moduleId" is missing.
    const auto required = [&](const QString &key) {
        const std::optional<QString> value = chat_json::optText(json, key, record);
        if (!value)
            throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + key +
                                  QStringLiteral("\" is missing"));
        return *value;
    };
    s.moduleId = required(QStringLiteral("moduleId"));
    s.substepId = required(QStringLiteral("substepId"));
    s.kind = walkerSubstepKindFromWire(chat_json::optText(json, QStringLiteral("kind"), record));
    // The member's initial value is passed as the fallback, so the default is set in one place,
    // the struct.
    s.answerType = chat_json::text(json, QStringLiteral("answerType"), record, s.answerType);
    s.title = chat_json::optText(json, QStringLiteral("title"), record);
    s.description = chat_json::optText(json, QStringLiteral("description"), record);
    s.config = widget_json::optObject(json, QStringLiteral("config"), record).value_or(QJsonObject());
    return s;
}

WalkerProgress WalkerProgress::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "WalkerProgress";
    // The values fill the struct by position. Both are int, so swapping them would compile and
    // silently exchange completed and total.
    return {widget_json::optTruncated(json, QStringLiteral("completed"), record).value_or(0),
            widget_json::optTruncated(json, QStringLiteral("total"), record).value_or(0)};
}

WalkerState WalkerState::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "WalkerState";
    WalkerState s;
    // An absent substep leaves the optional empty, but one present without its ids throws and
    // fails the whole state.
    if (const auto current = widget_json::optObject(json, QStringLiteral("currentSubstep"), record))
        s.currentSubstep = WalkerCurrentSubstep::fromJson(*current);
    // Missing progress is read from an empty object and gives 0 of 0. The result of the
    // "researchOutcome" read below is dropped; the call matters only for its type check.
    s.progress = WalkerProgress::fromJson(
        widget_json::optObject(json, QStringLiteral("progress"), record).value_or(QJsonObject()));
    (void)chat_json::optText(json, QStringLiteral("researchOutcome"), record);
    return s;
}

SubstepCandidate SubstepCandidate::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "SubstepCandidate";
    SubstepCandidate c;
    c.id = chat_json::text(json, QStringLiteral("id"), record);
    c.label = chat_json::text(json, QStringLiteral("label"), record);
    const QJsonValue confidence = json.value(QLatin1String("confidence"));
    // The finite check keeps out a NaN, which the clamp would not catch. 1.4 becomes 1.0 and -0.2
    // becomes 0.0, while the text "0.9" leaves 0.
    if (confidence.isDouble() && std::isfinite(confidence.toDouble()))
        c.confidence = std::clamp(confidence.toDouble(), 0.0, 1.0);
    (void)chat_json::optText(json, QStringLiteral("source"), record);
    return c;
}

IngestionConnectorStatus IngestionConnectorStatus::fromJson(const QJsonObject &json)
{
    IngestionConnectorStatus s;
    s.connector = text(json, "connector");
    // Assigned only when there is text, so that "not_started" survives a missing key; the text()
    // helper would replace it with an empty string.
    if (const std::optional<QString> state = textOrNone(json.value(QLatin1String("state"))))
        s.state = *state;
    const QJsonValue count = json.value(QLatin1String("count"));
    // The clamp must come before the cast, because converting a double outside int's range is
    // undefined. 12.9 gives 12 and 3e9 gives INT_MAX. Anything but a number leaves no count, which
    // differs from 0.
    if (count.isDouble() && std::isfinite(count.toDouble()))
        s.count = int(std::clamp(std::trunc(count.toDouble()), double(INT_MIN), double(INT_MAX)));
    s.label = text(json, "label");
    return s;
}

SubstepGenerateResult SubstepGenerateResult::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "SubstepGenerateResult";
    SubstepGenerateResult r;
    if (const auto list = widget_json::optArray(json, QStringLiteral("candidates"), record)) {
        // Entries that are not objects are skipped, but an object with a mistyped "id" or "label"
        // throws and fails the whole result.
        for (const QJsonValue &entry : *list) {
            if (entry.isObject())
                r.candidates.append(SubstepCandidate::fromJson(entry.toObject()));
        }
    }
    r.pamperingHooks = widget_json::optArray(json, QStringLiteral("pamperingHooks"), record).value_or(QJsonArray());
    r.summary = chat_json::optText(json, QStringLiteral("summary"), record);
    // Unlike the keys around it, a value of the wrong kind here is ignored and leaves the optional
    // empty.
    const QJsonValue operates = json.value(QLatin1String("operatesCandidates"));
    if (operates.isObject())
        r.operatesCandidates = OperatesCandidates::fromJson(operates.toObject());
    r.source = chat_json::text(json, QStringLiteral("source"), record, r.source);
    (void)widget_json::optObject(json, QStringLiteral("extractedData"), record);
    return r;
}

ConditionalConnectionGap ConditionalConnectionGap::fromJson(const QJsonObject &json)
{
    ConditionalConnectionGap g;
    g.provider = strictText(json, "provider").value_or(QString());
    const QJsonValue types = json.value(QLatin1String("achievementTypes"));
    // Absent and null both mean an empty list; any other kind that is not an array fails. Inside
    // the array the read is lenient: "a", 5, "b" gives "a", "b".
    if (!types.isUndefined() && !types.isNull()) {
        if (!types.isArray())
            throw JsonRecordError(QStringLiteral("ConditionalConnectionGap: \"achievementTypes\" is not a list"));
        for (const QJsonValue &type : types.toArray()) {
            if (type.isString())
                g.achievementTypes.append(type.toString());
        }
    }
    g.rationale = strictText(json, "rationale").value_or(QString());
    // This default repeats the one in the struct, so the two must be changed together.
    g.mode = strictText(json, "mode").value_or(QStringLiteral("native"));
    g.category = strictText(json, "category");
    g.satisfyGroup = strictText(json, "satisfyGroup");
    const QJsonValue requested = json.value(QLatin1String("requested"));
    // toBool(false) alone would turn a wrong type into false unnoticed, so the type is checked
    // first. Absent and null pass and read as false.
    if (!requested.isUndefined() && !requested.isNull() && !requested.isBool())
        throw JsonRecordError(QStringLiteral("ConditionalConnectionGap: \"requested\" is not a boolean"));
    g.requested = requested.toBool(false);
    g.displayName = strictText(json, "displayName");
    return g;
}

} // namespace solmek
