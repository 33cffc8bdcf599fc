/*
 * Checks the rules that task views share for tag colours, status labels, due labels, overdue
 * state, filtering, sorting and grouping. QtTest pairs a slot with the "_data" slot of the same
 * name and runs it once per row, so a new case is usually a new row. Two small builders make dates
 * in named zones and tasks, and a third helper reduces task lists to their ids, so that orders
 * compare as plain string lists. The rules that depend on the day take the current time as an
 * argument, which lets the rows pin it to chosen dates instead of the machine's clock.
 */
#include "features/tasks/task_sort_options.h"
#include "features/tasks/task_visuals.h"
#include "theme/app_theme.h"

#include <QTimeZone>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// Builds a wall-clock time in an IANA zone, so the zone must be known to the time zone data Qt
// uses. Give only times that exist on that zone's clock: Cairo has no 00:00 on 24 April 2026, and
// the rows for that day use noon.
QDateTime at(const char *zone, int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone(QByteArray(zone)));
}

// The id doubles as the title, and with no due argument the task is undated. Fields not set here
// keep the defaults of Task, so a test that depends on priority, tags, assignee or creation time
// has to set them itself.
Task task(const QString &id, const QString &status = u"PENDING"_s, std::optional<QDateTime> due = std::nullopt)
{
    Task t;
    t.id = id;
    t.title = id;
    t.status = status;
    t.dueDate = due;
    return t;
}

// Keeps the order of the list, so comparing the result checks both which tasks are present and how
// they are arranged.
QStringList ids(const QList<Task> &tasks)
{
    QStringList out;
    for (const Task &t : tasks)
        out << t.id;
    return out;
}

} // namespace

// The words, colours and orderings every task view shares, on fixed clocks in named zones.
class TaskRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this once before the other slots. It fixes the theme mode first, so the colours
    // compared later do not depend on a mode left by anything else.
    void initTestCase() { AppTheme::applyDarkMode(false); }

    void tagColours_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("a") << u"a"_s << 4 << QRgb(0xFFE53E3E);
        QTest::newRow("empty") << QString() << 0 << QRgb(0xFFD97548);
        // This row and the next share index 3: different tags may land on one palette entry, so a
        // colour does not identify a tag.
        QTest::newRow("marketing") << u"marketing"_s << 3 << QRgb(0xFFCA5D00);
        QTest::newRow("sales") << u"sales"_s << 3 << QRgb(0xFFCA5D00);
        QTest::newRow("Sales differs by case") << u"Sales"_s << 7 << QRgb(0xFF64748B);
        // Both halves of the surrogate pair go into the hash.
        QTest::newRow("non-BMP") << u"\U0001F680"_s << 8 << QRgb(0xFFEC4899);
        QTest::newRow("non-BMP then text") << u"\U0001F680launch"_s << 7 << QRgb(0xFF64748B);
    }
    void tagColours()
    {
        QFETCH(QString, tag);
        QFETCH(int, index);
        QFETCH(QRgb, colour);
        QCOMPARE(taskTagPaletteIndex(tag), index);
        // rgba() includes the alpha byte, so a colour with the right hue but some transparency
        // would fail too.
        QCOMPARE(taskTagColor(tag).rgba(), colour);
    }
    // Pins the raw hash apart from the palette lookup. If this fails together with the colour rows
    // the hash has changed; if only those fail, look at the step from hash to index.
    void tagHashOfOneLetter() { QCOMPARE(taskTagHash(u"a"_s), 0xE40C292Cu); }

    void statusLabelsAndTones_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone"); // a colour, or the theme token's name
        QTest::newRow("PENDING") << u"PENDING"_s << u"Not started"_s << u"secondary"_s;
        // Known statuses match whatever their case: this one is lower case and the cancelled row
        // is mixed case, yet both get their fixed label.
        QTest::newRow("in_progress") << u"in_progress"_s << u"Working on it"_s << u"#ff0078d4"_s;
        QTest::newRow("BLOCKED") << u"BLOCKED"_s << u"Stuck"_s << u"#ffe53e3e"_s;
        QTest::newRow("COMPLETED") << u"COMPLETED"_s << u"Done"_s << u"#ff0f7b0f"_s;
        QTest::newRow("DONE") << u"DONE"_s << u"Done"_s << u"#ff0f7b0f"_s;
        QTest::newRow("CANCELLED") << u"Cancelled"_s << u"Cancelled"_s << u"tertiary"_s;
        // A status outside the known set is turned into words: underscores become blanks and each
        // word gets a capital followed by lower case, so PAUSED_BY_CLIENT reads "Paused By
        // Client".
        QTest::newRow("unknown") << u"PAUSED_BY_CLIENT"_s << u"Paused By Client"_s << u"secondary"_s;
        QTest::newRow("lower case word") << u"waiting"_s << u"Waiting"_s << u"secondary"_s;
        QTest::newRow("doubled blank survives") << u"on__hold"_s << u"On  Hold"_s << u"secondary"_s;
    }
    void statusLabelsAndTones()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QString, tone);
        QCOMPARE(formatTaskStatus(status), label);
        // Theme tokens are looked up when the row runs, while the other tones are literal
        // "#AARRGGBB" strings that QColor parses. A new token name needs its own branch here, or
        // it would be parsed as a colour.
        const QColor expected = tone == u"secondary"  ? AppTheme::txtSecondary()
                                : tone == u"tertiary" ? AppTheme::txtTertiary()
                                                      : QColor(tone);
        QCOMPARE(taskStatusTone(nullptr, status).name(QColor::HexArgb), expected.name(QColor::HexArgb));
    }

    // Day labels count calendar days in the clock's zone: 23- and 25-hour days still count as
    // one, a missing midnight is no gap, and a UTC due time keeps its own date.
    void dueLabels_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QString>("label");
        const char *london = "Europe/London";
        QTest::newRow("00:00 same day") << at(london, 2026, 3, 5, 0, 0) << at(london, 2026, 3, 5, 23, 59) << u"Today"_s;
        QTest::newRow("23:59 to next midnight")
            << at(london, 2026, 3, 5, 23, 59) << at(london, 2026, 3, 6, 0, 0) << u"Tomorrow"_s;
        QTest::newRow("00:00 to yesterday 23:30")
            << at(london, 2026, 3, 5, 0, 0) << at(london, 2026, 3, 4, 23, 30) << u"Yesterday"_s;
        QTest::newRow("eight days ahead")
            << at(london, 2026, 3, 5, 9, 0) << at(london, 2026, 3, 13, 9, 0) << u"13 Mar"_s;
        QTest::newRow("another year, no year shown")
            << at(london, 2026, 3, 5, 9, 0) << at(london, 2027, 1, 2, 9, 0) << u"2 Jan"_s;
        QTest::newRow("spring: into the 23-hour day")
            << at(london, 2026, 3, 28, 23, 59) << at(london, 2026, 3, 29, 0, 0) << u"Tomorrow"_s;
        // From midnight to midnight this day lasts 23 hours, so whole 24-hour steps would count 0
        // days and say "Today". Counting dates gives 29 to 30 March, one day.
        QTest::newRow("spring: out of the 23-hour day")
            << at(london, 2026, 3, 29, 0, 30) << at(london, 2026, 3, 30, 0, 0) << u"Tomorrow"_s;
        QTest::newRow("spring: within it")
            << at(london, 2026, 3, 29, 0, 0) << at(london, 2026, 3, 29, 23, 59) << u"Today"_s;
        QTest::newRow("autumn: out of the 25-hour day")
            << at(london, 2026, 10, 25, 0, 0) << at(london, 2026, 10, 26, 0, 0) << u"Tomorrow"_s;
        QTest::newRow("autumn: back from the next day")
            << at(london, 2026, 10, 26, 0, 0) << at(london, 2026, 10, 25, 0, 0) << u"Yesterday"_s;
        const char *kolkata = "Asia/Kolkata";
        QTest::newRow("Kolkata 00:00 today")
            << at(kolkata, 2026, 3, 5, 0, 0) << at(kolkata, 2026, 3, 5, 23, 59) << u"Today"_s;
        QTest::newRow("Kolkata 23:59 tomorrow")
            << at(kolkata, 2026, 3, 5, 23, 59) << at(kolkata, 2026, 3, 6, 0, 0) << u"Tomorrow"_s;
        QTest::newRow("Kolkata, noon UTC keeps its date")
            << at(kolkata, 2026, 3, 5, 23, 59) << QDateTime(QDate(2026, 3, 6), QTime(12, 0), QTimeZone::utc())
            << u"Tomorrow"_s;
        // 20:00 UTC on 4 March is 01:30 on 5 March in Kolkata. Converting the due time to the
        // clock's zone would give "Today"; reading its own date, the 4th, against the clock's 5th
        // gives "Yesterday".
        QTest::newRow("Kolkata, UTC evening is its own date")
            << at(kolkata, 2026, 3, 5, 0, 10) << QDateTime(QDate(2026, 3, 4), QTime(20, 0), QTimeZone::utc())
            << u"Yesterday"_s;
        QTest::newRow("Cairo: the day without a midnight")
            << at("Africa/Cairo", 2026, 4, 23, 23, 59) << at("Africa/Cairo", 2026, 4, 24, 12, 0) << u"Tomorrow"_s;
    }
    void dueLabels()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, due);
        QFETCH(QString, label);
        QCOMPARE(formatTaskDueDate(due, now).value_or(u"<none>"_s), label);
    }
    void noDueDateHasNoLabel() { QVERIFY(!formatTaskDueDate(std::nullopt, QDateTime::currentDateTime())); }

    // Only a due day before today can be overdue, and blocked, completed and cancelled tasks are
    // exempt. DONE is not exempt, although it carries the same label as COMPLETED.
    void overduePerStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("dueDaysAgo"); // -1: undated; 0: earlier today
        QTest::addColumn<bool>("overdue");
        QTest::newRow("pending last week") << u"PENDING"_s << 7 << true;
        QTest::newRow("in progress yesterday") << u"IN_PROGRESS"_s << 1 << true;
        QTest::newRow("done is not completed") << u"DONE"_s << 1 << true;
        QTest::newRow("unknown status") << u"WAITING"_s << 1 << true;
        QTest::newRow("blocked last week") << u"BLOCKED"_s << 7 << false;
        QTest::newRow("completed") << u"completed"_s << 7 << false;
        QTest::newRow("cancelled") << u"CANCELLED"_s << 7 << false;
        QTest::newRow("earlier today") << u"PENDING"_s << 0 << false;
        QTest::newRow("undated") << u"PENDING"_s << -1 << false;
    }
    void overduePerStatus()
    {
        QFETCH(QString, status);
        QFETCH(int, dueDaysAgo);
        QFETCH(bool, overdue);
        // The due times are derived from this clock: 7 days ago is 22 March at 10:00, and 0 means
        // 09:00 today, an hour past but still not overdue.
        const QDateTime now = at("Europe/London", 2026, 3, 29, 10, 0);
        std::optional<QDateTime> due;
        if (dueDaysAgo >= 0)
            due = dueDaysAgo == 0 ? at("Europe/London", 2026, 3, 29, 9, 0) : now.addDays(-dueDaysAgo);
        QCOMPARE(isTaskOverdue(task(u"t"_s, status, due), now), overdue);
    }

    // Each window on a fixed clock: Monday 20 April 2026, 10:00 in Cairo, a week whose Friday
    // has no midnight (the clocks go forward at 00:00), so 24-hour steps would put the week's
    // end an hour into Sunday.
    void dueWindows_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QStringList>("kept");
        // The only window that keeps the undated task; the others need a due date.
        QTest::newRow("all") << int(TaskDueDateFilter::all)
                             << QStringList{u"undated"_s, u"yesterday"_s, u"today9"_s,     u"today23"_s,
                                            u"friday"_s,  u"sunday0"_s,   u"sunday0030"_s, u"nextweek"_s};
        QTest::newRow("overdue") << int(TaskDueDateFilter::overdue) << QStringList{u"yesterday"_s};
        QTest::newRow("today") << int(TaskDueDateFilter::today) << QStringList{u"today9"_s, u"today23"_s};
        // The week's end is Sunday at 00:00, inclusive: a task due at that instant is kept and one
        // due at 00:30 is not. Six 24-hour steps from Monday's midnight would reach Sunday 01:00
        // and let the second one in.
        QTest::newRow("this week") << int(TaskDueDateFilter::thisWeek)
                                   << QStringList{u"today9"_s, u"today23"_s, u"friday"_s, u"sunday0"_s};
        // Starts with the current day, not the current time, so the 09:00 task stays although the
        // clock says 10:00. It has no end at Sunday, so next week's task is kept.
        QTest::newRow("upcoming") << int(TaskDueDateFilter::upcoming)
                                  << QStringList{u"today9"_s,  u"today23"_s,    u"friday"_s,
                                                 u"sunday0"_s, u"sunday0030"_s, u"nextweek"_s};
    }
    void dueWindows()
    {
        QFETCH(int, window);
        QFETCH(QStringList, kept);
        const char *cairo = "Africa/Cairo";
        const QDateTime now = at(cairo, 2026, 4, 20, 10, 0);
        const QList<Task> tasks{task(u"undated"_s),
                                task(u"yesterday"_s, u"PENDING"_s, at(cairo, 2026, 4, 19, 23, 0)),
                                task(u"today9"_s, u"PENDING"_s, at(cairo, 2026, 4, 20, 9, 0)),
                                task(u"today23"_s, u"PENDING"_s, at(cairo, 2026, 4, 20, 23, 0)),
                                task(u"friday"_s, u"PENDING"_s, at(cairo, 2026, 4, 24, 12, 0)),
                                task(u"sunday0"_s, u"PENDING"_s, at(cairo, 2026, 4, 26, 0, 0)),
                                task(u"sunday0030"_s, u"PENDING"_s, at(cairo, 2026, 4, 26, 0, 30)),
                                task(u"nextweek"_s, u"PENDING"_s, at(cairo, 2026, 4, 28, 12, 0))};
        TaskFilters filters;
        filters.dueDateFilter = TaskDueDateFilter(window);
        // The expected lists follow the input order, so this also checks that filtering does not
        // rearrange tasks.
        QCOMPARE(ids(filterTasks(tasks, filters, now)), kept);
        QCOMPARE(filters.hasActiveFilters(), window != int(TaskDueDateFilter::all));
    }
    void sundayNoonIsPastTheWeek()
    {
        // This is a Wednesday, and the task is due on the Sunday of the same week, twelve hours
        // after the week's end at 00:00. The upcoming window still keeps it.
        const QDateTime now = at("Europe/London", 2026, 3, 25, 10, 0);
        const QList<Task> tasks{task(u"sunday-noon"_s, u"PENDING"_s, at("Europe/London", 2026, 3, 29, 12, 0))};
        TaskFilters week;
        week.dueDateFilter = TaskDueDateFilter::thisWeek;
        QVERIFY(filterTasks(tasks, week, now).isEmpty());
        TaskFilters upcoming;
        upcoming.dueDateFilter = TaskDueDateFilter::upcoming;
        QCOMPARE(filterTasks(tasks, upcoming, now).size(), 1);
    }

    void filterFields()
    {
        // The two tasks are set up as opposites: the first has "b" only as an effective tag and
        // the second has "a" only as its own tag. A filter that read the wrong field would return
        // the second task.
        Task a = task(u"a"_s, u"completed"_s);
        a.priority = u"high"_s;
        a.assignedTo = u"u1"_s;
        a.effectiveTags = {u"b"_s};
        Task b = task(u"b"_s, u"PENDING"_s);
        b.tags = {u"a"_s}; // its own tags are not what filters read
        const QList<Task> tasks{a, b};
        const QDateTime now = QDateTime::currentDateTime();
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma
        // into further macro arguments.
        QCOMPARE(ids(filterTasks(tasks, TaskFilters::defaults(), now)), (QStringList{u"a"_s, u"b"_s}));
        QVERIFY(!TaskFilters::defaults().hasActiveFilters());
        TaskFilters f;
        f.statuses = {u"COMPLETED"_s};
        QCOMPARE(ids(filterTasks(tasks, f, now)), QStringList{u"a"_s});
        // Resetting to a fresh value before each field means the following check exercises that
        // field alone.
        f = {};
        f.priorities = {u"HIGH"_s, u"LOW"_s};
        QCOMPARE(ids(filterTasks(tasks, f, now)), QStringList{u"a"_s});
        f = {};
        f.assigneeId = u"u1"_s;
        QCOMPARE(ids(filterTasks(tasks, f, now)), QStringList{u"a"_s});
        f = {};
        // One shared tag is enough: the first task has "b" but not "a" and still matches.
        f.tags = {u"a"_s, u"b"_s};
        QCOMPARE(ids(filterTasks(tasks, f, now)), QStringList{u"a"_s});
        // Added to the tag filter without a reset. The first task has the tag but is completed,
        // and the second is pending but has no matching tag, so nothing passes both.
        f.statuses = {u"PENDING"_s}; // fields must all hold
        QVERIFY(filterTasks(tasks, f, now).isEmpty());
    }

    void sorts_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("due, undated last")
            << int(TaskSortOption::dueDate) << true << QStringList{u"p"_s, u"q"_s, u"r"_s, u"s"_s};
        QTest::newRow("due descending, undated first")
            << int(TaskSortOption::dueDate) << false << QStringList{u"s"_s, u"r"_s, u"q"_s, u"p"_s};
        // Ascending means most urgent first: URGENT, normal, LOW, then the unrecognised
        // "whatever". Case does not matter here either.
        QTest::newRow("priority") << int(TaskSortOption::priority) << true
                                  << QStringList{u"q"_s, u"r"_s, u"s"_s, u"p"_s};
        QTest::newRow("priority descending")
            << int(TaskSortOption::priority) << false << QStringList{u"p"_s, u"s"_s, u"r"_s, u"q"_s};
        QTest::newRow("created") << int(TaskSortOption::createdAt) << true
                                 << QStringList{u"r"_s, u"p"_s, u"s"_s, u"q"_s};
        QTest::newRow("created descending")
            << int(TaskSortOption::createdAt) << false << QStringList{u"q"_s, u"s"_s, u"p"_s, u"r"_s};
        // Lower-cased, then by code unit: "\u00e9" comes after every ASCII letter.
        QTest::newRow("A-Z") << int(TaskSortOption::alphabetical) << true
                             << QStringList{u"s"_s, u"q"_s, u"p"_s, u"r"_s};
        QTest::newRow("A-Z descending") << int(TaskSortOption::alphabetical) << false
                                        << QStringList{u"r"_s, u"p"_s, u"q"_s, u"s"_s};
    }
    void sorts()
    {
        QFETCH(int, option);
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        // The due dates, creation dates, priorities and titles rank the four tasks differently, so
        // sorting by the wrong field gives a wrong order. Task s stays undated to show where
        // undated tasks go.
        const QDateTime base(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
        Task p = task(u"p"_s, u"PENDING"_s, base);
        p.title = u"Zebra"_s;
        p.priority = u"whatever"_s;
        p.createdAt = base.addDays(-2);
        Task q = task(u"q"_s, u"PENDING"_s, base.addDays(1));
        q.title = u"apple pie"_s;
        q.priority = u"URGENT"_s;
        q.createdAt = base.addDays(3);
        Task r = task(u"r"_s, u"PENDING"_s, base.addDays(2));
        r.title = u"\u00C9mile"_s;
        r.priority = u"normal"_s;
        r.createdAt = base.addDays(-5);
        Task s = task(u"s"_s);
        s.title = u"Apple"_s;
        s.priority = u"LOW"_s;
        s.createdAt = base;
        const QList<Task> input{s, r, q, p};
        QCOMPARE(ids(sortTasks(input, TaskSortOption(option), ascending)), order);
        QCOMPARE(ids(input), (QStringList{u"s"_s, u"r"_s, u"q"_s, u"p"_s})); // untouched
    }

    void groupsByStatus()
    {
        const QDateTime base(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
        const QList<Task> input{task(u"w"_s, u"WAITING"_s, base.addDays(3)),
                                task(u"d"_s, u"DONE"_s),
                                task(u"p"_s, u"pending"_s, base.addDays(1)),
                                task(u"b"_s, u"BLOCKED"_s),
                                task(u"c"_s, u"CANCELLED"_s),
                                task(u"x"_s, u"COMPLETED"_s),
                                task(u"i"_s, u"IN_PROGRESS"_s)};
        const QList<TaskGroup> groups = groupTasksByStatus(input);
        // Each group becomes "label:ids:flags", the flags being blocked, completed and cancelled
        // as 0 or 1. One comparison thus covers group order, membership, order within groups and
        // flags.
        QStringList shape;
        for (const TaskGroup &g : groups)
            shape << g.label + u':' + ids(g.tasks).join(u',') + u':' + QString::number(g.isBlocked) +
                         QString::number(g.isCompleted) + QString::number(g.isCancelled);
        // Not started holds every other status, re-sorted by due date with the undated last.
        QCOMPARE(shape, (QStringList{u"Stuck:b:100"_s, u"Working on it:i:000"_s, u"Not started:p,w,d:000"_s,
                                     u"Done:x:010"_s, u"Cancelled:c:001"_s}));
        // No tasks gives no groups at all, not five empty ones.
        QVERIFY(groupTasksByStatus({}).isEmpty());
    }

    // Past 16 tasks an unstable sort reorders those due at the same time, so one task changing
    // status would reshuffle its neighbours: ties keep the order they were given in.
    void tiesKeepTheirOrder()
    {
        const QDateTime due(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
        QList<Task> input;
        QStringList dated, undated;
        for (int i = 0; i < 40; ++i) {
            const QString id = u"t"_s + QString::number(i);
            // Every fifth task is undated, which leaves 32 tied on one due time and 8 tied on
            // having none, and the statuses alternate.
            input << task(id, i % 2 ? u"PENDING"_s : u"in_progress"_s, i % 5 == 4 ? std::nullopt : std::optional(due));
            (i % 5 == 4 ? undated : dated) << id;
        }
        QCOMPARE(ids(sortTasks(input, TaskSortOption::dueDate, true)), dated + undated);
        // Descending is not the ascending list reversed: the undated block moves to the front, but
        // both blocks keep their input order.
        QCOMPARE(ids(sortTasks(input, TaskSortOption::dueDate, false)), undated + dated);
        // No priority was set on these tasks, so all forty tie and the list must come back as it
        // was.
        QCOMPARE(ids(sortTasks(input, TaskSortOption::priority, true)), ids(input));

        // Rebuilt with a single status so that all forty tasks fall into one group, whose own sort
        // by due date must keep ties in order too. The size check also shows that groups without
        // tasks are left out.
        QList<Task> pending;
        for (const Task &t : input)
            pending << task(t.id, u"PENDING"_s, t.dueDate);
        const QList<TaskGroup> groups = groupTasksByStatus(pending);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(ids(groups.first().tasks), dated + undated);
    }
};

// Returns the result of qExec, which is 0 when no test failed, so a caller can combine several
// suites. The moc include below is needed because a Q_OBJECT class is defined in this source file
// and not in a header.
int runTaskRulesTest(int argc, char *argv[])
{
    TaskRulesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_task_rules.moc"
