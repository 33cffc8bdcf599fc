#pragma once

// Lenient reads of the stream and subject records beyond the shared proposal ones: whole
// minutes from JSON numbers only, lists of texts in their printed form.

#include "models/json_text.h"
#include "models/ordered_json.h"
#include "models/proposal_spec_json.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <climits>
#include <cmath>
#include <optional>

namespace solmek::spec_json {

using proposaljson::text;

// A JSON number cut toward zero (held inside int); none for anything else, numeric texts too.
inline std::optional<int> wholeOrNone(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double cut = std::trunc(value.toDouble());
    if (cut >= double(INT_MAX))
        return INT_MAX;
    if (cut <= double(INT_MIN))
        return INT_MIN;
    return int(cut);
}

// Each element of a JSON list in its printed form (null reads "null"); empty for anything else.
inline QStringList textList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : value.toArray())
        out.append(proposaljson::printed(item));
    return out;
}

inline OrderedJson textArray(const QStringList &texts)
{
    OrderedJson out = OrderedJson::array();
    for (const QString &item : texts)
        out.append(item);
    return out;
}

} // namespace solmek::spec_json
