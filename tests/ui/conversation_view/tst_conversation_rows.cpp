// The message rows of a conversation: which row a message gets, the user's and the
// assistant's rows, attachments, the reply card, the multi-item card and the accordions.
#include "app/root_scope.h"
#include "conversation_routes.h"
#include "document_routes.h"
#include "fake_backend.h"
#include "kit/elegant_text_field.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "utils/role_based_navigation.h"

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
#include "services/http/dio_client.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "view_models/chat_service_conversation_data_source.h"
#include "view_models/messaging_thread_conversation_data_source.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

using Kind = ChatMessageBubbleBuilder::RowKind;
// Registers the enum as a metatype so the row tables can carry it in a column and QFETCH it back.
// The macro specialises a Qt template, so it has to stand at global scope, before the anonymous
// namespace opens, and needs the fully qualified name.
Q_DECLARE_METATYPE(ChatMessageBubbleBuilder::RowKind)

namespace {

// A fixed UTC moment shared by the messages that message() builds. Two of them are zero seconds
// apart until a test shifts createdAt, as userHeaders does.
const QDateTime kNoon = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// The role is written twice, into the direction and into metadata, so that both agree. Any role
// other than "user" becomes inbound. Metadata is taken by value and its "role" key is overwritten,
// so a role passed in there has no effect.
Message message(const QString &id, const QString &role, const QString &content, QJsonObject metadata = {},
                std::optional<QString> messageType = std::nullopt)
{
    Message m;
    m.id = id;
    m.content = content;
    m.direction = role == u"user" ? MessageDirection::outbound : MessageDirection::inbound;
    metadata.insert(u"role"_s, role);
    m.metadata = metadata;
    m.messageType = messageType;
    m.createdAt = kNoon;
    return m;
}

// The id is derived from the name, so attachments in one list need different names to get
// different ids. Leaving out the url gives an attachment with no address, which several tests rely
// on.
Attachment attachment(const QString &name, AttachmentFileType type, std::optional<QString> url = std::nullopt)
{
    Attachment a;
    a.id = u"att-"_s + name;
    a.fileName = name;
    a.fileType = type;
    a.url = std::move(url);
    a.size = 2048;
    return a;
}

} // namespace

// One fake backend and one recording host serve every test here; init() empties both between runs.
// The class carries Q_OBJECT inside a .cpp file, which is why the generated .moc is included at
// the very end, after the class is complete.
class ConversationRowsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // attachmentOpens replaces this host for its own duration and puts it back. cleanupTestCase
    // takes it out of UiHost, so the global pointer does not outlast this member.
    test::RecordingUiHost m_ui;

    // The card of a conversation's interrupt, built as the conversation builds it, shown in a
    // window of `width` that holds the root models.
    struct MultiItemWindow {
        QWidget window;
        RootScope scope;
        ChatService chat;
        // Stays null if the loaded conversation has no message "m-int" or if its row is not a
        // multi-item card. Once added to the layout it belongs to the window, so tests must not
        // delete it.
        MultiItemHitlCard *card = nullptr;
    };
    // Stores the interrupt in the fake backend, lets a real ChatService load it and builds the row
    // from the loaded message, so the items pass through the app's own parsing. Only the items and
    // the width vary. The result lives on the heap because a QWidget can't be moved and the window
    // keeps a pointer to the scope beside it.
    std::unique_ptr<MultiItemWindow> multiItemCard(const QJsonArray &items, int width)
    {
        const QString at = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // Type, PENDING status and items are enough to get the multi-item card: there is no
        // payloadKind here and no interruptType, unlike the multi-item row of rowDecision_data.
        const QJsonObject meta{{u"role"_s, u"assistant"_s},
                               {u"type"_s, u"interrupt"_s},
                               {u"interruptId"_s, u"int-7"_s},
                               {u"interruptStatus"_s, u"PENDING"_s},
                               {u"header"_s, u"**Posts** for next week"_s},
                               {u"mandateContext"_s, QJsonObject{{u"name"_s, u"Keep the socials busy"_s}}},
                               {u"items"_s, items}};
        const QJsonObject stored{
            {u"id"_s, u"m-int"_s},      {u"conversationId"_s, u"cv-9"_s},   {u"content"_s, u"Approve these?"_s},
            {u"type"_s, u"TEXT"_s},     {u"direction"_s, u"INBOUND"_s},     {u"metadata"_s, meta},
            {u"status"_s, u"ACTIVE"_s}, {u"messageType"_s, u"interrupt"_s}, {u"createdAt"_s, at},
            {u"updatedAt"_s, at}};
        // The route has to exist before initializeConversation below asks for the conversation. It
        // lasts until the next init() clears the routes.
        m_backend.on(u"GET"_s, u"/conversations/:id"_s,
                     FakeResponse::json(QJsonObject{
                         {u"status"_s, u"success"_s},
                         {u"data"_s, QJsonObject{{u"id"_s, u"cv-9"_s}, {u"messages"_s, QJsonArray{stored}}}}}));
        auto w = std::make_unique<MultiItemWindow>();
        QCoro::waitFor(w->chat.initializeConversation(u"cv-9"_s));
        // The property holds a plain pointer and owns nothing. It and the overlay host are put on
        // the window before the card is added, so both are in place when the card gets its parent.
        w->window.setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(&w->scope));
        OverlayHost::install(&w->window);
        auto *layout = new QVBoxLayout(&w->window);
        w->window.resize(width, 1400);
        // Finds the interrupt by its id. The builder sees the whole list, but index 0 of 1 gives
        // the card the margins of an only row.
        for (const Message &m : w->chat.messages()) {
            if (m.id != u"m-int"_s)
                continue;
            const ChatMessageBubbleBuilder builder({w->chat.messages(), u"cv-9"_s, u"u-1"_s}, &w->chat);
            w->card = qobject_cast<MultiItemHitlCard *>(builder.buildMessageBubble(m, 0, 1, std::nullopt));
        }
        if (w->card)
            layout->addWidget(w->card);
        // Shown before it is returned, because the tests ask isVisible(), which is false for any
        // child of a hidden window, and send real mouse clicks.
        w->window.show();
        return w;
    }
    // Every item contributes three pills, in the order Approve, Decline, Rework, and the items
    // follow each other. Choice k of item i is therefore at 3 * i + k: index 5 is Rework on the
    // second item, index 7 is Decline on the third.
    static QList<MultiItemDecisionPill *> pills(const MultiItemHitlCard *card)
    {
        return card->findChildren<MultiItemDecisionPill *>(u"multiItemPill"_s);
    }
    // Collects hidden labels as well as visible ones, so finding a text proves that it was built,
    // not that it is on screen. Callers compare whole label texts, not parts of them.
    static QStringList labelTextsOf(const QWidget *root)
    {
        QStringList out;
        for (QLabel *l : root->findChildren<QLabel *>())
            out << l->text();
        return out;
    }
    // Sends a real mouse click to the middle of the button. A missing or disabled button fails the
    // test, but QVERIFY returns only from this helper: the calling test runs on after the failure
    // is recorded.
    static void click(QAbstractButton *b)
    {
        QVERIFY(b && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

private Q_SLOTS:
    // Runs once, before the first init(). Since init() clears the routes, a route registered
    // during sign-in is not there for the tests.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
    }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before every test function and also before every data row. A test must therefore
    // register its own routes, and its request counts start at zero. The toast queue is a
    // singleton, so a toast left by one row could otherwise satisfy the check of the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }

    // ---- the row decision ----

    void rowDecision_data()
    {
        // The widget column holds the class name as the meta object reports it, namespace
        // included, so renaming a card class means changing this table too.
        QTest::addColumn<QJsonObject>("metadata");
        QTest::addColumn<QString>("messageType");
        QTest::addColumn<QString>("role");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("widget");
        // An absent status or kind leaves the key out of the metadata altogether, which is a
        // different case from an empty value. withType = false drops only the metadata key; the
        // message type column still says "interrupt".
        const auto interrupt = [](std::optional<QString> status, std::optional<QString> kind, bool withType = true) {
            QJsonObject m;
            if (withType)
                m.insert(u"type"_s, u"interrupt"_s);
            if (status)
                m.insert(u"interruptStatus"_s, *status);
            if (kind)
                m.insert(u"payloadKind"_s, *kind);
            return m;
        };
        // A final status outranks the payload kind: this goal proposal would be a live card, as
        // the pending row below shows, but once approved it becomes the bar.
        QTest::newRow("answered: resolved bar")
            << interrupt(u"APPROVED"_s, u"goal-proposal-v1"_s) << u"interrupt"_s << u"assistant"_s << Kind::resolvedBar
            << u"solmek::ResolvedInterruptBar"_s;
        QTest::newRow("expired: resolved bar")
            << interrupt(u"EXPIRED"_s, std::nullopt) << u"interrupt"_s << u"assistant"_s << Kind::resolvedBar
            << u"solmek::ResolvedInterruptBar"_s;
        QTest::newRow("pending: live card") << interrupt(u"PENDING"_s, u"goal-proposal-v1"_s) << u"interrupt"_s
                                            << u"assistant"_s << Kind::hitlCard << u"solmek::HITLInterruptCard"_s;
        // The resolved bar also needs "type" in the metadata. Without it the APPROVED status is
        // passed over and the payload kind picks the card.
        QTest::newRow("status but no type: live card")
            << interrupt(u"APPROVED"_s, u"mandate-proposal-v1"_s, false) << u"interrupt"_s << u"assistant"_s
            << Kind::hitlCard << u"solmek::HITLInterruptCard"_s;
        // From here on the interrupts have no status at all, and that counts as still open: each
        // gets its card, not the bar.
        QTest::newRow("prerequisite") << interrupt(std::nullopt, u"connection-prerequisite-v1"_s) << u"interrupt"_s
                                      << u"assistant"_s << Kind::hitlCard << u"solmek::HITLInterruptCard"_s;
        QTest::newRow("question") << interrupt(std::nullopt, u"question-card-v1"_s) << u"interrupt"_s << u"assistant"_s
                                  << Kind::questionCard << u"solmek::QuestionCardMessage"_s;
        QTest::newRow("strategy v1") << interrupt(std::nullopt, u"strategy-draft-v1"_s) << u"interrupt"_s
                                     << u"assistant"_s << Kind::strategyDraftCard
                                     << u"solmek::StrategyDraftCardMessage"_s;
        QTest::newRow("strategy v2") << interrupt(std::nullopt, u"strategy-draft-v2"_s) << u"interrupt"_s
                                     << u"assistant"_s << Kind::strategyDraftCard
                                     << u"solmek::StrategyDraftCardMessage"_s;
        // Has neither a status nor a payload kind; the items and the interrupt type make it a
        // multi-item card.
        QJsonObject multi = interrupt(std::nullopt, std::nullopt);
        multi.insert(u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"a"_s}, {u"title"_s, u"Post A"_s}}});
        multi.insert(u"interruptType"_s, u"multi_item"_s);
        QTest::newRow("multi-item") << multi << u"interrupt"_s << u"assistant"_s << Kind::multiItemCard
                                    << u"solmek::MultiItemHitlCard"_s;
        // A payload kind that the builder does not know still yields a card the user can see, not
        // an empty row.
        QTest::newRow("unknown kind: legacy card")
            << interrupt(std::nullopt, u"mystery-v9"_s) << u"interrupt"_s << u"assistant"_s << Kind::legacyInterruptCard
            << u"solmek::ChatInterruptCard"_s;
        QTest::newRow("progress") << QJsonObject{{u"type"_s, u"progress"_s}} << u"progress"_s << u"assistant"_s
                                  << Kind::progress << u"QWidget"_s;
        QTest::newRow("user") << QJsonObject{} << QString() << u"user"_s << Kind::userRow
                              << u"solmek::ChatMessageRow"_s;
        // The tweet in the metadata outweighs the user role, so this message is laid out as an
        // assistant row.
        QTest::newRow("user with a tweet: assistant row")
            << QJsonObject{{u"tweet"_s, QJsonObject{{u"text"_s, u"Spring is here"_s}}}} << QString() << u"user"_s
            << Kind::assistantRow << u"solmek::ChatMessageRow"_s;
        QTest::newRow("assistant") << QJsonObject{} << QString() << u"assistant"_s << Kind::assistantRow
                                   << u"solmek::ChatMessageRow"_s;
    }
    // Checks the decision twice: once as the static rowKindFor and once through the widget that
    // buildMessageBubble really makes, so the two can't drift apart.
    void rowDecision()
    {
        QFETCH(QJsonObject, metadata);
        QFETCH(QString, messageType);
        QFETCH(QString, role);
        QFETCH(Kind, kind);
        QFETCH(QString, widget);
        // An empty cell stands for no message type, so it becomes nullopt and not an empty string.
        const Message m = message(u"m1"_s, role, u"Shall I add the goal?"_s, metadata,
                                  messageType.isEmpty() ? std::nullopt : std::optional<QString>(messageType));
        QCOMPARE(ChatMessageBubbleBuilder::rowKindFor(m), kind);
        ChatService chat;
        const ChatMessageBubbleBuilder builder({{m}, u"cv-1"_s, u"u-1"_s}, &chat);
        std::unique_ptr<QWidget> row(builder.buildMessageBubble(m, 0, 1, std::nullopt));
        QCOMPARE(QString::fromLatin1(row->metaObject()->className()), widget);
        // A progress message still gives a widget, but one that takes no height. Either sign of
        // that is accepted: a plain QWidget without a layout has a size hint of -1, or the maximum
        // height is 0.
        if (kind == Kind::progress)
            QCOMPARE(row->sizeHint().height() <= 0 || row->maximumHeight() == 0, true);
        // The cast is null for the cards, so only message rows are checked here. The user's
        // message with a tweet must answer false, although its role is "user".
        if (auto *messageRow = qobject_cast<ChatMessageRow *>(row.get()))
            QCOMPARE(messageRow->isUser(), kind == Kind::userRow);
    }

    // The limit for sharing a header is five minutes, 300 s, tested from both sides with 299 and
    // 301. With -299 the second message is older than the one before it in the list and still
    // shares the header. A change of sender brings a header even after 10 s.
    void userHeaders_data()
    {
        QTest::addColumn<int>("secondsApart");
        QTest::addColumn<QString>("secondSender");
        QTest::addColumn<bool>("secondHeader");
        QTest::newRow("4 min 59 s, same sender: one header") << 299 << u"u-1"_s << false;
        QTest::newRow("5 min 1 s: two headers") << 301 << u"u-1"_s << true;
        QTest::newRow("earlier in the list, 4 min 59 s") << -299 << u"u-1"_s << false;
        QTest::newRow("another sender: two headers") << 10 << u"u-2"_s << true;
    }
    void userHeaders()
    {
        QFETCH(int, secondsApart);
        QFETCH(QString, secondSender);
        QFETCH(bool, secondHeader);
        Message first = message(u"m1"_s, u"user"_s, u"Plan my week"_s);
        first.sentBy = u"u-1"_s;
        Message second = message(u"m2"_s, u"user"_s, u"And Tuesday?"_s);
        second.sentBy = secondSender;
        // The blanks around the name are deliberate input: the header text below expects plain
        // "Dana".
        second.senderName = u"  Dana  "_s;
        second.createdAt = first.createdAt.addSecs(secondsApart);
        const ChatMessageBubbleBuilder builder({{first, second}, u"cv-1"_s, u"u-1"_s});
        // The first message has none before it to share a header with, so it shows one in every
        // data row.
        QVERIFY(builder.shouldShowUserMessageHeader(first, 0));
        QCOMPARE(builder.shouldShowUserMessageHeader(second, 1), secondHeader);
        std::unique_ptr<QWidget> built(builder.buildMessageBubble(second, 1, 2, std::nullopt));
        auto *row = qobject_cast<ChatMessageRow *>(built.get());
        QVERIFY(row);
        // A message that shares the earlier header has no header label at all, not an empty or
        // hidden one.
        QCOMPARE(row->headerLabel() != nullptr, secondHeader);
        // Someone else's message names them; one's own shows the time alone.
        const QString time = QLocale(QLocale::English).toString(second.createdAt.toLocalTime().time(), u"h:mm AP"_s);
        // The builder was given "u-1" as the current user, so that sender's name is left out
        // although senderName is set in every row. The expected time is converted to local time
        // and formatted in English, so the test holds in any time zone and system language.
        QCOMPARE(builder.userMessageHeaderText(second), secondSender == u"u-1" ? time : u"Dana · "_s + time);
    }

    // QMargins reads left, top, right, bottom. A user row is inset 48 on the left and 16 on the
    // right, an assistant row not at all. The top is 8 for the first row, otherwise 24 for the
    // user and 0 for the assistant. The bottom is 20 for the last row, otherwise 24 and 16. An
    // only row is both first and last, hence 8 and 20.
    void rowSpacing_data()
    {
        QTest::addColumn<bool>("user");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("total");
        QTest::addColumn<QMargins>("spacing");
        QTest::newRow("first user row") << true << 0 << 3 << QMargins(48, 8, 16, 24);
        QTest::newRow("middle assistant row") << false << 1 << 3 << QMargins(0, 0, 0, 16);
        QTest::newRow("last user row keeps 20 below") << true << 2 << 3 << QMargins(48, 24, 16, 20);
        QTest::newRow("only assistant row") << false << 0 << 1 << QMargins(0, 8, 0, 20);
    }
    void rowSpacing()
    {
        QFETCH(bool, user);
        QFETCH(int, index);
        QFETCH(int, total);
        QFETCH(QMargins, spacing);
        QCOMPARE(ChatMessageBubbleBuilder::rowSpacing(user, index, total), spacing);
    }

    // What an assistant row holds: nothing, the box alone, artifacts without text, no copy while pending.
    void assistantRowParts()
    {
        // Built from an empty context: no messages, conversation or user. The assistant rows below
        // need none of them.
        const ChatMessageBubbleBuilder builder({});
        // Tool sources and a thinking time alone show nothing.
        Message quiet = message(u"a1"_s, u"assistant"_s, QString(),
                                QJsonObject{{u"toolProgressSources"_s, QJsonArray{QJsonObject{{u"name"_s, u"web"_s}}}},
                                            {u"thinkingDuration"_s, 1200}});
        // The builder returns a widget even when there is nothing to show. It is a placeholder of
        // zero maximum height, not a ChatMessageRow and not null, so the caller can treat it like
        // any other row.
        std::unique_ptr<QWidget> empty(builder.buildMessageBubble(quiet, 0, 1, std::nullopt));
        QVERIFY(!qobject_cast<ChatMessageRow *>(empty.get()));
        QCOMPARE(empty->maximumHeight(), 0);

        // Artifacts without text still show their cards.
        Message files = message(u"a2"_s, u"assistant"_s, QString(),
                                QJsonObject{{u"artifacts"_s, QJsonArray{QJsonObject{
                                                                 {u"artifactId"_s, u"doc-1"_s},
                                                                 {u"fileName"_s, u"menu.md"_s},
                                                                 {u"kind"_s, u"markdown"_s},
                                                                 {u"downloadUrl"_s, u"https://files.test/menu.md"_s},
                                                             }}}});
        // Checked before the row is built, so that metadata which fails to parse is told apart
        // from a row that fails to show its cards.
        QCOMPARE(files.artifacts().size(), 1);
        std::unique_ptr<QWidget> built(builder.buildMessageBubble(files, 0, 1, std::nullopt));
        auto *row = qobject_cast<ChatMessageRow *>(built.get());
        QVERIFY(row && row->artifactStack());
        // The message has cards but no text, so there is nothing to copy.
        QVERIFY(!row->copyButton());

        // A reply still being written: status pending, some text already there, and a progress
        // line passed as the last argument. The row then holds the reasoning box and the text
        // together, and the copy button waits until the message is active.
        Message streaming = message(u"a3"_s, u"assistant"_s, u"Start with"_s);
        streaming.status = Status::pending;
        std::unique_ptr<QWidget> live(builder.buildMessageBubble(streaming, 0, 1, u"Reading reviews"_s));
        row = qobject_cast<ChatMessageRow *>(live.get());
        QVERIFY(row && row->reasoningBox() && row->markdown());
        QVERIFY(!row->copyButton());
        streaming.status = Status::active;
        // A false result means the row could not take the change in place and the caller has to
        // replace it. Here the status turned active, which adds a part that the row was built
        // without.
        QVERIFY(!row->updateMessage(streaming, std::nullopt)); // the copy button joins: built anew
        std::unique_ptr<QWidget> done(builder.buildMessageBubble(streaming, 0, 1, std::nullopt));
        QVERIFY(qobject_cast<ChatMessageRow *>(done.get())->copyButton());

        // Three blanks are not the same as no text: unlike the quiet message above, this one still
        // gets a ChatMessageRow, only without a copy button.
        Message blank = message(u"a4"_s, u"assistant"_s, u"   "_s);
        std::unique_ptr<QWidget> spaces(builder.buildMessageBubble(blank, 0, 1, std::nullopt));
        QVERIFY(!qobject_cast<ChatMessageRow *>(spaces.get())->copyButton());
    }

    // ---- attachments ----

    void attachmentGlyphs_data()
    {
        // The file type and the glyph travel as plain numbers and are cast back in the test, so
        // these enums need no metatype declaration.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("glyph");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("extension");
        // Only the grey of a file without an extension is read from the row style. The other
        // colours are spelled out, so a change to one of them must be made here too.
        const auto s = ConversationRowStyle::forWidget();
        // A name without a dot has an empty extension and falls back to the general file mark,
        // whatever the file type says.
        QTest::newRow("no dot: grey file") << u"report"_s << int(AttachmentFileType::document) << uint(Glyph::file)
                                           << s.attachmentFile.name() << QString();
        // The extension is matched without regard to case: "XLSX" finds the spreadsheet mark.
        QTest::newRow("upper-case XLSX") << u"Budget.XLSX"_s << int(AttachmentFileType::document)
                                         << uint(Glyph::fileSpreadsheet) << u"#5b9a6b"_s << u"XLSX"_s;
        QTest::newRow("pdf") << u"menu.pdf"_s << int(AttachmentFileType::document) << uint(Glyph::fileText)
                             << u"#c05746"_s << u"PDF"_s;
        QTest::newRow("slides") << u"pitch.pptx"_s << int(AttachmentFileType::document) << uint(Glyph::presentation)
                                << u"#bf7b3f"_s << u"PPTX"_s;
        QTest::newRow("video") << u"clip.mp4"_s << int(AttachmentFileType::video) << uint(Glyph::video) << u"#8b6cae"_s
                               << u"MP4"_s;
        QTest::newRow("image") << u"plate.jpg"_s << int(AttachmentFileType::image) << uint(Glyph::image) << u"#5b8fb9"_s
                               << u"JPG"_s;
    }
    void attachmentGlyphs()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(uint, glyph);
        QFETCH(QString, colour);
        QFETCH(QString, extension);
        const Attachment a = attachment(name, AttachmentFileType(type));
        QCOMPARE(uint(AttachmentView::documentGlyph(a)), glyph);
        QCOMPARE(AttachmentView::documentColor(a).name(), colour);
        // Upper-cased before the comparison, so the test does not fix the case in which
        // extension() returns its result.
        QCOMPARE(a.extension().toUpper(), extension);
    }

    // The shape depends on how many attachments there are and, for a single one, on its kind: one
    // picture gives a picture, one document a chip, and two or more give tiles.
    void attachmentBlocks()
    {
        // One picture alone shows large, at most 200 px; a picture with no address and no file
        // shows the document mark.
        MessageAttachments one({attachment(u"plate.jpg"_s, AttachmentFileType::image)}, u"cv-1"_s);
        QCOMPARE(one.views().size(), 1);
        QCOMPARE(one.views().at(0)->shape(), AttachmentView::Shape::picture);
        QVERIFY(one.views().at(0)->showsDocumentMark());
        QVERIFY(one.views().at(0)->sizeHint().width() <= 200 && one.views().at(0)->sizeHint().height() <= 200);

        // A chip carries the file name as its accessible name, which is what a screen reader
        // announces.
        MessageAttachments file({attachment(u"menu.pdf"_s, AttachmentFileType::document)}, std::nullopt);
        QCOMPARE(file.views().at(0)->shape(), AttachmentView::Shape::chip);
        QCOMPARE(file.views().at(0)->accessibleName(), u"menu.pdf"_s);

        MessageAttachments two({attachment(u"a.jpg"_s, AttachmentFileType::image),
                                attachment(u"b.jpg"_s, AttachmentFileType::image),
                                attachment(u"c.csv"_s, AttachmentFileType::document)},
                               std::nullopt);
        QCOMPARE(two.views().size(), 3);
        // The spreadsheet becomes a tile of the same size as the two pictures: in a group the kind
        // no longer matters for the shape.
        for (AttachmentView *v : two.views()) {
            QCOMPARE(v->shape(), AttachmentView::Shape::tile);
            QCOMPARE(v->sizeHint(), QSize(80, 80));
        }
        // Three tiles in 180 px wrap onto two lines, 8 px apart.
        QCOMPARE(two.heightForWidth(180), 80 + 8 + 80);
        // Three tiles with two gaps need 3 * 80 + 2 * 8 = 256 px, which fits in 400, so one line
        // is enough. In 180 px only two fit, at 168 px, and the third goes below.
        QCOMPARE(two.heightForWidth(400), 80);
    }

    // Uses a host of its own so that openedUrls holds nothing but what this test opened.
    void attachmentOpens()
    {
        test::RecordingUiHost host;
        UiHost::setInstance(&host);
        // A failing QCOMPARE or QVERIFY returns from the test at once, so the shared host is put
        // back by a guard and not by a last line. The guard is declared after the local host and
        // therefore runs before that host is destroyed.
        const auto restore = qScopeGuard([this] { UiHost::setInstance(&m_ui); });
        QWidget window;
        // At 839 px the window still counts as narrow, which is what sends the PDF to the system
        // here.
        window.resize(839, 600);
        // Narrow window: the PDF goes to the system, not the panel; no address, nothing.
        AttachmentView::openAttachment(
            &window, attachment(u"menu.pdf"_s, AttachmentFileType::document, u"https://files.test/menu.pdf?sig=abc"_s),
            u"cv-1"_s);
        AttachmentView::openAttachment(&window, attachment(u"menu.pdf"_s, AttachmentFileType::document), u"cv-1"_s);
        // One entry after two calls: the attachment without an address added none. The address
        // arrives with its query intact, which matters for links that carry their signature there.
        QCOMPARE(host.openedUrls, QList<QUrl>{QUrl(u"https://files.test/menu.pdf?sig=abc"_s)});
        // A false result says that the panel did not take the document. Having a valid address
        // does not change that in a narrow window.
        QVERIFY(!AttachmentView::tryOpenDocAttachmentInPanel(&window,
                                                             attachment(u"x.pdf"_s, AttachmentFileType::document),
                                                             u"https://files.test/x.pdf"_s, std::nullopt));
    }

    // ---- the reply card and the multi-item card ----

    void replyCardStatus_data()
    {
        // With neither a name nor a phone number in the payload, the label falls back to "this
        // contact", and the platform code is turned into readable words. A status outside the
        // known ones is shown as it came, beside the information sign.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("label");
        QTest::newRow("approved, no name or phone, Instagram")
            << u"APPROVED"_s << QJsonObject{{u"platform"_s, u"INSTAGRAM"_s}} << u"✅"_s
            << u"Approved — sent to this contact on Instagram DM"_s;
        QTest::newRow("declined") << u"REJECTED"_s << QJsonObject{} << u"—"_s << u"Declined"_s;
        QTest::newRow("expired") << u"EXPIRED"_s << QJsonObject{} << u"⏰"_s << u"Expired — window closed"_s;
        QTest::newRow("superseded") << u"SUPERSEDED"_s << QJsonObject{} << u"↻"_s << u"Updated by a fresher draft"_s;
        QTest::newRow("other") << u"FAILED"_s << QJsonObject{} << u"ℹ️"_s << u"FAILED"_s;
    }
    void replyCardStatus()
    {
        QFETCH(QString, status);
        QFETCH(QJsonObject, payload);
        QFETCH(QString, emoji);
        QFETCH(QString, label);
        const PendingActionSnapshot s =
            PendingActionSnapshot::fromJson({{u"id"_s, u"pa1"_s}, {u"status"_s, status}, {u"payload"_s, payload}});
        QCOMPARE(DmReplyHitlCard::statusVisual(s), (DmReplyHitlCard::StatusVisual{emoji, label}));
    }

    void replyCardShapes()
    {
        // Varies only what the card's shape depends on: the status, and the draft, which sits
        // inside the payload.
        const auto snapshot = [](const QString &status, const QString &draft) {
            return PendingActionSnapshot::fromJson(
                {{u"id"_s, u"pa1"_s}, {u"status"_s, status}, {u"payload"_s, QJsonObject{{u"draftText"_s, draft}}}});
        };
        int approved = 0;
        DmReplyHitlCard pending(
            snapshot(u"PENDING"_s, u"   "_s), [&] { ++approved; }, nullptr, true);
        QVERIFY(pending.isPendingCard());
        QVERIFY(!pending.draftText()); // blanks only: no quote
        QCOMPARE(pending.shownOpacity(), DmReplyHitlCard::dimmedOpacity);
        // click() works on a widget that was never shown and runs the handler before it returns,
        // so the count can be checked on the next line. The card is dimmed at this point and still
        // accepts the click.
        pending.approveButton()->click();
        QCOMPARE(approved, 1);

        // Seven lines against a limit of five, so the quote of the expired card really has
        // something to cut.
        const QString lines = u"one\ntwo\nthree\nfour\nfive\nsix\nseven"_s;
        DmReplyHitlCard expired(snapshot(u"EXPIRED"_s, lines), nullptr, nullptr, true);
        QVERIFY(!expired.isPendingCard());
        QCOMPARE(expired.shownOpacity(), 1.0); // dimming leaves a resolved row alone
        QCOMPARE(expired.draftText()->maxLines(), 5);
        QVERIFY(!expired.isExpanded());
        // The header of a resolved card is itself the button that unfolds it; it starts folded.
        expired.resolvedHeader()->click();
        QVERIFY(expired.isExpanded());
    }

    // ---- the multi-item card ----

    // Approve the first, rework the second with a note: the chat sends the answer as the
    // interrupt's command, in item order, "type" first.
    void multiItemAnswersThroughTheChat()
    {
        // The reply to the answer is a stream that holds only the end marker, so the turn started
        // by the answer ends without adding any text.
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({FakeSseEvent::verbatim("data: [DONE]\n\n")}));
        const QJsonArray items{
            QJsonObject{{u"id"_s, u"p1"_s}, {u"summary"_s, u"Post A"_s}, {u"tool"_s, u"publisher"_s}},
            QJsonObject{{u"id"_s, u"p2"_s}, {u"summary"_s, u"Post B"_s}, {u"payload"_s, QJsonObject{{u"x"_s, 1}}}}};
        auto w = multiItemCard(items, 700);
        QVERIFY(w->card);
        const QStringList texts = labelTextsOf(w->card);
        // The title counts the items and uses the plural here; the singular is covered by
        // multiItemBlanketsAndDefaults. The rule line below it takes its name from the mandate
        // context that multiItemCard() sets.
        QVERIFY(texts.contains(u"APPROVAL NEEDED  \u00B7  2 ITEMS"_s));
        QVERIFY(texts.contains(u"From rule: Keep the socials busy"_s));
        QVERIFY(texts.contains(u"1. Post A"_s));
        QVERIFY(texts.contains(u"publisher"_s));
        QVERIFY(w->card->findChild<QAbstractButton *>(u"multiItemApproveAll"_s));
        // Submit stays off until every item has a decision. It is checked again after the first of
        // the two choices, when one item is still open.
        QVERIFY(!w->card->submitButton()->isEnabled());
        const QList<MultiItemDecisionPill *> p = pills(w->card);
        QCOMPARE(p.size(), 6);
        QCOMPARE(p.at(1)->text(), u"Decline"_s);
        click(p.at(0));
        QVERIFY(!w->card->submitButton()->isEnabled());
        // Index 5 is 3 * 1 + 2: Rework on the second item.
        click(p.at(5));
        // The choice is read through the accessibility interface, so this also ensures that
        // assistive tools can tell which pill is chosen. Index 3 is Approve on the same item and
        // must not be selected with it.
        QVERIFY(QAccessible::queryAccessibleInterface(p.at(5))->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(p.at(3))->state().selected);
        // Each item has a note field from the start, in item order, and only Rework reveals it.
        // The check polls because the field need not be visible right after the click.
        auto *note = w->card->findChildren<ElegantTextField *>(u"multiItemNote"_s).at(1);
        QTRY_VERIFY(note->isVisible());
        QVERIFY(!w->card->findChildren<ElegantTextField *>(u"multiItemNote"_s).at(0)->isVisible());
        // The keys must go to the editor inside the field: the single-line one if there is one,
        // otherwise the multi-line one.
        QTest::keyClicks(note->lineEdit() ? static_cast<QWidget *>(note->lineEdit()) : note->textEdit(),
                         u"  Shorter, please  "_s);
        click(w->card->submitButton());
        // Sending is asynchronous, so the request is waited for. The count of one also shows that
        // a single click sends a single answer.
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).size(), 1);
        const QJsonObject body =
            QJsonDocument::fromJson(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).first().body).object();
        QCOMPARE(body.value(u"interruptId"_s).toString(), u"int-7"_s);
        // The command is a JSON text inside the JSON body and is compared character by character,
        // so the key order counts. QJsonObject sorts its keys, which would put "decisions" before
        // "type". The note arrives without its outer blanks, and the approved item has no feedback
        // key.
        QCOMPARE(
            body.value(u"command"_s).toString(),
            uR"({"type":"multi_item_decisions","decisions":{"p1":{"decision":"approve"},"p2":{"decision":"rework","feedback":"Shorter, please"}}})"_s);
    }

    // With one item there are no buttons for all items, and without a default nothing is decided
    // yet. With defaults the card can be submitted as soon as it opens, even though "later" is not
    // one of the three choices the pills offer.
    void multiItemBlanketsAndDefaults_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("blankets");
        QTest::addColumn<bool>("submittable");
        QTest::newRow("one item") << QJsonArray{QJsonObject{{u"id"_s, u"a"_s}}} << u"APPROVAL NEEDED  \u00B7  1 ITEM"_s
                                  << false << false;
        QTest::newRow("defaults") << QJsonArray{QJsonObject{{u"id"_s, u"a"_s}, {u"defaultAction"_s, u"approve"_s}},
                                                QJsonObject{{u"id"_s, u"b"_s}, {u"defaultAction"_s, u"later"_s}}}
                                  << u"APPROVAL NEEDED  \u00B7  2 ITEMS"_s << true << true;
    }
    void multiItemBlanketsAndDefaults()
    {
        QFETCH(QJsonArray, items);
        QFETCH(QString, title);
        QFETCH(bool, blankets);
        QFETCH(bool, submittable);
        auto w = multiItemCard(items, 700);
        QVERIFY(labelTextsOf(w->card).contains(title));
        QCOMPARE(bool(w->card->findChild<QAbstractButton *>(u"multiItemApproveAll"_s)), blankets);
        QCOMPARE(w->card->submitButton()->isEnabled(), submittable);
        QVERIFY(labelTextsOf(w->card).contains(u"1. (no summary)"_s));
    }

    // "Approve all" after a note keeps the note aside; choosing Rework again brings it back.
    void multiItemBlanketKeepsTheNotes()
    {
        // The first item goes from Rework to Approve to Decline and back to Rework, while its note
        // is typed only once.
        const QJsonArray items{QJsonObject{{u"id"_s, u"a"_s}, {u"summary"_s, u"A"_s}},
                               QJsonObject{{u"id"_s, u"b"_s}, {u"summary"_s, u"B"_s}}};
        auto w = multiItemCard(items, 700);
        const QList<MultiItemDecisionPill *> p = pills(w->card);
        click(p.at(2));
        auto *note = w->card->findChildren<ElegantTextField *>(u"multiItemNote"_s).at(0);
        note->setText(u"Less emoji"_s);
        click(w->card->findChild<QAbstractButton *>(u"multiItemApproveAll"_s));
        // The note is hidden but keeps its text, and the command just below leaves it out:
        // feedback goes only with a rework decision.
        QVERIFY(!note->isVisible());
        QCOMPARE(
            w->card->command(),
            uR"({"type":"multi_item_decisions","decisions":{"a":{"decision":"approve"},"b":{"decision":"approve"}}})"_s);
        click(w->card->findChild<QAbstractButton *>(u"multiItemDeclineAll"_s));
        // The pill says "Decline", but the value stored and sent is "reject".
        QCOMPARE(*w->card->decisionOf(u"b"_s), u"reject"_s);
        click(p.at(2));
        QCOMPARE(note->text(), u"Less emoji"_s);
        // Only the first item's part is compared, because the second still has the decision from
        // "Decline all".
        QVERIFY(w->card->command().contains(uR"("a":{"decision":"rework","feedback":"Less emoji"})"_s));
    }

    // On a wide window with a review file: the banner counts the actions and the long lists are
    // cut to two posts; a narrow window lists every post and shows no banner.
    void multiItemReviewBanner_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("banner");
        QTest::newRow("wide") << 1200 << true;
        QTest::newRow("narrow") << 500 << false;
    }
    void multiItemReviewBanner()
    {
        QFETCH(int, width);
        QFETCH(bool, banner);
        // The review file answers 404, so that opening it fails and the error toast can be
        // checked. Only the wide row gets as far as asking for it.
        m_backend.on(u"GET"_s, u"/files/review.csv"_s, FakeResponse::text(404, "NoSuchKey"));
        // The posts differ only in their text, from "Post 1" to "Post 5", so counting "Post 5"
        // later tells whether the end of the list was built.
        QJsonArray five;
        for (int i = 1; i <= 5; ++i)
            five.append(QJsonObject{
                {u"name"_s, u"Cafe"_s}, {u"handle"_s, u"cafe"_s}, {u"text"_s, u"Post "_s + QString::number(i)}});
        // Item a has both a list of five posts and a count of 12.7, item b a list of three, item c
        // no payload. The banner's total is 16, while the lists alone hold 5 + 3 = 8, so the count
        // given for a is used in place of its list length, and the total is shown as a whole
        // number.
        const QJsonArray items{
            QJsonObject{{u"id"_s, u"a"_s},
                        {u"payload"_s, QJsonObject{{u"posts"_s, five},
                                                   {u"count"_s, 12.7},
                                                   {u"csvUrl"_s, m_backend.origin() + u"/files/review.csv"_s}}}},
            QJsonObject{{u"id"_s, u"b"_s},
                        {u"payload"_s, QJsonObject{{u"posts"_s, QJsonArray{five.at(0), five.at(1), five.at(2)}}}}},
            QJsonObject{{u"id"_s, u"c"_s}}};
        auto w = multiItemCard(items, width);
        // Polled, because the banner need not have settled when the window has just been shown.
        QTRY_COMPARE(w->card->bannerShown(), banner);
        const QStringList texts = labelTextsOf(w->card);
        QCOMPARE(texts.contains(u"16 posts ready for your review"_s), banner);
        // Five posts cut to two leave three, hence "+ 3 more". In the narrow window nothing is
        // cut, so there is no such line and "Post 5" appears once, from item a alone.
        QCOMPARE(texts.contains(u"+ 3 more, see full review above"_s), banner);
        QCOMPARE(texts.count(u"Post 5"_s), banner ? 0 : 1);
        // The heading over the list counts the posts really listed, 5, and not the 12.7 of the
        // payload, and it is the same at both widths.
        QVERIFY(texts.contains(u"5 posts to send"_s));
        // Without the banner there is no review button to click, so the narrow row ends here.
        if (!banner)
            return;
        click(w->card->findChild<QAbstractButton *>(u"multiItemReviewAll"_s));
        // The failure shows up only after the request has been answered, so the toast is waited
        // for. The count that follows proves that the file was asked for once, with no second try.
        QTRY_VERIFY(std::ranges::any_of(ToastQueue::instance()->items(),
                                        [](const auto &t) { return t->title == u"Could not open the review file"_s; }));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/files/review.csv"_s).size(), 1);
    }

    // The devbackend's turn that names posts stops with the multi-item card; its review file is
    // one of the document library's; answering it resolves the interrupt.
    void devbackendPostsTurnEndsInTheResolvedBar()
    {
        QString error;
        // The fixtures are found through a path fixed at build time. If loading fails, the error
        // text is printed with the failed check.
        const auto fixture =
            ConversationFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES) + u"/conversations.json"_s, &error);
        QVERIFY2(fixture, qPrintable(error));
        // All three sets of routes go onto the same backend, and before the first message is sent,
        // because the turn needs them at once.
        fixture->installRoutes(m_backend);
        fixture->installChatStream(m_backend);
        const DocumentLibrary library;
        library.installRoutes(m_backend);
        ChatService chat;
        QVERIFY(QCoro::waitFor(chat.sendMessage(u"Plan the summer posts"_s)));
        // Waits for the streamed turn to end before reloading, so that the search below does not
        // run on a half-written conversation.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
        QCoro::waitFor(chat.loadMessages());
        // Returns a copy of the message, not a pointer into the chat's list, because the test
        // reloads that list later and still needs the id.
        const auto interrupt = [&chat]() -> std::optional<Message> {
            for (const Message &m : chat.messages()) {
                if (m.isMultiItemInterrupt())
                    return m;
            }
            return std::nullopt;
        };
        std::optional<Message> m = interrupt();
        QVERIFY(m);
        QCOMPARE(ChatMessageBubbleBuilder::rowKindFor(*m), Kind::multiItemCard);
        // Only the path is compared, since the host part depends on where the fake backend runs.
        // The next check fetches the file, so the link is known to lead to a document that the
        // library serves.
        const std::optional<QString> csv = MultiItemHitlCard::findCsvUrl(m->multiItemHitlItems());
        QVERIFY(csv && QUrl(*csv).path() == u"/files/doc-posts-review"_s);
        QVERIFY(QCoro::waitFor(DioClient::instance().get(u"/files/doc-posts-review"_s)).statusCode == 200);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        const ChatMessageBubbleBuilder builder({chat.messages(), chat.conversationId(), u"u-1"_s}, &chat);
        auto *card = qobject_cast<MultiItemHitlCard *>(builder.buildMessageBubble(*m, 0, 1, std::nullopt));
        QVERIFY(card);
        layout->addWidget(card);
        window.resize(700, 1400);
        window.show();
        // Nine pills mean three items. The clicks use each choice once: 0 approves the first, 5
        // reworks the second, 7 declines the third. The rework has no note, and submitting must
        // work all the same.
        const QList<MultiItemDecisionPill *> p = pills(card);
        QCOMPARE(p.size(), 9);
        click(p.at(0));
        click(p.at(5));
        click(p.at(7));
        click(card->submitButton());
        // The answer starts another streamed turn. Once it is over and the messages are reloaded,
        // the interrupt, found by its old id, must be decided as a resolved bar.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
        QCoro::waitFor(chat.loadMessages());
        for (const Message &later : chat.messages()) {
            if (later.id == m->id)
                QCOMPARE(ChatMessageBubbleBuilder::rowKindFor(later), Kind::resolvedBar);
        }
    }

    // A payload without posts, count or review file is offered as raw JSON behind a link.
    void multiItemDetailsShowThePayload()
    {
        const QJsonArray items{QJsonObject{{u"id"_s, u"a"_s}, {u"payload"_s, QJsonObject{{u"audience"_s, u"all"_s}}}}};
        auto w = multiItemCard(items, 700);
        auto *link = w->card->findChild<QAbstractButton *>(u"multiItemDetailsLink"_s);
        auto *details = w->card->findChild<QLabel *>(u"multiItemDetails"_s);
        QVERIFY(link && details);
        QCOMPARE(link->text(), u"Show details"_s);
        // The label is built with the card and only hidden, so it can be found before the first
        // click.
        QVERIFY(!details->isVisible());
        click(link);
        QCOMPARE(link->text(), u"Hide details"_s);
        QVERIFY(details->isVisible());
        // The JSON is indented by four blanks. QJsonDocument ends indented output with a line
        // break, which must be gone here.
        QCOMPARE(details->text(), u"{\n    \"audience\": \"all\"\n}"_s);
    }

    // ---- the accordions ----

    void snapshotLabels_data()
    {
        // Known sources have words of their own, such as "rule" for decisions. For the rest the
        // ending decides: "foo_bars.detail" loses its ending, the underscore becomes a blank and
        // the plural s goes, giving "this foo bar". The .list and .events endings are dropped and
        // "snapshot" is added, as it is for a source without an ending.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("label");
        QTest::newRow("dashboard") << u"dashboard"_s << u"dashboard snapshot"_s;
        QTest::newRow("streams, older id") << u"inputStreams.list"_s << u"sources snapshot"_s;
        QTest::newRow("rule") << u"decisions.detail"_s << u"this rule"_s;
        QTest::newRow("floor") << u"retail_floor.detail"_s << u"this floor zone"_s;
        QTest::newRow("other detail") << u"foo_bars.detail"_s << u"this foo bar"_s;
        QTest::newRow("other list") << u"foo_bar.list"_s << u"foo bar snapshot"_s;
        QTest::newRow("other events") << u"shift_plan.events"_s << u"shift plan snapshot"_s;
        QTest::newRow("bare") << u"weird"_s << u"weird snapshot"_s;
    }
    void snapshotLabels()
    {
        QFETCH(QString, source);
        QFETCH(QString, label);
        QCOMPARE(ScreenSnapshotAccordion::sourceLabel(source), label);
    }

    void snapshotTimes_data()
    {
        QTest::addColumn<QString>("capturedAt");
        QTest::addColumn<QString>("text");
        // Must stay the same moment as the one snapshotTimes passes to formatTimestamp, or the
        // relative rows stop matching.
        const QDateTime now(QDate(2026, 3, 12), QTime(10, 30), Qt::LocalTime);
        QTest::newRow("empty") << QString() << u"just now"_s;
        // Text that is not a date is shown unchanged, not replaced or dropped.
        QTest::newRow("unparsable") << u"around lunch"_s << u"around lunch"_s;
        // One hour before 10:30 is 09:30. The input is written in UTC and the expected text is
        // local, so the row covers the conversion and holds in any time zone.
        QTest::newRow("today") << now.addSecs(-3600).toUTC().toString(Qt::ISODate) << u"today, 09:30"_s;
        // Only ten and a half hours before now, yet "yesterday": the calendar day decides, not the
        // hours passed.
        QTest::newRow("yesterday 23:59")
            << QDateTime(QDate(2026, 3, 11), QTime(23, 59), Qt::LocalTime).toUTC().toString(Qt::ISODate)
            << u"yesterday, 23:59"_s;
        // Older days show the date instead of a word. The input has milliseconds, so that form
        // must parse too.
        QTest::newRow("a week old")
            << QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::LocalTime).toUTC().toString(Qt::ISODateWithMs)
            << u"05 Mar 14:07"_s;
    }
    void snapshotTimes()
    {
        QFETCH(QString, capturedAt);
        QFETCH(QString, text);
        QCOMPARE(ScreenSnapshotAccordion::formatTimestamp(capturedAt,
                                                          QDateTime(QDate(2026, 3, 12), QTime(10, 30), Qt::LocalTime)),
                 text);
    }

    void snapshotModules()
    {
        // The title doubles as the id, since an entry needs an id to be listed. An empty subtitle
        // leaves the key out.
        const auto item = [](const QString &title, const QString &subtitle = {}) {
            QJsonObject o{{u"id"_s, title}, {u"title"_s, title}};
            if (!subtitle.isEmpty())
                o.insert(u"subtitle"_s, subtitle);
            return o;
        };
        ScreenSnapshot snapshot;
        snapshot.source = u"dashboard"_s;
        ScreenSnapshotModule five;
        five.title = u"Tasks"_s;
        five.itemCount = 5;
        five.summary = u"Two are late"_s;
        // Six entries, of which the one without an id is skipped, so five remain. Folded, the
        // module shows its summary and three of them, which leaves two for "Show 2 more".
        five.envelope = {{u"previewItems"_s,
                          QJsonArray{item(u"Call the baker"_s, u" today "_s), item(u"B"_s),
                                     QJsonObject{{u"title"_s, u"no id"_s}}, item(u"C"_s), item(u"D"_s), item(u"E"_s)}}};
        ScreenSnapshotModule four;
        // The item count says 1 while four entries are given. The toggle must read "Show 1 more",
        // 4 - 3, so it counts the entries and not itemCount.
        four.title = u"Goals"_s;
        four.itemCount = 1;
        four.envelope = {{u"previewItems"_s, QJsonArray{item(u"1"_s), item(u"2"_s), item(u"3"_s), item(u"4"_s)}}};
        ScreenSnapshotModule plain;
        plain.title = u"Sales"_s;
        // Has no preview items, so the bullets come from the other fields. The id and the blank
        // note must not become bullets, which leaves the headline alone.
        plain.envelope = {{u"headline"_s, u"Up 12%"_s}, {u"id"_s, u"x"_s}, {u"note"_s, u"  "_s}};
        snapshot.modules = {five, four, plain};

        ScreenSnapshotAccordion accordion(snapshot);
        // The snapshot has no capture time, and an empty time reads as "just now".
        QCOMPARE(accordion.headerText(), u"Started from dashboard snapshot at just now"_s);
        QCOMPARE(accordion.shownBullets().at(0),
                 (QStringList{u"Two are late"_s, u"Call the baker — today"_s, u"B"_s, u"C"_s}));
        QCOMPARE(accordion.moduleToggles().at(0)->text(), u"Show 2 more"_s);
        QCOMPARE(accordion.moduleToggles().at(1)->text(), u"Show 1 more"_s);
        // The list of toggles has a place for each module and holds null where there is nothing to
        // unfold, so its indexes match those of the modules.
        QVERIFY(!accordion.moduleToggles().at(2));
        QCOMPARE(accordion.shownBullets().at(2), QStringList{u"Up 12%"_s});
        QCOMPARE(ScreenSnapshotAccordion::itemCountText(1), u"1 item"_s);
        QCOMPARE(ScreenSnapshotAccordion::itemCountText(0), u"0 items"_s);

        // Only the clicked module unfolds; the second keeps its own state.
        accordion.moduleToggles().at(0)->click();
        QVERIFY(accordion.isModuleExpanded(0));
        QVERIFY(!accordion.isModuleExpanded(1));
        QCOMPARE(accordion.moduleToggles().at(0)->text(), u"Hide 2 more"_s);
        // Skips the four bullets that were already there, the summary and three entries, and
        // leaves just the two that were revealed.
        QCOMPARE(accordion.shownBullets().at(0).mid(4), (QStringList{u"D"_s, u"E"_s}));

        ScreenSnapshotAccordion empty(ScreenSnapshot{});
        QVERIFY(empty.shownBullets().isEmpty());
    }

    // An unknown origin falls back to "Setup". Without a goal the header ends after "Strategy"
    // with no loose separator, and the details have two rows; a goal adds the third.
    void setupSessionHeader_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("rows");
        QTest::newRow("restrategize with a goal")
            << u"restrategize"_s << u"Grow revenue"_s << u"Restrategize · Strategy · Grow revenue"_s << 3;
        QTest::newRow("no name") << u"restrategize"_s << QString() << u"Restrategize · Strategy"_s << 2;
        QTest::newRow("unknown origin") << u"wizard"_s << QString() << u"Setup · Strategy"_s << 2;
        QTest::newRow("dashboard") << u"dashboard-typed"_s << QString() << u"From dashboard · Strategy"_s << 2;
    }
    void setupSessionHeader()
    {
        QFETCH(QString, origin);
        QFETCH(QString, goal);
        QFETCH(QString, header);
        QFETCH(int, rows);
        SetupSessionContext c;
        c.originHint = origin;
        // An empty cell leaves goalName unset, so the rows without a goal test a missing name and
        // not an empty one.
        if (!goal.isEmpty())
            c.goalName = goal;
        QCOMPARE(SetupSessionContextAccordion::headerText(c), header);
        QCOMPARE(SetupSessionContextAccordion::detailRows(c).size(), rows);
    }
};

// There is no main() here: the caller must have created the application object first, as widgets
// can't be built without it. The result is that of qExec, zero when every test passed.
int runConversationRowsTest(int argc, char *argv[])
{
    ConversationRowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_conversation_rows.moc"
