#pragma once

#include "models/attachment.h"
#include "models/conversation.h"
#include "models/interaction_preset.h"
#include "models/screen_snapshot.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QLabel;
class QVariantAnimation;

namespace solmek {

class ChatService;
class ChatMessageRow;
class ChatWidget;
class ConversationView;
class GlyphButton;
class KitButton;
class PageScaffold;

// One conversation with the assistant, or a new one when it has no id: the chat screen under a
// title. On a wide window the title goes to the shell's top bar; on a narrow one the page draws
// its own header with a back button and, for a conversation, details that open under the title.
class ConversationDetailPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int initialQueryDelayMs = 100;
    static constexpr int titleLimit = 25;
    static constexpr int maxChatWidth = 920;
    static constexpr int detailsAnimationMs = 300;
    static inline const QString hintText = QStringLiteral("Tell me what to do...");

    ConversationDetailPage(const std::optional<QString> &conversationId, const std::optional<QString> &from,
                           const std::optional<QString> &query, const std::optional<QString> &draft,
                           const QList<Attachment> &attachments, const std::optional<ScreenSnapshot> &screenSnapshot,
                           QWidget *parent = nullptr);
    ~ConversationDetailPage() override;

    // The starter prompts the page gives its chat.
    static QList<InteractionPreset> conversationPresets();
    // Longer than 25 characters: the first 25 and "...".
    static QString truncateTitle(const QString &title);
    static QString formatDate(const std::optional<QDateTime> &time,
                              const QDateTime &now = QDateTime::currentDateTime());

    // What the route built the page from; an absent optional one has no entry. Each is also a
    // property of the same name.
    const QVariantMap &arguments() const { return m_arguments; }
    ChatWidget *chat() const { return m_chat; }
    ChatService *chatService() const;
    ConversationView *conversationView() const;
    // The message rows built now, oldest first.
    QList<ChatMessageRow *> messageRows() const;

    // The title in full, and as the header and the top bar show it.
    QString title() const;
    QString shownTitle() const { return truncateTitle(title()); }
    const std::optional<Conversation> &conversation() const { return m_conversation; }
    PageScaffold *scaffold() const { return m_scaffold; }
    QWidget *header() const { return m_header; }
    KitButton *titleButton() const { return m_titleButton; }
    QWidget *details() const { return m_details; }
    bool detailsExpanded() const { return m_detailsExpanded; }
    // Back in the route history, else "/notifications" when opened from there, else "/content".
    void goBack();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void loadConversation();
    void loadTitle(const QString &id);
    // A new chat learns its title once the server has named it and the first turn has ended.
    void followNewChat();
    void toggleExpanded();
    void applyLayout();
    void updateTexts();

    std::optional<QString> m_conversationId;
    std::optional<QString> m_from;
    QVariantMap m_arguments;

    ChatService *m_titleService = nullptr;
    std::optional<Conversation> m_conversation;
    ChatWidget *m_chat = nullptr;
    PageScaffold *m_scaffold = nullptr;
    QWidget *m_header = nullptr;
    GlyphButton *m_back = nullptr;
    KitButton *m_titleButton = nullptr;
    QWidget *m_details = nullptr;
    QLabel *m_detailsTitle = nullptr;
    QLabel *m_detailsSource = nullptr;
    QLabel *m_detailsCreated = nullptr;
    QVariantAnimation *m_expand = nullptr;
    bool m_detailsExpanded = false;
    bool m_newChatTitleRequested = false;
    std::optional<bool> m_wide;
};

} // namespace solmek
