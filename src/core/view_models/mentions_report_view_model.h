#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace solmek {

// One mention. A live row fills platform, id, title, snippet, createdAt, sentiment and url; a
// stored row fills platform and the fields from author on.
struct MentionRowItem {
    QString platform;
    std::optional<QString> id;
    std::optional<QString> title; // kept untrimmed when it has more than blanks
    std::optional<QString> snippet;
    std::optional<QDateTime> createdAt;
    std::optional<QString> author;
    std::optional<QString> content;
    std::optional<QString> type;
    std::optional<int> relevanceScore;
    std::optional<QString> rationale;
    std::optional<QString> sentiment; // lower case
    std::optional<QString> url;

    static MentionRowItem fromLiveJson(const QJsonObject &json);
    static MentionRowItem fromReportJson(const QJsonObject &json);

    // No title, but an author or a content: drawn as a tile with its author and content.
    bool isRich() const { return !title && (author || content); }
};

// The assistant's tallies of the mentions; a missing key counts 0 where it is shown.
struct MentionsCounters {
    QMap<QString, int> byType;      // "casual", "quoted", "featured", "developmental"
    QMap<QString, int> bySentiment; // "positive", "negative"
    int urgent = 0;

    static MentionsCounters fromJson(const QJsonObject &json);
};

// The assistant's summary of the mentions and its tallies.
struct MentionsSynthesis {
    std::optional<QString> executiveSummary;
    std::optional<MentionsCounters> counters;
    std::optional<QDateTime> composedAt;

    bool isEmpty() const { return !executiveSummary && !counters; }

    // From a live payload's "synthesis"; any value that is not an object gives the empty one.
    static MentionsSynthesis fromLiveSynthesis(const QJsonValue &value);
    // From a stored dossier's "aiAnalysis".
    static MentionsSynthesis fromReportAiAnalysis(const QJsonValue &value);
};

// What a mentions report shows, from today's live mentions or from a stored dossier; both
// mentions pages build it once per payload and hand it to the report body.
struct MentionsReportViewModel {
    int totalMentions = 0;
    QMap<QString, int> byPlatform; // counts above zero only
    QList<MentionRowItem> mentions;
    QString dateLabel;
    std::optional<MentionsSynthesis> synthesis;
    std::optional<QString> pendingNote;

    static inline const QString preparingText = QStringLiteral("Summary is being prepared.");

    // From the "data" of today's mentions; `today` is the local date that reads as "Today".
    static MentionsReportViewModel fromLive(const QJsonObject &data, const QDate &today);
    // From a stored dossier.
    static MentionsReportViewModel fromReport(const QJsonObject &report);

    // "Today" for no text, text that does not parse, or a time on `today` in local time; else
    // the local date as "MMM d, yyyy".
    static QString liveDateLabel(const QJsonValue &windowStart, const QDate &today);
    // The date of the time as it is held ("yyyy-MM-dd"; a time in UTC keeps its UTC day);
    // empty for no text or text that does not parse.
    static QString storedDateLabel(const QJsonValue &completedAt);
    // A stored dossier's rows: a non-empty "enrichedMentions", else the analysis's
    // "significantMentions"; objects only.
    static QList<QJsonObject> storedRows(const QJsonObject &report);

    // An integer; another number truncated toward zero; a decimal integer text; else nothing.
    static std::optional<int> asInt(const QJsonValue &value);
    // Every entry with a value `asInt` reads, zero and negative counts too; empty for a non-object.
    static QMap<QString, int> intMap(const QJsonValue &value);
};

} // namespace solmek
