/*
 * Lays a document out as a page on a scrolling sheet, with either rendered Markdown or a plain
 * text editor inside. DocumentSheet owns the scrolling and sizes the page from its child's needs;
 * the child grows to its full height and does not scroll itself. The preview takes the buffer's
 * text once, when it is built, while the editor and the buffer's text controller update each
 * other, with m_syncing stopping a change from echoing back.
 */
#include "features/artifact_panel/markdown_views.h"

#include "features/artifact_panel/artifact_panel_style.h"
#include "features/chat/api.h"
#include "kit/box_painter.h"
#include "platform/text_editing_controller.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "theme/app_theme.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The page itself: canvas fill, 8 px corners, a hairline border; the child inside the margins.
class SheetPage : public QWidget {
public:
    static constexpr int kSide = 56;
    static constexpr int kTop = 48;
    static constexpr int kBottom = 64;

    // Takes ownership of the child, which callers create without a parent. The stretch below it
    // keeps a short document at the top of a tall page.
    SheetPage(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
    {
        child->setParent(this);
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(kSide, kTop, kSide, kBottom);
        box->addWidget(child);
        box->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintRoundedBox(p, QRectF(rect()),
                        {.fill = AppTheme::documentCanvas(this),
                         .borderColor = AppTheme::bdrHairline(this),
                         .borderWidth = 0.5,
                         .radius = AppTheme::radiusMenu});
    }

private:
    QWidget *m_child;
};

} // namespace

DocumentSheet::DocumentSheet(QWidget *child, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("documentSheet"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The canvas is sized by hand in layoutPage, so the scroll area must not resize it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_canvas = new QWidget;
    m_page = new SheetPage(child, m_canvas);
    m_scroll->setWidget(m_canvas);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_canvas->setAutoFillBackground(false);
    box->addWidget(m_scroll);
    // The sheet watches both sides of its layout: the child, whose content may change height, and
    // the viewport, whose size can change without the sheet itself being resized.
    child->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
}

bool DocumentSheet::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        layoutPage();
    // The events are observed and passed on; returning true would keep the child and the viewport
    // from handling them.
    return false;
}

void DocumentSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPage();
}

// Centres the page across the viewport, limits its width to kMaxWidth and leaves kOuter around it.
// The height is the larger of what the content needs and what fills the sheet, so a short document
// still looks like a full page.
void DocumentSheet::layoutPage()
{
    const QSize view = m_scroll->viewport()->size();
    const int width = std::min(kMaxWidth, std::max(0, view.width() - 2 * kOuter));
    const int least = std::max(0, height() - 2 * kOuter);
    // heightForWidth gives -1 when nothing in the layout wraps by width; the size hint is used
    // then.
    const int needed = m_page->layout()->heightForWidth(width) > 0 ? m_page->layout()->heightForWidth(width)
                                                                   : m_page->sizeHint().height();
    const int height = std::max(least, needed);
    m_page->setGeometry((view.width() - width) / 2, kOuter, width, height);
    m_canvas->resize(view.width(), height + 2 * kOuter);
}

MarkdownView::MarkdownView(MarkdownBuffer *buffer, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("markdownView"));
    const QString text = buffer ? buffer->textController()->text() : QString();
    m_markdown = new UnifiedMarkdownWidget(text, MarkdownWidgetVariant::digest, {});
    // Rendering comes first because the accessible description below is read from the rendered
    // text.
    m_markdown->renderNow();
    m_markdown->setAccessibleName(QStringLiteral("Document preview"));
    m_markdown->setAccessibleDescription(m_markdown->renderedText());
    m_sheet = new DocumentSheet(m_markdown, this);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_sheet);
}

MarkdownEditorView::MarkdownEditorView(MarkdownBuffer *buffer, QWidget *parent) : QWidget(parent), m_buffer(buffer)
{
    setObjectName(QStringLiteral("markdownEditorView"));
    m_editor = new QPlainTextEdit;
    m_editor->setAccessibleName(QStringLiteral("Markdown source"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setPlaceholderText(QStringLiteral("Start typing Markdown…"));
    m_editor->document()->setDocumentMargin(0);
    m_editor->setFont(ArtifactPanelStyle::markdownSource());
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, AppTheme::txtPrimary(this));
    palette.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(this));
    m_editor->setPalette(palette);
    m_editor->viewport()->setAutoFillBackground(false);
    // The first fill happens before textChanged is connected, so opening the editor does not write
    // the text back to the buffer.
    if (buffer)
        m_editor->setPlainText(buffer->textController()->text());
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        // Runs ahead of the guard so that text arriving from the buffer also adjusts the height.
        fitHeight();
        if (m_syncing || !m_buffer)
            return;
        m_syncing = true;
        m_buffer->textController()->setText(m_editor->toPlainText());
        m_syncing = false;
    });
    if (buffer)
        connect(buffer->textController(), &TextEditingController::changed, this, [this] {
            // Equal text is skipped because setPlainText resets the cursor and the undo history.
            if (m_syncing || !m_buffer || m_buffer->textController()->text() == m_editor->toPlainText())
                return;
            m_syncing = true;
            m_editor->setPlainText(m_buffer->textController()->text());
            m_syncing = false;
        });
    m_sheet = new DocumentSheet(m_editor, this);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_sheet);
    fitHeight();
}

void MarkdownEditorView::fitHeight()
{
    // The field grows with its text; the sheet scrolls.
    const QFontMetrics metrics(m_editor->font());
    // Scales the font's height to the line spacing: 18 px becomes 25.5, cut to 25, so four lines
    // take 100 px plus the descent.
    const int lineHeight = int(metrics.height() * 1.7 / 1.2);
    int lines = 0;
    // Counts wrapped lines, not paragraphs. A block that has not been laid out yet reports 0 lines
    // and is counted as 1.
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    m_editor->setFixedHeight(std::max(1, lines) * lineHeight + metrics.descent());
}

} // namespace solmek
