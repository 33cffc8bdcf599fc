#include "utils/content_extraction.h"

#include <QRegularExpression>
#include <QStringList>

namespace solmek {

namespace {

using Re = QRegularExpression;

Re re(const char *pattern, Re::PatternOptions options = Re::CaseInsensitiveOption)
{
    return Re(QString::fromUtf8(pattern), options | Re::UseUnicodePropertiesOption);
}

} // namespace

ExtractedContentData extractContentFromText(const QString &text)
{
    QString rest = text;
    static const Re bannerRe =
        re(R"(^\*\*(News Article Added|Tweet Added|YouTube Video Added)\*\*\s*\n*)", Re::NoPatternOption);
    const auto banner = bannerRe.match(rest);
    if (banner.hasMatch())
        rest = rest.mid(banner.capturedEnd());

    const QStringList lines = rest.split(QLatin1Char('\n'));
    QStringList body;
    QStringList reasonParts;
    std::optional<QString> sourceName;
    std::optional<QString> sourceUrl;
    bool inReason = false;

    static const Re sourceRe = re(R"(^\*\*Source\*\*:?\s*(.+)$)");
    static const Re tweetRe = re(R"(^\*\*Tweet from @([\w_.-]+)\*\*)");
    static const Re whyRe = re(R"(^\*\*Why This Matters\*\*:?\s*(.+)$)");
    static const Re contextRe = re(R"(^\*\*Context\*\*:?\s*(.+)$)");
    static const Re relevanceRe = re(R"(^\*\*Relevance\*\*:?\s*\d+\s*/\s*10(?:\s*[-–—]\s*(.+))?$)");
    static const Re labelledUrlRe = re(R"(^\*\*URL\*\*:?\s*(https?:\/\/\S+)$)");
    static const Re bareUrlRe = re(R"(^https?:\/\/\S+$)", Re::NoPatternOption);

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QString trimmed = line.trimmed();
        if (const auto m = sourceRe.match(trimmed); m.hasMatch()) {
            sourceName = m.captured(1).trimmed();
            inReason = false;
            continue;
        }
        if (const auto m = tweetRe.match(trimmed); m.hasMatch()) {
            if (!sourceName)
                sourceName = QLatin1Char('@') + m.captured(1);
            inReason = false;
            continue;
        }
        auto why = whyRe.match(trimmed);
        if (!why.hasMatch())
            why = contextRe.match(trimmed);
        if (why.hasMatch()) {
            reasonParts.append(why.captured(1).trimmed());
            inReason = true;
            continue;
        }
        if (const auto m = relevanceRe.match(trimmed); m.hasMatch()) {
            if (m.hasCaptured(1) && !m.captured(1).isEmpty() && reasonParts.isEmpty())
                reasonParts.append(m.captured(1).trimmed());
            inReason = false;
            continue;
        }
        const auto labelled = labelledUrlRe.match(trimmed);
        const bool bare = bareUrlRe.match(trimmed).hasMatch();
        if (inReason) {
            if (trimmed.isEmpty()) {
                inReason = false;
                continue;
            }
            if (!labelled.hasMatch() && !bare) {
                reasonParts.append(trimmed);
                continue;
            }
            inReason = false;
        }
        if (labelled.hasMatch()) {
            sourceUrl = labelled.captured(1).trimmed();
            continue;
        }
        if (bare && i >= lines.size() - 2) {
            if (!sourceUrl)
                sourceUrl = trimmed;
            continue;
        }
        body.append(line);
    }

    while (!body.isEmpty() && body.last().trimmed().isEmpty())
        body.removeLast();

    ExtractedContentData data;
    data.content = body.join(QLatin1Char('\n')).trimmed();
    data.sourceName = sourceName;
    data.sourceUrl = sourceUrl;
    if (!reasonParts.isEmpty())
        data.relevanceReason = reasonParts.join(QLatin1Char(' '));
    return data;
}

std::optional<QString> firstMeaningfulLine(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QStringList lines = text->split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        static const Re hashes = re(R"(^#+\s*)", Re::NoPatternOption);
        static const Re leadingBold = re(R"(^\*\*)", Re::NoPatternOption);
        static const Re trailingBold = re(R"(\*\*$)", Re::NoPatternOption);
        static const Re label = re(R"(^(Article|Video|News)\s*:\s*)");
        t.remove(hashes);
        t.remove(leadingBold);
        t.remove(trailingBold);
        t.replace(label, QString()); // once: the pattern is anchored
        if (!t.isEmpty())
            return t;
    }
    return std::nullopt;
}

std::optional<QString> legacyTweetText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    static const Re tweetRe = re(R"(^\*\*Tweet from @[\w_.-]+\*\*(?:\s*\([^)]*\))?\s*\n+(.+)$)",
                                 Re::CaseInsensitiveOption | Re::DotMatchesEverythingOption);
    const auto m = tweetRe.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString rest = m.captured(1).trimmed();
    if (rest.isEmpty())
        return std::nullopt;
    return rest;
}

} // namespace solmek
