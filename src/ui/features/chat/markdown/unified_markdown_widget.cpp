/*
 * Turns one markdown text into a vertical stack of widgets, one per scanned block, and updates
 * that stack in place as the text grows. New text waits in m_pending until renderNow, run by the
 * frame coalescer or called directly, scans it and compares the blocks with those on screen.
 * m_widgets and m_blocks run in parallel, index for index, and must change together. Taps from
 * sections, tinted boxes and URL boxes meet in onLinkTapped, which tries the installed handler
 * first, then in-app routes, the artifact panel and an external launch.
 */
#include "features/chat/markdown/unified_markdown_widget.h"

#include "features/chat/link_cards/link_card_router.h"
#include "features/chat/link_cards/link_tap.h"
#include "features/chat/markdown/markdown_boxes.h"
#include "features/chat/markdown/markdown_section_view.h"
#include "kit/elegant_toast.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/http/error_translator.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QPointer>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

// Renders before returning, so the widget has its blocks from the start; only later changes
// through setText wait for a frame.
UnifiedMarkdownWidget::UnifiedMarkdownWidget(const QString &text, MarkdownWidgetVariant variant,
                                             QSet<QString> suppressedLinkUrls, QWidget *parent)
    : QWidget(parent),
      m_variant(variant),
      m_style(MarkdownStyle::forVariant(variant, parent)),
      m_scanner(std::move(suppressedLinkUrls)),
      m_layout(new QVBoxLayout(this)),
      m_frame(new FrameCoalescer(
          this, [this] { renderNow(); }, kFrameMs))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(m_style.blockGap);
    // Blocks keep their heights at the top, any room to spare below them. A spacer rather than
    // a top alignment: an aligned layout takes its height from the blocks' size hints, which
    // a section gives for the width it was last laid out at, not always the one it gets. Not
    // an expanding one either, so the view asks its own parent for no more than its text.
    m_layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Preferred));
    // Index 0 is the spacer, still the only item here. The stretch belongs to the item, so it
    // stays with the spacer when blocks are inserted above it.
    m_layout->setStretch(0, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Blocks receive the style when they are built, so a new theme means building them all again.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        m_style = MarkdownStyle::forVariant(m_variant, this);
        rebuildAll();
    });
    m_pending = text;
    renderNow();
}

void UnifiedMarkdownWidget::setText(const QString &text)
{
    // Compared with the pending text, not the rendered one: going from A to B and back to A within
    // one frame still ends at A, and renderNow then finds nothing to do.
    if (text == m_pending)
        return;
    m_pending = text;
    m_frame->schedule();
}

void UnifiedMarkdownWidget::rebuildAll()
{
    // Deleting a widget also takes it out of the layout, so the spacer alone remains there.
    for (QWidget *w : std::as_const(m_widgets))
        delete w;
    m_widgets.clear();
    m_blocks.clear();
    m_scanner.reset();
    // Without this, renderNow would see the unchanged text and return, leaving the view empty.
    m_hasRendered = false;
    renderNow();
}

void UnifiedMarkdownWidget::renderNow()
{
    // A direct call does the work of a queued frame, so that frame is dropped.
    m_frame->cancel();
    // The flag lets the first render through even when the text is empty and so equals the initial
    // m_renderedText.
    if (m_hasRendered && m_pending == m_renderedText)
        return;
    m_hasRendered = true;
    m_renderedText = m_pending;

    QList<MarkdownBlock> blocks;
    // Blank text leaves the list empty, so the old widgets are removed below and rendered() is
    // still emitted.
    if (!isBlankText(m_pending)) {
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
    // Only the old last block may grow in place. With old blocks [markdown "Hi", whyBox "x"] and
    // new ones [markdown "Hi", whyBox "xy", markdown "z"], same is 1: the box takes "xy", from
    // becomes 2 and just "z" is built. The kinds must match, since a box's tint is fixed when it
    // is built.
    if (same < blocks.size() && same < m_blocks.size() && same == m_blocks.size() - 1 &&
        blocks.at(same).kind == m_blocks.at(same).kind) {
        // The block that is streaming: a section or a tinted box keeps its view and grows.
        MarkdownSectionView *section = nullptr;
        // The cast relies on buildBlock making a MarkdownSectionView for this kind. URL boxes and
        // link cards leave section null and are rebuilt.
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
    while (m_widgets.size() > from) {
        delete m_widgets.takeLast();
        m_blocks.removeLast();
    }
    for (int i = from; i < blocks.size(); ++i) {
        QWidget *w = buildBlock(blocks.at(i));
        // The last item is the spacer, so each block goes in just above it, in text order.
        m_layout->insertWidget(m_layout->count() - 1, w);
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
        connect(box->section(), &MarkdownSectionView::linkActivated, this, &UnifiedMarkdownWidget::onLinkTapped);
        return box;
    }
    case MarkdownBlock::Kind::urlBox: {
        auto *box = new MarkdownUrlBox(block.url, m_style, this);
        // The URL is captured by value because the block belongs to a list local to renderNow.
        connect(box, &QAbstractButton::clicked, this, [this, url = block.url] { onLinkTapped(url); });
        return box;
    }
    case MarkdownBlock::Kind::linkCard: return LinkCardRouter::buildLinkCard(block.url, block.label, this);
    case MarkdownBlock::Kind::markdown: break;
    }
    auto *section = new MarkdownSectionView(m_style, this);
    section->setMarkdown(block.text);
    connect(section, &MarkdownSectionView::linkActivated, this, &UnifiedMarkdownWidget::onLinkTapped);
    return section;
}

// A handler that returns true replaces the default action; linkActivated is emitted either way.
void UnifiedMarkdownWidget::onLinkTapped(const QString &url)
{
    if (!m_linkHandler || !m_linkHandler(url))
        handleLinkTap(url);
    Q_EMIT linkActivated(url);
}

void UnifiedMarkdownWidget::handleLinkTap(const QString &url)
{
    if (url.startsWith(QLatin1Char('/'))) {
        pushInAppLink(this, url, QStringLiteral("[MarkdownLink] in-app push failed for "));
        return;
    }
    if (tryOpenInArtifactPanel(url))
        return;
    launchUrl(url);
}

// True means that opening has started, not that it succeeded: a later failure shows a toast and
// does not fall back to launchUrl.
bool UnifiedMarkdownWidget::tryOpenInArtifactPanel(const QString &url)
{
    if (!isExpandedFor(this))
        return false;
    if (!isPanelOpenable(url))
        return false;
    const std::optional<DocumentFormat> format = DocumentFormatDetector::fromUrl(url);
    if (!format)
        return false;
    LinkTapTargets &targets = LinkTapTargets::current();
    if (!targets.hasPanel(this))
        return false;
    // Captures nothing and takes its state as parameters, which are kept in the coroutine frame,
    // while the lambda object is gone once this function returns. The QPointer turns null if the
    // widget is destroyed during the wait.
    auto open = [](QPointer<UnifiedMarkdownWidget> self, QString url, QCoro::Task<void> opening) -> QCoro::Task<void> {
        try {
            co_await std::move(opening);
        } catch (const std::exception &error) {
            qDebug().noquote() << QStringLiteral("[DocPanel] openFromUrl failed for ") + url + QStringLiteral(": ") +
                                      QString::fromLatin1(typeid(error).name()) + QStringLiteral(": ") +
                                      QString::fromUtf8(error.what());
            if (self && self->isVisible())
                showToast(self, QStringLiteral("Could not open document"), friendlyErrorMessage(error),
                          ToastVariant::error);
        }
    };
    runDetached(open(this, url, targets.openInPanel(this, url, format, filenameFromUri(url))), this,
                QStringLiteral("[DocPanel] open"));
    return true;
}

bool UnifiedMarkdownWidget::launchUrl(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid()) {
        qDebug().noquote() << QStringLiteral("Error launching URL: ") + url + QStringLiteral(" - ") +
                                  parsed.errorString();
        return false;
    }
    if (!launchExternalUrl(url)) {
        qDebug().noquote() << QStringLiteral("Could not launch URL: ") + url;
        return false;
    }
    return true;
}

// Joins the blocks' displayed text in order, one block after another with a newline between; no
// blocks give an empty string.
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
        else
            parts << w->accessibleName(); // a link card: its label or its record's name
    }
    return parts.join(QLatin1Char('\n'));
}

} // namespace solmek
