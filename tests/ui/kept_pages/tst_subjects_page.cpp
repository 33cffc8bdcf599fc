/*
 * Drives a real SubjectsPage in a window while a fake backend answers and records its requests,
 * then checks what the page shows, sends and announces. A typical test registers routes, opens the
 * page through open(), polls for its rows, acts on one, and compares the recorded requests, the
 * toast queue or the EntityRefreshBus counter. The backend and the toast queue are shared by the
 * tests and emptied in init(). The bus counter is not reset, so tests compare it with a value read
 * before they act. Routes have to stand before the page is shown, because it starts loading
 * without being asked.
 */
#include "fake_backend.h"
#include "features/chat/contextual_list_view.h"
#include "features/subjects/subject_row.h"
#include "features/subjects/subjects_page.h"
#include "kept_pages_fixture.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/floating_composer_session.h"
#include "state/entity_refresh_bus.h"
#include "test_env.h"
#include "test_records.h"
#include "view_models/team_context_view_model.h"

#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace solmek;
using namespace solmek::test::kept;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// One subject as the backend would send it. The aliases key is present even when the list is
// empty, so the default reaches the page as an empty array rather than a missing key.
QJsonObject subject(const QString &id, const QString &name, const QString &category = u"TOPIC"_s,
                    const QStringList &aliases = {})
{
    return {{u"id"_s, id},
            {u"name"_s, name},
            {u"category"_s, category},
            {u"aliases"_s, QJsonArray::fromStringList(aliases)}};
}

// Wraps the subjects the way /subjects answers: the array sits under data.items. The fallback
// endpoint in failedReadsShowTheErrorCard() puts its array directly under data, so this helper
// does not fit there.
FakeResponse listing(const QList<QJsonObject> &subjects)
{
    QJsonArray items;
    for (const QJsonObject &s : subjects)
        items.append(s);
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

FakeResponse down() { return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Subjects are resting"_s}}); }

} // namespace

// The subjects page through the real repository to the fake backend.
class SubjectsPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Both counters rely on init() clearing the recorded requests; a count therefore covers the
    // running test only and includes the page's first load.
    QList<FakeRequest> lists() const { return m_backend.requestsTo(u"GET"_s, u"/subjects"_s); }
    QList<FakeRequest> deletes() const { return m_backend.requestsTo(u"DELETE"_s, u"/subjects/*"_s); }

    // Registers the listing, shows the page and waits up to 5 seconds for it to leave the loading
    // state. The wait ends in the list, empty or error state alike, so a test that cares which one
    // it is has to check shown() itself. Returns null on a timeout, which callers catch with
    // QVERIFY. Rows may still be missing on return, hence the polling in the tests.
    SubjectsPage *open(PageWindow &w, const QList<QJsonObject> &subjects)
    {
        m_backend.on(u"GET"_s, u"/subjects"_s, listing(subjects));
        auto *page = w.show(new SubjectsPage);
        if (!QTest::qWaitFor([&] { return page->shown() != SubjectsPage::Shown::loading; }, 5000))
            return nullptr;
        return page;
    }
    // Finds a row by subject id, not by position, so callers do not depend on the sort order. Null
    // means no such row yet; callers usually repeat the call inside QTRY_VERIFY until it appears.
    static SubjectRow *row(SubjectsPage *page, const QString &id)
    {
        for (SubjectRow *r : page->rows()) {
            if (r->subject().id == id)
                return r;
        }
        return nullptr;
    }
    // Picks "Stop watching" from the row's menu and waits for the dialog.
    static ElegantDialogFrame *askToStop(PageWindow &w, SubjectRow *r)
    {
        // A null row is accepted here so that callers can pass the result of row() unchecked and
        // retry the whole helper. The button is checked for null too, as a row has none when the
        // member may not manage subjects.
        if (!r || !QTest::qWaitFor([&] { return r->moreButton() && r->moreButton()->isVisible(); }, 3000))
            return nullptr;
        QTest::mouseClick(r->moreButton(), Qt::LeftButton);
        if (!chooseFromMenu(&w.host, u"Stop watching"_s))
            return nullptr;
        // The lambda stores what it finds in this variable, so the wait's own result can be
        // dropped: after a timeout the pointer is still null and is returned as such.
        ElegantDialogFrame *dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (dialog = w.host.findChild<ElegantDialogFrame *>(u"stopWatchingDialog"_s)); }, 3000);
        return dialog;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The global host pointer is cleared while m_ui still exists, since m_ui is destroyed together
    // with this test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Without this, a route or request of the test before would answer or be counted in the
        // next one, and refusedStopSaysSo(), which reads the first toast, could read an old one.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- rows ----

    void rowsSortByNameWithTheirCategory()
    {
        PageWindow w;
        SubjectsPage *page =
            open(w, {subject(u"b"_s, u"beta"_s, u"region"_s), subject(u"a"_s, u"Alpha"_s, u"ZOO"_s),
                     subject(u"g"_s, u"gamma"_s, u"PHENOMENON"_s), subject(u"s"_s, u"Sunny side"_s, u"SELF"_s)});
        QVERIFY(page);
        QCOMPARE(page->inputs().title, u"Things I’m watching"_s);
        QTRY_COMPARE(page->rows().size(), 4);
        QStringList names;
        QStringList chips;
        QList<int> tones;
        QStringList spoken;
        // Collects the rows in display order into parallel lists, so one comparison per list
        // checks both the values and the sorting.
        for (SubjectRow *r : page->rows()) {
            names << r->nameText()->text();
            chips << r->chip()->label();
            tones << int(r->chip()->tone());
            spoken << QAccessible::queryAccessibleInterface(r)->text(QAccessible::Name);
        }
        // The names mix upper and lower case on purpose of the check: a plain code point sort
        // would give Alpha, Sunny side, beta, gamma, because capitals come before small letters.
        // The expected order ignores case.
        QCOMPARE(names, (QStringList{u"Alpha"_s, u"beta"_s, u"gamma"_s, u"Sunny side"_s}));
        // In the same order as the names: ZOO is no known category and becomes Other, while the
        // lower-case region is still recognised, so matching ignores case and unknown values do
        // not drop the row.
        QCOMPARE(chips, (QStringList{u"Other"_s, u"Place / region"_s, u"Ongoing situation"_s, u"You / your org"_s}));
        QCOMPARE(tones, (QList<int>{int(ElegantTone::neutral), int(ElegantTone::neutral), int(ElegantTone::info),
                                    int(ElegantTone::success)}));
        QCOMPARE(spoken.first(), u"Alpha, Other"_s);
        QCOMPARE(row(page, u"a"_s)->moreButton()->accessibleName(), u"More"_s);
        // The route is matched on the path alone, while target keeps the query string, which is
        // where the page size shows.
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/subjects"_s).constFirst().target.contains("limit=100"));
    }

    void aliasesArePreviewed_data()
    {
        QTest::addColumn<QStringList>("aliases");
        QTest::addColumn<QString>("line"); // empty: no line
        // The limit applies to the alias text without its "Also known as " prefix. Exactly 80
        // characters stay whole; 81 are cut to the first 77 plus one ellipsis character, 78 in
        // all.
        const QString eighty(80, u'a');
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("two joined") << QStringList{u"Nadia"_s, u"N. Okafor"_s} << u"Also known as Nadia, N. Okafor"_s;
        QTest::newRow("80 whole") << QStringList{eighty} << u"Also known as "_s + eighty;
        QTest::newRow("81 cut to 77") << QStringList{eighty + u"b"_s} << u"Also known as "_s + eighty.left(77) + u"…"_s;
    }
    void aliasesArePreviewed()
    {
        QFETCH(QStringList, aliases);
        QFETCH(QString, line);
        PageWindow w;
        SubjectsPage *page = open(w, {subject(u"n"_s, u"Nadia Okafor"_s, u"PERSON"_s, aliases)});
        QVERIFY(page);
        SubjectRow *r = nullptr;
        QTRY_VERIFY((r = row(page, u"n"_s)));
        // A row without aliases may have no text widget at all; that is mapped to an empty string
        // so that it matches the "none" row of the data.
        QCOMPARE(r->aliasesText() ? r->aliasesText()->text() : QString(), line);
    }

    // Only a subject with a match or details opens; blank details are left out.
    void tapOpensTheDetails()
    {
        QJsonObject matched = subject(u"m"_s, u"Mill Street"_s);
        matched.insert(u"canonicalId"_s, u"wiki:Mill_Street"_s);
        // Of these four entries two survive: the string of blanks and the null are dropped, and
        // the number 40 is shown as the text "40". QJsonObject keeps its keys sorted, which puts
        // city before seats.
        matched.insert(u"metadata"_s, QJsonObject{{u"city"_s, u"Old Town"_s},
                                                  {u"empty"_s, u"  "_s},
                                                  {u"none"_s, QJsonValue::Null},
                                                  {u"seats"_s, 40}});
        PageWindow w;
        SubjectsPage *page = open(w, {matched, subject(u"p"_s, u"Plain"_s)});
        QVERIFY(page);
        SubjectRow *r = nullptr;
        QTRY_VERIFY((r = row(page, u"m"_s)) && r->isVisible());
        QVERIFY(!row(page, u"p"_s)->isInteractive());
        QVERIFY(!r->details()->isVisible());
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(r->width() / 3, r->height() - 6));
        QTRY_VERIFY(r->details()->isVisible());
        QStringList texts;
        // Labels and values are separate texts, collected in the order of the widget tree, so the
        // flat list below also checks that each value follows its label.
        for (ElidedText *t : r->details()->findChildren<ElidedText *>())
            texts << t->text();
        QCOMPARE(texts,
                 (QStringList{u"Matched"_s, u"wiki:Mill_Street"_s, u"city"_s, u"Old Town"_s, u"seats"_s, u"40"_s}));
    }

    // A member without "subjects_management" reads the list and can change nothing.
    void viewerChangesNothing_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("list") << false;
        QTest::newRow("empty") << true;
    }
    void viewerChangesNothing()
    {
        QFETCH(bool, empty);
        m_backend.on(u"DELETE"_s, u"/subjects/*"_s, FakeResponse::empty(204));
        PageWindow w;
        TeamMemberPermissions onlyChat;
        onlyChat.aiChat = true;
        // The team and its permissions are set, and the coroutine waited for, before the page
        // opens, so the page is built for a member who may only chat.
        QCoro::waitFor(w.scope.teamContext().setCurrentTeam(u"leader-1"_s, test::teamMembership(onlyChat)));
        SubjectsPage *page = open(w, empty ? QList<QJsonObject>{} : QList<QJsonObject>{subject(u"a"_s, u"Alpha"_s)});
        QVERIFY(page);
        QVERIFY(!page->canManage());
        // Either no action list or an empty one is accepted: both leave the top bar without a
        // button.
        QVERIFY(!page->inputs().actions || page->inputs().actions->isEmpty());
        if (empty) {
            QTRY_VERIFY(page->findChild<ElidedText *>(u"subjectsEmptyHeading"_s));
            QVERIFY(!buttonNamed(page, u"Start watching"_s));
            return;
        }
        SubjectRow *r = nullptr;
        QTRY_VERIFY((r = row(page, u"a"_s)) && r->isVisible());
        // With the button gone, the context menu event below tries the other way to the stop
        // dialog, the one contextMenuAsksToStop() shows working for a member who may manage.
        QVERIFY(!r->moreButton());
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), r->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(r, &event);
        // There is no event to wait for when nothing should happen, so the test gives an overlay
        // or a request 150 ms to turn up before checking that none did.
        QTest::qWait(150);
        QVERIFY(!w.topEntry());
        QVERIFY(deletes().isEmpty());
    }

    // ---- stopping ----

    // A confirmed stop sends the DELETE, drops the row, raises the subjects counter and the page
    // reloads once, through it; anything else sends nothing.
    void stopAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("sent");
        QTest::newRow("stop watching") << u"Stop watching"_s << true;
        QTest::newRow("cancel") << u"Cancel"_s << false;
        QTest::newRow("tap outside") << u"barrier"_s << false;
    }
    void stopAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, sent);
        m_backend.on(u"DELETE"_s, u"/subjects/*"_s, FakeResponse::empty(204));
        PageWindow w;
        // The id holds a space and a slash to check the escaping: it has to arrive as a%20b%2Fc,
        // since a bare slash would split it into two path segments.
        SubjectsPage *page = open(w, {subject(u"a b/c"_s, u"Alpha"_s), subject(u"z"_s, u"Zed"_s)});
        QVERIFY(page);
        const int tick = EntityRefreshBus::instance()->subjectsTick();
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = askToStop(w, row(page, u"a b/c"_s))));
        QCOMPARE(dialog->titleText()->text(), u"Stop watching \"Alpha\"?"_s);
        // "barrier" names no button: it stands for a click at (5, 5) of the top overlay entry,
        // near its corner and outside the dialog. The other answers are button captions.
        if (answer == u"barrier")
            QTest::mouseClick(w.topEntry(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::mouseClick(buttonNamed(dialog, answer), Qt::LeftButton);
        QTRY_VERIFY(!w.topEntry());
        if (!sent) {
            QTest::qWait(150);
            QVERIFY(deletes().isEmpty());
            QCOMPARE(EntityRefreshBus::instance()->subjectsTick(), tick);
            return;
        }
        QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/subjects/*"_s, 1));
        QCOMPARE(deletes().constFirst().target, QByteArray("/subjects/a%20b%2Fc"));
        QTRY_COMPARE(EntityRefreshBus::instance()->subjectsTick(), tick + 1);
        // The first GET is the page's opening load and the second the reload after the stop. The
        // pause that follows leaves time for a third, which would mean that the page reloads both
        // by itself and through the bus.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/subjects"_s, 2));
        QTest::qWait(150);
        QCOMPARE(lists().size(), 2);
    }

    // The context menu is the desktop's long press: the same question.
    void contextMenuAsksToStop()
    {
        PageWindow w;
        SubjectsPage *page = open(w, {subject(u"a"_s, u"Alpha"_s)});
        QVERIFY(page);
        SubjectRow *r = nullptr;
        QTRY_VERIFY((r = row(page, u"a"_s)) && r->isVisible());
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), r->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(r, &event);
        // No menu choice comes first here, unlike in askToStop(): the event on the row leads
        // straight to the dialog.
        QTRY_VERIFY(w.host.findChild<ElegantDialogFrame *>(u"stopWatchingDialog"_s));
    }

    // A stop that neither endpoint confirms says so in red and leaves the list and the bus alone.
    void refusedStopSaysSo()
    {
        m_backend.on(u"DELETE"_s, u"/subjects/:id"_s, down());
        PageWindow w;
        SubjectsPage *page = open(w, {subject(u"a"_s, u"Alpha"_s)});
        QVERIFY(page);
        const int tick = EntityRefreshBus::instance()->subjectsTick();
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = askToStop(w, row(page, u"a"_s))));
        QTest::mouseClick(buttonNamed(dialog, u"Stop watching"_s), Qt::LeftButton);
        QTRY_VERIFY(!ToastQueue::instance()->items().isEmpty());
        const auto &toast = ToastQueue::instance()->items().constFirst();
        // The title is built from the subject's name; the message in the backend's 500 answer does
        // not appear in it.
        QCOMPARE(toast->title, u"I couldn't stop watching Alpha."_s);
        QCOMPARE(toast->variant, ToastVariant::error);
        QCOMPARE(EntityRefreshBus::instance()->subjectsTick(), tick);
        // The subject is still held by the page and only the opening load was sent, so the list
        // was kept rather than emptied and fetched again.
        QCOMPARE(page->subjects().size(), 1);
        QCOMPARE(lists().size(), 1);
    }

    // ---- loading ----

    // Both reads failing is a failure, not an empty watch list; one failing falls back.
    void failedReadsShowTheErrorCard()
    {
        m_backend.on(u"GET"_s, u"/subjects"_s, down());
        m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, down());
        PageWindow w;
        // open() is not used because it would register a working /subjects listing over the
        // failing route.
        auto *page = w.show(new SubjectsPage);
        QTRY_COMPARE(page->shown(), SubjectsPage::Shown::error);
        ElidedText *heading = nullptr;
        QTRY_VERIFY((heading = page->findChild<ElidedText *>(u"subjectsErrorHeading"_s)) && heading->isVisible());
        QCOMPARE(heading->text(), u"I had trouble loading what you're watching"_s);
        // The empty card is not what shows.
        const ElidedText *empty = page->findChild<ElidedText *>(u"subjectsEmptyHeading"_s);
        // The empty card may never have been built or may exist hidden; both are fine.
        QVERIFY(!empty || !empty->isVisible());
        // The second half keeps /subjects failing and lets only the fallback answer, so the list
        // that appears after Retry on the same page can have come from nowhere else.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/subjects"_s, down());
        m_backend.on(
            u"GET"_s, u"/user/operates-subjects"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{subject(u"op"_s, u"Our shop"_s, u"SELF"_s)}}}));
        QTest::mouseClick(buttonNamed(page, u"Retry"_s), Qt::LeftButton);
        QTRY_COMPARE(page->shown(), SubjectsPage::Shown::list);
        QTRY_VERIFY(row(page, u"op"_s));
    }

    // Nothing watched: the chat is where watching starts, from the card or the top bar.
    void emptyStateSeedsTheComposer_data()
    {
        QTest::addColumn<bool>("fromTopBar");
        QTest::newRow("start watching") << false;
        QTest::newRow("plus") << true;
    }
    void emptyStateSeedsTheComposer()
    {
        QFETCH(bool, fromTopBar);
        PageWindow w;
        SubjectsPage *page = open(w, {});
        QVERIFY(page);
        QCOMPARE(page->shown(), SubjectsPage::Shown::empty);
        QTRY_VERIFY(page->findChild<ElidedText *>(u"subjectsEmptyHeading"_s));
        QCOMPARE(page->findChild<ElidedText *>(u"subjectsEmptyHeading"_s)->text(), u"Nothing tracked yet"_s);
        QCOMPARE(page->findChild<ElidedText *>(u"subjectsEmptyText"_s)->text(),
                 u"Type below to start watching a person, organisation, region, or topic."_s);
        // The top bar action is a factory that hands back a new widget. Here the test holds it,
        // and the unique_ptr deletes it when the test ends, including when a check returns early.
        std::unique_ptr<QWidget> plus;
        QAbstractButton *button = nullptr;
        if (fromTopBar) {
            QVERIFY(page->inputs().actions && page->inputs().actions->size() == 1);
            plus.reset(page->inputs().actions->constFirst()());
            button = qobject_cast<QAbstractButton *>(plus.get());
            QVERIFY(button);
            QCOMPARE(button->toolTip(), u"Watch something new"_s);
            plus->show();
        } else {
            QTRY_VERIFY((button = buttonNamed(page, u"Start watching"_s)));
        }
        FloatingComposerSession &session = w.scope.floatingComposer();
        // Read before the click so that exactly one new focus request can be checked, whatever the
        // session counted earlier.
        const int focus = session.focusRequests();
        QTest::mouseClick(button, Qt::LeftButton);
        // The draft ends in a space, so the user can type the name straight on.
        QCOMPARE(session.draft(), u"I'd like to start watching "_s);
        QCOMPARE(session.focusRequests(), focus + 1);
    }

    // The assistant is told of every subject shown, by its category's label.
    void assistantSeesTheList()
    {
        PageWindow w;
        SubjectsPage *page = open(w, {subject(u"b"_s, u"beta"_s, u"region"_s, {u"B"_s}), subject(u"a"_s, u"Alpha"_s)});
        QVERIFY(page);
        auto *view = page->findChild<ContextualListViewBase *>();
        QVERIFY(view);
        const ScreenSnapshot snapshot = view->buildSnapshot();
        QCOMPARE(snapshot.source, u"subjects.list"_s);
        const ScreenSnapshotModule &module = snapshot.modules.constFirst();
        QCOMPARE(module.moduleId, u"subjects.list"_s);
        QCOMPARE(module.title, u"Things I watch"_s);
        QCOMPARE(module.summary, std::optional<QString>(u"2 subjects"_s));
        const QJsonArray entries = module.envelope.value(u"subjects"_s).toArray();
        // Alpha was sent second but comes first, as on the page. The whole object is compared,
        // which also shows that a subject without aliases gets no aliases key, while beta below
        // keeps its own.
        QCOMPARE(entries.at(0).toObject(),
                 (QJsonObject{{u"id"_s, u"a"_s}, {u"name"_s, u"Alpha"_s}, {u"category"_s, u"Topic"_s}}));
        QCOMPARE(entries.at(1).toObject().value(u"category"_s).toString(), u"Place / region"_s);
        QCOMPARE(entries.at(1).toObject().value(u"aliases"_s).toArray(), QJsonArray{u"B"_s});
    }

    // Only the subjects counter reloads, once per change.
    void theSubjectsCounterReloads()
    {
        PageWindow w;
        SubjectsPage *page = open(w, {subject(u"a"_s, u"Alpha"_s)});
        QVERIFY(page);
        // Two other counters are raised first and must leave the request count at 1. Only then
        // does the subjects counter change, so the second GET can be put down to it alone.
        EntityRefreshBus::instance()->notifyGoalsChanged();
        EntityRefreshBus::instance()->notifySourceAdaptersChanged();
        QTest::qWait(150);
        QCOMPARE(lists().size(), 1);
        EntityRefreshBus::instance()->notifySubjectsChanged();
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/subjects"_s, 2));
        QTest::qWait(150);
        QCOMPARE(lists().size(), 2);
    }
};

// Called with the command line by a runner instead of having its own main. The result is zero when
// all tests pass, otherwise it reflects the number of failures.
int runSubjectsPageTest(int argc, char *argv[])
{
    SubjectsPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_subjects_page.moc"
