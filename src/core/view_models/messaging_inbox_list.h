#pragma once

#include "models/social_conversation.h"

#include <QList>
#include <QObject>
#include <QString>

#include <deque>

namespace solmek {

// The merged threads of the inbox, newest activity first. Each account's answer is sorted once
// (its times parsed once) and merged in: rows already shown stay put and only the new rows are
// announced, run by run, so a view inserts tiles instead of rebuilding.
class MessagingInboxList : public QObject {
    Q_OBJECT
public:
    struct Row {
        SocialConversation conversation;
        // `updatedTime` in ms since the epoch; 1 January 2000 (local) when absent or unreadable.
        qint64 lastActivityMs = 0;
        QString accountKey;
    };

    explicit MessagingInboxList(QObject *parent = nullptr);

    int size() const { return int(m_order.size()); }
    bool isEmpty() const { return m_order.isEmpty(); }
    const Row &at(int index) const { return *m_order.at(index); }
    QList<SocialConversation> conversations() const;

    // Inserts the threads at their places; a thread that ties keeps to the rows already there.
    void merge(const QList<SocialConversation> &answer);
    void clear();

    static qint64 lastActivityOf(const SocialConversation &conversation);
    // "whatsapp:user" for a WhatsApp thread; else the lower-cased platform, ":" and the thread's
    // Instagram account, or its page when it has none.
    static QString accountKeyOf(const SocialConversation &conversation);

Q_SIGNALS:
    // Announced after the rows are in (or out); `first` counts in the list as it now is.
    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);

private:
    std::deque<Row> m_storage; // stable addresses for m_order
    QList<const Row *> m_order;
};

} // namespace solmek
