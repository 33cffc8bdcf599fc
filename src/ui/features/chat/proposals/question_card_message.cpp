#include "features/chat/proposals/question_card_message.h"

#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "features/chat/proposals/strategy_card_style.h"
#include "features/chat/proposals/strategy_draft_parts.h"
#include "features/onboarding/api.h"
#include "models/question_card_payload.h"
#include "services/chat/chat_service.h"
#include "utils/run_detached.h"

#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek {

QuestionCardMessage::QuestionCardMessage(const Message &message, ChatService *chatService, QWidget *parent)
    : QuestionCardMessage(message, chatService, nullptr, parent)
{
}

QuestionCardMessage::QuestionCardMessage(const Message &message, ChatService *chatService,
                                         std::shared_ptr<HitlCardState> state, QWidget *parent)
    : InterruptCardFrame(QString(), QString(), chatService, parent),
      m_message(message),
      m_chat(chatService),
      m_state(state ? std::move(state) : std::make_shared<HitlCardState>())
{
    setObjectName(QStringLiteral("questionCardMessage"));
    // The kit's card stands in the approval frame; a fallback line stands alone.
    setPadding(QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16));
    const QJsonValue payload = messagePayload(message);
    if (!payload.isObject()) {
        renderFallback(QStringLiteral("no payload"));
        return;
    }
    const std::optional<QuestionCardPayloadV1> question = QuestionCardPayloadV1::fromJson(payload.toObject());
    if (!question) {
        renderFallback(QStringLiteral("invalid payload"));
        return;
    }
    QPointer<QuestionCardMessage> self(this);
    m_card = new QuestionCard(
        question->kind, question->question, question->options, question->minSelections, question->maxSelections,
        question->allowFreeText,
        [self, options = question->options](QuestionResponse response) {
            // A dimmed card answers nothing: the chat would refuse it anyway.
            if (!self || self->isDisabled())
                return;
            // The chat sends the picks in the options' order, not the order they were tapped.
            QStringList ordered;
            for (const QuestionCardOption &option : options) {
                if (response.selectedValues.contains(option.value) && !ordered.contains(option.value))
                    ordered << option.value;
            }
            response.selectedValues = ordered;
            runDetached(self->handleSubmit(response), self, QStringLiteral("QuestionCardMessage"));
        },
        false, content());
    addContent(m_card);
    // What was picked and typed before the row was built again comes back; from here on each
    // change is kept.
    std::shared_ptr<QuestionEdits> edits = m_state->controller.stateAs<QuestionEdits>();
    if (edits)
        m_card->restoreEdits(*edits);
    else
        m_state->controller.state = edits = std::make_shared<QuestionEdits>(m_card->edits());
    connect(m_card, &QuestionCard::edited, this, [this, edits] { *edits = m_card->edits(); });
    setAccessibleName(question->question);
    if (m_chat)
        connect(m_chat, &ChatService::changed, this, &QuestionCardMessage::sync);
    connect(m_state.get(), &HitlCardState::changed, this, &QuestionCardMessage::sync);
    sync();
}

QuestionCardMessage::~QuestionCardMessage() = default;

bool QuestionCardMessage::isSubmitting() const { return m_state->submitting(); }

QString QuestionCardMessage::fallbackText(const QString &reason)
{
    return QStringLiteral("(question card could not be rendered — ") + reason + QLatin1Char(')');
}

void QuestionCardMessage::renderFallback(const QString &reason)
{
    const QString line = fallbackText(reason);
    setSurfaceVisible(false);
    setPadding(QMargins(0, 0, 0, AppTheme::space12));
    QLabel *text = italicLine(line, content());
    text->setObjectName(QStringLiteral("questionCardFallback"));
    addContent(text);
}

bool QuestionCardMessage::isDisabled() const
{
    return !m_state->submitting() && m_chat && (m_chat->isSending() || m_chat->isStreaming());
}

void QuestionCardMessage::sync()
{
    if (!m_card)
        return;
    setDimmed(isDisabled());
    m_card->setBusy(m_state->submitting());
}

QCoro::Task<void> QuestionCardMessage::handleSubmit(QuestionResponse response)
{
    if (m_state->submitting() || !m_chat)
        co_return;
    const QString interruptId = m_message.interruptId.value_or(m_message.id);
    // The state outlives the card: a row built again while the answer goes out shows it busy,
    // and the flag is cleared also when this card is gone.
    const std::shared_ptr<HitlCardState> state = m_state;
    state->setSubmitting(true);
    auto sending =
        m_chat->sendQuestionResponse(interruptId, response.selectedValues, response.freeText, response.confirmed);
    co_await std::move(sending);
    state->setSubmitting(false);
}

} // namespace solmek
