/*
 * Runs a strategist chat inside a painted card and tells the host of a committed strategy or a
 * lost session. The constructor builds the view and composer over one ChatService, connects its
 * changed signal, then queues initConversation, which opens the conversation and may send the
 * first prompt. From there control comes back through onServiceChanged, which locks the composer,
 * words the error view, follows the newest message and raises the reports. The boolean members are
 * latches or last-seen states that keep repeated change signals from repeating that work.
 */
#include "features/onboarding_plan/embedded_setup_session_canvas.h"

#include "app/service_locator.h"
#include "features/chat/api.h"
#include "features/composer/api.h"
#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_strategize_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/text_color.h"
#include "platform/text_editing_controller.h"
#include "services/auth/auth_service.h"
#include "services/chat/chat_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "view_models/chat_service_conversation_data_source.h"
#include "view_models/strategy_commit_watch.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

using Style = OnboardingStrategizeStyle;
const QString kTag = QStringLiteral("EmbeddedSetupSessionCanvas");

// Three placeholder bubbles, pulsing while the conversation loads.
class SessionSkeleton : public QWidget {
public:
    // Brightening and dimming run one after the other without end, so a full pulse lasts twice
    // skeletonPulseMs. Both feed m_opacity, and each step starts at the value where the other
    // ended, so the loop has no jump.
    explicit SessionSkeleton(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("sessionSkeleton"));
        setAccessibleName(QStringLiteral("Loading the conversation"));
        auto *up = new QVariantAnimation(this);
        up->setStartValue(Style::skeletonLow);
        up->setEndValue(Style::skeletonHigh);
        up->setDuration(Style::skeletonPulseMs);
        up->setEasingCurve(QEasingCurve::InOutSine);
        auto *down = new QVariantAnimation(this);
        down->setStartValue(Style::skeletonHigh);
        down->setEndValue(Style::skeletonLow);
        down->setDuration(Style::skeletonPulseMs);
        down->setEasingCurve(QEasingCurve::InOutSine);
        for (QVariantAnimation *a : {up, down}) {
            connect(a, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_opacity = v.toReal();
                update();
            });
        }
        m_pulse = new QSequentialAnimationGroup(this);
        m_pulse->addAnimation(up);
        m_pulse->addAnimation(down);
        m_pulse->setLoopCount(-1);
    }

protected:
    void showEvent(QShowEvent *) override { m_pulse->start(); }
    void hideEvent(QHideEvent *) override { m_pulse->stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTheme::warmSurfaceClr(this);
        fill.setAlphaF(m_opacity);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        const int pad = AppTheme::space16;
        const int inner = std::max(0, width() - 2 * pad);
        int y = pad;
        for (int i = 0; i < 3; ++i) {
            const bool right = i == 1;
            // The middle bubble stands on the right. In a narrow widget w can fall below zero, for
            // instance when inner is 0, so the width is clamped when drawn.
            const int w = std::min(right ? Style::skeletonNarrow : Style::skeletonWide, inner - Style::skeletonFree);
            const int x = right ? pad + inner - w : pad;
            p.drawRoundedRect(QRectF(x, y, std::max(0, w), Style::skeletonBubble), Style::skeletonRadius,
                              Style::skeletonRadius);
            y += Style::skeletonBubble + Style::skeletonGap;
        }
    }

private:
    QSequentialAnimationGroup *m_pulse = nullptr;
    qreal m_opacity = Style::skeletonLow;
};

QLabel *mutedLine(const QString &text)
{
    QLabel *label = proposal_parts::plain(text, Style::canvasMuted(), AppTheme::txtSecondary);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

int EmbeddedSetupSessionCanvas::cardHeight(int maxHeight, int bottomInset)
{
    // With room for 600 and an inset of 250 the card may be 350 high; with an inset of 500 the
    // difference is 100 and the minimum of 200 applies instead.
    return std::max(Style::canvasMinHeight, maxHeight - bottomInset);
}

EmbeddedSetupSessionCanvas::EmbeddedSetupSessionCanvas(QString conversationId, QString initialPrompt, Actions actions,
                                                       Sizing sizing, QWidget *parent)
    : QWidget(parent),
      m_conversationId(std::move(conversationId)),
      m_initialPrompt(std::move(initialPrompt)),
      m_actions(std::move(actions)),
      m_sizing(sizing)
{
    setObjectName(QStringLiteral("embeddedSetupSessionCanvas"));
    setMaximumHeight(cardHeight(m_sizing.maxHeight, m_sizing.bottomInset));
    // Interrupt cards render here as in the main chat.
    registerDefaultPayloadKinds();
    m_chat = new ChatService(this);
    m_source = new ChatServiceConversationDataSource(m_chat, this);
    m_commitWatch = new StrategyCommitWatch(m_chat, this);

    auto *column = new QVBoxLayout(this);
    // One pixel more than the inset paintEvent gives the card, so the children lie inside its edge
    // and the shadow strip around it stays free.
    const int edge = Style::canvasShadowReach + 1;
    column->setContentsMargins(edge, edge, edge, edge);
    column->setSpacing(0);

    m_view = new ConversationView(m_source);
    m_view->setObjectName(QStringLiteral("strategistConversation"));
    if (const std::optional<SessionContext> &session = ServiceLocator::instance().authService().sessionContext())
        m_view->setSessionUserId(session->userId);
    m_view->setMaxContentWidth(m_sizing.maxContentWidth);
    m_view->setBottomPadding(Style::canvasListBottom);
    auto *empty = mutedLine(startingText);
    empty->setObjectName(QStringLiteral("sessionStarting"));
    m_view->setEmptyState(empty);
    m_view->setLoadingState(new SessionSkeleton);
    m_view->setErrorState(buildErrorState());
    column->addWidget(m_view, 1);

    auto *divider = new QWidget;
    divider->setObjectName(QStringLiteral("canvasDivider"));
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground, false);
    divider->setAutoFillBackground(true);
    setPaletteColor(divider, QPalette::Window, &AppTheme::bdrHairline);
    column->addWidget(divider);

    m_input = new TextEditingController(QString(), this);
    Composer::Params params;
    params.controller = m_input;
    params.onSend = [this](const QString &text, const std::optional<QList<Attachment>> &) { handleSend(text); };
    params.hintText = replyHint;
    params.showAttachButton = false;
    params.showDisclaimer = false;
    params.mode = ComposerMode::youPlusAiRefine;
    params.aiStatus = AiStatusRowState::idle;
    params.conversationId = m_conversationId;
    params.expanded = true;
    auto *composerBox = new QWidget;
    auto *composerColumn = new QVBoxLayout(composerBox);
    composerColumn->setContentsMargins(Style::composerPad, Style::composerPad, Style::composerPad, Style::composerPad);
    m_composer = new Composer(std::move(params), composerBox);
    m_composer->setObjectName(QStringLiteral("strategistComposer"));
    composerColumn->addWidget(m_composer);
    column->addWidget(composerBox);

    // Connected once m_status, m_composer and m_commitWatch exist, because onServiceChanged uses
    // them without a null check, and before the queued opening runs, so the changes it causes are
    // seen.
    connect(m_chat, &ChatService::changed, this, &EmbeddedSetupSessionCanvas::onServiceChanged);
    // The card's colours are looked up in paintEvent, so update() is enough for them, while the
    // divider's palette holds a colour and must be set again.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, divider, [this, divider] {
        setPaletteColor(divider, QPalette::Window, &AppTheme::bdrHairline);
        update();
    });
    // Opened once, from the event loop: a host that rebuilds never opens it twice.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_openingStarted)
                return;
            m_openingStarted = true;
            runDetached(initConversation(), this, kTag);
        },
        Qt::QueuedConnection);
}

// The signals are cut before dispose(), since a change raised during it would otherwise run
// onServiceChanged on a canvas being destroyed. The engine, source and watch were given this
// widget as parent, so there is no delete here.
EmbeddedSetupSessionCanvas::~EmbeddedSetupSessionCanvas()
{
    // Ends the engine's stream; nobody is told anything more.
    disconnect(m_chat, nullptr, this, nullptr);
    m_source->disconnect();
    m_chat->dispose();
}

void EmbeddedSetupSessionCanvas::setSizing(const Sizing &sizing)
{
    m_sizing = sizing;
    setMaximumHeight(cardHeight(m_sizing.maxHeight, m_sizing.bottomInset));
    m_view->setMaxContentWidth(m_sizing.maxContentWidth);
}

bool EmbeddedSetupSessionCanvas::isFinalizedStrategyDraft(const Message &message)
{
    return StrategyCommitWatch::isFinalizedStrategyDraft(message);
}

QWidget *EmbeddedSetupSessionCanvas::buildErrorState()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("sessionErrorState"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(Style::sidePad, Style::sidePad, Style::sidePad, Style::sidePad);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    m_status = mutedLine(QString());
    m_status->setObjectName(QStringLiteral("sessionStatusLine"));
    column->addWidget(m_status);
    // Whether there is a retry button is settled here, at construction; without an action
    // m_tryAgain stays null and each use must test for it.
    if (m_actions.onRetry) {
        m_tryAgain = new TextActionButton(QStringLiteral("Try again"), [this] {
            if (m_actions.onRetry)
                m_actions.onRetry();
        });
        m_tryAgain->setObjectName(QStringLiteral("sessionTryAgain"));
        m_tryAgain->setGlyph(Glyph::refreshCw);
        column->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return box;
}

QCoro::Task<void> EmbeddedSetupSessionCanvas::initConversation()
{
    // The canvas can be deleted while the opening is awaited. The QPointer lives in the
    // coroutine's frame, not in the canvas, so it can be tested on resume before a member is read;
    // !self must stay first in that test.
    QPointer<EmbeddedSetupSessionCanvas> self(this);
    auto opening = m_chat->initializeConversation(m_conversationId);
    co_await std::move(opening);
    if (!self || m_promptSent)
        co_return;
    // Only an empty conversation that opened cleanly gets the first prompt.
    const QString prompt = m_initialPrompt.trimmed();
    // A prompt of blanks counts as none. Messages already there mean the conversation has begun,
    // and after an error an empty list proves nothing.
    if (prompt.isEmpty() || !m_chat->messages().isEmpty() || m_chat->error())
        co_return;
    // Set before the send is awaited, so sentInitialPrompt() is true as soon as it starts. After
    // that await no member is touched, so self needs no second check.
    m_promptSent = true;
    auto sending = m_chat->sendMessage(prompt);
    co_await std::move(sending);
}

void EmbeddedSetupSessionCanvas::handleSend(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    // The engine refuses while a turn runs.
    runDetached(m_chat->sendMessage(text), this, kTag);
    m_input->setText(QString());
    scrollToBottom();
}

void EmbeddedSetupSessionCanvas::scrollToBottom()
{
    // The zero timer lets the current change signal finish first, so the range is read after the
    // list had its turn to handle the same signal.
    QTimer::singleShot(0, this, [this] {
        QScrollBar *bar = m_view->verticalScrollBar();
        if (!m_view->isVisible() || bar->value() >= bar->maximum())
            return;
        // One glide at a time: tokens that come during it only move its end.
        if (!m_scroll) {
            // No start value is set, so each start glides from wherever the bar then stands. The
            // animation is kept and reused, which is why its end is set anew each time.
            m_scroll = new QPropertyAnimation(bar, "value", this);
            m_scroll->setDuration(Style::scrollMs);
            m_scroll->setEasingCurve(QEasingCurve::OutCubic);
        }
        m_scroll->setEndValue(bar->maximum());
        if (m_scroll->state() != QAbstractAnimation::Running)
            m_scroll->start();
    });
}

void EmbeddedSetupSessionCanvas::updateComposer()
{
    const bool busy = m_chat->isSending() || m_chat->isStreaming();
    // Change signals come for streamed tokens too, so the bar is touched just when the busy state
    // flips, not once per token.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (ComposerBarBase *bar = m_composer->bar()) {
        bar->setInputEnabled(!busy);
        bar->setLoading(busy);
    }
}

void EmbeddedSetupSessionCanvas::onServiceChanged()
{
    updateComposer();
    const std::optional<QString> &error = m_chat->error();
    if (error) {
        const bool lost = *error == notFoundError;
        m_status->setText(lost ? refreshingText : failedText);
        m_status->setAccessibleName(m_status->text());
        // A lost session hides the button, because recovery then goes through onSessionLost; a
        // different error later shows it again.
        if (m_tryAgain)
            m_tryAgain->setVisible(!lost);
    }
    if (m_chat->isSending() || m_chat->isStreaming())
        scrollToBottom();
    if (!m_lostReported && error && *error == notFoundError && m_actions.onSessionLost) {
        // Latched before the timer fires, so further signals in between queue no second report.
        // Being bound to this, the timer is dropped if the canvas is deleted first.
        m_lostReported = true;
        // After the frame: the host's recovery replaces this canvas.
        QTimer::singleShot(0, this, [this] { m_actions.onSessionLost(); });
        return;
    }
    if (m_committedReported)
        return;
    if (m_commitWatch->scan()) {
        m_committedReported = true;
        QTimer::singleShot(0, this, [this] {
            if (m_actions.onStrategyCommitted)
                m_actions.onStrategyCommitted();
        });
    }
}

void EmbeddedSetupSessionCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = Style::accent();
    border.setAlphaF(Style::canvasBorderAlpha);
    const BoxDecoration card = AppTheme::cleanCardDecorationThemed(this, AppTheme::bg(this), border,
                                                                   Style::canvasRadius, Style::canvasShadow());
    // The card is pulled in by the shadow's reach on all four sides, because a widget can't paint
    // outside itself and the shadow would be cut off.
    const int reach = Style::canvasShadowReach;
    AppTheme::paintDecoration(p, QRectF(rect()).adjusted(reach, reach, -reach, -reach), card);
}

} // namespace solmek
