#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek::review_json {

// The value under `camel`, else under `snake` when the first is absent or null, as text (a
// number as its decimal text); none when both are absent or null or the value is not a scalar.
std::optional<QString> text(const QJsonObject &json, const QString &camel, const QString &snake = {});
// An ISO-8601 date-time under either key; none when absent or unreadable.
std::optional<QDateTime> date(const QJsonObject &json, const QString &camel, const QString &snake);
// An integer, or its decimal text; 0 for anything else (4.5 included).
int integer(const QJsonValue &value);
QString isoText(const QDateTime &time);

} // namespace solmek::review_json
