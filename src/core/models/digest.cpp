/*
 * Reads briefs and pages of them from JSON, writes a single brief back, and renders its time, date
 * and text for display. A page is read from the outside in: first the object that holds the data,
 * then each brief, then the paging, and an exception from any step abandons the page. A null
 * counts as an absent key throughout. The display methods change nothing and work from the
 * creation time and the content as stored.
 */
#include "models/digest.h"

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace solmek {

namespace {

QString textOr(const QJsonObject &json, const QString &key, const QString &fallback)
{
    return optionalJsonText(json, key, "Digest").value_or(fallback);
}

std::optional<QDateTime> optionalDate(const QJsonObject &json, const QString &key)
{
    const std::optional<QString> text = optionalJsonText(json, key, "Digest");
    if (!text)
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw JsonRecordError(QStringLiteral("Digest: \"") + key + QStringLiteral("\" is not an ISO-8601 date"));
    return parsed;
}

// Maps an absent text to JSON null, which keeps its key in the output.
QJsonValue orNull(const std::optional<QString> &text) { return text ? QJsonValue(*text) : QJsonValue(); }

int integerOr(const QJsonObject &json, const QString &key, int fallback)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    const double d = value.toDouble();
    if (!value.isDouble() || d != std::trunc(d))
        throw JsonRecordError(QStringLiteral("DigestPagination: \"") + key + QStringLiteral("\" is not an integer"));
    return int(d);
}

} // namespace

Digest Digest::fromJson(const QJsonObject &json)
{
    Digest d;
    d.id = textOr(json, QStringLiteral("id"), QString());
    d.userId = textOr(json, QStringLiteral("userId"), QString());
    d.digestType = textOr(json, QStringLiteral("digestType"), QStringLiteral("MORNING"));
    d.content = textOr(json, QStringLiteral("content"), QString());
    d.audioUrl = optionalJsonText(json, QStringLiteral("audioUrl"), "Digest");
    d.summary = optionalJsonText(json, QStringLiteral("summary"), "Digest");
    d.createdAt = optionalDate(json, QStringLiteral("createdAt")).value_or(QDateTime::currentDateTime());
    d.updatedAt = optionalDate(json, QStringLiteral("updatedAt"));
    return d;
}

QJsonObject Digest::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("digestType"), digestType},
        {QStringLiteral("content"), content},
        {QStringLiteral("audioUrl"), orNull(audioUrl)},
        {QStringLiteral("summary"), orNull(summary)},
        {QStringLiteral("createdAt"), createdAt.toString(Qt::ISODateWithMs)},
        {QStringLiteral("updatedAt"), updatedAt ? QJsonValue(updatedAt->toString(Qt::ISODateWithMs)) : QJsonValue()}};
}

QString Digest::timeOfDay() const
{
    const QTime time = createdAt.time();
    const int hour = time.hour();
    // Hours 0 and 12 both leave remainder 0 and must show as 12; 13 shows as 1.
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    // The minute is padded to two digits, so five past one in the afternoon reads "1:05 PM".
    return QString::number(shown) + QLatin1Char(':') +
           QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) +
           (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString Digest::formattedDate(const QDate &today) const
{
    const QDate day = createdAt.date();
    if (day == today)
        return QStringLiteral("Today");
    // The calendar day before, not 24 hours before midnight: on the day after a clock change
    // those differ by an hour.
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    // The C locale gives English month names whatever the user's settings. The year is not shown,
    // so 7 March of any year reads "Mar 7".
    return QLocale::c().monthName(day.month(), QLocale::ShortFormat) + QLatin1Char(' ') + QString::number(day.day());
}

QString Digest::contentPreview() const
{
    if (content.isEmpty())
        return {};
    // The patterns are static so that they are compiled once, on the first call, and not for each
    // row of a list. A "#" counts as a heading mark only when whitespace follows, so "#tag" stays.
    static const QRegularExpression headings(QStringLiteral("#{1,6}\\s"));
    static const QRegularExpression emphasis(QStringLiteral("\\*{1,2}"));
    static const QRegularExpression code(QStringLiteral("`{1,3}"));
    static const QRegularExpression links(QStringLiteral("\\[([^\\]]+)\\]\\([^)]+\\)"));
    static const QRegularExpression breaks(QStringLiteral("\\n+"));
    QString text = content;
    text.remove(headings);
    text.remove(emphasis);
    text.remove(code);
    // The label is the pattern's first capture, so "[notes](x)" becomes "notes". Through all the
    // steps, "## Plan\n\nSee **the** [notes](x)" becomes "Plan See the notes".
    text.replace(links, QStringLiteral("\\1"));
    text.replace(breaks, QStringLiteral(" "));
    // Trimmed before the count, so blanks at either end, including those left by line breaks, use
    // up none of the 100.
    text = text.trimmed();
    // 100 characters as a person counts them: a character beyond the basic plane (an emoji)
    // is one, and a cut never splits its two halves.
    constexpr int kPreview = 100;
    // "end" is a position in UTF-16 units while "counted" is the number of code points passed:
    // after 100 emoji made of surrogate pairs, "end" is 200. A lone surrogate moves it by one, so
    // the loop always advances.
    qsizetype end = 0;
    int counted = 0;
    while (end < text.size() && counted < kPreview) {
        end += QChar::isHighSurrogate(text.at(end).unicode()) && end + 1 < text.size() &&
                       QChar::isLowSurrogate(text.at(end + 1).unicode())
                   ? 2
                   : 1;
        ++counted;
    }
    // Text is left over only when the limit stopped the loop, so exactly 100 code points come back
    // without dots.
    if (end < text.size())
        return text.left(end) + QStringLiteral("...");
    return text;
}

DigestPagination DigestPagination::fromJson(const QJsonObject &json)
{
    DigestPagination p;
    p.page = integerOr(json, QStringLiteral("page"), 1);
    p.totalPages = integerOr(json, QStringLiteral("totalPages"), 1);
    return p;
}

DigestListResponse DigestListResponse::fromJson(const QJsonObject &json)
{
    const QJsonValue data = json.value(QStringLiteral("data"));
    // The body itself is searched unless "data" holds an object. In that case the briefs and the
    // paging are both taken from inside it, and the same keys beside "data" are ignored.
    QJsonObject payload = json;
    if (!data.isUndefined() && !data.isNull()) {
        if (!data.isObject())
            throw JsonRecordError(QStringLiteral("DigestListResponse: \"data\" is not a map"));
        payload = data.toObject();
    }
    QJsonValue list = payload.value(QStringLiteral("digests"));
    // "items" is consulted only when "digests" is absent or null; an empty "digests" list wins
    // over a filled "items".
    if (list.isUndefined() || list.isNull())
        list = payload.value(QStringLiteral("items"));
    DigestListResponse out;
    // With neither key present the page is simply empty, not an error.
    if (!list.isUndefined() && !list.isNull()) {
        if (!list.isArray())
            throw JsonRecordError(QStringLiteral("DigestListResponse: the briefs are not a list"));
        for (const QJsonValue &item : list.toArray()) {
            if (!item.isObject())
                throw JsonRecordError(QStringLiteral("DigestListResponse: a brief is not a map"));
            out.digests.append(Digest::fromJson(item.toObject()));
        }
    }
    const QJsonValue paging = payload.value(QStringLiteral("pagination"));
    if (!paging.isUndefined() && !paging.isNull() && !paging.isObject())
        throw JsonRecordError(QStringLiteral("DigestListResponse: \"pagination\" is not a map"));
    // toObject() on an absent or null value gives an empty object, so missing paging reads as page
    // 1 of 1.
    out.pagination = DigestPagination::fromJson(paging.toObject());
    return out;
}

} // namespace solmek
