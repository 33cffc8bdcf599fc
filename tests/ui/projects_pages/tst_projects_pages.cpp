/*
 * Drives the projects list and the project page through a real router, with a fake backend
 * answering the requests. A test first registers its routes, then opens a Window, waits for
 * loading to end and reads the widgets, the toasts and the recorded requests. Routes, requests and
 * toasts are shared by the whole class, so init() clears them before each test and the request
 * counts start at zero. Orderings that matter, such as a late answer or an action still running,
 * are made with delayed replies and by waiting for a request to arrive before the next step.
 */
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/projects/project_detail_page.h"
#include "features/projects/project_row.h"
#include "features/projects/projects_format.h"
#include "features/projects/projects_page.h"
#include "features/projects/projects_parts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "project_routes.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Fields in extra are inserted last and replace those of the same name, so a caller can override
// even the id or the status.
QJsonObject projectJson(const QString &id, const QString &name, const QString &status = u"active"_s,
                        const QJsonObject &extra = {})
{
    QJsonObject json{{u"id"_s, id}, {u"name"_s, name}, {u"status"_s, status}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// Wraps the projects in the "data" envelope. An empty list gives an empty array, which the page
// shows as "No projects yet" and not as an error.
FakeResponse listOf(const QList<QJsonObject> &projects)
{
    QJsonArray list;
    for (const QJsonObject &p : projects)
        list.append(p);
    return FakeResponse::json(QJsonObject{{u"data"_s, list}});
}

FakeResponse dataOf(const QJsonValue &value) { return FakeResponse::json(QJsonObject{{u"data"_s, value}}); }

// An error answer with a message of its own. The update and remove tests expect "Please try
// again." instead, so the server's wording must not reach those toasts.
FakeResponse failing(int status = 500)
{
    return FakeResponse::json(status, QJsonObject{{u"message"_s, u"The store is down"_s}});
}

// Derives the id from the kind and the first word of the name in lower case: task and "Book the
// photographer" give "task-book". An empty role is left out of the JSON altogether.
QJsonObject member(const QString &kind, const QString &name, const QString &role = {})
{
    QJsonObject json{{u"memberKind"_s, kind},
                     {u"memberName"_s, name},
                     {u"memberId"_s, kind + u"-"_s + name.section(u' ', 0, 0).toLower()}};
    if (!role.isEmpty())
        json.insert(u"role"_s, role);
    return json;
}

struct Toast {
    QString title;
    QString message;
};

// Copies the queue into plain values. A toast without a message reads as one with an empty
// message.
QList<Toast> toasts()
{
    QList<Toast> out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append({item->title, item->message.value_or(QString())});
    return out;
}

bool hasToast(const QString &title, const QString &message)
{
    for (const Toast &t : toasts()) {
        if (t.title == title && t.message == message)
            return true;
    }
    return false;
}

// Finds the first visible button under root by its text or its accessible name, or null. Hidden
// buttons are skipped, so a match is one that can be clicked.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// A window with a router over the two projects pages.
struct Window {
    // Members are destroyed in reverse order, so the router goes first, while the host it was
    // built with still exists.
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location = u"/projects"_s, QSize size = QSize(900, 900))
    {
        host.resize(size);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Only these two locations have a page here. The detail page gets its id from the router's
        // path parameter, so opening one also exercises the encoding and decoding of the id.
        config.routes = {
            RouteDefinition::page(u"/projects"_s, [](const RouterState &) -> QWidget * { return new ProjectsPage; }),
            RouteDefinition::page(
                u"/projects/:id"_s,
                [](const RouterState &s) -> QWidget * { return new ProjectDetailPage(s.pathParameter(u"id"_s)); }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    // Null when the page on top is of another type, which lets callers poll it until a navigation
    // has happened.
    template <typename P>
    P *current() const
    {
        return qobject_cast<P *>(router->currentPage());
    }
};

// Null while no row has that id, so tests can poll it until the row appears. The pointer is good
// only until the list rebuilds its rows.
ProjectRow *rowFor(ProjectsPage *page, const QString &id)
{
    for (ProjectRow *row : page->rows()) {
        if (row->project().id == id)
            return row;
    }
    return nullptr;
}

// Only visible entries count, so entries of a closed menu that are still in the widget tree are
// not taken for an open one.
QList<ElegantPopupMenuRow *> menuRows(QWidget *host)
{
    QList<ElegantPopupMenuRow *> out;
    for (ElegantPopupMenuRow *row : host->findChildren<ElegantPopupMenuRow *>()) {
        if (row->isVisible())
            out.append(row);
    }
    return out;
}

} // namespace

class ProjectsPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // List fetches since the requests were last cleared. Tests use the count to tell a reload (2)
    // from none (1).
    int listLoads() const { return int(m_backend.requestsTo(u"GET"_s, u"/projects"_s).size()); }

    ProjectsPage *openList(Window &w)
    {
        ProjectsPage *page = nullptr;
        // The QTRY macros leave with a bare return, so they sit in a lambda that returns nothing.
        // On a timeout the failure is recorded and the caller gets whatever was found, possibly
        // null.
        [&] {
            QTRY_VERIFY((page = w.current<ProjectsPage>()));
            QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingFirstPage);
        }();
        return page;
    }

    // Opens the row's menu with its "Manage" button and gives the rows shown.
    QList<ElegantPopupMenuRow *> openMenu(Window &w, ProjectRow *row)
    {
        // The menu is searched for under the window and not under the row, and the wait ends once
        // at least one entry is visible.
        QTest::mouseClick(row->manageButton(), Qt::LeftButton);
        QList<ElegantPopupMenuRow *> rows;
        [&] { QTRY_VERIFY(!(rows = menuRows(&w.host)).isEmpty()); }();
        return rows;
    }

    // Clicks the entry with exactly this label. It returns straight after the click, as that may
    // close the menu and make the remaining entries invalid.
    void pick(Window &w, ProjectRow *row, const QString &label)
    {
        for (ElegantPopupMenuRow *entry : openMenu(w, row)) {
            if (entry->item().label == label) {
                QTest::mouseClick(entry, Qt::LeftButton);
                return;
            }
        }
        // Reached only when no label matched, so a missing entry fails the test here and not later
        // as a missing request.
        QFAIL(qPrintable(u"no menu entry "_s + label));
    }

    // Waits for three loads, since the project, its members and its context are fetched separately
    // and can end in any order.
    ProjectDetailPage *openDetail(Window &w)
    {
        ProjectDetailPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.current<ProjectDetailPage>()));
            QTRY_VERIFY(!page->isLoading() && !page->isLoadingMembers() && !page->isLoadingContext());
        }();
        return page;
    }

private Q_SLOTS:
    // One signed-in session serves the whole class; a test changes routes, not the sign-in.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- the list ----

    // Status words read in any case; the chip, the row's name and the menu follow the status.
    void rowsShowTheStatusAndOfferItsMenu_data()
    {
        QTest::addColumn<QJsonValue>("wire");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QStringList>("menu");
        // Only an active project can be marked done or set aside. Any other status, known or not,
        // offers removal alone.
        const QStringList all{u"Mark done"_s, u"Set aside"_s, u"Remove"_s};
        const QStringList removeOnly{u"Remove"_s};
        // The tone travels as an int, so the data table needs no metatype for the enum.
        const int success = int(ElegantTone::success);
        const int neutral = int(ElegantTone::neutral);
        QTest::newRow("active") << QJsonValue(u"active"_s) << u"Active"_s << success << all;
        QTest::newRow("DONE") << QJsonValue(u"DONE"_s) << u"Done"_s << neutral << removeOnly;
        QTest::newRow("abandoned") << QJsonValue(u"abandoned"_s) << u"Set aside"_s << neutral << removeOnly;
        QTest::newRow("Active, mixed case") << QJsonValue(u"AcTive"_s) << u"Active"_s << success << all;
        QTest::newRow("paused") << QJsonValue(u"paused"_s) << u"Unknown"_s << neutral << removeOnly;
        // A null value stands for a status left out: the test then adds no "status" field at all,
        // rather than sending null.
        QTest::newRow("missing") << QJsonValue() << u"Unknown"_s << neutral << removeOnly;
    }
    void rowsShowTheStatusAndOfferItsMenu()
    {
        QFETCH(QJsonValue, wire);
        QFETCH(QString, label);
        QFETCH(int, tone);
        QFETCH(QStringList, menu);
        QJsonObject json{{u"id"_s, u"p-1"_s}, {u"name"_s, u"Spring menu"_s}};
        if (!wire.isNull())
            json.insert(u"status"_s, wire);
        m_backend.on(u"GET"_s, u"/projects"_s, listOf({json}));
        Window w;
        ProjectsPage *page = openList(w);
        ProjectRow *row = nullptr;
        QTRY_VERIFY((row = rowFor(page, u"p-1"_s)));
        QCOMPARE(row->statusChip()->label(), label);
        QCOMPARE(int(row->statusChip()->tone()), tone);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(a->role(), QAccessible::Button);
        // The accessible name joins name and status, as in "Spring menu, Active", so the status is
        // not conveyed by the chip alone.
        QCOMPARE(a->text(QAccessible::Name), u"Spring menu, "_s + label);
        QCOMPARE(a->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        QCOMPARE(row->manageButton()->toolTip(), u"Manage"_s);
        QStringList shown;
        for (ElegantPopupMenuRow *entry : openMenu(w, row)) {
            shown.append(entry->item().label);
            // "Remove" must be marked destructive and the other entries must not; comparing two
            // booleans checks both directions.
            QCOMPARE(entry->item().destructive, entry->item().label == u"Remove"_s);
            QCOMPARE(QAccessible::queryAccessibleInterface(entry)->role(), QAccessible::MenuItem);
        }
        QCOMPARE(shown, menu);
    }

    void rowsShowBriefAndMetaLine_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("brief"); // empty: no brief line
        QTest::addColumn<QString>("meta");  // empty: no meta line
        // One note and two tasks: the meta line adds the counts over the kinds, giving "3 items".
        const QJsonObject three{{u"note"_s, 1}, {u"task"_s, 2}};
        QTest::newRow("due and items") << QJsonObject{{u"targetDate"_s, u"2026-03-05"_s}, {u"memberCounts"_s, three}}
                                       << QString() << u"Due 5 Mar 2026 · 3 items"_s;
        QTest::newRow("due only") << QJsonObject{{u"targetDate"_s, u"2026-12-01"_s}} << QString()
                                  << u"Due 1 Dec 2026"_s;
        // 1.7 is cut to 1, not rounded to 2, and 1 takes the singular "item".
        QTest::newRow("one item, a fraction cut")
            << QJsonObject{{u"memberCounts"_s, QJsonObject{{u"routine"_s, 1.7}}}} << QString() << u"1 item"_s;
        QTest::newRow("none") << QJsonObject{{u"memberCounts"_s, QJsonObject{}}} << QString() << QString();
        // Text that does not parse as a date is shown as it came, after "Due".
        QTest::newRow("a due text that is no date")
            << QJsonObject{{u"targetDate"_s, u"end of summer"_s}} << QString() << u"Due end of summer"_s;
        // 23:30 at five hours behind UTC is 04:30 UTC on the next day, hence 6 March and not 5
        // March.
        QTest::newRow("a time with an offset counts in UTC")
            << QJsonObject{{u"targetDate"_s, u"2026-03-05T23:30:00-05:00"_s}} << QString() << u"Due 6 Mar 2026"_s;
        QTest::newRow("brief trimmed") << QJsonObject{{u"brief"_s, u"  Six new plates.  "_s}} << u"Six new plates."_s
                                       << QString();
        QTest::newRow("blank brief") << QJsonObject{{u"brief"_s, u"   "_s}} << QString() << QString();
    }
    void rowsShowBriefAndMetaLine()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QString, brief);
        QFETCH(QString, meta);
        m_backend.on(u"GET"_s, u"/projects"_s, listOf({projectJson(u"p-1"_s, u"Spring menu"_s, u"active"_s, extra)}));
        Window w;
        ProjectsPage *page = openList(w);
        ProjectRow *row = nullptr;
        QTRY_VERIFY((row = rowFor(page, u"p-1"_s)));
        // A row without the line has no widget for it. Mapping null to an empty string lets one
        // comparison cover both absent and present.
        QCOMPARE(row->briefText() ? row->briefText()->text() : QString(), brief);
        QCOMPARE(row->metaText() ? row->metaText()->text() : QString(), meta);
    }

    // Every answer shape the list takes; a field of the wrong type fails the whole answer.
    void listAnswers_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QStringList>("names"); // shown rows; empty with `failed` for the error card
        QTest::addColumn<bool>("failed");
        // Three entries but two rows: the string is skipped, the blank name becomes "Untitled
        // project", and the numeric id is accepted.
        const QJsonArray two{projectJson(u"a"_s, u"Alpha"_s), u"not a map"_s,
                             QJsonObject{{u"id"_s, 42}, {u"name"_s, u"  "_s}}};
        const QStringList names{u"Alpha"_s, u"Untitled project"_s};
        QTest::newRow("data list") << QJsonValue(QJsonObject{{u"data"_s, two}}) << names << false;
        QTest::newRow("data map with items")
            << QJsonValue(QJsonObject{{u"data"_s, QJsonObject{{u"items"_s, two}}}}) << names << false;
        // The items sit beside a missing "data", where they are not looked for. The result is an
        // empty list, not an error.
        QTest::newRow("no data") << QJsonValue(QJsonObject{{u"items"_s, two}}) << QStringList() << false;
        // Unlike an entry that is no object, which is skipped, a wrongly typed name inside an
        // entry fails the list as a whole.
        QTest::newRow("a name that is a number")
            << QJsonValue(QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"a"_s}, {u"name"_s, 3}}}}})
            << QStringList() << true;
    }
    void listAnswers()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QStringList, names);
        QFETCH(bool, failed);
        m_backend.on(u"GET"_s, u"/projects"_s, FakeResponse::json(body));
        Window w;
        ProjectsPage *page = openList(w);
        if (failed) {
            QTRY_VERIFY(page->errorCard()->isVisible());
            return;
        }
        // With nothing to search, the empty card stands alone and the search controls are hidden.
        if (names.isEmpty()) {
            QTRY_VERIFY(page->emptyCard()->isVisible());
            QVERIFY(!page->controls()->isVisible());
            return;
        }
        QTRY_COMPARE(page->rows().size(), names.size());
        QStringList shown;
        for (ProjectRow *row : page->rows())
            shown.append(row->nameText()->text());
        QCOMPARE(shown, names);
        // A numeric id is its text.
        QCOMPARE(page->rows().last()->project().id, u"42"_s);
    }

    void searchFiltersByNameWithoutRequests()
    {
        m_backend.on(u"GET"_s, u"/projects"_s,
                     listOf({projectJson(u"a"_s, u"Spring menu launch"_s), projectJson(u"b"_s, u"Food fair stand"_s),
                             projectJson(u"c"_s, u"Spring cleaning"_s)}));
        Window w;
        ProjectsPage *page = openList(w);
        QTRY_COMPARE(page->rows().size(), 3);
        QTRY_VERIFY(page->controls()->isVisible());
        QLineEdit *field = page->controls()->searchField()->lineEdit();
        QCOMPARE(field->placeholderText(), u"Search your projects"_s);
        // Typed in capitals with spaces around it: the query is trimmed and compared without case,
        // so it matches "Spring menu launch" and "Spring cleaning" but not "Food fair stand".
        QTest::keyClicks(field, u"  SPRING "_s);
        QTRY_COMPARE(page->rows().size(), 2);
        QCOMPARE(page->rows().first()->project().id, u"a"_s);
        QCOMPARE(page->rows().last()->project().id, u"c"_s);
        // Selecting the old text first makes the typing replace it; otherwise the query would be
        // both words run together.
        field->selectAll();
        QTest::keyClicks(field, u"zebra"_s);
        QTRY_VERIFY(page->noMatchText()->isVisible());
        // No match is not the same as no projects: the empty card stays hidden and the controls
        // stay, so the query can still be changed.
        QVERIFY(!page->emptyCard()->isVisible());
        QCOMPARE(qobject_cast<ElidedText *>(page->noMatchText())->text(), u"Nothing matches your search."_s);
        QVERIFY(page->controls()->isVisible());
        // Still the one load from opening the page, so filtering worked on the rows already there.
        QCOMPARE(listLoads(), 1);
    }

    void emptyAndFailedLoads()
    {
        m_backend.on(u"GET"_s, u"/projects"_s, listOf({}));
        {
            // The inner scope destroys this window before the routes change, so its page cannot
            // add requests to the counts of the second half.
            Window w;
            ProjectsPage *page = openList(w);
            QTRY_VERIFY(page->emptyCard()->isVisible());
            QCOMPARE(page->emptyCard()->titleText()->text(), u"No projects yet"_s);
            QCOMPARE(page->emptyCard()->bodyText()->text(),
                     u"Ask me in chat to set up a project for any piece of work you want to track to completion."_s);
            QVERIFY(!page->controls()->isVisible());
            QVERIFY(!page->errorCard()->isVisible());
        }
        m_backend.clearRoutes();
        m_backend.clearRequests();
        const int broken = m_backend.on(u"GET"_s, u"/projects"_s, failing(500));
        Window w;
        ProjectsPage *page = openList(w);
        QTRY_VERIFY(page->errorCard()->isVisible());
        QCOMPARE(page->errorCard()->titleText()->text(), u"I couldn't load your projects"_s);
        QVERIFY(!page->errorCard()->bodyText()->text().isEmpty());
        QVERIFY(!page->controls()->isVisible());
        // The broken route is removed and a working one registered before the retry, so the same
        // page recovers without being reopened.
        m_backend.removeRoute(broken);
        m_backend.on(u"GET"_s, u"/projects"_s, listOf({projectJson(u"a"_s, u"Alpha"_s)}));
        QTest::mouseClick(page->errorCard()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(page->rows().size(), 1);
        QVERIFY(!page->errorCard()->isVisible());
        // One failed load plus one retry. The empty-list load is not counted, because the requests
        // were cleared in between.
        QCOMPARE(listLoads(), 2);
    }

    void statusChanges_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("mark done") << u"Mark done"_s << 200 << u"done"_s << u"Marked done"_s
                                   << u"\"Spring menu\" is done."_s;
        QTest::newRow("set aside") << u"Set aside"_s << 200 << u"abandoned"_s << u"Set aside"_s
                                   << u"I set \"Spring menu\" aside. You can bring it back any time."_s;
        // The request is the same as for "mark done"; only the answer differs, and with it the
        // toast.
        QTest::newRow("refused") << u"Mark done"_s << 500 << u"done"_s << u"I couldn't update that"_s
                                 << u"Please try again."_s;
    }
    void statusChanges()
    {
        QFETCH(QString, entry);
        QFETCH(int, status);
        QFETCH(QString, sent);
        QFETCH(QString, title);
        QFETCH(QString, message);
        m_backend.on(u"GET"_s, u"/projects"_s, listOf({projectJson(u"p 1"_s, u"Spring menu"_s)}));
        // A success echoes the project with the new status; a refusal uses the given status code.
        m_backend.on(u"PATCH"_s, u"/projects/:id"_s,
                     status == 200 ? dataOf(projectJson(u"p 1"_s, u"Spring menu"_s, sent)) : failing(status));
        Window w;
        ProjectsPage *page = openList(w);
        ProjectRow *row = nullptr;
        QTRY_VERIFY((row = rowFor(page, u"p 1"_s)));
        pick(w, row, entry);
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/projects/:id"_s, 1));
        const FakeRequest patch = m_backend.requestsTo(u"PATCH"_s, u"/projects/:id"_s).first();
        // The id "p 1" holds a space, which must travel as %20 within the segment.
        QCOMPARE(patch.target, QByteArray("/projects/p%201"));
        // The body is compared whole, so sending other fields along with the status would fail.
        QCOMPARE(patch.jsonObject(), (QJsonObject{{u"status"_s, sent}}));
        QTRY_VERIFY2(hasToast(title, message), qPrintable(title));
        if (status == 200) {
            // A saved change is followed by a second fetch of the list.
            QTRY_COMPARE(listLoads(), 2);
        } else {
            // The network is left to settle first, so an unwanted reload would be counted. After a
            // refusal the row must still be there without one.
            QVERIFY(test::settleNetwork(m_backend));
            QCOMPARE(listLoads(), 1);
            QVERIFY(rowFor(page, u"p 1"_s));
        }
    }

    void removeAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("deletes");
        QTest::addColumn<QString>("title"); // empty: no toast
        QTest::addColumn<QString>("message");
        QTest::newRow("kept") << u"Keep it"_s << 200 << 0 << QString() << QString();
        QTest::newRow("removed") << u"Remove"_s << 200 << 1 << u"Removed"_s << u"I removed \"Fair stand\"."_s;
        QTest::newRow("refused") << u"Remove"_s << 500 << 1 << u"I couldn't remove that"_s << u"Please try again."_s;
    }
    void removeAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(int, deletes);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // The project is done, so its menu holds only "Remove"; removal does not depend on the
        // project being active.
        m_backend.on(u"GET"_s, u"/projects"_s, listOf({projectJson(u"p-2"_s, u"Fair stand"_s, u"done"_s)}));
        m_backend.on(u"DELETE"_s, u"/projects/:id"_s,
                     status == 200 ? FakeResponse::json(QJsonObject{{u"success"_s, true}}) : failing(status));
        Window w;
        ProjectsPage *page = openList(w);
        ProjectRow *row = nullptr;
        QTRY_VERIFY((row = rowFor(page, u"p-2"_s)));
        pick(w, row, u"Remove"_s);
        ElegantDialogFrame *dialog = nullptr;
        // The question opens as an overlay inside the window, which is why it is searched for
        // under host.
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        QCOMPARE(dialog->titleText()->text(), u"Remove \"Fair stand\"?"_s);
        QVERIFY(buttonNamed(dialog, u"Keep it"_s));
        QTest::mouseClick(buttonNamed(dialog, answer), Qt::LeftButton);
        // Settling before the count matters most for "Keep it", where 0 is expected and a late
        // DELETE would otherwise go unseen.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/projects/:id"_s).size(), deletes);
        if (title.isEmpty()) {
            // Declining leaves no trace: no toast and no reload.
            QCOMPARE(toasts().size(), 0);
            QCOMPARE(listLoads(), 1);
            return;
        }
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/projects/:id"_s).first().path, u"/projects/p-2"_s);
        QTRY_VERIFY2(hasToast(title, message), qPrintable(title));
        // Only a removal that went through reloads the list, 1 + 1 = 2 loads; a refusal stays at
        // the first.
        QTRY_COMPARE(listLoads(), status == 200 ? 2 : 1);
    }

    // A second "Remove" while the first is on its way asks nothing and sends nothing.
    void aRowIgnoresPicksWhileItsActionRuns()
    {
        m_backend.on(u"GET"_s, u"/projects"_s, listOf({projectJson(u"p-3"_s, u"Terrace"_s)}));
        // The delay of 800 ms keeps the removal running while the second pick is made and checked.
        m_backend.on(u"DELETE"_s, u"/projects/:id"_s,
                     FakeResponse::json(QJsonObject{{u"success"_s, true}}).withDelay(800));
        Window w;
        ProjectsPage *page = openList(w);
        ProjectRow *row = nullptr;
        QTRY_VERIFY((row = rowFor(page, u"p-3"_s)));
        // The first round picks and confirms. The second only picks, and the menu itself must
        // still open for that; what must not follow is a dialog.
        for (int attempt = 0; attempt < 2; ++attempt) {
            pick(w, row, u"Remove"_s);
            if (attempt == 0) {
                ElegantDialogFrame *dialog = nullptr;
                QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
                QTest::mouseClick(buttonNamed(dialog, u"Remove"_s), Qt::LeftButton);
                QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/projects/:id"_s, 1));
                // The first dialog has to be gone before the second pick, or the check after the
                // loop could find the old one.
                QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>());
            }
        }
        // Gives an unwanted dialog 200 ms to appear, short against the 800 ms for which the answer
        // is delayed.
        QTest::qWait(200);
        QVERIFY(!w.host.findChild<ElegantDialogFrame *>());
        QTRY_VERIFY(hasToast(u"Removed"_s, u"I removed \"Terrace\"."_s));
        QVERIFY(test::settleNetwork(m_backend));
        // Counted after the answer has come, so a second pick that was merely queued would show up
        // as a second DELETE or a second toast.
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/projects/:id"_s).size(), 1);
        QCOMPARE(toasts().size(), 1);
    }

    // Two refreshes in a row: the answer to the first, slower one never replaces the second's.
    void aStaleListAnswerIsIgnored()
    {
        // Numbers the list requests: the first answers at once, the second 600 ms late, the third
        // at once. The third is thus answered before the second.
        int served = 0;
        m_backend.on(u"GET"_s, u"/projects"_s, [&served](const FakeRequest &) {
            ++served;
            if (served == 2)
                return listOf({projectJson(u"old"_s, u"Older list"_s)}).withDelay(600);
            return listOf({projectJson(served == 1 ? u"first"_s : u"new"_s, u"A list"_s)});
        });
        Window w;
        ProjectsPage *page = openList(w);
        QTRY_VERIFY(rowFor(page, u"first"_s));
        QTest::keyClick(page, Qt::Key_F5);
        // Waiting for the request to arrive before pressing F5 again fixes the order, so the slow
        // answer surely belongs to the older refresh.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/projects"_s, 2));
        QTest::keyClick(page, Qt::Key_F5);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/projects"_s, 3));
        QTRY_VERIFY(rowFor(page, u"new"_s));
        // 900 ms outlasts the 600 ms delay, so the old answer has had its chance to overwrite the
        // newer list.
        QTest::qWait(900);
        QCOMPARE(page->model().loadedRows().size(), 1);
        QCOMPARE(page->model().loadedRows().first().id, u"new"_s);
    }

    // A row opens its project as one encoded segment; back shows the list without a reload.
    void rowsOpenTheirProject_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<QString>("location"); // empty: nothing opens
        QTest::addColumn<QString>("requested");
        QTest::newRow("plain") << QJsonValue(u"p-1"_s) << u"/projects/p-1"_s << u"/projects/p-1"_s;
        QTest::newRow("a number") << QJsonValue(42) << u"/projects/42"_s << u"/projects/42"_s;
        // Unencoded, the slash would split the id into two segments and the question mark would
        // start a query. Encoded, "a/b?c" is the single segment "a%2Fb%3Fc".
        QTest::newRow("a slash and a query")
            << QJsonValue(u"a/b?c"_s) << u"/projects/a%2Fb%3Fc"_s << u"/projects/a%2Fb%3Fc"_s;
        // ".." as a path segment means the parent, so such a row must not navigate at all.
        QTest::newRow("a dot segment") << QJsonValue(u".."_s) << QString() << QString();
    }
    void rowsOpenTheirProject()
    {
        QFETCH(QJsonValue, id);
        QFETCH(QString, location);
        QFETCH(QString, requested);
        m_backend.on(u"GET"_s, u"/projects"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonArray{QJsonObject{{u"id"_s, id}, {u"name"_s, u"Spring menu"_s}}}}}));
        // One wildcard answers whatever the project page asks for. Its content is of no interest
        // here, only the targets requested.
        m_backend.on(u"GET"_s, u"/projects/*"_s, dataOf(QJsonArray()));
        Window w;
        ProjectsPage *page = openList(w);
        QTRY_COMPARE(page->rows().size(), 1);
        ProjectRow *row = page->rows().first();
        // The row is opened by keyboard; the devbackend test opens one with the mouse.
        QTest::keyClick(row, Qt::Key_Return);
        if (location.isEmpty()) {
            QVERIFY(test::settleNetwork(m_backend));
            QCOMPARE(w.router->location(), u"/projects"_s);
            return;
        }
        QTRY_COMPARE(w.router->location(), location);
        // The wildcard also matches the list's own fetch, hence 4: one for the list and three for
        // the project. The loop below filters the list out again.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/projects/*"_s, 4));
        QStringList targets;
        for (const FakeRequest &r : m_backend.requestsTo(u"GET"_s, u"/projects/*"_s)) {
            if (r.path != u"/projects"_s)
                targets.append(QString::fromLatin1(r.target));
        }
        // The three requests may arrive in any order; sorted, the bare project comes before its
        // context and its members.
        targets.sort();
        QCOMPARE(targets, (QStringList{requested, requested + u"/context"_s, requested + u"/members"_s}));
        QVERIFY(w.router->pop());
        QTRY_VERIFY(w.current<ProjectsPage>());
        // Going back shows the list with its row and no second fetch.
        QCOMPARE(listLoads(), 1);
        QCOMPARE(w.current<ProjectsPage>()->rows().size(), 1);
    }

    // ---- a project's page ----

    void detailShowsTheProjectItsItemsAndFiles()
    {
        m_backend.on(u"GET"_s, u"/projects/p-1"_s,
                     dataOf(projectJson(u"p-1"_s, u"Spring menu launch"_s, u"active"_s,
                                        {{u"brief"_s, u"  Six new plates.  "_s}, {u"targetDate"_s, u"2027-03-20"_s}})));
        // Shuffled kinds, an unknown one and an empty one among them.
        m_backend.on(
            u"GET"_s, u"/projects/p-1/members"_s,
            dataOf(QJsonArray{member(u"task"_s, u"Book the photographer"_s, u"owner"_s),
                              member(u"campaign"_s, u"Spring posts"_s), member(u"note"_s, u"Prices"_s),
                              member(u"subject"_s, u"Reviews"_s), member(QString(), u"Loose end"_s),
                              member(u"routine"_s, u"Weekly check-in"_s), member(u"sequence"_s, u"Invite regulars"_s),
                              member(u"task"_s, u"Print the card"_s), QJsonObject{{u"memberKind"_s, u"note"_s}},
                              member(u"campaign"_s, u"Flyers"_s)}));
        // Three entries give two files: the number 7 is skipped, and the object without a name
        // becomes "Unnamed file".
        m_backend.on(u"GET"_s, u"/projects/p-1/context"_s,
                     dataOf(QJsonObject{{u"files"_s, QJsonArray{QJsonObject{{u"name"_s, u"menu.pdf"_s}}, 7,
                                                                QJsonObject{{u"id"_s, 3}}}}}));
        Window w(u"/projects/p-1"_s);
        ProjectDetailPage *page = openDetail(w);
        QCOMPARE(page->title(), u"Spring menu launch"_s);
        QVERIFY(page->contentView()->isVisible());
        QCOMPARE(page->contentView()->findChild<ElidedText *>(u"projectHeaderBrief"_s)->text(), u"Six new plates."_s);
        QCOMPARE(page->contentView()->findChild<ElidedText *>(u"projectHeaderDue"_s)->text(), u"Due 20 Mar 2027"_s);
        QCOMPARE(page->contentView()->findChild<ElegantToneChip *>(u"projectHeaderStatus"_s)->label(), u"Active"_s);
        // The five known kinds keep a fixed order whatever order they came in. The unknown kind
        // follows under its own capitalised name, and members without a kind come last under an
        // empty caption.
        QCOMPARE(page->shownGroupLabels(), (QStringList{u"Notes"_s, u"Scheduled check-ins"_s, u"Follow-up plans"_s,
                                                        u"Tracked topics"_s, u"Tasks"_s, u"Campaign"_s, QString()}));
        // Cards are read in the order shown. Within a group the received order holds: "Book the
        // photographer" before "Print the card", "Spring posts" before "Flyers".
        QStringList names;
        QStringList pressable;
        ElegantCard *photographer = nullptr;
        for (ElegantCard *card : page->contentView()->findChildren<ElegantCard *>(u"projectMember"_s)) {
            names.append(card->accessibleName());
            // A kind with a page of its own opens it; any other is read, not pressed.
            if (card->isInteractive())
                pressable.append(card->accessibleName());
            // The role follows from whether the card can be pressed, so a card that opens nothing
            // is not announced as a button.
            QCOMPARE(QAccessible::queryAccessibleInterface(card)->role(),
                     card->isInteractive() ? QAccessible::Button : QAccessible::Pane);
            // Matched by its beginning, because the accessible name goes on with the role.
            if (card->accessibleName().startsWith(u"Book the photographer"_s))
                photographer = card;
        }
        // Roles read as words, not as the wire's.
        QCOMPARE(names, (QStringList{u"Prices"_s, u"Unnamed"_s, u"Weekly check-in"_s, u"Invite regulars"_s,
                                     u"Reviews"_s, u"Book the photographer, Owner"_s, u"Print the card"_s,
                                     u"Spring posts"_s, u"Flyers"_s, u"Loose end"_s}));
        // "Unnamed" has no id, so no page to open.
        QCOMPARE(pressable, (QStringList{u"Prices"_s, u"Weekly check-in"_s, u"Invite regulars"_s, u"Reviews"_s,
                                         u"Book the photographer, Owner"_s, u"Print the card"_s}));
        QVERIFY(photographer);
        QTest::mouseClick(photographer, Qt::LeftButton);
        // The window has no page for tasks, so only the location is checked; the id in it is the
        // one member() derived.
        QTRY_COMPARE(w.router->location(), u"/tasks/task-book"_s);
        QVERIFY(w.router->pop());
        // The page is asked for again after going back instead of trusting the earlier pointer.
        QTRY_VERIFY((page = w.current<ProjectDetailPage>()));
        QStringList files;
        for (ElegantCard *card : page->contentView()->findChildren<ElegantCard *>(u"projectFile"_s))
            files.append(card->accessibleName());
        QCOMPARE(files, (QStringList{u"menu.pdf"_s, u"Unnamed file"_s}));

        // The snapshot describes the project on show and names it as target. It is optional, so it
        // is checked before being read.
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"projects.detail"_s);
        QCOMPARE(snapshot->targetEntityId, std::optional<QString>(u"p-1"_s));
        QCOMPARE(snapshot->modules.first().title, u"This project"_s);
        QCOMPARE(snapshot->modules.first().envelope.value(u"name"_s).toString(), u"Spring menu launch"_s);
    }

    void memberLocations_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("location");
        // The space and the slash are both encoded, so "n 1/2" stays one segment: "n%201%2F2".
        QTest::newRow("note") << u"note"_s << u"n 1/2"_s << u"/notes/n%201%2F2"_s;
        QTest::newRow("task") << u"task"_s << u"t1"_s << u"/tasks/t1"_s;
        QTest::newRow("plan") << u"sequence"_s << u"seq-a"_s << u"/sequences/seq-a"_s;
        // Check-ins and topics lead to their common page, whose location holds no id. That is why
        // a missing id does not matter here.
        QTest::newRow("check-in") << u"routine"_s << QString() << u"/routines"_s;
        QTest::newRow("topic") << u"subject"_s << u"s1"_s << u"/subjects"_s;
        QTest::newRow("note without id") << u"note"_s << QString() << QString();
        // The same rule as for project rows: a dot segment yields no location, as does a missing
        // id for a kind that needs one.
        QTest::newRow("task id climbing out") << u"task"_s << u".."_s << QString();
        QTest::newRow("other kind") << u"campaign"_s << u"c1"_s << QString();
    }
    void memberLocations()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, location);
        ProjectMember m;
        m.memberKind = kind;
        m.memberId = id;
        // An empty column stands for no location; value_or makes the two comparable.
        QCOMPARE(ProjectsFormat::memberLocation(m).value_or(QString()), location);
    }

    // Members and context failing leave their parts empty, without an error.
    void detailWithMembersAndContextFailing()
    {
        // The blank brief and the absent date also check that the header leaves out both lines,
        // not just their text.
        m_backend.on(u"GET"_s, u"/projects/p-1"_s,
                     dataOf(projectJson(u"p-1"_s, u"Terrace"_s, u"done"_s, {{u"brief"_s, u" "_s}})));
        m_backend.on(u"GET"_s, u"/projects/p-1/members"_s, failing());
        m_backend.on(u"GET"_s, u"/projects/p-1/context"_s, failing());
        Window w(u"/projects/p-1"_s);
        ProjectDetailPage *page = openDetail(w);
        QVERIFY(page->contentView()->isVisible());
        QVERIFY(!page->errorCard()->isVisible());
        QVERIFY(page->contentView()->findChild<QWidget *>(u"projectHeader"_s));
        QVERIFY(!page->contentView()->findChild<QWidget *>(u"projectHeaderBrief"_s));
        QVERIFY(!page->contentView()->findChild<QWidget *>(u"projectHeaderDue"_s));
        QCOMPARE(page->contentView()->findChild<ElidedText *>(u"projectNothingLinked"_s)->text(),
                 u"Nothing linked yet. Ask me in chat to add notes, check-ins, or topics to this project."_s);
        // With no files known, the section is missing altogether, whereas missing members are
        // replaced by a hint.
        QVERIFY(!page->contentView()->findChild<QWidget *>(u"projectFiles"_s));
        QCOMPARE(page->title(), u"Terrace"_s);
    }

    void aFailedProjectFetchShowsTheError()
    {
        // Only the project itself fails. Members and context answer well, yet the page shows the
        // error, the reverse of the test above.
        const int broken = m_backend.on(u"GET"_s, u"/projects/p-1"_s, failing());
        m_backend.on(u"GET"_s, u"/projects/p-1/members"_s, dataOf(QJsonArray{member(u"note"_s, u"Prices"_s)}));
        m_backend.on(u"GET"_s, u"/projects/p-1/context"_s, dataOf(QJsonObject{}));
        Window w(u"/projects/p-1"_s);
        ProjectDetailPage *page = openDetail(w);
        QVERIFY(page->errorCard()->isVisible());
        QCOMPARE(page->errorCard()->titleText()->text(), u"I couldn't load this project"_s);
        QVERIFY(!page->errorCard()->bodyText()->text().isEmpty());
        // Without a loaded project the title falls back to a general word, and there is no
        // snapshot to give.
        QCOMPARE(page->title(), u"Project"_s);
        QVERIFY(!page->screenContext()->buildSnapshot());
        m_backend.removeRoute(broken);
        m_backend.on(u"GET"_s, u"/projects/p-1"_s, dataOf(projectJson(u"p-1"_s, u"Terrace"_s)));
        QTest::mouseClick(page->errorCard()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(page->contentView()->isVisible());
        QCOMPARE(page->title(), u"Terrace"_s);
        // The members are there after the retry as well, so recovery restores the full page and
        // not just the header.
        QCOMPARE(page->shownGroupLabels(), QStringList{u"Notes"_s});
    }

    // Ids that cannot stand in a path send nothing; a blank one shows the page without a header.
    void unusableIdsSendNothing_data()
    {
        // The flag separates two outcomes: a blank id gives a page without a header, while a dot
        // segment gives the error card.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("error");
        QTest::newRow("blank") << u"  "_s << false;
        QTest::newRow("dot dot") << u".."_s << true;
        QTest::newRow("dot") << u"."_s << true;
    }
    void unusableIdsSendNothing()
    {
        QFETCH(QString, id);
        QFETCH(bool, error);
        // This route would answer any request below /projects, so the test rests on the count of
        // requests and not on a failed one.
        m_backend.on(u"*"_s, u"/projects*"_s, dataOf(QJsonObject{}));
        QWidget host;
        OverlayHost::install(&host);
        // The id goes straight to the constructor, past the router, so the page's own check of it
        // is what is tested.
        auto *page = new ProjectDetailPage(id, &host);
        host.show();
        // The three loading flags must clear even though nothing is sent, or the page would stay
        // loading for good.
        QTRY_VERIFY(!page->isLoading() && !page->isLoadingMembers() && !page->isLoadingContext());
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 0);
        QCOMPARE(page->errorCard()->isVisible(), error);
        if (!error) {
            QVERIFY(page->contentView()->isVisible());
            QVERIFY(!page->contentView()->findChild<QWidget *>(u"projectHeader"_s));
            QCOMPARE(page->title(), u"Project"_s);
        }
    }

    // A refresh while the first load is slow: the first load's late answers are dropped.
    void aStaleDetailAnswerIsIgnored()
    {
        // The first fetch gets the old name after 600 ms, later ones the new name at once, so the
        // answers arrive in reverse order.
        int served = 0;
        m_backend.on(u"GET"_s, u"/projects/p-1"_s, [&served](const FakeRequest &) {
            ++served;
            if (served == 1)
                return dataOf(projectJson(u"p-1"_s, u"Old name"_s)).withDelay(600);
            return dataOf(projectJson(u"p-1"_s, u"New name"_s));
        });
        m_backend.on(u"GET"_s, u"/projects/p-1/members"_s, dataOf(QJsonArray()));
        m_backend.on(u"GET"_s, u"/projects/p-1/context"_s, dataOf(QJsonObject()));
        Window w(u"/projects/p-1"_s);
        ProjectDetailPage *page = nullptr;
        // openDetail() is not used here: it waits for loading to end, and the refresh has to
        // happen while the first load is still out.
        QTRY_VERIFY((page = w.current<ProjectDetailPage>()));
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/projects/p-1"_s, 1));
        page->setFocus();
        QTRY_VERIFY(page->hasFocus());
        QTest::keyClick(page, Qt::Key_F5);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/projects/p-1"_s, 2));
        QTRY_COMPARE(page->title(), u"New name"_s);
        // Long enough for the delayed first answer to arrive; title and project must both still be
        // the newer ones.
        QTest::qWait(900);
        QCOMPARE(page->title(), u"New name"_s);
        QCOMPARE(page->project()->name, u"New name"_s);
    }

    // ---- the devbackend ----

    void devbackendProjects()
    {
        // A second backend with the development routes, used in place of the class's own for this
        // one test.
        FakeBackend dev;
        test::installProjectRoutes(dev);
        QVERIFY(dev.listen());
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        // The guard puts the base addresses back even when a check returns early, so later tests
        // still reach m_backend. The window is declared after it and is therefore destroyed first,
        // while its backend still runs.
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });
        Window w(u"/projects"_s, QSize(900, 1600));
        ProjectsPage *page = openList(w);
        QTRY_COMPARE(page->model().loadedRows().size(), 8);
        QSet<ProjectStatus> statuses;
        for (const Project &p : page->model().loadedRows())
            statuses.insert(p.status);
        // The eight sample projects cover four different statuses, as many as the labels the
        // status test above expects: Active, Done, Set aside and Unknown.
        QCOMPARE(statuses.size(), 4);

        ProjectRow *fair = nullptr;
        // The development routes refuse changes to this project, which makes the failure toast
        // reachable without a special route.
        QTRY_VERIFY((fair = rowFor(page, QString::fromLatin1(test::failingProjectId))));
        pick(w, fair, u"Mark done"_s);
        QTRY_VERIFY(hasToast(u"I couldn't update that"_s, u"Please try again."_s));

        ProjectRow *spring = rowFor(page, u"proj-spring-menu"_s);
        QTest::mouseClick(spring, Qt::LeftButton);
        ProjectDetailPage *detail = openDetail(w);
        QCOMPARE(detail->shownGroupLabels(), (QStringList{u"Notes"_s, u"Scheduled check-ins"_s, u"Follow-up plans"_s,
                                                          u"Tracked topics"_s, u"Tasks"_s, u"Campaign"_s}));
        QCOMPARE(detail->contentView()->findChildren<ElegantCard *>(u"projectFile"_s).size(), 3);
        QVERIFY(w.router->pop());
        // The page and its row are fetched afresh after going back, since the earlier pointers
        // date from before the navigation.
        QTRY_VERIFY((page = w.current<ProjectsPage>()));
        pick(w, rowFor(page, u"proj-spring-menu"_s), u"Mark done"_s);
        QTRY_VERIFY(hasToast(u"Marked done"_s, u"\"Spring menu launch\" is done."_s));
        // The reload may replace the row, so it is looked up on every poll, and the null check
        // covers a moment when it is absent.
        QTRY_VERIFY(rowFor(page, u"proj-spring-menu"_s) &&
                    rowFor(page, u"proj-spring-menu"_s)->statusChip()->label() == u"Done"_s);
    }
};

// Supplies main() and the application object, so this class runs as a program of its own.
QTEST_MAIN(ProjectsPagesTest)
#include "tst_projects_pages.moc"
