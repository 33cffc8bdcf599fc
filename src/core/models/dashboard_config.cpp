/*
 * Builds the dashboard layout from JSON: a seed layout id plus the user's widget entries, whose
 * order is kept.
 */
#include "models/dashboard_config.h"

#include "models/chat_record_json.h"

namespace solmek {

namespace {

constexpr const char *kRecord = "dashboard config";

} // namespace

// Takes the enclosing object, not the list itself, so any answer with a "customizations" key can
// be passed. Errors name the record as "dashboard config" in either case.
QList<WidgetCustomization> DashboardConfig::customizationsFrom(const QJsonObject &json)
{
    QList<WidgetCustomization> out;
    const std::optional<QList<QJsonObject>> entries =
        chat_json::optObjectList(json, QStringLiteral("customizations"), kRecord);
    if (entries) {
        for (const QJsonObject &entry : *entries)
            out.append(WidgetCustomization::fromJson(entry));
    }
    return out;
}

DashboardConfig DashboardConfig::fromJson(const QJsonObject &json)
{
    DashboardConfig out;
    out.seedLayoutId = chat_json::text(json, QStringLiteral("seedLayoutId"), kRecord);
    out.customizations = customizationsFrom(json);
    return out;
}

} // namespace solmek
