#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace solmek {

// One block of a markdown view: an ordinary markdown section or one of the special blocks the
// assistant writes by line convention.
struct MarkdownBlock {
    enum class Kind { markdown, ratingBox, whyBox, linkCard, urlBox };
    Kind kind = Kind::markdown;
    QString text;  // markdown of a section or a box; the trimmed line of a URL box
    QString url;   // link card and URL box
    QString label; // link card

    bool operator==(const MarkdownBlock &) const = default;
};

// True when the text holds only white space (or nothing).
bool isBlankText(QStringView text);

struct ProcessedContent {
    QList<MarkdownBlock> blocks;
    bool hasSpecialSections = false;
};

// The line scan of a markdown view. It resumes where it can: when the new text extends the
// one scanned last (an answer streaming in), only the last lines are looked at again, so a
// streamed answer costs the same per token however long it grows; the result always equals
// a scan of the whole text.
class MarkdownSectionScanner {
public:
    explicit MarkdownSectionScanner(QSet<QString> suppressedUrls = {});

    ProcessedContent scan(const QString &text);
    // Forgets the text scanned last: the next scan starts from the top.
    void reset() { m_hasSnapshot = false; }

    // The URL shown in a URL box: whole up to 50 characters, else its head, "..." and tail.
    static QString formatDisplayUrl(const QString &url);
    // The URL a URL box opens: the first web address in its line, else the line itself.
    static QString urlOfUrlLine(const QString &trimmedLine);

private:
    struct State {
        QList<MarkdownBlock> blocks;
        QString buffer;
        bool inFence = false;
        bool found = false;
        int line = 0;   // index of the next line
        int offset = 0; // character offset of that line in the text
    };

    void run(State &state, const QString &text, int keepTail);

    QSet<QString> m_suppressed;
    QString m_text;
    State m_snapshot;
    bool m_hasSnapshot = false;
};

} // namespace solmek
