/*
 * Turns a task's raw status, due date and tags into the words and colours shown for them. The
 * functions keep no state: the caller passes the clock reading, and statuses are compared in upper
 * case, so their case doesn't matter. Tag colours go from text to hash to palette index to colour,
 * which needs no stored table of tags.
 */
#include "features/tasks/task_visuals.h"

#include "features/tasks/tasks_style.h"
#include "theme/app_theme.h"

#include <QTimeZone>

namespace solmek {

namespace {

const QStringList kMonths{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                          QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                          QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};

} // namespace

QString formatTaskStatus(const QString &status)
{
    const QString upper = status.toUpper();
    if (upper == u"PENDING")
        return QStringLiteral("Not started");
    if (upper == u"IN_PROGRESS")
        return QStringLiteral("Working on it");
    if (upper == u"BLOCKED")
        return QStringLiteral("Stuck");
    if (upper == u"COMPLETED" || upper == u"DONE")
        return QStringLiteral("Done");
    if (upper == u"CANCELLED")
        return QStringLiteral("Cancelled");
    // Works on a copy because replace changes the string in place. Two underscores in a row give
    // an empty word, which is skipped here but still joined, so both spaces stay.
    QStringList words = QString(status).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
    for (QString &word : words) {
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

QDateTime taskStartOfDay(const QDate &day, const QDateTime &clock)
{
    // A named zone has to be passed as such, since its offset may differ between the clock's
    // moment and the start of the given day.
    if (clock.timeSpec() == Qt::TimeZone)
        return day.startOfDay(clock.timeZone());
    return day.startOfDay(clock.timeSpec(), clock.offsetFromUtc());
}

std::optional<QString> formatTaskDueDate(const std::optional<QDateTime> &dueDate, const QDateTime &now)
{
    if (!dueDate)
        return std::nullopt;
    // Calendar days, not 24-hour steps: a 23- or 25-hour day still counts as one.
    const QDate due = dueDate->date();
    // Positive for later days: now on 4 March and due on 5 March gives 1, "Tomorrow", whatever the
    // hours are.
    const qint64 days = now.date().daysTo(due);
    if (days == 0)
        return QStringLiteral("Today");
    if (days == 1)
        return QStringLiteral("Tomorrow");
    if (days == -1)
        return QStringLiteral("Yesterday");
    return QString::number(due.day()) + QLatin1Char(' ') + kMonths.value(due.month() - 1);
}

QColor taskStatusTone(const QWidget *context, const QString &status)
{
    const QString upper = status.toUpper();
    if (upper == u"IN_PROGRESS")
        return TasksStyle::statusBlue();
    if (upper == u"BLOCKED")
        return TasksStyle::statusRed();
    if (upper == u"COMPLETED" || upper == u"DONE")
        return TasksStyle::statusGreen();
    if (upper == u"CANCELLED")
        return AppTheme::txtTertiary(context);
    return AppTheme::txtSecondary(context);
}

bool isTaskOverdue(const Task &task, const QDateTime &now)
{
    if (!task.dueDate)
        return false;
    const QString upper = task.status.toUpper();
    if (upper == u"COMPLETED" || upper == u"CANCELLED" || upper == u"BLOCKED")
        return false;
    // A task due at 00:00 today or earlier this morning is not overdue; one due at 23:59 yesterday
    // is.
    return *task.dueDate < taskStartOfDay(now.date(), now);
}

quint32 taskTagHash(const QString &tag)
{
    quint32 hash = 0x811C9DC5u;
    for (const QChar unit : tag) {
        // The unsigned product wraps at 32 bits. No per-run seed goes in, so a tag keeps its hash
        // between runs.
        hash ^= unit.unicode();
        hash *= 0x01000193u;
    }
    return hash;
}

int taskTagPaletteIndex(const QString &tag)
{
    if (tag.isEmpty())
        return 0;
    // The remainder is taken unsigned; a large hash cast to int first could give a negative index.
    return int(taskTagHash(tag) % quint32(TasksStyle::tagPalette().size()));
}

QColor taskTagColor(const QString &tag)
{
    return QColor::fromRgba(TasksStyle::tagPalette().at(taskTagPaletteIndex(tag)));
}

} // namespace solmek
