#include "shell_fixture.h"

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::shell;
using namespace Qt::StringLiterals;

class TstShell : public ShellFixture {
    Q_OBJECT

private Q_SLOTS:
    // Built light, switched to dark and back while shown: the rail, the columns, the top bar
    // and the composer read in each mode (text at 4.5:1, as in the kit's contrast table).
    void readableAfterLiveThemeSwitch_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("dashboard") << u"/dashboard"_s;
        QTest::newRow("scope list") << u"/scope"_s;
        QTest::newRow("settings menu") << u"/settings/accounts"_s;
    }
    void readableAfterLiveThemeSwitch()
    {
        QFETCH(QString, location);
        setDarkMode(false);
        startRouter(location);
        QTRY_VERIFY(shell());
        for (const bool dark : {false, true, false}) {
            setDarkMode(dark);
            const QStringList failures = unreadableTexts(m_root.get(), 4.5);
            QVERIFY2(failures.isEmpty(), qPrintable((dark ? u"dark: "_s : u"light: "_s) + failures.join(u"; "_s)));
        }
    }

    // The frame follows every navigation inside it, without being rebuilt.
    void chromeFollowsLocation()
    {
        startRouter(QStringLiteral("/dashboard"));
        QPointer<DesktopShellV2> frame = shell();
        QVERIFY(frame);
        QVERIFY(frame->topBar()->isVisible());
        QVERIFY(frame->composer()->isVisible());

        // Location, middle column, chrome, composer (the route's policy: "/scopes" is not covered).
        struct Step {
            QString location;
            bool column;
            bool chrome;
            bool composer;
        };
        const QList<Step> steps = {
            {u"/dashboard"_s, false, true, true},
            {u"/scope"_s, true, true, true},
            {u"/scope/regions"_s, true, true, true},
            {u"/scopes"_s, false, true, false},
            {u"/tasks"_s, true, true, true},
            {u"/scope"_s, true, true, true},
            {u"/switching"_s, false, false, false},
            {u"/onboarding/welcome"_s, false, false, false},
            {u"/settings/accounts"_s, true, true, false},
            {u"/scope/regions"_s, true, true, true},
        };
        for (const auto &[location, column, chrome, composer] : steps) {
            m_router->go(location);
            QCOMPARE(shell(), frame.data());
            QCOMPARE(frame->path(), location);
            QVERIFY2((frame->middleColumn() != nullptr) == column, qPrintable(location));
            QCOMPARE(frame->topBar()->isVisible(), chrome);
            QCOMPARE(frame->rail()->isVisible(), chrome);
            QVERIFY2(frame->composer()->isVisible() == composer, qPrintable(location));
            QCOMPARE(frame->pageInset(), composer ? DesktopShellV2::composerInset : 0);
            if (column && location.startsWith(QLatin1String("/scope"))) {
                auto *scopeColumn = qobject_cast<ScopeMenuColumn *>(frame->middleColumn());
                QVERIFY(scopeColumn && scopeColumn->isVisible());
                // It found the root scope context of the tree.
                QVERIFY(scopeColumn->rowsForTesting().contains(QStringLiteral("all*")));
            }
        }
    }

    // Below 840 px the frame gives way to the page with the composer over it, on every path;
    // widening the window brings the frame back.
    void narrowWindowShowsPageAndComposerOnly()
    {
        startRouter(QStringLiteral("/tasks"));
        QPointer<DesktopShellV2> frame = shell();
        QVERIFY(frame && !frame->narrow());
        QVERIFY(frame->middleColumn());
        for (const QString &location : {u"/tasks"_s, u"/switching"_s, u"/scopes"_s}) {
            m_router->go(location);
            m_root->resize(800, 800);
            QTRY_VERIFY(frame->narrow());
            QVERIFY2(!frame->topBar()->isVisible() && !frame->rail()->isVisible(), qPrintable(location));
            QVERIFY(!frame->middleColumn());
            QVERIFY(!frame->panelSlot()->isVisible());
            // The shell mounts the composer on every path; the host itself renders nothing
            // where its route policy says never.
            QVERIFY2(frame->composer()->routeAllows(), qPrintable(location));
            QVERIFY2(frame->composer()->isVisible() == (policyForRoute(location) != FloatingComposerPolicy::never),
                     qPrintable(location));
            QCOMPARE(frame->pageInset(), 0);
            m_root->resize(1200, 800);
            QTRY_VERIFY(!frame->narrow());
            QCOMPARE(frame->topBar()->isVisible(), location != u"/switching"_s);
        }
        m_router->go(u"/tasks"_s);
        QVERIFY(frame->middleColumn());
        QCOMPARE(frame->pageInset(), DesktopShellV2::composerInset);
    }

    // Collapsing slides the column's box to 0 and then hides it; expanding slides it back to the
    // full 280; the column itself keeps its width all the while.
    void middleColumnSlides()
    {
        startRouter(QStringLiteral("/tasks"));
        DesktopShellV2 *frame = shell();
        QPointer<QWidget> column = frame->middleColumn();
        QVERIFY(column);
        QWidget *box = column->parentWidget();
        QCOMPARE(box->width(), DesktopShellV2::middleColumnWidth);
        ShellChromeState::toggleMiddleColumn();
        QVERIFY(!frame->middleColumn());
        QCOMPARE(frame->middleColumnTarget(), 0);
        QVERIFY(box->isVisible());
        QTRY_VERIFY(box->width() > 0 && box->width() < DesktopShellV2::middleColumnWidth);
        QCOMPARE(column->width(), DesktopShellV2::middleColumnWidth);
        QTRY_VERIFY(box->isHidden());
        ShellChromeState::toggleMiddleColumn();
        QCOMPARE(frame->middleColumn(), column.data());
        QCOMPARE(frame->middleColumnTarget(), DesktopShellV2::middleColumnWidth);
        QTRY_COMPARE(box->width(), DesktopShellV2::middleColumnWidth);
        // Another mode's column is put in place at once.
        m_router->go(QStringLiteral("/settings/accounts"));
        QVERIFY(frame->middleColumn() && frame->middleColumn() != column);
        QCOMPARE(box->width(), DesktopShellV2::middleColumnWidth);
    }

    void shellStartsOnScope()
    {
        startRouter(QStringLiteral("/scope"));
        QVERIFY(shell()->middleColumn());
        QVERIFY(shell()->middleColumn()->isVisible());
    }

    void composerSends_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<QString>("expected"); // empty: nothing sent

        QTest::newRow("enter, trimmed") << "  hello world  " << false << "hello world";
        QTest::newRow("button") << "plan my week" << true << "plan my week";
        QTest::newRow("blank enter") << "   " << false << "";
        QTest::newRow("blank button") << "" << true << "";
    }
    void composerSends()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byButton);
        QFETCH(QString, expected);
        QList<Sent> sent;
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *composer = new FloatingComposerHost([&sent](const QString &text, const QList<Attachment> &attachments) {
            sent.append({text, int(attachments.size())});
        });
        layout->addWidget(composer);
        // Wide enough for the desktop bar, whose Enter sends.
        host.resize(1000, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(composer->field()->hintText(), FloatingComposerHost::hintText);

        QTest::keyClicks(composer->field(), typed);
        if (byButton)
            QTest::mouseClick(composer->sendButton(), Qt::LeftButton);
        else
            QTest::keyClick(composer->field(), Qt::Key_Return);

        if (expected.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().text, expected);
        QCOMPARE(sent.first().attachments, 0);
        QVERIFY(composer->field()->toPlainText().isEmpty());
    }

    void composerStepsAsideForModals()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *composer = new FloatingComposerHost([](const QString &, const QList<Attachment> &) {});
        layout->addWidget(composer);
        host.show();
        QVERIFY(composer->isVisible());
        {
            ModalPresenceScope outer;
            QVERIFY(!composer->isVisible());
            {
                ModalPresenceScope inner;
                QVERIFY(!composer->isVisible());
            }
            QVERIFY(!composer->isVisible());
        }
        QVERIFY(composer->isVisible());

        // A composer built while a modal is open starts hidden, and the route's choice holds
        // when the modal closes.
        auto scope = std::make_unique<ModalPresenceScope>();
        auto *late = new FloatingComposerHost([](const QString &, const QList<Attachment> &) {});
        layout->addWidget(late);
        composer->setRouteAllows(false);
        drainEvents();
        QVERIFY(!late->isVisible());
        scope.reset();
        QVERIFY(late->isVisible());
        QVERIFY(!composer->isVisible());
    }

    void sendFromPagePushesConversation_data()
    {
        QTest::addColumn<QString>("registeredRoute"); // empty: no builder
        QTest::addColumn<bool>("carriesSnapshot");

        QTest::newRow("page registered for its path") << "/tasks" << true;
        QTest::newRow("builder of another path") << "/tasks/7" << false;
        QTest::newRow("nothing registered") << "" << false;
    }
    void sendFromPagePushesConversation()
    {
        QFETCH(QString, registeredRoute);
        QFETCH(bool, carriesSnapshot);
        if (!registeredRoute.isEmpty()) {
            m_scope->activeScreen().setBuilder(ActiveScreenContext::makeBuilder([] {
                                                   ScreenSnapshot snapshot;
                                                   snapshot.source = QStringLiteral("tasks");
                                                   return std::optional<ScreenSnapshot>(snapshot);
                                               }),
                                               registeredRoute);
        }
        startRouter(QStringLiteral("/tasks"));
        FloatingComposerHost *composer = shell()->composer();
        QTest::keyClicks(composer->field(), QStringLiteral(" a b&c "));
        QTest::keyClick(composer->field(), Qt::Key_Return);

        QCOMPARE(m_router->location(), QStringLiteral("/conversation/new?query=a%20b%26c"));
        const QList<RouterState> stack = m_router->stack();
        QCOMPARE(stack.size(), 2);
        QCOMPARE(stack.first().path(), QStringLiteral("/tasks"));
        const QVariant extra = m_router->state().extra;
        if (!carriesSnapshot) {
            QVERIFY(!extra.isValid());
            return;
        }
        const ConversationHandoff handoff = ConversationHandoff::fromExtra(extra);
        QVERIFY(handoff.screenSnapshot);
        QCOMPARE(handoff.screenSnapshot->source, QStringLiteral("tasks"));
        QVERIFY(!handoff.attachments);
    }

    // The whole path of a first chat: typed into the composer on the first signed-in page, the
    // conversation page opens and the answer streams in; the composer then sends the second turn
    // into that page's chat, naming the conversation and without a snapshot.
    void composerTurnsStreamIntoTheConversationPage()
    {
        auto turns = std::make_shared<int>(0);
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, [turns](const FakeRequest &) {
            const auto token = [](const QString &text) {
                return FakeSseEvent::json(
                    QJsonObject{{u"text"_s, text},
                                {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}},
                    20);
            };
            QList<FakeSseEvent> events;
            if ((*turns)++ == 0) {
                events = {FakeSseEvent::json(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, u"cv-new"_s}}),
                          token(u"Start "_s), token(u"with "_s), token(u"Monday."_s)};
            } else {
                events = {token(u"Then "_s), token(u"Tuesday."_s)};
            }
            // The first answer holds its end back a while: the test types during it.
            events.append(FakeSseEvent::verbatim("data: [DONE]\n\n", *turns == 1 ? 1500 : 0));
            return FakeResponse::sse(events);
        });
        ServiceLocator::instance().authService().setSessionContextForTesting(operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
        AppWindow app;
        QVERIFY(app.open(QSize(1200, 800)));
        const QString first = RoleBasedNavigation::getHomeRouteSync(app.window.get());
        app.router->go(first);
        QTRY_VERIFY(app.window->findChild<FloatingComposerHost *>());
        FloatingComposerHost *composer = app.window->findChild<FloatingComposerHost *>();
        QTRY_VERIFY(composer->isVisible());
        const QString home = app.router->location();

        QTest::keyClicks(composer->field(), u"Plan my week"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<ConversationDetailPage *>(app.router->currentPage()));
        auto *page = qobject_cast<ConversationDetailPage *>(app.router->currentPage());
        QTRY_COMPARE(page->messageRows().size(), 2);
        // A turn typed while the answer still streams waits in the field.
        QVERIFY(page->chatService()->isStreaming());
        QTest::keyClicks(composer->field(), u"Too soon"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        drainEvents();
        QCOMPARE(composer->field()->toPlainText(), u"Too soon"_s);
        composer->field()->clear();
        QTRY_COMPARE(page->messageRows().at(1)->readableText(), u"Start with Monday."_s);
        QCOMPARE(page->messageRows().at(0)->readableText(), u"Plan my week"_s);
        QVERIFY(page->messageRows().at(0)->isUser());
        QTRY_VERIFY(!page->chatService()->isStreaming());
        QCOMPARE(app.scope->floatingComposer().chatService(), page->chatService());
        QCOMPARE(app.scope->floatingComposer().conversationId(), std::optional<QString>(u"cv-new"_s));

        QTest::keyClicks(composer->field(), u"And Tuesday?"_s);
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QTRY_COMPARE(page->messageRows().size(), 4);
        QTRY_COMPARE(page->messageRows().at(3)->readableText(), u"Then Tuesday."_s);
        QCOMPARE(app.router->currentPage(), page);

        const QList<FakeRequest> sent = m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).jsonObject().value(u"conversationId"_s), QJsonValue(QJsonValue::Null));
        QCOMPARE(sent.at(0).jsonObject().value(u"command"_s).toString(), u"Plan my week"_s);
        const QJsonObject second = sent.at(1).jsonObject();
        QCOMPARE(second.value(u"conversationId"_s).toString(), u"cv-new"_s);
        QVERIFY(!second.contains(u"screenSnapshot"_s));
        QCOMPARE(second.value(u"history"_s).toArray().size(), 3);
        QCOMPARE(sent.at(1).header(u"x-conversation-id"_s), u"cv-new"_s);

        // Back on the first page, the composer opens a new conversation again.
        app.router->pop();
        QTRY_COMPARE(app.router->location(), home);
        QTRY_VERIFY(!app.scope->floatingComposer().chatService());
        AuthState::instance().setAuthenticated(false);
    }

    // The remembered team and scope come back when the shell is first shown after a start.
    void guardRestoresSession()
    {
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, QStringLiteral("L1"));
        Preferences::setValue(QStringLiteral("scope.L1.currentSubjectId"), QStringLiteral("s1"));
        Preferences::setValue(QStringLiteral("scope.L2.currentSubjectId"), QStringLiteral("s2"));
        TeamContextViewModel &team = m_scope->teamContext();
        ScopeContextViewModel &scope = m_scope->scopeContext();

        startRouter(QStringLiteral("/dashboard"));
        ArtifactPanelSessionGuard *guard = shell()->sessionGuard();
        QCOMPARE(guard->teamContext(), &team);
        QTRY_COMPARE(team.currentLeaderId(), std::optional<QString>(QStringLiteral("L1")));
        QTRY_COMPARE(scope.availableSubjects().size(), 2);
        QCOMPARE(scope.currentSubjectId(), std::optional<QString>(QStringLiteral("s1")));
        QCOMPARE(guard->rememberedLeaderId(), std::optional<QString>(QStringLiteral("L1")));

        // Shown again or navigated within: no second restore.
        m_root->hide();
        m_root->show();
        m_router->go(QStringLiteral("/tasks"));
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(subjectRequests(), 1);

        // A notification that keeps the leader changes nothing.
        team.setAvailableTeams(team.availableTeams());
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(subjectRequests(), 1);

        // Another leader: the panel closes and that team's scope is restored.
        ArtifactPanelController &panel = m_scope->artifactPanel();
        QCoro::waitFor(panel.openFromBytes(QByteArrayLiteral("a,b\n1,2\n"), QStringLiteral("sheet.csv")));
        QVERIFY(panel.isOpen());
        const SessionTeamMembership beta =
            ServiceLocator::instance().authService().sessionContext()->teamMemberships->at(1);
        QCoro::waitFor(team.setCurrentTeam(beta.leaderId, beta));
        QCOMPARE(guard->rememberedLeaderId(), std::optional<QString>(QStringLiteral("L2")));
        QTRY_VERIFY(!panel.isOpen());
        QTRY_COMPARE(subjectRequests(), 2);
        QTRY_COMPARE(scope.currentSubjectId(), std::optional<QString>(QStringLiteral("s2")));

        // With unsaved edits the switch asks first; edits kept keep the panel open.
        test::RecordingUiHost ui;
        UiHost::setInstance(&ui);
        QCoro::waitFor(panel.openFromBytes(QByteArrayLiteral("a,b\n1,2\n"), QStringLiteral("sheet.csv")));
        auto *sheet = dynamic_cast<CsvBuffer *>(panel.current()->buffer.get());
        sheet->setCellById(sheet->rowIdAt(0), 0, QStringLiteral("edited"));
        ui.dialogAnswers = {QStringLiteral("Cancel")};
        const SessionTeamMembership alpha =
            ServiceLocator::instance().authService().sessionContext()->teamMemberships->at(0);
        QCoro::waitFor(team.setCurrentTeam(alpha.leaderId, alpha));
        QTRY_COMPARE(ui.dialogs.size(), 1);
        test::drainEvents();
        QVERIFY(panel.isOpen());
        ui.dialogAnswers = {QStringLiteral("Discard")};
        QCoro::waitFor(team.setCurrentTeam(beta.leaderId, beta));
        QTRY_VERIFY(!panel.isOpen());
        QCOMPARE(ui.dialogs.size(), 2);
        UiHost::setInstance(nullptr);
    }

    // Without a remembered team nothing is made current, but the scope is still restored.
    void guardWithoutRememberedTeam()
    {
        Preferences::setValue(QStringLiteral("scope.currentSubjectId"), QStringLiteral("s2"));
        startRouter(QStringLiteral("/scope"));
        QTRY_COMPARE(m_scope->scopeContext().availableSubjects().size(), 2);
        QCOMPARE(m_scope->scopeContext().currentSubjectId(), std::optional<QString>(QStringLiteral("s2")));
        QCOMPARE(m_scope->teamContext().currentLeaderId(), std::nullopt);
        QCOMPARE(subjectRequests(), 1);
    }

    // The page keeps room for the composer unless the route hides it or a modal is open; only the
    // dashboard is not capped in width.
    void pageInsetAndWidth()
    {
        m_root->resize(1900, 800);
        startRouter(QStringLiteral("/dashboard"));
        DesktopShellV2 *frame = shell();
        drainEvents();
        QCOMPARE(frame->pageInset(), DesktopShellV2::composerInset);
        QVERIFY(frame->pageGeometry().width() > DesktopShellV2::pageMaxWidth);
        {
            ModalPresenceScope modal;
            QCOMPARE(frame->pageInset(), 0);
            QVERIFY(!frame->composer()->isVisible());
        }
        QCOMPARE(frame->pageInset(), DesktopShellV2::composerInset);
        // Six pasted lines make the composer taller than the room kept: the page moves up with
        // it, so the last message and a waiting card's buttons stay reachable.
        auto *field = frame->composer()->findChild<ComposerTextField *>();
        QVERIFY(field);
        field->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("One\nTwo\nThree\nFour\nFive\nSix"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(frame->pageInset() > DesktopShellV2::composerInset);
        QTRY_VERIFY(frame->pageGeometry().bottom() < frame->composer()->geometry().top());
        field->clear();
        QTRY_COMPARE(frame->pageInset(), DesktopShellV2::composerInset);
        m_router->go(QStringLiteral("/tasks"));
        drainEvents();
        QCOMPARE(frame->pageGeometry().width(), DesktopShellV2::pageMaxWidth);
        QVERIFY(frame->composer()->geometry().bottom() >= frame->pageGeometry().bottom());
        m_router->go(QStringLiteral("/settings/accounts"));
        QCOMPARE(frame->pageInset(), 0);
    }

    // Where a window 800 by 600 is grabbed: edges and corners resize (none while maximised), the
    // top 52 px drag except the caption buttons' corner.
    void windowHitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<int>("hit");
        const auto row = [](const char *name, QPoint p, bool maximized, WindowHit hit) {
            QTest::newRow(name) << p << maximized << int(hit);
        };
        row("caption", {300, 30}, false, WindowHit::caption);
        row("caption, left end", {6, 51}, false, WindowHit::caption);
        row("below the caption", {300, 52}, false, WindowHit::client);
        row("caption buttons", {700, 20}, false, WindowHit::captionButtons);
        row("last caption pixel", {661, 20}, false, WindowHit::caption);
        row("first button pixel", {662, 20}, false, WindowHit::captionButtons);
        row("left edge", {0, 300}, false, WindowHit::left);
        row("right edge", {799, 300}, false, WindowHit::right);
        row("top edge", {300, 0}, false, WindowHit::top);
        row("top edge over the buttons", {700, 2}, false, WindowHit::top);
        row("bottom edge", {300, 597}, false, WindowHit::bottom);
        row("inside the border", {6, 300}, false, WindowHit::client);
        row("top-left", {2, 2}, false, WindowHit::topLeft);
        row("top-left along the top", {10, 1}, false, WindowHit::topLeft);
        row("top-right", {798, 1}, false, WindowHit::topRight);
        row("top-right along the side", {799, 11}, false, WindowHit::topRight);
        row("bottom-left", {1, 598}, false, WindowHit::bottomLeft);
        row("bottom-right", {799, 599}, false, WindowHit::bottomRight);
        row("maximised: edge is content", {0, 300}, true, WindowHit::client);
        row("maximised: top edge is caption", {300, 0}, true, WindowHit::caption);
        row("maximised: corner is a button", {799, 0}, true, WindowHit::captionButtons);
        row("outside", {800, 300}, false, WindowHit::client);
    }
    void windowHitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, maximized);
        QFETCH(int, hit);
        const WindowHit got = WindowHitTest::at(point, QSize(800, 600), maximized);
        QCOMPARE(int(got), hit);
        const bool resizes = hit >= int(WindowHit::left);
        QCOMPARE(bool(WindowHitTest::edgesFor(got)), resizes);
        // The pointer shows the resize shape exactly where a press resizes.
        QCOMPARE(WindowHitTest::cursorFor(got) != Qt::ArrowCursor, resizes);
    }

    // The buttons' corner, right to left: close, maximise (the one reported for snap layouts),
    // minimise, each 46 px; nothing below the caption or left of the corner.
    void captionButtonHitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("button");
        QTest::newRow("close, right edge") << QPoint(799, 10) << int(CaptionButtonHit::close);
        QTest::newRow("close, left pixel") << QPoint(754, 51) << int(CaptionButtonHit::close);
        QTest::newRow("maximise, right pixel") << QPoint(753, 10) << int(CaptionButtonHit::maximize);
        QTest::newRow("maximise, left pixel") << QPoint(708, 10) << int(CaptionButtonHit::maximize);
        QTest::newRow("minimise") << QPoint(680, 10) << int(CaptionButtonHit::minimize);
        QTest::newRow("left of the corner") << QPoint(661, 10) << int(CaptionButtonHit::none);
        QTest::newRow("below the caption") << QPoint(730, 52) << int(CaptionButtonHit::none);
        QTest::newRow("outside") << QPoint(800, 10) << int(CaptionButtonHit::none);
    }
    void captionButtonHitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(int, button);
        QCOMPARE(int(WindowHitTest::captionButtonAt(point, QSize(800, 600))), button);
    }

    // Fill and glyph of a caption button by its state, light and dark: the close button red with
    // a white glyph while hovered or pressed, the others only a faint fill.
    void captionButtonLooks_data()
    {
        QTest::addColumn<bool>("isClose");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<uint>("fill");
        QTest::addColumn<uint>("glyph");
        QTest::newRow("close hovered") << true << true << false << false << 0xFFC42B1Cu << 0xFFFFFFFFu;
        QTest::newRow("close pressed, dark") << true << false << true << true << 0xFFC42B1Cu << 0xFFFFFFFFu;
        QTest::newRow("close idle") << true << false << false << false << 0x00000000u << 0xE4000000u;
        QTest::newRow("pressed, light") << false << true << true << false << 0x06000000u << 0xE4000000u;
        QTest::newRow("pressed, dark") << false << false << true << true << 0x0BFFFFFFu << 0xFFFFFFFFu;
        QTest::newRow("hovered, light") << false << true << false << false << 0x0A000000u << 0xE4000000u;
        QTest::newRow("hovered, dark") << false << true << false << true << 0x0FFFFFFFu << 0xFFFFFFFFu;
        QTest::newRow("idle, dark") << false << false << false << true << 0x00000000u << 0xE4FFFFFFu;
    }
    void captionButtonLooks()
    {
        QFETCH(bool, isClose);
        QFETCH(bool, hovered);
        QFETCH(bool, pressed);
        QFETCH(bool, dark);
        QFETCH(uint, fill);
        QFETCH(uint, glyph);
        const ShellStyle::CaptionLook look = ShellStyle::captionLook(isClose, hovered, pressed, dark);
        QCOMPARE(look.fill.alpha() == 0 ? 0u : uint(look.fill.rgba()), fill);
        QCOMPARE(uint(look.glyph.rgba()), glyph);
    }

    // A press dragged off a caption button clears its looks and clicks nothing; a plain click
    // clicks. The middle button takes its restore form while the window is maximised.
    void captionButtonsFollowPointerAndWindow()
    {
        QWidget window;
        window.resize(800, 600);
        auto *overlay = new WindowsCaptionOverlay(new QWidget, &window);
        overlay->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CaptionButton *minimize = overlay->minimizeButton();
        QCOMPARE(minimize->size(), QSize(46, 52));
        QCOMPARE(overlay->closeButton()->geometry().topRight(), QPoint(799, 0));
        int clicks = 0;
        connect(minimize, &QAbstractButton::clicked, &window, [&] { ++clicks; });
        // Kept from minimising the test's window: only the click is counted.
        minimize->disconnect(overlay);
        const QPoint centre = minimize->rect().center();
        QTest::mousePress(minimize, Qt::LeftButton, {}, centre);
        QVERIFY(minimize->pressed());
        QMouseEvent away(QEvent::MouseMove, QPointF(centre.x(), 200), minimize->mapToGlobal(QPointF(centre.x(), 200)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(minimize, &away);
        QVERIFY(!minimize->pressed() && !minimize->hovered());
        QTest::mouseRelease(minimize, Qt::LeftButton, {}, centre);
        QCOMPARE(clicks, 0);
        QTest::mouseClick(minimize, Qt::LeftButton, {}, centre);
        QCOMPARE(clicks, 1);

        QCOMPARE(overlay->maximizeButton()->glyph(), char32_t(Glyph::square));
        window.showMaximized();
        QTRY_VERIFY(overlay->showsMaximized());
        QCOMPARE(overlay->maximizeButton()->glyph(), char32_t(Glyph::copy));
        QCOMPARE(overlay->maximizeButton()->accessibleName(), u"Restore"_s);
        window.showNormal();
        QTRY_VERIFY(!overlay->showsMaximized());
        QCOMPARE(overlay->maximizeButton()->accessibleName(), u"Maximize"_s);
    }

    // Over an edge the pointer takes the resize shape; back inside, the arrow.
    void framelessWindowShowsResizeCursors()
    {
        FramelessWindow window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(window.windowHandle(), QPoint(799, 300));
        QTRY_COMPARE(window.edgeCursor().value_or(Qt::ArrowCursor), Qt::SizeHorCursor);
        QTest::mouseMove(window.windowHandle(), QPoint(1, 599));
        QTRY_COMPARE(window.edgeCursor().value_or(Qt::ArrowCursor), Qt::SizeBDiagCursor);
        QTest::mouseMove(window.windowHandle(), QPoint(400, 300));
        QTRY_VERIFY(!window.edgeCursor());
    }

    // The caption overlay's own drag strip only while the shell's top bar is not on screen; the
    // shell marks its bar mounted after its first frame.
    void captionStripFollowsTheShellTopBar()
    {
        QVERIFY(WindowsCaptionOverlay::dragsInCaptionStrip({300, 30}, 800, false));
        QVERIFY(!WindowsCaptionOverlay::dragsInCaptionStrip({700, 30}, 800, false));
        QVERIFY(!WindowsCaptionOverlay::dragsInCaptionStrip({300, 52}, 800, false));
        QVERIFY(!WindowsCaptionOverlay::dragsInCaptionStrip({300, 30}, 800, true));
        startRouter(QStringLiteral("/dashboard"));
        QTRY_VERIFY(ShellTopBarMounted::value());
        m_router->go(QStringLiteral("/login"));
        QTRY_VERIFY(!ShellTopBarMounted::value());
    }

    // Below 840 px there is no top bar to keep the caption buttons' corner free: the frame
    // keeps their strip, so no page control lies under them; widening gives the room back.
    void captionStripStaysClearOfThePage()
    {
        m_root->resize(800, 700);
        startRouter(QStringLiteral("/dashboard"));
        QTRY_VERIFY(shell());
        const auto pageBox = [this] {
            QWidget *page = m_router->currentPage();
            return page ? QRect(page->mapTo(m_root.get(), QPoint(0, 0)), page->size()) : QRect();
        };
        const auto strip = [this] {
            return QRect(m_root->width() - WindowHitTest::buttonsWidth, 0, WindowHitTest::buttonsWidth,
                         WindowHitTest::captionHeight);
        };
        QTRY_VERIFY(pageBox().isValid());
        QVERIFY2(!pageBox().intersects(strip()),
                 qPrintable(QStringLiteral("page at %1,%2").arg(pageBox().x()).arg(pageBox().y())));
        m_root->resize(1200, 800);
        QTRY_VERIFY(shell()->topBar()->isVisible());
        QTRY_VERIFY(shell()->topBar()->mapTo(m_root.get(), QPoint(0, 0)).y() < WindowHitTest::captionHeight);
    }

    void topBarOffersSessionTeams()
    {
        QCOMPARE(DesktopMainPaneTopBar::memberships().size(), 2);
        ServiceLocator::instance().authService().setSessionContextForTesting(std::nullopt);
        QVERIFY(DesktopMainPaneTopBar::memberships().isEmpty());
    }
};

int runShellTest(int argc, char *argv[])
{
    TstShell test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shell.moc"
