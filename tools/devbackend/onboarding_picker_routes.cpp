/*
 * Serves the module picker and the activation of strategies. Generating returns a fixed catalogue
 * and touches no walk, so it can be repeated freely. Committing and activating look up the
 * caller's walk through `walkOf` and keep their one-time behaviour there: the first commit fails,
 * and the first activation comes back without data. The catalogue mixes statuses, groups, default
 * ticks and assisted entries so that a client meets the awkward combinations in one list.
 */
#include "onboarding_picker_routes.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Builds a pickable entry with the fields all entries share. A null group leaves "outcomeGroup"
// out instead of sending null. Callers that need an assisted or unpickable entry change the
// returned object afterwards.
QJsonObject capability(const QString &id, const QString &name, const QString &description, const QString &status,
                       const QJsonValue &group, bool defaultChecked)
{
    QJsonObject o{{u"id"_s, id},
                  {u"displayName"_s, name},
                  {u"userFacingDescription"_s, description},
                  {u"status"_s, status},
                  {u"defaultChecked"_s, defaultChecked},
                  {u"isUserPickable"_s, true},
                  {u"professionFit"_s, QJsonArray{u"RESTAURANT_OWNER"_s}},
                  {u"cadenceOptions"_s, QJsonArray{u"real-time"_s, u"once-daily"_s}}};
    if (!group.isNull())
        o.insert(u"outcomeGroup"_s, group);
    return o;
}

// Entries that need more than capability() offers are built first as locals and then placed in the
// list, where entries of one group needn't be neighbours: the two "business" ones that follow each
// other are split from none, but "operational" ones sit between "presence" and "business".
QJsonArray catalogue()
{
    QJsonObject stock = capability(u"stock-watch"_s, u"Stock levels"_s,
                                   u"I read your stock system and warn you before the plates run out."_s, u"shipped"_s,
                                   u"operational"_s, false);
    stock.insert(u"requiresAssistedSetup"_s, true);
    stock.insert(u"assistedCategory"_s, u"erp"_s);
    // Assisted and "coming-soon" at once, unlike the stock entry, which is assisted and already
    // shipped.
    QJsonObject cameras =
        capability(u"floor-cameras"_s, u"Counter cameras"_s, u"Queues at the counter, counted from your cameras."_s,
                   u"coming-soon"_s, u"operational"_s, false);
    cameras.insert(u"requiresAssistedSetup"_s, true);
    cameras.insert(u"assistedCategory"_s, u"camera_iot"_s);
    QJsonObject ledger =
        capability(u"ledger-sync"_s, u"Wholesale ledger"_s, u"Which cafes have paid, straight from your books."_s,
                   u"partial"_s, u"business"_s, false);
    ledger.insert(u"requiresAssistedSetup"_s, true); // an "erp" entry the server gave no category
    QJsonObject inbox = capability(u"inbox-triage"_s, u"Order inbox"_s, u"Sorts the orders that arrive by e-mail."_s,
                                   u"shipped"_s, u"presence"_s, true);
    // Ticked by default yet not pickable, so a client that filters on one flag alone treats it
    // differently from one that checks both.
    inbox.insert(u"isUserPickable"_s, false);
    QJsonObject retired =
        capability(u"fax-orders"_s, u"Fax orders"_s, u"Retired."_s, u"shipped"_s, u"business"_s, false);
    // Neither pickable nor ticked, the plain case of an entry that is sent but not on offer.
    retired.insert(u"isUserPickable"_s, false);
    // The order is part of the fixture. Among the plain entries, "video-shorts" is ticked by
    // default although it is "coming-soon", "weekly-digest" has no group and carries literal
    // markup in its description, and "ad-ideas" is the one entry with status "beta" and group
    // "growth".
    return {
        capability(u"mentions-watch"_s, u"Mentions and reviews"_s,
                   u"Every review and mention of Harbour Bakery, with a draft reply for the ones that need one."_s,
                   u"shipped"_s, u"listening"_s, true),
        capability(u"competitor-watch"_s, u"Other bakeries nearby"_s,
                   u"What the bakeries around Leith post and charge."_s, u"partial"_s, u"listening"_s, false),
        capability(u"video-shorts"_s, u"Short baking videos"_s, u"Clips of the morning bake, cut for you."_s,
                   u"coming-soon"_s, u"presence"_s, true),
        capability(u"social-posting"_s, u"Posts for the plates"_s,
                   u"Three posts a week drafted in your voice, sent when you say so."_s, u"shipped"_s, u"presence"_s,
                   true),
        inbox,
        stock,
        cameras,
        capability(u"invoice-watch"_s, u"Unpaid invoices"_s, u"A nudge when a cafe is late to pay."_s, u"shipped"_s,
                   u"business"_s, true),
        ledger,
        retired,
        capability(u"weekly-digest"_s, u"Monday digest"_s, u"<b>One page</b> on the week, read out if you like."_s,
                   u"shipped"_s, QJsonValue(), false),
        capability(u"ad-ideas"_s, u"Ad ideas"_s, u"Ideas for the spring ads, with rough costs."_s, u"beta"_s,
                   u"growth"_s, false),
    };
}

} // namespace

void installOnboardingPickerRoutes(FakeBackend &backend, const WalkOf &walkOf)
{
    // The delay leaves time for a client's loading state to show before the entries arrive.
    backend.on(u"POST"_s, u"/onboarding/substep/module-picker/picker/generate"_s, [](const FakeRequest &) {
        return FakeResponse::json(
                   QJsonObject{{u"entries"_s, catalogue()}, {u"professionType"_s, u"RESTAURANT_OWNER"_s}})
            .withDelay(400);
    });
    backend.on(u"POST"_s, u"/onboarding/substep/module-picker/picker/commit"_s, [walkOf](const FakeRequest &r) {
        const auto walk = walkOf(r);
        // The flag is set before the failure is returned, so the retry goes through. The failed
        // body isn't recorded and the walk stays on the picker, which means `commits` holds
        // accepted selections only.
        if (!walk->pickerCommitFailed) {
            walk->pickerCommitFailed = true;
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Selections store unavailable"_s}});
        }
        walk->commits.append(r.jsonObject());
        // Moves on only while the picker is the current step. A second accepted commit is recorded
        // but can't push the walk past whatever follows, and a finished opening isn't read out of
        // range.
        if (walk->step < walk->opening.size() &&
            walk->opening.at(walk->step).current.value(u"moduleId"_s).toString() == u"module-picker"_s)
            ++walk->step;
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
    });
    backend.on(u"POST"_s, u"/strategies/:id/activate"_s, [walkOf](const FakeRequest &r) {
        const auto walk = walkOf(r);
        // The count belongs to the walk and not to the strategy id: activating one id and then
        // another gives null data for the first and a full record for the second. From the second
        // call on, the id in the path is echoed back as active.
        if (walk->activations++ == 0)
            return FakeResponse::json(QJsonObject{{u"data"_s, QJsonValue()}});
        return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, r.param(u"id"_s)},
                                                                      {u"name"_s, u"Plates in the morning feed"_s},
                                                                      {u"status"_s, u"ACTIVE"_s}}}});
    });
}

} // namespace solmek::test
