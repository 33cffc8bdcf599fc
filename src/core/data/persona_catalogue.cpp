/*
 * Serves the onboarding roles from a catalogue parsed once out of a JSON resource. The listed
 * roles and the freestyle role go through the same reader but are kept apart, so walking the list
 * never yields freestyle. The lookups share one static catalogue, filled by whichever runs first.
 */
#include "data/persona_catalogue.h"

namespace solmek {

namespace {

PersonaRole readRole(JsonResourceFields &fields)
{
    PersonaRole role;
    role.id = fields.text("id");
    role.label = fields.text("label");
    role.professionType = fields.text("professionType");
    role.icon = fields.text("icon");
    role.outcomes = fields.texts("outcomes");
    role.flavorLines = fields.texts("flavorLines");
    const QStringList accountTypes = fields.texts("accountTypes");
    // The set drops repeats and order, which is enough because personaRolesFor only asks whether a
    // type is in it.
    role.accountTypes = QSet<QString>(accountTypes.cbegin(), accountTypes.cend());
    return role;
}

PersonaCatalogue readCatalogue(JsonResourceFields &fields)
{
    PersonaCatalogue catalogue;
    catalogue.roles = fields.list("roles", readRole);
    catalogue.freestyle = fields.object("freestyle", readRole);
    return catalogue;
}

const PersonaCatalogue &catalogue()
{
    static const PersonaCatalogue catalogue = valueOrWarning(readPersonaCatalogue());
    return catalogue;
}

} // namespace

JsonResource<PersonaCatalogue> readPersonaCatalogue(const QString &path)
{
    return readJsonResource(path, readCatalogue);
}

// The reference points into the static catalogue, so it stays valid between calls.
const QList<PersonaRole> &personaRoles() { return catalogue().roles; }

const PersonaRole &freestyleRole() { return catalogue().freestyle; }

std::optional<PersonaRole> findRoleById(const QString &id)
{
    // An empty catalogue's freestyle role has no id, and matches nothing.
    if (!id.isEmpty() && id == freestyleRole().id)
        return freestyleRole();
    for (const PersonaRole &role : personaRoles()) {
        if (role.id == id)
            return role;
    }
    return std::nullopt;
}

// The match is exact, so an account type that no role names gives an empty list.
QList<PersonaRole> personaRolesFor(const QString &accountType)
{
    QList<PersonaRole> out;
    for (const PersonaRole &role : personaRoles()) {
        if (role.accountTypes.contains(accountType))
            out.append(role);
    }
    return out;
}

} // namespace solmek
