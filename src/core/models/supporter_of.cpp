/*
 * Converts a leader the user supports to and from a JSON object with the single key "operatorId".
 */
#include "models/supporter_of.h"

#include "models/session_record_json.h"

namespace solmek {

SupporterOf SupporterOf::fromJson(const QJsonObject &json)
{
    return SupporterOf{session_json::string(json, QStringLiteral("operatorId"))};
}

QJsonObject SupporterOf::toJson() const { return {{QStringLiteral("operatorId"), operatorId}}; }

} // namespace solmek
