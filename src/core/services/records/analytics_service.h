#pragma once

#include "models/analytics/account_analytics_record.h"
#include "models/analytics/ads_account_results.h"
#include "models/analytics/ads_platform.h"
#include "models/analytics/messaging_summary.h"
#include "models/analytics/social_accounts_result.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

class DioClient;

// One time-of-day window of an ad set: the days it runs (0 Sunday … 6 Saturday, as the
// dayparting dialog numbers them) and its minutes after midnight.
struct DaypartingWindow {
    QList<int> days;
    int startMinute = 0;
    int endMinute = 0;

    bool operator==(const DaypartingWindow &) const = default;
};

// The analytics and ads client on the API host, over the shared client; it keeps no state, and
// each owner builds its own.
//
// The ads reads raise what fails (a request, an unreadable answer); an envelope whose "success"
// is not true reads as an empty list. Dates go out as the local calendar dates of the times
// given ("yyyy-MM-dd"). The campaign changes never raise: each answers {ok, reason}, reason
// being advice for the user when the failure has some.
class AnalyticsService {
public:
    AnalyticsService();
    explicit AnalyticsService(DioClient &client);

    // ---- social and messaging reads; each dies with `owner` ----

    // GET "/user/social-media-accounts" with "category" = "SOCIAL", counted only when "status"
    // is "success": every account whose "accountStatus" is "ACTIVE" (any case) gives its
    // lower-cased "platform" and its "platformUserId" → "displayName" (the accounts under
    // "data"."accounts", or a list under "data"). Never fails: empty on any failure (logged).
    QCoro::Task<SocialAccountsResult> getConnectedAccounts(const QObject *owner);
    // The platforms of getConnectedAccounts; empty when nothing is connected or the read failed.
    QCoro::Task<QSet<QString>> getConnectedPlatforms(const QObject *owner);
    // GET "/analytics" ?analyticsType=ACCOUNT, startDate, endDate: the snapshots under "data" in
    // the order received (no body: none). Raises what fails: the request, a "data" that is not
    // a list of objects, a field of the wrong kind.
    QCoro::Task<QList<AccountAnalyticsRecord>> getAccountAnalytics(const QObject *owner, QDateTime startDate,
                                                                   QDateTime endDate);
    // GET "/broadcast/messaging-summary": the body itself (not "data"); none for no body and on
    // any failure (logged).
    QCoro::Task<std::optional<MessagingSummary>> getMessagingSummary(const QObject *owner);

    // ---- reads; each dies with `owner` ----

    // POST "/ads-analytics/stats?platform=…" {"startDate", "endDate"}: one result per ad account.
    QCoro::Task<QList<AdsAccountStatsResult>> getAdsStats(const QObject *owner, AdsPlatform platform,
                                                          QDateTime startDate, QDateTime endDate);
    // POST "/ads-analytics/daily?platform=…" {"startDate", "endDate"}.
    QCoro::Task<QList<AdsAccountDailyResult>> getAdsDailyBreakdown(const QObject *owner, AdsPlatform platform,
                                                                   QDateTime startDate, QDateTime endDate);
    // GET "/ads-management/adsets" ?platform, campaignId, startDate, endDate.
    QCoro::Task<QList<AdSetsForAccount>> listAdSetsForCampaign(const QObject *owner, AdsPlatform platform,
                                                               QString campaignId, QDateTime startDate,
                                                               QDateTime endDate);
    // GET "/ads-management/ads" ?platform, adSetId, campaignId (only when not empty), startDate,
    // endDate.
    QCoro::Task<QList<AdsForAccount>> listAdsForAudience(const QObject *owner, AdsPlatform platform, QString adSetId,
                                                         QString campaignId, QDateTime startDate, QDateTime endDate);

    // ---- campaign changes; they belong to the session, so leaving a page never cuts one ----
    // `platform` is the campaign's platform text. A campaign or ad set id that is empty, "." or
    // ".." answers {false, none} and sends nothing.

    // PUT "/ads-management/campaigns/<id>" {"platform", "adAccountId", "status": "ACTIVE"/"PAUSED"}.
    QCoro::Task<AdsMutationResult> setCampaignStatus(QString platform, QString adAccountId, QString campaignId,
                                                     bool active);
    // PUT the campaign {"platform", "adAccountId", "budget": {"amount", "type" upper-cased,
    // "currency" upper-cased and only when it is three characters}}.
    QCoro::Task<AdsMutationResult> setCampaignBudget(QString platform, QString adAccountId, QString campaignId,
                                                     double amount, QString type, std::optional<QString> currency);
    // PUT the campaign {"platform", "adAccountId", "schedule": {"startDate"?, "endDate"?}}; with
    // neither date {false, none} and nothing sent.
    QCoro::Task<AdsMutationResult> setCampaignSchedule(QString platform, QString adAccountId, QString campaignId,
                                                       std::optional<QDateTime> startDate,
                                                       std::optional<QDateTime> endDate);
    // PUT "/ads-management/audiences/<id>/dayparting" {"platform", "adAccountId", "dayparting":
    // {"timezone": "USER", "windows"}} (each window's days ascending); with no window {false,
    // none} and nothing sent.
    QCoro::Task<AdsMutationResult> setDayparting(QString platform, QString adAccountId, QString audienceId,
                                                 QList<DaypartingWindow> windows);
    // DELETE "/ads-management/campaigns/<id>" ?platform, adAccountId.
    QCoro::Task<AdsMutationResult> deleteCampaign(QString platform, QString adAccountId, QString campaignId);

private:
    DioClient *m_client;
};

} // namespace solmek
