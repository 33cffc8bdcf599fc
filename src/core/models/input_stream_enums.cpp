/*
 * Converts input stream enums between wire values, display labels and the texts used to describe a
 * stream. The parsers never reject a value: whatever they do not recognise becomes a fixed
 * default, so a caller cannot see that a fallback took place. The label functions switch over the
 * enum, while three of the memberText overloads index name arrays by enum value and so depend on
 * the declaration order in the header.
 */
#include "models/input_stream_enums.h"

namespace solmek {

InputStreamProvider inputStreamProviderFromWire(const QJsonValue &value)
{
    // The text is not case-folded here, unlike in the parsers below: "meta_ads" gives metaAds, but
    // "META_ADS" falls back to webhookGeneric.
    return fromWireOr(value, InputStreamProvider::webhookGeneric);
}

InputStreamKind inputStreamKindFromWire(const QJsonValue &value)
{
    // The wire table holds upper-case strings, so folding the input first makes "poll" and "Poll"
    // match "POLL". Spaces are not trimmed, so " CLOCK" would become poll.
    return value.isString() ? fromWireOr(value.toString().toUpper(), InputStreamKind::poll) : InputStreamKind::poll;
}

InputStreamRowStatus inputStreamRowStatusFromWire(const QJsonValue &value)
{
    // The fallback means that a status this client does not know is shown as active.
    return value.isString() ? fromWireOr(value.toString().toUpper(), InputStreamRowStatus::active)
                            : InputStreamRowStatus::active;
}

InputStreamWebhookMode inputStreamWebhookModeFromWire(const QJsonValue &value)
{
    // Compares with the literal directly instead of using the wire table, so a change to the
    // "REALTIME" entry there must be repeated here.
    return value.isString() && value.toString().toUpper() == u"REALTIME" ? InputStreamWebhookMode::realtime
                                                                         : InputStreamWebhookMode::aggregated;
}

QString inputStreamProviderLabel(InputStreamProvider provider)
{
    // There is no default case, which lets compilers warn when a new provider is not handled.
    // webhookGeneric breaks out to the final return, which also gives a result for a value outside
    // the enum.
    switch (provider) {
    case InputStreamProvider::twitter: return QStringLiteral("Twitter");
    case InputStreamProvider::youtube: return QStringLiteral("YouTube");
    case InputStreamProvider::linkedin: return QStringLiteral("LinkedIn");
    case InputStreamProvider::reddit: return QStringLiteral("Reddit");
    case InputStreamProvider::instagram: return QStringLiteral("Instagram");
    case InputStreamProvider::facebook: return QStringLiteral("Facebook");
    case InputStreamProvider::metaAds: return QStringLiteral("Meta Ads");
    case InputStreamProvider::news: return QStringLiteral("News");
    case InputStreamProvider::rtspCamera: return QStringLiteral("RTSP camera");
    case InputStreamProvider::email: return QStringLiteral("Email");
    case InputStreamProvider::connection: return QStringLiteral("Connected source");
    case InputStreamProvider::manualCsv: return QStringLiteral("CSV upload");
    case InputStreamProvider::webhookGeneric: break;
    }
    return QStringLiteral("Webhook");
}

// Same structure as inputStreamProviderLabel; a new provider needs a case in both, or it is
// described as a webhook.
QString inputStreamProviderSourceNoun(InputStreamProvider provider)
{
    switch (provider) {
    case InputStreamProvider::twitter: return QStringLiteral("Twitter feed");
    case InputStreamProvider::youtube: return QStringLiteral("YouTube channel");
    case InputStreamProvider::linkedin: return QStringLiteral("LinkedIn profile");
    case InputStreamProvider::reddit: return QStringLiteral("Reddit community");
    case InputStreamProvider::instagram: return QStringLiteral("Instagram account");
    case InputStreamProvider::facebook: return QStringLiteral("Facebook page");
    case InputStreamProvider::metaAds: return QStringLiteral("Meta Ads account");
    case InputStreamProvider::news: return QStringLiteral("News topic");
    case InputStreamProvider::rtspCamera: return QStringLiteral("RTSP camera");
    case InputStreamProvider::email: return QStringLiteral("mailbox");
    case InputStreamProvider::connection: return QStringLiteral("connected source");
    case InputStreamProvider::manualCsv: return QStringLiteral("CSV upload");
    case InputStreamProvider::webhookGeneric: break;
    }
    return QStringLiteral("webhook endpoint");
}

QString memberText(InputStreamKind kind)
{
    // Must follow the declaration order of InputStreamKind: poll has the value 1 and picks
    // names[1]. There is no range check.
    static const char *const names[] = {"webhook", "poll", "clock", "push", "manual"};
    return QStringLiteral("InputStreamKind.") + QLatin1String(names[int(kind)]);
}

QString memberText(InputStreamProvider provider)
{
    // These are the C++ member names and not the wire strings: metaAds gives "metaAds" here, while
    // its wire form is "meta_ads". The order must match the enum.
    static const char *const names[] = {"twitter",    "youtube",   "linkedin",      "reddit",     "instagram",
                                        "facebook",   "metaAds",   "news",          "rtspCamera", "email",
                                        "connection", "manualCsv", "webhookGeneric"};
    return QStringLiteral("InputStreamProvider.") + QLatin1String(names[int(provider)]);
}

QString memberText(InputStreamWebhookMode mode)
{
    return QStringLiteral("InputStreamWebhookMode.") +
           (mode == InputStreamWebhookMode::realtime ? QStringLiteral("realtime") : QStringLiteral("aggregated"));
}

QString memberText(InputStreamRowStatus status)
{
    // Indexed by the enum value, so paused (1) gives "InputStreamRowStatus.paused".
    static const char *const names[] = {"active", "paused", "failed", "archived"};
    return QStringLiteral("InputStreamRowStatus.") + QLatin1String(names[int(status)]);
}

QString describeWithCadence(InputStreamKind kind, std::optional<int> cadenceMinutes)
{
    // The cadence matters for poll alone; the other kinds return a fixed phrase and ignore
    // cadenceMinutes.
    switch (kind) {
    case InputStreamKind::webhook: return QStringLiteral("Push when ready");
    case InputStreamKind::clock: return QStringLiteral("On schedule");
    case InputStreamKind::push: return QStringLiteral("Stay connected");
    case InputStreamKind::manual: return QStringLiteral("When you upload");
    case InputStreamKind::poll: break;
    }
    if (!cadenceMinutes)
        return QStringLiteral("Check on a cadence");
    const qint64 n = *cadenceMinutes;
    // Days are tested before hours because a multiple of 1440 is also a multiple of 60: 2880 gives
    // "2 days" here and would otherwise read "48 hours".
    if (n % 1440 == 0) {
        if (n == 1440)
            return QStringLiteral("Check every day");
        return QStringLiteral("Check every ") + QString::number(n / 1440) + QStringLiteral(" days");
    }
    // Anything that is not a whole number of hours stays in minutes, so 90 gives "Check every 90
    // min". From here on n divides evenly: 120 gives "2 hours" and 2160 gives "36 hours".
    if (n % 60 != 0)
        return QStringLiteral("Check every ") + QString::number(n) + QStringLiteral(" min");
    if (n == 60)
        return QStringLiteral("Check every hour");
    return QStringLiteral("Check every ") + QString::number(n / 60) + QStringLiteral(" hours");
}

} // namespace solmek
