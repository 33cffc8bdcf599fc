/*
 * Turns a fixed table of standing rules into the JSON objects a decisions API would send, and
 * supplies one planned failure for updates. The table holds just what differs between rules; a
 * single loop then works out option ids, sort order and all dates from each row and from the
 * moment passed in, so the same moment gives the same records. The failure check keeps its own
 * flag for the life of the process. It is tied to the table by one rule id written in both places,
 * which must stay equal.
 */
#include "decision_page_fixtures.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Converting to UTC first makes the text end in Z whatever zone the caller's time is in, so times
// from different sources stay comparable as strings.
QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// One suggested response of a rule. Its id and sort order are not stored, because the loop below
// derives them from the position in the list; reordering the options of a rule therefore changes
// their ids.
struct Option {
    const char *prose;
    int relevance;
};

// Filled by position from the table below, so the field order here is the order of values in each
// row. Swapping two neighbouring text fields still compiles and silently puts the texts under the
// wrong JSON keys.
struct Rule {
    const char *id;
    const char *description;
    const char *condition;
    const char *action;
    const char *status;
    const char *priority;
    int relevance;
    // Besides being sent as the trigger count, this number spreads out the dates of the rule;
    // changing it moves all three of them.
    int triggers;
    const char *origin;
    QStringList boundTo;
    QList<Option> options;
};

} // namespace

QList<QJsonObject> decisionPageFixtures(const QDateTime &now)
{
    // The texts are plain char literals read back with fromUtf8. One condition contains a pound
    // sign, which is outside ASCII, so a Latin-1 conversion would garble it.
    const QList<Rule> rules{
        {"dec-weekend-staff",
         "Add a second cook on weekend evenings when bookings pass 80",
         "Weekend evening bookings pass 80 covers by Thursday noon",
         "Ask Priya to call in a second cook for Friday and Saturday evenings",
         "ACTIVE",
         "HIGH",
         8,
         3,
         "DORVU_AUTHORING",
         {u"kind:CLOCK"_s, u"subject:riverside"_s},
         {{"Message Priya with the booking count and the shifts to fill", 9},
          {"Post the extra shift to the staff group chat", 6},
          {"Remind me on Thursday afternoon if nobody has taken it", 4}}},
        {"dec-competitor-price",
         "Competitor price drops",
         "A competitor lowers a dish price below ours",
         "Tell me within the hour with the dish, their price and ours",
         "ACTIVE",
         "HIGH",
         8,
         12,
         "RELEVANCE_PROMPT",
         {u"provider:google_news"_s, u"subject:riverside"_s, u"subject:old-town"_s},
         {{"Surface immediately", 9},
          {"Draft a price comparison for the menu board", 6},
          {"Add it to Monday's brief", 3}}},
        {"dec-bad-review",
         "Answer low reviews the same day",
         "A guest complains about cold food in a message or a review",
         "Draft an apology that names the dish or the wait, and offer a return visit; I send it once you approve "
         "it, never on my own",
         "ACTIVE",
         "CRITICAL",
         9,
         5,
         "RELEVANCE_PROMPT",
         {u"keyword:cold food"_s, u"tag:messaging"_s, u"tag:VIP"_s},
         {{"Draft the reply and ask you to approve it", 9},
          {"Tell the manager on shift", 7},
          {"Add the dish to Monday's kitchen notes", 3}}},
        {"dec-paneer-price",
         "Watch the paneer price",
         "The dairy supplier's paneer price rises above £9.50 a kilo",
         "Get two quotes from the other suppliers on the list",
         "PAUSED",
         "MEDIUM",
         6,
         1,
         "MANUAL",
         {u"vendor:dairy-direct"_s, u"vendor:spice-house"_s, u"schema:supplierInvoice"_s},
         {{"Ask the two backup suppliers for a quote", 7}, {"Show me the last three months", 5}}},
        {"dec-news-quiet",
         "Skip other restaurants' news",
         "A news story is about another restaurant and not about us",
         "Leave it out of the briefs",
         "ACTIVE",
         "LOW",
         4,
         41,
         "MIGRATION",
         {u"news.layer2"_s},
         {{"Leave it out of the briefs", 5}}},
        {"dec-post-traction",
         "Posts about us that take off",
         "A post that mentions us passes 200 replies",
         "Show it to me with the top replies",
         "ACTIVE",
         "MEDIUM",
         9,
         2,
         "DORVU_AUTHORING",
         {u"twitter.layer3"_s},
         {{"Surface for intel review", 8}, {"Thank the author from our account", 5}}},
        {"dec-stock-low",
         "Reorder rice before it runs out",
         "Basmati stock falls under two sacks",
         "Place the standing order with the wholesaler",
         "COMPLETED",
         "MEDIUM",
         5,
         9,
         "MANUAL",
         {u"pipeline:inventory"_s},
         {{"Place the standing order", 8}}},
        {"dec-old-promo",
         "Winter lunch promotion",
         "A weekday lunch has fewer than 20 covers by 11 am",
         "Post the two-course lunch offer on the local groups",
         "ARCHIVED",
         "LOW",
         3,
         14,
         "MANUAL",
         {u"goal:goal-spring-plates"_s, u"goal:goal-lunch-covers"_s, u"tag:engagement"_s},
         {{"Post the lunch offer", 5}, {"Email the office list", 2}}},
        {"dec-event-enquiry",
         "Private hire enquiries",
         "Someone asks about booking the upstairs room",
         "Send the private hire pack and offer a call within a day",
         "ACTIVE",
         "URGENT",
         8,
         4,
         "DORVU_AUTHORING",
         {u"pipeline:VIP"_s, u"tag:private-hire"_s, u"subject:riverside"_s, u"vendor:opentable"_s},
         {{"Send the private hire pack", 9}, {"Offer three call times", 7}, {"Add it to the events sheet", 5}}},
        {"dec-competitor-menu",
         "Competitor menu changes",
         "A competitor's new menu shows up anywhere I read",
         "Compare it with ours and note the dishes they added",
         "ACTIVE",
         "MEDIUM",
         7,
         0,
         "RELEVANCE_PROMPT",
         {u"content.layer3"_s, u"goal:goal-spring-plates"_s},
         {{"Compare the menus side by side", 6}}},
    };

    QList<QJsonObject> out;
    for (const Rule &r : rules) {
        QJsonArray actions;
        // Counts from zero for sortOrder, while the id uses the count plus one: the first option
        // of dec-weekend-staff is "dec-weekend-staff-opt-1" with sortOrder 0.
        int order = 0;
        for (const Option &o : r.options) {
            actions.append(QJsonObject{{u"id"_s, QString::fromUtf8(r.id) + u"-opt-"_s + QString::number(order + 1)},
                                       {u"prose"_s, QString::fromUtf8(o.prose)},
                                       {u"relevanceScore"_s, o.relevance},
                                       {u"sortOrder"_s, order}});
            ++order;
        }
        // Captures now by reference, which is fine because the lambda is used only within this
        // pass of the loop.
        const auto ago = [&now](int days, int hours = 0) { return iso(now.addDays(-days).addSecs(-hours * 3600)); };
        // The dates follow from the trigger count. With 3 triggers a rule last fired 4 hours ago,
        // was updated 4 days ago and created 43 days ago; with 41 that is 2 hours, 7 days and 81
        // days. The remainders keep the update within 7 days and creation is at least 40 days
        // back, so an update never precedes creation. A rule with 0 triggers sends lastTriggeredAt
        // as null rather than leaving the key out.
        out.append(
            QJsonObject{{u"id"_s, QString::fromUtf8(r.id)},
                        {u"userId"_s, u"demo-user-1"_s},
                        {u"condition"_s, QString::fromUtf8(r.condition)},
                        {u"action"_s, QString::fromUtf8(r.action)},
                        {u"description"_s, QString::fromUtf8(r.description)},
                        {u"status"_s, QString::fromUtf8(r.status)},
                        {u"priority"_s, QString::fromUtf8(r.priority)},
                        {u"relevanceScore"_s, r.relevance},
                        {u"triggerCount"_s, r.triggers},
                        {u"lastTriggeredAt"_s, r.triggers > 0 ? QJsonValue(ago(0, r.triggers % 5 + 1)) : QJsonValue()},
                        {u"createdAt"_s, ago(40 + r.triggers)},
                        {u"updatedAt"_s, ago(r.triggers % 7 + 1)},
                        {u"deletedAt"_s, QJsonValue()},
                        {u"actions"_s, actions},
                        {u"origin"_s, QString::fromUtf8(r.origin)},
                        {u"boundTo"_s, QJsonArray::fromStringList(r.boundTo)}});
    }
    return out;
}

// Meant to be asked before a change is applied: a returned response replaces the normal answer,
// and nullopt means carry on.
std::optional<FakeResponse> failingDecisionPut(const FakeRequest &request)
{
    // Lives as long as the process, so installing the routes again does not bring the failure
    // back; only a restart does.
    static bool failed = false;
    // A PUT without "actions", such as one that only changes the status, passes through and leaves
    // the failure unused for a later change of the responses.
    if (failed || request.param(u"id"_s) != u"dec-paneer-price" || !request.jsonObject().contains(u"actions"_s))
        return std::nullopt;
    failed = true;
    return FakeResponse::json(
        500, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"The rules store is busy, try again"_s}});
}

} // namespace solmek::test
