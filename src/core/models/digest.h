#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// A timed brief the backend writes for the user: a markdown memo with an optional summary and
// an optional spoken version, made on request.
struct Digest {
    QString id;
    QString userId;
    QString digestType = QStringLiteral("MORNING");
    QString content;
    std::optional<QString> audioUrl;
    std::optional<QString> summary;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;

    // Absent keys and nulls take the defaults (createdAt: the time of reading). A text field
    // holding another type, or a date that is not an ISO-8601 text, fails the read with
    // JsonRecordError. Dates keep the zone they carry.
    static Digest fromJson(const QJsonObject &json);
    // All eight keys; the absent optional ones as null, dates as ISO-8601 text.
    QJsonObject toJson() const;

    bool hasAudio() const { return audioUrl && !audioUrl->isEmpty(); }
    // The creation time as held, on a 12-hour clock: "12:05 AM", "1:07 PM".
    QString timeOfDay() const;
    // "Today" or "Yesterday" by the creation date as held against the local calendar day of
    // `today`, else "Mar 7".
    QString formattedDate(const QDate &today = QDate::currentDate()) const;
    // The content as one plain line for a list: heading marks, emphasis and code marks
    // dropped, links as their labels, line breaks as one blank; cut after 100 code points.
    QString contentPreview() const;
};

// A history page's paging; both values must be integers when present.
struct DigestPagination {
    int page = 1;
    int totalPages = 1;

    static DigestPagination fromJson(const QJsonObject &json);
};

// One page of the history: the briefs under "digests" (or "items") of the body or of its
// "data", and the paging under "pagination". Any brief that does not read fails the page.
struct DigestListResponse {
    QList<Digest> digests;
    DigestPagination pagination;
    // Not on the wire: the repository's call failed (and gave its empty answer).
    bool failed = false;

    static DigestListResponse fromJson(const QJsonObject &json);
};

} // namespace solmek
