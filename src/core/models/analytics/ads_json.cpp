/*
 * Reads single JSON values for the ads records under two policies. Numbers are coerced: whatever
 * cannot be read becomes 0 and nothing throws. Texts, truth values, objects and lists are strict:
 * absent or null gives none, a fallback or an empty list, and another type goes to fail, which
 * throws JsonRecordError naming the record and key.
 */
#include "models/analytics/ads_json.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace solmek::ads_json {

namespace {

// The text form of a value that is neither null nor a number.
QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // The compact form starts with a bracket, so it never parses as a number and the callers end
    // at 0; "true" and "false" end there too.
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default: return QString();
    }
}

qint64 truncated(double d)
{
    // Converting NaN, an infinity or an out-of-range real to qint64 is undefined behaviour, so
    // these are settled before the cast.
    if (!std::isfinite(d))
        return 0;
    // Slightly below 2^63 (about 9.223e18), so every real that passes both checks fits. From
    // 9.2e18 up the result is the qint64 maximum, and the minimum on the negative side.
    constexpr double limit = 9.2e18;
    if (d >= limit)
        return std::numeric_limits<qint64>::max();
    if (d <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(d));
}

} // namespace

void fail(const char *record, const QString &key, const char *expected)
{
    // For example: AdSet: "bidAmount" is not a number.
    throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + key + QStringLiteral("\" is not ") +
                          QLatin1String(expected));
}

qint64 toInt(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return 0;
    if (value.isDouble()) {
        // The default marks a real that is not a whole qint64: 12.7 returns it and is truncated to
        // 12, while 5 comes back directly. A genuine minimum value looks the same but truncated
        // returns that minimum again. Reading as an integer first keeps large whole numbers exact,
        // which a double may not.
        constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
        const qint64 whole = value.toInteger(notWhole);
        return whole != notWhole ? whole : truncated(value.toDouble());
    }
    bool ok = false;
    const qint64 parsed = textForm(value).trimmed().toLongLong(&ok);
    return ok ? parsed : 0;
}

double toDouble(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return 0;
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double parsed = textForm(value).trimmed().toDouble(&ok);
    return ok ? parsed : 0;
}

std::optional<qint64> optionalInt(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // None means no value was sent; an unreadable one such as "abc" gives 0, not none.
    return toInt(value);
}

QString text(const QJsonObject &json, const QString &key, const char *record, const QString &fallback)
{
    // A wrong type throws before the fallback is considered, and an empty text that was sent is
    // kept.
    return optionalText(json, key, record).value_or(fallback);
}

std::optional<QString> optionalText(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        fail(record, key, "text");
    return value.toString();
}

std::optional<bool> optionalBool(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool())
        fail(record, key, "a truth value");
    return value.toBool();
}

std::optional<QJsonObject> optionalObject(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        fail(record, key, "an object");
    return value.toObject();
}

QJsonArray list(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        fail(record, key, "a list");
    return value.toArray();
}

QJsonObject objectElement(const QJsonValue &element, const char *record)
{
    // Null is rejected too, although a null key is accepted elsewhere.
    if (!element.isObject())
        throw JsonRecordError(QLatin1String(record) + QStringLiteral(": an element is not an object"));
    return element.toObject();
}

void checkTexts(const QJsonObject &json, std::initializer_list<const char *> keys, const char *record)
{
    // The first key of a wrong type, in the order given, is the one reported.
    for (const char *key : keys)
        optionalText(json, QLatin1String(key), record);
}

} // namespace solmek::ads_json
