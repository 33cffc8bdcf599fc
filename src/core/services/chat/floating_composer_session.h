#pragma once

#include "services/chat/pending_actions_for_thread_service.h"
#include "state/composer_capabilities.h"
#include "state/composer_mode.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class ChatService;

// Root model of the shell's floating composer: the draft, what the current screen lets the
// composer do (capabilities and mode), the chat it sends into while a chat screen is attached,
// and on a messaging thread the pending AI reply draft and the thread's drafts service.
//
// The session only refers to the chat, the drafts service and the callback; they belong to the
// screens that handed them in, and each screen detaches in its own teardown. Every operation tells
// changed() only when something changed; a focus request tells focusRequestsChanged() always.
class FloatingComposerSession : public QObject {
    Q_OBJECT
public:
    // Shared so that a screen attaching again with the same action is recognised by identity.
    using PickFromLibraryAction = std::shared_ptr<const std::function<void()>>;

    explicit FloatingComposerSession(QObject *parent = nullptr);
    ~FloatingComposerSession() override;

    // The attached chat, or null (also once it has gone).
    ChatService *chatService() const;
    // The attached chat's conversation; none for a new chat.
    const std::optional<QString> &conversationId() const { return m_conversationId; }
    const QString &draft() const { return m_draft; }
    // The attached chat's action that picks a library document for the conversation, or null.
    const PickFromLibraryAction &pickFromLibrary() const { return m_pickFromLibrary; }
    const ComposerCapabilities::Ptr &capabilities() const { return m_capabilities; }
    ComposerMode mode() const { return m_mode; }
    // The bound thread's pending AI reply draft.
    const std::optional<QString> &activePaId() const { return m_activePaId; }
    PendingActionsForThreadService *pendingActionsService() const { return m_pendingActionsService.data(); }
    // Raised by one for every focus request.
    int focusRequests() const { return m_focusRequests; }

    void setDraft(const QString &text);
    void clearDraft();
    // Seeds the draft when given, then always asks the composer to take focus.
    void focus(const std::optional<QString> &seed = std::nullopt);

    // Turns go through `chat` from now on. Nothing happens when the same chat, id and action are
    // held already (the chat and action by identity, the id by value).
    void attach(ChatService *chat, const std::optional<QString> &conversationId,
                PickFromLibraryAction pickFromLibrary = nullptr);
    // Drops the chat and returns to the chat composer; nothing when neither a chat nor a
    // screen's capabilities are held.
    void detach();

    // Selects the record's default mode, unless it is the very record held already.
    void declareCapabilities(ComposerCapabilities::Ptr capabilities);
    // Back to the chat composer on a route change; the draft and the attached chat stay.
    void resetCapabilities();
    // `you` and `aiRegen` need a literal binding; without one this throws StateError.
    void setMode(ComposerMode mode);
    void bindActivePa(const std::optional<QString> &id);
    void bindPendingActionsService(PendingActionsForThreadService *service);

Q_SIGNALS:
    void changed();
    void focusRequestsChanged(int focusRequests);

private:
    void notifySafely();

    QPointer<QObject> m_chat;
    std::optional<QString> m_conversationId;
    QString m_draft;
    PickFromLibraryAction m_pickFromLibrary;
    ComposerCapabilities::Ptr m_capabilities;
    ComposerMode m_mode = ComposerMode::youPlusAiRefine;
    std::optional<QString> m_activePaId;
    // Owned by the thread page; forgotten when it goes.
    QPointer<PendingActionsForThreadService> m_pendingActionsService;
    int m_focusRequests = 0;
};

} // namespace solmek
