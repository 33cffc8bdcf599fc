#include "models/onboarding/row_patch.h"

#include "models/onboarding/onboarding_plan_json.h"

namespace solmek {

using namespace plan_json;

OrderedJson RowPatchRequest::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("surface"), surface).insert(QStringLiteral("instruction"), instruction.trimmed());
    if (sheetId)
        out.insert(QStringLiteral("sheetId"), *sheetId);
    if (rowKey)
        out.insert(QStringLiteral("rowKey"), *rowKey);
    if (row)
        out.insert(QStringLiteral("row"), *row);
    if (rulesRowType)
        out.insert(QStringLiteral("rulesRowType"), *rulesRowType);
    return out;
}

RowPatchResult RowPatchResult::fromJson(const QJsonObject &json)
{
    return {json.value(QLatin1String("patched")).toObject(), json.value(QLatin1String("previous")).toObject(),
            text(json, QStringLiteral("summary"), "RowPatchResult")};
}

BrandKitAckResult BrandKitAckResult::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "BrandKitAckResult";
    BrandKitAckResult r;
    r.submittedAt = optText(json, QStringLiteral("submittedAt"), record);
    expectBool(json, QStringLiteral("skipped"), record);
    if (!isAbsent(json.value(QLatin1String("skipped"))))
        r.skipped = json.value(QLatin1String("skipped")).toBool();
    r.brandKitId = optText(json, QStringLiteral("brandKitId"), record);
    return r;
}

} // namespace solmek
