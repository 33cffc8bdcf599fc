// The mode of a path, and what the frame, the rail and the menu columns make of it: which
// column shows, which rail icon and which menu items are highlighted, what permissions leave.
#include "shell_chrome_fixture.h"

#include "app/service_locator.h"
#include "kit/elegant_toast.h"
#include "kit/toast_queue.h"
#include "models/session_context.h"
#include "platform/overlay_host.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/menu_counts_bus.h"
#include "services/logging/file_logger.h"
#include "shell/app_sidebar.h"
#include "shell/desktop_shell_v2.h"
#include "shell/left_rail.h"
#include "shell/menu_list_column.h"
#include "shell/rail_buttons.h"
#include "shell/scope_menu_column.h"
#include "state/shell_chrome_state.h"
#include "state/shell_mode.h"
#include "test_env.h"
#include "test_records.h"
#include "test_widgets.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Drives a real shell window through navigation, clicks and state changes, then compares what its
// middle column, rail and menus report. Small helpers turn modes, columns, tiles and sections into
// plain strings, so an expected state can be written as text in a table. The state behind the
// shell (session, menu counts, toasts, collapsed column) is shared by the whole process, so it is
// reset before each test and set up before the window that depends on it. These locations are the
// base set handed to each window; a test that goes elsewhere adds its own.
const QStringList kPaths = {
    u"/dashboard"_s,
    u"/dashboard/briefing"_s,
    u"/settings/accounts"_s,
    u"/settings/theme"_s,
    u"/settingsx"_s,
    u"/digest/latest"_s,
    u"/reviews"_s,
    u"/ads/:id"_s,
    u"/analytics/campaigns"_s,
    u"/input-streams"_s,
    u"/profile/help"_s,
    u"/profile/help/prompts"_s,
    u"/scope"_s,
    u"/unified-home"_s,
    u"/nowhere"_s,
    u"/tasks"_s,
    u"/settings/privacy"_s,
    u"/profile/research-context"_s,
    u"/settings/diagnostics/upload-logs"_s,
};

// A path outside the modes gives "none", a word rather than an empty string, so a table row has to
// state it on purpose.
QString modeName(std::optional<ShellMode> mode)
{
    if (!mode)
        return u"none"_s;
    switch (*mode) {
    case ShellMode::dashboard: return u"dashboard"_s;
    case ShellMode::conversation: return u"conversation"_s;
    case ShellMode::setup: return u"setup"_s;
    case ShellMode::commandCenter: return u"commandCenter"_s;
    case ShellMode::settings: return u"settings"_s;
    case ShellMode::scope: return u"scope"_s;
    }
    // Reached only by a value outside the enumerators above. The empty string equals no mode name
    // used in the tables, so such a value fails the comparison.
    return {};
}

// Names a column by its type, and by its content where the type is shared. The setup cast has to
// precede the MenuListColumn one: highlighted() reads the setup column through that same base, so
// tested later it would be named by its first row instead.
QString columnKind(QWidget *column)
{
    if (!column)
        return u"none"_s;
    if (qobject_cast<SetupMenuColumn *>(column))
        return u"setup"_s;
    if (qobject_cast<ScopeMenuColumn *>(column))
        return u"scope"_s;
    if (qobject_cast<AppSidebar *>(column))
        return u"conversation"_s;
    if (auto *menu = qobject_cast<MenuListColumn *>(column)) {
        const QStringList rows = menu->rowsForTesting();
        // Command center and settings share one class, so the first row decides. value(0) gives an
        // empty string for a column without rows, which then counts as "settings" instead of
        // reading out of range.
        return rows.value(0) == u"section:INBOX"_s ? u"commandCenter"_s : u"settings"_s;
    }
    return u"other"_s;
}

// Labels of the selected tiles, in tile order. The list is empty for no column and for a column
// that is not a MenuListColumn, so an empty result alone doesn't tell which column shows; check
// columnKind() beside it.
QStringList highlighted(QWidget *column)
{
    QStringList out;
    if (auto *menu = qobject_cast<MenuListColumn *>(column)) {
        for (MenuItemTile *tile : menu->tiles()) {
            if (tile->isSelected())
                out << tile->item().label;
        }
    }
    return out;
}

// Returns a list rather than the first match, so two icons lit at the same time fail a comparison
// that expects one.
QStringList highlightedRailModes(LeftRail *rail)
{
    QStringList out;
    for (RailIcon *icon : rail->modeIcons()) {
        if (icon->isHighlighted())
            out << modeName(icon->mode());
    }
    return out;
}

// Flattens sections in order, for example "section:INBOX", "Notifications". The prefix keeps a
// heading distinct from an item with the same text, so one comparison covers headings, items and
// their order.
QStringList labels(const QList<MenuSection> &sections)
{
    QStringList out;
    for (const MenuSection &section : sections) {
        out << u"section:"_s + section.title;
        for (const MenuItem &item : section.items)
            out << item.label;
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, apart from init() and the slots ending in _data, which
// supply the rows for the slot of the same name.
class ModesAndMenusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. The "nobody"
    // row of the upload logs test relies on that, since the rows before it sign somebody in.
    void init() { resetShellState(); }

    void modeForPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        QTest::newRow("dashboard") << "/dashboard"
                                   << "dashboard";
        QTest::newRow("below dashboard") << "/dashboard/briefing"
                                         << "dashboard";
        // A prefix counts only up to a segment boundary: "/dashboard/briefing" continues with a
        // slash and matches, "/dashboards" continues with a letter and doesn't.
        QTest::newRow("letters after dashboard") << "/dashboards"
                                                 << "none";
        QTest::newRow("conversation") << "/conversation/abc"
                                      << "conversation";
        QTest::newRow("chat is not chat-home's prefix") << "/chat-home"
                                                        << "conversation";
        // This path also lies below "/settings", so the more specific "/settings/accounts" has to
        // win; otherwise the result would be "settings".
        QTest::newRow("accounts before settings") << "/settings/accounts/x"
                                                  << "setup";
        QTest::newRow("settings") << "/settings/theme"
                                  << "settings";
        QTest::newRow("settings with letters") << "/settingsx"
                                               << "none";
        QTest::newRow("digest below") << "/digest/latest"
                                      << "commandCenter";
        QTest::newRow("reviews") << "/reviews"
                                 << "commandCenter";
        QTest::newRow("ads below") << "/ads/a-1"
                                   << "commandCenter";
        QTest::newRow("delete account") << "/delete-account"
                                        << "settings";
        QTest::newRow("scope") << "/scope"
                               << "scope";
        // Neither the root nor an empty path falls back to a default mode.
        QTest::newRow("root") << "/"
                              << "none";
        QTest::newRow("empty") << ""
                               << "none";
    }
    void modeForPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        QCOMPARE(modeName(ShellModes::modeForPath(path)), mode);
    }

    // Every location of the table through one frame: its column, the rail's highlight and the
    // highlighted menu items follow each navigation.
    void frameFollowsLocations_data()
    {
        QTest::addColumn<QStringList>("steps"); // location|column|rail mode|highlighted items (comma list)
        // All steps form one data row because the order matters: each step starts from the state
        // the previous one left. "/settingsx" after "/settings/theme" shows that column and
        // highlights are cleared, and "/input-streams" after the youtube query shows that the item
        // loses its highlight with the query.
        QTest::newRow("table") << QStringList{
            u"/dashboard|none|dashboard|"_s,
            u"/dashboard/briefing|none|dashboard|"_s,
            u"/settings/accounts|setup|setup|Connected Accounts"_s,
            u"/settings/theme|settings|settings|Theme"_s,
            u"/settingsx|none||"_s,
            u"/digest/latest|commandCenter|commandCenter|Latest Digest"_s,
            u"/reviews|commandCenter|commandCenter|Reviews"_s,
            u"/ads/a-1|commandCenter|commandCenter|Ads"_s,
            u"/analytics/campaigns|commandCenter|commandCenter|Your SM Analytics,Campaigns"_s,
            u"/input-streams?provider=youtube|setup|setup|YouTube"_s,
            u"/input-streams|setup|setup|"_s,
            u"/profile/help/prompts|setup|setup|Prompts"_s,
            u"/profile/help|setup|setup|"_s,
            u"/settings/diagnostics/upload-logs|settings|settings|Upload Logs"_s,
            u"/unified-home|conversation|conversation|"_s,
            u"/nowhere|none||"_s,
        };
    }
    void frameFollowsLocations()
    {
        QFETCH(QStringList, steps);
        // The admin role is needed for the upload-logs step, as its menu item is offered to few
        // roles.
        signInAs(u"Ann Lee"_s, u"ann@example.com"_s, u"admin"_s);
        MenuCounts counts;
        counts.inputStreamsByProvider = {{u"youtube"_s, 2}, {u"news"_s, 1}};
        MenuCountsBus::instance().setCountsForTesting(counts);
        ShellWindow w(kPaths, u"/dashboard"_s);
        // A QPointer turns null when the frame is destroyed. A rebuilt frame therefore fails the
        // comparison below even if it lands at the old address.
        QPointer<DesktopShellV2> frame = w.shell();
        QVERIFY(frame);
        for (const QString &step : steps) {
            // Empty parts are kept here, so "/nowhere|none||" still gives four fields and f[3]
            // exists.
            const QStringList f = step.split(QLatin1Char('|'));
            w.go(f[0]);
            QCOMPARE(w.shell(), frame.data()); // followed, not rebuilt
            // The location is the failure message because all steps share one row name.
            QVERIFY2(columnKind(frame->middleColumn()) == f[1], qPrintable(f[0]));
            // Skipping empty parts turns an empty field into an empty list; otherwise it would be
            // a list holding one empty string and never match. "Your SM Analytics,Campaigns"
            // becomes two labels, so a label containing a comma can't be written in this table.
            QVERIFY2(highlightedRailModes(frame->rail()) == f[2].split(u',', Qt::SkipEmptyParts), qPrintable(f[0]));
            QVERIFY2(highlighted(frame->middleColumn()) == f[3].split(u',', Qt::SkipEmptyParts), qPrintable(f[0]));
        }
    }

    void collapsedColumnStaysCollapsedAcrossModes()
    {
        ShellWindow w(kPaths, u"/tasks"_s);
        DesktopShellV2 *frame = w.shell();
        QVERIFY(frame->middleColumn());
        ShellChromeState::toggleMiddleColumn();
        QVERIFY(!frame->middleColumn());
        w.go(u"/settings/theme"_s);
        // The new mode has a column of its own, yet changing mode must not open it while the user
        // has it collapsed.
        QVERIFY(!frame->middleColumn());
        ShellChromeState::toggleMiddleColumn();
        // Expanding builds the column for the present location, not the one that was collapsed at
        // "/tasks".
        QCOMPARE(columnKind(frame->middleColumn()), u"settings"_s);
    }

    // In a team, items the member may not see go, and so does a section left empty; in the own
    // workspace every item shows.
    void permissionsFilterItemsAndSections()
    {
        // The unfiltered sections are the reference: a null team and a team model without a
        // current team must both return them whole.
        const QList<MenuSection> all = commandCenterMenuSections();
        QCOMPARE(labels(MenuListColumn::filterByPermission(nullptr, all)), labels(all));

        TeamContextViewModel team;
        QCOMPARE(labels(MenuListColumn::filterByPermission(&team, all)), labels(all)); // no team current
        // Nobody is signed in by this test itself, so the state left by init() has to hold at
        // least one membership; first() has no valid result on an empty list.
        const SessionTeamMembership member =
            ServiceLocator::instance().authService().sessionContext()->teamMemberships->first();
        // Waits for the switch to finish, since filtering earlier could still see no current team
        // and keep everything.
        QCoro::waitFor(team.setCurrentTeam(member.leaderId, member)); // holds task_view only
        const QStringList kept = labels(MenuListColumn::filterByPermission(&team, all));
        // The full list is compared, so a heading left without items fails as much as a wrong
        // item. The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(kept, (QStringList{u"section:INBOX"_s,
                                    u"Notifications"_s,
                                    u"Broadcast Requests"_s,
                                    u"section:OFFICE"_s,
                                    u"Tasks"_s,
                                    u"section:REPORTS ON"_s,
                                    u"Subjects I'm Tracking"_s,
                                    u"Goals we are pursuing"_s,
                                    u"Your digital Mentions"_s,
                                    u"Your Social Media"_s,
                                    u"section:UPDATES"_s,
                                    u"SM Activity"_s,
                                    u"Messaging"_s,
                                    u"Reviews"_s,
                                    u"section:ANALYTICS"_s,
                                    u"My Broadcasts"_s,
                                    u"section:PEOPLE"_s,
                                    u"Pipeline"_s,
                                    u"Supporters"_s,
                                    u"My Card"_s}));
    }

    void uploadLogsOnlyForAdminAndDebug_data()
    {
        QTest::addColumn<QString>("role"); // null: nobody signed in
        QTest::addColumn<bool>("offered");
        QTest::newRow("ADMIN") << "ADMIN" << true;
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("Debug") << "Debug" << true;
        QTest::newRow("USER") << "USER" << false;
        // The whole role has to match, ignoring case: "ADMINISTRATOR" merely begins with an
        // accepted role and is refused.
        QTest::newRow("ADMINISTRATOR") << "ADMINISTRATOR" << false;
        // A null string, not an empty one: isNull() below skips the sign-in, while "" would sign
        // in a user with an empty role.
        QTest::newRow("nobody") << QString() << false;
    }
    void uploadLogsOnlyForAdminAndDebug()
    {
        QFETCH(QString, role);
        QFETCH(bool, offered);
        if (!role.isNull())
            signInAs(u"Ann"_s, u"ann@example.com"_s, role);
        const QStringList items = labels(settingsMenuSections());
        QCOMPARE(items.contains(u"Upload Logs"_s), offered);
        // Present for every row, which shows that a missing "Upload Logs" comes from the role and
        // not from an empty menu.
        QVERIFY(items.contains(u"Copy IDs"_s));
    }

    // "Upload Logs" sends the log file instead of navigating; the answer is told in a toast.
    void uploadLogsItemUploadsInsteadOfNavigating()
    {
        signInAs(u"Ann"_s, u"ann@example.com"_s, u"ADMIN"_s);
        // Waits until a line is logged, so there is something to send.
        QCoro::waitFor(FileLogger::log(u"[Test] a line to send"_s));
        shellBackend().on(u"POST"_s, u"/upload/system-logs"_s, FakeResponse::json(QJsonObject{{u"ok"_s, true}}));
        // The queue outlives a test. Emptied here, its first new entry ends the wait below and
        // last() is the toast of this click.
        ToastQueue::instance()->clear();
        ShellWindow w(kPaths, u"/settings/privacy"_s);
        OverlayHost::install(w.window.get());
        auto *column = qobject_cast<MenuListColumn *>(w.shell()->middleColumn());
        QVERIFY(column);
        MenuItemTile *upload = nullptr;
        for (MenuItemTile *tile : column->tiles()) {
            // The label must match exactly. The pointer stays null without a match, and the check
            // after the loop stops the test before a click on null.
            if (tile->item().label == u"Upload Logs"_s)
                upload = tile;
        }
        QVERIFY(upload);
        QTest::mouseClick(upload, Qt::LeftButton);
        QVERIFY(shellBackend().waitForRequestsTo(u"POST"_s, u"/upload/system-logs"_s, 1));
        // The request is seen before its answer has been handled, so the toast is polled for
        // rather than expected at once.
        QTRY_VERIFY(!ToastQueue::instance()->items().isEmpty());
        QCOMPARE(ToastQueue::instance()->items().last()->title, u"Logs uploaded"_s);
        // Checked after the toast, when the click has had its full effect, so a navigation made
        // along the way would show.
        QCOMPARE(w.router->location(), u"/settings/privacy"_s);
        ToastQueue::instance()->clear();
    }

    // The setup menu's "Memory" entry goes to the memory page's location.
    void memoryEntryOpensMemory()
    {
        // The memory location is not in the shared list and is added for this window. The start
        // location belongs to the setup mode, without which the cast below would give null.
        ShellWindow w(kPaths + QStringList{u"/profile/memory"_s}, u"/profile/research-context"_s);
        auto *column = qobject_cast<SetupMenuColumn *>(w.shell()->middleColumn());
        QVERIFY(column);
        MenuItemTile *memory = nullptr;
        for (MenuItemTile *tile : column->tiles()) {
            if (tile->item().label == u"Memory"_s)
                memory = tile;
        }
        QVERIFY(memory);
        QTest::mouseClick(memory, Qt::LeftButton);
        // Polls because the location may change only after the click has returned.
        QTRY_COMPARE(w.router->location(), u"/profile/memory"_s);
    }

    // The setup menu's "Goals" entry goes to the goals page's location.
    void goalsEntryOpensTheGoals()
    {
        // "/goals" is added as a route for this window only, and the setup location brings up the
        // menu that holds the entry.
        ShellWindow w(kPaths + QStringList{u"/goals"_s}, u"/profile/research-context"_s);
        auto *column = qobject_cast<SetupMenuColumn *>(w.shell()->middleColumn());
        QVERIFY(column);
        MenuItemTile *entry = nullptr;
        for (MenuItemTile *tile : column->tiles()) {
            if (tile->item().label == u"Goals"_s)
                entry = tile;
        }
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/goals"_s);
    }

    // The setup menu's "WhatsApp Templates" entry goes to the WhatsApp templates page's location.
    void whatsAppTemplatesEntryOpensTheTemplates()
    {
        // One constant serves as both the added route and the expected location, so the two can't
        // drift apart.
        const QString path = u"/configurations/whatsapp-templates"_s;
        ShellWindow w(kPaths + QStringList{path}, u"/profile/research-context"_s);
        auto *column = qobject_cast<SetupMenuColumn *>(w.shell()->middleColumn());
        QVERIFY(column);
        MenuItemTile *entry = nullptr;
        for (MenuItemTile *tile : column->tiles()) {
            if (tile->item().label == u"WhatsApp Templates"_s)
                entry = tile;
        }
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), path);
    }

    // The mode travels as an int and is cast back in the test. No row leads to "/tasks", where the
    // test starts, so every click has to change the location to pass.
    void railTapsGoToTheModesRoutes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("route");
        QTest::newRow("dashboard") << int(ShellMode::dashboard) << "/dashboard";
        QTest::newRow("conversation") << int(ShellMode::conversation) << "/unified-home";
        QTest::newRow("setup") << int(ShellMode::setup) << "/profile/research-context";
        QTest::newRow("settings") << int(ShellMode::settings) << "/settings/privacy";
    }
    void railTapsGoToTheModesRoutes()
    {
        QFETCH(int, mode);
        QFETCH(QString, route);
        ShellWindow w(kPaths, u"/tasks"_s);
        QTest::mouseClick(w.shell()->rail()->iconFor(ShellMode(mode)), Qt::LeftButton);
        // Compared without polling: the rail has to navigate within the click itself.
        QCOMPARE(w.router->location(), route);
        QVERIFY(!w.router->canPop()); // went, not pushed
    }

    // Five icons while the workspace runs no subject; the sixth comes with the subjects, named
    // after the current one.
    void scopeIconFollowsTheSubjects()
    {
        ShellWindow w(kPaths, u"/tasks"_s);
        LeftRail *rail = w.shell()->rail();
        // The icon exists even while it is hidden, so one pointer serves for the whole test.
        RailIcon *scopeIcon = rail->iconFor(ShellMode::scope);
        // Lets the restore end first, so that the hidden icon is judged on a settled state and the
        // subjects below are not set in the middle of it.
        QTRY_VERIFY(!w.scope->scopeContext().isRestoring());
        QVERIFY(!scopeIcon->isVisible());
        Subject north;
        north.id = u"s1"_s;
        north.name = u"North"_s;
        w.scope->scopeContext().setAvailableSubjectsForTesting({north});
        // Also gives the earlier hidden check its meaning: the same icon can be visible in this
        // window, so it was not hidden merely because the window was.
        QVERIFY(scopeIcon->isVisible());
        // Subjects being available doesn't select one, so the icon shows the placeholder until
        // setCurrent() picks "s1", whose name "North" then replaces it.
        QCOMPARE(scopeIcon->label(), LeftRail::noSubjectLabel);
        QCoro::waitFor(w.scope->scopeContext().setCurrent(u"s1"_s));
        QCOMPARE(scopeIcon->label(), u"North"_s);
    }
};

// Hands the test out as a plain QObject, so the class can stay local to this source file and the
// caller needs no header for it.
std::unique_ptr<QObject> makeModesAndMenusTest() { return std::make_unique<ModesAndMenusTest>(); }

#include "tst_modes_and_menus.moc"
