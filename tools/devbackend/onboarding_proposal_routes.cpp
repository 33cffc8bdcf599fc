/*
 * Builds fixture configs for three onboarding steps and appends them to the walks that already
 * have opening steps: subjects, then footprint, then achievements. Small builders make the JSON
 * rows, the config functions gather them, and the install function wraps each config in a substep.
 * It also answers the footprint commit, finding the walk by bearer token, refusing the first save
 * and moving the step index on a later one.
 */
#include "onboarding_proposal_routes.h"

#include <QJsonArray>
#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace proposal_fixtures {

namespace {

// Empty optional values are left out rather than sent as empty strings: the row for `twitter` has
// only `slug` and `integrated`, while one with a rationale and a label has four keys.
QJsonObject tool(const QString &slug, const QString &rationale, bool integrated = true, const QString &label = {})
{
    QJsonObject o{{u"slug"_s, slug}, {u"integrated"_s, integrated}};
    if (!rationale.isEmpty())
        o.insert(u"rationale"_s, rationale);
    if (!label.isEmpty())
        o.insert(u"label"_s, label);
    return o;
}

// An empty description is dropped too, but `connectors` is always present, as an empty array for a
// subject without tools such as `cat-events`.
QJsonObject subject(const QString &id, const QString &label, const QString &category, const QString &description,
                    const QJsonArray &tools)
{
    QJsonObject o{{u"id"_s, id}, {u"label"_s, label}, {u"category"_s, category}, {u"connectors"_s, tools}};
    if (!description.isEmpty())
        o.insert(u"description"_s, description);
    return o;
}

} // namespace

QJsonObject subjectsConfig()
{
    const QJsonArray proposals{
        subject(u"seed-buzz"_s, u"What people say about Harbour Bakery"_s, u"reputation"_s,
                u"Mentions, tags and reviews of the bakery and its plates."_s,
                {tool(u"instagram"_s, u"Tags and comments under your posts."_s),
                 tool(u"facebook"_s, u"Page reviews and messages."_s), tool(u"twitter"_s, QString()),
                 tool(u"reddit"_s, u"Threads in the city's food forum."_s), tool(u"snapchat"_s, QString())}),
        subject(u"seed-orders"_s, u"Orders and messages"_s, u"sales"_s, u"Where customers ask and order."_s,
                {tool(u"whatsapp"_s, u"Most orders arrive here first."_s),
                 tool(u"google_workspace"_s, u"The orders inbox."_s), tool(u"microsoft"_s, u"The old Outlook inbox."_s),
                 tool(u"microsoft_teams"_s, QString(), true, u"Teams"_s)}),
        subject(u"seed-money"_s, u"Cash and invoices"_s, u"finance"_s, QString(),
                {tool(u"razorpay"_s, u"Card payments at the counter and online."_s),
                 tool(u"zoho_books"_s, u"Which invoices are paid."_s), tool(u"zoho_crm"_s, QString()),
                 tool(u"tally"_s, u"The accountant's ledger."_s, false, u"Tally"_s)}),
        subject(u"seed-app"_s, u"The ordering app"_s, u"product"_s, u"Ratings and crashes of the app."_s,
                {tool(u"app_store_connect"_s, u"Ratings on iPhones."_s, true, u"App Store Connect"_s),
                 tool(u"google_play_console"_s, u"Ratings on Android."_s, true, u"Google Play Console"_s)}),
        subject(u"seed-local"_s, u"Local search"_s, u"presence"_s, u"How people nearby find you."_s,
                {tool(u"google_business_profile"_s, u"Reviews and questions on the map."_s, true,
                      u"Google Business Profile"_s),
                 tool(u"google_ads"_s, u"What the local ads bring in."_s, true, u"Google Ads"_s),
                 tool(u"youtube"_s, u"Baking videos."_s), tool(u"google"_s, QString(), true, u"Google"_s),
                 tool(u"google_workspace_drive"_s, u"The shared price lists."_s, true, u"Drive"_s),
                 tool(u"linkedin"_s, u"Where the cafe owners read you."_s)}),
        subject(u"seed-stock"_s, u"Stock of the spring plates"_s, u"operations"_s, QString(),
                {tool(u"shopify"_s, u"The web shop's stock."_s), tool(u"kiln_log"_s, QString(), false)}),
    };
    // Built by hand because subject() always adds a `connectors` key; this entry has a `watchNote`
    // and no such key.
    QJsonObject weather{{u"id"_s, u"seed-weather"_s},
                        {u"label"_s, u"Market-day weather"_s},
                        {u"category"_s, u"operations"_s},
                        {u"watchNote"_s, u"I check the forecast every Friday evening before the Saturday stall."_s}};
    // The list above is const, so the weather entry goes onto a copy, as the last of seven
    // proposals.
    QJsonArray withNote = proposals;
    withNote.append(weather);
    const QJsonArray catalogue{
        subject(u"cat-competitors"_s, u"Other bakeries nearby"_s, u"market"_s, u"New openings and their prices."_s, {}),
        subject(u"cat-suppliers"_s, u"Flour and clay prices"_s, u"operations"_s, QString(),
                {tool(u"supplier_portal"_s, u"The supplier's price list."_s, false, u"Supplier portal"_s)}),
        subject(u"cat-events"_s, u"Food fairs and markets"_s, u"market"_s, u"Dates and stall applications."_s, {}),
    };
    return {{u"title"_s, u"What do you want to keep an eye on?"_s},
            {u"subjectProposals"_s, withNote},
            {u"catalogOptions"_s, catalogue},
            {u"expandCatalog"_s, false},
            {u"allowCustom"_s, true}};
}

QJsonObject footprintConfig()
{
    const QJsonArray locations{QJsonObject{{u"name"_s, u"Harbour Street bakery"_s}, {u"isHq"_s, true}},
                               QJsonObject{{u"name"_s, u"Pier Road studio"_s}, {u"isHq"_s, true}}};
    return {{u"title"_s, u"Where do you operate?"_s},
            {u"footprintConfig"_s,
             QJsonObject{{u"maxLocations"_s, 3},
                         {u"description"_s, u"The bakery, the pottery studio, the Saturday stall: add each place."_s},
                         {u"locations"_s, locations}}}};
}

// Takes proposals from the front, so a smaller count drops the later ones first. With 3 the stall
// proposal (confidence 0.55, empty rationale) is left out; 0 or a negative count gives an empty
// array, and 9 gives all four.
QJsonObject achievementConfig(int count)
{
    const auto proposal = [](const QString &title, const QString &type, double confidence, const QString &why) {
        return QJsonObject{
            {u"title"_s, title}, {u"type"_s, type}, {u"confidence"_s, confidence}, {u"rationale"_s, why}};
    };
    const QJsonArray all{
        proposal(u"Answer order messages within the hour"_s, u"customer-support"_s, 0.92,
                 u"Most of your orders start in WhatsApp, and the late replies are the ones that go elsewhere."_s),
        proposal(u"Win three wholesale cafe accounts"_s, u"lead_gen"_s, 0.78,
                 u"Four cafes within a mile serve pastries they buy in."_s),
        proposal(u"Chase unpaid invoices every Monday"_s, u"collections"_s, 0.74,
                 u"Eleven invoices are older than thirty days."_s),
        proposal(u"Keep the Saturday stall stocked"_s, u"inventory_watch"_s, 0.55, QString()),
    };
    QJsonArray picked;
    for (int i = 0; i < count && i < all.size(); ++i)
        picked.append(all.at(i));
    return {{u"proposals"_s, picked}};
}

} // namespace proposal_fixtures

void installOnboardingProposalRoutes(FakeBackend &backend, const OnboardingWalks &walks)
{
    const auto substep = [](const QString &module, const QString &id, const QString &title, const QJsonObject &config) {
        return OnboardingWalk::Substep{QJsonObject{{u"moduleId"_s, module},
                                                   {u"substepId"_s, id},
                                                   {u"kind"_s, u"meta"_s},
                                                   {u"title"_s, title},
                                                   {u"config"_s, config}},
                                       {}};
    };
    for (const auto &walk : walks) {
        // The emptiness test makes the order of setup matter: whatever gives a walk its opening
        // steps must run before this, or the walk gets none of the three.
        if (!walk || walk->opening.isEmpty())
            continue;
        walk->opening.append(
            substep(u"subjects"_s, u"pick"_s, u"What I keep an eye on"_s, proposal_fixtures::subjectsConfig()));
        // The commit handler below compares this `moduleId`, so changing it here alone would stop
        // a save from moving the walk.
        walk->opening.append(
            substep(u"footprint"_s, u"locations"_s, u"Where you operate"_s, proposal_fixtures::footprintConfig()));
        walk->opening.append(substep(u"achievement-proposal"_s, u"pick"_s, u"What I take off your plate"_s,
                                     proposal_fixtures::achievementConfig(3)));
    }
    // The first save of the locations fails in each walk; a retry moves the walk on.
    const auto failed = std::make_shared<QSet<const OnboardingWalk *>>();
    // Both captures are copies. `walks` keeps the walk objects alive, so an address held in
    // `failed` cannot be reused by another walk, and the shared pointer keeps the set between
    // requests.
    backend.on(u"POST"_s, u"/onboarding/substep/footprint/locations/commit"_s, [walks, failed](const FakeRequest &r) {
        const QString bearer = r.header(u"Authorization"_s).mid(7);
        const std::shared_ptr<OnboardingWalk> walk = walks.value(bearer);
        // A token with no walk gets a plain success: nothing is recorded and no failure is staged.
        if (!walk)
            return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
        // No entry is ever removed, so a walk object meets this failure once in the run. The
        // refused save returns before the record below and leaves nothing in `commits`.
        if (!failed->contains(walk.get())) {
            failed->insert(walk.get());
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Locations store unavailable"_s}});
        }
        walk->commits.append(r.jsonObject());
        // An accepted save is recorded whatever the current step is, but the index moves only
        // while footprint is current. If footprint is at index 4, the first save answers 500, the
        // retry moves the walk to 5, and a third save leaves it there. The size test comes first
        // because at() needs a valid index.
        if (walk->step < walk->opening.size() &&
            walk->opening.at(walk->step).current.value(u"moduleId"_s).toString() == u"footprint"_s)
            ++walk->step;
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
    });
}

} // namespace solmek::test
