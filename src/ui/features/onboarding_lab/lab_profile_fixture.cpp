/*
 * Supplies the profile texts that belong to a persona id. A lookup in a constant hash yields the
 * persona's own fixture, and an id that isn't found yields a set of placeholders built around the
 * role line the caller passes in. The table takes its first key from the persona list and spells
 * the others out, so the ids here and in lab_persona.cpp must stay the same. A mismatch raises no
 * error; it only makes the placeholders appear.
 */
#include "features/onboarding_lab/lab_profile_fixture.h"

#include "features/onboarding_lab/lab_persona.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace solmek::lab_profile {

namespace {

// The reference stays valid for later calls because the table is a static that nothing modifies
// after construction. Building it calls labDefaultPersonaId(), which in turn builds the persona
// list first if that hasn't happened yet.
const QHash<QString, ProfileFixture> &profileTable()
{
    // Each value is filled by position: tone, voice sample, position, one-liner, pillars, shape,
    // current plan. The escaped quotes are part of the voice sample and the one-liner, so code
    // that shows them needn't add its own. The first key follows whichever persona is the default,
    // while its texts describe the founder. QHash keeps the later of two equal keys, so if "shop"
    // were moved to the front of the persona list, the "shop" entry below would replace this one
    // and "founder" would fall back to placeholders.
    static const QHash<QString, ProfileFixture> table = {
        {labDefaultPersonaId(),
         {u"Direct · contrarian · operator-economics-leaning"_s,
          u"\"Most teams don't need another dashboard. They need someone who reads it on Monday and chases the three things that slipped.\""_s,
          u"I build an AI chief of staff for operators of small B2B teams."_s,
          u"\"I'm building the chief of staff a ten-person team can't hire yet.\""_s,
          {u"Builder register"_s, u"Contrarian tech takes"_s, u"AI × operator domain"_s, u"Founder economics"_s},
          u"Founder · pre-PMF · B2B · design partners onboarding"_s,
          u"Daily check-in at 8 am · drafts land for your review"_s}},
        {u"lifestyle-founder"_s,
         {u"Warm · practical · India D2C-rooted"_s,
          u"\"We reformulated the night oil twice before we were happy. Here's what changed, and who it's not for.\""_s,
          u"I run a profitable clean-beauty brand that customers buy again."_s,
          u"\"I make skincare I'd happily explain ingredient by ingredient.\""_s,
          {u"Behind-the-product"_s, u"Customer love"_s, u"Founder honesty"_s, u"India D2C playbook"_s},
          u"Founder · profitable D2C · clean beauty · first retail partnership ahead"_s,
          u"Daily check-in at 9 am · weekly customer-voice digest"_s}},
        {u"established-leader"_s,
         {u"Statesman · measured · constituency-grounded"_s,
          u"\"This morning at the new skills centre, two hundred young people signed up for the first batch. Jobs start with training, and training starts here.\""_s,
          u"I am a two-term legislator delivering jobs through the industries portfolio."_s,
          u"\"I represent our three towns and forty villages, and I hold the industries portfolio.\""_s,
          {u"Industries · jobs"_s, u"Constituency engagement"_s, u"Opposition watch"_s, u"Long-form vision"_s},
          u"Political leader · second term · cabinet portfolio · assembly session on"_s,
          u"Hourly issue watch · morning brief at 7 am"_s}},
        {u"first-time-candidate"_s,
         {u"Earnest · ground-up · civic-minded"_s,
          u"\"Walked Lane 4 tonight. Three families told me about the same drain. It's first on my list, and I'll post when it's fixed.\""_s,
          u"I am an independent candidate standing for my ward for the first time."_s,
          u"\"I'm your neighbour from Block C, and I'm running to fix what we all walk past.\""_s,
          {u"Doorstep civic"_s, u"Local issues"_s, u"Independent posture"_s, u"Earnest first-person"_s},
          u"Candidate · first race · independent · campaign season"_s,
          u"Daily check-in at 7 am · evening doorstep recap"_s}},
        {u"creator-yt"_s,
         {u"Crisp · gadget-nerd · audience-aware"_s,
          u"\"I used this laptop for a month. The battery claim holds, the keyboard doesn't. Here's who should still buy it.\""_s,
          u"I review tech by living with it, so viewers can buy on my word."_s,
          u"\"I'm the reviewer who uses the thing for a month before telling you about it.\""_s,
          {u"Hands-on reviews"_s, u"AI workflow"_s, u"Long-form deep-dives"_s, u"Audience compounding"_s},
          u"Creator · full-time · tech reviews · mid-size channel"_s,
          u"Daily check-in at 10 am · upload-day performance recap"_s}},
        {u"agency"_s,
         {u"Operator-savvy · multi-brand · results-first"_s,
          u"\"Repeat purchase for one client went from 18% to 27% in a quarter. No new channel, just better timing on the second email.\""_s,
          u"We are a lifecycle marketing agency that brands call when repeat purchases stall."_s,
          u"\"We run retention for fourteen consumer brands and report every one of them weekly.\""_s,
          {u"Client pulse"_s, u"Lifecycle craft"_s, u"Cross-brand pattern read"_s, u"Portfolio discipline"_s},
          u"Agency · fourteen clients · lifecycle and social · two renewals this quarter"_s,
          u"Hourly client-signal sweep · Monday portfolio report"_s}},
        {u"poultry"_s,
         {u"Operations-minded · cost-conscious · practical"_s,
          u"\"Shed 3 is on weight two days early this batch. Feed conversion is the best we've had since spring.\""_s,
          u"We run a six-shed broiler farm that wholesalers trust for consistent birds."_s,
          u"\"We raise broilers in six sheds and deliver on time, every batch.\""_s,
          {u"Mortality watch"_s, u"Feed cost discipline"_s, u"Bio-security"_s, u"Vendor relationships"_s},
          u"Farm · broiler poultry · six sheds · expansion planned"_s,
          u"Twice-daily shed check · weekly margin summary"_s}},
        {u"restaurant"_s,
         {u"Hospitable · neighbourhood-warm · service-proud"_s,
          u"\"Saturday was a long wait, and we're sorry. We've added a second barista for weekend mornings, so come back and let us make it up to you.\""_s,
          u"We are a neighbourhood café where regulars bring their friends."_s,
          u"\"We're the café on the corner that bakes everything in-house.\""_s,
          {u"Regulars-first"_s, u"Reviews watch"_s, u"Weekend service"_s, u"Hospitality voice"_s},
          u"Restaurant · single location · café · weekday lunch push"_s,
          u"Review check every six hours · Monday week-ahead note"_s}},
        {u"shop"_s,
         {u"Family-run · welcoming · value-rooted"_s,
          u"\"Our festival collection is in. Come by this week, and bring your family — the tea is on us as always.\""_s,
          u"We are a family clothing shop opening our second store."_s,
          u"\"We've dressed families on this street for thirty years, and now we're opening across town.\""_s,
          {u"Family voice"_s, u"Footfall watch"_s, u"Seasonal collections"_s, u"Hyderabad-local"_s},
          u"Retail · family business · clothing · second store opening"_s,
          u"Daily check-in at 10 am · weekly footfall note"_s}},
        {u"saas"_s,
         {u"Operator-economics · enterprise-rooted · numbers-first"_s,
          u"\"Deals with a dated next step close at twice the rate. This week every open opportunity gets one.\""_s,
          u"We sell an enterprise-grade product to mid-market companies with a team of twelve."_s,
          u"\"We're the sales team that forecasts honestly and closes when we say we will.\""_s,
          {u"Pipeline discipline"_s, u"Forecasting integrity"_s, u"Team enablement"_s, u"US/India ops"_s},
          u"B2B SaaS · sales team · mid-market · quarter in progress"_s,
          u"Hourly stuck-deal check · Monday forecast"_s}},
    };
    return table;
}

} // namespace

// Returns by value, which costs little because the Qt strings and the list share their data until
// one is changed. `roleLine` matters only on a miss; for a known id it is ignored and the table's
// own `shape` is returned. The caller can't tell from the result type whether it got a fixture or
// placeholders.
ProfileFixture profileFor(const QString &personaId, const QString &roleLine)
{
    // constFind() separates a miss from a hit with a single lookup. Reading through value() would
    // return an empty ProfileFixture for an unknown id, and the placeholders below would never be
    // reached.
    if (const auto found = profileTable().constFind(personaId); found != profileTable().cend())
        return *found;
    // Same field order as the table entries, and the two quoted fields keep their quotes so that
    // they display alike. There are three pillars here against four in each table entry, so a view
    // should go by the size of the list and not assume four. A caller passing "farm · 6 sheds"
    // with an unknown id gets exactly that text as `shape`.
    return {u"(voice not yet defined for this persona)"_s,
            u"\"...\""_s,
            u"(position not yet defined)"_s,
            u"\"...\""_s,
            {u"(pillar 1)"_s, u"(pillar 2)"_s, u"(pillar 3)"_s},
            roleLine,
            u"Daily check-in · drafts land for your review"_s};
}

} // namespace solmek::lab_profile
