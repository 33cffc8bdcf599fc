#include "features/onboarding_plan/embedded_setup_session_canvas.h"

#include "app/service_locator.h"
#include "features/chat/api.h"
#include "features/composer/api.h"
#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_strategize_style.h"
#include "kit/elegant_button_text_action.h"
#include "models/chat_substrate_contract.h"
#include "platform/text_editing_controller.h"
#include "services/auth/auth_service.h"
#include "services/chat/chat_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "view_models/chat_service_conversation_data_source.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingStrategizeStyle;
const QString kTag = QStringLiteral("EmbeddedSetupSessionCanvas");

QString metaText(const QJsonObject &meta, const char *key)
{
    const QJsonValue v = meta.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

} // namespace

EmbeddedSetupSessionCanvas::EmbeddedSetupSessionCanvas(QString conversationId, QString firstMessage, Actions actions,
                                                       QWidget *parent)
    : QWidget(parent),
      m_conversationId(std::move(conversationId)),
      m_firstMessage(std::move(firstMessage)),
      m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("embeddedSetupSessionCanvas"));
    m_chat = new ChatService(this);
    m_source = new ChatServiceConversationDataSource(m_chat, this);

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    auto *chatColumn = new QWidget;
    auto *column = new QVBoxLayout(chatColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    m_view = new ConversationView(m_source);
    m_view->setObjectName(QStringLiteral("strategistConversation"));
    if (const std::optional<SessionContext> &session = ServiceLocator::instance().authService().sessionContext())
        m_view->setSessionUserId(session->userId);
    m_view->setBottomPadding(AppTheme::space16);
    column->addWidget(m_view, 1);

    m_input = new TextEditingController(QString(), this);
    Composer::Params params;
    params.controller = m_input;
    params.onSend = [this](const QString &text, const std::optional<QList<Attachment>> &) { send(text); };
    params.hintText = QStringLiteral("Reply to your strategist");
    params.showAttachButton = false;
    params.showDisclaimer = false;
    params.conversationId = m_conversationId;
    params.expanded = true;
    m_composer = new Composer(std::move(params), chatColumn);
    m_composer->setObjectName(QStringLiteral("strategistComposer"));
    column->addWidget(m_composer);
    m_stack->addWidget(chatColumn);

    m_statusPanel = new QWidget;
    auto *statusColumn = new QVBoxLayout(m_statusPanel);
    statusColumn->setContentsMargins(Style::sidePad, Style::sidePad, Style::sidePad, Style::sidePad);
    statusColumn->setSpacing(AppTheme::space12);
    statusColumn->addStretch(1);
    m_status = proposal_parts::plain(QString(), Style::body(), AppTheme::txtSecondary);
    m_status->setObjectName(QStringLiteral("sessionStatusLine"));
    m_status->setAlignment(Qt::AlignCenter);
    statusColumn->addWidget(m_status);
    m_tryAgain = new TextActionButton(QStringLiteral("Try again"), [this] {
        if (m_actions.onRetry)
            m_actions.onRetry();
    });
    m_tryAgain->setObjectName(QStringLiteral("sessionTryAgain"));
    m_tryAgain->setGlyph(Glyph::refreshCw);
    statusColumn->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
    statusColumn->addStretch(1);
    m_stack->addWidget(m_statusPanel);
    m_stack->setCurrentIndex(0);

    connect(m_chat, &ChatService::changed, this, &EmbeddedSetupSessionCanvas::onChatChanged);
    QMetaObject::invokeMethod(
        this, [this] { runDetached(open(), this, kTag); }, Qt::QueuedConnection);
}

EmbeddedSetupSessionCanvas::~EmbeddedSetupSessionCanvas()
{
    // Ends the engine's stream; nobody is told anything more.
    disconnect(m_chat, nullptr, this, nullptr);
    m_chat->dispose();
}

bool EmbeddedSetupSessionCanvas::isFinalizedStrategyDraft(const Message &message)
{
    const QJsonObject meta = message.metadata.value_or(QJsonObject());
    const bool interrupt =
        message.messageType == QLatin1String("interrupt") || metaText(meta, "type") == QLatin1String("interrupt");
    if (!interrupt)
        return false;
    const std::optional<ChatPayloadKind> kind = fromWire<ChatPayloadKind>(metaText(meta, "payloadKind"));
    if (!kind || chatPayloadFamily(*kind) != ChatPayloadFamily::strategyDraft)
        return false;
    if (metaText(meta, "interruptStatus") != QLatin1String("RESOLVED"))
        return false;
    const QString finalized = QStringLiteral("finalized");
    return metaText(meta, "resolutionKind") == finalized || metaText(meta, "resolution") == finalized;
}

QCoro::Task<void> EmbeddedSetupSessionCanvas::open()
{
    QPointer<EmbeddedSetupSessionCanvas> self(this);
    auto opening = m_chat->initializeConversation(m_conversationId);
    co_await std::move(opening);
    if (!self || m_firstSent)
        co_return;
    // Only an empty conversation that opened cleanly gets the first message.
    if (!m_chat->messages().isEmpty() || m_chat->error() || m_firstMessage.trimmed().isEmpty())
        co_return;
    m_firstSent = true;
    auto sending = m_chat->sendMessage(m_firstMessage);
    co_await std::move(sending);
}

void EmbeddedSetupSessionCanvas::send(const QString &text)
{
    if (text.trimmed().isEmpty() || m_chat->isSending() || m_chat->isStreaming())
        return;
    m_input->setText(QString());
    runDetached(m_chat->sendMessage(text), this, kTag);
}

void EmbeddedSetupSessionCanvas::showStatus(const QString &text, bool retry)
{
    m_status->setText(text);
    m_status->setAccessibleName(text);
    m_tryAgain->setVisible(retry);
    m_stack->setCurrentWidget(m_statusPanel);
}

void EmbeddedSetupSessionCanvas::onChatChanged()
{
    if (!m_committed) {
        for (const Message &message : m_chat->messages()) {
            if (!isFinalizedStrategyDraft(message))
                continue;
            m_committed = true;
            // After the frame: the page replaces this canvas in answer.
            QTimer::singleShot(0, this, [this] {
                if (m_actions.onStrategyCommitted)
                    m_actions.onStrategyCommitted();
            });
            break;
        }
    }
    const std::optional<QString> &error = m_chat->error();
    if (error && *error == notFoundError) {
        showStatus(refreshingText, false);
        if (!m_lost) {
            m_lost = true;
            QTimer::singleShot(0, this, [this] {
                if (m_actions.onSessionLost)
                    m_actions.onSessionLost();
            });
        }
        return;
    }
    // A failed turn stays a line in the list; only a history that did not load takes its place.
    if (error && m_chat->errorSource() == ChatService::ErrorSource::load) {
        showStatus(failedText, true);
        return;
    }
    m_stack->setCurrentIndex(0);
}

} // namespace solmek
