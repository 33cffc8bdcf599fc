#pragma once

#include "models/analytics/account_analytics_record.h"
#include "models/analytics/platform_metric_data.h"
#include "models/analytics/social_media_summary.h"
#include "services/records/analytics_service.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

class DioClient;

// The range selector's values, in the order the selector shows them.
enum class TimeRange { day, week, month, quarter, year };

// The label and span of each range; a range ends now and starts its length before.
struct TimeRangeLabel {
    static const QList<TimeRange> &all();
    // "1D", "1W", "1M", "3M", "1Y".
    static QString label(TimeRange range);
    // 1, 7, 30, 90 or 365 days, in seconds.
    static qint64 seconds(TimeRange range);
    static QDateTime startDate(TimeRange range, const QDateTime &now);
};

// What the snapshots of one range condense to.
struct SocialAnalytics {
    SocialMediaSummary summary;
    QList<PlatformMetricData> platforms; // most followers first
};

// The model behind the social analytics page: for the selected range it reads the snapshots of
// every connected account and the active accounts' names, and condenses them into one entry
// per account and a summary over all of them. Loads overlap when the range moves during one;
// only the newest applies its answer and clears the loading flag. Its reads die with it, and
// once disposed it never notifies again.
class AnalyticsViewModel : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit AnalyticsViewModel(DioClient &client, QObject *parent = nullptr);
    ~AnalyticsViewModel() override;

    static inline const QString errorText = QStringLiteral("Failed to load social analytics");

    TimeRange timeRange() const { return m_timeRange; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<SocialMediaSummary> &summary() const { return m_summary; }
    const QList<PlatformMetricData> &platforms() const { return m_platforms; }
    const QHash<QString, QString> &accountNames() const { return m_accountNames; }
    bool socialLoaded() const { return m_socialLoaded; }

    // Starts a load unless the current range is loaded; does not wait for it.
    void loadTabIfNeeded();
    // The same range again changes nothing; another one is stored, notified and loaded.
    void setTimeRange(TimeRange range);
    // Loads the current range again; ends when that load has.
    QCoro::Task<void> refresh();
    // From here on nothing is applied or notified (the page is closing).
    void dispose();

    // Test-only: the clock the ranges are measured from.
    void setClockForTesting(Clock clock) { m_clock = std::move(clock); }

    // The condensing of one load's snapshots, `now` standing in for capture times that do not
    // parse. Throws JsonRecordError for an engagement rate that is no number.
    static SocialAnalytics processSocialData(const QList<AccountAnalyticsRecord> &records,
                                             const QHash<QString, QString> &accountNames, const QDateTime &now);
    // The known name of the account, else the handle ending its profile address, else its id.
    static QString resolveAccountName(const AccountAnalyticsRecord &record,
                                      const QHash<QString, QString> &accountNames);

Q_SIGNALS:
    // Any state moved.
    void changed();
    // A load replaced the summary and the accounts (sent before its changed()).
    void figuresChanged();

private:
    QCoro::Task<void> fetchSocialData();
    void notify();

    AnalyticsService m_service;
    Clock m_clock;
    TimeRange m_timeRange = TimeRange::month;
    bool m_loading = false;
    std::optional<QString> m_error;
    std::optional<SocialMediaSummary> m_summary;
    QList<PlatformMetricData> m_platforms;
    QHash<QString, QString> m_accountNames;
    bool m_socialLoaded = false;
    bool m_disposed = false;
    quint64 m_generation = 0;
};

} // namespace solmek
