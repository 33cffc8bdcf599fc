#include "fake_backend.h"
#include "services/chat/chat_service.h"
#include "test_env.h"
#include "test_records.h"
#include "test_tokens.h"
#include "view_models/chat_service_conversation_data_source.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;
using solmek::test::FakeSseEvent;

namespace {

const QDateTime kStart(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

QJsonArray stored(int count, const QString &lastContent = {})
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(test::chatMessageJson(
            u"cv-1"_s, u"m"_s + QString::number(i), i,
            i == count && !lastContent.isEmpty() ? lastContent : u"Message "_s + QString::number(i), kStart));
    return list;
}

FakeSseEvent token(const QString &text)
{
    return FakeSseEvent::json(QJsonObject{
        {u"text"_s, text}, {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}});
}

// The indexes a spy of an int signal saw, in order.
QList<int> indexes(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out.append(args.at(0).toInt());
    return out;
}

QList<quint64> revisions(const ChatService &chat)
{
    QList<quint64> out;
    for (qsizetype i = 0; i < chat.messages().size(); ++i)
        out.append(chat.revisionAt(i));
    return out;
}

} // namespace

// What the chat engine says moved in its history beside changed(): the indexes of appended
// and changed messages, a reset where no index holds, and the revisions that sign each
// message; the chat's data source relays each as it came.
class ChatHistorySignalsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;

    // The engine on cv-1 with `count` stored messages loaded.
    void open(ChatService &chat, int count)
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, test::conversationAnswer(u"cv-1"_s, stored(count), count));
        QCoro::waitFor(chat.initializeConversation(u"cv-1"_s));
        QCOMPARE(chat.messages().size(), count);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startWithFakeBackend(m_backend));
        test::storeTokens(u"access-1"_s, u"refresh-1"_s, test::anHourFromNow());
    }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    // A sent turn: the optimistic user message and the answer's placeholder are appended at
    // the end, each token names the answer alone and moves its revision, the end of the turn
    // resets the history and keeps the revisions of what stayed as it was.
    void turnNamesWhatMoved()
    {
        ChatService chat;
        ChatServiceConversationDataSource source(&chat);
        open(chat, 3);
        const QList<quint64> loaded = revisions(chat);
        QSignalSpy appended(&chat, &ChatService::messageAppended);
        QSignalSpy changed(&chat, &ChatService::messageChanged);
        QSignalSpy reset(&chat, &ChatService::historyReset);
        QSignalSpy relayedAppended(&source, &ConversationDataSource::messageAppended);
        QSignalSpy relayedChanged(&source, &ConversationDataSource::messageChanged);
        QSignalSpy relayedReset(&source, &ConversationDataSource::historyReset);

        // Each token is checked as it lands: the placeholder's revision moves, nothing else's.
        QList<quint64> answerRevisions;
        QList<quint64> othersAtEachToken;
        connect(&chat, &ChatService::messageChanged, this, [&](int index) {
            answerRevisions.append(chat.revisionAt(index));
            othersAtEachToken.append(chat.revisionAt(0) + chat.revisionAt(1) + chat.revisionAt(2));
            QCOMPARE(index, int(chat.messages().size()) - 1);
        });
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({token(u"One "_s), token(u"two "_s), token(u"three."_s),
                                        FakeSseEvent::verbatim("data: [DONE]\n\n")}));
        QVERIFY(QCoro::waitFor(chat.sendMessage(u"Count to three"_s)));
        QVERIFY(QTest::qWaitFor([&chat] { return !chat.isStreaming(); }, 5000));

        QCOMPARE(indexes(appended), (QList<int>{3, 4}));
        QCOMPARE(indexes(changed), (QList<int>{4, 4, 4}));
        QCOMPARE(reset.count(), 1); // the end of the turn
        QCOMPARE(indexes(relayedAppended), indexes(appended));
        QCOMPARE(indexes(relayedChanged), indexes(changed));
        QCOMPARE(relayedReset.count(), 1);
        QVERIFY(answerRevisions.at(0) < answerRevisions.at(1) && answerRevisions.at(1) < answerRevisions.at(2));
        QCOMPARE(othersAtEachToken, QList<quint64>(3, loaded.at(0) + loaded.at(1) + loaded.at(2)));

        QCOMPARE(chat.messages().size(), 5);
        QCOMPARE(chat.messages().at(4).content, u"One two three."_s);
        const QList<quint64> after = revisions(chat);
        QCOMPARE(after.mid(0, 3), loaded);
        // The answer became active at the end: a state no token had.
        QVERIFY(after.at(4) > answerRevisions.last());
        QCOMPARE(source.count(), 5);
        QCOMPARE(source.messageAt(4).revision, after.at(4));
        QCOMPARE(source.messageAt(4).source, &chat.messages().at(4));
    }

    // A reload resets the history; a message that came back as it was keeps its revision, one
    // whose text changed gets a new one. Revisions are never given twice.
    void reloadResetsAndKeepsWhatStayed()
    {
        ChatService chat;
        open(chat, 3);
        const QList<quint64> first = revisions(chat);
        QSignalSpy appended(&chat, &ChatService::messageAppended);
        QSignalSpy changed(&chat, &ChatService::messageChanged);
        QSignalSpy reset(&chat, &ChatService::historyReset);

        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     test::conversationAnswer(u"cv-1"_s, stored(3, u"Edited on the server"_s), 3));
        QCoro::waitFor(chat.loadMessages());
        QCOMPARE(reset.count(), 1);
        QVERIFY(appended.isEmpty());
        QVERIFY(changed.isEmpty());
        const QList<quint64> second = revisions(chat);
        QCOMPARE(second.mid(0, 2), first.mid(0, 2));
        QVERIFY(second.at(2) > first.at(2));

        chat.initializeNewChat();
        QCOMPARE(reset.count(), 2);
        QCOMPARE(chat.revisionAt(0), quint64(0)); // none held
    }

    // A turn that fails to go out takes its optimistic messages back out: a reset, since the
    // indexes after them no longer hold.
    void failedSendResets()
    {
        ChatService chat;
        open(chat, 2);
        QSignalSpy appended(&chat, &ChatService::messageAppended);
        QSignalSpy reset(&chat, &ChatService::historyReset);
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::json(500, QJsonObject{}));
        QVERIFY(!QCoro::waitFor(chat.sendMessage(u"Hello?"_s)));
        QCOMPARE(indexes(appended), (QList<int>{2}));
        QVERIFY(reset.count() >= 1);
        QCOMPARE(chat.messages().size(), 2);
    }
};

int runChatHistorySignalsTest(int argc, char *argv[])
{
    ChatHistorySignalsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chat_history_signals.moc"
