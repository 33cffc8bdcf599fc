/*
 * Holds the onboarding verticals as a table compiled into the program and finds one by its id.
 * builtIn makes the table on its first call and hands out the same constant object from then on.
 * find works on any VerticalConfig, so it can also search one that a caller fills itself.
 */
#include "data/vertical_config.h"

namespace solmek {

// Compares ids exactly and in list order, so the first of two equal ids would win. In the built-in
// table "poultry" is passed over at "political" and found at the second entry. The result is a
// copy, so it may outlive the config it came from.
std::optional<Vertical> VerticalConfig::find(const QString &id) const
{
    for (const Vertical &v : verticals) {
        if (v.id == id)
            return v;
    }
    return std::nullopt;
}

const VerticalConfig &VerticalConfig::builtIn()
{
    // The values are matched to the struct members by position: id, label, description, accent,
    // step, icon. Most are strings, so swapping two members in the header would still compile and
    // put texts in the wrong place. The vertical's icon comes after its whole step, and a step
    // without a subtitle needs std::nullopt in that slot because its options follow.
    static const VerticalConfig config{{
        {QStringLiteral("political"), QStringLiteral("Political"),
         QStringLiteral("Parties, individual politicians, and campaign teams"), 0xFF3D4A94,
         VerticalStep{
             QStringLiteral("role"),
             QStringLiteral("Which best describes you?"),
             QStringLiteral("We will tailor your workspace and intake accordingly."),
             {{QStringLiteral("party"), QStringLiteral("Political party"),
               QStringLiteral("Organisation-wide workspace with multiple leaders"), QStringLiteral("flag")},
              {QStringLiteral("politician"), QStringLiteral("Individual politician"),
               QStringLiteral("Personal workspace for your campaign and constituency"), QStringLiteral("user")},
              {QStringLiteral("agency"), QStringLiteral("Agency or campaign team"),
               QStringLiteral("Run workflows for the politicians you support"), QStringLiteral("users")}}},
         QStringLiteral("landmark")},
        {QStringLiteral("poultry"), QStringLiteral("Poultry"),
         QStringLiteral("Layers, breeders, broilers, and integration units"), 0xFF5B9A6B,
         VerticalStep{QStringLiteral("subtype"),
                      QStringLiteral("What kind of poultry operation?"),
                      std::nullopt,
                      {{QStringLiteral("layer"), QStringLiteral("Layer farm"), QStringLiteral("Egg production"),
                        QStringLiteral("egg")},
                       {QStringLiteral("breeder"), QStringLiteral("Breeding farm"),
                        QStringLiteral("Hatchery and breeding stock"), QStringLiteral("bird")},
                       {QStringLiteral("broiler"), QStringLiteral("Broiler farm"), QStringLiteral("Meat production"),
                        QStringLiteral("drumstick")},
                       {QStringLiteral("integration"), QStringLiteral("Integration unit"),
                        QStringLiteral("Multi-stage poultry operations"), QStringLiteral("factory")},
                       {QStringLiteral("other"), QStringLiteral("Something else"),
                        QStringLiteral("Tell us more during onboarding"), QStringLiteral("circle-help")}}},
         QStringLiteral("egg")},
        {QStringLiteral("freestyle"), QStringLiteral("Let me figure it out"),
         QStringLiteral("Pick the modules that match what you need to solve"), 0xFFBF7B3F,
         VerticalStep{QStringLiteral("module"),
                      QStringLiteral("What are you here to solve?"),
                      std::nullopt,
                      {{QStringLiteral("marketing"), QStringLiteral("Marketing operations"),
                        QStringLiteral("Campaigns, content, and audience"), QStringLiteral("megaphone")},
                       {QStringLiteral("branding"), QStringLiteral("Branding operations"),
                        QStringLiteral("Brand voice and visual identity"), QStringLiteral("palette")},
                       {QStringLiteral("financial_ops"), QStringLiteral("Financial operations"),
                        QStringLiteral("Budgets, expenses, and reporting"), QStringLiteral("wallet")},
                       {QStringLiteral("team_mgmt"), QStringLiteral("Team management"),
                        QStringLiteral("Roles, tasks, and collaboration"), QStringLiteral("users")}}},
         QStringLiteral("sparkles")},
    }};
    // Callers may keep this reference, as the table is neither rebuilt nor changed.
    return config;
}

} // namespace solmek
