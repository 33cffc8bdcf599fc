/*
 * Converts one screen module to and from JSON, where the envelope is free-form data and the order
 * of its keys matters on writing. Reading fills the envelope but not envelopeOrder; the code that
 * builds a module sets that list, and toJson merges the two.
 */
#include "models/screen_snapshot_module.h"

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace solmek {

ScreenSnapshotModule ScreenSnapshotModule::fromJson(const QJsonObject &json)
{
    ScreenSnapshotModule m;
    m.moduleId = optionalJsonText(json, QStringLiteral("moduleId"), "ScreenSnapshotModule").value_or(QString());
    m.title = optionalJsonText(json, QStringLiteral("title"), "ScreenSnapshotModule").value_or(QString());
    const QJsonValue count = json.value(QStringLiteral("itemCount"));
    if (count.isDouble()) {
        // Truncation goes toward zero, so 2.9 gives 2 and -2.9 gives -2. A count of 3e9 becomes
        // 2147483647; the clamp has to come before the cast, because casting an out-of-range
        // double to int is undefined.
        const double d = std::trunc(count.toDouble());
        // Out-of-range counts are clamped rather than overflowing the integer.
        m.itemCount = std::isfinite(d) ? int(std::clamp(d, double(INT_MIN), double(INT_MAX))) : 0;
    } else if (!count.isUndefined() && !count.isNull()) {
        throw JsonRecordError(QStringLiteral("ScreenSnapshotModule: \"itemCount\" is not a number"));
    }
    m.summary = optionalJsonText(json, QStringLiteral("summary"), "ScreenSnapshotModule");
    const QJsonValue envelope = json.value(QStringLiteral("envelope"));
    if (envelope.isObject())
        m.envelope = envelope.toObject();
    return m;
}

OrderedJson ScreenSnapshotModule::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("moduleId"), moduleId)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("itemCount"), itemCount);
    if (summary)
        json.insert(QStringLiteral("summary"), *summary);
    // A module that came from fromJson ends up here, with its envelope keys in QJsonObject's
    // sorted order.
    if (envelopeOrder.isEmpty()) {
        json.insert(QStringLiteral("envelope"), envelope);
        return json;
    }
    OrderedJson ordered = OrderedJson::object();
    // With the order b, x and an envelope holding a, b and c, this loop writes b and passes over
    // x; the next one adds a and c.
    for (const QString &key : envelopeOrder) {
        if (envelope.contains(key))
            ordered.insert(key, envelope.value(key));
    }
    // Without this second pass, keys missing from envelopeOrder would be lost.
    for (auto it = envelope.constBegin(); it != envelope.constEnd(); ++it) {
        if (!envelopeOrder.contains(it.key()))
            ordered.insert(it.key(), QJsonValue(it.value()));
    }
    json.insert(QStringLiteral("envelope"), ordered);
    return json;
}

} // namespace solmek
