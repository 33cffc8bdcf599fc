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

// Whether a text holds a labelled line that makes it a found-content card: a source, a tweet
// author, a reason, or a relevance with its reason (what extractContentFromText reports as a
// source name or a relevance reason). It resumes where it stopped when the text only grew, as a
// streamed answer does, so each call reads the new lines only.
class CardLabelScan {
public:
    bool contains(const QString &text);

private:
    QString m_text;
    qsizetype m_bodyStart = 0; // past the banner
    qsizetype m_lineStart = 0; // start of the last line, which may still grow
    bool m_found = false;
};

// A one-line title: the first non-blank line without heading marks, bold marks and a leading
// "Article:", "Video:" or "News:" label.
std::optional<QString> firstMeaningfulLine(const std::optional<QString> &text);

// The tweet body after a leading tweet-author line of an older tweet message.
std::optional<QString> legacyTweetText(const QString &text);

} // namespace solmek
