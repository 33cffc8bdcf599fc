#pragma once

#include "models/message.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedLayout;

namespace solmek {

class ChatService;
class ChatServiceConversationDataSource;
class Composer;
class ConversationView;
class TextActionButton;
class TextEditingController;

// The strategist chat of one conversation inside a page: the chat's own message list over an
// engine of its own, and a composer without attachments or side panel. An empty conversation
// gets the first message once; a finalized strategy draft reports the commit once; a
// conversation the server no longer knows reports the loss once.
class EmbeddedSetupSessionCanvas : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onStrategyCommitted;
        std::function<void()> onSessionLost;
        std::function<void()> onRetry;
    };

    static inline const QString refreshingText = QStringLiteral("Refreshing your session…");
    static inline const QString failedText = QStringLiteral("Could not load the session. Please try again.");
    static inline const QString notFoundError = QStringLiteral("session_not_found");

    EmbeddedSetupSessionCanvas(QString conversationId, QString firstMessage, Actions actions,
                               QWidget *parent = nullptr);
    ~EmbeddedSetupSessionCanvas() override;

    const QString &conversationId() const { return m_conversationId; }
    ChatService *chatService() const { return m_chat; }
    ConversationView *conversationView() const { return m_view; }
    Composer *composer() const { return m_composer; }
    TextEditingController *input() const { return m_input; }
    // The line over the chat while the session is refreshed or failed; hidden otherwise.
    QLabel *statusLine() const { return m_status; }
    TextActionButton *tryAgainButton() const { return m_tryAgain; }
    bool sentFirstMessage() const { return m_firstSent; }

    // An interrupt of a strategy draft that the server resolved as finalized.
    static bool isFinalizedStrategyDraft(const Message &message);

private:
    QCoro::Task<void> open();
    void send(const QString &text);
    void onChatChanged();
    void showStatus(const QString &text, bool retry);

    QString m_conversationId;
    QString m_firstMessage;
    Actions m_actions;
    ChatService *m_chat = nullptr;
    ChatServiceConversationDataSource *m_source = nullptr;
    ConversationView *m_view = nullptr;
    TextEditingController *m_input = nullptr;
    Composer *m_composer = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_statusPanel = nullptr;
    QLabel *m_status = nullptr;
    TextActionButton *m_tryAgain = nullptr;
    bool m_firstSent = false;
    bool m_committed = false;
    bool m_lost = false;
};

} // namespace solmek
