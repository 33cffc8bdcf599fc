/*
 * Reads typed values out of JSON objects and throws JsonRecordError, naming the record and the
 * key, when a present value has the wrong type. The opt readers share one path: look the key up,
 * return nullopt for undefined or null, check the type, convert. optInt builds on optWhole, and
 * dateOrNow on optText and parseIsoDateTime, so their type errors come from the lower reader.
 * roundedNumber and truncatedInt take a bare value instead and return nullopt where the others
 * would throw.
 */
#include "models/chat_record_json.h"

#include <QJsonArray>

#include <algorithm>
#include <climits>
#include <cmath>

namespace solmek::chat_json {

namespace {

// Beyond 2^53 a double no longer holds every integer; such sizes and counts are not real.
constexpr double kWholeLimit = 9007199254740992.0;

} // namespace

// A call with "Contact", "tags" and "a list" gives: Contact: "tags" is not a list. Control does
// not come back, so callers convert the value right after the check without an else.
void typeError(const char *record, const QString &key, const char *expected)
{
    throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + key + QStringLiteral("\" is not ") +
                          QLatin1String(expected));
}

std::optional<QString> optText(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        typeError(record, key, "text");
    return value.toString();
}

std::optional<QList<QJsonObject>> optObjectList(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isArray())
        typeError(record, key, "a list");
    QList<QJsonObject> out;
    const QJsonArray array = value.toArray();
    out.reserve(array.size());
    for (const QJsonValue &element : array)
        out.append(objectElement(element, key, record));
    return out;
}

QJsonObject objectElement(const QJsonValue &element, const QString &key, const char *record)
{
    if (!element.isObject())
        typeError(record, key, "a list of objects");
    return element.toObject();
}

std::optional<qint64> optWhole(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    const double d = value.toDouble();
    if (!value.isDouble() || !std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > kWholeLimit)
        typeError(record, key, "a whole number");
    return qint64(d);
}

std::optional<int> optInt(const QJsonObject &json, const QString &key, const char *record)
{
    const std::optional<qint64> whole = optWhole(json, key, record);
    if (!whole)
        return std::nullopt;
    // Clamped before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to a negative
    // number.
    return int(std::clamp<qint64>(*whole, INT_MIN, INT_MAX));
}

std::optional<QDateTime> parseIsoDateTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // 10:00 at +02:00 becomes 08:00 UTC, which isoText then writes with "Z". Text without a zone
    // stays local time.
    if (time.timeSpec() == Qt::OffsetFromUTC)
        time = time.toUTC();
    return time;
}

QDateTime dateOrNow(const QJsonObject &json, const QString &key, const char *record)
{
    const std::optional<QString> text = optText(json, key, record);
    if (!text)
        return QDateTime::currentDateTime();
    const std::optional<QDateTime> time = parseIsoDateTime(*text);
    if (!time)
        throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + key +
                              QStringLiteral("\" is not an ISO-8601 time"));
    return *time;
}

QString isoText(const QDateTime &time) { return time.toString(Qt::ISODateWithMs); }

// 2.5 gives 3 and -2.5 gives -3. The clamp to 2^53 on either side keeps the cast within qint64.
std::optional<qint64> roundedNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    // std::round rounds halves away from zero.
    return qint64(std::clamp(std::round(d), -kWholeLimit, kWholeLimit));
}

std::optional<int> truncatedInt(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    // The clamp works on the double because casting one beyond the int range is undefined. -2.9
    // gives -2, and 3e9 gives 2147483647.
    return int(std::clamp(std::trunc(d), double(INT_MIN), double(INT_MAX)));
}

} // namespace solmek::chat_json
