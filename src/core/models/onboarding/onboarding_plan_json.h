#pragma once

// Readers of the onboarding plan records, over the strict home-card readers: an absent or null
// key takes the default, a present value of another JSON kind fails the read (JsonRecordError);
// lists keep only their elements of the right kind.

#include "models/chat_record_json.h"
#include "models/widget_json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek::plan_json {

using chat_json::isAbsent;
using chat_json::optText;
using chat_json::text;

// Whether a list of another kind fails the read or reads as empty.
enum class Lists { strict, lenient };

QJsonArray list(const QJsonObject &json, const QString &key, const char *record, Lists lists);
// The text elements of the list; others skipped.
QStringList strings(const QJsonObject &json, const QString &key, const char *record, Lists lists = Lists::strict);
// A number cut toward zero and clamped to int.
int truncated(const QJsonObject &json, const QString &key, const char *record, int fallback);
bool boolean(const QJsonObject &json, const QString &key, const char *record, bool fallback);
// True only for the JSON value true; anything else is false.
inline bool isTrue(const QJsonObject &json, const QString &key) { return json.value(key).toBool(false); }
// Checks that a key the record does not keep has its kind when present.
void expectText(const QJsonObject &json, const QString &key, const char *record);
void expectBool(const QJsonObject &json, const QString &key, const char *record);
void expectNumber(const QJsonObject &json, const QString &key, const char *record);

// The object elements of the list, each read by T::fromJson.
template <typename T>
QList<T> records(const QJsonObject &json, const QString &key, const char *record, Lists lists = Lists::strict)
{
    QList<T> out;
    for (const QJsonValue &entry : list(json, key, record, lists)) {
        if (entry.isObject())
            out.append(T::fromJson(entry.toObject()));
    }
    return out;
}

} // namespace solmek::plan_json
