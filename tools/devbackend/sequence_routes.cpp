/*
 * Serves follow-up plans and the people enrolled on them from one store, seeded at install and
 * changed in place by the two PATCH handlers. Plans and people are held apart and joined by plan
 * id: withCount adds the number of people to a copy of the plan as it is sent. The handlers share
 * the store, and the find lambda, through captures that outlive the install. A PATCH checks that
 * the plan exists, then whether it is the failing one, then the status, and writes after that.
 */
#include "sequence_routes.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Minutes in a day, the unit of offsetMinutes; inDays works in days instead.
constexpr int kDay = 1440;

struct SequenceStore {
    QList<QJsonObject> plans;
    QHash<QString, QList<QJsonObject>> people; // plan id -> its enrollments, in order
};

// Takes fractions and negative values: 0.1 is 8640 seconds, or 2 hours 24 minutes from now, and -1
// is this time yesterday.
QString inDays(double days)
{
    return QDateTime::currentDateTimeUtc().addSecs(qint64(days * 86400)).toString(Qt::ISODateWithMs);
}

// An empty brief leaves the key out rather than sending an empty string, so a client meets steps
// without one.
QJsonObject step(int order, int offsetMinutes, const QString &brief)
{
    QJsonObject s{{u"order"_s, order}, {u"offsetMinutes"_s, offsetMinutes}, {u"channel"_s, u"EMAIL"_s}};
    if (!brief.isEmpty())
        s.insert(u"brief"_s, brief);
    return s;
}

QJsonObject plan(const QString &id, const QString &name, const QString &status, const QString &description,
                 const QJsonArray &steps)
{
    QJsonObject p{{u"id"_s, id}, {u"name"_s, name}, {u"status"_s, status}, {u"steps"_s, steps}};
    if (!description.isEmpty())
        p.insert(u"description"_s, description);
    return p;
}

// Builds an enrollment from its index, so the same i gives the same contact on any plan: i = 3 is
// contact-004 on both seq-prospects and seq-invoices. The enrollment id starts with the plan id
// and so stays distinct between them.
QJsonObject person(const QString &planId, int i, const QString &status, int currentStep, const QString &stage)
{
    static const QStringList names{u"Anita Roy"_s,   u"Bruno Costa"_s,  u"Chloe Meyer"_s, u"Dev Patel"_s,
                                   u"Elena Novak"_s, u"Farid Haddad"_s, u"Grace Roy"_s,   u"Hiro Costa"_s,
                                   u"Ines Meyer"_s,  u"Jonas Patel"_s,  u"Kavya Novak"_s, u"Liam Haddad"_s,
                                   u"Maya Roy"_s,    u"Nikhil Costa"_s, u"Olga Meyer"_s,  u"Pedro Patel"_s,
                                   u"Quinn Novak"_s, u"Rosa Haddad"_s,  u"Sami Roy"_s,    u"Tara Costa"_s};
    const QString name = names.at(i % names.size());
    const QString email = name.toLower().replace(u' ', u'.') + u"@example.com"_s;
    QJsonObject contact{{u"email"_s, email}};
    // A few people are known by their address alone.
    if (i % 9 != 8)
        contact.insert(u"name"_s, name);
    QJsonObject e{{u"id"_s, planId + u"-enr-"_s + QString::number(i + 1)},
                  {u"contactId"_s, u"contact-"_s + QString::number(i + 1).rightJustified(3, u'0')},
                  {u"status"_s, status},
                  {u"currentStep"_s, currentStep},
                  {u"contact"_s, contact}};
    if (!stage.isEmpty())
        e.insert(u"stage"_s, stage);
    // A next send exists just for active people, a rule the enrollment PATCH keeps too. i = 0 is
    // due in 1 day, i = 5 in 0.1, and i = 7 in 2 + 7 % 5 = 4 days.
    if (status == u"ACTIVE"_s)
        e.insert(u"nextFireAt"_s, inDays(i % 4 == 0 ? 1 : i % 4 == 1 ? 0.1 : 2 + i % 5));
    // Someone active at step 0 has not been written to yet and gets no last touch. The others were
    // touched 1 to 6 days ago: i = 5 gives 1 + 5 % 6 = 6 days.
    if (currentStep > 0 || status != u"ACTIVE"_s)
        e.insert(u"lastTouchAt"_s, inDays(-(1 + i % 6)));
    return e;
}

void seed(SequenceStore &store)
{
    store.plans = {
        plan(u"seq-prospects"_s, u"Spring prospects"_s, u"ACTIVE"_s,
             u"Leads from the spring trade fair who asked for a price list."_s,
             // Sent out of order: the client sorts by order.
             QJsonArray{step(2, 3 * kDay, u"Share two customer stories from cafes like theirs."_s),
                        step(1, 0, u"Thank them for stopping by and send the price list."_s),
                        step(3, 7 * kDay, u"Offer a short call to put an order together."_s)}),
        plan(u"seq-invoices"_s, u"Unpaid invoices"_s, u"ACTIVE"_s, u"Friendly reminders for invoices past due."_s,
             QJsonArray{step(1, kDay, u"A polite reminder with the invoice attached."_s), step(2, 5 * kDay, u""_s),
                        step(3, 12 * kDay, u"Ask whether anything is holding it up."_s)}),
        plan(u"seq-onboarding"_s, u"New wholesale accounts"_s, u"ACTIVE"_s, u""_s,
             QJsonArray{step(1, 60, u"Welcome note with the ordering guide."_s),
                        step(2, 4 * kDay + 600, u"Check the first delivery arrived well."_s)}),
        plan(u"seq-venue"_s, u"Venue quotes"_s, u"PAUSED"_s, u"Venues we asked for a quote for the summer launch."_s,
             QJsonArray{step(1, 2 * kDay, u"Ask for the quote again."_s), step(2, 6 * kDay, u""_s)}),
        plan(u"seq-reviews"_s, u"Review requests"_s, u"PAUSED"_s, u""_s,
             QJsonArray{step(1, 3 * kDay, u"Ask for a short review after the order."_s)}),
        plan(u"seq-partners"_s, u"Partner intros"_s, u"ARCHIVED"_s, u"Introductions from last year's partner drive."_s,
             QJsonArray{step(1, 0, u"Introduce ourselves."_s), step(2, 5 * kDay, u"Suggest a joint offer."_s),
                        step(3, 10 * kDay, u""_s)}),
    };
    // These two indexes follow the order of the list above: 1 is seq-invoices, capped at 2
    // although it lists three steps, and 3 is seq-venue. Reordering the plans would move the
    // settings to others.
    store.plans[1].insert(u"maxSteps"_s, 2);
    store.plans[3].insert(u"stopOnReply"_s, false);

    // Twenty people on the first plan, four in each state.
    static const QStringList states{u"ACTIVE"_s, u"PAUSED"_s, u"REPLIED"_s, u"COMPLETED"_s, u"STOPPED"_s};
    static const QStringList stages{u"Interested"_s, u""_s, u"Asked for samples"_s, u""_s, u"Waiting on budget"_s};
    QList<QJsonObject> prospects;
    for (int i = 0; i < 20; ++i) {
        const QString state = states.at(i % states.size());
        // Completed people stand at 2, the highest value that i % 3 gives the rest.
        const int current = state == u"COMPLETED"_s ? 2 : i % 3;
        // The state changes with each person and the stage with each five, so a stage is seen with
        // all five states: people 0 to 4 are "Interested", 5 to 9 have no stage, 10 to 14 "Asked
        // for samples".
        prospects.append(person(u"seq-prospects"_s, i, state, current, stages.at((i / 5) % stages.size())));
    }
    store.people.insert(u"seq-prospects"_s, prospects);
    store.people.insert(u"seq-invoices"_s, {person(u"seq-invoices"_s, 3, u"ACTIVE"_s, 0, u"Invoice 1042"_s),
                                            person(u"seq-invoices"_s, 7, u"ACTIVE"_s, 1, u"Invoice 1047"_s),
                                            person(u"seq-invoices"_s, 11, u"REPLIED"_s, 1, u""_s),
                                            person(u"seq-invoices"_s, 14, u"PAUSED"_s, 0, u""_s)});
    // A plan with nobody on it: its count is 0 and its enrollments answer is an empty list, not a
    // 404.
    store.people.insert(u"seq-onboarding"_s, {});
    store.people.insert(u"seq-venue"_s, {person(u"seq-venue"_s, 5, u"PAUSED"_s, 1, u"Quote pending"_s),
                                         person(u"seq-venue"_s, 9, u"PAUSED"_s, 0, u""_s),
                                         person(u"seq-venue"_s, 16, u"COMPLETED"_s, 1, u""_s)});
    store.people.insert(u"seq-reviews"_s, {person(u"seq-reviews"_s, 2, u"PAUSED"_s, 0, u""_s)});
    store.people.insert(u"seq-partners"_s, {person(u"seq-partners"_s, 12, u"STOPPED"_s, 2, u""_s),
                                            person(u"seq-partners"_s, 18, u"COMPLETED"_s, 2, u""_s)});
}

// Takes the plan by value, so the count goes into the answer and never into the store. It counts
// people in any state, stopped and completed ones included.
QJsonObject withCount(QJsonObject plan, const SequenceStore &store)
{
    plan.insert(u"_count"_s,
                QJsonObject{{u"enrollments"_s, int(store.people.value(plan.value(u"id"_s).toString()).size())}});
    return plan;
}

QJsonObject success(const QJsonValue &data) { return QJsonObject{{u"success"_s, true}, {u"data"_s, data}}; }

FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"success"_s, false}, {u"message"_s, message}});
}

FakeResponse busy() { return failure(503, u"The scheduler is busy; try again in a minute."_s); }

} // namespace

void installSequenceRoutes(FakeBackend &backend, const QString &failingPlanId)
{
    auto store = std::make_shared<SequenceStore>();
    seed(*store);
    // Returns a pointer into the stored list so that a PATCH can write through it. The pointer
    // holds for the length of a handler because no handler adds or removes plans; one that did
    // would have to look the plan up again.
    const auto find = [store](const QString &id) -> QJsonObject * {
        for (QJsonObject &p : store->plans) {
            if (p.value(u"id"_s).toString() == id)
                return &p;
        }
        return nullptr;
    };

    backend.on(u"GET"_s, u"/sequences"_s, [store](const FakeRequest &) {
        QJsonArray plans;
        for (const QJsonObject &p : std::as_const(store->plans))
            plans.append(withCount(p, *store));
        return FakeResponse::json(success(plans));
    });
    backend.on(u"GET"_s, u"/sequences/:id/enrollments"_s, [store, find](const FakeRequest &r) {
        // Separates an unknown plan from one without people, since value() gives an empty list for
        // both.
        if (!find(r.param(u"id"_s)))
            return failure(404, u"Sequence not found"_s);
        QJsonArray items;
        for (const QJsonObject &e : store->people.value(r.param(u"id"_s)))
            items.append(e);
        return FakeResponse::json(success(QJsonObject{{u"items"_s, items}}));
    });
    backend.on(u"GET"_s, u"/sequences/:id"_s, [store, find](const FakeRequest &r) {
        const QJsonObject *p = find(r.param(u"id"_s));
        return p ? FakeResponse::json(success(withCount(*p, *store))) : failure(404, u"Sequence not found"_s);
    });
    backend.on(u"PATCH"_s, u"/sequences/:id/enrollments/:enrollmentId"_s,
               [store, find, failingPlanId](const FakeRequest &r) {
                   const QString planId = r.param(u"id"_s);
                   if (!find(planId))
                       return failure(404, u"Sequence not found"_s);
                   // Comes before the status check, so the failing plan answers 503 even to a bad
                   // status. An id that no plan has, passed as failingPlanId, turns the failure
                   // off, because find has already answered 404 for it.
                   if (planId == failingPlanId)
                       return busy();
                   const QString status = r.json().toObject().value(u"status"_s).toString();
                   // REPLIED and COMPLETED occur in the seeds but cannot be set by a request.
                   static const QStringList allowed{u"ACTIVE"_s, u"PAUSED"_s, u"STOPPED"_s};
                   if (!allowed.contains(status))
                       return failure(400, u"Unsupported status"_s);
                   // operator[] gives a reference into the store, so the edit lasts; value() would
                   // hand back a copy. The plan check above keeps it from adding an entry for an
                   // unknown id.
                   for (QJsonObject &e : store->people[planId]) {
                       if (e.value(u"id"_s).toString() != r.param(u"enrollmentId"_s))
                           continue;
                       e.insert(u"status"_s, status);
                       // Resuming sets the next send a day ahead whatever it was before, as
                       // pausing or stopping drops the old time.
                       if (status == u"ACTIVE"_s)
                           e.insert(u"nextFireAt"_s, inDays(1));
                       else
                           e.remove(u"nextFireAt"_s);
                       return FakeResponse::json(success(e));
                   }
                   return failure(404, u"Enrollment not found"_s);
               });
    backend.on(u"PATCH"_s, u"/sequences/:id"_s, [store, find, failingPlanId](const FakeRequest &r) {
        QJsonObject *p = find(r.param(u"id"_s));
        if (!p)
            return failure(404, u"Sequence not found"_s);
        if (r.param(u"id"_s) == failingPlanId)
            return busy();
        const QString status = r.json().toObject().value(u"status"_s).toString();
        // A plan can be archived but not stopped, the reverse of a person. The change touches the
        // plan alone: its people keep their own status and next send.
        static const QStringList allowed{u"ACTIVE"_s, u"PAUSED"_s, u"ARCHIVED"_s};
        if (!allowed.contains(status))
            return failure(400, u"Unsupported status"_s);
        p->insert(u"status"_s, status);
        return FakeResponse::json(success(withCount(*p, *store)));
    });
}

} // namespace solmek::test
