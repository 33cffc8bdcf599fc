#pragma once

#include <QString>

#include <optional>

namespace solmek {

// The labelled lines read out of a found-content message, and the body without them.
struct ExtractedContentData {
    QString content;
    std::optional<QString> sourceName;
    std::optional<QString> sourceUrl;
    std::optional<QString> relevanceReason;

    bool operator==(const ExtractedContentData &other) const = default;
};

// Reads the banner, Source, tweet-author, reason, Relevance and URL lines; never fails.
ExtractedContentData extractContentFromText(const QString &text);

// A one-line title: the first non-blank line without heading marks, bold marks and a leading
// "Article:", "Video:" or "News:" label.
std::optional<QString> firstMeaningfulLine(const std::optional<QString> &text);

// The tweet body after a leading tweet-author line of an older tweet message.
std::optional<QString> legacyTweetText(const QString &text);

} // namespace solmek
