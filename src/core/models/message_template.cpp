#include "models/message_template.h"

#include "models/json_text.h"

namespace solmek {

MessageTemplate MessageTemplate::fromJson(const QJsonObject &json)
{
    MessageTemplate t;
    t.id = jsonScalarText(json.value(QStringLiteral("id"))).value_or(QString());
    t.channel = jsonScalarText(json.value(QStringLiteral("channel")));
    t.templateName = jsonScalarText(json.value(QStringLiteral("templateName"))).value_or(QString());
    t.language = jsonScalarText(json.value(QStringLiteral("language"))).value_or(QStringLiteral("en"));
    return t;
}

QJsonObject MessageTemplate::toJson() const
{
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("templateName"), templateName},
                     {QStringLiteral("language"), language}};
    if (channel)
        json.insert(QStringLiteral("channel"), *channel);
    return json;
}

} // namespace solmek
