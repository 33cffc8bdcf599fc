/*
 * Reads analytics, ad and account data from the server and sends campaign changes, all through one
 * HTTP client that is the service's only state here. Reads build a request tied to an owner, await
 * it and parse the envelope; most pass failures on, while the connected-accounts and
 * messaging-summary reads log them and return a result without data. Changes check their ids
 * first, build an ordered JSON body or a query, and go through one shared sender that turns an
 * exception into a result with advice. Dates leave as local calendar days throughout.
 */
#include "services/records/analytics_service.h"

#include "models/analytics/ads_json.h"
#include "models/json_record_error.h"
#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/record_requests.h"
#include "services/records/ads_mutation_error_translator.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace solmek {

namespace {

// The time of day is dropped after the shift to local time, so the day can differ from the one
// stored: 23:30 UTC on 1 March becomes "2024-03-02" for a user two hours ahead of UTC in 2024.
QString dayText(const QDateTime &time) { return time.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")); }

// Serialises here and names the content type itself, because the client receives plain bytes
// rather than a JSON value.
DioBody jsonBody(const OrderedJson &json)
{
    return DioBody::bytes(json.toByteArray(), QStringLiteral("application/json"));
}

// A read sent as POST: the platform travels in the query and the two days in the body. It is still
// built as a read, so the request is tied to `owner` like the GET ones.
DioRequestOptions reportRequest(const QObject *owner, const QString &path, AdsPlatform platform,
                                const QDateTime &startDate, const QDateTime &endDate)
{
    DioRequestOptions options = RecordRequests::read(owner, path, QStringLiteral("POST"));
    options.queryParameters = {{QStringLiteral("platform"), toWire(platform)}};
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("startDate"), dayText(startDate));
    body.insert(QStringLiteral("endDate"), dayText(endDate));
    options.body = jsonBody(body);
    return options;
}

// One record per ad account under "data" of a {"success": true} envelope; anything but that
// envelope is no account at all. A "data" that is not a list raises, and so do object-only
// lists holding something else (`objectsOnly`); the others skip what is not an object.
template <typename T>
QList<T> accountsOf(const DioResponse &response, AdsPlatform platform, bool objectsOnly)
{
    QList<T> out;
    const QJsonObject body = response.data.toObject();
    // Strict comparison with the JSON value true: "true" as text or the number 1 counts as no
    // success, and the result is an empty list rather than an exception.
    if (!response.data.isObject() || body.value(QLatin1String("success")) != QJsonValue(true))
        return out;
    const QJsonValue data = body.value(QLatin1String("data"));
    // A successful answer without "data" means no accounts; only a value of another type is
    // treated as malformed.
    if (data.isNull() || data.isUndefined())
        return out;
    if (!data.isArray())
        throw JsonRecordError(QStringLiteral("ads answer: \"data\" is not a list"));
    // The platform's wire name is handed to every record's fromJson next to the account object, so
    // parsing has the platform that was asked for at hand.
    const QString asked = toWire(platform);
    for (const QJsonValue &element : data.toArray()) {
        if (!element.isObject()) {
            if (objectsOnly)
                throw JsonRecordError(QStringLiteral("ads answer: an account is not an object"));
            // Skipping drops just this entry; the accounts before and after it are still returned.
            continue;
        }
        out.append(T::fromJson(element.toObject(), asked));
    }
    return out;
}

// Shared fetch-and-parse step of the four ad reads. It catches nothing, so a failed request and a
// JsonRecordError from accountsOf both reach whoever awaits the public method. The client is taken
// by reference and must stay alive until the task is done.
template <typename T>
QCoro::Task<QList<T>> readAccounts(DioClient &client, DioRequestOptions options, AdsPlatform platform, bool objectsOnly)
{
    auto request = client.fetch(std::move(options));
    const DioResponse response = co_await std::move(request);
    QList<T> accounts = accountsOf<T>(response, platform, objectsOnly);
    co_return accounts;
}

// The two ids follow different rules. The one named by `idKey` goes out even when its value is
// empty, while `campaignId` is left out when empty. With idKey "adSetId", id "7" and no campaign,
// the query is platform, adSetId=7, startDate, endDate.
DioFields windowQuery(AdsPlatform platform, const QString &idKey, const QString &id, const QString &campaignId,
                      const QDateTime &startDate, const QDateTime &endDate)
{
    DioFields query = {{QStringLiteral("platform"), toWire(platform)}};
    if (!idKey.isEmpty())
        query.append({idKey, id});
    if (!campaignId.isEmpty())
        query.append({QStringLiteral("campaignId"), campaignId});
    query.append({QStringLiteral("startDate"), dayText(startDate)});
    query.append({QStringLiteral("endDate"), dayText(endDate)});
    return query;
}

// The members shared by every change that has a body; the caller then adds the one that says what
// changes, such as "status" or "budget".
OrderedJson changeBody(const QString &platform, const QString &adAccountId)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("platform"), platform);
    body.insert(QStringLiteral("adAccountId"), adAccountId);
    return body;
}

// None when the id gives no path segment. Callers must test for that before dereferencing, and
// they then return without sending a request.
std::optional<QString> campaignPath(const QString &campaignId)
{
    const std::optional<QString> segment = entityIdPathSegment(campaignId);
    if (!segment)
        return std::nullopt;
    return QStringLiteral("/ads-management/campaigns/") + *segment;
}

// Sends a campaign change: ok exactly when the answer's "success" is true. A failure is logged
// with the operation's name and answered with the advice it has, if any.
QCoro::Task<AdsMutationResult> sendChange(DioClient &client, DioRequestOptions options, QString operation,
                                          QString platform)
{
    AdsMutationResult result;
    try {
        auto request = client.fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        // An answer that arrives but lacks "success": true is not an exception, so it ends with ok
        // false and no advice looked up; the reason is filled in only by the catch branch.
        result.ok =
            response.data.isObject() && response.data.toObject().value(QLatin1String("success")) == QJsonValue(true);
    } catch (const std::exception &e) {
        // The log takes the exception's own text, whereas the advice below may be chosen from the
        // message in the server's answer.
        qDebug().noquote() << QStringLiteral("[AnalyticsService] ") + operation + QStringLiteral(" error: ") +
                                  QString::fromUtf8(e.what());
        result.ok = false;
        // The platform must be passed as the caller's exact wire word, since the advice table
        // compares it literally.
        result.reason = translateAdsMutationError(e, platform);
    }
    co_return result;
}

// A value as the accounts list means it: text as it is, a number or truth value written out,
// anything else (absent included) empty.
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Builds the platform list and the id-to-name map in one pass over the accounts. Any malformed
// shape throws, so the caller gets either a complete result or none of it.
SocialAccountsResult connectedAccountsOf(const QJsonObject &body)
{
    SocialAccountsResult result;
    const QJsonValue data = body.value(QLatin1String("data"));
    // The list under "data"."accounts"; an older answer sends the list as "data" itself.
    QJsonArray accounts;
    // The array form has to be told apart from the object form before looking for "accounts". An
    // object without that key, or with something else under it, yields an empty list and no
    // exception; a missing or null "data" does the same.
    if (data.isArray())
        accounts = data.toArray();
    else if (data.isObject())
        accounts = data.toObject().value(QLatin1String("accounts")).toArray();
    else if (!data.isNull() && !data.isUndefined())
        throw JsonRecordError(QStringLiteral("accounts answer: \"data\" is neither an object nor a list"));
    for (const QJsonValue &value : std::as_const(accounts)) {
        // One bad entry rejects the whole answer, unlike the ad lists that can skip such entries.
        if (!value.isObject())
            throw JsonRecordError(QStringLiteral("accounts answer: an account is not an object"));
        const QJsonObject account = value.toObject();
        // Case is ignored by upper-casing first, so "active" passes. A missing status becomes
        // empty text and the account is skipped.
        if (textOf(account.value(QLatin1String("accountStatus"))).toUpper() != u"ACTIVE")
            continue;
        // Lower-casing comes before the duplicate test, so "Facebook" and "FACEBOOK" end up as one
        // "facebook", at the place where it first appeared.
        const QString platform = textOf(account.value(QLatin1String("platform"))).toLower();
        if (!platform.isEmpty() && !result.platforms.contains(platform))
            result.platforms.append(platform);
        // A name is recorded only when both texts are there. An active account lacking either has
        // still added its platform above.
        const QString userId = textOf(account.value(QLatin1String("platformUserId")));
        const QString name = textOf(account.value(QLatin1String("displayName")));
        if (!userId.isEmpty() && !name.isEmpty())
            result.accountNames.insert(userId, name);
    }
    return result;
}

} // namespace

// Falls back to the process-wide client. Either constructor stores only a pointer, so a client
// passed in must outlive the service and its running tasks.
AnalyticsService::AnalyticsService() : m_client(&DioClient::instance()) {}

AnalyticsService::AnalyticsService(DioClient &client) : m_client(&client) {}

// Never lets a std::exception out: request and parse failures are logged and become the empty
// result, so a caller can't tell from an exception that the read failed.
QCoro::Task<SocialAccountsResult> AnalyticsService::getConnectedAccounts(const QObject *owner)
{
    SocialAccountsResult result;
    try {
        DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/user/social-media-accounts"));
        options.queryParameters = {{QStringLiteral("category"), QStringLiteral("SOCIAL")}};
        auto request = m_client->fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        if (!response.data.isObject())
            co_return result;
        const QJsonObject body = response.data.toObject();
        // This endpoint reports success as the text "status": "success", not as the boolean the ad
        // endpoints use. Any other status returns the untouched default result without a log line.
        if (body.value(QLatin1String("status")) != QJsonValue(QStringLiteral("success")))
            co_return result;
        result = connectedAccountsOf(body);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AnalyticsService] getConnectedAccounts error: ") + failureMessage(e);
        result = SocialAccountsResult::empty();
    }
    co_return result;
}

// Reuses the full accounts read, so it sends the same request and inherits its failure handling.
// The set loses the order the platforms arrived in.
QCoro::Task<QSet<QString>> AnalyticsService::getConnectedPlatforms(const QObject *owner)
{
    auto reading = getConnectedAccounts(owner);
    const SocialAccountsResult accounts = co_await std::move(reading);
    QSet<QString> out(accounts.platforms.cbegin(), accounts.platforms.cend());
    co_return out;
}

// No catch here: HTTP failures and shape errors go to the caller, who must handle them. That also
// keeps a failed read distinct from a period without records.
QCoro::Task<QList<AccountAnalyticsRecord>> AnalyticsService::getAccountAnalytics(const QObject *owner,
                                                                                 QDateTime startDate, QDateTime endDate)
{
    DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/analytics"));
    options.queryParameters = {{QStringLiteral("analyticsType"), QStringLiteral("ACCOUNT")},
                               {QStringLiteral("startDate"), dayText(startDate)},
                               {QStringLiteral("endDate"), dayText(endDate)}};
    auto request = m_client->fetch(std::move(options));
    const DioResponse response = co_await std::move(request);
    QList<AccountAnalyticsRecord> records;
    // An empty body counts as no records, while a body of another type, such as a bare list,
    // throws just below.
    if (response.data.isNull() || response.data.isUndefined())
        co_return records;
    if (!response.data.isObject())
        throw JsonRecordError(QStringLiteral("analytics answer: the body is not an object"));
    constexpr const char *record = "analytics answer";
    for (const QJsonValue &element : ads_json::list(response.data.toObject(), QStringLiteral("data"), record))
        records.append(AccountAnalyticsRecord::fromJson(ads_json::objectElement(element, record)));
    co_return records;
}

// None stands both for an answer without a body and for a failure; only the failure leaves a log
// line.
QCoro::Task<std::optional<MessagingSummary>> AnalyticsService::getMessagingSummary(const QObject *owner)
{
    std::optional<MessagingSummary> summary;
    try {
        auto request = m_client->fetch(RecordRequests::read(owner, QStringLiteral("/broadcast/messaging-summary")));
        const DioResponse response = co_await std::move(request);
        if (!response.data.isNull() && !response.data.isUndefined()) {
            // Thrown to be caught a few lines down, so a malformed body takes the same path as a
            // failed request: logged, then none.
            if (!response.data.isObject())
                throw JsonRecordError(QStringLiteral("messaging summary: the body is not an object"));
            summary = MessagingSummary::fromJson(response.data.toObject());
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AnalyticsService] getMessagingSummary error: ") + failureMessage(e);
        summary.reset();
    }
    co_return summary;
}

// Asks for strict parsing with the final `true`: a single entry of "data" that is no object fails
// the whole read instead of giving statistics with an account silently left out.
QCoro::Task<QList<AdsAccountStatsResult>> AnalyticsService::getAdsStats(const QObject *owner, AdsPlatform platform,
                                                                        QDateTime startDate, QDateTime endDate)
{
    auto reading = readAccounts<AdsAccountStatsResult>(
        *m_client, reportRequest(owner, QStringLiteral("/ads-analytics/stats"), platform, startDate, endDate), platform,
        true);
    QList<AdsAccountStatsResult> accounts = co_await std::move(reading);
    co_return accounts;
}

// Same request shape and strict parsing as the totals read, but against the daily path and with a
// record type of its own.
QCoro::Task<QList<AdsAccountDailyResult>> AnalyticsService::getAdsDailyBreakdown(const QObject *owner,
                                                                                 AdsPlatform platform,
                                                                                 QDateTime startDate, QDateTime endDate)
{
    auto reading = readAccounts<AdsAccountDailyResult>(
        *m_client, reportRequest(owner, QStringLiteral("/ads-analytics/daily"), platform, startDate, endDate), platform,
        true);
    QList<AdsAccountDailyResult> accounts = co_await std::move(reading);
    co_return accounts;
}

// A lenient read: entries that are no objects are skipped, as the final `false` asks. Failed
// requests and a "data" that is no list still throw.
QCoro::Task<QList<AdSetsForAccount>> AnalyticsService::listAdSetsForCampaign(const QObject *owner, AdsPlatform platform,
                                                                             QString campaignId, QDateTime startDate,
                                                                             QDateTime endDate)
{
    DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/ads-management/adsets"));
    // The campaign id always goes out, empty or not.
    options.queryParameters =
        windowQuery(platform, QStringLiteral("campaignId"), campaignId, QString(), startDate, endDate);
    auto reading = readAccounts<AdSetsForAccount>(*m_client, std::move(options), platform, false);
    QList<AdSetsForAccount> accounts = co_await std::move(reading);
    co_return accounts;
}

// Here the ad set id fills the always-sent slot, and the campaign id only narrows the query when
// it isn't empty. Parsing is lenient, as for the ad sets.
QCoro::Task<QList<AdsForAccount>> AnalyticsService::listAdsForAudience(const QObject *owner, AdsPlatform platform,
                                                                       QString adSetId, QString campaignId,
                                                                       QDateTime startDate, QDateTime endDate)
{
    DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/ads-management/ads"));
    options.queryParameters = windowQuery(platform, QStringLiteral("adSetId"), adSetId, campaignId, startDate, endDate);
    auto reading = readAccounts<AdsForAccount>(*m_client, std::move(options), platform, false);
    QList<AdsForAccount> accounts = co_await std::move(reading);
    co_return accounts;
}

// Switches a campaign on or off. For "meta", account "1" and active false the body is
// {"platform":"meta","adAccountId":"1","status":"PAUSED"}. Unlike the reads, the request takes no
// owner.
QCoro::Task<AdsMutationResult> AnalyticsService::setCampaignStatus(QString platform, QString adAccountId,
                                                                   QString campaignId, bool active)
{
    // The id is checked before anything is built; an unusable one returns a default result without
    // a request, a log line or advice.
    const std::optional<QString> path = campaignPath(campaignId);
    if (!path)
        co_return AdsMutationResult{};
    OrderedJson body = changeBody(platform, adAccountId);
    body.insert(QStringLiteral("status"), active ? QStringLiteral("ACTIVE") : QStringLiteral("PAUSED"));
    auto sending = sendChange(*m_client, RecordRequests::write(QStringLiteral("PUT"), *path, jsonBody(body)),
                              QStringLiteral("setCampaignStatus"), platform);
    const AdsMutationResult result = co_await std::move(sending);
    co_return result;
}

// Sends the amount exactly as given, with no rounding or range check, nested under "budget" next
// to the upper-cased type.
QCoro::Task<AdsMutationResult> AnalyticsService::setCampaignBudget(QString platform, QString adAccountId,
                                                                   QString campaignId, double amount, QString type,
                                                                   std::optional<QString> currency)
{
    const std::optional<QString> path = campaignPath(campaignId);
    if (!path)
        co_return AdsMutationResult{};
    OrderedJson budget = OrderedJson::object();
    budget.insert(QStringLiteral("amount"), amount);
    budget.insert(QStringLiteral("type"), type.toUpper());
    // The currency is optional and filtered by length alone: "eur" goes out as "EUR", while
    // "euro", an empty text or none leaves the key out and the rest of the budget is still sent.
    if (currency && currency->size() == 3)
        budget.insert(QStringLiteral("currency"), currency->toUpper());
    OrderedJson body = changeBody(platform, adAccountId);
    body.insert(QStringLiteral("budget"), budget);
    auto sending = sendChange(*m_client, RecordRequests::write(QStringLiteral("PUT"), *path, jsonBody(body)),
                              QStringLiteral("setCampaignBudget"), platform);
    const AdsMutationResult result = co_await std::move(sending);
    co_return result;
}

// Either end of the schedule can be changed alone. Giving only an end of 31 May 2024 sends
// {"endDate":"2024-05-31"} under "schedule", with no mention of the start.
QCoro::Task<AdsMutationResult> AnalyticsService::setCampaignSchedule(QString platform, QString adAccountId,
                                                                     QString campaignId,
                                                                     std::optional<QDateTime> startDate,
                                                                     std::optional<QDateTime> endDate)
{
    const std::optional<QString> path = campaignPath(campaignId);
    // With neither date there would be nothing to change, so an empty schedule object is never
    // sent.
    if (!path || (!startDate && !endDate))
        co_return AdsMutationResult{};
    OrderedJson schedule = OrderedJson::object();
    if (startDate)
        schedule.insert(QStringLiteral("startDate"), dayText(*startDate));
    if (endDate)
        schedule.insert(QStringLiteral("endDate"), dayText(*endDate));
    OrderedJson body = changeBody(platform, adAccountId);
    body.insert(QStringLiteral("schedule"), schedule);
    auto sending = sendChange(*m_client, RecordRequests::write(QStringLiteral("PUT"), *path, jsonBody(body)),
                              QStringLiteral("setCampaignSchedule"), platform);
    const AdsMutationResult result = co_await std::move(sending);
    co_return result;
}

// Replaces nothing when `windows` is empty: that call returns before any request, so it can't be
// used to clear existing windows.
QCoro::Task<AdsMutationResult> AnalyticsService::setDayparting(QString platform, QString adAccountId,
                                                               QString audienceId, QList<DaypartingWindow> windows)
{
    // The id is an audience's, so it is checked directly instead of through campaignPath, which
    // would put it under the campaigns path.
    const std::optional<QString> segment = entityIdPathSegment(audienceId);
    if (!segment || windows.isEmpty())
        co_return AdsMutationResult{};
    OrderedJson list = OrderedJson::array();
    for (const DaypartingWindow &window : windows) {
        // Sorted on a copy, because the window is const here. Days {5, 1, 3} go out as [1, 3, 5];
        // a repeated day stays repeated, and the windows themselves keep the caller's order.
        QList<int> days = window.days;
        std::sort(days.begin(), days.end());
        OrderedJson dayList = OrderedJson::array();
        for (int day : days)
            dayList.append(day);
        OrderedJson item = OrderedJson::object();
        item.insert(QStringLiteral("days"), dayList);
        item.insert(QStringLiteral("startMinute"), window.startMinute);
        item.insert(QStringLiteral("endMinute"), window.endMinute);
        list.append(item);
    }
    OrderedJson dayparting = OrderedJson::object();
    // A fixed word rather than a zone name; the start and end minutes are sent unconverted beside
    // it.
    dayparting.insert(QStringLiteral("timezone"), QStringLiteral("USER"));
    dayparting.insert(QStringLiteral("windows"), list);
    OrderedJson body = changeBody(platform, adAccountId);
    body.insert(QStringLiteral("dayparting"), dayparting);
    const QString path = QStringLiteral("/ads-management/audiences/") + *segment + QStringLiteral("/dayparting");
    auto sending = sendChange(*m_client, RecordRequests::write(QStringLiteral("PUT"), path, jsonBody(body)),
                              QStringLiteral("setDayparting"), platform);
    const AdsMutationResult result = co_await std::move(sending);
    co_return result;
}

// Goes through the same sender as the other changes, so a failure comes back as a result with
// possible advice and not as an exception.
QCoro::Task<AdsMutationResult> AnalyticsService::deleteCampaign(QString platform, QString adAccountId,
                                                                QString campaignId)
{
    const std::optional<QString> path = campaignPath(campaignId);
    if (!path)
        co_return AdsMutationResult{};
    DioRequestOptions options = RecordRequests::write(QStringLiteral("DELETE"), *path);
    // The delete carries no body, so the platform and ad account that other changes put in theirs
    // travel in the query.
    options.queryParameters = {{QStringLiteral("platform"), platform}, {QStringLiteral("adAccountId"), adAccountId}};
    auto sending = sendChange(*m_client, std::move(options), QStringLiteral("deleteCampaign"), platform);
    const AdsMutationResult result = co_await std::move(sending);
    co_return result;
}

} // namespace solmek
