#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// One role a user can say they are during onboarding. The id is stored in the local
// selections, the profession type is what the server is sent; the three are separate
// vocabularies ("celebrity" sends "INFLUENCER").
struct PersonaRole {
    QString id;
    QString label;
    QString professionType;
};

// The eleven roles in the order the pick page offers them.
const QList<PersonaRole> &personaRoles();
// "Something else": offered as a tile of its own, never part of the list.
const PersonaRole &freestyleRole();
// "freestyle" first, then the list by exact id; none for any other id.
std::optional<PersonaRole> findRoleById(const QString &id);

} // namespace solmek
