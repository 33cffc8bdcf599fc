#pragma once

#include "fake_backend.h"
#include "pending_action_routes.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek::test {

// The direct-message threads of the devbackend (fixtures/messaging.json): one thread of each
// kind of inbox (WhatsApp, Instagram, Messenger) with its messages, newest first as the inbox
// endpoints answer, and the assistant's reply drafts waiting for approval. Approving or
// declining a draft changes it in memory for as long as the backend runs. A reply (to a
// WhatsApp thread by its contact phone) joins the thread; a draft asked for a thread, or a
// rewrite of one, joins its drafts; a thread the backend does not know has nothing to draft
// from. The fixture gives each time as minutes before now. The drafts are read and answered
// through the pending-action routes (PendingActionsFixture), which take them from pendingDrafts().
// The thread lists answer each account's threads (a WhatsApp thread by its contact's phone, which
// the messages, reply and draft routes take as well as its id); one thread has no messages, so
// drafting for it meets the cold start.
class MessagingFixture {
public:
    static std::optional<MessagingFixture> load(const QString &filePath, QString *error,
                                                const QDateTime &now = QDateTime::currentDateTimeUtc());

    // On the API host: the messages, the replies and the drafting calls.
    void installRoutes(FakeBackend &backend) const;
    // The accounts that GET "/sm-accounts/<user>" answers for `category` to each of `users`
    // after the inbox's own (the activity page's accounts, SocialFixture).
    void addAccounts(const QStringList &users, const QString &category, const QJsonArray &accounts);
    // The drafts of the threads, for PendingActionsFixture::installRoutes.
    PendingThreadDrafts pendingDrafts() const;

    // The fixture's own threads, without those that fill each inbox account up.
    int threadCount() const { return m_state->fixtureThreads; }

private:
    // The inbox (fixtures "inbox"): the accounts that GET "/sm-accounts/<user>" answers by
    // "category", and each account's list filled up to "threadsPerAccount" threads with names,
    // snippets, unread counts and times of its own, one message each; the Page "slowPageId"
    // answers its threads after "slowMs".
    void fillInbox(const QJsonObject &inbox, const QDateTime &now);

    struct State {
        QHash<QString, QJsonArray> messages;       // thread id -> newest first
        QHash<QString, QJsonArray> pendingActions; // thread id -> in the server's order
        QHash<QString, QString> threadByPhone;     // WhatsApp contact phone -> thread id
        QHash<QString, QString> pageOfThread;      // thread id -> the business's own sender id
        struct Conversation {
            QString platform;
            QString pageId;
            QString igAccountId;
            QJsonObject json;
        };
        QList<Conversation> conversations; // in the fixture's order
        int drafted = 0;
        int fixtureThreads = 0;
        QJsonObject accounts;                       // "SOCIAL" / "WHATSAPP" -> accounts
        QHash<QString, QJsonObject> accountsOfUser; // user id -> category -> accounts after those
        QString slowPageId;
        int slowMs = 0;
    };
    // The business's message `text` joins thread `id` as its newest; the thread's row takes it
    // as its preview and time, and has nothing unread any more.
    static QJsonObject appendOutgoing(State &state, const QString &id, const QString &text);

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace solmek::test
