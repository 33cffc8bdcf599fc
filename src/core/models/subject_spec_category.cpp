/*
 * Maps each subject category to the label shown to people, which can differ from its wire text:
 * REGION reads "Place / region".
 */
#include "models/subject_spec_category.h"

namespace solmek {

QString subjectSpecCategoryLabel(SubjectSpecCategory category)
{
    switch (category) {
    case SubjectSpecCategory::PERSON: return QStringLiteral("Person");
    case SubjectSpecCategory::ORGANIZATION: return QStringLiteral("Organisation");
    case SubjectSpecCategory::PHENOMENON: return QStringLiteral("Ongoing situation");
    case SubjectSpecCategory::EVENT: return QStringLiteral("Event");
    case SubjectSpecCategory::REGION: return QStringLiteral("Place / region");
    case SubjectSpecCategory::TOPIC: return QStringLiteral("Topic");
    case SubjectSpecCategory::MEDIA_OUTLET: return QStringLiteral("Publication");
    case SubjectSpecCategory::SELF: return QStringLiteral("You / your org");
    case SubjectSpecCategory::WORKFLOW: return QStringLiteral("Workflow");
    case SubjectSpecCategory::COHORT: return QStringLiteral("Cohort");
    // With no default label, a compiler can warn about a new member without a case. The return
    // below also answers a value outside the enumerators.
    case SubjectSpecCategory::OTHER: break;
    }
    return QStringLiteral("Other");
}

} // namespace solmek
