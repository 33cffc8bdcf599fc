#pragma once

#include "theme/styles/markdown_style.h"
#include "widgets/unified_markdown_widget/markdown_document.h"

#include <QTextEdit>

#include <memory>

namespace solmek {

class CodeBlockCopyButton;

// One markdown section: selectable text laid out at its full height (it never scrolls by
// itself), links that report their tap, and a copy button over every code block.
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

Q_SIGNALS:
    void linkActivated(const QString &url);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeCopyButtons();

    MarkdownStyle m_style;
    std::unique_ptr<MarkdownDocument> m_doc;
    QList<CodeBlockCopyButton *> m_copyButtons;
    mutable bool m_measuring = false;
};

} // namespace solmek
