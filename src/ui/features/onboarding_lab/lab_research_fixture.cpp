/*
 * Supplies fixed research progress and fixed findings for a persona, chosen by its id. Small
 * builders turn a status and some wording into rows that can hold a label for a first run and
 * another for a repeat run; the substep lookup then picks one label per row and copies the rest
 * into a new list. Findings have a single wording, so their lookup returns a reference to the
 * stored list. An id without an entry gets short generic content, not the default persona's. The
 * tables are built on first use and only read after that.
 */
#include "features/onboarding_lab/lab_research_fixture.h"

#include "features/onboarding_lab/lab_persona.h"
#include "theme/glyphs.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace solmek::lab_research {

namespace {

using S = SubstepStatus;

// A row as the table keeps it: both labels, so one constant table serves both modes.
struct Row {
    // Comes first here but second in the initialiser of Substep, so substepsFor() lists the
    // members one by one. The builders fill Row by position too: a member added or moved here has
    // to be matched in provider(), fallbackPlaces(), glyph() and waiting().
    S status;
    // Used on a first run, and on a repeat run as well when reonboarding is empty, so a row
    // without this text could end up with no label at all.
    QString fresh;
    QString reonboarding; // empty: the same as fresh
    // Set by provider(), while glyph(), waiting() and fallbackPlaces() leave it empty and set icon
    // instead. Each row built here therefore has one of the two markers and never both.
    std::optional<QString> provider;
    std::optional<char32_t> icon;
    // Filled by waiting() alone. The other builders pass nullopt, and substepsFor() hands the
    // optional on unchanged, so "no note" stays distinct from an empty note.
    std::optional<QString> note;
};

// Rows read from a provider name what is read there, worded by the mode.
Row provider(S status, const QString &key, const QString &fresh, const QString &reonboarding)
{
    // The arguments arrive in another order than the members: key is the second argument but the
    // fourth member. The two labels are both QString, so swapping them in a call would compile and
    // show the "Refreshing" wording on a first run. The key is stored as given, without a
    // comparison with any list of known providers.
    return {status, fresh, reonboarding, key, std::nullopt, std::nullopt};
}
// Takes just the status, because the same source can stand at a different stage for each persona:
// this row is done for the default persona and for "established-leader", but running for
// "creator-yt".
Row twitter(S s)
{
    return provider(s, u"twitter"_s, u"Reading your Twitter posts"_s, u"Refreshing your Twitter activity"_s);
}
Row linkedinPosts(S s)
{
    return provider(s, u"linkedin"_s, u"Reading your LinkedIn posts"_s, u"Refreshing your LinkedIn activity"_s);
}
// Differs from linkedinPosts() in the first-run label only. Both carry the key "linkedin" and the
// repeat label "Refreshing your LinkedIn activity", so on a repeat run the two rows read the same.
Row linkedinProfile(S s)
{
    return provider(s, u"linkedin"_s, u"Reading your LinkedIn profile"_s, u"Refreshing your LinkedIn activity"_s);
}
// Names the team in both labels to fit the "saas" persona, whose findings describe a sales team
// rather than one person. The provider key is still the plain "linkedin".
Row linkedinTeam(S s)
{
    return provider(s, u"linkedin"_s, u"Reading your team's LinkedIn activity"_s,
                    u"Refreshing your team's LinkedIn activity"_s);
}
Row instagramPosts(S s)
{
    return provider(s, u"instagram"_s, u"Reading your Instagram posts and replies"_s,
                    u"Refreshing your Instagram activity"_s);
}
// Shares the "instagram" key with instagramPosts() but keeps its own wording in both modes:
// "restaurant" uses this one, about what others write, and "lifestyle-founder" the one about the
// account's own posts and replies.
Row instagramMentions(S s)
{
    return provider(s, u"instagram"_s, u"Reading your Instagram mentions"_s, u"Refreshing your Instagram mentions"_s);
}
Row youtube(S s)
{
    return provider(s, u"youtube"_s, u"Reading your YouTube channel"_s, u"Refreshing your YouTube channel"_s);
}
// Mentions retention on a first run only. The repeat label is the same as the one in youtube(), so
// with reonboarding set the rows of "creator-yt" and "lifestyle-founder" both read "Refreshing
// your YouTube channel".
Row youtubeCreator(S s)
{
    return provider(s, u"youtube"_s, u"Reading your YouTube channel and retention"_s,
                    u"Refreshing your YouTube channel"_s);
}
Row facebook(S s)
{
    return provider(s, u"facebook"_s, u"Reading your Facebook posts"_s, u"Refreshing your Facebook activity"_s);
}
Row whatsapp(S s)
{
    return provider(s, u"whatsapp"_s, u"Reading your WhatsApp Business chats"_s,
                    u"Refreshing your WhatsApp Business chats"_s);
}
// Gives the same text for both modes. An empty second label would have the same effect, since
// substepsFor() then uses the first one. The row goes through provider() because it is marked by a
// key, here "newspaper", and not by a glyph; Glyph::newspaper in the table below is a separate
// char32_t value and ends up in icon.
Row news(S s) { return provider(s, u"newspaper"_s, u"Pulling news mentions"_s, u"Pulling news mentions"_s); }
Row fallbackPlaces(S s)
{
    // Written out member by member because neither general builder fits: provider() would set a
    // provider key and no icon, and glyph() would leave out the separate label for a repeat run.
    return {s,
            u"Reading the public places you show up"_s,
            u"Refreshing what I see in your public places"_s,
            std::nullopt,
            Glyph::globe,
            std::nullopt};
}

// Rows with a glyph read the same in both modes.
Row glyph(S status, char32_t icon, const QString &label)
{
    // The empty second label is what makes both modes read the same, because substepsFor()
    // replaces an empty one with the first. Text passed in should therefore suit a repeat run too,
    // as "Researching your ward" does, and should not speak of a first visit.
    return {status, label, {}, std::nullopt, icon, std::nullopt};
}
// The status is fixed here instead of being a parameter, so the note and S::waitingFde go
// together: in these tables a row has a note exactly when it has this status. A waiting row made
// through glyph() would lack the note.
Row waiting(char32_t icon, const QString &label, const QString &source)
{
    // The source lands in the middle of a sentence, so it is passed in lower case and without
    // outer spaces, which the two literals around it already hold. For "your POS" the note becomes
    // "waiting for engineer to wire your POS up".
    return {S::waitingFde, label, {}, std::nullopt, icon, u"waiting for engineer to wire "_s + source + u" up"_s};
}
// Fixes the status to queued and the glyph to notebookPen, and adds the start of the sentence:
// "brand voice" becomes "Drafting your brand voice". A queued row that needs another glyph calls
// glyph() directly, as the topic map of "creator-yt" does with Glyph::hash.
Row drafting(const QString &what) { return glyph(S::queued, Glyph::notebookPen, u"Drafting your "_s + what); }

const QHash<QString, QList<Row>> &rowTable()
{
    // Built once, on the first call; C++ makes the initialisation of a local static happen a
    // single time even if threads race to it. Waiting until then also keeps labDefaultPersonaId()
    // out of static initialisation. Lists have six to ten rows, and substepsFor() keeps their
    // order, so a row's place here is its place in the result. Queued rows follow the running
    // ones, and each list closes with drafting(u"operator profile"_s). The list of "shop" is the
    // one without a done row: its whatsapp() row is still running.
    static const QHash<QString, QList<Row>> table = {
        {labDefaultPersonaId(),
         {twitter(S::done), linkedinPosts(S::running),
          glyph(S::running, Glyph::globe, u"Reading your company website"_s),
          glyph(S::running, Glyph::briefcase, u"Reading your professional history"_s),
          glyph(S::running, Glyph::search, u"Researching the operators you build for"_s),
          glyph(S::running, Glyph::hash, u"Mapping the themes you write about"_s), drafting(u"voice profile"_s),
          drafting(u"content pillars"_s), drafting(u"operator profile"_s)}},
        {u"lifestyle-founder"_s,
         {instagramPosts(S::done), youtube(S::running),
          waiting(Glyph::shoppingBag, u"Pulling your storefront orders"_s, u"your storefront"_s),
          glyph(S::running, Glyph::heart, u"Reading what customers say after they buy"_s),
          glyph(S::running, Glyph::swords, u"Researching the brands you compete with"_s),
          glyph(S::running, Glyph::hash, u"Mapping the themes you post about"_s), drafting(u"brand voice"_s),
          drafting(u"operator profile"_s)}},
        {u"established-leader"_s,
         {twitter(S::done), facebook(S::running), news(S::running),
          glyph(S::running, Glyph::newspaper, u"Reading your speeches and press notes"_s),
          glyph(S::running, Glyph::mapPin, u"Researching your constituency"_s),
          glyph(S::running, Glyph::landmark, u"Reading your record in the assembly"_s),
          glyph(S::running, Glyph::scrollText, u"Mapping your policy positions"_s),
          glyph(S::running, Glyph::hash, u"Mapping the themes you speak about"_s), drafting(u"public voice"_s),
          drafting(u"operator profile"_s)}},
        {u"first-time-candidate"_s,
         {linkedinProfile(S::done),
          glyph(S::running, Glyph::search, u"Researching the other candidates in your ward"_s),
          glyph(S::running, Glyph::mapPin, u"Researching your ward"_s),
          glyph(S::running, Glyph::landmark, u"Reading the civic body's recent decisions"_s),
          glyph(S::running, Glyph::megaphone, u"Reading local campaign coverage"_s),
          glyph(S::running, Glyph::scrollText, u"Mapping the issues residents raise"_s), drafting(u"campaign voice"_s),
          drafting(u"operator profile"_s)}},
        {u"creator-yt"_s,
         {youtubeCreator(S::done), twitter(S::running),
          glyph(S::running, Glyph::messageSquare, u"Reading your comment sections"_s),
          glyph(S::running, Glyph::handshake, u"Mapping your past collaborations"_s),
          glyph(S::queued, Glyph::hash, u"Drafting your topic map"_s), drafting(u"voice profile"_s),
          drafting(u"operator profile"_s)}},
        {u"agency"_s,
         {linkedinPosts(S::done),
          waiting(Glyph::usersRound, u"Pulling your client accounts"_s, u"your client accounts"_s),
          glyph(S::running, Glyph::swords, u"Researching the agencies you pitch against"_s),
          glyph(S::running, Glyph::hash, u"Mapping the themes you publish"_s), drafting(u"agency voice"_s),
          drafting(u"operator profile"_s)}},
        {u"poultry"_s,
         {whatsapp(S::done), waiting(Glyph::gauge, u"Pulling shed sensor data"_s, u"sensors"_s),
          waiting(Glyph::warehouse, u"Pulling feed-vendor invoices"_s, u"the feed-vendor portal"_s),
          glyph(S::running, Glyph::bird, u"Reading your flock and batch records"_s),
          glyph(S::running, Glyph::trendingUp, u"Researching broiler prices in your region"_s),
          drafting(u"farm rhythm"_s), drafting(u"operator profile"_s)}},
        {u"restaurant"_s,
         {instagramMentions(S::done),
          waiting(Glyph::store, u"Pulling your dine-in reviews"_s, u"your dine-in review site"_s),
          waiting(Glyph::store, u"Pulling your delivery reviews"_s, u"your delivery review site"_s),
          glyph(S::running, Glyph::heart, u"Reading what your regulars say"_s),
          glyph(S::running, Glyph::swords, u"Researching the cafés near you"_s), drafting(u"hospitality voice"_s),
          drafting(u"operator profile"_s)}},
        {u"shop"_s,
         {whatsapp(S::running), waiting(Glyph::shoppingBag, u"Pulling your till sales"_s, u"your POS"_s),
          glyph(S::running, Glyph::usersRound, u"Reading your customer list"_s),
          glyph(S::running, Glyph::swords, u"Researching the shops on your street"_s), drafting(u"family voice"_s),
          drafting(u"operator profile"_s)}},
        {u"saas"_s,
         {linkedinTeam(S::done), waiting(Glyph::chartLine, u"Pulling your pipeline"_s, u"your CRM"_s),
          waiting(Glyph::messageSquare, u"Pulling your deal-room threads"_s, u"your pipeline channels"_s),
          glyph(S::running, Glyph::usersRound, u"Reading your sales team's activity"_s),
          glyph(S::running, Glyph::trendingUp, u"Researching deal cycles in your market"_s), drafting(u"team voice"_s),
          drafting(u"operator profile"_s)}},
    };
    // Hands back the same object on each call. substepsFor() relies on this when it compares an
    // iterator from one call with cend() from another; with a return by value those would belong
    // to two different containers.
    return table;
}

// Keeps the substep list from being empty for an id the table lacks. The rows name no platform and
// no trade, so they fit a persona about which nothing is known.
const QList<Row> &fallbackRows()
{
    // Just the first row has its own wording for a repeat run; the second reads "Drafting your
    // profile" in both modes. Its status, glyph and text are what drafting(u"profile"_s) would
    // produce.
    static const QList<Row> rows = {fallbackPlaces(S::running),
                                    glyph(S::queued, Glyph::notebookPen, u"Drafting your profile"_s)};
    return rows;
}

// Holds finished Finding values rather than an intermediate type like Row, because their wording
// does not depend on the mode. That is why findingsFor() takes no reonboarding argument and can
// return the stored list itself.
const QHash<QString, QList<Finding>> &findingTable()
{
    // The keys match those of rowTable(), and the two tables have to be extended together: an id
    // added to one of them alone would get its own content from one lookup and the generic content
    // from the other. Each finding is three strings: a heading in capitals, a one-line summary and
    // a longer text. The lists hold nine to thirteen findings and begin with the same three
    // headings, from "WHO YOU ARE" to "YOUR POSITIONING TODAY"; after these the headings vary with
    // the persona, so code should not count on a fixed number or set.
    static const QHash<QString, QList<Finding>> table = {
        {labDefaultPersonaId(),
         {
             {u"WHO YOU ARE"_s, u"A founder building an AI chief of staff for operators"_s,
              u"You left an operations role to build the tool you wished you had. You are pre-product-market-fit and selling to other operators."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"An assistant that runs the weekly operating rhythm"_s,
              u"Your product drafts updates, chases owners and keeps the plan honest. Early design partners use it for their Monday reviews."_s},
             {u"YOUR POSITIONING TODAY"_s, u"Operator-first, not another chat window"_s,
              u"You pitch it as the chief of staff a ten-person team cannot hire yet. You avoid calling it a copilot."_s},
             {u"YOUR ARC"_s, u"From operator to founder in eighteen months"_s,
              u"You ran operations at two growth-stage companies, then started building nights and weekends before going full time."_s},
             {u"YOUR ASIDE COMMITMENTS"_s, u"Two advisory seats and a weekly founder circle"_s,
              u"You advise two small teams on operating cadence and host a founders' dinner every other Thursday."_s},
             {u"YOUR VOICE"_s, u"Direct, a little contrarian, numbers close at hand"_s,
              u"You write short paragraphs, open with the claim and back it with one figure. You rarely use exclamation marks."_s},
             {u"YOUR CONTENT SURFACE"_s, u"LinkedIn for depth, Twitter for quick takes"_s,
              u"Long posts on LinkedIn twice a week; short threads on Twitter when something in the news touches your market."_s},
             {u"HOW OTHERS SEE YOU"_s, u"The operator who says what others only think"_s,
              u"Replies call your posts useful and blunt. Other founders quote your lines about meeting debt."_s},
             {u"YOUR AUDIENCE"_s, u"Founders and heads of operations at small B2B teams"_s,
              u"Most people who engage run teams of five to fifty and are building their first real operating rhythm."_s},
             {u"YOUR RHYTHM"_s, u"Writes in the mornings, ships in the afternoons"_s,
              u"You post before nine, answer comments at lunch and keep evenings for customer calls."_s},
         }},
        {u"lifestyle-founder"_s,
         {
             {u"WHO YOU ARE"_s, u"The founder of a profitable clean-beauty brand"_s,
              u"You started with one face oil in your kitchen and now sell a small range to repeat customers across the country."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"A brand people buy again and recommend"_s,
              u"You care more about the second order than the first. Your range stays small on purpose."_s},
             {u"YOUR POSITIONING TODAY"_s, u"Honest ingredients, explained plainly"_s,
              u"You show what goes into every product and why, and you say so when something is not for everyone."_s},
             {u"YOUR COMPETITIVE LANDSCAPE"_s, u"A crowded shelf of younger brands with bigger budgets"_s,
              u"Three newer brands outspend you on ads; you win on reviews and on how long customers stay."_s},
             {u"YOUR ARC"_s, u"From a kitchen batch to a team of twelve"_s,
              u"Four years in, profitable for the last two, and now planning your first retail partnership."_s},
             {u"YOUR VOICE"_s, u"Warm, practical, a friend who knows skincare"_s,
              u"You talk to one customer at a time, answer questions in full sentences and never talk down."_s},
             {u"YOUR CONTENT SURFACE"_s, u"Instagram first, YouTube for the longer stories"_s,
              u"Reels and stories most days; a monthly YouTube video that walks through how a product is made."_s},
             {u"HOW OTHERS SEE YOU"_s, u"The brand that answers every message"_s,
              u"Customers mention your replies as often as your products. Creators describe you as easy to work with."_s},
             {u"YOUR AUDIENCE"_s, u"Women in their late twenties and thirties in large cities"_s,
              u"Most buyers discover you through a friend and come back within two months."_s},
             {u"YOUR RHYTHM"_s, u"Launch days are quiet, restock days are loud"_s,
              u"You plan content around restocks, and your busiest weeks follow a customer story that travels."_s},
         }},
        {u"established-leader"_s,
         {
             {u"WHO YOU ARE"_s, u"A two-term legislator who holds the industries portfolio"_s,
              u"You represent a mixed urban and rural seat and are known for steady delivery rather than headlines."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"A jobs record people can point to"_s,
              u"Your focus this term is two industrial parks and the training programmes around them."_s},
             {u"YOUR POSITIONING TODAY"_s, u"The minister who shows up and follows through"_s,
              u"You lean on visits, numbers and named projects rather than slogans."_s},
             {u"YOUR CONSTITUENCY"_s, u"A seat of three towns and forty villages"_s,
              u"Water, roads and jobs dominate what residents raise; farm prices matter most in the villages."_s},
             {u"YOUR POLITICAL LANDSCAPE"_s, u"A confident opposition with two rising voices"_s,
              u"Two younger opposition figures have grown fast online and often set the day's agenda."_s},
             {u"YOUR POLICY POSITIONS"_s, u"Industry-led growth with local hiring"_s,
              u"You back incentives tied to local hiring and skills centres near every new plant."_s},
             {u"YOUR ARC"_s, u"From ward councillor to cabinet in twelve years"_s,
              u"You won your first assembly race narrowly and the second comfortably after a term of visible work."_s},
             {u"YOUR ASIDE COMMITMENTS"_s, u"A trust for girls' schooling and a farmers' forum"_s,
              u"You chair an education trust and attend the district farmers' forum every quarter."_s},
             {u"YOUR VOICE"_s, u"Measured and statesmanlike, grounded in places"_s,
              u"You name villages and projects, thank people by role and avoid attacking opponents by name."_s},
             {u"YOUR CONTENT SURFACE"_s, u"Twitter for statements, Facebook for the constituency"_s,
              u"Official positions go out on Twitter; event photos and local updates on Facebook; long speeches on YouTube."_s},
             {u"HOW OTHERS WRITE ABOUT YOU"_s, u"Reliable, cautious, slow to react online"_s,
              u"Coverage credits your delivery but notes that you answer controversies a day late."_s},
             {u"YOUR AUDIENCE"_s, u"Constituents, party workers and local reporters"_s,
              u"Party workers share most of your posts; reporters follow you for portfolio announcements."_s},
             {u"YOUR RHYTHM"_s, u"Constituency on weekends, capital on weekdays"_s,
              u"Mondays to Thursdays in the capital, the rest in the seat, with a public hearing every Saturday."_s},
         }},
        {u"first-time-candidate"_s,
         {
             {u"WHO YOU ARE"_s, u"An independent candidate in your first municipal race"_s,
              u"You are a resident-association organiser standing for your ward without a party behind you."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"Name recognition, one street at a time"_s,
              u"Your campaign is door-to-door and built on fixing three visible problems in the ward."_s},
             {u"YOUR POSITIONING TODAY"_s, u"The neighbour who already fixes things"_s,
              u"You point to the drainage drive and the park clean-up you led before you ever ran."_s},
             {u"YOUR CONSTITUENCY"_s, u"A dense ward of apartment blocks and old lanes"_s,
              u"Flooding, parking and garbage pick-up come up in almost every conversation."_s},
             {u"YOUR POLITICAL LANDSCAPE"_s, u"Two party candidates and a crowded field"_s,
              u"The incumbent's party is strong in the lanes; the blocks have swung between parties."_s},
             {u"YOUR POLICY POSITIONS"_s, u"Drainage, footpaths and open ward budgets"_s,
              u"You promise to publish the ward's spending every month and to fix the two worst drains first."_s},
             {u"YOUR ARC"_s, u"From volunteer to candidate in three years"_s,
              u"You began with a residents' chat group, then ran the association, then decided to stand."_s},
             {u"YOUR VOICE"_s, u"Earnest, plain, first person"_s,
              u"You write like you talk at a doorstep: short, specific, thanking people by name of the street."_s},
             {u"YOUR CONTENT SURFACE"_s, u"LinkedIn for your story, chat groups for the ward"_s,
              u"Your longer posts explain why you are running; day-to-day updates go to residents' groups."_s},
             {u"HOW OTHERS SEE YOU"_s, u"Hard-working, still unknown beyond two blocks"_s,
              u"People who have met you trust you; most of the ward has not heard your name yet."_s},
             {u"YOUR AUDIENCE"_s, u"Residents, association members and local volunteers"_s,
              u"Your most engaged readers are the volunteers who already walk the ward with you."_s},
             {u"YOUR RHYTHM"_s, u"Doorsteps every evening, posts every morning"_s,
              u"You walk two lanes a night and post a short note about what you heard the next morning."_s},
         }},
        {u"creator-yt"_s,
         {
             {u"WHO YOU ARE"_s, u"A tech reviewer with a growing YouTube channel"_s,
              u"You review phones, laptops and AI tools with hands-on tests rather than data sheets."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"A channel that earns from trust, not hype"_s,
              u"You want viewers to buy on your word and come back for the next review."_s},
             {u"YOUR POSITIONING TODAY"_s, u"The reviewer who actually uses the thing for a month"_s,
              u"Your long-term reviews outperform launch-day videos and you say so."_s},
             {u"YOUR COLLABORATIONS"_s, u"A handful of joint videos with reviewers your size"_s,
              u"Your best-performing collaborations were comparison videos with two other mid-size channels."_s},
             {u"YOUR ARC"_s, u"From a hobby channel to full-time in three years"_s,
              u"You crossed your first hundred thousand subscribers last year and left your job soon after."_s},
             {u"YOUR VOICE"_s, u"Crisp, nerdy, aware of the audience's budget"_s,
              u"You explain trade-offs quickly, show the test and end with who should not buy it."_s},
             {u"YOUR CONTENT SURFACE"_s, u"YouTube for reviews, Twitter for first impressions"_s,
              u"Two long videos a week, a short most days and quick takes on Twitter during launch events."_s},
             {u"HOW OTHERS SEE YOU"_s, u"Fair, thorough, a little slow to publish"_s,
              u"Comments praise your tests and ask for faster uploads after launches."_s},
             {u"YOUR AUDIENCE"_s, u"Budget-minded buyers and working professionals"_s,
              u"Most viewers are deciding on a purchase in the next month and watch to the end."_s},
             {u"YOUR RHYTHM"_s, u"Test all week, film on Fridays, upload on Sundays"_s,
              u"Your retention is highest for Sunday uploads; launch weeks break the pattern."_s},
         }},
        {u"agency"_s,
         {
             {u"WHO YOU ARE"_s, u"A marketing agency serving fourteen clients"_s,
              u"You run lifecycle and social work for consumer brands with a team of twenty-two."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"An agency known for retention work"_s,
              u"You want to be the agency brands call when repeat purchases stall."_s},
             {u"YOUR POSITIONING TODAY"_s, u"Results-first lifecycle marketing"_s,
              u"You price part of your work on outcomes and report every client weekly."_s},
             {u"YOUR COMPETITIVE LANDSCAPE"_s, u"Larger networks above, freelancers below"_s,
              u"Networks win the big retainers; freelancers undercut you on single channels."_s},
             {u"YOUR ARC"_s, u"From two founders to fourteen clients in five years"_s,
              u"You grew on referrals and kept most of your first clients."_s},
             {u"YOUR CLIENT PORTFOLIO"_s, u"Beauty, food and apparel brands, mostly mid-size"_s,
              u"Four clients make up half the revenue; two renew this quarter."_s},
             {u"YOUR VOICE"_s, u"Operator-savvy, multi-brand, plain about numbers"_s,
              u"Your posts show the before and after of a campaign with the figures attached."_s},
             {u"YOUR CONTENT SURFACE"_s, u"LinkedIn for the agency, client channels for the work"_s,
              u"You publish case notes on LinkedIn; most of your writing lives on clients' accounts."_s},
             {u"HOW THE INDUSTRY SEES YOU"_s, u"Reliable on retention, quiet on awards"_s,
              u"Peers respect your results but you rarely enter or win creative awards."_s},
             {u"YOUR AUDIENCE"_s, u"Founders and marketing heads of consumer brands"_s,
              u"Prospects read your case notes before the first call."_s},
             {u"YOUR RHYTHM"_s, u"Client reviews on Mondays, pitches on Thursdays"_s,
              u"Weekly reports go out every Monday; new business meetings cluster late in the week."_s},
         }},
        {u"poultry"_s,
         {
             {u"WHO YOU ARE"_s, u"A broiler farm of six sheds"_s,
              u"You raise broilers in six sheds with a staff of eighteen and sell to two wholesalers."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"Steady margins through every season"_s,
              u"You want every batch to finish on weight with low mortality, whatever the feed price does."_s},
             {u"YOUR POSITIONING TODAY"_s, u"A clean, dependable supplier"_s,
              u"Wholesalers pick you for consistent birds and on-time delivery."_s},
             {u"YOUR REGIONAL MARKET"_s, u"Prices set weekly by a few large traders"_s,
              u"Your price moves with the regional wholesale rate, which swings most around festivals."_s},
             {u"YOUR ARC"_s, u"From two sheds to six in eight years"_s,
              u"You started with your family's land and added sheds as each batch paid back."_s},
             {u"YOUR OPERATIONS RHYTHM"_s, u"Six-week batches, staggered across sheds"_s,
              u"Two sheds are always at placement, two mid-cycle and two near harvest."_s},
             {u"YOUR SUPPLIERS"_s, u"One feed vendor, one chick hatchery, one vet"_s,
              u"Feed is most of your cost; you buy from one vendor on a monthly contract."_s},
             {u"YOUR CUSTOMERS"_s, u"Two wholesalers and a few local shops"_s,
              u"The larger wholesaler takes most birds; local shops buy at the weekend."_s},
             {u"WHAT DRIVES YOUR MARGINS"_s, u"Feed conversion and mortality"_s,
              u"Each point of mortality and each extra day to weight show up straight in the margin."_s},
             {u"WHAT YOU ARE PLANNING"_s, u"Two more sheds and sensor monitoring"_s,
              u"You want temperature and ammonia readings in every shed before you expand."_s},
         }},
        {u"restaurant"_s,
         {
             {u"WHO YOU ARE"_s, u"An independent café with forty seats"_s,
              u"You run a neighbourhood café known for breakfast and weekend brunch."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"A place regulars bring their friends to"_s,
              u"You want weekday lunch as busy as the weekend and a full house of familiar faces."_s},
             {u"YOUR POSITIONING TODAY"_s, u"Neighbourhood-warm, fresh and unhurried"_s,
              u"You bake in-house and let people stay as long as they like."_s},
             {u"YOUR LOCAL COMPETITION"_s, u"Two chains and a new bakery nearby"_s,
              u"A bakery opened two streets away this spring and shares your morning crowd."_s},
             {u"YOUR ARC"_s, u"Six years open, through one hard year"_s,
              u"You opened with a small menu, survived a difficult year and now have a steady base."_s},
             {u"YOUR CUSTOMERS"_s, u"Regulars from nearby offices and families at weekends"_s,
              u"Weekdays are office workers; weekends are families and groups of friends."_s},
             {u"YOUR OPERATING RHYTHM"_s, u"Early bakes, busy weekends, quiet Mondays"_s,
              u"Baking starts at five; Saturday and Sunday bring half of the week's takings."_s},
             {u"HOW PEOPLE REVIEW YOU"_s, u"Loved for the food, hurried on service"_s,
              u"Reviews praise the bakes and mention slow service at weekend peaks."_s},
             {u"WHAT DRIVES YOUR LOVE"_s, u"The bakes and the staff who remember names"_s,
              u"Reviewers name your staff and your cinnamon buns more than anything else."_s},
             {u"WHAT DRIVES YOUR FRICTION"_s, u"Weekend waits and a short table turn"_s,
              u"Most low ratings come from Saturday waits longer than twenty minutes."_s},
         }},
        {u"shop"_s,
         {
             {u"WHO YOU ARE"_s, u"A family clothing shop opening its second store"_s,
              u"Your family has run the shop for two generations and is opening a second location."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"Two stores with one loyal customer base"_s,
              u"You want regulars of the first store to find their way to the second."_s},
             {u"YOUR POSITIONING TODAY"_s, u"Family-run, welcoming, fair prices"_s,
              u"Customers come for the service and the festival collections."_s},
             {u"YOUR LOCAL COMPETITION"_s, u"A mall brand and two newer boutiques"_s,
              u"The mall draws the young crowd; the boutiques compete on design."_s},
             {u"YOUR ARC"_s, u"Thirty years on the same street"_s,
              u"Your parents started with one counter; you took over and modernised the store."_s},
             {u"YOUR CUSTOMERS"_s, u"Families buying for festivals and weddings"_s,
              u"Most sales come from repeat families, many of whom message you on WhatsApp."_s},
             {u"YOUR OPERATING RHYTHM"_s, u"Quiet weekdays, packed festival weeks"_s,
              u"Festival and wedding seasons bring most of the year's revenue."_s},
             {u"WHAT DRIVES YOUR REVENUE"_s, u"Seasonal collections and repeat families"_s,
              u"A strong festival collection and a good message to regulars carry the season."_s},
             {u"WHAT YOU ARE PLANNING"_s, u"A second store across the city"_s,
              u"The new store opens in three months and needs its own regulars."_s},
         }},
        {u"saas"_s,
         {
             {u"WHO YOU ARE"_s, u"The sales team of a B2B SaaS company"_s,
              u"Your VP of sales leads twelve account executives selling to mid-market companies."_s},
             {u"WHAT YOU ARE BUILDING"_s, u"A predictable pipeline and an honest forecast"_s,
              u"You want fewer surprises at quarter end and deals that close when they say they will."_s},
             {u"YOUR POSITIONING TODAY"_s, u"Enterprise-grade, priced for the mid-market"_s,
              u"You win on depth of product and lose on long security reviews."_s},
             {u"YOUR MARKET LANDSCAPE"_s, u"Two larger rivals and many point tools"_s,
              u"The large rivals win on brand; point tools win on price in small deals."_s},
             {u"YOUR ARC"_s, u"From founder-led sales to a full team"_s,
              u"Sales moved from the founders to a dedicated team two years ago."_s},
             {u"YOUR PIPELINE"_s, u"Healthy at the top, slow in the middle"_s,
              u"Deals stall most often between the demo and the security review."_s},
             {u"YOUR TEAM"_s, u"Twelve account executives across two time zones"_s,
              u"Half the team sells in the US, half from India, with a shared weekly forecast."_s},
             {u"YOUR OPERATING RHYTHM"_s, u"Weekly forecast calls and a monthly pipeline review"_s,
              u"Forecasts are due on Mondays and reviewed by the VP on Tuesdays."_s},
             {u"WHAT DRIVES YOUR HEALTH"_s, u"Time in stage and next steps on the calendar"_s,
              u"Deals with a dated next step close twice as often as those without."_s},
             {u"HOW THE INDUSTRY SEES YOU"_s, u"Solid product, quiet brand"_s,
              u"Buyers rate the product well; few have heard of you before the first demo."_s},
         }},
    };
    // The reference stays valid after the call because the table is static and const.
    // findingsFor() passes references to the lists inside it on to its callers, so the table must
    // not become a local copy or be changed later.
    return table;
}

} // namespace

// Returns a new list by value, since the label in each Substep depends on the mode and so cannot
// be stored ready-made. A caller may change its copy without touching the table. Calling it twice
// with the same arguments gives equal lists: the statuses are constants from the table and do not
// advance between calls.
QList<Substep> substepsFor(const QString &personaId, bool reonboarding)
{
    // Looks for an exact, case-sensitive match and uses constFind(), so an unknown id is reported
    // as the end iterator and no empty entry is added for it.
    const auto found = rowTable().constFind(personaId);
    // Tests for the end iterator before dereferencing, as reading through it would be undefined.
    // Both branches are const lists that live in statics, so the reference binds to one of them
    // without a copy. An unknown id gets the two generic rows and not those of the default
    // persona, which would claim to read accounts the persona may not have.
    const QList<Row> &rows = found != rowTable().cend() ? *found : fallbackRows();
    QList<Substep> out;
    // Each row yields exactly one substep, so the final size is known and the list need not grow
    // while the loop fills it.
    out.reserve(rows.size());
    for (const Row &row : rows) {
        // The && binds tighter than the ?:, so the repeat label is used only if the mode asks for
        // it and the row has one. For the row of twitter() a repeat run gives "Refreshing your
        // Twitter activity" and a first run "Reading your Twitter posts". For "Researching your
        // ward", built by glyph(), the repeat label is empty, so both modes give that same text.
        const QString label = reonboarding && !row.reonboarding.isEmpty() ? row.reonboarding : row.fresh;
        // The order follows Substep and not Row: the chosen label goes first, then the status. The
        // provider and the note are both optional strings, so swapping them would compile and put
        // a sentence where a key such as "linkedin" belongs. Empty optionals are copied as empty,
        // which keeps a glyph row free of a provider and a provider row free of an icon.
        out.append({label, row.status, row.provider, row.icon, row.note});
    }
    return out;
}

// Gives access to the stored list without a copy, unlike substepsFor(), which has to build one.
// The result is const and shared by all callers that ask for the same id; one that wants to edit
// findings has to copy the list first.
const QList<Finding> &findingsFor(const QString &personaId)
{
    // Static because the function returns a reference to it: an ordinary local would be destroyed
    // on return and leave the caller with a dangling reference. It holds one finding, so the
    // result is never empty, and it uses the heading "WHO YOU ARE" that also opens the persona
    // lists. Its text speaks of research that has not finished, which fits an id without findings
    // of its own.
    static const QList<Finding> fallback = {
        {u"WHO YOU ARE"_s, u"I'm still getting to know you"_s,
         u"Once research finishes I will write a few short notes here so you can see exactly what I learned. Edit any that look off."_s}};
    // This lookup is separate from the one in substepsFor(), so each function falls back on its
    // own: nothing here checks whether the id also has rows in rowTable().
    const auto found = findingTable().constFind(personaId);
    // Both operands are const lists of the same type, so the expression refers to one of them
    // directly. If either were a temporary, the result would be one too, and the returned
    // reference would not survive the call. For "agency" it is the list of eleven findings in the
    // table, and for an unknown id the single one above.
    return found != findingTable().cend() ? *found : fallback;
}

} // namespace solmek::lab_research
