/*
 * Holds markdown in an editing controller and derives the dirty state by comparing the live text
 * with the original. Controller changes arrive in onTextChanged, which ignores those that leave
 * the text as it was.
 */
#include "services/artifact_panel/markdown_buffer.h"

#include "platform/text_editing_controller.h"

namespace solmek {

MarkdownBuffer::MarkdownBuffer(const QByteArray &bytes)
    : EditableArtifact(bytes), m_originalText(bytes.isEmpty() ? QString() : QString::fromUtf8(bytes))
{
    m_textController = std::make_unique<TextEditingController>(m_originalText);
    connect(m_textController.get(), &TextEditingController::changed, this, &MarkdownBuffer::onTextChanged);
}

MarkdownBuffer::~MarkdownBuffer() = default;

std::unique_ptr<MarkdownBuffer> MarkdownBuffer::fromBytes(const QByteArray &bytes)
{
    return std::unique_ptr<MarkdownBuffer>(new MarkdownBuffer(bytes));
}

QString MarkdownBuffer::rawMarkdown() const { return m_textController ? m_textController->text() : QString(); }

QByteArray MarkdownBuffer::serialize() const { return rawMarkdown().toUtf8(); }

void MarkdownBuffer::onTextChanged()
{
    const QString live = m_textController->text();
    if (live == m_lastText)
        return;
    m_lastText = live;
    const bool changedFromSaved = live != m_originalText;
    // Typing a letter and deleting it goes dirty, then clean again. markDirty and markClean notify
    // by themselves, so only the last branch does so directly.
    if (changedFromSaved && !isDirty())
        markDirty();
    else if (!changedFromSaved && isDirty())
        markClean();
    else
        notifyListeners();
}

void MarkdownBuffer::disposeResources()
{
    // Disconnected first, because onTextChanged reads the controller without a null check.
    // Afterwards rawMarkdown() and serialize() give empty results.
    if (m_textController)
        disconnect(m_textController.get(), nullptr, this, nullptr);
    m_textController.reset();
}

} // namespace solmek
