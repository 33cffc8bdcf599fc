/*
 * Runs the chat's markdown code from plain text to shown widgets and compares the results with
 * fixed values or with a second, fresh rendering. Lower layers (section scanner, style table,
 * document renderer, highlighter) are fed strings directly, while the widget tests build real
 * windows and wait for the event loop. The helpers at the top turn blocks and documents into
 * strings, so that one QCOMPARE covers a whole view. The main function needs a QApplication and a
 * started fake backend before the first test runs, and adds this class's failures to those of two
 * further suites for the exit code.
 */
#include "fake_backend.h"
#include "features/chat/markdown/code_block_copy_button.h"
#include "features/chat/markdown/code_highlighter.h"
#include "features/chat/markdown/markdown_boxes.h"
#include "features/chat/markdown/markdown_document.h"
#include "features/chat/markdown/markdown_section_scanner.h"
#include "features/chat/markdown/markdown_section_view.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/markdown_style.h"
#include "test_env.h"
#include "theme/app_theme.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

// QTest's data tables identify column values by meta-type, so addColumn and QFETCH need this for
// the enum. It has to stand at global scope, before the first use, and it finds the unqualified
// name through the using directive above.
Q_DECLARE_METATYPE(MarkdownWidgetVariant)

namespace {

// Reads the sample texts in file name order, so a failing run meets them in the same sequence each
// time. A file that cannot be opened is skipped, and a directory without matches gives an empty
// list, for which the callers' loops run zero times.
QStringList corpus()
{
    QStringList texts;
    const QDir dir(QStringLiteral(SOLMEK_MARKDOWN_CORPUS));
    for (const QString &name : dir.entryList({u"*.md"_s}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(f.readAll());
    }
    return texts;
}

// Folds the block kinds into one string, so a test states a whole split as for example
// "md|rating|md" and a failure prints both sequences. An empty list gives an empty string. The
// switch has no default, so a kind without a case here would add nothing to the result.
QString kinds(const QList<MarkdownBlock> &blocks)
{
    QStringList out;
    for (const MarkdownBlock &b : blocks) {
        switch (b.kind) {
        case MarkdownBlock::Kind::markdown: out << u"md"_s; break;
        case MarkdownBlock::Kind::ratingBox: out << u"rating"_s; break;
        case MarkdownBlock::Kind::whyBox: out << u"why"_s; break;
        case MarkdownBlock::Kind::linkCard: out << u"card"_s; break;
        case MarkdownBlock::Kind::urlBox: out << u"url"_s; break;
        }
    }
    return out.join(u'|');
}

// Renders into a new document with a single setText, so no earlier text can influence the result.
// That makes it the reference which the incremental rendering is held against.
QString html(const QString &markdown, MarkdownWidgetVariant variant = MarkdownWidgetVariant::conversation)
{
    QTextDocument doc;
    MarkdownDocument md(&doc, MarkdownStyle::forVariant(variant));
    md.setText(markdown);
    return doc.toHtml();
}

// What a markdown view shows, block by block: kinds, texts and each section's document.
QStringList snapshot(const UnifiedMarkdownWidget &w)
{
    QStringList out;
    const auto widgets = w.blockWidgets();
    for (int i = 0; i < widgets.size(); ++i) {
        // Widgets and blocks are read by the same index, so the view must keep exactly one block
        // for each widget, in the same order. The kind and source text are recorded for each of
        // them; rendered HTML follows just for plain sections and tinted boxes, so other widgets
        // are compared by kind and text alone.
        out << kinds({w.blocks().at(i)}) + u':' + w.blocks().at(i).text;
        if (auto *section = qobject_cast<MarkdownSectionView *>(widgets.at(i)))
            out << section->document()->toHtml();
        else if (auto *box = qobject_cast<MarkdownTintedBox *>(widgets.at(i)))
            out << box->section()->document()->toHtml();
    }
    return out;
}

// A long text of headed sections with bold words, links and lists, a code block near its top
// and one at its end.
QString longText(int bytes)
{
    QString text = u"# Brief\n\n```\nexport --all\n```\n\n"_s;
    // The limit is checked before a section is added, so the text ends with the first section that
    // reaches it, and the closing code block comes on top. The result is therefore somewhat longer
    // than asked for. It is counted in QChars, which equal bytes in UTF-8 here because the text is
    // plain ASCII.
    for (int i = 1; text.size() < bytes; ++i) {
        text +=
            u"## Section %1\n\nThe supplier moved his price **up 6 %** this week; see [the order](/tasks/t-%1) "
            u"before Friday, and the two new reviews.\n\n- The Saturday list is full\n- Basmati is low\n\n"_s.arg(i);
    }
    return text + u"```\nlast --step\n```\n"_s;
}

// Layouts, resizes and paints that reach a widget or anything inside it.
class RelayoutCounter : public QObject {
public:
    // Filtering on the application object sees events for every widget, also for children created
    // after the counter. The root is borrowed, not owned, and must outlive the counter, since each
    // matching event dereferences it.
    explicit RelayoutCounter(QWidget *root) : m_root(root) { qApp->installEventFilter(this); }
    ~RelayoutCounter() override { qApp->removeEventFilter(this); }
    int events = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The event type is tested first because this runs for every event in the application.
        // isWidgetType() must come before the static_cast, as layouts, timers and other plain
        // QObjects pass through here too.
        const QEvent::Type type = event->type();
        if ((type == QEvent::LayoutRequest || type == QEvent::Resize || type == QEvent::Paint) &&
            object->isWidgetType() && (object == m_root || m_root->isAncestorOf(static_cast<QWidget *>(object))))
            ++events;
        // Returning false lets the event go on to its receiver, so counting does not change the
        // behaviour being measured.
        return false;
    }

private:
    QWidget *m_root;
};

// Widest in its hint, as the digest's player card is.
class WideHint : public QWidget {
public:
    QSize sizeHint() const override { return {1200, 40}; }
};

} // namespace

// QTest runs the private slots in the order declared here and pairs a test with its rows by name:
// variantStyles_data() fills the table for variantStyles(). Q_OBJECT in a .cpp file is why the
// generated moc file is included at the very end.
class TestMarkdown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void variantStyles_data();
    void variantStyles();
    void renderedSizesFollowTheVariant();
    void specialSections_data();
    void specialSections();
    void specialSectionBlocks();
    void displayUrl_data();
    void displayUrl();
    void incrementalRenderEqualsFullRender();
    void streamedWidgetEqualsFreshWidget();
    void chunksNeverSplitFencesOrLists();
    void tablesAreStripedAndSquared();
    void codeBlockCopy();
    void htmlNeverRuns();
    void highlighterTokens_data();
    void highlighterTokens();
    void emptyTextShowsNothing();
    void linksAreReachedByKeyboard();
    void linkChildrenFollowTheStream();
    void longTextIsLaidOutAsItComesIntoView();
    void hintsAtOtherWidthsLeaveTheTextAlone();
    void heightsAtOtherWidthsAreMeasuredApart();
    void blocksKeepTheirHeightsAtTheTop();
};

void TestMarkdown::variantStyles_data()
{
    // Rows are filled by position, and each value must have exactly its column's type: 0.1 fits a
    // qreal column, while a bare 1 would be an int and make QTest abort. A new column therefore
    // needs a value at the same place in all four rows and a QFETCH of the same name and type.
    QTest::addColumn<MarkdownWidgetVariant>("variant");
    QTest::addColumn<int>("h1");
    QTest::addColumn<qreal>("h1Spacing");
    QTest::addColumn<int>("h6");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<qreal>("lineHeight");
    QTest::addColumn<qreal>("spacing");
    QTest::addColumn<int>("listIndent");
    QTest::addColumn<int>("itemGap");
    QTest::addColumn<int>("cellH");
    QTest::newRow("standard") << MarkdownWidgetVariant::standard << 22 << 0.1 << 15 << 16 << 1.6 << 0.2 << 30 << 12
                              << 12;
    QTest::newRow("compact") << MarkdownWidgetVariant::compact << 20 << 0.1 << 13 << 14 << 1.5 << 0.2 << 26 << 8 << 12;
    QTest::newRow("digest") << MarkdownWidgetVariant::digest << 26 << -0.3 << 15 << 16 << 1.65 << 0.15 << 30 << 12
                            << 16;
    QTest::newRow("conversation") << MarkdownWidgetVariant::conversation << 22 << 0.1 << 15 << 15 << 1.6 << 0.2 << 30
                                  << 12 << 12;
}

void TestMarkdown::variantStyles()
{
    QFETCH(MarkdownWidgetVariant, variant);
    QFETCH(int, h1);
    QFETCH(qreal, h1Spacing);
    QFETCH(int, h6);
    QFETCH(int, paragraph);
    QFETCH(qreal, lineHeight);
    QFETCH(qreal, spacing);
    QFETCH(int, listIndent);
    QFETCH(int, itemGap);
    QFETCH(int, cellH);
    const MarkdownStyle s = MarkdownStyle::forVariant(variant);
    // The headings array counts from zero, so index 0 is a level 1 heading and index 5 a level 6
    // one. Standard, for instance, expects 22 and 15 pixels there.
    QCOMPARE(s.headings[0].pixelSize, h1);
    QCOMPARE(s.headings[0].letterSpacing, h1Spacing);
    QCOMPARE(s.headings[0].weight, 700);
    QCOMPARE(s.headings[5].pixelSize, h6);
    QCOMPARE(s.paragraph.pixelSize, paragraph);
    QCOMPARE(s.paragraph.lineHeight, lineHeight);
    QCOMPARE(s.paragraph.letterSpacing, spacing);
    QCOMPARE(s.listIndent, listIndent);
    QCOMPARE(s.listItemSpacing, itemGap);
    QCOMPARE(s.cellPaddingH, cellH);
    // From here on the values are the same for all four variants, so they are written out instead
    // of taking a column.
    QCOMPARE(s.cellPaddingV, 12);
    QCOMPARE(s.link.rgba(), QColor::fromRgba(0xFFD97548).rgba());
    QCOMPARE(s.codeBlock.pixelSize, 13);
    QCOMPARE(s.inlineCode.pixelSize, 14);
    // Digest alone has these expectations for second and third level headings; the table has no
    // columns for them.
    if (variant == MarkdownWidgetVariant::digest) {
        QCOMPARE(s.headings[1].weight, 600);
        QCOMPARE(s.headings[1].lineHeight, 1.3);
        QCOMPARE(s.headings[2].lineHeight, 1.35);
    }
}

void TestMarkdown::renderedSizesFollowTheVariant()
{
    const QString text = u"# Title\n\nBody with a [link](https://example.com) and `code`.\n\n###### Small\n"_s;
    const struct {
        MarkdownWidgetVariant variant;
        int h1, paragraph, h6;
    } cases[] = {{MarkdownWidgetVariant::digest, 26, 16, 15},
                 {MarkdownWidgetVariant::conversation, 22, 15, 15},
                 {MarkdownWidgetVariant::compact, 20, 14, 13}};
    for (const auto &c : cases) {
        QTextDocument doc;
        MarkdownDocument md(&doc, MarkdownStyle::forVariant(c.variant));
        md.setText(text);
        // Heading, paragraph and small heading make three text blocks: the blank lines between
        // them in the source must not turn into empty blocks. The walk with next() below relies on
        // this.
        QCOMPARE(doc.blockCount(), 3);
        const QTextBlock h1 = doc.begin();
        QCOMPARE(h1.blockFormat().headingLevel(), 1);
        QCOMPARE(h1.begin().fragment().charFormat().font().pixelSize(), c.h1);
        const QTextBlock body = h1.next();
        QCOMPARE(body.begin().fragment().charFormat().font().pixelSize(), c.paragraph);
        // The checks in the loop run just for fragments that match. Without these two flags a
        // paragraph that lost its link or its code span would pass with nothing compared.
        bool sawLink = false, sawCode = false;
        for (auto it = body.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor()) {
                sawLink = true;
                QCOMPARE(f.anchorHref(), u"https://example.com"_s);
                QVERIFY(f.fontUnderline());
                // A weight of 500 with an underline marks a link in each of the three variants,
                // and the code span stays at 14 pixels whether the text around it is 16, 15 or 14.
                QCOMPARE(f.fontWeight(), 500);
            }
            if (it.fragment().text() == u"code"_s) {
                sawCode = true;
                QCOMPARE(f.font().pixelSize(), 14);
                QVERIFY(f.background().style() != Qt::NoBrush);
            }
        }
        QVERIFY(sawLink && sawCode);
        QCOMPARE(body.next().begin().fragment().charFormat().font().pixelSize(), c.h6);
    }
}

void TestMarkdown::specialSections_data()
{
    // Each row gives an input, the addresses that must not become cards, and the expected split as
    // kinds() writes it. Several rows come in pairs that differ in one detail, such as a rating
    // line inside and outside a fence, and so pin down where a rule starts to apply.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("suppressed");
    QTest::addColumn<QString>("kinds");
    const QStringList none;
    QTest::newRow("plain") << u"Just text\n\nmore"_s << none << u"md"_s;
    QTest::newRow("rating in fence stays code") << u"```\n**Relevance**: 8/10\n```"_s << none << u"md"_s;
    QTest::newRow("rating outside fence") << u"Intro\n**Relevance**: 8/10\nOutro"_s << none << u"md|rating|md"_s;
    QTest::newRow("zero-width fence still opens") << u"\u200B```\n**Relevance**: 8/10\n```"_s << none << u"md"_s;
    // The marker need not open the line. The expected result is a single rating block, so the word
    // before it goes into the box and does not become a markdown block of its own.
    QTest::newRow("source anywhere in line") << u"See **Source**: Reuters"_s << none << u"rating"_s;
    QTest::newRow("why in lower case") << u"**why this matters**: it does"_s << none << u"why"_s;
    QTest::newRow("why ends at blank") << u"**Why This Matters**: a\nb\n\nafter"_s << none << u"why|md"_s;
    // A why box runs on over following lines until a blank line, as in the row above, or until
    // another special line. Here the rating line closes it directly, with no blank line between.
    QTest::newRow("rating ends why") << u"**Why This Matters**: a\n**Relevance**: 3/10"_s << none << u"why|rating"_s;
    QTest::newRow("second why") << u"**Why This Matters**: a\n**Why This Matters**: b"_s << none << u"why|why"_s;
    // A task link becomes a card when it is a paragraph of its own. The two rows after this one
    // put text on the line before or after it, and the link then stays part of the markdown.
    QTest::newRow("task link alone") << u"Intro\n\n[Task](/tasks/t-1)\n\nOutro"_s << none << u"md|card|md"_s;
    QTest::newRow("task link in paragraph") << u"Intro\n[Task](/tasks/t-1)\n\nOutro"_s << none << u"md"_s;
    QTest::newRow("task link before text") << u"[Task](/tasks/t-1)\nOutro"_s << none << u"md"_s;
    QTest::newRow("pdf link alone") << u"[Report](https://x.example/r.pdf)"_s << none << u"card"_s;
    // This is the same input as in the row above. Listing its address as suppressed turns the card
    // back into ordinary markdown, so the link is still shown and not dropped.
    QTest::newRow("pdf link suppressed") << u"[Report](https://x.example/r.pdf)"_s
                                         << QStringList{u"https://x.example/r.pdf"_s} << u"md"_s;
    QTest::newRow("web link alone is a URL box") << u"[Page](https://x.example/page)"_s << none << u"url"_s;
    QTest::newRow("bare URL") << u"https://x.example/page."_s << none << u"url"_s;
    QTest::newRow("URL label") << u"**URL**: https://x.example/page"_s << none << u"url"_s;
    QTest::newRow("file URL is no box") << u"file:///etc/passwd"_s << none << u"md"_s;
    QTest::newRow("blank lines stay in front") << u"\n\n**Relevance**: 1/10\ntext"_s << none << u"rating|md"_s;
}

void TestMarkdown::specialSections()
{
    QFETCH(QString, text);
    QFETCH(QStringList, suppressed);
    QFETCH(QString, kinds);
    MarkdownSectionScanner scanner(QSet<QString>(suppressed.begin(), suppressed.end()));
    const ProcessedContent processed = scanner.scan(text);
    // The fetched column is a local variable that hides the helper of the same name, so the
    // function has to be called with the leading "::".
    QCOMPARE(::kinds(processed.blocks), kinds);
    // The flag must be false exactly when the whole text is one markdown block. A text that is
    // nothing but a rating has one block as well, yet counts as having special sections.
    QCOMPARE(processed.hasSpecialSections, kinds != u"md"_s);
}

void TestMarkdown::specialSectionBlocks()
{
    // The table above checks just the kinds; here the contents of the blocks are checked too, on
    // one input that holds a rating, text, a card and a URL line.
    MarkdownSectionScanner scanner;
    const ProcessedContent p =
        scanner.scan(u"\n\n**Relevance**: 1/10\ntext\n\n[Open](/tasks/a%2Fb)\n\n**URL**: https://x.example/a)"_s);
    QCOMPARE(kinds(p.blocks), u"rating|md|card|url"_s);
    QCOMPARE(p.blocks.at(0).text, u"**Relevance**: 1/10"_s);
    // The blank lines the rating line left in the buffer lead the next section.
    QCOMPARE(p.blocks.at(1).text, u"\n\ntext\n\n"_s);
    QCOMPARE(p.blocks.at(2).label, u"Open"_s);
    // The escape %2F has to stay as written. Decoded, it would become a slash and split the one
    // path segment "a/b" into two.
    QCOMPARE(p.blocks.at(2).url, u"/tasks/a%2Fb"_s);
    // The input ends in "a)", so the closing bracket after the address is cut off and does not
    // become part of the link.
    QCOMPARE(p.blocks.at(3).url, u"https://x.example/a"_s);

    // The view of a text without special lines is the whole input, unchanged.
    const QString plain = u"\u200B\n\nHello\n\n"_s;
    UnifiedMarkdownWidget w(plain);
    QCOMPARE(w.blocks().size(), 1);
    QCOMPARE(w.blocks().at(0).text, plain);
}

void TestMarkdown::displayUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown");
    const QString fifty = u"https://example.com/"_s + QString(30, u'a');
    QTest::newRow("50 whole") << fifty << fifty;
    const QString fiftyOne = fifty + u'b';
    QTest::newRow("51 cut") << fiftyOne << fiftyOne.left(27) + u"..."_s + fiftyOne.right(20);
}

void TestMarkdown::displayUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, shown);
    QCOMPARE(MarkdownSectionScanner::formatDisplayUrl(url), shown);
}

void TestMarkdown::incrementalRenderEqualsFullRender()
{
    for (const QString &text : corpus()) {
        QTextDocument doc;
        MarkdownDocument streamed(&doc, MarkdownStyle::forVariant(MarkdownWidgetVariant::conversation));
        // One document receives every prefix in turn, one character longer each time, so each
        // construct is also seen half written: an open fence, a list marker without text, a link
        // without its address. After every step it must equal a document that got the prefix in
        // one go.
        for (int n = 1; n <= text.size(); ++n) {
            const QString prefix = text.left(n);
            streamed.setText(prefix);
            const QString full = html(prefix);
            // The plain comparison comes first so that the warning can name the prefix length and
            // its last 40 characters. QCOMPARE then fails and leaves the function, so the first
            // difference ends the test.
            if (doc.toHtml() != full) {
                qWarning().noquote() << "differs at prefix" << n << ":" << prefix.right(40);
                QCOMPARE(doc.toHtml(), full);
            }
            // The list of code blocks is kept beside the document and does not show in its HTML,
            // so a stale or doubled entry would slip past the comparison above. Its length is
            // checked against a full render of the same prefix.
            QCOMPARE(streamed.codeBlocks().size(), [&] {
                QTextDocument d;
                MarkdownDocument m(&d, MarkdownStyle::forVariant(MarkdownWidgetVariant::conversation));
                m.setText(prefix);
                return m.codeBlocks().size();
            }());
        }
    }
}

void TestMarkdown::streamedWidgetEqualsFreshWidget()
{
    for (const QString &text : corpus()) {
        UnifiedMarkdownWidget streamed;
        // Prefixes grow by three characters (1, 4, 7 and so on), which costs a third of the
        // renders and makes a step able to jump over a marker such as a whole fence. The final
        // prefix can be up to two characters short of the text.
        for (int n = 1; n <= text.size(); n += 3) {
            const QString prefix = text.left(n);
            streamed.setText(prefix);
            // Rendering is forced before the view is read, so the comparison does not depend on
            // when the widget would render by itself.
            streamed.renderNow();
            const UnifiedMarkdownWidget fresh(prefix);
            QCOMPARE(snapshot(streamed), snapshot(fresh));
        }
    }
}

void TestMarkdown::chunksNeverSplitFencesOrLists()
{
    const QString fence = u"Intro\n\n```\ncode\n\nzero column\n```\n\nAfter\n"_s;
    // "Intro" and its two line breaks take 7 characters, so the fence starts a chunk at 7. The
    // blank line inside it starts none, although the next line stands at column zero: cut there,
    // the rest of the code would be parsed as ordinary text.
    QCOMPARE(MarkdownDocument::chunkStarts(fence), (QList<int>{0, 7, int(fence.indexOf(u"After"_s))}));
    const QString list = u"- a\n\n- b\n\n  more of b\n\n2. c\n\nEnd\n"_s;
    // Items separated by blank lines, an indented continuation and even a change from bullets to
    // numbers stay in one chunk from offset 0. The first unindented paragraph after them opens the
    // next one.
    QCOMPARE(MarkdownDocument::chunkStarts(list), (QList<int>{0, int(list.indexOf(u"End"_s))}));
    // The last line may still grow into a list item: it never starts a chunk.
    QCOMPARE(MarkdownDocument::chunkStarts(u"Para\n\n1"_s), (QList<int>{0}));
    // Streamed paragraphs often open with the token's space: outside a list they are new blocks;
    // inside one they may be an item's continuation, and four spaces make indented code.
    const QString spaced = u"One.\n\n Two.\n\n   Three.\n"_s;
    QCOMPARE(MarkdownDocument::chunkStarts(spaced),
             (QList<int>{0, int(spaced.indexOf(u" Two"_s)), int(spaced.indexOf(u"   Three"_s))}));
    const QString inList = u"- a\n\n  b\n\n c\n\nEnd\n"_s;
    QCOMPARE(MarkdownDocument::chunkStarts(inList), (QList<int>{0, int(inList.indexOf(u"End"_s))}));
    const QString code = u"Para\n\n    code\n\n\tcode\n\nNext\n"_s;
    // Indented code does not start a chunk, whether by four spaces or by a tab, and stays with the
    // paragraph before it. The next chunk begins at "Next".
    QCOMPARE(MarkdownDocument::chunkStarts(code), (QList<int>{0, int(code.indexOf(u"Next"_s))}));
}

void TestMarkdown::tablesAreStripedAndSquared()
{
    QTextDocument doc;
    const MarkdownStyle style = MarkdownStyle::forVariant(MarkdownWidgetVariant::conversation);
    MarkdownDocument md(&doc, style);
    // The header sets three columns. The first body row is one cell short and the second has one
    // too many, to show how uneven rows are squared.
    md.setText(u"| A | B | C |\n|---|---|---|\n| 1 | 2 |\n| 3 | 4 | 5 | 6 |\n| 7 | 8 | 9 |\n| x | y | z |\n"_s);
    QTextTable *table = nullptr;
    // Qt keeps a table as a child frame of the root frame. The conditional keeps the first one
    // found, and the check after the loop stops the test before a null pointer is used.
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(f);
    QVERIFY(table);
    // Five rows are the header and four body rows; the line of dashes is not one of them. The
    // missing cell of row 1 is there but empty.
    QCOMPARE(table->rows(), 5);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(table->cellAt(1, 2).firstCursorPosition().block().text(), QString());
    QCOMPARE(table->cellAt(2, 2).firstCursorPosition().block().text(), u"5"_s);
    const auto fill = [&](int row) { return table->cellAt(row, 0).format().background(); };
    // Row 0 has the header colour, then plain and striped rows take turns, so the even rows 2 and
    // 4 carry the stripe. The plain rows must have no brush at all, not one in the background
    // colour.
    QCOMPARE(fill(0).color(), style.headerFill);
    QCOMPARE(fill(1).style(), Qt::NoBrush);
    QCOMPARE(fill(2).color(), style.stripe);
    QCOMPARE(fill(3).style(), Qt::NoBrush);
    QCOMPARE(fill(4).color(), style.stripe);
    const QTextCharFormat header = table->cellAt(0, 0).firstCursorPosition().block().begin().fragment().charFormat();
    QCOMPARE(header.fontWeight(), 600);
    const QTextCharFormat body = table->cellAt(1, 0).firstCursorPosition().block().begin().fragment().charFormat();
    QCOMPARE(body.fontWeight(), 400);
    // The surplus fourth cell held the only 6 in the input, so this shows it was dropped and not
    // moved into another cell or behind the table.
    QVERIFY(!doc.toPlainText().contains(u'6'));
}

void TestMarkdown::codeBlockCopy()
{
    MarkdownSectionView view(MarkdownStyle::forVariant(MarkdownWidgetVariant::conversation));
    view.resize(480, 200);
    view.setMarkdown(u"Text\n\n```cpp\nint main() { return 0; }\n\n\n```\n"_s);
    view.show();
    QCOMPARE(view.copyButtons().size(), 1);
    CodeBlockCopyButton *button = view.copyButtons().constFirst();
    QCOMPARE(button->accessibleName(), u"Copy"_s);
    QVERIFY(!button->isCopied());
    button->click();
    // The code in the fence ends with two blank lines, and the copied text must come without them
    // and without a final line break.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"int main() { return 0; }"_s);
    QVERIFY(button->isCopied());
    QCOMPARE(button->accessibleName(), u"Copied"_s);
    QCOMPARE(button->toolTip(), u"Copied"_s);
    // The copied state goes back by itself on a timer, so the test has to run the event loop. Four
    // times the reset time leaves slack for a slow machine, and the wait ends as soon as the state
    // changes.
    QTRY_VERIFY_WITH_TIMEOUT(!button->isCopied(), CodeBlockCopyButton::kResetMs * 4);
    QCOMPARE(button->toolTip(), u"Copy"_s);
    // The button sits on the code block's top-right corner.
    const QRectF frame =
        view.document()->documentLayout()->frameBoundingRect(view.renderedDocument().codeBlocks().at(0).frame);
    QVERIFY(frame.contains(button->geometry().topRight()));

    // A text that does not extend the last one is rendered afresh while shown: the old code
    // blocks' frames are gone before anything reads them.
    view.setMarkdown(u"Other\n\n```\na\n```\n\n```\nb\n```\n"_s);
    QCOMPARE(view.copyButtons().size(), 2);
    QCOMPARE(view.copyButtons().at(1)->code(), u"b"_s);
    view.setMarkdown(u"No code"_s);
    QVERIFY(view.copyButtons().isEmpty());
}

void TestMarkdown::htmlNeverRuns()
{
    QTextDocument doc;
    MarkdownDocument md(&doc, MarkdownStyle::forVariant(MarkdownWidgetVariant::conversation));
    md.setText(u"<b>bold?</b> <img src=\"https://evil.example/x.png\"> ![alt text](https://evil.example/y.png)\n\n"
               u"<script>alert(1)</script>\n"_s);
    const QString plain = doc.toPlainText();
    // Raw HTML must appear letter for letter as text, tags included. Had it been interpreted, the
    // tags would be gone from the plain text.
    QVERIFY(plain.contains(u"<b>bold?</b>"_s));
    QVERIFY(plain.contains(u"<script>alert(1)</script>"_s));
    QVERIFY(plain.contains(u"alt text"_s));
    // Looking at every fragment of every block shows that neither the HTML tag nor the markdown
    // image became an image format, which could make the document load the address. Of the
    // markdown image its alt text remains.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            QVERIFY(!it.fragment().charFormat().isImageFormat());
    }
}

void TestMarkdown::highlighterTokens_data()
{
    // The expected column lists the tokens in order as "text=class", joined by spaces. Text that
    // gets no token, such as the parameter x and the brackets in the first row, is simply absent.
    // A token may hold spaces itself, as "# c=c" does.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("python") << u"def f(x): return \"s\" # c"_s << u"python"_s << u"def=k f=t return=k \"s\"=s # c=c"_s;
    QTest::newRow("js") << u"const n = 42; // hi"_s << u"js"_s << u"const=k 42=n // hi=c"_s;
    QTest::newRow("block comment") << u"/* a\nb */ x"_s << u"cpp"_s << u"/* a\nb */=c"_s;
    // Keywords match in either case, and the language name is accepted in capitals too. The star
    // and the table name get no token.
    QTest::newRow("sql any case") << u"select * FROM t -- x"_s << u"SQL"_s << u"select=k FROM=k -- x=c"_s;
    // Without a language, "if" is no keyword, but quoted strings and comments that start with a
    // hash are still found.
    QTest::newRow("no language") << u"if x == 'a' # note"_s << QString() << u"'a'=s # note=c"_s;
    // The token ends before the line break, so one missing quote does not colour the y on the next
    // line as a string.
    QTest::newRow("unclosed string ends at line") << u"x = \"open\ny"_s << u"python"_s << u"\"open=s"_s;
}

void TestMarkdown::highlighterTokens()
{
    QFETCH(QString, code);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QStringList got;
    for (const CodeToken &t : CodeHighlighter::tokenize(code, language)) {
        // A class without a case keeps the question mark, which appears in none of the expected
        // strings, so an unexpected class fails the comparison instead of going unnoticed.
        const char *cls = "?";
        switch (t.cls) {
        case CodeTokenClass::comment: cls = "c"; break;
        case CodeTokenClass::keyword: cls = "k"; break;
        case CodeTokenClass::string: cls = "s"; break;
        case CodeTokenClass::number: cls = "n"; break;
        case CodeTokenClass::title: cls = "t"; break;
        case CodeTokenClass::type: cls = "y"; break;
        default: break;
        }
        got << code.mid(t.start, t.length) + u'=' + QLatin1String(cls);
    }
    QCOMPARE(got.join(u' '), expected);
}

void TestMarkdown::emptyTextShowsNothing()
{
    // Text of nothing but spaces, tabs and line breaks must count as empty: no block widget is
    // made and the view asks for no height, so it leaves no gap where it stands.
    for (const QString &text : {QString(), u"  \n\n \t"_s}) {
        UnifiedMarkdownWidget w(text);
        QVERIFY(w.blockWidgets().isEmpty());
        QCOMPARE(w.sizeHint().height(), 0);
    }
}

// Tab walks a section's links one by one (a bold word inside a link is part of it), Enter taps
// the one the keyboard is on, and past the last link the focus leaves the section either way.
void TestMarkdown::linksAreReachedByKeyboard()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *md = new UnifiedMarkdownWidget(
        u"Intro [one](https://a.example/1) and [the **second** one](https://a.example/2).\n\n| a |\n|---|\n| [cell](https://a.example/3) |"_s,
        MarkdownWidgetVariant::conversation, {}, &window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(md);
    layout->addWidget(after);
    window.resize(600, 400);
    window.show();
    // Qt reports a focus widget just for an active window. Without this wait focusWidget() could
    // be null, and the key presses below would have no target.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(md->blockWidgets().size(), 1);
    auto *section = qobject_cast<MarkdownSectionView *>(md->blockWidgets().first());
    QVERIFY(section);
    QStringList texts;
    for (const MarkdownTextLink &link : section->links())
        texts << link.text + u'>' + link.href;
    QCOMPARE(texts, (QStringList{u"one>https://a.example/1"_s, u"the second one>https://a.example/2"_s,
                                 u"cell>https://a.example/3"_s}));

    QSignalSpy tapped(md, &UnifiedMarkdownWidget::linkActivated);
    before->setFocus();
    // Where the focus is after each key: the section's link, or a field.
    const auto at = [&]() -> QString {
        QWidget *focus = QApplication::focusWidget();
        if (focus == section)
            return u"link %1"_s.arg(section->focusedLink());
        return focus == before ? u"before"_s : focus == after ? u"after"_s : u"elsewhere"_s;
    };
    QStringList path;
    for (int i = 0; i < 4; ++i) {
        // The receiver is looked up again for each key because the key before it moved the focus.
        // Four Tabs go over the three links, the table's one included, to the field after them,
        // and four Backtabs go the same way back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        path << at();
    }
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        path << at();
    }
    QCOMPARE(path, (QStringList{u"link 0"_s, u"link 1"_s, u"link 2"_s, u"after"_s, u"link 2"_s, u"link 1"_s,
                                u"link 0"_s, u"before"_s}));
    // Moving over the links must not open them; up to here no key but Tab and Backtab was sent.
    QVERIFY(tapped.isEmpty());

    // The walk ended in the first field, so one Tab reaches link 0 and a second link 1. Return
    // must then report the address ending in 2, and do so once.
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClick(section, Qt::Key_Tab);
    QTest::keyClick(section, Qt::Key_Return);
    QCOMPARE(tapped.size(), 1);
    QCOMPARE(tapped.first().first().toString(), u"https://a.example/2"_s);
}

// Each link is an accessible child with role Link, its text as the name and its address as the
// value; a link joins the tree once it is complete in the stream and leaves when the text drops it.
void TestMarkdown::linkChildrenFollowTheStream()
{
    UnifiedMarkdownWidget md(u"See [one](https://a.example/1) and [tw"_s);
    auto *section = qobject_cast<MarkdownSectionView *>(md.blockWidgets().first());
    QVERIFY(section);
    // The interface is fetched once and used for the whole test, so the later checks also need the
    // section widget to survive each change of text.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(section);
    QVERIFY(iface);
    const auto links = [&] {
        QStringList out;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            // The tree is checked in both directions: the parent must find the child at the index
            // it was asked for, and the child must name the same parent. A mismatch goes into the
            // list as text, so the comparison that fails shows which child was wrong.
            if (!child || !child->isValid() || child->role() != QAccessible::Link || iface->indexOfChild(child) != i ||
                child->parent() != iface) {
                out << u"not a link child at %1"_s.arg(i);
                continue;
            }
            out << child->text(QAccessible::Name) + u'>' + child->text(QAccessible::Value);
        }
        return out;
    };
    QCOMPARE(links(), QStringList{u"one>https://a.example/1"_s});
    QVERIFY(iface->textInterface());
    // The section must still offer its text to assistive tools next to the link children. The end
    // offset is exclusive, so 0 to 3 reads "See".
    QCOMPARE(iface->textInterface()->text(0, 3), u"See"_s);

    md.setText(u"See [one](https://a.example/1) and [two](https://a.example/2)"_s);
    md.renderNow();
    QCOMPARE(md.blockWidgets().first(), section); // the same view grew
    QCOMPARE(links(), (QStringList{u"one>https://a.example/1"_s, u"two>https://a.example/2"_s}));

    md.setText(u"See [one](https://a.example/1) and [two](https://a.example/2)\n\nMore [three](/tasks/t-3) text"_s);
    md.renderNow();
    QCOMPARE(links(), (QStringList{u"one>https://a.example/1"_s, u"two>https://a.example/2"_s, u"three>/tasks/t-3"_s}));

    // A section rendered again with fewer links drops the extra children.
    section->setMarkdown(u"Only [one](https://a.example/1)"_s);
    QCOMPARE(links(), QStringList{u"one>https://a.example/1"_s});

    // The accessible tree hears when the links change, not on every token between.
    QSignalSpy changed(section, &MarkdownSectionView::linksChanged);
    const QStringList steps{u"Only [one](https://a.example/1) and [tw"_s,
                            u"Only [one](https://a.example/1) and [two](https://a.example/2)"_s,
                            u"Only [one](https://a.example/1) and [two](https://a.example/2) then"_s,
                            u"Only [uno](https://a.example/1)"_s};
    QList<int> heard;
    for (const QString &step : steps) {
        section->setMarkdown(step);
        heard << int(changed.size());
    }
    // The counts are running totals after each step. The half-written link is no change yet (0),
    // its completion is one (1), more plain text is none (1). The last step renames one link and
    // drops the other, which must be heard as a single change (2).
    QCOMPARE(heard, (QList<int>{0, 1, 1, 2}));
    QCOMPARE(links(), QStringList{u"uno>https://a.example/1"_s});
}

// A long text is laid out as far as it shows for its first frame (its height estimated from
// that part), and the rest while the event loop runs; copy buttons sit on the code blocks the
// layout has reached.
void TestMarkdown::longTextIsLaidOutAsItComesIntoView()
{
    QScrollArea area;
    area.setWidgetResizable(true);
    // The frame is rendered on a transparent image, and drawing just the children leaves out the
    // area's own background. With the viewport's fill off as well, the painted pixels counted
    // below come from the content.
    area.viewport()->setAutoFillBackground(false);
    area.resize(640, 480);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    auto *md = new UnifiedMarkdownWidget(longText(60 * 1024), MarkdownWidgetVariant::digest, {}, column);
    layout->addWidget(md);
    area.setWidget(column);
    QCOMPARE(md->blockWidgets().size(), 1);
    auto *section = qobject_cast<MarkdownSectionView *>(md->blockWidgets().constFirst());
    QVERIFY(section);
    // Makes sure the text is long enough for layout in steps; a shorter one would not exercise
    // what the rest of the test is about.
    QVERIFY(section->document()->characterCount() > MarkdownSectionView::lazyLayoutChars);

    // The first frame.
    QImage frame(area.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    area.render(&frame, {}, {}, QWidget::DrawChildren);
    // The layout is still unfinished after the first frame, yet the section must already be taller
    // than the viewport, so that there is something to scroll.
    QVERIFY(!section->isLaidOut());
    QVERIFY(section->height() > area.viewport()->height());
    int ink = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            ink += qAlpha(frame.pixel(x, y)) > 0 ? 1 : 0;
    }
    QVERIFY2(ink > 1000, "the first frame shows the text");
    QVERIFY(!section->textCursor().hasSelection());
    QCOMPARE(section->textCursor().position(), 0);
    const int estimate = section->height();
    QCOMPARE(section->copyButtons().size(), 2);
    // The area has not been shown, so isVisible() would be false for both buttons. isHidden()
    // tells whether a button itself was hidden, which must hold for the one at the text's end,
    // where the layout has not arrived.
    QVERIFY(!section->copyButtons().at(0)->isHidden());
    QVERIFY(section->copyButtons().at(1)->isHidden());
    const QRect early = section->copyButtons().at(0)->geometry();

    area.show();
    QTRY_VERIFY(section->isLaidOut());
    const int exact = qCeil(section->document()->size().height());
    QTRY_COMPARE(section->height(), exact);
    // The estimate may be off by less than a factor of two. For an exact height of 10000, anything
    // from 5001 to 19999 passes.
    QVERIFY2(estimate > exact / 2 && estimate < exact * 2, qPrintable(u"%1 for %2"_s.arg(estimate).arg(exact)));
    // The rest of the layout must not move what the first frame already showed, so the first
    // button has to be where it was.
    QCOMPARE(section->copyButtons().at(0)->geometry(), early);
    QVERIFY(!section->copyButtons().at(1)->isHidden());
    const QRectF last =
        section->document()->documentLayout()->frameBoundingRect(section->renderedDocument().codeBlocks().at(1).frame);
    QVERIFY(last.contains(section->copyButtons().at(1)->geometry().topRight()));
    // Once whole, nothing keeps stepping: no timer of the layout is left running.
    QTRY_VERIFY(
        QAbstractEventDispatcher::instance()->registeredTimers(section->document()->documentLayout()).isEmpty());
}

// A column whose size hint is wider than the room it gets asks the text's height at a width
// it will not be shown at; once shown, the text settles: nothing in it is laid out, resized or
// painted again while nothing changes (it used to be laid out at both widths in turn, for ever).
void TestMarkdown::hintsAtOtherWidthsLeaveTheTextAlone()
{
    for (const int bytes : {3 * 1024, 40 * 1024}) {
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(700, 500);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        // The hint of 1200 makes the column's preferred width larger than the 700 of the area,
        // while the resizable scroll area fits the column to its viewport. The text's height can
        // so be asked at one width and needed at another.
        layout->addWidget(new WideHint);
        auto *holder = new QWidget;
        auto *holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(16, 16, 16, 16);
        auto *md = new UnifiedMarkdownWidget(longText(bytes), MarkdownWidgetVariant::digest, {}, holder);
        holderLayout->addWidget(md);
        layout->addWidget(holder);
        layout->addStretch(1);
        area.setWidget(column);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto *section = qobject_cast<MarkdownSectionView *>(md->blockWidgets().constFirst());
        QVERIFY(section);
        QTRY_VERIFY(section->isLaidOut());
        // Events left over from showing the window are let through before counting starts. The 300
        // ms after it are then a stretch in which nothing changes, so a single event is enough to
        // fail.
        QTest::qWait(100);
        const RelayoutCounter counter(md);
        QTest::qWait(300);
        QVERIFY2(counter.events == 0, qPrintable(u"%1 events at %2 bytes"_s.arg(counter.events).arg(bytes)));
        // Being quiet is not enough: the text must have settled at the width it is shown at, with
        // the height that belongs to that width.
        QCOMPARE(section->document()->textWidth(), qreal(section->viewport()->width()));
        QCOMPARE(section->height(), qCeil(section->document()->size().height()));
    }
}

// Asked for its height at another width than its own, a shown section answers what the text
// needs there (as a section shown at that width lays it out) and stays laid out at its own.
void TestMarkdown::heightsAtOtherWidthsAreMeasuredApart()
{
    const MarkdownStyle style = MarkdownStyle::forVariant(MarkdownWidgetVariant::conversation);
    for (const QString &text : corpus()) {
        // Sets up a view at a given width and also reports whether the width was really granted. A
        // scroll bar or a window system limit that left the viewport at another width would make
        // the comparisons below meaningless.
        const auto shownAt = [&](MarkdownSectionView &view, int width) {
            view.setMarkdown(text);
            view.resize(width, 100);
            view.show();
            return QTest::qWaitForWindowExposed(&view) && view.viewport()->width() == width;
        };
        MarkdownSectionView wide(style);
        MarkdownSectionView narrow(style);
        QVERIFY(shownAt(wide, 480) && shownAt(narrow, 320));
        const int own = wide.heightForWidth(480);
        // Each view is asked for the width of the other, and the other's own answer is the
        // reference. After that both must still be laid out at their own widths, 480 and 320, and
        // the wide one must give its first answer again.
        QCOMPARE(wide.heightForWidth(320), narrow.heightForWidth(320));
        QCOMPARE(narrow.heightForWidth(480), own);
        QCOMPARE(wide.document()->textWidth(), 480.0);
        QCOMPARE(narrow.document()->textWidth(), 320.0);
        QCOMPARE(wide.heightForWidth(480), own);
    }
}

// Given more room than its text needs, the view keeps each block at its own height from the
// top, the room to spare below the last one.
void TestMarkdown::blocksKeepTheirHeightsAtTheTop()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *md = new UnifiedMarkdownWidget(u"Intro paragraph.\n\n**Relevance**: 8/10\n\nClosing words, a line."_s,
                                         MarkdownWidgetVariant::conversation, {}, &window);
    // The stretch factor and the zero margins give the view the full 800 pixels of the window, far
    // more than three short blocks need.
    layout->addWidget(md, 1);
    window.resize(500, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(md->blockWidgets().size(), 3);
    QCOMPARE(md->height(), 800);
    int bottom = 0;
    for (QWidget *block : md->blockWidgets()) {
        QVERIFY(block->y() >= bottom);
        QCOMPARE(block->height(), block->heightForWidth(block->width()));
        // QRect::bottom() is the last row inside the rectangle, hence the 1. A block at y 0 with
        // height 20 has bottom() 19, and the next block may start at 20 or lower without
        // overlapping it.
        bottom = block->geometry().bottom() + 1;
    }
    QCOMPARE(md->blockWidgets().constFirst()->y(), 0);
    // The height the view asks for ends with its last block; the spare room it was given must not
    // leak into the answer.
    QCOMPARE(md->heightForWidth(md->width()), bottom);
    QVERIFY(bottom < 800);
}

int runMediaTests(int argc, char **argv);
int runLinkCardTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Widgets, clipboard and focus need the application object, so it comes first. The backend is
    // declared after it and is therefore destroyed before it.
    QApplication app(argc, argv);
    // Record links in messages fetch their records: every request stays on this machine.
    solmek::test::FakeBackend backend;
    // If the backend does not start, the process ends with 1 before any test, so a failed setup is
    // not taken for a pass.
    if (!solmek::test::startWithFakeBackend(backend))
        return 1;
    TestMarkdown markdown;
    const int failed = QTest::qExec(&markdown, argc, argv);
    // qExec returns the number of failed tests, and the other two results are added to it, so all
    // the suites run even when an earlier one failed. C++ does not fix which of the two calls goes
    // first, so neither may rely on what the other leaves behind.
    return failed + runMediaTests(argc, argv) + runLinkCardTests(argc, argv);
}

#include "tst_markdown.moc"
