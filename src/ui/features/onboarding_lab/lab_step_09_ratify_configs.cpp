/*
 * Serves the ratify screen's content from a table of persona configurations that is built once and
 * then only read. ratifyConfigFor() is the way in: its first call runs buildConfigs(), which fills
 * a hash keyed by persona id, and later calls only look the id up and return a copy. The small
 * helpers above the table turn compact UTF-8 literals into the structs of the header: a pipe
 * separates list entries and, for accounts, a colon can override the platform key. An id that is
 * not in the table gets a short generic plan with empty lists, so a caller receives a usable
 * config for every id.
 */
#include "features/onboarding_lab/lab_step_09_ratify.h"

#include <QHash>

namespace solmek {

namespace {

// "key:Name|key:Name" or, with a default key, "Name|Name"; a "key:" prefix names another key.
QList<RatifyAccount> accounts(const char *defaultKey, const char *names)
{
    // Entries keep the order of the literal and duplicates are not removed, so the literal alone
    // decides the order of the chips. Names are not trimmed either: a blank next to a pipe becomes
    // part of the name.
    QList<RatifyAccount> out;
    // split() keeps empty parts, so a trailing or doubled pipe yields an account with an empty
    // name, and an empty literal yields one such account rather than an empty list. Long lists are
    // written as adjacent literals that the compiler joins, so a pipe must stand at each seam;
    // without it the last name of one row and the first of the next merge into one account.
    for (const QString &entry : QString::fromUtf8(names).split(u'|')) {
        // Only the first colon counts: anything after it, further colons and spaces included,
        // belongs to the name. indexOf() gives -1 when there is no colon, which the test below
        // treats like a plain name.
        const qsizetype colon = entry.indexOf(u':');
        // The text before the colon is taken as a key only if it is non-empty and free of spaces.
        // "youtube:Lumen & Leaf" becomes platform "youtube" with the name "Lumen & Leaf", while
        // "Ward 14: News" would stay whole under the default key, because "Ward 14" contains a
        // space. A one-word name with a colon would be split, its first word becoming the
        // platform, since the key is not checked against a list of known ones.
        if (colon > 0 && !entry.left(colon).contains(u' '))
            out << RatifyAccount{entry.left(colon), entry.mid(colon + 1)};
        else
            out << RatifyAccount{QString::fromUtf8(defaultKey), entry};
    }
    return out;
}

// Builds a group whose entries share one platform key unless they carry their own prefix. The note
// is a plain char pointer here, so groups whose note is an already composed QString, such as the
// result of xNote(), are written as braced RatifyAccountGroup values instead.
RatifyAccountGroup group(const char *label, const char *key, const char *names, const char *note = nullptr)
{
    // The initialiser is positional and follows the struct's order: label, accounts, note. The
    // note starts out as nullopt, so a group made without one differs from a group with an empty
    // text.
    RatifyAccountGroup g{QString::fromUtf8(label), accounts(key, names), std::nullopt};
    // The test is for a null pointer, not for empty text: passing "" would set the optional to an
    // empty string, and code that checks has_value() would then see a note. The check also keeps a
    // null pointer from becoming a present but null QString.
    if (note)
        g.note = QString::fromUtf8(note);
    return g;
}

// Builds a topic group from a pipe-separated list. Unlike accounts(), it gives the colon no
// meaning, so a topic may contain one. The kind is stored as given and not checked, so a misspelt
// kind would compile and travel on to whoever reads the config; it has to be one of the three
// strings listed at the struct.
RatifyTopicGroup topics(const char *label, const char *kind, const char *list)
{
    // The parameters run label, kind, list, but the struct is label, topics, kind, so the last two
    // change places here. "Assistant suites|Workflow bots|EA agencies" gives three topics in that
    // order; as with the accounts, an empty part between pipes is kept as an empty topic.
    return {QString::fromUtf8(label), QString::fromUtf8(list).split(u'|'), QString::fromUtf8(kind)};
}

// Turns rows of two literals, the moment first and the action second, into RatifyAction values.
// Taking an initializer_list lets the table write its rows as nested braces with any number of
// rows; the table uses four or five.
QList<RatifyAction> actions(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    QList<RatifyAction> out;
    // The row order is kept, nothing is sorted by time or frequency, so the literals must already
    // be in the order wanted. The binding refers to pairs of pointers into string literals, and
    // fromUtf8() copies the text, so the result does not depend on the rows after the call.
    for (const auto &[when, what] : rows)
        out << RatifyAction{QString::fromUtf8(when), QString::fromUtf8(what)};
    return out;
}

// Makes the pair of reports that a persona with reports gets, always the dossier first and the
// audit second. Both arguments are cadence texts, so swapping them compiles and merely exchanges
// the two cadences. A persona without reports does not call this but passes an empty list.
QList<RatifyReport> reports(const char *dossier, const char *audit)
{
    // The cadence is free text stored as it stands, which is why values such as "Per client ·
    // weekly" fit beside a plain "Weekly". Title, glyph and description are not stored here; they
    // depend on the kind alone and come from Step8RatifyContent::reportMeta().
    return {{RatifyReportKind::mentionsDossier, QString::fromUtf8(dossier)},
            {RatifyReportKind::smAudit, QString::fromUtf8(audit)}};
}

// Wraps the persona's own words in a fixed opening and a fixed closing sentence. The middle
// continues the sentence after the dash, so it has to start in lower case and end with its own
// full stop; the closing part brings only a leading space.
QString intro(const char *middle)
{
    // The dash and other non-ASCII characters in this table need care with encoding:
    // QStringLiteral stores them as UTF-16 at compile time, while text arriving as a char pointer
    // must go through fromUtf8(). Reading it as Latin-1 would garble names and labels with accents
    // or middle dots.
    return QStringLiteral("Here's what I'd put in motion — ") + QString::fromUtf8(middle) +
           QStringLiteral(" Tap anything to change, or lock it in below.");
}

// Composes the note under an X watch group. The filter follows the words "live and", so it must
// begin with a participle such as "filtered to" and close with a full stop, because the last
// sentence is appended after a single space.
QString xNote(const char *filter)
{
    return QStringLiteral("Trends are surfaced live and ") + QString::fromUtf8(filter) +
           QStringLiteral(" Never the full timeline.");
}

// These two labels are shared by the personas whose topics are about a market. The leader, the
// candidate and the farm write their own labels instead, so a change here does not reach them.
// They are plain char pointers because topics() does the conversion to QString.
const char *const kCategory = "CATEGORY · OWN THE CONVERSATION";
const char *const kCompetitors = "COMPETITOR WATCH";

// Builds the whole table, ten inserts with one RatifyConfig each. The fields are given by position
// in the struct's order: tag, title, subtitle, intro, account groups, why accounts, topic groups,
// why topics, cadence, actions, reports, why. Several neighbours are strings, so swapping two of
// them, for example why topics and cadence, still compiles and shows the wrong text. Adding or
// moving a field in the struct means going through every entry here.
QHash<QString, RatifyConfig> buildConfigs()
{
    // insert() replaces the value of a key that is already present, without a warning, so each
    // persona id must appear once; with a repeated id the later entry would win. The order of the
    // inserts has no other effect, as a hash is not iterated in insertion order.
    QHash<QString, RatifyConfig> c;
    // The text is composed before the insert and then stands as the third member, the note, of the
    // founder's X watch group. The other personas with such a group call xNote() in place.
    const QString founderX =
        xNote("filtered to your pre-PMF B2B and AI-operator world — whatever is moving on X that could shift "
              "your goals today.");

    // The only entry whose key comes from a function instead of a literal, so it follows the
    // default persona if that id changes. That id must differ from the literal ids below, or the
    // later insert would replace this plan and the default persona would show another one's
    // content.
    c.insert(labDefaultPersonaId(),
             RatifyConfig{
                 QStringLiteral("FOUNDER"),
                 QStringLiteral("Building voice + finding the right operators"),
                 QStringLiteral("A plan for the first ninety days of building in public"),
                 intro("a steady voice on LinkedIn and X, and a short list of operators worth knowing."),
                 {group("YOUR ACCOUNTS", "linkedin", "Arjun Mehta|twitter:@arjunbuilds"),
                  {QStringLiteral("X (TWITTER) · WATCH"),
                   accounts("twitter", "Ops Weekly|The Lean Operator|Nadia Rowe|Chief of Staff Club|Ravi Anand|"
                                       "Agent Builders|Quiet Founders|Mira Castell|Tooling Notes|Ben Okoro"),
                   founderX},
                  group("LINKEDIN · WATCH", "linkedin",
                        "Helena Brandt|Operator Guild|Samir Qureshi|Ops Leaders Forum|Julia Ferreira|"
                        "Scale Stage|Tomás Ortega|Remote COO Circle|Priya Das|B2B Builders Room"),
                  group("YOUTUBE · WATCH", "youtube",
                        "Founder Hours|Systems Talk|The Ops Desk|Build Log Weekly|Agent Lab|Quiet Scale")},
                 QStringLiteral("Your own two accounts carry your voice; the watched ones are where operators "
                                "already gather."),
                 {topics(kCategory, "keyword", "AI chief of staff|operator tooling|founder productivity|agentic work"),
                  topics("BUYING-INTENT · PAIN-POINTS", "keyword-intent",
                         "too many tools|drowning in follow-ups|hiring an EA|weekly reporting pain|missed handoffs|"
                         "ops debt"),
                  topics(kCompetitors, "keyword-competitor", "Assistant suites|Workflow bots|EA agencies")},
                 QStringLiteral("These are the phrases buyers use before they know a product like yours exists."),
                 QStringLiteral("I'll check X and LinkedIn every morning, and look again whenever a thread about "
                                "operator tooling starts to move."),
                 actions({{"DAILY · 7 AM", "I send you three posts worth a thoughtful reply, with a draft for each."},
                          {"WHEN A THREAD SURFACES", "I flag it within the hour and suggest an angle in your voice."},
                          {"TWICE A WEEK", "I draft one original post from what your audience asked that week."},
                          {"WEEKLY · FRIDAY", "I summarise who engaged, who is worth a direct message, and why."}}),
                 reports("Weekly", "Monthly"),
                 QStringLiteral("Pre-PMF founders win on proximity: showing up in the right threads every day builds "
                                "the trust that later turns into design partners."),
             });

    // The subtitle is nullopt here, as it is for every entry without one; it still has to be
    // written because the fields after it are positional. The first group has "instagram" as its
    // default key and overrides it for one chip, so a single group can mix platforms: its two
    // accounts end up as "instagram" and "youtube".
    c.insert(
        QStringLiteral("lifestyle-founder"),
        RatifyConfig{
            QStringLiteral("D2C"),
            QStringLiteral("Reading customer signal + building the influencer ring"),
            std::nullopt,
            intro("listening to what customers say after they buy, and finding the creators they trust."),
            {group("YOUR ACCOUNTS", "instagram", "@lumenandleaf|youtube:Lumen & Leaf"),
             group("INSTAGRAM · WATCH", "instagram",
                   "@glowwithtara|@cleanshelf|@skinbynoor|@thesoftroutine|@barefacedsunday|@minimalmira|"
                   "@dewdaily|@greenbeautyjo|@calmskinclub|@rootedglow|@slowmorningskin|@purepantry"),
             group("YOUTUBE · WATCH", "youtube",
                   "Skin Honest|The Ingredient Desk|Calm Routine|Shelfie Reviews|Glow Lab|Sunday Reset"),
             group("BUSINESS APPS", "business-app", "Storefront orders (FDE setup)|Review inbox (FDE)")},
            QStringLiteral("Your buyers live on Instagram; the watched creators are the ones they quote."),
            {topics(kCategory, "keyword", "clean skincare|barrier repair|fragrance-free|refillable beauty"),
             topics("BUYING-INTENT · PAIN-POINTS", "keyword-intent",
                    "sensitive skin help|breakouts after switching|best gentle cleanser|refill worth it|"
                    "shipping delays|travel-size options"),
             topics(kCompetitors, "keyword-competitor", "Drugstore minimalists|Luxury clean brands|Indie refills")},
            QStringLiteral("These are the words people use right before they choose a new routine."),
            QStringLiteral("I'll read comments and mentions every few hours and send you one digest a day."),
            actions({{"EVERY 4 HOURS", "I gather new comments and tag the ones that need your reply."},
                     {"DAILY · 8 AM", "I send you the day's customer signal in five lines."},
                     {"WHEN A NEW INFLUENCER MENTIONS YOU", "I draft a warm thank-you and a gifting note."},
                     {"WEEKLY · MONDAY", "I list the creators worth inviting into your ring this week."}}),
            reports("Weekly", "Monthly"),
            QStringLiteral("Repeat buyers follow people, not ads: listening closely and thanking the right "
                           "creators compounds faster than spend."),
        });

    // The first group covers three platforms: the entry without a prefix takes the default
    // "twitter", the next two name "facebook" and "youtube" themselves. The topic labels are
    // worded for politics, yet the kinds stay "keyword", "keyword-intent" and
    // "keyword-competitor", so opposition topics carry the same kind as competitors do elsewhere.
    c.insert(
        QStringLiteral("established-leader"),
        RatifyConfig{
            QStringLiteral("LEADER"),
            QStringLiteral("Tracking the narratives that move your portfolio + constituency"),
            QStringLiteral("Portfolio first, constituency always"),
            intro("a close watch on what is said about your portfolio, and early word from your wards."),
            {group("YOUR ACCOUNTS", "twitter",
                   "@RajeshKulkarniMLA|facebook:Rajesh Kulkarni Official|youtube:RajeshKulkarniLive"),
             {QStringLiteral("X (TWITTER) · WATCH"),
              accounts("twitter", "State Desk|Policy Watch Weekly|Industry Voice|Ward Reporter|Civic Ledger|"
                                  "Assembly Notes|Growth Corridor|Factory Floor News|Youth Jobs Forum|"
                                  "Opposition Spokes|Budget Brief|Metro Beat|Rural Pulse|Export Desk"),
              xNote("filtered to your portfolio and your constituency — the shifts that could reach your desk "
                    "today.")},
             group("YOUTUBE · WATCH", "youtube",
                   "Assembly Live|Policy Explained|State Debates|Civic Hour|Industry Talks|Ground Report|"
                   "Town Hall Replays|Debate Cuts|News Nightly|Jobs Corner|Budget Decoded|Voices of the Ward"),
             group("FACEBOOK · WATCH", "facebook",
                   "Ward 3 Residents|Industrial Estate Owners|Market Traders Group|Parents Forum|Civic Volunteers|"
                   "Youth Skills Circle|Farmers Network|Senior Citizens Hub|Local Businesses|Transit Users"),
             group("NEWS FEEDS", "news",
                   "State Daily|The Morning Ledger|Industry Times|Civic Chronicle|Regional Herald|Evening Post|"
                   "Business Line Today|Policy Review|City Gazette|Rural Observer|Market Wire|Labour Weekly|"
                   "The Assembly Reporter")},
            QStringLiteral("Your own channels carry your record; the watched ones shape how it is read."),
            {topics("CATEGORY · PORTFOLIO + CONSTITUENCY", "keyword",
                    "industrial policy|new jobs in the district|ward infrastructure|investment summit"),
             topics("CONSTITUENT PAIN · ENGAGEMENT OPENINGS", "keyword-intent",
                    "power cuts|road repairs|factory closures|water supply|permit delays|youth unemployment"),
             topics("OPPOSITION WATCH", "keyword-competitor", "Opposition statements|Rival rallies|Counter-claims")},
            QStringLiteral("These are the issues that travel from a street corner to the assembly floor."),
            QStringLiteral("I'll watch continuously and brief you every morning, with a weekly review."),
            actions({{"NEAR REAL-TIME", "I alert you when a story about your portfolio starts to spread."},
                     {"DAILY · 7 AM", "I brief you on overnight coverage and constituent complaints."},
                     {"WEEKLY · FRIDAY", "I summarise the week's narratives and where they are heading."},
                     {"WHEN OPPOSITION POSTS", "I note the claim and draft a factual response for review."},
                     {"WHEN A PORTFOLIO NARRATIVE TRENDS", "I suggest a short statement and who should carry it."}}),
            reports("Weekly", "Monthly"),
            QStringLiteral("Narratives harden within hours; being early with facts keeps the record yours."),
        });

    // The dossier cadence is a whole phrase, "Monthly — moves to weekly near election", so code
    // that reads the field cannot count on a single word. The first group has one name and no
    // pipe, which accounts() turns into a list of exactly one account.
    c.insert(QStringLiteral("first-time-candidate"),
             RatifyConfig{
                 QStringLiteral("CAMPAIGN"),
                 QStringLiteral("Building a presence + listening to your constituency"),
                 std::nullopt,
                 intro("a presence voters recognise, and an ear on the issues they raise."),
                 {group("YOUR ACCOUNTS", "linkedin", "Priya Nair"),
                  {QStringLiteral("X (TWITTER) · WATCH"),
                   accounts("twitter", "Ward 14 Watch|City Council Notes|Civic Tech Circle|Local Reporter Desk|"
                                       "Clean Streets Drive|Transit Riders|Young Voters Forum|Housing Now|"
                                       "Budget Tracker|Neighbourhood Voices"),
                   xNote("filtered to your ward and the civic issues you campaign on — what could change a "
                         "voter's mind today.")},
                  group("LINKEDIN · WATCH", "linkedin",
                        "Civic Leaders Network|Urban Planners Group|Local Business Owners|Teachers Forum|"
                        "Health Workers Circle|Startup Founders City|Volunteer Corps|Resident Associations|"
                        "Public Policy Students|Retired Officers Club"),
                  group("NEWS FEEDS", "news",
                        "City Gazette|Ward Weekly|Metro Morning|Civic Chronicle|The Local Ledger|Evening Post|"
                        "Community Radio Notes|Municipal Watch|Neighbourhood News|Election Desk")},
                 QStringLiteral("You have one channel of your own; the rest is where your ward already talks."),
                 {topics("CATEGORY · CIVIC ACCOUNTABILITY", "keyword",
                         "open budgets|ward accountability|public works tracking|clean governance"),
                  topics("CONSTITUENT PAIN · ENGAGEMENT OPENINGS", "keyword-intent",
                         "potholes|garbage pickup|street lights|water logging|bus routes|park upkeep"),
                  topics("OPPONENT WATCH", "keyword-competitor", "Incumbent claims|Party posters|Rival meetings")},
                 QStringLiteral("These are the complaints voters voice before they decide whom to trust."),
                 QStringLiteral("I'll check every morning and flag civic issues as soon as they trend."),
                 actions({{"DAILY · 8 AM", "I list the ward issues raised overnight and who raised them."},
                          {"WHEN A CIVIC ISSUE TRENDS", "I draft a short, concrete post on what you would do."},
                          {"TWICE A WEEK", "I suggest one street visit worth sharing, and the people to meet."},
                          {"WEEKLY · SUNDAY", "I review what landed with voters and what fell flat."}}),
                 reports("Monthly — moves to weekly near election", "Monthly"),
                 QStringLiteral("First-time candidates win on recognition and listening: showing up where the "
                                "complaints are builds both."),
             });

    // Both reports have the cadence "Monthly"; they remain two separate entries told apart by
    // their kind, so the cadence cannot serve to identify a report. The cadence field further up
    // is a different thing: a sentence about how often the sources are checked.
    c.insert(QStringLiteral("creator-yt"),
             RatifyConfig{
                 QStringLiteral("CREATOR"),
                 QStringLiteral("Driving the audience compound + landing the next tier of growth"),
                 std::nullopt,
                 intro("finding the next videos your audience wants, and the sponsors who fit."),
                 {group("YOUR ACCOUNTS", "youtube", "@TechWithLeo|twitter:@techwithleo"),
                  group("YOUTUBE · WATCH", "youtube",
                        "Gadget Bench|Honest Unboxing|Pixel Review Lab|Laptop Lounge|Budget Tech Picks|Desk Setup Co|"
                        "Mobile Minute|Chip Talk|Review Roundup|Creator Gear|Battery Test Lab|Next Phone Show"),
                  {QStringLiteral("X (TWITTER) · WATCH"),
                   accounts("twitter", "Launch Leaks|Spec Sheet|Tech Deals Daily|Benchmark Board|Gadget Gossip|"
                                       "Device Desk|Review Circle|Early Access|Teardown Notes|Price Watch"),
                   xNote("filtered to launches, leaks and deals in your niche — what could become tomorrow's "
                         "video.")}},
                 QStringLiteral("Your two channels carry the work; the watched ones show where the audience moves."),
                 {topics(kCategory, "keyword", "honest reviews|budget phones|laptop buying guide|AI gadgets"),
                  topics("BUYING-INTENT · PURCHASE-DECISION MOMENTS", "keyword-intent",
                         "which phone to buy|is it worth upgrading|best laptop under budget|battery life test|"
                         "camera comparison|return or keep"),
                  topics(kCompetitors, "keyword-competitor", "Big review channels|Deal aggregators|Shorts reviewers")},
                 QStringLiteral("These are the questions viewers type right before they watch a review."),
                 QStringLiteral("I'll check hourly around launches and once a day otherwise."),
                 actions({{"HOURLY", "I watch for launches and leaks and flag the ones worth a fast video."},
                          {"DAILY · 9 AM", "I send the comment questions most worth answering on camera."},
                          {"WHEN AN AI-TOOLING THREAD SURFACES", "I suggest a take and a title in your style."},
                          {"TWICE A WEEK", "I draft two video ideas with hooks and thumbnails to test."},
                          {"WEEKLY · SUNDAY", "I list sponsor fits and the brands already talking about you."}}),
                 reports("Monthly", "Monthly"),
                 QStringLiteral("Audiences compound on timing and trust: fast, honest answers to real questions grow "
                                "both."),
             });

    // The number in "CLIENT ACCOUNTS · 14" is part of the label and is not derived from the list,
    // which holds five entries; changing the names leaves it as it is. In that group the default
    // key is "unsupported", and the two entries prefixed with "instagram:" escape it, so three of
    // the five keep the default. Suffixes such as "(FDE setup)" are ordinary text here and remain
    // in the name.
    c.insert(
        QStringLiteral("agency"),
        RatifyConfig{
            QStringLiteral("AGENCY"),
            QStringLiteral("Daily per-client signal rollup + pitch-ready opportunities"),
            QStringLiteral("Fourteen clients, one morning view"),
            intro("one daily view across every client, and the openings worth a pitch."),
            {group("YOUR ACCOUNT", "linkedin", "Northbeam Media"),
             group("CLIENT ACCOUNTS · 14", "unsupported",
                   "Harbor Coffee (FDE setup)|Fable Shoes (FDE setup)|instagram:Orbit Fitness|"
                   "instagram:Little Sprout Toys|Cedar Home (FDE)"),
             group("INSTAGRAM · WATCH", "instagram",
                   "@brandbuzzdaily|@adsthatwork|@dtcgrowthnotes|@reelsformula|@creativecuts|@launchweek|"
                   "@ugcstudio|@socialsignal|@trendboard|@campaignclub"),
             group("LINKEDIN · WATCH", "linkedin",
                   "CMO Roundtable|Growth Marketers Hub|Brand Leaders|Retail Marketing Forum|DTC Founders|"
                   "Agency Owners Circle"),
             group("NEWS FEEDS", "news", "Ad Weekly|Brand Journal|Retail Today|Marketing Wire|Commerce Desk"),
             group("BUSINESS APPS", "business-app", "Client CRM (FDE setup)|Reporting suite (FDE)")},
            QStringLiteral("Your clients' accounts come first; the watched ones show what their buyers see."),
            {topics(kCategory, "keyword", "performance creative|UGC ads|retention marketing|brand storytelling"),
             topics("BUYING-INTENT · LEAD-GEN OPENINGS", "keyword-intent",
                    "looking for an agency|our ads stopped working|need a rebrand|launching next quarter|"
                    "hiring a CMO|budget for influencers"),
             topics(kCompetitors, "keyword-competitor", "Boutique agencies|Freelance collectives|In-house studios")},
            QStringLiteral("These are the signals a brand gives before it changes agencies."),
            QStringLiteral("I'll check several times a day and roll everything up each morning."),
            actions({{"SEVERAL TIMES DAILY", "I scan each client's channels and flag anything slipping."},
                     {"DAILY · 7 AM", "I send one rollup: a line per client, red first."},
                     {"WHEN A TREND HITS", "I tell you which clients it fits and draft the idea."},
                     {"WHEN AN OPPORTUNITY SURFACES", "I draft a pitch note with the proof you already have."},
                     {"WEEKLY · FRIDAY", "I list clients at risk and the win-back moves for each."}}),
            reports("Per client · weekly", "Per client · monthly"),
            QStringLiteral("Agencies keep clients by seeing problems first; one morning view makes that a habit."),
        });

    // This plan has two topic groups and no reports, so readers of a config must not assume three
    // groups or two reports. The empty braces before the last text are the reports: they keep the
    // position, and the text after them lands in the final field, why.
    c.insert(QStringLiteral("poultry"),
             RatifyConfig{
                 QStringLiteral("FARM"),
                 QStringLiteral("Watching shed conditions, feed economics + supplier signal"),
                 std::nullopt,
                 intro("a close eye on every shed, the price of feed, and what buyers are paying."),
                 {group("YOUR CHANNEL", "whatsapp", "Green Valley orders"),
                  group("SENSORS + VENDORS", "unsupported", "Shed sensors (FDE setup)|Feed vendor portal (FDE setup)"),
                  group("BUSINESS APPS", "business-app", "Farm ledger (FDE)|Flock records (FDE)|Dispatch sheet (FDE)"),
                  group("WHATSAPP GROUPS · WATCH", "whatsapp",
                        "District Poultry Growers|Feed Traders Circle|Broiler Rates Today|Vet Helpline Group|"
                        "Hatchery Updates")},
                 QStringLiteral("Your sheds and vendors tell me the costs; the groups tell me the market."),
                 {topics("OPERATIONAL VARIABLES", "keyword",
                         "shed temperature|daily mortality|feed conversion|water intake|bird weight"),
                  topics("SUPPLY + MARKET SIGNAL", "keyword-intent",
                         "maize price|soya meal rate|broiler farm-gate rate|chick supply|processor demand")},
                 QStringLiteral("These are the numbers that decide a cycle's margin."),
                 QStringLiteral("I'll read the sensors hourly and the market every few hours."),
                 actions({{"HOURLY", "I check every shed's readings and flag anything outside its range."},
                          {"EVERY 4 HOURS", "I read the rate groups and note price moves."},
                          {"DAILY · 6 AM", "I send a one-screen summary of sheds, feed and rates."},
                          {"WEEKLY · SUNDAY", "I compare the week's margin with the last cycle."},
                          {"WHEN A METRIC GOES RED", "I alert you at once with what changed and what to check."}}),
                 {},
                 QStringLiteral("Margins move on small daily changes; catching them early saves the cycle."),
             });

    // The accented letters in the tag, the labels and the topics take both routes to QString,
    // QStringLiteral for the tag and fromUtf8() for the lists. The review sources and the business
    // apps differ in their platform key, "unsupported" against "business-app", although their
    // names are written in the same style.
    c.insert(QStringLiteral("restaurant"),
             RatifyConfig{
                 QStringLiteral("CAFÉ"),
                 QStringLiteral("Reading reviews, mentions + footfall signal"),
                 std::nullopt,
                 intro("every review read, every mention noticed, and a feel for what brings people in."),
                 {group("YOUR ACCOUNTS", "instagram", "@copperkettlecafe"),
                  group("INSTAGRAM · WATCH", "instagram",
                        "@citybrunchclub|@eatlocalnow|@coffeecrawlers|@weekendtables|@foodiefinds|@latteartdaily|"
                        "@neighbourhoodeats|@bakerylove|@cafehopper|@plateandpour"),
                  group("REVIEW SOURCES", "unsupported", "Maps reviews (FDE)|Dining guide (FDE)|Delivery app (FDE)"),
                  group("BUSINESS APPS", "business-app", "Till system (FDE)|Bookings (FDE)|Staff rota (FDE)")},
                 QStringLiteral("Your own account shows the food; the watched ones decide where people go."),
                 {topics(kCategory, "keyword", "all-day brunch|specialty coffee|neighbourhood café|fresh bakes"),
                  topics("BUYING-INTENT · VISIT MOMENTS", "keyword-intent",
                         "brunch near me|quiet café to work|best croissant|dog-friendly café|weekend breakfast|"
                         "birthday table"),
                  topics(kCompetitors, "keyword-competitor", "New cafés nearby|Chain coffee shops|Bakery counters")},
                 QStringLiteral("These are the searches that end with someone walking through your door."),
                 QStringLiteral("I'll check reviews every few hours and send a daily note before lunch."),
                 actions({{"EVERY 4 HOURS", "I read new reviews and draft replies for the ones that need one."},
                          {"DAILY · 11 AM", "I send the day's mentions and one idea for the specials board."},
                          {"WHEN A CRITICAL REVIEW LANDS", "I alert you with a calm, honest reply to approve."},
                          {"WEEKEND · 12 PM", "I suggest a post that catches the weekend crowd."},
                          {"WEEKLY · MONDAY", "I summarise what guests loved and what to fix."}}),
                 reports("Weekly", "Monthly"),
                 QStringLiteral("A café lives on its reviews: fast, warm replies and small fixes bring people back."),
             });

    // The default key of the first group is "whatsapp", so the shop's plain name is filed there
    // and only the prefixed handle goes to "instagram". Changing the default key would therefore
    // move the first chip and leave the second alone.
    c.insert(QStringLiteral("shop"),
             RatifyConfig{
                 QStringLiteral("RETAIL"),
                 QStringLiteral("Customer outreach + operational watch as you expand"),
                 std::nullopt,
                 intro("staying close to your regulars while the second store opens."),
                 {group("YOUR ACCOUNTS", "whatsapp", "Kapoor Fashions|instagram:@kapoorfashions"),
                  group("INSTAGRAM · WATCH", "instagram",
                        "@festivewear|@streetstylecity|@ethnicedit|@weddingseasonlooks|@budgetfashionfinds|"
                        "@localboutiques|@styleforless|@kidswearcorner|@menswearnotes|@trendwatchers"),
                  group("OPERATIONAL FEEDS", "unsupported", "Point of sale (FDE setup)"),
                  group("BUSINESS APPS", "business-app", "Stock sheet (FDE)|Supplier orders (FDE)|Staff shifts (FDE)")},
                 QStringLiteral("Your regulars already message you; the watched accounts show what they will ask for."),
                 {topics(kCategory, "keyword", "festive collection|family clothing|new arrivals|wedding wear"),
                  topics("BUYING-INTENT · VISIT + PURCHASE MOMENTS", "keyword-intent",
                         "sale this weekend|kurta sets near me|school uniform shopping|gift for parents|"
                         "alteration service|new store opening"),
                  topics(kCompetitors, "keyword-competitor", "Mall chains|Online marketplaces|Street markets")},
                 QStringLiteral("These are the moments families decide where to shop."),
                 QStringLiteral("I'll check twice a day and prepare for every festive window ahead of time."),
                 actions({{"DAILY · 10 AM", "I list customer messages that need a reply, with drafts."},
                          {"TWICE DAILY", "I compare stock with what people are asking for."},
                          {"WHEN A FESTIVE WINDOW APPROACHES", "I draft the offer and the message to your regulars."},
                          {"WEEKLY · MONDAY", "I summarise both stores' week and what to reorder."}}),
                 reports("Monthly", "Monthly"),
                 QStringLiteral("A second store succeeds on the first one's regulars; keeping them close carries the "
                                "opening."),
             });

    // Two groups share the key "linkedin" but stay separate, since groups are never merged by
    // platform; the label is what tells them apart. The 12 in the team's label is fixed text,
    // independent of the five names listed. An ampersand, as in "FP&A Network", has no special
    // meaning to the parsing and reaches the config unchanged.
    c.insert(QStringLiteral("saas"),
             RatifyConfig{
                 QStringLiteral("SALES"),
                 QStringLiteral("Pipeline health + thought-leadership across the sales team"),
                 QStringLiteral("Every stuck deal seen the same day"),
                 intro("a daily read on the pipeline, and a team voice buyers recognise."),
                 {group("YOUR ACCOUNT", "linkedin", "Dana Whitfield"),
                  group("SALES TEAM · 12", "linkedin", "Marco Lind|Aisha Bello|Tom Reyes|Keiko Sato|Liam Doyle"),
                  group("LINKEDIN · WATCH", "linkedin",
                        "Finance Ops Leaders|CFO Forum|Mid-Market Controllers|RevOps Circle|FP&A Network|"
                        "Close Faster Group|Audit Ready Club|Spend Control Hub|Treasury Talk|Finance Transformation"),
                  group("NEWS FEEDS", "news", "Finance Tech Weekly|CFO Brief|SaaS Wire|Controller Digest|Ops Journal"),
                  group("BUSINESS APPS", "business-app", "CRM pipeline (FDE setup)|Team chat channels (FDE)")},
                 QStringLiteral("Your team's profiles carry the message; the watched groups are where buyers ask."),
                 {topics(kCategory, "keyword", "month-end close|spend automation|finance workflows|audit readiness"),
                  topics("BUYING-INTENT · COMPETITOR-DISPLACEMENT", "keyword-intent",
                         "replacing our finance tool|close takes too long|evaluating vendors|contract renewal|"
                         "migration pain|switching costs"),
                  topics(kCompetitors, "keyword-competitor", "Legacy suites|Spreadsheet add-ons|New entrants")},
                 QStringLiteral("These are the phrases a buyer uses when the current tool is on its way out."),
                 QStringLiteral("I'll check the pipeline hourly and the market every morning."),
                 actions({{"HOURLY", "I flag deals with no activity for three days and who owns them."},
                          {"DAILY · 9 AM", "I send the team the accounts worth a touch today."},
                          {"WHEN A COMPETITOR POSTS A FEATURE", "I draft the answer your team can share."},
                          {"WHEN AN ICP ACCOUNT POSTS", "I suggest who on the team should engage, and how."},
                          {"WEEKLY · MONDAY", "I send the forecast with the deals most at risk."}}),
                 reports("Weekly", "Monthly"),
                 QStringLiteral("Deals stall quietly; seeing it the same day and answering with a shared voice "
                                "keeps them moving."),
             });
    return c;
}

} // namespace

// Matches the id exactly, case included, so "Agency" would not find "agency". The caller gets its
// own value: Qt's strings and lists are implicitly shared, which makes the copy cheap, and
// changing it later does not alter the table.
RatifyConfig ratifyConfigFor(const QString &personaId)
{
    // A function-local static is initialised on the first call, and the language makes that
    // initialisation thread-safe, so the table is built once and only when it is needed. Being
    // const, it is never changed afterwards, which is what allows later calls to read it without a
    // lock.
    static const QHash<QString, RatifyConfig> configs = buildConfigs();
    // The lookup goes through constFind() so that a missing id can be told from a stored config.
    // Reading with value() or operator[] would give a default-constructed config for an unknown
    // id, with an empty tag, title and intro, and the fallback below would never be reached.
    if (const auto it = configs.constFind(personaId); it != configs.constEnd())
        return *it;
    // Only the tag, the title and the intro are filled. The three optionals stay nullopt, the
    // account groups, topic groups, actions and reports stay empty, and cadence and why are empty
    // strings, so whatever displays the config has to cope with sections that have no content. The
    // intro is written out in full because intro() would add the invitation to tap and change
    // items, and this plan has none.
    RatifyConfig fallback;
    fallback.tag = QStringLiteral("PLAN");
    fallback.title = QStringLiteral("A plan I would put in motion");
    fallback.intro = QStringLiteral("Here's what I'd put in motion for you.");
    return fallback;
}

} // namespace solmek
