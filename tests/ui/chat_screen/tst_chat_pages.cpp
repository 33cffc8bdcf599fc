/*
 * Drives the chat's surrounding pages against canned backend answers and checks the result in
 * widgets, router location, composer session, artifact panel and request log. Tests about
 * navigation open a whole AppWindow after signIn() and move by router, while those about the
 * panel's files and speech use ChatOnScreen. The usual path is to register routes, open the page,
 * wait with QTRY until the session holds that page's chat service, and only then send or type.
 * Plain QCOMPARE follows a QTRY check where the earlier wait already covers the value.
 */
#include "chat_screen_fixture.h"

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::chat_screen;
using namespace Qt::StringLiterals;

// The conversation pages around the chat screen, the panel it opens files in, the speech
// context, the content list and the approvals a follow-up overrides.
class ChatPagesTest : public ChatScreenFixture {
    Q_OBJECT

private Q_SLOTS:
    // ---- the pages ----

    void titleCut_data()
    {
        // The limit is 25 characters, not counting the dots: 25 letters pass unchanged, while 26
        // lose the last one and gain three dots, 28 characters in all.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("25: whole") << u"abcdefghijklmnopqrstuvwxy"_s << u"abcdefghijklmnopqrstuvwxy"_s;
        QTest::newRow("26: cut") << u"abcdefghijklmnopqrstuvwxyz"_s << u"abcdefghijklmnopqrstuvwxy..."_s;
    }
    void titleCut()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QCOMPARE(ConversationDetailPage::truncateTitle(title), shown);
    }

    // With now at 1:30 on 10 March, 23 hours back is 2:30 on 9 March and still reads "Today", so
    // elapsed time decides and not the calendar day. At 25 hours the text turns to "Yesterday at
    // 0:30". Hours, days and months carry no leading zero, and old dates put the day first: 5
    // March 2025 becomes 5/3/2025.
    void formatDate_data()
    {
        const QDateTime now(QDate(2026, 3, 10), QTime(1, 30));
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::newRow("23 h ago, the calendar's yesterday") << now.addSecs(-23 * 3600) << now << u"Today at 2:30"_s;
        QTest::newRow("25 h ago") << now.addSecs(-25 * 3600) << now << u"Yesterday at 0:30"_s;
        QTest::newRow("3 days") << now.addDays(-3) << now << u"3 days ago"_s;
        QTest::newRow("a week") << QDateTime(QDate(2025, 3, 5), QTime(9, 5)) << now << u"5/3/2025"_s;
        QTest::newRow("none") << QDateTime() << now << u"Unknown"_s;
    }
    void formatDate()
    {
        QFETCH(QDateTime, time);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        // The table cannot leave a cell out, so an invalid QDateTime stands for "no date" and
        // becomes nullopt here, which must read "Unknown".
        QCOMPARE(
            ConversationDetailPage::formatDate(time.isValid() ? std::optional<QDateTime>(time) : std::nullopt, now),
            text);
    }

    // Where back goes without history, and the title on each layout.
    void backTargets_data()
    {
        // Only from=notifications changes the target. The dashboard row shows that another value
        // of from is not followed and falls back to the content list.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("target");
        QTest::newRow("from notifications") << u"/conversation/c1?from=notifications"_s << u"/notifications"_s;
        QTest::newRow("otherwise") << u"/conversation/c1?from=dashboard"_s << u"/content"_s;
    }
    void backTargets()
    {
        QFETCH(QString, location);
        QFETCH(QString, target);
        // Registered before the router moves, because opening the page starts the load.
        m_backend.on(u"GET"_s, u"/conversations/c1"_s,
                     conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2), u"A rather long spring menu plan"_s));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(700, 800)));
        app.router->go(location);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        // Narrow: the page's own header, "Chat" until the title loads, then the cut title.
        QVERIFY(page->header()->isVisible());
        // The cut falls right after "menu", the 25th character of the full title. The wait is for
        // the load, which replaces the first "Chat".
        QTRY_COMPARE(page->titleButton()->text(), u"A rather long spring menu..."_s);
        page->titleButton()->click();
        QVERIFY(page->detailsExpanded());
        // Waits for the details to gain real height; detailsExpanded() alone would only show that
        // the state flipped.
        QTRY_VERIFY(page->details()->height() > 0);
        // The details keep the full title, although the header above them shows it cut.
        const QStringList lines{page->details()->findChild<QLabel *>(u"detailsTitle"_s)->text(),
                                page->details()->findChild<QLabel *>(u"detailsSource"_s)->text()};
        QCOMPARE(lines, (QStringList{u"A rather long spring menu plan"_s, u"Source: OTHERS"_s}));
        QVERIFY(page->details()->findChild<QLabel *>(u"detailsCreated"_s)->text().startsWith(u"Created: Today at "_s));

        // Wide: no header, the title goes to the top bar and the chat narrows to 920.
        app.window->resize(1200, 800);
        // The resize reaches the page's layout through events, so the switch is awaited; the
        // chrome and the chat's width are read only after the header has gone.
        QTRY_VERIFY(!page->header()->isVisible());
        QCOMPARE(PageChromeRegistry::instance().current()->title, std::optional<QString>(page->shownTitle()));
        QCOMPARE(page->chat()->inputs().maxContentWidth, std::optional<int>(ConversationDetailPage::maxChatWidth));

        // The page was reached with go() and nothing was pushed, so there is no history to pop and
        // the fallback target from the table applies.
        page->goBack();
        QTRY_COMPARE(app.router->location(), target);
    }

    // A narrow new chat reads "New Chat" without a chevron, and its title does nothing.
    void newChatTitle()
    {
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(700, 800)));
        app.router->go(u"/conversation/new"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        // The location has no query, and no route is registered: the title has to be right without
        // any answer from the backend.
        QCOMPARE(page->titleButton()->text(), u"New Chat"_s);
        QVERIFY(!page->titleButton()->isCheckable());
        // Clicks although the button is not checkable, to show that the details stay closed and
        // not merely that the flag is off.
        page->titleButton()->click();
        QVERIFY(!page->detailsExpanded());
    }

    // A new chat takes the title the server gave it once its first turn has ended.
    void newChatTakesTheServersTitle()
    {
        // The meta event tells the page its new id, cv-new, and the route below answers the load
        // for that id with the title.
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({metaEvent(u"cv-new"_s), token(u"Start with Monday."_s, true), done()}));
        m_backend.on(u"GET"_s, u"/conversations/cv-new"_s,
                     conversationAnswer(u"cv-new"_s, storedMessages(u"cv-new"_s, 2), u"Weekly plan"_s));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(700, 800)));
        // The query makes the page send the first turn by itself, so the test never calls
        // sendMessage.
        app.router->go(u"/conversation/new?query=hello"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        // Checked without waiting, while the turn's answer is still outstanding; later the
        // placeholder would already be replaced.
        QCOMPARE(page->titleButton()->text(), u"New Chat"_s);
        QTRY_COMPARE(turns(), 1);
        QTRY_COMPARE(page->titleButton()->text(), u"Weekly plan"_s);
        // One load is enough for the title. A load per stream event, or a second one after the
        // turn, would raise this count.
        QCOMPARE(loadsOf(u"cv-new"_s), 1);
    }

    // On a wide window the pushed new chat declares its own chrome: the top bar shows its title
    // and none of the page below's actions.
    void pushedNewChatDeclaresItsChrome()
    {
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        app.router->go(u"/dashboard"_s);
        // Lets the dashboard settle and declare its chrome first, so the pushed page really has
        // something to replace.
        drainEvents();
        // push() keeps the dashboard underneath, unlike go(); its actions are the ones that must
        // not show through.
        app.router->push(u"/conversation/new"_s);
        QTRY_VERIFY(qobject_cast<ConversationDetailPage *>(app.router->currentPage()));
        const PageChromeRef chrome = PageChromeRegistry::instance().current();
        QCOMPARE(chrome->title, std::optional<QString>(u"New Chat"_s));
        // A missing list and an empty list both count as no actions.
        QVERIFY(!chrome->actions || chrome->actions->isEmpty());
    }

    // The composer's turn goes into the open chat; a chat page pushed over another and closed
    // again gives the composer and the panel back to the chat below.
    void composerAndPanelFollowTheChatInFront()
    {
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        m_backend.on(u"GET"_s, u"/conversations/c2"_s, conversationAnswer(u"c2"_s, storedMessages(u"c2"_s, 2)));
        // No meta event here: the conversation already has its id, so the stream holds only text
        // and the end mark.
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Noted."_s, true), done()}));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        FloatingComposerSession &session = app.scope->floatingComposer();
        ArtifactPanelController &panel = app.scope->artifactPanel();
        app.router->go(u"/conversation/c1"_s);
        auto *below = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(below);
        // The chat attaches to the session some time after the page opens, hence the wait.
        // Comparing service pointers proves which page owns the composer, which equal ids would
        // not.
        QTRY_COMPARE(session.chatService(), below->chatService());
        QCOMPARE(panel.activeConversationId(), std::optional<QString>(u"c1"_s));

        app.router->push(u"/conversation/c2"_s);
        auto *above = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        // The second check shows that push() built a new page and did not reuse the one for c1, so
        // both chats exist at the same time.
        QVERIFY(above && above != below);
        QTRY_COMPARE(session.chatService(), above->chatService());
        QTRY_COMPARE(panel.activeConversationId(), std::optional<QString>(u"c2"_s));

        // Takes c2's page off the stack, so above is not used from here on; below stayed in the
        // stack and is still valid.
        app.router->pop();
        QTRY_COMPARE(session.chatService(), below->chatService());
        QTRY_COMPARE(panel.activeConversationId(), std::optional<QString>(u"c1"_s));
        QCOMPARE(session.conversationId(), std::optional<QString>(u"c1"_s));

        // What the composer sends now belongs to c1.
        QTRY_VERIFY(!below->chatService()->isLoading());
        // The result is kept in a local until the test ends, and Q_UNUSED only stops the
        // compiler's warning. The wait before it lets c1's own load finish first, so the row count
        // at the end is not mixed up with it.
        auto send = session.chatService()->sendMessage(u"Add the lamb"_s);
        Q_UNUSED(send);
        QTRY_COMPARE(turns(), 1);
        QCOMPARE(
            m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).at(0).jsonObject().value(u"conversationId"_s),
            QJsonValue(u"c1"_s));
        // Two stored messages plus the new question and its answer "Noted." make four rows.
        QTRY_COMPARE(below->messageRows().size(), 4);
    }

    // The chat offers the library through the composer: a pick binds the document to the chat on
    // screen and opens it in the panel.
    void libraryPickBindsToTheChatOnScreen()
    {
        // The document's URL has to point at the fake backend, so that opening the file is
        // answered by the /files/:id route below.
        const QString origin = m_backend.origin();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        m_backend.on(
            u"GET"_s, u"/documents/available"_s,
            FakeResponse::json(QJsonObject{
                {u"status"_s, u"success"_s},
                {u"data"_s,
                 QJsonObject{{u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"p-sales"_s},
                                                                 {u"fileName"_s, u"sales.csv"_s},
                                                                 {u"mimeType"_s, u"text/csv"_s},
                                                                 {u"status"_s, u"READY"_s},
                                                                 {u"documentUrl"_s, origin + u"/files/p-sales"_s},
                                                                 {u"createdAt"_s, kNoon.toString(Qt::ISODate)}}}}}}}));
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "day,orders\r\nMon,12\r\n", "text/csv"));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        FloatingComposerSession &session = app.scope->floatingComposer();
        ArtifactPanelController &panel = app.scope->artifactPanel();
        app.router->go(u"/conversation/c1"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        QTRY_COMPARE(session.chatService(), page->chatService());
        // The picker is an optional callback that the chat offers through the session, so it is
        // checked before the call below dereferences it.
        QVERIFY(session.pickFromLibrary());

        (*session.pickFromLibrary())();
        DocumentPickerSheet *sheet = nullptr;
        // The inner parentheses turn the assignment into the condition: each poll searches again,
        // and sheet is set once the picker exists.
        QTRY_VERIFY((sheet = app.window->findChild<DocumentPickerSheet *>()));
        // The sheet appears before its documents do; rows() is read only after loading has ended.
        QTRY_VERIFY(!sheet->isLoading());
        QCOMPARE(sheet->rows().size(), 1);
        QTest::mouseClick(sheet->rows().at(0), Qt::LeftButton);
        // Binding and opening are two results of the same click and are awaited apart, since the
        // panel has to fetch the file before it can show it.
        QTRY_COMPARE(panel.boundFor(u"c1"_s).size(), 1);
        QTRY_VERIFY(panel.current().has_value());
        QCOMPARE(panel.current()->title, u"sales.csv"_s);
        QCOMPARE(panel.current()->openedFromConversationId, std::optional<QString>(u"c1"_s));
        panel.close();
    }

    // The first file of an arrival opens in the panel for the new conversation; the panel's
    // active conversation follows the id the server gave.
    void firstArtifactOpensInThePanel()
    {
        // Captures this for the backend's origin, which makes each download URL end in its own id,
        // such as /files/doc-1.
        const auto artifact = [this](const QString &id, const QString &name) {
            return QJsonObject{{u"artifactId"_s, id},
                               {u"kind"_s, u"markdown"_s},
                               {u"fileName"_s, name},
                               {u"role"_s, u"CREATED"_s},
                               {u"downloadUrl"_s, m_backend.origin() + u"/files/"_s + id},
                               {u"boundAt"_s, kNoon.toString(Qt::ISODate)}};
        };
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "# Spring plan\n", "text/markdown"));
        // The meta event comes before the files, so the conversation already has the id cv-a when
        // they arrive. Both files travel in one event, which makes doc-1 the first of the arrival.
        m_backend.on(
            u"POST"_s, u"/conversation/respond"_s,
            FakeResponse::sse(
                {metaEvent(u"cv-a"_s), token(u"The plan is ready."_s, true),
                 FakeSseEvent::json(QJsonObject{
                     {u"metadata"_s, QJsonObject{{u"type"_s, u"artifacts"_s},
                                                 {u"artifacts"_s, QJsonArray{artifact(u"doc-1"_s, u"plan.md"_s),
                                                                             artifact(u"doc-2"_s, u"b.md"_s)}}}}}),
                 done()}));
        // Empty inputs mean a chat without a conversation id, so cv-a can only have come from the
        // stream.
        ChatOnScreen s{ChatWidget::Inputs{}};
        // Sending waits until the chat is attached to the session.
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        auto send = s.chat->chatService()->sendMessage(u"Plan the spring"_s);
        Q_UNUSED(send);
        QTRY_VERIFY(s.panel().current().has_value());
        QCOMPARE(s.panel().current()->backendArtifactId, std::optional<QString>(u"doc-1"_s));
        QCOMPARE(s.panel().current()->openedFromConversationId, std::optional<QString>(u"cv-a"_s));
        QCOMPARE(s.panel().activeConversationId(), std::optional<QString>(u"cv-a"_s));
        // The route matches both files, so a single request shows that doc-2 was left alone.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/files/:id"_s).size(), 1);
        QCOMPARE(s.panel().lastRefreshedConversationId(), std::optional<QString>(u"cv-a"_s));
    }

    // The assistant updates the file on screen: an edited markdown buffer stays and only the
    // file list learns of it, an unedited one reopens silently, a PDF reopens with the notice
    // naming the brand's assistant.
    void updatedFileInThePanel_data()
    {
        // Each row gives the file kind, whether the user edits it between the turns, and the two
        // results expected: a reopened panel and a notice. Only the pdf row expects both.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<bool>("notice");
        QTest::newRow("markdown with edits: kept") << u"markdown"_s << true << false << false;
        QTest::newRow("markdown unedited: reopened") << u"markdown"_s << false << true << false;
        QTest::newRow("pdf: reopened with notice") << u"pdf"_s << false << true << true;
    }
    void updatedFileInThePanel()
    {
        QFETCH(QString, kind);
        QFETCH(bool, edited);
        QFETCH(bool, reopened);
        QFETCH(bool, notice);
        // The id doc-1 stays the same in both turns, which is what makes the second arrival an
        // update and not a new file.
        const QJsonObject artifact{{u"artifactId"_s, u"doc-1"_s},
                                   {u"kind"_s, kind},
                                   {u"fileName"_s, u"plan."_s + (kind == u"pdf"_s ? u"pdf"_s : u"md"_s)},
                                   {u"role"_s, u"REFERENCED"_s},
                                   {u"downloadUrl"_s, m_backend.origin() + u"/files/doc-1"_s},
                                   {u"boundAt"_s, kNoon.toString(Qt::ISODate)}};
        const FakeSseEvent files = FakeSseEvent::json(QJsonObject{
            {u"metadata"_s, QJsonObject{{u"type"_s, u"artifacts"_s}, {u"artifacts"_s, QJsonArray{artifact}}}}});
        // The pdf row gets the same markdown body; the test looks at reopening and toasts there,
        // not at the content.
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "# Spring plan\n", "text/markdown"));
        // This one route answers both turns with the same stream: the first opens the file and the
        // second updates it.
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({metaEvent(u"cv-u"_s), token(u"Here."_s, true), files, done()}));
        ChatOnScreen s{ChatWidget::Inputs{}};
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        auto first = s.chat->chatService()->sendMessage(u"Write the plan"_s);
        Q_UNUSED(first);
        QTRY_VERIFY(s.panel().current().has_value());
        QTRY_VERIFY(!s.chat->chatService()->isStreaming());
        // Both counters are read after the first turn has stopped streaming, so any later rise
        // belongs to the second turn.
        const int generation = s.panel().generation();
        const int bumps = s.panel().conversationArtifactsRefresh();
        if (edited) {
            auto *buffer = qobject_cast<MarkdownBuffer *>(s.panel().current()->buffer.get());
            QVERIFY(buffer);
            // Writing through the text controller counts as a user's edit; the check after it
            // makes sure the panel sees unsaved changes before the update arrives.
            buffer->textController()->setText(u"# My own plan\n"_s);
            QVERIFY(s.panel().hasUnsavedChanges());
        }
        // Drops toasts left by the first turn, so only the update's own notice can be found below.
        ToastQueue::instance()->clear();

        auto second = s.chat->chatService()->sendMessage(u"Change it"_s);
        Q_UNUSED(second);
        // The file list is told in all three rows, even when the open buffer is kept, so its
        // counter serves as the sign that the second arrival was handled.
        QTRY_VERIFY(s.panel().conversationArtifactsRefresh() > bumps);
        QTRY_VERIFY(!s.chat->chatService()->isStreaming());
        // Gives a late reopen the chance to happen. Without this, the row that expects none could
        // pass simply by looking too early.
        drainEvents();
        // The generation rises when the panel reopens a file, so comparing "has risen" with the
        // column covers both outcomes in one line.
        QCOMPARE(s.panel().generation() > generation, reopened);
        QStringList toasts;
        for (const auto &item : ToastQueue::instance()->items())
            toasts.append(item->title);
        QCOMPARE(toasts.contains(u"Updated by Solmek Ivra"_s), notice);
        // The kept buffer must still hold the user's text; an unchanged generation alone would not
        // show that.
        if (edited)
            QCOMPARE(qobject_cast<MarkdownBuffer *>(s.panel().current()->buffer.get())->rawMarkdown(),
                     u"# My own plan\n"_s);
    }

    // ---- the speech context ----

    void speechTranscript_data()
    {
        // In a SpeechLine, true marks the user. Blank lines vanish, prefixes are stripped, and
        // "noise", which has no prefix, counts as the assistant's. A "User:" line with only spaces
        // behind it gives no line at all, and "AI: note: bring menus" is split at its first colon
        // only, so "note:" stays in the text.
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<QList<SpeechLine>>("lines");
        QTest::newRow("user, blank, assistant, bare word")
            << u"\n\nUser: hi\n\nAI: hello\nnoise"_s
            << QList<SpeechLine>{{true, u"hi"_s}, {false, u"hello"_s}, {false, u"noise"_s}};
        QTest::newRow("user with only blanks: none") << u"User:   \n"_s << QList<SpeechLine>{};
        QTest::newRow("first colon only")
            << u"AI: note: bring menus"_s << QList<SpeechLine>{{false, u"note: bring menus"_s}};
    }
    void speechTranscript()
    {
        QFETCH(QString, transcript);
        QFETCH(QList<SpeechLine>, lines);
        QCOMPARE(ChatSpeechArea::parseTranscript(transcript), lines);
    }

    // The speech context shows the transcript, or the voice error with its input bar disabled;
    // the first keystroke hides the banner; nothing reaches the chat engine or the composer.
    void speechContext()
    {
        // Declared before ChatOnScreen so that it is destroyed after it: the chat's inputs hold
        // only a plain pointer to this service. The fakes keep real audio out of the test.
        SpeechService speech(std::make_unique<FakeCapture>(), std::make_unique<FakeClipPlayer>());
        ChatWidget::Inputs inputs;
        inputs.chatContext = ChatContext::speech;
        inputs.hintText = ConversationDetailPage::hintText;
        inputs.speechService = &speech;
        ChatOnScreen s(inputs);
        ChatSpeechArea *area = s.chat->speechArea();
        QVERIFY(area && area->isVisible());
        QVERIFY(!s.chat->conversationView()->isVisible());
        QVERIFY(s.chat->banner()->isShown());

        // previewState sets the state and transcript directly, without capture or playback. The
        // text has two spoken lines between blank ones, so two lines are expected.
        speech.previewState(SpeechState::listening, false, u"\n\nUser: What is on today?\n\nAI: Two calls."_s);
        QTRY_COMPARE(area->lines().size(), 2);
        QTRY_VERIFY(area->transcriptView()->isVisible());
        QTRY_VERIFY(!s.chat->banner()->isShown()); // a transcript hides the banner

        speech.previewState(SpeechState::error, false, QString());
        QTRY_VERIFY(area->errorView()->isVisible());
        QVERIFY(childWithText<QLabel>(area, ChatSpeechArea::errorTitle));
        QTRY_VERIFY(!s.chat->inputBar()->bar()->field()->isEnabled());

        // Going back to idle must undo the error: the field is enabled again, or the typing below
        // would be lost.
        speech.previewState(SpeechState::idle, false, QString());
        QTRY_VERIFY(s.chat->inputBar()->bar()->field()->isEnabled());
        // With the transcript gone, the banner follows the chat's own flag again, whichever value
        // that has at this point.
        QTRY_VERIFY(s.chat->banner()->isShown() == s.chat->showWarningBanner());
        QTest::keyClicks(s.chat->inputBar()->bar()->field(), u"hi"_s);
        QTRY_VERIFY(!s.chat->showWarningBanner());
        QVERIFY(s.chat->hasText());
        // A preset only replaces the typed "hi" with its own text; nothing is sent, as the turn
        // count at the end confirms.
        s.chat->handlePresetTap(u"What's my team doing?"_s);
        QCOMPARE(s.chat->inputController()->text(), u"What's my team doing?"_s);
        // In the speech context the chat does not attach to the composer's session, so there is no
        // service for the composer to send through.
        QVERIFY(!s.session().chatService());
        // Lets pending work run first, so that a request sent late would still be counted.
        drainEvents();
        QCOMPARE(turns(), 0);
    }

    // ---- the content list ----

    // The list asks for 20 a page; a card shows the title and last message and opens its
    // conversation over the list, its id as one encoded segment.
    void contentListOpensConversations()
    {
        QJsonArray items;
        for (int i = 0; i < 3; ++i) {
            // The first id holds a space and a plus sign, both of which need encoding in a path.
            // The others are plainly c1 and c2.
            items.append(QJsonObject{{u"id"_s, i == 0 ? u"c 2+x"_s : u"c"_s + QString::number(i)},
                                     {u"title"_s, u"Talk "_s + QString::number(i)},
                                     {u"source"_s, u"OTHERS"_s},
                                     {u"status"_s, u"ACTIVE"_s},
                                     {u"createdAt"_s, kNoon.toString(Qt::ISODate)},
                                     {u"updatedAt"_s, kNoon.toString(Qt::ISODate)},
                                     {u"messages"_s, QJsonArray{storedMessage(u"c"_s, u"m"_s, 1, u"Last words"_s)}}});
        }
        m_backend.on(u"GET"_s, u"/conversations"_s,
                     FakeResponse::json(
                         QJsonObject{{u"status"_s, u"success"_s},
                                     {u"data"_s, QJsonObject{{u"items"_s, items},
                                                             {u"pagination"_s, QJsonObject{{u"page"_s, 1},
                                                                                           {u"limit"_s, 20},
                                                                                           {u"total"_s, 3},
                                                                                           {u"totalPages"_s, 1},
                                                                                           {u"hasNext"_s, false},
                                                                                           {u"hasPrev"_s, false}}}}}}));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        app.router->go(u"/content"_s);
        auto *page = qobject_cast<ContentPage *>(app.router->currentPage());
        // Prints the location on failure, which shows where the router went if it did not stay on
        // the content page.
        QVERIFY2(page, qPrintable(app.router->location()));
        QTRY_COMPARE(page->list()->itemCount(), 3);
        const FakeRequest asked = m_backend.requestsTo(u"GET"_s, u"/conversations"_s).at(0);
        QCOMPARE(asked.query.queryItemValue(u"limit"_s), u"20"_s);
        // The cards are built after the list has its items, so their appearance is awaited
        // separately.
        QTRY_VERIFY(page->findChild<ConversationCard *>());
        // Takes the first card in child order; the location check below holds only if this is the
        // card of the first item.
        ConversationCard *card = page->findChildren<ConversationCard *>().at(0);
        QCOMPARE(ConversationCard::previewOf(page->list()->items().at(0)), std::optional<QString>(u"Last words"_s));
        card->click();
        // The id "c 2+x" turns into c%202%2Bx: the space becomes %20 and the plus %2B, so the id
        // stays one segment and the plus cannot be read as a space.
        QTRY_COMPARE(app.router->location(), u"/conversation/c%202%2Bx"_s);
        auto *opened = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(opened);
        // The page gets the decoded id back, the same string the backend listed.
        QCOMPARE(opened->arguments().value(u"conversationId"_s).toString(), u"c 2+x"_s);
        // The list is still underneath, so the conversation was pushed over it and did not replace
        // it.
        QVERIFY(app.router->canPop());
    }

    // A follow-up typed while an approval waits: the card gives way to the turn and reads as
    // overridden, never as approved or resolved.
    void followUpOverridesAWaitingApproval()
    {
        QJsonObject approval = storedMessage(u"c1"_s, u"c1-m2"_s, 2, u"Shall I add the goal?"_s,
                                             QJsonObject{{u"type"_s, u"interrupt"_s},
                                                         {u"interruptStatus"_s, u"PENDING"_s},
                                                         {u"interruptId"_s, u"int-1"_s},
                                                         {u"payloadKind"_s, u"goal-proposal-v1"_s}});
        // Sets the type on the message itself as well; insert() replaces a value that is already
        // there.
        approval.insert(u"type"_s, u"interrupt"_s);
        const QJsonArray messages{storedMessage(u"c1"_s, u"c1-m1"_s, 1, u"Plan the spring menu"_s), approval};
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, messages));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Noted."_s, true), done()}));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        app.router->go(u"/conversation/c1"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        QTRY_VERIFY(app.window->findChild<HITLInterruptCard *>());
        // The composer must be attached to this page's chat before anything is typed, or Return
        // would have no conversation to send to.
        QTRY_COMPARE(app.scope->floatingComposer().chatService(), page->chatService());

        auto *field = app.window->findChild<ComposerTextField *>();
        QVERIFY(field && field->isVisible());
        field->setFocus();
        QTest::keyClicks(field, u"Make it two goals instead"_s);
        // Return sends the text as a normal turn; the approval card itself is never touched.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(turns(), 1);
        // The bar takes the card's place once the follow-up is on its way, so it is awaited after
        // the turn has been counted.
        QTRY_VERIFY(app.window->findChild<ResolvedInterruptBar *>());
        auto *bar = app.window->findChild<ResolvedInterruptBar *>();
        QCOMPARE(bar->header()->accessibleName(), u"Overridden"_s);
        // Reads the name again through the accessibility interface, which is what a screen reader
        // gets, and not only the widget's property.
        QCOMPARE(test::accessible(bar->header())->text(QAccessible::Name), u"Overridden"_s);
        // findChild also finds hidden widgets, so this shows that the card has been removed and
        // not just hidden.
        QVERIFY(!app.window->findChild<HITLInterruptCard *>());
    }
};

// An ordinary function instead of a main, so a runner can call it among others. It creates no
// application object, and the widgets need one to exist before the call. The result is that of
// qExec: 0 when all tests pass, another value otherwise.
int runChatPagesTest(int argc, char *argv[])
{
    ChatPagesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_chat_pages.moc"
