// Every control a keyboard can reach must be usable through the accessibility bridge: a
// control role, a name, and its disabled state. The pieces are the ones tools/shots renders
// (kit pieces, dialogs, sheets, toasts and pages), so a new shot is checked as well.
#include "shot_registry.h"

#include "features/artifact_panel/csv_grid.h"
#include "features/artifact_panel/xlsx_viewer.h"
#include "features/chat/artifact_message_card.h"
#include "features/chat/chat_warning_banner.h"
#include "features/chat/chat_widget.h"
#include "features/chat/chat_widget_parts.h"
#include "features/chat/content_message_card.h"
#include "features/chat/conversation_detail_page.h"
#include "features/chat/copy_message_button.h"
#include "features/chat/link_cards/media_link_cards.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/reasoning_box.h"
#include "features/chat/resolved_interrupt_bar.h"
#include "features/composer/composer.h"
#include "kit/kit_button.h"
#include "platform/overlay_host.h"
#include "services/chat/chat_service.h"
#include "shell/app_sidebar.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include "recording_ui_host.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

using namespace solmek;

namespace {

bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ColumnHeader:
    case QAccessible::Cell: return true;
    default: return false;
    }
}

// Focusable views that scroll their items; the items are the controls.
bool isContainerRole(QAccessible::Role role)
{
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
}

// The names of every static text under `iface`, in tree order.
void collectTexts(QAccessibleInterface *iface, QStringList &out)
{
    if (!iface || !iface->isValid())
        return;
    if (iface->role() == QAccessible::StaticText && !iface->state().invisible)
        out.append(iface->text(QAccessible::Name));
    for (int i = 0; i < iface->childCount(); ++i)
        collectTexts(iface->child(i), out);
}

// Every link under `iface`, in tree order.
void collectLinks(QAccessibleInterface *iface, QList<QAccessibleInterface *> &out)
{
    if (!iface || !iface->isValid())
        return;
    if (iface->role() == QAccessible::Link)
        out.append(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collectLinks(iface->child(i), out);
}

// The first shown widget under `window` with that role and name on the bus, or null.
QAccessibleInterface *firstShown(QWidget *window, QAccessible::Role role, const QString &name)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (w->isVisible() && iface && iface->role() == role && iface->text(QAccessible::Name) == name)
            return iface;
    }
    return nullptr;
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// The shot, shown in light mode in a window of its size with an overlay host and settled.
std::unique_ptr<QWidget> showShot(const shots::Shot &shot)
{
    AppTheme::applyDarkMode(false);
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    OverlayHost::install(window.get());
    if (QWidget *piece = shot.factory(window.get()))
        layout->addWidget(piece);
    window->resize(shot.windowSize.isValid() ? shot.windowSize : window->sizeHint().expandedTo(QSize(200, 120)));
    window->show();
    shots::settle(shot.settleMs);
    return window;
}

const shots::Shot *findShot(const QString &name)
{
    const auto &shots = shots::ShotRegistry::all();
    const auto found = std::find_if(shots.begin(), shots.end(), [&](const shots::Shot &s) { return s.name == name; });
    return found == shots.end() ? nullptr : &*found;
}

// The shot named as above; null when there is no such shot.
std::unique_ptr<QWidget> showShot(const QString &name)
{
    const shots::Shot *shot = findShot(name);
    return shot ? showShot(*shot) : nullptr;
}

// The shots named, one under another in one light window of `size`, settled for `settleMs`;
// null when one of them is missing.
std::unique_ptr<QWidget> showShots(const QStringList &names, QSize size, int settleMs)
{
    AppTheme::applyDarkMode(false);
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    for (const QString &name : names) {
        const shots::Shot *shot = findShot(name);
        if (!shot)
            return nullptr;
        layout->addWidget(shot->factory(window.get()));
    }
    window->resize(size);
    window->show();
    shots::settle(settleMs);
    return window;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void everyReachableControlIsNamed_data()
    {
        QTest::addColumn<int>("index");
        const auto &shots = shots::ShotRegistry::all();
        for (int i = 0; i < shots.size(); ++i)
            QTest::newRow(qPrintable(shots.at(i).name)) << i;
    }

    void everyReachableControlIsNamed()
    {
        QFETCH(int, index);
        const shots::Shot &shot = shots::ShotRegistry::all().at(index);
        const std::unique_ptr<QWidget> window = showShot(shot);

        int controls = 0;
        QStringList problems;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // A focus proxy's owner is no tab stop of its own: the proxy is checked instead.
            if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
                qobject_cast<QAbstractScrollArea *>(w))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (!iface || !iface->isValid()) {
                problems << describe(w) + QStringLiteral(": no accessible interface");
                continue;
            }
            const QAccessible::Role role = iface->role();
            if (isContainerRole(role))
                continue;
            if (!isControlRole(role)) {
                problems << describe(w) + QStringLiteral(": reachable by Tab but role %1").arg(int(role));
                continue;
            }
            ++controls;
            if (iface->text(QAccessible::Name).trimmed().isEmpty())
                problems << describe(w) + QStringLiteral(": no accessible name");
            if (iface->state().disabled != !w->isEnabled())
                problems << describe(w) + QStringLiteral(": disabled state not reported");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        Q_UNUSED(controls);
    }

    // Walking the whole tree of the shell and the chat screen: no name carries an icon-font glyph
    // (a code point of the Private Use Area), and a control that can do more than take the focus
    // does that first, so the first action an assistive tool runs presses it.
    void treeNamesNoGlyphsAndPressesFirst_data()
    {
        QTest::addColumn<QString>("shot");
        for (const char *shot :
             {"shell-frame", "shell-sidebar", "shell-sidebar-filter", "shell-panel", "shell-drawer", "shell-settings",
              "shell-setup", "chat-screen-new", "chat-screen-settled", "chat-screen-error", "chat-screen-speech",
              "conversation-cards", "hitl-goal-edit", "hitl-prerequisite"})
            QTest::newRow(shot) << QString::fromLatin1(shot);
    }
    void treeNamesNoGlyphsAndPressesFirst()
    {
        QFETCH(QString, shot);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QStringList problems;
        int walked = 0;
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
            const auto where = [&] {
                QObject *o = iface->object();
                QObject *owner = o ? o->parent() : nullptr;
                return QStringLiteral("%1 \"%2\" in %3 (role %4, name %5)")
                    .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?"),
                         o ? o->objectName() : QString(),
                         owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("-"))
                    .arg(int(iface->role()))
                    .arg(escaped());
            };
            const bool glyph = std::any_of(name.cbegin(), name.cend(),
                                           [](QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF; });
            if (glyph)
                problems << where() + QStringLiteral(": an icon glyph as its name");
            if (QAccessibleActionInterface *actions = iface->actionInterface()) {
                const QStringList names = actions->actionNames();
                if (names.size() > 1 && names.first() == QAccessibleActionInterface::setFocusAction())
                    problems << where() + QStringLiteral(": first action ") + names.join(u',');
            }
            for (int i = 0; i < iface->childCount(); ++i)
                walk(iface->child(i), depth + 1);
        };
        // Some shots fill their rows from a timer: the walk waits for them to settle.
        QTest::qWait(50);
        walk(QAccessible::queryAccessibleInterface(window.get()), 0);
        QVERIFY(walked > 10);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The sidebar's search toggle is named whether the field is open or closed.
    void sidebarSearchToggleIsNamed_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::newRow("closed") << QStringLiteral("shell-sidebar");
        QTest::newRow("open") << QStringLiteral("shell-sidebar-filter");
    }
    void sidebarSearchToggleIsNamed()
    {
        QFETCH(QString, shot);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        auto *sidebar = window->findChild<AppSidebar *>();
        QVERIFY(sidebar);
        QAccessibleInterface *toggle = QAccessible::queryAccessibleInterface(sidebar->searchToggle());
        QVERIFY(toggle);
        QCOMPARE(toggle->text(QAccessible::Name), QStringLiteral("Search"));
        QCOMPARE(toggle->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
    }

    // The shell's chrome: the rail reports the current mode as selected, a menu row names its
    // count and reports the current page, and the drawer's entries and the avatar are buttons a
    // keyboard reaches. A row names one tab stop by its accessible name in the shot named.
    void shellChromeReportsSelectionAndCounts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selected");
        const QString frame = QStringLiteral("shell-frame"); // at "/tasks"
        QTest::newRow("rail: current mode") << frame << QStringLiteral("Command Center") << true;
        QTest::newRow("rail: other mode") << frame << QStringLiteral("Setup") << false;
        QTest::newRow("rail: dashboard") << frame << QStringLiteral("Dashboard") << false;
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
        QTest::newRow("sidebar: open conversation") << sidebar << QStringLiteral("Weekly sales summary, 12m") << true;
        QTest::newRow("sidebar: row") << sidebar << QStringLiteral("Plan the spring menu launch, now") << false;
        QTest::newRow("sidebar: new chat") << sidebar << QStringLiteral("New chat") << false;
        QTest::newRow("sidebar: filter") << sidebar << QStringLiteral("Filter by source") << false;
        QTest::newRow("sidebar: refresh") << sidebar << QStringLiteral("Refresh") << false;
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
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("setup list error")
            << QStringLiteral("setup-list-error")
            << QStringList{QStringLiteral("E-mail templates"), QStringLiteral("Could not load your templates.")};
        QTest::newRow("onboarding strips")
            << QStringLiteral("onboarding-chrome-narrow")
            << QStringList{QStringLiteral("Setup progress: 2 of 5 steps"),
                           QStringLiteral("Learning from your inbox: 214 messages read")};
    }
    void pageTemplatesReadAsText()
    {
        QFETCH(QString, shot);
        QFETCH(QStringList, texts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QStringList read;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), read);
        for (const QString &text : texts)
            QVERIFY2(read.contains(text), qPrintable(text + QStringLiteral(" not in: ") + read.join(QLatin1Char('|'))));
    }

    void shellChromeReportsSelectionAndCounts()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        QFETCH(bool, selected);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);

        // Some shots fill their rows from a timer: on a loaded machine the rows may come late.
        const auto controls = [&] {
            QStringList found;
            for (QWidget *w : window->findChildren<QWidget *>()) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                // The texts inside a row name themselves too; the control is the tab stop.
                if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || !iface ||
                    iface->text(QAccessible::Name) != name)
                    continue;
                found << describe(w) + QStringLiteral(" role=%1 selected=%2 disabled=%3")
                                           .arg(int(iface->role()))
                                           .arg(bool(iface->state().selected))
                                           .arg(bool(iface->state().disabled));
            }
            return found;
        };
        QTRY_COMPARE_WITH_TIMEOUT(controls().size(), 1, 5000);
        const QString expected =
            QStringLiteral("role=%1 selected=%2 disabled=0").arg(int(QAccessible::Button)).arg(selected);
        QTRY_VERIFY2_WITH_TIMEOUT(controls().value(0).endsWith(expected), qPrintable(controls().value(0)), 5000);
    }

    // The sidebar's search field is an editable text named for what it searches, its toggle
    // reports the field open; each source of the filter dropdown reports whether it is chosen.
    void sidebarSearchAndFilterReportState()
    {
        const std::unique_ptr<QWidget> window = showShot(QStringLiteral("shell-sidebar-filter"));
        QVERIFY(window);

        QHash<QString, bool> chosen;
        bool field = false;
        bool toggle = false;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (!w->isVisible() || !iface)
                continue;
            const QString name = iface->text(QAccessible::Name);
            if (name == QLatin1String("Search conversations")) {
                field = true;
                QCOMPARE(iface->role(), QAccessible::EditableText);
                QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("menu"));
            }
            // The header's search toggle is a toggle: on while the field shows.
            if (name == QLatin1String("Search") && w->focusPolicy() & Qt::TabFocus) {
                toggle = true;
                QCOMPARE(iface->role(), QAccessible::CheckBox);
                QVERIFY(iface->state().checked);
            }
            if (w->objectName() == QLatin1String("sidebarFilterItem")) {
                QVERIFY(isControlRole(iface->role()));
                chosen.insert(name, iface->state().checked);
            }
        }
        QVERIFY(field);
        QVERIFY(toggle);
        QCOMPARE(chosen.size(), 8);
        QVERIFY(chosen.value(QStringLiteral("Twitter")));
        QVERIFY(chosen.value(QStringLiteral("Started by you")));
        QVERIFY(!chosen.value(QStringLiteral("Reddit")));
    }

    // The input bars' attach, microphone, send and tile-remove buttons: named by what they do,
    // recording reported as selected, a button that can do nothing reported disabled.
    void composerBarsReportNamesAndStates_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("disabled");
        const auto row = [](const char *tag, const char *shot, const char *name, bool recording, bool disabled) {
            QTest::newRow(tag) << QString::fromLatin1(shot) << QString::fromUtf8(name) << recording << disabled;
        };
        row("desktop: attach menu", "composer-desktop-empty", "Attach a document", false, false);
        row("desktop: microphone", "composer-desktop-empty", "Start dictation", false, false);
        row("desktop: send", "composer-desktop-typing", "Send message", false, false);
        row("desktop: tile remove", "composer-desktop-typing", "Remove terrace.png", false, false);
        row("desktop: waiting for uploads", "composer-desktop-uploading", "Waiting for uploads", false, true);
        row("desktop: recording", "composer-desktop-dictating", "Stop dictating", true, false);
        row("home: attach", "composer-home-empty", "Add attachment", false, false);
        row("home: microphone", "composer-home-empty", "Start dictation", false, false);
        row("home: failed tile remove", "composer-home-failed", "Remove supplier-b.pdf", false, false);
        row("home: send", "composer-home-failed", "Send message", false, false);
        row("home: recording", "composer-home-dictating", "Stop dictating", true, false);
    }

    void composerBarsReportNamesAndStates()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QList<QAccessibleInterface *> named;
        // The dictating shots reach recording through a local channel.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                named.clear();
                for (QWidget *w : window->findChildren<QWidget *>()) {
                    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                    if (w->isVisible() && iface && iface->role() == QAccessible::Button &&
                        iface->text(QAccessible::Name) == name)
                        named << iface;
                }
                return named.size() == 1;
            }(),
            5000);
        QTEST(bool(named.at(0)->state().selected), "recording");
        QTEST(bool(named.at(0)->state().disabled), "disabled");
    }

    // The floating composer's modes: the mode switch's options as radio buttons with the current
    // one selected, the bound documents' cards, "Open", "Detach" and "+N more" as buttons, and
    // the status row's text.
    void composerModesReportNamesAndStates_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selected");
        const auto row = [](const char *tag, const char *shot, QAccessible::Role role, const char *name,
                            bool selected) {
            QTest::newRow(tag) << QString::fromUtf8(shot) << int(role) << QString::fromUtf8(name) << selected;
        };
        row("switch: You selected", "composer-mode-you", QAccessible::RadioButton, "You", true);
        row("switch: You + AI", "composer-mode-you", QAccessible::RadioButton, "You + AI", false);
        row("switch: AI", "composer-mode-you", QAccessible::RadioButton, "AI", false);
        row("switch: You + AI selected", "composer-mode-you-ai", QAccessible::RadioButton, "You + AI", true);
        row("send", "composer-mode-you", QAccessible::Button, "Send message", false);
        row("card", "composer-mode-chat", QAccessible::Button, "Supplier prices.csv", false);
        row("card open", "composer-mode-chat", QAccessible::Button, "Open", false);
        row("card detach", "composer-mode-chat", QAccessible::Button, "Detach", false);
        row("more chip", "composer-mode-chat", QAccessible::Button, "+2 more", false);
        row("sheet close", "composer-bound-sheet", QAccessible::Button, "Close", false);
        row("sheet open", "composer-bound-sheet", QAccessible::Button, "Open", false);
        QTest::newRow("status text") << QStringLiteral("composer-mode-ai-status") << int(QAccessible::StaticText)
                                     << AiStatusRow::textFor(AiStatusRowState::drafting) << false;
    }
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
        QVERIFY(!found->state().disabled);
    }

    // The dashboard: tiles by their title, their more menu, the drag handles, the size segments
    // and the page's buttons by their tooltips.
    void dashboardNamesItsControls_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const QString grid = QStringLiteral("dashboard-grid");
        const QString chrome = QStringLiteral("dashboard-chrome");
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
        QTest::newRow("row title, cut to one line")
            << grid << QStringLiteral("Confirm the Friday supplier order") << int(QAccessible::StaticText);
        QTest::newRow("accordion section") << QStringLiteral("dashboard-tile-accordion")
                                           << QStringLiteral("What I would do next") << int(QAccessible::Button);
    }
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
        QVERIFY2(matches > 0, qPrintable(name));
    }

    // The conversation reads as text on the bus, speakers and the answer as it streams in.
    void conversationReadsAsText()
    {
        const std::unique_ptr<QWidget> window = showShot(QStringLiteral("conversation-streaming"));
        QVERIFY(window);
        auto *page = window->findChild<ConversationDetailPage *>();
        QVERIFY(page);

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        for (const QString &expected :
             {QStringLiteral("You"), QStringLiteral("And how do I get more reviews?"), QStringLiteral("Assistant"),
              QStringLiteral("Ask every table before the bill comes, and answer"),
              QStringLiteral("Looking at last spring's reviews")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + texts.join(u'|')));

        const QJsonObject token{
            {QStringLiteral("text"), QStringLiteral("each review within a day.")},
            {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")},
                                                     {QStringLiteral("isSynthesis"), true}}}};
        page->chatService()->feedAnswerForTesting("data: " + QJsonDocument(token).toJson(QJsonDocument::Compact) +
                                                  "\n");
        const QString grown =
            QStringLiteral("Ask every table before the bill comes, and answer each review within a day.");
        QTRY_VERIFY([&] {
            QStringList now;
            collectTexts(QAccessible::queryAccessibleInterface(window.get()), now);
            return now.contains(grown);
        }());
    }

    // The chat screen: the banner, the answer and the suggestion label read as text; preset
    // cards, suggestion chips and Retry are buttons by their labels.
    void chatScreenReadsAndNamesItsControls_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int text = int(QAccessible::StaticText);
        const int button = int(QAccessible::Button);
        const QString fresh = QStringLiteral("chat-screen-new");
        const QString settled = QStringLiteral("chat-screen-settled");
        QTest::newRow("banner") << fresh << text << ChatWarningBanner::bannerText();
        QTest::newRow("preset card") << fresh << button << QStringLiteral("Get Supporters List");
        QTest::newRow("suggestion label") << settled << text << QStringLiteral("What shall we do about this?");
        QTest::newRow("suggestion chip") << settled << button << QStringLiteral("Add a budget");
        QTest::newRow("settled answer") << settled << text << QStringLiteral("I wrote the plan into a document.");
        QTest::newRow("streamed step") << QStringLiteral("chat-screen-streaming") << text
                                       << QStringLiteral("Searching the web");
        QTest::newRow("streamed answer") << QStringLiteral("chat-screen-streaming") << text
                                         << QStringLiteral("pick the two offers that sold best");
        QTest::newRow("retry") << QStringLiteral("chat-screen-error") << button << QStringLiteral("Retry");
        QTest::newRow("error text") << QStringLiteral("chat-screen-error") << text
                                    << QStringLiteral("Failed to load messages");
        // The approval cards: pills, the edit toggle, the fields by their captions, the chips.
        const int field = int(QAccessible::EditableText);
        const QString view = QStringLiteral("hitl-goal-view");
        const QString edit = QStringLiteral("hitl-goal-edit");
        const QString prerequisite = QStringLiteral("hitl-prerequisite");
        QTest::newRow("approval: approve pill") << view << button << QStringLiteral("Approve");
        QTest::newRow("approval: decline pill") << view << button << QStringLiteral("Decline");
        QTest::newRow("approval: edit toggle") << view << button << QStringLiteral("Edit");
        QTest::newRow("approval: header") << view << text << QStringLiteral("APPROVAL NEEDED");
        QTest::newRow("approval: field value") << view << text << QStringLiteral("1,200 hours");
        QTest::newRow("approval: done editing") << edit << button << QStringLiteral("Done editing");
        QTest::newRow("approval: name field") << edit << field << QStringLiteral("Goal name");
        QTest::newRow("approval: unit field") << edit << field << QStringLiteral("Unit");
        QTest::newRow("approval: target field") << edit << field << QStringLiteral("Target value");
        QTest::newRow("approval: chip") << edit << int(QAccessible::CheckBox) << QStringLiteral("lower is better");
        QTest::newRow("approval: waiting line")
            << QStringLiteral("hitl-waiting") << text << QStringLiteral("Waiting for your response above first.");
        QTest::newRow("prerequisite: connect now") << prerequisite << button << QStringLiteral("Connect now");
        QTest::newRow("prerequisite: save for later") << prerequisite << button << QStringLiteral("Save for later");
        QTest::newRow("prerequisite: skip") << prerequisite << button << QStringLiteral("Skip this");
        QTest::newRow("prerequisite: tile") << prerequisite << button << QStringLiteral("Connect Instagram");
    }
    void chatScreenReadsAndNamesItsControls()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QStringList seen;
        bool found = false;
        const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
            if (!iface || !iface->isValid() || iface->state().invisible)
                return;
            if (iface->role() == QAccessible::Role(role)) {
                const QString n = iface->text(QAccessible::Name);
                seen << n;
                if (n == name || (role == int(QAccessible::StaticText) && n.contains(name)))
                    found = true;
            }
            for (int i = 0; i < iface->childCount(); ++i)
                walk(iface->child(i));
        };
        // A failed load reaches the screen once its request has failed.
        QTRY_VERIFY2((seen.clear(), walk(QAccessible::queryAccessibleInterface(window.get())), found),
                     qPrintable(name + QStringLiteral(" not in: ") + seen.join(u'|')));
    }

    // The scroll-to-bottom button is a named button, reported invisible while hidden; the
    // narrow page's details open under its title and read as text.
    void scrollButtonAndDetailsReportState()
    {
        const std::unique_ptr<QWidget> window = showShot(QStringLiteral("chat-screen-settled"));
        QVERIFY(window);
        auto *scroll = window->findChild<ScrollToBottomButton *>();
        QVERIFY(scroll);
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(scroll);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), ScrollToBottomButton::label);
        QVERIFY(button->state().invisible);
        scroll->setShown(true);
        QVERIFY(!button->state().invisible && !button->state().disabled);

        AppTheme::applyDarkMode(false);
        QWidget narrow;
        auto *layout = new QVBoxLayout(&narrow);
        auto *page = new ConversationDetailPage(QStringLiteral("cv-1"), std::nullopt, std::nullopt, std::nullopt, {},
                                                std::nullopt);
        layout->addWidget(page);
        narrow.resize(640, 640);
        narrow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&narrow));
        QAccessibleInterface *title = QAccessible::queryAccessibleInterface(page->titleButton());
        QCOMPARE(title->text(QAccessible::Name), QStringLiteral("Chat"));
        QVERIFY(!title->state().checked);
        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(&narrow), texts);
        QVERIFY(!texts.contains(QStringLiteral("Source: Direct message")));
        page->titleButton()->click();
        QVERIFY(title->state().checked);
        QTRY_VERIFY(page->details()->height() > 0);
        texts.clear();
        collectTexts(QAccessible::queryAccessibleInterface(&narrow), texts);
        for (const QString &line : {QStringLiteral("Source: Direct message"), QStringLiteral("Created: Unknown")})
            QVERIFY2(texts.contains(line), qPrintable(texts.join(u'|')));
    }

    // The cards under an answer: the copy button renames itself while it shows the check; each
    // artifact card is a button named by its title, the shown one selected, its texts readable.
    void chatCardsReadAndReportState()
    {
        const std::unique_ptr<QWidget> window =
            showShots({QStringLiteral("chat-artifact-cards"), QStringLiteral("chat-copy-button"),
                       QStringLiteral("chat-resolved-bars")},
                      QSize(700, 1200), 50);
        QVERIFY(window);

        const auto buttons = window->findChildren<CopyMessageButton *>();
        QCOMPARE(buttons.size(), 2);
        QAccessibleInterface *copy = QAccessible::queryAccessibleInterface(buttons.at(0));
        QCOMPARE(copy->role(), QAccessible::Button);
        QCOMPARE(copy->text(QAccessible::Name), QStringLiteral("Copy message"));
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons.at(1))->text(QAccessible::Name),
                 QStringLiteral("Copied"));

        QStringList names;
        QList<bool> selected;
        for (ArtifactMessageCard *card : window->findChildren<ArtifactMessageCard *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
            QCOMPARE(iface->role(), QAccessible::Button);
            names << iface->text(QAccessible::Name);
            selected << bool(iface->state().selected);
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Q3 Sales Report.final"), QStringLiteral("Spring menu launch plan"),
                                     QStringLiteral("Supplier Prices 2025"), QStringLiteral("Health Inspection")}));
        QCOMPARE(selected, (QList<bool>{false, true, false, false}));

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        for (const QString &expected :
             {QStringLiteral("q3_sales-report.final.csv"), QStringLiteral("health-inspection.pdf"),
              QStringLiteral("Temporary link. Open to view or download."), QStringLiteral("Approved by Mara Okafor"),
              QStringLiteral("Tuesday \u2022 Wednesday \u2014 \"lunch too\" \u2014 Confirmed"),
              QStringLiteral("Action expired (no response)")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + texts.join(u'|')));

        // Each bar's header is a button named by its outcome that reports whether it is open.
        QStringList bars;
        for (ResolvedInterruptBar *bar : window->findChildren<ResolvedInterruptBar *>()) {
            QAccessibleInterface *header = QAccessible::queryAccessibleInterface(bar->header());
            QVERIFY(isControlRole(header->role()));
            bars << header->text(QAccessible::Name) + (header->state().checked ? QStringLiteral(" open") : QString());
        }
        QCOMPARE(bars,
                 (QStringList{QStringLiteral("Approved"), QStringLiteral("Declined"), QStringLiteral("Refining"),
                              QStringLiteral("Overridden"), QStringLiteral("Blocked"), QStringLiteral("Approved open"),
                              QStringLiteral("Answered open"), QStringLiteral("Expired open")}));
    }

    // A reasoning capsule that opens is a control named by its label that reports whether it is
    // open (one with nothing to open reads as text); the content card's chevrons say what a tap
    // does and whether they are open; both cards read as text.
    void reasoningAndContentCardsReadAndReportState()
    {
        const std::unique_ptr<QWidget> window =
            showShots({QStringLiteral("chat-reasoning-live"), QStringLiteral("chat-reasoning-settled"),
                       QStringLiteral("chat-content-news"), QStringLiteral("chat-content-social")},
                      QSize(700, 2600), 50);
        QVERIFY(window);

        QStringList capsules;
        for (ReasoningBox *box : window->findChildren<ReasoningBox *>()) {
            if (!box->capsule())
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box->capsule());
            const QAccessible::State state = iface->state();
            // One that opens is a control; one with nothing to open reads as text.
            QCOMPARE(isControlRole(iface->role()), bool(state.checkable));
            QCOMPARE(iface->role() == QAccessible::StaticText, !state.checkable);
            capsules << iface->text(QAccessible::Name) +
                            (state.checkable ? (state.checked ? QStringLiteral(" open") : QStringLiteral(" closed"))
                                             : QString());
        }
        QCOMPARE(capsules,
                 (QStringList{QStringLiteral("Thinking"), QStringLiteral("Drafting the Tuesday promotion closed"),
                              QStringLiteral("Thought for 12s"), QStringLiteral("Thought for 1m 15s closed"),
                              QStringLiteral("Thought for 1m 15s open"), QStringLiteral("Thought for a moment open")}));

        QStringList chevrons;
        for (ContentMessageCard *card : window->findChildren<ContentMessageCard *>())
            for (KitButton *toggle : {card->rulesToggle(), card->reasonToggle()})
                if (toggle) {
                    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(toggle);
                    QVERIFY(isControlRole(iface->role()));
                    chevrons << iface->text(QAccessible::Name) +
                                    (iface->state().checked ? QStringLiteral(" open") : QString());
                }
        QCOMPARE(chevrons,
                 (QStringList{QStringLiteral("Show matched rules (2)"), QStringLiteral("Show why this matters"),
                              QStringLiteral("Hide matched rules open"), QStringLiteral("Hide why this matters open"),
                              QStringLiteral("Show why this matters")}));

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        for (const QString &expected :
             {QStringLiteral("Searching recent reviews"), QStringLiteral("Bookings"),
              QStringLiteral("Looking at your Tuesday bookings"), QStringLiteral("Understanding the question"),
              QStringLiteral("Working on 4 sources (2/4)"), QStringLiteral("Bookings Week 11"),
              QStringLiteral("Two reviews mention slow service on quiet nights."), QStringLiteral("8 / 10"),
              QStringLiteral("Olive oil prices fall for the first time in three years"),
              QStringLiteral("Supplier prices change by more than 10%"),
              QStringLiteral("You buy about 40 litres a week; at April prices that saves roughly 90 a month."),
              QStringLiteral("Replying to @mara_okafor"), QStringLiteral("7.5 / 10")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + texts.join(u'|')));
    }

    // The speech page's mute, close and send controls and the recorder's buttons are named
    // controls with their state; the transcript reads as text.
    void voiceControlsAndTranscript()
    {
        const std::unique_ptr<QWidget> window =
            showShots({QStringLiteral("speech-listening-muted"), QStringLiteral("voice-recorder-idle"),
                       QStringLiteral("voice-recorder-recording")},
                      QSize(900, 1100), 300);
        QVERIFY(window);

        QHash<QString, QAccessibleInterface *> buttons;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
            if (b->isVisible() && isControlRole(iface->role()))
                buttons.insert(iface->text(QAccessible::Name), iface);
        }
        for (const QString &name :
             {QStringLiteral("Unmute microphone"), QStringLiteral("Close"), QStringLiteral("Speak"),
              QStringLiteral("Record voice note"), QStringLiteral("Stop"), QStringLiteral("Cancel")})
            QVERIFY2(buttons.contains(name),
                     qPrintable(name + QStringLiteral(" not in: ") + buttons.keys().join(u'|')));
        // The mute control is a switch: a check box that reports whether it is on.
        QCOMPARE(buttons.value(QStringLiteral("Unmute microphone"))->role(), QAccessible::CheckBox);
        QVERIFY(buttons.value(QStringLiteral("Unmute microphone"))->state().checked);
        QCOMPARE(buttons.value(QStringLiteral("Stop"))->role(), QAccessible::Button);
        QVERIFY(!buttons.value(QStringLiteral("Speak"))->state().disabled);

        auto *field = window->findChild<QPlainTextEdit *>();
        QVERIFY(field);
        QAccessibleInterface *input = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(input->role(), QAccessible::EditableText);
        QCOMPARE(input->text(QAccessible::Name), QStringLiteral("Or type your message..."));
        field->setPlainText(QStringLiteral("Plan my afternoon"));
        QVERIFY(window->findChildren<QAbstractButton *>().size() > 0);
        bool sendNamed = false;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            sendNamed |= QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name) == QStringLiteral("Send");
        QVERIFY(sendNamed);

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        for (const QString &expected :
             {QStringLiteral("Listening..."), QStringLiteral("Ask me anything"),
              QStringLiteral("What is on my calendar this afternoon?\n\nAI: You have a supplier call at two and the "
                             "quarterly review at four.")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + texts.join(u'|')));
    }

    // The artifact panel: the grid's cells are editable cells that name their column and row,
    // the header's and toolbar's buttons report their state, the notice reads as text, the
    // workbook's tabs report the shown sheet, and the markdown preview reads as its text.
    void artifactPanelReadsAsControls()
    {
        const std::unique_ptr<QWidget> window =
            showShots({QStringLiteral("artifact-panel-csv"), QStringLiteral("artifact-panel-workbook"),
                       QStringLiteral("artifact-panel-markdown-preview")},
                      QSize(700, 1600), 120);
        QVERIFY(window);

        auto *grid = window->findChild<CsvGrid *>();
        QVERIFY(grid);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid->table());
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 1);
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Tue"));
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
        const auto headers = cell->tableCellInterface()->columnHeaderCells();
        QVERIFY(!headers.isEmpty());
        QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("day"));
        QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("Editable cell"));

        QStringList buttons;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
            if (b->isVisible() && iface->text(QAccessible::Name) == QStringLiteral("Saved copy only"))
                QVERIFY(iface->state().disabled);
            if (b->isVisible())
                buttons << iface->text(QAccessible::Name);
        }
        for (const QString &expected :
             {QStringLiteral("Insert row below"), QStringLiteral("Delete column"), QStringLiteral("Download"),
              QStringLiteral("More"), QStringLiteral("Close"), QStringLiteral("Edit"), QStringLiteral("Preview")})
            QVERIFY2(buttons.contains(expected),
                     qPrintable(expected + QStringLiteral(" not in: ") + buttons.join(u'|')));

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        QVERIFY2(texts.contains(QStringLiteral("Changes here stay in this panel until you download or save a copy.")),
                 qPrintable(texts.join(u'|')));

        auto *book = window->findChild<XlsxViewer *>();
        QVERIFY(book);
        QCOMPARE(book->tabs().size(), 2);
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(book->tabs().at(0));
        QCOMPARE(shown->text(QAccessible::Name), QStringLiteral("March"));
        QVERIFY(shown->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(book->tabs().at(1))->state().checked);

        auto *preview = window->findChild<UnifiedMarkdownWidget *>();
        QVERIFY(preview);
        const QString read = QAccessible::queryAccessibleInterface(preview)->text(QAccessible::Description);
        QVERIFY2(read.contains(QStringLiteral("Bring the four spring dishes")), qPrintable(read));
    }

    // The links of an answer read as links wherever they are drawn (inline in a section, inside
    // a tinted box, a URL box, a plain hyperlink): named by their text, the address as value,
    // and pressing one through the bus hands its address to the host once.
    void markdownLinksReadAsLinksAndPress()
    {
        test::RecordingUiHost ui;
        UiHost::setInstance(&ui);
        const auto dropHost = qScopeGuard([] { UiHost::setInstance(nullptr); });
        AppTheme::applyDarkMode(false);
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(new UnifiedMarkdownWidget(
            QStringLiteral(
                "Read [the menu guide](https://docs.example.com/menu) and [**prices**](https://docs.example.com/"
                "prices) first.\n**Relevance**: 8/10, see [reviews](https://reviews.example.com/r)\n\n"
                "https://www.example.com/opening-hours\n"),
            MarkdownWidgetVariant::conversation, {}, window.get()));
        layout->addWidget(new PlainHyperlink(QStringLiteral("https://example.com/plain"), QStringLiteral("Plain link"),
                                             window.get()));
        window->resize(700, 600);
        window->show();
        shots::settle(50);

        QList<QAccessibleInterface *> links;
        collectLinks(QAccessible::queryAccessibleInterface(window.get()), links);
        QStringList found;
        for (QAccessibleInterface *link : std::as_const(links))
            found << link->text(QAccessible::Name) + QStringLiteral(" > ") + link->text(QAccessible::Value);
        QCOMPARE(found, (QStringList{QStringLiteral("the menu guide > https://docs.example.com/menu"),
                                     QStringLiteral("prices > https://docs.example.com/prices"),
                                     QStringLiteral("reviews > https://reviews.example.com/r"),
                                     QStringLiteral("https://www.example.com/opening-hours > "
                                                    "https://www.example.com/opening-hours"),
                                     QStringLiteral("Plain link > https://example.com/plain")}));

        for (QAccessibleInterface *link : std::as_const(links)) {
            const QString address = link->text(QAccessible::Value);
            QVERIFY2(!link->state().disabled && link->state().focusable, qPrintable(address));
            QVERIFY2(!link->rect().isEmpty(), qPrintable(address));
            QAccessibleActionInterface *actions = link->actionInterface();
            QVERIFY2(actions, qPrintable(address));
            QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()), qPrintable(address));
            ui.openedUrls.clear();
            actions->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(ui.openedUrls, QList<QUrl>{QUrl(address)});
        }
    }

    // The document library and the picker: the search fields, the filter pills by their current
    // choice, every card and picker row by its file name, the kind chips with their selection,
    // and the badge and empty texts as text.
    void documentsNameTheirControls_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selected");
        const auto row = [](const char *tag, const char *shot, QAccessible::Role role, const char *name,
                            bool selected = false) {
            QTest::newRow(tag) << QString::fromUtf8(shot) << int(role) << QString::fromUtf8(name) << selected;
        };
        row("page search", "documents-list", QAccessible::EditableText, "Search documents");
        row("format filter", "documents-list", QAccessible::Button, "All formats");
        row("status filter", "documents-list", QAccessible::Button, "All statuses");
        row("card", "documents-list", QAccessible::Button, "weekend_rota.csv");
        row("badge", "documents-list", QAccessible::StaticText, "PROCESSING");
        row("card error", "documents-list", QAccessible::StaticText, "Row 14 has 7 columns where the header has 5.");
        row("formats chosen", "documents-filtered", QAccessible::Button, "2 formats");
        row("status chosen", "documents-filtered", QAccessible::Button, "Ready");
        row("search clear", "documents-filtered", QAccessible::Button, "Clear");
        row("empty title", "documents-empty", QAccessible::StaticText, "No documents yet");
        row("picker search", "document-picker", QAccessible::EditableText, "Search documents");
        row("picker close", "document-picker", QAccessible::Button, "Close");
        row("picker row", "document-picker", QAccessible::Button, "pos_export_march.xlsx");
        row("chip", "document-picker", QAccessible::Button, "CSV", false);
        row("chip selected", "document-picker-csv", QAccessible::Button, "CSV", true);
        row("chip not selected", "document-picker-csv", QAccessible::Button, "Excel", false);
    }
    void documentsNameTheirControls()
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
        QVERIFY(!found->state().disabled);
        if (role != int(QAccessible::StaticText))
            QVERIFY2(found->state().focusable, qPrintable(name));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
