#pragma once

#include "kit/kit_button.h"
#include "models/conversation.h"

#include <QDateTime>
#include <QPoint>

#include <functional>

namespace solmek {

// One conversation of the sidebar: its title and how long ago it changed, the last message's
// text under it when the row carries one, the current conversation filled. It holds nothing but
// its hover; clicks go back to the sidebar.
class ConversationItem : public KitButton {
    Q_OBJECT
public:
    ConversationItem(const Conversation &conversation, bool isCurrent, std::function<void()> onTap,
                     std::function<void(QPoint globalPos)> onSecondaryTap, QWidget *parent = nullptr);

    const Conversation &conversation() const { return m_conversation; }
    bool isCurrent() const { return m_current; }
    // The last message's text, empty when the row shows one line only.
    QString preview() const;

    // "now" under a whole minute (a time ahead of `now` included), then whole minutes "5m",
    // hours "3h", days "6d", and from seven days on whole weeks "2w".
    static QString relativeTime(const QDateTime &updatedAt, const QDateTime &now = QDateTime::currentDateTime());

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Conversation m_conversation;
    bool m_current;
    std::function<void(QPoint)> m_onSecondaryTap;
};

} // namespace solmek
