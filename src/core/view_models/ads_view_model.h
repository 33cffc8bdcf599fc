#pragma once

#include "models/ad_campaign_metrics.h"
#include "models/analytics/ads_account_results.h"
#include "models/analytics/ads_platform.h"
#include "services/records/analytics_service.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class DioClient;

// Root model of the ads pages: the reporting window, the rollups and totals of the three live
// platforms, every campaign and day row, the drill-down caches, and every campaign change (one at
// a time per campaign, answered only after the figures are reloaded). It checks no permission.
//
// A sign-out or a change of workspace (team or delegation) clears it: nothing of one session is
// shown in the next, and late answers of the old one are dropped.
class AdsViewModel : public QObject {
    Q_OBJECT
public:
    static inline const QString loadErrorText = QStringLiteral("Could not load your ads right now");
    static inline const QString adSetsErrorText = QStringLiteral("Could not load audiences right now");
    static inline const QString adsErrorText = QStringLiteral("Could not load ads right now");

    explicit AdsViewModel(QObject *parent = nullptr);
    // Over another client (tests).
    explicit AdsViewModel(DioClient &client, QObject *parent = nullptr);
    ~AdsViewModel() override;

    AdsTimeRange range() const { return m_range; }
    bool isLoading() const { return m_isLoading; }
    bool hasLoaded() const { return m_hasLoaded; }
    bool isRefreshing() const { return m_isRefreshing; }
    // Whether a read of figures, audiences or ads is still on its way.
    bool isReading() const { return m_isLoading || !m_loadingAdSets.isEmpty() || !m_loadingAds.isEmpty(); }
    const std::optional<QString> &error() const { return m_error; }
    qint64 totalImpressions() const { return m_totalImpressions; }
    qint64 totalClicks() const { return m_totalClicks; }
    double totalSpend() const { return m_totalSpend; }
    // Every campaign of every error-free account, most impressions first.
    const QList<AdCampaignMetrics> &campaigns() const { return m_campaigns; }
    // Every day row of every error-free account, tagged with its platform.
    const QList<AdDailyMetric> &daily() const { return m_daily; }

    std::optional<PlatformRollup> rollupFor(AdsPlatform platform) const;
    std::optional<AdSetsResult> adSetsFor(AdsPlatform platform, const QString &campaignId) const;
    bool isLoadingAdSets(AdsPlatform platform, const QString &campaignId) const;
    std::optional<AdsResult> adsFor(AdsPlatform platform, const QString &adSetId) const;
    bool isLoadingAds(AdsPlatform platform, const QString &adSetId) const;
    // Whether a change of that campaign is running (`platform` is the campaign's platform text).
    bool isInFlight(QString platform, QString campaignId) const;

    // Fills the figures; does nothing once loaded unless forced. A forced load asked for while one
    // runs sends nothing itself: the running one goes once more when it ends, and this call
    // completes after that. Never fails.
    QCoro::Task<void> load(bool force = false);
    // A new window: the drill-down caches are emptied and a forced load starts.
    void setRange(AdsTimeRange range);
    // Each fetches one drill-down once; a cached failure stays until the window changes. The
    // campaign id of loadAdsFor may be empty.
    QCoro::Task<void> loadAdSetsFor(AdsPlatform platform, QString campaignId);
    QCoro::Task<void> loadAdsFor(AdsPlatform platform, QString adSetId, QString campaignId);

    // Campaign changes: `platform` is the campaign's platform text. Each answers {false, none}
    // without a request for a missing account id, a failed precondition or a change of the same
    // campaign still running; on success it answers after the forced reload. They never fail.
    QCoro::Task<AdsMutationResult> setCampaignActive(QString platform, QString adAccountId, QString campaignId,
                                                     bool active);
    // `amount` above 0.
    QCoro::Task<AdsMutationResult> setCampaignBudget(QString platform, QString adAccountId, QString campaignId,
                                                     double amount, QString type, std::optional<QString> currency);
    // At least one date.
    QCoro::Task<AdsMutationResult> setCampaignSchedule(QString platform, QString adAccountId, QString campaignId,
                                                       std::optional<QDateTime> startDate,
                                                       std::optional<QDateTime> endDate);
    // At least one window; the campaign id is the id of the path.
    QCoro::Task<AdsMutationResult> setDayparting(QString platform, QString adAccountId, QString campaignId,
                                                 QList<DaypartingWindow> windows);
    QCoro::Task<AdsMutationResult> deleteCampaign(QString platform, QString adAccountId, QString campaignId);

    // Forgets the session's figures, caches and changes; what is still on its way is dropped.
    void reset();

Q_SIGNALS:
    void changed();
    // A load run (with its repeat) has ended, or the model was reset.
    void loadFinished();

private:
    using Change = std::function<QCoro::Task<AdsMutationResult>(AnalyticsService &)>;

    static QString adSetKey(AdsPlatform platform, const QString &id);
    static QString actionKey(const QString &platform, const QString &campaignId);

    QCoro::Task<void> loadPass();
    QCoro::Task<AdsMutationResult> runChange(QString platform, QString campaignId, Change change);

    std::unique_ptr<AnalyticsService> m_service;
    AdsTimeRange m_range = defaultAdsTimeRange;
    bool m_isLoading = false;
    bool m_hasLoaded = false;
    bool m_isRefreshing = false;
    bool m_reloadAgain = false;
    std::optional<QString> m_error;
    qint64 m_totalImpressions = 0;
    qint64 m_totalClicks = 0;
    double m_totalSpend = 0;
    QList<AdCampaignMetrics> m_campaigns;
    QList<AdDailyMetric> m_daily;
    QHash<QString, PlatformRollup> m_rollups;
    QHash<QString, AdSetsResult> m_adSets;
    QSet<QString> m_loadingAdSets;
    QHash<QString, AdsResult> m_ads;
    QSet<QString> m_loadingAds;
    int m_rangeEpoch = 0;
    // Moved on by reset(): work of an earlier session touches nothing.
    int m_session = 0;
    QSet<QString> m_inFlight;
    bool m_wasAuthenticated = false;
};

} // namespace solmek
