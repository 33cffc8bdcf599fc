#pragma once

#include "features/messaging/conversation_messages_style.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

namespace solmek {

class ElidedText;

// One direct message of a thread: the customer's on the left under their initial, the
// business's own on the right in the accent colour; the text, then its time. Assistive
// technology reads it as a pane named by its sender, the text as its description.
class DmMessageBubble : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString text;
        QString senderName;
        QDateTime createdAt;
        bool outgoing = false;
    };

    explicit DmMessageBubble(Content content, QWidget *parent = nullptr);

    const Content &content() const { return m_content; }
    bool isOutgoing() const { return m_content.outgoing; }
    // The first letter of the sender upper-cased; "?" without one.
    QString initial() const;
    ElidedText *textLabel() const { return m_text; }
    ElidedText *timeLabel() const { return m_time; }
    QWidget *bubble() const { return m_bubble; }
    // Hour and minute as the locale writes short times ("9:05 AM", "09:05"), without seconds.
    static QString timeText(const QDateTime &time);

private:
    void applyStyle();

    Content m_content;
    ConversationMessagesStyle m_style;
    QWidget *m_avatar = nullptr;
    QWidget *m_bubble = nullptr;
    ElidedText *m_text = nullptr;
    ElidedText *m_time = nullptr;
};

} // namespace solmek
