#pragma once

#include "models/attachment.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace solmek {

class ChatService;
class GlyphButton;

// The shell's composer along the bottom of the page area: one line of text and a send button.
// While a chat screen is attached to the root composer session it sends into that chat; without
// one it hands each send to the action it was built with (the shell route
// opens a new conversation with it). It steps aside while a kit modal is open.
class FloatingComposerHost : public QWidget {
    Q_OBJECT
public:
    using SendAction = std::function<void(const QString &text, const QList<Attachment> &attachments)>;

    static inline const QString hintText = QStringLiteral("What can I do for you today?");
    static constexpr int maxWidth = 720;

    explicit FloatingComposerHost(SendAction onSendWithoutChat, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    GlyphButton *sendButton() const { return m_send; }

    // Sends the field's text, trimmed; a blank field sends nothing and keeps its text, and so does
    // a field whose attached chat is still busy with a turn.
    void send();
    // The chat the root composer session is attached to, or null.
    ChatService *attachedChat() const;
    // The shell hides the composer on pages shown without chrome.
    void setRouteAllows(bool allows);
    bool routeAllows() const { return m_routeAllows; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool wantsToShow() const;
    void updateVisibility();

    SendAction m_onSendWithoutChat;
    QLineEdit *m_field = nullptr;
    GlyphButton *m_send = nullptr;
    bool m_routeAllows = true;
};

} // namespace solmek
