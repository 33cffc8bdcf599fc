#pragma once

#include "models/ordered_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One typed row of a plan sheet; value and params come back as they were received.
struct PlanSheetRow {
    QString key;
    QString type = QStringLiteral("text");
    QString label;
    std::optional<QJsonValue> value;
    std::optional<QJsonObject> params;
    QStringList editableKeys;

    bool valueEditable() const { return editableKeys.contains(QLatin1String("value")); }
    static PlanSheetRow fromJson(const QJsonObject &json);
    // "key", "type", "label", then "value", "params" and "editableKeys" when set.
    OrderedJson toJson() const;
};

struct PlanSheetQuestion {
    QString key;
    QString label;
    QString kind = QStringLiteral("choice");
    QStringList options;
    std::optional<QString> answer;

    static PlanSheetQuestion fromJson(const QJsonObject &json);
    // "key", "label", "kind", then "options" when not empty and "answer" when set.
    OrderedJson toJson() const;
};

struct PlanSheet {
    QString sheetId;
    QString templateName = QStringLiteral("generic"); // the wire's "template"
    QString title;
    QStringList goalIds;
    QList<PlanSheetRow> rows;
    QList<PlanSheetQuestion> questions;
    bool approved = false;
    std::optional<QString> approvedAt;

    bool isContentPlan() const { return templateName == QLatin1String("content-plan"); }
    static PlanSheet fromJson(const QJsonObject &json);
};

struct PlanSheetsResponse {
    QList<PlanSheet> sheets;
    QString generatedAt;
    bool degraded = false;
    bool generating = false; // the server is still writing the sheets

    static PlanSheetsResponse empty() { return {}; }
    static PlanSheetsResponse fromJson(const QJsonObject &json);
};

struct PlanSheetApproveResult {
    QString approvedAt;

    static PlanSheetApproveResult fromJson(const QJsonObject &json);
};

} // namespace solmek
