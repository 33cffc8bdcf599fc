#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace solmek {

// One mention: where it was, who or what said it, how it read, and where it lives.
struct MentionRowItem {
    QString platform;
    std::optional<QString> title;   // a live row's headline, a stored row's author
    std::optional<QString> snippet; // a live row's snippet, a stored row's content
    std::optional<QString> sentiment;
    std::optional<QString> url;

    static MentionRowItem fromLiveJson(const QJsonObject &json);
    static MentionRowItem fromReportJson(const QJsonObject &json);
};

// What a mentions report shows, from today's live mentions or from a stored dossier.
struct MentionsReportViewModel {
    int totalMentions = 0;
    QMap<QString, int> byPlatform; // counts above zero only
    QList<MentionRowItem> mentions;
    QString dateLabel;
    std::optional<QString> executiveSummary;
    std::optional<QString> pendingNote;

    // From the "data" of today's mentions; `today` is the local date that reads as "Today".
    static MentionsReportViewModel fromLive(const QJsonObject &data, const QDate &today);
    // From a stored dossier.
    static MentionsReportViewModel fromReport(const QJsonObject &report);
};

} // namespace solmek
