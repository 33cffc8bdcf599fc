#pragma once

#include "models/attachment.h"
#include "models/screen_snapshot.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QLabel;

namespace solmek {

class ChatService;
class ChatMessageRow;
class ChatServiceConversationDataSource;
class ConversationView;
class FloatingComposerSession;
class TextActionButton;

// One conversation with the assistant, or a new one when it has no id. It owns the chat engine,
// sends the query it was opened with once (with the attachments and the snapshot it was handed),
// shows the conversation in the conversation view, the streamed answer included, and while it is
// in front the shell's composer sends into it. (Least form until the chat screen is built.)
class ConversationDetailPage : public QWidget {
    Q_OBJECT
public:
    // Pause before the query the page was opened with goes out.
    static constexpr int initialQueryDelayMs = 100;

    ConversationDetailPage(const std::optional<QString> &conversationId, const std::optional<QString> &from,
                           const std::optional<QString> &query, const std::optional<QString> &draft,
                           const QList<Attachment> &attachments, const std::optional<ScreenSnapshot> &screenSnapshot,
                           QWidget *parent = nullptr);
    ~ConversationDetailPage() override;

    // What the route built the page from; an absent optional one has no entry. Each is also a
    // property of the same name.
    const QVariantMap &arguments() const { return m_arguments; }
    ChatService *chatService() const { return m_chat; }
    ConversationView *conversationView() const { return m_view; }
    // The message rows built now, oldest first.
    QList<ChatMessageRow *> messageRows() const;
    QLabel *statusLabel() const { return m_status; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initializeChat();
    void sendInitialQuery(bool withSnapshot);
    void attachSession();
    void detachSession();
    void scheduleRefresh();
    void refresh();

    std::optional<QString> m_conversationId;
    std::optional<QString> m_query;
    QList<Attachment> m_attachments;
    std::optional<ScreenSnapshot> m_screenSnapshot;
    QVariantMap m_arguments;

    ChatService *m_chat = nullptr;
    QPointer<FloatingComposerSession> m_session;
    QWidget *m_back = nullptr;
    ChatServiceConversationDataSource *m_source = nullptr;
    ConversationView *m_view = nullptr;
    QLabel *m_status = nullptr;
    QWidget *m_errorRow = nullptr;
    QLabel *m_errorText = nullptr;
    TextActionButton *m_retry = nullptr;
    bool m_refreshPending = false;
};

} // namespace solmek
