#pragma once

#include "services/artifact_panel/editable_artifact.h"

#include <QString>

#include <memory>

namespace solmek {

class TextEditingController;

// An editable markdown (or plain text) document. The editor edits `textController` directly;
// the buffer is dirty exactly while the live text differs from the saved text, and every change
// of text notifies once (a change of selection alone notifies nobody).
class MarkdownBuffer : public EditableArtifact {
    Q_OBJECT
public:
    // Malformed UTF-8 becomes replacement characters.
    static std::unique_ptr<MarkdownBuffer> fromBytes(const QByteArray &bytes);
    ~MarkdownBuffer() override;

    QString kind() const override { return QStringLiteral("markdown"); }
    TextEditingController *textController() const { return m_textController.get(); }
    QString rawMarkdown() const;
    // UTF-8 of the live text.
    QByteArray serialize() const override;
    // After a save in place the live text becomes the baseline of the dirty flag; the controller
    // then calls markClean with the saved bytes.
    void setOriginalText(const QString &text) { m_originalText = text; }

protected:
    void disposeResources() override;

private:
    explicit MarkdownBuffer(const QByteArray &bytes);
    void onTextChanged();

    std::unique_ptr<TextEditingController> m_textController;
    QString m_originalText;
    QString m_lastText;
};

} // namespace solmek
