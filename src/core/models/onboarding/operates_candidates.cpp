#include "models/onboarding/operates_candidates.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"

namespace solmek {

namespace {
constexpr const char *kBlock = "OperatesCandidates";
constexpr const char *kCandidate = "OperatesCandidate";
} // namespace

OperatesCandidate OperatesCandidate::fromJson(const QJsonObject &json)
{
    OperatesCandidate c;
    c.name = chat_json::text(json, QStringLiteral("name"), kCandidate);
    c.canonicalId = chat_json::optText(json, QStringLiteral("canonical_id"), kCandidate);
    // Read for their types only.
    const QJsonValue confidence = json.value(QLatin1String("confidence"));
    if (!chat_json::isAbsent(confidence) && !confidence.isDouble())
        chat_json::typeError(kCandidate, QStringLiteral("confidence"), "a number");
    (void)chat_json::optText(json, QStringLiteral("source_evidence"), kCandidate);
    return c;
}

OperatesCandidates OperatesCandidates::fromJson(const QJsonObject &json)
{
    OperatesCandidates o;
    if (const auto list = widget_json::optArray(json, QStringLiteral("candidates"), kBlock)) {
        for (const QJsonValue &entry : *list) {
            if (entry.isObject())
                o.candidates.append(OperatesCandidate::fromJson(entry.toObject()));
        }
    }
    o.categoryHint = chat_json::text(json, QStringLiteral("category_hint"), kBlock, o.categoryHint);
    o.discoveryMode = chat_json::text(json, QStringLiteral("discovery_mode"), kBlock, o.discoveryMode);
    o.state = chat_json::optText(json, QStringLiteral("state"), kBlock);
    (void)chat_json::optText(json, QStringLiteral("country"), kBlock);
    (void)chat_json::optText(json, QStringLiteral("level"), kBlock);
    return o;
}

} // namespace solmek
