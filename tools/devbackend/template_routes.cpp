/*
 * Keeps a list of message templates as JSON objects in memory and answers list, sync, create,
 * update and delete requests from it. Constant tables hold the seeds; seeded() builds the fields
 * that the four channels have in common, and the loops in installTemplateRoutes add what differs.
 * The handlers share one Store, so a change made by one request shows in the next. A row's
 * position in its table picks its language and age and, apart from the voice rows and one e-mail,
 * its status, so the order of the rows matters.
 */
#include "template_routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Positions count here: seeded() indexes this modulo 6, VoiceSeed::status stores such an index,
// and the SMS loop relies on DRAFT being at 1. Moving an entry changes the status of the seeds
// that point at it.
const char *const kStatuses[] = {"APPROVED", "DRAFT", "PENDING_APPROVAL", "REJECTED", "PAUSED", "FAILED"};

// Paired by index with kEmailSubjects. Both are read for 0 to 29 without a bounds check, so each
// needs at least 30 entries, in the same order. One name has to equal refusedTemplateName, or no
// seeded e-mail would be refused on delete.
const char *const kEmailNames[] = {
    "welcome-new-customer", "order-shipped",      "order-delivered",    "password-reset", "invoice-ready",
    "appointment-reminder", "feedback-request",   "monthly-newsletter", "cart-reminder",  "event-invitation",
    "payment-received",     "subscription-renew", "trial-ending",       "back-in-stock",  "price-drop",
    "thank-you-visit",      "referral-reward",    "birthday-greeting",  "holiday-hours",  "survey-follow-up",
    "account-verified",     "booking-confirmed",  "booking-cancelled",  "loyalty-points", "seasonal-offer",
    "volunteer-thanks",     "donation-receipt",   "meeting-notes",      "service-update", "legal-footer-locked",
};

// The blanks stay as plain text; nothing fills them in, and the seeded e-mails keep an empty
// "variables" list even where a subject has a blank.
const char *const kEmailSubjects[] = {
    "Welcome to {{1}}, we are glad you are here",
    "Your order {{1}} is on its way",
    "Your order {{1}} has arrived",
    "Reset your password",
    "Invoice {{1}} is ready",
    "See you on {{1}} at {{2}}",
    "How did we do, {{1}}?",
    "This month at the farm stand: fresh picks, new hours and a few words from the family",
    "You left something in your cart",
    "You are invited: {{1}}",
    "We received your payment of {{1}}",
    "Your subscription renews on {{1}}",
    "Your trial ends in {{1}} days",
    "{{1}} is back in stock",
    "A lower price on {{1}}",
    "Thank you for visiting us",
    "You earned a reward, {{1}}",
    "Happy birthday, {{1}}!",
    "Our holiday hours",
    "One more question for you",
    "Your account is verified",
    "Booking {{1}} confirmed",
    "Booking {{1}} cancelled",
    "You have {{1}} loyalty points",
    "Our seasonal offer",
    "Thank you for volunteering",
    "Your donation receipt",
    "Notes from our meeting on {{1}}",
    "An update on our service",
    "Legal notice",
};

// Entry i names the text at kSmsTexts[i]. For example "delivery-otp" at 1 goes with the delivery
// code text, and since 1 % 6 is 1 it is seeded as a draft.
const char *const kSmsNames[] = {
    "order-confirmation", "delivery-otp",    "appointment-sms", "payment-due",     "payment-thanks",    "store-open",
    "flash-sale",         "booking-otp",     "pickup-ready",    "table-ready",     "class-reminder",    "fee-reminder",
    "ticket-confirmed",   "rain-alert",      "harvest-ready",   "clinic-reminder", "service-due",       "plan-expiry",
    "refund-issued",      "order-cancelled", "welcome-sms",     "rally-reminder",  "volunteer-shift",   "polling-day",
    "parcel-delayed",     "kyc-pending",     "loan-emi",        "milk-collection", "festival-greeting", "survey-link",
};

// Each text has at least one blank and the one for "payment-due" has three, but as with the
// e-mails no "variables" entries are made for them.
const char *const kSmsTexts[] = {
    "Hi {{1}}, your order {{2}} is confirmed.",
    "{{1}} is your delivery code. Share it only with the courier.",
    "Reminder: your appointment is on {{1}} at {{2}}.",
    "Dear {{1}}, your payment of {{2}} is due on {{3}}.",
    "Thank you, {{1}}. We received {{2}}.",
    "We are open today from {{1}} to {{2}}.",
    "Flash sale today only: {{1}} off everything in store.",
    "{{1}} is your booking code.",
    "Your order {{1}} is ready for pickup.",
    "Your table for {{1}} is ready.",
    "Class {{1}} starts at {{2}} tomorrow.",
    "Fee of {{1}} is due on {{2}}.",
    "Ticket {{1}} confirmed for {{2}}.",
    "Rain expected in {{1}} this evening; cover the drying yard.",
    "Your harvest slot is {{1}}.",
    "Clinic reminder for {{1}} on {{2}}.",
    "Your vehicle service is due on {{1}}.",
    "Your plan expires on {{1}}.",
    "Refund of {{1}} issued to your account.",
    "Order {{1}} has been cancelled.",
    "Welcome, {{1}}! Reply STOP to opt out.",
    "Rally at {{1}} on {{2}}. See you there!",
    "Your volunteer shift starts at {{1}}.",
    "Polling day is {{1}}. Your booth: {{2}}.",
    "Parcel {{1}} is delayed by a day. We are sorry for the wait; it should reach you tomorrow before noon.",
    "Your KYC is pending. Complete it by {{1}}.",
    "EMI of {{1}} is due on {{2}}.",
    "Milk collection today: {{1}} litres.",
    "Warm festival wishes from all of us at {{1}}.",
    "Tell us how we did: {{1}}",
};

// Five languages and six statuses have no common factor, so the 30 SMS seeds meet each pairing
// exactly once: index 7 gives "en_GB" (7 % 5 = 2) and DRAFT (7 % 6 = 1).
const char *const kLanguages[] = {"en", "en_US", "en_GB", "hi", "es"};

// The body and examples are read as UTF-8, the name and category as Latin-1, so the last two
// should stay plain ASCII.
struct WhatsAppSeed {
    const char *name;
    const char *category;
    const char *body;
    // The body's example values and the "variables" list are both derived from this string, not
    // from the body, so its parts must match the blanks in number and order. Empty stands for a
    // body without blanks.
    const char *examples; // one per blank, '|' between them
};

// The row number decides the parts as well as the status: row 0 gets a text header and buttons,
// row 1 only a footer, row 9 a text header and a footer. Inserting a row in the middle shifts all
// of this for the rows after it. The loop reads exactly 20 rows.
const WhatsAppSeed kWhatsApp[] = {
    {"order_confirmation", "UTILITY", "Hi {{1}}, your order {{2}} is confirmed.", "Asha|#4821"},
    {"diwali_offer", "MARKETING", "Light up your Diwali: {{1}} off everything until {{2}}.", "20%|Sunday"},
    {"appointment_reminder", "UTILITY", "Reminder: your visit is on {{1}} at {{2}}.", "12 May|10:30"},
    {"login_code", "AUTHENTICATION", "{{1}} is your login code. It expires in 10 minutes.", "482913"},
    {"delivery_update", "UTILITY", "Your parcel {{1}} is out for delivery today.", "PK-2291"},
    {"new_menu", "MARKETING", "Our new seasonal menu is here. Come taste it this week!", ""},
    {"payment_received", "UTILITY", "We received {{1}} for invoice {{2}}. Thank you!", "Rs 1,200|INV-88"},
    {"feedback_request", "MARKETING", "How was your visit, {{1}}? Reply with a number from 1 to 5.", "Ravi"},
    {"booking_confirmed", "UTILITY", "Table for {{1}} booked on {{2}}.", "4|Friday 8 pm"},
    {"back_in_stock", "MARKETING", "{{1}} is back in stock. Reserve yours today.", "Mango pickle"},
    {"class_schedule", "UTILITY", "Class {{1}} moves to {{2}} this week.", "Yoga basics|6 pm"},
    {"festival_wishes", "MARKETING", "Warm wishes from all of us at {{1}}!", "Green Leaf Cafe"},
    {"service_due", "UTILITY", "Your vehicle {{1}} is due for service on {{2}}.", "KA-01-1234|3 June"},
    {"loyalty_points", "MARKETING", "You have {{1}} points. Redeem them on your next visit.", "340"},
    {"refund_issued", "UTILITY", "Refund of {{1}} issued for order {{2}}.", "Rs 450|#4790"},
    {"weekend_sale", "MARKETING", "Weekend sale: buy one, get one free on all {{1}}.", "breads"},
    {"rally_reminder", "UTILITY", "Rally at {{1}} tomorrow at {{2}}. See you there!", "Town Hall|5 pm"},
    {"volunteer_thanks", "MARKETING", "Thank you for volunteering, {{1}}. You made a difference.", "Meera"},
    {"ticket_booked", "UTILITY", "Ticket {{1}} confirmed for {{2}}.", "TK-778|the 9 pm show"},
    {"survey_invite", "MARKETING", "Tell us how we did in two minutes: {{1}}", "https://survey.test/s/1"},
};

// The separators have no escape, so a question cannot contain '|' and a detail cannot contain ';'.
// A detail is cut at its first '=', so its value may contain another one.
struct VoiceSeed {
    const char *name;
    const char *persona;   // empty: none stored
    const char *questions; // '|' between them
    const char *details;   // "label=value", ';' between them
    const char *language;  // empty: the one the index picks
    // Chosen by hand rather than by position. The rows use 0, 1, 3 and 4, so no voice seed is
    // pending or failed.
    int status;            // index into kStatuses
};

// The gaps are spread over the rows: row 4 has no persona and no details, row 6 no persona and no
// questions, row 11 only a persona. The persona in row 5 holds a character outside the basic
// plane, which takes two UTF-16 units in a QString, so its size() is one more than the characters
// seen.
const VoiceSeed kVoice[] = {
    {"appointment-reminder", "Friendly clinic receptionist confirming tomorrow's appointments",
     "Can you confirm your appointment is still on?|Would you like to move it to another day?",
     "business name=City Dental Clinic;opening hours=9 am to 6 pm, Monday to Saturday", "en", 0},
    {"payment-follow-up", "Polite accounts assistant from Green Leaf Traders following up on an unpaid invoice",
     "Have you received invoice {{1}}?|When can we expect the payment?",
     "business name=Green Leaf Traders;support line=+91 80 4000 1234", "", 0},
    {"feedback-call", "",
     "How would you rate your visit today on a scale from one to five, with five the best?|What could we do "
     "better next time?",
     "business name=Sunrise Cafe", "", 0},
    {"delivery-check", "Courier desk calling about a parcel on its way",
     "Will someone be home between 2 and 5 pm?|Is there a landmark near your address?|Should we leave it with a "
     "neighbour?",
     "company=QuickShip Couriers", "", 1},
    {"event-rsvp", "", "Will you be joining us at the town hall on Saturday?|How many guests will you bring?", "", "",
     0},
    {"lead-qualifier", "Sales assistant at Bright Homes calling about your new den \U0001F3E1 by the lake",
     "Are you looking to buy or to rent?|What budget do you have in mind?|When would you like to visit?",
     "business name=Bright Homes;site office=Lakeview Road, Phase 2", "en_GB", 0},
    {"kirana-order-call", "", "", "business name=Sharma Kirana Store", "hi", 0},
    {"volunteer-shift", "Campaign volunteer coordinator checking in before the weekend",
     "Can you still make your shift on Saturday?|Do you need a ride to the booth?",
     "campaign=Ward 12 Together;meeting point=Community Hall, gate 2", "", 4},
    {"membership-renewal", "Membership desk at Fit Zone Gym",
     "Would you like to renew your membership for another year?",
     "business name=Fit Zone Gym;opening hours=6 am to 10 pm;offer=Two free weeks on renewal", "", 0},
    {"harvest-survey", "Field researcher from the farmers' cooperative",
     "How many acres did you sow this season?|Which seed variety did you use?|Did the rains arrive on time?|Would "
     "you join a training session next month?",
     "cooperative=Krishi Sahakar Samiti", "hi", 3},
    {"table-booking", "Host at Spice Route confirming tonight's booking",
     "Is your table for {{1}} still needed at 8 pm?|Any allergies we should know about?",
     "business name=Spice Route;address=12 MG Road", "", 0},
    {"missed-call-back", "Front desk returning a missed call", "", "", "", 1},
};

// `next` only grows, so the id of a deleted template is not handed out again. `syncs` counts the
// failed call too, which is what lets the scripted answers move on.
struct Store {
    QList<QJsonObject> templates;
    int next = 1;
    int syncs = 0;
};

// The components of one WhatsApp template: a body with its examples, and by turns a text header,
// a footer and buttons; "new_menu" carries an image header.
QJsonObject whatsAppContent(const WhatsAppSeed &seed, int index)
{
    QJsonArray components;
    // Matched by name, so the image header follows the row if it is moved. The `else` keeps a
    // template to one header even if that row lands on a multiple of 3.
    if (QLatin1String(seed.name) == "new_menu"_L1) {
        components.append(QJsonObject{{u"type"_s, u"HEADER"_s},
                                      {u"format"_s, u"IMAGE"_s},
                                      {u"example"_s, QJsonObject{{u"header_handle"_s, QJsonArray{u"4::aW1hZ2U="_s}}}}});
    } else if (index % 3 == 0) {
        components.append(QJsonObject{{u"type"_s, u"HEADER"_s}, {u"format"_s, u"TEXT"_s}, {u"text"_s, u"Update"_s}});
    }
    QJsonObject body{{u"type"_s, u"BODY"_s}, {u"text"_s, QString::fromUtf8(seed.body)}};
    const QString examples = QString::fromUtf8(seed.examples);
    // "body_text" is a list of example sets, so "Asha|#4821" becomes [["Asha", "#4821"]]. The
    // explicit QJsonValue makes the inner array a single element; without it the braces could be
    // taken as a copy of that array and the nesting lost. Empty examples are left out because
    // split() would turn them into one empty value.
    if (!examples.isEmpty())
        body.insert(
            u"example"_s,
            QJsonObject{{u"body_text"_s, QJsonArray{QJsonValue(QJsonArray::fromStringList(examples.split(u'|')))}}});
    // Appending order is the order in "components": header, body, footer, buttons.
    components.append(body);
    if (index % 2 == 1)
        components.append(QJsonObject{{u"type"_s, u"FOOTER"_s}, {u"text"_s, u"Reply STOP to unsubscribe"_s}});
    // A multiple of 4 is even and the footer goes to odd rows, so no seed has both a footer and
    // buttons.
    if (index % 4 == 0) {
        // The blank in the button's URL is the button's own, with its own example. It is not
        // counted in "variables", which follows the body's examples only.
        components.append(QJsonObject{
            {u"type"_s, u"BUTTONS"_s},
            {u"buttons"_s, QJsonArray{QJsonObject{{u"type"_s, u"QUICK_REPLY"_s}, {u"text"_s, u"Yes"_s}},
                                      QJsonObject{{u"type"_s, u"URL"_s},
                                                  {u"text"_s, u"Track order"_s},
                                                  {u"url"_s, u"https://shop.test/orders/{{1}}"_s},
                                                  {u"example"_s, QJsonArray{u"https://shop.test/orders/12345"_s}}}}}});
    }
    return QJsonObject{{u"components"_s, components}};
}

// Converting to UTC first makes the text end in "Z" whatever the zone of `t`, and the fixed width
// lets the strings sort in time order.
QString stamp(const QDateTime &t) { return t.toUTC().toString(Qt::ISODateWithMs); }

// Builds the fields shared by the channels. `index` drives language and age while `statusIndex` is
// separate, so that the voice rows and the refused e-mail can set a status of their own. Callers
// add to or overwrite the result, so "variables" starts empty and `content` may be empty too.
QJsonObject seeded(const QString &id, const QString &channel, const QString &vendor, const QString &name,
                   const QJsonObject &content, int index, int statusIndex, const QDateTime &now)
{
    const QString status = QString::fromLatin1(kStatuses[statusIndex % 6]);
    // Both times lie in the past and creation comes before the update for any index from 0 up:
    // index 2 was created 2 * 7 + 2 = 16 hours before `now` and updated 2 * 3 + 1 = 7 hours before
    // it.
    QJsonObject t{{u"id"_s, id},
                  {u"channel"_s, channel},
                  {u"vendor"_s, vendor},
                  {u"templateName"_s, name},
                  {u"language"_s, QString::fromLatin1(kLanguages[index % 5])},
                  {u"status"_s, status},
                  {u"content"_s, content},
                  {u"variables"_s, QJsonArray()},
                  {u"createdAt"_s, stamp(now.addSecs(-3600 * (index * 7 + 2)))},
                  {u"updatedAt"_s, stamp(now.addSecs(-3600 * (index * 3 + 1)))}};
    // Only rejected seeds have this key at all; for the others it is absent, not empty.
    if (status == u"REJECTED"_s)
        t.insert(u"rejectionReason"_s, u"The wording reads as promotional for a transactional template."_s);
    return t;
}

// The envelope for answers that carry data. Errors use "status": "error" with a "message" instead.
QJsonObject success(const QJsonValue &data) { return QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}}; }

} // namespace

// `now` dates the seeds only, so a fixed value gives repeatable seed times; templates created or
// updated later are stamped from the system clock. Each call builds a store of its own.
void installTemplateRoutes(FakeBackend &backend, const QDateTime &now)
{
    // The handlers run after this function has returned, and their captured copies of the pointer
    // keep the store alive.
    auto store = std::make_shared<Store>();
    // One pass adds an e-mail and an SMS, so all four tables behind them must have 30 entries.
    for (int i = 0; i < 30; ++i) {
        const QJsonObject email{{u"subject"_s, QString::fromUtf8(kEmailSubjects[i])},
                                {u"body"_s, u"Hi {{1}},\n\nThank you for being with us.\n\nWarm regards"_s}};
        // The refused one stays approved, so its menu offers both entries.
        const int emailStatus = QLatin1String(kEmailNames[i]) == refusedTemplateName ? 0 : i;
        // Ids count from 1 while the tables count from 0, so kEmailNames[29] is "tpl-email-30".
        // Its position alone would make it FAILED (29 % 6 = 5), which is why its status is passed
        // separately.
        store->templates.append(seeded(u"tpl-email-"_s + QString::number(i + 1), u"EMAIL"_s, u"ses"_s,
                                       QString::fromLatin1(kEmailNames[i]), email, i, emailStatus, now));
        // The DLT id added below is stored as a string because a JSON number is read as a double,
        // which is exact only up to 2^53; ids of this size that differ by 1 would become the same
        // number. The `i % 6 != 1` test has to agree with the place of DRAFT in kStatuses: it
        // skips 1, 7, 13, 19 and 25.
        QJsonObject sms{{u"text"_s, QString::fromUtf8(kSmsTexts[i])}};
        // Drafts wait for their DLT id; the others carry one.
        if (i % 6 != 1)
            sms.insert(u"dltTemplateId"_s, QString::number(1107160000000000000LL + i));
        store->templates.append(seeded(u"tpl-sms-"_s + QString::number(i + 1), u"SMS"_s, u"tyro"_s,
                                       QString::fromLatin1(kSmsNames[i]), sms, i, i, now));
    }
    for (int i = 0; i < 20; ++i) {
        const WhatsAppSeed &seed = kWhatsApp[i];
        // `i` is passed as both index and status index, so rows 2, 8 and 14 start as
        // PENDING_APPROVAL; these are what the second sync call has to pick from.
        QJsonObject t = seeded(u"tpl-wa-"_s + QString::number(i + 1), u"WHATSAPP"_s, u"meta"_s,
                               QString::fromLatin1(seed.name), whatsAppContent(seed, i), i, i, now);
        t.insert(u"category"_s, QString::fromLatin1(seed.category));
        const QString examples = QString::fromUtf8(seed.examples);
        // One more part than separators: "Rs 1,200|INV-88" has one '|' and gives 2. The empty
        // string needs its own case, since it would otherwise count as 1.
        const qsizetype blanks = examples.isEmpty() ? 0 : examples.count(u'|') + 1;
        QJsonArray variables;
        for (qsizetype n = 1; n <= blanks; ++n)
            variables.append(QString::number(n));
        // Replaces the empty list from seeded() with the blank numbers as strings, ["1", "2"] for
        // two blanks.
        t.insert(u"variables"_s, variables);
        store->templates.append(t);
    }

    // Must match the number of rows in kVoice.
    for (int i = 0; i < 12; ++i) {
        const VoiceSeed &seed = kVoice[i];
        const QString persona = QString::fromUtf8(seed.persona);
        const QString questions = QString::fromUtf8(seed.questions);
        QJsonObject details;
        // Skipping empty parts makes an empty `details` give no pairs instead of one blank pair.
        for (const QString &pair : QString::fromUtf8(seed.details).split(u';', Qt::SkipEmptyParts)) {
            // "business name=Sunrise Cafe" becomes the key "business name" with the value "Sunrise
            // Cafe". Labels are object keys, so a label repeated within a row would keep only its
            // last value.
            const qsizetype at = pair.indexOf(u'=');
            details.insert(pair.left(at), pair.mid(at + 1));
        }
        // The content goes in empty because it needs the final language, which is settled just
        // below.
        QJsonObject t = seeded(u"tpl-voice-"_s + QString::number(i + 1), u"VOICE"_s, u"bolna"_s,
                               QString::fromLatin1(seed.name), {}, i, seed.status, now);
        // Tests the first character, so an empty string keeps the language picked by the index.
        // Row 6 would get "en_US" (6 % 5 = 1) but names "hi".
        if (*seed.language)
            t.insert(u"language"_s, QString::fromLatin1(seed.language));
        // The language is copied from the template after the override above, so the two places
        // agree. No questions gives an empty array, not a missing key.
        QJsonObject content{{u"questionnaire"_s, QJsonArray::fromStringList(questions.split(u'|', Qt::SkipEmptyParts))},
                            {u"callerInputsDefaults"_s, details},
                            {u"language"_s, t.value(u"language"_s)}};
        // A missing persona is shown by the absent key, not by an empty string.
        if (!persona.isEmpty())
            content.insert(u"persona"_s, persona);
        t.insert(u"content"_s, content);
        store->templates.append(t);
    }

    // Returns all matches at once in store order, so created templates come after the seeds;
    // "total" is simply the number returned.
    backend.on(u"GET"_s, u"/messaging/templates"_s, [store](const FakeRequest &r) {
        const QString channel = r.queryValue(u"channel"_s);
        const QString vendor = r.queryValue(u"vendor"_s);
        QJsonArray items;
        for (const QJsonObject &t : std::as_const(store->templates)) {
            // Both fields must match exactly, case included. A created template keeps the channel
            // and vendor its body gave, so it is listed only under those.
            if (t.value(u"channel"_s).toString() == channel && t.value(u"vendor"_s).toString() == vendor)
                items.append(t);
        }
        return FakeResponse::json(success(QJsonObject{{u"items"_s, items}, {u"total"_s, int(items.size())}}));
    });

    backend.on(u"POST"_s, u"/messaging/templates/sync"_s, [store](const FakeRequest &) {
        // Counted before anything else, so the script depends only on how many calls came before,
        // not on what the store holds.
        const int call = ++store->syncs;
        int updated = 0;
        // The first call reports one update but leaves the stored templates as they are.
        if (call == 1)
            updated = 1;
        if (call == 2) {
            // WhatsApp finished one review.
            for (QJsonObject &t : store->templates) {
                // The first pending one in store order is taken, then the loop stops. With
                // untouched seeds that is "tpl-wa-3"; an edit that puts an earlier one back under
                // review changes the pick, and if none is pending the count stays 0.
                if (t.value(u"channel"_s).toString() == u"WHATSAPP"_s &&
                    t.value(u"status"_s).toString() == u"PENDING_APPROVAL"_s) {
                    t.insert(u"status"_s, u"APPROVED"_s);
                    ++updated;
                    break;
                }
            }
        }
        // The counter has already moved on, so trying again after this failure is call 4 and
        // succeeds with nothing updated.
        if (call == 3)
            return FakeResponse::json(
                502, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"WhatsApp did not answer in time."_s}});
        // Only "updated" is worked out; the other counts are constants and do not follow the list.
        return FakeResponse::json(success(QJsonObject{
            {u"updated"_s, updated}, {u"imported"_s, 0}, {u"removed"_s, 0}, {u"examined"_s, 20}, {u"skipped"_s, 0}}));
    });

    backend.on(u"POST"_s, u"/messaging/templates"_s, [store](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString name = body.value(u"templateName"_s).toString();
        // Checked before an id is used or anything is stored. These two names are the only ones
        // refused; names already in the store are not compared.
        if (name == takenTemplateName || name == takenWhatsAppTemplateName)
            return FakeResponse::json(409, QJsonObject{{u"status"_s, u"error"_s},
                                                       {u"message"_s, u"A template with this name already exists."_s}});
        const QString channel = body.value(u"channel"_s).toString();
        const QJsonObject content = body.value(u"content"_s).toObject();
        // E-mail is ready at once; an SMS waits for its DLT id, a WhatsApp one for its review.
        const bool ready = channel != u"SMS"_s || !content.value(u"dltTemplateId"_s).toString().isEmpty();
        // Read once so that "createdAt" and "updatedAt" are equal on a new template.
        const QDateTime at = QDateTime::currentDateTimeUtc();
        // Starts from the whole body, so extra fields are kept. The id, status and times are
        // inserted afterwards and so replace any the client sent.
        QJsonObject t = body;
        t.insert(u"id"_s, u"tpl-new-"_s + QString::number(store->next++));
        t.insert(u"status"_s, channel == u"WHATSAPP"_s ? u"PENDING_APPROVAL"_s : ready ? u"APPROVED"_s : u"DRAFT"_s);
        t.insert(u"createdAt"_s, stamp(at));
        t.insert(u"updatedAt"_s, stamp(at));
        store->templates.append(t);
        return FakeResponse::json(201, success(t));
    });

    backend.on(u"PUT"_s, u"/messaging/templates/:id"_s, [store](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        for (QJsonObject &t : store->templates) {
            if (t.value(u"id"_s).toString() != r.param(u"id"_s))
                continue;
            // Only these keys can be changed; name, channel, vendor and language in the body are
            // ignored. A key that is absent leaves the stored value alone, while one sent as null
            // replaces it, because contains() looks at the key and not the value.
            for (const QString &key : {u"content"_s, u"variables"_s, u"category"_s}) {
                if (body.contains(key))
                    t.insert(key, body.value(key));
            }
            // Any update sends a WhatsApp template back to review, even one with no changed field.
            // The other channels keep the status they had.
            if (t.value(u"channel"_s).toString() == u"WHATSAPP"_s)
                t.insert(u"status"_s, u"PENDING_APPROVAL"_s);
            t.insert(u"updatedAt"_s, stamp(QDateTime::currentDateTimeUtc()));
            return FakeResponse::json(success(t));
        }
        return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Template not found"_s}});
    });

    backend.on(u"DELETE"_s, u"/messaging/templates/:id"_s, [store](const FakeRequest &r) {
        // Loops by index because removeAt() needs one. Returning right after the removal matters:
        // `t` refers into the list and the later positions have shifted.
        for (qsizetype i = 0; i < store->templates.size(); ++i) {
            const QJsonObject &t = store->templates.at(i);
            if (t.value(u"id"_s).toString() != r.param(u"id"_s))
                continue;
            // Goes by name and not by id or channel, and comes before the removal so the template
            // stays listed. The refusal is sent through the same one-argument json() as a success,
            // so a client has to read "status" in the body to tell them apart.
            if (t.value(u"templateName"_s).toString() == refusedTemplateName)
                return FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s},
                                                      {u"message"_s, u"This template is used by a live campaign."_s}});
            store->templates.removeAt(i);
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
        }
        return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Template not found"_s}});
    });
}

} // namespace solmek::test
