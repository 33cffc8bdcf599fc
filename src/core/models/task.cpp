/*
 * Turns task JSON from the backend into Task values and back. Task::fromJson drives the read: it
 * passes each key through a strict helper, which throws on a wrong type, or a lenient one, which
 * takes the text form or skips what it can't use, and it runs again for child tasks. Times go
 * through parseTime on the way in and taskIsoText on the way out, a pair that keeps UTC and local
 * times apart.
 */
#include "models/task.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <climits>

namespace solmek {

namespace {

// Named in the type errors of the strict helpers, those for history entries included, since they
// share the helpers. strictTime spells the name out itself, so a change here must be made there
// too.
constexpr const char *kRecord = "Task";

bool absent(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

// The text form of any value; none for absent or null.
std::optional<QString> textForm(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return jsonScalarText(value);
}

// Lenient read: a value of another type is turned into text instead of failing. The fallback
// covers absent and null; an empty string is kept as sent.
QString textFormOr(const QJsonObject &json, const char *key, const QString &fallback = {})
{
    return textForm(json.value(QLatin1String(key))).value_or(fallback);
}

// Looked up by a Latin-1 view: a long list reads these keys many thousand times.
std::optional<QString> strictText(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1StringView(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        chat_json::typeError(kRecord, QLatin1String(key), "text");
    return value.toString();
}

QString strictTextOr(const QJsonObject &json, const char *key, const QString &fallback = {})
{
    return strictText(json, key).value_or(fallback);
}

// The form the backend writes, "2026-03-05T10:00:00.000Z" or with an offset, read without
// Qt's general parser (a long list reads thousands of these); nothing for any other form.
std::optional<QDateTime> parseCommonIso(const QString &text)
{
    const qsizetype n = text.size();
    // The shortest form is 19 characters plus "Z", 20; the longest adds ".000" and a six-character
    // offset, 29. The lower bound also keeps the fixed indexes below inside the text.
    if (n < 20 || n > 29)
        return std::nullopt;
    const QChar *c = text.constData();
    // Reads len ASCII digits from a fixed place. -1 means some character was not a digit; it can't
    // clash with a real value, as no sign is accepted.
    const auto num = [c](qsizetype at, qsizetype len) {
        int v = 0;
        for (qsizetype i = at; i < at + len; ++i) {
            if (c[i] < u'0' || c[i] > u'9')
                return -1;
            v = v * 10 + (c[i].unicode() - u'0');
        }
        return v;
    };
    if (c[4] != u'-' || c[7] != u'-' || c[10] != u'T' || c[13] != u':' || c[16] != u':')
        return std::nullopt;
    const int year = num(0, 4), month = num(5, 2), day = num(8, 2);
    const int hour = num(11, 2), minute = num(14, 2), second = num(17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    qsizetype at = 19;
    int msec = 0;
    if (at < n && c[at] == u'.') {
        qsizetype digits = 0;
        while (at + 1 + digits < n && c[at + 1 + digits].isDigit())
            ++digits;
        // Longer fractions go to Qt's parser, through parseTime, instead of being cut here.
        if (digits < 1 || digits > 3)
            return std::nullopt;
        // Scales to milliseconds: ".5" gives 5 * 100 = 500, ".25" gives 25 * 10 = 250. isDigit
        // above also passes non-ASCII digits; num then yields -1, and the negative msec makes the
        // QTime invalid.
        msec = num(at + 1, digits) * (digits == 1 ? 100 : digits == 2 ? 10 : 1);
        at += 1 + digits;
    }
    int offsetSeconds = 0;
    // The designator must end the text exactly: "Z" as the last character or an offset as the last
    // six. A time without one is left to the general parser.
    if (at == n - 1 && c[at] == u'Z') {
        offsetSeconds = 0;
    } else if (at == n - 6 && (c[at] == u'+' || c[at] == u'-') && c[at + 3] == u':') {
        const int oh = num(at + 1, 2), om = num(at + 4, 2);
        if (oh < 0 || om < 0 || oh > 14 || om > 59)
            return std::nullopt;
        offsetSeconds = (c[at] == u'-' ? -1 : 1) * (oh * 3600 + om * 60);
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The written clock time minus its offset is UTC: 10:00 at "+02:00" has an offset of 7200
    // seconds, so the result is 08:00 UTC.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

std::optional<QDateTime> parseTime(const QString &text)
{
    // None here means only that the text isn't in the common form, so the general parser gets a
    // try at it.
    if (std::optional<QDateTime> common = parseCommonIso(text))
        return common;
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // An offset is folded into UTC, as the fast path does, so both paths yield the same kind of
    // time. Text without a designator stays local time.
    if (time.timeSpec() == Qt::OffsetFromUTC)
        time = time.toUTC();
    return time;
}

// Absent: none. Present: must be text that parses.
std::optional<QDateTime> strictTime(const QJsonObject &json, const char *key)
{
    const std::optional<QString> text = strictText(json, key);
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> time = parseTime(*text);
    // An empty string counts as present, so it lands here and fails the read.
    if (!time)
        throw JsonRecordError(QStringLiteral("Task: \"") + QLatin1String(key) +
                              QStringLiteral("\" is not an ISO-8601 time"));
    return time;
}

OrderedJson timeOrNull(const std::optional<QDateTime> &time)
{
    return time ? OrderedJson(taskIsoText(*time)) : OrderedJson();
}

QStringList stringList(const QJsonValue &value)
{
    QStringList out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &element : value.toArray()) {
        if (element.isString() && !element.toString().isEmpty())
            out.append(element.toString());
    }
    return out;
}

// Skips elements that aren't objects, but doesn't catch what read throws: a child task with a
// number as its title fails the parent's read too.
template <typename T, typename Read>
QList<T> objectsOf(const QJsonValue &value, Read read)
{
    QList<T> out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &element : value.toArray()) {
        if (element.isObject())
            out.append(read(element.toObject()));
    }
    return out;
}

} // namespace

// The missing "Z" on local time is what makes parseTime read it back as local. Other times are
// converted first: 10:00 at "+02:00" ends up as "08:00:00.000Z".
QString taskIsoText(const QDateTime &time)
{
    if (time.timeSpec() == Qt::LocalTime)
        return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

std::optional<int> taskIntOf(const QJsonValue &value)
{
    if (value.isDouble())
        return chat_json::truncatedInt(value);
    if (!value.isString())
        return std::nullopt;
    // Decides what counts as integer text: " +42 " gives 42, while "3.5", "" and "4 2" give
    // nothing. Static, so the pattern is compiled once.
    static const QRegularExpression integer(QStringLiteral(R"(^\s*([+-]?\d+)\s*$)"));
    const QRegularExpressionMatch match = integer.match(value.toString());
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = match.captured(1).toLongLong(&ok);
    // A number too long for 64 bits reads as nothing, while one that fits is clamped to int:
    // "3000000000" becomes 2147483647.
    if (!ok)
        return std::nullopt;
    return int(std::clamp<qlonglong>(n, INT_MIN, INT_MAX));
}

TaskRef TaskRef::fromJson(const QJsonObject &json)
{
    TaskRef r;
    r.dependencyId = textFormOr(json, "dependencyId");
    r.id = textFormOr(json, "id");
    r.title = textFormOr(json, "title");
    r.status = textFormOr(json, "status", QStringLiteral("PENDING"));
    const QJsonValue due = json.value(QLatin1String("dueDate"));
    // parseTime leaves the date unset where strictTime would throw, so a bad date in a link
    // doesn't fail the task that holds it.
    if (due.isString() && !due.toString().isEmpty())
        r.dueDate = parseTime(due.toString());
    return r;
}

TaskProgressNotePreview TaskProgressNotePreview::fromJson(const QJsonObject &json)
{
    return TaskProgressNotePreview{textFormOr(json, "comment")};
}

TaskHistoryEntry TaskHistoryEntry::fromJson(const QJsonObject &json)
{
    TaskHistoryEntry e;
    e.userName = textForm(json.value(QLatin1String("userName")));
    e.changeType = textFormOr(json, "changeType");
    // QJsonObject gives Undefined for a missing key; storing Null instead leaves a single value
    // for "nothing sent".
    e.oldValue = absent(json.value(QLatin1String("oldValue"))) ? QJsonValue() : json.value(QLatin1String("oldValue"));
    e.newValue = absent(json.value(QLatin1String("newValue"))) ? QJsonValue() : json.value(QLatin1String("newValue"));
    e.comment = textForm(json.value(QLatin1String("comment")));
    // An entry without a time gets the moment of reading, so two reads of the same JSON can
    // differ; a malformed time throws.
    e.createdAt = strictTime(json, "createdAt").value_or(QDateTime::currentDateTime());
    return e;
}

Task Task::fromJson(const QJsonObject &json)
{
    Task t;
    t.id = textFormOr(json, "id");
    t.title = strictTextOr(json, "title");
    t.description = strictText(json, "description");
    t.status = strictTextOr(json, "status", QStringLiteral("PENDING"));
    t.priority = strictTextOr(json, "priority", QStringLiteral("MEDIUM"));
    t.dueDate = strictTime(json, "dueDate");
    t.assignedTo = strictText(json, "assignedTo");
    t.assignedBy = strictTextOr(json, "assignedBy");
    t.ownerId = strictTextOr(json, "ownerId");
    t.assignedToName = strictText(json, "assignedToName");
    t.assignedByName = strictText(json, "assignedByName");
    t.ownerName = strictText(json, "ownerName");
    t.updatedBy = strictText(json, "updatedBy");
    t.recordStatus = strictTextOr(json, "recordStatus", QStringLiteral("ACTIVE"));
    const std::optional<QDateTime> created = strictTime(json, "createdAt");
    const std::optional<QDateTime> updated = strictTime(json, "updatedAt");
    // One clock reading serves both, so a task with neither time has equal createdAt and
    // updatedAt. With only updatedAt sent, createdAt becomes now and can be later than updatedAt.
    if (!created || !updated) {
        const QDateTime now = QDateTime::currentDateTime();
        t.createdAt = created.value_or(now);
        t.updatedAt = updated.value_or(now);
    } else {
        t.createdAt = *created;
        t.updatedAt = *updated;
    }
    const QJsonValue note = json.value(QLatin1String("lastProgressNote"));
    if (note.isObject())
        t.lastProgressNote = TaskProgressNotePreview::fromJson(note.toObject());
    const QJsonValue history = json.value(QLatin1String("history"));
    if (history.isArray())
        t.history = objectsOf<TaskHistoryEntry>(history, &TaskHistoryEntry::fromJson);
    t.parentTaskId = textForm(json.value(QLatin1String("parentTaskId")));
    t.depth = taskIntOf(json.value(QLatin1String("depth"))).value_or(0);
    t.completionPercent = taskIntOf(json.value(QLatin1String("completionPercent"))).value_or(0);
    t.childCount = taskIntOf(json.value(QLatin1String("childCount"))).value_or(0);
    t.attachments = objectsOf<Attachment>(json.value(QLatin1String("attachments")), &Task::attachmentFromDto);
    // Recurses as deep as the JSON nests. childCount is read on its own and isn't reconciled with
    // the length of this list.
    t.childTasks = objectsOf<Task>(json.value(QLatin1String("childTasks")), &Task::fromJson);
    t.tags = stringList(json.value(QLatin1String("tags")));
    t.effectiveTags = stringList(json.value(QLatin1String("effectiveTags")));
    t.dependsOn = objectsOf<TaskRef>(json.value(QLatin1String("dependsOn")), &TaskRef::fromJson);
    t.blocking = objectsOf<TaskRef>(json.value(QLatin1String("blocking")), &TaskRef::fromJson);
    return t;
}

// Not a full copy of the task: fromJson on this output gives empty dependency lists, no progress
// note and no history. Empty tag lists are written as empty arrays, not null.
OrderedJson Task::toJson() const
{
    OrderedJson tagList = OrderedJson::array();
    for (const QString &tag : tags)
        tagList.append(tag);
    OrderedJson effective = OrderedJson::array();
    for (const QString &tag : effectiveTags)
        effective.append(tag);

    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("description"), OrderedJson::orNull(description))
        .insert(QStringLiteral("status"), status)
        .insert(QStringLiteral("priority"), priority)
        .insert(QStringLiteral("dueDate"), timeOrNull(dueDate))
        .insert(QStringLiteral("assignedTo"), OrderedJson::orNull(assignedTo))
        .insert(QStringLiteral("assignedBy"), assignedBy)
        .insert(QStringLiteral("ownerId"), ownerId)
        .insert(QStringLiteral("assignedToName"), OrderedJson::orNull(assignedToName))
        .insert(QStringLiteral("assignedByName"), OrderedJson::orNull(assignedByName))
        .insert(QStringLiteral("ownerName"), OrderedJson::orNull(ownerName))
        .insert(QStringLiteral("updatedBy"), OrderedJson::orNull(updatedBy))
        .insert(QStringLiteral("recordStatus"), recordStatus)
        .insert(QStringLiteral("createdAt"), taskIsoText(createdAt))
        .insert(QStringLiteral("updatedAt"), taskIsoText(updatedAt))
        .insert(QStringLiteral("parentTaskId"), OrderedJson::orNull(parentTaskId))
        .insert(QStringLiteral("depth"), depth)
        .insert(QStringLiteral("completionPercent"), completionPercent)
        .insert(QStringLiteral("childCount"), childCount)
        .insert(QStringLiteral("attachments"), OrderedJson::arrayOf(attachments))
        .insert(QStringLiteral("childTasks"), OrderedJson::arrayOf(childTasks))
        .insert(QStringLiteral("tags"), tagList)
        .insert(QStringLiteral("effectiveTags"), effective);
    return json;
}

// An argument left out means keep the current value. childTasks and updatedAt stay as they were
// even when the status or count changes.
Task Task::copyWith(std::optional<QString> newStatus, std::optional<int> newChildCount) const
{
    Task copy = *this;
    if (newStatus)
        copy.status = *newStatus;
    if (newChildCount)
        copy.childCount = *newChildCount;
    return copy;
}

Attachment Task::attachmentFromDto(const QJsonObject &json)
{
    QJsonObject copy = json;
    // Some file stores number their files: the id is read in its text form.
    const QJsonValue id = json.value(QLatin1String("id"));
    if (id.isDouble() || id.isBool())
        copy.insert(QStringLiteral("id"), textForm(id).value_or(QString()));
    const std::optional<QString> type = textForm(json.value(QLatin1String("fileType")));
    // Without a type the key is left untouched for Attachment::fromJson. Otherwise "poster"
    // becomes "DOCUMENT" and "image" becomes "IMAGE".
    if (type) {
        const QString upper = type->toUpper();
        copy.insert(QStringLiteral("fileType"),
                    upper == u"ASSET" || upper == u"POSTER" ? QStringLiteral("DOCUMENT") : upper);
    }
    return Attachment::fromJson(copy);
}

int Task::priorityWeight(const QString &priority)
{
    const QString upper = priority.toUpper();
    if (upper == u"HIGH" || upper == u"URGENT")
        return 3;
    if (upper == u"MEDIUM" || upper == u"NORMAL")
        return 2;
    if (upper == u"LOW")
        return 1;
    return 0;
}

} // namespace solmek
