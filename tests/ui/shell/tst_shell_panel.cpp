/*
 * Starts the shell at a route, works it by mouse, keys and direct calls, and compares the widgets
 * with the panel controller behind them. Tests that need a shell call startRouter first and reach
 * the panel through m_scope; those that need server replies register them in m_backend before the
 * route starts. Effects that arrive later are polled with the QTRY macros, while several checks
 * that nothing happened first let the network or the event queue settle. Chrome state, theme,
 * preferences and sign-in are reached through static calls or shared instances, so several tests
 * put back what they change.
 */
#include "shell_fixture.h"

#include <QToolTip>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::shell;
using namespace Qt::StringLiterals;

// The artifact panel in the shell (its width, closing with unsaved edits, the files icon), the
// shell's shortcuts and the top bar's actions per page.
class TstShellPanel : public ShellFixture {
    Q_OBJECT

private Q_SLOTS:
    // The expected figures follow one sum: 296 is taken off the window for the rail and column,
    // the maximum is 0.75 of the rest and the default 0.45 of it, and neither goes below 430. For
    // 1600 that leaves 1304, so 978 and 586.8. For 1200 it leaves 904, so the maximum is 678 and
    // the default 406.8 is raised to 430. For 700 the maximum would be 303, so the floor takes its
    // place and also caps the stored 900.
    void panelWidthRules_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("stored"); // negative: nothing stored
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("width");
        QTest::newRow("1200, default raised to the floor") << 1200.0 << -1.0 << 678.0 << 430.0;
        QTest::newRow("1200, stored above the maximum") << 1200.0 << 800.0 << 678.0 << 678.0;
        QTest::newRow("1200, stored below the floor") << 1200.0 << 300.0 << 678.0 << 430.0;
        QTest::newRow("700, the floor whatever is stored") << 700.0 << 900.0 << 430.0 << 430.0;
        QTest::newRow("1600, the default") << 1600.0 << -1.0 << 978.0 << 586.8;
        QTest::newRow("200, nothing available") << 200.0 << -1.0 << 430.0 << 430.0;
    }
    void panelWidthRules()
    {
        QFETCH(double, window);
        QFETCH(double, stored);
        QFETCH(double, maximum);
        QFETCH(double, width);
        // A negative table value becomes nullopt here, because forWindow tells "nothing stored"
        // from a real width by the optional and not by a special number.
        const ArtifactPanelWidth w =
            ArtifactPanelWidth::forWindow(window, stored < 0 ? std::nullopt : std::optional<double>(stored));
        QCOMPARE(w.maximum, maximum);
        // QCOMPARE on doubles allows a tiny relative difference, so 586.8 need not match the
        // computed product bit for bit.
        QCOMPARE(w.width, width);
    }

    // The slot opens to the panel's width, a drag left widens it and stores the width, a double
    // click on the handle closes the panel, and the stored width comes back in a new controller.
    void panelSlotSizesAndStoresTheWidth()
    {
        // The widths expected below belong to a 1200 window: it opens at 430 and can grow to 678,
        // as in the first two rows of the width table.
        m_root->resize(1200, 800);
        startRouter(QStringLiteral("/dashboard"));
        ArtifactPanelSlot *slot = shell()->panelSlot();
        ArtifactPanelController &panel = m_scope->artifactPanel();
        QCOMPARE(slot->controller(), &panel);
        // With no document open the slot asks for no room at all.
        QCOMPARE(slot->targetWidth(), 0);
        QCoro::waitFor(panel.openFromBytes(QByteArrayLiteral("a,b\n1,2\n"), QStringLiteral("sheet.csv")));
        // The target changes as soon as the document is open, so it is compared at once; the real
        // width is polled because it may take longer to get there.
        QCOMPARE(slot->targetWidth(), 430);
        QTRY_COMPARE(slot->width(), 430);
        QCOMPARE(slot->panel()->header()->glyphTooltip(), u"sheet.csv"_s);
        // The seam needs both an open panel and the light theme. The theme is set back to light
        // before going on, so that the seam missing at the end can only be due to the panel being
        // closed.
        AppTheme::applyDarkMode(false);
        QVERIFY(shell()->panelSeamShown());
        AppTheme::applyDarkMode(true);
        QVERIFY(!shell()->panelSeamShown());
        AppTheme::applyDarkMode(false);

        ArtifactPanelDragHandle *handle = slot->handle();
        const QPoint mid(handle->width() / 2, handle->height() / 2);
        QTest::mousePress(handle, Qt::LeftButton, {}, mid);
        QVERIFY(slot->dragging() && handle->gripShown());
        // Positions are relative to the handle. Moving 100 to the left widens the panel from 430
        // to 530, since it sits at the right and its left edge follows the pointer.
        QTest::mouseMove(handle, mid - QPoint(100, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, mid - QPoint(100, 0));
        QVERIFY(!slot->dragging());
        QCOMPARE(panel.width(), std::optional<double>(530));
        // Compared without polling: once a drag has ended the slot must already be at the dragged
        // width.
        QCOMPARE(slot->width(), 530);
        // The width must reach the preferences as well as the controller, or a new controller
        // would not find it.
        QCOMPARE(Preferences::value(ArtifactPanelController::widthKey).toDouble(), 530.0);
        // Far past the maximum: held at 0.75 of the room left of the rail and column.
        slot->dragBy(-2000);
        // 530 plus 2000 would be 2530; the controller keeps the limited 678, not the requested
        // width.
        QCOMPARE(panel.width(), std::optional<double>(678));

        // Hidden through the shortcut's action: the slot closes but the document stays.
        panel.toggleVisibility();
        QCOMPARE(slot->targetWidth(), 0);
        // Being open and being visible are separate: hiding takes the room away but leaves the
        // document loaded, so the next toggle brings it back at 678 and not at the default.
        QVERIFY(panel.isOpen());
        panel.toggleVisibility();
        QCOMPARE(slot->targetWidth(), 678);

        QTest::mouseDClick(handle, Qt::LeftButton, {}, mid);
        QVERIFY(!panel.isOpen());
        QCOMPARE(slot->targetWidth(), 0);
        QTRY_COMPARE(slot->width(), 0);
        QVERIFY(!shell()->panelSeamShown());

        // A second controller has no state of its own yet, so its width can only come from the
        // preferences. Getting 678 also shows that the limited width was stored and that closing
        // the panel did not clear it.
        ArtifactPanelController again;
        QCOMPARE(again.width(), std::optional<double>(678));
    }

    void shortcuts()
    {
        startRouter(QStringLiteral("/dashboard"));
        DesktopShellV2 *frame = shell();
        // Qt matches shortcuts against the active window, so keys sent before the window is active
        // could go unnoticed.
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        // The keys go to whichever widget has the focus, and that has to be the shell or something
        // inside it for the shell's shortcuts to apply.
        QTRY_VERIFY(frame->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == frame);
        QWidget *target = QApplication::focusWidget();

        // The starting value is read, not assumed, because this state is static and may carry over
        // from earlier tests. The second key press puts it back.
        const bool console = ShellChromeState::consoleVisible();
        QTest::keyClick(target, Qt::Key_QuoteLeft, Qt::ControlModifier);
        QCOMPARE(ShellChromeState::consoleVisible(), !console);
        QTest::keyClick(target, Qt::Key_QuoteLeft, Qt::ControlModifier);
        QCOMPARE(ShellChromeState::consoleVisible(), console);

        ArtifactPanelController &panel = m_scope->artifactPanel();
        // No document is opened in this test: the shortcut flips the visibility flag all the same.
        const bool visible = panel.visible();
        QTest::keyClick(target, Qt::Key_Period, Qt::ControlModifier);
        QCOMPARE(panel.visible(), !visible);
        QTest::keyClick(target, Qt::Key_Period, Qt::ControlModifier);
        QCOMPARE(panel.visible(), visible);

        ThemeProvider &theme = m_scope->theme();
        const ThemeMode before = theme.themeMode();
        // Three presses go through all three modes, so the test ends in the mode it began with
        // whichever that was.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(target, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(theme.themeMode(), before); // system, light, dark and round again

        // This shortcut changes the page, so a key sent after it to the same target might no
        // longer reach a widget of the current page.
        QTest::keyClick(target, Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(frame->path(), u"/settings/accounts"_s);
    }

    // Leaving the conversation pages detaches the panel from its conversation but keeps it open;
    // signing out closes it.
    void guardFollowsRouteAndSignOut()
    {
        // Signed in first, so that setting false further down is a real change from signed in to
        // signed out.
        AuthState::instance().setAuthenticated(true);
        startRouter(QStringLiteral("/conversation/c1"));
        ArtifactPanelController &panel = m_scope->artifactPanel();
        QCoro::waitFor(panel.openFromBytes(QByteArrayLiteral("a,b\n1,2\n"), QStringLiteral("sheet.csv")));
        panel.setActiveConversation(QStringLiteral("c1"));
        m_router->go(QStringLiteral("/conversation/c2"));
        // Going from one conversation page to another does not touch the panel's conversation: it
        // stays c1 although the route now names c2. Only a route outside the conversation pages
        // clears it.
        QCOMPARE(panel.activeConversationId(), std::optional<QString>(QStringLiteral("c1")));
        m_router->go(QStringLiteral("/tasks"));
        QCOMPARE(panel.activeConversationId(), std::nullopt);
        drainEvents();

        // Opened afresh so that the sign-out check starts from a panel known to be open.
        QCoro::waitFor(panel.openFromBytes(QByteArrayLiteral("a,b\n1,2\n"), QStringLiteral("sheet.csv")));
        QVERIFY(panel.isOpen());
        AuthState::instance().setAuthenticated(false);
        QTRY_VERIFY(!panel.isOpen());
    }

    // A library sheet under a lease with an edited cell. Every control that closes the panel or
    // replaces its document asks first: Discard goes on (no save, the lease given back), Cancel
    // keeps everything. Hiding the panel (Ctrl+. or the top bar's toggle) keeps the edits unasked.
    void closingWithUnsavedEditsAsksFirst_data()
    {
        // Four controls with two answers each give eight rows; the two ways of hiding the panel
        // add one row each with an empty answer, which the test reads as "no dialog may appear".
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("answer"); // empty: no question expected
        for (const QString &control :
             {u"header close"_s, u"handle double-tap"_s, u"files row"_s, u"leave the conversation"_s}) {
            for (const QString &answer : {u"Discard"_s, u"Cancel"_s})
                QTest::newRow(qPrintable(control + u", "_s + answer)) << control << answer;
        }
        QTest::newRow("Ctrl+.") << u"Ctrl+."_s << QString();
        QTest::newRow("panel toggle") << u"panel toggle"_s << QString();
    }
    void closingWithUnsavedEditsAsksFirst()
    {
        QFETCH(QString, control);
        QFETCH(QString, answer);
        const QString origin = m_backend.origin();
        // Any file name gets the same body, so sheet.csv and other.csv differ only by title, and
        // the title is what the checks below compare.
        m_backend.on(u"GET"_s, u"/files/:name"_s, FakeResponse::text(200, "branch,orders\r\nHarbour,97", "text/csv"));
        // The token L1 handed out here is the one that must come back in the X-Lease-Token header
        // when the lease is released.
        m_backend.on(u"POST"_s, u"/documents/:id/write-lease"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"leaseToken"_s, u"L1"_s}}}}));
        m_backend.on(u"DELETE"_s, u"/documents/:id/write-lease"_s, FakeResponse::empty(204));
        // The list holds a single file other than the one being edited; the "files row" case
        // clicks it to replace the open document.
        m_backend.on(
            u"GET"_s, u"/conversations/c1/artifacts"_s,
            FakeResponse::json(QJsonObject{
                {u"status"_s, u"success"_s},
                {u"data"_s, QJsonObject{{u"artifacts"_s, QJsonArray{QJsonObject{
                                                             {u"artifactId"_s, u"d2"_s},
                                                             {u"kind"_s, u"csv"_s},
                                                             {u"fileName"_s, u"other.csv"_s},
                                                             {u"role"_s, u"REFERENCED"_s},
                                                             {u"downloadUrl"_s, origin + u"/files/other.csv"_s}}}}}}}));
        // Records each dialog and answers it from a prepared list, so no real dialog blocks the
        // test. It lives on the stack and must be uninstalled before it goes out of scope; the
        // guard below is declared later and therefore runs first, even when a failed check returns
        // early.
        RecordingUiHost ui;
        UiHost::setInstance(&ui);
        // Kept edits keep the panel open and the middle column folded; the next case starts clean.
        const auto restore = qScopeGuard([this] {
            m_scope->artifactPanel().close();
            UiHost::setInstance(nullptr);
        });
        OverlayHost::install(m_root.get());
        startRouter(QStringLiteral("/conversation/c1"));
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        ArtifactPanelController &panel = m_scope->artifactPanel();
        panel.setActiveConversation(u"c1"_s);
        ArtifactOpenOptions options;
        // The id d1 and the save address make this an editable library document, in contrast to
        // the plain bytes opened in other tests; its lease is requested from the backend.
        options.backendArtifactId = u"d1"_s;
        options.saveUrl = u"/documents/d1/content"_s;
        QVERIFY(!failureOf(panel.openFromUrl(origin + u"/files/sheet.csv"_s, std::nullopt, u"sheet.csv"_s, options)));
        // The lease arrives after the document. Without this wait the panel could close before it
        // holds a token, and there would be no release to count.
        QTRY_VERIFY(panel.editSession() && panel.editSession()->leaseToken);
        ArtifactPanelSlot *slot = shell()->panelSlot();
        // Waits until the slot has stopped growing, so that later clicks land on widgets that are
        // no longer moving.
        QTRY_COMPARE(slot->width(), slot->targetWidth());
        QTRY_VERIFY(qobject_cast<CsvGrid *>(slot->panel()->body()));
        auto *grid = qobject_cast<CsvGrid *>(slot->panel()->body());
        grid->setCurrentCell(0, 1);
        QLineEdit *cell = nullptr;
        // The cell's editor is a line edit inside the table that may appear a little later. The
        // extra parentheses keep the assignment as the tested value, so each poll looks it up
        // again.
        QTRY_VERIFY((cell = grid->table()->findChild<QLineEdit *>()));
        // Selecting the old text makes the typed 120 replace it instead of being added to it;
        // Return then commits the edit.
        cell->selectAll();
        QTest::keyClicks(cell, u"120"_s);
        QTest::keyClick(cell, Qt::Key_Return);
        QVERIFY(panel.hasUnsavedChanges());
        // Must be set before the control is used, since the question can come up during the click
        // itself. In the unasked rows the empty answer is simply never taken.
        ui.dialogAnswers = {answer};

        if (control == u"header close"_s) {
            QTest::mouseClick(slot->panel()->header()->closeButton(), Qt::LeftButton);
        } else if (control == u"handle double-tap"_s) {
            ArtifactPanelDragHandle *handle = slot->handle();
            QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(handle->width() / 2, handle->height() / 2));
        } else if (control == u"files row"_s) {
            DesktopMainPaneTopBar *bar = shell()->topBar();
            // The icon and its list both depend on a request to the backend, so the popup is
            // opened only when the one file is there.
            QTRY_VERIFY(bar->filesIcon() && bar->filesIcon()->files().size() == 1);
            bar->filesIcon()->showPopup();
            QList<QWidget *> rows;
            QTRY_VERIFY((rows = visibleNamed(u"other.csv"_s)).size() == 1);
            QTest::mouseClick(rows.at(0), Qt::LeftButton);
        } else if (control == u"leave the conversation"_s) {
            m_router->go(QStringLiteral("/tasks"));
        } else if (control == u"Ctrl+."_s) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period, Qt::ControlModifier);
        } else {
            DesktopMainPaneTopBar *bar = shell()->topBar();
            QTRY_VERIFY(bar->panelToggle());
            QTest::mouseClick(bar->panelToggle(), Qt::LeftButton);
        }

        // Counts the lease releases the backend has seen; it is called after the network has
        // settled, so the count is final.
        const auto releases = [this] {
            return int(m_backend.requestsTo(u"DELETE"_s, u"/documents/:id/write-lease"_s).size());
        };
        if (answer.isEmpty()) {
            // Waiting for the panel to hide shows that the control has taken effect; only then
            // does an empty dialog list mean that nothing was asked.
            QTRY_VERIFY(!panel.visible());
            QVERIFY(ui.dialogs.isEmpty());
        } else {
            QTRY_COMPARE(ui.dialogs.size(), 1);
            QCOMPARE(ui.dialogs.at(0).title, u"Unsaved Changes"_s);
        }
        // False for Cancel and also for the empty answer, so the hiding rows go through the same
        // "everything kept" checks as a cancelled close.
        const bool goesOn = answer == u"Discard"_s;
        // Discard from the files row swaps the document and leaves the panel open, so the new
        // title is awaited. The current document may be null in between, hence the fallback to an
        // empty title.
        if (goesOn && control == u"files row"_s)
            QTRY_COMPARE(panel.current() ? panel.current()->title : QString(), u"other.csv"_s);
        else if (goesOn)
            QTRY_VERIFY(!panel.isOpen());
        // Zero releases and no PUT would pass too early if a request were still on its way, so the
        // traffic has to finish first.
        QVERIFY(settleNetwork(m_backend));
        drainEvents();
        if (goesOn) {
            // Exactly one: a control that gave the lease back twice, or not at all, fails here.
            QCOMPARE(releases(), 1);
            QCOMPARE(
                m_backend.requestsTo(u"DELETE"_s, u"/documents/:id/write-lease"_s).at(0).header(u"X-Lease-Token"_s),
                u"L1"_s);
        } else {
            // Holds for the hidden panel too, because hiding leaves the document open with its
            // edit and its lease.
            QVERIFY(panel.isOpen());
            QCOMPARE(panel.current()->title, u"sheet.csv"_s);
            QVERIFY(panel.hasUnsavedChanges());
            QCOMPARE(qobject_cast<CsvBuffer *>(panel.current()->buffer.get())->cell(0, 1), u"120"_s);
            QCOMPARE(releases(), 0);
        }
        // Applies to every row: neither discarding, cancelling nor hiding may save the edit.
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/documents/:id/content"_s).isEmpty());
    }

    // A file in the conversation's list whose address is not a web address opens nothing.
    void filesRowWithALocalAddressOpensNothing()
    {
        // The file is listed like any other and its row can be clicked; the refusal comes only
        // when the panel is asked to open the address.
        m_backend.on(
            u"GET"_s, u"/conversations/c1/artifacts"_s,
            FakeResponse::json(QJsonObject{
                {u"status"_s, u"success"_s},
                {u"data"_s, QJsonObject{{u"artifacts"_s,
                                         QJsonArray{QJsonObject{{u"artifactId"_s, u"d3"_s},
                                                                {u"kind"_s, u"csv"_s},
                                                                {u"fileName"_s, u"local.csv"_s},
                                                                {u"role"_s, u"CREATED"_s},
                                                                {u"downloadUrl"_s, u"file:///etc/passwd"_s}}}}}}}));
        OverlayHost::install(m_root.get());
        startRouter(QStringLiteral("/conversation/c1"));
        ArtifactPanelController &panel = m_scope->artifactPanel();
        panel.setActiveConversation(u"c1"_s);
        DesktopMainPaneTopBar *bar = shell()->topBar();
        QTRY_VERIFY(bar->filesIcon() && bar->filesIcon()->files().size() == 1);
        bar->filesIcon()->showPopup();
        QList<QWidget *> rows;
        QTRY_VERIFY((rows = visibleNamed(u"local.csv"_s)).size() == 1);
        // Taken just before the click, so that a change to the panel's generation caused by the
        // row would show even if no document appeared.
        const int generation = panel.generation();
        // Also a check: Qt Test fails the test if an announced message never arrives. It has to be
        // announced before the click, and its wording shows that the log gives the scheme but
        // leaves out the path.
        QTest::ignoreMessage(QtDebugMsg, "[ArtifactPanel] refused to open file:… (scheme file:): only http and https "
                                         "addresses with a host open in the panel");
        QTest::mouseClick(rows.at(0), Qt::LeftButton);
        // Lets any queued opening run first; otherwise the panel would look closed merely because
        // nothing had happened yet.
        drainEvents();
        QVERIFY(!panel.isShown());
        QCOMPARE(panel.generation(), generation);
    }

    // The shell's own actions per page kind: toggles unless the page hides them, the panel toggle
    // only with an open document, help always.
    void topBarActionsPerPage()
    {
        startRouter(QStringLiteral("/dashboard"));
        DesktopMainPaneTopBar *bar = shell()->topBar();
        drainEvents();
        QVERIFY(bar->middleColumnToggle());
        QVERIFY(!bar->panelToggle());
        QVERIFY(bar->helpAction());
        // The sandbox action depends on the build environment, so it is compared with the setting
        // and the test passes in production and elsewhere.
        QCOMPARE(bool(bar->sandboxAction()), !EnvConfig::isProduction());
        // The help topic comes from the start of the route: /tasks gives office, a deeper path
        // under /ads gives ads, and a page without a topic gets the plain help page.
        QCOMPARE(DesktopMainPaneTopBar::helpLocation(u"/tasks"_s), u"/profile/help?topic=office"_s);
        QCOMPARE(DesktopMainPaneTopBar::helpLocation(u"/ads/meta/1"_s), u"/profile/help?topic=ads"_s);
        QCOMPARE(DesktopMainPaneTopBar::helpLocation(u"/profile"_s), u"/profile/help"_s);

        // The text names what a click would do, not the present state, so it changes from Hide to
        // Show once the column is collapsed. The second click restores the shared state.
        QCOMPARE(bar->middleColumnToggle()->toolTip(), u"Hide conversation list"_s);
        bar->middleColumnToggle()->click();
        QVERIFY(ShellChromeState::middleColumnCollapsed());
        QCOMPARE(bar->middleColumnToggle()->accessibleName(), u"Show conversation list"_s);
        bar->middleColumnToggle()->click();
        QVERIFY(!ShellChromeState::middleColumnCollapsed());

        ArtifactPanelController &panel = m_scope->artifactPanel();
        QCoro::waitFor(panel.openFromBytes(QByteArrayLiteral("a,b\n1,2\n"), QStringLiteral("sheet.csv")));
        QTRY_VERIFY(bar->panelToggle());
        QCOMPARE(bar->panelToggle()->toolTip(), u"Hide document panel"_s);
        bar->panelToggle()->click();
        // The toggle stays in the bar while the panel is hidden, since it depends on the open
        // document and not on visibility; the next click needs it to bring the panel back.
        QVERIFY(!panel.visible());
        QCOMPARE(bar->panelToggle()->toolTip(), u"Show document panel"_s);
        bar->panelToggle()->click();
        QVERIFY(panel.visible());

        auto chrome = std::make_shared<PageChrome>();
        chrome->title = u"Plain"_s;
        chrome->hideToggles = true;
        // The entry is kept because pop needs it to remove this chrome again; left in the shared
        // registry, it would go on hiding the toggles in later tests.
        const PageChromeRegistry::EntryRef entry = PageChromeRegistry::instance().push(chrome);
        QTRY_VERIFY(!bar->middleColumnToggle());
        // The document is still open here, so the toggle is missing only because the page hides
        // it. That is why it is back after the pop without opening anything.
        QVERIFY(!bar->panelToggle());
        QVERIFY(bar->helpAction());
        PageChromeRegistry::instance().pop(entry);
        QTRY_VERIFY(bar->middleColumnToggle());
        QVERIFY(bar->panelToggle());
        panel.close();
        QTRY_VERIFY(!bar->panelToggle());
    }

    // The files icon counts the active conversation's files, reloads on that conversation's bump
    // only, and is made afresh for another conversation.
    void filesIconFollowsItsConversation()
    {
        // Builds a reply with n files named file-0.csv, file-1.csv and so on; n = 0 gives a valid
        // reply with an empty list.
        const auto files = [](int n) {
            QJsonArray list;
            for (int i = 0; i < n; ++i)
                list.append(QJsonObject{{u"artifactId"_s, u"a%1"_s.arg(i)},
                                        {u"kind"_s, u"csv"_s},
                                        {u"fileName"_s, u"file-%1.csv"_s.arg(i)},
                                        {u"role"_s, u"CREATED"_s}});
            return FakeResponse::json(
                QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"artifacts"_s, list}}}});
        };
        m_backend.on(u"GET"_s, u"/conversations/c1/artifacts"_s, files(3));
        m_backend.on(u"GET"_s, u"/conversations/c2/artifacts"_s, files(0));
        OverlayHost::install(m_root.get());
        startRouter(QStringLiteral("/conversation/c1"));
        DesktopMainPaneTopBar *bar = shell()->topBar();
        ArtifactPanelController &panel = m_scope->artifactPanel();
        // A conversation route is not enough: the icon exists only once the panel has an active
        // conversation.
        QVERIFY(!bar->filesIcon());
        panel.setActiveConversation(u"c1"_s);
        QTRY_VERIFY(bar->filesIcon());
        // The QPointer turns null when the icon is destroyed, which lets the test tell a reloaded
        // icon from a replaced one.
        QPointer<ConversationFilesIcon> icon = bar->filesIcon();
        QCOMPARE(icon->conversationId(), u"c1"_s);
        QTRY_COMPARE(icon->files().size(), 3);
        QVERIFY(icon->isVisible());
        QCOMPARE(icon->accessibleName(), u"Files in this conversation, 3"_s);
        // The pointer resting on it arms its own half-second tooltip, which then shows.
        QVERIFY(!icon->isTooltipPending());
        // Sent to the window in window coordinates, so that Qt itself finds the widget under the
        // pointer and gives it the enter event; underMouse depends on that.
        QTest::mouseMove(icon->window()->windowHandle(), icon->mapTo(icon->window(), icon->rect().center()));
        QTRY_VERIFY(icon->underMouse());
        QVERIFY(icon->isTooltipPending());
        QCOMPARE(ConversationFilesIcon::tooltipDelayMs, 500);
        // The default polling time of a QTRY macro is well beyond the 500 ms delay, so no explicit
        // wait is needed.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), u"Files in this conversation"_s);
        // The tooltip belongs to the whole application, so it is taken down before the popup is
        // opened.
        QToolTip::hideText();
        const auto requests = [this](const QString &id) {
            return int(m_backend.requestsTo(u"GET"_s, u"/conversations/"_s + id + u"/artifacts"_s).size());
        };
        // One request so far: neither hovering nor the tooltip loads the list again.
        QCOMPARE(requests(u"c1"_s), 1);

        // The popup lists the three files; a row opens its file in the panel.
        icon->showPopup();
        QList<QWidget *> rows;
        QTRY_VERIFY((rows = visibleNamed(u"file-1.csv"_s)).size() == 1);
        QCOMPARE(visibleNamed(u"file-0.csv"_s).size(), 1);
        QCOMPARE(visibleNamed(u"file-2.csv"_s).size(), 1);

        // A bump for a conversation that is not shown must cause no request. The network settles
        // first, so a late one would still be counted.
        panel.bumpConversationArtifactsRefresh(u"c9"_s);
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(requests(u"c1"_s), 1);
        panel.bumpConversationArtifactsRefresh(u"c1"_s);
        QTRY_COMPARE(requests(u"c1"_s), 2);
        QVERIFY(settleNetwork(m_backend));
        // A reload refreshes the existing icon in place; only a change of conversation replaces
        // it.
        QCOMPARE(bar->filesIcon(), icon.data());

        panel.setActiveConversation(u"c2"_s);
        // The old icon must be destroyed, not just given the new id, and its successor must be in
        // the bar by then.
        QTRY_VERIFY(!icon);
        QVERIFY(bar->filesIcon());
        QCOMPARE(bar->filesIcon()->conversationId(), u"c2"_s);
        QTRY_COMPARE(requests(u"c2"_s), 1);
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(!bar->filesIcon()->isVisible()); // no files, no icon
        // Leaving the conversation pages clears the active conversation, and the icon goes.
        m_router->go(QStringLiteral("/tasks"));
        QTRY_VERIFY(!bar->filesIcon());
    }
};

// Called from the main function in tst_shell_main.cpp, which has to create the QApplication first
// because these tests build widgets. The result is the one from qExec, zero when all tests pass.
int runShellPanelTest(int argc, char *argv[])
{
    TstShellPanel test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shell_panel.moc"
