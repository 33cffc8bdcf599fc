#pragma once

#include "kit/elegant_popup_menu_item.h"
#include "kit/elegant_tone.h"
#include "models/sequence.h"
#include "models/sequence_enrollment.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace solmek {

// The words the follow-up plan views show for a plan, a step and a person on a plan.

struct StatusLook {
    QString label;
    ElegantTone tone = ElegantTone::neutral;
};

StatusLook planStatusLook(SequenceStatus status);
StatusLook enrollmentStatusLook(EnrollmentStatus status);

// "2 touches · 5 people"; the people part only when the count is known.
QString planMetaLine(const Sequence &plan);
// "Day " and the whole days of the offset.
QString stepDayLabel(int offsetMinutes);
// The trimmed brief, else "A gentle nudge.".
QString stepBriefText(const SequenceStep &step);

// What a row's menu offers, in order; the values are the actions below.
enum class PlanAction { pause, resume, archive };
enum class EnrollmentAction { pause, resume, stop };
QList<ElegantPopupItem> planMenuItems(SequenceStatus status);
QList<ElegantPopupItem> enrollmentMenuItems(EnrollmentStatus status);

// The steps a person goes through: 0 without a plan, else the plan's touches.
int enrollmentTotal(const std::optional<Sequence> &plan);
// "Step 2 of 3" and the stage, joined by " · "; empty when neither applies.
QString enrollmentProgressLine(const SequenceEnrollment &enrollment, int total);
// "Next message Tomorrow" and "Last message 2d ago", joined by " · "; empty when neither applies.
QString enrollmentTimingLine(const SequenceEnrollment &enrollment, const QDateTime &now);

} // namespace solmek

Q_DECLARE_METATYPE(solmek::PlanAction)
Q_DECLARE_METATYPE(solmek::EnrollmentAction)
