#pragma once

#include "models/wire_enum.h"

#include <QJsonValue>
#include <QString>

namespace solmek {

// What kind of entity a subject is; the member names are the wire texts.
enum class SubjectSpecCategory {
    PERSON,
    ORGANIZATION,
    PHENOMENON,
    EVENT,
    REGION,
    TOPIC,
    MEDIA_OUTLET,
    SELF,
    WORKFLOW,
    COHORT,
    OTHER,
};

template <>
struct WireTable<SubjectSpecCategory> {
    static constexpr WireEntry<SubjectSpecCategory> entries[] = {
        {SubjectSpecCategory::PERSON, "PERSON"},
        {SubjectSpecCategory::ORGANIZATION, "ORGANIZATION"},
        {SubjectSpecCategory::PHENOMENON, "PHENOMENON"},
        {SubjectSpecCategory::EVENT, "EVENT"},
        {SubjectSpecCategory::REGION, "REGION"},
        {SubjectSpecCategory::TOPIC, "TOPIC"},
        {SubjectSpecCategory::MEDIA_OUTLET, "MEDIA_OUTLET"},
        {SubjectSpecCategory::SELF, "SELF"},
        {SubjectSpecCategory::WORKFLOW, "WORKFLOW"},
        {SubjectSpecCategory::COHORT, "COHORT"},
        {SubjectSpecCategory::OTHER, "OTHER"},
    };
};

// Upper-cased and compared exactly (no trimming: " person" is OTHER); anything else (null and
// other types included) is OTHER.
inline SubjectSpecCategory subjectSpecCategoryFromString(const QJsonValue &value)
{
    return value.isString() ? fromWireOr(value.toString().toUpper(), SubjectSpecCategory::OTHER)
                            : SubjectSpecCategory::OTHER;
}

// What a person reads: "Organisation", "Place / region", "You / your org" and the rest.
QString subjectSpecCategoryLabel(SubjectSpecCategory category);

} // namespace solmek
