#pragma once

#include "models/message.h"

#include <QJsonObject>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

class CardLabelScan;
class ChatService;
class HitlCardStates;

// What a builder needs of its host, fixed for one build.
struct ChatBubbleHostConfig {
    // The conversation's messages, indexed like the rows; read only for the row before one.
    QList<Message> messages;
    std::optional<QString> conversationId;
    std::optional<QString> sessionUserId;
    // Where an interrupt card (approval, multi-item, question, strategy draft) finds what it
    // kept before its row was built again; each card keeps its own when none is given.
    HitlCardStates *cardStates = nullptr;
};

// Turns one message of a chat into its row: the resolved bar of an answered interrupt, the
// live card of an open one, nothing for a progress message, or a message row. Holds no state.
class ChatMessageBubbleBuilder {
public:
    enum class RowKind {
        resolvedBar,
        multiItemCard,
        legacyInterruptCard,
        questionCard,
        strategyDraftCard,
        hitlCard,
        progress,
        userRow,
        assistantRow,
    };

    explicit ChatMessageBubbleBuilder(ChatBubbleHostConfig hostConfig, ChatService *chatService = nullptr);

    const ChatBubbleHostConfig &hostConfig() const { return m_hostConfig; }

    // The view of row `index` of `total`; the status line only for the turn's own row.
    QWidget *buildMessageBubble(const Message &message, int index, int total,
                                const std::optional<QString> &statusMessage, QWidget *parent = nullptr) const;

    // The first rule that matches wins.
    static RowKind rowKindFor(const Message &message);
    static bool isCardMessage(const Message &message);
    static QJsonObject mergedCardMetadata(const Message &message);
    static bool hasCardData(const Message &message);
    // The same, reading only what the text gained since the scan's last call.
    static bool hasCardData(const Message &message, CardLabelScan &scan);
    // Space around a message row: top, bottom and, for a user row, the sides.
    static QMargins rowSpacing(bool isUser, int index, int total);

    bool shouldShowUserMessageHeader(const Message &message, int index) const;
    // "3:07 PM", or "Dana · 3:07 PM" when someone else sent it.
    QString userMessageHeaderText(const Message &message) const;

private:
    QWidget *buildCard(const Message &message, RowKind kind, QWidget *parent) const;

    ChatBubbleHostConfig m_hostConfig;
    QPointer<ChatService> m_chat;
};

} // namespace solmek
