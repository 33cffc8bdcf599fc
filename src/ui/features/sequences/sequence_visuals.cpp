/*
 * Turns plans, steps and people on plans into the labels, tones and menu items of the views. The
 * functions change no state and build no widgets; a time to compare with comes from the caller as
 * now. Lines are joined from parts, and a part without data is left out. Menu items carry an
 * action as their value, which tells the caller what was chosen.
 */
#include "features/sequences/sequence_visuals.h"

#include "features/tasks/api.h"
#include "utils/format_utils.h"

#include <QStringList>

#include <algorithm>

namespace solmek {

namespace {
const QString kJoin = QStringLiteral(" · ");
constexpr int kMinutesPerDay = 1440;

// The enum is stored under its own type, so a reader must ask the QVariant for that same type:
// PlanAction::pause and EnrollmentAction::pause are not interchangeable.
template <typename Action>
ElegantPopupItem menuItem(Action action, const QString &label, bool destructive = false)
{
    ElegantPopupItem item;
    item.value = QVariant::fromValue(action);
    item.label = label;
    item.destructive = destructive;
    return item;
}

// Only 1 takes the singular, so 0 gives "0 touches". The words bring their own leading space.
QString counted(int n, const QString &one, const QString &many) { return QString::number(n) + (n == 1 ? one : many); }
} // namespace

StatusLook planStatusLook(SequenceStatus status)
{
    switch (status) {
    case SequenceStatus::active: return {QStringLiteral("Active"), ElegantTone::success};
    case SequenceStatus::paused: return {QStringLiteral("Paused"), ElegantTone::warning};
    case SequenceStatus::archived: return {QStringLiteral("Archived"), ElegantTone::neutral};
    case SequenceStatus::unknown: break;
    }
    // Also catches a value outside the enum. With no default case, the compiler can warn when a
    // new status is not handled.
    return {QStringLiteral("Unknown"), ElegantTone::neutral};
}

StatusLook enrollmentStatusLook(EnrollmentStatus status)
{
    switch (status) {
    case EnrollmentStatus::active: return {QStringLiteral("In progress"), ElegantTone::success};
    case EnrollmentStatus::paused: return {QStringLiteral("Paused"), ElegantTone::warning};
    case EnrollmentStatus::replied: return {QStringLiteral("Replied"), ElegantTone::info};
    case EnrollmentStatus::completed: return {QStringLiteral("Done"), ElegantTone::neutral};
    case EnrollmentStatus::stopped: return {QStringLiteral("Stopped"), ElegantTone::critical};
    case EnrollmentStatus::unknown: break;
    }
    return {QStringLiteral("Unknown"), ElegantTone::neutral};
}

QString planMetaLine(const Sequence &plan)
{
    QString line = counted(plan.touchCount(), QStringLiteral(" touch"), QStringLiteral(" touches"));
    // A known count of 0 still shows "0 people".
    if (plan.enrollmentCount)
        line += kJoin + counted(*plan.enrollmentCount, QStringLiteral(" person"), QStringLiteral(" people"));
    return line;
}

// Integer division cuts towards zero, so a negative offset is made positive, rounded up and
// negated: -1 and -1440 give Day -1, -1441 gives Day -2. On the other side 1439 is Day 0 and 1440
// is Day 1.
QString stepDayLabel(int offsetMinutes)
{
    // Rounded down, so a negative offset is still the day before.
    const int days =
        offsetMinutes >= 0 ? offsetMinutes / kMinutesPerDay : -((-offsetMinutes + kMinutesPerDay - 1) / kMinutesPerDay);
    return QStringLiteral("Day ") + QString::number(days);
}

QString stepBriefText(const SequenceStep &step)
{
    const QString brief = step.brief.value_or(QString()).trimmed();
    return brief.isEmpty() ? QStringLiteral("A gentle nudge.") : brief;
}

// An archived plan gets an empty list, for which showSequenceMenu opens nothing; an unknown status
// still offers Archive.
QList<ElegantPopupItem> planMenuItems(SequenceStatus status)
{
    QList<ElegantPopupItem> items;
    if (status == SequenceStatus::active)
        items.append(menuItem(PlanAction::pause, QStringLiteral("Pause")));
    if (status == SequenceStatus::paused)
        items.append(menuItem(PlanAction::resume, QStringLiteral("Resume")));
    if (status != SequenceStatus::archived)
        items.append(menuItem(PlanAction::archive, QStringLiteral("Archive"), true));
    return items;
}

// Replied and unknown offer only Stop; stopped and completed offer nothing.
QList<ElegantPopupItem> enrollmentMenuItems(EnrollmentStatus status)
{
    QList<ElegantPopupItem> items;
    if (status == EnrollmentStatus::active)
        items.append(menuItem(EnrollmentAction::pause, QStringLiteral("Pause")));
    if (status == EnrollmentStatus::paused)
        items.append(menuItem(EnrollmentAction::resume, QStringLiteral("Resume")));
    if (status != EnrollmentStatus::stopped && status != EnrollmentStatus::completed)
        items.append(menuItem(EnrollmentAction::stop, QStringLiteral("Stop"), true));
    return items;
}

int enrollmentTotal(const std::optional<Sequence> &plan) { return plan ? plan->touchCount() : 0; }

QString enrollmentProgressLine(const SequenceEnrollment &enrollment, int total)
{
    QStringList parts;
    if (total >= 1) {
        // currentStep counts from 0. With a total of 3, step 1 shows "Step 2 of 3" and 3 is held
        // at "Step 3 of 3". std::clamp needs total >= 1, which the check above ensures.
        const int current = std::clamp(enrollment.currentStep + 1, 1, total);
        parts << QStringLiteral("Step ") + QString::number(current) + QStringLiteral(" of ") + QString::number(total);
    }
    const QString stage = enrollment.stage.value_or(QString()).trimmed();
    if (!stage.isEmpty())
        parts << stage;
    return parts.join(kJoin);
}

QString enrollmentTimingLine(const SequenceEnrollment &enrollment, const QDateTime &now)
{
    QStringList parts;
    if (const std::optional<QString> due = formatTaskDueDate(enrollment.nextFireAt, now))
        parts << QStringLiteral("Next message ") + *due;
    if (enrollment.lastTouchAt)
        parts << QStringLiteral("Last message ") + formatRelativeTime(enrollment.lastTouchAt, now);
    return parts.join(kJoin);
}

} // namespace solmek
