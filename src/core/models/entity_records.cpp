/*
 * Reads goals, strategies and notes from JSON, and writes notes back. Goals and strategies are
 * read leniently: a missing or unusable value leaves a field empty, absent or at its default, so
 * one odd field does not lose the record. Notes are read strictly, with a JsonRecordError for a
 * value of the wrong kind, and both of their times must be present. The small helpers at the top
 * serve the lenient readers, while the note reader brings its own as lambdas.
 */
#include "models/entity_records.h"

#include "models/json_text.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace solmek {

namespace {

// Folds an absent text into an empty one; optionalText is for fields where the two must stay
// apart.
QString text(const QJsonObject &json, const char *key)
{
    return textOrNone(json.value(QLatin1String(key))).value_or(QString());
}

std::optional<QString> optionalText(const QJsonObject &json, const char *key)
{
    return textOrNone(json.value(QLatin1String(key)));
}

// The text entries of a list of ids; anything else in it is skipped.
QStringList idList(const QJsonObject &json, const char *key)
{
    QStringList ids;
    // toArray() gives an empty array when the key is absent or holds something else, so the result
    // is then an empty list. A list of "a", 3 and "b" gives "a" and "b".
    for (const QJsonValue &v : json.value(QLatin1String(key)).toArray()) {
        if (v.isString())
            ids << v.toString();
    }
    return ids;
}

std::optional<int> wholeMinutes(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (!v.isDouble())
        return std::nullopt;
    // The fraction is cut off, so 90.7 gives 90. A number sent as text, such as "90", was already
    // turned away above.
    return int(v.toDouble());
}

QString idOf(const QJsonObject &json) { return jsonScalarText(json.value(QLatin1String("id"))).value_or(QString()); }

} // namespace

std::optional<QDate> calendarDateOf(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    // Anchored only at the start, so a full timestamp is accepted and its time and zone are
    // ignored: "2024-03-07T23:30:00Z" gives 7 March in every time zone.
    static const QRegularExpression head(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}))"));
    const QRegularExpressionMatch match = head.match(value.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The pattern checks digits, not the calendar: "2024-02-30" matches it and is turned away only
    // here.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

Goal Goal::fromJson(const QJsonObject &json)
{
    Goal g;
    g.id = idOf(json);
    g.name = text(json, "name");
    // Case and underscores are dropped so that "OFF_PACE", "off_pace" and "offPace" all compare as
    // "offpace".
    const QString status = text(json, "status").toLower().remove(QLatin1Char('_'));
    // The chain has no final else: an absent or unknown status leaves the value that a new Goal
    // starts with.
    if (status == u"active")
        g.status = GoalStatus::active;
    else if (status == u"offpace")
        g.status = GoalStatus::offPace;
    else if (status == u"onpace")
        g.status = GoalStatus::onPace;
    else if (status == u"achieved")
        g.status = GoalStatus::achieved;
    else if (status == u"abandoned")
        g.status = GoalStatus::abandoned;
    g.horizonEnd = calendarDateOf(json.value(QLatin1String("horizonEnd")));
    return g;
}

Strategy Strategy::fromJson(const QJsonObject &json)
{
    Strategy s;
    s.id = idOf(json);
    s.name = text(json, "name");
    // Only the case is folded, as none of the words compared below is made of two parts. An
    // unknown status keeps the default here too.
    const QString status = text(json, "status").toLower();
    if (status == u"active")
        s.status = StrategyStatus::active;
    else if (status == u"paused")
        s.status = StrategyStatus::paused;
    else if (status == u"achieved")
        s.status = StrategyStatus::achieved;
    else if (status == u"abandoned")
        s.status = StrategyStatus::abandoned;
    else if (status == u"superseded")
        s.status = StrategyStatus::superseded;
    s.narrative = text(json, "narrative");
    s.goalIds = idList(json, "goalIds");
    s.subjectIds = idList(json, "subjectIds");
    s.playbookIds = idList(json, "playbookIds");
    s.expectedTimeToFirstSignalMin = wholeMinutes(json, "expectedTimeToFirstSignalMin");
    s.expectedTimeToOutcomeMin = wholeMinutes(json, "expectedTimeToOutcomeMin");
    s.reviewCronSchedule = optionalText(json, "reviewCronSchedule");
    return s;
}

Note Note::fromJson(const QJsonObject &json)
{
    static const char *const record = "Note";
    // An absent or null text reads as empty, but one of another kind throws. The lambda holds json
    // by reference, so it must not outlive this call.
    const auto strictText = [&json](const char *key) {
        return optionalJsonText(json, QLatin1String(key), record).value_or(QString());
    };
    const auto requiredTime = [&json](const char *key) {
        const QJsonValue value = json.value(QLatin1String(key));
        // A value that is absent or not text is turned into an invalid time, so that these cases
        // and unparsable text all meet in the one check below.
        QDateTime time = value.isString() ? QDateTime::fromString(value.toString(), Qt::ISODateWithMs) : QDateTime();
        if (!time.isValid())
            throw JsonRecordError(QStringLiteral("Note: \"") + QLatin1String(key) +
                                  QStringLiteral("\" is missing or not an ISO-8601 time"));
        // Times with "Z" or an offset are held in UTC, so 10:00+02:00 becomes 08:00 UTC; one
        // without a zone stays local.
        return time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
    };
    Note n;
    n.id = strictText("id");
    n.title = strictText("title");
    n.content = strictText("content");
    n.ownerId = strictText("ownerId");
    n.userId = strictText("userId");
    const QJsonValue tags = json.value(QLatin1String("tags"));
    // An absent or null list is accepted and adds no tags, but a single tag that is not text fails
    // the whole note.
    if (!tags.isUndefined() && !tags.isNull()) {
        if (!tags.isArray())
            throw JsonRecordError(QStringLiteral("Note: \"tags\" is not a list"));
        for (const QJsonValue &tag : tags.toArray()) {
            if (!tag.isString())
                throw JsonRecordError(QStringLiteral("Note: a tag is not text"));
            n.tags << tag.toString();
        }
    }
    const QJsonValue isPrivate = json.value(QLatin1String("isPrivate"));
    if (!isPrivate.isUndefined() && !isPrivate.isNull()) {
        if (!isPrivate.isBool())
            throw JsonRecordError(QStringLiteral("Note: \"isPrivate\" is not a boolean"));
        n.isPrivate = isPrivate.toBool();
    }
    // Neither time falls back to the current one, so a note without them is refused instead of
    // appearing new.
    n.createdAt = requiredTime("createdAt");
    n.updatedAt = requiredTime("updatedAt");
    return n;
}

OrderedJson Note::toJson() const
{
    OrderedJson json = OrderedJson::object();
    // Writes the same nine keys that fromJson reads, so a field added to one needs adding to the
    // other to survive a round trip.
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("content"), content)
        .insert(QStringLiteral("ownerId"), ownerId)
        .insert(QStringLiteral("userId"), userId)
        .insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags))
        .insert(QStringLiteral("isPrivate"), isPrivate)
        .insert(QStringLiteral("createdAt"), taskIsoText(createdAt))
        .insert(QStringLiteral("updatedAt"), taskIsoText(updatedAt));
    return json;
}

QString Note::contentPreview() const
{
    // Counted in UTF-16 units: 100 come back as they are, while 101 come back as the first 100 and
    // the dots.
    if (content.size() <= 100)
        return content;
    return content.left(100) + QStringLiteral("...");
}

QString Note::formattedCreatedAt(const QDateTime &now) const
{
    // A creation time after now gives a negative count, which fails every test below and ends as
    // "Just now". 86399 seconds give "23h ago" and 86400 give "1d ago".
    const qint64 seconds = createdAt.secsTo(now);
    if (seconds >= 86400)
        return QString::number(seconds / 86400) + QStringLiteral("d ago");
    if (seconds >= 3600)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds >= 60)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    return QStringLiteral("Just now");
}

} // namespace solmek
