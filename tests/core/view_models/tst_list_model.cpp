#include "fake_backend.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/http/dio_client.h"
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

// Page `page` of `total` items "<prefix>1" …, `limit` a page.
FakeResponse pageOf(int page, int limit, int total, const QString &prefix = u"item"_s)
{
    QJsonArray items;
    for (int i = (page - 1) * limit + 1; i <= std::min(total, page * limit); ++i)
        items.append(prefix + QString::number(i));
    return FakeResponse::json(QJsonObject{{u"items"_s, items}, {u"hasMore"_s, page * limit < total}});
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
