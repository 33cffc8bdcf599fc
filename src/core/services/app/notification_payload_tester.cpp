/*
 * Builds sample push payloads for the notification types and logs one on request, without
 * delivering it. sampleOf maps a type to its wire name and extra data keys, and generatePayload
 * wraps these with the title and body in a common, an Apple and an Android section.
 * simulateNotification generates such a payload, logs it and then ends in an exception.
 */
#include "services/app/notification_payload_tester.h"

#include "models/ordered_json.h"

#include <QDebug>

#include <stdexcept>

namespace solmek {

namespace {

using T = NotificationType;

// Shared by the samples that refer to a conversation, so they all point at the same made-up id.
const QString kConversation = QStringLiteral("test-conversation-123");

// The wire "type" and the extra data keys of one sample.
struct Sample {
    QString type;
    QList<QPair<QString, QString>> extra;
};

// The content alerts have the same wire type and differ only in `source`: a tweet and a Reddit
// post both arrive as "relevance_alert", with "TWEET" or "REDDIT" telling them apart.
Sample relevance(const QString &source)
{
    return {QStringLiteral("relevance_alert"),
            {{QStringLiteral("conversationId"), kConversation}, {QStringLiteral("source"), source}}};
}

Sample sampleOf(NotificationType type)
{
    // With no default label, compilers that check enum switches can warn when a new type has no
    // case.
    switch (type) {
    case T::NEW_TWEET: return relevance(QStringLiteral("TWEET"));
    case T::NEW_NEWS: return relevance(QStringLiteral("NEWS"));
    case T::CONTENT_READY:
        return {QStringLiteral("digest_ready"),
                {{QStringLiteral("digestId"), QStringLiteral("test-digest-123")},
                 {QStringLiteral("digestType"), QStringLiteral("EARLY_MORNING")}}};
    case T::RESPONSE_SUGGESTION: return {QStringLiteral("suggestion"), {}};
    case T::ONBOARDING: return {QStringLiteral("onboarding"), {}};
    case T::ACCOUNT: return {QStringLiteral("account"), {}};
    case T::NEW_CONVERSATION:
        return {
            QStringLiteral("conversation"),
            {{QStringLiteral("conversationId"), kConversation}, {QStringLiteral("source"), QStringLiteral("UNKNOWN")}}};
    case T::NEW_REEL: return relevance(QStringLiteral("INSTAGRAM_REEL"));
    case T::NEW_YOUTUBE_VIDEO: return relevance(QStringLiteral("YOUTUBE"));
    case T::NEW_FACEBOOK_POST: return relevance(QStringLiteral("FACEBOOK"));
    case T::NEW_INSTAGRAM_POST: return relevance(QStringLiteral("INSTAGRAM"));
    case T::NEW_REDDIT_POST: return relevance(QStringLiteral("REDDIT"));
    case T::NEW_LINKEDIN_POST: return relevance(QStringLiteral("LINKEDIN"));
    // The wire type is in capitals here, unlike the lower-case names of the other samples.
    case T::PENDING_APPROVAL: return {QStringLiteral("PENDING_APPROVAL"), {}};
    case T::CONTENT_PROPOSAL_READY:
        return {QStringLiteral("content_proposal"),
                {{QStringLiteral("conversationId"), kConversation},
                 {QStringLiteral("platform"), QStringLiteral("LINKEDIN")},
                 {QStringLiteral("proposalType"), QStringLiteral("FRESH")}}};
    case T::CONTACT_SPECIAL_DAY: return {QStringLiteral("contact_special_day"), {}};
    case T::BROADCAST_COMPLETE: return {QStringLiteral("broadcast_completion"), {}};
    case T::ENGAGEMENT_ALERT: return {QStringLiteral("engagement_alert"), {}};
    case T::INCOMING_DM: return {QStringLiteral("incoming_dm"), {}};
    }
    // Reached only by a value without a case, which then looks like an ACCOUNT sample.
    return {QStringLiteral("account"), {}};
}

// Used for both the common notification and the Apple alert, so the two show the same words.
OrderedJson titled(const QString &title, const QString &body)
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("title"), title).insert(QStringLiteral("body"), body);
    return out;
}

} // namespace

// Lists the same types that sampleOf has cases for. A new type needs an entry here as well as a
// case there, since neither is derived from the other.
QList<NotificationType> NotificationPayloadTester::testedTypes()
{
    return {T::NEW_TWEET,           T::NEW_NEWS,           T::CONTENT_READY,
            T::RESPONSE_SUGGESTION, T::ONBOARDING,         T::ACCOUNT,
            T::NEW_CONVERSATION,    T::NEW_REEL,           T::NEW_YOUTUBE_VIDEO,
            T::NEW_FACEBOOK_POST,   T::NEW_INSTAGRAM_POST, T::NEW_REDDIT_POST,
            T::NEW_LINKEDIN_POST,   T::PENDING_APPROVAL,   T::CONTENT_PROPOSAL_READY,
            T::CONTACT_SPECIAL_DAY, T::BROADCAST_COMPLETE, T::ENGAGEMENT_ALERT,
            T::INCOMING_DM};
}

OrderedJson NotificationPayloadTester::generatePayload(const QString &body, const QString &title, NotificationType type,
                                                       const Clock &clock)
{
    const Sample sample = sampleOf(type);
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    // Built once and placed twice, at the top level and under "apns", so both copies carry the
    // same timestamp and keys.
    OrderedJson data = OrderedJson::object();
    data.insert(QStringLiteral("notificationType"), notificationTypeName(type))
        .insert(QStringLiteral("type"), sample.type)
        .insert(QStringLiteral("timestamp"), now.toLocalTime().toString(Qt::ISODateWithMs));
    // The extras follow the three fixed keys and repeat none of them. For NEW_TWEET the data ends
    // up as notificationType, type "relevance_alert", timestamp, conversationId and source
    // "TWEET".
    for (const auto &[key, value] : sample.extra)
        data.insert(key, value);

    OrderedJson aps = OrderedJson::object();
    aps.insert(QStringLiteral("alert"), titled(title, body))
        .insert(QStringLiteral("badge"), 1)
        .insert(QStringLiteral("sound"), QStringLiteral("default"))
        .insert(QStringLiteral("content-available"), 1);
    OrderedJson apnsPayload = OrderedJson::object();
    apnsPayload.insert(QStringLiteral("aps"), aps);
    OrderedJson apns = OrderedJson::object();
    // The data sits beside "payload", not inside it, so "payload" holds nothing but "aps".
    apns.insert(QStringLiteral("payload"), apnsPayload).insert(QStringLiteral("data"), data);

    OrderedJson androidNotification = OrderedJson::object();
    androidNotification.insert(QStringLiteral("channel_id"), QStringLiteral("high_importance_channel"))
        .insert(QStringLiteral("priority"), QStringLiteral("high"))
        .insert(QStringLiteral("default_sound"), true)
        .insert(QStringLiteral("default_vibrate_timings"), true);
    OrderedJson android = OrderedJson::object();
    android.insert(QStringLiteral("priority"), QStringLiteral("high"))
        .insert(QStringLiteral("notification"), androidNotification);

    OrderedJson payload = OrderedJson::object();
    payload.insert(QStringLiteral("notification"), titled(title, body))
        .insert(QStringLiteral("data"), data)
        .insert(QStringLiteral("apns"), apns)
        .insert(QStringLiteral("android"), android);
    return payload;
}

QCoro::Task<void> NotificationPayloadTester::simulateNotification(QString body, QString title, NotificationType type,
                                                                  Clock clock)
{
    // Generated and logged before the throw, so the payload can be read in the debug output even
    // though the call fails.
    const OrderedJson payload = generatePayload(body, title, type, clock);
    qDebug().noquote() << QStringLiteral("Simulating notification with payload: ") +
                              QString::fromUtf8(payload.toByteArray());
    // The local-notification facility is never set up on the desktop.
    throw std::runtime_error("local notifications are not available on this build");
    // Never reached, but it makes this function a coroutine. The exception is therefore kept in
    // the task and surfaces when the caller awaits it, instead of leaving the call itself.
    co_return;
}

} // namespace solmek
