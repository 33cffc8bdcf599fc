/*
 * Reads the settings of the subjects, footprint and achievements pages from JSON, and builds the
 * JSON that goes back from what the user chose. The readers nest: a page's config reads its
 * entries through plan_json::records, which calls each entry's own fromJson, so an error thrown
 * deep inside ends the whole read. The subject_connect functions work on a connector's slug alone:
 * one table of special tools is consulted first both when choosing the OAuth call and when
 * deciding whether the tool is connected. Nothing here keeps state between calls.
 */
#include "models/onboarding/onboarding_proposals.h"

#include "models/chat_record_json.h"
#include "models/onboarding/onboarding_plan_json.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

using plan_json::Lists;

// Trimmed; none when nothing is left.
std::optional<QString> trimmedText(const QJsonObject &json, const QString &key, const char *record)
{
    // The kind is checked before trimming, so a number throws while "   " merely gives none.
    const std::optional<QString> value = plan_json::optText(json, key, record);
    if (!value)
        return std::nullopt;
    const QString trimmed = value->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QString lit(const char *text) { return QString::fromLatin1(text); }

} // namespace

SubjectConnectorEntry SubjectConnectorEntry::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "SubjectConnectorEntry";
    SubjectConnectorEntry out;
    out.slug = plan_json::text(json, QStringLiteral("slug"), record);
    out.label = plan_json::text(json, QStringLiteral("label"), record);
    out.rationale = plan_json::text(json, QStringLiteral("rationale"), record);
    out.integrated = plan_json::boolean(json, QStringLiteral("integrated"), record, false);
    // Accepted and not used, but still of their kind.
    plan_json::expectBool(json, QStringLiteral("connected"), record);
    plan_json::expectBool(json, QStringLiteral("perLocationCapable"), record);
    return out;
}

SubjectProposalEntry SubjectProposalEntry::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "SubjectProposalEntry";
    SubjectProposalEntry out;
    out.id = plan_json::text(json, QStringLiteral("id"), record);
    out.label = plan_json::text(json, QStringLiteral("label"), record);
    out.category = plan_json::text(json, QStringLiteral("category"), record);
    // Strict: a "connectors" value that is neither a list, null nor absent throws. Inside a list,
    // elements that are not objects are skipped.
    out.connectors =
        plan_json::records<SubjectConnectorEntry>(json, QStringLiteral("connectors"), record, Lists::strict);
    out.description = trimmedText(json, QStringLiteral("description"), record);
    out.watchNote = trimmedText(json, QStringLiteral("watchNote"), record);
    return out;
}

SubjectsConfig SubjectsConfig::fromJson(const QJsonObject &config)
{
    constexpr const char *record = "SubjectsConfig";
    SubjectsConfig out;
    out.title = plan_json::text(config, QStringLiteral("title"), record, defaultTitle);
    out.proposals =
        plan_json::records<SubjectProposalEntry>(config, QStringLiteral("subjectProposals"), record, Lists::strict);
    out.catalogue =
        plan_json::records<SubjectProposalEntry>(config, QStringLiteral("catalogOptions"), record, Lists::strict);
    out.expandCatalog = plan_json::boolean(config, QStringLiteral("expandCatalog"), record, false);
    // The fallback is true here, unlike expandCatalog, so a config that leaves the key out still
    // allows custom subjects.
    out.allowCustom = plan_json::boolean(config, QStringLiteral("allowCustom"), record, true);
    return out;
}

QJsonObject SubjectFdeNeed::toJson() const
{
    QJsonObject out{{QStringLiteral("subjectLabel"), subjectLabel}};
    // Unset and empty are treated alike: the key is left out rather than sent as "".
    if (toolName && !toolName->isEmpty())
        out.insert(QStringLiteral("toolName"), *toolName);
    if (category && !category->isEmpty())
        out.insert(QStringLiteral("category"), *category);
    return out;
}

QJsonObject SubjectConnectedProvider::toJson() const
{
    return {{QStringLiteral("seedId"), seedId}, {QStringLiteral("provider"), provider}};
}

QJsonObject subjectsCommitBody(const QStringList &picks, const QStringList &custom,
                               const QList<SubjectFdeNeed> &fdeNeeds, const QList<SubjectConnectedProvider> &connected)
{
    // These two keys are written even for empty lists, as [], so a commit with nothing chosen is
    // {"picks": [], "custom": []}.
    QJsonObject body{{QStringLiteral("picks"), QJsonArray::fromStringList(picks)},
                     {QStringLiteral("custom"), QJsonArray::fromStringList(custom)}};
    if (!fdeNeeds.isEmpty()) {
        QJsonArray needs;
        for (const SubjectFdeNeed &need : fdeNeeds)
            needs.append(need.toJson());
        body.insert(QStringLiteral("fdeNeeds"), needs);
    }
    if (!connected.isEmpty()) {
        QJsonArray made;
        for (const SubjectConnectedProvider &c : connected)
            made.append(c.toJson());
        body.insert(QStringLiteral("connectedProviders"), made);
    }
    return body;
}

namespace subject_connect {

namespace {

// The three tools that connect through a product of a larger provider and count by another.
struct OAuthTarget {
    const char *slug;
    const char *provider;
    const char *product;
    const char *proof; // the product connection that shows the tool connected
};
// Launch product and proof can differ: instagram is launched with product meta_facebook, yet only
// a connected meta_instagram shows that it worked. resolveOAuthCall reads the provider and product
// columns, isConnected the proof column.
constexpr OAuthTarget kTargets[] = {
    {"whatsapp", "facebook", "meta_whatsapp", "meta_whatsapp"},
    {"instagram", "facebook", "meta_facebook", "meta_instagram"},
    {"youtube", "google", "google_youtube", "google_youtube"},
};

// Exact, case-sensitive match. The pointer goes into the constant table, so it stays valid and
// must not be deleted; null means the slug follows the general rules.
const OAuthTarget *targetOf(const QString &slug)
{
    for (const OAuthTarget &t : kTargets) {
        if (slug == QLatin1String(t.slug))
            return &t;
    }
    return nullptr;
}

} // namespace

std::optional<SubjectOAuthCall> resolveOAuthCall(const QString &slug)
{
    if (const OAuthTarget *t = targetOf(slug))
        return SubjectOAuthCall{lit(t->provider), lit(t->product)};
    // These slugs are their own provider and name no product. The set matches whole slugs, so
    // "google" here does not catch "google_ads" or the google_workspace slugs handled further
    // down.
    static const QSet<QString> plainProviders{QStringLiteral("twitter"),  QStringLiteral("linkedin"),
                                              QStringLiteral("facebook"), QStringLiteral("google"),
                                              QStringLiteral("reddit"),   QStringLiteral("snapchat")};
    if (plainProviders.contains(slug))
        return SubjectOAuthCall{slug, std::nullopt};
    // The prefix picks the provider and the full slug becomes the product: "zoho_crm" gives {zoho,
    // zoho_crm}. A bare "zoho" has no underscore, matches no rule and ends as none.
    if (slug.startsWith(QLatin1String("zoho_")))
        return SubjectOAuthCall{QStringLiteral("zoho"), slug};
    if (slug == QLatin1String("microsoft"))
        return SubjectOAuthCall{slug, std::nullopt};
    if (slug.startsWith(QLatin1String("microsoft_")))
        return SubjectOAuthCall{QStringLiteral("microsoft"), slug};
    // The bare slug has no product part of its own, so the Gmail product is requested. Longer
    // slugs take the prefix rule below, where "google_workspace_drive" gives provider
    // google_workspace and itself as product.
    if (slug == QLatin1String("google_workspace"))
        return SubjectOAuthCall{slug, QStringLiteral("google_workspace_gmail")};
    if (slug.startsWith(QLatin1String("google_workspace_")))
        return SubjectOAuthCall{QStringLiteral("google_workspace"), slug};
    if (slug == QLatin1String("google_business_profile"))
        return SubjectOAuthCall{slug, slug};
    // Goes through the plain google provider, whereas google_business_profile above is both
    // provider and product.
    if (slug == QLatin1String("google_ads"))
        return SubjectOAuthCall{QStringLiteral("google"), slug};
    return std::nullopt;
}

bool isRazorpay(const QString &slug) { return slug == QLatin1String("razorpay"); }

bool isStoreWizard(const QString &slug)
{
    return slug == QLatin1String("app_store_connect") || slug == QLatin1String("google_play_console");
}

bool hasNativeLaunch(const QString &slug)
{
    // Razorpay and the store wizards are asked for by name because resolveOAuthCall has no rule
    // for them and returns none.
    return isRazorpay(slug) || isStoreWizard(slug) || resolveOAuthCall(slug).has_value();
}

bool isConnected(const QString &slug, const QMap<QString, bool> &connections, const QList<ProductConnection> &products)
{
    const auto productConnected = [&products](const QString &product) {
        // One and the same entry must carry the name and be connected; an entry that is listed but
        // not connected does not count.
        return std::any_of(products.cbegin(), products.cend(),
                           [&product](const ProductConnection &p) { return p.product == product && p.connected; });
    };
    // For a table slug the proof product alone decides. A true entry for "whatsapp" in connections
    // is not looked at, since this returns before the map is read.
    if (const OAuthTarget *t = targetOf(slug))
        return productConnected(lit(t->proof));
    // Either source is enough. value() with a default reads a missing slug as false without adding
    // it to the map.
    return productConnected(slug) || connections.value(slug, false);
}

} // namespace subject_connect

FootprintLocation FootprintLocation::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "FootprintLocation";
    FootprintLocation out;
    out.name = plan_json::text(json, QStringLiteral("name"), record);
    out.isHq = plan_json::boolean(json, QStringLiteral("isHq"), record, false);
    return out;
}

FootprintConfig FootprintConfig::fromJson(const QJsonObject &config)
{
    constexpr const char *record = "FootprintConfig";
    FootprintConfig out;
    out.title = plan_json::text(config, QStringLiteral("title"), record, defaultTitle);
    // The title sits on the outer config, the rest in this nested object. If that is missing or
    // not an object, an empty one stands in and the fields below keep their defaults.
    const QJsonValue nested = config.value(QStringLiteral("footprintConfig"));
    const QJsonObject footprint = nested.isObject() ? nested.toObject() : QJsonObject();
    // A whole number only: 3 and 3.0 are both 3 on the wire; 3.5 or "3" keep the default.
    const QJsonValue max = footprint.value(QStringLiteral("maxLocations"));
    if (max.isDouble()) {
        const double v = max.toDouble();
        // The bound is tested before the cast because converting a double outside int's range is
        // undefined. So 12.0 gives 12, while 4e9 is whole but too large and leaves the default of
        // 8.
        if (std::isfinite(v) && v == std::floor(v) && std::abs(v) <= 1e9)
            out.maxLocations = int(v);
    }
    out.description = plan_json::text(footprint, QStringLiteral("description"), record);
    out.locations =
        plan_json::records<FootprintLocation>(footprint, QStringLiteral("locations"), record, Lists::strict);
    return out;
}

QJsonArray footprintLocations(const QList<FootprintLocation> &rows)
{
    QJsonArray out;
    for (const FootprintLocation &row : rows) {
        // Names are trimmed before the empty test, so rows of blanks are dropped too. Rows " Pune
        // " (head office) and "  " give [{"name": "Pune", "isHq": true}].
        const QString name = row.name.trimmed();
        if (name.isEmpty())
            continue;
        QJsonObject location{{QStringLiteral("name"), name}};
        if (row.isHq)
            location.insert(QStringLiteral("isHq"), true);
        out.append(location);
    }
    return out;
}

AchievementProposalEntry AchievementProposalEntry::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "AchievementProposalEntry";
    AchievementProposalEntry out;
    out.title = plan_json::text(json, QStringLiteral("title"), record);
    out.type = plan_json::text(json, QStringLiteral("type"), record);
    out.rationale = plan_json::text(json, QStringLiteral("rationale"), record);
    const QJsonValue confidence = json.value(QStringLiteral("confidence"));
    // Another kind leaves 0.0 here instead of throwing as the text fields do. A number is clamped:
    // 1.7 becomes 1.0 and -0.2 becomes 0.0.
    if (confidence.isDouble() && std::isfinite(confidence.toDouble()))
        out.confidence = std::clamp(confidence.toDouble(), 0.0, 1.0);
    return out;
}

QList<AchievementProposalEntry> achievementProposals(const QJsonObject &config)
{
    // Lenient covers only the list itself. An object inside it whose "title" is a number still
    // throws from the entry's fromJson.
    return plan_json::records<AchievementProposalEntry>(config, QStringLiteral("proposals"),
                                                        "AchievementProposalConfig", Lists::lenient);
}

QStringList achievementPicks(const QList<AchievementProposalEntry> &proposals, const QList<int> &ticked)
{
    QStringList out;
    for (int index : ticked) {
        // The ticks are positions in proposals, so both must come from the same list; a position
        // outside it is skipped because at() must not be called with one.
        if (index < 0 || index >= proposals.size())
            continue;
        const QString &type = proposals.at(index).type;
        // With types a, b, a and "" and ticks 2, 1, 0, 3 the result is a, b: row 0 repeats a and
        // row 3 has no type.
        if (!type.isEmpty() && !out.contains(type))
            out.append(type);
    }
    return out;
}

} // namespace solmek
