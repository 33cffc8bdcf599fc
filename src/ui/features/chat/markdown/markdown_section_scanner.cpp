/*
 * Splits an answer line by line into blocks. Ordinary lines gather in a buffer, which becomes one
 * markdown block when a special line opens a block of its own or the text ends. scan() starts from
 * an empty state or from the snapshot of the previous call, and run() walks the remaining lines
 * and takes the next snapshot on the way. That snapshot lies before the last lines, whose meaning
 * may still change as text arrives.
 */
#include "features/chat/markdown/markdown_section_scanner.h"

#include "utils/link_classifier.h"

#include <QRegularExpression>

namespace solmek {

namespace {

using QRE = QRegularExpression;

// These invisible characters are removed before the fence test, so one in front of a fence doesn't
// hide it.
const QRE &zeroWidth()
{
    static const QRE re(QStringLiteral("[\\x{200B}\\x{200C}\\x{200D}\\x{FEFF}]"));
    return re;
}
const QRE &codeFence()
{
    // A backtick fence allows no further backtick on its line, so "```a```" counts as inline code;
    // a tilde fence may be followed by anything.
    static const QRE re(QStringLiteral("^ {0,3}(?:`{3,}[^`]*|~{3,}.*)$"));
    return re;
}
const QRE &relevance()
{
    // Not anchored: a match anywhere, such as "**Relevance**: 8/10", makes the whole line a rating
    // box.
    static const QRE re(QStringLiteral("\\*\\*Relevance.*?\\*\\*:?\\s*\\d+(/10|/\\d+)?"), QRE::CaseInsensitiveOption);
    return re;
}
const QRE &sourceLine()
{
    static const QRE re(QStringLiteral("\\*\\*Source\\*\\*:?\\s*"), QRE::CaseInsensitiveOption);
    return re;
}
const QRE &whyThisMatters()
{
    static const QRE re(QStringLiteral("\\*\\*Why This Matters\\*\\*:?"), QRE::CaseInsensitiveOption);
    return re;
}
const QRE &standaloneLink()
{
    static const QRE re(QStringLiteral("^\\s*\\[([^\\]]+)\\]\\(([^)]+)\\)\\s*$"));
    return re;
}
const QRE &urlLine()
{
    // The whole line must be the address, apart from a bold label, link brackets and a full stop.
    // Further words leave it ordinary text.
    static const QRE re(
        QStringLiteral("^(?:\\*\\*URL\\*\\*:?\\s*)?(?:\\[.*?\\]\\()?https?:\\/\\/[^\\s\\)]+(?:\\))?\\.?\\s*$"),
        QRE::CaseInsensitiveOption);
    return re;
}
const QRE &urlInLine()
{
    static const QRE re(QStringLiteral("https?:\\/\\/[^\\s\\)]+"));
    return re;
}

bool isRatingLine(const QString &line)
{
    return relevance().match(line).hasMatch() || sourceLine().match(line).hasMatch();
}

bool isFenceLine(const QString &line)
{
    // Cheap test first: most lines hold no fence character at all.
    if (!line.contains(QLatin1String("```")) && !line.contains(QLatin1String("~~~")))
        return false;
    QString stripped = line;
    stripped.remove(zeroWidth());
    return codeFence().match(stripped).hasMatch();
}

// Every line as a view into the text, from `offset` on.
QList<QStringView> splitLines(const QString &text, int offset)
{
    // Holds at least one line, and a final newline adds an empty one: "a\n" gives "a" and "". The
    // views are valid only as long as the text is.
    QList<QStringView> lines;
    const QStringView view(text);
    qsizetype start = offset;
    for (;;) {
        const qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
        if (nl < 0) {
            lines.append(view.mid(start));
            break;
        }
        lines.append(view.mid(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

} // namespace

bool isBlankText(QStringView text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

MarkdownSectionScanner::MarkdownSectionScanner(QSet<QString> suppressedUrls) : m_suppressed(std::move(suppressedUrls))
{
}

ProcessedContent MarkdownSectionScanner::scan(const QString &text)
{
    State state;
    // The snapshot fits only a text that begins with all of the last one; any other edit means a
    // scan from the top.
    if (m_hasSnapshot && text.startsWith(m_text))
        state = m_snapshot;
    // run() sets this again when it reaches a line to resume at. A text too short for that leaves
    // no snapshot.
    m_hasSnapshot = false;
    m_text = text;
    run(state, text, 1);
    // The open section is closed in the local state only. The snapshot keeps it in its buffer, so
    // the next scan can extend the same block.
    if (!isBlankText(state.buffer))
        state.blocks.append({MarkdownBlock::Kind::markdown, state.buffer, {}, {}});
    return {state.blocks, state.found};
}

void MarkdownSectionScanner::run(State &state, const QString &text, int keepTail)
{
    // Lines are looked at in the order of the whole text; `tail` starts at the state's line.
    const QList<QStringView> tail = splitLines(text, state.offset);
    const int first = state.line;
    const int count = first + int(tail.size());
    auto lineAt = [&](int i) { return tail.at(i - first).toString(); };
    auto flush = [&] {
        // Blank lines alone make no block; they stay in the buffer, ahead of the next section's
        // text.
        if (!isBlankText(state.buffer)) {
            state.blocks.append({MarkdownBlock::Kind::markdown, state.buffer, {}, {}});
            state.buffer.clear();
        }
    };
    auto advanceTo = [&](int next) {
        // The added 1 is the newline. After the last line, which has none, the offset is one past
        // the end, but no snapshot is taken there.
        for (int i = state.line; i < next; ++i)
            state.offset += int(tail.at(i - first).size()) + 1;
        state.line = next;
    };

    // The last line may still grow, and the one before it looks at it: the scan resumes at the
    // latest line before those two. The state is kept only at lines that may be that one (the
    // last line before them, or a box that reaches past it), as a copy per line would copy the
    // growing buffer each time.
    const int resumable = count - 1 - keepTail;
    auto keep = [&] {
        m_snapshot = state;
        m_hasSnapshot = true;
    };
    while (state.line < count) {
        const int i = state.line;
        if (i == resumable)
            keep();
        const QString line = lineAt(i);
        int next = i + 1;
        // Tested first, so that lines inside a fence stay code even if they look like a rating or
        // a link.
        if (isFenceLine(line)) {
            state.inFence = !state.inFence;
            state.buffer += line + QLatin1Char('\n');
        } else if (state.inFence) {
            state.buffer += line + QLatin1Char('\n');
        } else if (isRatingLine(line)) {
            flush();
            state.blocks.append({MarkdownBlock::Kind::ratingBox, line, {}, {}});
            state.found = true;
        } else if (whyThisMatters().match(line).hasMatch()) {
            // The box may swallow the resumable line, which the loop then never visits. Of 5
            // lines, a box from 2 to 4 skips 3, so the state before the box is kept and the next
            // scan builds it anew.
            if (i < resumable)
                keep();
            flush();
            QString box = line + QLatin1Char('\n');
            int last = i;
            for (int j = i + 1; j < count; ++j) {
                const QString candidate = lineAt(j);
                if (isBlankText(candidate) || isRatingLine(candidate) || whyThisMatters().match(candidate).hasMatch())
                    break;
                box += candidate + QLatin1Char('\n');
                last = j;
            }
            state.blocks.append({MarkdownBlock::Kind::whyBox, box, {}, {}});
            state.found = true;
            // The line that ended the box is not consumed and gets its own turn. A heading with
            // nothing under it still moves on by one.
            next = last + 1;
        } else {
            const QString trimmed = line.trimmed();
            bool handled = false;
            if (!trimmed.isEmpty() && trimmed.startsWith(QLatin1Char('['))) {
                const auto m = standaloneLink().match(trimmed);
                if (m.hasMatch()) {
                    const QString label = m.captured(1).trimmed();
                    const QString url = m.captured(2).trimmed();
                    // Each buffered line ends in a newline, so two in a row mean an empty line
                    // came before.
                    const bool opens = isBlankText(state.buffer) || state.buffer.endsWith(QLatin1String("\n\n"));
                    // This look at the next line is why the last two are scanned again: a link at
                    // the end of the text is a card until a line of text follows it.
                    const bool closes = i + 1 >= count || isBlankText(tail.at(i + 1 - first));
                    if (!label.isEmpty() && !url.isEmpty() && opens && closes &&
                        classifyLink(url).kind != LinkKind::external) {
                        handled = true;
                        // A suppressed link stays in the text, yet counts as handled and skips the
                        // URL test below.
                        if (m_suppressed.contains(url)) {
                            state.buffer += line + QLatin1Char('\n');
                        } else {
                            flush();
                            state.blocks.append({MarkdownBlock::Kind::linkCard, {}, url, label});
                            state.found = true;
                        }
                    }
                }
            }
            if (!handled && trimmed.contains(QLatin1String("://")) && urlLine().match(trimmed).hasMatch()) {
                flush();
                state.blocks.append({MarkdownBlock::Kind::urlBox, trimmed, urlOfUrlLine(trimmed), {}});
                state.found = true;
                handled = true;
            }
            if (!handled)
                state.buffer += line + QLatin1Char('\n');
        }
        advanceTo(next);
    }
}

QString MarkdownSectionScanner::formatDisplayUrl(const QString &url)
{
    if (url.size() <= 50)
        return url;
    // 27 + 3 + 20 makes 50, so a shortened address is as long as the longest one shown whole.
    return url.left(27) + QStringLiteral("...") + url.right(20);
}

QString MarkdownSectionScanner::urlOfUrlLine(const QString &trimmedLine)
{
    const auto m = urlInLine().match(trimmedLine);
    return m.hasMatch() ? m.captured(0) : trimmedLine;
}

} // namespace solmek
