#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace solmek {

// How a document belongs to a conversation: the assistant made it here, made it from another
// document, or the conversation only points to it.
enum class BoundArtifactRole { created, derived, referenced };

template <>
struct WireTable<BoundArtifactRole> {
    static constexpr WireEntry<BoundArtifactRole> entries[] = {
        {BoundArtifactRole::created, "CREATED"},
        {BoundArtifactRole::derived, "DERIVED"},
        {BoundArtifactRole::referenced, "REFERENCED"},
    };
};

// A document bound to a conversation. Two are the same document when their ids are equal,
// whatever else differs.
struct BoundArtifact {
    QString artifactId;
    QString kind;
    QString fileName;
    BoundArtifactRole role = BoundArtifactRole::referenced;
    std::optional<QString> summary;
    std::optional<QString> downloadUrl;
    std::optional<QDateTime> boundAt;

    // "artifactId" falls back to "id", "downloadUrl" to "url"; an unknown role is referenced; a
    // "boundAt" that does not parse is none. A present value of the wrong type throws
    // JsonRecordError.
    static BoundArtifact fromJson(const QJsonObject &json);
    // {"artifactId", "kind", "fileName", "role"}, then "summary", "downloadUrl", "boundAt" when set.
    OrderedJson toJson() const;

    bool operator==(const BoundArtifact &other) const { return artifactId == other.artifactId; }

private:
    // Upper-cased; CREATED and DERIVED are theirs, anything else (none included) is referenced.
    static BoundArtifactRole roleFromString(const std::optional<QString> &text);
};

inline size_t qHash(const BoundArtifact &artifact, size_t seed = 0) { return qHash(artifact.artifactId, seed); }

} // namespace solmek

Q_DECLARE_METATYPE(solmek::BoundArtifact)
