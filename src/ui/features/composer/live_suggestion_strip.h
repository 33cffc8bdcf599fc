#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace solmek {

class ChatService;
class SuggestionStrip;

// The suggestion chips of the chat the floating composer is attached to: the last answer's
// suggested prompts (at most three), nothing while the chat loads, sends or streams a turn.
class LiveSuggestionStrip : public QWidget {
    Q_OBJECT
public:
    using TapAction = std::function<void(const QString &prompt)>;

    LiveSuggestionStrip(ChatService *chatService, TapAction onChipTap, QWidget *parent = nullptr);

    ChatService *chatService() const;
    SuggestionStrip *strip() const { return m_strip; }
    // Whether chips show now.
    bool showsChips() const;

    QSize sizeHint() const override;

private:
    void follow();

    QPointer<ChatService> m_chat;
    SuggestionStrip *m_strip = nullptr;
};

} // namespace solmek
