/*
 * Shows a markdown text as a vertical stack of child widgets, one for each block, and keeps up
 * while the text is still streaming in. setText stores the newest text and starts a single-shot
 * timer; renderNow scans that text into blocks, compares them with the blocks on screen and
 * rebuilds from the first one that differs. m_widgets and m_blocks match index for index, so a
 * change to one needs the same change to the other.
 */
#include "widgets/unified_markdown_widget/unified_markdown_widget.h"

#include "theme/app_theme.h"
#include "widgets/unified_markdown_widget/markdown_boxes.h"
#include "widgets/unified_markdown_widget/markdown_section_view.h"

#include <QVBoxLayout>

namespace solmek {

UnifiedMarkdownWidget::UnifiedMarkdownWidget(const QString &text, MarkdownWidgetVariant variant,
                                             QSet<QString> suppressedLinkUrls, QWidget *parent)
    : QWidget(parent),
      m_variant(variant),
      m_style(MarkdownStyle::forVariant(variant, parent)),
      m_scanner(std::move(suppressedLinkUrls)),
      m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(m_style.blockGap);
    m_layout->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &UnifiedMarkdownWidget::renderNow);
    // Sections take the style when they are built and hold their own copy, so a new theme needs
    // new widgets, not just a new m_style.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        m_style = MarkdownStyle::forVariant(m_variant, this);
        rebuildAll();
    });
    m_pending = text;
    renderNow();
}

void UnifiedMarkdownWidget::setText(const QString &text)
{
    if (text == m_pending)
        return;
    m_pending = text;
    // A running timer is left alone. Restarting it on each call would keep pushing the render back
    // while text streams in faster than the interval.
    if (!m_frame.isActive())
        m_frame.start();
}

void UnifiedMarkdownWidget::rebuildAll()
{
    for (QWidget *w : std::as_const(m_widgets))
        delete w;
    m_widgets.clear();
    m_blocks.clear();
    m_scanner.reset();
    // The text has not changed, so without this the equality check in renderNow would return early
    // and leave the widget empty.
    m_hasRendered = false;
    renderNow();
}

void UnifiedMarkdownWidget::renderNow()
{
    m_frame.stop();
    if (m_hasRendered && m_pending == m_renderedText)
        return;
    m_hasRendered = true;
    m_renderedText = m_pending;

    QList<MarkdownBlock> blocks;
    // Blank text gives no blocks, and the removal loop below then clears every widget.
    if (!m_pending.trimmed().isEmpty()) {
        ProcessedContent processed = m_scanner.scan(m_pending);
        if (processed.hasSpecialSections)
            blocks = processed.blocks;
        else
            blocks = {MarkdownBlock{MarkdownBlock::Kind::markdown, m_pending, {}, {}}}; // the exact input
    }

    // Keep every block that did not change; a markdown section that only grew is extended.
    int same = 0;
    while (same < blocks.size() && same < m_blocks.size() && blocks.at(same) == m_blocks.at(same))
        ++same;
    int from = same;
    // Growing in place works only when the first difference is the last block shown. With [A, B]
    // on screen and [A, B2, C] coming in, same is 1, B's view takes the text of B2, from becomes 2
    // and only C is built.
    if (same < blocks.size() && same < m_blocks.size() && same == m_blocks.size() - 1 &&
        blocks.at(same).kind == m_blocks.at(same).kind) {
        // The block that is streaming: a section or a tinted box keeps its view and grows.
        MarkdownSectionView *section = nullptr;
        // The cast holds because buildBlock makes a MarkdownSectionView for this kind. Link cards
        // and URL boxes leave section null and are rebuilt.
        if (blocks.at(same).kind == MarkdownBlock::Kind::markdown)
            section = static_cast<MarkdownSectionView *>(m_widgets.at(same));
        else if (auto *box = qobject_cast<MarkdownTintedBox *>(m_widgets.at(same)))
            section = box->section();
        if (section) {
            section->setMarkdown(blocks.at(same).text);
            m_blocks[same] = blocks.at(same);
            from = same + 1;
        }
    }
    // Taking from the end keeps the two lists in step, and deleting a child widget also removes it
    // from the layout.
    while (m_widgets.size() > from) {
        delete m_widgets.takeLast();
        m_blocks.removeLast();
    }
    for (int i = from; i < blocks.size(); ++i) {
        QWidget *w = buildBlock(blocks.at(i));
        m_layout->addWidget(w);
        m_widgets.append(w);
        m_blocks.append(blocks.at(i));
    }
    updateGeometry();
    Q_EMIT rendered();
}

QWidget *UnifiedMarkdownWidget::buildBlock(const MarkdownBlock &block)
{
    switch (block.kind) {
    case MarkdownBlock::Kind::ratingBox:
    case MarkdownBlock::Kind::whyBox: {
        auto *box = new MarkdownTintedBox(block.kind == MarkdownBlock::Kind::ratingBox
                                              ? MarkdownTintedBox::Tint::rating
                                              : MarkdownTintedBox::Tint::whyThisMatters,
                                          m_style, block.text, this);
        connect(box->section(), &MarkdownSectionView::linkActivated, this, &UnifiedMarkdownWidget::linkActivated);
        return box;
    }
    case MarkdownBlock::Kind::urlBox: {
        auto *box = new MarkdownUrlBox(block.url, m_style, this);
        // The URL is captured by value because block is a reference that may be gone by the time
        // of the click.
        connect(box, &QAbstractButton::clicked, this, [this, url = block.url] { Q_EMIT linkActivated(url); });
        return box;
    }
    case MarkdownBlock::Kind::linkCard:
    case MarkdownBlock::Kind::markdown: break;
    }
    auto *section = new MarkdownSectionView(m_style, this);
    // A link card stands as its inline link until the card router builds it.
    section->setMarkdown(block.kind == MarkdownBlock::Kind::linkCard
                             ? QStringLiteral("[%1](%2)").arg(block.label, block.url)
                             : block.text);
    connect(section, &MarkdownSectionView::linkActivated, this, &UnifiedMarkdownWidget::linkActivated);
    return section;
}

QString UnifiedMarkdownWidget::renderedText() const
{
    QStringList parts;
    for (QWidget *w : m_widgets) {
        if (auto *section = qobject_cast<MarkdownSectionView *>(w))
            parts << section->toPlainText();
        else if (auto *box = qobject_cast<MarkdownTintedBox *>(w))
            parts << box->section()->toPlainText();
        else if (auto *url = qobject_cast<MarkdownUrlBox *>(w))
            parts << url->displayText();
    }
    return parts.join(QLatin1Char('\n'));
}

} // namespace solmek
