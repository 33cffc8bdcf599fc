/*
 * Defines the notification kinds and the table that ties them to the server's strings. Several
 * strings may lead to one member, but each member leads back to a single string, so reading and
 * then naming a type normalises it: "tweet" becomes NEW_TWEET and is named "NEW_TWEET". Reading
 * goes through notificationTypeFromString, while the two inline functions turn a member into text.
 */
#pragma once

#include "models/wire_enum.h"

#include <QString>

#include <optional>

namespace solmek {

// The kinds of notification the server sends; the member names are what the debug page shows.
enum class NotificationType {
    NEW_TWEET,
    NEW_NEWS,
    CONTENT_READY,
    RESPONSE_SUGGESTION,
    ONBOARDING,
    // Also the fallback for a missing or unknown string, so this value alone does not prove that
    // the server sent "ACCOUNT".
    ACCOUNT,
    NEW_CONVERSATION,
    NEW_REEL,
    NEW_YOUTUBE_VIDEO,
    NEW_FACEBOOK_POST,
    NEW_INSTAGRAM_POST,
    NEW_REDDIT_POST,
    NEW_LINKEDIN_POST,
    PENDING_APPROVAL,
    CONTENT_PROPOSAL_READY,
    CONTACT_SPECIAL_DAY,
    BROADCAST_COMPLETE,
    ENGAGEMENT_ALERT,
    INCOMING_DM,
};

// The member's own name first (toWire gives it), then the other type strings the server uses.
template <>
struct WireTable<NotificationType> {
    // A new member needs a row with its own name, placed before its aliases, because
    // notificationTypeName takes its text from here. Strings must be upper-case: the reader
    // upper-cases its input before the lookup, so a lower-case row would never match. Nothing else
    // is normalised, which is why "PENDING-APPROVAL" with a hyphen has its own row beside the
    // underscore spelling.
    static constexpr WireEntry<NotificationType> entries[] = {
        {NotificationType::NEW_TWEET, "NEW_TWEET"},
        {NotificationType::NEW_TWEET, "TWEET"},
        {NotificationType::NEW_NEWS, "NEW_NEWS"},
        {NotificationType::NEW_NEWS, "NEWS"},
        {NotificationType::CONTENT_READY, "CONTENT_READY"},
        {NotificationType::CONTENT_READY, "DIGEST_READY"},
        {NotificationType::RESPONSE_SUGGESTION, "RESPONSE_SUGGESTION"},
        {NotificationType::ONBOARDING, "ONBOARDING"},
        {NotificationType::ACCOUNT, "ACCOUNT"},
        {NotificationType::NEW_CONVERSATION, "NEW_CONVERSATION"},
        {NotificationType::NEW_CONVERSATION, "CONVERSATION"},
        {NotificationType::NEW_REEL, "NEW_REEL"},
        {NotificationType::NEW_REEL, "REEL"},
        {NotificationType::NEW_YOUTUBE_VIDEO, "NEW_YOUTUBE_VIDEO"},
        {NotificationType::NEW_YOUTUBE_VIDEO, "YOUTUBE"},
        {NotificationType::NEW_FACEBOOK_POST, "NEW_FACEBOOK_POST"},
        {NotificationType::NEW_FACEBOOK_POST, "FACEBOOK"},
        {NotificationType::NEW_INSTAGRAM_POST, "NEW_INSTAGRAM_POST"},
        {NotificationType::NEW_INSTAGRAM_POST, "INSTAGRAM"},
        {NotificationType::NEW_REDDIT_POST, "NEW_REDDIT_POST"},
        {NotificationType::NEW_REDDIT_POST, "REDDIT"},
        {NotificationType::NEW_LINKEDIN_POST, "NEW_LINKEDIN_POST"},
        {NotificationType::NEW_LINKEDIN_POST, "LINKEDIN"},
        {NotificationType::PENDING_APPROVAL, "PENDING_APPROVAL"},
        {NotificationType::PENDING_APPROVAL, "PENDING-APPROVAL"},
        {NotificationType::PENDING_APPROVAL, "PENDING_APPROVAL_NOTIFICATION"},
        {NotificationType::CONTENT_PROPOSAL_READY, "CONTENT_PROPOSAL_READY"},
        {NotificationType::CONTENT_PROPOSAL_READY, "CONTENT_PROPOSAL"},
        {NotificationType::CONTACT_SPECIAL_DAY, "CONTACT_SPECIAL_DAY"},
        {NotificationType::CONTACT_SPECIAL_DAY, "CONTACT_SPECIAL_DAY_REMINDER"},
        {NotificationType::CONTACT_SPECIAL_DAY, "SPECIAL_DAY"},
        {NotificationType::BROADCAST_COMPLETE, "BROADCAST_COMPLETE"},
        {NotificationType::BROADCAST_COMPLETE, "BROADCAST_COMPLETION"},
        {NotificationType::ENGAGEMENT_ALERT, "ENGAGEMENT_ALERT"},
        {NotificationType::ENGAGEMENT_ALERT, "ENGAGEMENT"},
        {NotificationType::INCOMING_DM, "INCOMING_DM"},
        {NotificationType::INCOMING_DM, "DM"},
        {NotificationType::INCOMING_DM, "DIRECT_MESSAGE"},
    };
};

// The type string upper-cased (never trimmed: " NEWS" is ACCOUNT) and matched exactly; none, or
// a string nothing matches, is ACCOUNT.
NotificationType notificationTypeFromString(const std::optional<QString> &text);

// "PENDING_APPROVAL".
inline QString notificationTypeName(NotificationType type) { return toWire(type); }
// The member as text: "NotificationType.PENDING_APPROVAL".
inline QString notificationTypeText(NotificationType type)
{
    // For display only: the prefix is in no table row, so reading this text back gives ACCOUNT.
    // Use notificationTypeName where the text must be read again.
    return QStringLiteral("NotificationType.") + notificationTypeName(type);
}

} // namespace solmek
