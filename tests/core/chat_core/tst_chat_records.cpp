/*
 * Pins how chat JSON becomes records and how records are written back as JSON, mostly with
 * table-driven Qt Test slots. Test text goes through parseObject into a record's fromJson, and the
 * slots then compare fields, derived labels and helper results. Two reactions to bad input are
 * kept apart: some shapes fall back to a default, an unset value or a skipped entry, while others
 * throw JsonRecordError, which failsToRead turns into a bool. The writing slots compare exact
 * bytes, so key order and the choice between a null key and an absent one are part of what is
 * pinned.
 */
#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/chat_substrate_contract.h"
#include "models/conversation.h"
#include "models/json_record_error.h"
#include "models/message.h"
#include "models/ordered_json.h"
#include "state/chat_entity_changed_sse_event.h"
#include "test_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <vector>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::parseObject;

namespace {

// Whether reading the record fails as a whole, as a wrongly typed answer must.
template <typename Read>
bool failsToRead(Read read)
{
    // Only JsonRecordError counts as a failed read. Another exception type isn't caught here, so
    // it can't pass for the expected rejection.
    try {
        // The value read is dropped. Where a lambda parses and then calls an accessor, both run
        // inside this one call, so a true result doesn't tell which of the two threw.
        read();
    } catch (const JsonRecordError &) {
        return true;
    }
    return false;
}

Message message(const QByteArray &json) { return Message::fromJson(parseObject(json)); }

// QJsonObject keeps its keys sorted, so expected texts compared through this helper list them
// alphabetically, "artifacts" before "role". The records' own toJson output has a fixed order of
// its own and is compared without this helper.
QByteArray compact(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// A time a test can write back as text.
QDateTime utc(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }

} // namespace

// The chat records, the wire contract and the order in which they are written.
class ChatRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- Message ----

    void messageReadsEnumsAndDirection_data()
    {
        // Names and types here must match the QFETCH lines of the test slot, and each row must
        // stream its values in this column order. The dash works as a marker because the slot
        // compares value_or("-").
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<MessageType>("type");
        QTest::addColumn<MessageDirection>("direction");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("messageType"); // "-" for none

        const auto out = MessageDirection::outbound;
        const auto in = MessageDirection::inbound;
        QTest::newRow("nothing") << QByteArray("{}") << MessageType::text << out << Status::active << u"-"_s;
        // The "type" key is read in two ways. "interrupt" is no MessageType, so type stays text,
        // yet the raw word still arrives in messageType, from where the interrupt tests can use
        // it.
        QTest::newRow("chat kind under type")
            << QByteArray(R"({"type": "interrupt"})") << MessageType::text << out << Status::active << u"interrupt"_s;
        // Here the word is a real media kind, so type becomes image, and messageType still keeps
        // the text "IMAGE" as it was written.
        QTest::newRow("media kind under type") << QByteArray(R"({"type": "IMAGE", "status": "PENDING"})")
                                               << MessageType::image << out << Status::pending << u"IMAGE"_s;
        QTest::newRow("messageType key") << QByteArray(R"({"messageType": "progress"})") << MessageType::text << out
                                         << Status::active << u"progress"_s;
        // With the same role but no direction key, the "role assistant" row gives inbound. The
        // outbound result here therefore shows that a present direction decides before the role is
        // looked at.
        QTest::newRow("lower-case direction wins over role")
            << QByteArray(R"({"direction": "outbound", "role": "assistant"})") << MessageType::text << out
            << Status::active << u"-"_s;
        QTest::newRow("INBOUND") << QByteArray(R"({"direction": "INBOUND"})") << MessageType::text << in
                                 << Status::active << u"-"_s;
        QTest::newRow("role user") << QByteArray(R"({"role": "user"})") << MessageType::text << out << Status::active
                                   << u"-"_s;
        QTest::newRow("role assistant") << QByteArray(R"({"role": "assistant"})") << MessageType::text << in
                                        << Status::active << u"-"_s;
        // A role that isn't the text "user" gives inbound, even when it is a number, and doesn't
        // throw. A record with no role at all gives outbound, as the first row shows.
        QTest::newRow("role of another type")
            << QByteArray(R"({"role": 3})") << MessageType::text << in << Status::active << u"-"_s;
        // Status matching is case sensitive: "pending" falls back to active, while "PENDING" in
        // the media row is taken. A null direction counts as absent, whereas a number there makes
        // the whole read throw.
        QTest::newRow("unknown status and null direction") << QByteArray(R"({"status": "pending", "direction": null})")
                                                           << MessageType::text << out << Status::active << u"-"_s;
    }
    void messageReadsEnumsAndDirection()
    {
        QFETCH(QByteArray, json);
        QFETCH(MessageType, type);
        QFETCH(MessageDirection, direction);
        QFETCH(Status, status);
        QFETCH(QString, messageType);
        const Message m = message(json);
        QCOMPARE(m.type, type);
        QCOMPARE(m.direction, direction);
        QCOMPARE(m.status, status);
        QCOMPARE(m.messageType.value_or(u"-"_s), messageType);
    }

    void messageDefaultsAndMetadata()
    {
        // Missing times fall back to the current time, which a test can't know exactly. Taking the
        // clock before the read and again after it brackets the value instead.
        const QDateTime before = QDateTime::currentDateTime();
        const Message bare = message("{}");
        QCOMPARE(bare.id, QString());
        QCOMPARE(bare.conversationId, QString());
        QCOMPARE(bare.content, QString());
        QVERIFY(!bare.metadata && !bare.attachments && !bare.interruptId && !bare.reasoning);
        QVERIFY(bare.createdAt >= before && bare.updatedAt <= QDateTime::currentDateTime());

        // The top-level list replaces the metadata's own, without its stray entries.
        const Message merged = message(R"({"artifacts": [{"id": "a"}, 7, {"id": "b"}],
            "metadata": {"artifacts": [{"id": "x"}], "role": "assistant"}})");
        // The merged list is stored under the metadata's own "artifacts" key, so "x" is gone, 7 is
        // dropped and "role" survives. That is also why artifacts() below sees a and b.
        QCOMPARE(compact(*merged.metadata), QByteArray(R"({"artifacts":[{"id":"a"},{"id":"b"}],"role":"assistant"})"));
        QCOMPARE(merged.artifacts().size(), 2);
        QCOMPARE(merged.artifacts().at(1).artifactId, u"b"_s);

        // An empty top-level list leaves the metadata alone; metadata that is no map is none.
        QCOMPARE(message(R"({"artifacts": [], "metadata": {"k": 1}})").metadata, parseObject(R"({"k": 1})"));
        QVERIFY(!message(R"({"metadata": [1]})").metadata);
        // With no metadata in the record, a top-level list that isn't empty brings one into being
        // just to hold the artifacts.
        QCOMPARE(compact(*message(R"({"artifacts": [{"id": "a"}]})").metadata),
                 QByteArray(R"({"artifacts":[{"id":"a"}]})"));

        // Only the metadata's interrupt id is read.
        QVERIFY(!message(R"({"interruptId": "i1"})").interruptId);
        QCOMPARE(message(R"({"metadata": {"interruptId": "i2"}})").interruptId, u"i2"_s);

        const Message full = message(R"({"id": "m1", "createdAt": "2026-03-01T09:30:00.250Z",
            "updatedAt": "2026-03-01T10:00:00+01:00", "reasoning": "Looked", "sentBy": "u9", "senderName": "Ana",
            "attachments": [{"name": "a.pdf", "size": 10}]})");
        QCOMPARE(full.createdAt, utc("2026-03-01T09:30:00.250Z"));
        // 10:00 at offset +01:00 is 09:00 UTC. QDateTime compares points in time, so the offset
        // must have been applied and not just cut off.
        QCOMPARE(full.updatedAt, utc("2026-03-01T09:00:00.000Z"));
        QCOMPARE(full.attachments->size(), 1);
        QCOMPARE(full.attachments->first().fileName, u"a.pdf"_s);
        QCOMPARE(full.senderName, u"Ana"_s);
    }

    void messageFailsOnWrongTypes_data()
    {
        // Each row puts one wrong value into an otherwise minimal record. Since the empty record
        // reads without error, a throw can only come from the key under test.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("number id") << QByteArray(R"({"id": 5})");
        QTest::newRow("list content") << QByteArray(R"({"content": []})");
        QTest::newRow("number type") << QByteArray(R"({"type": 3})");
        QTest::newRow("number direction") << QByteArray(R"({"direction": 1})");
        // A text that is no time throws for a message. BoundArtifact is more lenient with its
        // boundAt, where "soon" just leaves the time unset.
        QTest::newRow("unparsable time") << QByteArray(R"({"createdAt": "yesterday"})");
        QTest::newRow("number time") << QByteArray(R"({"updatedAt": 1700000000})");
        QTest::newRow("attachments not a list") << QByteArray(R"({"attachments": {}})");
        // One entry that is no map fails the whole message, even though the entry before it is
        // good. Artifact lists behave differently and drop such entries.
        QTest::newRow("attachment not a map") << QByteArray(R"({"attachments": [{"id": "a"}, 3]})");
        QTest::newRow("attachment with text size") << QByteArray(R"({"attachments": [{"size": "12"}]})");
        // The interrupt id sits inside the metadata, but it is already checked while the message
        // is read, so no accessor call is needed to make this throw.
        QTest::newRow("number interrupt id") << QByteArray(R"({"metadata": {"interruptId": 7}})");
        QTest::newRow("bool reasoning") << QByteArray(R"({"reasoning": false})");
    }
    void messageFailsOnWrongTypes()
    {
        QFETCH(QByteArray, json);
        QVERIFY(failsToRead([&] { message(json); }));
    }

    void messageRoleAndPrompts()
    {
        // The metadata's role comes first: "assistant" wins although the direction is outbound.
        // Without it the direction decides, inbound giving assistant and outbound giving user, and
        // a null role counts as missing.
        QCOMPARE(message(R"({"metadata": {"role": "assistant"}, "direction": "OUTBOUND"})").role(), u"assistant"_s);
        QCOMPARE(message(R"({"direction": "INBOUND"})").role(), u"assistant"_s);
        QCOMPARE(message(R"({"direction": "OUTBOUND", "metadata": {"role": null}})").role(), u"user"_s);
        // A role of the wrong type inside the metadata is an error, in contrast to the top-level
        // role in messageReadsEnumsAndDirection, where the number 3 is accepted.
        QVERIFY(failsToRead([] { message(R"({"metadata": {"role": 1}})").role(); }));

        const Message prompts = message(R"({"metadata": {"suggestedPrompts": ["Plan it", "  ", 3, " Next"]}})");
        // The blank entry and the number are dropped, but what stays isn't trimmed: " Next" keeps
        // its leading space. A plain text in place of the list gives no prompts and no error.
        QCOMPARE(prompts.suggestedPrompts(), (QStringList{u"Plan it"_s, u" Next"_s}));
        QVERIFY(message(R"({"metadata": {"suggestedPrompts": "Plan it"}})").suggestedPrompts().isEmpty());
    }

    void thinkingDurationLabel_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("label"); // "-" for none
        // Values are rounded to the nearest second: 1499 ms gives 1s, and so does 500 ms, where
        // cutting off would have given 0s.
        QTest::newRow("1499 ms") << QByteArray("1499") << u"Thought for 1s"_s;
        QTest::newRow("500 ms rounds up") << QByteArray("500") << u"Thought for 1s"_s;
        // Rounding comes before the split into minutes: 59600 ms becomes 60 s and then 1m.
        // Splitting first would leave a label of 60 seconds.
        QTest::newRow("59600 ms is a minute") << QByteArray("59600") << u"Thought for 1m"_s;
        QTest::newRow("75400 ms") << QByteArray("75400") << u"Thought for 1m 15s"_s;
        // A remainder of zero seconds is left out, so two full minutes read "2m" and not "2m 0s".
        QTest::newRow("120000 ms") << QByteArray("120000") << u"Thought for 2m"_s;
        // Two roundings follow each other: 1499.6 becomes 1500 whole milliseconds, and 1500
        // becomes 2s. Rounded straight to seconds, 1.4996 would give 1s.
        QTest::newRow("fraction rounded first") << QByteArray("1499.6") << u"Thought for 2s"_s;
        // The inner quotes make this a JSON text. Its digits aren't converted, so there is no
        // label, and no error either.
        QTest::newRow("text") << QByteArray(R"("1500")") << u"-"_s;
    }
    void thinkingDurationLabel()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, label);
        // The value is pasted in as raw JSON, so each row picks not only the number but also its
        // JSON type.
        const Message m = message(R"({"metadata": {"thinkingDuration": )" + value + "}}");
        QCOMPARE(m.thinkingDurationLabel().value_or(u"-"_s), label);
    }

    void reasoningStepsFromToolCalls_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        // The name holds both "post" and "stat". Several of these rows pin which word is tried
        // first, so reordering the icon lookup would break them.
        QTest::newRow("post before stat") << u"fetch_post_stats"_s << u"Fetch post stats"_s << u"post"_s;
        // "status" contains "stat", so without the task word being tried earlier this name would
        // get the analytics icon.
        QTest::newRow("task before stat") << u"update_task_status"_s << u"Update task status"_s << u"task"_s;
        QTest::newRow("statistics") << u"get_statistics"_s << u"Get statistics"_s << u"analytics"_s;
        QTest::newRow("search first") << u"search_web_news"_s << u"Search web news"_s << u"search"_s;
        // Only the first letter is raised and underscores become spaces; the rest keeps its case,
        // as "Lookup" shows. The icon is found in spite of the capital T.
        QTest::newRow("upper case name") << u"Twitter_Lookup"_s << u"Twitter Lookup"_s << u"social"_s;
        QTest::newRow("event") << u"list_events"_s << u"List events"_s << u"calendar"_s;
        QTest::newRow("no word") << u"ping"_s << u"Ping"_s << u"settings"_s;
        // An empty tool name still gives a step, with an empty text and the same fallback icon
        // that an unmatched name gets.
        QTest::newRow("empty") << QString() << QString() << u"settings"_s;
    }
    void reasoningStepsFromToolCalls()
    {
        QFETCH(QString, tool);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        Message m;
        // An empty list of stored steps doesn't count as an answer. reasoningSteps() then derives
        // its steps from the tool calls, here one step for the one call.
        m.metadata = QJsonObject{{u"reasoningSteps"_s, QJsonArray()},
                                 {u"toolCalls"_s, QJsonArray{QJsonObject{{u"tool"_s, tool}}}}};
        const QList<QJsonObject> steps = m.reasoningSteps();
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.first().value(u"message"_s).toString(), text);
        QCOMPARE(steps.first().value(u"icon"_s).toString(), icon);
    }

    void metadataAccessorsTolerateShapes()
    {
        const Message steps = message(R"({"metadata": {"reasoningSteps": [{"message": "Read", "icon": "news"}],
            "toolCalls": [{"tool": "search"}]}})");
        // Stored steps win outright: the "search" tool call beside them adds nothing to the
        // result.
        QCOMPARE(steps.reasoningSteps(), (QList<QJsonObject>{parseObject(R"({"message": "Read", "icon": "news"})")}));
        // A step or progress source that is no map throws, while the artifact list further down
        // passes over its bad entries.
        QVERIFY(failsToRead([] { message(R"({"metadata": {"reasoningSteps": ["x"]}})").reasoningSteps(); }));
        QVERIFY(failsToRead(
            [] { message(R"({"metadata": {"toolProgressSources": [{"key": "a"}, 2]}})").toolProgressSources(); }));
        QCOMPARE(message(R"({"metadata": {"toolProgressSources": [{"key": "a", "state": "done"}]}})")
                     .toolProgressSources()
                     .first()
                     .value(u"state"_s),
                 QJsonValue(u"done"_s));

        // A malformed artifact entry is skipped, not fatal.
        const Message artifacts = message(R"({"metadata": {"artifacts": [{"id": "a"}, {"fileName": 4}, "b"]}})");
        // One of three entries is left. {"fileName": 4} would throw if read by itself, as
        // boundArtifactReads shows, and "b" is no map; neither takes the good entry down with it.
        QCOMPARE(artifacts.artifacts().size(), 1);
        QVERIFY(message(R"({"metadata": {"artifacts": {"id": "a"}}})").artifacts().isEmpty());

        const Message items = message(R"({"type": "interrupt", "metadata": {"items": [{"id": 1}, 2],
            "mandateContext": {"m": 1}, "header": "Replies"}})");
        // The bare 2 in the list is dropped, leaving the one map. An interrupt with a single item
        // left still counts as a multi-item interrupt.
        QCOMPARE(items.multiItemHitlItems().size(), 1);
        QVERIFY(items.isMultiItemInterrupt());
        QCOMPARE(items.multiItemMandateContext(), parseObject(R"({"m": 1})"));
        QCOMPARE(items.multiItemHeader(), u"Replies"_s);
        // This message has an item but no interrupt type, so items alone don't make a multi-item
        // interrupt. A context that is a list and a header that is a number read as unset instead
        // of throwing.
        const Message odd = message(R"({"metadata": {"items": [{"id": 1}], "mandateContext": [1], "header": 3}})");
        QVERIFY(!odd.isMultiItemInterrupt());
        QVERIFY(!odd.multiItemMandateContext() && !odd.multiItemHeader());
    }

    void interruptStateTests_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("progress");
        // An interrupt with no status counts as still pending, so a record that never mentions one
        // is treated as open.
        QTest::newRow("interrupt without status") << QByteArray(R"({"type": "interrupt"})") << true << false;
        QTest::newRow("interrupt PENDING")
            << QByteArray(R"({"type": "interrupt", "metadata": {"interruptStatus": "PENDING"}})") << true << false;
        QTest::newRow("interrupt EXPIRED")
            << QByteArray(R"({"type": "interrupt", "metadata": {"interruptStatus": "EXPIRED"}})") << false << false;
        // The kind in the metadata isn't enough to make a pending interrupt; the message's own
        // kind must say so. Progress is looser, and the last row accepts it from the metadata
        // alone.
        QTest::newRow("open status on a plain message")
            << QByteArray(R"({"metadata": {"type": "interrupt"}})") << false << false;
        QTest::newRow("progress kind") << QByteArray(R"({"messageType": "progress"})") << false << true;
        QTest::newRow("progress metadata") << QByteArray(R"({"metadata": {"type": "progress"}})") << false << true;
    }
    void interruptStateTests()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, pending);
        QFETCH(bool, progress);
        QCOMPARE(message(json).isPendingInterrupt(), pending);
        QCOMPARE(message(json).isProgress(), progress);
    }

    // ---- Conversation ----

    void conversationListEntry()
    {
        // As with messages, missing times fall back to the current time. Only the lower bound is
        // checked further down.
        const QDateTime before = QDateTime::currentDateTime();
        const Conversation c = Conversation::fromJson(parseObject(R"({"id": "c1"})"));
        QCOMPARE(c.id, u"c1"_s);
        QCOMPARE(c.title, QString());
        QCOMPARE(c.source, ConversationSource::others);
        QCOMPARE(c.status, Status::active);
        QVERIFY(!c.messages && !c.metadata && !c.totalMessages);
        QVERIFY(c.openArtifacts.isEmpty());
        QVERIFY(c.createdAt >= before && c.updatedAt >= before);

        // Matching is case sensitive: the lower-case form ends up as others, while "SETUP_SESSION"
        // is recognised in the setupSessionContext rows.
        QCOMPARE(Conversation::fromJson(parseObject(R"({"source": "setup_session"})")).source,
                 ConversationSource::others);
        const Conversation opened = Conversation::fromJson(parseObject(R"({"source": "NEW_TWEET",
            "status": "COMPLETED", "messages": [{"id": "m1"}, {"id": "m2"}], "totalMessages": 40, "page": 1,
            "openArtifacts": [{"artifactId": "d1", "role": "CREATED"}], "metadata": {"kind": "x"}})"));
        QCOMPARE(opened.source, ConversationSource::newTweet);
        QCOMPARE(opened.sourceAsString(), u"NEW_TWEET"_s);
        QCOMPARE(opened.status, Status::completed);
        QCOMPARE(opened.messages->size(), 2);
        // Two messages are held while the total is 40: the total is taken from its own key and not
        // from the length of the list, which may be just one page.
        QCOMPARE(opened.totalMessages, 40);
        QCOMPARE(opened.openArtifacts.first().role, BoundArtifactRole::created);
        // A map in place of the list gives no artifacts and no error. An entry of the wrong type
        // inside a real list does throw, as conversationFailsOnWrongTypes shows.
        QVERIFY(Conversation::fromJson(parseObject(R"({"openArtifacts": {"a": 1}})")).openArtifacts.isEmpty());
    }

    void conversationFailsOnWrongTypes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("text page") << QByteArray(R"({"page": "2"})");
        // Paging numbers must be whole. 2.5 is rejected and not cut to 2, unlike maxSelections of
        // a question card, which is cut.
        QTest::newRow("fraction limit") << QByteArray(R"({"limit": 2.5})");
        QTest::newRow("messages not a list") << QByteArray(R"({"messages": {}})");
        QTest::newRow("message not a map") << QByteArray(R"({"messages": [1]})");
        // The list itself is well formed here; the number id inside the message is what throws. An
        // error in a nested record fails the whole conversation.
        QTest::newRow("message of wrong type") << QByteArray(R"({"messages": [{"id": 1}]})");
        QTest::newRow("artifact not a map") << QByteArray(R"({"openArtifacts": ["a"]})");
        QTest::newRow("unparsable time") << QByteArray(R"({"updatedAt": "2026-13-01"})");
        QTest::newRow("number title") << QByteArray(R"({"title": 4})");
    }
    void conversationFailsOnWrongTypes()
    {
        QFETCH(QByteArray, json);
        QVERIFY(failsToRead([&] { Conversation::fromJson(parseObject(json)); }));
    }

    void setupSessionContext_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("kind"); // "-" for no context
        QTest::addColumn<QString>("goalName");
        QTest::addColumn<QString>("label");
        // An empty kind counts as no kind, so the conversation has no setup context even though
        // its source is right.
        QTest::newRow("empty kind") << QByteArray(R"({"source": "SETUP_SESSION", "metadata": {"kind": ""}})") << u"-"_s
                                    << QString() << QString();
        // An empty goal name reads as unset, which the slot sees as "-". The context itself stays,
        // and its label is the kind with a capital first letter.
        QTest::newRow("empty goal name")
            << QByteArray(
                   R"({"source": "SETUP_SESSION", "metadata": {"kind": "strategy", "context": {"goalName": ""}}})")
            << u"strategy"_s << u"-"_s << u"Strategy"_s;
        // The empty originHint is there for the check at the end of the slot, which expects an
        // unset value and not an empty text.
        QTest::newRow("routine with goal")
            << QByteArray(R"({"source": "SETUP_SESSION", "metadata": {"kind": "routine", "originHint": "",
                "context": {"goalName": "Grow sales"}}})")
            << u"routine"_s << u"Grow sales"_s << u"Routine"_s;
        // The metadata is good, but the source must be SETUP_SESSION as well, or the kind isn't
        // considered.
        QTest::newRow("other source") << QByteArray(R"({"source": "USER_INITIATED", "metadata": {"kind": "strategy"}})")
                                      << u"-"_s << QString() << QString();
        QTest::newRow("kind not text") << QByteArray(R"({"source": "SETUP_SESSION", "metadata": {"kind": 2}})")
                                       << u"-"_s << QString() << QString();
    }
    void setupSessionContext()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, kind);
        QFETCH(QString, goalName);
        QFETCH(QString, label);
        const std::optional<SetupSessionContext> context =
            Conversation::fromJson(parseObject(json)).setupSessionContext();
        QCOMPARE(context ? context->kind : u"-"_s, kind);
        // Rows that expect no context leave goalName and label empty as fillers. These are
        // compared only when there is a context.
        if (context) {
            QCOMPARE(context->goalName.value_or(u"-"_s), goalName);
            QCOMPARE(context->kindLabel(), label);
            QVERIFY(!context->originHint);
        }
    }
    void setupSessionKindDefaults()
    {
        SetupSessionContext unnamed;
        unnamed.kind = QString();
        QCOMPARE(unnamed.kindLabel(), u"Setup"_s);
        // Called directly, fromMetadata replaces a kind that is no text with "strategy" and puts
        // up with a context that is no map. Through a conversation, such a kind gives no context
        // at all, as the "kind not text" row shows.
        QCOMPARE(SetupSessionContext::fromMetadata(parseObject(R"({"kind": 4, "context": "x"})")).kind, u"strategy"_s);
    }

    void conversationScreenSnapshot()
    {
        const auto snapshotOf = [](const QByteArray &metadata) {
            return Conversation::fromJson(parseObject(R"({"metadata": )" + metadata + "}")).screenSnapshot();
        };
        QVERIFY(!snapshotOf(R"({"screenSnapshot": "tasks"})"));
        // A snapshot with a source of the wrong type is dropped as a whole and nothing is thrown,
        // so a bad snapshot can't keep the conversation from being read.
        QVERIFY(!snapshotOf(R"({"screenSnapshot": {"source": 3}})"));
        const std::optional<ScreenSnapshot> snapshot =
            snapshotOf(R"({"screenSnapshot": {"source": "tasks.list", "modules": [{"moduleId": "tasks"}]}})");
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"tasks.list"_s);
        QCOMPARE(snapshot->modules.size(), 1);
    }

    // ---- Attachment and bound artifact ----

    void attachmentReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<AttachmentFileType>("fileType");
        // The file type isn't worked out from the content type when a record is read: image/png
        // without a fileType stays document. fromLocalFile does derive it, as attachmentHelpers
        // shows.
        QTest::newRow("name and contentType") << QByteArray(R"({"name": "a.png", "contentType": "image/png"})")
                                              << u"a.png"_s << u"image/png"_s << AttachmentFileType::document;
        QTest::newRow("neither") << QByteArray("{}") << QString() << u"application/octet-stream"_s
                                 << AttachmentFileType::document;
        // fileName is preferred and "name" is only the fallback. The file type also matches in
        // lower case, which the case-sensitive message status wouldn't.
        QTest::newRow("fileName wins") << QByteArray(R"({"fileName": "b.mp4", "name": "x", "fileType": "video"})")
                                       << u"b.mp4"_s << u"application/octet-stream"_s << AttachmentFileType::video;
        QTest::newRow("lower-case image") << QByteArray(R"({"fileType": "image"})") << QString()
                                          << u"application/octet-stream"_s << AttachmentFileType::image;
        // An unknown member falls back to document, the same as a missing one. Only a wrong JSON
        // type among the attachment's fields is an error.
        QTest::newRow("no such member") << QByteArray(R"({"fileType": "PHOTO"})") << QString()
                                        << u"application/octet-stream"_s << AttachmentFileType::document;
    }
    void attachmentReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, fileName);
        QFETCH(QString, mimeType);
        QFETCH(AttachmentFileType, fileType);
        const Attachment a = Attachment::fromJson(parseObject(json));
        QCOMPARE(a.fileName, fileName);
        QCOMPARE(a.mimeType, mimeType);
        QCOMPARE(a.fileType, fileType);
        // What is read from a record counts as already uploaded, with 100 percent progress. A file
        // picked locally starts as pending at 0.
        QCOMPARE(a.uploadStatus, UploadStatus::success);
        QCOMPARE(a.uploadProgress, 100);
        QVERIFY(!a.path && !a.url && !a.errorMessage);
    }

    void attachmentHelpers()
    {
        // The prefix is matched case sensitively, so "Image/PNG" becomes document. An empty type
        // and one outside image, video and audio end there too.
        const QList<std::pair<QString, AttachmentFileType>> mimes = {
            {u"image/png"_s, AttachmentFileType::image},          {u"Image/PNG"_s, AttachmentFileType::document},
            {u"video/mp4"_s, AttachmentFileType::video},          {u"audio/ogg"_s, AttachmentFileType::audio},
            {u"application/pdf"_s, AttachmentFileType::document}, {QString(), AttachmentFileType::document}};
        for (const auto &[mime, type] : mimes)
            QCOMPARE(attachmentFileTypeFromMimeType(mime), type);

        // Units step at 1024 and are picked before rounding: 1048575 bytes is one short of a
        // megabyte, so it stays in KB and rounds up to "1024.0 KB".
        const QList<std::pair<qint64, QString>> sizes = {
            {0, u"0 B"_s},       {1023, u"1023 B"_s},       {1024, u"1.0 KB"_s},
            {1536, u"1.5 KB"_s}, {1048575, u"1024.0 KB"_s}, {1048576, u"1.0 MB"_s}};
        for (const auto &[size, text] : sizes) {
            Attachment a;
            a.size = size;
            QCOMPARE(a.formattedSize(), text);
        }

        // The extension is what follows the last dot, in lower case: "report.final.PDF" gives
        // "pdf". A leading dot counts as well, so ".env" gives "env", while no dot or a trailing
        // one gives an empty text.
        const QList<std::pair<QString, QString>> names = {
            {u"report.final.PDF"_s, u"pdf"_s}, {u"README"_s, QString()}, {u".env"_s, u"env"_s}, {u"a."_s, QString()}};
        for (const auto &[name, extension] : names) {
            Attachment a;
            a.fileName = name;
            QCOMPARE(a.extension(), extension);
        }

        const Attachment picked =
            Attachment::fromLocalFile(u"clip.mov"_s, u"l1"_s, u"/tmp/clip.mov"_s, u"video/quicktime"_s, 2048);
        QCOMPARE(picked.fileType, AttachmentFileType::video);
        QCOMPARE(picked.uploadStatus, UploadStatus::pending);
        QCOMPARE(picked.uploadProgress, 0);
        QCOMPARE(picked.path, u"/tmp/clip.mov"_s);
        QVERIFY(!picked.url);

        // The id is the file name, a run of at least 13 digits and a last part that is either 0 or
        // one to three digits followed by 000, such as 42000. The plain 0 needs its own
        // alternative because it has no trailing 000.
        static const QRegularExpression idShape(
            QStringLiteral("^clip\\.mov-\\d{13,}-\\d{1,3}000$|^clip\\.mov-\\d{13,}-0$"));
        const QString id = Attachment::generateId(u"clip.mov"_s);
        QVERIFY2(idShape.match(id).hasMatch(), qPrintable(id));

        // The size must be a whole number: neither the text "12" nor 1.5 is converted. The same
        // strictness holds for texts, as the number for fileName and the map for url show.
        QVERIFY(failsToRead([] { Attachment::fromJson(parseObject(R"({"size": "12"})")); }));
        QVERIFY(failsToRead([] { Attachment::fromJson(parseObject(R"({"size": 1.5})")); }));
        QVERIFY(failsToRead([] { Attachment::fromJson(parseObject(R"({"fileName": 3})")); }));
        QVERIFY(failsToRead([] { Attachment::fromJson(parseObject(R"({"url": {}})")); }));
    }

    void boundArtifactReads()
    {
        // Neither artifactId nor downloadUrl is given, so "id" and "url" stand in for them. The
        // record's own output uses the longer names.
        const BoundArtifact bare = BoundArtifact::fromJson(parseObject(R"({"id": "d1", "url": "f/d1"})"));
        QCOMPARE(bare.artifactId, u"d1"_s);
        QCOMPARE(bare.downloadUrl, u"f/d1"_s);
        QCOMPARE(bare.role, BoundArtifactRole::referenced);
        QCOMPARE(bare.kind, QString());
        QVERIFY(!bare.boundAt);

        // Roles are matched whatever their case, and an unknown or null role falls back to
        // referenced instead of failing the read.
        const QList<std::pair<QByteArray, BoundArtifactRole>> roles = {
            {R"({"role": "created"})", BoundArtifactRole::created},
            {R"({"role": "DERIVED"})", BoundArtifactRole::derived},
            {R"({"role": "OWNED"})", BoundArtifactRole::referenced},
            {R"({"role": null})", BoundArtifactRole::referenced}};
        for (const auto &[json, role] : roles)
            QCOMPARE(BoundArtifact::fromJson(parseObject(json)).role, role);

        // For boundAt the type and the content are judged differently: a text that is no time
        // leaves it unset, while a number, checked below, throws.
        QVERIFY(!BoundArtifact::fromJson(parseObject(R"({"boundAt": "soon"})")).boundAt);
        QCOMPARE(BoundArtifact::fromJson(parseObject(R"({"boundAt": "2026-02-03T04:05:06Z"})")).boundAt,
                 utc("2026-02-03T04:05:06.000Z"));
        QVERIFY(failsToRead([] { BoundArtifact::fromJson(parseObject(R"({"fileName": 4})")); }));
        QVERIFY(failsToRead([] { BoundArtifact::fromJson(parseObject(R"({"boundAt": 5})")); }));

        // Two artifacts are equal when their artifactId is, whatever their file name or role.
        // Equal values must hash alike for QHash and QSet to work, so qHash and the comparison
        // have to be changed together.
        BoundArtifact a = bare;
        BoundArtifact b = bare;
        b.fileName = u"other.csv"_s;
        b.role = BoundArtifactRole::created;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        a.artifactId = u"d2"_s;
        QVERIFY(a != b);
    }

    // ---- Written order ----

    void recordsWriteTheirKeyOrder()
    {
        Attachment attachment =
            Attachment::fromLocalFile(u"plan.pdf"_s, u"f1"_s, u"/home/u/plan.pdf"_s, u"application/pdf"_s, 5120);
        // The local path and the upload state stay out of the JSON, since they matter only on this
        // machine. The unset url is still written, as null.
        QCOMPARE(attachment.toJson().toByteArray(),
                 QByteArray(R"({"id":"f1","url":null,"fileName":"plan.pdf","fileType":"DOCUMENT",)"
                            R"("mimeType":"application/pdf","size":5120})"));

        BoundArtifact artifact;
        artifact.artifactId = u"d1"_s;
        artifact.kind = u"csv"_s;
        artifact.fileName = u"leads.csv"_s;
        artifact.role = BoundArtifactRole::derived;
        // Unset optional fields are left out here, in contrast to the attachment's null url. Once
        // summary, downloadUrl and boundAt are set, they follow after the role.
        QCOMPARE(artifact.toJson().toByteArray(),
                 QByteArray(R"({"artifactId":"d1","kind":"csv","fileName":"leads.csv","role":"DERIVED"})"));
        artifact.summary = u"Leads"_s;
        artifact.downloadUrl = u"files/d1"_s;
        artifact.boundAt = utc("2026-02-03T04:05:06.007Z");
        QCOMPARE(artifact.toJson().toByteArray(),
                 QByteArray(R"({"artifactId":"d1","kind":"csv","fileName":"leads.csv","role":"DERIVED",)"
                            R"("summary":"Leads","downloadUrl":"files/d1","boundAt":"2026-02-03T04:05:06.007Z"})"));

        Message m;
        m.id = u"m1"_s;
        m.conversationId = u"c1"_s;
        m.content = u"Hi"_s;
        m.direction = MessageDirection::inbound;
        m.createdAt = utc("2026-01-02T03:04:05.006Z");
        m.updatedAt = m.createdAt;
        // Unset fields fall into two groups: metadata, messageType and interruptId appear as null,
        // while reasoning, attachments, sentBy and senderName are missing altogether until they
        // are set.
        QCOMPARE(m.toJson().toByteArray(),
                 QByteArray(R"({"id":"m1","conversationId":"c1","content":"Hi","type":"TEXT","direction":"INBOUND",)"
                            R"("metadata":null,"status":"ACTIVE","createdAt":"2026-01-02T03:04:05.006Z",)"
                            R"("updatedAt":"2026-01-02T03:04:05.006Z","messageType":null,"interruptId":null})"));
        m.metadata = QJsonObject{{u"role"_s, u"assistant"_s}};
        m.messageType = u"interrupt"_s;
        // interruptId is written at the top level, whereas fromJson takes it from the metadata.
        // Writing and reading aren't mirror images for this field.
        m.interruptId = u"i1"_s;
        m.reasoning = u"Checked"_s;
        attachment.url = u"files/f1"_s;
        m.attachments = QList<Attachment>{attachment};
        m.sentBy = u"u1"_s;
        m.senderName = u"Ana"_s;
        QCOMPARE(
            m.toJson().toByteArray(),
            QByteArray(R"({"id":"m1","conversationId":"c1","content":"Hi","type":"TEXT","direction":"INBOUND",)"
                       R"("metadata":{"role":"assistant"},"status":"ACTIVE","createdAt":"2026-01-02T03:04:05.006Z",)"
                       R"("updatedAt":"2026-01-02T03:04:05.006Z","messageType":"interrupt","interruptId":"i1",)"
                       R"("reasoning":"Checked","attachments":[{"id":"f1","url":"files/f1",)"
                       R"("fileName":"plan.pdf","fileType":"DOCUMENT","mimeType":"application/pdf","size":5120}],)"
                       R"("sentBy":"u1","senderName":"Ana"})"));

        Conversation c;
        c.id = u"c1"_s;
        c.createdAt = m.createdAt;
        c.updatedAt = m.createdAt;
        // A conversation whose messages were never loaded writes null for them. That differs from
        // the empty list set below, which is written as [].
        QCOMPARE(c.toJson().toByteArray(),
                 QByteArray(R"({"id":"c1","userId":"","title":"","source":"OTHERS","sourceUrl":null,"sourceId":null,)"
                            R"("status":"ACTIVE","createdAt":"2026-01-02T03:04:05.006Z",)"
                            R"("updatedAt":"2026-01-02T03:04:05.006Z","messages":null})"));
        c.messages = QList<Message>{};
        // Zero is a set value and is written, while page, never set, doesn't appear. Writing must
        // therefore test whether the value is there and not whether it is nonzero.
        c.totalMessages = 0;
        c.limit = 50;
        c.openArtifacts = {artifact};
        c.metadata = QJsonObject{{u"kind"_s, u"strategy"_s}};
        // The part before "messages" was compared just above, so the text is cut at that key and
        // only the tail is checked.
        QCOMPARE(c.toJson().toByteArray().mid(c.toJson().toByteArray().indexOf("\"messages\"")),
                 QByteArray(R"("messages":[],"totalMessages":0,"limit":50,"openArtifacts":[{"artifactId":"d1",)"
                            R"("kind":"csv","fileName":"leads.csv","role":"DERIVED","summary":"Leads",)"
                            R"("downloadUrl":"files/d1","boundAt":"2026-02-03T04:05:06.007Z"}],)"
                            R"("metadata":{"kind":"strategy"}})"));
    }

    // The body of a chat turn as the assistant reads it: the snapshot and the attachments keep
    // their order inside it.
    void chatBodyKeepsItsOrder()
    {
        ScreenSnapshotModule module;
        module.moduleId = u"tasks"_s;
        module.title = u"Tasks"_s;
        module.itemCount = 2;
        module.summary = u"2 due"_s;
        module.envelope = QJsonObject{{u"previewItems"_s, QJsonArray{QJsonObject{{u"title"_s, u"Call"_s}}}}};
        ScreenSnapshot snapshot;
        snapshot.source = u"tasks.list"_s;
        snapshot.capturedAt = u"2026-01-02T03:04:05.006Z"_s;
        snapshot.modules = {module};
        snapshot.targetEntityId = u"t1"_s;
        // The intent is assigned after the target id but written before it: the key order comes
        // from toJson and not from the order of assignment.
        snapshot.intent = ScreenIntent::addGoal;
        Attachment attachment = Attachment::fromLocalFile(u"a.png"_s, u"f1"_s, u"/a.png"_s, u"image/png"_s, 9);
        attachment.url = u"files/f1"_s;

        OrderedJson history = OrderedJson::array();
        history.append(OrderedJson::object().insert(u"role"_s, u"user"_s).insert(u"content"_s, u"Plan my week"_s));
        OrderedJson attachments = OrderedJson::array();
        attachments.append(attachment.toJson());
        OrderedJson body = OrderedJson::object();
        // For a body put together by hand, the order of the insert calls is the order of the keys.
        // nullptr becomes a JSON null, so conversationId stays visible when there is no
        // conversation yet.
        body.insert(u"history"_s, history)
            .insert(u"command"_s, u"Plan my week"_s)
            .insert(u"conversationId"_s, nullptr)
            .insert(u"screenSnapshot"_s, snapshot.toJson())
            .insert(u"attachments"_s, attachments);
        QCOMPARE(body.toByteArray(),
                 QByteArray(R"({"history":[{"role":"user","content":"Plan my week"}],"command":"Plan my week",)"
                            R"("conversationId":null,"screenSnapshot":{"source":"tasks.list",)"
                            R"("capturedAt":"2026-01-02T03:04:05.006Z","modules":[{"moduleId":"tasks","title":"Tasks",)"
                            R"("itemCount":2,"summary":"2 due","envelope":{"previewItems":[{"title":"Call"}]}}],)"
                            R"("intent":"add_goal","targetEntityId":"t1"},"attachments":[{"id":"f1",)"
                            R"("url":"files/f1","fileName":"a.png","fileType":"IMAGE","mimeType":"image/png",)"
                            R"("size":9}]})"));
        // Qt's own types read the same document.
        QCOMPARE(QJsonDocument::fromJson(body.toByteArray()).object(), body.toJsonObject());
    }

    void orderedJsonKeepsPlaceAndEscapes()
    {
        OrderedJson json = OrderedJson::object();
        // The second insert of "b" replaces the value but keeps the key's first place, so the keys
        // stay b, a and the value is 2.5.
        json.insert(u"b"_s, 1).insert(u"a"_s, u"line\n\"quoted\" ü"_s).insert(u"b"_s, 2.5);
        QCOMPARE(json.keys(), (QStringList{u"b"_s, u"a"_s}));
        QCOMPARE(json.toByteArray(), QByteArray("{\"b\":2.5,\"a\":\"line\\n\\\"quoted\\\" \xc3\xbc\"}"));
        // A default-constructed value is null. The shift gives 1099511627776, which doesn't fit in
        // 32 bits and must still be written digit by digit, with no exponent.
        QCOMPARE(OrderedJson::array().append(true).append(OrderedJson()).append(qint64(1) << 40).toByteArray(),
                 QByteArray("[true,null,1099511627776]"));
        // Inserting into a value that is no object changes nothing.
        OrderedJson scalar(u"x"_s);
        scalar.insert(u"k"_s, 1);
        QCOMPARE(scalar.toByteArray(), QByteArray("\"x\""));
    }

    // ---- Wire contract ----

    void wireEnumsMatchExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("payloadKind"); // -1 for none
        QTest::newRow("goal") << u"goal-proposal-v1"_s << int(ChatPayloadKind::goalProposalV1);
        QTest::newRow("last") << u"project-proposal-v1"_s << int(ChatPayloadKind::projectProposalV1);
        QTest::newRow("draft v2") << u"strategy-draft-v2"_s << int(ChatPayloadKind::strategyDraftV2);
        // The version is part of the name: there is no fallback from an unknown v2 to the v1 that
        // exists, and case isn't ignored either.
        QTest::newRow("other version") << u"goal-proposal-v2"_s << -1;
        QTest::newRow("upper case") << u"Goal-Proposal-V1"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void wireEnumsMatchExactly()
    {
        QFETCH(QString, text);
        QFETCH(int, payloadKind);
        const std::optional<ChatPayloadKind> kind = fromWire<ChatPayloadKind>(text);
        QCOMPARE(kind ? int(*kind) : -1, payloadKind);
    }

    void wireContractTables()
    {
        // The sizes are fixed on purpose as plain numbers, so adding or removing a member fails
        // here until the test is updated too.
        QCOMPARE(wireValues<ChatPayloadKind>().size(), 15);
        QCOMPARE(wireValues<ChatInterruptResolutionKind>().size(), 10);
        for (ChatInterruptResolutionKind kind : wireValues<ChatInterruptResolutionKind>())
            QCOMPARE(fromWire<ChatInterruptResolutionKind>(toWire(kind)), kind);
        QCOMPARE(fromWire<ChatInterruptResolutionKind>(u"Approved"_s), std::nullopt);
        // Question kinds are spelled with an underscore, while payload kinds use hyphens. The two
        // spellings aren't interchangeable, as the next check shows.
        QCOMPARE(fromWire<QuestionCardKind>(u"multi_select"_s), QuestionCardKind::multiSelect);
        QCOMPARE(fromWire<QuestionCardKind>(u"multi-select"_s), std::nullopt);

        // One kind is checked for each of the four families named here, so a kind moved to another
        // family is noticed only if it is one of these.
        QCOMPARE(chatPayloadFamily(ChatPayloadKind::connectionPrerequisiteV1), ChatPayloadFamily::prerequisite);
        QCOMPARE(chatPayloadFamily(ChatPayloadKind::questionCardV1), ChatPayloadFamily::question);
        QCOMPARE(chatPayloadFamily(ChatPayloadKind::strategyDraftV1), ChatPayloadFamily::strategyDraft);
        QCOMPARE(chatPayloadFamily(ChatPayloadKind::sequenceProposalV1), ChatPayloadFamily::proposal);
    }

    void resumeEventsWriteTheirJson()
    {
        // Events are held through their base type, so both checks use the same calls whatever the
        // concrete event is.
        struct Row {
            std::shared_ptr<ChatResumeEvent> event;
            int index;
            QByteArray json;
        };
        // An editedPayload that isn't given is left out, but an empty list is written as [].
        // droppedIndices keeps the order 2, 0 and isn't sorted. An answer with nothing in it still
        // writes an empty response map, and an explicit false for confirmed is written, not
        // treated as unset.
        const std::vector<Row> rows = {
            {std::make_shared<ConfirmProposalEventV1>(u"i1"_s), 0,
             R"({"kind":"confirm-proposal-v1","proposalId":"i1"})"},
            {std::make_shared<ConfirmProposalEventV1>(u"i1"_s, QList<OrderedJson>{}), 0,
             R"({"kind":"confirm-proposal-v1","proposalId":"i1","editedPayload":[]})"},
            {std::make_shared<ConfirmProposalEventV1>(u"i1"_s, QList<OrderedJson>{QJsonObject{{u"name"_s, u"G"_s}}},
                                                      QList<int>{2, 0}),
             0,
             R"({"kind":"confirm-proposal-v1","proposalId":"i1","editedPayload":[{"name":"G"}],"droppedIndices":[2,0]})"},
            {std::make_shared<CancelProposalEventV1>(u"i2"_s), 1, R"({"kind":"cancel-proposal-v1","proposalId":"i2"})"},
            {std::make_shared<RefineProposalEventV1>(u"i3"_s, u"Shorter"_s), 2,
             R"({"kind":"refine-proposal-v1","proposalId":"i3","instructions":"Shorter"})"},
            {std::make_shared<ConfirmPrerequisiteEventV1>(u"i4"_s), 3,
             R"({"kind":"confirm-prerequisite-v1","proposalId":"i4"})"},
            {std::make_shared<ConfirmPrerequisiteEventV1>(u"i4"_s, QJsonObject{{u"subject"_s, u"North"_s}}), 3,
             R"({"kind":"confirm-prerequisite-v1","proposalId":"i4","editedPayload":{"subject":"North"}})"},
            {std::make_shared<CancelPrerequisiteEventV1>(u"i5"_s), 4,
             R"({"kind":"cancel-prerequisite-v1","proposalId":"i5"})"},
            {std::make_shared<AnswerQuestionEventV1>(u"i6"_s), 5,
             R"({"kind":"answer-question-v1","proposalId":"i6","response":{}})"},
            {std::make_shared<AnswerQuestionEventV1>(u"i6"_s, QStringList{u"a"_s, u"b"_s}, u"more"_s, false), 5,
             R"({"kind":"answer-question-v1","proposalId":"i6","response":{"selectedValues":["a","b"],)"
             R"("freeText":"more","confirmed":false}})"},
        };
        for (const Row &row : rows) {
            QCOMPARE(row.event->toJson().toByteArray(), row.json);
            // The index belongs to the event class and not to its content: the three
            // confirm-proposal rows share 0, and the classes run up to 5 in the order of the rows.
            QCOMPARE(row.event->kindIndex(), row.index);
        }
    }

    void questionCardPayload_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QStringList>("optionValues");
        QTest::addColumn<int>("maxSelections"); // -1 for none
        QTest::addColumn<bool>("allowFreeText");
        QTest::newRow("prose without options")
            << QByteArray(R"({"question": "Why?", "kind": "prose"})") << true << QStringList() << -1 << false;
        // Only a and e survive: b has no label, "c" is no map, and the number as description costs
        // d its place. 2.7 selections are cut to 2, where rounding would give 3.
        QTest::newRow("options filtered")
            << QByteArray(R"({"question": "Which?", "kind": "multi_select", "options": [{"value": "a", "label": "A"},
                {"value": "b"}, "c", {"value": "d", "label": "D", "description": 4},
                {"value": "e", "label": "E", "description": "Eee"}], "maxSelections": 2.7, "allowFreeText": true})")
            << true << QStringList{u"a"_s, u"e"_s} << 2 << true;
        // Optional fields of the wrong type fall back to no options, false and unset, and the card
        // still parses. The text "3" isn't turned into a number.
        QTest::newRow("options not a list") << QByteArray(R"({"question": "Q", "kind": "radio", "options": {},
                "allowFreeText": "yes", "maxSelections": "3"})")
                                            << true << QStringList() << -1 << false;
        // The question and a known kind are both required. Without them the result is an empty
        // optional and not an exception, so callers must check for it.
        QTest::newRow("no question") << QByteArray(R"({"kind": "radio"})") << false << QStringList() << -1 << false;
        QTest::newRow("unknown kind") << QByteArray(R"({"question": "Q", "kind": "multi-select"})") << false
                                      << QStringList() << -1 << false;
        QTest::newRow("question not text")
            << QByteArray(R"({"question": 3, "kind": "radio"})") << false << QStringList() << -1 << false;
    }
    void questionCardPayload()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, parses);
        QFETCH(QStringList, optionValues);
        QFETCH(int, maxSelections);
        QFETCH(bool, allowFreeText);
        const std::optional<QuestionCardPayloadV1> payload = QuestionCardPayloadV1::fromJson(parseObject(json));
        QCOMPARE(bool(payload), parses);
        // Without a payload there is nothing more to compare; the remaining columns of such rows
        // are fillers.
        if (!payload)
            return;
        QStringList values;
        for (const QuestionCardOption &option : payload->options)
            values.append(option.value);
        QCOMPARE(values, optionValues);
        QCOMPARE(payload->maxSelections.value_or(-1), maxSelections);
        QVERIFY(!payload->minSelections);
        QCOMPARE(payload->allowFreeText, allowFreeText);
    }

    void resolutionPayloads()
    {
        const auto answer = QuestionCardResolutionPayload::fromJson(
            parseObject(R"({"selectedValues": ["a", 1, "b"], "freeText": 3, "confirmed": true})"));
        // The number is dropped from the list while the order of the texts is kept. A freeText
        // that is no text reads as unset and leaves the other fields untouched.
        QCOMPARE(answer.selectedValues, (QStringList{u"a"_s, u"b"_s}));
        QVERIFY(!answer.freeText);
        QCOMPARE(answer.confirmed, true);
        QCOMPARE(QuestionCardResolutionPayload::fromJson({}), QuestionCardResolutionPayload{});
        QCOMPARE(
            StrategyDraftResolutionPayload::fromJson(parseObject(R"({"refinementNote": "Tighter"})")).refinementNote,
            u"Tighter"_s);
        QVERIFY(!StrategyDraftResolutionPayload::fromJson(parseObject(R"({"refinementNote": []})")).refinementNote);
    }

    void strategyDraftPayload()
    {
        // A draft needs both its name and its narrative as texts. A missing narrative or a number
        // as name gives no draft, without throwing.
        QVERIFY(!StrategyDraftPayloadV2::fromJson(parseObject(R"({"proposedName": "Grow"})")));
        QVERIFY(!StrategyDraftPayloadV2::fromJson(parseObject(R"({"proposedName": 1, "proposedNarrative": "n"})")));

        const std::optional<StrategyDraftPayloadV2> draft = StrategyDraftPayloadV2::fromJson(parseObject(R"({
            "proposedName": "Grow", "proposedNarrative": "Steady",
            "subjects": [{"id": "s1", "name": "North"}, {"id": "s2"}, "s3", {"id": 4, "name": "x"}],
            "decisions": {"id": "d1", "name": "D"},
            "routines": [{"id": "r1", "name": "Weekly"}, {"id": "r2", "name": "Daily", "cadenceLabel": "every day"}],
            "streams": [{"id": "st1", "label": "Calendar", "provider": "google_calendar", "cadenceMinutes": 15},
                        {"id": "st2", "label": "Inbox", "cadenceMinutes": 7.5, "cadenceLabel": "often"},
                        {"id": "st3"}]})"));
        QVERIFY(draft);
        // Of four entries only the first is complete: s2 has no name, "s3" is no map and the last
        // id is a number. Each bad entry is dropped by itself and the draft remains.
        QCOMPARE(draft->subjects, (QList<CommittedEntityRef>{{u"s1"_s, u"North"_s}}));
        // decisions holds a single map where a list is expected, and playbooks isn't there at all;
        // both give an empty list.
        QVERIFY(draft->decisions.isEmpty() && draft->playbooks.isEmpty());
        QCOMPARE(draft->routines.size(), 2);
        // A routine without a cadence label gets an empty text, while a stream keeps its label as
        // an optional. Code that shows either must test for absence in different ways.
        QCOMPARE(draft->routines.at(0).cadenceLabel, QString());
        QCOMPARE(draft->routines.at(1).cadenceLabel, u"every day"_s);
        // st3 has no label and is dropped, so two of the three streams remain and keep their
        // order.
        QCOMPARE(draft->streams.size(), 2);
        QVERIFY(draft->streams.at(0).isCalendar());
        QCOMPARE(draft->streams.at(0).cadenceMinutes, 15);
        QVERIFY(!draft->streams.at(0).cadenceLabel);
        QVERIFY(!draft->streams.at(1).isCalendar());
        QCOMPARE(draft->streams.at(1).provider, QString());
        // A cadence of 7.5 minutes is dropped as unset. It is neither cut, as maxSelections is,
        // nor an error, as a conversation's fractional limit is.
        QVERIFY(!draft->streams.at(1).cadenceMinutes);
        QCOMPARE(draft->streams.at(1).cadenceLabel, u"often"_s);

        const auto noStreams = StrategyDraftPayloadV2::fromJson(
            parseObject(R"({"proposedName": "G", "proposedNarrative": "", "streams": {"id": "st1", "label": "x"}})"));
        // The narrative here is an empty text, which is enough: it has to be present but may be
        // empty. The map under "streams" gives no streams.
        QVERIFY(noStreams && noStreams->streams.isEmpty());
    }

    void entityChangedEvent_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("kind"); // "-" for none
        QTest::addColumn<QStringList>("ids");
        // An empty id list still makes an event, so the kind alone can be reported. A missing
        // list, tested further down, makes none.
        QTest::newRow("goal, no ids") << QByteArray(
                                             R"({"type": "entity_changed", "entityKind": "goal", "entityIds": []})")
                                      << u"goal"_s << QStringList();
        // Entries that are no text are dropped and the event is kept. The row also leaves out the
        // "type" key, which the reader therefore doesn't insist on.
        QTest::newRow("text ids kept") << QByteArray(R"({"entityKind": "subject", "entityIds": ["s1", 2, null, "s3"]})")
                                       << u"subject"_s << QStringList{u"s1"_s, u"s3"_s};
        QTest::newRow("ids missing") << QByteArray(R"({"entityKind": "goal"})") << u"-"_s << QStringList();
        QTest::newRow("ids not a list") << QByteArray(R"({"entityKind": "goal", "entityIds": "g1"})") << u"-"_s
                                        << QStringList();
        // A null kind quietly gives no event, the same as missing ids. A number as kind throws
        // instead, which is why it has its own slot below.
        QTest::newRow("kind null") << QByteArray(R"({"entityKind": null, "entityIds": []})") << u"-"_s << QStringList();
    }
    void entityChangedEvent()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, kind);
        QFETCH(QStringList, ids);
        const auto event = ChatEntityChangedSseEvent::fromJson(parseObject(json));
        QCOMPARE(event ? event->entityKind : u"-"_s, kind);
        if (event)
            QCOMPARE(event->entityIds, ids);
    }
    void entityChangedKindOfWrongType()
    {
        const auto read = [] {
            ChatEntityChangedSseEvent::fromJson(parseObject(R"({"entityKind": 3, "entityIds": []})"));
        };
        QVERIFY(failsToRead(read));
    }
};

// The main file declares this function by hand, without a header, so a changed signature has to be
// changed there as well. The result is that of qExec, zero when no test failed, as main's OR
// expects.
int runChatRecordsTest(int argc, char *argv[])
{
    ChatRecordsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chat_records.moc"
