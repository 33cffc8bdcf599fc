/*
 * Loads account snapshots and account names for the selected range and folds them into per-account
 * entries and one summary. Range changes, first visits and refreshes all end in fetchSocialData(),
 * which keeps its results in locals while it waits and moves them to the members once the load
 * proves to be the newest. processSocialData() does the arithmetic without touching the model, and
 * resolveAccountName() picks the names it shows. m_generation and m_disposed decide whether an
 * answer still counts, m_socialLoaded whether a new load is needed.
 */
#include "view_models/analytics_view_model.h"

#include "models/chat_record_json.h"
#include "services/http/dio_exception.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace solmek {

namespace {

struct Range {
    TimeRange range;
    const char *label;
    qint64 days;
};

// The order matters: rangeOf() falls back to index 2, the month, which is also the model's initial
// range.
constexpr Range kRanges[] = {{TimeRange::day, "1D", 1},
                             {TimeRange::week, "1W", 7},
                             {TimeRange::month, "1M", 30},
                             {TimeRange::quarter, "3M", 90},
                             {TimeRange::year, "1Y", 365}};

const Range &rangeOf(TimeRange range)
{
    for (const Range &r : kRanges)
        if (r.range == range)
            return r;
    return kRanges[2];
}

bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString describe(std::exception_ptr error)
{
    // The pointer must hold an exception, since rethrowing a null one is undefined; the caller
    // tests it first.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return failureMessage(e);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

const QList<TimeRange> &TimeRangeLabel::all()
{
    static const QList<TimeRange> ranges{TimeRange::day, TimeRange::week, TimeRange::month, TimeRange::quarter,
                                         TimeRange::year};
    return ranges;
}

QString TimeRangeLabel::label(TimeRange range) { return QString::fromLatin1(rangeOf(range).label); }

qint64 TimeRangeLabel::seconds(TimeRange range) { return rangeOf(range).days * 86'400; }

QDateTime TimeRangeLabel::startDate(TimeRange range, const QDateTime &now)
{
    // Counts elapsed seconds, not calendar days: a week goes back 7 * 86,400 = 604,800 seconds, so
    // across a daylight saving change the local clock time can differ by an hour.
    return now.toLocalTime().addSecs(-seconds(range));
}

AnalyticsViewModel::AnalyticsViewModel(DioClient &client, QObject *parent)
    : QObject(parent), m_service(client), m_clock([] { return QDateTime::currentDateTime(); })
{
}

AnalyticsViewModel::~AnalyticsViewModel() { m_disposed = true; }

void AnalyticsViewModel::dispose() { m_disposed = true; }

void AnalyticsViewModel::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

void AnalyticsViewModel::loadTabIfNeeded()
{
    // The flag is set by a successful load alone, so after a failure the next call tries again. A
    // load under way does not stop this one; the newer generation overtakes it.
    if (m_socialLoaded || m_disposed)
        return;
    runDetached(fetchSocialData(), this, QStringLiteral("AnalyticsVM"));
}

void AnalyticsViewModel::setTimeRange(TimeRange range)
{
    if (range == m_timeRange || m_disposed)
        return;
    m_timeRange = range;
    // Must be cleared before loadTabIfNeeded(), which would otherwise return at once and leave the
    // old range's figures under the new range.
    m_socialLoaded = false;
    notify();
    loadTabIfNeeded();
}

QCoro::Task<void> AnalyticsViewModel::refresh()
{
    // Goes straight to fetchSocialData(), so a range that is already loaded is read again. The
    // present figures stay in place until the new ones arrive.
    m_socialLoaded = false;
    auto loading = fetchSocialData();
    co_await std::move(loading);
}

QCoro::Task<void> AnalyticsViewModel::fetchSocialData()
{
    if (m_disposed)
        co_return;
    // The model can be destroyed during either wait, so self is tested after each one before a
    // member is touched.
    QPointer<AnalyticsViewModel> self(this);
    // Marks this load as the newest. If load 1 is waiting when a range change starts load 2, load
    // 1 later finds 1 != 2 and leaves without clearing m_loading, which load 2 still needs.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    notify();

    const QDateTime now = m_clock();
    const QDateTime start = TimeRangeLabel::startDate(m_timeRange, now);
    // The failure is carried out of the handler so that success and failure pass the same
    // staleness test below; an old load's error must not cover a newer load's state.
    std::exception_ptr failure;
    SocialAnalytics processed;
    QHash<QString, QString> names;
    qsizetype recordCount = 0;
    try {
        // Both reads run at once; the accounts read never raises, so it is awaited first and
        // neither task is left behind when the snapshots fail.
        auto snapshots = m_service.getAccountAnalytics(this, start, now);
        auto accounts = m_service.getConnectedAccounts(this);
        const SocialAccountsResult accountsResult = co_await std::move(accounts);
        if (!self)
            co_return;
        const QList<AccountAnalyticsRecord> records = co_await std::move(snapshots);
        if (!self)
            co_return;
        names = accountsResult.accountNames;
        recordCount = records.size();
        processed = processSocialData(records, names, QDateTime::currentDateTime());
    } catch (...) {
        if (!self)
            co_return;
        failure = std::current_exception();
    }
    // A load overtaken by a newer one leaves everything to the newer.
    if (m_disposed || generation != m_generation) {
        qDebug().noquote() << QStringLiteral("[AnalyticsVM] Social: a stale answer dropped");
        co_return;
    }
    if (failure) {
        // The page gets the fixed text and the log the detail. Summary, accounts and names keep
        // their last loaded values, and m_socialLoaded stays false.
        m_error = errorText;
        qDebug().noquote() << QStringLiteral("[AnalyticsVM] Social error: ") + describe(failure);
    } else {
        m_accountNames = names;
        qDebug().noquote()
            << QStringLiteral("[AnalyticsVM] Social: %1 records, %2 account names").arg(recordCount).arg(names.size());
        m_summary = processed.summary;
        m_platforms = processed.platforms;
        m_socialLoaded = true;
        // Listeners are called here while m_loading is still true; the changed() that follows
        // reports the end of the load.
        Q_EMIT figuresChanged();
    }
    m_loading = false;
    notify();
}

QString AnalyticsViewModel::resolveAccountName(const AccountAnalyticsRecord &record,
                                               const QHash<QString, QString> &accountNames)
{
    // A known name wins as it stands, even an empty one.
    const auto known = accountNames.constFind(record.accountId);
    if (known != accountNames.cend())
        return *known;
    const QString url = record.profileUrl();
    if (url.isEmpty())
        return record.accountId;
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return record.accountId;
    // Skipping empty parts lets a trailing slash pass: the path "/in/jane/" gives "jane". A last
    // part made of digits, as in "/profile/12345", is a number rather than a handle, so the
    // account id is returned instead.
    const QStringList segments = parsed.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty() || allDigits(segments.last()))
        return record.accountId;
    return segments.last();
}

SocialAnalytics AnalyticsViewModel::processSocialData(const QList<AccountAnalyticsRecord> &records,
                                                      const QHash<QString, QString> &accountNames, const QDateTime &now)
{
    SocialAnalytics out;
    // No snapshots is a valid answer, not a failure: the load still counts as done, with a default
    // summary and no accounts.
    if (records.isEmpty())
        return out;

    // Groups by platform and account, in the order their first snapshot came.
    QHash<QString, qsizetype> groupIndex;
    // Holds pointers into records, so the list must stay unchanged until the function ends.
    QList<QList<const AccountAnalyticsRecord *>> groups;
    groupIndex.reserve(records.size());
    for (const AccountAnalyticsRecord &record : records) {
        const QString key = record.platform + u':' + record.accountId;
        auto found = groupIndex.constFind(key);
        if (found == groupIndex.cend()) {
            // Stores the position the new group is about to take, so the size is read before the
            // append. Each group gets its first record right after, which is why first() can be
            // called on it below.
            found = groupIndex.insert(key, groups.size());
            groups.append(QList<const AccountAnalyticsRecord *>());
        }
        groups[*found].append(&record);
    }

    double rateSum = 0;
    qint64 rateCount = 0;
    out.platforms.reserve(groups.size());
    for (QList<const AccountAnalyticsRecord *> &group : groups) {
        // Oldest first, so that in the loop below a later positive value overwrites an earlier
        // one. It also makes first() the earliest snapshot, whose profile address may supply the
        // name.
        std::stable_sort(group.begin(), group.end(),
                         [](const AccountAnalyticsRecord *a, const AccountAnalyticsRecord *b) {
                             return a->capturedAt < b->capturedAt;
                         });
        PlatformMetricData entry;
        entry.platform = group.first()->platform;
        entry.accountName = resolveAccountName(*group.first(), accountNames);
        double accountRateSum = 0;
        qint64 accountRateCount = 0;
        for (const AccountAnalyticsRecord *record : std::as_const(group)) {
            // Followers and posts are point-in-time: the latest positive one stands for the range.
            const qint64 followers = record->followers();
            // Zero counts as no reading: followers of 100, 0 and 120 give 120 and a history of two
            // points, without a drop to zero.
            if (followers > 0) {
                entry.followers = followers;
                const std::optional<QDateTime> at = chat_json::parseIsoDateTime(record->capturedAt);
                // Kept as parsed: the chart writes its dates in local time.
                entry.followerHistory.append({at ? *at : now, followers});
            }
            const qint64 posts = record->postsCount();
            if (posts > 0)
                entry.posts = posts;
            // Impressions are per snapshot: they add up.
            entry.impressions += record->impressions();
            // Missing and zero rates are left out of both sum and count: none, 0 and 3 average to
            // 3, not 1.
            const double rate = record->engagementRate().value_or(0);
            if (rate > 0) {
                accountRateSum += rate;
                ++accountRateCount;
            }
        }
        entry.engagementRate = accountRateCount > 0 ? accountRateSum / double(accountRateCount) : 0;
        // Sums and counts are passed on instead of the account's average. With rates 2 and 4 for
        // one account and 9 for another, the summary gets 15 / 3 = 5, where averaging 3 and 9
        // would give 6.
        rateSum += accountRateSum;
        rateCount += accountRateCount;
        out.platforms.append(std::move(entry));
    }
    // Accounts with equal followers keep the order in which their first snapshots came.
    std::stable_sort(
        out.platforms.begin(), out.platforms.end(),
        [](const PlatformMetricData &a, const PlatformMetricData &b) { return a.followers > b.followers; });

    for (const PlatformMetricData &entry : std::as_const(out.platforms)) {
        out.summary.totalFollowers += entry.followers;
        out.summary.totalPosts += entry.posts;
        out.summary.totalImpressions += entry.impressions;
    }
    // Each snapshot weighs the same, not each account.
    const double average = rateCount > 0 ? rateSum / double(rateCount) : 0;
    // Rounds to two decimals by way of text, so 3.14159 becomes 3.14. The rates of the single
    // accounts stay unrounded.
    out.summary.avgEngagementRate = QString::number(average, 'f', 2).toDouble();
    return out;
}

} // namespace solmek
