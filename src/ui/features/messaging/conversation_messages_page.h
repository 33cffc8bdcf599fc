#pragma once

#include "services/chat/floating_composer_session.h"
#include "state/composer_capabilities.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace solmek {

class CoreServices;
class ConversationView;
class ElidedText;
class GlyphButton;
class MessagingThreadConversationDataSource;
class PendingActionsForThreadService;
class PollClock;

// One direct-message thread of a connected Facebook Page, Instagram account or WhatsApp number:
// the messages oldest first, the assistant's reply drafts among them, and no input of its own.
// After its first frame it binds the shell's floating composer to the thread (when the thread
// can be answered), so that the composer replies to the customer or has a reply drafted; it
// takes the composer back whenever another screen's declaration replaces its own, but only
// while it is the top page and once per foreign declaration, and lets go of it when it goes.
// In "You" mode, text typed over a pending draft dims the draft cards after 600 ms of quiet.
class ConversationMessagesPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int takeoverDelayMs = 600;

    ConversationMessagesPage(CoreServices &services, const QString &conversationId, const QString &platform,
                             const QString &pageId, const std::optional<QString> &recipientId,
                             const std::optional<QString> &igAccountId, const std::optional<QString> &name,
                             QWidget *parent = nullptr);
    ~ConversationMessagesPage() override;

    // The drafts filter's platform: "WHATSAPP", "INSTAGRAM-DM", "FACEBOOK-MESSENGER" (also for
    // "messenger"), else the value upper-cased.
    static QString canonicalPlatformForFilter(const QString &platform);
    // "WhatsApp", "Instagram DM", else "Messenger".
    static QString channelLabelFor(const QString &platform);

    // What the route built the page from; an absent optional one has no entry.
    const QVariantMap &arguments() const { return m_arguments; }
    const QString &conversationId() const { return m_conversationId; }
    const QString &platform() const { return m_platform; }
    // The name, else "Conversation".
    QString title() const;
    QString channelLabel() const { return channelLabelFor(m_platform); }

    PendingActionsForThreadService *pendingActions() const { return m_pendingActions; }
    MessagingThreadConversationDataSource *dataSource() const { return m_dataSource; }
    ConversationView *conversationView() const { return m_view; }
    QWidget *header() const { return m_header; }
    GlyphButton *backButton() const { return m_back; }
    ElidedText *titleText() const { return m_titleText; }
    ElidedText *channelText() const { return m_channelText; }

    // The session the page bound, and what it declared; both none while unbound (before the
    // first frame, and for good when the thread cannot be answered).
    FloatingComposerSession *boundSession() const { return m_session; }
    const ComposerCapabilities::Ptr &declaredCapabilities() const { return m_capabilities; }
    // Whether the composer holds this page's declaration now.
    bool holdsComposer() const;
    // The dimming last applied to the drafts.
    bool takeoverDimmed() const { return m_dimmed; }
    // How often the list was sent to its end (the first load, then each own reply).
    int bottomScrolls() const { return m_bottomScrolls; }
    bool hasScrolledOnFirstLoad() const { return m_firstScrollDone; }

    // Back in the route history, else "/messaging".
    void goBack();

    // Before the first frame: the session to bind instead of the root's, the clock of the
    // takeover delay.
    void setSessionForTesting(FloatingComposerSession *session) { m_testSession = session; }
    void setClockForTesting(PollClock *clock) { m_clock = clock; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildHeader();
    void bindFloatingComposer();
    void syncActivePaToSession();
    void onSessionChanged();
    void onSessionChangedForTakeover();
    void applyTakeover();
    void keepComposerBound();
    void redeclare();
    bool isTopPage() const;
    void appendOptimisticOutgoing(const QString &text);
    void scrollToBottom();
    void scrollToBottomOnFirstLoad();
    void updateErrorText();
    void applyContentWidth();

    QString m_conversationId;
    QString m_platform;
    QString m_pageId;
    std::optional<QString> m_recipientId;
    std::optional<QString> m_igAccountId;
    std::optional<QString> m_name;
    QVariantMap m_arguments;

    PendingActionsForThreadService *m_pendingActions = nullptr;
    MessagingThreadConversationDataSource *m_dataSource = nullptr;
    ConversationView *m_view = nullptr;
    QWidget *m_header = nullptr;
    GlyphButton *m_back = nullptr;
    ElidedText *m_titleText = nullptr;
    ElidedText *m_channelText = nullptr;
    ElidedText *m_errorText = nullptr;
    QVariantAnimation *m_scroll = nullptr;

    QPointer<FloatingComposerSession> m_session;
    QPointer<FloatingComposerSession> m_testSession;
    ComposerCapabilities::Ptr m_capabilities;
    // The other screens' declarations the page answered with its own since it was last shown;
    // each is answered once. A reset to the chat composer is answered every time.
    QList<ComposerCapabilities::Ptr> m_answered;
    bool m_redeclareQueued = false;
    PollClock *m_clock = nullptr;
    std::unique_ptr<QObject> m_takeoverTimer;
    bool m_dimmed = false;
    bool m_firstScrollDone = false;
    bool m_bindQueued = false;
    int m_bottomScrolls = 0;
};

} // namespace solmek
