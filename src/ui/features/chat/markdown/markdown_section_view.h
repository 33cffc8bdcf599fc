#pragma once

#include "features/chat/markdown/markdown_document.h"
#include "features/chat/markdown_style.h"

#include <QHash>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

namespace solmek {

class CodeBlockCopyButton;

// One link in a section's text: its characters [start, end) in the document.
struct MarkdownTextLink {
    int start = 0;
    int end = 0;
    QString text;
    QString href;
    bool operator==(const MarkdownTextLink &) const = default;
};

// One markdown section: selectable text laid out at its full height (it never scrolls by
// itself), links that report their tap, and a copy button over every code block.
//
// The text is laid out at one width, the view's own; a height asked for at another width is
// measured apart. A long text is laid out lazily: what is painted at once, the rest in steps
// as the event loop runs (each step at most layoutStepMs long), its height estimated from the
// part laid out until then.
class MarkdownSectionView : public QTextEdit {
    Q_OBJECT
public:
    MarkdownSectionView(const MarkdownStyle &style, QWidget *parent = nullptr);
    ~MarkdownSectionView() override;

    // Renders at once; when the text extends the previous one only its last chunk is redone.
    void setMarkdown(const QString &text);
    const QString &markdown() const { return m_doc->text(); }
    const MarkdownDocument &renderedDocument() const { return *m_doc; }
    QList<CodeBlockCopyButton *> copyButtons() const { return m_copyButtons; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The links in text order.
    const QList<MarkdownTextLink> &links() const;
    // The link the keyboard is on (its text selected), or -1.
    int focusedLink() const;
    // Takes the focus and selects the link; false when there is no such link.
    bool focusLink(int index);
    // Reports the link's tap as a click on it would.
    void activateLink(int index);
    // Where the link's text is drawn, in the viewport's coordinates (its lines' union).
    QRect linkRect(int index) const;

    // Texts longer than this (in characters) are laid out lazily.
    static constexpr int lazyLayoutChars = 16 * 1024;
    // How long one step of that layout may take (half a frame: input still gets its turn).
    static constexpr int layoutStepMs = 8;
    // True once the whole text is laid out at the view's width.
    bool isLaidOut() const;

Q_SIGNALS:
    void linkActivated(const QString &url);
    // The links differ from the last ones looked at (only checked while something listens).
    void linksChanged();
    void linkFocused(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeCopyButtons();
    bool laysOutLazily() const;
    void layOutAt(int width) const;
    // The height at the width the text is laid out at: exact, or for a long text still being
    // laid out an estimate from the part done.
    int textHeight() const;
    int measureApart(int width) const;
    QRectF codeFrameRect(int index) const;
    // Qt's own lazy layout doubles its step each time (to 200,000 characters): a long text is
    // laid out here instead, a time-boxed step per turn of the event loop.
    void scheduleLayoutStep() const;
    void layOutStep();

    MarkdownStyle m_style;
    std::unique_ptr<MarkdownDocument> m_doc;
    QList<CodeBlockCopyButton *> m_copyButtons;
    mutable bool m_measuring = false;
    // Heights at other widths than the text's own, for the text as it stands.
    mutable QHash<int, int> m_heightAt;
    mutable QList<MarkdownTextLink> m_links;
    mutable bool m_linksStale = true;
    mutable bool m_stepping = false;
    mutable bool m_stepQueued = false;
    mutable QTextBlock m_nextStepBlock;
};

} // namespace solmek
