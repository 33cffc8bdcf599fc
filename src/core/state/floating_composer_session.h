#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

class ChatService;

// Root model of the shell's floating composer: the draft, and the chat it sends into while a
// chat screen is attached. (Start-up stand-in: the draft and the attached chat.)
class FloatingComposerSession : public QObject {
    Q_OBJECT
public:
    using PickFromLibraryAction = std::function<void()>;

    explicit FloatingComposerSession(QObject *parent = nullptr);
    ~FloatingComposerSession() override;

    const QString &draft() const { return m_draft; }
    // Notifies only when the text changed.
    void setDraft(const QString &text);

    // Binds the composer to a chat: its turns go through `chat` from now on. Nothing changes (and
    // nobody is told) when the same chat with the same id and no pick action is attached already.
    void attach(ChatService *chat, const std::optional<QString> &conversationId,
                PickFromLibraryAction pickFromLibrary = {});
    // Unbinds the chat; nothing when none is attached.
    void detach();

    // The attached chat, or null (also once it has gone).
    ChatService *chatService() const;
    const std::optional<QString> &conversationId() const { return m_conversationId; }
    const PickFromLibraryAction &pickFromLibrary() const { return m_pickFromLibrary; }

Q_SIGNALS:
    void changed();

private:
    QString m_draft;
    QPointer<QObject> m_chat;
    std::optional<QString> m_conversationId;
    PickFromLibraryAction m_pickFromLibrary;
};

} // namespace solmek
