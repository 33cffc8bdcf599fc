#pragma once

#include "features/chat/markdown/markdown_section_scanner.h"
#include "features/chat/markdown_style.h"
#include "kit/frame_coalescer.h"

#include <QSet>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace solmek {

// The one view of assistant-written markdown. It cuts the text into markdown sections and the
// special blocks the assistant writes by line (rating and why-this-matters boxes, link cards,
// URL boxes). While an answer streams in, `setText` is called per token: the work is done at
// most once a frame, finished blocks stay, and only the last one is parsed and laid out again.
class UnifiedMarkdownWidget : public QWidget {
    Q_OBJECT
public:
    explicit UnifiedMarkdownWidget(const QString &text = {},
                                   MarkdownWidgetVariant variant = MarkdownWidgetVariant::conversation,
                                   QSet<QString> suppressedLinkUrls = {}, QWidget *parent = nullptr);

    // Schedules a render on the next frame.
    void setText(const QString &text);
    // Renders the pending text now (the frame timer's work); tests and benchmarks call it.
    void renderNow();

    const QString &text() const { return m_pending; }
    MarkdownWidgetVariant variant() const { return m_variant; }
    const QList<MarkdownBlock> &blocks() const { return m_blocks; }
    QList<QWidget *> blockWidgets() const { return m_widgets; }
    // The text a person reads, section by section, for the accessibility tree.
    QString renderedText() const;

    static constexpr int kFrameMs = FrameCoalescer::nextFrameMs;

    // The tap on a link in a section or on a URL box: an in-app path the link classifier knows
    // is pushed on the router; a document address opens in the artifact panel on an expanded
    // window; anything else goes outside through the UiHost's allow-list.
    void handleLinkTap(const QString &url);
    // True when the link was handed to the artifact panel (whatever the opening's outcome).
    bool tryOpenInArtifactPanel(const QString &url);
    // Opens the address outside the client; false when it was refused or could not open.
    static bool launchUrl(const QString &url);
    // Sees every tapped link first; when it returns true the steps of handleLinkTap are left
    // out (linkActivated is still emitted).
    void setLinkHandler(std::function<bool(const QString &url)> handler) { m_linkHandler = std::move(handler); }

Q_SIGNALS:
    // A tapped link in a section or a URL box, after handleLinkTap has acted on it.
    void linkActivated(const QString &url);
    void rendered();

private:
    QWidget *buildBlock(const MarkdownBlock &block);
    void onLinkTapped(const QString &url);
    void rebuildAll();

    MarkdownWidgetVariant m_variant;
    MarkdownStyle m_style;
    MarkdownSectionScanner m_scanner;
    QString m_pending;
    QString m_renderedText;
    bool m_hasRendered = false;
    QList<MarkdownBlock> m_blocks;
    QList<QWidget *> m_widgets;
    QVBoxLayout *m_layout;
    FrameCoalescer *m_frame;
    std::function<bool(const QString &)> m_linkHandler;
};

} // namespace solmek
