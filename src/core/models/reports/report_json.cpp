/*
 * Turns single JSON values into optional integers, reals and dates, where a wrong type gives none,
 * or 0 for a count, instead of an error. asInt and count both send numbers through truncated,
 * which guards the cast to qint64.
 */
#include "models/reports/report_json.h"

#include <cmath>
#include <limits>

namespace solmek::report_json {

namespace {

std::optional<qint64> truncated(double d)
{
    // As a double the qint64 maximum rounds up to 2^63, so >= is needed: 2^63 itself would pass a
    // plain > and overflow the cast below.
    if (!std::isfinite(d) || std::abs(d) >= double(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(std::trunc(d));
}

} // namespace

std::optional<qint64> asInt(const QJsonValue &value)
{
    if (value.isDouble())
        return truncated(value.toDouble());
    if (value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> asDouble(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    return std::nullopt;
}

qint64 count(const QJsonValue &value) { return value.isDouble() ? truncated(value.toDouble()).value_or(0) : 0; }

std::optional<QDateTime> parseDate(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

} // namespace solmek::report_json
