// The typed views of the pending action detail page over an in-process fake backend: replies,
// e-mail, review, the recipients (and their confirmation), calendar as owner and as member, the
// ads views and the decision draft.
#include "shot_registry.h"

#include "app/service_locator.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "models/session_context.h"
#include "services/auth/auth_service.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Holds one canned action for each typed view and opens the detail page on it by id. The payloads
// are written as JSON text, parsed here into objects and collected in a table from which the fake
// backend answers; text that does not parse would leave an empty payload. The session and the base
// URLs are global to the process, so both are set right before a page is built. Pressing a button
// later needs the base URLs set once more.
QJsonObject act(const QString &id, const QString &type, const QString &payload, const QString &status = u"PENDING"_s)
{
    return {{u"id"_s, id},
            {u"actionType"_s, type},
            {u"status"_s, status},
            {u"payload"_s, QJsonDocument::fromJson(payload.toUtf8()).object()}};
}

// The entries depend on nothing but their index, so each run gives the same list. Seven names are
// used in turn: entry 7 is Ada Brennan again, told apart from entry 0 by the subjectId r7.
QJsonArray recipients(int count)
{
    static const QStringList names{u"Ada Brennan"_s, u"Ben Okoro"_s,   u"Carla Mendes"_s, u"Dev Patel"_s,
                                   u"Elif Aydin"_s,  u"Finn Larsen"_s, u"Grace Liu"_s};
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        const QString name = names.at(i % names.size());
        // Each third entry goes by whatsapp, starting with index 2, and the rest by sms. For 21
        // entries that is 7 whatsapp and 14 sms, the figures the summary in backend() reports.
        // Just the second entry is already approved, and the greeting uses the part of the name
        // before the first space.
        out.append(QJsonObject{{u"subjectId"_s, u"r"_s + QString::number(i)},
                               {u"name"_s, name},
                               {u"channel"_s, i % 3 == 2 ? u"whatsapp"_s : u"sms"_s},
                               {u"approved"_s, i == 1},
                               {u"message"_s, u"Hi "_s + name.section(u' ', 0, 0) +
                                                  u", this Saturday we open at 8 and the first coffee is on us."_s}});
    }
    return out;
}

QHash<QString, QJsonObject> actions()
{
    QHash<QString, QJsonObject> out;
    // Takes the key from the action's own id, so the two cannot drift apart. A second action with
    // the same id would silently replace the first.
    const auto add = [&out](const QJsonObject &a) { out.insert(a.value(u"id"_s).toString(), a); };
    add(act(
        u"dm"_s, u"DM_REPLY"_s,
        uR"({"platform":"instagram","threadId":"ig-4471","messageMode":"freeform","draftText":"Hi Eve! Yes, the lemon loaf is back on Saturday — shall we keep one for you?"})"_s));
    // Differs from the reply above mainly in messageMode, which is template-required here and
    // freeform there.
    add(act(
        u"dm-template"_s, u"DM_REPLY"_s,
        uR"({"platform":"whatsapp","threadId":"wa-0918","messageMode":"template-required","draftText":"Your cake is ready."})"_s));
    add(act(
        u"comment"_s, u"COMMENT_REPLY"_s,
        uR"({"platform":"facebook","commentAuthor":"Marta Kowalska","commentId":"c-88120","parentPostId":"p-spring-menu","draftText":"Thank you Marta! The vegan brownies are on the counter every day from 10."})"_s));
    add(act(
        u"email"_s, u"EMAIL_REPLY"_s,
        uR"({"subject":"Private dining for 14 on the 28th","senderDisplayName":"Hannah Okafor","senderOrganization":"Okafor & Lind Architects","senderTitle":"Office manager","fromAddress":"hannah@okaforlind.example","snippet":"Could we book the back room for 14 people on the 28th, around 7 pm?","platform":"gmail","reasoningSummary":"A group booking with a celebration cake — worth a warm, quick yes.","classification":"booking_request","classificationConfidence":0.93,"threadContextCount":2,"draftReplyText":"Hi Hannah,\n\nThe back room is yours on the 28th from 7 pm for 14 guests.\n\nWarm wishes,\nRiverside Kitchen"})"_s));
    // An answered mail carries responseText and respondedAt where the open one above has a draft,
    // and its status is APPROVED.
    add(act(
        u"email-sent"_s, u"EMAIL_REPLY"_s,
        uR"({"subject":"Standing order: 40 croissants on Fridays","senderDisplayName":"Lena Brooks","fromAddress":"lena@harbour.example","platform":"outlook","responseText":"Hi Lena, happy to — the first 40 will be with you this Friday by 8:15.","respondedAt":"2026-01-01T09:00:00Z"})"_s,
        u"APPROVED"_s));
    add(act(
        u"review"_s, u"REVIEW_REPLY"_s,
        uR"({"provider":"app_store_connect","subjectName":"Riverside Kitchen app","rating":4,"reviewAuthor":"crumbfan","surface":"ios","territory":"gb","reviewBody":"Ordering ahead is great, but the app forgets my usual order.","vendorUrl":"https://apps.example/review/881","draftReplyText":"Thank you! Saving your usual order arrives in the next update."})"_s));
    QJsonObject few = act(u"recipients"_s, u"GENERIC"_s, u"{}"_s);
    // The list is built as a QJsonArray and not as text, so it replaces the empty payload passed
    // to act. Four entries give three by sms and one by whatsapp.
    few.insert(u"payload"_s, QJsonObject{{u"recipients"_s, recipients(4)}});
    // The action with 21 recipients has no strategyId, so the two shots cover both cases.
    few.insert(u"strategyId"_s, u"strategy-regulars"_s);
    add(few);
    QJsonObject many = act(u"recipients-21"_s, u"GENERIC"_s, u"{}"_s);
    // 21 must agree with totalCount and channelMix in the summary answer, or the confirmation
    // would show figures that do not fit the list.
    many.insert(u"payload"_s, QJsonObject{{u"recipients"_s, recipients(21)}});
    add(many);
    add(act(
        u"calendar-create"_s, u"CALENDAR_CREATE"_s,
        uR"({"eventData":{"title":"Sourdough class for beginners","startTime":"Sunday 10:00","duration":"2 h 30 min","location":"The bakery, back room","attendees":["Maya","Oskar"]},"reasoning":"Eight people asked about a class this month.","reasoningBullets":["The café is closed on Sunday mornings","Starters are ready on Friday"],"draftMessage":"Sourdough for beginners, Sunday 10:00 — book at the counter."})"_s));
    // An empty payload is enough here: this action is opened as a member, to show the calendar
    // view for someone who is not the owner.
    add(act(u"calendar-delete"_s, u"CALENDAR_DELETE"_s, u"{}"_s));
    // The two events really overlap: the new one runs from 09:30 to 10:15, the existing one from
    // 09:00 to 10:00.
    add(act(
        u"conflict"_s, u"CALENDAR_CONFLICT"_s,
        uR"({"title":"Supplier tasting: Millbrook Dairy","newEvent":{"title":"Supplier tasting: Millbrook Dairy","organizer":"sam@millbrookdairy.example","startTime":"Saturday 09:30","duration":"45 min"},"existingEvent":{"title":"Flour delivery","organizer":"Stone Mill Flour","startTime":"Saturday 09:00","duration":"1 h"},"suggestedAction":"keep_existing","reasoning":"The delivery needs two people at the back door until 10.","draftMessage":"Hi Sam, could we start the tasting at 11:00 instead?"})"_s));
    add(act(
        u"invite"_s, u"CALENDAR_RSVP"_s,
        uR"({"title":"Bakers' guild annual meeting","organizer":"Guild secretary","startTime":"Thursday 19:30","duration":"2 h","suggestedAction":"decline","conflictsWith":[{"title":"Thursday late shift"}],"reasoning":"You are on the late shift that evening.","draftReplyText":"Sorry to miss it this year — please send the minutes."})"_s));
    // Three different shifts: a rise from 12 to 18, a cut from 10 to 4 on an ad set known just by
    // its id, and a new ad set going from 0 to 50, where no percentage can be worked out from the
    // old budget.
    add(act(
        u"budget-shift"_s, u"BUDGET_SHIFT"_s,
        uR"({"kind":"within-campaign","platform":"META","adAccountName":"Riverside Kitchen Ads","reason":"Saturday ad sets book tables; the weekday ones mostly get likes.","mandateDescription":"Spend where the bookings are","withinCampaign":{"shifts":[{"adSetName":"Saturday brunch","currentDailyBudget":12,"proposedDailyBudget":18},{"adSetId":"238495521","currentDailyBudget":10,"proposedDailyBudget":4},{"adSetName":"New: Sunday roast","currentDailyBudget":0,"proposedDailyBudget":50}]}})"_s));
    // A single change, from 40 to 52, which is a rise of 30 percent.
    add(act(
        u"ad-spend"_s, u"AD_SPEND_CHANGE"_s,
        uR"({"platform":"google","adAccountName":"Custom cakes search","adSetName":"Birthday cakes near me","currentDailyBudget":40,"proposedDailyBudget":52,"reason":"Birthday cake searches are up a third this month.","mandateDescription":"Keep cost per order under $6"})"_s));
    // The ambiguity block adds a question with two options to the draft. The contributing ids name
    // the draft's own decision as well as one other.
    add(act(
        u"decision-draft"_s, u"DECISION_DRAFT"_s,
        uR"({"draftBody":"Hi Lena, **Friday's croissants will be 20 minutes late** — the van is in for a tyre. We will add four pains au chocolat to say sorry.","channel":"email","artifactKind":"message","decisionId":"decision-standing-orders-2026","contributingDecisionIds":["decision-standing-orders-2026","apology"],"ambiguity":{"question":"How should Lena hear about it?","options":["email","whatsapp"]}})"_s));
    // The settled draft has no ambiguity block and is REJECTED, so it shows a decision that is
    // already closed.
    add(act(
        u"decision-draft-settled"_s, u"DECISION_DRAFT"_s,
        uR"({"draftBody":"Heads-up for the team: the new praline contains hazelnut.","channel":"slack","artifactKind":"announcement","decisionId":"allergens"})"_s,
        u"REJECTED"_s));
    return out;
}

FakeBackend &backend()
{
    // Made by the first shot that needs it and reused after that, so the routes are registered
    // once. Its parent is qApp, which deletes it at the end.
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    const QHash<QString, QJsonObject> known = actions();
    // known is captured by value, since the handler outlives this function.
    backend->on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, [known](const FakeRequest &request) {
        const QString id = request.param(u"id"_s);
        // A mistyped id in a shot ends here and gets an error status without data, so the picture
        // shows the error state instead of a view.
        if (!known.contains(id))
            return FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}});
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, known.value(id)}});
    });
    // 14 and 7 add up to the totalCount of 21. The route gives this same answer for whatever id is
    // asked, so it describes the action with 21 recipients and no other.
    QJsonObject mix{{u"sms"_s, 14}, {u"whatsapp"_s, 7}};
    backend->on(
        u"GET"_s, u"/pending-actions/:id/recipients-summary"_s,
        FakeResponse::json(QJsonObject{
            {u"status"_s, u"success"_s},
            {u"data"_s, QJsonObject{{u"recipientsHash"_s, u"h"_s}, {u"channelMix"_s, mix}, {u"totalCount"_s, 21}}}}));
    return *backend;
}

// As the owner of a workspace (calendar decisions are theirs) or as a member.
QWidget *page(const QString &id, bool owner = true)
{
    // Set anew for each page, so a member shot does not change the owner shots that come after it.
    // This has to happen before the page is constructed.
    SessionContext session;
    session.hasOwnWorkspace = owner;
    ServiceLocator::instance().authService().setSessionContextForTesting(session);
    // The hosts point at the fake backend just while the page is constructed and starts its load.
    // They are cleared right after, so later shots do not inherit them.
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    auto *made = new PendingActionDetailPage(test::services(), id);
    EnvConfig::setAllBaseUrlsForTesting(QString());
    return made;
}

// The confirmation of a send to 21: "Approve all" pressed once the view is in.
QWidget *confirmAll(QWidget *)
{
    // The cast holds because page() creates nothing but a PendingActionDetailPage.
    auto *detail = static_cast<PendingActionDetailPage *>(page(u"recipients-21"_s));
    // The button belongs to the loaded view, so the press waits 400 ms for the answer to arrive.
    // With detail as the context, the timer is dropped if the page is destroyed first.
    QTimer::singleShot(400, detail, [detail] {
        // page() has already cleared the hosts, so they are set again for the requests the click
        // sends, such as the one for the recipients summary.
        EnvConfig::setAllBaseUrlsForTesting(backend().origin());
        for (QAbstractButton *b : detail->findChildren<QAbstractButton *>()) {
            // Found by its visible label. If the wording changes, nothing is pressed and the shot
            // shows the plain list without a confirmation.
            if (b->text() == u"Approve all"_s)
                b->click();
        }
        // Cleared as soon as the clicks return, so a request addressed later than that would no
        // longer go to the fake backend.
        EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    return detail;
}

} // namespace

SOLMEK_SHOT(
    "pending-view-dm", [](QWidget *) { return page(u"dm"_s); }, QSize(1000, 820), 500);
SOLMEK_SHOT(
    "pending-view-dm-template", [](QWidget *) { return page(u"dm-template"_s); }, QSize(1000, 760), 500);
SOLMEK_SHOT(
    "pending-view-comment", [](QWidget *) { return page(u"comment"_s); }, QSize(1000, 820), 500);
SOLMEK_SHOT(
    "pending-view-email", [](QWidget *) { return page(u"email"_s); }, QSize(1000, 1500), 600);
SOLMEK_SHOT(
    "pending-view-email-sent", [](QWidget *) { return page(u"email-sent"_s); }, QSize(1000, 1000), 600);
SOLMEK_SHOT(
    "pending-view-review", [](QWidget *) { return page(u"review"_s); }, QSize(1000, 1000), 500);
SOLMEK_SHOT(
    "pending-view-recipients", [](QWidget *) { return page(u"recipients"_s); }, QSize(1000, 1000), 500);
// The press comes at 400 ms, so the 1200 given here leaves about 800 ms for the summary to load
// and the confirmation to appear.
SOLMEK_SHOT("pending-view-recipients-confirm", &confirmAll, QSize(1000, 900), 1200);
SOLMEK_SHOT(
    "pending-view-calendar-owner", [](QWidget *) { return page(u"calendar-create"_s); }, QSize(1000, 1200), 500);
// The one shot that passes false for owner, which opens the page as a member without a workspace
// of their own.
SOLMEK_SHOT(
    "pending-view-calendar-member", [](QWidget *) { return page(u"calendar-delete"_s, false); }, QSize(1000, 900), 500);
SOLMEK_SHOT(
    "pending-view-conflict", [](QWidget *) { return page(u"conflict"_s); }, QSize(1000, 1250), 500);
SOLMEK_SHOT(
    "pending-view-invite", [](QWidget *) { return page(u"invite"_s); }, QSize(1000, 1150), 500);
SOLMEK_SHOT(
    "pending-view-budget-shift", [](QWidget *) { return page(u"budget-shift"_s); }, QSize(1000, 820), 500);
SOLMEK_SHOT(
    "pending-view-ad-spend", [](QWidget *) { return page(u"ad-spend"_s); }, QSize(1000, 860), 500);
SOLMEK_SHOT(
    "pending-view-decision-draft", [](QWidget *) { return page(u"decision-draft"_s); }, QSize(1000, 1000), 600);
// Uses the rejected draft, the counterpart to the open one in the shot before.
SOLMEK_SHOT(
    "pending-view-decision-draft-settled", [](QWidget *) { return page(u"decision-draft-settled"_s); },
    QSize(1000, 800), 600);

} // namespace solmek::shots
