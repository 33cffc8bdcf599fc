#include "models/onboarding/plan_sheet.h"

#include "models/onboarding/onboarding_plan_json.h"

namespace solmek {

using namespace plan_json;

PlanSheetRow PlanSheetRow::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "PlanSheetRow";
    PlanSheetRow r;
    r.key = text(json, QStringLiteral("key"), record);
    r.type = text(json, QStringLiteral("type"), record, QStringLiteral("text"));
    r.label = text(json, QStringLiteral("label"), record);
    const QJsonValue value = json.value(QLatin1String("value"));
    if (!isAbsent(value))
        r.value = value;
    const QJsonValue params = json.value(QLatin1String("params"));
    if (params.isObject())
        r.params = params.toObject();
    r.editableKeys = strings(json, QStringLiteral("editableKeys"), record, Lists::lenient);
    return r;
}

OrderedJson PlanSheetRow::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("key"), key).insert(QStringLiteral("type"), type).insert(QStringLiteral("label"), label);
    if (value)
        out.insert(QStringLiteral("value"), *value);
    if (params)
        out.insert(QStringLiteral("params"), *params);
    if (!editableKeys.isEmpty())
        out.insert(QStringLiteral("editableKeys"), QJsonArray::fromStringList(editableKeys));
    return out;
}

PlanSheetQuestion PlanSheetQuestion::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "PlanSheetQuestion";
    PlanSheetQuestion q;
    q.key = text(json, QStringLiteral("key"), record);
    q.label = text(json, QStringLiteral("label"), record);
    q.kind = text(json, QStringLiteral("kind"), record, QStringLiteral("choice"));
    q.options = strings(json, QStringLiteral("options"), record, Lists::lenient);
    q.answer = optText(json, QStringLiteral("answer"), record);
    return q;
}

OrderedJson PlanSheetQuestion::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("key"), key).insert(QStringLiteral("label"), label).insert(QStringLiteral("kind"), kind);
    if (!options.isEmpty())
        out.insert(QStringLiteral("options"), QJsonArray::fromStringList(options));
    if (answer)
        out.insert(QStringLiteral("answer"), *answer);
    return out;
}

PlanSheet PlanSheet::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "PlanSheet";
    PlanSheet s;
    s.sheetId = text(json, QStringLiteral("sheetId"), record);
    s.templateName = text(json, QStringLiteral("template"), record, QStringLiteral("generic"));
    s.title = text(json, QStringLiteral("title"), record);
    s.goalIds = strings(json, QStringLiteral("goalIds"), record);
    s.rows = records<PlanSheetRow>(json, QStringLiteral("rows"), record, Lists::lenient);
    s.questions = records<PlanSheetQuestion>(json, QStringLiteral("questions"), record, Lists::lenient);
    s.approved = isTrue(json, QStringLiteral("approved"));
    s.approvedAt = optText(json, QStringLiteral("approvedAt"), record);
    expectText(json, QStringLiteral("strategyId"), record);
    return s;
}

PlanSheetsResponse PlanSheetsResponse::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "PlanSheetsResponse";
    PlanSheetsResponse r;
    r.sheets = records<PlanSheet>(json, QStringLiteral("sheets"), record, Lists::lenient);
    r.generatedAt = text(json, QStringLiteral("generatedAt"), record);
    r.degraded = isTrue(json, QStringLiteral("degraded"));
    r.generating = optText(json, QStringLiteral("status"), record) == QStringLiteral("generating");
    return r;
}

PlanSheetApproveResult PlanSheetApproveResult::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "PlanSheetApproveResult";
    expectText(json, QStringLiteral("sheetId"), record);
    expectBool(json, QStringLiteral("approved"), record);
    return {text(json, QStringLiteral("approvedAt"), record)};
}

} // namespace solmek
