/*
 * Turns raw task data into the words and tones the task page shows. The chip functions upper-case
 * their input and map it to a fixed set, with a default for unknown values. historySentence picks
 * a phrase by the entry's change type and uses the helpers in the unnamed namespace to read the
 * old and new JSON values. Those helpers answer nullopt for data they can't use, so a sentence
 * gets less specific instead of failing. Nothing here keeps state.
 */
#include "features/tasks/task_detail_texts.h"

#include "features/tasks/task_visuals.h"

#include <QDateTime>
#include <QJsonObject>

namespace solmek {

namespace {

// Takes the status in either shape: an object with a "status" string, or a bare string that isn't
// empty. {"status": "BLOCKED"} and "BLOCKED" both give BLOCKED.
std::optional<QString> statusOf(const QJsonValue &value)
{
    if (value.isObject() && value.toObject().value(QStringLiteral("status")).isString())
        return value.toObject().value(QStringLiteral("status")).toString();
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    return std::nullopt;
}

std::optional<QString> nameOf(const QJsonValue &value)
{
    // toObject() gives an empty object for any other JSON type, so null or a plain string ends in
    // nullopt without a separate check.
    const QJsonValue name = value.toObject().value(QStringLiteral("name"));
    if (name.isString() && !name.toString().trimmed().isEmpty())
        return name.toString().trimmed();
    return std::nullopt;
}

std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    const QJsonValue due = value.toObject().value(QStringLiteral("dueDate"));
    if (!due.isString() || due.toString().isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(due.toString(), Qt::ISODateWithMs);
    // The second format is tried when the first can't read the text; only if both fail does the
    // date count as absent.
    if (!parsed.isValid())
        parsed = QDateTime::fromString(due.toString(), Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

} // namespace

namespace TaskDetailTexts {

QString priorityLabel(const QString &priority)
{
    const QString p = priority.toUpper();
    // URGENT ranks with HIGH everywhere else in the task views.
    if (p == QLatin1String("HIGH") || p == QLatin1String("URGENT"))
        return QStringLiteral("High");
    if (p == QLatin1String("LOW"))
        return QStringLiteral("Low");
    return QStringLiteral("Medium");
}

ElegantTone priorityTone(const QString &priority)
{
    // Works from the label rather than the raw value, so URGENT gets the tone of HIGH and the two
    // functions can't drift apart.
    const QString label = priorityLabel(priority);
    if (label == QLatin1String("High"))
        return ElegantTone::warning;
    if (label == QLatin1String("Low"))
        return ElegantTone::neutral;
    return ElegantTone::info;
}

ElegantTone statusTone(const QString &status)
{
    const QString s = status.toUpper();
    if (s == QLatin1String("IN_PROGRESS"))
        return ElegantTone::warning;
    if (s == QLatin1String("BLOCKED"))
        return ElegantTone::critical;
    if (s == QLatin1String("COMPLETED"))
        return ElegantTone::success;
    if (s == QLatin1String("CANCELLED"))
        return ElegantTone::neutral;
    // PENDING and statuses not listed above share the info tone.
    return ElegantTone::info;
}

QString historySentence(const TaskHistoryEntry &entry)
{
    // A missing name and one of blanks alone both trim to empty and become "Someone".
    const QString trimmed = entry.userName.value_or(QString()).trimmed();
    const QString actor = trimmed.isEmpty() ? QStringLiteral("Someone") : trimmed;
    const QString type = entry.changeType.toLower();
    if (type == QLatin1String("created") || type == QLatin1String("task_created"))
        return actor + QStringLiteral(" created this");
    if (type == QLatin1String("status_updated") || type == QLatin1String("status_changed")) {
        if (const std::optional<QString> status = statusOf(entry.newValue))
            return actor + QStringLiteral(" changed the status to '") + formatTaskStatus(*status) + QLatin1Char('\'');
        return actor + QStringLiteral(" changed the status");
    }
    if (type == QLatin1String("progress_note"))
        return actor + QStringLiteral(" added a note");
    if (type == QLatin1String("attachment_added"))
        return actor + QStringLiteral(" added a file");
    if (type == QLatin1String("attachment_removed"))
        return actor + QStringLiteral(" removed a file");
    if (type == QLatin1String("assignee_changed")) {
        const std::optional<QString> from = nameOf(entry.oldValue);
        const std::optional<QString> to = nameOf(entry.newValue);
        // Both names must be tested first, since either single test below would also pass then.
        // Old "Ana" and new "Ben" give "reassigned this from Ana to Ben"; new alone gives
        // "assigned this to Ben"; old alone gives "unassigned Ana".
        if (from && to)
            return actor + QStringLiteral(" reassigned this from ") + *from + QStringLiteral(" to ") + *to;
        if (to)
            return actor + QStringLiteral(" assigned this to ") + *to;
        if (from)
            return actor + QStringLiteral(" unassigned ") + *from;
        return actor + QStringLiteral(" unassigned this");
    }
    if (type == QLatin1String("due_date_changed")) {
        const std::optional<QDateTime> from = dateOf(entry.oldValue);
        const std::optional<QDateTime> to = dateOf(entry.newValue);
        // The new date is settled first, so below this point it has a value and the old one merely
        // chooses between "set" and "moved".
        if (!to)
            return actor + QStringLiteral(" cleared the deadline");
        const QString label = formatTaskDueDate(to).value_or(QString());
        if (!from)
            return actor + QStringLiteral(" set the deadline to ") + label;
        return actor + QStringLiteral(" moved the deadline to ") + label;
    }
    // Change types not handled above still get a sentence.
    return actor + QStringLiteral(" updated this");
}

} // namespace TaskDetailTexts

} // namespace solmek
