#include "view_models/ads_view_model.h"

#include "view_models/ads_figures.h"

#include "services/auth/auth_state.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QPointer>

#include <vector>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("AdsVM");

// A platform whose read fails reports nothing: its failure must not cost the others theirs.
template <typename T>
QCoro::Task<QList<T>> orEmpty(QCoro::Task<QList<T>> task)
{
    QList<T> out;
    try {
        out = co_await std::move(task);
    } catch (...) {
        out.clear();
    }
    co_return out;
}

// One line per failed account: its display name and the error, or the error alone.
template <typename Account>
QStringList errorLines(const QList<Account> &accounts)
{
    QStringList lines;
    for (const Account &account : accounts) {
        if (!account.error || account.error->isEmpty())
            continue;
        if (account.displayName && !account.displayName->isEmpty())
            lines.append(*account.displayName + QStringLiteral(": ") + *account.error);
        else
            lines.append(*account.error);
    }
    return lines;
}

} // namespace

AdsViewModel::AdsViewModel(QObject *parent) : AdsViewModel(DioClient::instance(), parent) {}

AdsViewModel::AdsViewModel(DioClient &client, QObject *parent)
    : QObject(parent),
      m_service(std::make_unique<AnalyticsService>(client)),
      m_wasAuthenticated(AuthState::instance().isAuthenticated())
{
    // The next account must not see this one's figures.
    connect(&AuthState::instance(), &AuthState::changed, this, [this] {
        const bool authenticated = AuthState::instance().isAuthenticated();
        const bool signedOut = m_wasAuthenticated && !authenticated;
        m_wasAuthenticated = authenticated;
        if (signedOut)
            reset();
    });
}

AdsViewModel::~AdsViewModel() = default;

QString AdsViewModel::adSetKey(AdsPlatform platform, const QString &id)
{
    return toWire(platform) + QLatin1Char(':') + id;
}

QString AdsViewModel::actionKey(const QString &platform, const QString &campaignId)
{
    return platform + QLatin1Char(':') + campaignId;
}

std::optional<PlatformRollup> AdsViewModel::rollupFor(AdsPlatform platform) const
{
    const auto it = m_rollups.constFind(toWire(platform));
    if (it == m_rollups.cend())
        return std::nullopt;
    return *it;
}

std::optional<AdSetsResult> AdsViewModel::adSetsFor(AdsPlatform platform, const QString &campaignId) const
{
    const auto it = m_adSets.constFind(adSetKey(platform, campaignId));
    if (it == m_adSets.cend())
        return std::nullopt;
    return *it;
}

bool AdsViewModel::isLoadingAdSets(AdsPlatform platform, const QString &campaignId) const
{
    return m_loadingAdSets.contains(adSetKey(platform, campaignId));
}

std::optional<AdsResult> AdsViewModel::adsFor(AdsPlatform platform, const QString &adSetId) const
{
    const auto it = m_ads.constFind(adSetKey(platform, adSetId));
    if (it == m_ads.cend())
        return std::nullopt;
    return *it;
}

bool AdsViewModel::isLoadingAds(AdsPlatform platform, const QString &adSetId) const
{
    return m_loadingAds.contains(adSetKey(platform, adSetId));
}

bool AdsViewModel::isInFlight(QString platform, QString campaignId) const
{
    return m_inFlight.contains(actionKey(platform, campaignId));
}

QCoro::Task<void> AdsViewModel::load(bool force)
{
    QPointer<AdsViewModel> self(this);
    if (m_isLoading) {
        if (!force)
            co_return;
        // Sending a second set of reads would race the first; the running load goes once more
        // instead, so a new window or a change's reload is never answered by stale figures.
        m_reloadAgain = true;
        co_await qCoro(this, &AdsViewModel::loadFinished);
        co_return;
    }
    if (m_hasLoaded && !force)
        co_return;
    const int session = m_session;
    m_isLoading = true;
    do {
        m_reloadAgain = false;
        auto pass = loadPass();
        co_await std::move(pass);
        if (!self || session != m_session)
            co_return;
    } while (m_reloadAgain);
    m_isLoading = false;
    m_isRefreshing = false;
    Q_EMIT changed();
    Q_EMIT loadFinished();
}

QCoro::Task<void> AdsViewModel::loadPass()
{
    QPointer<AdsViewModel> self(this);
    const int session = m_session;
    const int epoch = m_rangeEpoch;
    m_isRefreshing = m_hasLoaded;
    m_error.reset();
    Q_EMIT changed();
    try {
        const QDateTime start = startDate(m_range);
        const QDateTime end = QDateTime::currentDateTime();
        const QList<AdsPlatform> platforms = liveAdsPlatforms();

        std::vector<QCoro::Task<QList<AdsAccountStatsResult>>> statsReads;
        for (AdsPlatform platform : platforms)
            statsReads.push_back(orEmpty(m_service->getAdsStats(this, platform, start, end)));
        QList<QList<AdsAccountStatsResult>> stats;
        for (auto &read : statsReads) {
            QList<AdsAccountStatsResult> accounts = co_await std::move(read);
            stats.append(accounts);
        }
        if (!self || session != m_session)
            co_return;

        std::vector<QCoro::Task<QList<AdsAccountDailyResult>>> dailyReads;
        for (AdsPlatform platform : platforms)
            dailyReads.push_back(orEmpty(m_service->getAdsDailyBreakdown(this, platform, start, end)));
        QList<QList<AdsAccountDailyResult>> daily;
        for (auto &read : dailyReads) {
            QList<AdsAccountDailyResult> accounts = co_await std::move(read);
            daily.append(accounts);
        }
        if (!self || session != m_session)
            co_return;
        if (epoch != m_rangeEpoch) {
            // Figures of a window no longer shown: the new window's pass replaces them.
            m_reloadAgain = true;
            co_return;
        }
        AdsFigures figures = AdsFigures::of(stats, daily);
        m_totalImpressions = figures.totalImpressions;
        m_totalClicks = figures.totalClicks;
        m_totalSpend = figures.totalSpend;
        m_rollups = std::move(figures.rollups);
        m_campaigns = std::move(figures.campaigns);
        m_daily = std::move(figures.daily);
        m_hasLoaded = true;
    } catch (const std::exception &e) {
        if (!self || session != m_session)
            co_return;
        qDebug().noquote() << QStringLiteral("[AdsVM] load failed: ") + failureMessage(e);
        m_error = loadErrorText;
    }
}

void AdsViewModel::setRange(AdsTimeRange range)
{
    if (range == m_range)
        return;
    m_range = range;
    ++m_rangeEpoch;
    m_adSets.clear();
    m_ads.clear();
    runDetached(load(true), this, kTag);
}

QCoro::Task<void> AdsViewModel::loadAdSetsFor(AdsPlatform platform, QString campaignId)
{
    const QString key = adSetKey(platform, campaignId);
    if (m_loadingAdSets.contains(key) || m_adSets.contains(key))
        co_return;
    QPointer<AdsViewModel> self(this);
    const int session = m_session;
    const int epoch = m_rangeEpoch;
    m_loadingAdSets.insert(key);
    Q_EMIT changed();
    AdSetsResult result;
    try {
        auto read = m_service->listAdSetsForCampaign(this, platform, campaignId, startDate(m_range),
                                                     QDateTime::currentDateTime());
        const QList<AdSetsForAccount> accounts = co_await std::move(read);
        for (const AdSetsForAccount &account : accounts)
            result.adSets.append(account.adSets);
        result.errors = errorLines(accounts);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AdsVM] loadAdSetsFor ") + key + QStringLiteral(" failed: ") +
                                  failureMessage(e);
        result = AdSetsResult{{}, {adSetsErrorText}};
    }
    if (!self || session != m_session)
        co_return;
    if (epoch == m_rangeEpoch)
        m_adSets.insert(key, result);
    m_loadingAdSets.remove(key);
    Q_EMIT changed();
}

QCoro::Task<void> AdsViewModel::loadAdsFor(AdsPlatform platform, QString adSetId, QString campaignId)
{
    const QString key = adSetKey(platform, adSetId);
    if (m_loadingAds.contains(key) || m_ads.contains(key))
        co_return;
    QPointer<AdsViewModel> self(this);
    const int session = m_session;
    const int epoch = m_rangeEpoch;
    m_loadingAds.insert(key);
    Q_EMIT changed();
    AdsResult result;
    try {
        auto read = m_service->listAdsForAudience(this, platform, adSetId, campaignId, startDate(m_range),
                                                  QDateTime::currentDateTime());
        const QList<AdsForAccount> accounts = co_await std::move(read);
        for (const AdsForAccount &account : accounts)
            result.ads.append(account.ads);
        result.errors = errorLines(accounts);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AdsVM] loadAdsFor ") + key + QStringLiteral(" failed: ") +
                                  failureMessage(e);
        result = AdsResult{{}, {adsErrorText}};
    }
    if (!self || session != m_session)
        co_return;
    if (epoch == m_rangeEpoch)
        m_ads.insert(key, result);
    m_loadingAds.remove(key);
    Q_EMIT changed();
}

QCoro::Task<AdsMutationResult> AdsViewModel::runChange(QString platform, QString campaignId, Change change)
{
    const QString key = actionKey(platform, campaignId);
    if (m_inFlight.contains(key))
        co_return AdsMutationResult{};
    QPointer<AdsViewModel> self(this);
    const int session = m_session;
    m_inFlight.insert(key);
    Q_EMIT changed();
    AdsMutationResult result;
    try {
        auto call = change(*m_service);
        result = co_await std::move(call);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AdsVM] change of ") + key + QStringLiteral(" failed: ") +
                                  failureMessage(e);
        result = AdsMutationResult{};
    }
    if (!self || session != m_session)
        co_return result;
    if (result.ok) {
        auto reload = load(true);
        co_await std::move(reload);
        if (!self || session != m_session)
            co_return result;
    }
    m_inFlight.remove(key);
    Q_EMIT changed();
    co_return result;
}

QCoro::Task<AdsMutationResult> AdsViewModel::setCampaignActive(QString platform, QString adAccountId,
                                                               QString campaignId, bool active)
{
    if (adAccountId.isEmpty())
        co_return AdsMutationResult{};
    auto run = runChange(platform, campaignId, [=](AnalyticsService &service) {
        return service.setCampaignStatus(platform, adAccountId, campaignId, active);
    });
    const AdsMutationResult result = co_await std::move(run);
    co_return result;
}

QCoro::Task<AdsMutationResult> AdsViewModel::setCampaignBudget(QString platform, QString adAccountId,
                                                               QString campaignId, double amount, QString type,
                                                               std::optional<QString> currency)
{
    if (adAccountId.isEmpty() || !(amount > 0))
        co_return AdsMutationResult{};
    auto run = runChange(platform, campaignId, [=](AnalyticsService &service) {
        return service.setCampaignBudget(platform, adAccountId, campaignId, amount, type, currency);
    });
    const AdsMutationResult result = co_await std::move(run);
    co_return result;
}

QCoro::Task<AdsMutationResult> AdsViewModel::setCampaignSchedule(QString platform, QString adAccountId,
                                                                 QString campaignId, std::optional<QDateTime> startDate,
                                                                 std::optional<QDateTime> endDate)
{
    if (adAccountId.isEmpty() || (!startDate && !endDate))
        co_return AdsMutationResult{};
    auto run = runChange(platform, campaignId, [=](AnalyticsService &service) {
        return service.setCampaignSchedule(platform, adAccountId, campaignId, startDate, endDate);
    });
    const AdsMutationResult result = co_await std::move(run);
    co_return result;
}

QCoro::Task<AdsMutationResult> AdsViewModel::setDayparting(QString platform, QString adAccountId, QString campaignId,
                                                           QList<DaypartingWindow> windows)
{
    if (adAccountId.isEmpty() || windows.isEmpty())
        co_return AdsMutationResult{};
    auto run = runChange(platform, campaignId, [=](AnalyticsService &service) {
        return service.setDayparting(platform, adAccountId, campaignId, windows);
    });
    const AdsMutationResult result = co_await std::move(run);
    co_return result;
}

QCoro::Task<AdsMutationResult> AdsViewModel::deleteCampaign(QString platform, QString adAccountId, QString campaignId)
{
    if (adAccountId.isEmpty())
        co_return AdsMutationResult{};
    auto run = runChange(platform, campaignId, [=](AnalyticsService &service) {
        return service.deleteCampaign(platform, adAccountId, campaignId);
    });
    const AdsMutationResult result = co_await std::move(run);
    co_return result;
}

void AdsViewModel::reset()
{
    ++m_session;
    ++m_rangeEpoch;
    m_range = defaultAdsTimeRange;
    m_isLoading = false;
    m_hasLoaded = false;
    m_isRefreshing = false;
    m_reloadAgain = false;
    m_error.reset();
    m_totalImpressions = 0;
    m_totalClicks = 0;
    m_totalSpend = 0;
    m_campaigns.clear();
    m_daily.clear();
    m_rollups.clear();
    m_adSets.clear();
    m_loadingAdSets.clear();
    m_ads.clear();
    m_loadingAds.clear();
    m_inFlight.clear();
    Q_EMIT changed();
    // Releases whoever waits on a load of the session that ended.
    Q_EMIT loadFinished();
}

} // namespace solmek
