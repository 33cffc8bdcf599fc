/*
 * Converts the kept onboarding state between its struct and JSON. Both directions share three
 * keys, and an unset optional is written as null, which the reader takes as unset again.
 */
#include "models/onboarding/vertical_onboarding_state.h"

#include "models/json_record_error.h"

#include <QJsonValue>

namespace solmek {

VerticalOnboardingState VerticalOnboardingState::fromJson(const QJsonObject &json)
{
    VerticalOnboardingState state;
    const QJsonValue vertical = json.value(QStringLiteral("verticalId"));
    if (vertical.isString())
        state.verticalId = vertical.toString();
    else if (!vertical.isNull() && !vertical.isUndefined())
        throw JsonRecordError(QStringLiteral("VerticalOnboardingState: verticalId is not a string"));
    // A missing or non-object value leaves the map empty instead of failing the read.
    const QJsonValue selections = json.value(QStringLiteral("selections"));
    if (selections.isObject()) {
        const QJsonObject map = selections.toObject();
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it.value().isString())
                state.selections.insert(it.key(), it.value().toString());
        }
    }
    const QJsonValue completed = json.value(QStringLiteral("completedAt"));
    if (completed.isString()) {
        // Text without a zone is read as local time, which matches what toJson writes.
        const QDateTime at = QDateTime::fromString(completed.toString(), Qt::ISODateWithMs);
        if (at.isValid())
            state.completedAt = at;
    }
    return state;
}

QJsonObject VerticalOnboardingState::toJson() const
{
    QJsonObject selectionsJson;
    for (auto it = selections.begin(); it != selections.end(); ++it)
        selectionsJson.insert(it.key(), it.value());
    // The time is made local first because the pattern carries no offset: a UTC time written
    // unconverted would be read back as local and shift by the zone's offset.
    return {
        {QStringLiteral("verticalId"), verticalId ? QJsonValue(*verticalId) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("selections"), selectionsJson},
        {QStringLiteral("completedAt"),
         completedAt ? QJsonValue(completedAt->toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
                     : QJsonValue(QJsonValue::Null)},
    };
}

} // namespace solmek
