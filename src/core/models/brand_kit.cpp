#include "models/brand_kit.h"

#include <QJsonValue>

namespace solmek {

namespace {

std::optional<QString> textOrNone(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

} // namespace

QString BrandKit::color(const QString &key) const
{
    if (!brandColors)
        return {};
    const QJsonValue v = brandColors->value(key);
    return v.isString() ? v.toString() : QString();
}

BrandKit BrandKit::fromJson(const QJsonObject &json)
{
    BrandKit kit;
    kit.id = textOrNone(json, "id").value_or(QString());
    kit.name = textOrNone(json, "name").value_or(QString());
    kit.isDefault = json.value(QLatin1String("isDefault")).toBool(false);
    kit.houseTone = textOrNone(json, "houseTone");
    const QJsonValue colors = json.value(QLatin1String("brandColors"));
    if (colors.isObject())
        kit.brandColors = colors.toObject();
    kit.logoFileId = textOrNone(json, "logoFileId");
    kit.bodyFont = textOrNone(json, "bodyFont");
    kit.headingFont = textOrNone(json, "headingFont");
    kit.legalFooter = textOrNone(json, "legalFooter");
    return kit;
}

} // namespace solmek
