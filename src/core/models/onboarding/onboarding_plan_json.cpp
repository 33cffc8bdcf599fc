/*
 * Looks up one key of a JSON record at a time and turns it into a Qt value, with the caller's
 * fallback for an absent or null key and an error naming the record for a wrong kind. Both
 * strings() and the header's records() fetch their array through list(), so the strict or lenient
 * choice is settled there alone.
 */
#include "models/onboarding/onboarding_plan_json.h"

namespace solmek::plan_json {

QJsonArray list(const QJsonObject &json, const QString &key, const char *record, Lists lists)
{
    const QJsonValue value = json.value(key);
    if (value.isArray())
        return value.toArray();
    // For a text where a list belongs, strict throws here and lenient falls through to the empty
    // array.
    if (!isAbsent(value) && lists == Lists::strict)
        chat_json::typeError(record, key, "a list");
    return {};
}

QStringList strings(const QJsonObject &json, const QString &key, const char *record, Lists lists)
{
    QStringList out;
    for (const QJsonValue &entry : list(json, key, record, lists)) {
        if (entry.isString())
            out.append(entry.toString());
    }
    return out;
}

int truncated(const QJsonObject &json, const QString &key, const char *record, int fallback)
{
    return widget_json::optTruncated(json, key, record).value_or(fallback);
}

bool boolean(const QJsonObject &json, const QString &key, const char *record, bool fallback)
{
    return widget_json::optBool(json, key, record).value_or(fallback);
}

void expectText(const QJsonObject &json, const QString &key, const char *record) { (void)optText(json, key, record); }

void expectBool(const QJsonObject &json, const QString &key, const char *record)
{
    (void)widget_json::optBool(json, key, record);
}

void expectNumber(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (!isAbsent(value) && !value.isDouble())
        chat_json::typeError(record, key, "a number");
}

} // namespace solmek::plan_json
