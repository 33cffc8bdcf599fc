#pragma once

#include "models/wire_enum.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace solmek {

// Where a stream's items come from.
enum class InputStreamProvider {
    twitter,
    youtube,
    linkedin,
    reddit,
    instagram,
    facebook,
    metaAds,
    news,
    rtspCamera,
    email,
    connection,
    manualCsv,
    webhookGeneric,
};

template <>
struct WireTable<InputStreamProvider> {
    static constexpr WireEntry<InputStreamProvider> entries[] = {
        {InputStreamProvider::twitter, "twitter"},
        {InputStreamProvider::youtube, "youtube"},
        {InputStreamProvider::linkedin, "linkedin"},
        {InputStreamProvider::reddit, "reddit"},
        {InputStreamProvider::instagram, "instagram"},
        {InputStreamProvider::facebook, "facebook"},
        {InputStreamProvider::metaAds, "meta_ads"},
        {InputStreamProvider::news, "news"},
        {InputStreamProvider::rtspCamera, "rtsp_camera"},
        {InputStreamProvider::email, "email"},
        {InputStreamProvider::connection, "connection"},
        {InputStreamProvider::manualCsv, "manual_csv"},
        {InputStreamProvider::webhookGeneric, "webhook_generic"},
    };
};

// How a stream gets its items.
enum class InputStreamKind { webhook, poll, clock, push, manual };

template <>
struct WireTable<InputStreamKind> {
    static constexpr WireEntry<InputStreamKind> entries[] = {
        {InputStreamKind::webhook, "WEBHOOK"}, {InputStreamKind::poll, "POLL"},     {InputStreamKind::clock, "CLOCK"},
        {InputStreamKind::push, "PUSH"},       {InputStreamKind::manual, "MANUAL"},
    };
};

// How pushed events are handled: batched over a window, or one by one.
enum class InputStreamWebhookMode { aggregated, realtime };

template <>
struct WireTable<InputStreamWebhookMode> {
    static constexpr WireEntry<InputStreamWebhookMode> entries[] = {
        {InputStreamWebhookMode::aggregated, "AGGREGATED"},
        {InputStreamWebhookMode::realtime, "REALTIME"},
    };
};

// A stream's state; the wire strings are also what the client writes back.
enum class InputStreamRowStatus { active, paused, failed, archived };

template <>
struct WireTable<InputStreamRowStatus> {
    static constexpr WireEntry<InputStreamRowStatus> entries[] = {
        {InputStreamRowStatus::active, "ACTIVE"},
        {InputStreamRowStatus::paused, "PAUSED"},
        {InputStreamRowStatus::failed, "FAILED"},
        {InputStreamRowStatus::archived, "ARCHIVED"},
    };
};

// Exact match; anything else (null and other types included) is a generic webhook.
InputStreamProvider inputStreamProviderFromWire(const QJsonValue &value);
// Case-insensitive; anything else is poll.
InputStreamKind inputStreamKindFromWire(const QJsonValue &value);
// Case-insensitive; anything else (null included) is active.
InputStreamRowStatus inputStreamRowStatusFromWire(const QJsonValue &value);
// Real-time only for "REALTIME" in any case; aggregated otherwise.
InputStreamWebhookMode inputStreamWebhookModeFromWire(const QJsonValue &value);

// The chip label ("Meta Ads") and the noun of what is watched ("Meta Ads account").
QString inputStreamProviderLabel(InputStreamProvider provider);
QString inputStreamProviderSourceNoun(InputStreamProvider provider);

// A member as the pages describe a stream to the assistant: "InputStreamKind.poll",
// "InputStreamProvider.metaAds", "InputStreamWebhookMode.realtime", "InputStreamRowStatus.paused".
QString memberText(InputStreamKind kind);
QString memberText(InputStreamProvider provider);
QString memberText(InputStreamWebhookMode mode);
QString memberText(InputStreamRowStatus status);

// The kind in words: "Push when ready", or for poll "Check every 2 hours" and the like.
QString describeWithCadence(InputStreamKind kind, std::optional<int> cadenceMinutes);

} // namespace solmek
