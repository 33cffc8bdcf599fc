/*
 * Serves invented advertising accounts over the fake backend's HTTP routes, holding them in
 * memory. installAdsRoutes seeds one state and its data handlers share it, so a status, budget or
 * deletion accepted by one request shows in later reads. Reads pick the accounts of the requested
 * platform, scale stored 30-day figures to the window asked for and build JSON from them. Changes
 * run findCampaign first, then changeRefused, and touch the state only when neither objects. Ad
 * sets and ads are not stored: they are derived from their campaign on request, and their ids
 * extend the campaign's id so that a handler can work back to it.
 */
#include "ads_routes.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Over a 30-day window.
struct Figures {
    // Counts are whole numbers for the full 30 days. Shorter or longer windows are produced by
    // metrics() through a scale factor, so these stored values are never rescaled in place.
    qint64 impressions;
    qint64 clicks;
    double spend;
    qint64 reach; // < 0: not reported
    // A negative value means not reported, as with reach, but the two come out differently:
    // metrics() sends reach as null and leaves the conversions key out altogether.
    qint64 conversions;
};

// Consulted by changeRefused alone, so a campaign with a failure set is still listed normally and
// fails only when a request tries to change or delete it.
enum class Failure { none, expiredToken, droppedConnection };

struct Campaign {
    QString id;
    QString name;
    QString status;
    QString objective;
    // Zero figures mean reported zeros, not missing ones; use -1 in reach or conversions for a
    // value the platform did not send.
    Figures figures{0, 0, 0, 0, 0};
    QString createdAt;
    Failure failure = Failure::none;
    bool rejected = false; // the platform refused it: a rejection on it, an ad set and an ad
    // Kept as the JSON object the client sent or the seed wrote, and returned unchanged. While it
    // is empty, campaignJson leaves the key out. The same holds for the schedule.
    QJsonObject budget;
    QJsonObject schedule;
};

// An account can be in one of two bad states. With an error set, reads return accountError in
// place of its data. When locked, its campaigns are still readable, but changeRefused turns down
// every change to them.
struct Account {
    QString platform;
    QString id;
    QString name;
    QString currency;
    QString error; // the account could not be read
    bool locked = false;
    QString lockReason;
    QList<Campaign> campaigns;
};

// Handlers compare and keep addresses of accounts inside this list for the length of a request, so
// the list itself must not gain or lose accounts while a request is handled.
struct AdsState {
    QList<Account> accounts;
};

// `createdMinutesAgo` before the devbackend started.
Campaign campaign(const char *id, const char *name, const char *status, const char *objective, Figures figures,
                  qint64 createdMinutesAgo)
{
    Campaign c;
    c.id = QString::fromUtf8(id);
    c.name = QString::fromUtf8(name);
    c.status = QString::fromLatin1(status);
    c.objective = QString::fromLatin1(objective);
    c.figures = figures;
    // Worked out once, when the seed runs, so the date stays fixed between requests. For example
    // 44805 minutes becomes -2688300 seconds, a little over 31 days back.
    c.createdAt = QDateTime::currentDateTimeUtc().addSecs(-60 * createdMinutesAgo).toString(Qt::ISODate);
    return c;
}

Account account(const char *platform, const char *id, const char *name, const char *currency)
{
    Account a;
    a.platform = QString::fromLatin1(platform);
    a.id = QString::fromLatin1(id);
    // Names are read as UTF-8 because they hold characters such as the ü in Zürich and long
    // dashes. The other fields are read as Latin-1 and must stay plain ASCII.
    a.name = QString::fromUtf8(name);
    a.currency = QString::fromLatin1(currency);
    return a;
}

// Builds the starting data afresh on each call. Campaign ids must not contain "-as", since the
// routes cut an ad set's id at that text to get its campaign back.
std::shared_ptr<AdsState> seed()
{
    auto state = std::make_shared<AdsState>();
    Account metaUs = account("meta", "act_1029384756", "Old Town Kitchen", "USD");
    metaUs.campaigns = {
        campaign("120210000000001", "Spring menu launch", "ACTIVE", "OUTCOME_TRAFFIC",
                 {184200, 3120, 1248.6, 96400, 142}, 44805),
        campaign("120210000000002", "Weekend brunch — Instagram", "ACTIVE", "OUTCOME_ENGAGEMENT",
                 {92800, 1740, 612.35, 51200, 64}, 66300),
        campaign("120210000000003", "Catering leads — Lookalike", "PAUSED", "OUTCOME_LEADS",
                 {40150, 402, 389.9, 22900, 31}, 130760),
        campaign("120210000000004", "Valentine's tasting menu", "META_PENDING_BILLING_INFO", "OUTCOME_SALES",
                 {0, 0, 0, 0, 0}, 18955),
        campaign("120210000000005", "Happy hour reminders", "META_CAMPAIGN_PAUSED", "OUTCOME_AWARENESS",
                 {12040, 96, 58.2, 9800, -1}, 162390),
        campaign("120210000000006", "New neighbours — 3 km radius", "META_ADSET_PAUSED", "OUTCOME_AWARENESS",
                 {26500, 188, 141.75, 20100, 9}, 183000),
        campaign("120210000000007", "Chef's table video", "META_IN_PROCESS", "OUTCOME_ENGAGEMENT", {0, 0, 0, -1, -1},
                 6015),
        campaign("120210000000008", "Gift cards for Mother's Day", "META_PREAPPROVED", "OUTCOME_SALES",
                 {0, 0, 0, -1, -1}, 8630),
        campaign("120210000000009", "Late-night menu", "META_WITH_ISSUES", "OUTCOME_TRAFFIC", {3180, 22, 17.4, 2900, 0},
                 31140),
        campaign("120210000000010", "Bottomless mimosas", "REJECTED", "OUTCOME_TRAFFIC", {0, 0, 0, 0, 0}, 27510),
        campaign("120210000000011", "Summer patio (draft)", "DRAFT", "OUTCOME_AWARENESS", {0, 0, 0, -1, -1}, 2740),
        campaign("120210000000012", "Spring sale", "ACTIVE", "OUTCOME_SALES", {61500, 2050, 500, 38400, 57}, 9870),
    };
    // These lines address campaigns by their position in the list above, counting from 0: 1 is the
    // weekend brunch, 8 the late-night menu and 9 the mimosas. Inserting or reordering entries
    // above moves the behaviour to another campaign unless the indexes follow.
    metaUs.campaigns[1].failure = Failure::expiredToken;
    metaUs.campaigns[8].rejected = true;
    metaUs.campaigns[9].rejected = true;
    metaUs.campaigns[0].budget = QJsonObject{{u"amount"_s, 45}, {u"type"_s, u"DAILY"_s}, {u"currency"_s, u"USD"_s}};

    Account metaIn = account("meta", "act_5647382910", "Old Town Kitchen India", "INR");
    // The lock blocks changes whatever the campaign's own status is; one campaign here is ACTIVE
    // and still cannot be edited.
    metaIn.locked = true;
    metaIn.lockReason = u"Meta disabled this ad account after a failed payment. Update the payment method in "
                        u"Business Manager → Billing to restore it."_s;
    metaIn.campaigns = {
        campaign("120219000000001", "Diwali thali festival", "ACTIVE", "OUTCOME_SALES",
                 {412000, 9650, 38650, 251000, 310}, 210630),
        campaign("120219000000002", "Lunch combos — Bengaluru", "PAUSED", "OUTCOME_TRAFFIC",
                 {158400, 2890, 12400.5, 98200, 77}, 266760),
    };

    Account googleCh = account("google", "123-456-7890", "Old Town Kitchen Zürich", "CHF");
    googleCh.campaigns = {
        campaign("gc-18800201", "Brand — Old Town Kitchen", "ACTIVE", "SEARCH", {22400, 2015, 986.4, -1, 188}, 292560),
        campaign("gc-18800202", "Lunch delivery — Search", "ACTIVE", "SEARCH", {30950, 1480, 1210.75, -1, 96}, 175860),
        campaign("gc-18800203", "Private dining — Display", "PAUSED", "DISPLAY", {98000, 310, 240.1, 71000, 6}, 135480),
        campaign("gc-18800204", "Raclette nights — YouTube", "IN_REVIEW", "VIDEO", {0, 0, 0, -1, -1}, 4260),
        campaign("gc-18800205", "Christmas set menu 2025", "ARCHIVED", "SEARCH", {0, 0, 0, -1, 0}, 151500),
        campaign("gc-18800206", "Old test campaign", "DELETED", "SEARCH", {0, 0, 0, -1, -1}, 516780),
        campaign("gc-18800207", "Performance Max — Takeaway", "SERVING_LIMITED", "PERFORMANCE_MAX",
                 {64200, 890, 702.3, -1, 41}, 79230),
        // The platform sent no name for it.
        campaign("gc-18800208", "", "PAUSED", "DISPLAY", {4100, 12, 18.5, -1, 0}, 99120),
    };
    // Position again: index 1 is the Search campaign for lunch delivery. Changing it gets a
    // dropped connection instead of an HTTP answer.
    googleCh.campaigns[1].failure = Failure::droppedConnection;
    googleCh.campaigns[0].budget = QJsonObject{{u"amount"_s, 30}, {u"type"_s, u"DAILY"_s}, {u"currency"_s, u"CHF"_s}};

    Account googleEvents = account("google", "987-654-3210", "Old Town Events", "CHF");
    // No campaigns are given to an account with an error: stats() and daily() return before
    // reading them, and findCampaign then has nothing to match there.
    googleEvents.error =
        u"Google Ads refused the request for this account: CUSTOMER_NOT_ENABLED (the account is suspended)."_s;

    Account linkedInNz = account("linkedin", "508772134", "Old Town Kitchen NZ", "NZD");
    linkedInNz.campaigns = {
        campaign("urn:li:sponsoredCampaign:311200401", "Corporate catering — Auckland", "ACTIVE", "LEAD_GENERATION",
                 {48200, 610, 2310.4, 30100, 38}, 84480),
        campaign("urn:li:sponsoredCampaign:311200402", "Hiring line cooks", "LINKEDIN_COMPLETED", "JOB_APPLICANTS",
                 {12800, 240, 905.0, 9100, 19}, 235620),
        campaign("urn:li:sponsoredCampaign:311200403", "Conference lunch boxes", "LINKEDIN_CANCELED", "WEBSITE_VISITS",
                 {1900, 12, 64.8, 1500, 0}, 180840),
        campaign("urn:li:sponsoredCampaign:311200404", "Old brand awareness", "LINKEDIN_PENDING_DELETION",
                 "BRAND_AWARENESS", {0, 0, 0, -1, -1}, 484620),
        campaign("urn:li:sponsoredCampaign:311200405", "Team offsites — Wellington", "DRAFT", "LEAD_GENERATION",
                 {0, 0, 0, -1, -1}, 2100),
        campaign("urn:li:sponsoredCampaign:311200406", "Office breakfast trial", "PAUSED", "WEBSITE_VISITS",
                 {8400, 71, 412.9, 6200, 4}, 114750),
    };

    Account linkedInCareers = account("linkedin", "508772199", "Old Town Careers", "NZD");
    linkedInCareers.error = u"LinkedIn answered 403: the member no longer has a role on this ad account."_s;

    // The accounts are copied into the state, so every edit to the local variables has to come
    // before this line to have an effect.
    state->accounts = {metaUs, metaIn, googleCh, googleEvents, linkedInNz, linkedInCareers};
    return state;
}

// Rounds to two decimals, with halves going away from zero: 1.6938 becomes 169.38, then 169, then
// 1.69.
double round2(double v) { return std::round(v * 100) / 100; }

// The window's length in days from the body's or query's dates; 30 when they do not read.
int windowDays(const QString &start, const QString &end)
{
    const QDate from = QDate::fromString(start, u"yyyy-MM-dd"_s);
    const QDate to = QDate::fromString(end, u"yyyy-MM-dd"_s);
    // A missing or malformed date, or an end before the start, falls back to 30, which gives a
    // scale of exactly 1 and so the stored figures unchanged.
    if (!from.isValid() || !to.isValid() || to < from)
        return 30;
    // The end day is not counted: 1 to 31 January gives 30, and 1 to 8 January gives 7. A start
    // equal to the end would give 0 and blank out all figures, so it counts as 1.
    return int(std::max<qint64>(1, from.daysTo(to)));
}

// Turns 30-day figures into the JSON for a window. The rates are computed from the already scaled
// and rounded values, so they agree with the counts sent beside them. At scale 1, 184200
// impressions, 3120 clicks and 1248.6 spent give a ctr of 1.69, a cpc of 0.4 and a cpm of 6.78.
QJsonObject metrics(const Figures &f, double scale, const QString &currency)
{
    // Rounds to the nearest whole number: 3120 clicks over 7 days are 3120 × 7 / 30 = 728.
    const auto scaled = [scale](qint64 n) { return qint64(std::llround(double(n) * scale)); };
    const qint64 impressions = scaled(f.impressions);
    const qint64 clicks = scaled(f.clicks);
    const double spend = round2(f.spend * scale);
    // Each rate checks its divisor first, so a campaign without impressions or clicks reports 0
    // rather than dividing by zero.
    QJsonObject m{{u"impressions"_s, impressions},
                  {u"clicks"_s, clicks},
                  {u"spend"_s, spend},
                  {u"ctr"_s, impressions ? round2(100.0 * double(clicks) / double(impressions)) : 0.0},
                  {u"cpc"_s, clicks ? round2(spend / double(clicks)) : 0.0},
                  {u"cpm"_s, impressions ? round2(1000.0 * spend / double(impressions)) : 0.0},
                  {u"currency"_s, currency}};
    // The key is present even when there is no value: a default QJsonValue is null, which lets a
    // client tell "not reported" from a reported 0.
    m.insert(u"reach"_s, f.reach < 0 ? QJsonValue() : QJsonValue(scaled(f.reach)));
    if (f.conversions >= 0)
        m.insert(u"conversions"_s, scaled(f.conversions));
    // Frequency is left out when reach is unknown or zero, since it divides by reach. With 184200
    // impressions and a reach of 96400 it is 1.91.
    if (impressions && f.reach > 0)
        m.insert(u"frequency"_s, round2(double(impressions) / double(scaled(f.reach))));
    return m;
}

// The level picks the Meta reason: 0 for the campaign, 1 for an ad set, 2 for an ad. It indexes
// the array directly, so no other value may be passed. Other platforms ignore the level and get no
// suggestedAction, which makes that key optional for a client.
QJsonObject rejectionOf(const QString &platform, int level)
{
    if (platform == u"meta") {
        const char *reasons[] = {
            "Ad rejected: Alcohol policy (targeting includes under-18 audiences in some locations)",
            "Ad set limited: restricted alcohol content requires age targeting of 18+ or 21+",
            "Ad creative disapproved: the image promotes alcohol consumption without an age gate",
        };
        return QJsonObject{{u"platformReason"_s, QString::fromUtf8(reasons[level])},
                           {u"plainEnglish"_s, u"Meta won't show drink promotions to people who might be under the "
                                               u"legal drinking age."_s},
                           {u"suggestedAction"_s, u"Set the audience's minimum age to 21 and resubmit."_s}};
    }
    return QJsonObject{{u"platformReason"_s, u"POLICY_FINDING: Restricted content"_s},
                       {u"plainEnglish"_s, u"The platform flagged the ad's wording."_s}};
}

// Used both for listings and for the reply to a change, so the two have the same shape. The
// optional keys rejection, budget and schedule appear only when there is something to put in them.
QJsonObject campaignJson(const Account &account, const Campaign &c, double scale)
{
    QJsonObject o{{u"id"_s, c.id},
                  {u"name"_s, c.name},
                  {u"status"_s, c.status},
                  {u"objective"_s, c.objective},
                  {u"createdAt"_s, c.createdAt},
                  {u"metrics"_s, metrics(c.figures, scale, account.currency)},
                  {u"adAccountId"_s, account.id}};
    if (c.rejected)
        o.insert(u"rejection"_s, rejectionOf(account.platform, 0));
    if (!c.budget.isEmpty())
        o.insert(u"budget"_s, c.budget);
    if (!c.schedule.isEmpty())
        o.insert(u"schedule"_s, c.schedule);
    return o;
}

// Stands in for an account's normal entry inside a successful envelope, so one unreadable account
// does not fail the answer for the others. A client recognises it by the error key.
QJsonObject accountError(const Account &account)
{
    return QJsonObject{{u"adAccountId"_s, account.id}, {u"displayName"_s, account.name}, {u"error"_s, account.error}};
}

QJsonObject stats(const Account &account, int days)
{
    if (!account.error.isEmpty())
        return accountError(account);
    // A 7-day window gives about 0.233 and a 60-day one gives 2, so longer windows simply
    // extrapolate the same 30 days.
    const double scale = days / 30.0;
    Figures total{0, 0, 0, 0, 0};
    QJsonArray campaigns;
    for (const Campaign &c : account.campaigns) {
        // The total is summed from unscaled figures and scaled once at the end, so rounding
        // happens once. The scaled campaigns may therefore add up to slightly more or less than
        // the total.
        total.impressions += c.figures.impressions;
        total.clicks += c.figures.clicks;
        total.spend += c.figures.spend;
        // Unreported values are -1 and must count as 0 here, or each would take one off the sum.
        // As a result the total always carries a reach and conversions, even if no campaign
        // reported them.
        total.reach += std::max<qint64>(0, c.figures.reach);
        total.conversions += std::max<qint64>(0, c.figures.conversions);
        campaigns.append(campaignJson(account, c, scale));
    }
    QJsonObject o{{u"adAccountId"_s, account.id},
                  {u"displayName"_s, account.name},
                  {u"platform"_s, account.platform},
                  {u"totalStats"_s, metrics(total, scale, account.currency)},
                  {u"campaigns"_s, campaigns}};
    // Sent in addition to the figures and campaigns, not instead of them, unlike an account error.
    if (account.locked) {
        o.insert(u"accountLocked"_s, true);
        o.insert(u"accountLockReason"_s, account.lockReason);
    }
    return o;
}

// Spreads the account's 30-day totals over the days from..to, both included. Campaigns are summed
// without regard to their status or creation date, so days before a campaign existed have figures
// too.
QJsonObject daily(const Account &account, const QDate &from, const QDate &to)
{
    if (!account.error.isEmpty())
        return accountError(account);
    Figures total{0, 0, 0, 0, 0};
    for (const Campaign &c : account.campaigns) {
        total.impressions += c.figures.impressions;
        total.clicks += c.figures.clicks;
        total.spend += c.figures.spend;
    }
    // Busier at the weekend, as a restaurant's ads are.
    static const double weekday[] = {0.8, 0.85, 0.9, 1.0, 1.2, 1.35, 0.9};
    QJsonArray days;
    // Both ends are included, so 1 to 31 January gives 31 entries although windowDays counts 30.
    // The limit of 400 entries bounds the answer for a very long range; later days are then cut
    // off.
    for (QDate d = from; d <= to && days.size() < 400; d = d.addDays(1)) {
        // Qt numbers Monday as 1 and Sunday as 7, hence the minus one. The seven factors add up to
        // 7, so a full week averages one thirtieth of the total per day: 30000 impressions give
        // 800 on a Monday and 1350 on a Saturday.
        const double f = weekday[d.dayOfWeek() - 1] / 30.0;
        days.append(QJsonObject{{u"date"_s, d.toString(u"yyyy-MM-dd"_s)},
                                {u"impressions"_s, qint64(std::llround(double(total.impressions) * f))},
                                {u"clicks"_s, qint64(std::llround(double(total.clicks) * f))},
                                {u"spend"_s, round2(total.spend * f)}});
    }
    return QJsonObject{{u"adAccountId"_s, account.id}, {u"displayName"_s, account.name}, {u"daily"_s, days}};
}

// Derives an ad set's status from its campaign's. A campaign reported as META_ADSET_PAUSED gets
// one paused and one active ad set, and SERVING_LIMITED becomes ENABLED below campaign level;
// other statuses pass through.
QString adSetStatus(const QString &campaignStatus, int index)
{
    if (campaignStatus == u"META_ADSET_PAUSED")
        return index == 0 ? u"PAUSED"_s : u"ACTIVE"_s;
    if (campaignStatus == u"META_CAMPAIGN_PAUSED")
        return u"META_CAMPAIGN_PAUSED"_s;
    if (campaignStatus == u"SERVING_LIMITED")
        return u"ENABLED"_s;
    return campaignStatus;
}

const char *optimizationGoal(const QString &platform)
{
    if (platform == u"google")
        return "MAXIMIZE_CONVERSIONS";
    if (platform == u"linkedin")
        return "WEBSITE_VISIT";
    return "LINK_CLICKS";
}

// The campaign's ad sets: the first takes 60 % of its figures, the second the rest.
QJsonArray adSetsOf(const Account &account, const Campaign &c, double scale)
{
    static const char *audiences[] = {"Locals 25–54, 5 km", "Lookalike 1% — past diners"};
    QJsonArray out;
    for (int i = 0; i < 2; ++i) {
        const double share = i == 0 ? 0.6 : 0.4;
        Figures f = c.figures;
        // Converting to qint64 cuts off the fraction, so the two parts can fall short of the
        // whole: 402 clicks split into 241 and 160. The window's scale is applied afterwards, in
        // metrics().
        f.impressions = qint64(double(f.impressions) * share);
        f.clicks = qint64(double(f.clicks) * share);
        f.spend = round2(f.spend * share);
        // The -1 has to be kept by hand: multiplied by 0.6 it would be cut to 0 and turn "not
        // reported" into a reported zero. Conversions need the same care.
        f.reach = f.reach < 0 ? -1 : qint64(double(f.reach) * share);
        f.conversions = f.conversions < 0 ? -1 : qint64(double(f.conversions) * share);
        // The id is the campaign's id plus "-as1" or "-as2". The ads and dayparting routes split
        // at "-as" to find the campaign, so this form must change together with them.
        QJsonObject s{{u"id"_s, c.id + u"-as"_s + QString::number(i + 1)},
                      {u"campaignId"_s, c.id},
                      {u"platform"_s, account.platform},
                      {u"name"_s, QString::fromUtf8(audiences[i])},
                      {u"status"_s, adSetStatus(c.status, i)},
                      {u"optimizationGoal"_s, QString::fromLatin1(optimizationGoal(account.platform))},
                      {u"billingEvent"_s, u"IMPRESSIONS"_s},
                      {u"createdAt"_s, c.createdAt},
                      {u"metrics"_s, metrics(f, scale, account.currency)},
                      {u"targeting"_s, QJsonObject{{u"ageMin"_s, 25}, {u"ageMax"_s, 54}}}};
        // One budget sent as a number and one as text, as the platforms do.
        if (i == 0)
            s.insert(u"dailyBudget"_s, account.currency == u"INR" ? 1500.0 : 25.0);
        else
            s.insert(u"lifetimeBudget"_s, account.currency == u"INR" ? u"30000"_s : u"600.00"_s);
        // Only the first ad set of a rejected campaign carries the rejection, so a client sees a
        // rejected and an ordinary one side by side.
        if (c.rejected && i == 0)
            s.insert(u"rejection"_s, rejectionOf(account.platform, 1));
        out.append(s);
    }
    return out;
}

QJsonArray adsOf(const Account &account, const Campaign &c, const QString &adSetId, const QString &origin, double scale)
{
    // LinkedIn ids contain colons, which are replaced to give a plain file name:
    // urn:li:sponsoredCampaign:311200401-as1 becomes urn-li-sponsoredCampaign-311200401-as1. The
    // copy is needed because replace() changes the string it is called on.
    const QString media = origin + u"/media/ads/"_s + QString(adSetId).replace(u':', u'-');
    QJsonArray out;
    // The running sale also has an ad with only a preview picture and one with no picture at all.
    const int count = c.name == u"Spring sale" ? 5 : 3;
    for (int i = 0; i < count; ++i) {
        // Shares are taken from the campaign's figures, with a further 0.6, and do not depend on
        // which ad set was asked for. Of 184200 impressions the first ad gets 184200 × 0.5 × 0.6 =
        // 55260.
        const double share = i == 0 ? 0.5 : (i == 1 ? 0.3 : 0.2);
        Figures f = c.figures;
        f.impressions = qint64(double(f.impressions) * share * 0.6);
        f.clicks = qint64(double(f.clicks) * share * 0.6);
        f.spend = round2(f.spend * share * 0.6);
        // Ads report no reach, so metrics() sends null for it and leaves frequency out.
        f.reach = -1;
        QJsonObject ad{{u"id"_s, adSetId + u"-ad"_s + QString::number(i + 1)},
                       {u"audienceId"_s, adSetId},
                       {u"campaignId"_s, c.id},
                       {u"name"_s, c.name + (i == 0   ? u" — photo"_s
                                             : i == 1 ? u" — video"_s
                                             : i == 2 ? u" — carousel"_s
                                             : i == 3 ? u" — story"_s
                                                      : u" — text"_s)},
                       {u"status"_s, c.status == u"SERVING_LIMITED" ? u"ENABLED"_s : c.status},
                       {u"destinationUrl"_s, u"https://oldtownkitchen.example/menu?utm_source="_s + account.platform},
                       {u"createdAt"_s, c.createdAt},
                       {u"updatedAt"_s, QDateTime::currentDateTimeUtc().addDays(-2).toString(Qt::ISODate)},
                       {u"metrics"_s, metrics(f, scale, account.currency)}};
        // The Google ads leave the platform to the one asked for.
        if (account.platform != u"google")
            ad.insert(u"platform"_s, account.platform);
        if (i == 0) {
            ad.insert(u"creativeType"_s, u"IMAGE"_s);
            ad.insert(u"creativePreviewUrl"_s, media + u"-photo.png"_s);
            ad.insert(u"assets"_s,
                      QJsonArray{QJsonObject{
                          {u"type"_s, u"image"_s}, {u"url"_s, media + u"-photo.png"_s}, {u"aspectRatio"_s, 1.0}}});
        } else if (i == 1) {
            ad.insert(u"creativeType"_s, u"VIDEO"_s);
            ad.insert(u"creativePreviewUrl"_s, media + u"-poster.png"_s);
            ad.insert(u"assets"_s, QJsonArray{QJsonObject{{u"type"_s, u"video"_s},
                                                          {u"url"_s, media + u"-clip.mp4"_s},
                                                          {u"thumbnailUrl"_s, media + u"-poster.png"_s},
                                                          {u"aspectRatio"_s, 0.5625}}});
        } else if (i == 3) {
            ad.insert(u"creativeType"_s, u"STORY"_s);
            ad.insert(u"creativePreviewUrl"_s, media + u"-story.png"_s);
        } else if (i == 4) {
            ad.insert(u"creativeType"_s, u"TEXT_AD"_s);
        } else {
            // Reached for i == 2, since the story and the text ad are handled above. A carousel
            // has no creativePreviewUrl, so a client has to take its picture from the assets.
            ad.insert(u"creativeType"_s, u"CAROUSEL"_s);
            // The platform sends one card without a picture; it is not shown.
            ad.insert(u"assets"_s,
                      QJsonArray{QJsonObject{{u"type"_s, u"image"_s}, {u"url"_s, media + u"-card1.png"_s}},
                                 QJsonObject{{u"type"_s, u"image"_s}, {u"url"_s, media + u"-card2.png"_s}},
                                 QJsonObject{{u"type"_s, u"image"_s}, {u"url"_s, QString()}},
                                 QJsonObject{{u"type"_s, u"image"_s}, {u"url"_s, media + u"-card3.png"_s}}});
        }
        if (c.rejected && i == 0)
            ad.insert(u"rejection"_s, rejectionOf(account.platform, 2));
        out.append(ad);
    }
    return out;
}

// A gradient picture whose colours follow its name.
QByteArray picture(const QString &name)
{
    // The hash makes the colours depend on the name alone: the same address yields the same
    // picture on every request, and nothing has to be stored.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QImage image(480, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 480, 480);
    // Scales a byte from 0..255 to a hue of 0..359, the range fromHsv accepts: 128 gives 180 and
    // 255 gives 359. The cast to quint8 matters because a plain char may be negative.
    gradient.setColorAt(0, QColor::fromHsv(quint8(digest.at(0)) * 359 / 255, 120, 235));
    gradient.setColorAt(1, QColor::fromHsv(quint8(digest.at(1)) * 359 / 255, 170, 160));
    painter.fillRect(image.rect(), gradient);
    // Drawing must be finished before the image is saved below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

FakeResponse envelope(const QJsonArray &data)
{
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, data}});
}

// The counterpart of envelope(): success is false and a message takes the place of data.
FakeResponse refusal(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"success"_s, false}, {u"message"_s, message}});
}

// Points into the shared state rather than copying, so a handler can edit the campaign in place.
// It is good only until the lists change, and is meant to be looked up anew for each request.
struct Found {
    Account *account = nullptr;
    int index = -1;
    // Null when nothing was found. A non-null account always comes with a valid index, because
    // findCampaign sets both together.
    Campaign *campaign() const { return account ? &account->campaigns[index] : nullptr; }
};

Found findCampaign(AdsState &state, const QString &platform, const QString &id)
{
    for (Account &account : state.accounts) {
        // An empty platform matches every account, so a request that leaves it out still finds a
        // campaign by id alone. The first match wins.
        if (!platform.isEmpty() && account.platform != platform)
            continue;
        for (int i = 0; i < account.campaigns.size(); ++i) {
            if (account.campaigns.at(i).id == id)
                return Found{&account, i};
        }
    }
    return {};
}

// How a change to the campaign fails, or nothing when it may go ahead.
std::optional<FakeResponse> changeRefused(const Found &found, const QString &adAccountId)
{
    // The order decides which answer a client gets. An unknown campaign must be caught first,
    // because the later checks read through the account pointer; a locked account is reported
    // before the campaign's own failure.
    if (!found.account)
        return refusal(404, u"Campaign not found"_s);
    if (found.account->id != adAccountId)
        return refusal(400, u"The campaign does not belong to ad account "_s + adAccountId);
    if (found.account->locked)
        return refusal(400, u"(#2635) Ad account can't be edited: the ad account status is DISABLED"_s);
    switch (found.campaign()->failure) {
    case Failure::expiredToken:
        return refusal(400, u"Error validating access token: Session has expired. (OAuthException, code 190)"_s);
    case Failure::droppedConnection: return FakeResponse::dropped();
    case Failure::none: break;
    }
    return std::nullopt;
}

FakeResponse changed(const Account &account, const Campaign &c)
{
    // A scale of 1.0 means the reply carries the full 30-day figures, whatever window the client
    // is showing.
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, campaignJson(account, c, 1.0)}});
}

} // namespace

// Registers the routes on the backend. Every call seeds its own state, so two backends do not see
// each other's changes. The handlers hold it by shared pointer, which keeps it alive after this
// function returns.
void installAdsRoutes(FakeBackend &backend)
{
    const std::shared_ptr<AdsState> state = seed();
    backend.on(u"POST"_s, u"/ads-analytics/stats"_s, [state](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const int days = windowDays(body.value(u"startDate"_s).toString(), body.value(u"endDate"_s).toString());
        QJsonArray data;
        for (const Account &account : state->accounts) {
            // The platform comes from the query string while the dates come from the body. A
            // platform that matches no account gives a successful answer with an empty list.
            if (account.platform == r.queryValue(u"platform"_s))
                data.append(stats(account, days));
        }
        return envelope(data);
    });
    backend.on(u"POST"_s, u"/ads-analytics/daily"_s, [state](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        QDate to = QDate::fromString(body.value(u"endDate"_s).toString(), u"yyyy-MM-dd"_s);
        if (!to.isValid())
            to = QDate::currentDate();
        QDate from = QDate::fromString(body.value(u"startDate"_s).toString(), u"yyyy-MM-dd"_s);
        // An unreadable start, or one after the end, is replaced by 30 days before the end, which
        // gives 31 daily entries as both ends count.
        if (!from.isValid() || from > to)
            from = to.addDays(-30);
        QJsonArray data;
        for (const Account &account : state->accounts) {
            if (account.platform == r.queryValue(u"platform"_s))
                data.append(daily(account, from, to));
        }
        return envelope(data);
    });
    backend.on(u"GET"_s, u"/ads-management/adsets"_s, [state](const FakeRequest &r) {
        const QString platform = r.queryValue(u"platform"_s);
        const Found found = findCampaign(*state, platform, r.queryValue(u"campaignId"_s));
        const double scale = windowDays(r.queryValue(u"startDate"_s), r.queryValue(u"endDate"_s)) / 30.0;
        QJsonArray data;
        for (const Account &account : state->accounts) {
            if (account.platform != platform)
                continue;
            // Unreadable accounts of the platform are reported even if the campaign belongs to
            // another account or does not exist, so errors can arrive without any ad sets.
            if (!account.error.isEmpty())
                data.append(accountError(account));
            else if (&account == found.account)
                data.append(QJsonObject{{u"adAccountId"_s, account.id},
                                        {u"displayName"_s, account.name},
                                        {u"adSets"_s, adSetsOf(account, *found.campaign(), scale)},
                                        {u"hasMore"_s, false}});
        }
        return envelope(data);
    });
    backend.on(u"GET"_s, u"/ads-management/ads"_s, [state](const FakeRequest &r) {
        const QString platform = r.queryValue(u"platform"_s);
        const QString adSetId = r.queryValue(u"adSetId"_s);
        QString campaignId = r.queryValue(u"campaignId"_s);
        // Without a campaignId the part before "-as" is used: 120210000000001-as2 gives
        // 120210000000001.
        if (campaignId.isEmpty())
            campaignId = adSetId.section(u"-as"_s, 0, 0);
        const Found found = findCampaign(*state, platform, campaignId);
        const double scale = windowDays(r.queryValue(u"startDate"_s), r.queryValue(u"endDate"_s)) / 30.0;
        // Picture addresses are built from the Host header, so they lead back to the same address
        // the client used to reach this server.
        const QString origin = u"http://"_s + r.header(u"Host"_s);
        QJsonArray data;
        for (const Account &account : state->accounts) {
            if (account.platform != platform)
                continue;
            if (!account.error.isEmpty())
                data.append(accountError(account));
            else if (&account == found.account && adSetId.startsWith(campaignId + u"-as"_s))
                data.append(QJsonObject{{u"adAccountId"_s, account.id},
                                        {u"displayName"_s, account.name},
                                        {u"ads"_s, adsOf(account, *found.campaign(), adSetId, origin, scale)},
                                        {u"hasMore"_s, false}});
        }
        return envelope(data);
    });
    backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s, [state](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const Found found = findCampaign(*state, body.value(u"platform"_s).toString(), r.param(u"id"_s));
        if (std::optional<FakeResponse> refused = changeRefused(found, body.value(u"adAccountId"_s).toString()))
            return *refused;
        Campaign &c = *found.campaign();
        // One kind of change is applied per request, tried in the order status, budget, schedule.
        // A body with both a status and a budget changes only the status.
        if (body.contains(u"status"_s)) {
            const QString status = body.value(u"status"_s).toString();
            // A status that is not a string reads as empty and is refused here too. The campaign's
            // current status is not looked at, and a stored rejection stays after the change.
            if (status != u"ACTIVE" && status != u"PAUSED")
                return refusal(400, u"status must be ACTIVE or PAUSED"_s);
            c.status = status;
        } else if (body.value(u"budget"_s).isObject()) {
            const QJsonObject budget = body.value(u"budget"_s).toObject();
            if (budget.value(u"amount"_s).toDouble() <= 0)
                return refusal(400, u"The budget must be more than 0"_s);
            c.budget = budget;
        } else if (body.value(u"schedule"_s).isObject()) {
            // The new schedule replaces the old one whole. An empty object is accepted and clears
            // it, since campaignJson leaves out an empty schedule.
            c.schedule = body.value(u"schedule"_s).toObject();
        } else {
            return refusal(400, u"Nothing to change"_s);
        }
        return changed(*found.account, c);
    });
    backend.on(u"DELETE"_s, u"/ads-management/campaigns/:id"_s, [state](const FakeRequest &r) {
        const Found found = findCampaign(*state, r.queryValue(u"platform"_s), r.param(u"id"_s));
        if (std::optional<FakeResponse> refused = changeRefused(found, r.queryValue(u"adAccountId"_s)))
            return *refused;
        // Removes the campaign from the shared state, so a second delete of the same id gets 404.
        // Afterwards the found index belongs to the next campaign or to none, and must not be used
        // again.
        found.account->campaigns.removeAt(found.index);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}});
    });
    backend.on(u"PUT"_s, u"/ads-management/audiences/:id/dayparting"_s, [state](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString platform = body.value(u"platform"_s).toString();
        const QString adSetId = r.param(u"id"_s);
        // The campaign actions pass the campaign's id; an ad set's id names its campaign.
        const Found found = findCampaign(*state, platform, adSetId.section(u"-as"_s, 0, 0));
        if (std::optional<FakeResponse> refused = changeRefused(found, body.value(u"adAccountId"_s).toString()))
            return *refused;
        // Checked after changeRefused, so an unknown campaign or a wrong account on LinkedIn gets
        // that answer first.
        if (platform == u"linkedin")
            return refusal(400, u"LinkedIn doesn't natively support time-of-day windows; run the campaign on a "
                                u"schedule instead."_s);
        const QJsonArray windows = body.value(u"dayparting"_s).toObject().value(u"windows"_s).toArray();
        if (windows.isEmpty())
            return refusal(400, u"At least one window is needed"_s);
        // Only the number of windows is echoed back; nothing is stored, so later reads look the
        // same as before.
        return FakeResponse::json(
            QJsonObject{{u"success"_s, true},
                        {u"data"_s, QJsonObject{{u"audienceId"_s, adSetId}, {u"windows"_s, windows.size()}}}});
    });
    backend.on(u"GET"_s, u"/media/ads/:file"_s, [](const FakeRequest &r) {
        const QString file = r.param(u"file"_s);
        // Any name ending in .png gets a generated picture, whether or not an ad refers to it;
        // other names get 404.
        if (!file.endsWith(u".png"_s))
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Not found"_s}});
        return FakeResponse::text(200, picture(file), "image/png");
    });
}

} // namespace solmek::test
