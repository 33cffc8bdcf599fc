/*
 * Answers review reads and draft decisions from a list built once at install and then changed in
 * place. makeStore derives the reviews from their number, so the mix of states, ratings and
 * providers repeats on each run while the dates follow now. The handlers capture the store as a
 * shared_ptr, which keeps it alive after the install returns. A review's state is never stored:
 * stateOf reads it from the reply and the draft, so changing those moves the review between the
 * state filters.
 */
#include "review_routes.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

constexpr int kReviews = 45;

// This array, kSubjects and kSubjectIds run in parallel, indexed by the same p in makeStore, so
// they must keep the same length and order.
const QString kProviders[] = {u"google_business_profile"_s, u"app_store_connect"_s, u"google_play_console"_s};
const QString kSubjects[] = {u"Main Street branch"_s, u"Whitefield branch"_s, u"Ivra app"_s};
const QString kSubjectIds[] = {u"sub-main"_s, u"sub-whitefield"_s, u"sub-app"_s};
const QString kAuthors[] = {u"Priya N."_s, u"Tom Becker"_s, u"  "_s, u"Ana Lima"_s, u"Kenji"_s};
const QString kBodies[] = {
    u"Waited forty minutes for a table on Sunday and nobody came to take our order. The food was fine once it "
    u"arrived, but the service really let the evening down."_s,
    u"Lovely staff, quick lunch, the paneer wrap is the best in town."_s,
    u"The app keeps logging me out after the last update."_s,
    u"Great little place. Will come back."_s,
};

struct Store {
    QList<QJsonObject> reviews;
    int regenerations = 0;

    // Searches the drafts, so an action is no longer found once approve or reject has removed its
    // draft: a second approve of the same id gets a 404.
    qsizetype findByAction(const QString &actionId) const
    {
        for (qsizetype i = 0; i < reviews.size(); ++i) {
            if (reviews.at(i).value(u"draft"_s).toObject().value(u"pendingActionId"_s).toString() == actionId)
                return i;
        }
        return -1;
    }
};

QString iso(const QDateTime &t) { return t.toUTC().toString(Qt::ISODate); }

// The reply is tested before the draft because review 9 starts with both and must count as
// replied.
QString stateOf(const QJsonObject &r)
{
    if (!r.value(u"responseText"_s).toString().trimmed().isEmpty())
        return u"replied"_s;
    return r.value(u"draft"_s).isObject() ? u"drafted"_s : u"new"_s;
}

std::shared_ptr<Store> makeStore(const QDateTime &now)
{
    auto store = std::make_shared<Store>();
    for (int n = 1; n <= kReviews; ++n) {
        // The provider changes with each review and the kind with each group of three: n = 1 to 3
        // are drafted, 4 to 6 new, 7 to 9 replied, then it starts again. 45 reviews give 15 of
        // each kind.
        const int p = (n - 1) % 3;
        const int kind = ((n - 1) / 3) % 3; // 0 drafted, 1 new, 2 replied
        // The remainder is 0 to 4, so ratings stay within 1 to 5: n = 2 gives 14 % 5 + 1 = 5.
        // Review 1 would get 3 and is set to 2 instead.
        const int rating = n == 1 ? 2 : ((n * 7) % 5) + 1;
        // The id holds a space, so a client has to percent-encode it in the detail path. Dates go
        // back one day per number, which leaves the list newest first without a sort.
        QJsonObject r{{u"reviewId"_s, u"r "_s + QString::number(n)},
                      {u"provider"_s, kProviders[p]},
                      {u"vendorAccountId"_s, u"acct-"_s + QString::number(p + 1)},
                      {u"subjectId"_s, kSubjectIds[p]},
                      {u"subjectName"_s, kSubjects[p]},
                      {u"rating"_s, rating},
                      {u"body"_s, n == 4 ? QString() : kBodies[n % 4]},
                      {u"authorName"_s, kAuthors[n % 5]},
                      {u"vendorCreatedAt"_s, iso(now.addDays(-n))},
                      {u"language"_s, u"en"_s}};
        if (n % 5 == 0)
            r.insert(u"title"_s, u"Not what I expected"_s);
        if (p == 0)
            r.insert(u"vendorUrl"_s, u"https://business.example.com/reviews/"_s + QString::number(n));
        if (p == 1) {
            r.insert(u"territory"_s, u"GB"_s);
            r.insert(u"appVersion"_s, u"3.2.1"_s);
        }
        if (p == 2)
            r.insert(u"surface"_s, u"Phone"_s);
        if (kind == 0 || n == 9) {
            r.insert(u"draft"_s, QJsonObject{{u"pendingActionId"_s, u"pa-review-"_s + QString::number(n)},
                                             {u"draftReplyText"_s,
                                              u"Thank you for telling us, and I'm sorry about the wait. We've "
                                              u"added a second host on Sundays — we'd love to welcome you back."_s},
                                             {u"status"_s, u"PENDING"_s},
                                             {u"createdAt"_s, iso(now.addDays(-n).addSecs(3600))}});
        }
        if (kind == 2) {
            r.insert(u"responseText"_s, u"Thanks so much — see you again soon!"_s);
            r.insert(u"vendorUpdatedAt"_s, iso(now.addDays(-n).addSecs(7200)));
        }
        store->reviews.append(r);
    }
    return store;
}

// An absent or empty filter lets the review through; the filters that are given must hold
// together.
bool matches(const QJsonObject &r, const FakeRequest &q)
{
    const QString state = q.queryValue(u"state"_s);
    if (!state.isEmpty() && state != u"all"_s && stateOf(r) != state)
        return false;
    const QString provider = q.queryValue(u"provider"_s);
    if (!provider.isEmpty() && r.value(u"provider"_s).toString() != provider)
        return false;
    const QString rating = q.queryValue(u"rating"_s);
    // A rating that is not a number converts to 0, which no review has, so nothing matches.
    if (!rating.isEmpty() && r.value(u"rating"_s).toInt() != rating.toInt())
        return false;
    const QString subject = q.queryValue(u"subjectId"_s);
    return subject.isEmpty() || r.value(u"subjectId"_s).toString() == subject;
}

FakeResponse notFound() { return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Review not found"_s}}); }

} // namespace

void installReviewRoutes(FakeBackend &backend, const QDateTime &now)
{
    const std::shared_ptr<Store> store = makeStore(now);
    backend.on(u"GET"_s, u"/reviews"_s, [store](const FakeRequest &q) {
        QList<QJsonObject> hits;
        for (const QJsonObject &r : store->reviews) {
            if (matches(r, q))
                hits.append(r);
        }
        bool ok = false;
        int limit = q.queryValue(u"limit"_s).toInt(&ok);
        if (!ok || limit <= 0)
            limit = 20;
        // The cursor is the offset it resumes at.
        const QString cursor = q.queryValue(u"cursor"_s);
        // The offset counts matching reviews, not stored ones, so a cursor belongs with the
        // filters that produced it.
        const int from = cursor.startsWith(u"c-"_s) ? cursor.mid(2).toInt() : 0;
        QJsonArray items;
        for (qsizetype i = from; i < hits.size() && i < from + limit; ++i)
            items.append(hits.at(i));
        QJsonObject body{{u"items"_s, items}, {u"totalApprox"_s, int(hits.size())}};
        // Unfiltered at 20 a page, the cursors are c-20 and c-40; the third page holds five
        // reviews and next is 60, past the end, so nextCursor is sent as null.
        const int next = from + limit;
        body.insert(u"nextCursor"_s, next < hits.size() ? QJsonValue(u"c-"_s + QString::number(next)) : QJsonValue());
        return FakeResponse::json(body);
    });
    backend.on(u"GET"_s, u"/reviews/:provider/:id"_s, [store](const FakeRequest &q) {
        for (const QJsonObject &r : store->reviews) {
            if (r.value(u"provider"_s).toString() == q.param(u"provider"_s) &&
                r.value(u"reviewId"_s).toString() == q.param(u"id"_s))
                return FakeResponse::json(r);
        }
        return notFound();
    });
    backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, [store, now](const FakeRequest &q) {
        const qsizetype at = store->findByAction(q.param(u"id"_s));
        if (at < 0)
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Pending action not found"_s}});
        QJsonObject &r = store->reviews[at];
        r.insert(u"responseText"_s, q.jsonObject().value(u"draftText"_s).toString());
        r.insert(u"vendorUpdatedAt"_s, iso(QDateTime::currentDateTimeUtc()));
        r.remove(u"draft"_s);
        return FakeResponse::json(QJsonObject{{u"id"_s, q.param(u"id"_s)}, {u"status"_s, u"APPROVED"_s}});
    });
    backend.on(u"POST"_s, u"/pending-actions/:id/reject"_s, [store](const FakeRequest &q) {
        const qsizetype at = store->findByAction(q.param(u"id"_s));
        if (at < 0)
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Pending action not found"_s}});
        // With the draft gone the review reads as new again, or still as replied if it has a
        // reply, as review 9 does.
        store->reviews[at].remove(u"draft"_s);
        return FakeResponse::json(QJsonObject{{u"id"_s, q.param(u"id"_s)}, {u"status"_s, u"REJECTED"_s}});
    });
    backend.on(u"POST"_s, u"/pending-actions/:id/regenerate-draft"_s, [store](const FakeRequest &q) {
        const qsizetype at = store->findByAction(q.param(u"id"_s));
        if (at < 0)
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Pending action not found"_s}});
        QJsonObject &r = store->reviews[at];
        // toObject gives a copy, so the changed draft has to be inserted back. Its action id stays
        // the same, which keeps it open to approve and reject.
        QJsonObject draft = r.value(u"draft"_s).toObject();
        // One counter serves the whole store, so two calls never give the same text, even for
        // different drafts.
        const int take = ++store->regenerations;
        draft.insert(u"draftReplyText"_s,
                     u"Thank you for the honest review. Sunday service fell short and we're fixing it — take "_s +
                         QString::number(take) + u"."_s);
        r.insert(u"draft"_s, draft);
        return FakeResponse::json(QJsonObject{{u"id"_s, q.param(u"id"_s)}, {u"status"_s, u"PENDING"_s}});
    });
}

} // namespace solmek::test
