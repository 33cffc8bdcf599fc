/*
 * Takes a message with bold label lines apart into body, source name, source link and relevance
 * reason, and detects such labels in a text that is still growing. Both paths skip the same
 * leading banner and share the same label patterns, so a change to a pattern affects both. The
 * extraction reads the whole text line by line, while the scan remembers how far it has read
 * between calls. Two further helpers pick a title-like first line and the text below a tweet
 * heading.
 */
#include "utils/content_extraction.h"

#include <QRegularExpression>
#include <QStringList>

namespace solmek {

namespace {

using Re = QRegularExpression;

// Unicode properties are added to whatever options are passed, so \s, \w and \d also match beyond
// ASCII. Passing NoPatternOption makes a pattern case-sensitive.
Re re(const char *pattern, Re::PatternOptions options = Re::CaseInsensitiveOption)
{
    return Re(QString::fromUtf8(pattern), options | Re::UseUnicodePropertiesOption);
}

const Re &bannerRe()
{
    static const Re banner =
        re(R"(^\*\*(News Article Added|Tweet Added|YouTube Video Added)\*\*\s*\n*)", Re::NoPatternOption);
    return banner;
}

const Re &sourceRe()
{
    static const Re source = re(R"(^\*\*Source\*\*:?\s*(.+)$)");
    return source;
}

const Re &tweetRe()
{
    static const Re tweet = re(R"(^\*\*Tweet from @([\w_.-]+)\*\*)");
    return tweet;
}

const Re &whyRe()
{
    static const Re why = re(R"(^\*\*Why This Matters\*\*:?\s*(.+)$)");
    return why;
}

const Re &contextRe()
{
    static const Re context = re(R"(^\*\*Context\*\*:?\s*(.+)$)");
    return context;
}

const Re &relevanceRe()
{
    // The reason is optional: "**Relevance**: 8/10 - Fits the launch" captures "Fits the launch",
    // while "**Relevance**: 8/10" matches with nothing captured.
    static const Re relevance = re(R"(^\*\*Relevance\*\*:?\s*\d+\s*/\s*10(?:\s*[-–—]\s*(.+))?$)");
    return relevance;
}

qsizetype bannerEnd(const QString &text)
{
    if (!text.startsWith(QLatin1String("**")))
        return 0;
    // The banner is a short label and the white space after it: the match never reads past
    // the first other character beyond the longest label, so a long answer is not read whole.
    constexpr qsizetype kLongestBanner = 24;
    // The longest label, "**YouTube Video Added**", has 23 characters, so this limit covers it
    // whole.
    qsizetype limit = qMin(text.size(), kLongestBanner);
    while (limit < text.size() && text.at(limit).isSpace())
        ++limit;
    const auto banner = bannerRe().match(QStringView(text).left(limit));
    // The view starts at the text's first character, so the end of the match is also a position in
    // the text.
    return banner.hasMatch() ? banner.capturedEnd() : 0;
}

// A line that gives a source name or a relevance reason; every such line starts with "**".
bool isCardLabelLine(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1String("**")))
        return false;
    if (sourceRe().match(trimmed).hasMatch() || tweetRe().match(trimmed).hasMatch() ||
        whyRe().match(trimmed).hasMatch() || contextRe().match(trimmed).hasMatch())
        return true;
    // A bare score does not count as a card label; a reason must follow it.
    const auto relevance = relevanceRe().match(trimmed);
    return relevance.hasMatch() && relevance.hasCaptured(1) && !relevance.capturedView(1).isEmpty();
}

} // namespace

ExtractedContentData extractContentFromText(const QString &text)
{
    const QString rest = text.mid(bannerEnd(text));

    const QStringList lines = rest.split(QLatin1Char('\n'));
    QStringList body;
    QStringList reasonParts;
    std::optional<QString> sourceName;
    std::optional<QString> sourceUrl;
    // Set while the lines after a reason label still belong to the reason; a blank line, another
    // label or a link ends it.
    bool inReason = false;

    static const Re labelledUrlRe = re(R"(^\*\*URL\*\*:?\s*(https?:\/\/\S+)$)");
    static const Re bareUrlRe = re(R"(^https?:\/\/\S+$)", Re::NoPatternOption);

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QString trimmed = line.trimmed();
        // The label checks come before the reason branch below, otherwise a label right after a
        // reason would be swallowed by it. A later source line replaces an earlier name.
        if (const auto m = sourceRe().match(trimmed); m.hasMatch()) {
            sourceName = m.captured(1).trimmed();
            inReason = false;
            continue;
        }
        if (const auto m = tweetRe().match(trimmed); m.hasMatch()) {
            // The tweet's handle only fills a gap, so an explicit source name wins whichever of
            // the two comes first.
            if (!sourceName)
                sourceName = QLatin1Char('@') + m.captured(1);
            inReason = false;
            continue;
        }
        auto why = whyRe().match(trimmed);
        if (!why.hasMatch())
            why = contextRe().match(trimmed);
        if (why.hasMatch()) {
            reasonParts.append(why.captured(1).trimmed());
            inReason = true;
            continue;
        }
        if (const auto m = relevanceRe().match(trimmed); m.hasMatch()) {
            // The score's reason is used only if no reason text came before it; a reason label
            // further down is still added after it.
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
            // A link is not part of the reason: it ends the reason and goes on to the link checks
            // below.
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
        // A bare link counts as the source only in the last two lines; higher up it stays in the
        // body. With 10 lines that means index 8 or 9, so a link followed by one final newline
        // still qualifies. It is left out of the body even when a source link is already known.
        if (bare && i >= lines.size() - 2) {
            if (!sourceUrl)
                sourceUrl = trimmed;
            continue;
        }
        // The untrimmed line is kept, so indentation inside the body survives.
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

// Meant to be called with the same text as it grows. After "Hi\n**So" the scan stands at position
// 3; with "Hi\n**Source**: X" it resumes there and finds the label without reading "Hi" again.
bool CardLabelScan::contains(const QString &text)
{
    const qsizetype body = bannerEnd(text);
    // The body start is compared as well because growth can move it: "**Tweet Added**" ends at 15,
    // but once two newlines follow, the body starts at 17.
    if (body != m_bodyStart || !text.startsWith(m_text)) {
        // Not the last text grown: read it from the top.
        m_bodyStart = body;
        m_lineStart = body;
        m_found = false;
    }
    // Stored before the early return, so the next call is compared with the latest text even after
    // a label was found.
    m_text = text;
    if (m_found)
        return true;
    const QStringView view(text);
    // Finished lines are read once; the last one again on every call, as it may still grow.
    for (qsizetype nl = text.indexOf(QLatin1Char('\n'), m_lineStart); nl >= 0;
         nl = text.indexOf(QLatin1Char('\n'), m_lineStart)) {
        if (isCardLabelLine(view.mid(m_lineStart, nl - m_lineStart))) {
            m_found = true;
            return true;
        }
        m_lineStart = nl + 1;
    }
    // The result for the open line is not kept in m_found, since that line is read again next
    // time.
    return isCardLabelLine(view.mid(m_lineStart));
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
        // Each pattern is anchored, so the outer markup has to go first: "## **Article: Orbit
        // grows**" loses the hashes, then both bold marks, then the label, which leaves "Orbit
        // grows".
        t.remove(hashes);
        t.remove(leadingBold);
        t.remove(trailingBold);
        t.replace(label, QString()); // once: the pattern is anchored
        // A line of nothing but markup or a label, such as "##" or "Article:", is passed over for
        // the next one.
        if (!t.isEmpty())
            return t;
    }
    return std::nullopt;
}

std::optional<QString> legacyTweetText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // The dot also matches newlines, so the capture takes everything below the heading and not
    // just one line. The heading must open the text and end with a line break; a note in
    // parentheses after it is skipped.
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
