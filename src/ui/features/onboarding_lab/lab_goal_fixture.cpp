/*
 * Serves the built-in goal data of the lab's goal step, looked up by persona id. The lists live in
 * one static table of Entry rows, written through three small builders that fix a row's anchor
 * flag and tailored scope. goalsFor copies a persona's rows out and works out the running flag
 * from the mode, and seedSelection calls goalsFor and keeps the ids of the running rows, so ticks
 * and flags can't disagree. The placeholder texts sit in a second static table with the same ten
 * persona keys. Nothing here is changed after it is built, so calls can come in any order.
 */
#include "features/onboarding_lab/lab_goal_fixture.h"

#include "features/onboarding_lab/lab_persona.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace solmek::lab_goals {

namespace {

// A Goal as the table keeps it; the anchor's running flag follows the mode on every call.
struct Entry {
    // The currentlyRunning flag inside this stored Goal stays at its default of false in the whole
    // table. goalsFor sets it on the copy it hands out, so reading it from here says nothing about
    // the mode.
    Goal goal;
    // Kept beside the Goal and not in it, because callers only see its effect: goalsFor turns it
    // into currentlyRunning when reonboarding and drops it otherwise.
    bool anchor = false;
};

// The one place where a row is put together; anchor, goal and tailored all end here. An omitted
// scope means a Goal that isn't tailored, so the first two builders needn't mention it.
Entry entry(const QString &id, const QString &title, const QString &why, bool isAnchor,
            const std::optional<QString> &scope = std::nullopt)
{
    // forYou is derived from whether a scope was passed, not from its text, so the two fields
    // agree for each row: no scope gives false and nullopt, a scope gives true and that string. An
    // empty string passed as scope would still count as one. The designated names have to follow
    // the order in which Goal declares its members, and currentlyRunning is left out so that it
    // takes its default.
    return {Goal{.id = id, .title = title, .why = why, .forYou = bool(scope), .tailoredScope = scope}, isAnchor};
}
// Marks the row that counts as already running when the persona comes back. Eight of the ten lists
// have one such row, placed first; "first-time-candidate" and "shop" have none. Nothing limits a
// list to one: a second anchor would be flagged and seeded as well.
Entry anchor(const QString &id, const QString &title, const QString &why) { return entry(id, title, why, true); }
// A plain row, neither anchor nor tailored. It is never flagged as running, so it starts unticked
// in both modes.
Entry goal(const QString &id, const QString &title, const QString &why) { return entry(id, title, why, false); }
// A Goal tailored to the persona: what it watches is its scope.
Entry tailored(const QString &id, const QString &title, const QString &why, const QString &scope)
{
    // The anchor flag is fixed to false here, so a tailored Goal is offered but never preselected.
    // The string converts to an engaged optional on the way into entry, which is what switches
    // forYou on.
    return entry(id, title, why, false, scope);
}

// Gives out a reference to the single shared table, so a lookup copies no lists. The reference
// stays valid for as long as the static lives, and the const keeps callers from altering rows that
// later calls will read.
const QHash<QString, QList<Entry>> &goalTable()
{
    // Built on the first call and reused afterwards; the language makes that first initialisation
    // happen once even when threads race for it. Order within a list is the order callers receive,
    // while the order of the personas means nothing in a QHash. Each id carries its persona's
    // prefix, which keeps the repeated day-ahead rows apart: "fd-day-ahead" and "fc-day-ahead"
    // share a title but not an id. In a tailored row the number in the title has to match the
    // handles in its scope, as with 5 in the first list and 3 in "established-leader".
    static const QHash<QString, QList<Entry>> table = {
        {labDefaultPersonaId(),
         {anchor(u"fd-linkedin-audience"_s, u"Compound my B2B founder audience on LinkedIn"_s,
                 u"So my next product launch has built-in distribution."_s),
          goal(u"fd-competitor-talk"_s, u"Watch what my competitors are saying"_s,
               u"I want to know when their pitch shifts before they ship."_s),
          goal(u"fd-design-partners"_s, u"Land my next five design partners"_s,
               u"Every partner call teaches me more than a month of guessing."_s),
          goal(u"fd-inbound-leads"_s, u"Get inbound leads from my content"_s,
               u"Posts should open conversations, not just collect likes."_s),
          goal(u"fd-day-ahead"_s, u"Start every day knowing what is ahead"_s,
               u"No meeting or follow-up should catch me cold."_s),
          goal(u"fd-investor-updates"_s, u"Send investor updates on time every month"_s,
               u"Consistent updates make the next raise easier."_s),
          goal(u"fd-churn-signals"_s, u"Catch design partners going quiet"_s,
               u"A silent partner is usually a churned partner."_s),
          goal(u"fd-hiring-pipeline"_s, u"Keep my first hires moving through the pipeline"_s,
               u"Good candidates go elsewhere when I am slow."_s),
          goal(u"fd-twitter-takes"_s, u"Turn news in my market into quick takes"_s,
               u"Being early on a story earns the follow."_s),
          goal(u"fd-pricing-signals"_s, u"Learn how buyers talk about price"_s,
               u"I need a pricing page that matches what they will pay."_s),
          goal(u"fd-weekly-review"_s, u"Close every week with an honest review"_s,
               u"So the plan for next week starts from what really happened."_s),
          tailored(u"fd-competitors-tailored"_s, u"Watch the 5 specific competitors I found for you"_s,
                   u"Their launches and hires tell me where the market is going."_s,
                   u"@nadia.buildsops · @ravi_ships_ai · @opsgrid_hq · @lena.runs.ops · @chiefly_tom"_s)}},
        {u"lifestyle-founder"_s,
         {anchor(u"lf-instagram-brand"_s, u"Compound my brand on Instagram"_s,
                 u"Turn casual followers into a loyal customer base."_s),
          goal(u"lf-post-purchase"_s, u"Watch what customers say after they buy"_s,
               u"The second order depends on the first week."_s),
          goal(u"lf-repeat-rate"_s, u"Lift my repeat-purchase rate"_s, u"Repeat buyers are where the margin lives."_s),
          goal(u"lf-dm-replies"_s, u"Answer every DM within a day"_s, u"A quick reply is half of our reputation."_s),
          goal(u"lf-creator-collabs"_s, u"Find creators who already love the brand"_s,
               u"Genuine fans make the best partners."_s),
          goal(u"lf-restock-alerts"_s, u"Never run out of a best-seller"_s,
               u"A stock-out sends customers to the brand next door."_s),
          goal(u"lf-youtube-stories"_s, u"Grow the how-it's-made series on YouTube"_s,
               u"Long videos build the trust that ads cannot."_s),
          goal(u"lf-competitor-launches"_s, u"Watch competing brands' launches"_s,
               u"I want to see their moves before my customers do."_s),
          goal(u"lf-retail-pitch"_s, u"Prepare my first retail partnership pitch"_s,
               u"Numbers and stories ready before the meeting."_s),
          goal(u"lf-review-themes"_s, u"Learn what reviews keep repeating"_s,
               u"Patterns in reviews are my product roadmap."_s),
          goal(u"lf-ad-spend"_s, u"Keep ad spend under ten percent of revenue"_s,
               u"Growth should not depend on paid reach."_s),
          tailored(u"lf-watch-tailored"_s, u"Watch the 4 D2C founders I see your audience following"_s,
                   u"What they post shapes what your customers expect."_s,
                   u"@meera.makes · @kabir.clean.labs · @the_soapstory · @anu.brews.botanicals"_s)}},
        {u"established-leader"_s,
         {anchor(u"el-constituency-presence"_s, u"Stay present and responsive in my constituency"_s,
                 u"So no issue lands on my desk after it has already gone viral."_s),
          goal(u"el-issue-shifts"_s, u"Catch issue shifts"_s,
               u"I want to hear what residents raise before it trends."_s),
          goal(u"el-jobs-record"_s, u"Show the jobs record of my portfolio"_s,
               u"Named projects and numbers people can check."_s),
          goal(u"el-grievances"_s, u"Close every public grievance within a week"_s,
               u"A closed complaint is a vote kept."_s),
          goal(u"el-press-mentions"_s, u"Track how the press covers my portfolio"_s,
               u"A wrong story should be answered the same day."_s),
          goal(u"el-farmer-issues"_s, u"Hear farmers' concerns early"_s,
               u"Crop prices and water decide the villages."_s),
          goal(u"el-party-workers"_s, u"Keep party workers informed every week"_s,
               u"They carry the message further than any post."_s),
          goal(u"el-speech-drafts"_s, u"Have speech drafts ready before every event"_s,
               u"Each event deserves words of its own."_s),
          goal(u"el-assembly-questions"_s, u"Prepare for questions in the assembly"_s,
               u"No question should surprise me in the house."_s),
          tailored(u"el-watch-tailored"_s, u"Watch the 3 opposition voices I see rising"_s,
                   u"Their lines often set the next day's agenda."_s,
                   u"@arjun.speaks.local · @neha_for_change · @voice_of_ward9"_s)}},
        {u"first-time-candidate"_s,
         {goal(u"fc-name-recognition"_s, u"Be known by name across my ward"_s,
               u"Most voters decide on a face they have met."_s),
          goal(u"fc-voter-conversations"_s, u"Catch voter conversations"_s,
               u"What residents say in groups tells me what to fix first."_s),
          goal(u"fc-doorstep-recaps"_s, u"Post a recap after every doorstep evening"_s,
               u"People should see that I listen."_s),
          goal(u"fc-volunteer-rota"_s, u"Keep my volunteers' rota full"_s, u"Every lane needs someone walking it."_s),
          goal(u"fc-local-issues"_s, u"Track the three issues residents raise most"_s,
               u"A clear list keeps the campaign honest."_s),
          goal(u"fc-similar-candidates"_s, u"Learn from similar-stage candidates"_s,
               u"Others have walked this road before me."_s),
          goal(u"fc-booth-plan"_s, u"Build a plan for every booth"_s, u"Turnout is won booth by booth."_s),
          goal(u"fc-rival-claims"_s, u"Answer rival claims within a day"_s, u"Silence reads as agreement."_s),
          goal(u"fc-donations"_s, u"Keep campaign spending transparent"_s, u"Open books are part of my promise."_s),
          goal(u"fc-day-ahead"_s, u"Start every day knowing what is ahead"_s,
               u"Meetings, lanes and calls, in one view."_s)}},
        {u"creator-yt"_s,
         {anchor(u"cy-youtube-audience"_s, u"Compound my YouTube audience"_s,
                 u"Move from one-shot views to a subscriber loop that compounds."_s),
          goal(u"cy-reviewer-coverage"_s, u"Watch what other tech reviewers are covering"_s,
               u"I want a fresh angle, not the tenth identical video."_s),
          goal(u"cy-collab-opportunities"_s, u"Find collab opportunities"_s,
               u"The right joint video opens a new audience."_s),
          goal(u"cy-retention"_s, u"Lift average view duration"_s,
               u"Retention decides what the platform shows next."_s),
          goal(u"cy-comment-themes"_s, u"Learn what my comments keep asking for"_s,
               u"My audience writes my next video list."_s),
          goal(u"cy-launch-calendar"_s, u"Never miss a launch worth reviewing"_s,
               u"Being early matters in launch weeks."_s),
          goal(u"cy-sponsor-fit"_s, u"Keep sponsors that fit my audience"_s,
               u"A bad sponsor costs more trust than it pays."_s),
          goal(u"cy-shorts-cadence"_s, u"Post a short every day"_s, u"Shorts bring new viewers to the long reviews."_s),
          goal(u"cy-upload-cadence"_s, u"Hold a steady upload schedule"_s,
               u"Viewers return on the days they expect me."_s),
          goal(u"cy-affiliate-income"_s, u"Grow affiliate income from honest picks"_s,
               u"Income should follow recommendations I stand by."_s),
          tailored(
              u"cy-watch-tailored"_s, u"Watch the 6 tech reviewers I see your audience overlapping with"_s,
              u"Shared viewers compare us video by video."_s,
              u"@pixel.parth · @tested_by_tara · @gadget.gita · @benchmark_bala · @unboxed.omar · @specs_with_sana"_s)}},
        {u"agency"_s,
         {anchor(u"ag-client-signals"_s, u"Stay on top of all my clients' signals at once"_s,
                 u"One feed, every client — no tab switching, no missed pings."_s),
          goal(u"ag-win-back"_s, u"Surface client win-back opportunities"_s,
               u"Former clients know our work already."_s),
          goal(u"ag-renewals"_s, u"Renew every client due this quarter"_s,
               u"Renewals are cheaper than new business."_s),
          goal(u"ag-weekly-reports"_s, u"Send every client report on Monday"_s,
               u"Reliability is what clients pay for."_s),
          goal(u"ag-invoice-realization"_s, u"Keep invoice realization above 90%"_s,
               u"Chase ageing invoices before they slip into 60+ day buckets."_s),
          goal(u"ag-case-notes"_s, u"Publish a case note every two weeks"_s,
               u"Prospects read them before the first call."_s),
          goal(u"ag-new-business"_s, u"Fill the new-business pipeline"_s,
               u"Two good pitches a month keep us growing."_s),
          goal(u"ag-team-load"_s, u"Keep every account team under capacity"_s, u"Burned-out teams lose clients."_s),
          goal(u"ag-cross-brand"_s, u"Spot patterns across client brands"_s,
               u"A win for one client is a test for the next."_s),
          goal(u"ag-competitor-pitches"_s, u"Watch competing agencies' pitches"_s,
               u"I want to know what clients hear from them."_s),
          goal(u"ag-client-sentiment"_s, u"Catch a client's mood turning"_s,
               u"Tone in emails changes before contracts do."_s),
          goal(u"ag-day-ahead"_s, u"Start every day knowing what is ahead"_s,
               u"Calls, deadlines and reviews in one view."_s)}},
        {u"poultry"_s,
         {anchor(u"pf-mortality"_s, u"Keep mortality below 3% per cycle"_s,
                 u"Catch a bad batch within hours, not days."_s),
          goal(u"pf-feed-signals"_s, u"Watch mortality and feed signals daily"_s,
               u"Small changes in intake warn early."_s),
          goal(u"pf-margin-compression"_s, u"Catch margin compression before it bites"_s,
               u"Feed prices and sale prices move on their own."_s),
          goal(u"pf-feed-conversion"_s, u"Improve feed conversion every batch"_s,
               u"Each point saved is pure margin."_s),
          goal(u"pf-shed-climate"_s, u"Keep every shed in its temperature band"_s,
               u"Heat stress costs birds and weight."_s),
          goal(u"pf-vendor-terms"_s, u"Hold feed-vendor terms steady"_s,
               u"Sudden price changes should not surprise me."_s),
          goal(u"pf-harvest-timing"_s, u"Time every harvest to the best price"_s,
               u"A few days can change the margin."_s),
          goal(u"pf-bio-security"_s, u"Keep bio-security checks on schedule"_s, u"One lapse can cost a whole shed."_s),
          goal(u"pf-expansion-plan"_s, u"Plan the two new sheds"_s,
               u"Expansion should pay back within three batches."_s)}},
        {u"restaurant"_s,
         {anchor(u"rc-review-response"_s, u"Respond to every review within six hours"_s,
                 u"Catch a bad weekend before it dents next weekend."_s),
          goal(u"rc-competitor-menus"_s, u"Catch competitor menu changes nearby"_s,
               u"New dishes nearby change what regulars expect."_s),
          goal(u"rc-weekday-lunch"_s, u"Fill weekday lunch"_s, u"Quiet weekdays carry the rent."_s),
          goal(u"rc-regulars"_s, u"Bring regulars back every week"_s, u"A regular is worth ten first visits."_s),
          goal(u"rc-weekend-waits"_s, u"Keep weekend waits under twenty minutes"_s,
               u"Long waits drive the worst reviews."_s),
          goal(u"rc-instagram-posts"_s, u"Post the day's bakes every morning"_s,
               u"Fresh bakes on screen bring people in."_s),
          goal(u"rc-food-cost"_s, u"Keep food cost under thirty percent"_s, u"Margins are thin in a café."_s),
          goal(u"rc-staff-rota"_s, u"Staff every peak fully"_s, u"Short shifts show up in reviews."_s),
          goal(u"rc-supplier-prices"_s, u"Watch supplier prices"_s, u"Butter and coffee prices move fast."_s),
          goal(u"rc-events"_s, u"Fill a monthly community evening"_s, u"Events turn guests into regulars."_s),
          goal(u"rc-delivery-ratings"_s, u"Lift my delivery ratings"_s,
               u"Delivery reviews reach people who never visit."_s),
          goal(u"rc-day-ahead"_s, u"Start every day knowing what is ahead"_s,
               u"Bookings, deliveries and staff in one view."_s)}},
        {u"shop"_s,
         {goal(u"fs-local-competitors"_s, u"Watch what local competitors are doing"_s,
               u"Their sales change our footfall."_s),
          goal(u"fs-second-store"_s, u"Give the second store its first regulars"_s,
               u"A new store needs familiar faces from day one."_s),
          goal(u"fs-festival-collection"_s, u"Sell through the festival collection"_s,
               u"Leftover stock ties up the next season's money."_s),
          goal(u"fs-whatsapp-regulars"_s, u"Message regulars about new arrivals"_s,
               u"Families come in when they hear from us."_s),
          goal(u"fs-footfall"_s, u"Lift weekday footfall"_s, u"Quiet weekdays are where growth hides."_s),
          goal(u"fs-stock-levels"_s, u"Keep best-selling sizes in stock"_s, u"A missing size is a lost sale."_s),
          goal(u"fs-wedding-season"_s, u"Prepare for the wedding season early"_s,
               u"Orders start months before the dates."_s),
          goal(u"fs-reviews"_s, u"Collect reviews from happy customers"_s, u"New customers look us up first."_s),
          goal(u"fs-staff-training"_s, u"Train staff for the new store"_s, u"Service is why families come back."_s),
          goal(u"fs-day-ahead"_s, u"Start every day knowing what is ahead"_s,
               u"Deliveries, orders and staff in one view."_s)}},
        {u"saas"_s,
         {anchor(u"ss-pipeline-health"_s, u"Watch pipeline health daily"_s,
                 u"Stuck deals, slipped close dates, forecast drift — surface them early."_s),
          goal(u"ss-deal-stuck"_s, u"Catch deal-stuck signals fast"_s, u"A deal quiet for a week is at risk."_s),
          goal(u"ss-forecast"_s, u"Keep the forecast within five percent"_s,
               u"Honest forecasts earn the board's trust."_s),
          goal(u"ss-next-steps"_s, u"Give every open deal a dated next step"_s,
               u"Dated next steps close twice as often."_s),
          goal(u"ss-security-reviews"_s, u"Shorten security reviews"_s, u"They are where mid-market deals stall."_s),
          goal(u"ss-win-loss"_s, u"Learn why we win and lose"_s, u"Every closed deal holds a lesson."_s),
          goal(u"ss-team-ramp"_s, u"Ramp new account executives faster"_s, u"A slow ramp costs a quarter of quota."_s),
          goal(u"ss-competitor-deals"_s, u"Track deals against the two big rivals"_s,
               u"Our win rate against them sets our pitch."_s),
          goal(u"ss-renewal-risk"_s, u"Flag renewal risk early"_s, u"Renewals lost late are hard to save."_s),
          goal(u"ss-linkedin-presence"_s, u"Grow the team's presence on LinkedIn"_s,
               u"Buyers check us before the first call."_s),
          goal(u"ss-handoffs"_s, u"Make every hand-off to success clean"_s, u"A rough hand-off starts churn."_s),
          goal(u"ss-quota"_s, u"Keep every rep on track for quota"_s,
               u"Gaps are easier to close in week three than week twelve."_s),
          goal(u"ss-day-ahead"_s, u"Start every day knowing what is ahead"_s,
               u"Calls, deals and reviews in one view."_s)}},
    };
    // A new persona needs its key here and in the placeholder table below. With the key missing
    // here it gets an empty list, and with it missing there it gets the general prompt; neither
    // case raises an error.
    return table;
}

} // namespace

// Returns fresh copies, so a caller may change its list without touching the table or another
// caller's list. The mode affects only currentlyRunning: the same Goals come back in the same
// order either way, "poultry" giving nine rows in both modes.
QList<Goal> goalsFor(const QString &personaId, bool reonboarding)
{
    // Starts empty and doubles as the answer for an id that has no list.
    QList<Goal> out;
    // The match is exact and case-sensitive, so "Agency" finds nothing where "agency" does.
    // constFind points at the stored list in place, where value() would return a list by value.
    const auto found = goalTable().constFind(personaId);
    // Comparing with cend() of a second goalTable() call is valid because both calls return the
    // same static object; iterators of two separate hashes could not be compared. The check has to
    // come before the iterator is dereferenced below.
    if (found == goalTable().cend())
        return out;
    // Each row yields exactly one Goal, so the final size is known and the list needs no regrowth
    // while it fills.
    out.reserve(found->size());
    // The loop variable hides the builder function of the same name inside this body; here entry
    // is a table row.
    for (const Entry &entry : *found) {
        // A copy is needed because the row is const and shared by later calls. Writing the flag
        // into the table instead would let one mode's result leak into the next call.
        Goal g = entry.goal;
        // Both conditions have to hold. For "agency" with reonboarding true, "ag-client-signals"
        // becomes true and the other rows false; with reonboarding false, the anchor is false too.
        // The assignment is made for each row, so the result never depends on what the stored flag
        // held.
        g.currentlyRunning = entry.anchor && reonboarding;
        // Appending in table order keeps the anchor at the front and the tailored row, where there
        // is one, at the end.
        out.append(g);
    }
    return out;
}

// Builds on goalsFor and reads only its flags, so a change to the rule for what runs is picked up
// here without an edit. The result holds ids and not positions, so it stays right if rows are
// reordered.
QSet<QString> seedSelection(const QString &personaId, bool reonboarding)
{
    QSet<QString> seed;
    // Without reonboarding no Goal can be flagged, so the loop would find nothing; returning here
    // only spares building the list.
    if (!reonboarding)
        return seed;
    // The list returned by goalsFor is a temporary that lives until the loop ends, so the
    // references into it hold during each pass. An unknown persona id gives an empty list and the
    // loop body never runs.
    for (const Goal &g : goalsFor(personaId, reonboarding)) {
        // Testing the flag and not the position matters for lists without an anchor: the first row
        // of "shop" is a plain Goal and must not be ticked. For "creator-yt" the set ends up
        // holding just "cy-youtube-audience".
        if (g.currentlyRunning)
            seed.insert(g.id);
    }
    // An empty set while reonboarding is a normal result, as for "first-time-candidate", and looks
    // the same as that for an unknown id. Callers can't tell the two apart from this set.
    return seed;
}

// Returns example text to show as a hint; it is not a Goal and has no id, so it never appears in
// goalsFor or in the seed.
QString freeFormPlaceholder(const QString &personaId)
{
    // Keyed by the same ids as goalTable, with labDefaultPersonaId() used in both so that the
    // default persona's key can't drift between them. Built once on the first call, like the goal
    // table.
    static const QHash<QString, QString> placeholders = {
        {labDefaultPersonaId(), u"e.g. Land 5 design-partner calls this month from my LinkedIn audience"_s},
        {u"lifestyle-founder"_s, u"e.g. Turn 1,000 first-time Insta buyers into a repeat-purchase tribe"_s},
        {u"established-leader"_s, u"e.g. Make sure no farmer-issue post in my district goes unreplied for 6h"_s},
        {u"first-time-candidate"_s, u"e.g. Be recognized by name in every booth of ward 174 before Feb"_s},
        {u"creator-yt"_s, u"e.g. Cross 300K subscribers with a sustainable upload cadence"_s},
        {u"agency"_s, u"e.g. Hit a 95% client retention rate this quarter"_s},
        {u"poultry"_s, u"e.g. Cut feed waste by 8% over the next two batches"_s},
        {u"restaurant"_s, u"e.g. Lift weekday lunch covers from 25 to 45"_s},
        {u"shop"_s, u"e.g. Open the second store with a pre-built customer base of 5,000"_s},
        {u"saas"_s, u"e.g. Compress sales cycle from 64 days to under 45"_s},
    };
    // The second argument is returned for an id without an entry, so the field has a prompt even
    // where goalsFor has nothing to list.
    return placeholders.value(personaId, u"Describe what you want me to drive toward, in your own words"_s);
}

} // namespace solmek::lab_goals
