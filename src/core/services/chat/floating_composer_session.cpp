/*
 * Holds the floating composer's state and announces real changes. The setters compare, store, then
 * emit, so a listener reading the session from its slot sees the finished state. The mode depends
 * on the capabilities: declaring a record picks its default mode, and setMode is checked against
 * the record held at that moment, so capabilities must be declared first.
 */
#include "services/chat/floating_composer_session.h"

#include "models/state_error.h"
#include "services/chat/chat_service.h"

#include <utility>

namespace solmek {

FloatingComposerSession::FloatingComposerSession(QObject *parent)
    : QObject(parent), m_capabilities(ComposerCapabilities::aiOnly())
{
}

FloatingComposerSession::~FloatingComposerSession() = default;

// The header only forward-declares ChatService, so the pointer is kept as a QObject and cast back
// here, where the type is complete. Null casts to null.
ChatService *FloatingComposerSession::chatService() const { return qobject_cast<ChatService *>(m_chat.data()); }

void FloatingComposerSession::notifySafely()
{
    // Pages change the session while they lay themselves out; Qt lets a signal be emitted then,
    // and listeners that repaint only schedule it, so they are told at once.
    Q_EMIT changed();
}

void FloatingComposerSession::setDraft(const QString &text)
{
    // Also ends the round trip of an editor that writes back the text it was just told.
    if (text == m_draft)
        return;
    m_draft = text;
    notifySafely();
}

void FloatingComposerSession::clearDraft()
{
    if (m_draft.isEmpty())
        return;
    m_draft.clear();
    notifySafely();
}

void FloatingComposerSession::focus(const std::optional<QString> &seed)
{
    // Seeding comes first, so the draft is in place when the focus signal arrives. An empty seed
    // clears the draft; no seed leaves it alone.
    if (seed)
        setDraft(*seed);
    // Always, so the composer takes focus even when nothing else changed.
    ++m_focusRequests;
    Q_EMIT focusRequestsChanged(m_focusRequests);
}

void FloatingComposerSession::attach(ChatService *chat, const std::optional<QString> &conversationId,
                                     PickFromLibraryAction pickFromLibrary)
{
    if (m_chat.data() == chat && m_conversationId == conversationId && m_pickFromLibrary == pickFromLibrary)
        return;
    m_chat = chat;
    m_conversationId = conversationId;
    m_pickFromLibrary = std::move(pickFromLibrary);
    notifySafely();
}

void FloatingComposerSession::detach()
{
    // A chat destroyed meanwhile reads as null, but its leftover id or action still counts as held
    // and gets cleared.
    const bool chatHeld = m_chat || m_conversationId || m_pickFromLibrary;
    if (!chatHeld && m_capabilities == ComposerCapabilities::aiOnly())
        return;
    m_chat.clear();
    m_conversationId.reset();
    m_pickFromLibrary.reset();
    m_capabilities = ComposerCapabilities::aiOnly();
    m_mode = ComposerMode::youPlusAiRefine;
    m_activePaId.reset();
    m_pendingActionsService = nullptr;
    notifySafely();
}

void FloatingComposerSession::declareCapabilities(ComposerCapabilities::Ptr capabilities)
{
    // Null is refused because setMode dereferences the record. Declaring the same record again
    // keeps the mode the user chose.
    if (!capabilities || capabilities == m_capabilities)
        return;
    // Read before the move empties the pointer. Set directly, since setMode would check it against
    // the old record.
    m_mode = capabilities->defaultMode();
    m_capabilities = std::move(capabilities);
    notifySafely();
}

void FloatingComposerSession::resetCapabilities()
{
    if (m_capabilities == ComposerCapabilities::aiOnly() && !m_activePaId && !m_pendingActionsService)
        return;
    m_capabilities = ComposerCapabilities::aiOnly();
    m_mode = ComposerMode::youPlusAiRefine;
    m_activePaId.reset();
    m_pendingActionsService = nullptr;
    notifySafely();
}

void FloatingComposerSession::setMode(ComposerMode mode)
{
    if (mode == m_mode)
        return;
    // Throws before anything is stored, so the old mode stays and no signal goes out.
    if (mode == ComposerMode::you && !m_capabilities->literalBinding())
        throw StateError(QStringLiteral("Cannot switch to You mode without a LiteralSendBinding"));
    if (mode == ComposerMode::aiRegen && !m_capabilities->literalBinding())
        throw StateError(QStringLiteral("Cannot switch to AI Regen mode without a reply binding"));
    m_mode = mode;
    notifySafely();
}

void FloatingComposerSession::bindActivePa(const std::optional<QString> &id)
{
    if (id == m_activePaId)
        return;
    m_activePaId = id;
    notifySafely();
}

void FloatingComposerSession::bindPendingActionsService(PendingActionsForThreadService *service)
{
    if (service == m_pendingActionsService)
        return;
    m_pendingActionsService = service;
    notifySafely();
}

} // namespace solmek
