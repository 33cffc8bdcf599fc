#pragma once

#include "models/attachment.h"
#include "models/interaction_preset.h"
#include "models/screen_snapshot.h"
#include "platform/app_lifecycle.h"
#include "services/chat/floating_composer_session.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QVariantAnimation;

namespace solmek {

class ArtifactPanelController;
class ChatConstrainedBox;
class ChatErrorView;
class ChatPresetGrid;
class ChatService;
class ChatServiceConversationDataSource;
class ChatSkeletonView;
class ChatSpeechArea;
class Composer;
class FrameCoalescer;
class SpeechService;
class TextEditingController;
class ChatWarningBanner;
class ConversationView;
class FloatingComposerSession;
class PollClock;
class ScrollToBottomButton;
class SuggestionStrip;

// general: a new chat of its own with its own composer (the add-widget panel), never the
// floating composer's.
enum class ChatContext { conversation, speech, general };

// The body of a chat screen: it owns the chat engine of one conversation (or of a new chat),
// lists it in the conversation view, hands the engine to the shell's floating composer while it
// is in front, tells the side panel which conversation is on screen and opens the files the
// assistant makes, sends the query it was opened with, refreshes the history slowly and offers
// the first-use banner and starter prompts around the list.
class ChatWidget : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        ChatContext chatContext = ChatContext::conversation;
        std::optional<QString> conversationId;
        std::optional<QString> initialQuery;
        std::optional<QString> initialDraft;
        QList<Attachment> initialAttachments;
        std::optional<ScreenSnapshot> screenSnapshot;
        QString hintText;
        QList<InteractionPreset> presets;
        std::optional<int> maxContentWidth;
        bool autofocus = false;
        // The speech context's voice conversation; the process-wide one when null.
        SpeechService *speechService = nullptr;
    };

    static constexpr int initialQueryDelayMs = 100;
    static constexpr int refreshIntervalMs = 30000;
    static constexpr qint64 refreshSpacingMs = 10000;
    // A reader further above the bottom than this is reading older messages.
    static constexpr int readingOlderPx = 200;
    // Whole seconds away after which a return to the foreground refreshes.
    static constexpr qint64 awaySeconds = 30;
    static constexpr int scrollAnimationMs = 300;
    // Below the expanded breakpoint the list clears the composer by its height and this much.
    static constexpr int composerClearance = 40;

    // `clock` gives the refresh its time and tick; `lifecycle` is the application's (the chat
    // makes its own when null).
    explicit ChatWidget(Inputs inputs, QWidget *parent = nullptr);
    ChatWidget(Inputs inputs, PollClock &clock, AppLifecycle *lifecycle, QWidget *parent = nullptr);
    ~ChatWidget() override;

    const Inputs &inputs() const { return m_inputs; }
    // The page widens or narrows the chat's content column.
    void setMaxContentWidth(std::optional<int> width);
    ChatService *chatService() const { return m_chat; }
    ConversationView *conversationView() const { return m_view; }
    ChatWarningBanner *banner() const { return m_banner; }
    ScrollToBottomButton *scrollToBottomButton() const { return m_scrollButton; }
    ChatErrorView *errorView() const { return m_errorView; }
    // The suggestion area over the composer's place, and the starter cards of an empty chat.
    SuggestionStrip *suggestionArea() const { return m_suggestions; }
    ChatPresetGrid *presetGrid() const { return m_presetGrid; }

    bool showWarningBanner() const { return m_showWarningBanner; }
    bool hasText() const { return m_hasText; }
    bool showScrollToBottom() const { return m_showScrollToBottom; }
    // The speech context's transcript area and input bar (null in the conversation context).
    ChatSpeechArea *speechArea() const { return m_speechArea; }
    Composer *inputBar() const { return m_inputBar; }
    TextEditingController *inputController() const { return m_input; }
    // The bottom padding the list was given; none while the view's default applies.
    std::optional<int> listBottomPadding() const { return m_bottomPadding.value_or(std::nullopt); }
    // The floating composer shows this chat's suggestions itself while it is attached to it.
    bool floatingComposerOwnsChips() const;
    // Whether the banner, the suggestion area or the preset grid is wanted now.
    bool wantsBanner() const;
    bool wantsStarterPrompts() const;

    // Runs the refresh now, under its own conditions (the tick and the foreground return use it).
    void refreshMessages();
    void scrollToBottom();
    // Puts a tapped preset's or chip's prompt into the composer's draft; nothing is sent.
    void handlePresetTap(const QString &prompt);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void buildSpeech();
    void buildOwnInputBar();
    void makeInputBar();
    void handleUserStartedTyping();
    void onInputChanged();
    void initializeChat();
    void sendMessage(const QString &text, const QList<Attachment> &attachments,
                     const std::optional<ScreenSnapshot> &snapshot);
    // The Retry of the error view and of the line under the list.
    void retry();
    void startMessageRefreshTimer();
    void onTick(int generation);
    void onLifecycle(AppLifecycleState state);
    void onScroll();
    void activate();
    void deactivate();
    void attachSession();
    void onSessionDraftChanged();
    void onChatServiceStateChanged();
    void scheduleRedraw();
    void redraw();
    void updateStarterPrompts();
    void updateBottomPadding();
    void followConversation();
    void handleArtifactPreOpen();
    void handleArtifactsArrived();
    std::optional<QString> chatConversationId() const;

    Inputs m_inputs;
    PollClock &m_clock;
    QPointer<AppLifecycle> m_lifecycle;
    std::optional<AppLifecycleState> m_lifecycleState;

    ChatService *m_chat = nullptr;
    ChatServiceConversationDataSource *m_source = nullptr;
    ConversationView *m_view = nullptr;
    ChatWarningBanner *m_banner = nullptr;
    ChatConstrainedBox *m_bannerBox = nullptr;
    ChatConstrainedBox *m_promptsBox = nullptr;
    ChatSkeletonView *m_skeleton = nullptr;
    QWidget *m_chatArea = nullptr;
    ScrollToBottomButton *m_scrollButton = nullptr;
    ChatErrorView *m_errorView = nullptr;
    QWidget *m_prompts = nullptr;
    SuggestionStrip *m_suggestions = nullptr;
    ChatPresetGrid *m_presetGrid = nullptr;
    QVariantAnimation *m_scrollAnimation = nullptr;
    // Speech context.
    QPointer<SpeechService> m_speech;
    ChatSpeechArea *m_speechArea = nullptr;
    Composer *m_inputBar = nullptr;
    QWidget *m_inputBox = nullptr;
    TextEditingController *m_input = nullptr;
    // The bar's enabled and sending-held-back flags it was built with.
    std::pair<bool, bool> m_inputFlags{true, false};

    bool m_showWarningBanner = true;
    bool m_hasText = false;
    bool m_showScrollToBottom = false;
    std::optional<QString> m_lastPollingStatus;
    qint64 m_lastRefreshAt = 0;
    qint64 m_backgroundedAt = 0;
    int m_refreshGeneration = 0;
    std::unique_ptr<QObject> m_refreshTick;
    FrameCoalescer *m_redraw = nullptr;
    bool m_activationQueued = false;
    bool m_firstActivation = true;
    bool m_active = false;
    bool m_disposing = false;
    bool m_scrollQueued = false;
    // What the list was last given as its bottom padding (none: the view's default).
    std::optional<std::optional<int>> m_bottomPadding;

    QPointer<ArtifactPanelController> m_panel;
    QPointer<FloatingComposerSession> m_session;
    // Made once: the session knows a re-attach by the action's identity.
    FloatingComposerSession::PickFromLibraryAction m_pickFromLibrary;
    // What this chat last told the panel and the composer, so a change is told once.
    std::optional<QString> m_toldConversation;
};

} // namespace solmek
