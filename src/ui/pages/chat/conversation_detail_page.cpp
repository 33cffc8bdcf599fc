/*
 * Builds a chat page around one ChatService and keeps the conversation view, the status and error
 * lines and the shell's composer session in step with it. The constructor lays out the widgets,
 * connects the service's changed signal and then starts the chat, which may end in sending the
 * opening query after a short delay. Changed signals pass through scheduleRefresh into one
 * deferred refresh. Show and hide events attach and detach the session; it is shared and may hold
 * another page's service, so detachSession and refresh first check that it still holds this one.
 */
#include "pages/chat/conversation_detail_page.h"

#include "pages/common/plain_page.h"
#include "platform/router/url_router.h"
#include "services/chat_service.h"
#include "state/floating_composer_session.h"
#include "state/root_scope.h"
#include "theme/app_theme.h"
#include "theme/ui/elegant/elegant_button_text_action.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/chat_service_conversation_data_source.h"
#include "widgets/chat/chat_message_row.h"
#include "widgets/conversation/conversation_view.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// An empty optional becomes an invalid QVariant, while an empty string stays a valid value, so
// absent and blank remain distinct.
template <typename T>
QVariant argument(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

ConversationDetailPage::ConversationDetailPage(const std::optional<QString> &conversationId,
                                               const std::optional<QString> &from, const std::optional<QString> &query,
                                               const std::optional<QString> &draft,
                                               const QList<Attachment> &attachments,
                                               const std::optional<ScreenSnapshot> &screenSnapshot, QWidget *parent)
    : QWidget(parent),
      m_conversationId(conversationId),
      m_query(query),
      m_attachments(attachments),
      m_screenSnapshot(screenSnapshot)
{
    setObjectName(QStringLiteral("conversationDetailPage"));
    const QVariantMap arguments{{QStringLiteral("conversationId"), argument(conversationId)},
                                {QStringLiteral("from"), argument(from)},
                                {QStringLiteral("query"), argument(query)},
                                {QStringLiteral("draft"), argument(draft)},
                                {QStringLiteral("attachments"), QVariant::fromValue(attachments)},
                                {QStringLiteral("screenSnapshot"), argument(screenSnapshot)}};
    m_arguments = PlainPage::keepArguments(this, arguments);

    QVBoxLayout *layout = PlainPage::column(this);
    m_back = PlainPage::backButton(this);
    // The title is chosen once, from the id the page was opened with; a new chat keeps "New Chat"
    // even after the service reports an id, since nothing here sets the label again.
    PlainPage::addTopBar(this, conversationId ? QStringLiteral("Chat") : QStringLiteral("New Chat"),
                         QStringLiteral("appBarTitle"), m_back);

    m_chat = new ChatService(this);
    m_source = new ChatServiceConversationDataSource(m_chat, this);
    m_view = new ConversationView(m_source, this);
    // Stretch 1 gives the view the spare height; the lines below take what they need and, while
    // hidden, nothing.
    layout->addWidget(m_view, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("conversationStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setContentsMargins(AppTheme::space24, 0, AppTheme::space24, AppTheme::space8);
    m_status->setFont(AppTheme::labelSmall().applyTo(m_status->font()));
    m_status->setForegroundRole(QPalette::PlaceholderText);
    m_status->hide();
    layout->addWidget(m_status);

    m_errorRow = new QWidget(this);
    m_errorRow->setObjectName(QStringLiteral("conversationError"));
    auto *errorLine = new QHBoxLayout(m_errorRow);
    errorLine->setContentsMargins(AppTheme::space24, 0, AppTheme::space24, AppTheme::space8);
    m_errorText = new QLabel(m_errorRow);
    m_errorText->setObjectName(QStringLiteral("conversationErrorText"));
    // Plain text, so markup inside an error message is shown literally and not interpreted by the
    // label.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    errorLine->addWidget(m_errorText, 1);
    m_retry = new TextActionButton(
        QStringLiteral("Retry"),
        [this] {
            if (m_chat)
                runDetached(m_chat->retry(), m_chat, QStringLiteral("ConversationDetailPage"));
        },
        m_errorRow);
    m_retry->setObjectName(QStringLiteral("retryButton"));
    errorLine->addWidget(m_retry);
    m_errorRow->hide();
    layout->addWidget(m_errorRow);

    // Connected before initializeChat, so a change told while the chat starts already leads to a
    // refresh.
    connect(m_chat, &ChatService::changed, this, &ConversationDetailPage::scheduleRefresh);
    initializeChat();
}

ConversationDetailPage::~ConversationDetailPage()
{
    // The session is let go before the service is disposed. The service is a child of the page, so
    // it still exists here and is deleted later by the base destructor.
    detachSession();
    m_chat->dispose();
}

// Without an id the chat starts at once; with one it has to load first, and only a conversation
// that loads empty gets the opening query. A blank query such as "  " trims to nothing and is not
// scheduled.
void ConversationDetailPage::initializeChat()
{
    const QPointer<ConversationDetailPage> self(this);
    if (!m_conversationId) {
        m_chat->initializeNewChat();
        if (m_screenSnapshot)
            m_chat->seedScreenSnapshot(*m_screenSnapshot);
        // The page is the timer's context object, so the call is dropped if the page is destroyed
        // within the delay.
        if (m_query && !m_query->trimmed().isEmpty())
            QTimer::singleShot(initialQueryDelayMs, this, [this] { sendInitialQuery(true); });
        return;
    }
    // The lambda captures nothing and takes its data as by-value parameters: these are kept in the
    // coroutine frame, while captures would live in the closure, a local that is gone once this
    // function returns. The page comes as a QPointer because it can be deleted while the load is
    // awaited; the check after the await then ends the coroutine.
    auto opening = [](QPointer<ConversationDetailPage> page, QString id) -> QCoro::Task<void> {
        auto loading = page->m_chat->initializeConversation(id);
        co_await std::move(loading);
        // A conversation that already has messages never gets the query sent again.
        if (!page || !page->m_query || page->m_query->trimmed().isEmpty() || !page->m_chat->messages().isEmpty())
            co_return;
        QTimer::singleShot(initialQueryDelayMs, page, [raw = page.data()] { raw->sendInitialQuery(false); });
    };
    runDetached(opening(self, *m_conversationId), this, QStringLiteral("ConversationDetailPage"));
}

// Moving the query out of m_query makes this work once: a second call finds nullopt and returns.
// The text goes out untrimmed, as trimming serves only the blank test. A conversation opened by id
// passes false and sends no snapshot, even if the page was given one.
void ConversationDetailPage::sendInitialQuery(bool withSnapshot)
{
    if (!m_query)
        return;
    const QString query = *std::exchange(m_query, std::nullopt);
    const std::optional<ScreenSnapshot> snapshot = withSnapshot ? m_screenSnapshot : std::nullopt;
    qDebug().noquote() << QStringLiteral("[SnapshotDebug] ChatWidget: auto-firing initialQuery with screenSnapshot=") +
                              (snapshot ? snapshot->source + QLatin1Char('/') +
                                              QString::number(snapshot->modules.size()) + QStringLiteral(" modules")
                                        : QStringLiteral("NULL"));
    runDetached(m_chat->sendMessage(query, m_attachments, snapshot), m_chat, QStringLiteral("ConversationDetailPage"));
}

void ConversationDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const UrlRouter *router = UrlRouter::of(this);
    // Asked again on each show, since the router's stack may have changed meanwhile; without a
    // router the button stays hidden.
    m_back->setVisible(router && router->canPop());
    attachSession();
}

void ConversationDetailPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window keeps its page in front.
    if (!event->spontaneous())
        detachSession();
}

// The session is looked up on first need and then kept. If no root scope is found nothing is
// attached, and the next show tries again. Attaching is repeated on each show because a hide may
// have detached the service or another page may have put its own in place.
void ConversationDetailPage::attachSession()
{
    if (!m_session) {
        RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
        if (!scope)
            return;
        m_session = &scope->floatingComposer();
    }
    m_session->attach(m_chat, m_chat->conversationId());
}

// If page B is shown and attaches its service before page A gets its hide event, A finds a service
// other than its own and leaves B's attached.
void ConversationDetailPage::detachSession()
{
    if (m_session && m_session->chatService() == m_chat)
        m_session->detach();
}

void ConversationDetailPage::scheduleRefresh()
{
    // A streamed answer tells many times per event loop pass; the page redraws once.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, &ConversationDetailPage::refresh);
}

void ConversationDetailPage::refresh()
{
    // Cleared before the work, so a change told during this refresh schedules another one and is
    // not lost.
    m_refreshPending = false;
    // The server named the new conversation: the composer follows it.
    if (m_session && m_session->chatService() == m_chat && m_session->conversationId() != m_chat->conversationId())
        m_session->attach(m_chat, m_chat->conversationId());

    QString status;
    if (m_chat->isLoading())
        status = QStringLiteral("Loading...");
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());

    const std::optional<QString> &error = m_chat->error();
    m_errorText->setText(error.value_or(QString()));
    m_errorRow->setVisible(error.has_value());
}

// The cast drops built rows that are not a ChatMessageRow, so the list can be shorter than
// builtRows and a position in it is not a message index.
QList<ChatMessageRow *> ConversationDetailPage::messageRows() const
{
    QList<ChatMessageRow *> rows;
    for (const int index : m_view->builtRows()) {
        if (auto *row = qobject_cast<ChatMessageRow *>(m_view->rowWidget(index)))
            rows.append(row);
    }
    return rows;
}

} // namespace solmek
