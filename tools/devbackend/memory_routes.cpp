/*
 * Seeds four in-memory lists of note records and answers a memory inventory from them through
 * handlers registered on a FakeBackend. The handlers share one store, so an edit, a removal or a
 * decision on a capture shows in the next inventory read. Routes for single records are registered
 * once, from the ids present at install time, but each request looks its record up by id again. A
 * pending capture either moves to the rules by approval or leaves the store by rejection.
 */
#include "memory_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Each list is served in its stored order. Only pending and rules change after seeding; the two
// brief lists are just read.
struct MemoryStore {
    QList<QJsonObject> pending;
    QList<QJsonObject> rules;
    QList<QJsonObject> topicBriefs;
    QList<QJsonObject> dailyBriefs;
};

// The seed and both refusal checks compare against this one id, so changing it here keeps them in
// step.
const QString kLockedRule = u"rule-locked"_s;

// The age is turned into a fixed UTC time when the record is built: hoursAgo 5 gives now minus
// 18000 seconds. It does not move along with the clock afterwards.
QJsonObject item(const QString &id, const QString &title, const QString &content, const QString &source, int hoursAgo)
{
    return QJsonObject{
        {u"id"_s, id},
        {u"title"_s, title},
        {u"content"_s, content},
        {u"tags"_s, QJsonArray{}},
        {u"source"_s, source},
        {u"updatedAt"_s, QDateTime::currentDateTimeUtc().addSecs(-3600 * hoursAgo).toString(Qt::ISODateWithMs)}};
}

// Builds the store on the heap under shared ownership, because the route handlers that use it run
// after installMemoryRoutes has returned.
std::shared_ptr<MemoryStore> seed()
{
    auto store = std::make_shared<MemoryStore>();
    store->pending = {item(u"mem-capture-oat-milk"_s, u"Oat milk for the flat whites"_s,
                           u"You switched the café's flat whites to oat milk by default in March; dairy is "
                           u"on request."_s,
                           u"chat"_s, 5)};
    store->rules = {
        item(u"rule-tone"_s, u"Keep replies warm and short"_s,
             u"Answer guests in two or three sentences.\nSign off with the restaurant's name, never a person's."_s,
             u"playbook"_s, 30),
        item(u"rule-prices"_s, u"Never quote prices in reviews"_s,
             u"Prices change with the season;\tpoint people to the menu page instead."_s, u"playbook"_s, 70),
        item(u"rule-monday"_s, u"Closed on Mondays"_s,
             u"The kitchen is closed every Monday, bank holidays included. Suggest Tuesday."_s, u"playbook"_s, 200),
        item(kLockedRule, u"Locked rule"_s, u"This rule refuses every edit and removal, to show what a failure says."_s,
             u"playbook"_s, 400),
    };
    store->topicBriefs = {
        item(u"brief-topic-suppliers"_s, u"Supplier prices"_s,
             u"Dairy is up 4 % this month; the vegetable box held steady. Green Acre Farms announced a new "
             u"delivery day (Thursday)."_s,
             u"brief"_s, 9),
        item(u"brief-topic-bookings"_s, u"Weekend bookings"_s,
             u"Saturday evenings are full three weeks out; Sunday lunch has room. Two large parties asked "
             u"about the terrace."_s,
             u"brief"_s, 9),
    };
    store->dailyBriefs = {
        item(u"brief-daily-old-town"_s, u"Old Town"_s,
             u"The river festival's stage goes up on the square next week; expect road closures on Friday."_s,
             u"brief"_s, 8),
        item(u"brief-daily-mill-street"_s, u"Mill Street Small Plates"_s,
             u"Opened a lunch menu at a lower price; reviews mention slow service at noon."_s, u"brief"_s, 8),
    };
    return store;
}

// Filters one list and wraps it with its own total, which counts the matches and not the whole
// list. Title and content are joined by a space before the case-insensitive test, so "mondays the"
// finds the rule titled "Closed on Mondays" whose content starts with "The kitchen". Tags and
// source are not searched, and an empty search keeps every entry.
QJsonObject section(const QList<QJsonObject> &items, const QString &search)
{
    QJsonArray out;
    for (const QJsonObject &entry : items) {
        const QString text = entry.value(u"title"_s).toString() + u' ' + entry.value(u"content"_s).toString();
        if (search.isEmpty() || text.contains(search, Qt::CaseInsensitive))
            out.append(entry);
    }
    return QJsonObject{{u"items"_s, out}, {u"total"_s, int(out.size())}};
}

FakeResponse refused(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}});
}

// Gives the position of the first record with this id, or -1. Positions shift when a record is
// removed or prepended, so handlers ask again on each request instead of capturing an index.
int indexOf(const QList<QJsonObject> &list, const QString &id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).value(u"id"_s).toString() == id)
            return i;
    }
    return -1;
}

} // namespace

void installMemoryRoutes(FakeBackend &backend)
{
    // Each lambda below copies this pointer, which keeps the store alive for as long as a handler
    // exists.
    const std::shared_ptr<MemoryStore> store = seed();
    backend.on(u"GET"_s, u"/notes/memory"_s, [store](const FakeRequest &r) {
        // Trimming makes a search of blanks count as no search.
        const QString search = r.queryValue(u"search"_s).trimmed();
        return FakeResponse::json(
            QJsonObject{{u"status"_s, u"success"_s},
                        {u"data"_s, QJsonObject{{u"pendingReview"_s, section(store->pending, search)},
                                                {u"playbook"_s, section(store->rules, search)},
                                                {u"topicBriefs"_s, section(store->topicBriefs, search)},
                                                {u"dailyBriefs"_s, section(store->dailyBriefs, search)}}}});
    });
    // A kept capture becomes a rule, so its id answers the rule's edits too.
    QStringList ruleIds;
    // The capture's id gets its PUT and DELETE routes here already, but they look in rules only,
    // so they answer 404 until the capture has been approved.
    for (const QJsonObject &entry : store->rules + store->pending)
        ruleIds.append(entry.value(u"id"_s).toString());
    for (const QString &id : std::as_const(ruleIds)) {
        backend.on(u"PUT"_s, u"/notes/"_s + id, [store, id](const FakeRequest &r) {
            const int at = indexOf(store->rules, id);
            // Presence is tested before the lock and before the index is used, since at() needs a
            // valid position.
            if (at < 0)
                return refused(404, u"Note not found"_s);
            if (id == kLockedRule)
                return refused(500, u"This rule is locked"_s);
            const QJsonObject body = r.jsonObject();
            QJsonObject edited = store->rules.at(at);
            // Both texts are replaced together: a field absent from the body becomes an empty
            // string, it does not keep its old value.
            edited.insert(u"title"_s, body.value(u"title"_s).toString());
            edited.insert(u"content"_s, body.value(u"content"_s).toString());
            edited.insert(u"updatedAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
            // The edit was made on a copy, so the list changes only with this write. The rule
            // keeps its position.
            store->rules[at] = edited;
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, edited}});
        });
        backend.on(u"DELETE"_s, u"/notes/"_s + id, [store, id](const FakeRequest &) {
            const int at = indexOf(store->rules, id);
            if (at < 0)
                return refused(404, u"Note not found"_s);
            if (id == kLockedRule)
                return refused(500, u"This rule is locked"_s);
            // The route stays registered after the removal, so a second DELETE or a later PUT for
            // this id finds no record and gets the 404.
            store->rules.removeAt(at);
            return FakeResponse::json(
                QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"id"_s, id}}}});
        });
    }
    for (const QJsonObject &capture : std::as_const(store->pending)) {
        const QString id = capture.value(u"id"_s).toString();
        // Registers two routes per seeded capture that differ only in the captured verb, for
        // instance "/pending-actions/mem-capture-oat-milk/approve" and the same path ending in
        // "reject".
        for (const QString &verb : {u"approve"_s, u"reject"_s}) {
            backend.on(u"POST"_s, u"/pending-actions/"_s + id + u'/' + verb, [store, id, verb](const FakeRequest &) {
                const int at = indexOf(store->pending, id);
                if (at < 0)
                    return refused(404, u"Pending action not found"_s);
                // Taking the record out for both verbs makes the decision final: repeating it, or
                // sending the other verb, gets the 404 above.
                QJsonObject kept = store->pending.takeAt(at);
                // An approved capture goes to the top of the playbook with its id unchanged, which
                // is what brings its note routes to life.
                if (verb == u"approve"_s)
                    store->rules.prepend(kept);
                return FakeResponse::json(QJsonObject{
                    {u"status"_s, u"success"_s},
                    {u"data"_s,
                     QJsonObject{{u"id"_s, id}, {u"status"_s, verb == u"approve"_s ? u"APPROVED"_s : u"REJECTED"_s}}}});
            });
        }
    }
}

} // namespace solmek::test
