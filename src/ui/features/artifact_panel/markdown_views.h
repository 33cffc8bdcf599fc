#pragma once

#include "services/artifact_panel/markdown_buffer.h"
#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QScrollArea;

namespace solmek {

class UnifiedMarkdownWidget;

// The paper the markdown views sit on: a scrolling page at most 800 px wide on the canvas,
// at least as tall as the view less 48 px, so a short document still shows a whole page.
class DocumentSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 800;
    static constexpr int kOuter = 24;

    explicit DocumentSheet(QWidget *child, QWidget *parent = nullptr);

    QWidget *page() const { return m_page; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutPage();

    QScrollArea *m_scroll = nullptr;
    QWidget *m_canvas = nullptr;
    QWidget *m_page = nullptr;
};

// The rendered markdown (the digest look), read from the buffer when built.
class MarkdownView : public QWidget {
    Q_OBJECT
public:
    explicit MarkdownView(MarkdownBuffer *buffer, QWidget *parent = nullptr);

    UnifiedMarkdownWidget *markdown() const { return m_markdown; }
    DocumentSheet *sheet() const { return m_sheet; }

private:
    DocumentSheet *m_sheet = nullptr;
    UnifiedMarkdownWidget *m_markdown = nullptr;
};

// The markdown source in a monospace field bound to the buffer's text: every keystroke edits
// the buffer, which marks itself dirty.
class MarkdownEditorView : public QWidget {
    Q_OBJECT
public:
    explicit MarkdownEditorView(MarkdownBuffer *buffer, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    DocumentSheet *sheet() const { return m_sheet; }

private:
    void fitHeight();

    QPointer<MarkdownBuffer> m_buffer;
    DocumentSheet *m_sheet = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    bool m_syncing = false;
};

} // namespace solmek
