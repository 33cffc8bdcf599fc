#pragma once

#include "features/messaging/conversation_messages_style.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

class QLabel;

namespace solmek {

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
    QLabel *textLabel() const { return m_text; }
    QLabel *timeLabel() const { return m_time; }
    QWidget *bubble() const { return m_bubble; }
    // "h:mm AP" or "HH:mm" as the locale writes short times.
    static QString timeText(const QDateTime &time);

private:
    void applyStyle();

    Content m_content;
    ConversationMessagesStyle m_style;
    QWidget *m_avatar = nullptr;
    QWidget *m_bubble = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_time = nullptr;
};

} // namespace solmek
