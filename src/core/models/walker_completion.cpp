/*
 * Reads the walk's result leniently, except for the elements of the module list.
 */
#include "models/walker_completion.h"

#include "models/json_record_error.h"

#include <QJsonArray>

#include <cmath>

namespace solmek {

namespace {
// Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2. A number sent as text, such as "12",
// counts as 0.
int count(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return 0;
    return static_cast<int>(std::trunc(value.toDouble()));
}
} // namespace

WalkerCompletion WalkerCompletion::fromJson(const QJsonObject &json)
{
    WalkerCompletion c;
    // toArray() gives an empty array for a missing or non-array value, so only a bad element
    // inside a real list throws.
    for (const QJsonValue &module : json.value(QStringLiteral("modulesActivated")).toArray()) {
        if (!module.isString())
            throw JsonRecordError(QStringLiteral("modulesActivated holds a value that is not text"));
        c.modulesActivated.append(module.toString());
    }
    c.mandatesCount = count(json, "mandatesCount");
    c.subjectsCount = count(json, "subjectsCount");
    c.streamsCount = count(json, "streamsCount");
    c.connectionsCount = count(json, "connectionsCount");
    const QJsonValue briefing = json.value(QStringLiteral("firstBriefingAt"));
    if (briefing.isString())
        c.firstBriefingAt = briefing.toString();
    return c;
}

} // namespace solmek
