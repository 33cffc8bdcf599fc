#pragma once

// Readers shared by the step-card onboarding records: an absent or null key takes the field's
// default; a present value of the wrong JSON kind fails the whole read with JsonRecordError.

#include "models/chat_record_json.h"
#include "models/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <optional>

namespace solmek::step_flow_json {

using chat_json::optInt;
using chat_json::optRecordList;
using chat_json::optText;

// The object's "data" when that is an object, the object itself when "data" is absent or null;
// any other "data" fails.
QJsonObject unwrapData(const QJsonObject &json, const char *record);

std::optional<bool> optBool(const QJsonObject &json, const QString &key, const char *record);
std::optional<QJsonObject> optObject(const QJsonObject &json, const QString &key, const char *record);
// Whole milliseconds.
std::optional<std::chrono::milliseconds> optMillis(const QJsonObject &json, const QString &key, const char *record);
// Text that does not parse as ISO-8601 gives no date; a value that is not text fails.
std::optional<QDateTime> optDate(const QJsonObject &json, const QString &key, const char *record);

OrderedJson dateJson(const std::optional<QDateTime> &time);
OrderedJson millisJson(const std::optional<std::chrono::milliseconds> &duration);

} // namespace solmek::step_flow_json
