/*
 * Drives a memory page and its sheets with mouse and keyboard while a fake backend answers the
 * requests, and checks both what is visible and what was sent. A typical test sets a route, builds
 * a PageWindow, has open() show the page and wait for its load, then has openSheet() click a row
 * and hand back the sheet's body. Routes must be set before the page is shown, because the first
 * load starts without further input. The backend is shared by the tests, so init() empties it
 * before each one.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/dashboard/memory_review_sheet.h"
#include "features/notes/memory_page.h"
#include "features/notes/memory_row.h"
#include "features/notes/memory_sheets.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Leaving content out still sends the key, with an empty string as its value. The rule "Closed on
// Mondays" is built that way and gives a row without a content text.
QJsonObject item(const QString &id, const QString &title, const QString &content = {})
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"content"_s, content}};
}

// The total always equals the number of items given, so two rules yield a total of 2 and an empty
// list yields 0.
QJsonObject section(const QList<QJsonObject> &items)
{
    QJsonArray list;
    for (const QJsonObject &i : items)
        list.append(i);
    return {{u"items"_s, list}, {u"total"_s, int(list.size())}};
}

// Wraps the sections in the envelope that a successful load has: a status beside a data object.
// The shape tests further down bypass this helper to send envelopes that cannot be read.
FakeResponse inventory(const QJsonObject &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// One of each: a capture, two rules, a topic brief and a daily brief.
QJsonObject fullInventory()
{
    // The newline and tab in the first rule are deliberate test data: the row has to fold them
    // into one space, while the edit sheet has to show them untouched.
    return {{u"pendingReview"_s, section({item(u"cap-1"_s, u"Oat milk"_s, u"Flat whites use oat milk."_s)})},
            {u"playbook"_s, section({item(u"rule-1"_s, u"Keep replies short"_s, u"Two or three\n\tsentences."_s),
                                     item(u"rule-2"_s, u"Closed on Mondays"_s)})},
            {u"topicBriefs"_s, section({item(u"tb-1"_s, u"Supplier prices"_s, u"Dairy is up."_s)})},
            {u"dailyBriefs"_s, section({item(u"db-1"_s, u"Old Town"_s, u"The festival stage goes up."_s)})}};
}

// These are bodies only. The HTTP status is chosen separately by each route, with ok() sent under
// 200 and refusal() under 500.
QJsonObject ok() { return {{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{}}}; }
QJsonObject refusal() { return {{u"status"_s, u"error"_s}, {u"message"_s, u"down"_s}}; }

// A window with the root models and an overlay host, holding one page.
struct PageWindow {
    QWidget host;
    RootScope scope;

    PageWindow()
    {
        host.resize(900, 900);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        OverlayHost::install(&host);
    }
    // Adding the page to the layout makes it a child of host, so host deletes it and the tests
    // never do. The page is returned to let a test construct and show it in one expression.
    MemoryPage *show(MemoryPage *page)
    {
        host.layout()->addWidget(page);
        host.show();
        return page;
    }
    // Null when nothing is open, which is how the tests recognise that a sheet has closed.
    OverlayEntry *topEntry() const { return OverlayHost::of(&host) ? OverlayHost::of(&host)->topEntry() : nullptr; }
    template <typename T>
    T *sheetBody() const
    {
        // The cast gives null both when nothing is open and when the top entry is some other kind
        // of overlay. A non-null result therefore also proves that a modal sheet is on top, which
        // the cancel case of ruleForget relies on.
        auto *sheet = qobject_cast<ElegantModalSheet *>(topEntry());
        return sheet ? sheet->findChild<T *>() : nullptr;
    }
};

QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    // Hidden buttons are skipped, and a button matches by its text or by its accessible name. The
    // first match wins; without one the result is null.
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

QStringList visibleTexts(QWidget *root, const QString &objectName)
{
    // The texts keep the order in which findChildren returns the widgets, and sectionsShowInOrder
    // compares that order too. Hidden texts are left out, so an empty list means that nothing of
    // that name can be seen.
    QStringList out;
    for (ElidedText *t : root->findChildren<ElidedText *>(objectName)) {
        if (t->isVisible())
            out << t->text();
    }
    return out;
}

} // namespace

// The memory page and its sheets through the real clients to the fake backend.
class MemoryPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // A member rather than a local, so it outlives the PageWindow that each test builds on its
    // stack.
    test::RecordingUiHost m_ui;

    // The page's first load is counted as well: a size of 1 means that no reload took place, and
    // index 1 is the first reload.
    QList<FakeRequest> loads() const { return m_backend.requestsTo(u"GET"_s, u"/notes/memory"_s); }

    MemoryPage *open(PageWindow &w, const QJsonObject &data)
    {
        // The route comes first because the page starts loading on its own. A load still running
        // after five seconds gives null, which is why callers check the result before using it.
        m_backend.on(u"GET"_s, u"/notes/memory"_s, inventory(data));
        auto *page = w.show(new MemoryPage);
        if (!QTest::qWaitFor([&] { return !page->isLoading(); }, 5000))
            return nullptr;
        return page;
    }
    static MemoryRow *row(MemoryPage *page, const QString &title)
    {
        // Searches the rows that are built at this moment, not the whole inventory. A row may
        // appear a little after the load ends, so most callers retry this lookup until it
        // succeeds.
        for (MemoryRow *r : page->rows()) {
            if (r->titleText()->text() == title)
                return r;
        }
        return nullptr;
    }
    // Taps the row and waits for its sheet.
    template <typename T>
    static T *openSheet(PageWindow &w, MemoryPage *page, const QString &title)
    {
        // The assignment inside the condition repeats the lookup on each poll, so r is the row
        // found last. The row must also be visible before it can be clicked at its centre.
        MemoryRow *r = nullptr;
        if (!QTest::qWaitFor([&] { return (r = row(page, title)) && r->isVisible(); }, 3000))
            return nullptr;
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(r->width() / 2, r->height() / 2));
        // The result of the wait is dropped because body carries the outcome: it stays null if no
        // sheet holding a T reaches the top within three seconds.
        T *body = nullptr;
        (void)QTest::qWaitFor([&] { return (body = w.sheetBody<T>()) && body->isVisible(); }, 3000);
        return body;
    }
    // The click lands near the top left corner of the overlay entry and serves as dismissal
    // without saving. An entry must be open, since topEntry() is passed on unchecked.
    static void closeSheet(PageWindow &w) { QTest::mouseClick(w.topEntry(), Qt::LeftButton, {}, QPoint(5, 5)); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Runs after the last test, while m_ui still exists, so the global UiHost pointer is reset
    // before the test object is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Qt Test calls init() before each data row as well as each plain test. Request counts
        // thus start at zero, and no route from the previous row can answer.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- what the page shows ----

    void sectionsShowInOrder_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("controls");
        QTest::newRow("all four") << fullInventory()
                                  << QStringList{u"Caught from chat"_s, u"Rules I keep"_s, u"Topic briefs"_s,
                                                 u"Daily briefs"_s}
                                  << QStringList{u"Oat milk"_s, u"Keep replies short"_s, u"Closed on Mondays"_s,
                                                 u"Supplier prices"_s, u"Old Town"_s}
                                  << true;
        // The playbook is present but empty here and two other sections are missing altogether.
        // Neither case may leave a section title on the page.
        QTest::newRow("only daily briefs")
            << QJsonObject{{u"dailyBriefs"_s, section({item(u"d"_s, u"Old Town"_s)})}, {u"playbook"_s, section({})}}
            << QStringList{u"Daily briefs"_s} << QStringList{u"Old Town"_s} << true;
        QTest::newRow("nothing") << QJsonObject{} << QStringList{} << QStringList{} << false;
    }
    void sectionsShowInOrder()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, rows);
        QFETCH(bool, controls);
        PageWindow w;
        MemoryPage *page = open(w, data);
        QVERIFY(page);
        // An empty inventory is still a successful load, so the "nothing" row expects content here
        // too, not an error.
        QCOMPARE(page->shown(), MemoryPage::Shown::content);
        QTRY_COMPARE(visibleTexts(page, u"memorySectionTitle"_s), titles);
        QStringList shown;
        // The accessible name has to equal the title alone; a name that also included the content
        // text would fail the comparison.
        for (MemoryRow *r : page->rows())
            shown << QAccessible::queryAccessibleInterface(r)->text(QAccessible::Name);
        QCOMPARE(shown, rows);
        QCOMPARE(page->controls()->isVisible(), controls);
        const bool empty = rows.isEmpty();
        QCOMPARE(visibleTexts(page, u"memoryEmptyHeading"_s),
                 empty ? QStringList{u"I haven't gathered much yet."_s} : QStringList{});
        // The branch also protects constFirst(), which needs a non-empty list. The subtitle goes
        // by the section's fixed place among the four, not by its place on screen: daily briefs
        // shown alone still use index 3.
        if (empty)
            QCOMPARE(visibleTexts(page, u"memoryEmptyText"_s),
                     QStringList{u"As you chat with me and I watch your subjects, this will fill up."_s});
        else
            QCOMPARE(visibleTexts(page, u"memorySectionSubtitle"_s).constFirst(),
                     MemoryPage::sectionSubtitle(titles.constFirst() == u"Daily briefs"_s ? 3 : 0));
    }

    // A row reads its text as one line of single spaces, in two lines at most.
    void rowTextIsOneLine()
    {
        PageWindow w;
        MemoryPage *page = open(w, fullInventory());
        QVERIFY(page);
        MemoryRow *r = nullptr;
        QTRY_VERIFY((r = row(page, u"Keep replies short"_s)));
        QCOMPARE(r->contentText()->text(), u"Two or three sentences."_s);
        QCOMPARE(r->contentText()->maxLines(), 2);
        QCOMPARE(r->titleText()->maxLines(), 1);
        // Empty content means that there is no text widget at all, so contentText() is null and
        // must be checked before use.
        QVERIFY(!row(page, u"Closed on Mondays"_s)->contentText());
    }

    // On windows wide enough for the card, the search card is exactly as wide as the rows
    // under it and lines up with them.
    void searchCardLinesUpWithTheRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("1600") << 1600;
    }
    void searchCardLinesUpWithTheRows()
    {
        QFETCH(int, width);
        PageWindow w;
        w.host.resize(width, 900);
        MemoryPage *page = open(w, fullInventory());
        QVERIFY(page);
        MemoryRow *r = nullptr;
        // Geometry means nothing until the row has been built and laid out, so the test waits for
        // a visible row and below for a visible card.
        QTRY_VERIFY((r = row(page, u"Keep replies short"_s)) && r->isVisible());
        auto *controls = page->findChild<ElegantListControls *>(u"memoryControls"_s);
        QVERIFY(controls && controls->isVisible());
        QTRY_VERIFY(controls->card() && controls->card()->isVisible());
        // Both boxes are mapped to page coordinates, because positions relative to different
        // parents could not be compared. Left edge and width together also fix the right edge.
        const QRect card(controls->card()->mapTo(page, QPoint(0, 0)), controls->card()->size());
        const QRect rowBox(r->mapTo(page, QPoint(0, 0)), r->size());
        QCOMPARE(card.left(), rowBox.left());
        QCOMPARE(card.width(), rowBox.width());
    }

    // The rows are built as they come into view, not all at once.
    void rowsAreBuiltInView()
    {
        QList<QJsonObject> many;
        for (int i = 0; i < 400; ++i)
            many << item(u"r%1"_s.arg(i), u"Rule %1"_s.arg(i), u"Text"_s);
        PageWindow w;
        MemoryPage *page = open(w, {{u"playbook"_s, section(many)}});
        QVERIFY(page);
        QTRY_VERIFY(!page->rows().isEmpty());
        // The list counts 400 rules plus two further rows of its own. This total covers the full
        // list, whereas rows() below holds just the built part.
        QCOMPARE(page->list()->rowCount(), 402);
        // The limit is deliberately loose: it tells building in view from building all 400 without
        // depending on the exact row height.
        QVERIFY(page->rows().size() < 100);
    }

    // A failed load says so; "Try again" shows the placeholders while it loads again.
    void failedLoadOffersTryAgain()
    {
        m_backend.on(u"GET"_s, u"/notes/memory"_s, FakeResponse::json(500, refusal()));
        PageWindow w;
        auto *page = w.show(new MemoryPage);
        QTRY_COMPARE(page->shown(), MemoryPage::Shown::error);
        QTRY_COMPARE(visibleTexts(page, u"memoryErrorText"_s),
                     QStringList{u"I could not load your memory just now."_s});
        QVERIFY(!page->controls()->isVisible());
        // The failing route is removed first, so the retry can meet only the good one.
        m_backend.clearRoutes();
        // The 300 ms delay keeps the placeholders up long enough for the polling check to see
        // them. With an immediate answer the page could pass from error to content between two
        // polls.
        m_backend.on(u"GET"_s, u"/notes/memory"_s, inventory(fullInventory()).withDelay(300));
        QTest::mouseClick(buttonNamed(page, u"Try again"_s), Qt::LeftButton);
        QTRY_COMPARE(page->shown(), MemoryPage::Shown::placeholder);
        QTRY_COMPARE(page->shown(), MemoryPage::Shown::content);
        QTRY_VERIFY(row(page, u"Oat milk"_s));
    }

    void shapeFailureShowsTheErrorCard_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Each body is valid JSON of the wrong shape at a different depth: the root, the data
        // object and a single title.
        QTest::newRow("a list") << QByteArray("[1]");
        QTest::newRow("data a list") << QByteArray(R"({"data":[]})");
        QTest::newRow("a number title") << QByteArray(R"({"data":{"playbook":{"items":[{"title":3}]}}})");
    }
    void shapeFailureShowsTheErrorCard()
    {
        QFETCH(QByteArray, body);
        // The status is 200, so the error has to come from reading the body and not from the HTTP
        // code. The helper takes one JSON value, hence the choice: "[1]" goes in as an array, the
        // other two as objects.
        m_backend.on(u"GET"_s, u"/notes/memory"_s,
                     FakeResponse::json(200, QJsonDocument::fromJson(body).isArray()
                                                 ? QJsonValue(QJsonDocument::fromJson(body).array())
                                                 : QJsonValue(QJsonDocument::fromJson(body).object())));
        PageWindow w;
        auto *page = w.show(new MemoryPage);
        QTRY_COMPARE(page->shown(), MemoryPage::Shown::error);
        QCOMPARE(*page->error(), u"I could not load your memory just now."_s);
    }

    // The search waits for the next load and goes out trimmed; an empty answer to it says so.
    void searchGoesWithTheNextLoad()
    {
        PageWindow w;
        MemoryPage *page = open(w, fullInventory());
        QVERIFY(page);
        // Without a search the target carries no query at all, not an empty search parameter.
        QVERIFY(loads().constFirst().target == QByteArray("/notes/memory"));
        QLineEdit *field = page->controls()->searchField()->lineEdit();
        QTRY_VERIFY(field->isVisible());
        field->setFocus();
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/notes/memory"_s, inventory(QJsonObject{}));
        QTest::keyClicks(field, u"  oat milk "_s);
        // The pause gives a load triggered by typing time to show up; checking the count at once
        // would miss it.
        QTest::qWait(100);
        QCOMPARE(loads().size(), 1);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes/memory"_s, 2));
        // The typed "  oat milk " loses its outer spaces, and the inner one is encoded as %20.
        QCOMPARE(loads().at(1).target, QByteArray("/notes/memory?search=oat%20milk"));
        QTRY_COMPARE(visibleTexts(page, u"memoryNoMatch"_s), QStringList{u"Nothing matches your search."_s});
        QVERIFY(page->controls()->isVisible());
        // The answer is the same empty inventory that gives the "haven't gathered much" heading
        // without a search. After a search that heading must stay away, and the controls must
        // remain so the search can be changed.
        QVERIFY(visibleTexts(page, u"memoryEmptyHeading"_s).isEmpty());
    }

    // Two loads at once: the one started last shows, whichever answers last.
    void laterLoadWins()
    {
        // Counts the requests to tell them apart: the first gets the old rule after 600 ms, the
        // second gets the new rule at once, so the answers arrive in reverse order.
        int served = 0;
        m_backend.on(u"GET"_s, u"/notes/memory"_s, [&served](const FakeRequest &) {
            const QJsonObject old{{u"playbook"_s, section({item(u"old"_s, u"Old rule"_s)})}};
            const QJsonObject fresh{{u"playbook"_s, section({item(u"new"_s, u"New rule"_s)})}};
            return ++served == 1 ? inventory(old).withDelay(600) : inventory(fresh);
        });
        PageWindow w;
        auto *page = w.show(new MemoryPage);
        // The first request must have reached the backend before Return starts the second, or the
        // counter could not be matched to the loads.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes/memory"_s, 1));
        QTest::keyClick(page->controls()->searchField()->lineEdit(), Qt::Key_Return);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes/memory"_s, 2));
        QTRY_VERIFY(row(page, u"New rule"_s));
        // 800 ms outlasts the 600 ms delay, so the stale answer has had time to arrive before the
        // inventory is checked. Without the wait the test would pass even if the old rule replaced
        // the new one later.
        QTest::qWait(800);
        QCOMPARE(page->inventory()->playbook.items.constFirst().id, u"new"_s);
    }

    // ---- the rule sheet ----

    void ruleSheetNamesItsParts()
    {
        PageWindow w;
        MemoryPage *page = open(w, fullInventory());
        QVERIFY(page);
        auto *sheet = openSheet<PlaybookEditSheet>(w, page, u"Keep replies short"_s);
        QVERIFY(sheet);
        QCOMPARE(qobject_cast<ElegantModalSheet *>(w.topEntry())->titleText()->text(), u"Rule details"_s);
        QCOMPARE(sheet->titleField()->editor()->accessibleName(), u"Title"_s);
        QCOMPARE(sheet->titleField()->text(), u"Keep replies short"_s);
        QCOMPARE(sheet->contentField()->editor()->accessibleName(), u"What I should keep in mind"_s);
        // The field holds the stored text with its newline and tab, unlike the row, which folds
        // them. Editing must start from the real content.
        QCOMPARE(sheet->contentField()->text(), u"Two or three\n\tsentences."_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet->forgetButton())->text(QAccessible::Name), u"Forget"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet->saveButton())->text(QAccessible::Name), u"Save"_s);
        // Closing without saving changes nothing.
        closeSheet(w);
        QTRY_VERIFY(!w.topEntry());
        // A reload would come shortly after closing, so the count is read after a pause.
        QTest::qWait(100);
        QCOMPARE(loads().size(), 1);
    }

    // Save sends the trimmed fields (empty ones too); success closes and reloads with the
    // search text, a failure stays with its line.
    void ruleSave_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("trimmed") << 200 << u"  Short replies "_s << u"\n Two lines. "_s
                                 << QByteArray(R"({"title":"Short replies","content":"Two lines."})");
        // Both fields end up empty, one from the start and one by trimming three spaces. They are
        // sent as empty strings, not left out.
        QTest::newRow("both empty") << 200 << u""_s << u"   "_s << QByteArray(R"({"title":"","content":""})");
        QTest::newRow("refused") << 500 << u"T"_s << u"C"_s << QByteArray(R"({"title":"T","content":"C"})");
    }
    void ruleSave()
    {
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QByteArray, sent);
        m_backend.on(u"PUT"_s, u"/notes/:id"_s, FakeResponse::json(status, status == 200 ? ok() : refusal()));
        PageWindow w;
        MemoryPage *page = open(w, fullInventory());
        QVERIFY(page);
        // Return is not pressed, so this text has filtered nothing yet and the rule's row is still
        // there to click. The reload after saving picks it up as "oat".
        page->controls()->searchField()->lineEdit()->setText(u" oat "_s);
        auto *sheet = openSheet<PlaybookEditSheet>(w, page, u"Keep replies short"_s);
        QVERIFY(sheet);
        sheet->titleField()->setText(title);
        sheet->contentField()->setText(content);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/notes/*"_s, 1));
        const FakeRequest put = m_backend.requestsTo(u"PUT"_s, u"/notes/*"_s).constFirst();
        QCOMPARE(put.target, QByteArray("/notes/rule-1"));
        // This compares raw bytes, so the key order, title before content, and the compact form
        // without spaces count as well.
        QCOMPARE(put.body, sent);
        // A refused save leaves the sheet open and no longer busy, so the user can press Save
        // again, and the page does not reload.
        if (status != 200) {
            QTRY_VERIFY(sheet->errorLine()->isVisible());
            QCOMPARE(sheet->errorLine()->text(), u"I couldn't save your edits — try again?"_s);
            QVERIFY(!sheet->isBusy());
            QVERIFY(w.topEntry());
            QCOMPARE(loads().size(), 1);
            return;
        }
        QTRY_VERIFY(!w.topEntry());
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes/memory"_s, 2));
        QCOMPARE(loads().at(1).target, QByteArray("/notes/memory?search=oat"));
    }

    // While a save runs, further presses of Save and Forget do nothing.
    void busySheetIgnoresPresses()
    {
        // The delay holds the save open for 400 ms, which leaves time to observe the busy state
        // and press both buttons again.
        m_backend.on(u"PUT"_s, u"/notes/:id"_s, FakeResponse::json(200, ok()).withDelay(400));
        PageWindow w;
        MemoryPage *page = open(w, fullInventory());
        QVERIFY(page);
        auto *sheet = openSheet<PlaybookEditSheet>(w, page, u"Closed on Mondays"_s);
        QVERIFY(sheet);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->isBusy());
        QVERIFY(!sheet->saveButton()->isEnabled());
        QVERIFY(!sheet->forgetButton()->isEnabled());
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTest::mouseClick(sheet->forgetButton(), Qt::LeftButton);
        QTRY_VERIFY(!w.topEntry());
        // Checked after the sheet has closed, when a second save would have been recorded and a
        // press on Forget would have opened its dialog.
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/notes/*"_s).size(), 1);
        QVERIFY(!w.host.findChild<ElegantDialogFrame *>(u"forgetRuleDialog"_s));
    }

    void ruleForget_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status"); // of the DELETE; 0: none sent
        QTest::newRow("forget it") << u"Forget it"_s << 200;
        QTest::newRow("refused") << u"Forget it"_s << 500;
        QTest::newRow("cancel") << u"Cancel"_s << 0;
    }
    void ruleForget()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        // Zero is no HTTP status, so the cancel row registers a plain 200. That row is judged by
        // no DELETE being sent, not by the answer.
        m_backend.on(u"DELETE"_s, u"/notes/:id"_s,
                     FakeResponse::json(status ? status : 200, status == 500 ? refusal() : ok()));
        PageWindow w;
        MemoryPage *page = open(w, fullInventory());
        QVERIFY(page);
        auto *sheet = openSheet<PlaybookEditSheet>(w, page, u"Closed on Mondays"_s);
        QVERIFY(sheet);
        QTest::mouseClick(sheet->forgetButton(), Qt::LeftButton);
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>(u"forgetRuleDialog"_s)));
        QCOMPARE(dialog->titleText()->text(), u"Forget this rule?"_s);
        QTest::mouseClick(buttonNamed(dialog, answer), Qt::LeftButton);
        if (status == 0) {
            // After Cancel the dialog goes, nothing is sent, and the edit sheet is the top entry
            // again.
            QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>(u"forgetRuleDialog"_s));
            QTest::qWait(100);
            QVERIFY(m_backend.requestsTo(u"DELETE"_s, u"/notes/*"_s).isEmpty());
            QVERIFY(w.sheetBody<PlaybookEditSheet>());
            return;
        }
        QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/notes/*"_s, 1));
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/notes/*"_s).constFirst().target, QByteArray("/notes/rule-2"));
        // As with a refused save, the sheet stays open with its own error line and the inventory
        // is not loaded again.
        if (status == 500) {
            QTRY_VERIFY(sheet->errorLine()->isVisible());
            QCOMPARE(sheet->errorLine()->text(), u"I couldn't forget it just now — try again?"_s);
            QCOMPARE(loads().size(), 1);
            return;
        }
        QTRY_VERIFY(!w.topEntry());
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes/memory"_s, 2));
    }

    // ---- the other sheets ----

    // A kept capture with an edited text sends the edit and reloads; a dismissed sheet sends
    // nothing and does not reload.
    void pendingReview_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept as edited") << true;
        QTest::newRow("dismissed") << false;
    }
    void pendingReview()
    {
        QFETCH(bool, keep);
        m_backend.on(u"POST"_s, u"/pending-actions/*"_s, FakeResponse::json(200, ok()));
        PageWindow w;
        MemoryPage *page = open(w, fullInventory());
        QVERIFY(page);
        auto *sheet = openSheet<MemoryReviewSheet>(w, page, u"Oat milk"_s);
        QVERIFY(sheet);
        QCOMPARE(qobject_cast<ElegantModalSheet *>(w.topEntry())->titleText()->text(), u"Keep this?"_s);
        if (!keep) {
            closeSheet(w);
            QTRY_VERIFY(!w.topEntry());
            QTest::qWait(150);
            QVERIFY(m_backend.requestsTo(u"POST"_s, u"/pending-actions/*"_s).isEmpty());
            QCOMPARE(loads().size(), 1);
            return;
        }
        QTest::mouseClick(sheet->editButton(), Qt::LeftButton);
        // The editor is looked up again on each poll, since it may be null until Edit has been
        // pressed.
        QTRY_VERIFY(sheet->editor() && sheet->editor()->isVisible());
        sheet->editor()->setText(u"Flat whites use oat milk, always."_s);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/pending-actions/*"_s, 1));
        const FakeRequest approve = m_backend.requestsTo(u"POST"_s, u"/pending-actions/*"_s).constFirst();
        QCOMPARE(approve.target, QByteArray("/pending-actions/cap-1/approve"));
        // The capture's id travels in the path; the body holds the edited text alone, inside a
        // list of captures.
        QCOMPARE(approve.jsonObject(),
                 (QJsonObject{
                     {u"editedPayload"_s,
                      QJsonObject{{u"captures"_s, QJsonArray{QJsonObject{
                                                      {u"content"_s, u"Flat whites use oat milk, always."_s}}}}}}}));
        QTRY_VERIFY(!w.topEntry());
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/notes/memory"_s, 2));
    }

    // A brief reads as it is, with its footnote; closing it never reloads.
    void briefSheetReadsOnly()
    {
        PageWindow w;
        MemoryPage *page = open(w, fullInventory());
        QVERIFY(page);
        auto *sheet = openSheet<BriefReadOnlySheet>(w, page, u"Old Town"_s);
        QVERIFY(sheet);
        QCOMPARE(qobject_cast<ElegantModalSheet *>(w.topEntry())->titleText()->text(), u"Old Town"_s);
        QCOMPARE(sheet->findChild<ElidedText *>(u"briefContent"_s)->text(), u"The festival stage goes up."_s);
        QCOMPARE(
            sheet->findChild<QLabel *>(u"briefFootnote"_s)->text(),
            u"Briefs refresh nightly. To correct something here, tell me as a rule and I'll honor it next time."_s);
        // The search starts at the sheet's body, so it shows that the brief itself offers nothing
        // to press. Buttons belonging to the surrounding modal sheet are not covered.
        QVERIFY(sheet->findChildren<QAbstractButton *>().isEmpty());
        closeSheet(w);
        QTRY_VERIFY(!w.topEntry());
        QTest::qWait(100);
        QCOMPARE(loads().size(), 1);
    }
};

// Lies outside the unnamed namespace so that other source files can call it. It returns the result
// of qExec, which is zero when no test failed.
int runMemoryPageTest(int argc, char *argv[])
{
    MemoryPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_memory_page.moc"
