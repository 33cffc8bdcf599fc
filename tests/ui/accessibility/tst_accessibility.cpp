/*
 * Shows named screens ("shots") in a window and checks what Qt's accessibility layer reports for
 * the widgets in them: name, role, state and first action. Most tests are table driven, with a
 * data function listing the shot and the expected values, and the test itself showing that shot,
 * finding a widget by its accessible name and comparing the rest. Two tests search more widely and
 * gather a list of problems: one covers every tab stop of each shot in the share, the other the
 * whole accessible tree of chosen shots. The screens settle through timers and polls, so several
 * tests repeat their search until it succeeds or times out. The tests share no state, and each
 * window lives only as long as the test row that opened it.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// Qt Test runs the private slots as tests and pairs a test with its data by name: `x_data` feeds
// `x`, wherever the two stand in the class. A renamed test therefore needs its data function
// renamed with it. Q_OBJECT in a .cpp file also needs the generated .moc included after the class,
// as the last line does.
class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, ahead of the first test function, so the fonts are requested before
    // any shot is shown.
    void initTestCase() { AppFonts::ensureLoaded(); }

    // This object's checks other than the walk of every shot belong to the first share; the walk
    // belongs to the others.
    void init()
    {
        // The slot is recognised by its name as text. If the slot is renamed and this literal is
        // not, the walk counts as one of the other checks and is skipped in each share but the one
        // with index 0.
        const bool walk = qstrcmp(QTest::currentTestFunction(), "everyReachableControlIsNamed") == 0;
        // init() runs before each data row, and a skip here keeps the row's test body from
        // running. With share index 1, for example, the rows of dashboardNamesItsControls are
        // reported as skipped while the walk goes on.
        if (currentShard().index != 0 && !walk)
            QSKIP("run by the first share");
        // A test whose data function adds columns but no rows is still called once, without a data
        // tag. Its QFETCH would then find no data and abort, so that case ends here as a skip.
        if (walk && !QTest::currentDataTag())
            QSKIP("no shot in this share");
    }

    // Makes one row for each shot that falls into this share, so a failure names its shot and the
    // shares can run apart.
    void everyReachableControlIsNamed_data()
    {
        // The row carries the shot's position in the registry, not the shot itself. The test looks
        // it up again, so the registry must keep its order between this function and the test.
        QTest::addColumn<int>("index");
        const auto &shots = shots::ShotRegistry::all();
        // The same number decides the share and becomes the row's value, so it has to count over
        // the full registry, not just over the rows added here.
        for (int i = 0; i < shots.size(); ++i)
            if (inShard(i))
                QTest::newRow(qPrintable(shots.at(i).name)) << i;
    }

    // Problems are gathered in a list rather than checked one by one, so a single run reports all
    // the faulty widgets of a shot instead of stopping at the first.
    void everyReachableControlIsNamed()
    {
        QFETCH(int, index);
        const shots::Shot &shot = shots::ShotRegistry::all().at(index);
        const std::unique_ptr<QWidget> window = showShot(shot);

        int controls = 0;
        QStringList problems;
        // The search is recursive but leaves out the window itself. Qt::TabFocus is one bit of the
        // focus policy: Qt::StrongFocus contains it and Qt::ClickFocus does not, hence the bit
        // test instead of a comparison. The cast matches subclasses of QAbstractScrollArea as
        // well, QTextEdit and the item views among them.
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // A focus proxy's owner is no tab stop of its own: the proxy is checked instead.
            if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
                qobject_cast<QAbstractScrollArea *>(w))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            // The checks below all read from the interface, so a widget without a valid one is
            // recorded and left at once.
            if (!iface || !iface->isValid()) {
                problems << describe(w) + QStringLiteral(": no accessible interface");
                continue;
            }
            const QAccessible::Role role = iface->role();
            // Containers are dropped before the control test. In the other order, a container that
            // takes the focus would be reported as having the wrong role.
            if (isContainerRole(role))
                continue;
            // A tab stop that is neither container nor control is a finding in itself: the user
            // can land on it, but its role does not say what it can do. Its name and state are not
            // checked any further.
            if (!isControlRole(role)) {
                problems << describe(w) + QStringLiteral(": reachable by Tab but role %1").arg(int(role));
                continue;
            }
            ++controls;
            // The name is trimmed first, so one made only of spaces counts as no name. Such a
            // control still goes on to the state check and can add a second line to the list.
            if (iface->text(QAccessible::Name).trimmed().isEmpty())
                problems << describe(w) + QStringLiteral(": no accessible name");
            // Both directions count: a disabled widget that reports itself enabled, and an enabled
            // one that reports itself disabled. isEnabled() is also false when a parent is
            // disabled, so the control has to report that case too.
            if (iface->state().disabled != !w->isEnabled())
                problems << describe(w) + QStringLiteral(": disabled state not reported");
        }
        // The failure message holds the whole list, one widget to a line.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        Q_UNUSED(controls);
    }

    // Walking the whole tree of the shell and the chat screen: no name carries an icon-font glyph
    // (a code point of the Private Use Area), and a control that can do more than take the focus
    // does that first, so the first action an assistive tool runs presses it.
    void treeNamesNoGlyphsAndPressesFirst_data()
    {
        QTest::addColumn<QString>("shot");
        // Each string serves both as the row's tag and as the name of the shot to show, so an
        // entry added here needs a shot of exactly that name.
        for (const char *shot : {"shell-frame",
                                 "shell-sidebar",
                                 "shell-sidebar-filter",
                                 "shell-panel",
                                 "shell-drawer",
                                 "shell-settings",
                                 "shell-setup",
                                 "chat-screen-new",
                                 "chat-screen-settled",
                                 "chat-screen-error",
                                 "chat-screen-speech",
                                 "conversation-cards",
                                 "hitl-goal-edit",
                                 "hitl-prerequisite",
                                 "dashboard-catalog-drawer",
                                 "dashboard-reorder-sheet",
                                 "dashboard-carousel",
                                 "dashboard-queue-card",
                                 "dashboard-memory-review",
                                 "dashboard-tracking-health",
                                 "dashboard-settings-sheet",
                                 "dashboard-tile-bodies",
                                 "dashboard-tile-rows",
                                 "dashboard-briefing-last-week",
                                 "dashboard-briefing-last-week-narrow",
                                 "dashboard-add-widget",
                                 "dashboard-catalog-drawer-narrow",
                                 "dashboard-reorder-sheet-narrow",
                                 "dashboard-carousel-narrow",
                                 "dashboard-empty",
                                 "dashboard-error",
                                 "floor-zone-wide",
                                 "farm-shed-known",
                                 "follow-up-plans",
                                 "follow-up-plans-menu",
                                 "follow-up-plan-people",
                                 "mentions-current",
                                 "mentions-report-narrow",
                                 "mentions-body-simple",
                                 "broadcasts-activity",
                                 "broadcast-saga-posts",
                                 "pipeline",
                                 "onboarding-subjects-open",
                                 "onboarding-footprint",
                                 "onboarding-achievement-three",
                                 "onboarding-steps-linkedin",
                                 "onboarding-steps-failed",
                                 "onboarding-steps-menu"})
            QTest::newRow(shot) << QString::fromLatin1(shot);
    }
    // Follows the accessible tree from parent to child instead of asking each widget, so it also
    // reaches nodes that have no widget of their own, such as the cells of an item view. Like the
    // walk over all shots, it collects its findings and fails once at the end.
    void treeNamesNoGlyphsAndPressesFirst()
    {
        QFETCH(QString, shot);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QStringList problems;
        int walked = 0;
        // The walk is a std::function because it calls itself: a lambda held in an `auto` variable
        // cannot name itself in its own body. The root has depth 0 and nodes down to depth 64 are
        // visited, which ends the recursion even if a node turned up again among its own
        // descendants. A null or invalid child ends its branch here, so the loop below passes
        // children on unchecked.
        const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *iface, int depth) {
            if (!iface || !iface->isValid() || depth > 64)
                return;
            ++walked;
            const QString name = iface->text(QAccessible::Name);
            const auto escaped = [&] {
                QString out;
                for (QChar c : name)
                    out += c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF
                               ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                               : QString(c);
                return out;
            };
            // Describes the node for a failure message and runs only when there is something to
            // report. An interface need not have a QObject behind it, so the class falls back to
            // "?" and the owner to "-".
            const auto where = [&] {
                QObject *o = iface->object();
                QObject *owner = o ? o->parent() : nullptr;
                // The name is filled in by the last arg() call, so a % sequence inside it is not
                // taken for a placeholder.
                return QStringLiteral("%1 \"%2\" in %3 (role %4, name %5)")
                    .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?"),
                         o ? o->objectName() : QString(),
                         owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("-"))
                    .arg(int(iface->role()))
                    .arg(escaped());
            };
            // One such character anywhere in the name is enough, so a proper label with a glyph in
            // front of it is reported as well as a glyph standing alone.
            const bool glyph = std::any_of(name.cbegin(), name.cend(),
                                           [](QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF; });
            if (glyph)
                problems << where() + QStringLiteral(": an icon glyph as its name");
            // actionInterface() gives null for a node that offers no actions, and such a node has
            // nothing to check here.
            if (QAccessibleActionInterface *actions = iface->actionInterface()) {
                const QStringList names = actions->actionNames();
                // Taking the focus may be the sole action, but not the first of several:
                // {setFocus} and {press, setFocus} pass, {setFocus, press} is reported. The size
                // test comes first and also keeps first() from being called on an empty list.
                if (names.size() > 1 && names.first() == QAccessibleActionInterface::setFocusAction())
                    problems << where() + QStringLiteral(": first action ") + names.join(u',');
            }
            for (int i = 0; i < iface->childCount(); ++i)
                walk(iface->child(i), depth + 1);
        };
        // Some shots fill their rows from a timer: the walk waits for them to settle.
        QTest::qWait(50);
        // Starting from the window's own interface puts the window's name under the same checks as
        // everything below it.
        walk(QAccessible::queryAccessibleInterface(window.get()), 0);
        // Guards against an empty success: with no tree, or one barely built, the list of problems
        // would be empty too. At least 11 nodes must have been visited.
        QVERIFY(walked > 10);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The sidebar's search toggle is named whether the field is open or closed.
    void sidebarSearchToggleIsNamed_data()
    {
        // The tags "closed" and "open" tell the rows apart in the output; the expected name and
        // action are the same for both and stand in the test.
        QTest::addColumn<QString>("shot");
        QTest::newRow("closed") << QStringLiteral("shell-sidebar");
        QTest::newRow("open") << QStringLiteral("shell-sidebar-filter");
    }
    // Opening the field must not rename the button. That the field is open is told by the checked
    // state, which sidebarSearchAndFilterReportState covers.
    void sidebarSearchToggleIsNamed()
    {
        QFETCH(QString, shot);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // findChild() searches by type through all levels and returns null if the shot holds no
        // sidebar, which the next check turns into a plain failure.
        auto *sidebar = window->findChild<AppSidebar *>();
        QVERIFY(sidebar);
        // The button comes from the sidebar itself, not from a search by name, so a wrong name
        // shows up as a comparison of actual and expected text rather than as "not found".
        QAccessibleInterface *toggle = QAccessible::queryAccessibleInterface(sidebar->searchToggle());
        QVERIFY(toggle);
        QCOMPARE(toggle->text(QAccessible::Name), QStringLiteral("Search"));
        // value(0) gives an empty string when the list of actions is empty, so that case fails the
        // comparison instead of reading past the end.
        QCOMPARE(toggle->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
    }

    // The shell's chrome: the rail reports the current mode as selected, a menu row names its
    // count and reports the current page, and the drawer's entries and the avatar are buttons a
    // keyboard reaches. A row names one tab stop by its accessible name in the shot named.
    void shellChromeReportsSelectionAndCounts_data()
    {
        // `name` is compared with the full accessible name, so a count or an age that belongs to
        // it must be written out exactly as it is read.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selected");
        // Two rows of this one shot expect to be selected, "Command Center" in the rail and
        // "Tasks, 12" in the menu: the current mode and the current page are separate selections
        // and hold at the same time.
        const QString frame = QStringLiteral("shell-frame"); // at "/tasks"
        QTest::newRow("rail: current mode") << frame << QStringLiteral("Command Center") << true;
        QTest::newRow("rail: other mode") << frame << QStringLiteral("Setup") << false;
        QTest::newRow("rail: dashboard") << frame << QStringLiteral("Dashboard") << false;
        // The count is part of the name, after a comma. If the shot's data changes from 12 tasks
        // to 13, this row finds no control and times out.
        QTest::newRow("menu row: current, with count") << frame << QStringLiteral("Tasks, 12") << true;
        QTest::newRow("menu row: with count") << frame << QStringLiteral("Notifications, 3") << false;
        QTest::newRow("menu row: no count") << frame << QStringLiteral("Messaging") << false;
        QTest::newRow("rail: settings page") << QStringLiteral("shell-settings") << QStringLiteral("Settings") << true;
        QTest::newRow("top bar: column toggle") << frame << QStringLiteral("Hide conversation list") << false;
        QTest::newRow("top bar: help") << frame << QStringLiteral("Help") << false;
        QTest::newRow("top bar: panel toggle")
            << QStringLiteral("shell-panel") << QStringLiteral("Hide document panel") << false;
        QTest::newRow("panel: close") << QStringLiteral("shell-panel") << QStringLiteral("Close") << false;
        QTest::newRow("avatar") << frame << QStringLiteral("Amelia Hart") << false;
        QTest::newRow("drawer: route") << QStringLiteral("shell-drawer") << QStringLiteral("Home") << false;
        QTest::newRow("drawer: web link")
            << QStringLiteral("shell-drawer") << QStringLiteral("Privacy Policy") << false;
        QTest::newRow("drawer: logout") << QStringLiteral("shell-drawer") << QStringLiteral("Logout") << false;
        const QString sidebar = QStringLiteral("shell-sidebar"); // at "/conversation/conv-sales"
        // A conversation's name ends in its age ("12m", "now"), so these two rows depend on the
        // shot showing exactly those ages.
        QTest::newRow("sidebar: open conversation") << sidebar << QStringLiteral("Weekly sales summary, 12m") << true;
        QTest::newRow("sidebar: row") << sidebar << QStringLiteral("Plan the spring menu launch, now") << false;
        QTest::newRow("sidebar: new chat") << sidebar << QStringLiteral("New chat") << false;
        QTest::newRow("sidebar: filter") << sidebar << QStringLiteral("Filter by source") << false;
        QTest::newRow("sidebar: refresh") << sidebar << QStringLiteral("Refresh") << false;
        // The filter button's name grows with its use: "Filter by source" in the plain sidebar
        // shot, and the same text with ", 2 selected" here, where two sources are picked.
        QTest::newRow("sidebar: filter with a count")
            << QStringLiteral("shell-sidebar-filter") << QStringLiteral("Filter by source, 2 selected") << false;
        QTest::newRow("sidebar: clear search")
            << QStringLiteral("shell-sidebar-filter") << QStringLiteral("Clear search") << false;
        QTest::newRow("sidebar: clear filters")
            << QStringLiteral("shell-sidebar-filter") << QStringLiteral("Clear All") << false;
        QTest::newRow("sidebar: delete") << QStringLiteral("shell-sidebar-menu") << QStringLiteral("Delete") << false;
        const QString onboarding = QStringLiteral("onboarding-chrome");
        QTest::newRow("onboarding: options") << onboarding << QStringLiteral("Onboarding options") << false;
        QTest::newRow("onboarding: contact") << onboarding << QStringLiteral("Contact us") << false;
        QTest::newRow("setup list: narrow back")
            << QStringLiteral("setup-list-error") << QStringLiteral("Back") << false;
    }

    // The page templates read out what they show: the setup list's error and its app bar title,
    // the onboarding strips.
    void pageTemplatesReadAsText_data()
    {
        // `texts` lists what must be found at the least; a shot may contain other texts, and their
        // order does not matter.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("setup list error")
            << QStringLiteral("setup-list-error")
            << QStringList{QStringLiteral("E-mail templates"), QStringLiteral("Could not load your templates.")};
        QTest::newRow("onboarding strips") << QStringLiteral("onboarding-chrome-narrow")
                                           << QStringList{QStringLiteral("Setup progress"), QStringLiteral("2 of 5"),
                                                          QStringLiteral("Gmail inbox, learning")};
    }
    // Gathers the texts of the whole accessible tree and looks for the expected ones. The tree is
    // read once, without a retry, so the texts have to be there when showShot() returns.
    void pageTemplatesReadAsText()
    {
        QFETCH(QString, shot);
        QFETCH(QStringList, texts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QStringList read;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), read);
        // contains() compares whole entries and respects case: "2 of 5" must be an entry of its
        // own, not a part of a longer one. The message prints everything that was read, which
        // shows how the wording differs.
        for (const QString &text : texts)
            QVERIFY2(read.contains(text), qPrintable(text + QStringLiteral(" not in: ") + read.join(QLatin1Char('|'))));
    }

    // Looks for exactly one tab stop with the given name, then compares its role, selection and
    // disabled state in one string. Both steps are retried, since a row can appear before its
    // state is final.
    void shellChromeReportsSelectionAndCounts()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        QFETCH(bool, selected);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);

        // Some shots fill their rows from a timer: on a loaded machine the rows may come late.
        const auto controls = [&] {
            // Every call searches the window afresh and returns descriptions, not pointers, so
            // nothing is kept from one try to the next while the rows may still be replaced.
            QStringList found;
            for (QWidget *w : window->findChildren<QWidget *>()) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                // The texts inside a row name themselves too; the control is the tab stop.
                if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || !iface ||
                    iface->text(QAccessible::Name) != name)
                    continue;
                // The three values go at the end of the text because the check below compares the
                // ending only. The bool casts make the state bits print as 0 or 1.
                found << describe(w) + QStringLiteral(" role=%1 selected=%2 disabled=%3")
                                           .arg(int(iface->role()))
                                           .arg(bool(iface->state().selected))
                                           .arg(bool(iface->state().disabled));
            }
            return found;
        };
        // Exactly one match is required: none means the control is absent or has not come yet, two
        // mean that a second tab stop carries the same name and the rows could not tell them
        // apart.
        QTRY_COMPARE_WITH_TIMEOUT(controls().size(), 1, 5000);
        // A selected row, for example, expects the ending "role=N selected=1 disabled=0", N being
        // the number of the Button role. "disabled=0" is fixed because each row of this test
        // expects a control that can be used.
        const QString expected =
            QStringLiteral("role=%1 selected=%2 disabled=0").arg(int(QAccessible::Button)).arg(selected);
        // value(0) is an empty string if the control is gone for a moment. That does not match the
        // ending, so the check simply tries again.
        QTRY_VERIFY2_WITH_TIMEOUT(controls().value(0).endsWith(expected), qPrintable(controls().value(0)), 5000);
    }

    // The sidebar's search field is an editable text named for what it searches, its toggle
    // reports the field open; each source of the filter dropdown reports whether it is chosen.
    void sidebarSearchAndFilterReportState()
    {
        // This test has no table: it needs the field, the toggle and the filter's items at the
        // same time, from one and the same window.
        const std::unique_ptr<QWidget> window = showShot(QStringLiteral("shell-sidebar-filter"));
        QVERIFY(window);

        // The shot opens the search and the filter and picks two sources on timers of its own,
        // which a busy machine runs late: wait until both sources read as chosen.
        struct Seen {
            QAccessibleInterface *field = nullptr;
            QAccessibleInterface *toggle = nullptr;
            // Keyed by accessible name, so two items with the same name would count as one and the
            // expected number would not be reached.
            QHash<QString, QAccessibleInterface *> items;
        };
        // Takes a new snapshot on each call, which lets the wait below see widgets made since the
        // last try. A part that was not found stays null.
        const auto look = [&window] {
            Seen seen;
            for (QWidget *w : window->findChildren<QWidget *>()) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                if (!w->isVisible() || !iface)
                    continue;
                const QString name = iface->text(QAccessible::Name);
                if (name == QLatin1String("Search conversations"))
                    seen.field = iface;
                // The header's search toggle is a toggle: on while the field shows.
                if (name == QLatin1String("Search") && w->focusPolicy() & Qt::TabFocus)
                    seen.toggle = iface;
                // Items are recognised by object name because their accessible names differ from
                // one to the next and are themselves part of what is checked.
                if (w->objectName() == QLatin1String("sidebarFilterItem"))
                    seen.items.insert(name, iface);
            }
            return seen;
        };
        // An item not in the snapshot counts as not chosen, so the wait can ask before the
        // dropdown has been filled.
        const auto chosen = [](const Seen &seen, const QString &name) {
            QAccessibleInterface *item = seen.items.value(name);
            return item && item->state().checked;
        };
        // The lambda is called on the spot, so each try evaluates the whole condition on a new
        // snapshot. Field and toggle must be there, all eight sources listed and both picked ones
        // checked before anything is compared.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const Seen seen = look();
                return seen.field && seen.toggle && seen.items.size() == 8 && chosen(seen, QStringLiteral("Twitter")) &&
                       chosen(seen, QStringLiteral("Started by you"));
            }(),
            10000);

        // The snapshot used in the wait was local to its lambda, so another is taken. No events
        // run between this line and the end of the test, so its pointers stay valid for the
        // checks.
        const Seen seen = look();
        QCOMPARE(seen.field->role(), QAccessible::EditableText);
        // An edit field's content is read as its value, apart from its name: the name says what is
        // searched, the value holds the typed text.
        QCOMPARE(seen.field->text(QAccessible::Value), QStringLiteral("menu"));
        QCOMPARE(seen.toggle->role(), QAccessible::CheckBox);
        // Role and state go together: a checkbox role tells a screen reader that there is a state
        // to read, and checked means that the field is open.
        QVERIFY(seen.toggle->state().checked);
        for (QAccessibleInterface *item : seen.items)
            QVERIFY(isControlRole(item->role()));
        QCOMPARE(seen.items.size(), 8);
        // A source that was not picked must read as unchecked. The two picked ones alone would
        // also pass if every item reported itself as chosen.
        QVERIFY(!chosen(seen, QStringLiteral("Reddit")));
    }

    // The input bars' attach, microphone, send and tile-remove buttons: named by what they do,
    // recording reported as selected, a button that can do nothing reported disabled.
    void composerBarsReportNamesAndStates_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("disabled");
        // Saves repeating the conversions for each row. The values must follow the order and the
        // types of the columns above. Names are decoded as UTF-8, so they may hold characters
        // outside Latin-1.
        const auto row = [](const char *tag, const char *shot, const char *name, bool recording, bool disabled) {
            QTest::newRow(tag) << QString::fromLatin1(shot) << QString::fromUtf8(name) << recording << disabled;
        };
        row("desktop: attach menu", "composer-desktop-empty", "Attach a document", false, false);
        row("desktop: microphone", "composer-desktop-empty", "Start dictation", false, false);
        row("desktop: send", "composer-desktop-typing", "Send message", false, false);
        row("desktop: tile remove", "composer-desktop-typing", "Remove terrace.png", false, false);
        // The one row that expects a disabled button: it stays in view under a name that gives the
        // reason, instead of disappearing.
        row("desktop: waiting for uploads", "composer-desktop-uploading", "Waiting for uploads", false, true);
        // While recording, the button is named for what a press does next, "Stop dictating", and
        // reports itself as selected. At rest it is "Start dictation" and not selected.
        row("desktop: recording", "composer-desktop-dictating", "Stop dictating", true, false);
        row("home: attach", "composer-home-empty", "Add attachment", false, false);
        row("home: microphone", "composer-home-empty", "Start dictation", false, false);
        row("home: failed tile remove", "composer-home-failed", "Remove supplier-b.pdf", false, false);
        row("home: send", "composer-home-failed", "Send message", false, false);
        row("home: recording", "composer-home-dictating", "Stop dictating", true, false);
    }

    // Fetches only what the search needs. The two expected states are read straight from their
    // columns by the QTEST lines at the end.
    void composerBarsReportNamesAndStates()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // Declared outside the wait so that the button found by the last try can still be used
        // after it.
        QList<QAccessibleInterface *> named;
        // The dictating shots reach recording through a local channel.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Each try starts from an empty list. Without this, a button found in two tries
                // would be counted twice and the size would not return to 1.
                named.clear();
                for (QWidget *w : window->findChildren<QWidget *>()) {
                    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                    // The role is part of the search, so a label or a tooltip widget with the same
                    // text does not count as a second match.
                    if (w->isVisible() && iface && iface->role() == QAccessible::Button &&
                        iface->text(QAccessible::Name) == name)
                        named << iface;
                }
                return named.size() == 1;
            }(),
            5000);
        // QTEST compares a value with the column of the given name: "recording" is matched against
        // the selected bit. The cast matters, because the value must have the column's type, bool.
        // at(0) is valid since the wait ended with exactly one entry.
        QTEST(bool(named.at(0)->state().selected), "recording");
        QTEST(bool(named.at(0)->state().disabled), "disabled");
    }

    // The floating composer's modes: the mode switch's options as radio buttons with the current
    // one selected, the bound documents' cards, "Open", "Detach" and "+N more" as buttons, and
    // the status row's text.
    void composerModesReportNamesAndStates_data()
    {
        QTest::addColumn<QString>("shot");
        // The role travels through the table as an int and is cast back to QAccessible::Role in
        // the test.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selected");
        // The same kind of helper as for the input bars, with the role added. It takes its texts
        // as `const char *`, so the status row at the end, whose text comes from a function, is
        // added without it.
        const auto row = [](const char *tag, const char *shot, QAccessible::Role role, const char *name,
                            bool selected) {
            QTest::newRow(tag) << QString::fromUtf8(shot) << int(role) << QString::fromUtf8(name) << selected;
        };
        // All three options are checked in one shot, with one selected and two not, so a switch
        // that marks every option or none fails.
        row("switch: You selected", "composer-mode-you", QAccessible::RadioButton, "You", true);
        row("switch: You + AI", "composer-mode-you", QAccessible::RadioButton, "You + AI", false);
        row("switch: AI", "composer-mode-you", QAccessible::RadioButton, "AI", false);
        // The same option as two rows above, now expected to be selected: the pair shows that the
        // selection follows the mode.
        row("switch: You + AI selected", "composer-mode-you-ai", QAccessible::RadioButton, "You + AI", true);
        row("send", "composer-mode-you", QAccessible::Button, "Send message", false);
        row("card", "composer-mode-chat", QAccessible::Button, "Supplier prices.csv", false);
        row("card open", "composer-mode-chat", QAccessible::Button, "Open", false);
        row("card detach", "composer-mode-chat", QAccessible::Button, "Detach", false);
        row("more chip", "composer-mode-chat", QAccessible::Button, "+2 more", false);
        row("sheet close", "composer-bound-sheet", QAccessible::Button, "Close", false);
        row("sheet open", "composer-bound-sheet", QAccessible::Button, "Open", false);
        // The expected text is taken from the status row's own function, so a change of wording
        // there does not break this row. What it checks is that the text reaches the accessible
        // tree as static text.
        QTest::newRow("status text") << QStringLiteral("composer-mode-ai-status") << int(QAccessible::StaticText)
                                     << AiStatusRow::textFor(AiStatusRowState::drafting) << false;
    }
    // Role and name are both given to the search, so a wrong role ends as "not found" with the
    // name in the message. It looks once, without waiting.
    void composerModesReportNamesAndStates()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(bool, selected);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *found = firstShown(window.get(), QAccessible::Role(role), name);
        QVERIFY2(found, qPrintable(name));
        QCOMPARE(bool(found->state().selected), selected);
        // Not a column, because no row of this table expects a disabled control.
        QVERIFY(!found->state().disabled);
    }

    // The dashboard: tiles by their title, their more menu, the drag handles, the size segments
    // and the page's buttons by their tooltips.
    void dashboardNamesItsControls_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        // -1 accepts any role; the test then goes by the name alone. "Drag to reorder" and "Large"
        // use it.
        QTest::addColumn<int>("role");
        const QString grid = QStringLiteral("dashboard-grid");
        const QString chrome = QStringLiteral("dashboard-chrome");
        // The role is what makes this row meaningful: the title label inside the tile has the same
        // text, but the list item is the tile itself.
        QTest::newRow("tile by title") << grid << QStringLiteral("Overdue tasks") << int(QAccessible::ListItem);
        QTest::newRow("more menu") << grid << QStringLiteral("More options") << int(QAccessible::Button);
        QTest::newRow("drag handle") << grid << QStringLiteral("Drag to reorder") << -1;
        QTest::newRow("briefing row") << QStringLiteral("dashboard-briefing")
                                      << QStringLiteral("Calendar decisions · Tasting with the wine rep")
                                      << int(QAccessible::Button);
        QTest::newRow("add a widget") << chrome << QStringLiteral("Add a widget") << int(QAccessible::Button);
        QTest::newRow("edit widgets") << chrome << QStringLiteral("Edit widgets") << int(QAccessible::Button);
        QTest::newRow("view mode") << chrome << QStringLiteral("Switch to Grid view") << int(QAccessible::Button);
        QTest::newRow("refresh") << chrome << QStringLiteral("Refresh dashboard") << int(QAccessible::Button);
        QTest::newRow("overflow") << chrome << QStringLiteral("More dashboard options") << int(QAccessible::Button);
        QTest::newRow("size segment") << chrome << QStringLiteral("Large") << -1;
        QTest::newRow("settings button") << grid << QStringLiteral("Tune this widget") << int(QAccessible::Button);
        QTest::newRow("chart by caption") << grid << QStringLiteral("Covers per service") << int(QAccessible::Chart);
        // The name must be the full title even though the label shows a shortened one: a name
        // taken from the visible text would end in an ellipsis and not match.
        QTest::newRow("row title, cut to one line")
            << grid << QStringLiteral("Confirm the Friday supplier order") << int(QAccessible::StaticText);
        QTest::newRow("accordion section") << QStringLiteral("dashboard-tile-accordion")
                                           << QStringLiteral("What I would do next") << int(QAccessible::Button);
        const QString drawer = QStringLiteral("dashboard-catalog-drawer");
        // Both switches are found by the widget's title and their role. Whether they are on or off
        // is not compared in this test.
        QTest::newRow("drawer: add switch") << drawer << QStringLiteral("Invoices") << int(QAccessible::CheckBox);
        QTest::newRow("drawer: on switch") << drawer << QStringLiteral("Engagement") << int(QAccessible::CheckBox);
        // In the drawer and the reorder sheet a handle's name includes what it moves, here
        // "Engagement", so a list of handles can be told apart by ear.
        QTest::newRow("drawer: handle") << drawer << QStringLiteral("Drag to reorder Engagement")
                                        << int(QAccessible::Button);
        QTest::newRow("drawer: close") << drawer << QStringLiteral("Close") << int(QAccessible::Button);
        const QString reorder = QStringLiteral("dashboard-reorder-sheet");
        QTest::newRow("reorder: handle") << reorder << QStringLiteral("Drag to reorder Overdue tasks")
                                         << int(QAccessible::Button);
        QTest::newRow("reorder: save") << reorder << QStringLiteral("Save") << int(QAccessible::Button);
        QTest::newRow("reorder: cancel") << reorder << QStringLiteral("Cancel") << int(QAccessible::Button);
        const QString carousel = QStringLiteral("dashboard-carousel");
        QTest::newRow("carousel: previous")
            << carousel << QStringLiteral("Previous insight") << int(QAccessible::Button);
        QTest::newRow("carousel: next") << carousel << QStringLiteral("Next insight") << int(QAccessible::Button);
        const QString queue = QStringLiteral("dashboard-queue-card");
        QTest::newRow("queue row") << queue << QStringLiteral("Facebook comment") << int(QAccessible::Button);
        QTest::newRow("queue send") << queue << QStringLiteral("Reply") << int(QAccessible::Button);
        // The number in brackets belongs to the name, and the control must be a link rather than a
        // button, unlike "Reply" just above.
        QTest::newRow("bulk link") << queue << QStringLiteral("Approve all (1)") << int(QAccessible::Link);
        const QString playbar = QStringLiteral("dashboard-tile-playbar");
        // The play control is named for what it does or is doing, so the same shot must show three
        // of them: one at rest, one playing and one loading.
        QTest::newRow("playbar: play") << playbar << QStringLiteral("Play") << int(QAccessible::Button);
        QTest::newRow("playbar: pause") << playbar << QStringLiteral("Pause") << int(QAccessible::Button);
        QTest::newRow("playbar: loading") << playbar << QStringLiteral("Loading audio") << int(QAccessible::Button);
        QTest::newRow("playing row's slider")
            << playbar << QStringLiteral("Playback position") << int(QAccessible::Slider);
        const QString media = QStringLiteral("dashboard-tile-queue");
        QTest::newRow("tile queue: row") << media << QStringLiteral("New customer") << int(QAccessible::Button);
        QTest::newRow("tile queue: send") << media << QStringLiteral("Send") << int(QAccessible::Button);
        QTest::newRow("tile queue: edit") << media << QStringLiteral("Edit") << int(QAccessible::Button);
        QTest::newRow("tile queue: bulk") << media << QStringLiteral("Approve all (2)") << int(QAccessible::Link);
        const QString memory = QStringLiteral("dashboard-memory-review");
        QTest::newRow("memory: discard") << memory << QStringLiteral("Discard") << int(QAccessible::Button);
        QTest::newRow("memory: edit") << memory << QStringLiteral("Edit") << int(QAccessible::Button);
        QTest::newRow("memory: save") << memory << QStringLiteral("Save") << int(QAccessible::Button);
        const QString tracker = QStringLiteral("dashboard-tracking-health");
        // The name holds an em dash, not a hyphen. The comparison is exact, so the two are not
        // interchangeable.
        QTest::newRow("tracker: report") << tracker << QStringLiteral("Looks broken — fix it")
                                         << int(QAccessible::Button);
        QTest::newRow("tracker: pause") << tracker << QStringLiteral("Pause this tracker") << int(QAccessible::Button);
        QTest::newRow("tracker: dismiss") << tracker << QStringLiteral("Dismiss for now") << int(QAccessible::Button);
        const QString settings = QStringLiteral("dashboard-settings-sheet");
        QTest::newRow("settings: clear subject")
            << settings << QStringLiteral("Stop watching this") << int(QAccessible::Button);
        QTest::newRow("settings: focus") << settings << QStringLiteral("What I'm watching for")
                                         << int(QAccessible::EditableText);
        QTest::newRow("settings: save") << settings << QStringLiteral("Save") << int(QAccessible::Button);
        QTest::newRow("settings: cancel") << settings << QStringLiteral("Cancel") << int(QAccessible::Button);
    }
    // Counts the visible widgets that match name and role, and asks for at least one. It looks
    // once, as soon as the shot is shown.
    void dashboardNamesItsControls()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        QFETCH(int, role);
        std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        int matches = 0;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            // The tile's title label carries the same text; the control is the one with the role.
            if (!w->isVisible() || !iface || iface->text(QAccessible::Name) != name ||
                (role >= 0 && int(iface->role()) != role))
                continue;
            ++matches;
        }
        // More than one match is accepted, because names such as "More options" can recur on every
        // tile of the grid.
        QVERIFY2(matches > 0, qPrintable(name));
    }

    // The tile's parts report their state: an opened row's chevron is expanded, a closed one
    // collapsed; the tile's size is the checked segment.
    void dashboardTilePartsReportTheirState_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        // A word that the test translates into state bits. "shown" has no branch of its own: such
        // a row only asks that the control is found and not reported as invisible.
        QTest::addColumn<QString>("state");
        const QString rows = QStringLiteral("dashboard-tile-rows");
        // A chevron is named for what a press does, so the open row is the one that says "Hide
        // details".
        QTest::newRow("open row chevron") << rows << QStringLiteral("Hide details") << QStringLiteral("expanded");
        QTest::newRow("size segment of the tile") << rows << QStringLiteral("Medium") << QStringLiteral("checked");
        QTest::newRow("another size") << rows << QStringLiteral("Small") << QStringLiteral("unchecked");
        const QString bodies = QStringLiteral("dashboard-tile-bodies");
        QTest::newRow("tile by title") << bodies << QStringLiteral("Engagement") << QStringLiteral("shown");
        QTest::newRow("settings") << bodies << QStringLiteral("Tune this widget") << QStringLiteral("shown");
        QTest::newRow("more") << bodies << QStringLiteral("More options") << QStringLiteral("shown");
        QTest::newRow("footer") << bodies << QStringLiteral("and 5 more") << QStringLiteral("shown");
    }
    // Takes the first visible widget with the given name, whatever its role, and checks the state
    // of that one alone.
    void dashboardTilePartsReportTheirState()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        QFETCH(QString, state);
        std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *found = nullptr;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (w->isVisible() && iface && iface->text(QAccessible::Name) == name) {
                found = iface;
                break;
            }
        }
        QVERIFY2(found, qPrintable(name));
        const QAccessible::State s = found->state();
        // The ability is checked along with the state. A plain button has its checked bit at 0
        // too, so "unchecked" would pass for it if `checkable` were not asked for. Likewise an
        // expanded part must be expandable and must not claim to be collapsed at the same time.
        if (state == QStringLiteral("expanded"))
            QVERIFY(s.expandable && s.expanded && !s.collapsed);
        else if (state == QStringLiteral("checked"))
            QVERIFY(s.checkable && s.checked);
        else if (state == QStringLiteral("unchecked"))
            QVERIFY(s.checkable && !s.checked);
        // Applies to each row, whichever state it names. The widget is visible on screen, so its
        // interface must not say otherwise.
        QVERIFY(!s.invisible);
    }

    // The briefing's rows, window tabs and goals and the carousel's chevrons: named, with their
    // role and state. A row is found by its object name, or else by its accessible name; an
    // empty `name` asks only for some name.
    void briefingAndCarouselReportTheirState_data()
    {
        QTest::addColumn<QString>("shot");
        // When this is set, the widget is searched by object name and `name` becomes a check on
        // what was found. When it is empty, `name` is the search key.
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role"); // -1: any
        QTest::addColumn<QString>("state");
        // The same rows run for the wide and the narrow layout, so both must report the same
        // names, roles and states.
        for (const QString &shot : {u"dashboard-briefing-last-week"_s, u"dashboard-briefing-last-week-narrow"_s}) {
            // Starts a row and fills in its first column; the caller adds the other four. The
            // reference in the return type is required, as QTestData cannot be copied. The shot's
            // name goes in front of the tag to keep the tags of the two layouts apart.
            const auto row = [&shot](const char *tag) -> QTestData & {
                return QTest::newRow(qPrintable(shot + u": "_s + QString::fromLatin1(tag))) << shot;
            };
            row("open rail row") << u"briefingRow:tasks_overdue"_s << QString() << int(QAccessible::Button)
                                 << u"expanded"_s;
            row("closed rail row") << u"briefingRow:analytics_engagement"_s << QString() << int(QAccessible::Button)
                                   << u"collapsed"_s;
            row("chosen tab") << QString() << u"Last week"_s << -1 << u"checked"_s;
            row("other tab") << QString() << u"Today"_s << -1 << u"unchecked"_s;
            // A goal's name is put together from its title and its status, and in the next row
            // also from how long it is overdue. The third goal has no status, and its row asks
            // only for a name that is not blank.
            row("goal with status") << u"goalRow:g4"_s << u"Five-star average on reviews, Achieved"_s
                                    << int(QAccessible::Button) << u"enabled"_s;
            row("goal with days") << u"goalRow:g5"_s << u"Catering van, Abandoned, overdue 20d"_s
                                  << int(QAccessible::Button) << u"enabled"_s;
            row("goal without status") << u"goalRow:g3"_s << QString() << int(QAccessible::Button) << u"enabled"_s;
        }
        const QString carousel = u"dashboard-carousel-narrow"_s;
        // On the first card there is nothing before it, so "previous" must still be found under
        // its name but report itself disabled, while "next" can be used.
        QTest::newRow("carousel: previous on the first card")
            << carousel << QString() << u"Previous insight"_s << int(QAccessible::Button) << u"disabled"_s;
        QTest::newRow("carousel: next on the first card")
            << carousel << QString() << u"Next insight"_s << int(QAccessible::Button) << u"enabled"_s;
    }
    void briefingAndCarouselReportTheirState()
    {
        QFETCH(QString, shot);
        QFETCH(QString, object);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, state);
        std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *found = nullptr;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (!w->isVisible() || !iface || (role >= 0 && int(iface->role()) != role))
                continue;
            // The conditional picks the key: an empty `object` compares names, otherwise object
            // names are compared. For goalRow:g4 the row is found by its object name, so a wrong
            // text fails later as a comparison and not as "not found".
            if (object.isEmpty() ? iface->text(QAccessible::Name) == name : w->objectName() == object) {
                found = iface;
                break;
            }
        }
        QVERIFY2(found, qPrintable(object.isEmpty() ? name : object));
        const QString actual = found->text(QAccessible::Name);
        // Holds for rows that give no name as well: whatever was found must have one that is not
        // just spaces.
        QVERIFY2(!actual.trimmed().isEmpty(), qPrintable(object));
        if (!name.isEmpty())
            QCOMPARE(actual, name);
        const QAccessible::State s = found->state();
        // What can be used presses first; a closed way offers nothing.
        if (!s.disabled) {
            QAccessibleActionInterface *actions = found->actionInterface();
            // `&&` stops at a null interface, and a failed QVERIFY leaves the test, so first()
            // below is reached only with a filled list.
            QVERIFY(actions && !actions->actionNames().isEmpty());
            // A checkable one toggles, which is its press.
            const QString first = actions->actionNames().first();
            // For a rail row, which is not checkable, only "press" will do. A window tab is
            // checkable and may offer "toggle" first instead. A first action of "setFocus" fails
            // in both cases.
            QVERIFY2(first == QAccessibleActionInterface::pressAction() ||
                         (s.checkable && first == QAccessibleActionInterface::toggleAction()),
                     qPrintable(first));
        }
        // Opposite bits are checked together, so a row claiming to be both expanded and collapsed
        // fails. A word other than the five named here falls to the last branch, which asks only
        // that the control is not disabled; "enabled" is handled that way.
        if (state == u"expanded"_s)
            QVERIFY(s.expandable && s.expanded && !s.collapsed);
        else if (state == u"collapsed"_s)
            QVERIFY(s.expandable && s.collapsed && !s.expanded);
        else if (state == u"checked"_s)
            QVERIFY(s.checkable && s.checked);
        else if (state == u"unchecked"_s)
            QVERIFY(s.checkable && !s.checked);
        else if (state == u"disabled"_s)
            QVERIFY(s.disabled);
        else
            QVERIFY(!s.disabled);
    }

    // The floor pages: the camera's controls by name, the stat tiles by label and value.
    void floorPagesNameTheirControls_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const QString zone = QStringLiteral("floor-zone-wide");
        const QString shed = QStringLiteral("farm-shed-known");
        const int button = int(QAccessible::Button);
        QTest::newRow("reload feed") << zone << QStringLiteral("Reload feed") << button;
        QTest::newRow("expand") << zone << QStringLiteral("Expand") << button;
        QTest::newRow("zone open in browser") << zone << QStringLiteral("Open in browser") << button;
        QTest::newRow("zone copy embed URL") << zone << QStringLiteral("Copy embed URL") << button;
        // A stat tile reads as one name, label and value joined by a colon, so a wrong number
        // fails the row as surely as a wrong label. Its role is left open with -1.
        QTest::newRow("headcount tile") << zone << QStringLiteral("People on floor: 14") << -1;
        QTest::newRow("alerts tile") << zone << QStringLiteral("Active alerts: 1") << -1;
        QTest::newRow("zone count") << zone << QStringLiteral("Seating Zone: 9") << -1;
        // Once the picture is expanded, the button offers the way back and is named for it, which
        // takes a shot of its own.
        QTest::newRow("collapse") << QStringLiteral("floor-zone-expanded") << QStringLiteral("Collapse") << button;
        QTest::newRow("shed open in browser") << shed << QStringLiteral("Open in browser") << button;
        QTest::newRow("shed copy embed URL") << shed << QStringLiteral("Copy embed URL") << button;
        QTest::newRow("people tile") << shed << QStringLiteral("People in shed: 0") << -1;
        QTest::newRow("mortality tile") << shed << QStringLiteral("Mortality / 24h: 6") << -1;
        // A value that is not known reads as a dash, not as 0. The known shed shows the
        // difference: "People in shed: 0" is a real count.
        QTest::newRow("unknown shed mortality")
            << QStringLiteral("farm-shed-unknown") << QStringLiteral("Mortality / 24h: —") << -1;
    }
    // Tries again until a visible widget has the name and, unless `role` is negative, the role.
    // The number is part of a tile's name, so a tile cannot be found by its full name before its
    // value has arrived.
    void floorPagesNameTheirControls()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        QFETCH(int, role);
        std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // Searches the whole window on each call, since a name that did not match a moment ago may
        // match after the next update.
        const auto named = [&] {
            for (QWidget *w : window->findChildren<QWidget *>()) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                if (w->isVisible() && iface && iface->text(QAccessible::Name) == name &&
                    (role < 0 || int(iface->role()) == role))
                    return true;
            }
            return false;
        };
        // The zone pages' numbers arrive with their first poll.
        QTRY_VERIFY2(named(), qPrintable(name));
    }

    // The follow-up plans: a plan row by its name, status and touches, a person by their step and
    // next message, and each menu entry with whom it acts on.
    void followUpPlansNameTheirRows_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const int button = int(QAccessible::Button);
        const int item = int(QAccessible::MenuItem);
        // The name joins title, status and the touches line, and the comparison is exact, down to
        // the middle dot between "3 touches" and "20 people".
        QTest::newRow("plan row") << u"follow-up-plans"_s << u"Spring prospects, Active, 3 touches · 20 people"_s
                                  << button;
        QTest::newRow("paused plan row") << u"follow-up-plans"_s << u"Venue quotes, Paused, 2 touches · 3 people"_s
                                         << button;
        QTest::newRow("plan manage") << u"follow-up-plans"_s << u"Manage Spring prospects"_s << button;
        // Each menu entry repeats the plan's name, so it says what it acts on without the row
        // behind it. The menus are open only in shots of their own.
        QTest::newRow("plan pause") << u"follow-up-plans-menu"_s << u"Pause Spring prospects"_s << item;
        QTest::newRow("plan archive") << u"follow-up-plans-menu"_s << u"Archive Spring prospects"_s << item;
        QTest::newRow("retry") << u"follow-up-plans-error"_s << u"Try again"_s << button;
        // One name covers the person, the status, the step and the next message. The role is left
        // open for this row, unlike the plan rows above, which must be buttons.
        QTest::newRow("person row") << u"follow-up-plan-steps"_s
                                    << u"Anita Roy, In progress, Step 1 of 3 · Interested, Next message Tomorrow"_s
                                    << -1;
        QTest::newRow("person manage") << u"follow-up-plan-steps"_s << u"Manage Anita Roy"_s << button;
        QTest::newRow("person pause") << u"follow-up-plan-menu"_s << u"Pause Anita Roy"_s << item;
        QTest::newRow("person stop") << u"follow-up-plan-menu"_s << u"Stop Anita Roy"_s << item;
    }
    // Works like the floor test and retries until the row is there. Menu entries are searched
    // among the widgets as well, so each must be a widget reporting the MenuItem role; the entries
    // of a plain QMenu are actions, not widgets, and would not be found.
    void followUpPlansNameTheirRows()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        QFETCH(int, role);
        std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        const auto named = [&] {
            for (QWidget *w : window->findChildren<QWidget *>()) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                if (w->isVisible() && iface && iface->text(QAccessible::Name) == name &&
                    (role < 0 || int(iface->role()) == role))
                    return true;
            }
            return false;
        };
        // The retry ends after Qt Test's default timeout, and the message then gives the name that
        // was looked for.
        QTRY_VERIFY2(named(), qPrintable(name));
    }
};

// Lets a caller run this test object with its own arguments. No QApplication is made here, and the
// widgets need one, so it has to exist before the call. The result is 0 if no test failed, which a
// caller running several test objects can add up.
int runAccessibilityTest(int argc, char *argv[])
{
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_accessibility.moc"
