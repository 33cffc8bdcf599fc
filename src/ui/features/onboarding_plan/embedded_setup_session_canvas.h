#pragma once

#include "models/message.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPropertyAnimation;

namespace solmek {

class ChatService;
class ChatServiceConversationDataSource;
class Composer;
class ConversationView;
class StrategyCommitWatch;
class TextActionButton;
class TextEditingController;

// The room a setup session canvas is given: the card is at most max(200, maxHeight −
// bottomInset) high; the message column is capped at maxContentWidth.
struct SetupSessionCanvasSizing {
    int maxHeight = 600;
    int bottomInset = 0;
    std::optional<int> maxContentWidth;
};

// The strategist chat of one conversation inside a card on another page: the chat's own message
// list over an engine of its own, and a composer without attachments, mode switch or side panel.
// An empty conversation gets the first prompt once; the first finalized strategy draft reports
// the commit once; a conversation the server no longer knows reports the loss once. Reports
// come after the current frame, so the host may replace the canvas from inside them.
class EmbeddedSetupSessionCanvas : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onStrategyCommitted;
        std::function<void()> onSessionLost;
        std::function<void()> onRetry;
    };
    using Sizing = SetupSessionCanvasSizing;

    static inline const QString startingText = QStringLiteral("Starting your strategy session…");
    static inline const QString refreshingText = QStringLiteral("Refreshing your session…");
    static inline const QString failedText = QStringLiteral("Could not load the session. Please try again.");
    static inline const QString replyHint = QStringLiteral("Reply to the strategist…");
    static inline const QString notFoundError = QStringLiteral("session_not_found");

    EmbeddedSetupSessionCanvas(QString conversationId, QString initialPrompt, Actions actions, Sizing sizing = {},
                               QWidget *parent = nullptr);
    ~EmbeddedSetupSessionCanvas() override;

    // The card's height: at most this, never capped under 200.
    static int cardHeight(int maxHeight, int bottomInset);

    // A new room for the card (the host was resized).
    void setSizing(const Sizing &sizing);
    const Sizing &sizing() const { return m_sizing; }

    const QString &conversationId() const { return m_conversationId; }
    ChatService *chatService() const { return m_chat; }
    ConversationView *conversationView() const { return m_view; }
    Composer *composer() const { return m_composer; }
    TextEditingController *input() const { return m_input; }
    // The error view's line ("Refreshing your session…" or the failure) and its "Try again",
    // null without a retry action.
    QLabel *statusLine() const { return m_status; }
    TextActionButton *tryAgainButton() const { return m_tryAgain; }
    bool sentInitialPrompt() const { return m_promptSent; }
    const StrategyCommitWatch *commitWatch() const { return m_commitWatch; }

    // An interrupt of a strategy draft that was resolved as finalized.
    static bool isFinalizedStrategyDraft(const Message &message);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> initConversation();
    void handleSend(const QString &text);
    void onServiceChanged();
    void scrollToBottom();
    void updateComposer();
    QWidget *buildErrorState();

    QString m_conversationId;
    QString m_initialPrompt;
    Actions m_actions;
    Sizing m_sizing;
    ChatService *m_chat = nullptr;
    ChatServiceConversationDataSource *m_source = nullptr;
    StrategyCommitWatch *m_commitWatch = nullptr;
    ConversationView *m_view = nullptr;
    TextEditingController *m_input = nullptr;
    Composer *m_composer = nullptr;
    QLabel *m_status = nullptr;
    TextActionButton *m_tryAgain = nullptr;
    QPropertyAnimation *m_scroll = nullptr;
    bool m_busy = false;
    bool m_openingStarted = false;
    bool m_promptSent = false;
    bool m_committedReported = false;
    bool m_lostReported = false;
};

} // namespace solmek
