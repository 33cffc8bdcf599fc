#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// The status of a campaign, ad set or ad as the platforms report it, in display order.
enum class CampaignStatus {
    active,
    paused,
    draft,
    archived,
    inReview,
    rejected,
    deleted,
    other, // any other non-empty text
    metaPendingBillingInfo,
    metaCampaignPaused,
    metaAdSetPaused,
    metaInProcess,
    metaPreapproved,
    metaWithIssues,
    linkedInCompleted,
    linkedInCanceled,
    linkedInPendingDeletion,
};

// The eight groups the pages colour and narrate statuses by.
enum class CampaignStatusBucket { active, paused, draft, archived, inReview, rejected, deleted, other };

// "Running", "Billing info missing", "Unknown" for other …
QString label(CampaignStatus status);
CampaignStatusBucket bucket(CampaignStatus status);
// What the platform sends: "ACTIVE", "META_IN_PROCESS" …; "" for other.
QString wireText(CampaignStatus status);
// The value's own name ("inReview", "metaAdSetPaused"), as an ad is written back.
QString valueName(CampaignStatus status);
// Every value in order.
QList<CampaignStatus> campaignStatuses();

// None for none or ""; otherwise the upper-cased text matched against the wire texts, other
// when none matches ("active" is active, "ENABLED" is other).
std::optional<CampaignStatus> parseCampaignStatus(const std::optional<QString> &text);

} // namespace solmek
