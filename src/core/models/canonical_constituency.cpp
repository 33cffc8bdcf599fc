/*
 * Reads constituency entries from JSON and writes them back. Values are taken in text form, so a
 * numeric id of 12 is written back as the text "12".
 */
#include "models/canonical_constituency.h"

#include "models/json_text.h"

namespace solmek {

CanonicalConstituency CanonicalConstituency::fromJson(const QJsonObject &json)
{
    const auto text = [&json](const char *key) { return jsonScalarText(json.value(QLatin1String(key))); };
    CanonicalConstituency c;
    c.id = text("id").value_or(QString());
    c.name = text("name").value_or(QString());
    c.state = text("state").value_or(QString());
    c.level = text("level").value_or(QString());
    c.district = text("district");
    return c;
}

QJsonObject CanonicalConstituency::toJson() const
{
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("state"), state},
                     {QStringLiteral("level"), level}};
    // The district is left out when unset, while the four fields above are written even when
    // empty.
    if (district)
        json.insert(QStringLiteral("district"), *district);
    return json;
}

} // namespace solmek
