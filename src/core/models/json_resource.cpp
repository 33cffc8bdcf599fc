/*
 * Reads a JSON resource strictly, gathering its faults in one list instead of stopping at the
 * first. loadJsonResourceRoot parses the file; JsonResourceFields then wraps an object and serves
 * its keys through take, which checks the type and remembers what was asked. noteUnreadKeys has to
 * run after the reader is done, because it reports the keys nobody asked for. The list belongs to
 * the caller and is held by reference, so it must outlive the fields object.
 */
#include "models/json_resource.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace solmek {

namespace {

QString typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::String: return QStringLiteral("text");
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    default: return QStringLiteral("a value");
    }
}

} // namespace

// A value that is not an object leaves m_object empty; the fault is noted here, once, with its
// place.
JsonResourceFields::JsonResourceFields(const QJsonValue &value, QString place, QStringList &problems)
    : m_object(value.toObject()), m_place(std::move(place)), m_problems(problems)
{
    if (!value.isObject())
        problem(QStringLiteral("is not an object"));
}

QString JsonResourceFields::text(const char *key) { return take(key, QJsonValue::String).toString(); }

std::optional<QString> JsonResourceFields::optionalText(const char *key)
{
    const QJsonValue value = take(key, QJsonValue::String, false);
    // For an absent key or a wrong type take hands back a value that is not text, so checking the
    // type keeps a present empty text apart from none.
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

bool JsonResourceFields::flag(const char *key) { return take(key, QJsonValue::Bool, false).toBool(); }

QStringList JsonResourceFields::texts(const char *key)
{
    QStringList out;
    const QJsonArray items = take(key, QJsonValue::Array).toArray();
    // The index counts positions in the source, not in the result: ["a", 3, "b"] under "tags"
    // gives "a" and "b" and notes "tags[1]: is not text".
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).isString())
            out.append(items.at(i).toString());
        else
            m_problems.append(placeOf(key, i) + QStringLiteral(": is not text"));
    }
    return out;
}

void JsonResourceFields::problem(const QString &what)
{
    m_problems.append(m_place.isEmpty() ? what : m_place + QStringLiteral(": ") + what);
}

QJsonValue JsonResourceFields::take(const char *key, QJsonValue::Type type, bool required)
{
    const QString name = QLatin1String(key);
    // Noted before the lookup, so a key of the wrong type is not reported a second time as
    // unknown.
    m_asked.insert(name);
    const QJsonValue value = m_object.value(name);
    if (value.isUndefined()) {
        if (required)
            problem(QLatin1Char('"') + name + QStringLiteral("\" is missing"));
        return {};
    }
    // Null is a type of its own, so an optional key that is present but null is still a problem;
    // only leaving it out is accepted.
    if (value.type() != type) {
        problem(QLatin1Char('"') + name + QStringLiteral("\" is not ") + typeName(type));
        return {};
    }
    return value;
}

QString JsonResourceFields::placeOf(const char *key, qsizetype index) const
{
    // With place "surfaces[1]", key "tags" and index 2 this builds "surfaces[1].tags[2]"; the
    // default index of -1 adds no brackets.
    QString place = m_place.isEmpty() ? QString::fromLatin1(key) : m_place + QLatin1Char('.') + QLatin1String(key);
    if (index >= 0)
        place += QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    return place;
}

void JsonResourceFields::noteUnreadKeys()
{
    for (auto it = m_object.constBegin(); it != m_object.constEnd(); ++it) {
        if (!m_asked.contains(it.key()))
            problem(QLatin1Char('"') + it.key() + QStringLiteral("\" is not a known key"));
    }
}

std::optional<QJsonValue> loadJsonResourceRoot(const QString &path, QStringList &problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems.append(QStringLiteral("cannot be read: ") + file.errorString());
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        problems.append(QStringLiteral("is not JSON: ") + error.errorString() + QStringLiteral(" at offset ") +
                        QString::number(error.offset));
        return std::nullopt;
    }
    // An array root is passed on as it is; JsonResourceFields then notes that it is not an object.
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

void warnFaultyJsonResource(const QString &path, const QStringList &problems)
{
    // Both texts go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    qWarning().noquote() << QStringLiteral("[Catalogue] %1 is faulty and reads as empty: %2")
                                .arg(path, problems.join(QStringLiteral("; ")));
}

} // namespace solmek
