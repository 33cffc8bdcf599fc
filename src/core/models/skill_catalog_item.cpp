#include "models/skill_catalog_item.h"

#include "models/json_record_error.h"

#include <QJsonValue>

namespace solmek {

namespace {

QString text(const QJsonObject &json, const char *key, const QString &fallback = {})
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isString())
        throw JsonRecordError(QStringLiteral("Skill: \"%1\" is not text").arg(QLatin1String(key)));
    return v.toString();
}

} // namespace

SkillCatalogItem SkillCatalogItem::fromJson(const QJsonObject &json)
{
    SkillCatalogItem item;
    item.key = text(json, "key");
    item.label = text(json, "label");
    item.description = text(json, "description");
    item.category = text(json, "category");
    item.status = text(json, "status", QStringLiteral("tbd"));
    const QJsonValue enabled = json.value(QLatin1String("isEnabled"));
    if (!enabled.isUndefined() && !enabled.isNull()) {
        if (!enabled.isBool())
            throw JsonRecordError(QStringLiteral("Skill: \"isEnabled\" is not a truth value"));
        item.isEnabled = enabled.toBool();
    }
    return item;
}

} // namespace solmek
