/*
 * Answers the planning steps of onboarding from fixed data held in memory: sources to watch, plan
 * sheets, rules, the final review and activation, plus the brand kits. Free functions build the
 * JSON from a PlanState, and the installer registers handlers that share one such state, so a
 * commit, approval, patch or new schedule shows up in later reads. Brand kits keep a separate
 * state of their own. Several answers depend on how often a route was called, so the order and
 * number of requests matter: early reads say the plan is still being made, and the first
 * activation is turned down. The switches passed at install time force refusals and conflicts or
 * supply callbacks.
 */
#include "onboarding_plan_routes.h"

#include "strategize_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// These ids tie the plans together: watch rows, plan sheets, review rows and the schedule map all
// refer to goals by them. A goal whose id is missing from the schedule map cannot be rescheduled.
const QString kPlates = u"goal-spring-plates"_s;
const QString kCafes = u"goal-wholesale-cafes"_s;
const QString kMarket = u"goal-market-stalls"_s;

// One instance is created per install and held by shared_ptr in the handlers, so it lives as long
// as they do and starts fresh with each install. The builders take it by const reference; the
// handlers and patchSheetRow change it.
struct PlanState {
    // Counted up by the handler before the plan is built, so the builder already sees 1 on the
    // first read.
    int watchReads = 0;
    bool watchCommitted = false;
    // Membership is the approval itself: it drives the approved flag in sheets() and closes the
    // sheet to both a second approval and row patches.
    QSet<QString> approvedSheets;
    int sheetReads = 0;
    // Holds whole rows, not differences; sheets() swaps them in over the fixture rows. The outer
    // key is needed because both sheets have a row called "voice".
    QMap<QString, QMap<QString, QJsonObject>> patchedRows; // sheet id -> row key -> row
    // Empty means not committed yet. The same string is the guard against a second commit and the
    // timestamp shown in the plan.
    QString rulesCommittedAt;
    // The keys double as the list of goals the update route accepts, and the values are what the
    // review rows show until they are changed.
    QMap<QString, QString> crons{{kPlates, u"0 8 * * *"_s}, {kCafes, u"0 8 * * 1"_s}, {kMarket, u"30 7 * * 1-5"_s}};
    bool activated = false;
    // Counts activation attempts that were not turned down by the refusal switch; activated turns
    // true on the second one.
    int activations = 0;
};

// UTC text with whole seconds. Each call reads the clock anew, so two fields filled by separate
// calls in one answer can differ by a second.
QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

// Wraps a payload in the envelope most onboarding successes use. Errors vary: some put their
// message at the top level and some inside this envelope, so check the individual route before
// changing one.
QJsonObject data(const QJsonValue &value) { return {{u"data"_s, value}}; }

// Values are minutes, so 360 is six hours and 1440 a full day. This is the set watchRow gives a
// row unless the caller replaces it.
QJsonArray cadences()
{
    return {QJsonObject{{u"label"_s, u"Every hour"_s}, {u"value"_s, 60}},
            QJsonObject{{u"label"_s, u"Every 6 hours"_s}, {u"value"_s, 360}},
            QJsonObject{{u"label"_s, u"Once a day"_s}, {u"value"_s, 1440}}};
}

// The cadence given here is not checked against the options, which lets callers build rows whose
// default is not on offer. To use other options, insert cadenceOptions again on the result; insert
// replaces the existing value.
QJsonObject watchRow(const QString &id, const QString &label, const QString &identifier, const QString &why,
                     int cadence, const QStringList &goals)
{
    return {{u"candidateId"_s, id},
            {u"label"_s, label},
            {u"identifier"_s, identifier},
            {u"rationale"_s, why},
            {u"defaultCadenceMinutes"_s, cadence},
            {u"cadenceOptions"_s, cadences()},
            {u"forGoalIds"_s, QJsonArray::fromStringList(goals)}};
}

// A second set, also in minutes, with 10080 for a week (7 * 24 * 60). It shares 360 and 1440 with
// cadences() but labels them differently, so a label cannot be worked out from the minutes alone.
QJsonArray standardCadences()
{
    return {QJsonObject{{u"label"_s, u"Few times a day"_s}, {u"value"_s, 360}},
            QJsonObject{{u"label"_s, u"Daily"_s}, {u"value"_s, 1440}},
            QJsonObject{{u"label"_s, u"Weekly"_s}, {u"value"_s, 10080}}};
}

// The key identifies a section while the kind says what sort of source it holds. Two sections can
// share a kind, as the two Reddit ones do, so keys have to stay distinct.
QJsonObject section(const QString &key, const QString &title, const QString &kind, const QJsonArray &rows)
{
    return {{u"key"_s, key}, {u"title"_s, title}, {u"kind"_s, kind}, {u"rows"_s, rows}};
}

// The region names of the zones the watch plan page offers.
QString regionOf(const QString &zone)
{
    // Built on the first call and reused. A zone that is not listed gets an empty label, while the
    // zone itself is still sent in the plan.
    static const QMap<QString, QString> names{{u"Asia/Kolkata"_s, u"India (IST)"_s},
                                              {u"America/Los_Angeles"_s, u"US Pacific (PST/PDT)"_s},
                                              {u"America/New_York"_s, u"US Eastern (EST/EDT)"_s},
                                              {u"Europe/London"_s, u"UK (GMT/BST)"_s},
                                              {u"Europe/Berlin"_s, u"Central Europe (CET/CEST)"_s},
                                              {u"Asia/Dubai"_s, u"UAE (GST)"_s},
                                              {u"Asia/Singapore"_s, u"Singapore (SGT)"_s},
                                              {u"Australia/Sydney"_s, u"Australia Eastern (AEST/AEDT)"_s},
                                              {u"UTC"_s, u"UTC"_s}};
    return names.value(zone);
}

// Relies on the caller having counted the current read. The result is either a short warming
// answer or the full plan, and the failures go out with both.
QJsonObject watchPlan(const PlanState &state, const QString &zone)
{
    const QJsonArray failures{QJsonObject{{u"kind"_s, u"twitter"_s}, {u"reason"_s, u"Rate limited"_s}},
                              QJsonObject{{u"kind"_s, u"calendar"_s}, {u"reason"_s, u"No market dates found"_s}}};
    // Reads one and two come back as warming with no sections; read three, with the counter at 3,
    // is the first to carry the plan.
    if (state.watchReads <= 2)
        return {{u"status"_s, u"warming"_s}, {u"failures"_s, failures}};
    // The default of 45 minutes matches none of the options set below it (360, 1440, 10080), so
    // this row covers a cadence that cannot be found in its own list.
    QJsonObject every45 = watchRow(u"cand-x-buyer"_s, u"Tableware buyers"_s, u"@tablewarebuyers"_s,
                                   u"Buyers post sourcing calls here first."_s, 45, {kCafes});
    every45.insert(u"cadenceOptions"_s, standardCadences());
    // The label is left without text, so the identifier is what remains to tell this row apart.
    QJsonObject noLabel = watchRow(u"cand-fb-market"_s, QString(), u"https://facebook.example/lisbonmakers"_s,
                                   u"The makers' market group you sell at."_s, 1440, {kMarket});
    noLabel.insert(u"cadenceOptions"_s, standardCadences());
    QJsonObject linkedin = watchRow(u"cand-li-buyer"_s, u"Cafe group buyer"_s, u"https://linkedin.example/in/ana"_s,
                                    u"Buys for twelve cafes in town."_s, 1440, {kCafes});
    linkedin.insert(u"cadenceOptions"_s, standardCadences());
    // Its default of 10080 exists in the standard set alone, so this row depends on the
    // replacement below; under cadences() the default would have no match.
    QJsonObject reddit = watchRow(u"cand-rd-pottery"_s, u"r/Pottery"_s, u"https://reddit.example/r/Pottery"_s,
                                  u"Where glaze trends show up early."_s, 10080, {kPlates});
    reddit.insert(u"cadenceOptions"_s, standardCadences());
    // Default 0 together with an empty option list: a row for which there is no cadence to choose.
    QJsonObject youtube = watchRow(u"cand-yt-studio"_s, u"Wheel & Kiln"_s, u"https://youtube.example/@wheelandkiln"_s,
                                   u"Their launch videos set the tone for the season."_s, 0, {kPlates});
    youtube.insert(u"cadenceOptions"_s, QJsonArray());
    // The order here is the order sent. Rows that keep the set from cadences() sit beside rows
    // with the standard one, so options have to be read per row and not per page.
    const QJsonArray sections{
        section(u"news"_s, u"News and trade press"_s, u"news"_s,
                QJsonArray{watchRow(u"cand-ceramics-review"_s, u"Ceramics Review"_s,
                                    u"https://ceramicsreview.example/feed"_s,
                                    u"Covers the spring tableware launches you compete with."_s, 1440, {kPlates}),
                           watchRow(u"cand-cafe-trade"_s, u"Cafe Trade Weekly"_s, u"https://cafetrade.example/rss"_s,
                                    u"Where cafe owners look for new suppliers."_s, 1440, {kCafes})}),
        section(u"twitter"_s, u"Accounts on X"_s, u"twitter"_s, QJsonArray{every45}),
        section(u"instagram"_s, u"Instagram accounts"_s, u"instagram"_s,
                QJsonArray{watchRow(u"cand-ig-studio"_s, u"Your studio"_s, u"@hearthclaystudio"_s,
                                    u"Comments and mentions on your own posts."_s, 60, {kPlates, kCafes}),
                           watchRow(u"cand-ig-rival"_s, u"Kiln & Co"_s, u"@kilnandco"_s,
                                    u"The studio closest to your price point."_s, 360, {kPlates})}),
        section(u"facebook"_s, u"Facebook pages"_s, u"facebook"_s, QJsonArray{noLabel}),
        section(u"linkedin"_s, u"LinkedIn profiles"_s, u"linkedin"_s, QJsonArray{linkedin}),
        section(u"reddit"_s, u"Reddit communities"_s, u"reddit"_s, QJsonArray{reddit}),
        // Nothing found here: the page leaves it out.
        section(u"reddit-local"_s, u"Local communities"_s, u"reddit"_s, QJsonArray()),
        section(u"youtube"_s, u"YouTube channels"_s, u"youtube"_s, QJsonArray{youtube}),
        section(u"keyword"_s, u"Keywords"_s, u"keyword"_s,
                QJsonArray{watchRow(u"cand-kw-plates"_s, u"handmade plates"_s, u"handmade plates"_s,
                                    u"Buyers searching for what you make."_s, 360, {kPlates})}),
    };
    const QJsonArray automatic{QJsonObject{{u"label"_s, u"Your shop's orders"_s}, {u"provider"_s, u"shopify"_s}},
                               QJsonObject{{u"label"_s, u"Your inbox"_s}, {u"provider"_s, u"google_workspace"_s}}};
    // The zone is passed through as the caller gave it, and the region label is derived from it,
    // so the two agree for listed zones.
    return {{u"status"_s, u"ready"_s}, {u"sections"_s, sections}, {u"automatic"_s, automatic},
            {u"failures"_s, failures}, {u"timezone"_s, zone},     {u"timezoneRegionLabel"_s, regionOf(zone)}};
}

// The editable keys name the fields of the row that may change. They default to the value; the
// ladder row names params instead, and an empty list marks a row with nothing to edit.
QJsonObject sheetRow(const QString &key, const QString &type, const QString &label, const QJsonValue &value,
                     const QJsonValue &params = {}, const QStringList &editable = {u"value"_s})
{
    QJsonObject row{{u"key"_s, key}, {u"type"_s, type}, {u"label"_s, label}, {u"value"_s, value}};
    // A default-built QJsonValue is null, not undefined, so rows made without params still carry
    // the key with a null value. Passing QJsonValue::Undefined is what leaves the key out.
    if (!params.isUndefined())
        row.insert(u"params"_s, params);
    row.insert(u"editableKeys"_s, QJsonArray::fromStringList(editable));
    return row;
}

// Rebuilds both sheets from the fixtures on each call and lays the stored state over them. Nothing
// in the result is kept, so a lasting change must go into PlanState. Besides the sheet read, the
// approve route uses it to see whether all sheets are approved, and patchSheetRow uses it to find
// the current row.
QJsonArray sheets(const PlanState &state)
{
    // Takes the sheet by value and returns the finished copy. Rows are matched by sheet id and
    // then row key, and a stored row replaces the fixture in place, so patching never changes the
    // row order.
    const auto approval = [&state](QJsonObject sheet) {
        const QString id = sheet.value(u"sheetId"_s).toString();
        QJsonArray rows = sheet.value(u"rows"_s).toArray();
        for (int i = 0; i < rows.size(); ++i) {
            const QString key = rows.at(i).toObject().value(u"key"_s).toString();
            if (state.patchedRows.value(id).contains(key))
                rows.replace(i, state.patchedRows.value(id).value(key));
        }
        sheet.insert(u"rows"_s, rows);
        sheet.insert(u"approved"_s, state.approvedSheets.contains(id));
        // The time is taken when the sheet is read, not when it was approved, so it moves forward
        // with each read. An unapproved sheet lacks the key altogether.
        if (state.approvedSheets.contains(id))
            sheet.insert(u"approvedAt"_s, now());
        return sheet;
    };
    // Covers a wide spread of row types in one sheet. The two choice rows differ in that "tone"
    // lists its options in params while "channel" has none. Of the questions, "budget" arrives
    // already answered and "samples" does not.
    const QJsonObject cafes{
        {u"sheetId"_s, u"sheet-wholesale"_s},
        {u"template"_s, u"generic"_s},
        {u"title"_s, u"Wholesale cafe outreach"_s},
        {u"goalIds"_s, QJsonArray{kCafes}},
        {u"strategyId"_s, u"strategy-cafes"_s},
        {u"rows"_s,
         QJsonArray{
             sheetRow(u"min-order"_s, u"threshold"_s, u"Flag orders above (EUR)"_s, 400),
             sheetRow(u"reminders"_s, u"ladder"_s, u"Unpaid invoice reminders"_s, QJsonValue(),
                      QJsonObject{{u"1"_s, u"3|email|polite"_s},
                                  {u"2"_s, u"10|email|firm"_s},
                                  {u"3"_s, u"21|whatsapp|urgent"_s}},
                      {u"params"_s}),
             sheetRow(u"channel"_s, u"choice"_s, u"Where the first message goes"_s, u"Email"_s),
             sheetRow(u"tone"_s, u"choice"_s, u"How the first message sounds"_s, u"Warm and brief"_s,
                      QJsonObject{{u"options"_s, QJsonArray{u"Warm and brief"_s, u"Formal"_s, u"Playful"_s}}}),
             sheetRow(u"crm"_s, u"binding"_s, u"Where leads are kept"_s, u"HubSpot or a shared sheet"_s),
             sheetRow(u"follow-up"_s, u"routine"_s, u"Follow-up rhythm"_s, u"Every Tuesday morning"_s),
             sheetRow(u"voice"_s, u"voice"_s, u"Signature"_s, u"Marta at Hearth Clay"_s),
             sheetRow(u"note"_s, u"text"_s, u"Anything the assistant should avoid"_s,
                      u"Never offer discounts above 10%."_s, QJsonValue(), {}),
         }},
        {u"questions"_s, QJsonArray{QJsonObject{{u"key"_s, u"samples"_s},
                                                {u"label"_s, u"Send free sample plates to new cafes?"_s},
                                                {u"kind"_s, u"choice"_s},
                                                {u"options"_s, QJsonArray{u"Yes"_s, u"Only on request"_s, u"No"_s}}},
                                    QJsonObject{{u"key"_s, u"budget"_s},
                                                {u"label"_s, u"Monthly budget for cafe outreach"_s},
                                                {u"kind"_s, u"budget"_s},
                                                {u"answer"_s, u"yes:2500"_s}}}},
    };
    // Some values pack several parts into one string with a bar between them: the first pillar
    // ends in a goal id, the second has no bar at all, and the posting rhythm has three parts.
    // Unlike the wholesale sheet, this one has no strategyId, and its question has no kind.
    const QJsonObject content{
        {u"sheetId"_s, u"sheet-content"_s},
        {u"template"_s, u"content-plan"_s},
        {u"title"_s, u"Spring plates launch content"_s},
        {u"goalIds"_s, QJsonArray{kPlates}},
        {u"rows"_s,
         QJsonArray{
             sheetRow(u"pillar-1"_s, u"text"_s, u"Pillar"_s, u"Behind the kiln|"_s + kCafes),
             sheetRow(u"pillar-2"_s, u"text"_s, u"Pillar"_s, u"Glaze stories"_s),
             sheetRow(u"posts"_s, u"routine"_s, u"Posting rhythm"_s,
                      u"weekly|Monday and Thursday|Reels and a carousel"_s),
             sheetRow(u"launch-target"_s, u"threshold"_s, u"Plates sold in launch week"_s, 600),
             sheetRow(u"voice"_s, u"text"_s, u"Voice"_s, u"Warm, plain-spoken, a little dry"_s),
             sheetRow(u"primary_channel"_s, u"choice"_s, u"Where launch posts go first"_s, u"organic social"_s),
         }},
        {u"questions"_s, QJsonArray{QJsonObject{{u"key"_s, u"faces"_s},
                                                {u"label"_s, u"Show your face in videos?"_s},
                                                {u"options"_s, QJsonArray{u"Yes"_s, u"Hands only"_s}}}}},
    };
    // The content sheet comes first. Both ids are also spelled out in the approve route; a sheet
    // added here but not there could never be approved, and the step would then never be reported
    // as done.
    return {approval(content), approval(cafes)};
}

QJsonObject rulesPlan(const PlanState &state)
{
    // The rows differ in shape. "selected" is true, false or absent, "matters" and the stream
    // names come in mixed case, and the last flag row has no action. Keep that spread when
    // editing, since each variant appears in just a few rows.
    QJsonObject plan{
        {u"floorLabels"_s, QJsonArray{u"Spam and bots"_s, u"Adult content"_s, u"Duplicate stories"_s}},
        {u"flag"_s, QJsonArray{QJsonObject{{u"key"_s, u"flag-wholesale"_s},
                                           {u"condition"_s, u"A cafe asks about wholesale prices"_s},
                                           {u"matters"_s, u"critical"_s},
                                           {u"streams"_s, QJsonArray{u"instagram"_s, u"facebook"_s}},
                                           {u"action"_s, u"Draft a reply with the wholesale sheet"_s},
                                           {u"selected"_s, true}},
                               QJsonObject{{u"key"_s, u"flag-rival-launch"_s},
                                           {u"condition"_s, u"Kiln & Co announces a new collection"_s},
                                           {u"matters"_s, u"important"_s},
                                           {u"streams"_s, QJsonArray{u"instagram"_s, u"news"_s}},
                                           {u"action"_s, u"Summarise it in the morning note"_s}},
                               QJsonObject{{u"key"_s, u"flag-review"_s},
                                           {u"condition"_s, u"A review mentions breakage in shipping"_s},
                                           {u"matters"_s, u"routine"_s},
                                           {u"streams"_s, QJsonArray{u"all"_s}},
                                           {u"action"_s, u"Tell me the same day"_s},
                                           {u"selected"_s, false}},
                               QJsonObject{{u"key"_s, u"flag-trend"_s},
                                           {u"condition"_s, u"Speckled glazes start trending"_s},
                                           {u"matters"_s, u"IMPORTANT"_s},
                                           {u"streams"_s, QJsonArray{u"TWITTER"_s, u"trends"_s, u"meta-ads"_s}},
                                           {u"action"_s, u"Suggest a post for the week"_s}},
                               QJsonObject{{u"key"_s, u"flag-press"_s},
                                           {u"condition"_s, u"A journalist asks about the spring plates"_s},
                                           {u"matters"_s, u"Critical"_s},
                                           {u"streams"_s, QJsonArray{u"news"_s, u"podcasts"_s}}}}},
        {u"skip"_s, QJsonArray{QJsonObject{{u"key"_s, u"skip-giveaways"_s},
                                           {u"condition"_s, u"Giveaway and follow-for-follow posts"_s},
                                           {u"streams"_s, QJsonArray{u"instagram"_s}}},
                               QJsonObject{{u"key"_s, u"skip-jobs"_s},
                                           {u"condition"_s, u"Job adverts from other studios"_s},
                                           {u"streams"_s, QJsonArray{u"linkedin"_s, u"news"_s}},
                                           {u"selected"_s, true}}}},
        {u"judge"_s, QJsonObject{{u"text"_s, u"Bring me what could turn into an order; drop the rest."_s}}},
        // The goals were too fresh to personalise everything.
        {u"degraded"_s, true},
    };
    // The key is present only after a commit, so its absence is how a reader of the plan knows the
    // rules are still open.
    if (!state.rulesCommittedAt.isEmpty())
        plan.insert(u"committedAt"_s, state.rulesCommittedAt);
    return plan;
}

QJsonObject reviewPlan(const PlanState &state)
{
    // The schedule comes from the state, while the sentence in "line" is fixed text: after an
    // update the cron changes and the sentence stays. Optional keys vary too: the cafe row has no
    // lane, and the plates row alone has a strategyId.
    const QJsonArray rows{
        QJsonObject{{u"goalId"_s, kPlates},
                    {u"goalName"_s, u"Sell 600 spring plates in the launch week"_s},
                    {u"lane"_s, u"ACT"_s},
                    {u"line"_s, u"Every morning at 8"_s},
                    {u"cron"_s, state.crons.value(kPlates)},
                    {u"strategyId"_s, u"strategy-plates"_s}},
        QJsonObject{{u"goalId"_s, kCafes},
                    {u"goalName"_s, u"Win three wholesale cafe accounts"_s},
                    {u"line"_s, u"Monday mornings"_s},
                    {u"cron"_s, state.crons.value(kCafes)}},
        QJsonObject{{u"goalId"_s, kMarket},
                    {u"goalName"_s, u"Keep the Saturday market stall stocked"_s},
                    {u"lane"_s, u"WATCH"_s},
                    {u"line"_s, u"Weekdays at half past seven"_s},
                    {u"cron"_s, state.crons.value(kMarket)}},
    };
    const QJsonObject moments{
        {u"morningNote"_s, true},
        {u"weeklyReview"_s, QJsonObject{{u"day"_s, u"Friday"_s}, {u"enabled"_s, true}, {u"goalCount"_s, 2}}},
        {u"monthly"_s, QJsonObject{{u"enabled"_s, true}, {u"goalCount"_s, 1}}},
        {u"contentDrafts"_s, QJsonObject{{u"days"_s, QJsonArray{u"Monday"_s, u"Thursday"_s}}}},
        {u"instantAlerts"_s, true},
    };
    // The blocker list here is constant and empty. What is left to do is reported by the
    // activation route's first answer, not by this plan.
    QJsonObject plan{
        {u"rows"_s, rows}, {u"moments"_s, moments}, {u"blockers"_s, QJsonArray()}, {u"activated"_s, state.activated}};
    if (state.activated)
        plan.insert(u"activatedAt"_s, now());
    return plan;
}

// A plan-sheet row rewritten from the user's words: 409 once its sheet is approved, 422 when a
// number row is given no number; the change is kept for the next read.
FakeResponse patchSheetRow(PlanState &state, const QString &sheetId, const QString &rowKey, const QString &instruction)
{
    // Checked before the row is looked up, so an approved sheet answers 409 even for a row key it
    // does not have.
    if (state.approvedSheets.contains(sheetId))
        return FakeResponse::json(409, QJsonObject{{u"message"_s, u"Sheet already approved"_s}});
    QJsonObject previous;
    // Searching the built sheets and not the raw fixtures means an earlier patch is already
    // applied. Patch a threshold of 400 to 450 and then to 500, and the second answer gives 450 as
    // the previous value.
    for (const QJsonValue &sheet : sheets(state)) {
        if (sheet.toObject().value(u"sheetId"_s).toString() != sheetId)
            continue;
        for (const QJsonValue &row : sheet.toObject().value(u"rows"_s).toArray()) {
            if (row.toObject().value(u"key"_s).toString() == rowKey)
                previous = row.toObject();
        }
    }
    // An unknown sheet ends up here as well as an unknown row, because in both cases nothing was
    // copied into previous.
    if (previous.isEmpty())
        return FakeResponse::json(422, data(QJsonObject{{u"message"_s, u"I couldn't find that row in this plan."_s}}));
    QJsonObject patched = previous;
    // A threshold takes the first run of digits as its new value: "flag above 450 euros" stores
    // the number 450. Signs and separators are not part of the match, and digits after the first
    // run are ignored.
    if (previous.value(u"type"_s).toString() == u"threshold"_s) {
        static const QRegularExpression number(u"\\d+"_s);
        const QRegularExpressionMatch m = number.match(instruction);
        if (!m.hasMatch())
            return FakeResponse::json(
                422, data(QJsonObject{{u"message"_s, u"Tell me the number you want for this row."_s}}));
        patched.insert(u"value"_s, m.captured().toInt());
    } else if (previous.value(u"type"_s).toString() != u"ladder"_s) {
        patched.insert(u"value"_s, instruction);
    }
    // Stores the full row, which sheets() then shows in place of the fixture. Refusals return
    // before this point, so a rejected instruction leaves the earlier version standing.
    state.patchedRows[sheetId].insert(rowKey, patched);
    return FakeResponse::json(data(
        QJsonObject{{u"patched"_s, patched}, {u"previous"_s, previous}, {u"summary"_s, u"Changed: "_s + instruction}}));
}

// The brand kits of the workspace: three kits, one the default (none with the switch); created,
// patched and removed in place; a blank name is refused.
struct BrandKitState {
    // Keyed by kit id. QMap iterates in key order, so the list route returns kits sorted by id and
    // not by age: "kit-1" comes before "kit-hearth-clay".
    QMap<QString, QJsonObject> kits;
    // Empty means there is no default. It has to agree with the isDefault flag stored inside the
    // kits, so code that changes one must change the other.
    QString defaultId;
    int nextId = 1;
};

QString daysAgo(int days) { return QDateTime::currentDateTimeUtc().addDays(-days).toString(Qt::ISODate); }

// Fills in the default's id first and uses it for both the map key and the kit, which keeps the
// flag and defaultId in step. The three kits carry different sets of fields, from nearly complete
// to name and deck template, so readers must cope with missing ones.
void seedBrandKits(BrandKitState &state)
{
    state.defaultId = u"kit-hearth-clay"_s;
    state.kits.insert(state.defaultId,
                      QJsonObject{{u"id"_s, state.defaultId},
                                  {u"userId"_s, u"user-demo"_s},
                                  {u"name"_s, u"Hearth Clay"_s},
                                  {u"isDefault"_s, true},
                                  {u"logoFileId"_s, u"file-hearth-logo"_s},
                                  {u"letterheadTemplateFileId"_s, u"file-hearth-letterhead"_s},
                                  {u"fontFileIds"_s, QJsonArray{u"file-hearth-font-1"_s, u"file-hearth-font-2"_s}},
                                  {u"fontLicenseAttested"_s, true},
                                  {u"bodyFont"_s, u"Inter"_s},
                                  {u"headingFont"_s, u"Lora"_s},
                                  {u"legalFooter"_s, u"Hearth Clay Ltd, 12 Kiln Lane, Stoke"_s},
                                  {u"houseTone"_s, u"Warm, plain-spoken, a little dry. No exclamation marks."_s},
                                  {u"brandColors"_s, QJsonObject{{u"primary"_s, u"#B5562E"_s},
                                                                 {u"secondary"_s, u"#2B2B2B"_s},
                                                                 {u"accent"_s, u"#E8C9A0"_s}}},
                                  {u"status"_s, u"ACTIVE"_s},
                                  {u"createdAt"_s, daysAgo(90)},
                                  {u"updatedAt"_s, daysAgo(30)}});
    state.kits.insert(u"kit-summer-line"_s, QJsonObject{{u"id"_s, u"kit-summer-line"_s},
                                                        {u"userId"_s, u"user-demo"_s},
                                                        {u"name"_s, u"Summer line"_s},
                                                        {u"isDefault"_s, false},
                                                        {u"monogramFileId"_s, u"file-summer-mark"_s},
                                                        {u"brandColors"_s, QJsonObject{{u"primary"_s, u"#2E7DB5"_s}}},
                                                        {u"houseTone"_s, u"Bright and brief."_s},
                                                        {u"createdAt"_s, daysAgo(20)},
                                                        {u"updatedAt"_s, daysAgo(2)}});
    state.kits.insert(u"kit-wholesale"_s, QJsonObject{{u"id"_s, u"kit-wholesale"_s},
                                                      {u"userId"_s, u"user-demo"_s},
                                                      {u"name"_s, u"Wholesale catalogue"_s},
                                                      {u"isDefault"_s, false},
                                                      {u"deckTemplateFileId"_s, u"file-wholesale-deck"_s},
                                                      {u"createdAt"_s, daysAgo(60)},
                                                      {u"updatedAt"_s, daysAgo(10)}});
}

// The handlers share a state created here, apart from PlanState, so the onboarding routes cannot
// see the kits. Of the switches, this function reads noBrandKit alone, which starts the workspace
// with no kits and no default.
void installBrandKitRoutes(FakeBackend &backend, OnboardingPlanSwitches switches)
{
    auto state = std::make_shared<BrandKitState>();
    if (!switches.noBrandKit)
        seedBrandKits(*state);
    backend.on(u"GET"_s, u"/brand-kits/default"_s, [state](const FakeRequest &) {
        if (state->defaultId.isEmpty())
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No default brand kit"_s}});
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, state->kits.value(state->defaultId)}});
    });
    backend.on(u"GET"_s, u"/brand-kits"_s, [state](const FakeRequest &) {
        QJsonArray kits;
        for (const QJsonObject &kit : std::as_const(state->kits))
            kits.append(kit);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, kits}});
    });
    // Setting a kit as the default clears the flag on every other.
    const auto merged = [state](const QString &id, QJsonObject kit, const QJsonObject &body) {
        for (auto it = body.begin(); it != body.end(); ++it)
            kit.insert(it.key(), it.value());
        // Set after the body is copied over, so a client cannot supply its own update time.
        kit.insert(u"updatedAt"_s, now());
        if (body.value(u"isDefault"_s).toBool(false)) {
            for (auto other = state->kits.begin(); other != state->kits.end(); ++other) {
                if (other.key() != id)
                    other->insert(u"isDefault"_s, false);
            }
            state->defaultId = id;
        } else if (body.contains(u"isDefault"_s) && state->defaultId == id) {
            state->defaultId.clear();
        }
        return kit;
    };
    backend.on(u"POST"_s, u"/brand-kits"_s, [state, merged](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        if (body.value(u"name"_s).toString().trimmed().isEmpty())
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"A brand kit needs a name."_s}});
        const QString id = u"kit-"_s + QString::number(state->nextId++);
        // A new kit becomes the default by itself when there is none and the body leaves the
        // matter open. In an empty workspace, posting just a name gives "kit-1" as default; adding
        // isDefault false keeps it an ordinary kit. An explicit true is handled in merged.
        const bool first = state->defaultId.isEmpty() && !body.contains(u"isDefault"_s);
        QJsonObject kit = merged(
            id,
            QJsonObject{{u"id"_s, id}, {u"isDefault"_s, first}, {u"status"_s, u"ACTIVE"_s}, {u"createdAt"_s, now()}},
            body);
        state->kits.insert(id, kit);
        // merged leaves defaultId alone when the body has no isDefault, so the automatic default
        // has to be recorded here to match the flag in the kit.
        if (first)
            state->defaultId = id;
        return FakeResponse::json(201, QJsonObject{{u"success"_s, true}, {u"data"_s, kit}});
    });
    backend.on(u"PATCH"_s, u"/brand-kits/:id"_s, [state, merged](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        if (!state->kits.contains(id))
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such brand kit"_s}});
        // The stored kit is the base, so fields missing from the body keep their values. Keys are
        // replaced whole: sending brandColors with just a primary drops the secondary and the
        // accent.
        const QJsonObject kit = merged(id, state->kits.value(id), r.jsonObject());
        state->kits.insert(id, kit);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, kit}});
    });
    backend.on(u"DELETE"_s, u"/brand-kits/:id"_s, [state](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        // QMap::remove returns how many entries went, so zero means the id was unknown.
        if (!state->kits.remove(id))
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such brand kit"_s}});
        // Without this the default route would look up a removed kit and answer success with an
        // empty object. It answers 404 instead until another kit becomes the default.
        if (state->defaultId == id)
            state->defaultId.clear();
        return FakeResponse::json(QJsonObject{{u"success"_s, true}});
    });
}

} // namespace

// Handles an upload only if its metadata part is JSON whose tags include "brand-kit"; otherwise,
// including missing or unparsable metadata, it returns nullopt and leaves the counters untouched.
// The given entry is echoed back as the uploaded file.
std::optional<FakeResponse> brandKitUploadAnswer(const FakeRequest &request, const QJsonObject &entry)
{
    const std::optional<FakeMultipartPart> metadata = request.part(u"metadata"_s);
    if (!metadata || !QJsonDocument::fromJson(metadata->content)
                          .object()
                          .value(u"tags"_s)
                          .toArray()
                          .contains(QJsonValue(u"brand-kit"_s)))
        return std::nullopt;
    // Both statics belong to the process, not to a backend or its state: installing the routes
    // again does not bring back the font refusal or restart the cycle of answer shapes.
    static int uploads = 0;
    static bool fontRefused = false;
    const std::optional<FakeMultipartPart> file = request.part(u"files"_s);
    // The first font upload fails once and does not advance the cycle. Uploading a logo, a font
    // and the same font again gives the first shape, a 422, then the second shape.
    if (file && file->contentType.startsWith(u"font/"_s) && !fontRefused) {
        fontRefused = true;
        return FakeResponse::json(422, QJsonObject{{u"message"_s, u"That font file could not be read."_s}});
    }
    const QJsonArray list{entry};
    // Answers rotate through three shapes for the same list: under data.successful, directly under
    // data, and as a bare array. The fourth accepted upload starts over with the first.
    switch (uploads++ % 3) {
    case 0: return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"successful"_s, list}}}});
    case 1: return FakeResponse::json(QJsonObject{{u"data"_s, list}});
    default: return FakeResponse::json(list);
    }
}

// Registers the onboarding routes, then the strategize and brand kit ones, and hands back what the
// strategize installer returned. Handlers outlive this call, so they capture copies of the
// switches and a shared pointer to the state, never references to locals.
RatifyConversation installOnboardingPlanRoutes(FakeBackend &backend, OnboardingPlanSwitches switches)
{
    auto state = std::make_shared<PlanState>();
    // One switch makes most onboarding routes here refuse, each with its own status and message.
    // The watch plan and review plan reads do not consult it.
    const bool refuse = switches.refusals;

    const auto timezoneOf = switches.timezoneOf;
    backend.on(u"GET"_s, u"/onboarding/watch-plan"_s, [state, timezoneOf](const FakeRequest &r) {
        ++state->watchReads;
        // A zone saved from the page is read back here.
        QString zone = timezoneOf ? timezoneOf(r) : QString();
        if (zone.isEmpty())
            zone = u"Europe/London"_s;
        return FakeResponse::json(data(watchPlan(*state, zone)));
    });
    const bool conflicts = switches.conflicts;
    backend.on(u"POST"_s, u"/onboarding/watch-plan/commit"_s, [state, refuse, conflicts](const FakeRequest &r) {
        if (refuse)
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"Pick at least one source to watch."_s}});
        // Conflicts are tested before the rows, so a repeated commit gets 409 even with an empty
        // body. The forced conflict leaves the state unchanged.
        if (state->watchCommitted || conflicts)
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"Already activated"_s}});
        if (r.jsonObject().value(u"rows"_s).toArray().isEmpty())
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"Pick at least one source to watch."_s}});
        state->watchCommitted = true;
        return FakeResponse::json(data(QJsonObject{{u"committedAt"_s, now()}, {u"activatedAt"_s, now()}}));
    });
    // A refused read returns before the counter moves, so it does not use up one of the waiting
    // reads. The counter affects this route alone; approving and patching work on the sheets from
    // the start.
    backend.on(u"GET"_s, u"/onboarding/plan-sheets"_s, [state, refuse](const FakeRequest &) {
        if (refuse)
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"No committed goals"_s}});
        // The first two reads find the sheets still being written.
        if (++state->sheetReads <= 2)
            return FakeResponse::json(data(QJsonObject{{u"sheets"_s, QJsonArray()}, {u"status"_s, u"generating"_s}}));
        return FakeResponse::json(data(QJsonObject{{u"sheets"_s, sheets(*state)},
                                                   {u"generatedAt"_s, now()},
                                                   {u"degraded"_s, false},
                                                   {u"status"_s, u"ready"_s}}));
    });
    const auto done = switches.stepDone;
    backend.on(u"POST"_s, u"/onboarding/plan-sheets/:sheetId/approve"_s, [state, refuse, done](const FakeRequest &r) {
        const QString id = r.param(u"sheetId"_s);
        if (refuse || state->approvedSheets.contains(id))
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"This sheet is already approved"_s}});
        if (id != u"sheet-content"_s && id != u"sheet-wholesale"_s)
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such sheet"_s}});
        if (!r.jsonObject().value(u"rows"_s).isArray())
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"rows are required"_s}});
        for (const QJsonValue &row : r.jsonObject().value(u"rows"_s).toArray()) {
            const QJsonObject o = row.toObject();
            if (o.value(u"type"_s).toString() == u"threshold"_s && o.value(u"value"_s).toDouble() > 100000)
                return FakeResponse::json(400, QJsonObject{{u"message"_s, u"Keep that number under 100,000."_s}});
        }
        // Must come before the sheets are rebuilt, or the check below would still see this one as
        // open and the last approval would never complete the step.
        state->approvedSheets.insert(id);
        const QJsonArray all = sheets(*state);
        const auto approved = [](const QJsonValue &sheet) { return sheet.toObject().value(u"approved"_s).toBool(); };
        // Runs on the approval that closes the last open sheet, in whichever order they are
        // approved. A repeat is stopped by the 409 above, so the step is reported once per
        // install.
        if (done && std::all_of(all.begin(), all.end(), approved))
            done(r, u"plan-sheets"_s);
        return FakeResponse::json(
            data(QJsonObject{{u"sheetId"_s, id}, {u"approved"_s, true}, {u"approvedAt"_s, now()}}));
    });
    backend.on(u"GET"_s, u"/onboarding/rules-plan"_s, [state, refuse](const FakeRequest &) {
        if (refuse)
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"Pick your goals first."_s}});
        return FakeResponse::json(data(rulesPlan(*state)));
    });
    // Starts the walk with the rules already committed: the plan then shows committedAt, and a
    // commit answers 409.
    if (switches.rulesCommitted)
        state->rulesCommittedAt = now();
    backend.on(u"POST"_s, u"/onboarding/rules-plan/commit"_s, [state, refuse, conflicts](const FakeRequest &r) {
        if (refuse)
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"A flag rule needs a condition."_s}});
        if (!state->rulesCommittedAt.isEmpty() || conflicts)
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"Already committed"_s}});
        state->rulesCommittedAt = now();
        const QJsonObject body = r.jsonObject();
        // The counts are the lengths of the submitted lists, so three flag rows and one skip row
        // give 3 and 1, and a missing list gives 0. The decision ids are fixed and do not follow
        // those counts.
        return FakeResponse::json(data(QJsonObject{{u"committedAt"_s, state->rulesCommittedAt},
                                                   {u"decisionIds"_s, QJsonArray{u"dec-1"_s, u"dec-2"_s}},
                                                   {u"flagMinted"_s, body.value(u"flag"_s).toArray().size()},
                                                   {u"skipMinted"_s, body.value(u"skip"_s).toArray().size()},
                                                   {u"judgeMinted"_s, true}}));
    });
    backend.on(u"GET"_s, u"/onboarding/review-plan"_s,
               [state](const FakeRequest &) { return FakeResponse::json(data(reviewPlan(*state))); });
    backend.on(u"POST"_s, u"/onboarding/review-plan/update"_s, [state, refuse](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString goal = body.value(u"goalId"_s).toString();
        const QString cron = body.value(u"cron"_s).toString();
        if (refuse || !state->crons.contains(goal))
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such goal"_s}});
        // Only the number of fields is checked, not what they contain. Repeated spaces are
        // skipped, so "0  9 * * 2" counts as five, while "0 9 * *" has four and is refused.
        if (cron.split(u' ', Qt::SkipEmptyParts).size() != 5)
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"A schedule has five fields."_s}});
        state->crons.insert(goal, cron);
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
    });
    // The first activation is refused with what is left to do (done by the next read); the
    // second goes through.
    backend.on(u"POST"_s, u"/onboarding/activate"_s, [state, refuse](const FakeRequest &) {
        // With the refusal switch on, the short circuit keeps the counter still. Otherwise attempt
        // one gets the blockers, attempt two activates, and attempt three reaches the 409 below.
        if (refuse || ++state->activations == 1)
            return FakeResponse::json(422,
                                      QJsonObject{{u"blockers"_s, QJsonArray{u"Approve the wholesale outreach sheet"_s,
                                                                             u"Connect your Instagram account"_s}}});
        if (state->activated)
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"Already activated"_s}});
        state->activated = true;
        return FakeResponse::json(data(QJsonObject{{u"activated"_s, true}, {u"activatedAt"_s, now()}}));
    });
    // The callback is wrapped so that the step name is added and an unset stepDone is tolerated;
    // calling an empty std::function would throw.
    const RatifyConversation ratify =
        installStrategizeRoutes(backend, switches.openConversation, [done](const FakeRequest &r) {
            if (done)
                done(r, u"strategize"_s);
        });
    // The trigger words are tested before the surface, so they work for any kind of row and the
    // first match decides. They match as substrings in any case: "Unlocked" also gives the 409.
    // "vague" answers 422 with no message at all, "unclear" with one inside data.
    backend.on(u"POST"_s, u"/onboarding/patch-row"_s, [state, refuse](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString instruction = body.value(u"instruction"_s).toString();
        // Each refusal on demand, by a word of the instruction.
        if (instruction.contains(u"locked"_s, Qt::CaseInsensitive))
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"Row already approved."_s}});
        if (instruction.contains(u"server error"_s, Qt::CaseInsensitive))
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Internal error"_s}});
        if (instruction.contains(u"vague"_s, Qt::CaseInsensitive))
            return FakeResponse::json(422, QJsonObject{});
        if (refuse || instruction.contains(u"unclear"_s, Qt::CaseInsensitive))
            return FakeResponse::json(
                422, data(QJsonObject{{u"message"_s, u"I couldn't tell which schedule you meant."_s}}));
        // Plan-sheet rows go through the stored state and its approval check. The other surfaces
        // continue below, where nothing is kept.
        if (body.value(u"surface"_s).toString() == u"plan-sheet"_s)
            return patchSheetRow(*state, body.value(u"sheetId"_s).toString(), body.value(u"rowKey"_s).toString(),
                                 instruction);
        // The server holds no copy of these rows, so the row sent by the client is taken as the
        // previous one. Without it a stub holding just the row key stands in, and the instruction
        // is added as a note.
        QJsonObject previous = body.value(u"row"_s).toObject();
        if (previous.isEmpty())
            previous = QJsonObject{{u"key"_s, body.value(u"rowKey"_s)}};
        QJsonObject patched = previous;
        patched.insert(u"note"_s, instruction);
        return FakeResponse::json(data(QJsonObject{
            {u"patched"_s, patched}, {u"previous"_s, previous}, {u"summary"_s, u"Changed: "_s + instruction}}));
    });
    backend.on(u"POST"_s, u"/onboarding/brand-kit/ack"_s, [refuse](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        // Looks at whether a key is present, not at its value, so skipped set to false is enough
        // to pass. The kit id is echoed back without a lookup, since this handler has no access to
        // the kits.
        if (refuse || (!body.contains(u"skipped"_s) && !body.contains(u"brandKitId"_s)))
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"Save a brand kit or skip the step."_s}});
        QJsonObject out{{u"submittedAt"_s, now()}, {u"skipped"_s, body.value(u"skipped"_s).toBool(false)}};
        if (body.contains(u"brandKitId"_s))
            out.insert(u"brandKitId"_s, body.value(u"brandKitId"_s));
        return FakeResponse::json(data(out));
    });

    installBrandKitRoutes(backend, switches);
    return ratify;
}

} // namespace solmek::test
