/*
 * Shows a pending strategy draft in the chat and carries the user's answer to the chat service.
 * The constructor reads the payload from the message metadata and builds one of three bodies: the
 * V2 sheet, the V1 card or an italic fallback line. Button presses arrive through callbacks and
 * run as detached coroutines, which raise the submitting flag, await the service and lower the
 * flag again. That flag sits in the shared HitlCardState, whose changed signal runs sync() to
 * switch the buttons. After an await, a coroutine may use the card only once it has checked that
 * the card still exists.
 */
#include "features/chat/proposals/strategy_draft_card_message.h"

#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/strategy_card_style.h"
#include "features/chat/proposals/strategy_draft_parts.h"
#include "features/chat/proposals/strategy_draft_ratification_card_v3.h"
#include "features/chat/proposals/strategy_draft_v2_sheet.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_text_field.h"
#include "models/chat_substrate_contract.h"
#include "models/strategy_draft_payload.h"
#include "models/strategy_draft_payload_v1.h"
#include "services/chat/chat_service.h"
#include "utils/run_detached.h"

#include <QJsonObject>

#include <memory>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("StrategyDraftCardMessage");

} // namespace

StrategyDraftCardMessage::StrategyDraftCardMessage(const Message &message, ChatService *chatService, QWidget *parent)
    : StrategyDraftCardMessage(message, chatService, nullptr, parent)
{
}

// A null state is replaced by a fresh one, so m_state can be dereferenced without a check
// everywhere below. Such a private state has no earlier edits or running answer to restore.
StrategyDraftCardMessage::StrategyDraftCardMessage(const Message &message, ChatService *chatService,
                                                   std::shared_ptr<HitlCardState> state, QWidget *parent)
    : InterruptCardFrame(QString(), QString(), chatService, parent),
      m_message(message),
      m_chat(chatService),
      m_state(state ? std::move(state) : std::make_shared<HitlCardState>())
{
    setObjectName(QStringLiteral("strategyDraftCardMessage"));
    setSurfaceVisible(false);
    setPadding(QMargins());
    const QJsonObject meta = message.metadata.value_or(QJsonObject{});
    const QJsonValue payload = meta.value(QStringLiteral("payload"));
    if (!message.metadata || !payload.isObject()) {
        renderFallback(QStringLiteral("no payload"));
        return;
    }
    // The callbacks are stored in child widgets and start detached work, so they hold a guarded
    // pointer and do nothing once the card is gone.
    QPointer<StrategyDraftCardMessage> self(this);
    const auto tweak = [self] {
        if (self)
            runDetached(self->handleRefine(), self, kTag);
    };
    // Only the V2 kind takes this branch; a missing or different kind falls through to the V1
    // parser, which ends in the fallback line if it rejects the object.
    if (fromWire<ChatPayloadKind>(meta.value(QStringLiteral("payloadKind"))) == ChatPayloadKind::strategyDraftV2) {
        // A second-version payload is never read as a first-version one.
        const std::optional<StrategyDraftPayloadV2> v2 = StrategyDraftPayloadV2::fromJson(payload.toObject());
        if (!v2) {
            renderFallback(QStringLiteral("invalid payload"));
            return;
        }
        // Seeded from the proposal once for the message; a sheet built again shows what was typed.
        std::shared_ptr<StrategyDraftV2Edits> edits =
            m_state->controller.stateOr<StrategyDraftV2Edits>([&v2] { return StrategyDraftV2Edits::seededFrom(*v2); });
        m_sheet = new StrategyDraftV2Sheet(
            *v2, m_state->submitting(),
            [self](const QString &name, const QString &narrative) {
                if (self)
                    runDetached(self->handleFinalizeV2(name, narrative), self, kTag);
            },
            tweak, std::move(edits), content());
        addContent(m_sheet);
        setAccessibleName(v2->proposedName);
        // The current flag was already handed to the sheet, so only later changes need the signal.
        // Using this as context ends the connection with the card, although the state may live
        // longer.
        connect(m_state.get(), &HitlCardState::changed, this, &StrategyDraftCardMessage::sync);
        return;
    }
    const std::optional<StrategyDraftPayloadV1> v1 = StrategyDraftPayloadV1::fromJson(payload.toObject());
    if (!v1) {
        renderFallback(QStringLiteral("invalid payload"));
        return;
    }
    m_card = new StrategyDraftRatificationCardV3(
        *v1, m_state->submitting(),
        [self] {
            if (self)
                runDetached(self->handleFinalize(), self, kTag);
        },
        tweak, content());
    addContent(m_card);
    connect(m_state.get(), &HitlCardState::changed, this, &StrategyDraftCardMessage::sync);
}

StrategyDraftCardMessage::~StrategyDraftCardMessage() = default;

bool StrategyDraftCardMessage::isSubmitting() const { return m_state->submitting(); }

QString StrategyDraftCardMessage::fallbackText(const QString &reason)
{
    // For example, "no payload" gives "(strategy draft could not be rendered — no payload)".
    return QStringLiteral("(strategy draft could not be rendered — ") + reason + QLatin1Char(')');
}

void StrategyDraftCardMessage::renderFallback(const QString &reason)
{
    // The constructor set the padding to zero because the sheet and the card bring their own
    // surface; the bare line needs some vertical room back.
    setPadding(QMargins(0, AppTheme::space8, 0, AppTheme::space8));
    const QString line = fallbackText(reason);
    QLabel *text = italicLine(line, content());
    text->setObjectName(QStringLiteral("strategyDraftFallback"));
    addContent(text);
}

void StrategyDraftCardMessage::sync()
{
    // At most one of the two pointers is set, and a card showing the fallback has neither.
    if (m_sheet)
        m_sheet->setSubmitting(m_state->submitting());
    if (m_card)
        m_card->setSubmitting(m_state->submitting());
}

// The flag lives in the state, which outlives the card: a row built again while an answer goes
// out keeps its buttons off, and the flag is cleared also when this card is gone.

QCoro::Task<void> StrategyDraftCardMessage::handleFinalize()
{
    // The flag is tested and raised before the first suspension, so a second press on the same
    // thread finds it set and returns.
    if (m_state->submitting() || !m_chat)
        co_return;
    // The coroutine keeps its own reference to the state, because the card may be destroyed during
    // the await; nothing after the await reads a member.
    const std::shared_ptr<HitlCardState> state = m_state;
    state->setSubmitting(true);
    // interruptId() gives the message's own id when the message carries no interrupt id.
    auto finalizing = m_chat->finalizeStrategyDraft(interruptId());
    co_await std::move(finalizing);
    state->setSubmitting(false);
}

// The texts are taken by value so that they live in the coroutine frame; references to the
// caller's strings could dangle after the suspension.
QCoro::Task<void> StrategyDraftCardMessage::handleFinalizeV2(QString name, QString narrative)
{
    if (m_state->submitting() || !m_chat)
        co_return;
    const std::shared_ptr<HitlCardState> state = m_state;
    state->setSubmitting(true);
    auto finalizing = m_chat->finalizeStrategyDraft(interruptId(), name, narrative);
    co_await std::move(finalizing);
    state->setSubmitting(false);
}

QCoro::Task<void> StrategyDraftCardMessage::handleRefine()
{
    if (m_state->submitting() || !m_chat)
        co_return;
    // The card can go away while the dialog is open, so this pointer must be tested before any
    // member is read again. The flag stays down until a note exists, which leaves the other button
    // usable if the user cancels.
    QPointer<StrategyDraftCardMessage> self(this);
    auto asking = promptForRefinementNote();
    const std::optional<QString> note = co_await std::move(asking);
    // A second press may have started an answer while the dialog was open.
    if (!self || !note || m_state->submitting() || !m_chat)
        co_return;
    const std::shared_ptr<HitlCardState> state = m_state;
    state->setSubmitting(true);
    auto refining = m_chat->refineStrategyDraft(interruptId(), *note);
    co_await std::move(refining);
    state->setSubmitting(false);
}

QCoro::Task<std::optional<QString>> StrategyDraftCardMessage::promptForRefinementNote()
{
    // What is typed is kept as it changes: the dialog and its field are gone once it answers.
    auto typed = std::make_shared<QString>();
    ElegantTextFieldOptions field;
    field.hint = QStringLiteral("e.g. drop the LinkedIn watch, add a daily news roll-up");
    field.minLines = 3;
    field.maxLines = 6;
    field.autofocus = true;
    field.onChanged = [typed](const QString &text) { *typed = text; };
    auto *note = new ElegantTextField(field);
    note->editor()->setAccessibleName(QStringLiteral("What should I change?"));
    ElegantConfirmOptions options;
    options.bodyWidget = note;
    options.cancelLabel = QStringLiteral("Cancel");
    auto asking = showElegantConfirm(this, QStringLiteral("What should I change?"), QStringLiteral("Send"), options);
    const std::optional<bool> answer = co_await std::move(asking);
    // Dismissing the dialog without an answer and pressing Cancel both end here, as neither equals
    // true.
    if (answer != std::optional<bool>(true))
        co_return std::nullopt;
    const QString trimmed = typed->trimmed();
    // A note of blanks counts as a cancel, so an empty refinement is not sent.
    if (trimmed.isEmpty())
        co_return std::nullopt;
    co_return trimmed;
}

} // namespace solmek
