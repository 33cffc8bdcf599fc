/*
 * Renders markdown into a QTextDocument and redoes as little as it can while the text grows at its
 * end. setText decides how many chunks to keep, renderFrom cuts the document back to that point,
 * chunkStarts splits the remaining source at safe block borders, and renderChunk feeds each piece
 * to md4c. The parser's callbacks drive a Builder, which writes at a cursor. A Builder lives for
 * one chunk; what outlasts it is the fresh-block flag and the code block list, both held by
 * MarkdownDocument. A chunk's record must be taken before it is rendered, since it describes the
 * document's state at that moment.
 */
#include "features/chat/markdown/markdown_document.h"

#include "features/chat/markdown/code_highlighter.h"
#include "features/chat/markdown/markdown_section_scanner.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <md4c.h>

#include <functional>

namespace solmek {

namespace {

// A fence opener or closer at the top level: up to three spaces, then three or more backticks
// or tildes. Gives the fence character and run length, or 0.
int fenceRun(QStringView line, QChar *fenceChar)
{
    // Looks one space past the limit of three, so that a fourth space can be told apart and
    // rejected.
    int i = 0;
    while (i < line.size() && i < 4 && line.at(i) == QLatin1Char(' '))
        ++i;
    if (i > 3 || i >= line.size())
        return 0;
    const QChar c = line.at(i);
    if (c != QLatin1Char('`') && c != QLatin1Char('~'))
        return 0;
    int j = i;
    while (j < line.size() && line.at(j) == c)
        ++j;
    if (j - i < 3)
        return 0;
    *fenceChar = c;
    // The length matters to the caller, because a closing fence must be at least as long as its
    // opener: "  ````cpp" gives 4.
    return j - i;
}

// True when the line, past up to three spaces, opens a list item (or may still grow into one).
bool looksLikeListItem(QStringView line)
{
    if (line.isEmpty())
        return false;
    const QChar c = line.at(0);
    // The character after the marker is not checked, so "**bold**" counts too. A wrong yes costs a
    // larger chunk, while a wrong no could split a list.
    if (c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('*'))
        return true;
    if (c.isDigit()) {
        int i = 0;
        while (i < line.size() && line.at(i).isDigit())
            ++i;
        // Digits up to the line's end may still become "12." as text arrives, so they count as an
        // item. "2024 was" does not.
        if (i == line.size() || line.at(i) == QLatin1Char('.') || line.at(i) == QLatin1Char(')'))
            return true;
    }
    return false;
}

// Up to three leading spaces, or -1 when the line is indented further (or by a tab).
int smallIndent(QStringView line)
{
    int n = 0;
    while (n < line.size() && line.at(n) == QLatin1Char(' '))
        ++n;
    // A tab or other white space after the spaces counts as too deep an indent.
    if (n > 3 || (n < line.size() && line.at(n).isSpace()))
        return -1;
    return n;
}

// A line after a blank line surely starts a new top-level block unless it may still belong to
// a list (a list item, or an indented line while a list is open) or is indented code.
bool startsTopLevelBlock(QStringView line, bool listOpen)
{
    const int indent = smallIndent(line);
    // With a list open, even one space may make the line part of an item.
    if (indent < 0 || (indent > 0 && listOpen))
        return false;
    const QStringView rest = line.mid(indent);
    return !rest.isEmpty() && !looksLikeListItem(rest);
}

QString decodeEntity(const QString &entity)
{
    static const QHash<QString, QString> named{
        {QStringLiteral("&amp;"), QStringLiteral("&")},      {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},       {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&apos;"), QStringLiteral("'")},     {QStringLiteral("&nbsp;"), QString(QChar(0x00A0))},
        {QStringLiteral("&copy;"), QString(QChar(0x00A9))},  {QStringLiteral("&mdash;"), QString(QChar(0x2014))},
        {QStringLiteral("&ndash;"), QString(QChar(0x2013))}, {QStringLiteral("&hellip;"), QString(QChar(0x2026))},
    };
    if (entity.startsWith(QLatin1String("&#"))) {
        bool ok = false;
        // The digits lie between the prefix and the semicolon. "&#x41;" has 6 characters, so
        // mid(3, 2) gives "41", read as hex 65, the letter A; "&#65;" has 5, so mid(2, 2) gives
        // "65".
        const bool hex = entity.size() > 2 && (entity.at(2) == QLatin1Char('x') || entity.at(2) == QLatin1Char('X'));
        const uint code = entity.mid(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogates and values above the Unicode range are not characters and become the
        // replacement character.
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t cp = code;
            return QString::fromUcs4(&cp, 1);
        }
        return QString(QChar(QChar::ReplacementCharacter));
    }
    // An entity missing from the table is shown as it was written.
    return named.value(entity, entity);
}

// The state of one md4c parse that writes into the document at the cursor.
struct Builder {
    Builder(QTextDocument *d, const MarkdownStyle &s, bool *f, QList<RenderedCodeBlock> *c)
        : doc(d), style(s), cursor(d), fresh(f), codeBlocks(c)
    {
    }

    QTextDocument *doc;
    const MarkdownStyle &style;
    QTextCursor cursor;
    // True while the cursor's block is empty and free to be written into. It points at the
    // document's own flag, so the next chunk's Builder carries on from it.
    bool *fresh;
    QList<RenderedCodeBlock> *codeBlocks;

    // The last entry formats inserted text. Headings, table cells and spans push one entry on
    // entering and pop it on leaving; a missing push would strip the format of the surrounding
    // text.
    QList<QTextCharFormat> charStack;
    // One entry per open list level, in step with listStyles and itemParagraphs.
    QList<QTextList *> lists;
    QList<QTextListFormat::Style> listStyles;
    QList<int> itemParagraphs; // paragraphs so far in the open list item of each level
    int quoteDepth = 0;

    // Table
    QTextTable *table = nullptr;
    int tableCols = 0;
    // Rows and columns start at -1 because entering a row or cell increments first.
    int row = -1;
    int col = -1;
    bool inHead = false;
    int bodyRow = -1;
    bool cellHasText = false;

    // Code block
    bool inCode = false;
    QString code;
    QString codeLanguage;

    int headingLevel = 0;

    QTextCharFormat baseFormat(const TextStyle &ts) const
    {
        QTextCharFormat f;
        f.setFont(ts.font());
        f.setForeground(style.text);
        return f;
    }

    QTextBlockFormat paragraphFormat(const TextStyle &ts) const
    {
        QTextBlockFormat b;
        b.setLineHeight(ts.lineHeightPx(), QTextBlockFormat::MinimumHeight);
        b.setBottomMargin(style.blockGap);
        b.setIndent(quoteDepth);
        return b;
    }

    // A new block at the end of the current frame, or the empty block a frame left behind.
    void newBlock(const QTextBlockFormat &bf, const QTextCharFormat &cf)
    {
        // Reusing the empty block avoids a blank line at the top of the document and after a table
        // or code block.
        if (*fresh) {
            cursor.setBlockFormat(bf);
            cursor.setBlockCharFormat(cf);
            cursor.setCharFormat(cf);
            *fresh = false;
        } else {
            cursor.insertBlock(bf, cf);
        }
    }

    void afterFrame(QTextFrame *frame)
    {
        // One past the frame's last inner position is the block that follows the frame. It is
        // empty, so the next block can use it.
        cursor.setPosition(frame->lastPosition() + 1);
        *fresh = true;
    }

    void insertText(const QString &text)
    {
        // md4c may deliver code in several calls, but the highlighter needs it whole, so it is
        // collected until the block ends.
        if (inCode) {
            code += text;
            return;
        }
        if (table)
            cellHasText = true;
        cursor.insertText(text, charStack.isEmpty() ? QTextCharFormat() : charStack.last());
    }

    void pushFormat(const std::function<void(QTextCharFormat &)> &change)
    {
        // Starting from a copy of the current format lets nested spans add up: emphasis inside a
        // link stays underlined.
        QTextCharFormat f = charStack.isEmpty() ? baseFormat(style.paragraph) : charStack.last();
        change(f);
        charStack.append(f);
    }

    void popFormat()
    {
        if (!charStack.isEmpty())
            charStack.removeLast();
    }

    void enterBlock(MD_BLOCKTYPE type, void *detail)
    {
        switch (type) {
        case MD_BLOCK_DOC: charStack = {baseFormat(style.paragraph)}; break;
        case MD_BLOCK_QUOTE: ++quoteDepth; break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL: {
            listStyles.append(type == MD_BLOCK_OL ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
            // Null until the first item, because a QTextList can only be created from an existing
            // block.
            lists.append(nullptr);
            itemParagraphs.append(0);
            break;
        }
        case MD_BLOCK_LI:
            // A tight list writes the item's text without a paragraph: the item's block is
            // opened here, and its first paragraph (in a loose list) writes into it.
            itemParagraphs.last() = 0;
            listBlock(paragraphFormat(style.paragraph));
            break;
        case MD_BLOCK_HR: {
            QTextBlockFormat b = paragraphFormat(style.paragraph);
            // Qt draws a rule under a block that has this property, here across the full width.
            b.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                          QTextLength(QTextLength::PercentageLength, 100));
            newBlock(b, baseFormat(style.paragraph));
            break;
        }
        case MD_BLOCK_H: enterHeading(detail); break;
        case MD_BLOCK_CODE: {
            const auto *d = static_cast<MD_BLOCK_CODE_DETAIL *>(detail);
            inCode = true;
            code.clear();
            codeLanguage = QString::fromUtf8(d->lang.text, int(d->lang.size));
            break;
        }
        case MD_BLOCK_P:
        case MD_BLOCK_HTML: enterParagraph(); break;
        case MD_BLOCK_TABLE: enterTable(detail); break;
        case MD_BLOCK_THEAD: inHead = true; break;
        case MD_BLOCK_TBODY: inHead = false; break;
        case MD_BLOCK_TR:
            ++row;
            col = -1;
            // Header rows are left out of this count, so striping starts afresh with the body.
            if (!inHead)
                ++bodyRow;
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: enterCell(detail); break;
        default: break;
        }
    }

    void enterHeading(void *detail)
    {
        headingLevel = int(static_cast<MD_BLOCK_H_DETAIL *>(detail)->level);
        // Level 2 uses headings[1]; the clamp keeps the index between 0 and 5.
        const TextStyle &ts = style.headings[qBound(1, headingLevel, 6) - 1];
        QTextBlockFormat b = paragraphFormat(ts);
        b.setHeadingLevel(headingLevel);
        b.setTopMargin(style.blockGap);
        const QTextCharFormat cf = baseFormat(ts);
        newBlock(b, cf);
        charStack.append(cf);
    }

    // In a table the cell's own block takes the text; an item's first paragraph writes into the item's.
    void enterParagraph()
    {
        if (table)
            return;
        QTextBlockFormat b = paragraphFormat(style.paragraph);
        if (!lists.isEmpty()) {
            // The first paragraph of an item goes into the item's own block.
            if (itemParagraphs.last()++ == 0)
                return;
            b.setBottomMargin(style.listItemSpacing);
            // A later paragraph is not a member of the list, so it gets the list's indent itself
            // to line up with the item's text. At list level 2 inside one quote that is 2 + 1 = 3.
            b.setIndent(int(lists.size()) + quoteDepth);
        }
        newBlock(b, baseFormat(style.paragraph));
    }

    void enterTable(void *detail)
    {
        const auto *d = static_cast<MD_BLOCK_TABLE_DETAIL *>(detail);
        tableCols = int(d->col_count);
        QTextTableFormat tf;
        tf.setCellPadding(0);
        tf.setCellSpacing(0);
        tf.setBorder(0.5);
        tf.setBorderBrush(style.cellLine);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setBottomMargin(style.blockGap);
        tf.setHeaderRowCount(int(d->head_row_count));
        if (*fresh)
            *fresh = false;
        else
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat()); // outside any list
        // Made at its final size, since md4c reports the row and column counts when the table
        // opens. The cursor is moved into a cell later by enterCell.
        table = cursor.insertTable(int(d->head_row_count + d->body_row_count), qMax(1, tableCols), tf);
        row = -1;
        bodyRow = -1;
    }

    void enterCell(void *detail)
    {
        ++col;
        if (!table || row >= table->rows() || col >= table->columns()) {
            // The placeholder matches the pop that leaveBlock does for this cell.
            charStack.append(QTextCharFormat()); // cells beyond the header's count are dropped
            return;
        }
        QTextTableCell cell = table->cellAt(row, col);
        QTextTableCellFormat cf;
        cf.setLeftPadding(style.cellPaddingH);
        cf.setRightPadding(style.cellPaddingH);
        cf.setTopPadding(style.cellPaddingV);
        cf.setBottomPadding(style.cellPaddingV);
        // The first body row has bodyRow 0 and stays unfilled; the second, with 1, gets the
        // stripe.
        if (inHead)
            cf.setBackground(style.headerFill);
        else if (bodyRow % 2 == 1)
            cf.setBackground(style.stripe);
        cell.setFormat(cf);
        cursor = cell.firstCursorPosition();
        QTextBlockFormat b;
        b.setLineHeight(style.paragraph.lineHeightPx(), QTextBlockFormat::MinimumHeight);
        if (const auto *d = static_cast<MD_BLOCK_TD_DETAIL *>(detail)) {
            if (d->align == MD_ALIGN_CENTER)
                b.setAlignment(Qt::AlignHCenter);
            else if (d->align == MD_ALIGN_RIGHT)
                b.setAlignment(Qt::AlignRight);
        }
        cursor.setBlockFormat(b);
        // The cell keeps its own format (its fill) at its start: the text's format goes
        // only on the text.
        charStack.append(baseFormat(inHead ? style.tableHeader : style.paragraph));
    }

    void listBlock(QTextBlockFormat b)
    {
        // The list format supplies the indent; a block indent would be added on top of it.
        b.setIndent(0);
        b.setBottomMargin(style.listItemSpacing);
        newBlock(b, baseFormat(style.paragraph));
        // A reference into the stack, so a list created here is found again by the following items
        // and continues their numbering.
        QTextList *&list = lists.last();
        if (!list) {
            QTextListFormat lf;
            lf.setStyle(listStyles.last());
            lf.setIndent(int(lists.size()) + quoteDepth);
            list = cursor.createList(lf);
        } else {
            list->add(cursor.block());
        }
    }

    void leaveBlock(MD_BLOCKTYPE type)
    {
        switch (type) {
        case MD_BLOCK_QUOTE: --quoteDepth; break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            lists.removeLast();
            listStyles.removeLast();
            itemParagraphs.removeLast();
            break;
        case MD_BLOCK_H:
            popFormat();
            headingLevel = 0;
            break;
        case MD_BLOCK_CODE: insertCodeBlock(); break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: popFormat(); break;
        case MD_BLOCK_TABLE:
            // Moves the cursor out of the last cell; without this the next block would land inside
            // the table.
            if (table)
                afterFrame(table);
            table = nullptr;
            break;
        default: break;
        }
    }

    void insertCodeBlock()
    {
        inCode = false;
        // The final line break would otherwise show as an empty line at the bottom and end up in
        // the stored code.
        while (code.endsWith(QLatin1Char('\n')))
            code.chop(1);
        QTextFrameFormat ff;
        ff.setBackground(style.codeBlockFill);
        ff.setBorder(1);
        ff.setBorderBrush(style.codeBlockBorder);
        ff.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        ff.setPadding(style.codeBlockPadding);
        ff.setBottomMargin(style.blockGap);
        ff.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        if (*fresh)
            *fresh = false;
        else
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat()); // outside any list
        // Leaves the cursor inside the new frame, so the inserts below fill it until afterFrame
        // moves on.
        QTextFrame *frame = cursor.insertFrame(ff);
        QTextCharFormat plain;
        plain.setFont(MarkdownStyle::monoFont(style.codeBlock));
        plain.setForeground(style.syntax.value(int(CodeTokenClass::plain)));
        QTextBlockFormat bf;
        bf.setLineHeight(style.codeBlock.lineHeightPx(), QTextBlockFormat::MinimumHeight);
        // Long code lines are not wrapped.
        bf.setNonBreakableLines(true);
        cursor.setBlockFormat(bf);
        // Sets the height of a code line that has no text of its own.
        cursor.setBlockCharFormat(plain);
        int at = 0;
        // Writes code[from, to) in one format, which may cross lines, as a block comment does. For
        // "a\nb" as 0 to 3, it inserts "a", opens a block at the break at 1, goes on from 2 and
        // inserts "b". The break itself is not inserted as text.
        auto put = [&](int from, int to, const QTextCharFormat &f) {
            // One document block per code line.
            while (from < to) {
                const int nl = int(code.indexOf(QLatin1Char('\n'), from));
                const int end = (nl < 0 || nl >= to) ? to : nl;
                if (end > from)
                    cursor.insertText(code.mid(from, end - from), f);
                if (end < to) {
                    cursor.insertBlock(bf, plain);
                    from = end + 1;
                } else {
                    from = end;
                }
            }
        };
        for (const CodeToken &t : CodeHighlighter::tokenize(code, codeLanguage)) {
            // Fills the gap before the token with plain text. This relies on tokens being in order
            // and not overlapping.
            put(at, t.start, plain);
            QTextCharFormat f = plain;
            f.setForeground(style.syntax.value(int(t.cls), style.text));
            put(t.start, t.start + t.length, f);
            at = t.start + t.length;
        }
        // The plain rest after the last token, or the whole code if there was none.
        put(at, int(code.size()), plain);
        // The frame belongs to the document, so this entry must go before the frame's text is
        // removed; renderFrom sees to that.
        codeBlocks->append({frame, code});
        afterFrame(frame);
    }

    void enterSpan(MD_SPANTYPE type, void *detail)
    {
        switch (type) {
        case MD_SPAN_EM: pushFormat([](QTextCharFormat &f) { f.setFontItalic(true); }); break;
        case MD_SPAN_STRONG: pushFormat([this](QTextCharFormat &f) { f.setFontWeight(style.strongWeight); }); break;
        case MD_SPAN_DEL: pushFormat([](QTextCharFormat &f) { f.setFontStrikeOut(true); }); break;
        case MD_SPAN_CODE:
            pushFormat([this](QTextCharFormat &f) {
                // Sets single properties rather than the whole font, so slant, underline and link
                // colour from outer spans survive. The weight is replaced, even inside strong
                // text.
                const QFont mono = MarkdownStyle::monoFont(style.inlineCode);
                f.setFontFamilies(mono.families());
                f.setFontFixedPitch(true);
                f.setProperty(QTextFormat::FontPixelSize, style.inlineCode.pixelSize);
                f.setFontWeight(style.inlineCode.weight);
                f.setBackground(style.inlineCodeFill);
            });
            break;
        case MD_SPAN_A: {
            const auto *d = static_cast<MD_SPAN_A_DETAIL *>(detail);
            const QString href = QString::fromUtf8(d->href.text, int(d->href.size));
            pushFormat([&](QTextCharFormat &f) {
                f.setAnchor(true);
                f.setAnchorHref(href);
                f.setForeground(style.link);
                f.setFontUnderline(true);
                f.setFontWeight(style.linkWeight);
            });
            break;
        }
        case MD_SPAN_IMG:
            // Pictures never load from the text itself: the alternative text stands in.
            pushFormat([](QTextCharFormat &f) { f.setFontItalic(true); });
            break;
        // An unchanged copy, because leaveSpan pops for span types without a style too.
        default: pushFormat([](QTextCharFormat &) {}); break;
        }
    }

    void leaveSpan(MD_SPANTYPE) { popFormat(); }

    void text(MD_TEXTTYPE type, const MD_CHAR *data, MD_SIZE size)
    {
        // The data is not null-terminated, so the size must be passed.
        const QString s = QString::fromUtf8(data, int(size));
        switch (type) {
        case MD_TEXT_NULLCHAR: insertText(QString(QChar(QChar::ReplacementCharacter))); break;
        // A line separator breaks the line without starting a new block, so paragraph spacing and
        // list membership stay as they are.
        case MD_TEXT_BR: insertText(inCode ? QStringLiteral("\n") : QString(QChar(QChar::LineSeparator))); break;
        case MD_TEXT_SOFTBR: insertText(inCode ? QStringLiteral("\n") : QStringLiteral(" ")); break;
        case MD_TEXT_ENTITY: insertText(decodeEntity(s)); break;
        default: insertText(s); break;
        }
    }
};

} // namespace

MarkdownDocument::MarkdownDocument(QTextDocument *document, const MarkdownStyle &style)
    : m_document(document), m_style(style)
{
    m_document->setDocumentMargin(0);
    // The width of one indent step, shared by lists and quotes.
    m_document->setIndentWidth(m_style.listIndent);
    m_document->setDefaultFont(m_style.paragraph.font());
}

// Finds the offsets in the text where it can be cut and parsed piece by piece; the first is from
// itself. A cut needs a blank line before it, no open fence, and a line that surely starts a new
// block. For "a\n\nb\n" the result is 0 and 3; without the final line break it is just 0, as the
// last line may still change.
QList<int> MarkdownDocument::chunkStarts(const QString &text, int from)
{
    QList<int> starts{from};
    bool previousBlank = false;
    bool listOpen = false; // a chunk never starts inside a list
    QChar fenceChar;
    int fenceLength = 0;
    qsizetype pos = from;
    const QStringView view(text);
    while (pos < text.size()) {
        qsizetype nl = text.indexOf(QLatin1Char('\n'), pos);
        const bool last = nl < 0;
        if (last)
            nl = text.size();
        const QStringView line = view.mid(pos, nl - pos);
        QChar c;
        const int run = fenceRun(line, &c);
        if (fenceLength > 0) {
            // A closer has the opener's character, is at least as long and has nothing but blanks
            // after it. A shorter run or the other character is code.
            if (run >= fenceLength && c == fenceChar && isBlankText(line.mid(line.indexOf(c) + run)))
                fenceLength = 0;
            // Blank lines inside a fence must not count, or the code would be cut in two.
            previousBlank = false;
        } else {
            if (previousBlank && pos > from && startsTopLevelBlock(line, listOpen) && !last)
                starts.append(int(pos));
            // A list stays open until an unindented line that is no list item follows a blank.
            if (const int indent = smallIndent(line); indent >= 0 && looksLikeListItem(line.mid(indent)))
                listOpen = true;
            else if (previousBlank && indent == 0 && !isBlankText(line))
                listOpen = false;
            // A backtick fence cannot have another backtick later on its line: "```a```" is inline
            // code. Tildes have no such limit.
            if (run > 0 && !(c == QLatin1Char('`') && line.mid(line.indexOf(c) + run).contains(QLatin1Char('`')))) {
                fenceChar = c;
                fenceLength = run;
            }
            previousBlank = isBlankText(line);
        }
        // After a last line without a break this lies past the end and stops the loop.
        pos = nl + 1;
    }
    return starts;
}

void MarkdownDocument::setText(const QString &text)
{
    // Even an empty text leaves one chunk behind, so an empty chunk list means nothing has been
    // rendered yet.
    if (text == m_text && !m_chunks.isEmpty())
        return;
    int keep = 0;
    if (!m_chunks.isEmpty() && text.startsWith(m_text)) {
        // Every chunk but the last is finished: its end is followed by a new block.
        keep = int(m_chunks.size()) - 1;
    }
    m_text = text;
    // One edit block: the layout runs once over what changed, not after every insertion.
    QTextCursor batch(m_document);
    batch.beginEditBlock();
    renderFrom(keep);
    batch.endEditBlock();
}

// Keeps the first keep chunks as they are and renders the rest of m_text. If "Hi\n\nAAA\n" grows
// by "BBB", keep is 1 and parsing restarts at offset 4, so AAA and BBB join into one paragraph.
void MarkdownDocument::renderFrom(int keep)
{
    int textFrom = 0;
    if (keep > 0) {
        const Chunk &c = m_chunks.at(keep);
        textFrom = c.textStart;
        // Drops the entries of frames that the removal below destroys, while those of kept chunks
        // stay.
        m_codeBlocks.resize(c.codeBlocksBefore);
        QTextCursor cursor(m_document);
        cursor.setPosition(c.docStart);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // The chunk began in an already existing empty block, which the removal leaves in place
        // but possibly with the chunk's formats. Putting the recorded ones back restores the
        // starting state. Otherwise the chunk opened its own block, and that went with the removed
        // text.
        if (c.freshBlock) {
            cursor.setBlockFormat(c.blockFormat);
            cursor.setBlockCharFormat(c.charFormat);
        }
        m_fresh = c.freshBlock;
        // Must come after the last use of c, which refers into this list.
        m_chunks.resize(keep);
    } else {
        // Forget the frames first: the clear reports a new size, and listeners read the list.
        m_codeBlocks.clear();
        m_chunks.clear();
        m_document->clear();
        // A cleared document still has one empty block, and the first chunk writes into it.
        m_fresh = true;
    }
    const QList<int> starts = chunkStarts(m_text, textFrom);
    for (int i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts.at(i + 1) : int(m_text.size());
        QTextCursor end_(m_document);
        end_.movePosition(QTextCursor::End);
        Chunk c;
        // An offset into the whole text, not into the part being rendered, so that a later call
        // can restart from it.
        c.textStart = starts.at(i);
        // The document's end before this chunk adds to it, which is where a later call cuts it off
        // again.
        c.docStart = end_.position();
        c.freshBlock = m_fresh;
        c.blockFormat = end_.blockFormat();
        c.charFormat = end_.blockCharFormat();
        c.codeBlocksBefore = int(m_codeBlocks.size());
        m_chunks.append(c);
        renderChunk(m_text.mid(starts.at(i), end - starts.at(i)));
    }
}

void MarkdownDocument::renderChunk(const QString &chunk)
{
    // The parse state starts empty, which is right because chunkStarts does not cut inside a list
    // or fence.
    Builder b(m_document, m_style, &m_fresh, &m_codeBlocks);
    // A new cursor stands at the document's start, so it has to be moved to the end to append.
    b.cursor.movePosition(QTextCursor::End);
    MD_PARSER parser{};
    parser.abi_version = 0;
    // Raw HTML is treated as ordinary text, and bare web addresses become links.
    parser.flags =
        MD_FLAG_NOHTML | MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_PERMISSIVEURLAUTOLINKS | MD_FLAG_TASKLISTS;
    // md4c is a C library, so these lambdas capture nothing and get the Builder through the user
    // pointer. Returning 0 lets the parse go on; another value would stop it.
    parser.enter_block = [](MD_BLOCKTYPE t, void *d, void *u) {
        static_cast<Builder *>(u)->enterBlock(t, d);
        return 0;
    };
    parser.leave_block = [](MD_BLOCKTYPE t, void *, void *u) {
        static_cast<Builder *>(u)->leaveBlock(t);
        return 0;
    };
    parser.enter_span = [](MD_SPANTYPE t, void *d, void *u) {
        static_cast<Builder *>(u)->enterSpan(t, d);
        return 0;
    };
    parser.leave_span = [](MD_SPANTYPE t, void *, void *u) {
        static_cast<Builder *>(u)->leaveSpan(t);
        return 0;
    };
    parser.text = [](MD_TEXTTYPE t, const MD_CHAR *s, MD_SIZE n, void *u) {
        static_cast<Builder *>(u)->text(t, s, n);
        return 0;
    };
    // A named variable, because the parser reads these bytes and hands out pointers into them
    // until md_parse returns.
    const QByteArray utf8 = chunk.toUtf8();
    md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &b);
}

} // namespace solmek
