/*
 * Drives the conversation view end to end against a fake backend and checks which rows it lists,
 * which row widgets it builds or updates in place, where they stand and which requests go out.
 * Chat tests run from a ChatService through its data source to the view, thread tests from a
 * messaging thread with its pending drafts, and one from a small in-memory source. The test
 * functions share one backend, one UI host and the global toast queue, which are emptied before
 * each run, so a test registers its own routes before it loads. Loading and layout are
 * asynchronous, so tests wait for a state and drain events before they read positions or counts.
 */
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"

#include "features/chat/chat_message_bubble_builder.h"
#include "features/chat/chat_message_row.h"
#include "features/chat/conversation/conversation_view.h"
#include "features/chat/conversation/conversation_view_parts.h"
#include "features/chat/conversation/dm_reply_hitl_card.h"
#include "features/chat/conversation_row_style.h"
#include "features/chat/link_cards/entity_link_card.h"
#include "features/chat/link_cards/link_card_parts.h"
#include "features/chat/link_cards/media_link_cards.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/message_attachments.h"
#include "features/chat/multi_item_hitl_card.h"
#include "features/chat/reasoning_box.h"
#include "features/chat/resolved_interrupt_bar.h"
#include "features/chat/screen_snapshot_accordion.h"
#include "features/chat/setup_session_context_accordion.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/toast_queue.h"
#include "models/message.h"
#include "platform/app_lifecycle.h"
#include "services/chat/chat_service.h"
#include "services/chat/pending_actions_for_thread_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "view_models/chat_service_conversation_data_source.h"
#include "view_models/messaging_thread_conversation_data_source.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

// Test data columns are stored by metatype, and entityCardResultSurvivesScrolling_data() has a
// column of this enum. The macro has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(EntityLinkCard::Face)

namespace {

// Fixed and in UTC, so message times and their order do not depend on the machine's clock or time
// zone.
const QDateTime kNoon = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// `i` may be negative: the older page of olderPageKeepsTheTopMessage() passes -19 to -10, while
// its newer page passes 1 to 50.
QJsonObject storedMessage(const QString &id, int i, const QString &content, const QJsonObject &extra = {})
{
    return chatMessageJson(u"cv-1"_s, id, i, content, kNoon, extra);
}

// `count` messages with ids prefix1.., several lines each so a page fills the view.
QJsonArray storedMessages(int count, const QString &prefix, int firstMinute = 0)
{
    QJsonArray list;
    // Ids count from 1 whatever firstMinute is, and firstMinute + i is passed on as the position.
    // With 10, "old" and -20 this gives old1 to old10 at -19 to -10, so they sort before m1 at 1.
    for (int i = 1; i <= count; ++i)
        list.append(storedMessage(prefix + QString::number(i), firstMinute + i,
                                  u"Message "_s + prefix + QString::number(i) +
                                      u" about the spring menu and the "
                                      u"regulars who come every Friday."_s));
    return list;
}

// `total` is the size of the whole conversation, not of this page. 50 messages with a total of 60
// leave ten to fetch, and the list then opens with an "older" row.
FakeResponse conversationAnswer(const QJsonArray &messages, int total)
{
    // The qualifier is needed: inside this namespace the plain name finds the function being
    // defined, which hides the shared helper of the same name.
    return test::conversationAnswer(u"cv-1"_s, messages, total);
}

QByteArray tokenLine(const QString &text)
{
    // One server-sent event: a data field ended by a blank line. The JSON must be compact, because
    // indented output has line breaks, which would cut the field into pieces.
    const QJsonObject event{{u"text"_s, text},
                            {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}};
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

// The payload is the same for each draft; a test tells drafts apart by id, and steers a card's
// state with `status` and its place among the messages with `createdAt`.
QJsonObject draftJson(const QString &id, const QString &status, const QString &createdAt)
{
    return {{u"id"_s, id},
            {u"status"_s, status},
            {u"createdAt"_s, createdAt},
            {u"payload"_s, QJsonObject{{u"draftText"_s, u"Thanks — table for four at 8 is booked."_s},
                                       {u"contactDisplay"_s, u"Dana"_s},
                                       {u"channel"_s, u"whatsapp"_s}}}};
}

// A fixed chat whose messages a test edits one at a time, telling what moved as the engine does.
class EditableSource : public ConversationDataSource {
public:
    // Rows get ids e0, e1 and so on, one minute apart in index order, even ones outbound.
    // Revisions start at 1, so with nine rows row 0 holds 1 and row 8 holds 9.
    explicit EditableSource(int count)
    {
        for (int i = 0; i < count; ++i) {
            Message m;
            m.id = u"e"_s + QString::number(i);
            m.content = u"Row "_s + QString::number(i);
            m.direction = i % 2 ? MessageDirection::inbound : MessageDirection::outbound;
            m.createdAt = kNoon.addSecs(i * 60);
            m_messages.append(m);
            m_revisions.append(++m_last);
        }
    }
    int count() const override { return int(m_messages.size()); }
    ConversationMessage messageAt(int i) const override
    {
        const Message &m = m_messages.at(i);
        // The message is handed out as a pointer into m_messages. That list is filled in the
        // constructor and afterwards edited in place, so the pointer holds for the life of the
        // source; adding or removing messages later would break this.
        return {m.createdAt, m.content, {}, &m, m_revisions.at(i)};
    }
    QList<HitlInterruptCell> hitlCells() const override { return {}; }
    // There is nothing to fetch: the source reports itself loaded and free of errors from the
    // start, and both coroutines below end without suspending.
    bool isLoading() const override { return false; }
    std::optional<QString> errorMessage() const override { return std::nullopt; }
    QCoro::Task<void> initialLoad() override { co_return; }
    QCoro::Task<void> handleHitlAction(QString, HitlAction) override { co_return; }

    void edit(int i, const QString &text)
    {
        m_messages[i].content = text;
        // Text and revision change before either signal goes out, so a slot that calls messageAt()
        // reads the new text together with its new number. With nine rows, the first edit of row 4
        // takes its revision from 5 to 10.
        m_revisions[i] = ++m_last;
        Q_EMIT messageChanged(i);
        Q_EMIT changed();
    }

private:
    QList<Message> m_messages;
    // Runs parallel to m_messages: the entry at an index is the revision of the message at that
    // index, so the two lists must keep the same length.
    QList<quint64> m_revisions;
    // The last revision handed out, over the whole source and not per row. It only grows, so no
    // two states of the messages share a number.
    quint64 m_last = 0;
};

// How often each message's row was built or taken up in place, by message id.
struct RowCounts {
    // A message that was not counted has no entry, so comparing with an empty hash asserts that no
    // row at all was touched.
    QHash<QString, int> built;
    QHash<QString, int> updated;
};

// Plain rows whose builds and in-place updates `counts` records.
void countRows(ConversationView *view, const std::shared_ptr<RowCounts> &counts)
{
    // Messages with no source are counted together under an empty id instead of dereferencing
    // null.
    const auto idOf = [](const ConversationMessage &m) { return m.source ? m.source->id : QString(); };
    // Both callbacks hold the counters through their own shared_ptr, so the counters last as long
    // as the view keeps the callbacks, even after the test's local is gone.
    view->setMessageBuilder(
        [counts, idOf](const ConversationMessage &m, int, int, const std::optional<QString> &,
                       QWidget *parent) -> QWidget * {
            ++counts->built[idOf(m)];
            auto *label = new QLabel(m.text, parent);
            label->setWordWrap(true);
            return label;
        },
        [counts, idOf](QWidget *row, const ConversationMessage &m, const std::optional<QString> &) {
            ++counts->updated[idOf(m)];
            // The unchecked cast relies on each row having come from the build callback above.
            // That is why tests call countRows() before they load the chat or show the window.
            static_cast<QLabel *>(row)->setText(m.text);
            return true;
        });
}

} // namespace

// The conversation view over a chat and a direct-message thread, through the real chat engine
// and client to the fake backend.
class ConversationViewTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // A chat on cv-1 whose first page is `first` of `total`, shown in a view of `size`.
    struct ChatOnScreen {
        // Members are destroyed from the last to the first: the source goes before the chat it
        // reads from, and the window goes last. Keep this order when adding members.
        std::unique_ptr<QWidget> window;
        std::unique_ptr<ChatService> chat;
        std::unique_ptr<ChatServiceConversationDataSource> source;
        // Not owned here: the view is a child of `window`, which deletes it.
        ConversationView *view = nullptr;
    };

    // Names no conversation; the caller picks one with initializeConversation() after registering
    // the routes. The default height is too small for 40 or 50 messages, which the scrolling tests
    // need, while tests that want the rows in view together pass a taller size.
    ChatOnScreen openChat(QSize size = QSize(640, 420))
    {
        ChatOnScreen s;
        s.window = std::make_unique<QWidget>();
        s.chat = std::make_unique<ChatService>();
        s.source = std::make_unique<ChatServiceConversationDataSource>(s.chat.get());
        s.view = new ConversationView(s.source.get(), s.window.get());
        s.view->resize(size);
        s.window->resize(size);
        s.window->show();
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Tests here compare row heights and positions, so the fonts are loaded before any widget
        // is laid out.
        AppFonts::ensureLoaded();
        // A failure in this function makes QtTest skip the tests, so none of them runs without a
        // signed-in client.
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // Clears the global UI host while m_ui still exists, so no pointer to a member of this object
    // stays behind once the run is over.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // QtTest calls this before each test function and again before each data row. The toast queue
    // is a singleton, and threadWithDraftCards() expects exactly one toast in it, so leftovers
    // from an earlier run would fail that test.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }

    // ---- the view ----

    void transcriptOrder()
    {
        const auto at = [](int minute) { return kNoon.addSecs(minute * 60); };
        const QList<ConversationMessage> messages{{at(1), u"a"_s, {}, {}}, {at(3), u"b"_s, {}, {}}};
        // The cells go in unsorted, at minutes 5, 3 and 0, against messages at 1 and 3. The
        // expected order is early (0), a (1), b (3), tie (3), late (5): cells are sorted by time,
        // and one with the same time as a message comes after it.
        const QList<HitlInterruptCell> cells{{u"late"_s, at(5), {}}, {u"tie"_s, at(3), {}}, {u"early"_s, at(0), {}}};
        QStringList order;
        // An entry points into one of the two lists: a messageIndex of 0 or more names a message,
        // otherwise cellIndex names a cell.
        for (const auto &e : ConversationView::interleaveTranscript(messages, cells))
            order << (e.messageIndex >= 0 ? messages.at(e.messageIndex).text : cells.at(e.cellIndex).id);
        QCOMPARE(order, (QStringList{u"early"_s, u"a"_s, u"b"_s, u"tie"_s, u"late"_s}));
    }

    // Scrolled to the top, the older page comes in with one request and the message that was
    // at the top stays where it was.
    void olderPageKeepsTheTopMessage()
    {
        // Page 2 holds old1 to old10 and any other request gets m1 to m50. Both answers give a
        // total of 60, so after the second page nothing is left to fetch.
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, [](const FakeRequest &r) {
            if (r.queryValue(u"page"_s) == u"2"_s)
                return conversationAnswer(storedMessages(10, u"old"_s, -20), 60);
            return conversationAnswer(storedMessages(50, u"m"_s), 60);
        });
        ChatOnScreen s = openChat();
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        QTRY_COMPARE(s.view->shown(), ConversationView::Shown::list);
        QCOMPARE(s.view->rowKeys().first(), u"older"_s);
        // 50 messages plus the "older" row on top.
        QCOMPARE(s.view->rowKeys().size(), 51);
        // The list opens at its end. Waiting for that makes the jump to 0 below a real scroll to
        // the top.
        QTRY_VERIFY(s.view->isAtEnd());
        // Drops the first load from the record, so the count of 1 further down stands for the
        // older page alone.
        m_backend.clearRequests();

        s.view->verticalScrollBar()->setValue(0);
        drainEvents();
        // m1 is the user's first message: where its text stands in the view.
        const auto textY = [&s]() -> std::optional<int> {
            // Positions are taken in viewport coordinates, which is where the reader sees the
            // text, however much content is added above it. An unbuilt row gives no value, so the
            // comparison at the end fails instead of passing on a stale number.
            auto *row = qobject_cast<ChatMessageRow *>(s.view->rowForKey(u"m:m1"_s));
            if (!row || !row->userText())
                return std::nullopt;
            return row->userText()->mapTo(s.view->viewport(), QPoint()).y();
        };
        // Taken before the wait for the older page, as the position that has to be kept.
        const std::optional<int> y = textY();
        QVERIFY(y);
        // All 60 held: the older row is gone.
        QTRY_COMPARE(s.view->rowKeys().size(), 60);
        drainEvents();
        QCOMPARE(s.view->rowKeys().first(), u"m:old1"_s);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/conversations/cv-1"_s).size(), 1);
        // Ten more rows now stand above m1, yet its text has the same y. The scroll bar, set to 0
        // earlier, must have moved down to make up for their height, which the last check
        // confirms.
        QCOMPARE(textY(), y);
        QVERIFY(s.view->verticalScrollBar()->value() > 0);
    }

    // A streamed token lays out the answer's row again and nothing else.
    void tokenRelaysOutOnlyTheLastRow()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(storedMessages(6, u"m"_s), 6));
        ChatOnScreen s = openChat(QSize(640, 900));
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        // The turn is opened and its stream fed by hand, so the test decides when each piece of
        // the answer arrives.
        s.chat->openTurnForTesting(u"And Tuesday?"_s);
        s.chat->feedAnswerForTesting(tokenLine(u"Then "_s));
        // The empty check comes first because last() must not be called on an empty list. The
        // answer runs under a temporary id, so its row is known by the prefix of its key.
        QTRY_VERIFY(!s.view->rowKeys().isEmpty() && s.view->rowKeys().last().startsWith(u"m:temp-ai-"));
        drainEvents();
        const int last = int(s.view->rowKeys().size()) - 1;
        // Each built row, where it stands in the list and its height.
        QHash<int, QWidget *> before;
        QHash<int, QPair<int, int>> place;
        for (const int i : s.view->builtRows()) {
            before.insert(i, s.view->rowWidget(i));
            place.insert(i, {s.view->rowTop(i), s.view->rowWidget(i)->height()});
        }
        // Without the answer's row among the built ones, the comparisons of its place and height
        // further down would have nothing to compare with.
        QVERIFY(before.contains(last));
        auto *answer = qobject_cast<ChatMessageRow *>(s.view->rowWidget(last));
        QVERIFY(answer && answer->markdown());

        // The spy starts after the first token has been laid out, so it counts only rows built
        // because of the second one.
        QSignalSpy built(s.view, &VirtualRowViewport::rowBuilt);
        // The blank line starts a second paragraph, which forces the answer's row to grow; a
        // longer single line might still fit the old height.
        s.chat->feedAnswerForTesting(tokenLine(u"Tuesday: the new menu goes on the board.\n\nAnd then "
                                               u"a second paragraph that makes the answer taller."_s));
        QTRY_VERIFY(answer->readableText().contains(u"second paragraph"));
        // The answer reads as its new text on the accessibility tree too.
        auto *body = answer->findChild<QWidget *>(u"assistantBody"_s);
        QVERIFY(body);
        QVERIFY(test::accessible(body)->text(QAccessible::Name).contains(u"second paragraph"));
        drainEvents();
        QCOMPARE(built.count(), 0);
        // The same widget as before: the answer was updated in place, not replaced by a new row
        // that looks alike.
        QCOMPARE(s.view->rowWidget(last), answer);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // The answer is left out because its height is meant to change. Its top, which must
            // not move, is checked after the loop.
            if (it.key() == last)
                continue;
            QCOMPARE(s.view->rowWidget(it.key()), it.value());
            QCOMPARE((QPair<int, int>{s.view->rowTop(it.key()), it.value()->height()}), place.value(it.key()));
        }
        QCOMPARE(s.view->rowTop(last), place.value(last).first);
        QVERIFY(answer->height() > place.value(last).second);
        // Following the answer: the list stays at its end.
        QVERIFY(s.view->isAtEnd());
    }

    // With every row built, streamed tokens take up the answer's row once a pass and build or
    // update no other.
    void tokensTakeUpOnlyTheAnswersRow()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(storedMessages(6, u"m"_s), 6));
        // At this height the whole list fits. The test depends on it: a row outside the view has
        // no widget, so a needless update of it would not be counted.
        ChatOnScreen s = openChat(QSize(640, 2400));
        const auto counts = std::make_shared<RowCounts>();
        // Installed before the conversation loads, so the rows of the first page already come from
        // the counting builder.
        countRows(s.view, counts);
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        s.chat->openTurnForTesting(u"And Tuesday?"_s);
        s.chat->feedAnswerForTesting(tokenLine(u"Then "_s));
        QTRY_VERIFY(!s.view->rowKeys().isEmpty() && s.view->rowKeys().last().startsWith(u"m:temp-ai-"));
        drainEvents();
        QCOMPARE(s.view->builtRows().size(), s.view->rowKeys().size());
        const QString answer = s.chat->messages().constLast().id;
        *counts = {};
        // Events are drained after each token to give each one a pass of its own: three tokens,
        // three updates. Fed in one go they could be taken up together and the count would be
        // lower.
        for (const QString &t : {u"Tuesday "_s, u"the new "_s, u"menu."_s}) {
            s.chat->feedAnswerForTesting(tokenLine(t));
            drainEvents();
        }
        QCOMPARE(counts->built, (QHash<QString, int>{}));
        QCOMPARE(counts->updated, (QHash<QString, int>{{answer, 3}}));
        // "Then " was fed before the counters were reset and is still part of the text, so the
        // label reads the first token plus the three from the loop.
        QCOMPARE(qobject_cast<QLabel *>(s.view->rowForKey(u"m:"_s + answer))->text(), u"Then Tuesday the new menu."_s);
    }

    // A message in the middle that changes is the one row taken up again.
    void middleRowChangeTakesUpOnlyThatRow()
    {
        EditableSource source(9);
        // Declared after `source`, so the window and the view inside it are destroyed first, while
        // the source they read from still exists.
        QWidget window;
        window.resize(640, 2400);
        auto *view = new ConversationView(&source, &window);
        view->resize(640, 2400);
        const auto counts = std::make_shared<RowCounts>();
        countRows(view, counts);
        window.show();
        QTRY_COMPARE(view->shown(), ConversationView::Shown::list);
        drainEvents();
        QCOMPARE(view->builtRows().size(), 9);
        *counts = {};
        // edit() emits two signals for this one change, messageChanged(4) and changed(), yet the
        // row may be updated only once. Key e4 is the fifth of nine rows, with neighbours on both
        // sides that must stay untouched.
        source.edit(4, u"Row 4, corrected"_s);
        drainEvents();
        QCOMPARE(counts->built, (QHash<QString, int>{}));
        QCOMPARE(counts->updated, (QHash<QString, int>{{u"e4"_s, 1}}));
        QCOMPARE(qobject_cast<QLabel *>(view->rowForKey(u"m:e4"_s))->text(), u"Row 4, corrected"_s);
    }

    // The live status line goes to the turn's own row, also when a progress message follows it.
    void statusLineGoesToTheTurnsRow()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(storedMessages(2, u"m"_s), 2));
        ChatOnScreen s = openChat(QSize(640, 900));
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        s.chat->openTurnForTesting(u"Send the menu to the regulars"_s);
        const auto event = [](const QString &type, const QString &message) {
            const QJsonObject e{{u"metadata"_s, QJsonObject{{u"type"_s, type}, {u"message"_s, message}}}};
            return "data: " + QJsonDocument(e).toJson(QJsonDocument::Compact) + "\n\n";
        };
        // The status text belongs to the open turn and adds no row, while the progress event
        // appends a message of its own. The list therefore ends with the turn's row and then the
        // progress row, and the turn is the last but one.
        s.chat->feedAnswerForTesting(event(u"status"_s, u"Sending to 212 contacts"_s));
        s.chat->feedAnswerForTesting(event(u"progress"_s, u"Broadcast started"_s));
        QVERIFY(s.chat->messages().last().isProgress());
        QTRY_VERIFY(!s.view->rowKeys().isEmpty() && s.view->rowKeys().last().startsWith(u"m:progress-"));
        drainEvents();
        const QString turnKey = s.view->rowKeys().at(s.view->rowKeys().size() - 2);
        QVERIFY(turnKey.startsWith(u"m:temp-ai-"));
        auto *turn = qobject_cast<ChatMessageRow *>(s.view->rowForKey(turnKey));
        QVERIFY(turn && turn->reasoningBox());
        QCOMPARE(turn->reasoningBox()->inputs().statusMessage, std::optional<QString>(u"Sending to 212 contacts"_s));
    }

    // An open resolved bar, scrolled out of the list and back, is open again.
    void expansionSurvivesScrolling()
    {
        QJsonArray messages = storedMessages(40, u"m"_s);
        // Index 2 is the third message, m3 at position 3. The replacement takes the same position,
        // so the order of the list stays as it was.
        messages[2] = storedMessage(u"bar"_s, 3, u"Add the goal?"_s,
                                    QJsonObject{{u"type"_s, u"interrupt"_s},
                                                {u"interruptStatus"_s, u"APPROVED"_s},
                                                {u"payloadKind"_s, u"goal-proposal-v1"_s},
                                                {u"resolvedBy"_s, u"Dana"_s}});
        // toObject() returns a copy, so the object with the added messageType has to be written
        // back into the array.
        QJsonObject bar = messages[2].toObject();
        bar.insert(u"messageType"_s, u"interrupt"_s);
        messages[2] = bar;
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(messages, 40));
        ChatOnScreen s = openChat();
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        QTRY_COMPARE(s.view->shown(), ConversationView::Shown::list);
        s.view->verticalScrollBar()->setValue(0);
        drainEvents();
        auto *resolved = qobject_cast<ResolvedInterruptBar *>(s.view->rowForKey(u"m:bar"_s));
        QVERIFY(resolved);
        // The bar's place in the list, from its top to the next row's.
        const auto barSpan = [&s] {
            // Measures the room the list gives the row, not the widget's own height, so it shows
            // whether the list took up the new size. It needs a following row; here 37 messages
            // come after the bar.
            const int index = s.view->rowOfKey(u"m:bar"_s);
            return s.view->rowTop(index + 1) - s.view->rowTop(index);
        };
        const int closed = barSpan();
        resolved->header()->click();
        QVERIFY(resolved->isExpanded());
        // The open bar is measured again: the rows below it move down by what it grew.
        QTRY_VERIFY(barSpan() > closed);
        QCOMPARE(barSpan(), resolved->height());

        s.view->scrollToEnd();
        drainEvents();
        // Waits until the list holds no widget for the bar. Otherwise the check below could find
        // the old widget, still open, and prove nothing about the expansion being remembered.
        QTRY_VERIFY(!s.view->rowForKey(u"m:bar"_s));
        s.view->verticalScrollBar()->setValue(0);
        drainEvents();
        // Looked up again because the earlier pointer belongs to a widget the list has let go; it
        // must not be used after the scroll.
        resolved = qobject_cast<ResolvedInterruptBar *>(s.view->rowForKey(u"m:bar"_s));
        QVERIFY(resolved);
        QVERIFY(resolved->isExpanded());
    }

    // A record card scrolled out of the list and back shows what it fetched at once, the row or
    // the plain link, without asking again.
    void entityCardResultSurvivesScrolling_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<EntityLinkCard::Face>("face");
        QTest::newRow("row") << true << EntityLinkCard::Face::row;
        QTest::newRow("plain link") << false << EntityLinkCard::Face::fallback;
    }
    void entityCardResultSurvivesScrolling()
    {
        QFETCH(bool, found);
        QFETCH(EntityLinkCard::Face, face);
        const QJsonObject task{
            {u"id"_s, u"t1"_s}, {u"title"_s, u"Book the photographer"_s}, {u"status"_s, u"IN_PROGRESS"_s}};
        m_backend.on(u"GET"_s, u"/tasks/:id"_s,
                     found ? FakeResponse::json(QJsonObject{{u"data"_s, task}})
                           : FakeResponse::json(404, QJsonObject{{u"error"_s, u"not found"_s}}));
        QJsonArray messages = storedMessages(40, u"m"_s);
        // The link stands in a paragraph of its own between two lines of text, and the row is
        // expected to hold a card for it.
        messages[1] = storedMessage(u"linked"_s, 2, u"Done.\n\n[The shoot](/tasks/t1)\n\nThat is all."_s);
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(messages, 40));
        ChatOnScreen s = openChat();
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        QTRY_COMPARE(s.view->shown(), ConversationView::Shown::list);
        s.view->verticalScrollBar()->setValue(0);
        drainEvents();
        // Finds the card anew on each call, since scrolling replaces the row and its children.
        // Returns null when the row is not built or has no card.
        const auto cardIn = [&s]() -> EntityLinkCard * {
            QWidget *row = s.view->rowForKey(u"m:linked"_s);
            return row ? row->findChild<EntityLinkCard *>() : nullptr;
        };
        QVERIFY(cardIn());
        QTRY_VERIFY(!cardIn()->isLoading());
        QCOMPARE(cardIn()->face(), face);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/tasks/t1"_s).size(), 1);

        s.view->scrollToEnd();
        drainEvents();
        QTRY_VERIFY(!s.view->rowForKey(u"m:linked"_s));
        s.view->verticalScrollBar()->setValue(0);
        // No events are drained after the scroll: the row has to be back and the card at its final
        // face straight away, with no loading state in between.
        EntityLinkCard *card = cardIn();
        QVERIFY(card);
        QCOMPARE(card->face(), face);
        if (face == EntityLinkCard::Face::row) {
            auto *row = qobject_cast<LinkCardRow *>(card->faceWidget());
            QVERIFY(row);
            QCOMPARE(row->title(), u"Book the photographer"_s);
            // The subtitle is the reader's wording for the stored status IN_PROGRESS, so the
            // card's face was built from the fetched record and not from the link text.
            QCOMPARE(row->subtitle(), u"Working on it"_s);
        } else {
            QVERIFY(qobject_cast<PlainHyperlink *>(card->faceWidget()));
        }
        // Gives a second fetch time to show up before counting; without this wait, one that was
        // still on its way would be missed.
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/tasks/t1"_s).size(), 1);
    }

    // A refresh that fails keeps the conversation and says so quietly; with nothing loaded the
    // error view shows.
    void failedRefreshKeepsTheConversation()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(storedMessages(3, u"m"_s), 3));
        ChatOnScreen s = openChat();
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        QTRY_COMPARE(s.view->rowKeys().size(), 3);
        // Removes the working route first, so the 500 is the only answer the refresh can get.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        QCoro::waitFor(s.chat->loadMessages());
        QVERIFY(s.chat->error());
        QTRY_COMPARE(s.view->rowKeys().last(), u"quietError"_s);
        QCOMPARE(s.view->shown(), ConversationView::Shown::list);
        // The three messages from the first load plus the quiet error row after them.
        QCOMPARE(s.view->rowKeys().size(), 4);

        // A second chat with a service of its own, so it has nothing loaded, against the backend
        // that still fails.
        ChatOnScreen fresh = openChat();
        QCoro::waitFor(fresh.chat->initializeConversation(u"cv-1"_s));
        QTRY_COMPARE(fresh.view->shown(), ConversationView::Shown::error);
        auto *error = qobject_cast<ConversationErrorState *>(fresh.view->stateView());
        QVERIFY(error && error->isVisible());
        QCOMPARE(error->text(), *fresh.chat->error());
    }

    // A thread with its drafts between the messages: approve, decline, and a refused approve's toast.
    void threadWithDraftCards()
    {
        int approvals = 0;
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, [&approvals](const FakeRequest &) {
            ++approvals;
            return FakeResponse::json(
                409, QJsonObject{{u"message"_s, u"Already handled"_s}, {u"outcome"_s, u"pa_not_pending"_s}});
        });
        // Shared by the two handlers below: once the decline has arrived, the list answers with
        // pa2 as REJECTED, as a real backend would on the next fetch.
        auto declined = std::make_shared<bool>(false);
        m_backend.on(u"POST"_s, u"/pending-actions/:id/reject"_s, [declined](const FakeRequest &) {
            *declined = true;
            return FakeResponse::json(QJsonObject{});
        });
        m_backend.on(u"GET"_s, u"/pending-actions"_s, [declined](const FakeRequest &) {
            // pa1 is listed first but created later. With the message at 12:00, pa2 at 12:01 and
            // pa1 at 12:05, the view has to show the message, then pa2, then pa1, by time and not
            // by the order of this list.
            const QJsonArray items{
                draftJson(u"pa1"_s, u"PENDING"_s, u"2026-03-10T12:05:00.000Z"_s),
                draftJson(u"pa2"_s, *declined ? u"REJECTED"_s : u"PENDING"_s, u"2026-03-10T12:01:00.000Z"_s)};
            return FakeResponse::json(
                QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
        });
        // Answers the GETs that no route above covers, which is how the thread gets its messages.
        m_backend.on(u"GET"_s, u"*"_s,
                     // The networks' page inside the API's envelope.
                     FakeResponse::json(QJsonObject{
                         {u"data"_s,
                          QJsonObject{{u"data"_s,
                                       QJsonArray{QJsonObject{{u"id"_s, u"d1"_s},
                                                              {u"message"_s, u"Table for four at 8?"_s},
                                                              {u"created_time"_s, u"2026-03-10T12:00:00+0000"_s},
                                                              {u"from"_s, QJsonObject{{u"id"_s, u"c-1"_s},
                                                                                      {u"name"_s, u"Dana"_s}}}}}}}}}));
        // The source holds a pointer to `drafts`, and the view one to the source, so the three are
        // declared in this order to be destroyed in reverse.
        PendingActionsForThreadService drafts(u"whatsapp"_s, u"t1"_s);
        MessagingThreadConversationDataSource source({u"t1"_s, std::nullopt, std::nullopt, &drafts, u"whatsapp"_s});
        QWidget window;
        // Gives the view's window its overlay host, which OverlayHost::of(view) must find further
        // down.
        OverlayHost::install(&window);
        window.resize(640, 600);
        auto *view = new ConversationView(&source, &window);
        view->resize(640, 600);
        window.show();
        QTRY_COMPARE(view->rowKeys(), (QStringList{u"dm:0"_s, u"c:pa2"_s, u"c:pa1"_s}));
        drainEvents();
        auto *first = qobject_cast<DmReplyHitlCard *>(view->rowForKey(u"c:pa2"_s));
        QVERIFY(first && first->isPendingCard());
        first->declineButton()->click();
        QTRY_VERIFY(!m_backend.requestsTo(u"POST"_s, u"/pending-actions/pa2/reject"_s).isEmpty());
        // The row is looked up on each try, because the card under this key may be a new widget
        // once the draft's status has changed.
        QTRY_VERIFY(!qobject_cast<DmReplyHitlCard *>(view->rowForKey(u"c:pa2"_s))->isPendingCard());

        auto *second = qobject_cast<DmReplyHitlCard *>(view->rowForKey(u"c:pa1"_s));
        QVERIFY(second && second->isPendingCard());
        second->approveButton()->click();
        QTRY_COMPARE(approvals, 1);
        QVERIFY(OverlayHost::of(view) && OverlayHost::of(view)->window());
        QTRY_COMPARE(ToastQueue::instance()->items().size(), qsizetype(1));
        const auto toast = ToastQueue::instance()->items().first();
        // The title is the message the backend sent with its 409, while the text below is chosen
        // from the outcome code pa_not_pending.
        QCOMPARE(toast->title, u"Already handled"_s);
        QCOMPARE(toast->message,
                 std::optional<QString>(u"This draft was already handled — refresh to see the latest."_s));
        // The refused approve gives the draft back.
        QTRY_VERIFY(qobject_cast<DmReplyHitlCard *>(view->rowForKey(u"c:pa1"_s))->isPendingCard());
    }

    // The window's return to the foreground: a thread on screen fetches its messages again and
    // refreshes its drafts, once each; a hidden thread and a chat send nothing.
    void foregroundReturn_data()
    {
        QTest::addColumn<bool>("thread");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("messageFetches");
        QTest::addColumn<int>("draftFetches");
        QTest::newRow("thread on screen") << true << true << 1 << 1;
        QTest::newRow("thread hidden") << true << false << 0 << 0;
        QTest::newRow("chat on screen") << false << true << 0 << 0;
    }
    void foregroundReturn()
    {
        QFETCH(bool, thread);
        QFETCH(bool, shown);
        QFETCH(int, messageFetches);
        QFETCH(int, draftFetches);
        const QString messagesPath = u"/whatsapp/messaging/conversations/t1/messages"_s;
        const QString draftsPath = u"/pending-actions"_s;
        m_backend.on(
            u"GET"_s, draftsPath,
            FakeResponse::json(QJsonObject{
                {u"status"_s, u"success"_s},
                {u"data"_s, QJsonObject{{u"items"_s, QJsonArray{draftJson(u"pa1"_s, u"PENDING"_s,
                                                                          u"2026-03-10T12:05:00.000Z"_s)}}}}}));
        m_backend.on(
            u"GET"_s, messagesPath,
            FakeResponse::json(QJsonObject{
                {u"data"_s, QJsonObject{{u"data"_s, QJsonArray{QJsonObject{
                                                        {u"id"_s, u"d1"_s},
                                                        {u"message"_s, u"Table for four at 8?"_s},
                                                        {u"created_time"_s, u"2026-03-10T12:00:00+0000"_s}}}}}}}));
        // The same routes are registered for each data row, so a fetch that should not happen
        // would be answered normally and show up in the counts.
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(storedMessages(2, u"m"_s), 2));

        // A lifecycle local to the test, handed to the view below, so the test can emit the state
        // changes itself. It is declared before the window and so outlives the view.
        AppLifecycle lifecycle;
        PendingActionsForThreadService drafts(u"whatsapp"_s, u"t1"_s);
        MessagingThreadConversationDataSource threadSource(
            {u"t1"_s, std::nullopt, std::nullopt, &drafts, u"whatsapp"_s});
        ChatService chat;
        ChatServiceConversationDataSource chatSource(&chat);
        QWidget window;
        window.resize(640, 420);
        // The casts give both branches of the conditional one type; pointers to two sibling
        // classes have no common type of their own.
        auto *view = new ConversationView(thread ? static_cast<ConversationDataSource *>(&threadSource)
                                                 : static_cast<ConversationDataSource *>(&chatSource),
                                          &window);
        view->setLifecycle(&lifecycle);
        view->resize(640, 420);
        window.show();
        if (thread) {
            QTRY_COMPARE(view->rowKeys(), (QStringList{u"dm:0"_s, u"c:pa1"_s}));
        } else {
            QCoro::waitFor(chat.initializeConversation(u"cv-1"_s));
            QTRY_COMPARE(view->rowKeys().size(), 2);
        }
        // The opening load must be over before the record is cleared, or its late requests would
        // be counted as refetches. The view is hidden only after it has loaded, so the hidden case
        // differs from the shown one in visibility alone.
        QVERIFY(settleNetwork(m_backend));
        if (!shown)
            view->hide();
        m_backend.clearRequests();

        // Leaving the foreground asks for nothing.
        Q_EMIT lifecycle.stateChanged(AppLifecycleState::paused);
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(m_backend.requests().isEmpty());

        Q_EMIT lifecycle.stateChanged(AppLifecycleState::resumed);
        // Where 0 is expected, these two waits pass at once and prove little. The settling and the
        // total after them catch requests that come late or go elsewhere: 2 in all for the thread
        // on screen, 0 for the other cases.
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, messagesPath).size(), messageFetches);
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, draftsPath).size(), draftFetches);
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), messageFetches + draftFetches);
        if (thread && shown) {
            // What the refetch brought is on screen, the drafts between the messages as before.
            QTRY_VERIFY(!threadSource.isLoading());
            QCOMPARE(view->rowKeys(), (QStringList{u"dm:0"_s, u"c:pa1"_s}));
        }
    }

    void toastTexts_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("text");
        QTest::newRow("template") << u"requires_template_picker"_s
                                  << u"Send a WhatsApp template to reopen the conversation."_s;
        QTest::newRow("window") << u"window_closed"_s << u"The 24-hour reply window has closed on this thread."_s;
        QTest::newRow("handled") << u"pa_not_pending"_s
                                 << u"This draft was already handled — refresh to see the latest."_s;
        // An unknown code and no code at all both end in the same general text.
        QTest::newRow("other") << u"boom"_s << u"Please try again in a moment."_s;
        QTest::newRow("none") << QString() << u"Please try again in a moment."_s;
    }
    void toastTexts()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, text);
        // The column is a plain QString, so an empty one stands for "no outcome" and is turned
        // into nullopt here.
        QCOMPARE(ConversationView::toastMessageForOutcome(outcome.isEmpty() ? std::nullopt
                                                                            : std::optional<QString>(outcome)),
                 text);
    }
};

// The tests build widgets, so the caller must already have created a QApplication. The result is 0
// when no test failed, as QTest::qExec() reports it.
int runConversationViewTest(int argc, char *argv[])
{
    ConversationViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_conversation_view.moc"
