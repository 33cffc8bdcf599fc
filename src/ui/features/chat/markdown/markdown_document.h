#pragma once

#include "features/chat/markdown_style.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextDocument;
class QTextFrame;

namespace solmek {

// A code block of a rendered section: its frame in the document and its text.
struct RenderedCodeBlock {
    QTextFrame *frame = nullptr;
    QString code;
};

// Builds a QTextDocument from markdown through md4c (raw HTML off: the assistant's text never
// runs as HTML). The text is cut into top-level chunks at blank lines where a new block surely
// starts, and each chunk is parsed on its own; when the text only grows (a streamed answer),
// finished chunks stay in the document and only the last one is parsed and inserted again.
class MarkdownDocument {
public:
    MarkdownDocument(QTextDocument *document, const MarkdownStyle &style);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    const QList<RenderedCodeBlock> &codeBlocks() const { return m_codeBlocks; }

    // Offsets where top-level chunks start (the first is 0); exposed for the tests.
    static QList<int> chunkStarts(const QString &text, int from = 0);

private:
    struct Chunk {
        int textStart = 0;
        int docStart = 0;        // document position where removal begins
        bool freshBlock = false; // the chunk began in an empty block left after a frame
        QTextBlockFormat blockFormat;
        QTextCharFormat charFormat;
        int codeBlocksBefore = 0;
    };

    void renderFrom(int chunkIndex);
    void renderChunk(const QString &chunk);

    QTextDocument *m_document;
    MarkdownStyle m_style;
    QString m_text;
    QList<Chunk> m_chunks;
    QList<RenderedCodeBlock> m_codeBlocks;
    bool m_fresh = true;
};

} // namespace solmek
