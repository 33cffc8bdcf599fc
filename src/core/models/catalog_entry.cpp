#include "models/catalog_entry.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"

namespace solmek {

namespace {

constexpr const char *kRecord = "catalog entry";

} // namespace

CatalogEntry CatalogEntry::fromJson(const QJsonObject &json)
{
    CatalogEntry out;
    const std::optional<QString> shapeId = chat_json::optText(json, QStringLiteral("shapeId"), kRecord);
    if (!shapeId)
        chat_json::typeError(kRecord, QStringLiteral("shapeId"), "text");
    out.shapeId = *shapeId;
    out.moduleId = chat_json::optText(json, QStringLiteral("moduleId"), kRecord);
    out.title = chat_json::optText(json, QStringLiteral("title"), kRecord).value_or(out.shapeId);
    out.group = chat_json::wireOr(json, QStringLiteral("group"), kRecord, CatalogGroup::general);
    out.matches = widget_json::optStringList(json, QStringLiteral("matches"), kRecord).value_or(QStringList());
    return out;
}

} // namespace solmek
