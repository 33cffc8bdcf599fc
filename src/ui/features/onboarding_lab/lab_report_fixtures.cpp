/*
 * Keeps one fixed morning report per persona in a hash table and hands out const references into
 * it. Two small builders fill in each subject's marker, and the table pairs the subjects with a
 * closing line about what was prepared. A lookup goes from the persona id to its own entry, or to
 * the default persona's entry for an id without one, and a second query tells these two cases
 * apart. The table is built by the first call that needs it and is not changed afterwards, which
 * keeps the returned references usable for later calls.
 */
#include "features/onboarding_lab/lab_report_fixtures.h"

#include "features/onboarding_lab/lab_persona.h"
#include "theme/glyphs.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace solmek::lab_dashboard {

namespace {

// Fills platform and leaves icon empty, the opposite of withGlyph(), so a subject built by either
// helper carries exactly one of the two markers. The platform is the second argument here but the
// third member of ReportSubject. It is a QString like the name, so swapping the two in a call
// still compiles.
ReportSubject onPlatform(const QString &name, const QString &platform, const QStringList &observations)
{
    return ReportSubject{name, observations, platform, std::nullopt};
}

// Serves subjects that belong to no platform, such as "Shed 2 mortality" with Glyph::bird. The
// platform is then nullopt rather than an empty string, so code that reads the struct has to test
// the optional.
ReportSubject withGlyph(const QString &name, char32_t icon, const QStringList &observations)
{
    return ReportSubject{name, observations, std::nullopt, icon};
}

// Sample content in each persona's voice: made-up subjects, figures and sentences.
const QHash<QString, ReportContent> &contents()
{
    // Being local to the function, the table is built on the first call, so labDefaultPersonaId()
    // does not run during static initialisation, whose order across source files is not fixed.
    // Each entry is an id followed by a brace with the subject list and the review text. QHash
    // keeps the last of two entries with the same key, so listing an id twice would drop the
    // earlier report without an error.
    static const QHash<QString, ReportContent> map{
        {labDefaultPersonaId(),
         {{onPlatform(u"Operator-tooling founders on X"_s, u"twitter"_s,
                      {u"Four threads on AI chiefs of staff drew 1.2k replies between them."_s,
                       u"Two founders asked for tools that summarise a week of meetings."_s,
                       u"Your reply from Tuesday was quoted 18 times."_s}),
           onPlatform(u"B2B buyers talking about assistants on X"_s, u"twitter"_s,
                      {u"Mentions of \"assistant fatigue\" rose 40% on the week."_s,
                       u"Three heads of ops said they would trial a tool this quarter."_s,
                       u"One thread compares five assistants and leaves yours out."_s})},
          u"I drafted a reply to the comparison thread that adds what you do — review?"_s}},
        {u"lifestyle-founder"_s,
         {{onPlatform(u"Customer DMs on Instagram"_s, u"instagram"_s,
                      {u"23 new DMs, 6 of them asking when the night serum is back."_s,
                       u"Two customers reported a leaking pump on the 50 ml bottle."_s}),
           withGlyph(u"A rival clean-beauty label"_s, Glyph::shoppingBag,
                     {u"They cut the price of their hero cleanser by 15%."_s,
                      u"Their launch post got 3x their usual comments."_s})},
          u"I drafted replies to the six restock questions — review?"_s}},
        {u"established-leader"_s,
         {{withGlyph(u"Industries-jobs narrative"_s, Glyph::trendingUp,
                     {u"Two regional papers ran the new plant's 1,800-jobs figure."_s,
                      u"An opposition spokesperson questioned the timeline on air."_s,
                      u"Search interest in the plant rose 60% in your district."_s}),
           onPlatform(u"Constituency mentions"_s, u"twitter"_s,
                      {u"142 mentions, 71% neutral or positive."_s,
                       u"A water-supply complaint from ward 12 was shared 300 times."_s})},
          u"I drafted a note on the ward 12 water complaint for your office — review?"_s}},
        {u"first-time-candidate"_s,
         {{withGlyph(u"Local news in your constituency"_s, Glyph::newspaper,
                     {u"A neighbourhood weekly listed you among six independents."_s,
                      u"Two stories on potholes named the road you walk every week."_s}),
           onPlatform(u"Local conversation on X"_s, u"twitter"_s,
                      {u"Your name came up 14 times, mostly with the parks petition."_s,
                       u"A residents' group asked candidates to state their water plans."_s})},
          u"I drafted an answer to the residents' group on water — review?"_s}},
        {u"creator-yt"_s,
         {{onPlatform(u"A competing review channel"_s, u"youtube"_s,
                      {u"Their phone review passed 400k views in a day."_s,
                       u"Comments ask for a battery test they didn't run."_s}),
           onPlatform(u"Your audience comments"_s, u"youtube"_s,
                      {u"312 new comments; 40 ask for a laptop comparison."_s,
                       u"Three viewers flagged a wrong price in your last video."_s})},
          u"I drafted a pinned correction for the price and a laptop-comparison outline — review?"_s}},
        {u"agency"_s,
         {{withGlyph(u"Top-priority client signals"_s, Glyph::usersRound,
                     {u"Three clients show pipeline drift against last month."_s,
                      u"One client's launch post is trending below its usual reach."_s}),
           withGlyph(u"Industry shifts"_s, Glyph::trendingUp,
                     {u"A large platform changed how link posts are ranked."_s})},
          u"Three clients show pipeline drift — I drafted check-in emails for each, review?"_s}},
        {u"poultry"_s,
         {{withGlyph(u"Shed 2 mortality"_s, Glyph::bird,
                     {u"Mortality hit 3.8% yesterday — above your 3% threshold."_s,
                      u"Pattern matches a temperature spike at 14:00."_s}),
           withGlyph(u"Feed cost trend"_s, Glyph::wheat,
                     {u"Maize feed is up 6% on the fortnight."_s,
                      u"Your vendor's portal shows a new bulk rate from Monday."_s})},
          u"Shed 2 mortality is above your threshold — want me to alert the shed manager now?"_s}},
        {u"restaurant"_s,
         {{withGlyph(u"Recent reviews"_s, Glyph::messageSquare,
                     {u"Nine new reviews, average 4.4; one 2-star about a 40-minute wait."_s,
                      u"Two reviewers praised the new breakfast menu by name."_s}),
           withGlyph(u"Weekend footfall"_s, Glyph::store,
                     {u"Saturday covers were 18% above the last four Saturdays."_s,
                      u"Sunday lunch dipped after 14:00, as it did last week."_s})},
          u"I drafted a reply to the 2-star review about the wait — review?"_s}},
        {u"shop"_s,
         {{withGlyph(u"Customer-DB ramp"_s, Glyph::usersRound,
                     {u"41 customers joined the list at the till yesterday."_s,
                      u"The new store added 12 of them in its first afternoon."_s}),
           withGlyph(u"Local competitor"_s, Glyph::shoppingBag,
                     {u"The shop across the road started a 20% festive sale."_s,
                      u"Their window now shows the same kurta line you stock."_s})},
          u"I drafted a WhatsApp note for your list about the new store — review?"_s}},
        {u"saas"_s,
         {{withGlyph(u"Stuck enterprise deals"_s, Glyph::gauge,
                     {u"Four enterprise deals have sat in legal review for 21+ days."_s,
                      u"One champion changed roles last week."_s}),
           withGlyph(u"Team forecast"_s, Glyph::trendingUp,
                     {u"The quarter's commit is 8% under plan."_s,
                      u"Two reps moved deals out to next quarter yesterday."_s})},
          u"I drafted nudges for the four stuck deals' owners — review?"_s}},
    };
    return map;
}

} // namespace

const ReportContent &reportContentFor(const QString &personaId)
{
    const auto &map = contents();
    // The match is exact and case-sensitive: "shop" finds the clothing shop's report, while "Shop"
    // finds nothing and goes on to the default.
    const auto it = map.constFind(personaId);
    // Both branches are const references to values inside the static table, so nothing is copied
    // and the result outlives the call. The second constFind() is dereferenced without a
    // comparison with constEnd(), so the table must keep an entry under the id that
    // labDefaultPersonaId() returns.
    return it != map.constEnd() ? *it : *map.constFind(labDefaultPersonaId());
}

// Looks in the same table as reportContentFor() but without its fallback: "poultry" gives true,
// and an id with no entry gives false although reportContentFor() still returns a report for it.
bool hasReportContent(const QString &personaId) { return contents().contains(personaId); }

} // namespace solmek::lab_dashboard
