/*
 * Lists the ten states an updates-feed item can be in and ties each to its upper-case wire text.
 * The WireTable specialization is the only link between the two.
 */
#pragma once

#include "models/wire_enum.h"

namespace solmek {

// Processing state of an updates-feed item.
enum class ContentProcessingStatus {
    // The enumerator names never reach the wire, so they can be renamed freely; the texts in the
    // table cannot.
    pending,
    relevanceComputed,
    relevanceNotified,
    contentGenerated,
    contentNotified,
    feedbackReceived,
    feedbackReverted,
    irrelevant,
    notificationFailed,
    processingFailed
};

template <>
struct WireTable<ContentProcessingStatus> {
    // A new state needs its own row here, since the enum alone gives it no text.
    static constexpr WireEntry<ContentProcessingStatus> entries[] = {
        {ContentProcessingStatus::pending, "PENDING"},
        {ContentProcessingStatus::relevanceComputed, "RELEVANCE_COMPUTED"},
        {ContentProcessingStatus::relevanceNotified, "RELEVANCE_NOTIFIED"},
        {ContentProcessingStatus::contentGenerated, "CONTENT_GENERATED"},
        {ContentProcessingStatus::contentNotified, "CONTENT_NOTIFIED"},
        {ContentProcessingStatus::feedbackReceived, "FEEDBACK_RECEIVED"},
        {ContentProcessingStatus::feedbackReverted, "FEEDBACK_REVERTED"},
        {ContentProcessingStatus::irrelevant, "IRRELEVANT"},
        {ContentProcessingStatus::notificationFailed, "NOTIFICATION_FAILED"},
        {ContentProcessingStatus::processingFailed, "PROCESSING_FAILED"},
    };
};

} // namespace solmek
