#pragma once

#include "models/json_resource.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One role a user can say they are during onboarding. The id is stored in the local
// selections, the profession type is what the server is sent; the three are separate
// vocabularies ("celebrity" sends "INFLUENCER").
struct PersonaRole {
    QString id;
    QString label;
    QString professionType;
    QString icon;               // the name of its glyph in the icon font ("rocket")
    QStringList outcomes;       // four promises of the preview card
    QStringList flavorLines;    // six lines rotated while onboarding work runs
    QSet<QString> accountTypes; // "self", "business"
};

// The eleven roles in the order the pick page offers them.
const QList<PersonaRole> &personaRoles();
// "Something else": offered as a tile of its own, never part of the list.
const PersonaRole &freestyleRole();
// "freestyle" first, then the list by exact id; none for any other id.
std::optional<PersonaRole> findRoleById(const QString &id);
// The roles of the list offered under an account type ("self" or "business"), in list order.
QList<PersonaRole> personaRolesFor(const QString &accountType);

// The roles as the built-in resource holds them; the lookups above read it once.
struct PersonaCatalogue {
    QList<PersonaRole> roles;
    PersonaRole freestyle;
};
JsonResource<PersonaCatalogue>
readPersonaCatalogue(const QString &path = QStringLiteral(":/catalogues/data/persona_catalogue.json"));

} // namespace solmek
