#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// What a setup conversation builds and for what, read from the conversation's metadata.
struct SetupSessionContext {
    QString kind = QStringLiteral("strategy");
    std::optional<QString> originHint;
    std::optional<QString> goalName;
    std::optional<QString> existingStrategyName;

    // "kind" ("strategy" when it is no text), "originHint", and "goalName" and
    // "existingStrategyName" of the "context" map; each optional field only when it is
    // non-empty text. Never fails.
    static SetupSessionContext fromMetadata(const QJsonObject &metadata);

    // The kind with its first character upper-cased; "Setup" for an empty kind.
    QString kindLabel() const;

    bool operator==(const SetupSessionContext &) const = default;
};

} // namespace solmek
