/*
 * Runs the document library page and picker against a fake HTTP backend: a case registers routes,
 * builds a window, drives the widgets and checks both what is shown and what was requested. The
 * helpers turn short record descriptions into server answers and turn widgets back into plain
 * string lists, so that most checks are list comparisons. The backend is shared by the cases, and
 * its routes and request log are reset before each one, so request counts and indexes start from
 * the case's own first load. Loading is asynchronous, so results are polled, while client-side
 * filtering is compared straight away.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/documents/document_card.h"
#include "features/documents/document_picker_sheet.h"
#include "features/documents/documents_page.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/chat/chat_service.h"
#include "services/chat/conversation_id_notifier.h"
#include "services/chat/floating_composer_session.h"
#include "shell/setup_list_page.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::drainEvents;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// One library record as the server sends it.
struct Doc {
    // Also the last part of the file address and of the content hash, so a test can work out both
    // from the id: d-rota gives hash-d-rota.
    QString id = {};
    QString fileName = {};
    QString mimeType = {};
    // Days before the moment the record is built, so the age stays the same whatever day the tests
    // run.
    int daysOld = 1;
    QString status = u"READY"_s;
    // Governs the file address and the content hash together; false gives a record whose file
    // can't be fetched yet.
    bool withUrl = true;
    bool canSave = false;
    QString description = {};
    QString summary = {};
    QStringList tags = {};
};

// Builds the JSON for one record. The origin is passed in because the file address is absolute and
// the backend's address is known only at run time.
QJsonObject recordOf(const Doc &d, const QString &origin)
{
    QJsonObject json{{u"id"_s, d.id},
                     {u"fileName"_s, d.fileName},
                     {u"status"_s, d.status},
                     {u"tags"_s, QJsonArray::fromStringList(d.tags)},
                     {u"canSave"_s, d.canSave},
                     {u"createdAt"_s, QDateTime::currentDateTimeUtc().addDays(-d.daysOld).toString(Qt::ISODate)}};
    // Empty optional fields are left out of the object instead of being sent as empty strings, so
    // the client meets a missing key.
    if (!d.mimeType.isEmpty())
        json.insert(u"mimeType"_s, d.mimeType);
    if (d.withUrl) {
        json.insert(u"documentUrl"_s, origin + u"/files/"_s + d.id);
        json.insert(u"contentHash"_s, u"hash-"_s + d.id);
    }
    if (!d.description.isEmpty())
        json.insert(u"description"_s, d.description);
    if (!d.summary.isEmpty())
        json.insert(u"summary"_s, d.summary);
    return json;
}

// Wraps records in the envelope of the list endpoint: a status beside data.items. The records keep
// the order given here, and the page cases compare against that order.
FakeResponse listing(const QList<Doc> &docs, const QString &origin)
{
    QJsonArray items;
    for (const Doc &d : docs)
        items.append(recordOf(d, origin));
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

// Keeps the order of the documents, so comparing the result checks sorting as well as membership.
QStringList idsOf(const QList<Document> &docs)
{
    QStringList out;
    for (const Document &d : docs)
        out.append(d.id);
    return out;
}

QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// The library the page and picker cases read.
QList<Doc> library()
{
    // The filter cases lean on these exact values. The ages of 2, 3, 8, 0 and 4 days put just
    // d-old outside the recent list, and each search word in the table is found in one particular
    // field. Changing a name, tag or age here means checking the expectations in
    // filtersOnTheClient_data too.
    return {
        {.id = u"d-plan"_s,
         .fileName = u"Launch_Plan.md"_s,
         .mimeType = u"text/markdown"_s,
         .daysOld = 2,
         .description = u"Weeks to the SPRING launch"_s,
         .tags = {u"Launch"_s}},
        {.id = u"d-sales"_s,
         .fileName = u"sales week.csv"_s,
         .mimeType = u"text/csv"_s,
         .daysOld = 3,
         .summary = u"Orders per branch"_s},
        {.id = u"d-old"_s, .fileName = u"inspection.pdf"_s, .mimeType = u"application/pdf"_s, .daysOld = 8},
        {.id = u"d-busy"_s,
         .fileName = u"quote.md"_s,
         .mimeType = u"text/markdown"_s,
         .daysOld = 0,
         .status = u"PROCESSING"_s,
         .withUrl = false,
         .tags = {u"catering"_s}},
        {.id = u"d-failed"_s,
         .fileName = u"inventory.csv"_s,
         .mimeType = u"text/csv"_s,
         .daysOld = 4,
         .status = u"FAILED"_s,
         .withUrl = false},
    };
}

} // namespace

// The document library page and the document picker, through the real library client to the
// fake backend, opening into the real panel controller.
class DocumentsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Handed to the shared start-up in initTestCase. The global UiHost instance is set to null in
    // cleanupTestCase, while this member is still alive.
    test::RecordingUiHost m_ui;

    // A window with an overlay host and the root models, as the shell gives its pages.
    struct Window {
        // Owns the page as well, since the page is added to this widget's layout. Members are
        // destroyed in reverse order, so the scope goes first and the widget with its children
        // after it.
        std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
        RootScope scope;
        ArtifactPanelController &panel() { return scope.artifactPanel(); }
    };
    // Returned on the heap because the widget keeps a raw pointer to the scope inside the struct;
    // the address must stay the same for as long as the widget is used.
    static std::unique_ptr<Window> window()
    {
        auto w = std::make_unique<Window>();
        // The widget's link to its root models. It is set before a page or sheet is created, so
        // they can find the scope from the start.
        w->widget->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(&w->scope));
        new QVBoxLayout(w->widget.get());
        // The overlay host must be in place before a picker opens; the picker cases read its
        // entries to tell whether a sheet is still up.
        OverlayHost::install(w->widget.get());
        w->widget->resize(1200, 800);
        // Without showing the window its children would report isVisible() as false, and the
        // searches for visible menu rows would find nothing.
        w->widget->show();
        return w;
    }
    // Adds a page to the window and returns once its first load is over. The layout makes the page
    // a child of the window's widget, so callers must not delete it. A case that wants to see the
    // loading state has to build the page itself.
    DocumentsPage *pageIn(Window &w, bool recentOnly = false)
    {
        auto *page = new DocumentsPage(recentOnly);
        w.widget->layout()->addWidget(page);
        // The Qt Test macros leave a function with a bare return, which a function returning a
        // pointer can't do, hence the void lambda. A failed check ends just the lambda: the
        // failure is recorded, but the page is still returned.
        [&] {
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/documents/available"_s, 1));
            QTRY_VERIFY(!page->isLoading());
        }();
        return page;
    }
    // Gives null while the card isn't there. Cards can appear later than the documents they show,
    // so callers poll this instead of asking once.
    static DocumentCard *cardFor(DocumentsPage *page, const QString &id)
    {
        for (DocumentCard *card : page->cards()) {
            if (card->document().id == id)
                return card;
        }
        return nullptr;
    }
    // In the order of arrival; cases index into it, with 0 as the page's first load.
    QList<FakeRequest> listRequests() const { return m_backend.requestsTo(u"GET"_s, u"/documents/available"_s); }
    // The paths of the single-record requests.
    QStringList recordRequests() const
    {
        // The path /documents/available fits the pattern /documents/:id as well, so list requests
        // have to be sorted out by their path.
        QStringList out;
        for (const FakeRequest &r : m_backend.requestsTo(u"GET"_s, u"/documents/:id"_s)) {
            if (r.path != u"/documents/available"_s)
                out.append(r.path);
        }
        return out;
    }

    // The picker over `w`, loaded.
    static DocumentPickerSheet *openPicker(Window &w, std::function<void(BoundArtifact)> onPicked)
    {
        // The sheet's coroutine runs on until the sheet is done, so it is started detached and
        // this function goes on to look for the widget it creates.
        runDetached(DocumentPickerSheet::show(w.widget.get(), std::move(onPicked)), w.widget.get(), u"test"_s);
        DocumentPickerSheet *sheet = nullptr;
        [&] {
            // The assignment inside the macro is repeated on each poll until the sheet exists. If
            // it never appears, the lambda ends here and the caller gets null.
            QTRY_VERIFY((sheet = w.widget->findChild<DocumentPickerSheet *>()));
            QTRY_VERIFY(!sheet->isLoading());
        }();
        return sheet;
    }
    // Joins name and kind, as in "sales.csv:csv", so one list comparison covers which rows are
    // there, their order and the kind given to them.
    static QStringList rowNames(DocumentPickerSheet *sheet)
    {
        QStringList out;
        for (DocumentPickerRow *row : sheet->rows())
            out.append(row->document().fileName + u':' + row->kind());
        return out;
    }

private Q_SLOTS:
    // Runs once for the whole class. The signed-in session and the backend then serve every case,
    // so init() has to wipe what a case leaves behind.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before every case and every data row. Routes, logged requests, recorded host calls and
    // toasts are cleared first, then the standard library is registered. A case that needs another
    // list clears the routes itself before adding its own.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
        m_backend.on(u"GET"_s, u"/documents/available"_s, listing(library(), m_backend.origin()));
    }

    // ---- the page's queries ----

    void formatMenuSendsTheKeysAndLabelsTheDropdown()
    {
        // Counts requests through the whole case: 1 is the first load, 2 and 3 come from the menu,
        // 4 and 5 from toggling the keys off. An extra request anywhere would shift the indexes
        // used below.
        auto w = window();
        DocumentsPage *page = pageIn(*w);
        const FakeRequest first = listRequests().first();
        QCOMPARE(first.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(first.queryValue(u"limit"_s), u"20"_s);
        // With no format chosen the parameter must be absent, not present with an empty value.
        QVERIFY(!first.query.hasQueryItem(u"formats"_s));
        QCOMPARE(page->formatButton()->text(), u"All formats"_s);

        // "Images" then "PDF" from the menu, which stays open between the two.
        page->openFormatMenu();
        // Looks the row up afresh each time, so no row pointer is held across a click that may
        // rebuild the menu. Hidden rows with the same label are passed over.
        const auto row = [&](const QString &label) -> ElegantPopupMenuRow * {
            for (auto *r : w->widget->findChildren<ElegantPopupMenuRow *>()) {
                if (r->item().label == label && r->isVisible())
                    return r;
            }
            return nullptr;
        };
        QTRY_VERIFY(row(u"Images"_s));
        for (const QString &label : {u"Images"_s, u"Videos"_s, u"PDF"_s, u"XLS/CSV"_s})
            QVERIFY2(!row(label)->item().svgAsset.isEmpty(), qPrintable(label + u" has no picture"_s));
        QTest::mouseClick(row(u"Images"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/documents/available"_s, 2));
        QCOMPARE(page->formatLabel(), u"Images"_s);
        // Still visible after the first click, which shows that a choice leaves the menu open.
        QVERIFY(row(u"PDF"_s));
        QTest::mouseClick(row(u"PDF"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/documents/available"_s, 3));
        QCOMPARE(listRequests().at(1).queryValue(u"formats"_s), u"images"_s);
        // The keys are joined by commas in the order chosen. The row labelled PDF sends the key
        // documents, so labels and keys must not be mixed up.
        QCOMPARE(listRequests().at(2).queryValue(u"formats"_s), u"images,documents"_s);
        // One chosen format shows its own label on the button, two show a count.
        QTRY_COMPARE(page->formatButton()->text(), u"2 formats"_s);

        // Each key goes off on its own; with none left the request has no formats.
        page->toggleFormat(u"images"_s);
        // Called without waiting for the previous toggle's answer. Both requests must still go
        // out, the fourth with documents alone and the fifth without the parameter.
        page->toggleFormat(u"documents"_s);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/documents/available"_s, 5));
        QCOMPARE(listRequests().at(3).queryValue(u"formats"_s), u"documents"_s);
        QVERIFY(!listRequests().at(4).query.hasQueryItem(u"formats"_s));
        QCOMPARE(page->formatLabel(), u"All formats"_s);
    }

    void theListBelongsToTheLatestFilter()
    {
        // The answer for "images" comes late, after the one for "images,documents".
        m_backend.clearRoutes();
        // Copied into the handler because the route outlives this function: it stays registered
        // until the next clearRoutes().
        const QString origin = m_backend.origin();
        m_backend.on(u"GET"_s, u"/documents/available"_s, [origin](const FakeRequest &r) {
            const QString formats = r.queryValue(u"formats"_s);
            // The 300 ms hold this answer back until the later request has been answered, which
            // turns the order of the answers round.
            if (formats == u"images"_s)
                return listing({{.id = u"d-picture"_s, .fileName = u"old.png"_s}}, origin).withDelay(300);
            if (formats == u"images,documents"_s)
                return listing({{.id = u"d-brief"_s, .fileName = u"brief.pdf"_s}}, origin);
            // Serves the first load, which has no formats, so any document shown later must come
            // from one of the two toggles.
            return listing({}, origin);
        });
        auto w = window();
        DocumentsPage *page = pageIn(*w);
        // Connected after the first load has finished, so it counts the two filter answers and not
        // the initial one.
        int served = 0;
        connect(&m_backend, &FakeBackend::requestServed, page,
                [&](const QString &, const QString &path, int) { served += path == u"/documents/available"_s; });
        page->toggleFormat(u"images"_s);
        page->toggleFormat(u"documents"_s);
        QTRY_COMPARE(idsOf(page->shownDocuments()), QStringList{u"d-brief"_s});
        // The late answer has gone out too.
        QTRY_COMPARE(served, 2);
        // Being served is not yet being handled by the client. Letting the network settle gives
        // the late answer its chance to overwrite the list before the list is compared again.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(idsOf(page->shownDocuments()), QStringList{u"d-brief"_s});
        QCOMPARE(page->shown(), DocumentsPage::Shown::list);
    }

    // ---- filtering on the client ----

    void filtersOnTheClient_data()
    {
        QTest::addColumn<bool>("recentOnly");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status"); // -1: all statuses
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("emptyTitle"); // empty: the list shows
        const QStringList all{u"d-plan"_s, u"d-sales"_s, u"d-old"_s, u"d-busy"_s, u"d-failed"_s};
        QTest::newRow("nothing") << false << QString() << -1 << all << QString();
        QTest::newRow("name in capitals") << false << u"LAUNCH"_s << -1 << QStringList{u"d-plan"_s} << QString();
        QTest::newRow("description") << false << u"spring"_s << -1 << QStringList{u"d-plan"_s} << QString();
        QTest::newRow("summary") << false << u"branch"_s << -1 << QStringList{u"d-sales"_s} << QString();
        QTest::newRow("tag") << false << u"cater"_s << -1 << QStringList{u"d-busy"_s} << QString();
        // The page doesn't trim its query: one space is searched for as it stands. It is found in
        // the description of d-plan and in the file name of d-sales, and the other three records
        // have no space in their texts.
        QTest::newRow("a space") << false << u" "_s << -1 << QStringList{u"d-plan"_s, u"d-sales"_s} << QString();
        QTest::newRow("status") << false << QString() << int(DocumentStatus::processing) << QStringList{u"d-busy"_s}
                                << QString();
        // Both conditions must hold. The text .csv alone would also let d-sales through; the
        // status leaves d-failed.
        QTest::newRow("status and search")
            << false << u".csv"_s << int(DocumentStatus::failed) << QStringList{u"d-failed"_s} << QString();
        QTest::newRow("no match") << false << u"zzz"_s << -1 << QStringList{} << u"No documents found"_s;
        // Without a search text the empty state keeps the "yet" wording, even though the library
        // has documents and it is the status filter that hides them.
        QTest::newRow("status alone, none")
            << false << QString() << int(DocumentStatus::queued) << QStringList{} << u"No documents yet"_s;
        // Drops d-old at 8 days and keeps the record that is 4 days old.
        QTest::newRow("recent only") << true << QString() << -1
                                     << QStringList{u"d-plan"_s, u"d-sales"_s, u"d-busy"_s, u"d-failed"_s} << QString();
        // The search works within the recent list: d-old matches by name but is too old to be
        // found.
        QTest::newRow("recent only, by name")
            << true << u"inspection"_s << -1 << QStringList{} << u"No documents found"_s;
    }
    // Each row of the table gets a fresh window and page, so no filter carries over from the row
    // before.
    void filtersOnTheClient()
    {
        QFETCH(bool, recentOnly);
        QFETCH(QString, query);
        QFETCH(int, status);
        QFETCH(QStringList, shown);
        QFETCH(QString, emptyTitle);
        auto w = window();
        DocumentsPage *page = pageIn(*w, recentOnly);
        QCOMPARE(page->AppScaffold::inputs().title, recentOnly ? u"New Documents"_s : u"Documents"_s);
        page->searchField()->lineEdit()->setText(query);
        if (status >= 0)
            page->setStatusFilter(DocumentStatus(status));
        // Compared without polling, so setting the text or the status must refilter at once. The
        // cards for the result may follow later, which is why their number is polled below.
        QCOMPARE(idsOf(page->shownDocuments()), shown);
        if (emptyTitle.isEmpty()) {
            QCOMPARE(page->shown(), DocumentsPage::Shown::list);
            QTRY_COMPARE(int(page->cards().size()), int(shown.size()));
        } else {
            QVERIFY(page->emptyState());
            QCOMPARE(page->emptyState()->titleText()->text(), emptyTitle);
            // The second line goes with the title: advice on the search for "found", an invitation
            // to upload for "yet".
            QCOMPARE(page->emptyState()->lineText()->text(), emptyTitle == u"No documents found"_s
                                                                 ? u"Try adjusting your search terms or filters"_s
                                                                 : u"Upload documents to get started"_s);
        }
        // Filtering asks the server nothing more.
        QVERIFY(test::settleNetwork(m_backend));
        // The one request is the page's first load. The network is settled beforehand so that a
        // delayed request would be counted too.
        QCOMPARE(listRequests().size(), 1);
    }

    void statusMenuChoosesAndClears()
    {
        auto w = window();
        DocumentsPage *page = pageIn(*w);
        // Opens the menu and clicks one entry by its label. It returns nothing, so the Qt Test
        // macros can be used inside it.
        const auto choose = [&](const QString &label) {
            page->openStatusMenu();
            ElegantPopupMenuRow *target = nullptr;
            // The inner lambda runs on each poll and leaves the visible match in target, so the
            // pointer is set once the check passes.
            QTRY_VERIFY([&] {
                for (auto *r : w->widget->findChildren<ElegantPopupMenuRow *>()) {
                    if (r->item().label == label && r->isVisible())
                        target = r;
                }
                return target != nullptr;
            }());
            QVERIFY2(!target->item().svgAsset.isEmpty(), qPrintable(label + u" has no picture"_s));
            QTest::mouseClick(target, Qt::LeftButton);
            drainEvents();
        };
        choose(u"Failed"_s);
        QCOMPARE(idsOf(page->shownDocuments()), QStringList{u"d-failed"_s});
        QCOMPARE(page->statusButton()->text(), u"Failed"_s);
        // Choosing the status already set keeps it, unlike a format, which a second choice turns
        // off. Only the entry for all statuses clears it here.
        choose(u"Failed"_s);
        QCOMPARE(page->statusFilter(), std::optional<DocumentStatus>(DocumentStatus::failed));
        choose(u"All statuses"_s);
        QCOMPARE(page->statusFilter(), std::nullopt);
        QCOMPARE(page->shownDocuments().size(), 5);
    }

    void emptyLibrary()
    {
        m_backend.clearRoutes();
        // The empty library is reached through a failed request: on a 500 the page must still stop
        // loading, or pageIn would time out, and it shows the same title as for a library without
        // documents.
        m_backend.on(u"GET"_s, u"/documents/available"_s, FakeResponse::json(500, QJsonObject{}));
        auto w = window();
        DocumentsPage *page = pageIn(*w);
        QVERIFY(page->emptyState());
        QCOMPARE(page->emptyState()->titleText()->text(), u"No documents yet"_s);
    }

    void refreshShowsTheSkeletonUntilTheListArrives()
    {
        auto w = window();
        DocumentsPage *page = pageIn(*w);
        QCOMPARE(page->shown(), DocumentsPage::Shown::list);
        // The route is replaced after the first load, so the page has a list on screen and the
        // slow answer belongs to the refresh alone.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/documents/available"_s,
                     listing({{.id = u"d-new"_s, .fileName = u"new.md"_s}}, m_backend.origin()).withDelay(200));
        QVERIFY(page->refreshArea());
        page->refreshArea()->refresh();
        // Checked with no event loop run in between: refresh() has to switch to the skeleton
        // itself, before the answer, 200 ms away, can arrive.
        QCOMPARE(page->shown(), DocumentsPage::Shown::skeleton);
        QTRY_COMPARE(page->shown(), DocumentsPage::Shown::list);
        QCOMPARE(idsOf(page->shownDocuments()), QStringList{u"d-new"_s});
    }

    // Leaving the page while its first page loads ends that request.
    void closingThePageCancelsItsFirstLoad()
    {
        m_backend.clearRoutes();
        // Two seconds leave time to delete the page while its request is still open.
        m_backend.on(u"GET"_s, u"/documents/available"_s, listing(library(), m_backend.origin()).withDelay(2000));
        auto w = window();
        // Built by hand because pageIn waits for the end of loading, which is the state this case
        // must not reach.
        QPointer<DocumentsPage> page = new DocumentsPage(false);
        w->widget->layout()->addWidget(page);
        // The request has to reach the backend before the page goes; otherwise there would be no
        // connection to see closed.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/documents/available"_s, 1));
        QCOMPARE(page->shown(), DocumentsPage::Shown::skeleton);
        delete page.data();
        // The request log is read again on each poll, since the backend notices the closed
        // connection some time after the deletion.
        QTRY_VERIFY(listRequests().first().clientClosedEarly);
    }

    void hideKeyboardFollowsTheSearchFocus()
    {
        // Narrow, so the page's own bar holds its action.
        auto w = window();
        w->widget->resize(600, 700);
        DocumentsPage *page = pageIn(*w);
        auto *hide = page->findChild<GlyphButton *>(u"documentsHideKeyboard"_s);
        QVERIFY(hide);
        QVERIFY(!hide->isVisible());
        // A line edit has keyboard focus only in an active window, so the window is activated
        // before setFocus().
        w->widget->activateWindow();
        page->searchField()->lineEdit()->setFocus();
        QTRY_VERIFY(page->isSearchFocused());
        QVERIFY(hide->isVisible());
        QTest::mouseClick(hide, Qt::LeftButton);
        // The click must take the focus from the field and hide the button in one go; neither is
        // polled.
        QVERIFY(!page->searchField()->lineEdit()->hasFocus());
        QVERIFY(!hide->isVisible());
    }

    // Built light, switched to dark and back while shown: the search text, the cards and the
    // page's labels read in each mode (text at 4.5:1, as in the kit's contrast table).
    void readableAfterLiveThemeSwitch()
    {
        // Sets the starting mode before the window exists, so the widgets are created with light
        // colours and the later switches act on live ones.
        test::setDarkMode(false);
        auto w = window();
        DocumentsPage *page = pageIn(*w);
        // A search text puts glyphs in the field to measure, and "a" still matches records such as
        // "sales week.csv", so there are cards to check as well.
        page->searchField()->lineEdit()->setText(u"a"_s);
        QTRY_VERIFY(!page->cards().isEmpty());
        // The third pass catches colours that don't return from dark to light, and it leaves the
        // light mode on for the cases that follow.
        for (const bool dark : {false, true, false}) {
            test::setDarkMode(dark);
            const QStringList failures = test::unreadableTexts(w->widget.get(), 4.5);
            // The texts found unreadable are listed in the failure message along with the mode
            // they failed in.
            QVERIFY2(failures.isEmpty(), qPrintable((dark ? u"dark: "_s : u"light: "_s) + failures.join(u"; "_s)));
        }
    }

    // ---- opening ----

    void panelFormat_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<int>("format"); // -1: none
        // The extension counts in any letter case and is enough even when the MIME type says
        // nothing about the content.
        QTest::newRow("pdf by name") << u"brief.PDF"_s << u"application/octet-stream"_s << int(DocumentFormat::pdf);
        // With no extension the MIME type decides, and plain text is shown as markdown.
        QTest::newRow("plain text") << u"notes"_s << u"text/plain"_s << int(DocumentFormat::markdown);
        QTest::newRow("csv mime") << u"export"_s << u"application/csv"_s << int(DocumentFormat::csv);
        // The MIME type of the older Excel format leads to the same panel format as xlsx.
        QTest::newRow("old excel") << u"book"_s << u"application/vnd.ms-excel"_s << int(DocumentFormat::xlsx);
        // No format means that the panel can't show the document; the zip row of openingADocument
        // shows the toast that follows.
        QTest::newRow("zip") << u"contracts.zip"_s << u"application/zip"_s << -1;
    }
    void panelFormat()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, mimeType);
        QFETCH(int, format);
        Document d;
        d.fileName = fileName;
        d.mimeType = mimeType;
        const std::optional<DocumentFormat> got = DocumentsPage::formatFor(d);
        // The optional is flattened to a number to match the table column, with -1 for no format.
        QCOMPARE(got ? int(*got) : -1, format);
    }

    void openingADocument_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("fetched");  // the record asked for again
        QTest::addColumn<bool>("opened");   // open in the panel
        QTest::addColumn<bool>("editable"); // with a save address and a lease
        QTest::addColumn<QString>("panelError");
        QTest::addColumn<QString>("toast");
        QTest::newRow("csv that may be saved") << u"d-rota"_s << true << true << true << QString() << QString();
        QTest::newRow("csv that may not") << u"d-sales"_s << true << true << false << QString() << QString();
        // Turned away by its type before anything is requested, so the record isn't fetched.
        QTest::newRow("zip") << u"d-zip"_s << false << false << false << QString() << u"Document: contracts.zip"_s;
        // A quote.md has a panel format, so the record is fetched. It comes back without a file
        // address, and the panel reports an error instead of opening.
        QTest::newRow("still processing")
            << u"d-busy"_s << true << false << false << DocumentsPage::stillProcessing << QString();
    }
    // One path for four outcomes: open for editing, open for reading, an error in the panel, or a
    // toast. The expected values in the row select the branch, so a new row has to leave the
    // unused texts empty.
    void openingADocument()
    {
        QFETCH(QString, id);
        QFETCH(bool, fetched);
        QFETCH(bool, opened);
        QFETCH(bool, editable);
        QFETCH(QString, panelError);
        QFETCH(QString, toast);
        const QString origin = m_backend.origin();
        QList<Doc> docs = library();
        // Added here and not in library(), since the filter cases compare against the exact five
        // records there.
        docs.append({.id = u"d-rota"_s, .fileName = u"rota.csv"_s, .mimeType = u"text/csv"_s, .canSave = true});
        docs.append({.id = u"d-zip"_s, .fileName = u"contracts.zip"_s, .mimeType = u"application/zip"_s});
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/documents/available"_s, listing(docs, origin));
        // The fresh record is the listed one under a new name, so the panel's title shows it was read.
        m_backend.on(u"GET"_s, u"/documents/:id"_s, [docs, origin](const FakeRequest &r) {
            // Takes a copy of the record, so the new name goes into this answer and not into the
            // captured list.
            for (Doc d : docs) {
                if (d.id == r.param(u"id"_s)) {
                    d.fileName = u"fresh "_s + d.fileName;
                    return FakeResponse::json(
                        QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, recordOf(d, origin)}});
                }
            }
            // An id that isn't in the list gets a 404, so a request with a wrong id can't pass for
            // a good one.
            return FakeResponse::json(404, QJsonObject{});
        });
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "day,orders\r\nMon,12\r\n", "text/csv"));
        m_backend.on(u"POST"_s, u"/documents/:id/write-lease"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                                    {u"data"_s, QJsonObject{{u"leaseToken"_s, u"lease-1"_s}}}}));
        m_backend.on(u"DELETE"_s, u"/documents/:id/write-lease"_s, FakeResponse::empty(204));
        auto w = window();
        DocumentsPage *page = pageIn(*w);
        DocumentCard *card = nullptr;
        QTRY_VERIFY((card = cardFor(page, id)));
        // The hint follows the document's type, not its state: d-busy has it although its file
        // can't be opened yet, and the zip has none.
        QCOMPARE(card->panelHint() != nullptr, toast.isEmpty());
        QTest::mouseClick(card, Qt::LeftButton);
        if (opened) {
            QTRY_VERIFY(w->panel().isOpen());
            const OpenArtifact &open = *w->panel().current();
            QVERIFY(open.title.startsWith(u"fresh "_s));
            QCOMPARE(open.backendArtifactId, std::optional<QString>(id));
            // Gives null if the artifact came from another kind of source, so the check after it
            // guards the accesses below.
            const auto *source = std::get_if<UrlSource>(&open.source);
            QVERIFY(source);
            // For d-rota the address is /documents/d-rota/content. A record that may not be saved
            // must have no address at all, as that is what marks it as read-only here.
            QCOMPARE(source->saveUrl,
                     editable ? std::optional<QString>(u"/documents/"_s + id + u"/content"_s) : std::nullopt);
            if (editable) {
                // The lease is asked for separately and may arrive after the document is open, so
                // its token is polled.
                QTRY_VERIFY(w->panel().editSession() && w->panel().editSession()->leaseToken);
                // The edit session must start from the hash of the fetched record, hash-d-rota for
                // d-rota.
                QCOMPARE(w->panel().editSession()->contentHash, std::optional<QString>(u"hash-"_s + id));
            }
        } else if (!panelError.isEmpty()) {
            QTRY_COMPARE(w->panel().error().value_or(QString()), panelError);
            QVERIFY(!w->panel().isLoading());
        } else {
            QTRY_COMPARE(toastTitles(), QStringList{toast});
            QVERIFY(!w->panel().isLoading());
        }
        QVERIFY(test::settleNetwork(m_backend));
        // For a fetched document this expects exactly one request, so a second fetch of the same
        // record fails the case too.
        QCOMPARE(recordRequests(), fetched ? QStringList{u"/documents/"_s + id} : QStringList{});
        if (!editable)
            QVERIFY(m_backend.requestsTo(u"POST"_s, u"/documents/:id/write-lease"_s).isEmpty());
        // Closes the panel while the window and its models still exist.
        w->panel().close();
    }

    void anIdStandsInThePathAsOneSegment()
    {
        const QString origin = m_backend.origin();
        // An id with slashes and a parent step in it. Put into a path unescaped,
        // /documents/q3/../sales would resolve to /documents/sales, another record.
        const Doc odd{.id = u"q3/../sales"_s, .fileName = u"sales.csv"_s, .mimeType = u"text/csv"_s, .canSave = true};
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/documents/available"_s, listing({odd}, origin));
        // The wildcard fits the list path too; the list route is registered ahead of it. Wildcards
        // are used here so that a wrongly built path is still answered and shows up in the checks
        // instead of failing the load.
        m_backend.on(u"GET"_s, u"/documents/*"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, recordOf(odd, origin)}}));
        m_backend.on(u"GET"_s, u"/files/*"_s, FakeResponse::text(200, "a,b\r\n1,2\r\n", "text/csv"));
        // Takes the remaining methods under /documents, such as the lease request that a record
        // with canSave leads to.
        m_backend.on(u"*"_s, u"/documents/*"_s, FakeResponse::empty(204));
        auto w = window();
        DocumentsPage *page = pageIn(*w);
        // Waits for the whole coroutine, so the panel can be checked right away without polling.
        QCoro::waitFor(page->openDocument(page->shownDocuments().first()));
        QVERIFY(w->panel().isOpen());
        const auto *source = std::get_if<UrlSource>(&w->panel().current()->source);
        QVERIFY(source);
        // Both slashes become %2F and the dots stay, which makes the id a single path segment.
        QCOMPARE(source->saveUrl, std::optional<QString>(u"/documents/q3%2F..%2Fsales/content"_s));
        bool asked = false;
        // Compares the target as it was sent. A decoded path would show plain slashes and hide
        // whether they had been escaped.
        for (const FakeRequest &r : m_backend.requests())
            asked |= r.target == "/documents/q3%2F..%2Fsales";
        QVERIFY(asked);
        w->panel().close();
    }

    void cardShowsWhatTheRecordHolds()
    {
        m_backend.clearRoutes();
        // Starts from the common record and adds the error and the size by hand, as Doc has no
        // fields for them.
        QJsonObject failed = recordOf({.id = u"d-1"_s,
                                       .fileName = u"inventory.csv"_s,
                                       .mimeType = u"text/csv"_s,
                                       .status = u"FAILED"_s,
                                       .withUrl = false,
                                       .tags = {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
                                      m_backend.origin());
        failed.insert(u"error"_s, u"<b>Row 14</b> is short"_s);
        failed.insert(u"size"_s, 2048);
        m_backend.on(u"GET"_s, u"/documents/available"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                                    {u"data"_s, QJsonObject{{u"items"_s, QJsonArray{failed}}}}}));
        auto w = window();
        DocumentsPage *page = pageIn(*w);
        DocumentCard *card = nullptr;
        QTRY_VERIFY((card = cardFor(page, u"d-1"_s)));
        QCOMPARE(card->statusBadge()->status(), DocumentStatus::failed);
        QCOMPARE(DocumentStatusBadge::badgeText(card->statusBadge()->status()), u"FAILED"_s);
        // The record carries four tags; the card must stop at its own limit.
        QCOMPARE(card->tagTexts().size(), DocumentCard::maxTags);
        // 2048 bytes divided by 1024, with one decimal.
        QCOMPARE(card->sizeText()->text(), u"2.0 KB"_s);
        // The record has neither a description nor a summary, so the card must not make an empty
        // label.
        QVERIFY(!card->descriptionText());
        // The server's text stays text.
        QVERIFY(card->errorText());
        QCOMPARE(card->errorText()->text(), u"<b>Row 14</b> is short"_s);
    }

    // ---- the picker ----

    void pickerKinds_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mimeType"); // "-": none
        QTest::addColumn<QString>("kind");     // empty: not listed
        QTest::newRow("txt") << u"notes.txt"_s << u"-"_s << u"markdown"_s;
        QTest::newRow("unlisted, text/plain") << u"notes.log"_s << u"text/plain"_s << u"markdown"_s;
        QTest::newRow("no dot, csv mime") << u"EXPORT"_s << u"application/csv"_s << u"csv"_s;
        // An .xls file is listed on the strength of its Excel MIME type; the row below shows that
        // the extension alone isn't enough.
        QTest::newRow("xls, excel mime") << u"book.xls"_s << u"application/vnd.ms-excel"_s << u"xlsx"_s;
        QTest::newRow("xls, no mime") << u"book.xls"_s << u"-"_s << QString();
        // A known extension wins over the MIME type, and its letter case doesn't matter.
        QTest::newRow("md before csv mime") << u"plan.MD"_s << u"text/csv"_s << u"markdown"_s;
        // The picker leaves PDFs out, although formatFor on the page has a panel format for them.
        QTest::newRow("pdf") << u"brief.pdf"_s << u"application/pdf"_s << QString();
    }
    void pickerKinds()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, mimeType);
        QFETCH(QString, kind);
        Document d;
        d.fileName = fileName;
        // The field stays unset for "-", so the case covers a record without a MIME type, not one
        // with an odd value.
        if (mimeType != u"-"_s)
            d.mimeType = mimeType;
        QCOMPARE(DocumentPickerSheet::kindOf(d).value_or(QString()), kind);
    }

    void pickerListsNarrowsAndReturns()
    {
        const QString origin = m_backend.origin();
        m_backend.clearRoutes();
        // Four records for three rows: the PDF has no picker kind and is dropped by the client,
        // while book.xlsx has no MIME type and is recognised by its name.
        m_backend.on(u"GET"_s, u"/documents/available"_s,
                     listing({{.id = u"p-plan"_s,
                               .fileName = u"plan.md"_s,
                               .mimeType = u"text/markdown"_s,
                               .summary = u"The SPRING launch"_s},
                              {.id = u"p-brief"_s, .fileName = u"brief.pdf"_s, .mimeType = u"application/pdf"_s},
                              {.id = u"p-sales"_s,
                               .fileName = u"sales.csv"_s,
                               .mimeType = u"text/csv"_s,
                               .status = u"PROCESSING"_s,
                               .withUrl = false},
                              {.id = u"p-book"_s, .fileName = u"book.xlsx"_s}},
                             origin));
        auto w = window();
        std::optional<BoundArtifact> picked;
        // Records whether the overlay was already empty when the callback ran. The sheet must be
        // gone by then, so that the callback can open something else over the window.
        bool sheetGoneFirst = false;
        DocumentPickerSheet *sheet = openPicker(*w, [&](BoundArtifact a) {
            sheetGoneFirst = OverlayHost::of(w->widget.get())->entries().isEmpty();
            picked = a;
        });
        const FakeRequest request = listRequests().first();
        QCOMPARE(request.queryValue(u"page"_s), u"1"_s);
        // The picker asks for up to 100 records in one page, against 20 on the library page.
        QCOMPARE(request.queryValue(u"limit"_s), u"100"_s);
        QCOMPARE(request.queryValue(u"formats"_s), u"documents,data"_s);
        // A document still processing is offered like a ready one.
        QCOMPARE(rowNames(sheet), (QStringList{u"plan.md:markdown"_s, u"sales.csv:csv"_s, u"book.xlsx:xlsx"_s}));

        // Kinds add up: with csv and xlsx both on, rows of either kind stay and the markdown row
        // goes.
        sheet->toggleKind(u"csv"_s);
        sheet->toggleKind(u"xlsx"_s);
        QCOMPARE(rowNames(sheet), (QStringList{u"sales.csv:csv"_s, u"book.xlsx:xlsx"_s}));
        // Turning both off again brings all rows back, since no chosen kind means no narrowing.
        // The searches below rely on that.
        sheet->toggleKind(u"csv"_s);
        sheet->toggleKind(u"xlsx"_s);
        sheet->searchField()->lineEdit()->setText(u"spring"_s);
        // The word is found in the summary of plan.md, in another letter case; no file name
        // contains it.
        QCOMPARE(rowNames(sheet), QStringList{u"plan.md:markdown"_s});
        // Spaces alone count as no search here, whereas the library page looks for the space
        // itself.
        sheet->searchField()->lineEdit()->setText(u"   "_s);
        QCOMPARE(sheet->rows().size(), 3);
        sheet->searchField()->lineEdit()->setText(u"nothing like it"_s);
        QVERIFY(sheet->rows().isEmpty());
        QCOMPARE(sheet->messageText()->text(), DocumentPickerSheet::noMatches);

        // Leaves one row, so the first row is certain to be the one expected below.
        sheet->searchField()->lineEdit()->setText(u"sales"_s);
        QCOMPARE(sheet->rows().size(), 1);
        QTest::mouseClick(sheet->rows().first(), Qt::LeftButton);
        QTRY_VERIFY(picked);
        QVERIFY(sheetGoneFirst);
        QCOMPARE(picked->artifactId, u"p-sales"_s);
        QCOMPARE(picked->kind, u"csv"_s);
        QCOMPARE(picked->fileName, u"sales.csv"_s);
        QCOMPARE(picked->role, BoundArtifactRole::referenced);
        // The record is still processing and has no file address, so the pick is handed over
        // without one.
        QCOMPARE(picked->downloadUrl, std::nullopt);
        QCOMPARE(picked->summary, std::nullopt);
        QCOMPARE(picked->boundAt, std::nullopt);
    }

    void pickerEmptyAndClosed()
    {
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/documents/available"_s,
                     listing({{.id = u"p-brief"_s, .fileName = u"brief.pdf"_s, .mimeType = u"application/pdf"_s}},
                             m_backend.origin()));
        auto w = window();
        bool called = false;
        DocumentPickerSheet *sheet = openPicker(*w, [&](BoundArtifact) { called = true; });
        // The server did send a record, but a PDF isn't offered, so with no search or kind set the
        // sheet treats the library as empty.
        QCOMPARE(sheet->messageText()->text(), DocumentPickerSheet::emptyLibrary);
        sheet->toggleKind(u"csv"_s);
        // Once a kind is chosen the message blames the filter, even though nothing was listed
        // before either.
        QCOMPARE(sheet->messageText()->text(), DocumentPickerSheet::noMatches);
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(OverlayHost::of(w->widget.get())->entries().isEmpty());
        // Lets pending work run before the last check, so a callback arriving after the sheet has
        // closed would be noticed.
        drainEvents();
        QVERIFY(!called);
    }

    void aPickFromTheChatBindsTheDocumentAndOpensIt()
    {
        const QString origin = m_backend.origin();
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/documents/available"_s,
                     listing({{.id = u"p-sales"_s, .fileName = u"sales.csv"_s, .mimeType = u"text/csv"_s},
                              {.id = u"p-quote"_s,
                               .fileName = u"quote.md"_s,
                               .mimeType = u"text/markdown"_s,
                               .status = u"PROCESSING"_s,
                               .withUrl = false}},
                             origin));
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "day,orders\r\nMon,12\r\n", "text/csv"));
        auto w = window();
        FloatingComposerSession session;
        // The session gets the picking action as a function. The action is given the window, the
        // panel and a way to ask for the conversation, here conv-7.
        session.attach(nullptr, u"conv-7"_s,
                       libraryPickAction(w->widget.get(), w->panel(), [] { return u"conv-7"_s; }));
        QVERIFY(session.pickFromLibrary());

        // Plays one whole pick: start the action, wait for the loaded sheet, click the row with
        // the given name. A name that isn't listed clicks nothing, and the checks after the call
        // then fail.
        const auto pick = [&](const QString &name) {
            (*session.pickFromLibrary())();
            DocumentPickerSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = w->widget->findChild<DocumentPickerSheet *>()));
            QTRY_VERIFY(!sheet->isLoading());
            for (DocumentPickerRow *row : sheet->rows()) {
                if (row->document().fileName == name)
                    QTest::mouseClick(row, Qt::LeftButton);
            }
        };
        pick(u"sales.csv"_s);
        QTRY_VERIFY(w->panel().isOpen());
        QCOMPARE(w->panel().current()->title, u"sales.csv"_s);
        QCOMPARE(w->panel().current()->format, DocumentFormat::csv);
        QCOMPARE(w->panel().current()->openedFromConversationId, std::optional<QString>(u"conv-7"_s));
        QCOMPARE(w->panel().current()->backendArtifactId, std::optional<QString>(u"p-sales"_s));
        // Opening a pick also binds it to the conversation, once.
        QCOMPARE(w->panel().boundFor(u"conv-7"_s).size(), 1);

        // Without an address yet it is only bound, and says so; the open document stays.
        QTest::ignoreMessage(QtDebugMsg,
                             "[ChatWidget] picker selection p-quote has no downloadUrl; user will need to tap the chip "
                             "to open.");
        // The debug message has to be announced before this pick, and Qt Test fails the case if it
        // doesn't appear.
        pick(u"quote.md"_s);
        QTRY_COMPARE(w->panel().boundFor(u"conv-7"_s).size(), 2);
        drainEvents();
        // The events are drained first, so a late attempt to open quote.md would already have
        // replaced the title.
        QCOMPARE(w->panel().current()->title, u"sales.csv"_s);
        QVERIFY(!w->panel().isLoading());
        w->panel().close();
    }

    // On a new chat the pick opens at once and is bound as soon as the server names the
    // conversation; a pick left behind for another conversation is dropped.
    void aPickOnANewChatIsBoundToTheConversationTheServerMakes()
    {
        const QString origin = m_backend.origin();
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/documents/available"_s,
                     listing({{.id = u"p-sales"_s, .fileName = u"sales.csv"_s, .mimeType = u"text/csv"_s}}, origin));
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "day,orders\r\nMon,12\r\n", "text/csv"));
        auto w = window();
        ArtifactPanelController &panel = w->panel();
        FloatingComposerSession session;
        // Attached with no conversation id, which is the state of a chat the server hasn't named
        // yet.
        session.attach(nullptr, std::nullopt, libraryPickAction(w->widget.get(), panel, [] { return QString(); }));
        const auto pick = [&] {
            (*session.pickFromLibrary())();
            DocumentPickerSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = w->widget->findChild<DocumentPickerSheet *>()));
            QTRY_VERIFY(!sheet->isLoading());
            QCOMPARE(sheet->rows().size(), 1);
            QTest::mouseClick(sheet->rows().at(0), Qt::LeftButton);
            QTRY_VERIFY(panel.isOpen());
            // Waits for the old sheet to go, so the next pick can't find it instead of its own. On
            // the second pick the panel is still open from the first, and this is the wait that
            // counts.
            QTRY_VERIFY(!w->widget->findChild<DocumentPickerSheet *>());
        };
        pick();
        QCOMPARE(panel.current()->title, u"sales.csv"_s);
        QCOMPARE(panel.current()->openedFromConversationId, std::nullopt);
        // The file was fetched for the pick itself, before any conversation had a name.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/files/:id"_s).size(), 1);

        // Stands in for the server naming the conversation. The binding is read right after it, so
        // the panel must move the pending pick over during this call.
        ChatService::newConversationNotifier().setValue(u"conv-new"_s);
        const QList<BoundArtifact> bound = panel.boundFor(u"conv-new"_s);
        QCOMPARE(bound.size(), 1);
        QCOMPARE(bound.at(0).artifactId, u"p-sales"_s);
        // The document already open is given the new id as well; otherwise it would not count as
        // bound to the active conversation below.
        QCOMPARE(panel.current()->openedFromConversationId, std::optional<QString>(u"conv-new"_s));
        panel.setActiveConversation(u"conv-new"_s);
        QVERIFY(panel.currentIsBoundToActiveConversation());
        QVERIFY(panel.pendingBindings().isEmpty());

        // Picked on a new chat, then another conversation opens before the server names one.
        panel.setActiveConversation(std::nullopt);
        // Lets the return to an unnamed chat take effect before the next sheet is opened.
        test::drainEvents();
        pick();
        // Held as pending, because there is no conversation to bind it to yet.
        QCOMPARE(panel.pendingBindings().size(), 1);
        panel.setActiveConversation(u"conv-old"_s);
        // Moving to a conversation that already exists empties the pending list without binding
        // the pick there.
        QVERIFY(panel.pendingBindings().isEmpty());
        QVERIFY(panel.boundFor(u"conv-old"_s).isEmpty());
        ChatService::newConversationNotifier().setValue(u"conv-later"_s);
        // A name that arrives later finds nothing pending, so the dropped pick can't turn up in a
        // conversation it wasn't made for.
        QVERIFY(panel.boundFor(u"conv-later"_s).isEmpty());
        panel.close();
    }
};

// Generates main() with an application object and runs the private slots as cases. The moc output
// is included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(DocumentsTest)
#include "tst_documents.moc"
