/*
 * Shows one message thread and claims the app's shared floating composer for it while the page is
 * on top. A pending-actions service feeds the message data source, whose change signal drives the
 * first scroll and the error text. The composer is bound after the first show; from then on the
 * session's change signal drives both the re-claiming of a lost composer and the delayed dimming
 * of the active draft. Who holds the composer is decided by comparing the session's capabilities
 * with the ones this page declared. Work put off to the event loop checks that the page still
 * exists.
 */
#include "features/messaging/conversation_messages_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "app/root_scope.h"
#include "features/chat/api.h"
#include "features/messaging/conversation_messages_style.h"
#include "features/messaging/dm_message_bubble.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "platform/poll_clock.h"
#include "platform/router/router_navigator.h"
#include "platform/router/url_router.h"
#include "services/chat/floating_composer_session.h"
#include "services/chat/pending_actions_for_thread_service.h"
#include "state/literal_send_binding.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/string_extension.h"
#include "utils/widget_context.h"
#include "view_models/messaging_thread_conversation_data_source.h"
#include "widgets/plain_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = ConversationMessagesStyle;

// An absent optional becomes an invalid QVariant, which keeps "not given" distinct from an empty
// string.
template <typename T>
QVariant argument(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The header's round initial on the accent tint.
class HeaderAvatar : public QWidget {
public:
    HeaderAvatar(const QString &title, QWidget *parent) : QWidget(parent)
    {
        // Taken once, at construction; the avatar does not follow a later change of title.
        m_letter = StringExtension::initialOf(title);
        setFixedSize(Style::headerAvatar, Style::headerAvatar);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The style is looked up at each paint, so no colour is cached that a theme change would
        // leave stale.
        const Style style = Style::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(style.avatarFill);
        p.drawEllipse(QRectF(rect()));
        p.setPen(style.avatarText);
        p.setFont(style.avatarLetter.font());
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

// The header bar: a hairline along its bottom.
class HeaderBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Style style = Style::forWidget(this);
        QPainter p(this);
        p.fillRect(rect(), style.headerFill);
        // Drawn after the fill, which would otherwise cover it, and inside the bar: at a height of
        // 56 the line is the pixel row y = 55.
        p.fillRect(QRect(0, height() - 1, width(), 1), style.border);
    }
};

// A missing metadata key reads as an empty name or as false, so a message without "outgoing" is
// shown as incoming.
QWidget *buildBubble(const ConversationMessage &message, QWidget *parent)
{
    DmMessageBubble::Content content;
    content.text = message.text;
    content.senderName = message.metadata.value(QStringLiteral("fromName")).toString();
    content.createdAt = message.createdAt;
    content.outgoing = message.metadata.value(QStringLiteral("outgoing")).toBool();
    return new DmMessageBubble(std::move(content), parent);
}

} // namespace

// Gives the platform spelling that the pending-actions service is created with. Case does not
// matter: "Facebook" and "messenger" both become "FACEBOOK-MESSENGER". An unlisted name is only
// put in capitals, as "sms" to "SMS".
QString ConversationMessagesPage::canonicalPlatformForFilter(const QString &platform)
{
    const QString lower = platform.toLower();
    if (lower == QLatin1String("whatsapp"))
        return QStringLiteral("WHATSAPP");
    if (lower == QLatin1String("instagram"))
        return QStringLiteral("INSTAGRAM-DM");
    if (lower == QLatin1String("facebook") || lower == QLatin1String("messenger"))
        return QStringLiteral("FACEBOOK-MESSENGER");
    return platform.toUpper();
}

// Compares the exact lower-case names, and every other value gets the Messenger label.
QString ConversationMessagesPage::channelLabelFor(const QString &platform)
{
    if (platform == QLatin1String("whatsapp"))
        return QStringLiteral("WhatsApp");
    if (platform == QLatin1String("instagram"))
        return QStringLiteral("Instagram DM");
    return QStringLiteral("Messenger");
}

ConversationMessagesPage::ConversationMessagesPage(CoreServices &services, const QString &conversationId,
                                                   const QString &platform, const QString &pageId,
                                                   const std::optional<QString> &recipientId,
                                                   const std::optional<QString> &igAccountId,
                                                   const std::optional<QString> &name, QWidget *parent)
    : QWidget(parent),
      m_conversationId(conversationId),
      m_platform(platform),
      m_pageId(pageId),
      m_recipientId(recipientId),
      m_igAccountId(igAccountId),
      m_name(name),
      m_clock(&PollClock::system())
{
    setObjectName(QStringLiteral("conversationMessagesPage"));
    m_arguments = PlainPage::keepArguments(this, {{QStringLiteral("conversationId"), conversationId},
                                                  {QStringLiteral("platform"), platform},
                                                  {QStringLiteral("pageId"), pageId},
                                                  {QStringLiteral("recipientId"), argument(recipientId)},
                                                  {QStringLiteral("igAccountId"), argument(igAccountId)},
                                                  {QStringLiteral("name"), argument(name)}});

    // Created before the data source, which takes the pointer to it. Both are children of the
    // page.
    m_pendingActions = new PendingActionsForThreadService(canonicalPlatformForFilter(platform), conversationId, this);
    m_pendingActions->setFeed(&services.feeds().pendingActions);
    m_dataSource = new MessagingThreadConversationDataSource(
        {conversationId, igAccountId, pageId, m_pendingActions, platform}, this);
    // A change that comes before the composer is bound has no effect, since the slot returns while
    // the page does not hold it; bindFloatingComposer() makes up for that by syncing once itself.
    connect(m_pendingActions, &PendingActionsForThreadService::changed, this,
            &ConversationMessagesPage::syncActivePaToSession);
    connect(m_dataSource, &ConversationDataSource::changed, this, &ConversationMessagesPage::scrollToBottomOnFirstLoad);
    connect(m_dataSource, &ConversationDataSource::changed, this, &ConversationMessagesPage::updateErrorText);

    QVBoxLayout *column = PlainPage::column(this);
    buildHeader();
    column->addWidget(m_header);

    m_view = new ConversationView(m_dataSource, this);
    m_view->setAccessibleName(QStringLiteral("Messages with ") + title());
    m_view->setMessageBuilder([](const ConversationMessage &message, int, int, const std::optional<QString> &,
                                 QWidget *parent) { return buildBubble(message, parent); });
    m_view->setBottomPadding(Style::listBottomSpace);
    // Centred in the list's area.
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("threadEmptyState"));
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto *emptyText = new ElidedText(QStringLiteral("No messages in this conversation"), Style::forWidget(this).empty,
                                     &AppTheme::txtSecondary, 0, empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(1);
    m_view->setEmptyState(empty);

    auto *error = new QWidget;
    error->setObjectName(QStringLiteral("threadErrorState"));
    auto *errorColumn = new QVBoxLayout(error);
    errorColumn->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    errorColumn->setSpacing(AppTheme::space8);
    errorColumn->addStretch(1);
    m_errorText = new ElidedText(QStringLiteral("Failed to load messages"), Style::forWidget(this).empty,
                                 &AppTheme::txtSecondary, 0, error);
    m_errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorText);
    // The pointer turns null when the source is destroyed, so a late click on Retry does nothing.
    QPointer<MessagingThreadConversationDataSource> source(m_dataSource);
    auto *retry = new TextActionButton(
        QStringLiteral("Retry"),
        [source] {
            if (source)
                runDetached(source->refresh(), source, QStringLiteral("ConversationMessagesPage"));
        },
        error);
    retry->setObjectName(QStringLiteral("threadRetryButton"));
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    m_view->setErrorState(error);
    column->addWidget(m_view, 1);

    // Only the duration and curve are fixed here; scrollToBottom() sets the start and end values
    // for each run.
    m_scroll = new QVariantAnimation(this);
    m_scroll->setDuration(Style::scrollMs);
    m_scroll->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_view->verticalScrollBar()->setValue(v.toInt()); });
    applyContentWidth();
}

ConversationMessagesPage::~ConversationMessagesPage()
{
    // In order: the takeover delay, the composer, the listeners, the source, then the drafts.
    m_takeoverTimer.reset();
    m_scroll->stop();
    if (m_session) {
        // Cut before detach(), so that a change signalled by it cannot queue a re-claim or start
        // the takeover delay in a page that is being destroyed.
        disconnect(m_session, nullptr, this, nullptr);
        // Only a composer that still holds this page's declaration goes back to the chat: one
        // that another screen took stays with that screen.
        if (holdsComposer())
            m_session->detach();
    }
    disconnect(m_dataSource, nullptr, this, nullptr);
    disconnect(m_pendingActions, nullptr, this, nullptr);
    // The source was built with the pending-actions service, so it is shut down while that service
    // still works.
    m_dataSource->dispose();
    m_pendingActions->dispose();
}

QString ConversationMessagesPage::title() const { return m_name ? *m_name : QStringLiteral("Conversation"); }

void ConversationMessagesPage::buildHeader()
{
    const Style style = Style::forWidget(this);
    m_header = new HeaderBar(this);
    m_header->setObjectName(QStringLiteral("threadHeader"));
    m_header->setFixedHeight(Style::headerHeight);
    auto *line = new QHBoxLayout(m_header);
    line->setContentsMargins(AppTheme::space8, 0, AppTheme::space16, 0);
    line->setSpacing(AppTheme::space12);
    m_back = new GlyphButton(Glyph::arrowLeft, QStringLiteral("Back"), m_header);
    m_back->setObjectName(QStringLiteral("backButton"));
    connect(m_back, &QAbstractButton::clicked, this, &ConversationMessagesPage::goBack);
    line->addWidget(m_back);
    line->addWidget(new HeaderAvatar(title(), m_header));
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    m_titleText = new ElidedText(title(), style.title, &AppTheme::txtPrimary, 1, m_header);
    m_titleText->setObjectName(QStringLiteral("threadTitle"));
    m_channelText = new ElidedText(channelLabel(), style.channel, &AppTheme::txtSecondary, 1, m_header);
    m_channelText->setObjectName(QStringLiteral("threadChannel"));
    // Equal stretches above and below keep the two lines centred in the fixed-height bar.
    texts->addStretch(1);
    texts->addWidget(m_titleText);
    texts->addWidget(m_channelText);
    texts->addStretch(1);
    line->addLayout(texts, 1);
}

// Pops when a page lies below. With no router, or nothing to pop, it goes to the messaging list,
// so the button still leads somewhere.
void ConversationMessagesPage::goBack()
{
    if (UrlRouter *router = UrlRouter::of(this); router && router->canPop()) {
        router->pop();
        return;
    }
    RoleBasedNavigation::go(this, QStringLiteral("/messaging"));
}

void ConversationMessagesPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Set before the timer fires: a second show in between must not queue another bind, which
    // would connect the session's signal twice.
    if (!m_bindQueued) {
        m_bindQueued = true;
        // After the first frame, if the page is still there.
        QPointer<ConversationMessagesPage> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible())
                self->bindFloatingComposer();
        });
        return;
    }
    // Uncovered again: the composer may have gone to the page that stood above.
    m_answered.clear();
    // The answered declarations are emptied first; otherwise one that was countered before the
    // page was covered would be ignored now.
    keepComposerBound();
}

void ConversationMessagesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyContentWidth();
}

// Called by the constructor and on each resize, so the width limit comes and goes as the window
// crosses the expanded size.
void ConversationMessagesPage::applyContentWidth()
{
    if (!m_view)
        return;
    m_view->setMaxContentWidth(WidgetContext::isWindowExpanded(this) ? std::optional<int>(Style::expandedContentWidth)
                                                                     : std::nullopt);
}

// Picks the session, builds a send binding for the platform and only then claims the composer. A
// session set in m_testSession wins over the one from the root scope.
void ConversationMessagesPage::bindFloatingComposer()
{
    FloatingComposerSession *session = m_testSession.data();
    if (!session) {
        if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
            session = &scope->floatingComposer();
    }
    if (!session)
        return;
    const QString label = m_name.value_or(m_conversationId);
    QPointer<ConversationMessagesPage> self(this);
    // The callback can be kept longer than the page lives, so it checks the page before adding the
    // sent text to the thread.
    const LiteralSendBinding::SentCallback sent = [self](const QString &text) {
        if (self)
            self->appendOptimisticOutgoing(text);
    };
    std::optional<LiteralSendBinding> binding;
    // Each platform needs different ids. WhatsApp needs the conversation alone, Instagram both
    // recipient and account, every other platform the recipient. An Instagram thread with a
    // recipient but no account id gets no binding.
    if (m_platform == QLatin1String("whatsapp")) {
        binding = LiteralSendBinding::whatsappDm(m_conversationId, sent, label);
    } else if (m_platform == QLatin1String("instagram")) {
        if (m_recipientId && m_igAccountId)
            binding = LiteralSendBinding::igDm(m_conversationId, *m_igAccountId, sent, m_pageId, label, *m_recipientId);
    } else if (m_recipientId) {
        binding = LiteralSendBinding::fbDm(m_conversationId, sent, m_pageId, label, *m_recipientId);
    }
    // Without a binding the thread is read-only: the composer keeps what the shell gave it.
    if (!binding)
        return;
    // Set only once a binding exists. In a read-only thread it stays unset, which turns off the
    // re-claiming, the draft sync and the takeover, as each of them checks it.
    m_session = session;
    m_capabilities = ComposerCapabilities::make({.literalBinding = binding});
    // Declared before the sync below, which acts only while the session holds this page's
    // capabilities.
    session->declareCapabilities(m_capabilities);
    session->bindPendingActionsService(m_pendingActions);
    syncActivePaToSession();
    // Connected last, so that changes caused by the calls above do not come back as a lost
    // composer or start the takeover delay.
    connect(session, &FloatingComposerSession::changed, this, &ConversationMessagesPage::onSessionChanged);
}

// The check on m_capabilities keeps two null pointers from counting as a match before anything has
// been declared.
bool ConversationMessagesPage::holdsComposer() const
{
    return m_session && m_capabilities && m_session->capabilities() == m_capabilities;
}

// Passes on the first pending item in the service's order: with a finished item, then A and B both
// pending, A becomes active. With none pending it passes nullopt, so an earlier draft does not
// stay active.
void ConversationMessagesPage::syncActivePaToSession()
{
    // A page under another one leaves that page's draft alone.
    if (!holdsComposer())
        return;
    std::optional<QString> active;
    for (const PendingActionSnapshot &item : m_pendingActions->items()) {
        if (item.isPending()) {
            active = item.id;
            break;
        }
    }
    m_session->bindActivePa(active);
}

// Neither step touches the session from within its own signal: re-claiming is put off to the event
// loop, and the takeover state is read when its delay ends.
void ConversationMessagesPage::onSessionChanged()
{
    keepComposerBound();
    onSessionChangedForTakeover();
}

// Without a navigator, being visible is enough. With one, its current page may be a wrapper around
// this widget, hence the ancestor test; no current page counts as not on top.
bool ConversationMessagesPage::isTopPage() const
{
    if (!isVisible())
        return false;
    const RouterNavigator *navigator = RouterNavigator::of(this);
    if (!navigator)
        return true;
    const QWidget *top = navigator->currentPage();
    return top && (top == this || top->isAncestorOf(this));
}

void ConversationMessagesPage::keepComposerBound()
{
    if (!m_session || !m_capabilities)
        return;
    const ComposerCapabilities::Ptr held = m_session->capabilities();
    // Nothing to do while the composer is still held, or when a re-claim already waits: a burst of
    // changes queues a single one.
    if (held == m_capabilities || m_redeclareQueued)
        return;
    // Only the page on top answers, and each other screen's declaration once: two bound pages
    // would otherwise take the composer from each other without end.
    if (!isTopPage())
        return;
    // aiOnly() is answered each time and not recorded. Any other declaration is: when X takes the
    // composer, X is noted and the page claims it back; when the same X appears again, the page
    // gives way until its next show empties the list.
    if (held != ComposerCapabilities::aiOnly()) {
        if (m_answered.contains(held))
            return;
        m_answered.append(held);
    }
    // Put off because this can run inside the session's change signal, where declaring at once
    // would signal again from within.
    m_redeclareQueued = true;
    QPointer<ConversationMessagesPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->redeclare();
    });
}

void ConversationMessagesPage::redeclare()
{
    // Cleared before the checks, so that an early return still lets a later change queue a new
    // attempt.
    m_redeclareQueued = false;
    // The state may have moved since the timer was queued: another page may be on top, or the
    // composer may already be back.
    if (!m_session || !isTopPage() || holdsComposer())
        return;
    m_session->declareCapabilities(m_capabilities);
    // A reset of the composer also let go of the thread's drafts and the active one.
    m_session->bindPendingActionsService(m_pendingActions);
    syncActivePaToSession();
}

void ConversationMessagesPage::onSessionChangedForTakeover()
{
    if (!m_session)
        return;
    // Every change starts the delay again; only the last one of a burst applies.
    QPointer<ConversationMessagesPage> self(this);
    // With a delay of 100 ms, changes at 0, 40 and 80 ms lead to one run, at 180 ms. The clock's
    // timer repeats, so applyTakeover() drops it on its first tick.
    m_takeoverTimer = m_clock->every(takeoverDelayMs, this, [self] {
        if (self)
            self->applyTakeover();
    });
}

void ConversationMessagesPage::applyTakeover()
{
    m_takeoverTimer.reset();
    if (!m_session || !isVisible())
        return;
    // All four must hold: this page has the composer, the mode is "you", a draft is active and
    // something is typed. Text made only of spaces counts as nothing typed.
    const bool takeover = holdsComposer() && m_session->mode() == ComposerMode::you &&
                          m_session->activePaId().has_value() && !m_session->draft().trimmed().isEmpty();
    // Only a flip is passed on, so typing further letters into a draft that is already dimmed does
    // not disturb the data source.
    if (takeover == m_dimmed)
        return;
    m_dimmed = takeover;
    m_dataSource->setActivePaDimmed(takeover);
}

void ConversationMessagesPage::appendOptimisticOutgoing(const QString &text)
{
    // Added before the scroll is asked for, so that the end of the scroll takes in the new row.
    m_dataSource->appendOptimisticOutgoing(text);
    scrollToBottom();
}

void ConversationMessagesPage::scrollToBottom()
{
    // Counts requests, not finished scrolls; the queued step may still return early.
    ++m_bottomScrolls;
    // After the next frame, once the new rows are laid out.
    QPointer<ConversationMessagesPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_view->isVisible())
            return;
        // Comes before the bar is read, because the end value is taken from maximum() and must
        // include the rows just added.
        self->m_view->syncPending();
        QScrollBar *bar = self->m_view->verticalScrollBar();
        self->m_scroll->stop();
        // Starts from where the bar stands, so a second message during a scroll carries on without
        // a jump: at 300 with a new maximum of 900 it runs from 300 to 900.
        self->m_scroll->setStartValue(bar->value());
        self->m_scroll->setEndValue(bar->maximum());
        self->m_scroll->start();
    });
}

// Runs on every change of the source but scrolls once, so later reloads leave the reader's
// position alone. It waits out the first load, and an empty thread does not use up the one scroll:
// the first message to arrive still triggers it.
void ConversationMessagesPage::scrollToBottomOnFirstLoad()
{
    if (m_firstScrollDone)
        return;
    if (m_dataSource->isLoading() && !m_dataSource->hasLoaded())
        return;
    if (m_dataSource->count() == 0)
        return;
    // Set before scrolling, so a further change signal cannot ask for the first scroll again.
    m_firstScrollDone = true;
    scrollToBottom();
}

// Runs on every change of the source; when there is no message the default text returns, so an
// earlier error's words do not linger.
void ConversationMessagesPage::updateErrorText()
{
    m_errorText->setText(m_dataSource->errorMessage().value_or(QStringLiteral("Failed to load messages")));
}

} // namespace solmek
