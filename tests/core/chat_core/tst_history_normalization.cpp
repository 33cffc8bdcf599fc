/*
 * Checks how ChatHistoryNormalizer treats interrupts and broadcast progress in a message list,
 * using a fixed clock and hand-built messages. Table rows feed JSON metadata or letter strings
 * through small builders, and the results are compared as metadata fields or turned back into
 * letters. The interrupt pass takes the map of local answers and may remove entries from it, so
 * tests look at both the returned list and the map afterwards. Ordering is tested apart from
 * interrupts, and a last test runs the two together through normalize.
 */
#include "models/message.h"
#include "services/chat/chat_history_normalizer.h"
#include "test_records.h"

#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::parseObject;

namespace {

// Handed to the normalizer as the current time, so the expiry rows do not depend on when the tests
// run.
const QDateTime kNow = QDateTime::fromString(u"2026-05-04T12:00:00.000Z"_s, Qt::ISODateWithMs);

// An interrupt message as the server sends it, created `minutesAgo` before kNow.
Message interrupt(const QString &id, const QJsonObject &metadata, int minutesAgo = 5)
{
    Message m;
    m.id = id;
    m.content = u"Approve the goal?"_s;
    m.direction = MessageDirection::inbound;
    QJsonObject meta = metadata;
    // Inserted after the copy, so the type is "interrupt" even if the caller's metadata holds
    // another one.
    meta.insert(u"type"_s, u"interrupt"_s);
    m.metadata = meta;
    // Expiry is judged by age: 59 minutes gives a creation time 3540 seconds before kNow.
    m.createdAt = kNow.addSecs(-60 * minutesAgo);
    m.updatedAt = m.createdAt;
    return m;
}

// The shape of an answer stored on the client. resolutionKind matters to the tests: no server row
// carries it, so finding it in a result proves the answer was merged into the message.
QJsonObject resolvedLocally()
{
    return QJsonObject{{u"type"_s, u"interrupt"_s},
                       {u"interruptStatus"_s, u"RESOLVED"_s},
                       {u"resolution"_s, u"approved"_s},
                       {u"resolvedAt"_s, u"2026-05-04T11:59:00"_s},
                       {u"resolutionKind"_s, u"approved"_s}};
}

// One message per letter: U user, R assistant reply, A reply known only by its direction,
// P broadcast progress, S progress from the broadcast service, I interrupt, G a plain
// progress line. The id is the letter and its position.
QList<Message> history(const QString &letters)
{
    QList<Message> out;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QChar letter = letters.at(i);
        Message m;
        // The position is the one before any reordering: "PPR" gives P0, P1, R2. That lets a test
        // tell two messages of the same letter apart after they move.
        m.id = QString(letter) + QString::number(i);
        // Default for every letter but U. A has no branch below, so it ends up inbound with no
        // metadata at all, which is how its "known only by direction" case arises; an unlisted
        // letter would behave the same.
        m.direction = MessageDirection::inbound;
        if (letter == u'U') {
            m.direction = MessageDirection::outbound;
            m.metadata = QJsonObject{{u"role"_s, u"user"_s}};
        } else if (letter == u'R') {
            m.metadata = QJsonObject{{u"role"_s, u"assistant"_s}};
        } else if (letter == u'P') {
            m.metadata = QJsonObject{{u"role"_s, u"assistant"_s}, {u"broadcastProgress"_s, true}};
        } else if (letter == u'S') {
            m.metadata = QJsonObject{{u"source"_s, u"broadcast_service"_s}};
        } else if (letter == u'I') {
            m.metadata = QJsonObject{{u"type"_s, u"interrupt"_s}};
            m.messageType = u"interrupt"_s;
        } else if (letter == u'G') {
            // The flag is present but false, so this is not broadcast progress, and the interrupt
            // messageType keeps it from counting as a reply despite the assistant role.
            m.metadata = QJsonObject{{u"role"_s, u"assistant"_s}, {u"broadcastProgress"_s, false}};
            m.messageType = u"interrupt"_s;
        }
        out.append(m);
    }
    return out;
}

// Reads only the first character of each id, so a message built by interrupt() with id "m3" shows
// up as "m".
QString lettersOf(const QList<Message> &messages)
{
    QString out;
    for (const Message &m : messages)
        out += m.id.left(1);
    return out;
}

} // namespace

// What the chat engine does to a history before it stores it.
class HistoryNormalizationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with interruptProcessing() by the _data suffix and runs that slot once
    // per row. The stream order in a row must match the column order.
    void interruptProcessing_data()
    {
        QTest::addColumn<QByteArray>("metadata");
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<bool>("localAnswer");
        QTest::addColumn<QString>("status");      // metadata "interruptStatus" after, "-" for none
        QTest::addColumn<QString>("messageType"); // "-" for none
        QTest::addColumn<bool>("expired");
        QTest::addColumn<bool>("answerKept");

        // This row and the next put the expiry limit between 59 and 61 minutes. Past it the text
        // is replaced and messageType cleared, while interruptStatus remains PENDING.
        QTest::newRow("open, 59 minutes") << QByteArray(R"({"interruptStatus": "PENDING", "interruptId": "i1"})") << 59
                                          << false << u"PENDING"_s << u"interrupt"_s << false << false;
        QTest::newRow("open, 61 minutes") << QByteArray(R"({"interruptStatus": "PENDING", "interruptId": "i1"})") << 61
                                          << false << u"PENDING"_s << u"-"_s << true << false;
        // At 61 minutes this would have expired; the local answer takes precedence, so the content
        // is left as it was.
        QTest::newRow("local answer over PENDING")
            << QByteArray(R"({"interruptStatus": "PENDING", "interruptId": "i1"})") << 61 << true << u"RESOLVED"_s
            << u"-"_s << false << true;
        QTest::newRow("local answer over no status")
            << QByteArray(R"({"interruptId": "i1"})") << 5 << true << u"RESOLVED"_s << u"-"_s << false << true;
        // Age alone does not expire an interrupt: at 90 minutes, one without a status keeps its
        // content.
        QTest::newRow("no status, no answer")
            << QByteArray(R"({"interruptId": "i1"})") << 90 << false << u"-"_s << u"-"_s << false << false;
        // Once the server reports a final status, its word replaces the local answer and the entry
        // leaves the map.
        QTest::newRow("server resolved forgets the answer")
            << QByteArray(R"({"interruptStatus": "RESOLVED", "interruptId": "i1"})") << 5 << true << u"RESOLVED"_s
            << u"-"_s << false << false;
        QTest::newRow("expired forgets the answer")
            << QByteArray(R"({"interruptStatus": "EXPIRED", "interruptId": "i1"})") << 5 << true << u"EXPIRED"_s
            << u"-"_s << false << false;
        // A numeric interruptId is not accepted as an id, so the message's own id, m1, is used.
        QTest::newRow("id from the message") << QByteArray(R"({"interruptStatus": "PENDING", "interruptId": 4})") << 5
                                             << false << u"PENDING"_s << u"interrupt"_s << false << false;
    }
    void interruptProcessing()
    {
        QFETCH(QByteArray, metadata);
        QFETCH(int, minutesAgo);
        QFETCH(bool, localAnswer);
        QFETCH(QString, status);
        QFETCH(QString, messageType);
        QFETCH(bool, expired);
        QFETCH(bool, answerKept);

        const Message server = interrupt(u"m1"_s, parseObject(metadata), minutesAgo);
        // Works out the expected id separately from the normalizer. The literal i1 is enough
        // because each string id in the table is i1; a row with a different one would need this
        // line changed.
        const QString interruptId = server.metadata->value(u"interruptId"_s).isString() ? u"i1"_s : u"m1"_s;
        InterruptResolutions local;
        if (localAnswer)
            local.insert(interruptId, resolvedLocally());

        const QList<Message> out = ChatHistoryNormalizer::processInterrupts({server}, local, kNow);
        QCOMPARE(out.size(), 1);
        const Message &m = out.first();
        // The "-" default stands for a missing status, matching the table.
        QCOMPARE(m.metadata->value(u"interruptStatus"_s).toString(QStringLiteral("-")), status);
        QCOMPARE(m.messageType.value_or(u"-"_s), messageType);
        // The id is checked only for interrupts that are still open, the rows that keep the
        // interrupt messageType.
        if (messageType == u"interrupt"_s)
            QCOMPARE(m.interruptId, interruptId);
        QCOMPARE(m.content, expired ? ChatHistoryNormalizer::expiredInterruptText : server.content);
        // Looks at the map after the call. Rows without a local answer expect false here, since
        // nothing was inserted.
        QCOMPARE(local.contains(interruptId), answerKept);
        if (localAnswer && answerKept)
            QCOMPARE(m.metadata->value(u"resolutionKind"_s).toString(), u"approved"_s);
    }

    // An answer whose interrupt has left the history waits for it to come back.
    void localAnswerOutlivesALoadWithoutItsInterrupt()
    {
        InterruptResolutions local{{u"i7"_s, resolvedLocally()}};
        const QList<Message> without = history(u"URU"_s);
        QCOMPARE(lettersOf(ChatHistoryNormalizer::processInterrupts(without, local, kNow)), u"URU"_s);
        QVERIFY(local.contains(u"i7"_s));

        // Created five minutes before kNow by default, well inside the limit, so the RESOLVED
        // status below can only come from the stored answer.
        const Message back = interrupt(u"m9"_s, parseObject(R"({"interruptStatus": "PENDING", "interruptId": "i7"})"));
        const QList<Message> out = ChatHistoryNormalizer::processInterrupts({back}, local, kNow);
        QCOMPARE(out.first().metadata->value(u"interruptStatus"_s).toString(), u"RESOLVED"_s);
        QVERIFY(!out.first().isPendingInterrupt());

        // Plain messages never touch the answers, even one that shares the id.
        Message plain = history(u"R"_s).first();
        // Takes the same id as the stored answer, so a lookup by message id alone would wrongly
        // match it.
        plain.id = u"i7"_s;
        QCOMPARE(ChatHistoryNormalizer::processInterrupts({plain}, local, kNow).first(), plain);
        QVERIFY(local.contains(u"i7"_s));
    }

    void broadcastOrdering_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // U0 P1 R2 R3 U4 becomes U0 R2 R3 P1 U4: progress sinks below the replies that directly
        // follow it, but not past the next user message.
        QTest::newRow("below the replies") << u"UPRRU"_s << u"URRPU"_s;
        QTest::newRow("two progress keep their order") << u"PPR"_s << u"RPP"_s;
        QTest::newRow("one message") << u"P"_s << u"P"_s;
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("stops at an interrupt") << u"PIR"_s << u"PIR"_s;
        // Only the reply before the user message moves up; the last R belongs to a later turn and
        // stays put.
        QTest::newRow("stops at a user message") << u"PRUR"_s << u"RPUR"_s;
        QTest::newRow("broadcast service source") << u"SRR"_s << u"RRS"_s;
        QTest::newRow("reply known by direction") << u"PA"_s << u"AP"_s;
        QTest::newRow("interrupt kind is no reply") << u"PG"_s << u"PG"_s;
        QTest::newRow("progress after replies stays") << u"RRP"_s << u"RRP"_s;
    }
    void broadcastOrdering()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        const QList<Message> ordered = ChatHistoryNormalizer::applyBroadcastOrdering(history(in));
        // Letters alone cannot show whether two progress messages swapped, hence the id check
        // below for "PPR", where P0 must come right after R2.
        QCOMPARE(lettersOf(ordered), out);
        // Messages move, they are not changed.
        if (in == u"PPR"_s)
            QCOMPARE(ordered.at(1).id, u"P0"_s);
    }

    void messageTests()
    {
        Message oddRole = history(u"R"_s).first();
        // A role that is present but not a string rules the message out as a reply, even though it
        // is inbound. Direction is enough for A, which has no role.
        oddRole.metadata = QJsonObject{{u"role"_s, 3}};
        QVERIFY(!ChatHistoryNormalizer::isSynthesisAck(oddRole));
        QVERIFY(ChatHistoryNormalizer::isSynthesisAck(history(u"A"_s).first()));
        QVERIFY(!ChatHistoryNormalizer::isSynthesisAck(history(u"P"_s).first()));
        QVERIFY(!ChatHistoryNormalizer::isBroadcastProgress(history(u"G"_s).first()));
        Message textTrue = history(u"R"_s).first();
        // The flag must be a JSON boolean; the text "true" does not count.
        textTrue.metadata = QJsonObject{{u"broadcastProgress"_s, u"true"_s}};
        QVERIFY(!ChatHistoryNormalizer::isBroadcastProgress(textTrue));
    }

    void normalizeRunsBothPasses()
    {
        QList<Message> list = history(u"UPR"_s);
        // At 120 minutes old it is past the limit, and without an interruptId. The swapped P and R
        // below show the ordering pass ran, and the replaced text shows the interrupt pass did.
        list.append(interrupt(u"m3"_s, parseObject(R"({"interruptStatus": "PENDING"})"), 120));
        InterruptResolutions local;
        const QList<Message> out = ChatHistoryNormalizer::normalize(list, local, kNow);
        QCOMPARE(lettersOf(out), u"URPm"_s);
        QCOMPARE(out.last().content, ChatHistoryNormalizer::expiredInterruptText);
    }
};

// Lets a caller elsewhere run this class with its own arguments; qExec returns 0 when every test
// passes.
int runHistoryNormalizationTest(int argc, char *argv[])
{
    HistoryNormalizationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history_normalization.moc"
