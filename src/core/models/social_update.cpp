/*
 * Reads feed items from JSON whose key names vary, and writes them back under one fixed set of
 * names. fromJson tries the alternative keys of a field in order through firstText, replaces
 * unusable values with fallbacks, and keeps the keys missing from knownKeys in metadata. toJson
 * writes the fields first and metadata after them, and platformTag looks its value up in that same
 * metadata.
 */
#include "models/social_update.h"

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QJsonValue>
#include <QLocale>
#include <QStringList>

#include <array>

namespace solmek {

namespace {

// Keys that fromJson leaves out of metadata. Aliases missing here, such as "_id", "content",
// "type" or "platform", land in metadata even when a field was filled from them; platformTag
// relies on this for "platform".
const QStringList &knownKeys()
{
    static const QStringList keys = {
        QStringLiteral("url"),
        QStringLiteral("title"),
        QStringLiteral("story"),
        QStringLiteral("publishedAt"),
        QStringLiteral("published_at"),
        QStringLiteral("isFresh"),
        QStringLiteral("contentType"),
        QStringLiteral("processingStatus"),
        QStringLiteral("relevanceScore"),
        QStringLiteral("relevanceReason"),
        QStringLiteral("source"),
        QStringLiteral("category"),
        QStringLiteral("engagement"),
        QStringLiteral("imageUrl"),
        QStringLiteral("image_url"),
        QStringLiteral("image"),
        QStringLiteral("media_url"),
    };
    return keys;
}

// Treats a null like a missing key, so firstText moves on to the next alias.
bool present(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return !value.isUndefined() && !value.isNull();
}

// The text of the first key present with a non-null value.
std::optional<QString> firstText(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString name = QLatin1String(key);
        // The first present key decides: a value with no scalar text gives an empty text, and the
        // later keys are not tried.
        if (present(json, name))
            return jsonScalarText(json.value(name)).value_or(QString());
    }
    return std::nullopt;
}

QDateTime parseTime(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed;
}

} // namespace

SocialUpdate SocialUpdate::fromJson(const QJsonObject &json)
{
    SocialUpdate u;
    // An item without any id key takes the current time in milliseconds, so its id changes from
    // one read to the next.
    u.id = firstText(json, {"id", "_id", "uuid"}).value_or(QString::number(QDateTime::currentMSecsSinceEpoch()));
    u.url = firstText(json, {"url"}).value_or(QString());
    u.title = firstText(json, {"title"}).value_or(QString());
    u.story = firstText(json, {"story", "content", "text"}).value_or(QString());
    QDateTime published;
    if (const auto text =
            firstText(json, {"publishedAt", "published_at", "createdAt", "created_at", "timestamp", "date"}))
        published = parseTime(*text);
    // A missing or unreadable date becomes the moment of reading, so publishedAt is valid after a
    // read.
    u.publishedAt = published.isValid() ? published : QDateTime::currentDateTime();
    // Only a JSON true counts; 1 or the text "true" reads as false.
    u.isFresh = json.value(QStringLiteral("isFresh")).isBool() && json.value(QStringLiteral("isFresh")).toBool();
    // "source" is the last resort for the type and also fills its own field below. A text that
    // matches no content type ends as ContentType::text.
    const QString type =
        firstText(json, {"contentType", "type", "platform", "source"}).value_or(QStringLiteral("TEXT"));
    u.contentType = fromWire<ContentType>(type).value_or(ContentType::text);
    if (const auto status = firstText(json, {"processingStatus"}))
        u.processingStatus = fromWire<ContentProcessingStatus>(*status);
    // The score passes through its text form, so a text such as " 0.75 " gives 0.75; a text that
    // is no number leaves the field unset.
    if (const auto score = firstText(json, {"relevanceScore"})) {
        bool ok = false;
        const double value = score->trimmed().toDouble(&ok);
        if (ok)
            u.relevanceScore = value;
    }
    u.relevanceReason = firstText(json, {"relevanceReason"});
    u.source = firstText(json, {"source"});
    u.category = firstText(json, {"category"});
    u.imageUrl = firstText(json, {"imageUrl", "image_url", "image", "media_url"});
    if (present(json, QStringLiteral("engagement"))) {
        const QJsonValue engagement = json.value(QStringLiteral("engagement"));
        if (!engagement.isObject())
            throw JsonRecordError(QStringLiteral("SocialUpdate: \"engagement\" is not an object"));
        u.engagement = engagement.toObject();
    }
    QJsonObject extra;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        if (!knownKeys().contains(it.key()))
            extra.insert(it.key(), it.value());
    }
    if (!extra.isEmpty())
        u.metadata = extra;
    return u;
}

QJsonObject SocialUpdate::toJson() const
{
    // Prints an empty optional as JSON null, so the score, reason, source and category keys are in
    // the output even without a value; the optionals below are left out instead.
    const auto orNull = [](const auto &value) -> QJsonValue { return value ? QJsonValue(*value) : QJsonValue(); };
    QJsonObject out{
        {QStringLiteral("id"), id},
        {QStringLiteral("url"), url},
        {QStringLiteral("title"), title},
        {QStringLiteral("story"), story},
        {QStringLiteral("publishedAt"), publishedAt.toString(Qt::ISODateWithMs)},
        {QStringLiteral("isFresh"), isFresh},
        {QStringLiteral("contentType"), toWire(contentType)},
        {QStringLiteral("relevanceScore"), orNull(relevanceScore)},
        {QStringLiteral("relevanceReason"), orNull(relevanceReason)},
        {QStringLiteral("source"), orNull(source)},
        {QStringLiteral("category"), orNull(category)},
    };
    if (processingStatus)
        out.insert(QStringLiteral("processingStatus"), toWire(*processingStatus));
    if (imageUrl)
        out.insert(QStringLiteral("imageUrl"), *imageUrl);
    if (engagement)
        out.insert(QStringLiteral("engagement"), *engagement);
    // Written last, so a key that metadata shares with the fields above wins: an item read with
    // "id": 7 writes back the number 7, not the text held in the field.
    if (metadata) {
        for (auto it = metadata->constBegin(); it != metadata->constEnd(); ++it)
            out.insert(it.key(), it.value());
    }
    return out;
}

QString SocialUpdate::platform() const { return toWire(contentType); }

QString SocialUpdate::platformTag() const
{
    if (!metadata)
        return {};
    return jsonScalarText(metadata->value(QStringLiteral("platform"))).value_or(QString());
}

QString SocialUpdate::formattedDate() const
{
    static constexpr std::array<const char *, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A time written with a zone reads in UTC; one without stays as written.
    const QDateTime shown = publishedAt.timeSpec() == Qt::LocalTime ? publishedAt : publishedAt.toUTC();
    // 2024-03-05T14:07:00+02:00 shows as "05 Mar @ 12:07"; without the offset the same time shows
    // as 14:07.
    const QDate day = shown.date();
    const QTime time = shown.time();
    // Guards the month lookup below: an invalid date has month 0, and 0 - 1 is no index of the
    // array.
    if (!day.isValid())
        return {};
    return QStringLiteral("%1 %2 @ %3:%4")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[size_t(day.month() - 1)]))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace solmek
