/*
 * Shows one stretch of rendered markdown as read-only text that grows to its full height instead
 * of scrolling. MarkdownDocument fills the text document, and this view lays a copy button over
 * each code block. Size changes of the document lead to a new geometry request and new button
 * places, except while m_measuring is set, when the view itself causes them. Links are not opened
 * here: mouse and keyboard both end in linkActivated.
 */
#include "widgets/unified_markdown_widget/markdown_section_view.h"

#include "widgets/unified_markdown_widget/code_block_copy_button.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextFrame>

namespace solmek {

namespace {
constexpr int kCopyInset = 6;
}

MarkdownSectionView::MarkdownSectionView(const MarkdownStyle &style, QWidget *parent)
    : QTextEdit(parent), m_style(style)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    // The surrounding layout gives the view its height, so it needs no scroll bars of its own.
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
    // Without tracking, move events arrive only while a button is pressed, and the pointer would
    // not change over a link.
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
    const auto &blocks = m_doc->codeBlocks();
    // Buttons are reused by position and only the difference is deleted or created: going from
    // three blocks to one drops the last two. The loop after this gives every remaining button its
    // current code.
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
    // Bounded by both lists, so a difference in their lengths cannot index past either end.
    for (int i = 0; i < blocks.size() && i < m_copyButtons.size(); ++i) {
        const QRectF frame = layout->frameBoundingRect(blocks.at(i).frame);
        CodeBlockCopyButton *button = m_copyButtons.at(i);
        const QSize size = button->sizeHint();
        // Puts the button inside the block's top right corner: a frame ending at x = 300 and a
        // button 24 wide give x = 300 - 24 - 6 = 270. Document coordinates serve as viewport
        // coordinates because the view does not scroll.
        button->setGeometry(int(frame.right()) - size.width() - kCopyInset, int(frame.top()) + kCopyInset, size.width(),
                            size.height());
    }
}

int MarkdownSectionView::heightForWidth(int width) const
{
    QTextDocument *doc = document();
    // Although const, this lays the shared document out at the asked width and leaves it so;
    // resizeEvent() sets the real width again. The check spares a second layout when the width is
    // unchanged, and m_measuring keeps the size signal from asking for another layout pass.
    if (!qFuzzyCompare(doc->textWidth(), qreal(width))) {
        m_measuring = true;
        doc->setTextWidth(width);
        m_measuring = false;
    }
    // Rounded up, so a fractional height does not cut the last line.
    return qCeil(doc->size().height());
}

// At the width the text was last laid out for; the layout asks heightForWidth for others.
QSize MarkdownSectionView::sizeHint() const
{
    const QSizeF size = document()->size();
    // Short text asks only for the width it needs, not the whole width it was laid out in.
    return {qCeil(qMin(size.width(), document()->idealWidth())), qCeil(size.height())};
}

// Width 0 lets the layout narrow the view freely, while the height keeps the text from being cut.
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
    // Asks again if the new width changed the text height, or if the widget's height differs from
    // the height before: text 120 high in a widget of 100 does so.
    if (qCeil(document()->size().height()) != before || height() != before)
        updateGeometry();
    // A changed width moves the frames' right edges, and the size signal was ignored during the
    // layout above.
    placeCopyButtons();
}

void MarkdownSectionView::mouseReleaseEvent(QMouseEvent *event)
{
    // Link and selection are read before the base handler, which may change the selection. A drag
    // that ends on a link thus selects text and does not activate it.
    const QString href = anchorAt(event->position().toPoint());
    const bool selecting = textCursor().hasSelection();
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !href.isEmpty() && !selecting)
        Q_EMIT linkActivated(href);
}

void MarkdownSectionView::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    // Set after the base handler, so the shape chosen here is the one that stays.
    viewport()->setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

void MarkdownSectionView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Keyboard navigation moves the text cursor to a link, so its format tells which one is
        // meant. A handled key stops here; Return elsewhere goes on to the base class.
        const QTextCharFormat f = textCursor().charFormat();
        if (f.isAnchor() && !f.anchorHref().isEmpty()) {
            Q_EMIT linkActivated(f.anchorHref());
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

} // namespace solmek
