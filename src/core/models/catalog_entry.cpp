/*
 * Reads one widget catalogue entry. Only the shape id is mandatory; it is read first because the
 * title falls back to it.
 */
#include "models/catalog_entry.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *kRecord = "catalog entry";

} // namespace

CatalogEntry CatalogEntry::fromJson(const QJsonObject &json)
{
    CatalogEntry out;
    // Read as optional so that absence can be reported as an error. The dereference below relies
    // on typeError not returning.
    const std::optional<QString> shapeId = chat_json::optText(json, QStringLiteral("shapeId"), kRecord);
    if (!shapeId)
        chat_json::typeError(kRecord, QStringLiteral("shapeId"), "text");
    out.shapeId = *shapeId;
    out.moduleId = chat_json::optText(json, QStringLiteral("moduleId"), kRecord);
    out.title = chat_json::optText(json, QStringLiteral("title"), kRecord).value_or(out.shapeId);
    out.group = chat_json::wireOr(json, QStringLiteral("group"), kRecord, CatalogGroup::general);
    // Reasons may come as numbers: each element is kept as its text form.
    const QJsonValue matches = json.value(QStringLiteral("matches"));
    // Absent and null both leave the list empty; another value that is not a list is an error.
    if (matches.isArray()) {
        for (const QJsonValue &match : matches.toArray())
            out.matches.append(widget_json::valueText(match));
    } else if (!matches.isNull() && !matches.isUndefined()) {
        chat_json::typeError(kRecord, QStringLiteral("matches"), "a list");
    }
    return out;
}

} // namespace solmek
