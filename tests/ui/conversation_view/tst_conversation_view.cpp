#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"

#include "models/message.h"
#include "platform/app_lifecycle.h"
#include "services/chat_service.h"
#include "services/pending_actions_for_thread_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/conversation_row_style.h"
#include "theme/ui/elegant/elegant_button_clean.h"
#include "theme/ui/elegant/elegant_button_text_action.h"
#include "theme/ui/elided_text.h"
#include "theme/ui/kit_button.h"
#include "theme/ui/toast_queue.h"
#include "view_models/chat_service_conversation_data_source.h"
#include "view_models/messaging_thread_conversation_data_source.h"
#include "widgets/chat/chat_message_bubble_builder.h"
#include "widgets/chat/chat_message_row.h"
#include "widgets/chat/link_cards/entity_link_card.h"
#include "widgets/chat/link_cards/link_card_parts.h"
#include "widgets/chat/link_cards/media_link_cards.h"
#include "widgets/chat/message_attachments.h"
#include "widgets/chat/multi_item_hitl_card.h"
#include "widgets/chat/reasoning_box.h"
#include "widgets/chat/resolved_interrupt_bar.h"
#include "widgets/chat/screen_snapshot_accordion.h"
#include "widgets/chat/setup_session_context_accordion.h"
#include "widgets/conversation/conversation_view.h"
#include "widgets/conversation/conversation_view_parts.h"
#include "widgets/conversation/dm_reply_hitl_card.h"
#include "widgets/unified_markdown_widget/unified_markdown_widget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

using Kind = ChatMessageBubbleBuilder::RowKind;
Q_DECLARE_METATYPE(ChatMessageBubbleBuilder::RowKind)
Q_DECLARE_METATYPE(EntityLinkCard::Face)

namespace {

const QDateTime kNoon = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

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

QJsonObject storedMessage(const QString &id, int i, const QString &content, const QJsonObject &extra = {})
{
    return chatMessageJson(u"cv-1"_s, id, i, content, kNoon, extra);
}

// `count` messages with ids prefix1.., several lines each so a page fills the view.
QJsonArray storedMessages(int count, const QString &prefix, int firstMinute = 0)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(storedMessage(prefix + QString::number(i), firstMinute + i,
                                  u"Message "_s + prefix + QString::number(i) +
                                      u" about the spring menu and the "
                                      u"regulars who come every Friday."_s));
    return list;
}

FakeResponse conversationAnswer(const QJsonArray &messages, int total)
{
    return test::conversationAnswer(u"cv-1"_s, messages, total);
}

QByteArray tokenLine(const QString &text)
{
    const QJsonObject event{{u"text"_s, text},
                            {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}};
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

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

QJsonObject draftJson(const QString &id, const QString &status, const QString &createdAt)
{
    return {{u"id"_s, id},
            {u"status"_s, status},
            {u"createdAt"_s, createdAt},
            {u"payload"_s, QJsonObject{{u"draftText"_s, u"Thanks — table for four at 8 is booked."_s},
                                       {u"contactDisplay"_s, u"Dana"_s},
                                       {u"channel"_s, u"whatsapp"_s}}}};
}

} // namespace

// The message rows, the conversation view over a chat and a direct-message thread, the
// accordions and the reply card, through the real chat engine and client to the fake backend.
class ConversationViewTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // A chat on cv-1 whose first page is `first` of `total`, shown in a view of `size`.
    struct ChatOnScreen {
        std::unique_ptr<QWidget> window;
        std::unique_ptr<ChatService> chat;
        std::unique_ptr<ChatServiceConversationDataSource> source;
        ConversationView *view = nullptr;
    };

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
        AppFonts::ensureLoaded();
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
    }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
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
        QTest::addColumn<QJsonObject>("metadata");
        QTest::addColumn<QString>("messageType");
        QTest::addColumn<QString>("role");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("widget");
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
        QTest::newRow("answered: resolved bar")
            << interrupt(u"APPROVED"_s, u"goal-proposal-v1"_s) << u"interrupt"_s << u"assistant"_s << Kind::resolvedBar
            << u"solmek::ResolvedInterruptBar"_s;
        QTest::newRow("expired: resolved bar")
            << interrupt(u"EXPIRED"_s, std::nullopt) << u"interrupt"_s << u"assistant"_s << Kind::resolvedBar
            << u"solmek::ResolvedInterruptBar"_s;
        QTest::newRow("pending: live card") << interrupt(u"PENDING"_s, u"goal-proposal-v1"_s) << u"interrupt"_s
                                            << u"assistant"_s << Kind::hitlCard << u"solmek::HITLInterruptCard"_s;
        QTest::newRow("status but no type: live card")
            << interrupt(u"APPROVED"_s, u"mandate-proposal-v1"_s, false) << u"interrupt"_s << u"assistant"_s
            << Kind::hitlCard << u"solmek::HITLInterruptCard"_s;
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
        QJsonObject multi = interrupt(std::nullopt, std::nullopt);
        multi.insert(u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"a"_s}, {u"title"_s, u"Post A"_s}}});
        multi.insert(u"interruptType"_s, u"multi_item"_s);
        QTest::newRow("multi-item") << multi << u"interrupt"_s << u"assistant"_s << Kind::multiItemCard
                                    << u"solmek::MultiItemHitlCard"_s;
        QTest::newRow("unknown kind: legacy card")
            << interrupt(std::nullopt, u"mystery-v9"_s) << u"interrupt"_s << u"assistant"_s << Kind::legacyInterruptCard
            << u"solmek::ChatInterruptCard"_s;
        QTest::newRow("progress") << QJsonObject{{u"type"_s, u"progress"_s}} << u"progress"_s << u"assistant"_s
                                  << Kind::progress << u"QWidget"_s;
        QTest::newRow("user") << QJsonObject{} << QString() << u"user"_s << Kind::userRow
                              << u"solmek::ChatMessageRow"_s;
        QTest::newRow("user with a tweet: assistant row")
            << QJsonObject{{u"tweet"_s, QJsonObject{{u"text"_s, u"Spring is here"_s}}}} << QString() << u"user"_s
            << Kind::assistantRow << u"solmek::ChatMessageRow"_s;
        QTest::newRow("assistant") << QJsonObject{} << QString() << u"assistant"_s << Kind::assistantRow
                                   << u"solmek::ChatMessageRow"_s;
    }
    void rowDecision()
    {
        QFETCH(QJsonObject, metadata);
        QFETCH(QString, messageType);
        QFETCH(QString, role);
        QFETCH(Kind, kind);
        QFETCH(QString, widget);
        const Message m = message(u"m1"_s, role, u"Shall I add the goal?"_s, metadata,
                                  messageType.isEmpty() ? std::nullopt : std::optional<QString>(messageType));
        QCOMPARE(ChatMessageBubbleBuilder::rowKindFor(m), kind);
        ChatService chat;
        const ChatMessageBubbleBuilder builder({{m}, u"cv-1"_s, u"u-1"_s}, &chat);
        std::unique_ptr<QWidget> row(builder.buildMessageBubble(m, 0, 1, std::nullopt));
        QCOMPARE(QString::fromLatin1(row->metaObject()->className()), widget);
        if (kind == Kind::progress)
            QCOMPARE(row->sizeHint().height() <= 0 || row->maximumHeight() == 0, true);
        if (auto *messageRow = qobject_cast<ChatMessageRow *>(row.get()))
            QCOMPARE(messageRow->isUser(), kind == Kind::userRow);
    }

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
        second.senderName = u"  Dana  "_s;
        second.createdAt = first.createdAt.addSecs(secondsApart);
        const ChatMessageBubbleBuilder builder({{first, second}, u"cv-1"_s, u"u-1"_s});
        QVERIFY(builder.shouldShowUserMessageHeader(first, 0));
        QCOMPARE(builder.shouldShowUserMessageHeader(second, 1), secondHeader);
        std::unique_ptr<QWidget> built(builder.buildMessageBubble(second, 1, 2, std::nullopt));
        auto *row = qobject_cast<ChatMessageRow *>(built.get());
        QVERIFY(row);
        QCOMPARE(row->headerLabel() != nullptr, secondHeader);
        // Someone else's message names them; one's own shows the time alone.
        const QString time = QLocale(QLocale::English).toString(second.createdAt.toLocalTime().time(), u"h:mm AP"_s);
        QCOMPARE(builder.userMessageHeaderText(second), secondSender == u"u-1" ? time : u"Dana · "_s + time);
    }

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
        const ChatMessageBubbleBuilder builder({});
        // Tool sources and a thinking time alone show nothing.
        Message quiet = message(u"a1"_s, u"assistant"_s, QString(),
                                QJsonObject{{u"toolProgressSources"_s, QJsonArray{QJsonObject{{u"name"_s, u"web"_s}}}},
                                            {u"thinkingDuration"_s, 1200}});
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
        QCOMPARE(files.artifacts().size(), 1);
        std::unique_ptr<QWidget> built(builder.buildMessageBubble(files, 0, 1, std::nullopt));
        auto *row = qobject_cast<ChatMessageRow *>(built.get());
        QVERIFY(row && row->artifactStack());
        QVERIFY(!row->copyButton());

        Message streaming = message(u"a3"_s, u"assistant"_s, u"Start with"_s);
        streaming.status = Status::pending;
        std::unique_ptr<QWidget> live(builder.buildMessageBubble(streaming, 0, 1, u"Reading reviews"_s));
        row = qobject_cast<ChatMessageRow *>(live.get());
        QVERIFY(row && row->reasoningBox() && row->markdown());
        QVERIFY(!row->copyButton());
        streaming.status = Status::active;
        QVERIFY(!row->updateMessage(streaming, std::nullopt)); // the copy button joins: built anew
        std::unique_ptr<QWidget> done(builder.buildMessageBubble(streaming, 0, 1, std::nullopt));
        QVERIFY(qobject_cast<ChatMessageRow *>(done.get())->copyButton());

        Message blank = message(u"a4"_s, u"assistant"_s, u"   "_s);
        std::unique_ptr<QWidget> spaces(builder.buildMessageBubble(blank, 0, 1, std::nullopt));
        QVERIFY(!qobject_cast<ChatMessageRow *>(spaces.get())->copyButton());
    }

    // ---- attachments ----

    void attachmentGlyphs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("glyph");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("extension");
        const auto s = ConversationRowStyle::forWidget();
        QTest::newRow("no dot: grey file") << u"report"_s << int(AttachmentFileType::document) << uint(Glyph::file)
                                           << s.attachmentFile.name() << QString();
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
        QCOMPARE(a.extension().toUpper(), extension);
    }

    void attachmentBlocks()
    {
        // One picture alone shows large, at most 200 px; a picture with no address and no file
        // shows the document mark.
        MessageAttachments one({attachment(u"plate.jpg"_s, AttachmentFileType::image)}, u"cv-1"_s);
        QCOMPARE(one.views().size(), 1);
        QCOMPARE(one.views().at(0)->shape(), AttachmentView::Shape::picture);
        QVERIFY(one.views().at(0)->showsDocumentMark());
        QVERIFY(one.views().at(0)->sizeHint().width() <= 200 && one.views().at(0)->sizeHint().height() <= 200);

        MessageAttachments file({attachment(u"menu.pdf"_s, AttachmentFileType::document)}, std::nullopt);
        QCOMPARE(file.views().at(0)->shape(), AttachmentView::Shape::chip);
        QCOMPARE(file.views().at(0)->accessibleName(), u"menu.pdf"_s);

        MessageAttachments two({attachment(u"a.jpg"_s, AttachmentFileType::image),
                                attachment(u"b.jpg"_s, AttachmentFileType::image),
                                attachment(u"c.csv"_s, AttachmentFileType::document)},
                               std::nullopt);
        QCOMPARE(two.views().size(), 3);
        for (AttachmentView *v : two.views()) {
            QCOMPARE(v->shape(), AttachmentView::Shape::tile);
            QCOMPARE(v->sizeHint(), QSize(80, 80));
        }
        // Three tiles in 180 px wrap onto two lines, 8 px apart.
        QCOMPARE(two.heightForWidth(180), 80 + 8 + 80);
        QCOMPARE(two.heightForWidth(400), 80);
    }

    void attachmentOpens()
    {
        test::RecordingUiHost host;
        UiHost::setInstance(&host);
        const auto restore = qScopeGuard([this] { UiHost::setInstance(&m_ui); });
        QWidget window;
        window.resize(839, 600);
        // Narrow window: the PDF goes to the system, not the panel; no address, nothing.
        AttachmentView::openAttachment(
            &window, attachment(u"menu.pdf"_s, AttachmentFileType::document, u"https://files.test/menu.pdf?sig=abc"_s),
            u"cv-1"_s);
        AttachmentView::openAttachment(&window, attachment(u"menu.pdf"_s, AttachmentFileType::document), u"cv-1"_s);
        QCOMPARE(host.openedUrls, QList<QUrl>{QUrl(u"https://files.test/menu.pdf?sig=abc"_s)});
        QVERIFY(!AttachmentView::tryOpenDocAttachmentInPanel(&window,
                                                             attachment(u"x.pdf"_s, AttachmentFileType::document),
                                                             u"https://files.test/x.pdf"_s, std::nullopt));
    }

    // ---- the reply card and the multi-item card ----

    void replyCardStatus_data()
    {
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
        pending.approveButton()->click();
        QCOMPARE(approved, 1);

        const QString lines = u"one\ntwo\nthree\nfour\nfive\nsix\nseven"_s;
        DmReplyHitlCard expired(snapshot(u"EXPIRED"_s, lines), nullptr, nullptr, true);
        QVERIFY(!expired.isPendingCard());
        QCOMPARE(expired.shownOpacity(), 1.0); // dimming leaves a resolved row alone
        QCOMPARE(expired.draftText()->maxLines(), 5);
        QVERIFY(!expired.isExpanded());
        expired.resolvedHeader()->click();
        QVERIFY(expired.isExpanded());
    }

    void multiItemCommand()
    {
        QString sentId;
        QString sent;
        MultiItemHitlCard card(u"int-7"_s,
                               {QJsonObject{{u"id"_s, u"p1"_s}, {u"title"_s, u"Post A"_s}},
                                QJsonObject{{u"id"_s, u"p2"_s}, {u"title"_s, u"Post B"_s}},
                                QJsonObject{{u"id"_s, u"p3"_s}, {u"title"_s, u"Post C"_s}}},
                               u"Three posts for next week"_s, std::nullopt, [&](const QString &id, const QString &c) {
                                   sentId = id;
                                   sent = c;
                               });
        card.setDecision(u"p1"_s, u"approve"_s);
        card.setDecision(u"p2"_s, u"rework"_s);
        card.setFeedback(u"p2"_s, u"  Shorter, please "_s);
        card.setDecision(u"p3"_s, u"reject"_s);
        card.setFeedback(u"p3"_s, u"ignored"_s);
        card.submitButton()->click();
        QCOMPARE(sentId, u"int-7"_s);
        QCOMPARE(
            sent,
            uR"({"type":"multi_item_decisions","decisions":{"p1":{"decision":"approve"},"p2":{"decision":"rework","feedback":"Shorter, please"},"p3":{"decision":"reject"}}})"_s);
    }

    // ---- the accordions ----

    void snapshotLabels_data()
    {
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
        const QDateTime now(QDate(2026, 3, 12), QTime(10, 30), Qt::LocalTime);
        QTest::newRow("empty") << QString() << u"just now"_s;
        QTest::newRow("unparsable") << u"around lunch"_s << u"around lunch"_s;
        QTest::newRow("today") << now.addSecs(-3600).toUTC().toString(Qt::ISODate) << u"today, 09:30"_s;
        QTest::newRow("yesterday 23:59")
            << QDateTime(QDate(2026, 3, 11), QTime(23, 59), Qt::LocalTime).toUTC().toString(Qt::ISODate)
            << u"yesterday, 23:59"_s;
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
        five.envelope = {{u"previewItems"_s,
                          QJsonArray{item(u"Call the baker"_s, u" today "_s), item(u"B"_s),
                                     QJsonObject{{u"title"_s, u"no id"_s}}, item(u"C"_s), item(u"D"_s), item(u"E"_s)}}};
        ScreenSnapshotModule four;
        four.title = u"Goals"_s;
        four.itemCount = 1;
        four.envelope = {{u"previewItems"_s, QJsonArray{item(u"1"_s), item(u"2"_s), item(u"3"_s), item(u"4"_s)}}};
        ScreenSnapshotModule plain;
        plain.title = u"Sales"_s;
        plain.envelope = {{u"headline"_s, u"Up 12%"_s}, {u"id"_s, u"x"_s}, {u"note"_s, u"  "_s}};
        snapshot.modules = {five, four, plain};

        ScreenSnapshotAccordion accordion(snapshot);
        QCOMPARE(accordion.headerText(), u"Started from dashboard snapshot at just now"_s);
        QCOMPARE(accordion.shownBullets().at(0),
                 (QStringList{u"Two are late"_s, u"Call the baker — today"_s, u"B"_s, u"C"_s}));
        QCOMPARE(accordion.moduleToggles().at(0)->text(), u"Show 2 more"_s);
        QCOMPARE(accordion.moduleToggles().at(1)->text(), u"Show 1 more"_s);
        QVERIFY(!accordion.moduleToggles().at(2));
        QCOMPARE(accordion.shownBullets().at(2), QStringList{u"Up 12%"_s});
        QCOMPARE(ScreenSnapshotAccordion::itemCountText(1), u"1 item"_s);
        QCOMPARE(ScreenSnapshotAccordion::itemCountText(0), u"0 items"_s);

        accordion.moduleToggles().at(0)->click();
        QVERIFY(accordion.isModuleExpanded(0));
        QVERIFY(!accordion.isModuleExpanded(1));
        QCOMPARE(accordion.moduleToggles().at(0)->text(), u"Hide 2 more"_s);
        QCOMPARE(accordion.shownBullets().at(0).mid(4), (QStringList{u"D"_s, u"E"_s}));

        ScreenSnapshotAccordion empty(ScreenSnapshot{});
        QVERIFY(empty.shownBullets().isEmpty());
    }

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
        if (!goal.isEmpty())
            c.goalName = goal;
        QCOMPARE(SetupSessionContextAccordion::headerText(c), header);
        QCOMPARE(SetupSessionContextAccordion::detailRows(c).size(), rows);
    }

    // ---- the view ----

    void transcriptOrder()
    {
        const auto at = [](int minute) { return kNoon.addSecs(minute * 60); };
        const QList<ConversationMessage> messages{{at(1), u"a"_s, {}, {}}, {at(3), u"b"_s, {}, {}}};
        const QList<HitlInterruptCell> cells{{u"late"_s, at(5), {}}, {u"tie"_s, at(3), {}}, {u"early"_s, at(0), {}}};
        QStringList order;
        for (const auto &e : ConversationView::interleaveTranscript(messages, cells))
            order << (e.messageIndex >= 0 ? messages.at(e.messageIndex).text : cells.at(e.cellIndex).id);
        QCOMPARE(order, (QStringList{u"early"_s, u"a"_s, u"b"_s, u"tie"_s, u"late"_s}));
    }

    // Scrolled to the top, the older page comes in with one request and the message that was
    // at the top stays where it was.
    void olderPageKeepsTheTopMessage()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, [](const FakeRequest &r) {
            if (r.queryValue(u"page"_s) == u"2"_s)
                return conversationAnswer(storedMessages(10, u"old"_s, -20), 60);
            return conversationAnswer(storedMessages(50, u"m"_s), 60);
        });
        ChatOnScreen s = openChat();
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        QTRY_COMPARE(s.view->shown(), ConversationView::Shown::list);
        QCOMPARE(s.view->rowKeys().first(), u"older"_s);
        QCOMPARE(s.view->rowKeys().size(), 51);
        QTRY_VERIFY(s.view->isAtEnd());
        m_backend.clearRequests();

        s.view->verticalScrollBar()->setValue(0);
        drainEvents();
        // m1 is the user's first message: where its text stands in the view.
        const auto textY = [&s]() -> std::optional<int> {
            auto *row = qobject_cast<ChatMessageRow *>(s.view->rowForKey(u"m:m1"_s));
            if (!row || !row->userText())
                return std::nullopt;
            return row->userText()->mapTo(s.view->viewport(), QPoint()).y();
        };
        const std::optional<int> y = textY();
        QVERIFY(y);
        // All 60 held: the older row is gone.
        QTRY_COMPARE(s.view->rowKeys().size(), 60);
        drainEvents();
        QCOMPARE(s.view->rowKeys().first(), u"m:old1"_s);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/conversations/cv-1"_s).size(), 1);
        QCOMPARE(textY(), y);
        QVERIFY(s.view->verticalScrollBar()->value() > 0);
    }

    // A streamed token lays out the answer's row again and nothing else.
    void tokenRelaysOutOnlyTheLastRow()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(storedMessages(6, u"m"_s), 6));
        ChatOnScreen s = openChat(QSize(640, 900));
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        s.chat->openTurnForTesting(u"And Tuesday?"_s);
        s.chat->feedAnswerForTesting(tokenLine(u"Then "_s));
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
        QVERIFY(before.contains(last));
        auto *answer = qobject_cast<ChatMessageRow *>(s.view->rowWidget(last));
        QVERIFY(answer && answer->markdown());

        QSignalSpy built(s.view, &VirtualRowViewport::rowBuilt);
        s.chat->feedAnswerForTesting(tokenLine(u"Tuesday: the new menu goes on the board.\n\nAnd then "
                                               u"a second paragraph that makes the answer taller."_s));
        QTRY_VERIFY(answer->readableText().contains(u"second paragraph"));
        drainEvents();
        QCOMPARE(built.count(), 0);
        QCOMPARE(s.view->rowWidget(last), answer);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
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
        messages[2] = storedMessage(u"bar"_s, 3, u"Add the goal?"_s,
                                    QJsonObject{{u"type"_s, u"interrupt"_s},
                                                {u"interruptStatus"_s, u"APPROVED"_s},
                                                {u"payloadKind"_s, u"goal-proposal-v1"_s},
                                                {u"resolvedBy"_s, u"Dana"_s}});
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
        QTRY_VERIFY(!s.view->rowForKey(u"m:bar"_s));
        s.view->verticalScrollBar()->setValue(0);
        drainEvents();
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
        messages[1] = storedMessage(u"linked"_s, 2, u"Done.\n\n[The shoot](/tasks/t1)\n\nThat is all."_s);
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(messages, 40));
        ChatOnScreen s = openChat();
        QCoro::waitFor(s.chat->initializeConversation(u"cv-1"_s));
        QTRY_COMPARE(s.view->shown(), ConversationView::Shown::list);
        s.view->verticalScrollBar()->setValue(0);
        drainEvents();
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
        EntityLinkCard *card = cardIn();
        QVERIFY(card);
        QCOMPARE(card->face(), face);
        if (face == EntityLinkCard::Face::row) {
            auto *row = qobject_cast<LinkCardRow *>(card->faceWidget());
            QVERIFY(row);
            QCOMPARE(row->title(), u"Book the photographer"_s);
            QCOMPARE(row->subtitle(), u"Working on it"_s);
        } else {
            QVERIFY(qobject_cast<PlainHyperlink *>(card->faceWidget()));
        }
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
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        QCoro::waitFor(s.chat->loadMessages());
        QVERIFY(s.chat->error());
        QTRY_COMPARE(s.view->rowKeys().last(), u"quietError"_s);
        QCOMPARE(s.view->shown(), ConversationView::Shown::list);
        QCOMPARE(s.view->rowKeys().size(), 4);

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
        auto declined = std::make_shared<bool>(false);
        m_backend.on(u"POST"_s, u"/pending-actions/:id/reject"_s, [declined](const FakeRequest &) {
            *declined = true;
            return FakeResponse::json(QJsonObject{});
        });
        m_backend.on(u"GET"_s, u"/pending-actions/threads/:id"_s, [declined](const FakeRequest &) {
            const QJsonArray items{
                draftJson(u"pa1"_s, u"PENDING"_s, u"2026-03-10T12:05:00.000Z"_s),
                draftJson(u"pa2"_s, *declined ? u"REJECTED"_s : u"PENDING"_s, u"2026-03-10T12:01:00.000Z"_s)};
            return FakeResponse::json(
                QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
        });
        m_backend.on(u"GET"_s, u"*"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonArray{QJsonObject{
                                         {u"id"_s, u"d1"_s},
                                         {u"message"_s, u"Table for four at 8?"_s},
                                         {u"createdTime"_s, u"2026-03-10T12:00:00+0000"_s},
                                         {u"from"_s, QJsonObject{{u"id"_s, u"c-1"_s}, {u"name"_s, u"Dana"_s}}}}}}}));
        PendingActionsForThreadService drafts(u"whatsapp"_s, u"t1"_s);
        MessagingThreadConversationDataSource source({u"t1"_s, std::nullopt, std::nullopt, &drafts, u"whatsapp"_s});
        QWidget window;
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
        QTRY_VERIFY(!qobject_cast<DmReplyHitlCard *>(view->rowForKey(u"c:pa2"_s))->isPendingCard());

        auto *second = qobject_cast<DmReplyHitlCard *>(view->rowForKey(u"c:pa1"_s));
        QVERIFY(second && second->isPendingCard());
        second->approveButton()->click();
        QTRY_COMPARE(approvals, 1);
        QVERIFY(OverlayHost::of(view) && OverlayHost::of(view)->window());
        QTRY_COMPARE(ToastQueue::instance()->items().size(), qsizetype(1));
        const auto toast = ToastQueue::instance()->items().first();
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
        const QString draftsPath = u"/pending-actions/threads/t1"_s;
        m_backend.on(
            u"GET"_s, draftsPath,
            FakeResponse::json(QJsonObject{
                {u"status"_s, u"success"_s},
                {u"data"_s, QJsonObject{{u"items"_s, QJsonArray{draftJson(u"pa1"_s, u"PENDING"_s,
                                                                          u"2026-03-10T12:05:00.000Z"_s)}}}}}));
        m_backend.on(u"GET"_s, messagesPath,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"d1"_s},
                                                            {u"message"_s, u"Table for four at 8?"_s},
                                                            {u"createdTime"_s, u"2026-03-10T12:00:00+0000"_s}}}}}));
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversationAnswer(storedMessages(2, u"m"_s), 2));

        AppLifecycle lifecycle;
        PendingActionsForThreadService drafts(u"whatsapp"_s, u"t1"_s);
        MessagingThreadConversationDataSource threadSource(
            {u"t1"_s, std::nullopt, std::nullopt, &drafts, u"whatsapp"_s});
        ChatService chat;
        ChatServiceConversationDataSource chatSource(&chat);
        QWidget window;
        window.resize(640, 420);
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
        QVERIFY(settleNetwork(m_backend));
        if (!shown)
            view->hide();
        m_backend.clearRequests();

        // Leaving the foreground asks for nothing.
        Q_EMIT lifecycle.stateChanged(AppLifecycleState::paused);
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(m_backend.requests().isEmpty());

        Q_EMIT lifecycle.stateChanged(AppLifecycleState::resumed);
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
        QTest::newRow("other") << u"boom"_s << u"Please try again in a moment."_s;
        QTest::newRow("none") << QString() << u"Please try again in a moment."_s;
    }
    void toastTexts()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, text);
        QCOMPARE(ConversationView::toastMessageForOutcome(outcome.isEmpty() ? std::nullopt
                                                                            : std::optional<QString>(outcome)),
                 text);
    }
};

QTEST_MAIN(ConversationViewTest)
#include "tst_conversation_view.moc"
