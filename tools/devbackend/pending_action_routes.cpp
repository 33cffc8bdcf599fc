/*
 * Plays the server side of a café's queue of pending actions: lists, single reads, approvals,
 * rejections, sends to many recipients, and the media the actions point to. seed() builds the
 * rows, and installRoutes() puts them in one State that its queue handlers share, so a decision
 * made on one route shows on the others. Rows are JSON values: a handler takes a copy, changes it
 * and writes it back. Replies that may carry media go through served(), which points the addresses
 * at the host the client used. Drafts of message threads can come from callbacks, which the
 * decision routes ask before the queue.
 */
#include "pending_action_routes.h"

#include "config/env_config.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Where the seed's media live; rewritten to the host the client asked at serve time.
QString seedOrigin() { return u"http://127.0.0.1:"_s + QString::number(EnvConfig::apiPort); }
// Each media address must begin with exactly seedOrigin(), because served() finds the addresses by
// that text. One built another way would reach the client unchanged.
QString media(const QString &file) { return seedOrigin() + u"/media/pa/"_s + file; }

// No picture file has to exist for a new name: the media route draws a PNG from whatever name it
// is asked for.
QJsonObject image(const QString &name)
{
    return {{u"type"_s, u"IMAGE"_s}, {u"url"_s, media(name + u".png"_s)}, {u"filename"_s, name + u".png"_s}};
}

// The thumbnail is a separate drawn picture: "birthday-teaser" gives birthday-teaser.mp4 and
// birthday-teaser-thumb.png. The colours come from the whole name, so the "-thumb" part counts
// too.
QJsonObject video(const QString &name)
{
    return {{u"type"_s, u"VIDEO"_s},
            {u"url"_s, media(name + u".mp4"_s)},
            {u"thumbnailUrl"_s, media(name + u"-thumb.png"_s)},
            {u"filename"_s, name + u".mp4"_s}};
}

// Carries no "type", unlike images and videos, and sits in the content's "documents" list, not in
// "media".
QJsonObject document(const QString &name)
{
    return {{u"url"_s, media(name + u".pdf"_s)}, {u"filename"_s, name + u".pdf"_s}};
}

QJsonObject apiPosting(const QString &name) { return {{u"platformName"_s, name}, {u"supportsApiPosting"_s, true}}; }

// For a platform the user posts to by hand, with a web address and an app scheme to open. The
// approve handler records such a post when the body has "manuallyPosted"; it does not compare that
// with the flag here.
QJsonObject manualPosting(const QString &name, const QString &web, const QString &scheme)
{
    return {{u"platformName"_s, name},
            {u"supportsApiPosting"_s, false},
            {u"platformWebUrl"_s, web},
            {u"platformAppScheme"_s, scheme}};
}

// One action; `extra` holds the top-level members of posts and the assistant's `reason`.
QJsonObject action(const QString &id, const QString &type, const QString &status, qint64 minutesAgo,
                   const QJsonObject &payload, const QJsonObject &extra = {})
{
    // Starts from `extra` so that the members inserted below win: an id, status, payload or
    // createdAt in `extra` would be overwritten.
    QJsonObject a = extra;
    a.insert(u"id"_s, id);
    // An empty type leaves the key out, which is how a row without "actionType" is made. typeOf()
    // then counts it as a broadcast post.
    if (!type.isEmpty())
        a.insert(u"actionType"_s, type);
    a.insert(u"status"_s, status);
    a.insert(u"payload"_s, payload);
    // Ages are relative to the moment of the call, so the queue looks equally fresh on any day.
    // The fixed-width UTC text also lets the list route sort by plain string comparison; another
    // format or zone would break that order.
    a.insert(u"createdAt"_s, QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo).toString(Qt::ISODateWithMs));
    return a;
}

// Both units are in minutes, to match `minutesAgo`: 3 * day is 4320 minutes.
constexpr qint64 hour = 60;
constexpr qint64 day = 24 * hour;

// `count` customers of the café, most on SMS, some on WhatsApp, a few by e-mail.
QJsonArray regulars(int count, const QString &prefix)
{
    static const QStringList names{u"Ada Brennan"_s,  u"Ben Okoro"_s,     u"Carla Mendes"_s, u"Dev Patel"_s,
                                   u"Elif Aydin"_s,   u"Finn Larsen"_s,   u"Grace Liu"_s,    u"Hugo Marchetti"_s,
                                   u"Isla Murray"_s,  u"Jonah Fischer"_s, u"Kemi Adeyemi"_s, u"Luca Romano"_s,
                                   u"Mara Novak"_s,   u"Nils Berg"_s,     u"Olivia Grant"_s, u"Pablo Ortega"_s,
                                   u"Quinn Taylor"_s, u"Rosa Alvarez"_s,  u"Sami Haddad"_s,  u"Tess Wong"_s,
                                   u"Umar Siddiqui"_s};
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        // The e-mail test comes first and wins where both match, as at i = 20. A list of 21 gets
        // 12 by SMS, 6 by WhatsApp and 3 by e-mail; a list of 20 lacks the last e-mail one.
        const QString channel = i % 7 == 6 ? u"email"_s : (i % 3 == 2 ? u"whatsapp"_s : u"sms"_s);
        // There are 21 names, so the longest seeded list has no repeats. A longer one would start
        // over with the names, while the ids, made from the index, stay different.
        const QString name = names.at(i % names.size());
        out.append(QJsonObject{{u"subjectId"_s, prefix + u"-"_s + QString::number(i + 1)},
                               {u"name"_s, name},
                               {u"channel"_s, channel},
                               {u"message"_s, u"Hi "_s + name.section(u' ', 0, 0) +
                                                  u", this Saturday we open at 8 and the first coffee is on us."_s}});
    }
    return out;
}

// Builds the whole queue anew on each call, with times counted from that call. Ids must be unique,
// since indexOf() stops at the first match, and some carry behaviour: notReadyId() cannot be
// approved, and "broadcast-regulars-21" has its first approve-all refused. Rows of one type differ
// on purpose in their member names and value types, so that a client meets each variant.
QJsonArray seed()
{
    const QString pending = u"PENDING"_s;
    QJsonArray all;
    // ---- e-mail replies ----
    all.append(action(
        u"e1"_s, u"EMAIL_REPLY"_s, pending, 12,
        {{u"subject"_s, u"Private dining for 14 on the 28th"_s},
         {u"senderDisplayName"_s, u"Hannah Okafor"_s},
         {u"senderOrganization"_s, u"Okafor & Lind Architects"_s},
         {u"senderTitle"_s, u"Office manager"_s},
         {u"fromAddress"_s, u"hannah@okaforlind.example"_s},
         {u"snippet"_s, u"Could we book the back room for 14 people on the 28th, around 7 pm? Two guests are "
                        u"gluten-free and we would love a cake for our founder's 60th."_s},
         {u"receivedAt"_s, QDateTime::currentDateTimeUtc().addSecs(-60 * 20).toString(Qt::ISODateWithMs)},
         {u"platform"_s, u"GMAIL"_s},
         {u"reasoningSummary"_s, u"A group booking with a celebration cake — worth a warm, quick yes."_s},
         {u"classification"_s, u"booking_request"_s},
         {u"classificationConfidence"_s, 0.93},
         {u"threadContextCount"_s, 2},
         {u"draftReplyText"_s, u"Hi Hannah,\n\nThe back room is yours on the 28th from 7 pm for 14 guests. We will "
                               u"bake two gluten-free plates and a lemon-and-elderflower cake for the birthday — "
                               u"just tell us the name to pipe on top.\n\nWarm wishes,\nRiverside Kitchen"_s}}));
    // Differs from the row above in shape: the sender is in "fromName" instead of
    // "senderDisplayName", and the confidence is a string, not a number.
    all.append(action(
        u"e2"_s, u"EMAIL_REPLY"_s, pending, 47,
        {{u"subject"_s, u"Invoice query from the wine merchant"_s},
         {u"fromName"_s, u"Tomás Vidal"_s},
         {u"senderOrganization"_s, u"Vidal Wines"_s},
         {u"fromAddress"_s, u"accounts@vidalwines.example"_s},
         {u"snippet"_s, u"Invoice 2291 shows 18 cases but our delivery note says 16. Can you confirm?"_s},
         {u"receivedAt"_s, QDateTime::currentDateTimeUtc().addSecs(-60 * 55).toString(Qt::ISODateWithMs)},
         {u"platform"_s, u"OUTLOOK"_s},
         {u"reasoningSummary"_s, u"Our stock sheet agrees with their delivery note: 16 cases arrived."_s},
         {u"classification"_s, u"billing"_s},
         {u"classificationConfidence"_s, u"0.81"_s},
         {u"draftReplyText"_s, u"Hello Tomás,\n\nYou are right — we received 16 cases. Could you send a corrected "
                               u"invoice for 2291? We will pay it the same day.\n\nThanks,\nRiverside Kitchen"_s}}));
    // An already answered mail, with the members that approving adds: "responseText" and
    // "respondedAt". The answer time is 30 minutes after the row's creation, three days ago plus
    // 1800 seconds.
    all.append(action(
        u"e3"_s, u"EMAIL_REPLY"_s, u"APPROVED"_s, 3 * day,
        {{u"subject"_s, u"Standing order: 40 croissants on Fridays"_s},
         {u"senderDisplayName"_s, u"Lena Brooks"_s},
         {u"fromAddress"_s, u"lena@harbourcoworking.example"_s},
         {u"snippet"_s, u"Could we have 40 butter croissants delivered every Friday by 8:30?"_s},
         {u"platform"_s, u"GMAIL"_s},
         {u"responseText"_s, u"Hi Lena, happy to — the first 40 will be with you this Friday by 8:15."_s},
         {u"respondedAt"_s, QDateTime::currentDateTimeUtc().addDays(-3).addSecs(1800).toString(Qt::ISODateWithMs)},
         {u"draftReplyText"_s, u"Hi Lena, happy to — the first 40 will be with you this Friday by 8:15."_s}}));
    // ---- calendar ----
    all.append(action(u"cq1"_s, u"CALENDAR_CONFLICT"_s, pending, 35,
                      {{u"title"_s, u"Move the supplier tasting to 11:00?"_s},
                       {u"newEvent"_s, QJsonObject{{u"title"_s, u"Supplier tasting: Millbrook Dairy"_s},
                                                   {u"organizer"_s, u"sam@millbrookdairy.example"_s},
                                                   {u"startTime"_s, u"Saturday 09:30"_s},
                                                   {u"duration"_s, u"45 min"_s}}},
                       {u"existingEvent"_s, QJsonObject{{u"title"_s, u"Flour delivery"_s},
                                                        {u"organizer"_s, u"Stone Mill Flour"_s},
                                                        {u"startTime"_s, u"Saturday 09:00"_s},
                                                        {u"duration"_s, u"1 h"_s}}},
                       {u"suggestedAction"_s, u"propose_new_time"_s},
                       {u"reasoning"_s, u"The delivery needs two people at the back door until 10."_s},
                       {u"reasoningBullets"_s,
                        QJsonArray{u"Deliveries cannot be moved at short notice"_s, u"The dairy is free from 11:00"_s}},
                       {u"draftMessage"_s, u"Hi Sam, could we start the tasting at 11:00 instead? Our flour "
                                           u"arrives at 9."_s}}));
    all.append(action(u"cal-rsvp-market"_s, u"CALENDAR_RSVP"_s, pending, 2 * hour,
                      {{u"title"_s, u"Farmers' market stallholders meeting"_s},
                       {u"organizer"_s, u"Westbank Market Committee"_s},
                       {u"organizerEmail"_s, u"committee@westbankmarket.example"_s},
                       {u"proposedTime"_s, u"Tuesday 18:00"_s},
                       {u"durationLabel"_s, u"1 h"_s},
                       {u"suggestedAction"_s, u"accept"_s},
                       {u"reasoning"_s, u"The summer pitch list is decided at this meeting."_s},
                       {u"draftMessage"_s, u"Thanks — we will be there."_s}}));
    // The lower-case type is still found by a CALENDAR_RSVP filter, because typeOf() and the list
    // route both turn types to upper case. The time is in "startTime" and "duration" here, where
    // the row above has "proposedTime" and "durationLabel".
    all.append(action(u"cal-rsvp-agm"_s, u"calendar_rsvp"_s, pending, 5 * hour,
                      {{u"title"_s, u"Bakers' guild annual meeting"_s},
                       {u"organizer"_s, u"Guild secretary"_s},
                       {u"startTime"_s, u"Thursday 19:30"_s},
                       {u"duration"_s, u"2 h"_s},
                       {u"suggestedAction"_s, u"decline"_s},
                       {u"conflictsWith"_s, QJsonArray{QJsonObject{{u"title"_s, u"Thursday late shift"_s},
                                                                   {u"startTime"_s, u"Thursday 17:00"_s}}}},
                       {u"reasoning"_s, u"You are on the late shift that evening."_s},
                       {u"draftReplyText"_s, u"Sorry to miss it this year — please send the minutes."_s}}));
    // Holds two times: the one the organizer proposed (08:00) and the one to offer in return
    // (14:00).
    all.append(action(u"cal-propose-photo"_s, u"CALENDAR_PROPOSE_NEW_TIME"_s, pending, 9 * hour,
                      {{u"title"_s, u"Menu photo shoot"_s},
                       {u"organizer"_s, u"Iris Kwan Photography"_s},
                       {u"proposedTime"_s, u"Monday 08:00"_s},
                       {u"durationLabel"_s, u"3 h"_s},
                       {u"proposedAlternativeTime"_s, u"Monday 14:00"_s},
                       {u"suggestedAction"_s, u"propose_new_time"_s},
                       {u"reasoning"_s, u"Mornings are the bake; the light in the café is best after lunch."_s},
                       {u"draftMessage"_s, u"Could we do 14:00 instead? The morning bake fills the kitchen."_s}}));
    // The event is nested in "eventData", not spread over the payload as in the invitations above,
    // and there is no draft message.
    all.append(action(u"cal-create-class"_s, u"CALENDAR_CREATE"_s, pending, 26 * hour,
                      {{u"eventData"_s, QJsonObject{{u"title"_s, u"Sourdough class for beginners"_s},
                                                    {u"startTime"_s, u"Sunday 10:00"_s},
                                                    {u"duration"_s, u"2 h 30 min"_s}}},
                       {u"reasoning"_s, u"Eight people asked about a class this month."_s},
                       {u"reasoningBullets"_s,
                        QJsonArray{u"The café is closed on Sunday mornings"_s, u"Starters are ready on Friday"_s}}}));
    // The event's name is in "summary" here, where the create row has "title".
    all.append(action(u"cal-update-staff"_s, u"CALENDAR_UPDATE"_s, pending, 30 * hour,
                      {{u"eventData"_s, QJsonObject{{u"summary"_s, u"Staff meeting"_s},
                                                    {u"startTime"_s, u"Wednesday 15:30"_s},
                                                    {u"duration"_s, u"30 min"_s}}},
                       {u"reasoning"_s, u"The usual 15:00 slot clashes with the school pickup rush."_s},
                       {u"draftMessage"_s, u"Moving our staff meeting to 15:30 this week."_s}}));
    // An expired row cannot be decided any more: approve and reject both answer it with 409.
    all.append(action(
        u"cal-delete-oven"_s, u"CALENDAR_DELETE"_s, u"EXPIRED"_s, 9 * day,
        {{u"eventData"_s, QJsonObject{{u"title"_s, u"Oven service visit"_s}, {u"startTime"_s, u"last Friday 07:00"_s}}},
         {u"reasoning"_s, u"The engineer came a day early."_s}}));
    // ---- posts ----
    all.append(action(
        u"post-spring-menu"_s, u"BROADCAST_POST"_s, pending, 4, {},
        {{u"platform"_s, u"instagram"_s},
         {u"action"_s, u"publish"_s},
         {u"campaignName"_s, u"Spring menu launch"_s},
         {u"leaderName"_s, u"Maya Chen"_s},
         {u"invokingUserId"_s, u"user-maya"_s},
         {u"expiresAt"_s, u"Friday 18:00"_s},
         {u"reason"_s, u"Maya wants the launch on every channel before the weekend."_s},
         {u"content"_s, QJsonObject{{u"text"_s, u"Spring is here 🌸 Rhubarb danishes, wild-garlic focaccia and our "
                                                u"first strawberry tart of the year — from Saturday at the counter."_s},
                                    {u"media"_s, QJsonArray{image(u"spring-danish"_s), image(u"focaccia"_s),
                                                            image(u"strawberry-tart"_s)}}}},
         {u"platformConfig"_s, apiPosting(u"Instagram"_s)}}));
    // Posts have an empty payload; their text, media and platform settings are top-level members,
    // passed as `extra`. contentTextOf() therefore looks at "content" before it looks into the
    // payload.
    all.append(action(
        u"post-bake-reel"_s, u"BROADCAST_POST"_s, pending, 18, {},
        {{u"platform"_s, u"tiktok"_s},
         {u"action"_s, u"post"_s},
         {u"campaignName"_s, u"Behind the counter"_s},
         {u"leaderName"_s, u"Maya Chen"_s},
         {u"content"_s,
          QJsonObject{{u"text"_s, u"4 am, 200 croissants, one very sleepy baker. #bakerylife #croissant"_s},
                      {u"media"_s, QJsonArray{video(u"croissant-lamination"_s)}}}},
         {u"platformConfig"_s, manualPosting(u"TikTok"_s, u"https://www.tiktok.com/upload"_s, u"snssdk1233://"_s)}}));
    // The one seeded post with "documents", two beside its image, and with only the invoking
    // user's id in place of a leader's name.
    all.append(action(
        u"post-catering-menu"_s, u"BROADCAST_POST"_s, pending, 70, {},
        {{u"platform"_s, u"facebook"_s},
         {u"action"_s, u"share"_s},
         {u"campaignName"_s, u"Office catering"_s},
         {u"invokingUserId"_s, u"user-oskar"_s},
         {u"content"_s,
          QJsonObject{{u"text"_s, u"Lunch for the whole office? Our new catering menu starts at 10 people — "
                                  u"sandwich platters, salads and a box of brownies for the 3 pm slump."_s},
                      {u"media"_s, QJsonArray{image(u"catering-platter"_s)}},
                      {u"documents"_s, QJsonArray{document(u"catering-menu"_s), document(u"allergen-sheet"_s)}}}},
         {u"platformConfig"_s, manualPosting(u"Facebook"_s, u"https://www.facebook.com/"_s, u"fb://"_s)}}));
    // The empty type leaves "actionType" out, yet the row is still listed as a broadcast post. Its
    // text is in "caption" instead of "text".
    all.append(action(u"post-loyalty-card"_s, QString(), pending, 3 * hour, {},
                      {{u"platform"_s, u"linkedin"_s},
                       {u"campaignName"_s, u"Loyalty card"_s},
                       {u"leaderName"_s, u"Oskar Lindqvist"_s},
                       {u"content"_s, QJsonObject{{u"caption"_s, u"Ten coffees, the eleventh is on us. Ask for a "
                                                                 u"stamp card at the till."_s}}},
                       {u"platformConfig"_s, apiPosting(u"LinkedIn"_s)}}));
    // "content" is a plain string here, the third shape that contentTextOf() accepts.
    all.append(
        action(u"post-sold-out"_s, u"BROADCAST_POST"_s, pending, 6 * hour, {},
               {{u"platform"_s, u"twitter"_s},
                {u"action"_s, u"post"_s},
                {u"reason"_s, u"sensitive_supporter"_s},
                {u"content"_s, u"Cinnamon buns sold out by 10 again! A second tray is in the oven for noon."_s},
                {u"platformConfig"_s, manualPosting(u"X"_s, u"https://x.com/compose/post"_s, u"twitter://post"_s)}}));
    // Already rejected, with the reason in "rejectionReason", the same member the reject handler
    // writes.
    all.append(action(u"post-price-rise"_s, u"BROADCAST_POST"_s, u"REJECTED"_s, 12 * day, {},
                      {{u"platform"_s, u"instagram"_s},
                       {u"campaignName"_s, u"Price update"_s},
                       {u"leaderName"_s, u"Maya Chen"_s},
                       {u"rejectionReason"_s, u"Not before the new menu is out"_s},
                       {u"content"_s, QJsonObject{{u"text"_s, u"From next month a flat white costs £3.40."_s}}},
                       {u"platformConfig"_s, apiPosting(u"Instagram"_s)}}));
    // Mixes a picture and a video in one post, and names its strategy in a top-level "strategyId".
    all.append(action(
        u"post-open-day"_s, u"BROADCAST_POST"_s, pending, 2 * day, {},
        {{u"platform"_s, u"instagram"_s},
         {u"action"_s, u"publish"_s},
         {u"campaignName"_s, u"Fifth birthday open day"_s},
         {u"leaderName"_s, u"Maya Chen"_s},
         {u"strategyId"_s, u"strategy-birthday"_s},
         {u"content"_s,
          QJsonObject{{u"text"_s, u"Five years of Riverside Kitchen! Free tastings, a bake-off for kids and 20% off "
                                  u"everything on Saturday the 14th."_s},
                      {u"media"_s, QJsonArray{image(u"storefront"_s), video(u"birthday-teaser"_s)}}}},
         {u"platformConfig"_s, apiPosting(u"Instagram"_s)}}));
    // Requests from other leaders, for the broadcast requests page.
    all.append(action(u"post-market-retweet"_s, u"BROADCAST_POST"_s, pending, 3 * day, {},
                      {{u"platform"_s, u"twitter"_s},
                       {u"action"_s, u"retweet"_s},
                       {u"campaignName"_s, u"Farmers' market week"_s},
                       {u"leaderName"_s, u"Ines Moreau"_s},
                       {u"content"_s, QJsonObject{{u"text"_s, u"The Saturday market moves to the river square "
                                                              u"from next week — come early for the sourdough."_s}}},
                       {u"platformConfig"_s, apiPosting(u"X"_s)}}));
    // Has only a "contentPreview", which contentTextOf() does not read. A rewrite of this post
    // thus starts from the fixed sentence in rewritten().
    all.append(action(u"post-charity-run"_s, u"BROADCAST_POST"_s, pending, 4 * day, {},
                      {{u"platform"_s, u"linkedin"_s},
                       {u"action"_s, u"share"_s},
                       {u"campaignName"_s, u"Charity 5k"_s},
                       {u"leaderName"_s, u"Oskar Lindqvist"_s},
                       {u"contentPreview"_s, u"Our team is running the river 5k for the food bank."_s},
                       {u"platformConfig"_s, apiPosting(u"LinkedIn"_s)}}));
    all.append(action(u"post-tasting-short"_s, u"BROADCAST_POST"_s, pending, 9 * day, {},
                      {{u"platform"_s, u"youtube"_s},
                       {u"action"_s, u"publish"_s},
                       {u"campaignName"_s, u"Tasting evening"_s},
                       {u"leaderName"_s, u"Maya Chen"_s},
                       {u"content"_s, QJsonObject{{u"caption"_s, u"Sixty seconds of our cheese and wine night."_s}}},
                       {u"platformConfig"_s, apiPosting(u"YouTube"_s)}}));
    // Shaped like a post but with a type of its own, so the broadcast list leaves it out. The
    // broadcast route for a single id still returns it, as that one looks up by id alone.
    all.append(
        action(u"promo-loyalty-double"_s, u"LOYALTY_PROMO"_s, pending, 8 * day, {},
               {{u"platform"_s, u"facebook"_s},
                {u"content"_s, QJsonObject{{u"text"_s, u"Double stamps all week on anything with pistachio."_s}}},
                {u"platformConfig"_s, apiPosting(u"Facebook"_s)}}));
    // ---- comment replies ----
    all.append(action(u"comment-vegan"_s, u"COMMENT_REPLY"_s, pending, 9,
                      {{u"platform"_s, u"instagram"_s},
                       {u"draftText"_s, u"Yes! The focaccia and the rhubarb danish are both vegan 🌱"_s},
                       {u"parentPostId"_s, u"ig-post-spring-teaser"_s},
                       {u"commentId"_s, u"ig-comment-5521"_s},
                       {u"commentAuthor"_s, u"@plantbasedpia"_s}}));
    all.append(action(u"comment-parking"_s, u"COMMENT_REPLY"_s, pending, 95,
                      {{u"platform"_s, u"facebook"_s},
                       {u"draftText"_s, u"There is free parking behind the library, two minutes' walk from us."_s},
                       {u"parentPostId"_s, u"fb-post-opening-hours"_s},
                       {u"commentId"_s, u"fb-comment-8830"_s},
                       {u"commentAuthor"_s, u"Gareth Lewis"_s}}));
    // A superseded row can still be approved or rejected, unlike an expired one; see decidable().
    all.append(action(u"comment-gluten"_s, u"COMMENT_REPLY"_s, u"SUPERSEDED"_s, 4 * day,
                      {{u"platform"_s, u"instagram"_s},
                       {u"draftText"_s, u"We have gluten-free brownies on weekends."_s},
                       {u"parentPostId"_s, u"ig-post-brownies"_s},
                       {u"commentId"_s, u"ig-comment-4410"_s},
                       {u"commentAuthor"_s, u"@celiac.sam"_s}}));
    // ---- direct messages ----
    all.append(action(u"dm-cake-order"_s, u"DM_REPLY"_s, pending, 6,
                      {{u"platform"_s, u"whatsapp"_s},
                       {u"threadId"_s, u"wa-thread-jonas"_s},
                       {u"messageMode"_s, u"freeform"_s},
                       {u"contactDisplay"_s, u"Jonas Weber"_s},
                       {u"draftText"_s, u"Hi Jonas! A 20 cm chocolate cake for Saturday is no problem — it will be "
                                        u"ready from 10 am."_s}}));
    // Gives a phone number where the other messages have "contactDisplay", and a mode that asks
    // for a template instead of free text.
    all.append(action(u"dm-template-needed"_s, u"DM_REPLY"_s, pending, 28 * hour,
                      {{u"platform"_s, u"whatsapp"_s},
                       {u"threadId"_s, u"wa-thread-ruth"_s},
                       {u"messageMode"_s, u"template-required"_s},
                       {u"contactPhone"_s, u"+44 7700 900123"_s},
                       {u"draftText"_s, u"Your order of two sourdough loaves is ready for pickup."_s}}));
    all.append(action(u"dm-ig-hours"_s, u"DM_REPLY"_s, pending, 52,
                      {{u"platform"_s, u"instagram"_s},
                       {u"threadId"_s, u"ig-thread-noor"_s},
                       {u"contactDisplay"_s, u"noor.bakes"_s},
                       {u"draftText"_s, u"We open at 7:30 on weekdays and 8:00 at weekends ☕"_s}}));
    all.append(action(u"dm-fb-thanks"_s, u"DM_REPLY"_s, u"APPROVED"_s, 2 * day,
                      {{u"platform"_s, u"messenger"_s},
                       {u"threadId"_s, u"fb-thread-ali"_s},
                       {u"contactDisplay"_s, u"Ali Hassan"_s},
                       {u"draftText"_s, u"Thank you Ali, we are so glad the birthday cake was a hit!"_s}}));
    all.append(action(u"dm-fb-late"_s, u"DM_REPLY"_s, u"EXPIRED"_s, 15 * day,
                      {{u"platform"_s, u"messenger"_s},
                       {u"threadId"_s, u"fb-thread-eve"_s},
                       {u"contactDisplay"_s, u"Eve Martin"_s},
                       {u"draftText"_s, u"Sorry for the wait, Eve — yes, we still have the lemon loaf."_s}}));
    // A message to several people. It has no "threadId", so a request for one thread's drafts does
    // not pick it up. The third recipient uses "subjectName" and "draftText"; the fourth has "id"
    // in place of "subjectId" and is already approved, so approving the other three completes the
    // action.
    all.append(action(
        u"broadcast-pistachio-week"_s, u"DM_REPLY"_s, pending, 40,
        {{u"platform"_s, u"whatsapp"_s},
         {u"draftText"_s, u"Pistachio week starts Monday: croissants, cruffins and a pistachio latte."_s},
         {u"recipients"_s,
          QJsonArray{
              QJsonObject{{u"subjectId"_s, u"cust-01"_s},
                          {u"name"_s, u"Jonas Weber"_s},
                          {u"channel"_s, u"whatsapp"_s},
                          {u"message"_s, u"Hi Jonas, pistachio week starts Monday — your cruffin is waiting!"_s}},
              QJsonObject{{u"subjectId"_s, u"cust-02"_s},
                          {u"name"_s, u"Priya Raman"_s},
                          {u"channel"_s, u"whatsapp"_s},
                          {u"message"_s, u"Hi Priya, pistachio week starts Monday, vegan cruffins included."_s}},
              QJsonObject{{u"subjectId"_s, u"cust-03"_s},
                          {u"subjectName"_s, u"Harbour Coworking"_s},
                          {u"channel"_s, u"email"_s},
                          {u"draftText"_s, u"Add pistachio croissants to Friday's order?"_s}},
              QJsonObject{{u"id"_s, u"cust-04"_s},
                          {u"name"_s, u"Marco Bianchi"_s},
                          {u"channel"_s, u"instagram"_s},
                          {u"approved"_s, true},
                          {u"message"_s, u"Marco, pistachio week is here — see you at the counter?"_s}}}}},
        {{u"strategyId"_s, u"strategy-regulars"_s}}));
    // ---- reviews ----
    all.append(
        action(u"review-google-5"_s, u"REVIEW_REPLY"_s, pending, 22,
               {{u"provider"_s, u"google_business"_s},
                {u"subjectName"_s, u"Riverside Kitchen"_s},
                {u"rating"_s, 5},
                {u"reviewBody"_s, u"Best cardamom buns in town and the staff remembered my name."_s},
                {u"reviewAuthor"_s, u"Freya N."_s},
                {u"reviewCreatedAt"_s, QDateTime::currentDateTimeUtc().addSecs(-60 * 60).toString(Qt::ISODateWithMs)},
                {u"vendorUrl"_s, u"https://maps.example/review/freya"_s},
                {u"draftReplyText"_s, u"Thank you Freya! See you for the next batch on Thursday."_s}}));
    // The same facts as in the review above under other names: "body", "authorName",
    // "vendorCreatedAt" and "replyText". Since approving looks for "draftReplyText", this row gets
    // a "responseText" only when the request brings its own "draftText".
    all.append(action(u"review-app-2"_s, u"REVIEW_REPLY"_s, pending, 20 * hour,
                      {{u"provider"_s, u"app_store"_s},
                       {u"subjectName"_s, u"Riverside Kitchen ordering app"_s},
                       {u"rating"_s, 2},
                       {u"body"_s, u"The app lost my pre-order twice this week."_s},
                       {u"authorName"_s, u"dkowalski"_s},
                       {u"vendorCreatedAt"_s, u"2026-12-20T08:14:00Z"_s},
                       {u"surface"_s, u"iOS"_s},
                       {u"territory"_s, u"gb"_s},
                       {u"replyText"_s, u"We are sorry — a fix is on the way. Please show this review at the "
                                        u"till for a free coffee."_s}}));
    all.append(action(u"review-trip-4"_s, u"REVIEW_REPLY"_s, pending, 6 * day,
                      {{u"provider"_s, u"tripadvisor"_s},
                       {u"subjectName"_s, u"Riverside Kitchen"_s},
                       {u"rating"_s, 4},
                       {u"reviewBody"_s, u"Lovely brunch, a bit of a queue at 11."_s},
                       {u"reviewAuthor"_s, u"TravellingTess"_s},
                       {u"draftReplyText"_s, u"Thanks Tess! Weekday brunch is much quieter if you fancy it."_s}}));
    // ---- generic ----
    all.append(action(PendingActionsFixture::notReadyId(), u"GENERIC"_s, pending, 14,
                      {{u"supplier"_s, u"Stone Mill Flour"_s}, {u"item"_s, u"Type 55 flour"_s}, {u"bags"_s, 12}},
                      {{u"reason"_s, u"Flour stock covers three more days; reorder 12 bags from Stone Mill."_s}}));
    // A generic payload has no fixed members; what the action is about is told by the top-level
    // "reason".
    all.append(action(u"generic-oat-milk"_s, u"GENERIC"_s, pending, 4 * hour,
                      {{u"item"_s, u"Oat milk surcharge"_s}, {u"from"_s, 0.3}, {u"to"_s, 0.4}},
                      {{u"reason"_s, u"The oat milk supplier raised prices by 18%; raise the surcharge to 40p."_s}}));
    all.append(action(u"generic-rota"_s, u"GENERIC"_s, u"APPROVED"_s, 20 * day, {{u"shift"_s, u"Sunday early"_s}},
                      {{u"reason"_s, u"Add a second barista on Sunday mornings."_s}}));
    // ---- decision drafts ----
    all.append(action(
        u"decision-draft-late-order"_s, u"DECISION_DRAFT"_s, pending, 16,
        {{u"draftBody"_s, u"Hi Lena, Friday's croissants will be 20 minutes late — the van is in for a tyre. "
                          u"We will add four pains au chocolat to say sorry."_s},
         {u"channel"_s, u"email"_s},
         {u"artifactKind"_s, u"message"_s},
         {u"decisionId"_s, u"66a1c3f09b2e4d7a81c5e203"_s},
         {u"contributingDecisionIds"_s, QJsonArray{u"66a1c3f09b2e4d7a81c5e203"_s, u"66a1c41d7f3b9e2c05d8a611"_s}},
         {u"ambiguity"_s, QJsonObject{{u"question"_s, u"How should Lena hear about it?"_s},
                                      {u"options"_s, QJsonArray{u"email"_s, u"whatsapp"_s}}}}}));
    // A leaner draft than the one above: one decision id, and no "ambiguity" question with options
    // to choose from.
    all.append(action(u"decision-draft-allergen"_s, u"DECISION_DRAFT"_s, pending, 7 * hour,
                      {{u"draftBody"_s, u"Heads-up for the team: the new praline contains hazelnut. Please label "
                                        u"the tray and tell every customer who asks about nuts."_s},
                       {u"channel"_s, u"slack"_s},
                       {u"artifactKind"_s, u"announcement"_s},
                       {u"decisionId"_s, u"66a1c4a2e8d05b1f93c7e4d9"_s}}));
    // ---- ads ----
    all.append(action(u"ad-spend-meta-brunch"_s, u"AD_SPEND_CHANGE"_s, pending, 33,
                      {{u"platform"_s, u"META"_s},
                       {u"adAccountName"_s, u"Riverside Kitchen Ads"_s},
                       {u"adSetName"_s, u"Weekend brunch — 3 km"_s},
                       {u"adSetId"_s, u"238490017"_s},
                       {u"reason"_s, u"Brunch bookings from this ad set cost £1.90 each, half the average."_s},
                       {u"mandateDescription"_s, u"Keep cost per booking under £4"_s},
                       {u"currency"_s, u"GBP"_s},
                       {u"currentDailyBudget"_s, 15},
                       {u"proposedDailyBudget"_s, 22.5}}));
    // The budgets are strings here and numbers in the row above, and no currency is given.
    all.append(action(u"ad-spend-google-cakes"_s, u"AD_SPEND_CHANGE"_s, pending, 11 * hour,
                      {{u"platform"_s, u"GOOGLE"_s},
                       {u"adAccountName"_s, u"Custom cakes search"_s},
                       {u"adSetName"_s, u"Birthday cakes near me"_s},
                       {u"adSetId"_s, u"g-77120"_s},
                       {u"reason"_s, u"Searches drop after the school holidays."_s},
                       {u"currentDailyBudget"_s, u"30"_s},
                       {u"proposedDailyBudget"_s, u"18"_s}}));
    // There is no proposed budget, and the reason is a top-level member instead of part of the
    // payload.
    all.append(action(u"ad-spend-tiktok-new"_s, u"AD_SPEND_CHANGE"_s, pending, 4 * day,
                      {{u"platform"_s, u"TIKTOK"_s},
                       {u"adAccountName"_s, u"Riverside TikTok"_s},
                       {u"adSetName"_s, u"Croissant reel boost"_s},
                       {u"currentDailyBudget"_s, 10}},
                      {{u"reason"_s, u"The reel is doing well organically; a small boost would reach students."_s}}));
    // Moves money between ad sets of one campaign and keeps the total: 12 + 10 before, 18 + 4
    // after, 22 both times.
    all.append(action(
        u"budget-shift-meta-weekend"_s, u"BUDGET_SHIFT"_s, pending, 25,
        {{u"kind"_s, u"within-campaign"_s},
         {u"platform"_s, u"META"_s},
         {u"adAccountName"_s, u"Riverside Kitchen Ads"_s},
         {u"reason"_s, u"Saturday ad sets book tables; the weekday ones mostly get likes."_s},
         {u"mandateDescription"_s, u"Spend where the bookings are"_s},
         {u"currency"_s, u"GBP"_s},
         {u"withinCampaign"_s, QJsonObject{{u"shifts"_s, QJsonArray{QJsonObject{{u"adSetName"_s, u"Saturday brunch"_s},
                                                                                {u"adSetId"_s, u"238490017"_s},
                                                                                {u"currentDailyBudget"_s, 12},
                                                                                {u"proposedDailyBudget"_s, 18}},
                                                                    QJsonObject{{u"adSetName"_s, u""_s},
                                                                                {u"adSetId"_s, u"238495521"_s},
                                                                                {u"currentDailyBudget"_s, 10},
                                                                                {u"proposedDailyBudget"_s, 4}}}}}}}));
    // The other kind of shift, from one campaign to another, as a "from" and "to" pair instead of
    // a list. The total is kept again: 30 + 15 becomes 20 + 25.
    all.append(
        action(u"budget-shift-google-cross"_s, u"BUDGET_SHIFT"_s, pending, 3 * day,
               {{u"kind"_s, u"cross-campaign"_s},
                {u"platform"_s, u"GOOGLE"_s},
                {u"adAccountName"_s, u"Custom cakes search"_s},
                {u"reason"_s, u"Wedding cake searches peak in spring."_s},
                {u"crossCampaign"_s, QJsonObject{{u"from"_s, QJsonObject{{u"campaignName"_s, u"Birthday cakes"_s},
                                                                         {u"currentDailyBudget"_s, 30},
                                                                         {u"proposedDailyBudget"_s, 20}}},
                                                 {u"to"_s, QJsonObject{{u"campaignName"_s, u"Wedding cakes"_s},
                                                                       {u"currentDailyBudget"_s, 15},
                                                                       {u"proposedDailyBudget"_s, 25}}}}}}));
    // ---- proposals ----
    all.append(action(u"decision-setup-stock"_s, u"DECISION_SETUP"_s, pending, 50 * hour,
                      {{u"name"_s, u"Watch flour stock"_s},
                       {u"condition"_s, u"Fewer than 5 bags of any flour"_s},
                       {u"description"_s, u"Tell me and draft the reorder."_s}}));
    // Has no "name", unlike the proposal above, so only the condition and the description tell
    // what it is.
    all.append(action(u"mandate-setup-reviews"_s, u"MANDATE_SETUP"_s, pending, 10 * day,
                      {{u"condition"_s, u"A review of 2 stars or fewer"_s},
                       {u"description"_s, u"Draft an apology with a coffee voucher within the hour."_s}}));
    all.append(action(u"vendor-reconnect-square"_s, u"VENDOR_RECONNECT"_s, pending, 75,
                      {{u"providerSlug"_s, u"square"_s}, {u"decisionId"_s, u"66a1c52b1c9f7e3a2d4b8f70"_s}}));
    all.append(action(u"subject-setup-supplier"_s, u"SUBJECT_SETUP"_s, pending, 5 * day,
                      {{u"proposedName"_s, u"Millbrook Dairy"_s}, {u"category"_s, u"Supplier"_s}}));
    all.append(action(u"playbook-attach-christmas"_s, u"PLAYBOOK_ATTACH"_s, pending, 3 * 7 * day,
                      {{u"title"_s, u"Christmas pre-orders"_s}, {u"tag"_s, u"seasonal"_s}}));
    // ---- sends to many: 20 go out without asking, 21 ask first ----
    all.append(action(u"broadcast-regulars-20"_s, u"GENERIC"_s, pending, 55,
                      {{u"recipients"_s, regulars(20, u"r20"_s)}},
                      {{u"reason"_s, u"Tell the Saturday regulars about the new opening hours."_s}}));
    // The id is tied to the approve-all handler, which refuses the first attempt for exactly this
    // row. Renaming it here alone would drop that case.
    all.append(action(u"broadcast-regulars-21"_s, u"GENERIC"_s, pending, 65,
                      {{u"recipients"_s, regulars(21, u"r21"_s)}},
                      {{u"reason"_s, u"Invite the loyalty members to the summer tasting evening."_s},
                       {u"strategyId"_s, u"strategy-regulars"_s}}));
    return all;
}

// Sends the data as it is; swapping the media addresses is left to served().
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

FakeResponse notFound() { return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Pending action not found"_s}}); }

// The seed's media addresses, as the host the client asked.
FakeResponse served(const FakeRequest &request, const QJsonObject &body)
{
    // Works on the finished JSON text, so an address is found at any depth without walking the
    // members. A client that reaches this computer under another name thus gets media links it can
    // open. Without a Host header the seeded addresses stay.
    QByteArray text = QJsonDocument(body).toJson(QJsonDocument::Compact);
    const QByteArray host = request.header(u"Host"_s).toUtf8();
    if (!host.isEmpty())
        text.replace(seedOrigin().toUtf8(), "http://" + host);
    return FakeResponse::text(200, text, "application/json");
}

// Cuts one page out of the rows and adds the counts. A page past the end gives an empty "items"
// with the true total, not an error.
QJsonObject paged(const QJsonArray &rows, const FakeRequest &request)
{
    // A missing, unreadable, zero or negative limit becomes 20, and a large one is cut to 100.
    const int limit =
        qBound(1, request.queryValue(u"limit"_s).toInt() > 0 ? request.queryValue(u"limit"_s).toInt() : 20, 100);
    const int page = qMax(1, request.queryValue(u"page"_s).toInt());
    // Rounds up: 41 rows at 20 a page give (41 + 19) / 20 = 3 pages. An empty list still counts as
    // one page.
    const int totalPages = qMax(1, int((rows.size() + limit - 1) / limit));
    QJsonArray items;
    // The products are taken in qsizetype, so a huge page number does not overflow an int on a
    // 64-bit build.
    for (qsizetype i = qsizetype(page - 1) * limit; i < rows.size() && i < qsizetype(page) * limit; ++i)
        items.append(rows.at(i));
    return {{u"items"_s, items},
            {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                          {u"limit"_s, limit},
                                          {u"total"_s, int(rows.size())},
                                          {u"totalPages"_s, totalPages}}}};
}

// The one place that settles a row's type: missing means a broadcast post, and case does not
// matter. Compare types through it, not through the raw member.
QString typeOf(const QJsonObject &a) { return a.value(u"actionType"_s).toString(u"BROADCAST_POST"_s).toUpper(); }

// Guards each change to a queued action. Approved, rejected and expired rows are final, so a
// repeated approve gets a 409 instead of changing the row twice.
bool decidable(const QJsonObject &a)
{
    const QString status = a.value(u"status"_s).toString();
    return status == u"PENDING"_s || status == u"SUPERSEDED"_s;
}

// The "outcome" code lets a client tell this 409 from the one about changed recipients, which has
// only a message.
FakeResponse alreadyHandled()
{
    return FakeResponse::json(
        409, QJsonObject{{u"message"_s, u"This action was already handled"_s}, {u"outcome"_s, u"pa_not_pending"_s}});
}

// A fingerprint of who is on the list, in order. It covers ids alone, so marking recipients
// approved leaves it the same, while adding, removing or reordering them changes it. A recipient
// without "subjectId" counts by its "id", as in the approve handlers.
QString recipientsHashOf(const QJsonObject &a)
{
    QStringList ids;
    for (const QJsonValue &r : a.value(u"payload"_s).toObject().value(u"recipients"_s).toArray())
        ids.append(r.toObject().value(u"subjectId"_s).toString(r.toObject().value(u"id"_s).toString()));
    return QString::fromLatin1(QCryptographicHash::hash(ids.join(u',').toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Finds the text a rewrite starts from, first match wins: "content" as a string, its "text", its
// "caption", then the payload's draft members in the order listed. A row with none of these gives
// an empty string.
QString contentTextOf(const QJsonObject &a)
{
    const QJsonValue content = a.value(u"content"_s);
    if (content.isString())
        return content.toString();
    const QJsonObject c = content.toObject();
    if (c.value(u"text"_s).isString())
        return c.value(u"text"_s).toString();
    if (c.value(u"caption"_s).isString())
        return c.value(u"caption"_s).toString();
    const QJsonObject p = a.value(u"payload"_s).toObject();
    for (const QString &key : {u"draftText"_s, u"draftReplyText"_s, u"draftBody"_s, u"draftMessage"_s}) {
        if (p.value(key).isString())
            return p.value(key).toString();
    }
    return {};
}

// A believable rewrite: shorter when asked, warmer when asked, else freshened up.
QString rewritten(const QString &text, const QString &prompt)
{
    const QString asked = prompt.toLower();
    QString base = text.trimmed().isEmpty() ? u"Fresh from the oven at Riverside Kitchen."_s : text.trimmed();
    // Tested first, so a prompt asking for "short and warm" only shortens.
    if (asked.contains(u"short"_s)) {
        // Cuts after the first sentence. The mark must be followed by a space or the end, so the
        // point inside "£3.40" does not count as one. A text without such a mark comes back whole.
        const qsizetype stop = base.indexOf(QRegularExpression(u"[.!?](\\s|$)"_s));
        if (stop > 0)
            base = base.left(stop + 1);
        return base;
    }
    if (asked.contains(u"warm"_s) || asked.contains(u"friend"_s))
        return u"Hello, lovely people! "_s + base + u" 💛"_s;
    return base + u" Come by early — the first tray always goes fast."_s;
}

} // namespace

// A fresh copy of the seed, not the state of any installed routes: decisions made there do not
// show here.
QJsonArray PendingActionsFixture::actions() { return seed(); }

// Draws a gradient with two ellipses and returns it as PNG bytes. Nothing is random: the same name
// and size give the same picture, so a reload does not change it.
QByteArray PendingActionsFixture::picture(const QString &name, int width, int height)
{
    // Colours from the name, so each picture is told apart at a glance.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // The cast matters because char can be signed: a byte above 127 would turn negative and give
    // an invalid hue. The scaling maps 0 to 255 onto 0 to 359, so 128 becomes hue 180.
    const QColor first = QColor::fromHsv(quint8(digest.at(0)) * 359 / 255, 120, 235);
    const QColor second = QColor::fromHsv(quint8(digest.at(1)) * 359 / 255, 160, 170);
    // A new QImage holds undefined pixels; the gradient fill below covers the whole area before
    // anything else is drawn.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, second);
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 248, 235, 200));
    // For 400 by 300, size is 150: the outer ellipse is 75 high from its centre and 75 to 114
    // wide, depending on the third digest byte, and the inner one is 30 by 25.
    const int size = qMin(width, height) / 2;
    painter.drawEllipse(QPoint(width / 2, height / 2), size / 2 + int(quint8(digest.at(2)) % 40), size / 2);
    painter.setBrush(QColor(120, 72, 40, 150));
    painter.drawEllipse(QPoint(width / 2, height / 2), size / 5, size / 6);
    // Finishes painting before the image is encoded below.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Can be installed without the queue, since it needs no shared state.
void PendingActionsFixture::installAiRoutes(FakeBackend &backend)
{
    backend.on(u"POST"_s, u"/dummy/regenerate-pending-action"_s, [](const FakeRequest &request) {
        const QJsonObject body = request.jsonObject();
        const QString id = body.value(u"pendingActionId"_s).toString();
        // Looks the action up in a new seed, not in the queue, so texts edited during an approval
        // are not seen. An unknown id leaves the text empty, and rewritten() then falls back to
        // its fixed sentence.
        QString text;
        for (const QJsonValue &a : seed()) {
            if (a.toObject().value(u"id"_s).toString() == id)
                text = contentTextOf(a.toObject());
        }
        return FakeResponse::json(QJsonObject{{u"text"_s, rewritten(text, body.value(u"prompt"_s).toString())}});
    });
}

// Each call makes its own State, so two backends do not see each other's decisions. The callbacks
// in `threads` and the options in `list` are copied into the handlers, and whatever the callbacks
// capture must live as long as the backend does.
void PendingActionsFixture::installRoutes(FakeBackend &backend, PendingThreadDrafts threads, ListOptions list)
{
    // The queue as it changes during the run, plus the number of list failures still to come.
    struct State {
        QJsonArray actions = seed();
        int failuresLeft = 0;
        qsizetype indexOf(const QString &id) const
        {
            for (qsizetype i = 0; i < actions.size(); ++i) {
                if (actions.at(i).toObject().value(u"id"_s).toString() == id)
                    return i;
            }
            return -1;
        }
        // Returns a copy. A handler that changes it has to store it back into `actions`, or the
        // change is lost.
        QJsonObject at(qsizetype i) const { return actions.at(i).toObject(); }
    };
    const auto state = std::make_shared<State>();
    // A failing page of 0 or less turns the failures off, whatever failTimes says.
    state->failuresLeft = list.failingPage > 0 ? list.failTimes : 0;

    backend.on(u"GET"_s, u"/pending-actions"_s, [state, threads, list](const FakeRequest &request) {
        const QString threadId = request.queryValue(u"threadId"_s);
        // Handled before the failure count and the type filter, so asking for a thread neither
        // uses up a planned failure nor depends on "actionType".
        if (!threadId.isEmpty()) {
            // The drafts of one thread, with the statuses asked for.
            std::optional<QJsonArray> drafts = threads.thread ? threads.thread(threadId) : std::nullopt;
            // Only a missing answer falls back to the queue's own messages. An empty array from
            // the callback is an answer: that thread has no drafts.
            if (!drafts) {
                drafts = QJsonArray();
                for (const QJsonValue &a : state->actions) {
                    if (typeOf(a.toObject()) == u"DM_REPLY"_s &&
                        a.toObject().value(u"payload"_s).toObject().value(u"threadId"_s).toString() == threadId)
                        drafts->append(a);
                }
            }
            // Takes a comma-separated list: "PENDING,SUPERSEDED" keeps both, and no status keeps
            // all drafts. A draft without a status counts as pending.
            const QStringList statuses = request.queryValue(u"status"_s).split(u',', Qt::SkipEmptyParts);
            QJsonArray kept;
            for (const QJsonValue &d : *drafts) {
                if (statuses.isEmpty() || statuses.contains(d.toObject().value(u"status"_s).toString(u"PENDING"_s)))
                    kept.append(d);
            }
            return served(request, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, paged(kept, request)}});
        }
        // With failTimes 2, the first two requests for that page get a 500 and the third gets the
        // rows. A request without "page" reads as 0 here and is not failed, though paged() would
        // serve it as page 1.
        if (state->failuresLeft > 0 && request.queryValue(u"page"_s).toInt() == list.failingPage) {
            --state->failuresLeft;
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"The queue is busy, try again."_s}});
        }
        const QString type = request.queryValue(u"actionType"_s).toUpper();
        QList<QJsonObject> picked;
        for (const QJsonValue &a : state->actions) {
            if (type.isEmpty() || typeOf(a.toObject()) == type)
                picked.append(a.toObject());
        }
        // Newest first, as the real list comes.
        std::stable_sort(picked.begin(), picked.end(), [](const QJsonObject &a, const QJsonObject &b) {
            // Comparing text is enough because each row's time was written by action() in the same
            // UTC format.
            return a.value(u"createdAt"_s).toString() > b.value(u"createdAt"_s).toString();
        });
        QJsonArray rows;
        for (const QJsonObject &a : std::as_const(picked))
            rows.append(a);
        QJsonObject data = paged(rows, request);
        // Replaces only the reported page count, to pretend the list is longer or shorter. The
        // items and the total remain those of the real rows, so pages past the end come back
        // empty.
        if (list.pageCount) {
            QJsonObject pagination = data.value(u"pagination"_s).toObject();
            pagination.insert(u"totalPages"_s, *list.pageCount);
            data.insert(u"pagination"_s, pagination);
        }
        return served(request, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
    });

    // Lists broadcast posts of every status in seed order, not newest first, and marks the reply
    // with "success": true instead of a "status" text.
    backend.on(u"GET"_s, u"/broadcast/pending-actions"_s, [state](const FakeRequest &request) {
        QJsonArray rows;
        for (const QJsonValue &a : state->actions) {
            if (typeOf(a.toObject()) == u"BROADCAST_POST"_s)
                rows.append(a);
        }
        return served(request, QJsonObject{{u"success"_s, true}, {u"data"_s, paged(rows, request)}});
    });

    // Reads one action of any type by id. The queue is asked before the thread drafts, the reverse
    // of the order used when deciding.
    backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, [state, threads](const FakeRequest &request) {
        const QString id = request.param(u"id"_s);
        const qsizetype at = state->indexOf(id);
        if (at >= 0)
            return served(request, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, state->at(at)}});
        if (threads.find) {
            if (std::optional<QJsonObject> draft = threads.find(id)) {
                // A row without a type would otherwise read as a broadcast post, the default in
                // typeOf().
                if (!draft->contains(u"actionType"_s))
                    draft->insert(u"actionType"_s, u"DM_REPLY"_s);
                return served(request, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, *draft}});
            }
        }
        return notFound();
    });

    // Approve and reject: the thread drafts first, then the queue. `body` may be empty.
    const auto decide = [state, threads](const QString &status, bool broadcast) {
        // Makes the handler for one status and one family of routes. `status` is captured by value
        // because the parameter it refers to is gone by the time a request arrives.
        return [state, threads, status, broadcast](const FakeRequest &request) {
            const QString id = request.param(u"id"_s);
            const QJsonObject body = request.jsonObject();
            // The broadcast routes skip the thread drafts. On the others, a callback that returns
            // nothing passes the id on to the queue.
            if (!broadcast && threads.decide) {
                if (std::optional<FakeResponse> answer = threads.decide(id, status, body))
                    return *answer;
            }
            const qsizetype at = state->indexOf(id);
            if (at < 0)
                return notFound();
            // The checks run in this order: unknown id (404), already decided (409), not ready
            // (501). All of them return before the copy is stored, so a refused request changes
            // nothing.
            QJsonObject a = state->at(at);
            if (!decidable(a))
                return alreadyHandled();
            const bool approving = status == u"APPROVED"_s;
            // Only approving fails here; the action stays pending and can still be rejected.
            if (approving && id == notReadyId())
                return FakeResponse::json(
                    501, QJsonObject{
                             {u"message"_s, u"Ordering from suppliers is not ready yet — the draft stays saved."_s}});
            QJsonObject payload = a.value(u"payload"_s).toObject();
            if (approving) {
                const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
                // Text sent with the approval wins over the stored "draftReplyText". A row that
                // has neither, such as a direct message approved without edits, is approved with
                // no "responseText".
                if (body.value(u"draftText"_s).isString()) {
                    payload.insert(u"responseText"_s, body.value(u"draftText"_s));
                    payload.insert(u"respondedAt"_s, now);
                } else if (payload.contains(u"draftReplyText"_s)) {
                    payload.insert(u"responseText"_s, payload.value(u"draftReplyText"_s));
                    payload.insert(u"respondedAt"_s, now);
                }
                if (body.value(u"chosenChannel"_s).isString())
                    payload.insert(u"chosenChannel"_s, body.value(u"chosenChannel"_s));
                // The time of posting is taken from the request as sent, since the user posted by
                // hand before approving.
                if (body.value(u"manuallyPosted"_s).toBool()) {
                    a.insert(u"manuallyPosted"_s, true);
                    a.insert(u"postedAt"_s, body.value(u"postedAt"_s));
                }
            } else if (body.value(u"reason"_s).isString()) {
                // The reason is optional; a rejection without one changes only the status.
                a.insert(u"rejectionReason"_s, body.value(u"reason"_s));
            }
            a.insert(u"payload"_s, payload);
            a.insert(u"status"_s, status);
            // Stores the changed copy; from here on the lists show the new status and a second
            // decision gets a 409.
            state->actions[at] = a;
            return served(request, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, a}});
        };
    };
    // The four routes differ only in the stored status and in whether thread drafts are asked
    // first.
    backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, decide(u"APPROVED"_s, false));
    backend.on(u"POST"_s, u"/pending-actions/:id/reject"_s, decide(u"REJECTED"_s, false));
    backend.on(u"POST"_s, u"/broadcast/pending-actions/:id/approve"_s, decide(u"APPROVED"_s, true));
    backend.on(u"POST"_s, u"/broadcast/pending-actions/:id/reject"_s, decide(u"REJECTED"_s, true));

    // What a client shows before a send to many: how many recipients per channel, and the hash to
    // send back with approve-all.
    backend.on(u"GET"_s, u"/pending-actions/:id/recipients-summary"_s, [state](const FakeRequest &request) {
        const qsizetype at = state->indexOf(request.param(u"id"_s));
        if (at < 0)
            return notFound();
        QJsonObject mix;
        const QJsonArray recipients = state->at(at).value(u"payload"_s).toObject().value(u"recipients"_s).toArray();
        for (const QJsonValue &r : recipients) {
            const QString channel = r.toObject().value(u"channel"_s).toString(u"other"_s);
            // A channel not seen yet reads as 0, so its first recipient sets it to 1. The
            // pistachio message gives whatsapp 2, email 1 and instagram 1, with a total of 4.
            mix.insert(channel, mix.value(channel).toInt() + 1);
        }
        return success(QJsonObject{{u"recipientsHash"_s, recipientsHashOf(state->at(at))},
                                   {u"channelMix"_s, mix},
                                   {u"totalCount"_s, int(recipients.size())}});
    });
    // Marks the chosen recipients (or all) approved; the action is done once every one is.
    const auto approveRecipients = [state](const FakeRequest &request, std::optional<QStringList> chosen) {
        const qsizetype at = state->indexOf(request.param(u"id"_s));
        if (at < 0)
            return notFound();
        QJsonObject a = state->at(at);
        if (!decidable(a))
            return alreadyHandled();
        const QString hash = request.jsonObject().value(u"recipientsHash"_s).toString();
        // The hash is compared only when everyone is approved, because chosen ids already say who
        // is meant. A request without a hash is not checked.
        if (!chosen && !hash.isEmpty() && hash != recipientsHashOf(a))
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"The recipients changed since the summary"_s}});
        QJsonObject payload = a.value(u"payload"_s).toObject();
        QJsonArray recipients = payload.value(u"recipients"_s).toArray();
        // Stays true only if each recipient is approved after this pass, whether now or earlier.
        // With no recipients at all it stays true and the action is approved.
        bool all = true;
        for (qsizetype i = 0; i < recipients.size(); ++i) {
            QJsonObject r = recipients.at(i).toObject();
            // The same fallback as in recipientsHashOf(), so a recipient that has only an "id" can
            // be chosen by it.
            const QString rid = r.value(u"subjectId"_s).toString(r.value(u"id"_s).toString());
            if (!chosen || chosen->contains(rid))
                r.insert(u"approved"_s, true);
            all = all && r.value(u"approved"_s).toBool();
            recipients[i] = r;
        }
        payload.insert(u"recipients"_s, recipients);
        a.insert(u"payload"_s, payload);
        // Until the last recipient is approved the action keeps its status, so it stays decidable
        // and the rest can follow in later requests.
        if (all)
            a.insert(u"status"_s, u"APPROVED"_s);
        state->actions[at] = a;
        return success(a);
    };
    backend.on(u"POST"_s, u"/pending-actions/:id/approve-recipients"_s,
               [approveRecipients](const FakeRequest &request) {
                   // Passed on as a list even when empty. A request without "recipientIds" thus
                   // approves nobody new, while std::nullopt, used by approve-all, means
                   // everybody.
                   QStringList chosen;
                   for (const QJsonValue &v : request.jsonObject().value(u"recipientIds"_s).toArray())
                       chosen.append(v.toString());
                   return approveRecipients(request, chosen);
               });
    // The long list's first approve-all meets a list that changed, as a real send sometimes does.
    const auto conflicted = std::make_shared<QSet<QString>>();
    backend.on(u"POST"_s, u"/pending-actions/:id/approve-all"_s,
               [approveRecipients, conflicted](const FakeRequest &request) {
                   const QString id = request.param(u"id"_s);
                   // Refuses once per installed backend, even when the hash is right. The id is
                   // remembered, so the next try goes through the normal checks and can succeed.
                   if (id == u"broadcast-regulars-21"_s && !conflicted->contains(id)) {
                       conflicted->insert(id);
                       return FakeResponse::json(
                           409, QJsonObject{{u"message"_s, u"The recipients changed since the summary"_s}});
                   }
                   return approveRecipients(request, std::nullopt);
               });

    // Serves media by extension alone: "focaccia.png" becomes the name "focaccia" and the kind
    // "png". A file with no extension, or with its only dot in front, has no kind and ends at the
    // 404 below.
    backend.on(u"GET"_s, u"/media/pa/:file"_s, [](const FakeRequest &request) {
        const QString file = request.param(u"file"_s);
        const qsizetype dot = file.lastIndexOf(u'.');
        const QString name = dot > 0 ? file.left(dot) : file;
        const QString kind = dot > 0 ? file.mid(dot + 1).toLower() : QString();
        // Drawn for each request from the name without its extension, at the default size of
        // picture().
        if (kind == u"png"_s)
            return FakeResponse::text(200, picture(name), "image/png");
        if (kind == u"pdf"_s) {
            // A one-page document, enough for a viewer to open.
            const QByteArray pdf = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                                   "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                                   "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
                                   "trailer<</Root 1 0 R>>\n%%EOF\n";
            return FakeResponse::text(200, pdf, "application/pdf");
        }
        // The length 12 is given because the data starts with zero bytes, where a C string would
        // end. The literal is split in two since "f" is a hex digit: written as one, \x18 would
        // swallow it. These bytes are a bare file header with no film behind it.
        if (kind == u"mp4"_s)
            return FakeResponse::text(200,
                                      QByteArray("\0\0\0\x18"
                                                 "ftypmp42",
                                                 12),
                                      "video/mp4");
        return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such file"_s}});
    });

    // Adds the rewrite route too, so a backend with the queue does not need a separate call.
    installAiRoutes(backend);
}

} // namespace solmek::test
