#include "features/chat/markdown/markdown_section_view.h"

#include "features/chat/markdown/code_block_copy_button.h"
#include "features/chat/markdown/markdown_section_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {
constexpr int kCopyInset = 6;

bool isBlockLaidOut(const QTextBlock &block)
{
    return block.isValid() && block.layout() && block.layout()->lineCount() > 0;
}

// Qt lays a document out from the top down: the blocks laid out so far are the first ones.
int laidOutBlocks(const QTextDocument *doc)
{
    int low = 0;
    int high = doc->blockCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (isBlockLaidOut(doc->findBlockByNumber(mid)))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// Adjacent fragments of one anchor (a bold word inside a link) make one link.
QList<MarkdownTextLink> scanLinks(const QTextDocument *doc)
{
    QList<MarkdownTextLink> links;
    int lastEnd = -1;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!fragment.isValid() || !format.isAnchor() || format.anchorHref().isEmpty()) {
                lastEnd = -1;
                continue;
            }
            const int start = fragment.position();
            if (!links.isEmpty() && lastEnd == start && links.last().href == format.anchorHref()) {
                links.last().end = start + fragment.length();
                links.last().text += fragment.text();
            } else {
                links.append({start, start + fragment.length(), fragment.text(), format.anchorHref()});
            }
            lastEnd = start + fragment.length();
        }
        lastEnd = -1;
    }
    return links;
}
} // namespace

MarkdownSectionView::MarkdownSectionView(const MarkdownStyle &style, QWidget *parent)
    : QTextEdit(parent), m_style(style)
{
    installMarkdownSectionAccessible();
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse |
                            Qt::LinksAccessibleByKeyboard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QString());
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setMouseTracking(true);
    document()->setUndoRedoEnabled(false);
    setCursorWidth(0); // read-only text: selection without a caret
    m_doc = std::make_unique<MarkdownDocument>(document(), m_style);
    setAccessibleName(QStringLiteral("Message text"));
    document()->documentLayout()->installEventFilter(this);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
        if (m_measuring)
            return;
        // Qt reports every step of a long text's layout, and again a moment after each new
        // width: the layout around is asked again only when the height it gave moves, so a
        // report never starts another layout pass.
        if (textHeight() != height())
            updateGeometry();
        placeCopyButtons();
    });
}

MarkdownSectionView::~MarkdownSectionView() = default;

void MarkdownSectionView::setMarkdown(const QString &text)
{
    m_heightAt.clear();
    const int caret = textCursor().position();
    const bool selected = textCursor().hasSelection();
    // The document changes in steps; the buttons are placed once it is whole.
    m_measuring = true;
    m_doc->setText(text);
    m_measuring = false;
    if (!selected && textCursor().position() != caret) {
        // The caret stays where it was: carried along to the end of the text as it is written
        // in, it would have all of it laid out to find its place when the view takes the focus.
        QTextCursor kept(document());
        kept.setPosition(std::min(caret, document()->characterCount() - 1));
        setTextCursor(kept);
    }
    m_linksStale = true;
    if (isSignalConnected(QMetaMethod::fromSignal(&MarkdownSectionView::linksChanged))) {
        // Once the section's accessible interface exists, it hears of a link as soon as the
        // link is complete in the stream; until then nothing scans for them.
        const QList<MarkdownTextLink> before = m_links;
        if (links() != before)
            Q_EMIT linksChanged();
    }
    const auto &blocks = m_doc->codeBlocks();
    while (m_copyButtons.size() > blocks.size())
        delete m_copyButtons.takeLast();
    while (m_copyButtons.size() < blocks.size()) {
        auto *button = new CodeBlockCopyButton(m_style, viewport());
        button->show();
        m_copyButtons.append(button);
    }
    for (int i = 0; i < blocks.size(); ++i)
        m_copyButtons.at(i)->setCode(blocks.at(i).code);
    updateGeometry();
    placeCopyButtons();
    scheduleLayoutStep();
}

void MarkdownSectionView::scheduleLayoutStep() const
{
    QTextDocument *doc = document();
    if (!laysOutLazily() || doc->textWidth() <= 0 || isLaidOut()) {
        m_stepping = false;
        return;
    }
    // Qt's lazy-layout timer events are held back meanwhile (see eventFilter).
    m_stepping = true;
    if (m_stepQueued)
        return;
    m_stepQueued = true;
    auto *self = const_cast<MarkdownSectionView *>(this);
    QTimer::singleShot(0, self, [self] {
        self->m_stepQueued = false;
        self->layOutStep();
    });
}

void MarkdownSectionView::layOutStep()
{
    QTextDocument *doc = document();
    if (!laysOutLazily() || doc->textWidth() <= 0 || isLaidOut()) {
        m_stepping = false;
        return;
    }
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    // The blocks are laid out from the top down: start at the first one not laid out yet.
    QTextBlock block = m_nextStepBlock;
    if (!block.isValid() || block.document() != doc || isBlockLaidOut(block))
        block = doc->findBlockByNumber(laidOutBlocks(doc));
    QElapsedTimer clock;
    clock.start();
    m_measuring = true;
    // Asking a block's place lays the text out to its end; no block is begun past a quarter of the
    // step, since one may take a while.
    while (block.isValid() && clock.nsecsElapsed() < qint64(layoutStepMs) * 1'000'000 / 4) {
        layout->blockBoundingRect(block);
        block = block.next();
    }
    m_measuring = false;
    m_nextStepBlock = block;
    if (textHeight() != height())
        updateGeometry();
    placeCopyButtons();
    scheduleLayoutStep();
}

bool MarkdownSectionView::eventFilter(QObject *watched, QEvent *event)
{
    // While the steps here lay the text out, Qt's own lazy step (which doubles each time) is
    // held back; once the text is whole its timers run as before and stop.
    if (m_stepping && event->type() == QEvent::Timer && watched == document()->documentLayout())
        return true;
    return QTextEdit::eventFilter(watched, event);
}

void MarkdownSectionView::placeCopyButtons()
{
    const auto &blocks = m_doc->codeBlocks();
    for (int i = 0; i < blocks.size() && i < m_copyButtons.size(); ++i) {
        const QRectF frame = codeFrameRect(i);
        CodeBlockCopyButton *button = m_copyButtons.at(i);
        // A code block further down a long text than its layout has reached has no place yet.
        button->setVisible(frame.isValid());
        if (!frame.isValid())
            continue;
        const QSize size = button->sizeHint();
        button->setGeometry(int(frame.right()) - size.width() - kCopyInset, int(frame.top()) + kCopyInset, size.width(),
                            size.height());
    }
}

QRectF MarkdownSectionView::codeFrameRect(int index) const
{
    QTextFrame *frame = m_doc->codeBlocks().at(index).frame;
    QTextDocument *doc = document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    if (!laysOutLazily() || isLaidOut())
        return layout->frameBoundingRect(frame);
    // The frame's own rectangle would lay the whole text out first: a code block the layout
    // has passed is read from its lines (found by position, as a cursor would lay the text out
    // up to its place), inside the frame's border and padding, across the text's width.
    const QTextBlock first = doc->findBlock(frame->firstPosition());
    const QTextBlock last = doc->findBlock(frame->lastPosition());
    if (!isBlockLaidOut(last))
        return {};
    const QTextFrameFormat format = frame->frameFormat();
    const qreal top = layout->blockBoundingRect(first).top() - format.border() - format.padding();
    const qreal bottom = layout->blockBoundingRect(last).bottom() + format.border() + format.padding();
    return {0, top, doc->textWidth(), bottom - top};
}

bool MarkdownSectionView::laysOutLazily() const { return document()->characterCount() > lazyLayoutChars; }

bool MarkdownSectionView::isLaidOut() const
{
    return document()->textWidth() > 0 && isBlockLaidOut(document()->lastBlock());
}

void MarkdownSectionView::layOutAt(int width) const
{
    QTextDocument *doc = document();
    // At no width every character would take a line of its own: the text keeps the last width.
    if (width < 1 || qFuzzyCompare(doc->textWidth(), qreal(width)))
        return;
    // A new width lays the text out again; for a long text only its first part at once.
    m_measuring = true;
    doc->setTextWidth(width);
    m_measuring = false;
    m_nextStepBlock = QTextBlock();
    scheduleLayoutStep();
}

int MarkdownSectionView::textHeight() const
{
    QTextDocument *doc = document();
    if (!laysOutLazily() || doc->textWidth() <= 0 || isBlockLaidOut(doc->lastBlock()))
        return qCeil(doc->size().height());
    if (!isBlockLaidOut(doc->begin())) {
        m_measuring = true;
        doc->documentLayout()->blockBoundingRect(doc->begin());
        m_measuring = false;
    }
    const int laid = std::max(1, laidOutBlocks(doc));
    if (laid >= doc->blockCount())
        return qCeil(doc->size().height());
    // The rest is taken to be as tall per character as the part laid out.
    const QTextBlock last = doc->findBlockByNumber(laid - 1);
    const qreal bottom = doc->documentLayout()->blockBoundingRect(last).bottom();
    const qreal done = std::max(1, last.position() + last.length());
    return qCeil(bottom * doc->characterCount() / done);
}

int MarkdownSectionView::measureApart(int width) const
{
    QTextDocument *doc = document();
    // Laying a long text out again for a size hint would cost what the lazy layout saves: its
    // area is taken to stay the same.
    if (laysOutLazily() && doc->textWidth() > 0)
        return qCeil(textHeight() * doc->textWidth() / width);
    if (const auto known = m_heightAt.constFind(width); known != m_heightAt.cend())
        return *known;
    if (laysOutLazily()) {
        // Nothing laid out yet: each block's lines at the paragraph font's mean character
        // width, its line height and margins.
        const qreal perLine = std::max<qreal>(1, width / QFontMetricsF(m_style.paragraph.font()).averageCharWidth());
        qreal height = 0;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            const qreal line = std::max(format.lineHeight(), m_style.paragraph.lineHeightPx());
            height += std::ceil(std::max(1, block.length() - 1) / perLine) * line + format.topMargin() +
                      format.bottomMargin();
        }
        m_heightAt.insert(width, qCeil(height));
        return qCeil(height);
    }
    // A copy of the text laid out at that width, the shown one left as it is.
    const std::unique_ptr<QTextDocument> copy(doc->clone());
    copy->setUseDesignMetrics(doc->useDesignMetrics());
    copy->documentLayout()->setPaintDevice(doc->documentLayout()->paintDevice());
    copy->setTextWidth(width);
    const int height = qCeil(copy->size().height());
    m_heightAt.insert(width, height);
    return height;
}

int MarkdownSectionView::heightForWidth(int width) const
{
    // QTextEdit keeps its text at its viewport's width: another width set on the document is
    // put back at once, with the whole text laid out again. A layout asking for another width
    // (a size hint, or a place the view has not taken yet) has it measured apart.
    if (width == viewport()->width()) {
        layOutAt(width);
        return textHeight();
    }
    if (width < 1)
        return document()->textWidth() > 0 ? textHeight() : 0;
    return measureApart(width);
}

// At the viewport's width; the layout asks heightForWidth for others. A long text fills its
// width: its ideal width would lay all of it out.
QSize MarkdownSectionView::sizeHint() const
{
    QTextDocument *doc = document();
    if (laysOutLazily())
        return {qCeil(std::max<qreal>(0, doc->textWidth())), textHeight()};
    const QSizeF size = doc->size();
    return {qCeil(qMin(size.width(), doc->idealWidth())), qCeil(size.height())};
}

QSize MarkdownSectionView::minimumSizeHint() const { return {0, textHeight()}; }

void MarkdownSectionView::resizeEvent(QResizeEvent *event)
{
    // QTextEdit lays its text out again at each new width, down to the bottom of its viewport,
    // which here is as tall as the text: it hears of the height alone (and keeps its scroll
    // bars in step), and the width is set here, where a long text stays laid out lazily.
    QResizeEvent heightOnly(event->size(), QSize(event->size().width(), event->oldSize().height()));
    QTextEdit::resizeEvent(&heightOnly);
    layOutAt(viewport()->width());
    if (textHeight() != height())
        updateGeometry();
    placeCopyButtons();
}

void MarkdownSectionView::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
        m_heightAt.clear();
}

void MarkdownSectionView::mouseReleaseEvent(QMouseEvent *event)
{
    const QString href = anchorAt(event->position().toPoint());
    const bool selecting = textCursor().hasSelection();
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !href.isEmpty() && !selecting)
        Q_EMIT linkActivated(href);
}

void MarkdownSectionView::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    viewport()->setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

const QList<MarkdownTextLink> &MarkdownSectionView::links() const
{
    if (m_linksStale) {
        m_links = scanLinks(document());
        m_linksStale = false;
    }
    return m_links;
}

int MarkdownSectionView::focusedLink() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return -1;
    const QList<MarkdownTextLink> &all = links();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).start == cursor.selectionStart() && all.at(i).end == cursor.selectionEnd())
            return i;
    }
    return -1;
}

bool MarkdownSectionView::focusLink(int index)
{
    const QList<MarkdownTextLink> &all = links();
    if (index < 0 || index >= all.size())
        return false;
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    QTextCursor cursor(document());
    cursor.setPosition(all.at(index).start);
    cursor.setPosition(all.at(index).end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    Q_EMIT linkFocused(index);
    return true;
}

void MarkdownSectionView::activateLink(int index)
{
    const QList<MarkdownTextLink> &all = links();
    if (index >= 0 && index < all.size())
        Q_EMIT linkActivated(all.at(index).href);
}

QRect MarkdownSectionView::linkRect(int index) const
{
    const QList<MarkdownTextLink> &all = links();
    if (index < 0 || index >= all.size())
        return {};
    const MarkdownTextLink &link = all.at(index);
    QTextDocument *doc = document();
    QRectF area;
    for (QTextBlock block = doc->findBlock(link.start); block.isValid() && block.position() < link.end;
         block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineStart = block.position() + line.textStart();
            const int from = qMax(lineStart, link.start);
            const int to = qMin(lineStart + line.textLength(), link.end);
            if (from >= to)
                continue;
            const qreal x1 = line.cursorToX(from - block.position());
            const qreal x2 = line.cursorToX(to - block.position());
            area |= QRectF(origin.x() + qMin(x1, x2), origin.y() + line.y(), qAbs(x2 - x1), line.height());
        }
    }
    return area.toAlignedRect();
}

void MarkdownSectionView::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    // Reached by Tab, the keyboard lands on the first link (Shift+Tab: the last one).
    if (event->reason() == Qt::TabFocusReason)
        focusLink(0);
    else if (event->reason() == Qt::BacktabFocusReason)
        focusLink(int(links().size()) - 1);
}

bool MarkdownSectionView::focusNextPrevChild(bool next)
{
    if (hasFocus() && !links().isEmpty()) {
        const QList<MarkdownTextLink> &all = links();
        const int current = focusedLink();
        int target = -1;
        if (current >= 0) {
            target = next ? current + 1 : current - 1;
        } else {
            // From where the caret is, after a click or a selection.
            const QTextCursor cursor = textCursor();
            for (int i = 0; i < all.size() && target < 0 && next; ++i)
                target = all.at(i).start >= cursor.selectionEnd() ? i : -1;
            for (int i = int(all.size()) - 1; i >= 0 && target < 0 && !next; --i)
                target = all.at(i).end <= cursor.selectionStart() ? i : -1;
        }
        if (target >= 0 && target < all.size())
            return focusLink(target);
        if (current >= 0) {
            QTextCursor cursor = textCursor();
            cursor.clearSelection();
            setTextCursor(cursor);
        }
    }
    return QTextEdit::focusNextPrevChild(next);
}

void MarkdownSectionView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (const int link = focusedLink(); link >= 0) {
            activateLink(link);
            return;
        }
        const QTextCharFormat f = textCursor().charFormat();
        if (f.isAnchor() && !f.anchorHref().isEmpty()) {
            Q_EMIT linkActivated(f.anchorHref());
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

} // namespace solmek
