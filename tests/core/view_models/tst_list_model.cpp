#include "fake_backend.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "test_env.h"
#include "test_events.h"
#include "view_models/list_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

using State = ListModelBase::State;

// GET "/items" as a page's service would send it: paging, search and the "kind" filter.
QCoro::Task<ListPage<QString>> fetchItems(ListQuery query, QObject *owner)
{
    DioRequestOptions options;
    options.ownedBy(owner);
    options.queryParameters.append({u"page"_s, QString::number(query.page)});
    options.queryParameters.append({u"limit"_s, QString::number(query.limit)});
    if (!query.search.isEmpty())
        options.queryParameters.append({u"search"_s, query.search});
    if (query.filter(u"kind"_s).isValid())
        options.queryParameters.append({u"kind"_s, query.filter(u"kind"_s).toString()});
    auto request = DioClient::instance().get(u"/items"_s, options);
    const DioResponse response = co_await std::move(request);
    ListPage<QString> page;
    const QJsonObject body = response.data.toObject();
    for (const QJsonValue &item : body.value(u"items"_s).toArray())
        page.items.append(item.toString());
    page.hasMore = body.value(u"hasMore"_s).toBool();
    co_return page;
}

// GET "/paged" as the services answer a list: PaginatedResponse with its pagination meta.
QCoro::Task<PaginatedResponse<QString>> fetchPaged(ListQuery query, QObject *owner)
{
    DioRequestOptions options;
    options.ownedBy(owner);
    options.queryParameters.append({u"page"_s, QString::number(query.page)});
    options.queryParameters.append({u"limit"_s, QString::number(query.limit)});
    auto request = DioClient::instance().get(u"/paged"_s, options);
    const DioResponse response = co_await std::move(request);
    PaginatedResponse<QString> page = PaginatedResponse<QString>::fromJson(
        response.data.toObject(), [](const QJsonValue &item) { return item.toString(); });
    co_return page;
}

// The same, as a service that logs its failure and answers nullopt.
QCoro::Task<std::optional<PaginatedResponse<QString>>> fetchPagedOrNothing(ListQuery query, QObject *owner)
{
    std::optional<PaginatedResponse<QString>> out;
    try {
        auto request = fetchPaged(std::move(query), owner);
        PaginatedResponse<QString> page = co_await std::move(request);
        out = std::move(page);
    } catch (const DioException &) {
    }
    co_return out;
}

// Page `page` of `total` items "<prefix>1" …, `limit` a page.
FakeResponse pageOf(int page, int limit, int total, const QString &prefix = u"item"_s)
{
    QJsonArray items;
    for (int i = (page - 1) * limit + 1; i <= std::min(total, page * limit); ++i)
        items.append(prefix + QString::number(i));
    return FakeResponse::json(QJsonObject{{u"items"_s, items}, {u"hasMore"_s, page * limit < total}});
}

// The same page with the services' pagination meta.
FakeResponse paginatedPageOf(int page, int limit, int total)
{
    QJsonArray items;
    for (int i = (page - 1) * limit + 1; i <= std::min(total, page * limit); ++i)
        items.append(u"item"_s + QString::number(i));
    const int pages = (total + limit - 1) / limit;
    const QJsonObject pagination{{u"page"_s, page},
                                 {u"limit"_s, limit},
                                 {u"total"_s, total},
                                 {u"totalPages"_s, pages},
                                 {u"hasNext"_s, page < pages}};
    return FakeResponse::json(QJsonObject{{u"items"_s, items}, {u"pagination"_s, pagination}});
}

// Rows "id:rank:section"; the key is the id.
QString rowId(const QString &row) { return row.section(u':', 0, 0); }
int rowRank(const QString &row) { return row.section(u':', 1, 1).toInt(); }
QString rowSection(const QString &row) { return row.section(u':', 2, 2); }

// A model over rows answered at once, keyed by id and sorted by rank.
std::unique_ptr<ListModel<QString>> sortedModel(const QStringList &rows)
{
    auto list = std::make_unique<ListModel<QString>>([rows](ListQuery, QObject *) -> QCoro::Task<ListPage<QString>> {
        ListPage<QString> page{rows, false};
        co_return page;
    });
    list->setRowKey(rowId);
    list->setSort([](const QString &a, const QString &b) { return rowRank(a) < rowRank(b); });
    return list;
}

// The row signals of a list as lines ("inserted 0+1"), in order.
struct RowEvents : QObject {
    QStringList lines;
    explicit RowEvents(ListModelBase &list)
    {
        const auto log = [this](const QString &what) {
            return [this, what](int first, int count) { lines << u"%1 %2+%3"_s.arg(what).arg(first).arg(count); };
        };
        connect(&list, &ListModelBase::rowsInserted, this, log(u"inserted"_s));
        connect(&list, &ListModelBase::rowsChanged, this, log(u"changed"_s));
        connect(&list, &ListModelBase::rowsRemoved, this, log(u"removed"_s));
        connect(&list, &ListModelBase::rowsAppended, this, log(u"appended"_s));
        connect(&list, &ListModelBase::rowsReset, this, [this] { lines << u"reset"_s; });
    }
};

QStringList idsOf(const QList<QString> &rows)
{
    QStringList out;
    for (const QString &row : rows)
        out << rowId(row);
    return out;
}

} // namespace

// ListModel through the real DioClient to the fake backend: paging, late answers, retries and
// the end of its requests with the model.
class ListModelTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    int m_failPage = 0; // the page answered with a 500, once
    int m_slowPage = 0; // the page answered late
    QString m_slowKind; // the "kind" answered late

    std::unique_ptr<ListModel<QString>> model()
    {
        auto made = std::make_unique<ListModel<QString>>(fetchItems);
        made->setPageSize(10);
        return made;
    }
    QList<FakeRequest> requests() const { return m_backend.requestsTo(u"GET"_s, u"/items"_s); }
    // Waits until `count` list answers have gone out and the client has read them.
    void served(int count)
    {
        QTRY_COMPARE(m_served, count);
        QVERIFY(test::settleNetwork(m_backend));
        test::drainEvents();
    }
    int m_served = 0;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        connect(&m_backend, &FakeBackend::requestServed, this,
                [this](const QString &, const QString &path, int) { m_served += path == u"/items"_s; });
    }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_served = 0;
        m_failPage = 0;
        m_slowPage = 0;
        m_slowKind.clear();
        m_backend.on(u"GET"_s, u"/items"_s, [this](const FakeRequest &r) {
            const int page = r.queryValue(u"page"_s).toInt();
            if (page == m_failPage) {
                m_failPage = 0;
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            }
            const QString kind = r.queryValue(u"kind"_s);
            FakeResponse answer = pageOf(page, r.queryValue(u"limit"_s).toInt(), 25, kind.isEmpty() ? u"item"_s : kind);
            if (page == m_slowPage || (!m_slowKind.isEmpty() && kind == m_slowKind))
                answer.withDelay(300);
            return answer;
        });
        m_backend.on(u"GET"_s, u"/paged"_s, [this](const FakeRequest &r) {
            const int page = r.queryValue(u"page"_s).toInt();
            if (page == m_failPage) {
                m_failPage = 0;
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            }
            FakeResponse answer = paginatedPageOf(page, r.queryValue(u"limit"_s).toInt(), 25);
            if (page == m_slowPage)
                answer.withDelay(300);
            return answer;
        });
    }
    void cleanup() { QVERIFY(test::settleNetwork(m_backend)); }

    // Page 1, then each further page appended after the rows before it, until the last; a new
    // search or filter starts again from page 1, the same one again asks nothing.
    void pagesAppendUntilTheLast()
    {
        auto list = model();
        QSignalSpy appended(list.get(), &ListModelBase::rowsAppended);
        QSignalSpy reset(list.get(), &ListModelBase::rowsReset);
        QCOMPARE(list->state(), State::loadingFirstPage);
        list->reload();
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(list->count(), 10);
        QCOMPARE(reset.size(), 1);
        QVERIFY(list->hasMore());

        list->loadMore();
        QCOMPARE(list->state(), State::loadingMore);
        list->loadMore(); // one further page at a time
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(appended.size(), 1);
        QCOMPARE(appended.first(), (QVariantList{10, 10}));
        list->loadMore();
        QTRY_COMPARE(list->page(), 3);
        QCOMPARE(appended.last(), (QVariantList{20, 5}));
        QCOMPARE(list->rowAt(24), u"item25"_s);
        QVERIFY(!list->hasMore());
        list->loadMore();
        QVERIFY(test::settleNetwork(m_backend));
        QStringList asked;
        for (const FakeRequest &r : requests())
            asked << r.queryValue(u"page"_s) + u'/' + r.queryValue(u"limit"_s);
        QCOMPARE(asked, (QStringList{u"1/10"_s, u"2/10"_s, u"3/10"_s}));

        list->setSearch(u"plan"_s);
        QCOMPARE(list->state(), State::loadingFirstPage);
        QTRY_COMPARE(list->state(), State::loaded);
        list->setSearch(u"plan"_s);
        list->setFilter(u"kind"_s, u"note"_s);
        QTRY_COMPARE(list->rowAt(0), u"note1"_s);
        QCOMPARE(list->count(), 10);
        QCOMPARE(list->page(), 1);
        QCOMPARE(requests().size(), 5);
        QCOMPARE(requests().at(3).queryValue(u"page"_s), u"1"_s);
        QCOMPARE(requests().at(3).queryValue(u"search"_s), u"plan"_s);
        QCOMPARE(requests().at(4).queryValue(u"kind"_s), u"note"_s);
        QCOMPARE(requests().at(4).queryValue(u"search"_s), u"plan"_s);
    }

    // An answer to an older query, or to the list before a refresh, is dropped; a refresh
    // while one runs starts no second one.
    void lateAnswersAreDropped()
    {
        auto list = model();
        m_slowKind = u"slow"_s;
        list->setFilter(u"kind"_s, u"slow"_s);
        list->setFilter(u"kind"_s, u"fast"_s);
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(list->rowAt(0), u"fast1"_s);
        served(2); // the slow answer has come back too
        QCOMPARE(list->rowAt(0), u"fast1"_s);

        // A further page asked for before a refresh belongs to the rows the refresh replaced.
        m_slowPage = 2;
        list->loadMore();
        list->refresh();
        QVERIFY(list->isRefreshing());
        list->refresh();
        QTRY_VERIFY(!list->isRefreshing());
        served(4);
        QCOMPARE(list->count(), 10);
        QCOMPARE(list->page(), 1);
        QCOMPARE(list->state(), State::loaded);
        int firstPages = 0;
        for (const FakeRequest &r : requests())
            firstPages += r.queryValue(u"page"_s) == u"1"_s;
        QCOMPARE(firstPages, 3); // slow, fast and one refresh
    }

    void aFailedPageIsAskedForAgain_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<int>("rowsKept");
        QTest::newRow("first page") << 1 << 0;
        QTest::newRow("further page") << 2 << 10;
    }
    // The state says so with the failure's text, the rows in view stay, and the retry asks for
    // the same page.
    void aFailedPageIsAskedForAgain()
    {
        QFETCH(int, failing);
        QFETCH(int, rowsKept);
        auto list = model();
        m_failPage = failing;
        list->reload();
        if (failing > 1) {
            QTRY_COMPARE(list->state(), State::loaded);
            list->loadMore();
        }
        QTRY_COMPARE(list->state(), State::error);
        QVERIFY(!list->failure().isEmpty());
        QCOMPARE(list->failedPage(), failing);
        QCOMPARE(list->count(), rowsKept);
        QCOMPARE(list->page(), failing - 1);

        list->retry();
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(requests().last().queryValue(u"page"_s), QString::number(failing));
        QCOMPARE(list->page(), failing);
        QCOMPARE(list->count(), rowsKept + 10);
        QVERIFY(list->failure().isEmpty());
    }

    // Page-numbered: each page asked for replaces the rows, within the count the answers give;
    // an answer to a page asked before the latest is dropped, and a failed page is asked again.
    void numberedPagesReplaceTheRows()
    {
        auto list = std::make_unique<ListModel<QString>>(ListModel<QString>::PaginatedFetch(fetchPaged));
        list->setPaging(ListModelBase::Paging::numbered);
        list->setPageSize(10);
        RowEvents events(*list);
        list->reload();
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(list->pageCount(), 3);
        QCOMPARE(list->page(), 1);

        list->goToPage(3);
        QCOMPARE(list->state(), State::loadingFirstPage);
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(list->page(), 3);
        QCOMPARE(list->rows(), (QList<QString>{u"item21"_s, u"item22"_s, u"item23"_s, u"item24"_s, u"item25"_s}));
        QVERIFY(!list->hasMore());
        QCOMPARE(events.lines, (QStringList{u"reset"_s, u"reset"_s}));
        list->goToPage(4); // past the last
        list->goToPage(0);
        list->loadMore(); // no appending here
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/paged"_s).size(), 2);

        m_slowPage = 2;
        list->goToPage(2);
        list->goToPage(1);
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/paged"_s).size(), 4);
        QVERIFY(test::settleNetwork(m_backend));
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(list->page(), 1);
        QCOMPARE(list->rowAt(0), u"item1"_s);

        m_failPage = 3;
        list->goToPage(3);
        QTRY_COMPARE(list->state(), State::error);
        QCOMPARE(list->failedPage(), 3);
        list->retry();
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(list->page(), 3);
        QCOMPARE(list->rowAt(0), u"item21"_s);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/paged"_s).last().queryValue(u"page"_s), u"3"_s);
    }

    void paginatedAnswersAreTheFetch_data()
    {
        QTest::addColumn<bool>("optional");
        QTest::addColumn<bool>("failing");
        QTest::newRow("response") << false << false;
        QTest::newRow("optional response") << true << false;
        QTest::newRow("nothing answered") << true << true;
    }
    // A service method answering PaginatedResponse (or an optional of it) is the fetch as it is:
    // hasMore and the page count come from its pagination, nullopt is a failed page.
    void paginatedAnswersAreTheFetch()
    {
        QFETCH(bool, optional);
        QFETCH(bool, failing);
        auto list = optional ? std::make_unique<ListModel<QString>>(fetchPagedOrNothing)
                             : std::make_unique<ListModel<QString>>(fetchPaged);
        list->setPageSize(10);
        m_failPage = failing ? 1 : 0;
        list->reload();
        if (failing) {
            QTRY_COMPARE(list->state(), State::error);
            QCOMPARE(list->failure(), listFetchFailedText());
            return;
        }
        QTRY_COMPARE(list->state(), State::loaded);
        QVERIFY(list->hasMore());
        QCOMPARE(list->pageCount(), 3);
        list->loadMore();
        QTRY_COMPARE(list->page(), 2);
        list->loadMore();
        QTRY_COMPARE(list->page(), 3);
        QCOMPARE(list->count(), 25);
        QVERIFY(!list->hasMore());
    }

    void aSortedUpsertMovesTheRow_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("moves down") << u"a:5"_s << QStringList{u"b"_s, u"c"_s, u"d"_s, u"a"_s}
                                    << QStringList{u"removed 0+1"_s, u"inserted 3+1"_s};
        QTest::newRow("moves up") << u"d:0"_s << QStringList{u"d"_s, u"a"_s, u"b"_s, u"c"_s}
                                  << QStringList{u"removed 3+1"_s, u"inserted 0+1"_s};
        QTest::newRow("stays") << u"b:2"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
                               << QStringList{u"changed 1+1"_s};
        // A new row goes on top of the loaded ones, so before the rows it ties with.
        QTest::newRow("new row before its equals")
            << u"e:3"_s << QStringList{u"a"_s, u"b"_s, u"e"_s, u"c"_s, u"d"_s} << QStringList{u"inserted 2+1"_s};
    }
    // Sorted rows stay sorted: an upsert that moves a row says where from and where to.
    void aSortedUpsertMovesTheRow()
    {
        QFETCH(QString, written);
        QFETCH(QStringList, order);
        QFETCH(QStringList, events);
        auto list = sortedModel({u"c:3"_s, u"a:1"_s, u"d:4"_s, u"b:2"_s});
        list->reload();
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(idsOf(list->rows()), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
        RowEvents seen(*list);
        list->upsert(written);
        QCOMPARE(seen.lines, events);
        QCOMPARE(idsOf(list->rows()), order);
        QCOMPARE(list->rowAt(order.indexOf(rowId(written))), written);
    }

    // A further page of a sorted list takes its rows' places among those loaded: one reset,
    // no rows appended at the end.
    void aFurtherSortedPageIsSortedIn()
    {
        ListModel<QString> list([](ListQuery query, QObject *) -> QCoro::Task<ListPage<QString>> {
            ListPage<QString> page =
                query.page == 1 ? ListPage<QString>{{u"c:3"_s, u"a:1"_s}, true} : ListPage<QString>{{u"b:2"_s}, false};
            co_return page;
        });
        list.setRowKey(rowId);
        list.setSort([](const QString &a, const QString &b) { return rowRank(a) < rowRank(b); });
        list.reload();
        QTRY_COMPARE(list.state(), State::loaded);
        RowEvents seen(list);
        list.loadMore();
        QTRY_COMPARE(list.page(), 2);
        QCOMPARE(idsOf(list.rows()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        QCOMPARE(seen.lines, (QStringList{u"reset"_s}));
    }

    // Grouped rows: each section's rows together in the order given, sorted within; an upsert
    // that changes a row's section moves it and names both sections, a removal its own.
    void aGroupedUpsertMovesTheRowBetweenSections()
    {
        auto list = sortedModel({u"d:4:done"_s, u"b:2:doing"_s, u"c:3:todo"_s, u"a:1:todo"_s, u"x:9:blocked"_s});
        list->setGrouping(rowSection, {u"todo"_s, u"doing"_s, u"review"_s, u"done"_s});
        list->reload();
        QTRY_COMPARE(list->state(), State::loaded);
        QCOMPARE(idsOf(list->rows()), (QStringList{u"a"_s, u"c"_s, u"b"_s, u"d"_s, u"x"_s}));
        QCOMPARE(list->sections(),
                 (QStringList{u"todo"_s, u"doing"_s, u"review"_s, u"done"_s, u"blocked"_s})); // empty ones too
        QCOMPARE(list->rowsInSection(u"todo"_s).count, 2);
        QCOMPARE(list->rowsInSection(u"review"_s).count, 0);
        QCOMPARE(list->sectionOf(2), u"doing"_s);

        RowEvents seen(*list);
        QSignalSpy sections(list.get(), &ListModelBase::sectionsChanged);
        list->upsert(u"a:1:done"_s);
        QCOMPARE(seen.lines, (QStringList{u"removed 0+1"_s, u"inserted 2+1"_s}));
        QCOMPARE(idsOf(list->rows()), (QStringList{u"c"_s, u"b"_s, u"a"_s, u"d"_s, u"x"_s}));
        QCOMPARE(sections.size(), 1);
        QCOMPARE(sections.first().first().toStringList(), (QStringList{u"todo"_s, u"done"_s}));
        const auto done = list->rowsInSection(u"done"_s);
        QCOMPARE(done.first, 2);
        QCOMPARE(done.count, 2);

        list->upsert(u"c:0:todo"_s); // a new rank within its section
        QCOMPARE(sections.last().first().toStringList(), (QStringList{u"todo"_s}));
        list->remove(u"b"_s);
        QCOMPARE(sections.last().first().toStringList(), (QStringList{u"doing"_s}));
        QCOMPARE(list->rowsInSection(u"doing"_s).count, 0);
        QCOMPARE(seen.lines.last(), u"removed 1+1"_s);
    }

    // The model owns its requests: gone, it aborts the one in flight.
    void theModelsEndCancelsItsRequest()
    {
        auto list = model();
        m_slowPage = 1;
        list->reload();
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/items"_s, 1));
        list.reset();
        QTRY_VERIFY(requests().first().clientClosedEarly);
    }
};

int runRecordFeedTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ListModelTest lists;
    const int failed = QTest::qExec(&lists, argc, argv);
    return failed + runRecordFeedTests(argc, argv);
}

#include "tst_list_model.moc"
