/*
 * Reads the menu badge counts from JSON and looks them up again by key. One table ties each key to
 * its struct member and drives both directions, so a plain count added there is read by fromJson
 * and found by byKey without further code. The decisions count and the per-provider map have rules
 * of their own and are handled beside the table.
 */
#include "models/menu_counts.h"

#include "models/json_record_error.h"

#include <QJsonValue>

#include <algorithm>
#include <climits>
#include <cmath>

namespace solmek {

namespace {

// The clamp comes before the cast because converting a double outside the range of int is
// undefined. 3e10 becomes INT_MAX, and -2.9 becomes -2.
int truncated(double value)
{
    return static_cast<int>(std::trunc(std::clamp(value, double(INT_MIN), double(INT_MAX))));
}

int countOf(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    if (!value.isDouble())
        throw JsonRecordError(QStringLiteral("MenuCounts: \"") + key + QStringLiteral("\" is not a number"));
    return truncated(value.toDouble());
}

// The fields read through `byKey`, by their key (which is also the JSON key).
struct Field {
    const char *key;
    // Pointer to member, so one loop can write or read the right field of whichever MenuCounts it
    // is given.
    int MenuCounts::*member;
};

constexpr Field kFields[] = {
    {"playbooks", &MenuCounts::playbooks},
    {"operatesSubjects", &MenuCounts::operatesSubjects},
    {"goals", &MenuCounts::goals},
    {"decisions", &MenuCounts::decisions},
    {"competitors", &MenuCounts::competitors},
    {"routines", &MenuCounts::routines},
    {"sequences", &MenuCounts::sequences},
    {"projects", &MenuCounts::projects},
    {"notificationsUnread", &MenuCounts::notificationsUnread},
    {"broadcastsPending", &MenuCounts::broadcastsPending},
    {"tasks", &MenuCounts::tasks},
    {"notes", &MenuCounts::notes},
    {"documents", &MenuCounts::documents},
    {"team", &MenuCounts::team},
    {"contacts", &MenuCounts::contacts},
    {"supporters", &MenuCounts::supporters},
    {"leaders", &MenuCounts::leaders},
};

} // namespace

MenuCounts MenuCounts::fromJson(const QJsonObject &json)
{
    MenuCounts counts;
    for (const Field &field : kFields) {
        const QString key = QString::fromLatin1(field.key);
        // Left out of the loop because its fallback key is resolved just below; the table still
        // lists it so that byKey finds it.
        if (field.member != &MenuCounts::decisions)
            counts.*field.member = countOf(json, key);
    }
    const QJsonValue decisions = json.value(QStringLiteral("decisions"));
    // Only absent or null leads to "mandates". A "decisions" of 0 is kept, and one of the wrong
    // type throws even if "mandates" holds a valid number.
    counts.decisions = decisions.isUndefined() || decisions.isNull() ? countOf(json, QStringLiteral("mandates"))
                                                                     : countOf(json, QStringLiteral("decisions"));

    const QJsonValue providers = json.value(QStringLiteral("inputStreamsByProvider"));
    if (providers.isObject()) {
        const QJsonObject map = providers.toObject();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            // Entries of another type are skipped, not rejected, so one odd provider does not cost
            // the whole read.
            if (it.value().isDouble())
                counts.inputStreamsByProvider.insert(it.key(), truncated(it.value().toDouble()));
        }
    }
    return counts;
}

int MenuCounts::byKey(const QString &key) const
{
    if (key == QLatin1String("mandates"))
        return decisions;
    for (const Field &field : kFields) {
        if (key == QLatin1String(field.key))
            return this->*field.member;
    }
    return 0;
}

} // namespace solmek
