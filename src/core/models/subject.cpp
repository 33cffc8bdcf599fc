/*
 * Converts Subject records between JSON and memory, with two readers of different strictness.
 * fromJson keeps the default wherever a value has an unexpected type; fromJsonChecked first throws
 * on such values, then runs fromJson and rebuilds the aliases by a wider rule. toJson writes the
 * record back and leaves out absent optionals.
 */
#include "models/subject.h"

#include "models/json_text.h"

#include <QJsonArray>

namespace solmek {

Subject Subject::fromJson(const QJsonObject &json)
{
    Subject s;
    s.id = jsonScalarText(json.value(QStringLiteral("id"))).value_or(QString());
    const QJsonValue name = json.value(QStringLiteral("name"));
    if (name.isString())
        s.name = name.toString();
    const QJsonValue category = json.value(QStringLiteral("category"));
    if (category.isString())
        s.category = category.toString();
    const QJsonValue canonical = json.value(QStringLiteral("canonicalId"));
    if (canonical.isString())
        s.canonicalId = canonical.toString();
    const QJsonValue metadata = json.value(QStringLiteral("metadata"));
    if (metadata.isObject())
        s.metadata = metadata.toObject();
    const QJsonValue aliases = json.value(QStringLiteral("aliases"));
    if (aliases.isArray()) {
        for (const QJsonValue &alias : aliases.toArray()) {
            if (alias.isString())
                s.aliases.append(alias.toString());
        }
    }
    return s;
}

Subject Subject::fromJsonChecked(const QJsonObject &json)
{
    // Takes the type test as a member pointer, so one lambda serves text and object fields. Absent
    // and null values pass and then get fromJson's defaults. "id" is not among the checked keys.
    const auto check = [&json](const char *key, bool (QJsonValue::*allowed)() const) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull() && !(value.*allowed)())
            throw JsonRecordError(QStringLiteral("Subject: \"") + QLatin1String(key) +
                                  QStringLiteral("\" has the wrong type"));
    };
    check("name", &QJsonValue::isString);
    check("category", &QJsonValue::isString);
    check("canonicalId", &QJsonValue::isString);
    check("metadata", &QJsonValue::isObject);
    Subject s = fromJson(json);
    // Here every alias counts, in its text form.
    s.aliases.clear();
    // Needs the emptied list, as fromJson has already added the text aliases: for ["a", 5] it left
    // "a", and this loop gives "a" and "5" instead of "a" twice.
    for (const QJsonValue &alias : json.value(QStringLiteral("aliases")).toArray()) {
        if (const std::optional<QString> text = jsonScalarText(alias))
            s.aliases.append(*text);
    }
    return s;
}

QJsonObject Subject::toJson() const
{
    QJsonObject json{
        {QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("category"), category}};
    if (canonicalId)
        json.insert(QStringLiteral("canonicalId"), *canonicalId);
    if (metadata)
        json.insert(QStringLiteral("metadata"), *metadata);
    // Written even when empty, unlike the optionals above.
    json.insert(QStringLiteral("aliases"), QJsonArray::fromStringList(aliases));
    return json;
}

} // namespace solmek
