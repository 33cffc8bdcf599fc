#include "data/persona_catalogue.h"

namespace solmek {

const QList<PersonaRole> &personaRoles()
{
    static const QList<PersonaRole> roles{
        {QStringLiteral("founder"), QStringLiteral("Founder"), QStringLiteral("FOUNDER")},
        {QStringLiteral("business-leader"), QStringLiteral("Business leader"), QStringLiteral("BUSINESS_LEADER")},
        {QStringLiteral("politician"), QStringLiteral("Political leader"), QStringLiteral("POLITICIAN")},
        {QStringLiteral("celebrity"), QStringLiteral("Celebrity"), QStringLiteral("INFLUENCER")},
        {QStringLiteral("content-creator"), QStringLiteral("Content creator"), QStringLiteral("CONTENT_CREATOR")},
        {QStringLiteral("store"), QStringLiteral("Retail chain"), QStringLiteral("MERCHANT")},
        {QStringLiteral("restaurant-chain"), QStringLiteral("Restaurant chain"), QStringLiteral("RESTAURANT_OWNER")},
        {QStringLiteral("brand"), QStringLiteral("D2C brand"), QStringLiteral("BRAND")},
        {QStringLiteral("digital-brand"), QStringLiteral("Digital brand"), QStringLiteral("DIGITAL_BRAND")},
        {QStringLiteral("vc-fund"), QStringLiteral("VC fund"), QStringLiteral("VC_FUND")},
        {QStringLiteral("poultry-farm"), QStringLiteral("Poultry farm"), QStringLiteral("POULTRY_FARMER")},
    };
    return roles;
}

const PersonaRole &freestyleRole()
{
    static const PersonaRole role{QStringLiteral("freestyle"), QStringLiteral("Something else"),
                                  QStringLiteral("OTHER")};
    return role;
}

std::optional<PersonaRole> findRoleById(const QString &id)
{
    if (id == freestyleRole().id)
        return freestyleRole();
    for (const PersonaRole &role : personaRoles()) {
        if (role.id == id)
            return role;
    }
    return std::nullopt;
}

} // namespace solmek
