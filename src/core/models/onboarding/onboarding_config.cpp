/*
 * Converts the step configuration between JSON and nested records, from config to steps to
 * substeps, in both directions. On reading, each key goes through a typed reader that yields an
 * optional, and value_or supplies the default, so an absent key is harmless while a value of the
 * wrong kind fails the read. On writing, every field is put out, with null for an optional that is
 * not set. The lookups work on the list in the order it was received and leave it unchanged.
 */
#include "models/onboarding/onboarding_config.h"

#include "models/onboarding/step_flow_json.h"

#include <QJsonArray>

#include <algorithm>

namespace solmek {

using namespace step_flow_json;

namespace {

// The code after each typeError call counts on that call not returning: toArray() on a non-list
// would give an empty list and toString() on a number an empty text, hiding the error.
QStringList textList(const QJsonObject &map, const QString &key, const char *record)
{
    const QJsonValue value = map.value(key);
    if (chat_json::isAbsent(value))
        return {};
    if (!value.isArray())
        chat_json::typeError(record, key, "a list");
    QStringList out;
    // One wrong element fails the whole list: ["a", 3] does not read as ["a"].
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            chat_json::typeError(record, key, "a list of texts");
        out.append(element.toString());
    }
    return out;
}

} // namespace

OnboardingSubstep OnboardingSubstep::fromJson(const QJsonObject &map)
{
    constexpr const char *record = "OnboardingSubstep";
    OnboardingSubstep s;
    s.id = optText(map, QStringLiteral("id"), record).value_or(QString());
    s.parentStepId = optText(map, QStringLiteral("parentStepId"), record).value_or(QString());
    s.order = optInt(map, QStringLiteral("order"), record).value_or(0);
    s.title = optText(map, QStringLiteral("title"), record).value_or(QString());
    // No value_or here: the optional is kept so that toJson() can write null for "not given"
    // instead of an empty text.
    s.description = optText(map, QStringLiteral("description"), record);
    return s;
}

OrderedJson OnboardingSubstep::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("parentStepId"), parentStepId)
        .insert(QStringLiteral("order"), order)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("description"), OrderedJson::orNull(description));
    return json;
}

OnboardingStep OnboardingStep::fromJson(const QJsonObject &map)
{
    constexpr const char *record = "OnboardingStep";
    OnboardingStep s;
    s.id = optText(map, QStringLiteral("id"), record).value_or(QString());
    s.order = optInt(map, QStringLiteral("order"), record).value_or(0);
    s.title = optText(map, QStringLiteral("title"), record).value_or(QString());
    s.description = optText(map, QStringLiteral("description"), record);
    s.icon = optText(map, QStringLiteral("icon"), record);
    // The optional is passed on as it is, so onboardingStepTypeFromJson decides what a missing
    // type becomes, not the member's initialiser.
    s.type = onboardingStepTypeFromJson(optText(map, QStringLiteral("type"), record));
    s.dependsOn = textList(map, QStringLiteral("dependsOn"), record);
    s.requiresUserInput = optBool(map, QStringLiteral("requiresUserInput"), record).value_or(false);
    s.canSkip = optBool(map, QStringLiteral("canSkip"), record).value_or(false);
    // Read from its own key and not derived from substeps, so the flag and the list can disagree.
    s.hasSubsteps = optBool(map, QStringLiteral("hasSubsteps"), record).value_or(false);
    s.substeps =
        optRecordList<OnboardingSubstep>(map, QStringLiteral("substeps"), record).value_or(QList<OnboardingSubstep>());
    return s;
}

OrderedJson OnboardingStep::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("order"), order)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("description"), OrderedJson::orNull(description))
        .insert(QStringLiteral("icon"), OrderedJson::orNull(icon))
        .insert(QStringLiteral("type"), toWire(type))
        .insert(QStringLiteral("dependsOn"), QJsonArray::fromStringList(dependsOn))
        .insert(QStringLiteral("requiresUserInput"), requiresUserInput)
        .insert(QStringLiteral("canSkip"), canSkip)
        .insert(QStringLiteral("hasSubsteps"), hasSubsteps)
        .insert(QStringLiteral("substeps"), OrderedJson::arrayOf(substeps));
    return json;
}

QList<OnboardingStep> OnboardingConfig::sortedSteps() const
{
    QList<OnboardingStep> out = steps;
    // Works on the copy; the non-const begin() detaches it from steps. Stability is what keeps
    // ties in place: ids a, b, c with orders 2, 1, 2 come out as b, a, c.
    std::stable_sort(out.begin(), out.end(),
                     [](const OnboardingStep &a, const OnboardingStep &b) { return a.order < b.order; });
    return out;
}

std::optional<OnboardingStep> OnboardingConfig::getStepById(const QString &id) const
{
    // Ids are not checked for being unique or non-empty. Steps read without an id hold "", so an
    // empty id finds the first of those. The result is a copy, and changing it does not reach the
    // config.
    for (const OnboardingStep &step : steps) {
        if (step.id == id)
            return step;
    }
    return std::nullopt;
}

OnboardingConfig OnboardingConfig::fromJson(const QJsonObject &map)
{
    constexpr const char *record = "OnboardingConfig";
    OnboardingConfig c;
    // The same text as the member's initialiser in the header; change both together, or a config
    // that was read and one built by default will carry different versions.
    c.version = optText(map, QStringLiteral("version"), record).value_or(QStringLiteral("1.0.0"));
    c.steps = optRecordList<OnboardingStep>(map, QStringLiteral("steps"), record).value_or(QList<OnboardingStep>());
    return c;
}

OrderedJson OnboardingConfig::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("version"), version).insert(QStringLiteral("steps"), OrderedJson::arrayOf(steps));
    return json;
}

} // namespace solmek
