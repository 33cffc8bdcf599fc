#pragma once

#include "models/message.h"
#include "utils/content_extraction.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class ArtifactCardStack;
class ContentMessageCard;
class CopyMessageButton;
class ElidedText;
class MessageAttachments;
class ReasoningBox;
class UnifiedMarkdownWidget;

// A message row of a chat: the user's bubble on the trailing side with its header, or the
// assistant's column (reasoning box, markdown or content card, artifact cards, copy button).
// A streamed token updates the row in place when its parts stay the same.
class ChatMessageRow : public QWidget {
    Q_OBJECT
public:
    struct Header {
        bool shown = false;
        QString text;
    };

    ChatMessageRow(const Message &message, bool isUser, Header header, std::optional<QString> statusMessage,
                   std::optional<QString> conversationId, QMargins spacing, QWidget *parent = nullptr);

    bool isUser() const { return m_isUser; }
    const QString &messageId() const { return m_messageId; }
    // The text a person reads of the row (the assistant body's accessible name).
    QString readableText() const;

    // Takes the new message in place; false when its parts changed and the row is to be rebuilt.
    bool updateMessage(const Message &message, const std::optional<QString> &statusMessage);

    // Open sections the user chose, keyed by part; restored on a rebuilt row.
    QVariantMap expansionState() const;
    void setExpansionState(const QVariantMap &state);

    ReasoningBox *reasoningBox() const { return m_reasoning; }
    UnifiedMarkdownWidget *markdown() const { return m_markdown; }
    ContentMessageCard *contentCard() const { return m_card; }
    ArtifactCardStack *artifactStack() const { return m_artifacts; }
    CopyMessageButton *copyButton() const { return m_copy; }
    MessageAttachments *attachments() const { return m_attachmentBlock; }
    QLabel *userText() const { return m_userText; }
    ElidedText *headerLabel() const { return m_header; }

    // What decides the row's parts; equal shapes can update in place.
    // A scan carried from call to call reads only what a streamed text gained.
    static QString shapeOf(const Message &message, bool isUser, const std::optional<QString> &statusMessage,
                           CardLabelScan *scan = nullptr);

Q_SIGNALS:
    void expansionChanged();

private:
    void buildUser(const Message &message, const Header &header, const std::optional<QString> &conversationId);
    void buildAssistant(const Message &message, const std::optional<QString> &statusMessage);
    void updateAccessibleText();

    bool m_isUser = false;
    QString m_messageId;
    QString m_shape;
    QString m_content;
    CardLabelScan m_cardScan;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    ReasoningBox *m_reasoning = nullptr;
    UnifiedMarkdownWidget *m_markdown = nullptr;
    ContentMessageCard *m_card = nullptr;
    ArtifactCardStack *m_artifacts = nullptr;
    CopyMessageButton *m_copy = nullptr;
    MessageAttachments *m_attachmentBlock = nullptr;
    QLabel *m_userText = nullptr;
    ElidedText *m_header = nullptr;
};

} // namespace solmek
