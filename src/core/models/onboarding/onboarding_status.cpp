/*
 * Turns the JSON reply on a user's onboarding into one ordered list of step entries, and writes
 * that list back out. The read makes three passes whose order matters: the "stepStatuses" object,
 * then the flat keys for steps still without an entry, then the nested substep maps, which attach
 * to the entries the first two left. The lookups and counts only scan that list. Writing does not
 * mirror reading: substeps are dropped, and both reply forms come out in the same shape.
 */
#include "models/onboarding/onboarding_status.h"

#include "models/onboarding/step_flow_json.h"

#include <algorithm>

namespace solmek {

using namespace step_flow_json;

namespace {

constexpr const char *kRecord = "OnboardingStatus";

// Pairs a flat key with the id its step is stored under. The id is spelled out because it cannot
// be had by cutting off the suffix: "newsFeedsStatus" belongs to "news_feeds".
struct LegacyKey {
    const char *key;
    const char *stepId;
};

// The older servers' one key per step, applied in this order.
constexpr LegacyKey kLegacyKeys[] = {
    {"introductionStatus", "introduction"}, {"researchStatus", "research"},    {"twitterStatus", "twitter"},
    {"narrativeStatus", "narrative"},       {"promptsStatus", "prompts"},      {"discoveryStatus", "discovery"},
    {"keywordsStatus", "keywords"},         {"newsFeedsStatus", "news_feeds"}, {"calendarStatus", "calendar"},
    {"whatsappStatus", "whatsapp"},         {"goalsStatus", "goals"},
};

// The steps whose substeps the older servers nest under the step id.
constexpr const char *kSubstepMapSteps[] = {"research", "twitter", "discovery"};

// Gives a pointer into the list so that the caller can change the entry in place, or null when the
// step has no entry. An append to the list may move the entries, so the pointer must not be kept
// across one.
StepStatus *entryOf(QList<OnboardingStatus::StepEntry> &entries, const QString &stepId)
{
    for (OnboardingStatus::StepEntry &entry : entries) {
        if (entry.first == stepId)
            return &entry.second;
    }
    return nullptr;
}

// The object's keys in the reply's order where it is known; keys the order lacks follow, sorted.
QStringList keysOf(const QJsonObject &object, const OnboardingStatus::KeyOrder &keyOrder, const QStringList &path)
{
    QStringList out;
    if (keyOrder) {
        // The callback may name keys the object lacks, or one key twice; both are dropped, so each
        // key of the object comes out once. Keys a, b, c with the order c, x, a, c give c, a, b.
        for (const QString &key : keyOrder(path)) {
            if (object.contains(key) && !out.contains(key))
                out.append(key);
        }
    }
    for (const QString &key : object.keys()) {
        if (!out.contains(key))
            out.append(key);
    }
    return out;
}

QList<SubstepStatus> substepsOf(const QJsonObject &map, const QStringList &keys)
{
    QList<SubstepStatus> out;
    for (const QString &key : keys) {
        const QJsonValue value = map.value(key);
        // Members that are not objects, or have no text status, are passed over without failing,
        // so other data in the step's map does not become a substep.
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        const QJsonValue status = object.value(QLatin1String("status"));
        if (!status.isString())
            continue;
        SubstepStatus substep;
        substep.id = key;
        substep.status = onboardingStepStateFromJson(status.toString());
        substep.title = optText(object, QStringLiteral("title"), "SubstepStatus");
        substep.error = optText(object, QStringLiteral("error"), "SubstepStatus");
        out.append(substep);
    }
    return out;
}

} // namespace

const StepStatus &StepStatus::defaultStatus()
{
    // One shared instance, so getStepStatus can return a reference even for a step it does not
    // find.
    static const StepStatus status;
    return status;
}

// Leaves substeps empty: they lie outside this object, and OnboardingStatus::fromJson adds them
// afterwards.
StepStatus StepStatus::fromJson(const QJsonObject &map)
{
    constexpr const char *record = "StepStatus";
    StepStatus s;
    s.status = onboardingStepStateFromJson(optText(map, QStringLiteral("status"), record));
    s.message = optText(map, QStringLiteral("message"), record);
    s.error = optText(map, QStringLiteral("error"), record);
    s.startedAt = optDate(map, QStringLiteral("startedAt"), record);
    s.completedAt = optDate(map, QStringLiteral("completedAt"), record);
    return s;
}

OrderedJson StepStatus::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("status"), toWire(status))
        .insert(QStringLiteral("message"), OrderedJson::orNull(message))
        .insert(QStringLiteral("error"), OrderedJson::orNull(error))
        .insert(QStringLiteral("startedAt"), dateJson(startedAt))
        .insert(QStringLiteral("completedAt"), dateJson(completedAt));
    return json;
}

const StepStatus &OnboardingStatus::getStepStatus(const QString &stepId) const
{
    // The reference returned here points into this object's list, so it must not outlive the
    // object or a change to the list.
    for (const StepEntry &entry : stepStatuses) {
        if (entry.first == stepId)
            return entry.second;
    }
    return StepStatus::defaultStatus();
}

bool OnboardingStatus::hasInProgressStep() const
{
    // Only the steps' own states count: a pending step with a substep in progress does not make
    // this true.
    return std::any_of(stepStatuses.cbegin(), stepStatuses.cend(),
                       [](const StepEntry &e) { return e.second.status == OnboardingStepState::inProgress; });
}

int OnboardingStatus::completedCount() const
{
    // Completed, skipped, failed and pending entries, one of each, give 2.
    return int(std::count_if(stepStatuses.cbegin(), stepStatuses.cend(), [](const StepEntry &e) {
        return e.second.status == OnboardingStepState::completed || e.second.status == OnboardingStepState::skipped;
    }));
}

OnboardingStatus OnboardingStatus::fromJson(const QJsonObject &map, const KeyOrder &keyOrder)
{
    const QJsonObject payload = unwrapData(map, kRecord);
    // keyOrder takes paths from the outer map, so the prefix must follow the unwrapping: "data",
    // "stepStatuses" for a wrapped reply, "stepStatuses" alone otherwise.
    const QStringList at =
        map.value(QLatin1String("data")).isObject() ? QStringList{QStringLiteral("data")} : QStringList();
    OnboardingStatus status;

    if (const std::optional<QJsonObject> entries = optObject(payload, QStringLiteral("stepStatuses"), kRecord)) {
        for (const QString &key : keysOf(*entries, keyOrder, at + QStringList{QStringLiteral("stepStatuses")})) {
            // A step comes as an object or as its bare status text. Any other kind adds no entry,
            // which leaves the step open to the flat keys below.
            const QJsonValue value = entries->value(key);
            if (value.isObject()) {
                status.stepStatuses.append({key, StepStatus::fromJson(value.toObject())});
            } else if (value.isString()) {
                StepStatus step;
                step.status = onboardingStepStateFromJson(value.toString());
                status.stepStatuses.append({key, step});
            }
        }
    }

    for (const LegacyKey &legacy : kLegacyKeys) {
        const QString key = QLatin1String(legacy.key);
        // An absent key must not add an entry, or every step in the table would show up as
        // pending.
        if (!payload.contains(key))
            continue;
        // Read even when the step has an entry: a number here is a wrong reply all the same.
        const std::optional<QString> text = optText(payload, key, kRecord);
        const QString stepId = QLatin1String(legacy.stepId);
        // The entry from "stepStatuses" wins: with research completed there, a "researchStatus" of
        // "PENDING" changes nothing.
        if (entryOf(status.stepStatuses, stepId))
            continue;
        StepStatus step;
        step.status = onboardingStepStateFromJson(text);
        status.stepStatuses.append({stepId, step});
    }

    for (const char *id : kSubstepMapSteps) {
        const QString stepId = QLatin1String(id);
        const QJsonValue nested = payload.value(stepId);
        if (!nested.isObject())
            continue;
        const QJsonObject substepMap = nested.toObject();
        const QList<SubstepStatus> substeps =
            substepsOf(substepMap, keysOf(substepMap, keyOrder, at + QStringList{stepId}));
        // Without this check a map with no usable substep would add a pending step to the list.
        if (substeps.isEmpty())
            continue;
        // Only the substeps are replaced; the status and texts read earlier stay.
        if (StepStatus *existing = entryOf(status.stepStatuses, stepId)) {
            existing->substeps = substeps;
        } else {
            // The new step stays pending however far its substeps are, as nothing is derived from
            // them.
            StepStatus step;
            step.substeps = substeps;
            status.stepStatuses.append({stepId, step});
        }
    }

    status.userId = optText(payload, QStringLiteral("userId"), kRecord);
    // Taken from the reply and not worked out from the steps, so without the key it is notStarted
    // even when all steps are completed.
    status.overallStatus = onboardingStateFromJson(optText(payload, QStringLiteral("overallStatus"), kRecord));
    status.currentStepId = optText(payload, QStringLiteral("currentStepId"), kRecord);
    return status;
}

OrderedJson OnboardingStatus::toJson() const
{
    OrderedJson steps = OrderedJson::object();
    // Steps read from flat keys are written like the others, so an older reply comes out in the
    // newer form.
    for (const StepEntry &entry : stepStatuses)
        steps.insert(entry.first, entry.second.toJson());
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("userId"), OrderedJson::orNull(userId))
        .insert(QStringLiteral("overallStatus"), toWire(overallStatus))
        .insert(QStringLiteral("stepStatuses"), steps)
        .insert(QStringLiteral("currentStepId"), OrderedJson::orNull(currentStepId));
    return json;
}

} // namespace solmek
