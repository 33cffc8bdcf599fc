/*
 * Holds the lenient readers shared by the review and draft records. text and date pick their value
 * through either, so both follow the same rule for the two key spellings.
 */
#include "models/review_json.h"

#include "models/json_text.h"

#include <cmath>

namespace solmek::review_json {

namespace {

QJsonValue either(const QJsonObject &json, const QString &camel, const QString &snake)
{
    QJsonValue value = json.value(camel);
    // Only absent or null moves on to the second key; a list under `camel` hides a good value
    // under `snake`.
    if ((value.isUndefined() || value.isNull()) && !snake.isEmpty())
        value = json.value(snake);
    return value;
}

} // namespace

std::optional<QString> text(const QJsonObject &json, const QString &camel, const QString &snake)
{
    return jsonScalarText(either(json, camel, snake));
}

std::optional<QDateTime> date(const QJsonObject &json, const QString &camel, const QString &snake)
{
    const std::optional<QString> raw = text(json, camel, snake);
    if (!raw)
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(raw->trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

int integer(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The range is checked before the cast, since converting an outsized double to int is
        // undefined: 4.0 gives 4, 3e9 gives 0.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) <= 2147483647.0)
            return int(d);
        return 0;
    }
    const std::optional<QString> raw = jsonScalarText(value);
    if (!raw)
        return 0;
    bool ok = false;
    const int n = raw->trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

// Converting to UTC ends the text in "Z", so date() reads back the same instant whatever zone
// `time` had.
QString isoText(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

} // namespace solmek::review_json
