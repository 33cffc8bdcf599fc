/*
 * Keeps a made-up notification inbox and the routes that list it and mark it read. A fixed table
 * of rows is turned into JSON once, at install time, and the handlers then share that one list, so
 * a row marked read stays so in later lists. The position of a row in the table decides how its
 * JSON is spelled, which puts old and new field names side by side in one answer. The two
 * test-push routes keep no state.
 */
#include "notification_routes.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <iterator>
#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Gives UTC with milliseconds and a trailing Z, whatever time zone the given time is in.
QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// One table row. Title and body are read as UTF-8, because some hold letters such as é, while the
// type is read as Latin-1 and has to stay plain ASCII.
struct Entry {
    const char *type; // null: no payload
    const char *title;
    const char *body;
    int minutesAgo;
    bool read;
};

// Conversations of the devbackend's fixtures the conversation kinds open.
const QString kConversations[] = {u"conv-launch-files"_s, u"conv-spring-launch"_s, u"conv-weekly-sales"_s};

// Newest first, as the server sends them.
const Entry kEntries[] = {
    {"PENDING_APPROVAL", "Approval requested: your reply to Hannah Okafor", "Private dining for 14 on the 28th.", 4,
     false},
    {"CONTENT_READY", "Your morning brief is ready", "Five stories worth a look before your first call.", 18, false},
    {"NEW_CONVERSATION", "I started a thread about the catering order", "The client asked for a vegan option.", 42,
     false},
    {"ENGAGEMENT_ALERT", "A reporter mentioned you on X", "The post is picking up replies.", 75, false},
    {"INCOMING_DM", "New direct message from Priya", "Can we move the tasting to Friday?", 130, true},
    {"NEW_TWEET", "A competitor posted about their new menu", "They lowered the lunch price.", 190, false},
    {"NEW_NEWS", "Local news: the market reopens next week", "Street parking changes from Monday.", 260, true},
    {"CONTENT_PROPOSAL_READY", "Three post drafts for the weekend", "One for each platform you run.", 320, false},
    {"BROADCAST_COMPLETE", "Your broadcast reached 412 contacts", "Nine replies so far.", 400, true},
    {"CONTACT_SPECIAL_DAY", "Maya's birthday is tomorrow", "I drafted a short note for you.", 520, false},
    {"RESPONSE_SUGGESTION", "A suggested reply to a review", "The guest loved the paneer tikka.", 610, true},
    {"ONBOARDING", "Finish setting up your dashboard", "Two steps left.", 700, true},
    {"ACCOUNT", "Your plan renews in five days", "Nothing to do unless you want to change it.", 820, true},
    {"NEW_YOUTUBE_VIDEO", "A new video on the channel you watch", "Twelve minutes on menu pricing.", 900, false},
    {"NEW_FACEBOOK_POST", "Your page got a new review", "Four stars and a photo.", 1010, true},
    {"NEW_INSTAGRAM_POST", "A food blogger tagged you", "The story is up for a day.", 1150, true},
    {"NEW_REEL", "A reel about your street is trending", "It mentions the café twice.", 1300, true},
    {"NEW_REDDIT_POST", "Your café came up on a local forum", "Mostly kind words about the coffee.", 1500, false},
    {"NEW_LINKEDIN_POST", "A supplier shared a price update", "Dairy goes up 4% next month.", 1700, true},
    {"DIGEST_READY", "Yesterday's evening brief", "Quiet day: two items.", 1900, true},
    {"pending-approval", "A reply to the wine merchant waits for your approval", "Their invoice query.", 2100, true},
    {"TASK", "A task is due today", "Order the new menu cards.", 2400, false},
    {"CALENDAR", "Tasting with the wedding party at 4 pm", "At the back room.", 2700, true},
    {"REMINDER", "Renew the food licence", "It runs out at the end of the month.", 3000, true},
    {"ANALYTICS", "Your weekly numbers are in", "Covers were up 8% on last week.", 3300, true},
    {"EMAIL", "An invoice arrived by e-mail", "From the linen service.", 3700, true},
    {"WHATSAPP", "A WhatsApp message from a regular", "Asking about Sunday brunch.", 4100, false},
    {"TELEGRAM", "A message in your supplier channel", "Delivery moves to 7 am.", 4500, true},
    {"CONVERSATION", "I summarised last week's feedback", "Service speed came up four times.", 5200, true},
    {"TWEET", "A food critic is visiting the street", "Mentioned in passing.", 6000, true},
    {"DM", "New message request", "From an account you don't follow.", 7100, true},
    {"SPECIAL_DAY", "Your café opened three years ago this week", "I can draft a post.", 8200, true},
    {"ENGAGEMENT", "Your reply got 40 likes", "On the post about the new hours.", 9400, true},
    {"BROADCAST_COMPLETION", "The festival invite went out", "To 128 contacts.", 10600, true},
    {"WELCOME", "Welcome to your assistant", "Here's what I'll watch for you.", 12000, true},
    {"SUGGESTION", "An idea for the slow Tuesday", "A two-for-one on desserts.", 13500, true},
    {"MYSTERY_KIND", "Something I couldn't sort", "It opens this inbox.", 15000, true},
    {"PROFILE", "Your profile is complete", "Thanks for the details.", 17000, true},
    {"VIDEO", "A video about your neighbourhood", "Posted by the council.", 19000, true},
    {nullptr, "A note without a link", "There is nothing to open for this one.", 21000, true},
};

// Builds the "data" object that tells the client what a row opens. Kinds without a branch here
// carry just their "notificationType". The caller leaves out rows with a null type, so
// `entry.type` is set here.
QJsonObject payloadFor(const Entry &entry, int index)
{
    QJsonObject data{{u"notificationType"_s, QString::fromLatin1(entry.type)}};
    // Upper case is used for the comparisons alone: the row spelled "pending-approval" matches as
    // "PENDING-APPROVAL", but its "notificationType" goes out as it stands in the table.
    const QString type = QString::fromLatin1(entry.type).toUpper();
    // The two spellings point at different pending actions, e1 and e2. The conversation kinds
    // further down pick their thread by row index modulo 3: rows 2, 7 and 9 give 2, 1 and 0, so
    // each opens a different thread.
    if (type == u"PENDING_APPROVAL" || type == u"PENDING-APPROVAL")
        data.insert(u"pendingActionId"_s, type == u"PENDING_APPROVAL" ? u"e1"_s : u"e2"_s);
    else if (type == u"CONTENT_READY")
        data.insert(u"digestId"_s, u"latest"_s);
    else if (type == u"NEW_CONVERSATION" || type == u"CONTENT_PROPOSAL_READY" || type == u"CONTACT_SPECIAL_DAY")
        data.insert(u"conversationId"_s, kConversations[index % std::size(kConversations)]);
    else if (type == u"BROADCAST_COMPLETE")
        data.insert(u"sagaId"_s, u"saga-412"_s);
    else if (type == u"ENGAGEMENT_ALERT") {
        data.insert(u"platform"_s, u"twitter"_s);
        data.insert(u"platformUserId"_s, 17);
        data.insert(u"postId"_s, u"p9"_s);
    }
    return data;
}

} // namespace

QList<QJsonObject> notificationFixtures(const QDateTime &now)
{
    QList<QJsonObject> out;
    // The index drives the form of the id, the name of the time field, the name of the read field
    // and the conversation picked. A row put in the middle of the table therefore changes all of
    // these for the rows after it. Row 0 gets the number 9000 as its id, row 1 the text "ntf-2"
    // and row 5 the number 9005.
    int index = 0;
    for (const Entry &entry : kEntries) {
        QJsonObject json{{u"title"_s, QString::fromUtf8(entry.title)}, {u"body"_s, QString::fromUtf8(entry.body)}};
        // Every fifth id is a number, as older entries of the server have.
        json.insert(u"id"_s,
                    index % 5 == 0 ? QJsonValue(9000 + index) : QJsonValue(u"ntf-"_s + QString::number(index + 1)));
        // Ages count back from `now`: the first row, 4 minutes old, lies 240 seconds before it.
        // The table has to stay sorted by age, since nothing sorts the list later.
        const QString time = iso(now.addSecs(-qint64(entry.minutesAgo) * 60));
        // Older entries name their time "createdAt" and their state "isRead" or "readAt".
        json.insert(index % 3 == 2 ? u"createdAt"_s : u"timestamp"_s, time);
        // Rows with index % 4 == 3 say "isRead", those with remainder 1 say "readAt", and the rest
        // say "read". An unread "readAt" row has no read field at all, as with rows 1 and 5, so a
        // client must take a missing field as unread. Row 25 is the first to carry "readAt", set
        // to the notification's own time.
        if (index % 4 == 3)
            json.insert(u"isRead"_s, entry.read);
        else if (index % 4 == 1 && entry.read)
            json.insert(u"readAt"_s, time);
        else if (index % 4 != 1)
            json.insert(u"read"_s, entry.read);
        // The row without a type gets no "data" key, rather than an empty object.
        if (entry.type)
            json.insert(u"data"_s, payloadFor(entry, index));
        out.append(json);
        ++index;
    }
    return out;
}

void installNotificationRoutes(FakeBackend &backend, const QDateTime &now)
{
    // The times are fixed here, so the entries grow older while the backend runs. The handlers
    // share the list through this pointer.
    auto inbox = std::make_shared<QList<QJsonObject>>(notificationFixtures(now));
    // The two other spellings are removed first, so that a row never says "isRead": false next to
    // "read": true. Marking a row twice changes nothing more.
    const auto markRead = [](QJsonObject &json) {
        json.remove(u"isRead"_s);
        json.remove(u"readAt"_s);
        json.insert(u"read"_s, true);
    };
    backend.on(u"GET"_s, u"/push-notification"_s, [inbox](const FakeRequest &) {
        QJsonArray items;
        for (const QJsonObject &json : *inbox)
            items.append(json);
        return FakeResponse::json(items);
    });
    backend.on(u"PUT"_s, u"/push-notification/read-all"_s, [inbox, markRead](const FakeRequest &) {
        // The loop needs the reference: on a copy the mark would be lost when the handler returns.
        for (QJsonObject &json : *inbox)
            markRead(json);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}});
    });
    backend.on(u"PUT"_s, u"/push-notification/:id/read"_s, [inbox, markRead](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        for (QJsonObject &json : *inbox) {
            const QJsonValue value = json.value(u"id"_s);
            // The id in the path is text, but every fifth stored id is a number, for which
            // toString() would give an empty string. Written out as digits, 9005 matches
            // "/push-notification/9005/read".
            const QString text = value.isDouble() ? QString::number(value.toInteger()) : value.toString();
            if (text == id) {
                markRead(json);
                return FakeResponse::json(QJsonObject{{u"success"_s, true}});
            }
        }
        // Reached when no row has this id; the inbox is unchanged.
        return FakeResponse::json(404, QJsonObject{{u"success"_s, false}, {u"message"_s, u"Notification not found"_s}});
    });

    // The debug page's two test calls: the credentials check passes; a test push needs a device
    // token, which a desktop build never has, so it fails as the server would.
    backend.on(u"POST"_s, u"/push-notification/verify-credentials"_s, [](const FakeRequest &r) {
        // A body that isn't a JSON object reads as an empty one. The check still succeeds, and
        // "platform" is then left out of the answer, because an undefined value isn't stored in a
        // QJsonObject.
        const QJsonObject sent = QJsonDocument::fromJson(r.body).object();
        return FakeResponse::json(QJsonObject{
            {u"success"_s, true}, {u"credentialsValid"_s, true}, {u"platform"_s, sent.value(u"platform"_s)}});
    });
    backend.on(u"POST"_s, u"/push-notification/send-test"_s, [](const FakeRequest &r) {
        const QJsonObject sent = QJsonDocument::fromJson(r.body).object();
        // A missing token, one that isn't a string and an empty one all read as empty here, so all
        // three get the 500.
        if (sent.value(u"deviceToken"_s).toString().isEmpty())
            return FakeResponse::json(
                500, QJsonObject{{u"success"_s, false}, {u"message"_s, u"No device token to send the test push to"_s}});
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"messageId"_s, u"test-push-1"_s}});
    });
}

} // namespace solmek::test
