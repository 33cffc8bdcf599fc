/*
 * Reads brand kits leniently and writes them back in a fixed key order. Reading tests the type of
 * each value and treats a mismatch like a missing key, so one odd field costs only itself.
 * Optional fields keep the difference between not given and given but empty, and writing relies on
 * it to decide which keys appear.
 */
#include "models/brand_kit.h"

#include <QJsonArray>
#include <QJsonValue>

namespace solmek {

namespace {

// Empty text is still a value here; only a missing key or a value that is not text gives none.
std::optional<QString> textOrNone(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

QDateTime timeOrNow(const QJsonObject &json, const char *key)
{
    // toString gives an empty string for a missing or non-text value. That does not parse, so all
    // such cases share the fallback to the current time.
    const QDateTime parsed = QDateTime::fromString(json.value(QLatin1String(key)).toString(), Qt::ISODateWithMs);
    return parsed.isValid() ? parsed : QDateTime::currentDateTime();
}

} // namespace

QString BrandKit::color(const QString &key) const
{
    if (!brandColors)
        return {};
    // An unknown key yields an undefined value, which is not text, so it gives the same empty
    // result as a mistyped colour.
    const QJsonValue v = brandColors->value(key);
    return v.isString() ? v.toString() : QString();
}

BrandKit BrandKit::fromJson(const QJsonObject &json)
{
    BrandKit kit;
    kit.id = textOrNone(json, "id").value_or(QString());
    kit.userId = textOrNone(json, "userId").value_or(QString());
    kit.name = textOrNone(json, "name").value_or(QString());
    kit.isDefault = json.value(QLatin1String("isDefault")).toBool(false);
    kit.logoFileId = textOrNone(json, "logoFileId");
    kit.monogramFileId = textOrNone(json, "monogramFileId");
    kit.letterheadTemplateFileId = textOrNone(json, "letterheadTemplateFileId");
    kit.deckTemplateFileId = textOrNone(json, "deckTemplateFileId");
    kit.watermarkFileId = textOrNone(json, "watermarkFileId");
    const QJsonValue fonts = json.value(QLatin1String("fontFileIds"));
    // A value that is not a list leaves the field unset, whereas an empty list sets it to an empty
    // one, which toJson then writes.
    if (fonts.isArray()) {
        QStringList ids;
        for (const QJsonValue &id : fonts.toArray()) {
            // Elements that are not text are dropped and the rest keep their order: ["a", 3, "b"]
            // gives "a" and "b".
            if (id.isString())
                ids.append(id.toString());
        }
        kit.fontFileIds = ids;
    }
    const QJsonValue colors = json.value(QLatin1String("brandColors"));
    if (colors.isObject())
        kit.brandColors = colors.toObject();
    kit.bodyFont = textOrNone(json, "bodyFont");
    kit.headingFont = textOrNone(json, "headingFont");
    kit.legalFooter = textOrNone(json, "legalFooter");
    kit.houseTone = textOrNone(json, "houseTone");
    // Three states matter: true, false and not stated. Reading with a plain false default would
    // turn a missing answer into a written false.
    const QJsonValue attested = json.value(QLatin1String("fontLicenseAttested"));
    if (attested.isBool())
        kit.fontLicenseAttested = attested.toBool();
    kit.status = textOrNone(json, "status").value_or(QStringLiteral("ACTIVE"));
    kit.createdAt = timeOrNow(json, "createdAt");
    kit.updatedAt = timeOrNow(json, "updatedAt");
    return kit;
}

OrderedJson BrandKit::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), id);
    out.insert(QStringLiteral("userId"), userId);
    out.insert(QStringLiteral("name"), name);
    out.insert(QStringLiteral("isDefault"), isDefault);
    // Adds a key only when its value is set. It appends to the shared object, so the order of the
    // calls below is the order of the keys.
    const auto text = [&out](const char *key, const std::optional<QString> &value) {
        if (value)
            out.insert(QLatin1String(key), *value);
    };
    text("logoFileId", logoFileId);
    text("monogramFileId", monogramFileId);
    text("letterheadTemplateFileId", letterheadTemplateFileId);
    text("deckTemplateFileId", deckTemplateFileId);
    text("watermarkFileId", watermarkFileId);
    if (fontFileIds)
        out.insert(QStringLiteral("fontFileIds"), QJsonArray::fromStringList(*fontFileIds));
    if (brandColors)
        out.insert(QStringLiteral("brandColors"), *brandColors);
    text("bodyFont", bodyFont);
    text("headingFont", headingFont);
    text("legalFooter", legalFooter);
    text("houseTone", houseTone);
    if (fontLicenseAttested)
        out.insert(QStringLiteral("fontLicenseAttested"), *fontLicenseAttested);
    out.insert(QStringLiteral("status"), status);
    // Each time is written in the zone it carries: UTC text ends in "Z", while local time has no
    // offset in this format.
    out.insert(QStringLiteral("createdAt"), createdAt.toString(Qt::ISODateWithMs));
    out.insert(QStringLiteral("updatedAt"), updatedAt.toString(Qt::ISODateWithMs));
    return out;
}

} // namespace solmek
