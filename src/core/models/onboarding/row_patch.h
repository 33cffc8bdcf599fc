#pragma once

#include "models/ordered_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace solmek {

// One row to rewrite from the user's words: "watch-row" sends the whole row, "plan-sheet" the
// sheet and row key, "decision-rule" the rule's key and kind.
struct RowPatchRequest {
    QString surface;
    QString instruction;
    std::optional<QString> sheetId;
    std::optional<QJsonValue> rowKey;
    std::optional<OrderedJson> row; // ordered: the watch row goes out in its own key order
    std::optional<QString> rulesRowType;

    // "surface", "instruction" (trimmed), then each of the rest only when set.
    OrderedJson toJson() const;
};

struct RowPatchResult {
    QJsonObject patched;
    QJsonObject previous;
    QString summary;

    static RowPatchResult fromJson(const QJsonObject &json);
};

// What the server stored for the step; a value of the wrong kind fails the read.
struct BrandKitAckResult {
    std::optional<QString> submittedAt;
    std::optional<bool> skipped;
    std::optional<QString> brandKitId;

    static BrandKitAckResult fromJson(const QJsonObject &json);
};

} // namespace solmek
