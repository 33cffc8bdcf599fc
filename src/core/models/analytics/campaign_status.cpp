/*
 * Keeps all knowledge of campaign statuses in one constant table and answers from it in both
 * directions. A status finds its row for its label, bucket, wire text or name, and a platform's
 * text is matched against the wire column to find the status. Text that matches no row becomes
 * other, so a new platform status never fails a read.
 */
#include "models/analytics/campaign_status.h"

namespace solmek {

namespace {

struct StatusRow {
    CampaignStatus value;
    const char *name;
    const char *wire; // empty for other: it is whatever matches nothing
    const char *label;
    // Several statuses share a bucket: metaInProcess and metaPreapproved both fall under inReview.
    CampaignStatusBucket bucket;
};

using B = CampaignStatusBucket;
using S = CampaignStatus;

// Row order is what campaignStatuses returns, so it must follow the enum. The position of the
// other row also matters, because rowOf refers to it by index.
constexpr StatusRow kStatuses[] = {
    {S::active, "active", "ACTIVE", "Running", B::active},
    {S::paused, "paused", "PAUSED", "Paused", B::paused},
    {S::draft, "draft", "DRAFT", "Draft", B::draft},
    {S::archived, "archived", "ARCHIVED", "Archived", B::archived},
    {S::inReview, "inReview", "IN_REVIEW", "In review", B::inReview},
    {S::rejected, "rejected", "REJECTED", "Rejected", B::rejected},
    {S::deleted, "deleted", "DELETED", "Deleted", B::deleted},
    {S::other, "other", "", "Unknown", B::other},
    {S::metaPendingBillingInfo, "metaPendingBillingInfo", "META_PENDING_BILLING_INFO", "Billing info missing",
     B::paused},
    {S::metaCampaignPaused, "metaCampaignPaused", "META_CAMPAIGN_PAUSED", "Parent campaign paused", B::paused},
    {S::metaAdSetPaused, "metaAdSetPaused", "META_ADSET_PAUSED", "Parent audience paused", B::paused},
    {S::metaInProcess, "metaInProcess", "META_IN_PROCESS", "Spinning up", B::inReview},
    {S::metaPreapproved, "metaPreapproved", "META_PREAPPROVED", "Approved, not yet running", B::inReview},
    {S::metaWithIssues, "metaWithIssues", "META_WITH_ISSUES", "Policy issue", B::rejected},
    {S::linkedInCompleted, "linkedInCompleted", "LINKEDIN_COMPLETED", "Completed", B::archived},
    {S::linkedInCanceled, "linkedInCanceled", "LINKEDIN_CANCELED", "Cancelled", B::archived},
    {S::linkedInPendingDeletion, "linkedInPendingDeletion", "LINKEDIN_PENDING_DELETION", "Pending deletion",
     B::deleted},
};

const StatusRow &rowOf(CampaignStatus status)
{
    for (const StatusRow &row : kStatuses) {
        if (row.value == status)
            return row;
    }
    // Counting from 0, the eighth row is other. Inserting or moving a row above it would make this
    // fallback return a different status.
    return kStatuses[7]; // other
}

} // namespace

QString label(CampaignStatus status) { return QString::fromLatin1(rowOf(status).label); }

CampaignStatusBucket bucket(CampaignStatus status) { return rowOf(status).bucket; }

QString wireText(CampaignStatus status) { return QString::fromLatin1(rowOf(status).wire); }

// Not a text for parseCampaignStatus: "inReview" upper-cases to "INREVIEW", which is not
// "IN_REVIEW", and would read as other.
QString valueName(CampaignStatus status) { return QString::fromLatin1(rowOf(status).name); }

QList<CampaignStatus> campaignStatuses()
{
    QList<CampaignStatus> out;
    for (const StatusRow &row : kStatuses)
        out.append(row.value);
    return out;
}

std::optional<CampaignStatus> parseCampaignStatus(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // Only case is folded, so "in_review" matches, but "ACTIVE " with a trailing space reads as
    // other.
    const QString upper = text->toUpper();
    for (const StatusRow &row : kStatuses) {
        // Rows without a wire text take no part in matching; other is reached through the return
        // below.
        if (row.wire[0] != '\0' && upper == QLatin1String(row.wire))
            return row.value;
    }
    return CampaignStatus::other;
}

} // namespace solmek
