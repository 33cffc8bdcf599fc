// The brand kit record and the repository's list, removal and default read against the fake
// backend, with the change feed the session's repository publishes on.
#include "config/env_config.h"
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "repositories/brand_kit_repository.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "view_models/record_feed.h"

#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Turns a failure into a text that can stand in the same expected column as a result. It must be
// given a real exception, since rethrowing a null pointer is undefined.
QString failureLine(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DioException &e) {
        // A DioException without a status is written as "!http 0", which keeps it apart from the
        // "!failed" of other standard exceptions.
        return u"!http "_s + QString::number(e.statusCode().value_or(0));
    } catch (const std::exception &) {
        return u"!failed"_s;
    }
}

// Keeps the order of the kits, so [B,A] and [A,B] differ. The brackets make an empty list read
// "[]" and not as an empty text.
QString names(const QList<BrandKit> &kits)
{
    QStringList out;
    for (const BrandKit &k : kits)
        out << k.name;
    return u"["_s + out.join(u',') + u"]"_s;
}

} // namespace

// Replies come from one fallback set by serve, which answers any method and path alike. A wrong
// address would therefore still get a good reply, which is why the tests of list and remove also
// compare the recorded method and target.
class BrandKitRecordsTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;

    void serve(int status, const QByteArray &reply)
    {
        // Status and reply are captured by value because the handler runs later, when serve has
        // long returned.
        m_backend.setFallback([status, reply](const FakeRequest &) {
            // An empty reply is sent without a body and without the JSON content type, which is a
            // different case from "{}".
            return reply.isEmpty() ? FakeResponse::empty(status)
                                   : FakeResponse::text(status, reply, "application/json");
        });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    void init()
    {
        m_backend.clearRoutes();
        // An empty handler takes away the reply of the row before, so a test that forgets to call
        // serve does not pass on an old one.
        m_backend.setFallback({});
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        // Stored afresh for each row with an expiry an hour ahead, so no row depends on the tokens
        // an earlier one left behind.
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    void recordDefaultsAndOrder()
    {
        // Taken before parsing as a lower bound: an unreadable createdAt and an absent updatedAt
        // must both fall back to a time no earlier than this.
        const QDateTime before = QDateTime::currentDateTime();
        const BrandKit bare = BrandKit::fromJson(QJsonObject{{u"id"_s, u"k1"_s}, {u"createdAt"_s, u"not a date"_s}});
        QCOMPARE(bare.status, u"ACTIVE"_s);
        QVERIFY(!bare.isDefault);
        QVERIFY(bare.createdAt >= before && bare.updatedAt >= before);
        const BrandKit kit = BrandKit::fromJson(QJsonObject{{u"id"_s, u"k1"_s},
                                                            {u"name"_s, u"Main"_s},
                                                            {u"houseTone"_s, u"Dry"_s},
                                                            {u"fontFileIds"_s, QJsonArray{u"a"_s, u"b"_s}},
                                                            {u"status"_s, u"ARCHIVED"_s},
                                                            {u"logoFileId"_s, u"f1"_s},
                                                            {u"createdAt"_s, u"2025-03-01T10:00:00Z"_s},
                                                            {u"updatedAt"_s, u"2025-03-02T10:00:00.000Z"_s}});
        // Compares bytes, so the order of the fields is part of the check; sorted keys would put
        // createdAt first. Fields the input lacked are written with their defaults, an empty
        // userId and a false isDefault, and 10:00:00Z gains its milliseconds as 10:00:00.000Z.
        QCOMPARE(kit.toJson().toByteArray(),
                 QByteArray(R"({"id":"k1","userId":"","name":"Main","isDefault":false,"logoFileId":"f1",)"
                            R"("fontFileIds":["a","b"],"houseTone":"Dry","status":"ARCHIVED",)"
                            R"("createdAt":"2025-03-01T10:00:00.000Z","updatedAt":"2025-03-02T10:00:00.000Z"})"));
    }

    void list_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        // The names stand in reverse order to show that the repository does not sort.
        QTest::newRow("success and data")
            << 200 << QByteArray(R"({"success":true,"data":[{"name":"B"},{"name":"A"}]})") << u"[B,A]"_s;
        // No success flag is needed. An object without a usable data list gives an empty result
        // rather than an error, as does an empty body.
        QTest::newRow("data alone") << 200 << QByteArray(R"({"data":[{"name":"A"}]})") << u"[A]"_s;
        QTest::newRow("empty data") << 200 << QByteArray(R"({"data":[]})") << u"[]"_s;
        QTest::newRow("no envelope") << 200 << QByteArray(R"({"kits":[{"name":"A"}]})") << u"[]"_s;
        QTest::newRow("data an object") << 200 << QByteArray(R"({"success":true,"data":{"name":"A"}})") << u"[]"_s;
        QTest::newRow("empty body") << 200 << QByteArray() << u"[]"_s;
        // The tolerance ends with the outer shape: a bare list is a failure, and so is a single
        // element that is no object, which is not skipped.
        QTest::newRow("a bare list fails") << 200 << QByteArray(R"([{"name":"A"}])") << u"!failed"_s;
        QTest::newRow("an element not an object fails") << 200 << QByteArray(R"({"data":[1]})") << u"!failed"_s;
        QTest::newRow("500 passed on") << 500 << QByteArray("{}") << u"!http 500"_s;
    }
    void list()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        serve(status, reply);
        BrandKitRepository repo(DioClient::instance());
        // QTEST compares with the current row's "expected" column. The line comes from names when
        // the task succeeds and from failureLine when it throws.
        QTEST(runToLine<QList<BrandKit>>(repo.list(), &names, &failureLine), "expected");
        // value(0) gives a default request when none was recorded, so a call that sent nothing
        // fails the comparison instead of reading past the end.
        QCOMPARE(m_backend.requests().value(0).method + u' ' + QString::fromUtf8(m_backend.requests().value(0).target),
                 u"GET /brand-kits"_s);
    }

    void defaultWithoutData()
    {
        // An accepted answer that holds no data means there is no default kit; it must come back
        // as an empty optional and not as a failure.
        serve(200, QByteArray(R"({"status":"success"})"));
        BrandKitRepository repo(DioClient::instance());
        QCOMPARE(runToLine<std::optional<BrandKit>>(
                     repo.getDefault(), [](const std::optional<BrandKit> &k) { return k ? k->name : u"none"_s; },
                     &failureLine),
                 u"none"_s);
    }

    // A removal never throws; only a confirmed one reaches the feed, and an id that cannot
    // stand as one path segment sends nothing.
    void remove_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("target");
        // The space is encoded in the target only; the feed has to receive the id as the caller
        // wrote it.
        QTest::newRow("success flag") << u"k 1"_s << 200 << QByteArray(R"({"success":true})") << true
                                      << u"/brand-kits/k%201"_s;
        QTest::newRow("status success") << u"k1"_s << 200 << QByteArray(R"({"status":"success"})") << true
                                        << u"/brand-kits/k1"_s;
        // Of the status texts tried here only "success" confirms a removal; "ok", an empty body or
        // a list counts as not removed.
        QTest::newRow("status ok") << u"k1"_s << 200 << QByteArray(R"({"status":"ok"})") << false
                                   << u"/brand-kits/k1"_s;
        QTest::newRow("empty body") << u"k1"_s << 200 << QByteArray() << false << u"/brand-kits/k1"_s;
        QTest::newRow("a list") << u"k1"_s << 200 << QByteArray(R"([true])") << false << u"/brand-kits/k1"_s;
        // The body claims success on purpose: the HTTP status outweighs it.
        QTest::newRow("404") << u"k1"_s << 404 << QByteArray(R"({"success":true})") << false << u"/brand-kits/k1"_s;
        // These three would count as removed if a request went out, so false together with an
        // empty target shows that the id was refused beforehand.
        QTest::newRow("empty id") << QString() << 200 << QByteArray(R"({"success":true})") << false << QString();
        QTest::newRow("dot") << u"."_s << 200 << QByteArray(R"({"success":true})") << false << QString();
        QTest::newRow("dot dot") << u".."_s << 200 << QByteArray(R"({"success":true})") << false << QString();
    }
    void remove()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, removed);
        QFETCH(QString, target);
        serve(status, reply);
        RecordFeed<BrandKit> feed;
        QStringList published;
        feed.onRemoved(this, [&published](const QString &removedId) { published << removedId; });
        // Both callbacks hold the local feed by reference. It is declared before the repository,
        // so it is destroyed after it and stays valid for each publish.
        BrandKitRepository repo(DioClient::instance(),
                                BrandKitRepository::Publish{[&feed](const BrandKit &k) { feed.publishUpserted(k); },
                                                            [&feed](const QString &id) { feed.publishRemoved(id); }});
        // A throw would turn into a line starting with "!", which matches neither "true" nor
        // "false", so this also proves that nothing was thrown.
        QCOMPARE(runToLine<bool>(
                     repo.remove(id), [](const bool &done) { return done ? u"true"_s : u"false"_s; }, &failureLine),
                 removed ? u"true"_s : u"false"_s);
        // Checks the count as well: a confirmed removal is published exactly once, an unconfirmed
        // one not at all.
        QCOMPARE(published, removed ? QStringList{id} : QStringList());
        if (target.isEmpty()) {
            QVERIFY(m_backend.requests().isEmpty());
        } else {
            QCOMPARE(m_backend.requests().size(), 1);
            QCOMPARE(m_backend.requests().first().method + u' ' +
                         QString::fromUtf8(m_backend.requests().first().target),
                     u"DELETE "_s + target);
        }
    }

    void writesReachTheFeed()
    {
        serve(200, QByteArray(R"({"data":{"id":"k9","name":"Acme","isDefault":true}})"));
        RecordFeed<BrandKit> feed;
        QStringList published;
        feed.onUpserted(this, [&published](const BrandKit &kit) { published << kit.id + u'/' + kit.name; });
        BrandKitRepository repo(DioClient::instance(),
                                BrandKitRepository::Publish{[&feed](const BrandKit &k) { feed.publishUpserted(k); },
                                                            [&feed](const QString &id) { feed.publishRemoved(id); }});
        BrandKitFields fields;
        // Only this field is set, and only it may appear in the body checked below; a field left
        // unset is not sent as null or as a default.
        fields.isDefault = true;
        QCOMPARE(runToLine<BrandKit>(
                     repo.update(u"k9"_s, fields), [](const BrandKit &k) { return k.id; }, &failureLine),
                 u"k9"_s);
        QCOMPARE(m_backend.requests().first().body, QByteArray(R"({"isDefault":true})"));
        // The name was never part of the request, so "Acme" shows that the feed gets the record
        // from the server's answer and not the fields that were sent.
        QCOMPARE(published, QStringList{u"k9/Acme"_s});
    }
};

// Supplies a main with a core application, whose event loop the network calls need, and no GUI.
QTEST_GUILESS_MAIN(BrandKitRecordsTest)
#include "tst_brand_kit_records.moc"
