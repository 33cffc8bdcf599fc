/*
 * Reads the records of the research and module-picking steps from JSON, then reduces a catalogue
 * entry to what a picker card needs. Lists of records go through objects(), which hands each
 * object element to that type's fromJson, so a wrong kind in one entry fails the whole list. A
 * catalogue entry keeps its status as raw text; CapabilityEntry::fromWire turns it into an enum in
 * a separate step that works on the record alone, without the JSON.
 */
#include "models/onboarding/onboarding_research_records.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"

namespace solmek {

namespace {

template <typename T>
QList<T> objects(const QJsonObject &json, const QString &key, const char *record)
{
    QList<T> out;
    // An absent list gives an empty result. Elements that are not objects are skipped without an
    // error.
    if (const auto list = widget_json::optArray(json, key, record)) {
        for (const QJsonValue &entry : *list) {
            if (entry.isObject())
                out.append(T::fromJson(entry.toObject()));
        }
    }
    return out;
}

// Takes an array already fetched, so callers decide what an absent key means before calling it.
QStringList strings(const QJsonArray &list)
{
    QStringList out;
    for (const QJsonValue &v : list) {
        if (v.isString())
            out.append(v.toString());
    }
    return out;
}

} // namespace

IdentityHintHandle IdentityHintHandle::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "IdentityHintHandle";
    // Filled by position: the order here must follow the member order in the struct, and as both
    // are QString a swap would still compile.
    return {chat_json::text(json, QStringLiteral("platform"), record),
            chat_json::text(json, QStringLiteral("handle"), record)};
}

IdentityHint IdentityHint::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "IdentityHint";
    IdentityHint h;
    h.name = chat_json::optText(json, QStringLiteral("name"), record);
    h.handles = objects<IdentityHintHandle>(json, QStringLiteral("handles"), record);
    h.website = chat_json::optText(json, QStringLiteral("website"), record);
    h.roleLabel = chat_json::optText(json, QStringLiteral("roleLabel"), record);
    return h;
}

ResearchSubstepEntry ResearchSubstepEntry::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "ResearchSubstepEntry";
    ResearchSubstepEntry e;
    const std::optional<QString> id = chat_json::optText(json, QStringLiteral("id"), record);
    // optText reports a missing or null id as none rather than failing, so the required key has to
    // be enforced here.
    if (!id)
        throw JsonRecordError(QStringLiteral("ResearchSubstepEntry: \"id\" is missing"));
    e.id = *id;
    e.title = chat_json::text(json, QStringLiteral("title"), record);
    e.description = chat_json::optText(json, QStringLiteral("description"), record);
    (void)widget_json::optBool(json, QStringLiteral("isOptional"), record);
    return e;
}

ModulePickerCatalogEntry ModulePickerCatalogEntry::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "ModulePickerCatalogEntry";
    ModulePickerCatalogEntry e;
    e.id = chat_json::text(json, QStringLiteral("id"), record);
    e.displayName = chat_json::text(json, QStringLiteral("displayName"), record);
    e.userFacingDescription = chat_json::text(json, QStringLiteral("userFacingDescription"), record);
    // The field's own initial value is passed as the fallback, so the default status is written
    // only in the struct.
    e.status = chat_json::text(json, QStringLiteral("status"), record, e.status);
    e.defaultChecked = widget_json::optBool(json, QStringLiteral("defaultChecked"), record).value_or(false);
    // Falls back to true, unlike the other flags: an entry that says nothing about it can be
    // picked.
    e.isUserPickable = widget_json::optBool(json, QStringLiteral("isUserPickable"), record).value_or(true);
    e.professionFit =
        strings(widget_json::optArray(json, QStringLiteral("professionFit"), record).value_or(QJsonArray()));
    // Absent stays none, while professionFit above turns absent into an empty list. A present [1,
    // 2] gives a set but empty list, as no element is a string.
    if (const auto cadence = widget_json::optArray(json, QStringLiteral("cadenceOptions"), record))
        e.cadenceOptions = strings(*cadence);
    e.outcomeGroup = chat_json::optText(json, QStringLiteral("outcomeGroup"), record);
    e.requiresAssistedSetup =
        widget_json::optBool(json, QStringLiteral("requiresAssistedSetup"), record).value_or(false);
    e.assistedCategory = chat_json::optText(json, QStringLiteral("assistedCategory"), record);
    return e;
}

ModulePickerCatalog ModulePickerCatalog::fromJson(const QJsonObject &json)
{
    ModulePickerCatalog c;
    c.entries = objects<ModulePickerCatalogEntry>(json, QStringLiteral("entries"), "ModulePickerCatalog");
    (void)chat_json::optText(json, QStringLiteral("professionType"), "ModulePickerCatalog");
    return c;
}

CapabilityEntry CapabilityEntry::fromWire(const ModulePickerCatalogEntry &entry)
{
    CapabilityEntry c;
    c.id = entry.id;
    c.displayName = entry.displayName;
    c.description = entry.userFacingDescription;
    // Raw text becomes the enum here: "coming-soon" gives comingSoon, while "Coming-Soon" matches
    // no entry and gives shipped.
    c.status = fromWireOr(entry.status, CapabilityStatus::shipped);
    // Read, as the catalogue sends them, and not kept: no view offers a cadence.
    for (const QString &cadence : entry.cadenceOptions.value_or(QStringList()))
        (void)fromWireOr(cadence, CapabilityCadenceOption::onceDaily);
    // The flags and optional texts are copied unchanged, so the defaults chosen while reading the
    // JSON carry through to the card. professionFit has no counterpart here and is left behind.
    c.isUserPickable = entry.isUserPickable;
    c.requiresAssistedSetup = entry.requiresAssistedSetup;
    c.outcomeGroup = entry.outcomeGroup;
    c.assistedCategory = entry.assistedCategory;
    c.defaultChecked = entry.defaultChecked;
    return c;
}

} // namespace solmek
