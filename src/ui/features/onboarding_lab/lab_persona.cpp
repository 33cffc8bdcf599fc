/*
 * Holds the fixture data for the onboarding lab: the personas, the step list and the text form of
 * the mode. Small helpers turn UTF-8 literals into QString fields, and each table is built on the
 * first call of its accessor, then handed out by const reference. The lookup by id and the default
 * id both read the persona table, so its order and its ids carry meaning. lab_profile_fixture.cpp
 * keys its own table by the same ids, so a changed id has to be changed there too.
 */
#include "features/onboarding_lab/lab_persona.h"

namespace solmek {

namespace {

// Builds an ask for an account the lab can connect itself. Whether `handle` is passed decides
// between two states: with one, the ask counts as already connected; without one, it is still
// open. The municipal candidate shows both, one ask with a handle and one without. `needsHelp`
// keeps its default of false here.
ConnectionAsk ask(const char *kind, const char *label, const char *reason, const char *handle = nullptr)
{
    ConnectionAsk a;
    a.kind = QString::fromUtf8(kind);
    a.label = QString::fromUtf8(label);
    a.reason = QString::fromUtf8(reason);
    // The test keeps the optional empty when no handle is given. Assigning unconditionally would
    // store a null QString, and an optional holding a null string still has a value, so the
    // account would read as connected.
    if (handle)
        a.handle = QString::fromUtf8(handle);
    return a;
}

// Sets the "unsupported" kind and `needsHelp` together so that the two agree in each ask built
// here. No handle is passed on, so such an ask never appears as connected.
ConnectionAsk helpAsk(const char *label, const char *reason)
{
    ConnectionAsk a = ask("unsupported", label, reason);
    a.needsHelp = true;
    return a;
}

// Used by the two personas whose current work is "(none yet…)", in place of a line about a running
// strategy.
const char *const kNoneYetCadence = "fresh setup · this onboarding kicks off your first strategy";

QList<Persona> buildPersonas()
{
    // Arguments are matched by position, and seven of them after the flag are plain `const char
    // *`. Swapping two of those still compiles and only shows up as text in the wrong field, so
    // keep new entries in the order of this parameter list.
    auto persona = [](const char *id, const char *label, bool individual, const char *displayName, const char *roleLine,
                      const char *whatYouDo, const char *stageLine, const char *currentWork, const char *cadenceLine,
                      const char *vertical, QList<ConnectionAsk> asks) {
        Persona p;
        p.id = QString::fromUtf8(id);
        p.label = QString::fromUtf8(label);
        p.isIndividual = individual;
        p.displayName = QString::fromUtf8(displayName);
        p.roleLine = QString::fromUtf8(roleLine);
        p.whatYouDo = QString::fromUtf8(whatYouDo);
        p.stageLine = QString::fromUtf8(stageLine);
        p.currentWork = QString::fromUtf8(currentWork);
        p.cadenceLine = QString::fromUtf8(cadenceLine);
        p.vertical = QString::fromUtf8(vertical);
        // `asks` is a by-value parameter that isn't used again, so its list can be moved into the
        // persona.
        p.connectionAsks = std::move(asks);
        return p;
    };
    // The first five entries are individuals and the last five are businesses. For a business,
    // `label` leads with the firm while `displayName` is still the first name of the person being
    // addressed. Putting a different entry first changes the default persona, and with it
    // labDefaultPersonaId() and the first key of the profile table.
    return {
        persona("founder", "Arjun Mehta · Founder", true, "Arjun", "founder · pre-PMF · B2B · AI/operator-focused",
                "Building Tessel — an AI chief of staff for operators", "pre-PMF, B2B, AI/operator-focused",
                "Founder Voice Engine — running since Apr 12",
                "1 active strategy · daily check-ins · drafts for review", "startup",
                {ask("linkedin", "LinkedIn", "so I can read your voice and find the right rooms to watch",
                     "in/arjun-mehta"),
                 ask("twitter", "Twitter (X)", "so I can follow the operator conversations you join", "@arjunbuilds")}),
        persona("lifestyle-founder", "Maya Okafor · Clean-beauty founder", true, "Maya",
                "founder · profitable · D2C · clean beauty", "Lumen & Leaf — clean skincare sold direct",
                "profitable, D2C, 40k repeat customers", "Customer Voice Loop — running since Mar 3",
                "1 active strategy · weekly review digest · drafts for review", "startup",
                {ask("instagram", "Instagram", "so I can see what your community loves and asks for", "@lumenandleaf"),
                 ask("youtube", "YouTube", "so I can learn which tutorials bring buyers back", "Lumen & Leaf"),
                 helpAsk("Shopify storefront", "so I can tie what people say to what they buy")}),
        persona(
            "established-leader", "Rajesh Kulkarni · MLA", true, "Rajesh",
            "two-term MLA · state industries portfolio · constituency-first",
            "Two-term sitting MLA · State industries portfolio", "second term, ruling coalition",
            "Constituency Pulse — running since Jan 8",
            "1 active strategy · daily issue scan · weekly constituency brief", "politics",
            {ask("twitter", "Twitter (X)", "so I can track the issues your constituents raise", "@RajeshKulkarniMLA"),
             ask("facebook", "Facebook", "so I can read the local groups where your ward talks",
                 "Rajesh Kulkarni Official"),
             ask("youtube", "YouTube", "so I can see which of your speeches travel", "RajeshKulkarniLive")}),
        persona("first-time-candidate", "Priya Nair · Independent candidate", true, "Priya",
                "first-time candidate · independent · municipal ward",
                "Independent candidate for Ward 14 — municipal elections", "six months to polling day",
                "(none yet — building from scratch)", kNoneYetCadence, "politics",
                {ask("linkedin", "LinkedIn", "so I can read how you present your record", "in/priya-nair-ward14"),
                 ask("twitter", "Twitter (X)", "so I can hear what voters in your ward talk about")}),
        persona("creator-yt", "Leo Tan · Tech-review creator", true, "Leo", "creator · tech reviews · 480k subscribers",
                "TechWithLeo — honest reviews of phones and laptops", "growing, sponsor-funded",
                "Sponsor Radar — running since Feb 19", "1 active strategy · daily comment scan · weekly topic ideas",
                "creator",
                {ask("youtube", "YouTube", "so I can read your comments and spot the next video", "@TechWithLeo"),
                 ask("twitter", "Twitter (X)", "so I can catch launches the moment they drop", "@techwithleo")}),
        persona("agency", "Northbeam Media · Marketing agency", false, "Sara",
                "agency · 14 clients · performance + content",
                "Northbeam Media — multi-client marketing for consumer brands", "12 people, 14 retainers",
                "Client Signal Board — running since Apr 2",
                "1 active strategy · daily client digest · weekly win-back list", "agency",
                {ask("linkedin", "Your LinkedIn", "so I can speak for the agency the way you do", "in/sara-northbeam"),
                 helpAsk("Your 14 client accounts", "so I can watch every client's channels in one place")}),
        persona("poultry", "Green Valley Farms · Broiler farm", false, "Harish", "farm · broiler poultry · 6 sheds",
                "Green Valley Farms — six-shed broiler operation", "60k birds a cycle, two processors",
                "Flock Health Watch — running since Mar 21",
                "1 active strategy · daily shed check · weekly margin note", "farm",
                {ask("whatsapp", "WhatsApp Business", "so I can read the orders and vendor messages you get",
                     "+91 98450 11223"),
                 helpAsk("Shed IoT sensors", "so I can watch temperature and mortality in every shed"),
                 helpAsk("Feed-vendor portal", "so I can track feed prices and deliveries")}),
        persona("restaurant", "Copper Kettle Café · Café", false, "Elena",
                "restaurant · single location · all-day café", "Copper Kettle Café — neighbourhood all-day café",
                "3 years open, 40 covers", "Review Pulse — running since Apr 28",
                "1 active strategy · daily review scan · weekly menu idea", "restaurant",
                {ask("instagram", "Instagram", "so I can see which dishes people post about", "@copperkettlecafe"),
                 helpAsk("Two review sites", "so I can read every review in one place")}),
        persona("shop", "Kapoor Fashions · Clothing store", false, "Vikram",
                "retail · family business · clothing · opening store #2",
                "Kapoor Fashions — family clothing store, second branch opening", "20 years old, second store in June",
                "(none yet)", kNoneYetCadence, "retail",
                {ask("whatsapp", "WhatsApp Business", "so I can follow the orders your regulars send"),
                 helpAsk("POS system", "so I can see what sells in each store"),
                 ask("instagram", "Instagram", "so I can show the new store to the neighbourhood")}),
        persona("saas", "Stackline · B2B SaaS sales team", false, "Dana", "B2B SaaS · VP Sales · 9-person sales team",
                "Stackline — workflow software for mid-market finance teams", "Series A, $4M ARR",
                "Pipeline Health Watch — running since May 5",
                "1 active strategy · hourly opportunity-stuck-check · weekly forecast", "saas",
                {ask("linkedin", "LinkedIn (team)", "so I can see which accounts your team is warming up",
                     "Stackline sales"),
                 helpAsk("HubSpot CRM", "so I can tell which deals are stuck"),
                 helpAsk("Slack pipeline channels", "so I can hear deal news as your team shares it")}),
    };
}

} // namespace

QString onboardingModeText(OnboardingMode mode)
{
    // The parentheses are required because + binds tighter than ?:. Any mode other than `fresh`
    // takes the second branch, so a new enumerator would need a case of its own here. For example,
    // OnboardingMode::fresh gives "OnboardingMode.fresh".
    return QStringLiteral("OnboardingMode.") +
           (mode == OnboardingMode::fresh ? QStringLiteral("fresh") : QStringLiteral("reonboarding"));
}

const QList<Persona> &labPersonas()
{
    // A function-local static is built once, on first use, even if several threads call at the
    // same time. It also lets other static tables call this during their own construction without
    // depending on the initialization order between source files.
    static const QList<Persona> personas = buildPersonas();
    return personas;
}

// Scans the table in order and returns a copy, so the caller's persona doesn't refer back into the
// table. An id that matches no entry gives an empty optional, which the caller has to check before
// use.
std::optional<Persona> labPersonaById(const QString &id)
{
    for (const Persona &p : labPersonas()) {
        if (p.id == id)
            return p;
    }
    return std::nullopt;
}

// constFirst() requires a non-empty list, so the table must keep at least one persona.
QString labDefaultPersonaId() { return labPersonas().constFirst().id; }
// A literal of its own, since no Persona field holds just the full name: `displayName` has the
// first name and `label` adds the role. It has to be edited by hand whenever the first persona
// changes.
QString labDefaultPersonaFullName() { return QStringLiteral("Arjun Mehta"); }

const QList<LabStep> &labSteps()
{
    // The lambda is called on the spot, so the list is filled during the one-time initialization
    // and can stay const. Position is the only identity a step has: "Goals" sits at index 5 and
    // shows as chip 6, and inserting a step before it would move it and each later step up by one.
    static const QList<LabStep> steps = [] {
        auto s = [](const char *label, const char *hint) {
            // Aggregate initialization follows the member order of LabStep, label first and hint
            // second.
            return LabStep{QString::fromUtf8(label), QString::fromUtf8(hint)};
        };
        return QList<LabStep>{
            s("Business or self?", "V2's gating question — sets the catalog frame."),
            s("Line of activity", "Pick the vertical — catalog branches by Individual vs Business so the persona's "
                                  "shape matches the Goals we will suggest next."),
            s("Welcome", "Identity confirm with prefilled state (reonboarding) or empty form fields (fresh)."),
            s("Research", "Animated \"Updating what I know about you\"."),
            s("Profile", "Voice · brand · persona · pillars · plan."),
            s("Goals", "Prefab + tailored catalog."),
            s("Connections", "OAuth in place · FDE for unsupported."),
            s("Strategize", "Ivra composes + asks the few material questions a Playbook can't infer. Phase picker "
                            "at top flips between Composing and each question card (Q1..QN)."),
            s("Ratify", "V3 card (already locked)."),
            s("Dashboard", "Warming-up + first Yesterday Report (the magic moment)."),
            s("Session canvas",
              "F-B harness proof — EmbeddedSetupSessionCanvas with a REAL setup session. Opens a session via the dev "
              "API, mounts the canvas inside a scrollable parent, verifies bounded-height nesting, streaming, "
              "question cards, and the onStrategyCommitted seam."),
        };
    }();
    return steps;
}

} // namespace solmek
