#pragma once

#include <QDateTime>
#include <QJsonObject>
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
    // JsonRecordError.
    static Digest fromJson(const QJsonObject &json);
    // All eight keys; the absent optional ones as null, dates as ISO-8601 text.
    QJsonObject toJson() const;

    bool hasAudio() const { return audioUrl && !audioUrl->isEmpty(); }
};

} // namespace solmek
