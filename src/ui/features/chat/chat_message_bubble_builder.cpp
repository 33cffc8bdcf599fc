/*
 * Turns one chat message into the widget that shows it. rowKindFor() first sorts the message into
 * a kind, from its metadata, message type and role. buildMessageBubble() then gives progress
 * messages an empty row, lets buildCard() make the interrupt cards, and builds a ChatMessageRow
 * for what remains, or an empty row if there is nothing to show. The header and spacing depend on
 * the message's place in the conversation, so the index passed in must match the host
 * configuration's message list.
 */
#include "features/chat/chat_message_bubble_builder.h"

#include "features/chat/chat_message_row.h"
#include "features/chat/conversation_row_style.h"
#include "features/chat/multi_item_hitl_card.h"
#include "features/chat/proposals/chat_interrupt_card.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/question_card_message.h"
#include "features/chat/proposals/strategy_draft_card_message.h"
#include "features/chat/resolved_interrupt_bar.h"
#include "kit/elided_text.h"
#include "models/chat_substrate_contract.h"
#include "services/chat/chat_service.h"
#include "utils/content_extraction.h"
#include "utils/run_detached.h"

#include <QJsonArray>
#include <QLocale>
#include <QVBoxLayout>

#include <cstdlib>

namespace solmek {

namespace {

// Five minutes: the longest gap between two messages of one sender that still share a header.
constexpr qint64 kHeaderBurstSecs = 300;

const QStringList kCardKeys{QStringLiteral("mandateId"),      QStringLiteral("matchedMandateIds"),
                            QStringLiteral("relevanceScore"), QStringLiteral("smartBrevitySummary"),
                            QStringLiteral("tweet"),          QStringLiteral("newsItem"),
                            QStringLiteral("video")};

// Gives an empty object when there is no metadata, so callers can look up keys without a check of
// their own.
QJsonObject metadataOf(const Message &m) { return m.metadata.value_or(QJsonObject{}); }

// A row of zero size: progress messages and empty answers take no space.
QWidget *emptyRow(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("emptyMessageRow"));
    w->setFixedHeight(0);
    return w;
}

QWidget *errorRow(const QString &text, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("messageErrorRow"));
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->addWidget(new ElidedText(text, ConversationRowStyle::forWidget(w).rowError, &AppTheme::txtSecondary, 0, w));
    return w;
}

} // namespace

ChatMessageBubbleBuilder::ChatMessageBubbleBuilder(ChatBubbleHostConfig hostConfig, ChatService *chatService)
    : m_hostConfig(std::move(hostConfig)), m_chat(chatService)
{
}

// The order of the tests matters. A settled interrupt must be caught before the messageType test,
// or it would show its card again, still asking for an answer.
ChatMessageBubbleBuilder::RowKind ChatMessageBubbleBuilder::rowKindFor(const Message &m)
{
    const QJsonObject meta = metadataOf(m);
    const QJsonValue status = meta.value(QStringLiteral("interruptStatus"));
    // A missing or null status leaves the interrupt open, as does "PENDING". Another value, for
    // example "APPROVED", makes it the resolved bar.
    if (meta.value(QStringLiteral("type")).toString() == u"interrupt" && !status.isUndefined() && !status.isNull() &&
        status.toString() != u"PENDING")
        return RowKind::resolvedBar;
    if (m.messageType == u"interrupt") {
        const std::optional<ChatPayloadKind> kind =
            fromWire<ChatPayloadKind>(meta.value(QStringLiteral("payloadKind")));
        // Without a recognised payload kind the message takes one of the two older cards,
        // depending on whether it carries several items.
        if (!kind)
            return m.isMultiItemInterrupt() ? RowKind::multiItemCard : RowKind::legacyInterruptCard;
        if (*kind == ChatPayloadKind::questionCardV1)
            return RowKind::questionCard;
        if (*kind == ChatPayloadKind::strategyDraftV1 || *kind == ChatPayloadKind::strategyDraftV2)
            return RowKind::strategyDraftCard;
        return RowKind::hitlCard;
    }
    if (m.isProgress())
        return RowKind::progress;
    // A message with the user role that carries card metadata is not the user's own text, so it
    // falls through to the assistant row.
    if (m.role() == u"user" && !isCardMessage(m))
        return RowKind::userRow;
    return RowKind::assistantRow;
}

bool ChatMessageBubbleBuilder::isCardMessage(const Message &m)
{
    const QJsonObject meta = metadataOf(m);
    for (const QString &key : kCardKeys) {
        // Only the key's presence counts; a key with a null value still makes this a card message.
        if (meta.contains(key))
            return true;
    }
    return false;
}

QJsonObject ChatMessageBubbleBuilder::mergedCardMetadata(const Message &m)
{
    const ExtractedContentData data = extractContentFromText(m.content);
    QJsonObject merged;
    if (data.sourceName)
        merged.insert(QStringLiteral("sourceName"), *data.sourceName);
    if (data.sourceUrl)
        merged.insert(QStringLiteral("sourceUrl"), *data.sourceUrl);
    if (data.relevanceReason)
        merged.insert(QStringLiteral("relevanceReason"), *data.relevanceReason);
    // The message's own metadata wins on a shared key.
    const QJsonObject meta = metadataOf(m);
    // Runs after the values found in the text, because insert() replaces an existing key. If the
    // text yields one sourceName and the metadata has another, the metadata's remains.
    for (auto it = meta.begin(); it != meta.end(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

bool ChatMessageBubbleBuilder::hasCardData(const Message &m)
{
    // For a caller with no scan of its own; the overload takes one from outside so that it can be
    // used across calls.
    CardLabelScan scan;
    return hasCardData(m, scan);
}

bool ChatMessageBubbleBuilder::hasCardData(const Message &m, CardLabelScan &scan)
{
    // A source or a reason in the text, else the message's own metadata.
    if (scan.contains(m.content))
        return true;
    const QJsonObject meta = metadataOf(m);
    const QJsonValue summary = meta.value(QStringLiteral("smartBrevitySummary"));
    const QJsonValue matched = meta.value(QStringLiteral("matchedMandateIds"));
    // The summary must hold more than blanks and the matched ids at least one entry, while for the
    // other keys being present is enough.
    return meta.contains(QStringLiteral("sourceName")) || meta.contains(QStringLiteral("relevanceScore")) ||
           (summary.isString() && !summary.toString().trimmed().isEmpty()) ||
           (matched.isArray() && !matched.toArray().isEmpty()) || meta.contains(QStringLiteral("mandateId")) ||
           meta.contains(QStringLiteral("mandateDescription"));
}

QMargins ChatMessageBubbleBuilder::rowSpacing(bool isUser, int index, int total)
{
    // The first row's top and the last row's bottom have fixed values that override the user or
    // assistant spacing. A user row at index 1 of 3 gets space24 above and below; as the only row
    // (index 0, total 1) it gets space8 above and space20 below. The wide left margin keeps user
    // rows off the left edge.
    const int top = index == 0 ? AppTheme::space8 : (isUser ? AppTheme::space24 : 0);
    const int bottom = index == total - 1 ? AppTheme::space20 : (isUser ? AppTheme::space24 : AppTheme::space16);
    return isUser ? QMargins(AppTheme::space24 * 2, top, AppTheme::space16, bottom) : QMargins(0, top, 0, bottom);
}

bool ChatMessageBubbleBuilder::shouldShowUserMessageHeader(const Message &m, int index) const
{
    // The first message has no predecessor to share a header with, and an index past the list is
    // treated the same way instead of being read out of range.
    if (index <= 0 || index - 1 >= m_hostConfig.messages.size())
        return true;
    const Message &before = m_hostConfig.messages.at(index - 1);
    if (before.role() != u"user" || before.sentBy != m.sentBy)
        return true;
    // Compared with the message just before, not with the start of the burst, so messages four
    // minutes apart can go on under one header. A gap of exactly 300 seconds shows no header and
    // 301 does. The absolute value covers timestamps that are out of order.
    return std::llabs(before.createdAt.secsTo(m.createdAt)) > kHeaderBurstSecs;
}

QString ChatMessageBubbleBuilder::userMessageHeaderText(const Message &m) const
{
    // The English locale is fixed, so the time reads like "3:07 PM" whatever the system language.
    const QString time =
        QLocale(QLocale::English).toString(m.createdAt.toLocalTime().time(), QStringLiteral("h:mm AP"));
    // If either id is unknown the sender counts as someone else. The name still appears only when
    // it is not blank.
    const bool byOther = !m.sentBy || !m_hostConfig.sessionUserId || *m.sentBy != *m_hostConfig.sessionUserId;
    const QString name = m.senderName.value_or(QString()).trimmed();
    if (byOther && !name.isEmpty())
        return name + QStringLiteral(" · ") + time;
    return time;
}

QWidget *ChatMessageBubbleBuilder::buildCard(const Message &m, RowKind kind, QWidget *parent) const
{
    // Messages without an interrupt id of their own answer under the message id.
    const QString interruptId = m.interruptId.value_or(m.id);
    // The callback lives on in the card and may run after the service is gone. The QPointer is
    // null by then, and the answer is dropped instead of reaching a dead object.
    QPointer<ChatService> chat = m_chat;
    const auto respond = [chat](const QString &id, const QString &command) {
        if (chat)
            runDetached(chat->sendInterruptResponse(id, command), chat, QStringLiteral("ChatMessageBubbleBuilder"));
    };
    // What the person gave an interrupt card, kept by message id past its widget.
    const auto state = [this, &m]() -> std::shared_ptr<HitlCardState> {
        // Null when the host keeps no card states. The lambda holds the message by reference,
        // which is sound because it is called only within this method and is not handed to the
        // cards.
        return m_hostConfig.cardStates ? m_hostConfig.cardStates->stateFor(m.id) : nullptr;
    };
    switch (kind) {
    case RowKind::resolvedBar:
        return new ResolvedInterruptBar(m, metadataOf(m).value(QStringLiteral("interruptStatus")).toString(), parent);
    case RowKind::multiItemCard:
        return new MultiItemHitlCard(interruptId, m.multiItemHitlItems(), m.multiItemHeader().value_or(m.content),
                                     m.multiItemMandateContext(), respond, state(), parent);
    case RowKind::legacyInterruptCard: return new ChatInterruptCard(m.content, interruptId, respond, m_chat, parent);
    case RowKind::questionCard: return new QuestionCardMessage(m, m_chat, state(), parent);
    case RowKind::strategyDraftCard: return new StrategyDraftCardMessage(m, m_chat, state(), parent);
    case RowKind::hitlCard: {
        // The kinds the registry has reach their bodies there; the others show the unhandled line.
        const ChatPayloadKind payloadKind =
            fromWire<ChatPayloadKind>(metadataOf(m).value(QStringLiteral("payloadKind"))).value_or(ChatPayloadKind{});
        return new HITLInterruptCard(m, payloadKind, m_chat, state(), parent);
    }
    // User, assistant and progress rows have no card; null tells buildMessageBubble() to go on
    // with an ordinary row.
    default: return nullptr;
    }
}

QWidget *ChatMessageBubbleBuilder::buildMessageBubble(const Message &m, int index, int total,
                                                      const std::optional<QString> &statusMessage,
                                                      QWidget *parent) const
{
    const RowKind kind = rowKindFor(m);
    if (kind == RowKind::progress)
        return emptyRow(parent);
    const bool isUser = kind == RowKind::userRow;
    // A std::exception thrown while a message is being built turns into an error row in its place,
    // so the rest of the conversation can still be shown.
    try {
        if (QWidget *card = buildCard(m, kind, parent))
            return card;
        // The status line belongs to the assistant, so a user row neither shows it nor counts it
        // as content.
        const std::optional<QString> status = isUser ? std::nullopt : statusMessage;
        // One kind of content is enough for a row. An assistant message with no text yet but a
        // status line gets its row, while one with nothing at all collapses to zero height.
        // Attachments count only for user rows, and card data only for the others.
        const bool shows = !m.content.isEmpty() || (m.reasoning && !m.reasoning->isEmpty()) ||
                           !m.reasoningSteps().isEmpty() || (status && !status->isEmpty()) ||
                           !m.artifacts().isEmpty() || (!isUser && hasCardData(m)) ||
                           (isUser && m.attachments && !m.attachments->isEmpty());
        if (!shows)
            return emptyRow(parent);
        ChatMessageRow::Header header;
        if (isUser && shouldShowUserMessageHeader(m, index)) {
            header.shown = true;
            header.text = userMessageHeaderText(m);
        }
        return new ChatMessageRow(m, isUser, header, status, m_hostConfig.conversationId,
                                  rowSpacing(isUser, index, total), parent);
    } catch (const std::exception &e) {
        // The user gets the message text back, so what was written stays readable; for other rows
        // the exception's own text is shown.
        if (isUser)
            return errorRow(QStringLiteral("Error rendering message: ") + m.content, parent);
        return errorRow(QStringLiteral("Error: ") + QString::fromUtf8(e.what()), parent);
    }
}

} // namespace solmek
