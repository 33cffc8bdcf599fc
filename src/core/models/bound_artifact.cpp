/*
 * Converts documents bound to a conversation to and from JSON. Reading accepts alternative key
 * names and falls back to the referenced role, while writing uses only the main names. A record
 * read through "id" or "url" is thus written with "artifactId" and "downloadUrl".
 */
#include "models/bound_artifact.h"

#include "models/chat_record_json.h"

namespace solmek {

namespace {

constexpr const char *kRecord = "BoundArtifact";

} // namespace

BoundArtifactRole BoundArtifact::roleFromString(const std::optional<QString> &text)
{
    // No text becomes an empty string, which matches neither comparison and so ends as referenced.
    const QString upper = text ? text->toUpper() : QString();
    if (upper == QLatin1String("CREATED"))
        return BoundArtifactRole::created;
    if (upper == QLatin1String("DERIVED"))
        return BoundArtifactRole::derived;
    return BoundArtifactRole::referenced;
}

BoundArtifact BoundArtifact::fromJson(const QJsonObject &json)
{
    using namespace chat_json;
    BoundArtifact a;
    // The second key is looked at only when the first gives nothing, so a mistyped "id" goes
    // unnoticed beside a valid "artifactId". The "downloadUrl" and "url" pair below works the same
    // way.
    std::optional<QString> id = optText(json, QStringLiteral("artifactId"), kRecord);
    if (!id)
        id = optText(json, QStringLiteral("id"), kRecord);
    a.artifactId = id.value_or(QString());
    a.kind = text(json, QStringLiteral("kind"), kRecord);
    a.fileName = text(json, QStringLiteral("fileName"), kRecord);
    a.role = roleFromString(optText(json, QStringLiteral("role"), kRecord));
    a.summary = optText(json, QStringLiteral("summary"), kRecord);
    a.downloadUrl = optText(json, QStringLiteral("downloadUrl"), kRecord);
    if (!a.downloadUrl)
        a.downloadUrl = optText(json, QStringLiteral("url"), kRecord);
    if (const std::optional<QString> bound = optText(json, QStringLiteral("boundAt"), kRecord))
        a.boundAt = parseIsoDateTime(*bound);
    return a;
}

OrderedJson BoundArtifact::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("artifactId"), artifactId)
        .insert(QStringLiteral("kind"), kind)
        .insert(QStringLiteral("fileName"), fileName)
        .insert(QStringLiteral("role"), toWire(role));
    // Optional values without content are left out, not written as null, so a reader sees the key
    // missing.
    if (summary)
        json.insert(QStringLiteral("summary"), *summary);
    if (downloadUrl)
        json.insert(QStringLiteral("downloadUrl"), *downloadUrl);
    if (boundAt)
        json.insert(QStringLiteral("boundAt"), chat_json::isoText(*boundAt));
    return json;
}

} // namespace solmek
