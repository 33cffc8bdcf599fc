/*
 * Opens the task page in a real window and router, drives it with mouse and key events, and checks
 * both what the widgets show and which requests reach a fake HTTP backend. The backend's side of
 * the story is member state: the GET routes read it when a request arrives, and many PUT handlers
 * change it before answering, so a test sets it up before the page opens. Qt Test runs init()
 * before and cleanup() after each data row, which gives every row fresh routes, an empty request
 * log and a closed window. Most tests call open(), act on a control, wait for a request with a
 * polling macro and then compare the page, the toasts and the number of reads.
 */
#include "app/core_services.h"
#include "app/root_scope.h"
#include "app_window.h"
#include "config/env_config.h"
#include "fake_audio.h"
#include "fake_backend.h"
#include "features/tasks/task_detail_page_v2.h"
#include "features/tasks/task_detail_parts.h"
#include "features/tasks/task_picker_sheets.h"
#include "features/tasks/tasks_page.h"
#include "features/voice/voice_recorder_button.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/glyph_button.h"
#include "kit/media_viewer.h"
#include "kit/toast_queue.h"
#include "platform/audio_player.h"
#include "platform/file_picker.h"
#include "platform/media_player_factory.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/video_player_controller.h"
#include "recording_ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth/auth_state.h"
#include "services/http/data_cache.h"
#include "state/active_screen_context.h"
#include "task_routes.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QAccessible>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Builds a task as the backend would send it, with `extra` laid over the defaults. For example
// baseTask({{"id", "s1"}}) is still titled "Print the menus" and still PENDING, because just the
// id was replaced.
QJsonObject baseTask(const QJsonObject &extra = {})
{
    QJsonObject t{{u"id"_s, u"p1"_s},
                  {u"title"_s, u"Print the menus"_s},
                  {u"status"_s, u"PENDING"_s},
                  {u"priority"_s, u"MEDIUM"_s},
                  {u"tags"_s, QJsonArray{u"print"_s}},
                  {u"effectiveTags"_s, QJsonArray{u"print"_s, u"launch"_s}},
                  {u"createdAt"_s, u"2026-03-01T09:00:00Z"_s},
                  {u"updatedAt"_s, u"2026-03-02T09:00:00Z"_s}};
    // QJsonObject::insert replaces the value of a key that is already there, so `extra` wins over
    // a default and adds the keys the defaults lack.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

// Wraps a value in the {"data": ...} envelope that the routes of this test answer with.
FakeResponse data(const QJsonValue &v) { return FakeResponse::json(QJsonObject{{u"data"_s, v}}); }

// Takes the titles in the queue at the moment of the call, so a toast that is yet to come needs a
// polling macro around it. cleanup() empties the queue, which keeps a title from one row from
// satisfying the next.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

// The MIME type is the same for all files built here, so rows that differ in how a file opens
// differ by its file type, name and address.
QJsonObject attachment(const QString &id, const QString &name, const QString &type, const QString &url)
{
    return {{u"id"_s, id}, {u"fileName"_s, name}, {u"fileType"_s, type}, {u"mimeType"_s, u"x/y"_s}, {u"url"_s, url}};
}

// Answers a pick at once with the files a test has put in it, with no dialog. Tests register a
// pointer to one on their stack, so they must unregister it before it goes out of scope.
class Picker : public FilePicker {
public:
    QCoro::Task<QList<PickedFile>> pickFiles(QWidget *, QStringList extensions) override
    {
        asked = extensions;
        co_return files;
    }
    QCoro::Task<QList<PickedFile>> pickImages(QWidget *, int) override { co_return files; }
    // No photo is ever taken here; the photo test goes through the library choice instead.
    QCoro::Task<std::optional<PickedFile>> takePhoto(QWidget *) override { co_return std::nullopt; }
    QList<PickedFile> files;
    QStringList asked;
};

// Plays no sound: it keeps a playing flag that play() and pause() switch, which is what the voice
// note test reads back.
class Player : public AudioPlayer {
public:
    void load(const QUrl &url) override { loaded << url; }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void seek(qint64) override {}
    bool isPlaying() const override { return playing; }
    qint64 positionMs() const override { return 0; }
    qint64 durationMs() const override { return 0; }
    QList<QUrl> loaded;
    bool playing = false;
};

// Hands out the silent player above in place of a platform one. Ownership goes to the caller with
// the unique_ptr.
class Players : public MediaPlayerFactory {
public:
    std::unique_ptr<AudioPlayer> createAudioPlayer() override
    {
        auto p = std::make_unique<Player>();
        made = p.get();
        return p;
    }
    // None of the files opened with this factory installed is a video, so there is no controller
    // to give.
    std::unique_ptr<VideoPlayerController> createVideoController(const QUrl &) override { return nullptr; }
    QPointer<Player> made;
};

} // namespace

// The task page in the application's router against the fake backend: the editors, the meta
// strip, the overflow menu, the add sheet, the files, and how the page is left.
class TaskDetailPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Stands in for the host that opens addresses outside the application. It records them in
    // openedUrls, and its openableSchemes decide what it would accept.
    test::RecordingUiHost m_ui;
    test::AppWindow m_app;
    // The backend's copy of task p1. The GET route reads it at request time, so a change made here
    // shows in the next answer, not in a page that is already loaded.
    QJsonObject m_task;
    // What GET /teams/members answers; the assignee picker has its choices from here.
    QJsonArray m_members;
    // What GET /tasks answers, used both by the list under the page and by the dependency picker.
    QJsonArray m_list;
    // Answers the task's reads in place of m_task when set.
    std::function<FakeResponse()> m_read;
    // The outer optional is empty while the pushed page is still open. Once the page is left it
    // holds what the route returned, and that inner optional is empty when there was no value.
    std::optional<std::optional<QVariant>> m_result;

    // Has to come before open() for the first read to return this task.
    void serve(const QJsonObject &task) { m_task = task; }

    // Opens the list, pushes the page for p1 on top and waits until the task is loaded. The result
    // can be null or not fully loaded when a check in it fails, since such a failure ends the
    // inner lambda and not the calling test.
    TaskDetailPageV2 *open()
    {
        TaskDetailPageV2 *page = nullptr;
        // The QVERIFY macros expand to a plain `return;`, which does not compile in a function
        // that returns a pointer. The void lambda gives them something to return from.
        [&] {
            QVERIFY(m_app.open(QSize(1200, 900)));
            // The list goes underneath first, so that leaving the task page has somewhere to go
            // back to. The upload test also finds the TasksPage there.
            m_app.router->go(u"/tasks"_s);
            test::drainEvents();
            // Drops the result of an earlier open(), which would otherwise look as if the new page
            // had already been left.
            m_result.reset();
            auto pushing =
                m_app.router->pushPage(u"/tasks/p1"_s, [] { return new TaskDetailPageV2(test::services(), u"p1"_s); });
            // The task and the target pointer are parameters, not captures. A coroutine copies or
            // moves its parameters into its frame, while captures stay in the lambda object, a
            // temporary that is gone long before the page is left.
            runDetached([](QCoro::Task<std::optional<QVariant>> t, std::optional<std::optional<QVariant>> *out)
                            -> QCoro::Task<void> { *out = co_await std::move(t); }(std::move(pushing), &m_result),
                        m_app.window.get(), u"test"_s);
            // The page appears some event loop turns after the push, so it is looked up again on
            // each poll.
            QTRY_VERIFY((page = m_app.window->findChild<TaskDetailPageV2 *>()) && page->isVisible());
            // From here on the first read is over, which is why tests may take loads() or attach a
            // loadFinished spy right after open() and expect no further change.
            QTRY_VERIFY(!page->isLoading() && page->task());
            QTRY_VERIFY(findButton(u"More"_s));
        }();
        return page;
    }

    // Looks through the whole window for an exact match of the accessible name or the text, and
    // returns the first hit or null. Hidden buttons are skipped because a page covered by another
    // stays in the widget tree and may carry a button of the same name.
    QAbstractButton *findButton(const QString &name) const
    {
        for (QAbstractButton *b : m_app.window->findChildren<QAbstractButton *>())
            if ((b->accessibleName() == name || b->text() == name) && b->isVisible())
                return b;
        return nullptr;
    }

    // Null when the window has no overlay host or nothing is open, so callers test the result
    // before they use it.
    OverlayEntry *top() const
    {
        OverlayHost *host = OverlayHost::of(m_app.window.get());
        return host ? host->topEntry() : nullptr;
    }

    // Clicks the row or button named `label` in the topmost overlay.
    bool pressInOverlay(const QString &label)
    {
        // Both are set by the search below and used after it, so the click goes to the widget that
        // the last, successful poll found.
        OverlayEntry *entry = nullptr;
        QAbstractButton *target = nullptr;
        // Runs on every poll and starts over from the current top overlay, because a sheet or
        // dialog may still be on its way in, or replace another, between two polls.
        const auto find = [&] {
            entry = top();
            if (!entry)
                return false;
            // A popup menu row is also matched by the label of its item, so one label finds plain
            // buttons, sheet rows and menu rows alike.
            for (QAbstractButton *b : entry->findChildren<QAbstractButton *>())
                if (b->isVisible() && (b->text() == label || b->accessibleName() == label ||
                                       (qobject_cast<ElegantPopupMenuRow *>(b) &&
                                        static_cast<ElegantPopupMenuRow *>(b)->item().label == label))) {
                    target = b;
                    return true;
                }
            return false;
        };
        // Returning false rather than failing here lets the caller's QVERIFY report the line of
        // the press that found nothing.
        if (!QTest::qWaitFor(find))
            return false;
        QTest::mouseClick(target, Qt::LeftButton);
        return true;
    }

    // Picks the logged requests with this exact method and path, in the order of the log, so
    // first() and last() tell repeated saves apart. init() clears the log, and counts therefore
    // start at zero for each row.
    QList<FakeRequest> sent(const QString &method, const QString &path) const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests())
            if (r.method == method && r.path == path)
                out << r;
        return out;
    }

    // Counts reads of the task itself. Comparing it before and after an action shows whether the
    // page applied the answer it got or went back to read the task again.
    int loads() const { return int(sent(u"GET"_s, u"/tasks/p1"_s).size()); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        // Set once for all rows; init() does not touch the sign-in state.
        AuthState::instance().setAuthenticated(true);
    }
    void cleanupTestCase()
    {
        // The window goes first, while the UI host its widgets may call is still in place.
        m_app.close();
        // m_ui is a member of this object, so the global pointer to it is cleared before the
        // object is destroyed.
        UiHost::setInstance(nullptr);
    }
    // Qt Test calls this before every test function and every data row. It returns the shared
    // state to one PENDING task with no members, no list and no special answer.
    void init()
    {
        // Old routes have to go before new ones are added. Since the first match wins, a leftover
        // handler from the last row would answer in place of the new one.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // The rows reuse the id p1, so nothing cached for the last row may stand in for a read in
        // this one.
        DataCache::clearAll();
        m_members = {};
        m_list = {};
        m_read = nullptr;
        serve(baseTask());
        // The first route of a path answers: these read what each test sets.
        m_backend.on(u"GET"_s, u"/teams/members"_s, [this](const FakeRequest &) {
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, m_members}});
        });
        // The handler captures `this`, not the list, so a test can fill m_list after init() has
        // registered the route.
        m_backend.on(u"GET"_s, u"/tasks"_s, [this](const FakeRequest &) { return data(m_list); });
        m_backend.on(u"GET"_s, u"/tasks/p1"_s,
                     [this](const FakeRequest &) { return m_read ? m_read() : data(m_task); });
    }
    // Also called by hand from historySheet(), which needs a second window within one test. It
    // leaves the routes and the served task alone, so open() works again straight afterwards.
    void cleanup()
    {
        m_app.close();
        ToastQueue::instance()->clear();
        // Lets work that was queued while the window closed run now, not in the middle of the next
        // row.
        test::drainEvents();
    }

    // The title editor: a change is sent alone and reloads; Escape, a blank or an unchanged text
    // send nothing; a refused save keeps what was typed in the field beside its toast.
    void titleEditor_data()
    {
        // `status` is what the PUT answers and `sends` is whether a PUT is expected at all. The
        // rows that send nothing keep 200, so an unwanted save would succeed and be noticed by the
        // request count.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sends");
        // The blanks at both ends are deliberate: "  Reprint the menus " has to arrive as "Reprint
        // the menus".
        QTest::newRow("renamed") << u"  Reprint the menus "_s << false << 200 << true;
        QTest::newRow("escape") << u"Reprint"_s << true << 200 << false;
        QTest::newRow("blank") << u"   "_s << false << 200 << false;
        QTest::newRow("unchanged") << u"Print the menus"_s << false << 200 << false;
        QTest::newRow("refused") << u"Reprint the menus"_s << false << 500 << true;
    }
    void titleEditor()
    {
        QFETCH(QString, typed);
        QFETCH(bool, escape);
        QFETCH(int, status);
        QFETCH(bool, sends);
        // Acts like a server that stores the title: a success changes m_task and answers with the
        // whole task, a refusal leaves m_task as it was.
        m_backend.on(u"PUT"_s, u"/tasks/p1"_s, [this, status](const FakeRequest &r) {
            if (status != 200)
                return FakeResponse::json(status, QJsonObject{{u"message"_s, u"no"_s}});
            m_task.insert(u"title"_s, r.jsonObject().value(u"title"_s));
            return data(m_task);
        });
        TaskDetailPageV2 *page = open();
        QVERIFY(page);
        auto *title = page->findChild<TaskEditableText *>(u"taskTitle"_s);
        QVERIFY(title);
        QTest::mouseClick(title, Qt::LeftButton);
        // The text turns into an editor after the click. It must hold the focus before the test
        // goes on, because losing that focus is what triggers the save.
        QTRY_VERIFY(page->titleEditor() && page->titleEditor()->hasFocus());
        QCOMPARE(page->titleEditor()->placeholderText(), u"What needs to happen?"_s);
        QPlainTextEdit *editor = page->titleEditor();
        // With the old title selected, the first typed character replaces it.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        // Taken before the edit ends, so that a read caused by the save would show as a
        // difference.
        const int before = loads();
        // Escape abandons the edit. The other way out moves the focus to another button without
        // pressing it, as when a user tabs away.
        if (escape)
            QTest::keyClick(editor, Qt::Key_Escape);
        else
            findButton(u"More"_s)->setFocus(Qt::OtherFocusReason);
        // Gives an unwanted save time to arrive. Without it the comparison with 0 below would pass
        // on its first poll, before a request could have been logged.
        test::drainEvents();
        QTRY_COMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).size(), sends ? 1 : 0);
        if (!sends) {
            // The editor closes even though nothing was sent, and the page still shows the title
            // it loaded.
            QTRY_VERIFY(!page->titleEditor());
            QCOMPARE(loads(), before);
            QCOMPARE(page->task()->title, u"Print the menus"_s);
            return;
        }
        // Compares the whole body, so a save that also sent the status or the tags would fail.
        QCOMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).first().jsonObject(), QJsonObject({{u"title"_s, typed.trimmed()}}));
        // A second read would show the same title, because the handler stored it in m_task. The
        // load count is what proves that the answer to the PUT was used.
        if (status == 200) {
            // What the PUT answered shows; the task is not read again.
            QTRY_COMPARE(page->task()->title, u"Reprint the menus"_s);
            test::drainEvents();
            QCOMPARE(loads(), before);
        } else {
            QTRY_VERIFY(toastTitles().contains(u"Could not save the title"_s));
            // The editor has to survive the refusal, or the typed text would be lost with it.
            QVERIFY(page->titleEditor());
            QCOMPARE(page->titleEditor()->toPlainText(), typed);
            QCOMPARE(loads(), before);
        }
    }

    // Emptying a description sends an empty one.
    void descriptionCleared()
    {
        // A description must be there at the start, since the widget clicked below is absent when
        // the task has none.
        serve(baseTask({{u"description"_s, u"Two colours, A5"_s}}));
        m_backend.on(u"PUT"_s, u"/tasks/p1"_s, [this](const FakeRequest &r) {
            m_task.insert(u"description"_s, r.jsonObject().value(u"description"_s));
            return data(m_task);
        });
        TaskDetailPageV2 *page = open();
        auto *desc = page->findChild<TaskEditableText *>(u"taskDescription"_s);
        QVERIFY(desc);
        QTest::mouseClick(desc, Qt::LeftButton);
        QTRY_VERIFY(page->descriptionEditor() && page->descriptionEditor()->hasFocus());
        page->descriptionEditor()->selectAll();
        // Delete removes the whole selection and leaves an empty editor, which is then saved by
        // the move of focus.
        QTest::keyClick(page->descriptionEditor(), Qt::Key_Delete);
        findButton(u"More"_s)->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).size(), 1);
        // The key is sent with an empty string and not left out, so that the backend can tell
        // "cleared" from "not changed".
        QCOMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).first().jsonObject(), QJsonObject({{u"description"_s, u""_s}}));
        // Once the answer is applied the description is empty, and its text widget leaves the
        // page.
        QTRY_VERIFY(!page->findChild<TaskEditableText *>(u"taskDescription"_s));
    }

    // Tags: a typed tag goes lower-cased after the own tags; only eight chips show; an own chip
    // removes its tag, an inherited one does nothing.
    void tags()
    {
        // Gives twelve effective tags: "print" and then inherited1 to inherited11. Just "print" is
        // also in `tags`, so it is the one the task owns.
        QJsonArray effective{u"print"_s};
        for (int i = 1; i < 12; ++i)
            effective.append(u"inherited"_s + QString::number(i));
        serve(baseTask({{u"effectiveTags"_s, effective}}));
        // The answer is the unchanged task, so the page goes back to owning just "print" after the
        // new tag is sent. That is why the removal further down sends an empty list and not one
        // that holds "q3".
        m_backend.on(u"PUT"_s, u"/tasks/p1"_s, [this](const FakeRequest &) { return data(m_task); });
        TaskDetailPageV2 *page = open();
        QList<TaskMetaChip *> chips;
        // The other meta controls are chips of the same class. The leading # in the name separates
        // the tags from them.
        for (TaskMetaChip *c : page->findChildren<TaskMetaChip *>())
            if (c->accessibleName().startsWith(u'#'))
                chips << c;
        QCOMPARE(chips.size(), 8);
        QCOMPARE(chips.first()->accessibleName(), u"#print"_s);
        // The second chip is inherited1, which the task does not own; its press has to send
        // nothing.
        QTest::mouseClick(chips.at(1), Qt::LeftButton);
        test::drainEvents();
        QCOMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).size(), 0);

        QTest::mouseClick(findButton(u"Tags: + tag"_s), Qt::LeftButton);
        QLineEdit *field = nullptr;
        QTRY_VERIFY(top() && (field = top()->findChild<QLineEdit *>()) && field->hasFocus());
        QCOMPARE(field->placeholderText(), u"e.g. q3, design"_s);
        // The typed " Q3 " is trimmed and lower-cased to "q3" before it goes after "print".
        QTest::keyClicks(field, u" Q3 "_s);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).size(), 1);
        QCOMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).first().jsonObject(),
                 QJsonObject({{u"tags"_s, QJsonArray{u"print"_s, u"q3"_s}}}));
        QTRY_VERIFY(!page->isLoading());

        // Looked up afresh, as the chips collected above date from before the answer was applied.
        QAbstractButton *own = nullptr;
        QTRY_VERIFY((own = findButton(u"#print"_s)));
        QTest::mouseClick(own, Qt::LeftButton);
        QTRY_COMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).size(), 2);
        // last() is the second PUT. It sends the remaining own tags, here none, as a full
        // replacement list.
        QCOMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).last().jsonObject(), QJsonObject({{u"tags"_s, QJsonArray{}}}));
    }

    // Each meta picker sends its one field; a refusal shows its own toast and keeps the task.
    void metaPickers_data()
    {
        // `control` is the accessible name of the chip and includes the current value, so it also
        // checks how the loaded value is worded: MEDIUM has to read as "Medium". An empty `toast`
        // marks a row that is expected to succeed.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        const QJsonObject high{{u"priority"_s, u"HIGH"_s}};
        const QJsonObject working{{u"status"_s, u"IN_PROGRESS"_s}};
        const QJsonObject omar{{u"assignedTo"_s, u"u-omar"_s}};
        QTest::newRow("priority") << u"Priority: Medium"_s << u"High priority"_s << u"/tasks/p1"_s << high << 200
                                  << QString();
        QTest::newRow("priority refused") << u"Priority: Medium"_s << u"High priority"_s << u"/tasks/p1"_s << high
                                          << 500 << u"Could not change priority"_s;
        // The status goes to a path of its own, while priority and assignee go to the task's path.
        QTest::newRow("status") << u"Status: Not started"_s << u"Working on it"_s << u"/tasks/p1/status"_s << working
                                << 200 << QString();
        QTest::newRow("status refused") << u"Status: Not started"_s << u"Working on it"_s << u"/tasks/p1/status"_s
                                        << working << 500 << u"Could not change status"_s;
        QTest::newRow("assignee") << u"Assigned to: Yourself"_s << u"Omar Haddad · omar@example.com"_s << u"/tasks/p1"_s
                                  << omar << 200 << QString();
        QTest::newRow("assignee refused") << u"Assigned to: Yourself"_s << u"Omar Haddad · omar@example.com"_s
                                          << u"/tasks/p1"_s << omar << 500 << u"Could not assign"_s;
    }
    void metaPickers()
    {
        QFETCH(QString, control);
        QFETCH(QString, choice);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, toast);
        // Served for every row, though just the assignee rows choose from it. It is set before
        // open() so that it is there whenever the page asks.
        m_members = QJsonArray{QJsonObject{
            {u"userId"_s, u"u-omar"_s}, {u"name"_s, u"Omar Haddad"_s}, {u"email"_s, u"omar@example.com"_s}}};
        // Merges whatever fields arrive into m_task, so one handler serves all three pickers.
        m_backend.on(u"PUT"_s, path, [this, status](const FakeRequest &r) {
            if (status != 200)
                return FakeResponse::json(status, QJsonObject{{u"message"_s, u"no"_s}});
            const QJsonObject b = r.jsonObject();
            for (auto it = b.begin(); it != b.end(); ++it)
                m_task.insert(it.key(), it.value());
            return data(m_task);
        });
        TaskDetailPageV2 *page = open();
        const int before = loads();
        QTest::mouseClick(findButton(control), Qt::LeftButton);
        QVERIFY(pressInOverlay(choice));
        QTRY_COMPARE(sent(u"PUT"_s, path).size(), 1);
        // The full comparison makes sure that a picker sends its own field and does not write back
        // others that someone else may have changed.
        QCOMPARE(sent(u"PUT"_s, path).first().jsonObject(), body);
        if (toast.isEmpty()) {
            // Each body in the table has exactly one key, so the first key is the field under
            // test.
            const QString key = body.keys().first();
            // The backend's copy is checked first and the page's copy after it, which tells a
            // wrong request from an answer that was not applied.
            QCOMPARE(m_task.value(key), body.value(key));
            // What the PUT answered shows; the task is not read again.
            QTRY_COMPARE(page->task()->toJson().toJsonObject().value(key), body.value(key));
            test::drainEvents();
            QCOMPARE(loads(), before);
            QVERIFY(!page->isLoading());
        } else {
            // The toast shows that the refusal has been handled, so the checks after it look at
            // the settled page.
            QTRY_VERIFY(toastTitles().contains(toast));
            QCOMPARE(loads(), before);
            QVERIFY(page->task());
        }
    }

    // The priority chip reads the priority; URGENT ranks as high.
    void priorityChip_data()
    {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        // The lower-case "high" and the upper-case "LOW" together show that the case of the
        // priority does not matter.
        QTest::newRow("high") << u"high"_s << u"High"_s << int(ElegantTone::warning);
        QTest::newRow("urgent") << u"URGENT"_s << u"High"_s << int(ElegantTone::warning);
        QTest::newRow("low") << u"LOW"_s << u"Low"_s << int(ElegantTone::neutral);
        // A value that is neither high, urgent nor low falls back to "Medium" with the info tone.
        QTest::newRow("other") << u"NORMAL"_s << u"Medium"_s << int(ElegantTone::info);
    }
    void priorityChip()
    {
        QFETCH(QString, priority);
        QFETCH(QString, label);
        QFETCH(int, tone);
        serve(baseTask({{u"priority"_s, priority}}));
        open();
        // The label is part of the name searched for, so a wrong label already fails as a missing
        // chip. The tone has no text and is compared separately.
        auto *chip = qobject_cast<TaskMetaChip *>(findButton(u"Priority: "_s + label));
        QVERIFY(chip);
        QCOMPARE(int(chip->chip()->tone()), tone);
    }

    // Cancel asks first; delete asks, then leaves with nothing on success and stays on failure.
    void overflow_data()
    {
        // The same words name the menu row and the button that confirms the action, so `entry` is
        // used for both presses.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("status");
        QTest::newRow("cancel") << u"Cancel task"_s << 200;
        QTest::newRow("delete") << u"Delete"_s << 200;
        QTest::newRow("delete refused") << u"Delete"_s << 500;
    }
    void overflow()
    {
        QFETCH(QString, entry);
        QFETCH(int, status);
        // Stores the new status so that the answer shows the task as cancelled. The delete rows do
        // not reach it.
        m_backend.on(u"PUT"_s, u"/tasks/p1/status"_s, [this](const FakeRequest &r) {
            m_task.insert(u"status"_s, r.jsonObject().value(u"status"_s));
            return data(m_task);
        });
        // The answer is fixed per row: 204 with no body for a deletion that works, 500 for one
        // that is refused.
        m_backend.on(u"DELETE"_s, u"/tasks/p1"_s,
                     status == 200 ? FakeResponse::empty(204) : FakeResponse::json(500, QJsonObject{}));
        TaskDetailPageV2 *page = open();
        QTest::mouseClick(findButton(u"More"_s), Qt::LeftButton);
        QVERIFY(pressInOverlay(entry));
        // The menu was the top overlay until the press. Waiting for "Keep it" makes sure that the
        // confirmation has taken its place.
        QTRY_VERIFY(top() && test::childWithText(top(), u"Keep it"_s));
        if (entry == u"Delete"_s)
            QVERIFY(
                test::readTexts(top()).contains(u"\"Print the menus\" will be removed. Any steps under it go too."_s));
        // Keeping it sends nothing; the second time it goes.
        QTest::mouseClick(test::childWithText(top(), u"Keep it"_s), Qt::LeftButton);
        test::drainEvents();
        // Both requests are counted together, so one check covers the cancel row and the delete
        // rows.
        QCOMPARE(sent(u"DELETE"_s, u"/tasks/p1"_s).size() + sent(u"PUT"_s, u"/tasks/p1/status"_s).size(), 0);
        QTest::mouseClick(findButton(u"More"_s), Qt::LeftButton);
        QVERIFY(pressInOverlay(entry));
        QTRY_VERIFY(top() && test::childWithText(top(), entry));
        QTest::mouseClick(test::childWithText(top(), entry), Qt::LeftButton);
        if (entry == u"Cancel task"_s) {
            // Cancelling is a status change and sends no DELETE; the page stays open and shows the
            // new status.
            QTRY_COMPARE(sent(u"PUT"_s, u"/tasks/p1/status"_s).size(), 1);
            QCOMPARE(sent(u"PUT"_s, u"/tasks/p1/status"_s).first().jsonObject(),
                     QJsonObject({{u"status"_s, u"CANCELLED"_s}}));
            QTRY_COMPARE(page->task()->status, u"CANCELLED"_s);
            // A cancelled task's menu offers no cancel; the toggle still marks it done.
            QTRY_VERIFY(findButton(u"Mark as done"_s));
            QTest::mouseClick(findButton(u"More"_s), Qt::LeftButton);
            // Counts the rows of the reopened menu; with the cancel row gone, two are left.
            QTRY_VERIFY(top() && top()->findChildren<ElegantPopupMenuRow *>().size() == 2);
            return;
        }
        QTRY_COMPARE(sent(u"DELETE"_s, u"/tasks/p1"_s).size(), 1);
        if (status == 200) {
            // A value in the outer optional means that the page has been left.
            QTRY_VERIFY(m_result.has_value());
            // Leaving with nothing may reach the opener as an empty optional or as an invalid
            // QVariant, and both are accepted.
            QVERIFY(!m_result->has_value() || !(*m_result)->isValid());
        } else {
            QTRY_VERIFY(toastTitles().contains(u"Could not delete the task"_s));
            // The outer optional is still empty, so the route has not returned and the page can be
            // used for another try.
            QVERIFY(!m_result.has_value());
            QVERIFY(m_app.window->findChild<TaskDetailPageV2 *>());
        }
    }

    // Back hands the latest loaded task to the opener.
    void backReturnsTask()
    {
        m_backend.on(u"PUT"_s, u"/tasks/p1/status"_s, [this](const FakeRequest &r) {
            m_task.insert(u"status"_s, r.jsonObject().value(u"status"_s));
            return data(m_task);
        });
        TaskDetailPageV2 *page = open();
        QTest::mouseClick(findButton(u"Mark as done"_s), Qt::LeftButton);
        // Back must wait until the page holds the answered task. Pressed earlier, it could return
        // the PENDING one from the first read.
        QTRY_COMPARE(page->task()->status, u"COMPLETED"_s);
        QTRY_VERIFY(findButton(u"Reopen"_s));
        QAbstractButton *back = findButton(u"Back"_s);
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        // Needs both levels: the page was left, and it returned a value.
        QTRY_VERIFY(m_result.has_value() && m_result->has_value());
        QCOMPARE((*m_result)->value<Task>().status, u"COMPLETED"_s);
    }

    // The sentences of the history sheet.
    void historySentences_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("sentence");
        // Makes an entry by " Ria " with blanks around the name, so every sentence built from it
        // also checks that the name is trimmed. Keys in `more` are added or replace the defaults.
        const auto e = [](const char *type, QJsonObject more = {}) {
            QJsonObject o{{u"userName"_s, u" Ria "_s},
                          {u"changeType"_s, QLatin1String(type)},
                          {u"createdAt"_s, u"2026-03-01T09:00:00Z"_s}};
            for (auto it = more.begin(); it != more.end(); ++it)
                o.insert(it.key(), it.value());
            return o;
        };
        const QJsonObject kiran{{u"name"_s, u"Kiran"_s}};
        const QJsonObject omar{{u"name"_s, u"Omar"_s}};
        // Noon UTC is still 5 January in local zones from UTC-12 to just short of UTC+12, so the
        // expected "5 Jan" holds there whether or not the date is turned into local time.
        const QJsonObject later{{u"dueDate"_s, u"2020-01-05T12:00:00Z"_s}};
        const QJsonObject earlier{{u"dueDate"_s, u"2020-01-02T12:00:00Z"_s}};
        QTest::newRow("created") << e("task_created") << u"Ria created this"_s;
        // A name made of blanks counts as no name and reads as "Someone". The type "created" gives
        // the same sentence as "task_created".
        QTest::newRow("no actor") << QJsonObject{{u"changeType"_s, u"created"_s},
                                                 {u"userName"_s, u"  "_s},
                                                 {u"createdAt"_s, u"2026-03-01T09:00:00Z"_s}}
                                  << u"Someone created this"_s;
        // The type is matched whatever its case, and the new value may be a bare string, here
        // IN_PROGRESS, which is worded as "Working on it".
        QTest::newRow("status string") << e("STATUS_CHANGED", {{u"newValue"_s, u"IN_PROGRESS"_s}})
                                       << u"Ria changed the status to 'Working on it'"_s;
        // Here the new value is an object with a status key. It has to read the same way as the
        // bare string does.
        QTest::newRow("status map") << e("status_updated",
                                         {{u"newValue"_s, QJsonObject{{u"status"_s, u"COMPLETED"_s}}}})
                                    << u"Ria changed the status to 'Done'"_s;
        // With no new value the sentence ends after "the status", without empty quotes.
        QTest::newRow("status none") << e("status_updated") << u"Ria changed the status"_s;
        QTest::newRow("note") << e("PROGRESS_NOTE") << u"Ria added a note"_s;
        QTest::newRow("file added") << e("attachment_added") << u"Ria added a file"_s;
        QTest::newRow("file removed") << e("attachment_removed") << u"Ria removed a file"_s;
        // The assignee sentences depend on which sides are present: both give "from Kiran to
        // Omar", a new one alone gives "assigned", an old one alone gives "unassigned Kiran", and
        // neither gives "unassigned this".
        QTest::newRow("reassigned") << e("assignee_changed", {{u"oldValue"_s, kiran}, {u"newValue"_s, omar}})
                                    << u"Ria reassigned this from Kiran to Omar"_s;
        QTest::newRow("assigned") << e("assignee_changed", {{u"newValue"_s, omar}}) << u"Ria assigned this to Omar"_s;
        QTest::newRow("unassigned someone")
            << e("assignee_changed", {{u"oldValue"_s, kiran}}) << u"Ria unassigned Kiran"_s;
        QTest::newRow("unassigned") << e("assignee_changed") << u"Ria unassigned this"_s;
        // The deadline follows the same pattern: an old date alone was cleared, a new one alone
        // was set, and both together mean it was moved to the new date.
        QTest::newRow("deadline cleared")
            << e("due_date_changed", {{u"oldValue"_s, earlier}}) << u"Ria cleared the deadline"_s;
        QTest::newRow("deadline set") << e("due_date_changed", {{u"newValue"_s, later}})
                                      << u"Ria set the deadline to 5 Jan"_s;
        QTest::newRow("deadline moved") << e("due_date_changed", {{u"oldValue"_s, earlier}, {u"newValue"_s, later}})
                                        << u"Ria moved the deadline to 5 Jan"_s;
        // A type without a sentence of its own falls back to "updated this".
        QTest::newRow("other") << e("title_changed") << u"Ria updated this"_s;
    }
    void historySentences()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, sentence);
        // The sentence is a static function of the entry, so no page is opened. The entry goes
        // through fromJson, which puts the reading of both forms of newValue under test too.
        QCOMPARE(TaskDetailPageV2::historySentence(TaskHistoryEntry::fromJson(entry)), sentence);
    }

    // The history sheet lists the entries in the order received, or says nothing happened.
    void historySheet()
    {
        // The default task has no history key at all, and the sheet has to cope with that as it
        // does with an empty list.
        TaskDetailPageV2 *page = open();
        QTest::mouseClick(findButton(u"More"_s), Qt::LeftButton);
        QVERIFY(pressInOverlay(u"View history"_s));
        QTRY_VERIFY(top() && test::readTexts(top()).contains(u"Nothing's happened yet."_s));
        // Closes the window and the open sheet, so that the second half starts from a newly loaded
        // page.
        cleanup();
        // The newer entry comes first here. The rows are compared by position, so a sheet that
        // sorted them oldest first would fail.
        serve(baseTask({{u"history"_s, QJsonArray{QJsonObject{{u"userName"_s, u"Ria"_s},
                                                              {u"changeType"_s, u"attachment_added"_s},
                                                              {u"createdAt"_s, u"2026-03-02T09:00:00Z"_s}},
                                                  QJsonObject{{u"userName"_s, u"Omar"_s},
                                                              {u"changeType"_s, u"created"_s},
                                                              {u"createdAt"_s, u"2026-03-01T09:00:00Z"_s}}}}}));
        page = open();
        QVERIFY(page);
        QTest::mouseClick(findButton(u"More"_s), Qt::LeftButton);
        QVERIFY(pressInOverlay(u"View history"_s));
        QList<TaskHistoryRow *> rows;
        // The conditional keeps the poll from using a null entry while the sheet is not up yet;
        // `rows` then stays empty and the poll goes on.
        QTRY_COMPARE((rows = top() ? top()->findChildren<TaskHistoryRow *>() : rows).size(), 2);
        QCOMPARE(rows.at(0)->sentence(), u"Ria added a file"_s);
        QCOMPARE(rows.at(1)->sentence(), u"Omar created this"_s);
    }

    // The add sheet: a step under a task two deep is refused before asking; others create a step
    // under this task; a note posts to the updates; a dependency lands without a reload.
    void addSheet_data()
    {
        // `depth` is how deep the opened task itself is nested. At 0 a step may be added under it,
        // at 2 it may not.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("depth");
        QTest::newRow("step") << u"Step"_s << 0;
        QTest::newRow("step too deep") << u"Step"_s << 2;
        QTest::newRow("note") << u"Note"_s << 0;
        QTest::newRow("dependency") << u"Dependency"_s << 0;
    }
    void addSheet()
    {
        QFETCH(QString, kind);
        QFETCH(int, depth);
        serve(baseTask({{u"depth"_s, depth}}));
        // The created step names p1 as its parent, which ties the answer to the page that is open.
        m_backend.on(u"POST"_s, u"/tasks"_s, data(baseTask({{u"id"_s, u"s1"_s}, {u"parentTaskId"_s, u"p1"_s}})));
        m_backend.on(
            u"POST"_s, u"/tasks/p1/updates"_s,
            data(QJsonObject{{u"changeType"_s, u"progress_note"_s}, {u"createdAt"_s, u"2026-03-03T09:00:00Z"_s}}));
        // The list holds the open task first and one other task after it, so it also shows whether
        // the picker offers a task as its own dependency.
        m_list = QJsonArray{baseTask(), baseTask({{u"id"_s, u"q2"_s}, {u"title"_s, u"Book the hall"_s}})};
        // The answer carries just the id of the new link. The handler also puts the link into
        // m_task, so a GET of the task made afterwards returns it.
        m_backend.on(u"POST"_s, u"/tasks/p1/dependencies"_s, [this](const FakeRequest &) {
            m_task.insert(u"dependsOn"_s, QJsonArray{QJsonObject{{u"dependencyId"_s, u"d1"_s},
                                                                 {u"id"_s, u"q2"_s},
                                                                 {u"title"_s, u"Book the hall"_s},
                                                                 {u"status"_s, u"PENDING"_s}}});
            return data(QJsonObject{{u"id"_s, u"d1"_s}});
        });
        TaskDetailPageV2 *page = open();
        // Attached after the first load has finished, so anything it counts is a further load by
        // the page.
        QSignalSpy reloads(page, &TaskDetailPageV2::loadFinished);
        QTest::mouseClick(findButton(u"+ Add an update"_s), Qt::LeftButton);
        QTRY_VERIFY(top() && test::readTexts(top()).contains(u"What would you like to add?"_s));
        QCOMPARE(top()->findChildren<TaskAddSheetRow *>().size(), 6);
        QVERIFY(pressInOverlay(kind));
        if (depth >= 2) {
            QTRY_VERIFY(toastTitles().contains(u"Can't nest steps any deeper."_s));
            test::drainEvents();
            // Passes with no overlay open as well as with one that has no text field for a step;
            // which of the two it is does not matter.
            QVERIFY(!top() || !top()->findChild<TaskSingleLineComposer *>());
            QCOMPARE(sent(u"POST"_s, u"/tasks"_s).size(), 0);
            return;
        }
        if (kind == u"Dependency"_s) {
            QTRY_VERIFY(top() && top()->findChild<DependencyRow *>());
            // The first row has to be q2, as the body check below shows. Had the open task been
            // offered, it would come first in the order of the list.
            QTest::mouseClick(top()->findChild<DependencyRow *>(), Qt::LeftButton);
            QTRY_COMPARE(page->task()->dependsOn.size(), 1);
            QCOMPARE(sent(u"POST"_s, u"/tasks/p1/dependencies"_s).first().jsonObject(),
                     QJsonObject({{u"dependsOnTaskId"_s, u"q2"_s}}));
            QTRY_VERIFY(page->findChild<TaskDependencyRefRow *>());
            QCOMPARE(reloads.size(), 0);
            QVERIFY(!page->isLoading());
            return;
        }
        if (kind == u"Step"_s) {
            QLineEdit *field = nullptr;
            // The field is typed into once it has the focus, so the sheet has finished setting
            // itself up by then.
            QTRY_VERIFY(top() && (field = top()->findChild<QLineEdit *>()) && field->hasFocus());
            QTest::keyClicks(field, u" Call the printer "_s);
            QTest::keyClick(field, Qt::Key_Return);
            QTRY_COMPARE(sent(u"POST"_s, u"/tasks"_s).size(), 1);
            // Just the parent and the trimmed title are checked; the body may hold further fields.
            const QJsonObject body = sent(u"POST"_s, u"/tasks"_s).first().jsonObject();
            QCOMPARE(body.value(u"parentTaskId"_s).toString(), u"p1"_s);
            QCOMPARE(body.value(u"title"_s).toString(), u"Call the printer"_s);
        } else {
            // A note is written in a multi-line field and is sent with the Save button, not with
            // Return as a step is.
            QPlainTextEdit *field = nullptr;
            QTRY_VERIFY(top() && (field = top()->findChild<QPlainTextEdit *>()) && field->hasFocus());
            QTest::keyClicks(field, u"Proof approved "_s);
            QVERIFY(pressInOverlay(u"Save"_s));
            QTRY_COMPARE(sent(u"POST"_s, u"/tasks/p1/updates"_s).size(), 1);
            QCOMPARE(sent(u"POST"_s, u"/tasks/p1/updates"_s).first().jsonObject(),
                     QJsonObject({{u"note"_s, u"Proof approved"_s}}));
        }
        // The answer is applied in place: no reload.
        test::drainEvents();
        QCOMPARE(reloads.size(), 0);
    }

    // A step's box toggles it and reloads; opening a step reloads on return, opening a task it
    // waits on does not; removing a wait takes the answered task without a reload.
    void stepsAndWaits()
    {
        const QJsonObject ref{{u"dependencyId"_s, u"d1"_s},
                              {u"id"_s, u"q2"_s},
                              {u"title"_s, u"Book the hall"_s},
                              {u"status"_s, u"PENDING"_s}};
        serve(baseTask(
            {{u"childTasks"_s, QJsonArray{baseTask({{u"id"_s, u"s1"_s}, {u"title"_s, u"Call the printer"_s}})}},
             {u"dependsOn"_s, QJsonArray{ref}}}));
        // The same link seen from the other side: q3 waits on this task. A copy with another id
        // keeps the two rows apart.
        QJsonObject blockingRef = ref;
        blockingRef.insert(u"id"_s, u"q3"_s);
        m_task.insert(u"blocking"_s, QJsonArray{blockingRef});
        // The toggle and the opening of the step get answers with the id s1, so the page can match
        // them to its child.
        m_backend.on(u"PUT"_s, u"/tasks/s1/status"_s, data(baseTask({{u"id"_s, u"s1"_s}})));
        m_backend.on(u"GET"_s, u"/tasks/s1"_s, data(baseTask({{u"id"_s, u"s1"_s}})));
        m_backend.on(u"GET"_s, u"/tasks/q2"_s, data(baseTask({{u"id"_s, u"q2"_s}})));
        m_backend.on(u"DELETE"_s, u"/tasks/p1/dependencies/d1"_s, FakeResponse::empty(204));
        TaskDetailPageV2 *page = open();
        QSignalSpy reloads(page, &TaskDetailPageV2::loadFinished);
        // The tasks this one waits on come before the ones it blocks. A wait can be removed from
        // here, but a blocked task's row has no remove button.
        QList<TaskDependencyRefRow *> refs = page->findChildren<TaskDependencyRefRow *>();
        QCOMPARE(refs.size(), 2);
        QVERIFY(refs.at(0)->removeButton());
        QVERIFY(!refs.at(1)->removeButton());

        auto *step = page->findChild<TaskStepRow *>();
        QVERIFY(step);
        // The box toggles the step, while a press on the middle of the row, further down, opens
        // it.
        QTest::mouseClick(step->doneBox(), Qt::LeftButton);
        QTRY_COMPARE(sent(u"PUT"_s, u"/tasks/s1/status"_s).size(), 1);
        QCOMPARE(sent(u"PUT"_s, u"/tasks/s1/status"_s).first().jsonObject(),
                 QJsonObject({{u"status"_s, u"COMPLETED"_s}}));
        test::drainEvents();
        QCOMPARE(reloads.size(), 0);

        // Looked up again, as the row found earlier may have been replaced when the answer to the
        // toggle was applied.
        QTRY_VERIFY((step = page->findChild<TaskStepRow *>()));
        QTest::mouseClick(step, Qt::LeftButton, {}, QPoint(step->width() / 2, step->height() / 2));
        // Both pages are of the same class, so the id is what tells the step's page from its
        // parent's.
        QTRY_VERIFY(qobject_cast<TaskDetailPageV2 *>(m_app.router->currentPage()) &&
                    qobject_cast<TaskDetailPageV2 *>(m_app.router->currentPage())->id() == u"s1"_s);
        QVERIFY(m_app.router->pop());
        // What changed there came back through the feed: nothing is read again.
        test::drainEvents();
        QCOMPARE(reloads.size(), 0);

        TaskDependencyRefRow *waiting = nullptr;
        // findChild returns the first row, the wait on q2. It has to be visible again, since the
        // page was covered while the step was open.
        QTRY_VERIFY((waiting = page->findChild<TaskDependencyRefRow *>()) && waiting->isVisible());
        QTest::mouseClick(waiting, Qt::LeftButton, {}, QPoint(waiting->width() / 2, waiting->height() / 2));
        QTRY_VERIFY(qobject_cast<TaskDetailPageV2 *>(m_app.router->currentPage()) &&
                    qobject_cast<TaskDetailPageV2 *>(m_app.router->currentPage())->id() == u"q2"_s);
        QVERIFY(m_app.router->pop());
        test::drainEvents();
        QCOMPARE(reloads.size(), 0);

        // The service fetches the task again after the removal: that answer replaces the page's.
        m_task.remove(u"dependsOn"_s);
        // The page still shows the wait it loaded, although the served task has lost it by now.
        // The change had to be made before the press because the 204 has no body to learn from.
        QTRY_VERIFY((waiting = page->findChild<TaskDependencyRefRow *>()) && waiting->removeButton());
        QTest::mouseClick(waiting->removeButton(), Qt::LeftButton);
        QTRY_COMPARE(sent(u"DELETE"_s, u"/tasks/p1/dependencies/d1"_s).size(), 1);
        QTRY_VERIFY(page->task()->dependsOn.isEmpty());
        QCOMPARE(reloads.size(), 0);
        // The new task is taken in quietly: the page never goes back to its loading state.
        QVERIFY(!page->isLoading());
    }

    // A step deleted on its own page is gone from its parent's page on the way back, without
    // the parent being read again.
    void stepDeletedOnItsPage()
    {
        // This served task keeps its step to the end, even after the DELETE. A second read of the
        // parent would therefore bring the step back, and the checks at the end would fail.
        serve(baseTask(
            {{u"childTasks"_s, QJsonArray{baseTask({{u"id"_s, u"s1"_s}, {u"title"_s, u"Call the printer"_s}})}}}));
        m_backend.on(u"GET"_s, u"/tasks/s1"_s,
                     data(baseTask({{u"id"_s, u"s1"_s}, {u"title"_s, u"Call the printer"_s}})));
        m_backend.on(u"DELETE"_s, u"/tasks/s1"_s, FakeResponse::empty(204));
        TaskDetailPageV2 *page = open();
        const int before = loads();
        auto *step = page->findChild<TaskStepRow *>();
        QVERIFY(step);
        QTest::mouseClick(step, Qt::LeftButton, {}, QPoint(step->width() / 2, step->height() / 2));
        QTRY_VERIFY(qobject_cast<TaskDetailPageV2 *>(m_app.router->currentPage()) &&
                    qobject_cast<TaskDetailPageV2 *>(m_app.router->currentPage())->id() == u"s1"_s);
        auto *stepPage = qobject_cast<TaskDetailPageV2 *>(m_app.router->currentPage());
        // Both pages have a "More" button and findButton() returns the first visible one. Until
        // the parent is hidden, the press could open the parent's menu and delete p1.
        QTRY_VERIFY(stepPage->task() && !page->isVisible());
        test::drainEvents();
        QTRY_VERIFY(findButton(u"More"_s));
        QTest::mouseClick(findButton(u"More"_s), Qt::LeftButton);
        QVERIFY(pressInOverlay(u"Delete"_s));
        QTRY_VERIFY(top() && test::childWithText(top(), u"Delete"_s));
        QTest::mouseClick(test::childWithText(top(), u"Delete"_s), Qt::LeftButton);
        QTRY_COMPARE(sent(u"DELETE"_s, u"/tasks/s1"_s).size(), 1);
        // Nothing here pops the route: the deletion itself leads back to the same parent page
        // object.
        QTRY_VERIFY(m_app.router->currentPage() == page);
        QTRY_VERIFY(!page->findChild<TaskStepRow *>());
        QVERIFY(page->task()->childTasks.isEmpty());
        QCOMPARE(loads(), before);
    }

    // A photo goes up re-encoded as a JPEG of quality 85; a voice note as audio/mp4.
    void uploads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("photo") << u"Photo"_s;
        QTest::newRow("voice") << u"Voice note"_s;
    }
    void uploads()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString png = dir.filePath(u"terrace.png"_s);
        // The size is checked again after the upload, so a picture that was scaled on the way
        // would be noticed.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(png));
        // Declared before the guard below. Locals are destroyed in reverse order, so the guard
        // unregisters the picker while it still exists.
        Picker picker;
        picker.files = {PickedFile::fromPath(png)};
        FilePicker::setInstance(&picker);
        // Each recorder made from here on is a fake, so the voice row needs no microphone. The
        // guard puts an empty factory back.
        VoiceNoteRecorder::setFactory([] { return std::make_unique<test::FakeVoiceNoteRecorder>(); });
        const auto restore = qScopeGuard([] {
            FilePicker::setInstance(nullptr);
            VoiceNoteRecorder::setFactory({});
        });
        // A file goes up in two steps: this request stores the content and answers with an id, and
        // the next one attaches that id to the task.
        m_backend.on(u"POST"_s, u"/upload/single"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"up-1"_s}}}}));
        m_backend.on(u"POST"_s, u"/tasks/p1/attachments"_s,
                     data(attachment(u"a1"_s, u"terrace.jpg"_s, u"IMAGE"_s, u"https://files.example/a1"_s)));
        TaskDetailPageV2 *page = open();
        const int before = loads();
        QTest::mouseClick(findButton(u"+ Add an update"_s), Qt::LeftButton);
        QVERIFY(pressInOverlay(kind));
        // Stays empty for a photo, which has no recording to clean up, and so skips the last
        // check.
        QString note;
        if (kind == u"Photo"_s) {
            QVERIFY(pressInOverlay(u"Choose from library"_s));
        } else {
            VoiceRecorderButton *recorder = nullptr;
            QTRY_VERIFY(top() && (recorder = top()->findChild<VoiceRecorderButton *>()));
            QTest::mouseClick(recorder->recordButton(), Qt::LeftButton);
            QTRY_VERIFY(recorder->isRecording());
            // Read while the recording runs, because the path is needed after the recorder has
            // finished with it. With no path the existence check that follows fails.
            note = recorder->recordingPath().value_or(QString());
            QVERIFY(QFile::exists(note));
            QTest::mouseClick(recorder->stopButton(), Qt::LeftButton);
        }
        QTRY_COMPARE(sent(u"POST"_s, u"/upload/single"_s).size(), 1);
        // The content is taken from the first part of the multipart body, the one named "file".
        const QList<test::FakeMultipartPart> parts = sent(u"POST"_s, u"/upload/single"_s).first().multipart();
        QVERIFY(!parts.isEmpty());
        const test::FakeMultipartPart file = parts.first();
        QCOMPARE(file.name, u"file"_s);
        if (kind == u"Photo"_s) {
            QCOMPARE(file.contentType, u"image/jpeg"_s);
            QImage sentImage;
            // Naming the format makes the load fail if the PNG went out as it was under a JPEG
            // content type.
            QVERIFY(sentImage.loadFromData(file.content, "JPEG"));
            QCOMPARE(sentImage.size(), QSize(64, 48));
            // What quality 85 gives for this picture, byte for byte.
            QByteArray expected;
            // Encodes the same pixels with the same library as a reference. The byte comparison
            // would notice another quality even though the picture looks alike.
            QBuffer buffer(&expected);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(picture.save(&buffer, "JPEG", 85));
            QCOMPARE(file.content, expected);
        } else {
            QCOMPARE(file.contentType, u"audio/mp4"_s);
        }
        // The attachment the backend answered joins the task shown, without a read.
        QTRY_COMPARE(page->task()->attachments.size(), 1);
        QCOMPARE(loads(), before);
        // The recording in the temporary folder goes once it has been sent.
        if (!note.isEmpty())
            QTRY_VERIFY(!QFile::exists(note));
    }

    // A file sent from the task's page belongs to the session: leaving the page while the upload
    // is held back does not cut it. Both requests reach the backend and the list the page was
    // opened from shows the task with its file; a refused upload still says so.
    void uploadOutlivesThePage_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("taken") << 200;
        QTest::newRow("refused") << 500;
    }
    void uploadOutlivesThePage()
    {
        QFETCH(int, status);
        QTemporaryDir dir;
        // The inner block closes the file, which writes its content out before the picker hands
        // over the path.
        const QString path = dir.filePath(u"menu.pdf"_s);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4");
        }
        Picker picker;
        picker.files = {PickedFile::fromPath(path)};
        FilePicker::setInstance(&picker);
        const auto restore = qScopeGuard([] { FilePicker::setInstance(nullptr); });
        // Gives the list under the page the same task, so that its copy can be watched after the
        // page is gone.
        m_list = QJsonArray{m_task};
        // The answer is held for a second, long enough to leave the page while the upload is still
        // under way. Both the success and the refusal are delayed.
        m_backend.on(u"POST"_s, u"/upload/single"_s,
                     (status == 200 ? FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"up-1"_s}}}})
                                    : FakeResponse::json(status, QJsonObject{{u"message"_s, u"no"_s}}))
                         .withDelay(1000));
        m_backend.on(u"POST"_s, u"/tasks/p1/attachments"_s,
                     data(attachment(u"a1"_s, u"menu.pdf"_s, u"DOCUMENT"_s, u"https://files.example/a1"_s)));
        // A QPointer turns null when its object is deleted, which makes it possible to ask later
        // whether the page is gone.
        QPointer<TaskDetailPageV2> page(open());
        TasksPage *list = m_app.window->findChild<TasksPage *>();
        QVERIFY(list);
        QTRY_COMPARE(list->tasks().size(), 1);
        // The starting point: the attachment found at the end can come from nowhere but this
        // upload.
        QVERIFY(list->tasks().first().attachments.isEmpty());

        QTest::mouseClick(findButton(u"+ Add an update"_s), Qt::LeftButton);
        QVERIFY(pressInOverlay(u"File"_s));
        // The request has to be with the backend before the page is left; otherwise the test would
        // be about an upload that had not started.
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/upload/single"_s).size(), 1);
        // Gone before the upload answers.
        QVERIFY(m_app.router->pop());
        // Waits for the page to be destroyed and not just hidden, so no member of it can be doing
        // the rest of the work.
        QTRY_VERIFY(!page);
        if (status == 200) {
            QTRY_COMPARE(sent(u"POST"_s, u"/tasks/p1/attachments"_s).size(), 1);
            // The id from the first answer is passed on, which shows that the second step ran
            // after the page had gone.
            QCOMPARE(sent(u"POST"_s, u"/tasks/p1/attachments"_s).first().jsonObject(),
                     QJsonObject({{u"fileUploadId"_s, u"up-1"_s}}));
            QTRY_COMPARE(list->tasks().first().attachments.size(), 1);
            QCOMPARE(list->tasks().first().attachments.first().fileName, u"menu.pdf"_s);
            QVERIFY(!toastTitles().contains(u"Could not add the file"_s));
        } else {
            QTRY_VERIFY(toastTitles().contains(u"Could not add the file"_s));
            // A refused upload has no id to attach, so the second request is never made.
            QCOMPARE(sent(u"POST"_s, u"/tasks/p1/attachments"_s).size(), 0);
            QVERIFY(list->tasks().first().attachments.isEmpty());
        }
    }

    // A file store that numbers its files: the id reads as text and the task shows, its file too.
    void aFileIdGivenAsANumberReadsAsText_data()
    {
        // The column holds a raw JSON value, so one row can carry the number 42 and the other a
        // string.
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<QString>("read");
        QTest::newRow("whole number") << QJsonValue(42) << u"42"_s;
        QTest::newRow("text") << QJsonValue(u"a1"_s) << u"a1"_s;
    }
    void aFileIdGivenAsANumberReadsAsText()
    {
        QFETCH(QJsonValue, id);
        QFETCH(QString, read);
        // The helper takes the id as a string, so the id under test is put in afterwards. The file
        // type is one the other tests do not use, and the file has to show all the same.
        QJsonObject file = attachment(QString(), u"menu.pdf"_s, u"POSTER"_s, u"https://files.example/a/menu.pdf"_s);
        file.insert(u"id"_s, id);
        serve(baseTask({{u"attachments"_s, QJsonArray{file}}}));
        TaskDetailPageV2 *page = open();
        QVERIFY(page);
        TaskFileTile *tile = nullptr;
        QTRY_VERIFY((tile = page->findChild<TaskFileTile *>()));
        QCOMPARE(tile->removeButton()->accessibleName(), u"Remove menu.pdf"_s);
        QVERIFY(page->task());
        QCOMPARE(page->task()->attachments.size(), 1);
        QCOMPARE(page->task()->attachments.first().id, read);
    }

    // Files open by kind: documents in the side panel, pictures in the viewer, voice notes in the
    // shared player, the rest outside, and only over http or https.
    void openFiles_data()
    {
        // `expect` names where the file should end up and selects the branch of checks below.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expect");
        QTest::newRow("pdf") << u"DOCUMENT"_s << u"https://files.example/a/menu.pdf"_s << u"panel"_s;
        QTest::newRow("image") << u"IMAGE"_s << u"https://files.example/a/terrace.jpg"_s << u"viewer"_s;
        QTest::newRow("audio") << u"AUDIO"_s << u"https://files.example/a/note.m4a"_s << u"player"_s;
        // The file type is DOCUMENT as for the PDF, yet this one opens outside. The type alone
        // therefore does not decide; the name counts too.
        QTest::newRow("unknown https") << u"DOCUMENT"_s << u"https://files.example/a/seating.key"_s << u"outside"_s;
        QTest::newRow("smb") << u"DOCUMENT"_s << u"smb://share/a/seating.key"_s << u"refused"_s;
        QTest::newRow("file") << u"DOCUMENT"_s << u"file:///etc/seating.key"_s << u"refused"_s;
    }
    void openFiles()
    {
        QFETCH(QString, type);
        QFETCH(QString, url);
        QFETCH(QString, expect);
        Players players;
        MediaPlayerFactory::setInstance(&players);
        const auto restore = qScopeGuard([] { MediaPlayerFactory::setInstance(nullptr); });
        // The host would open smb and file addresses as well. A refusal can then come just from
        // the page's own check of the scheme, not from the host.
        m_ui.openableSchemes = {u"http"_s, u"https"_s, u"smb"_s, u"file"_s};
        serve(baseTask({{u"attachments"_s, QJsonArray{attachment(u"a1"_s, QUrl(url).fileName(), type, url)}}}));
        TaskDetailPageV2 *page = open();
        TaskFileTile *tile = nullptr;
        QTRY_VERIFY((tile = page->findChild<TaskFileTile *>()));
        QCOMPARE(tile->removeButton()->accessibleName(), u"Remove "_s + QUrl(url).fileName());
        QTest::mouseClick(tile->openButton(), Qt::LeftButton);
        if (expect == u"panel"_s) {
            // The panel belongs to the root scope and not to the page, so it is reached through
            // the page's scope.
            ArtifactPanelController &panel = RoleBasedNavigation::rootScopeOf(page)->artifactPanel();
            QTRY_VERIFY(panel.isShown());
            QVERIFY(m_ui.openedUrls.isEmpty());
        } else if (expect == u"viewer"_s) {
            QTRY_VERIFY(top() && top()->findChild<MediaViewer *>());
        } else if (expect == u"player"_s) {
            // The player is shared by all task pages through a static accessor, and here it comes
            // from the factory installed above.
            AudioPlayer *player = TaskDetailPageV2::sharedPlayer();
            QVERIFY(player);
            QTRY_COMPARE(TaskDetailPageV2::playingAttachmentId(), std::optional<QString>(u"a1"_s));
            QVERIFY(player->isPlaying());
            // A second press on the same note pauses it.
            QTRY_VERIFY((tile = page->findChild<TaskFileTile *>()));
            QTest::mouseClick(tile->openButton(), Qt::LeftButton);
            // The id is set just while a note plays; a paused one reports none.
            QTRY_VERIFY(!TaskDetailPageV2::playingAttachmentId());
            QVERIFY(!player->isPlaying());
        } else if (expect == u"outside"_s) {
            QTRY_COMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(url)});
        } else {
            QTRY_VERIFY(toastTitles().contains(u"Could not open that file"_s));
            // The toast alone would not be enough: the address must not have reached the host
            // either.
            QVERIFY(m_ui.openedUrls.isEmpty());
        }
    }

    // Removing a file asks with its name first.
    void removeFile()
    {
        serve(baseTask({{u"attachments"_s, QJsonArray{attachment(u"a1"_s, u"menu.pdf"_s, u"DOCUMENT"_s,
                                                                 u"https://files.example/menu.pdf"_s)}}}));
        // The removal is refused, so this run covers the question, the request and the message on
        // failure.
        m_backend.on(u"DELETE"_s, u"/tasks/p1/attachments/a1"_s, FakeResponse::json(500, QJsonObject{}));
        TaskDetailPageV2 *page = open();
        TaskFileTile *tile = page->findChild<TaskFileTile *>();
        QVERIFY(tile);
        // Pressed as assistive technology does: the button is drawn only under the pointer.
        QAccessibleInterface *remove = test::accessible(tile->removeButton());
        QVERIFY(remove && remove->actionInterface());
        remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(top() && test::readTexts(top()).contains(u"\"menu.pdf\" will be removed from this task."_s));
        QTest::mouseClick(test::childWithText(top(), u"Remove"_s), Qt::LeftButton);
        QTRY_COMPARE(sent(u"DELETE"_s, u"/tasks/p1/attachments/a1"_s).size(), 1);
        QTRY_VERIFY(toastTitles().contains(u"Could not remove the file"_s));
    }

    // Two changes in flight read nothing again: each answer is applied as it lands, and no read
    // that would answer later (the held-back one here) is ever asked for.
    void lateReloadDropped()
    {
        // Numbers the reads of the task, counting the one made by open() as the first.
        int gets = 0;
        // The first read gives the normal title, a second would give "Stale" after 400 ms and a
        // third "Fresh" at once. Any extra read could thus be recognised by the title it leaves on
        // the page.
        m_read = [&gets] {
            ++gets;
            FakeResponse r = data(baseTask({{u"title"_s, gets == 2   ? u"Stale"_s
                                                         : gets == 3 ? u"Fresh"_s
                                                                     : u"Print the menus"_s}}));
            if (gets == 2)
                r.delayMs = 400;
            return r;
        };
        // The status change answers after 50 ms and the tag change after 150 ms, so the two
        // overlap and finish in a known order.
        m_backend.on(u"PUT"_s, u"/tasks/p1/status"_s, [](const FakeRequest &) {
            FakeResponse r = data(baseTask());
            r.delayMs = 50;
            return r;
        });
        m_backend.on(u"PUT"_s, u"/tasks/p1"_s, [](const FakeRequest &) {
            FakeResponse r = data(baseTask());
            r.delayMs = 150;
            return r;
        });
        TaskDetailPageV2 *page = open();
        QSignalSpy finished(page, &TaskDetailPageV2::loadFinished);
        // The two presses follow each other without a wait, so the second change starts while the
        // first is still unanswered.
        QTest::mouseClick(findButton(u"Mark as done"_s), Qt::LeftButton);
        QTest::mouseClick(findButton(u"#print"_s), Qt::LeftButton);
        QTRY_COMPARE(sent(u"PUT"_s, u"/tasks/p1"_s).size(), 1);
        QTRY_COMPARE(sent(u"PUT"_s, u"/tasks/p1/status"_s).size(), 1);
        // Longer than the slowest chain a further read could make: 150 ms for the later change
        // plus 400 ms for the held-back read is 550 ms.
        QTest::qWait(600);
        // One read, the one from open(). The other two checks would catch a load or a title that
        // came by another way.
        QCOMPARE(gets, 1);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(page->task()->title, u"Print the menus"_s);
    }

    // The snapshot names the task and leaves out a blank description.
    void screenContext()
    {
        serve(baseTask({{u"description"_s, u"  "_s}, {u"dueDate"_s, u"2026-03-05T12:00:00Z"_s}}));
        TaskDetailPageV2 *page = open();
        // serialize() is static and works on the loaded task, so what the page read from the
        // backend is what gets written here.
        const QJsonObject s = TaskDetailPageV2::serialize(*page->task());
        QCOMPARE(s.value(u"id"_s).toString(), u"p1"_s);
        QCOMPARE(s.value(u"status"_s).toString(), u"PENDING"_s);
        QVERIFY(!s.contains(u"description"_s));
        // The due date came in without milliseconds and goes out with them, in UTC: "12:00:00Z"
        // becomes "12:00:00.000Z".
        QCOMPARE(s.value(u"dueDate"_s).toString(), u"2026-03-05T12:00:00.000Z"_s);
    }

    // A missing task and a failed load say so.
    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << 404 << u"Task not found."_s;
    }
    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        // The status is captured by value, so the handler does not depend on this function's
        // locals.
        m_read = [status] { return FakeResponse::json(status, QJsonObject{}); };
        // open() cannot be used, as it waits for a loaded task and for the "More" button, and
        // neither comes here.
        QVERIFY(m_app.open(QSize(1200, 900)));
        m_app.router->go(u"/tasks/p1"_s);
        TaskDetailPageV2 *page = nullptr;
        QTRY_VERIFY((page = m_app.window->findChild<TaskDetailPageV2 *>()) && !page->isLoading());
        QCOMPARE(page->errorText(), std::optional<QString>(text));
        // With no task there is nothing to act on, so the page offers no menu.
        QVERIFY(!findButton(u"More"_s));
    }

    // Assistive technology finds the editors, the meta values, "More", the add sheet's rows and
    // each file with its remove button.
    void accessibility()
    {
        serve(baseTask({{u"attachments"_s, QJsonArray{attachment(u"a1"_s, u"menu.pdf"_s, u"DOCUMENT"_s,
                                                                 u"https://files.example/menu.pdf"_s)}}}));
        TaskDetailPageV2 *page = open();
        const QStringList names = test::readTexts(page);
        // The names include the current values, so a screen reader user hears "Priority: Medium"
        // without opening the picker.
        for (const QString &n :
             {u"Edit title"_s, u"Status: Not started"_s, u"Assigned to: Yourself"_s, u"Due date: Not set"_s,
              u"Priority: Medium"_s, u"Tags: + tag"_s, u"+ Add an update"_s, u"Open menu.pdf"_s, u"Remove menu.pdf"_s})
            QVERIFY2(names.contains(n), qPrintable(n));
        QVERIFY(findButton(u"More"_s));
        QAccessibleInterface *remove = test::accessible(page->findChild<TaskFileTile *>()->removeButton());
        QVERIFY(remove && remove->actionInterface());
        // Press has to be the first action listed, the one assistive technology would take as the
        // default.
        QCOMPARE(remove->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
        QTest::mouseClick(findButton(u"+ Add an update"_s), Qt::LeftButton);
        QTRY_VERIFY(top() && top()->findChildren<TaskAddSheetRow *>().size() == 6);
        const QStringList rows = test::readTexts(top());
        for (const QString &n : {u"Step"_s, u"Dependency"_s, u"Note"_s, u"Photo"_s, u"Voice note"_s, u"File"_s})
            QVERIFY2(rows.contains(n), qPrintable(n));
    }
    // The devbackend's opening night shows every section, and refuses its first deletion.
    void devbackendTask()
    {
        // A second backend with its own routes, used for this test alone in place of m_backend.
        FakeBackend dev;
        test::installTaskRoutes(dev, u"demo-user-1"_s);
        QVERIFY(dev.listen());
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        // Declared after `dev`, so it runs first at the end and points the addresses back at
        // m_backend before `dev` is destroyed. It runs as well when a check fails and returns
        // early.
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });
        QVERIFY(m_app.open(QSize(1200, 900)));
        m_app.router->go(u"/tasks"_s);
        test::drainEvents();
        m_result.reset();
        // Repeats the steps of open() for the task t9, since open() is tied to p1.
        auto pushing =
            m_app.router->pushPage(u"/tasks/t9"_s, [] { return new TaskDetailPageV2(test::services(), u"t9"_s); });
        runDetached([](QCoro::Task<std::optional<QVariant>> t, std::optional<std::optional<QVariant>> *out)
                        -> QCoro::Task<void> { *out = co_await std::move(t); }(std::move(pushing), &m_result),
                    m_app.window.get(), u"test"_s);
        TaskDetailPageV2 *page = nullptr;
        QTRY_VERIFY((page = m_app.window->findChild<TaskDetailPageV2 *>()) && page->task());
        // Refers to the page's own task, so it is used just for the checks before the deletion
        // below.
        const Task &t = *page->task();
        QVERIFY(t.dueDate && t.assignedTo && t.description && !t.tags.isEmpty());
        QVERIFY(!t.dependsOn.isEmpty() && !t.blocking.isEmpty());
        // At least one step must have steps of its own, so that the nested case is shown as well.
        QVERIFY(
            std::any_of(t.childTasks.cbegin(), t.childTasks.cend(), [](const Task &s) { return s.childCount > 0; }));
        // Sets drop duplicates, so this counts different kinds of file, not files.
        QSet<AttachmentFileType> kinds;
        for (const Attachment &a : t.attachments)
            kinds.insert(a.fileType);
        QCOMPARE(kinds.size(), 4);
        QVERIFY(page->findChild<QWidget *>(u"taskNotes"_s));
        // Lower-cased because the case of a change type carries no meaning, as the history
        // sentences show.
        QSet<QString> types;
        for (const TaskHistoryEntry &e : *t.history)
            types.insert(e.changeType.toLower());
        for (const QString &type : {u"task_created"_s, u"status_changed"_s, u"progress_note"_s, u"attachment_added"_s,
                                    u"attachment_removed"_s, u"assignee_changed"_s, u"due_date_changed"_s})
            QVERIFY2(types.contains(type), qPrintable(type));
        QVERIFY(page->findChild<TaskDependencyRefRow *>());
        // Each attachment has its tile, whatever its kind.
        QCOMPARE(page->findChildren<TaskFileTile *>().size(), int(t.attachments.size()));

        // The backend refuses the first deletion and takes the second, so the same steps run twice
        // on one page.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QAbstractButton *more = nullptr;
            QTRY_VERIFY((more = findButton(u"More"_s)));
            QTest::mouseClick(more, Qt::LeftButton);
            QVERIFY(pressInOverlay(u"Delete"_s));
            QTRY_VERIFY(top() && test::childWithText(top(), u"Keep it"_s));
            QTest::mouseClick(test::childWithText(top(), u"Delete"_s), Qt::LeftButton);
            // Waiting for the toast makes sure that the refusal has been handled before the menu
            // is opened again.
            if (attempt == 0)
                QTRY_VERIFY(toastTitles().contains(u"Could not delete the task"_s));
        }
        // Set once the second deletion has closed the page, again with no value for the opener.
        QTRY_VERIFY(m_result.has_value());
        QVERIFY(!m_result->has_value() || !(*m_result)->isValid());
    }
};

// A plain function in place of a main(), so the caller sets up the application object first. The
// result of qExec is nonzero when a test failed.
int runTaskDetailPageTest(int argc, char *argv[])
{
    TaskDetailPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_task_detail_page.moc"
