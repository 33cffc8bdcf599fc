/*
 * Lists the twelve origins a conversation can have and ties each to its wire text through a
 * WireTable specialization. Conversation reads and writes its "source" key with these values.
 */
#pragma once

#include "models/wire_enum.h"

namespace solmek {

// Where a conversation came from.
enum class ConversationSource {
    newNews,
    newTweet,
    newLinkedinPost,
    newYoutubeVideo,
    newFacebookPost,
    newInstagramPost,
    newRedditPost,
    userInitiated,
    newEvent,
    contentProposal,
    // Conversation::setupSessionContext returns a context for this source only.
    setupSession,
    // Conversation::fromJson falls back to this value, so a source text without a row in the table
    // is written back as "OTHERS", not as received.
    others
};

template <>
struct WireTable<ConversationSource> {
    static constexpr WireEntry<ConversationSource> entries[] = {
        {ConversationSource::newNews, "NEW_NEWS"},
        {ConversationSource::newTweet, "NEW_TWEET"},
        {ConversationSource::newLinkedinPost, "NEW_LINKEDIN_POST"},
        {ConversationSource::newYoutubeVideo, "NEW_YOUTUBE_VIDEO"},
        {ConversationSource::newFacebookPost, "NEW_FACEBOOK_POST"},
        {ConversationSource::newInstagramPost, "NEW_INSTAGRAM_POST"},
        {ConversationSource::newRedditPost, "NEW_REDDIT_POST"},
        {ConversationSource::userInitiated, "USER_INITIATED"},
        {ConversationSource::newEvent, "NEW_EVENT"},
        {ConversationSource::contentProposal, "CONTENT_PROPOSAL"},
        {ConversationSource::setupSession, "SETUP_SESSION"},
        {ConversationSource::others, "OTHERS"},
    };
};

} // namespace solmek
