#include "features/chat/markdown/markdown_section_view.h"

#include "features/chat/markdown/code_block_copy_button.h"
#include "features/chat/markdown/markdown_section_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>

namespace solmek {

namespace {
constexpr int kCopyInset = 6;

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
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
        // A layout asking for the height at another width must not start a new layout pass.
        if (m_measuring)
            return;
        updateGeometry();
        placeCopyButtons();
    });
}

MarkdownSectionView::~MarkdownSectionView() = default;

void MarkdownSectionView::setMarkdown(const QString &text)
{
    // The document changes in steps; the buttons are placed once it is whole.
    m_measuring = true;
    m_doc->setText(text);
    m_measuring = false;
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
}

void MarkdownSectionView::placeCopyButtons()
{
    const auto &blocks = m_doc->codeBlocks();
    auto *layout = document()->documentLayout();
    for (int i = 0; i < blocks.size() && i < m_copyButtons.size(); ++i) {
        const QRectF frame = layout->frameBoundingRect(blocks.at(i).frame);
        CodeBlockCopyButton *button = m_copyButtons.at(i);
        const QSize size = button->sizeHint();
        button->setGeometry(int(frame.right()) - size.width() - kCopyInset, int(frame.top()) + kCopyInset, size.width(),
                            size.height());
    }
}

int MarkdownSectionView::heightForWidth(int width) const
{
    QTextDocument *doc = document();
    if (!qFuzzyCompare(doc->textWidth(), qreal(width))) {
        m_measuring = true;
        doc->setTextWidth(width);
        m_measuring = false;
    }
    return qCeil(doc->size().height());
}

// At the width the text was last laid out for; the layout asks heightForWidth for others.
QSize MarkdownSectionView::sizeHint() const
{
    const QSizeF size = document()->size();
    return {qCeil(qMin(size.width(), document()->idealWidth())), qCeil(size.height())};
}

QSize MarkdownSectionView::minimumSizeHint() const { return {0, qCeil(document()->size().height())}; }

void MarkdownSectionView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    const int before = qCeil(document()->size().height());
    // Setting the same width lays the whole document out again; a section that only grew
    // taller keeps its layout.
    if (!qFuzzyCompare(document()->textWidth(), qreal(viewport()->width()))) {
        m_measuring = true;
        document()->setTextWidth(viewport()->width());
        m_measuring = false;
    }
    if (qCeil(document()->size().height()) != before || height() != before)
        updateGeometry();
    placeCopyButtons();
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
