#include "chat_screen_fixture.h"

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::chat_screen;
using namespace Qt::StringLiterals;

// The chat screen: its first turn, refresh loop, scrolling, starter prompts, banner and failures,
// through the real chat engine and client against the fake backend.
class ChatScreenTest : public ChatScreenFixture {
    Q_OBJECT

private Q_SLOTS:
    // ---- the first turn ----

    // "/conversation/new?query=hello" sends hello by itself, once, after its pause, and the
    // answer streams into the reasoning box and the markdown of one assistant row.
    void newChatSendsItsQueryOnceAndStreams()
    {
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({metaEvent(u"cv-new"_s), token(u"Weighing the week. "_s, false),
                                        token(u"Start "_s, true), token(u"with Monday."_s, true), done()}));
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        QElapsedTimer sinceOpen;
        sinceOpen.start();
        app.router->go(u"/conversation/new?query=hello"_s);
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        drainEvents();
        // The pause has not passed yet, unless building the page took longer than the pause
        // (a loaded machine): then only "once" can be checked.
        if (sinceOpen.elapsed() < ChatWidget::initialQueryDelayMs)
            QCOMPARE(turns(), 0);
        QTRY_COMPARE(turns(), 1);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).at(0).jsonObject().value(u"command"_s),
                 QJsonValue(u"hello"_s));
        QTRY_VERIFY(!page->chatService()->isStreaming());
        QTRY_COMPARE(page->messageRows().size(), 2);
        ChatMessageRow *answer = page->messageRows().at(1);
        QVERIFY(answer->reasoningBox());
        QCOMPARE(answer->reasoningBox()->inputs().reasoning.trimmed(), u"Weighing the week."_s);
        QCOMPARE(answer->markdown()->text(), u"Start with Monday."_s);
        drainEvents();
        QCOMPARE(turns(), 1);
    }

    // A hand-off's draft lands in the composer and is never sent; it hides the banner.
    void handoffDraftFillsTheComposerOnly()
    {
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        ConversationHandoff handoff;
        handoff.draft = u"I'd like to add a goal — "_s;
        app.router->push(u"/conversation/new"_s, QVariant::fromValue(handoff));
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        QTRY_COMPARE(app.scope->floatingComposer().draft(), u"I'd like to add a goal — "_s);
        QVERIFY(!page->chat()->showWarningBanner());
        drainEvents();
        QCOMPARE(turns(), 0);
    }

    // A page summons a chat about itself: the snapshot with the add-goal intent rides along and
    // the sentence waits in the composer; nothing is sent.
    void summonOpensAChatAboutThePage()
    {
        signIn();
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        app.router->go(u"/dashboard"_s);
        ScreenSnapshot goals;
        goals.source = u"goals"_s;
        goals.targetEntityId = u"g-7"_s;
        ScreenContextDeeplinkButton::summon(app.router->currentPage(), [goals] { return std::optional(goals); });
        QCOMPARE(app.router->location(), u"/conversation/new"_s);
        QVERIFY(app.router->canPop());
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QVERIFY(page);
        const auto snapshot = page->arguments().value(u"screenSnapshot"_s).value<ScreenSnapshot>();
        QCOMPARE(snapshot.source, u"goals"_s);
        QCOMPARE(snapshot.intent, std::optional(ScreenIntent::addGoal));
        QVERIFY(!snapshot.targetEntityId);
        QTRY_COMPARE(app.scope->floatingComposer().draft(), u"I'd like to add a goal — "_s);
        drainEvents();
        QCOMPARE(turns(), 0);
    }

    // An existing conversation gets the query only when it has no messages after loading.
    void existingConversationQuery_data()
    {
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("sent");
        QTest::newRow("empty conversation: sent") << 0 << 1;
        QTest::newRow("with history: never again") << 2 << 0;
    }
    void existingConversationQuery()
    {
        QFETCH(int, messages);
        QFETCH(int, sent);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, messages)));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Sure."_s, true), done()}));
        ChatWidget::Inputs inputs = conversationInputs(u"c1"_s);
        inputs.initialQuery = u"hello"_s;
        ChatOnScreen s(inputs);
        QTRY_COMPARE(loadsOf(u"c1"_s), 1);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        if (sent)
            QTRY_COMPARE(turns(), sent);
        drainEvents();
        QCOMPARE(turns(), sent);
    }

    // ---- the refresh loop ----

    // The 30 s tick refreshes unless the window is in the background, a turn runs, the reader
    // is more than 200 px above the bottom or the last load is less than 10 s old; a skipped
    // tick keeps the loop alive.
    void refreshTicksAndSkips()
    {
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 40)));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_COMPARE(loadsOf(u"c1"_s), 1);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        QTRY_VERIFY(s.bar()->maximum() > 0);
        s.bar()->setValue(s.bar()->maximum());

        s.clock.advance(ChatWidget::refreshIntervalMs);
        QTRY_COMPARE(loadsOf(u"c1"_s), 2);

        // In the background the tick skips, and the loop goes on.
        s.lifecycleTo(AppLifecycleState::paused);
        s.clock.advance(ChatWidget::refreshIntervalMs);
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 2);
        s.lifecycleTo(AppLifecycleState::resumed); // 30 s away: not more than 30 whole seconds
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 2);
        s.clock.advance(ChatWidget::refreshIntervalMs);
        QTRY_COMPARE(loadsOf(u"c1"_s), 3);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());

        // Reading older messages: 201 px above the bottom skips, 200 px refreshes.
        QTRY_VERIFY(s.bar()->maximum() > ChatWidget::readingOlderPx + 1);
        s.bar()->setValue(s.bar()->maximum() - ChatWidget::readingOlderPx - 1);
        s.clock.advance(ChatWidget::refreshIntervalMs);
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 3);
        s.bar()->setValue(s.bar()->maximum() - ChatWidget::readingOlderPx);
        s.clock.advance(ChatWidget::refreshIntervalMs);
        QTRY_COMPARE(loadsOf(u"c1"_s), 4);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());

        // Spacing: 9.9 s after a load nothing, at 10 s the refresh goes.
        s.clock.advance(9900);
        s.chat->refreshMessages();
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 4);
        s.clock.advance(100);
        s.chat->refreshMessages();
        QTRY_COMPARE(loadsOf(u"c1"_s), 5);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());

        // A turn running: the tick skips.
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({token(u"One "_s, true), FakeSseEvent::verbatim("data: [DONE]\n\n", 600)}));
        s.session().setDraft({});
        auto send = s.chat->chatService()->sendMessage(u"More?"_s);
        Q_UNUSED(send);
        QTRY_VERIFY(s.chat->chatService()->isStreaming());
        s.clock.advance(ChatWidget::refreshIntervalMs);
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), 5);
        QTRY_VERIFY(!s.chat->chatService()->isStreaming());
    }

    // A refresh that went out before the answer to a two-goal proposal and comes back while the
    // answer is held back a second: what it read predates the answer, so the bar and the
    // streamed answer stay; the second press on the pill sends nothing more.
    void refreshReadBeforeAnAnswerLeavesIt_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("decline") << false << u"Declined"_s;
        QTest::newRow("approve") << true << u"Approved"_s;
    }
    void refreshReadBeforeAnAnswerLeavesIt()
    {
        QFETCH(bool, approve);
        QFETCH(QString, outcome);
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        const auto goal = [](const QString &name) {
            return QJsonObject{{u"spec"_s, QJsonObject{{u"name"_s, name},
                                                       {u"anchorSubjectId"_s, u"s1"_s},
                                                       {u"metricName"_s, u"Replies"_s},
                                                       {u"horizonKind"_s, u"ongoing"_s}}}};
        };
        QJsonObject ask = storedMessage(u"c1"_s, u"c1-m1"_s, 1, u"Suggest two goals"_s);
        QJsonObject proposal = storedMessage(
            u"c1"_s, u"c1-m2"_s, 2, u"Shall I add both?"_s,
            QJsonObject{{u"type"_s, u"interrupt"_s},
                        {u"interruptStatus"_s, u"PENDING"_s},
                        {u"interruptId"_s, u"int-2"_s},
                        {u"payloadKind"_s, u"goal-proposal-v1"_s},
                        {u"payload"_s, QJsonArray{goal(u"Reply within a day"_s), goal(u"Regulars back monthly"_s)}}});
        proposal.insert(u"type"_s, u"interrupt"_s);
        for (QJsonObject *m : {&ask, &proposal}) {
            m->insert(u"createdAt"_s, now);
            m->insert(u"updatedAt"_s, now);
        }
        const QJsonArray stored{ask, proposal};
        // The first read answers at once; the refresh is slower than the answer's acceptance.
        auto reads = std::make_shared<int>(0);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, [reads, stored](const FakeRequest &) {
            return conversationAnswer(u"c1"_s, stored).withDelay(++*reads == 1 ? 0 : 500);
        });
        const QString answer = approve ? u"Both goals are set up."_s : u"All right, I left them as they were."_s;
        QList<FakeSseEvent> events;
        for (const QString &word : answer.split(u' '))
            events.append(token(word + u' ', true));
        events.first().delayMs = 1000;
        events.append(FakeSseEvent::json(QJsonObject{{u"metadata"_s, QJsonObject{{u"type"_s, u"complete"_s}}}}));
        events.append(done());
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse(events));

        ChatOnScreen s(conversationInputs(u"c1"_s));
        ChatService *chat = s.chat->chatService();
        const auto pill = [&]() -> CleanButton * {
            auto *card = s.window->findChild<HITLInterruptCard *>();
            CleanButton *button = card ? (approve ? card->approveButton() : card->declineButton()) : nullptr;
            return button && button->isVisible() && button->isEnabled() ? button : nullptr;
        };
        QTRY_VERIFY(pill());
        s.clock.advance(ChatWidget::refreshIntervalMs);
        QTRY_COMPARE(loadsOf(u"c1"_s), 2);
        QTest::mouseClick(pill(), Qt::LeftButton);
        if (CleanButton *again = pill())
            QTest::mouseClick(again, Qt::LeftButton);

        const auto bar = [&]() -> ResolvedInterruptBar * {
            auto *shown = s.window->findChild<ResolvedInterruptBar *>();
            return shown && shown->isVisible() ? shown : nullptr;
        };
        const auto answered = [&] {
            for (ChatMessageRow *row : s.window->findChildren<ChatMessageRow *>()) {
                if (row->isVisible() && row->markdown() && row->markdown()->text().trimmed() == answer)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY(bar());
        QTRY_VERIFY(answered());
        QTRY_VERIFY(!chat->isStreaming());
        // The refresh came back before the first word; nothing it read replaced the answer.
        drainEvents();
        QVERIFY(bar() && answered());
        QCOMPARE(bar()->header()->accessibleName(), outcome);
        QCOMPARE(turns(), 1);
        const QJsonObject sent = m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).at(0).jsonObject();
        QCOMPARE(sent.value(u"command"_s).toString(), approve ? u"HITL_ACTION::APPROVE"_s : u"HITL_ACTION::REJECT"_s);
    }

    // Back in the foreground after more than 30 whole seconds the history refreshes.
    void foregroundReturn_data()
    {
        QTest::addColumn<qint64>("awayMs");
        QTest::addColumn<int>("loads");
        QTest::newRow("30.9 s away: 30 whole seconds") << qint64(30900) << 1;
        QTest::newRow("31 s away") << qint64(31000) << 2;
    }
    void foregroundReturn()
    {
        QFETCH(qint64, awayMs);
        QFETCH(int, loads);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_COMPARE(loadsOf(u"c1"_s), 1);
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        s.lifecycleTo(AppLifecycleState::hidden);
        s.clock.advance(awayMs);
        s.lifecycleTo(AppLifecycleState::resumed);
        if (loads > 1)
            QTRY_COMPARE(loadsOf(u"c1"_s), loads);
        drainEvents();
        QCOMPARE(loadsOf(u"c1"_s), loads);
    }

    // A new chat runs no refresh loop at all.
    void newChatHasNoRefreshLoop()
    {
        ChatWidget::Inputs inputs;
        ChatOnScreen s(inputs);
        QCOMPARE(s.clock.liveTimers(), 0);
    }

    // ---- scrolling ----

    // The button shows more than 200 px above the bottom, goes within 200 px, and brings the
    // reader back to the bottom.
    void scrollToBottomButton()
    {
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 30)));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_VERIFY(s.bar()->maximum() > 400);
        QTRY_COMPARE(s.bar()->value(), s.bar()->maximum());
        ScrollToBottomButton *button = s.chat->scrollToBottomButton();
        QVERIFY(!button->isShown());
        s.bar()->setValue(s.bar()->maximum() - 201);
        QVERIFY(button->isShown());
        QTRY_VERIFY(button->isVisible());
        s.bar()->setValue(s.bar()->maximum() - 200);
        QVERIFY(!button->isShown());
        QVERIFY(!button->isEnabled()); // hidden, it takes no taps
        s.bar()->setValue(0);
        QVERIFY(button->isShown());
        QTRY_VERIFY(button->isEnabled());
        button->click();
        QTRY_COMPARE(s.bar()->value(), s.bar()->maximum());
        QTRY_VERIFY(!button->isVisible());
    }

    // Below the expanded breakpoint the list clears the composer by its height and 40 px.
    void listClearsTheComposer_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("composer");
        QTest::addColumn<std::optional<int>>("padding");
        QTest::newRow("839 px, 120 px composer") << 839 << 120.0 << std::optional<int>(160);
        QTest::newRow("840 px: the view's default") << 840 << 120.0 << std::optional<int>();
        QTest::newRow("narrow, no composer") << 600 << 0.0 << std::optional<int>();
    }
    void listClearsTheComposer()
    {
        QFETCH(int, width);
        QFETCH(double, composer);
        QFETCH(std::optional<int>, padding);
        FloatingComposerMetrics::instance()->setHeight(composer);
        ChatOnScreen s(ChatWidget::Inputs{}, QSize(width, 600));
        QTRY_COMPARE(s.chat->listBottomPadding(), padding);
        FloatingComposerMetrics::instance()->setHeight(0);
    }

    // ---- starter prompts, suggestions and the banner ----

    // An empty chat shows the preset grid until the composer attaches; taps on a preset or a
    // suggestion chip put the prompt into the draft and send nothing.
    void presetsAndSuggestionsFillTheDraft()
    {
        QJsonArray messages = storedMessages(u"c1"_s, 1);
        const QJsonArray five{u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s, u"Five"_s};
        messages.append(storedMessage(u"c1"_s, u"c1-m2"_s, 2, u"Here is the plan."_s,
                                      QJsonObject{{u"role"_s, u"assistant"_s}, {u"suggestedPrompts"_s, five}}));
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, QJsonArray()));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        // Attached: the composer owns the chips, the screen shows neither grid nor chips.
        QTRY_VERIFY(s.chat->floatingComposerOwnsChips());
        QTRY_VERIFY(!s.chat->presetGrid()->isVisibleTo(s.chat));
        QVERIFY(s.chat->suggestionArea()->chips().isEmpty());

        // Not attached: three preset cards, whose tap puts the prompt (not the label) in the draft.
        s.session().detach();
        QTRY_VERIFY(s.chat->presetGrid()->isVisible());
        const QList<ChatPresetCard *> cards = s.chat->presetGrid()->cards();
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(0)->text(), u"Generate a Tweet"_s);
        cards.at(1)->click();
        QCOMPARE(s.session().draft(), u"Get the list of my supporters and show them in a tabular format."_s);
        // A draft hides the starter prompts.
        QTRY_VERIFY(!s.chat->presetGrid()->isVisible());
        s.session().setDraft({});

        // With an answer that suggests five prompts, all five chips in order.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, messages));
        auto reload = s.chat->chatService()->loadMessages();
        Q_UNUSED(reload);
        QTRY_COMPARE(s.chat->suggestionArea()->chips().size(), 5);
        QCOMPARE(s.chat->suggestionArea()->chips().at(4), (SuggestionChip{u"Five"_s, u"Five"_s}));
        QTRY_VERIFY(s.chat->suggestionArea()->isVisible());
        QVERIFY(!s.chat->presetGrid()->isVisible());
        s.chat->suggestionArea()->chipButtons().at(2)->click();
        QCOMPARE(s.session().draft(), u"Three"_s);
        drainEvents();
        QCOMPARE(turns(), 0);
    }

    // The chips of the strip: the last answer's prompts (three at most), else the presets.
    void resolveChips_data()
    {
        QTest::addColumn<QString>("lastRole");
        QTest::addColumn<int>("suggested");
        QTest::addColumn<bool>("withPresets");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("five suggested: first three")
            << u"assistant"_s << 5 << true << QStringList{u"S1"_s, u"S2"_s, u"S3"_s};
        QTest::newRow("user last: presets")
            << u"user"_s << 5 << true
            << QStringList{u"Generate a Tweet"_s, u"Get Supporters List"_s, u"Assign task to"_s};
        QTest::newRow("user last, no presets: nothing") << u"user"_s << 5 << false << QStringList{};
        QTest::newRow("none suggested, no presets: nothing") << u"assistant"_s << 0 << false << QStringList{};
    }
    void resolveChips()
    {
        QFETCH(QString, lastRole);
        QFETCH(int, suggested);
        QFETCH(bool, withPresets);
        QFETCH(QStringList, labels);
        QJsonArray prompts;
        for (int i = 1; i <= suggested; ++i)
            prompts.append(u"S"_s + QString::number(i));
        m_backend.on(
            u"GET"_s, u"/conversations/c1"_s,
            conversationAnswer(u"c1"_s, QJsonArray{storedMessage(
                                            u"c1"_s, u"m1"_s, 1, u"Hi"_s,
                                            QJsonObject{{u"role"_s, lastRole}, {u"suggestedPrompts"_s, prompts}})}));
        ChatService chat;
        auto opening = chat.initializeConversation(u"c1"_s);
        Q_UNUSED(opening);
        QTRY_COMPARE(chat.messages().size(), 1);
        QStringList got;
        for (const SuggestionChip &chip : SuggestionStrip::resolveChips(
                 &chat, withPresets ? ConversationDetailPage::conversationPresets() : QList<InteractionPreset>{}))
            got.append(chip.label);
        QCOMPARE(got, labels);
        chat.dispose();
    }

    // The banner names the brand's assistant; the first text typed hides it for good, and a
    // conversation with messages never shows it.
    void banner_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("name");
        QTest::newRow("solmek") << u"solmek"_s << u"Solmek Ivra"_s;
        QTest::newRow("other brand") << u"velsaron"_s << u"Velsaron"_s;
    }
    void banner()
    {
        QFETCH(QString, brand);
        QFETCH(QString, name);
        QCOMPARE(ChatWarningBanner::assistantNameFor(brand), name);
        QCOMPARE(ChatWarningBanner::bannerText(),
                 u"Solmek Ivra AI can make mistakes. Please review all actions carefully before approving."_s);

        ChatOnScreen s{ChatWidget::Inputs{}};
        ChatWarningBanner *banner = s.chat->banner();
        QVERIFY(banner->isShown());
        QCOMPARE(banner->textLabel()->text(), ChatWarningBanner::bannerText());
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        s.session().setDraft(u"P"_s);
        QTRY_VERIFY(!banner->isShown());
        QTRY_COMPARE(banner->height(), 0);
        s.session().setDraft({});
        drainEvents();
        QVERIFY(!banner->isShown());
        QVERIFY(!s.chat->showWarningBanner());
    }

    // ---- failures ----

    // A deleted conversation reads in words, with a Retry that loads again; a failure with no
    // text reads "Something went wrong".
    void errorView()
    {
        QCOMPARE(ChatErrorView::textFor(std::nullopt), u"Something went wrong"_s);
        QCOMPARE(ChatErrorView::textFor(u"session_not_found"_s), u"This conversation could not be found."_s);
        m_backend.on(u"GET"_s, u"/conversations/gone"_s,
                     FakeResponse::json(404, QJsonObject{{u"error"_s, u"Conversation not found"_s}}));
        ChatOnScreen s(conversationInputs(u"gone"_s));
        QTRY_COMPARE(s.chat->conversationView()->shown(), ConversationView::Shown::error);
        QTRY_COMPARE(s.chat->errorView()->message()->text(), u"This conversation could not be found."_s);
        QVERIFY(s.chat->errorView()->isVisible());
        s.chat->errorView()->retryButton()->click();
        QTRY_COMPARE(loadsOf(u"gone"_s), 2);
    }

    // A failed turn under a conversation on screen reads what failed, never "Could not
    // refresh"; a text the server never took goes back to the composer, and Retry sends it
    // again (emptying the field) or, for a turn the server took, reloads.
    void failedTurnUnderTheList_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("textBack");
        QTest::addColumn<int>("messagesShown");
        QTest::newRow("refused by the server")
            << FakeResponse::text(500, "model down")
            << u"Failed to send message: Exception: Failed to stream response: 500, body: model down"_s << true << 2;
        QTest::newRow("an error in the answer")
            << FakeResponse::sse(
                   {token(u"Part"_s, true), FakeSseEvent::verbatim("data: {\"error\":\"Model overloaded\"}\n\n")})
            << u"Model overloaded"_s << false << 4;
        QTest::newRow("the answer is cut")
            << FakeResponse::sse({metaEvent(u"c1"_s), token(u"Start with "_s, true)})
            << u"Error receiving response: The connection closed before the answer was complete."_s << false << 4;
    }
    void failedTurnUnderTheList()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        QFETCH(bool, textBack);
        QFETCH(int, messagesShown);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, answer);
        ChatOnScreen s(conversationInputs(u"c1"_s));
        FloatingComposerHost *composer = addComposer(s);
        // The composer goes before the window: its closing detaches the chat, and a composer
        // rebuilt inside a closing window is no part of this test.
        const auto dropComposer =
            qScopeGuard([composer = QPointer<FloatingComposerHost>(composer)] { delete composer; });
        QTRY_COMPARE(s.session().chatService(), s.chat->chatService());
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        QTRY_VERIFY(composer->field());
        composer->field()->setFocus();
        QTest::keyClicks(composer->field(), u"Add the lamb"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QTRY_COMPARE(turns(), 1);
        QTRY_VERIFY(!s.chat->chatService()->isStreaming());
        QTRY_VERIFY(errorRow(s));
        QCOMPARE(errorRow(s)->text(), text);
        QCOMPARE(s.chat->chatService()->messages().size(), messagesShown);
        // What the answer had streamed stays.
        if (messagesShown > 2)
            QVERIFY(!s.chat->chatService()->messages().at(3).content.isEmpty());
        drainEvents();
        QCOMPARE(composer->field()->toPlainText(), textBack ? u"Add the lamb"_s : QString());

        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 4)));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Noted."_s, true), done()}));
        checkAndPressRetry(errorRow(s));
        if (textBack) {
            QTRY_COMPARE(turns(), 2);
            QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s).at(1).jsonObject().value(u"command"_s),
                     QJsonValue(u"Add the lamb"_s));
            QTRY_VERIFY(composer->field()->toPlainText().isEmpty());
        } else {
            QTRY_COMPARE(loadsOf(u"c1"_s), 2);
            QCOMPARE(turns(), 1);
        }
        QTRY_VERIFY(!s.chat->chatService()->isStreaming() && !s.chat->chatService()->error());
        QTRY_VERIFY(!errorRow(s));
    }

    // A refresh that fails keeps the conversation and says so; a deleted one reads in words.
    void failedLoadUnderTheList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("server error") << 500
                                      << u"Could not refresh: Failed to load messages Showing what was loaded."_s;
        QTest::newRow("deleted")
            << 404 << u"Could not refresh: This conversation could not be found. Showing what was loaded."_s;
    }
    void failedLoadUnderTheList()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        ChatOnScreen s(conversationInputs(u"c1"_s));
        QTRY_VERIFY(!s.chat->chatService()->isLoading());
        QTRY_COMPARE(s.chat->conversationView()->shown(), ConversationView::Shown::list);
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s,
                     FakeResponse::json(status, QJsonObject{{u"error"_s, u"Conversation not found"_s}}));
        s.clock.advance(ChatWidget::refreshIntervalMs);
        QTRY_VERIFY(errorRow(s));
        QCOMPARE(errorRow(s)->text(), text);
        QCOMPARE(s.chat->chatService()->messages().size(), 2);

        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/c1"_s, conversationAnswer(u"c1"_s, storedMessages(u"c1"_s, 2)));
        checkAndPressRetry(errorRow(s));
        QTRY_COMPARE(loadsOf(u"c1"_s), 3);
        QTRY_VERIFY(!errorRow(s));
    }
};

int runChatScreenTest(int argc, char *argv[])
{
    ChatScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_chat_screen.moc"
