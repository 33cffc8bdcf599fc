/*
 * Fills the caller's goal and strategy lists with demo records, and answers the request that
 * starts a strategy conversation. The goal rows sit in a constant table; a loop turns them into
 * JSON and derives dates, anchor subject and horizon from the row's position, so apart from `now`
 * the data is the same on each run. Strategies refer to goals by id string alone, so an id has to
 * be spelled the same in both tables. The session route keeps one piece of state, a flag that lets
 * the failing goal fail a single time.
 */
#include "goals_page_fixtures.h"

#include <QJsonArray>
#include <QUuid>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Converting to UTC first gives the text a trailing Z: 14:00 in a zone two hours ahead becomes
// 12:00:00.000Z. A local time would be written without an offset, leaving the reader to guess the
// zone.
QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

struct Pursuit {
    const char *id;
    const char *name;
    const char *status;
    const char *metric;
    const char *unit; // empty: no unit
    double target;
    double current;
};

// Seasonal, kitchen, staff and money goals of the same restaurant group.
const Pursuit kPursuits[] = {
    {"goal-catering-orders", "Book 12 office catering orders a month", "active", "Catering orders", "orders", 12, 7},
    {"goal-sunday-roast", "Fill the Sunday roast sitting", "on_pace", "Sunday covers", "covers", 90, 84},
    {"goal-waste", "Cut food waste by a fifth", "off_pace", "Waste per week", "kg", 40, 51},
    {"goal-newsletter-readers", "Reach 2,000 newsletter readers", "on_pace", "Readers", "readers", 2000, 1640},
    {"goal-lunch-covers", "Lift weekday lunch covers", "off_pace", "Lunch covers", "covers", 60, 38},
    {"goal-google-reviews", "Collect 50 new Google reviews", "active", "New reviews", "reviews", 50, 22},
    {"goal-delivery-rating", "Keep the delivery rating above 4.5", "on_pace", "Delivery rating", "", 4.5, 4.6},
    {"goal-staff-turnover", "Keep every cook through the summer", "active", "Cooks retained", "cooks", 6, 6},
    {"goal-private-hire", "Host two private events a month", "pending", "Private events", "events", 2, 0},
    {"goal-wine-margin", "Raise the wine margin to 70%", "off_pace", "Wine margin", "%", 70, 61},
    {"goal-instagram", "Grow Instagram to 5,000 followers", "active", "Followers", "followers", 5000, 3900},
    {"goal-table-turns", "Turn Friday tables three times", "on_pace", "Friday turns", "turns", 3, 2.8},
    {"goal-loyalty", "Sign up 300 loyalty members", "pending", "Loyalty members", "members", 300, 0},
    {"goal-brunch-covers", "Serve 150 brunch covers on Saturdays", "off_pace", "Brunch covers", "covers", 150, 96},
    {"goal-supplier-days", "Pay every supplier within 14 days", "achieved", "Days to pay", "days", 14, 11},
    {"goal-kids-menu", "Launch a kids' menu families come back for", "pending", "Family visits", "visits", 80, 0},
    {"goal-energy-bill", "Bring the energy bill under £1,800", "active", "Energy bill", "£", 1800, 2050},
    {"goal-festival-stall", "Sell out the food festival stall", "achieved", "Plates sold", "plates", 400, 412},
    {"goal-cookery-class", "Run a monthly cookery class", "pending", "Classes held", "classes", 12, 1},
    {"goal-gift-cards", "Sell £5,000 of gift cards by Christmas", "on_pace", "Gift cards sold", "£", 5000, 3100},
    {"goal-hygiene-score", "Keep the five-star hygiene score", "achieved", "Hygiene score", "stars", 5, 5},
    {"goal-late-menu", "Make the late menu pay for itself", "abandoned", "Late covers", "covers", 40, 12},
    {"goal-allergen-training", "Train every server on allergens", "on_pace", "Servers trained", "servers", 14, 11},
    {"goal-pastry-wholesale", "Supply pastries to five cafes", "off_pace", "Cafes supplied", "cafes", 5, 2},
    {"goal-corporate-lunches", "Win three corporate lunch contracts", "active", "Contracts", "contracts", 3, 1},
    {"goal-terrace", "Open the terrace by May", "pending", "Terrace seats", "seats", 24, 0},
    {"goal-tasting-menu", "Sell 40 tasting menus a week", "off_pace", "Tasting menus", "menus", 40, 23},
    {"goal-local-press", "Get reviewed in two local papers", "active", "Press reviews", "reviews", 2, 1},
    {"goal-apprentice", "Take on a kitchen apprentice", "achieved", "Apprentices", "people", 1, 1},
    {"goal-booking-no-shows", "Halve booking no-shows", "on_pace", "No-shows a week", "bookings", 6, 7},
    {"goal-vegan-dishes", "Make vegan dishes a quarter of sales", "active", "Vegan share", "%", 25, 18},
    {"goal-coffee-sales", "Sell 200 coffees a day", "off_pace", "Coffees a day", "coffees", 200, 131},
    {"goal-birthday-bookings", "Book 20 birthday parties a month", "on_pace", "Birthday bookings", "parties", 20, 17},
    {"goal-christmas-parties", "Fill every December evening", "pending", "December evenings booked", "evenings", 24, 9},
    {"goal-online-orders", "Take a third of takeaway orders online", "active", "Online share", "%", 33, 27},
    {"goal-second-chef", "Hire a second sous chef", "abandoned", "Sous chefs", "people", 2, 1},
    {"goal-rota-hours", "Keep rota hours inside the budget", "on_pace", "Rota hours", "hours", 620, 604},
    {"goal-menu-refresh", "Refresh the menu every season", "achieved", "Menus refreshed", "menus", 4, 4},
    {"goal-wedding-catering", "Cater four weddings this summer", "active", "Weddings", "weddings", 4, 2},
    {"goal-street-sign", "Get the council's nod for a street sign", "pending", "Permits", "permits", 1, 0},
    {"goal-card-fees", "Cut card fees below 1.4%", "off_pace", "Card fees", "%", 1.4, 1.7},
    {"goal-repeat-guests", "Bring half the guests back within a month", "on_pace", "Returning guests", "%", 50, 46},
    {"goal-staff-meals", "Serve a proper staff meal every shift", "achieved", "Staff meals", "meals", 60, 62},
    {"goal-farm-suppliers", "Buy a third of produce from local farms", "active", "Local share", "%", 33, 24},
    {"goal-pop-up", "Run a pop-up at the market", "pending", "Pop-ups held", "pop-ups", 1, 0},
    {"goal-mid-week-offer", "Make Tuesday the second-busiest night", "off_pace", "Tuesday covers", "covers", 110, 64},
    {"goal-cocktail-list", "Sell 300 cocktails a week", "active", "Cocktails", "cocktails", 300, 240},
    {"goal-reservation-app", "Move bookings onto the new app", "on_pace", "Bookings on the app", "%", 90, 82},
    {"goal-school-visits", "Host a school cooking visit each term", "pending", "School visits", "visits", 3, 0},
    {"goal-dessert-sales", "Sell a dessert with every second main", "active", "Dessert attach rate", "%", 50, 37},
};

} // namespace

// Appends to both lists without clearing or checking them, so a second call on the same lists
// would leave these ids in them twice. `now` is the one reference point for the dates, which keeps
// the ages below consistent with one another.
void addGoalsPageFixtures(QList<QJsonObject> &goals, QList<QJsonObject> &strategies, const QDateTime &now)
{
    const auto ago = [&now](int days) { return iso(now.addDays(-days)); };
    // Row number, and the source of variety in the derived fields. A row inserted in the middle of
    // the table shifts the anchor, dates and horizon of the rows after it.
    int n = 0;
    for (const Pursuit &p : kPursuits) {
        // With 50 rows, authoredAt runs from 60 days ago (n = 0) to 11 days ago (n = 49), while
        // updatedAt lies 1 to 9 and lastTransitionAt 2 to 6 days back, so both come after
        // authoring. A longer table would break that: a row with n = 53 would be authored 7 days
        // ago but updated 9 days ago.
        QJsonObject g{{u"id"_s, QString::fromUtf8(p.id)},
                      {u"userId"_s, u"demo-user-1"_s},
                      {u"anchorSubjectId"_s, n % 3 == 0 ? u"subject-harbour"_s : u"subject-riverside"_s},
                      {u"anchorSubjectName"_s, n % 3 == 0 ? u"Harbour kitchen"_s : u"Riverside branch"_s},
                      {u"touches"_s, QJsonArray{u"subject-riverside"_s}},
                      {u"name"_s, QString::fromUtf8(p.name)},
                      {u"status"_s, QString::fromUtf8(p.status)},
                      {u"metricName"_s, QString::fromUtf8(p.metric)},
                      {u"metricDirection"_s, u"higher_is_better"_s},
                      {u"targetKind"_s, u"numeric"_s},
                      {u"targetValue"_s, p.target},
                      {u"currentValue"_s, p.current},
                      {u"authoredAt"_s, ago(60 - n)},
                      {u"updatedAt"_s, ago(n % 9 + 1)},
                      {u"lastTransitionAt"_s, ago(n % 5 + 2)}};
        // Tests the first character, so `unit` may be empty but not null. The delivery rating is
        // the one row without a unit, and its object has no metricUnit key at all.
        if (*p.unit)
            g.insert(u"metricUnit"_s, QString::fromUtf8(p.unit));
        // Every third goal runs to a window, the rest are ongoing.
        if (n % 3 == 1) {
            // These windows opened 30 days ago and close between 31 days (n = 1) and 79 days (n =
            // 49) ahead, so none has run out at `now`. The anchor also depends on n % 3, so window
            // goals all belong to the Riverside branch.
            g.insert(u"horizonKind"_s, u"window"_s);
            g.insert(u"horizonStart"_s, ago(30));
            g.insert(u"horizonEnd"_s, iso(now.addDays(30 + n)));
        } else {
            g.insert(u"horizonKind"_s, u"ongoing"_s);
        }
        goals.append(g);
        ++n;
    }

    // Running and paused plays on goals of every page; two goals have both.
    struct Play {
        const char *id;
        const char *name;
        const char *status;
        // Ids from the goal table above; a misspelt one still compiles and leaves the strategy
        // pointing at no goal in that table.
        QStringList goalIds;
    };
    const Play plays[] = {
        {"strat-office-flyers",
         "Flyers and a tasting box for the business park",
         "ACTIVE",
         {u"goal-catering-orders"_s, u"goal-corporate-lunches"_s}},
        {"strat-roast-preorder", "Pre-order the Sunday roast on Friday", "ACTIVE", {u"goal-sunday-roast"_s}},
        {"strat-waste-log", "A waste log at the pass, read every Monday", "ACTIVE", {u"goal-waste"_s}},
        {"strat-waste-specials", "Yesterday's surplus as the lunch special", "PAUSED", {u"goal-waste"_s}},
        {"strat-lunch-loyalty", "A lunch stamp card for the offices nearby", "PAUSED", {u"goal-lunch-covers"_s}},
        {"strat-review-cards", "Review cards with the bill", "ACTIVE", {u"goal-google-reviews"_s}},
        {"strat-reels", "Three kitchen reels a week", "ACTIVE", {u"goal-instagram"_s}},
        {"strat-brunch-walkins",
         "Walk-in brunch queue with texts when a table frees",
         "PAUSED",
         {u"goal-brunch-covers"_s}},
        {"strat-gift-bundles", "Gift cards bundled with a bottle", "ACTIVE", {u"goal-gift-cards"_s}},
        {"strat-tasting-pairing",
         "Wine pairing as the default on the tasting menu",
         "ACTIVE",
         {u"goal-tasting-menu"_s, u"goal-wine-margin"_s}},
        {"strat-tuesday-quiz", "A Tuesday quiz with a set menu", "ACTIVE", {u"goal-mid-week-offer"_s}},
        {"strat-tuesday-halfprice", "Half-price wine on Tuesdays", "PAUSED", {u"goal-mid-week-offer"_s}},
        {"strat-dessert-trolley", "Bring the dessert trolley to every table", "ACTIVE", {u"goal-dessert-sales"_s}},
    };
    for (const Play &play : plays) {
        // Timing is the same for all plays: 4320 minutes is 3 days, 40320 is 28 days, and the cron
        // line means Mondays at 09:00, in step with the narrative. Creation (15 days ago),
        // activation (14) and last review (3) follow in that order, for paused plays too.
        strategies.append(QJsonObject{{u"id"_s, QString::fromUtf8(play.id)},
                                      {u"userId"_s, u"demo-user-1"_s},
                                      {u"name"_s, QString::fromUtf8(play.name)},
                                      {u"status"_s, QString::fromUtf8(play.status)},
                                      {u"narrative"_s, QStringLiteral("Small, repeatable steps the team can keep up "
                                                                      "every week, reviewed on Mondays.")},
                                      {u"goalIds"_s, QJsonArray::fromStringList(play.goalIds)},
                                      {u"subjectIds"_s, QJsonArray{u"subject-riverside"_s}},
                                      {u"playbookIds"_s, QJsonArray()},
                                      {u"expectedTimeToFirstSignalMin"_s, 4320},
                                      {u"expectedTimeToOutcomeMin"_s, 40320},
                                      {u"reviewCronSchedule"_s, u"0 9 * * 1"_s},
                                      {u"createdAt"_s, ago(15)},
                                      {u"proposedAt"_s, ago(15)},
                                      {u"activatedAt"_s, ago(14)},
                                      {u"lastReviewedAt"_s, ago(3)}});
    }
}

// The callback is optional: with an empty one the route still answers with a fresh id, but opens
// no conversation for it.
void installGoalsPageSessionRoute(FakeBackend &backend,
                                  std::function<void(const QString &id, const QString &title)> openConversation)
{
    // Held through a shared pointer because the lambda is not mutable: its captures are const,
    // while the flag pointed to can still change. Each installation makes its own flag, so
    // installing again brings the failure back.
    auto failedOnce = std::make_shared<bool>(false);
    backend.on(u"POST"_s, u"/setup/sessions"_s, [failedOnce, openConversation](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString goalId = body.value(u"context"_s).toObject().value(u"goalId"_s).toString();
        // This returns ahead of openConversation, so the failed attempt leaves no conversation
        // behind. A retry for the same goal goes through, and requests for other goals, or with no
        // goalId, neither fail nor use up the flag.
        if (goalId == goalsPageFailingGoalId && !*failedOnce) {
            *failedOnce = true;
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"The strategist is busy, try again"_s}});
        }
        // The first hyphen of a UUID comes after 8 hex digits, so the id has no further hyphen, as
        // in conv-1a2b3c4d.
        const QString id = u"conv-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        const QString hint = body.value(u"originHint"_s).toString();
        // Called before the answer is built, so the conversation can be opened before the client
        // learns its id. Only the hint "new" gives Strategize; another value, or none, gives
        // Restrategize.
        if (openConversation)
            openConversation(id, hint == u"new" ? u"Strategize"_s : u"Restrategize"_s);
        // mid(5) drops the five characters of "conv-", so conv-1a2b3c4d is paired with
        // st-draft-1a2b3c4d.
        return FakeResponse::json(QJsonObject{
            {u"status"_s, u"success"_s},
            {u"data"_s, QJsonObject{{u"conversationId"_s, id}, {u"draftEntityId"_s, u"st-draft-"_s + id.mid(5)}}}});
    });
}

} // namespace solmek::test
