/*
 * Checks the client for connected social accounts against two fake backends: m_api receives the
 * account lists and m_sm the calls for posts, profiles, comments and insights. runOperation() maps
 * a name to a call, so one test body can take many operations from its data rows and check the
 * request sent, the error passed on or a bad answer refused. Other tests feed in JSON and compare
 * the result as a short line of text. init() resets both backends, the tokens and the signed-in
 * user, whose id goes into the requests. The last test puts the devbackend's fixtures behind the
 * client and changes comments through it.
 */
#include "config/env_config.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "messaging_routes.h"
#include "models/json_record_error.h"
#include "models/sm_account.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_exception.h"
#include "services/records/sm_account_service.h"
#include "social_routes.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

using Pairs = QList<QPair<QString, QString>>;
// Lets the list travel through QTest::addColumn and QFETCH. The macro has to stand outside any
// namespace, and it needs the alias because the comma in QPair<QString, QString> would split its
// argument in two.
Q_DECLARE_METATYPE(Pairs)

namespace {

// Anything but a JSON object comes out as an empty object, so this suits rows whose text is known
// to be one.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// Turns a task with any answer into a Task<void>, so that the table below can hold one function
// type. The task is taken by value and so lives in this coroutine's frame until it is done. An
// exception passes through the co_await, which the failure tests depend on.
QCoro::Task<void> discard(auto task) { co_await std::move(task); }

// One operation of the client by its name, its answer dropped; the Page id holds a blank, "&",
// "%" and "+" so its encoding shows.
QCoro::Task<void> runOperation(const QString &name)
{
    // "%41" is the escape for "A" and would turn into that letter if the id went into a query
    // unencoded.
    const QString page = u"p 1&x%41+"_s;
    using S = SMAccountService;
    // Built on the first call and kept, so the lambdas hold their own copy of `page` instead of
    // referring to the local. Hide, delete and reply already return Task<void> and need no
    // discard(). The entry "getFacebookPostInsights video" is no method name of its own: it is the
    // same method called with a content type.
    static const QHash<QString, std::function<QCoro::Task<void>()>> table{
        {u"getAccounts"_s, [] { return discard(S::getAccounts(nullptr, u"SOCIAL"_s)); }},
        {u"getInstagramPosts"_s, [] { return discard(S::getInstagramPosts(nullptr, u"ig1"_s)); }},
        {u"getFacebookPosts"_s, [page] { return discard(S::getFacebookPosts(nullptr, page)); }},
        {u"getInstagramProfile"_s, [] { return discard(S::getInstagramProfile(nullptr, u"ig1"_s)); }},
        {u"getFacebookProfile"_s, [page] { return discard(S::getFacebookProfile(nullptr, page)); }},
        {u"getInstagramComments"_s, [] { return discard(S::getInstagramComments(nullptr, u"ig1"_s, u"m1"_s)); }},
        {u"getFacebookComments"_s, [page] { return discard(S::getFacebookComments(nullptr, page, u"post 1"_s)); }},
        {u"hideInstagramComment"_s, [] { return S::hideInstagramComment(u"ig1"_s, u"c1"_s, true); }},
        {u"hideFacebookComment"_s, [page] { return S::hideFacebookComment(page, u"c1"_s, false); }},
        {u"deleteInstagramComment"_s, [] { return S::deleteInstagramComment(u"ig1"_s, u"c1"_s); }},
        {u"deleteFacebookComment"_s, [page] { return S::deleteFacebookComment(page, u"c1"_s); }},
        {u"replyToInstagramComment"_s, [] { return S::replyToInstagramComment(u"ig1"_s, u"c1"_s, u"Thanks!"_s); }},
        {u"replyToFacebookComment"_s, [page] { return S::replyToFacebookComment(page, u"c1"_s, u"Thanks!"_s); }},
        {u"getInstagramPostInsights"_s,
         [] { return discard(S::getInstagramPostInsights(nullptr, u"ig1"_s, u"m1"_s)); }},
        {u"getFacebookPostInsights"_s,
         [page] { return discard(S::getFacebookPostInsights(nullptr, page, u"post1"_s)); }},
        {u"getFacebookPostInsights video"_s,
         [page] { return discard(S::getFacebookPostInsights(nullptr, page, u"post1"_s, u"video"_s)); }},
        {u"getLinkedInPostInsights"_s,
         [] { return discard(S::getLinkedInPostInsights(nullptr, u"li-7"_s, u"urn:li:share:9"_s)); }},
        {u"getPublicInstagramPosts"_s, [] { return discard(S::getPublicInstagramPosts(nullptr, u"corner.cafe"_s)); }},
        {u"getPublicFacebookPosts"_s,
         [] { return discard(S::getPublicFacebookPosts(nullptr, u"https://facebook.example/cafe?ref=a&b"_s)); }},
    };
    // A name that is not in the table gives an empty std::function, and calling that throws
    // std::bad_function_call. A misspelt row therefore ends as a failed operation.
    auto task = table.value(name)();
    co_await std::move(task);
}

// The keys of a JSON object as they stand in its text.
QStringList keyOrder(const QByteArray &json)
{
    // QJsonObject sorts its keys, so a parsed object can't tell their order. The parsed object
    // supplies the names, and the raw text supplies their positions.
    QStringList keys;
    const QByteArray quote(1, '"');
    const QJsonObject parsed = QJsonDocument::fromJson(json).object();
    QList<QPair<qsizetype, QString>> found;
    // In {"userId":"u1","accountId":"ig1"} the names arrive as accountId, found at 15, and userId,
    // found at 1; sorting by position gives userId, accountId. The search needs the colon right
    // after the quote, as in compact JSON, and takes the first match, so a nested key of the same
    // name further left would mislead it.
    for (const QString &key : parsed.keys())
        found.append({json.indexOf(quote + key.toUtf8() + quote + ':'), key});
    // Pairs compare by their first member, the position.
    std::sort(found.begin(), found.end());
    for (const auto &f : found)
        keys << f.second;
    return keys;
}

} // namespace

// Keeps the two hosts as separate backends, so that a call which goes to the wrong one is noticed.
// The base URLs, the session and the user are set in shared services, not in this object, which is
// why init() sets them again before each row.
class SMAccountServiceTest : public QObject {
    Q_OBJECT

    FakeBackend m_api;
    // A second server with an origin of its own. The sign-in at the start uses m_api alone.
    FakeBackend m_sm;
    RecordingUiHost m_host;

    // Sets the session and the signed-in user independently. No value means there is none, while
    // an empty session id means a session that lacks an id; the client treats these as separate
    // steps on the way to its user id. The setting stays until the next call.
    void signInAs(std::optional<QString> sessionUser, std::optional<QString> user)
    {
        std::optional<SessionContext> session;
        if (sessionUser) {
            session = SessionContext{};
            session->userId = *sessionUser;
        }
        AuthService::instance().setSessionContextForTesting(session);
        std::optional<User> signedIn;
        if (user) {
            signedIn = User{};
            signedIn->id = *user;
        }
        AuthService::instance().setCurrentUserForTesting(signedIn);
    }

    // The one request the operation sent, from whichever backend got it; `host` says which.
    std::optional<FakeRequest> only(QString *host) const
    {
        // Gathers the requests of both backends and answers with none unless there is exactly one,
        // so a doubled call fails just like a missing one. `host` is overwritten for each request
        // found and means something only when a request is returned.
        QList<FakeRequest> all;
        for (const FakeRequest &r : m_api.requests()) {
            // Requests to the probe path don't come from the operation and would spoil the count
            // of one.
            if (r.path != FakeBackend::probePath) {
                all << r;
                *host = u"api"_s;
            }
        }
        for (const FakeRequest &r : m_sm.requests()) {
            all << r;
            *host = u"sm"_s;
        }
        if (all.size() != 1)
            return std::nullopt;
        return all.first();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_api, m_host));
        // m_sm has to listen before init() asks for its origin.
        QVERIFY(m_sm.listen());
    }
    void init()
    {
        m_api.clearRoutes();
        m_sm.clearRoutes();
        m_api.clearRequests();
        m_sm.clearRequests();
        EnvConfig::setAllBaseUrlsForTesting(m_api.origin());
        // Set after the call that points all base URLs at m_api, so that call can't overwrite it.
        EnvConfig::setSmBaseUrlForTesting(m_sm.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
        // The two ids differ, so a request shows which of them was used: "u1" is the session's and
        // should win.
        signInAs(u"u1"_s, u"user-9"_s);
    }
    // The URL is static state in EnvConfig and would otherwise go on naming m_sm after the test
    // object is gone.
    void cleanupTestCase() { EnvConfig::setSmBaseUrlForTesting(QString()); }

    // ---- what goes out ----

    void requestsAsSent_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        // A list of pairs, not a map, so that the order of the parameters is compared as well.
        QTest::addColumn<Pairs>("query");
        QTest::addColumn<QByteArray>("body"); // empty: none
        // Has to be the same text as the Page id in runOperation(), which keeps its own copy. It
        // shows up in the query of the GET rows and in the JSON body of the POST rows.
        const QString page = u"p 1&x%41+"_s;
        const QString sm = u"sm"_s;
        const QString get = u"GET"_s;
        const QString post = u"POST"_s;
        const Pairs none;
        // The one row that goes to the "api" host. The user id is part of the path, not of the
        // query.
        QTest::newRow("accounts") << u"getAccounts"_s << u"api"_s << get << u"/sm-accounts/u1"_s
                                  << Pairs{{u"category"_s, u"SOCIAL"_s}} << QByteArray();
        // The caller passes just the account id; the limit of 25 is added by the client. Here it
        // is a JSON number, in the Facebook row below it is text in the query.
        QTest::newRow("instagram posts") << u"getInstagramPosts"_s << sm << post << u"/instagram/media"_s << none
                                         << QByteArray(R"({"userId":"u1","accountId":"ig1","limit":25})");
        QTest::newRow("facebook posts") << u"getFacebookPosts"_s << sm << get << u"/facebook/get-user-posts"_s
                                        << Pairs{{u"userId"_s, u"u1"_s}, {u"pageId"_s, page}, {u"limit"_s, u"25"_s}}
                                        << QByteArray();
        // The one id goes out twice, as the single entry of the handles list and as accountId.
        QTest::newRow("instagram profile") << u"getInstagramProfile"_s << sm << post << u"/instagram/profiles"_s << none
                                           << QByteArray(R"({"handles":["ig1"],"userId":"u1","accountId":"ig1"})");
        QTest::newRow("facebook profile") << u"getFacebookProfile"_s << sm << get << u"/facebook/get-user-profile"_s
                                          << Pairs{{u"userId"_s, u"u1"_s}, {u"pageId"_s, page}} << QByteArray();
        // The account id is called igUserId in the comment and insight calls but accountId in the
        // posts and profile calls, so the name can't be carried over from one to the other.
        QTest::newRow("instagram comments") << u"getInstagramComments"_s << sm << post << u"/instagram/get-comments"_s
                                            << none << QByteArray(R"({"userId":"u1","igUserId":"ig1","mediaId":"m1"})");
        QTest::newRow("facebook comments")
            << u"getFacebookComments"_s << sm << get << u"/facebook/get-comments"_s
            << Pairs{{u"userId"_s, u"u1"_s}, {u"pageId"_s, page}, {u"postId"_s, u"post 1"_s}} << QByteArray();
        QTest::newRow("hide instagram") << u"hideInstagramComment"_s << sm << post << u"/instagram/hide-comment"_s
                                        << none
                                        << QByteArray(
                                               R"({"userId":"u1","igUserId":"ig1","commentId":"c1","hidden":true})");
        // The same path hides and shows a comment. hidden=false is sent explicitly, not left out.
        QTest::newRow("unhide facebook")
            << u"hideFacebookComment"_s << sm << post << u"/facebook/hide-comment"_s << none
            << QByteArray(R"({"userId":"u1","pageId":"p 1&x%41+","commentId":"c1","hidden":false})");
        QTest::newRow("delete instagram") << u"deleteInstagramComment"_s << sm << post << u"/instagram/delete-comment"_s
                                          << none << QByteArray(R"({"userId":"u1","igUserId":"ig1","commentId":"c1"})");
        QTest::newRow("delete facebook") << u"deleteFacebookComment"_s << sm << post << u"/facebook/delete-comment"_s
                                         << none
                                         << QByteArray(R"({"userId":"u1","pageId":"p 1&x%41+","commentId":"c1"})");
        QTest::newRow("reply instagram")
            << u"replyToInstagramComment"_s << sm << post << u"/instagram/reply-to-comment"_s << none
            << QByteArray(R"({"userId":"u1","igUserId":"ig1","commentId":"c1","message":"Thanks!"})");
        QTest::newRow("reply facebook")
            << u"replyToFacebookComment"_s << sm << post << u"/facebook/reply-to-comment"_s << none
            << QByteArray(R"({"userId":"u1","pageId":"p 1&x%41+","commentId":"c1","message":"Thanks!"})");
        QTest::newRow("instagram insights")
            << u"getInstagramPostInsights"_s << sm << post << u"/instagram/get-post-insights"_s << none
            << QByteArray(R"({"userId":"u1","igUserId":"ig1","mediaId":"m1"})");
        // Without a content type the parameter is missing altogether; the next row shows it added
        // at the end.
        QTest::newRow("facebook insights, no content type")
            << u"getFacebookPostInsights"_s << sm << get << u"/facebook/get-post-insights"_s
            << Pairs{{u"userId"_s, u"u1"_s}, {u"pageId"_s, page}, {u"postId"_s, u"post1"_s}} << QByteArray();
        QTest::newRow("facebook insights of a video")
            << u"getFacebookPostInsights video"_s << sm << get << u"/facebook/get-post-insights"_s
            << Pairs{{u"userId"_s, u"u1"_s},
                     {u"pageId"_s, page},
                     {u"postId"_s, u"post1"_s},
                     {u"contentType"_s, u"video"_s}}
            << QByteArray();
        // The body has the post before the provider, while the method takes the provider id first.
        // Both are texts, so swapping them would compile.
        QTest::newRow("linkedin insights")
            << u"getLinkedInPostInsights"_s << sm << post << u"/linkedin/post-analytics"_s << none
            << QByteArray(R"({"userId":"u1","postUrn":"urn:li:share:9","providerId":"li-7"})");
        // Public pages are asked for by handle or address alone, with no user id in the request.
        QTest::newRow("public instagram") << u"getPublicInstagramPosts"_s << sm << post << u"/instagram/public-posts"_s
                                          << none << QByteArray(R"({"handle":"corner.cafe"})");
        // This is the path of the own Page's posts as well; the url parameter in place of userId
        // and pageId makes the difference. The "&" inside the address has to be encoded, or the
        // query would split into a second parameter there.
        QTest::newRow("public facebook") << u"getPublicFacebookPosts"_s << sm << get << u"/facebook/get-user-posts"_s
                                         << Pairs{{u"url"_s, u"https://facebook.example/cafe?ref=a&b"_s}}
                                         << QByteArray();
    }
    void requestsAsSent()
    {
        QFETCH(QString, operation);
        QFETCH(QString, host);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(Pairs, query);
        QFETCH(QByteArray, body);
        // An empty object under "data" is an answer that every operation in the table can read, so
        // a failure here would not be due to the reply.
        const FakeResponse ok = FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{}}});
        // Both backends answer any method and path. A call to the wrong host or path thus succeeds
        // and is caught by the comparisons below, which show where it went.
        m_api.on(u"*"_s, u"/*"_s, ok);
        m_sm.on(u"*"_s, u"/*"_s, ok);
        QVERIFY(!failureOf(runOperation(operation)));
        QVERIFY(settleNetwork(m_api));
        QString sentTo;
        const std::optional<FakeRequest> r = only(&sentTo);
        QVERIFY(r);
        QCOMPARE(sentTo, host);
        QCOMPARE(r->method, method);
        QCOMPARE(r->path, path);
        // Decoded values match only if the client encoded them properly: the Page id's "%41" has
        // to travel as "%2541", because sent as it stands it would come back as "A".
        QCOMPARE(r->query.queryItems(QUrl::FullyDecoded), query);
        // Every call carries the session's token, whatever its host.
        QCOMPARE(r->header(u"Authorization"_s), u"Bearer access"_s);
        // An empty column is a check too: the request must carry no body.
        if (body.isEmpty()) {
            QVERIFY(r->body.isEmpty());
        } else {
            // The first comparison covers names, values and types but is blind to order, so the
            // raw texts are compared for that separately.
            QCOMPARE(r->jsonObject(), object(body));
            QCOMPARE(keyOrder(r->body), keyOrder(body));
        }
    }

    // The session's user, else the signed-in user, else nobody: then "/sm-accounts/" and "".
    void userIdFallbacks_data()
    {
        QTest::addColumn<std::optional<QString>>("session");
        QTest::addColumn<std::optional<QString>>("user");
        QTest::addColumn<QString>("accountsPath");
        QTest::addColumn<QString>("sentId");
        // The two ids differ, which proves that the session comes before the user.
        QTest::newRow("session first") << std::optional(u"s1"_s) << std::optional(u"u2"_s) << u"/sm-accounts/s1"_s
                                       << u"s1"_s;
        // A session with an empty id does not end the search; the signed-in user is taken, as if
        // there were no session.
        QTest::newRow("session without id")
            << std::optional(QString()) << std::optional(u"u2"_s) << u"/sm-accounts/u2"_s << u"u2"_s;
        QTest::newRow("no session") << std::optional<QString>() << std::optional(u"u2"_s) << u"/sm-accounts/u2"_s
                                    << u"u2"_s;
        // With nobody signed in the calls still go out and succeed, carrying an empty id.
        QTest::newRow("nobody") << std::optional<QString>() << std::optional<QString>() << u"/sm-accounts/"_s
                                << QString();
        // In the path the slash is encoded to keep the id in one segment. In the query and the
        // body the id has to arrive as plain "a/b", hence the two columns.
        QTest::newRow("an id with a slash, one segment")
            << std::optional(u"a/b"_s) << std::optional<QString>() << u"/sm-accounts/a%2Fb"_s << u"a/b"_s;
    }
    void userIdFallbacks()
    {
        QFETCH(std::optional<QString>, session);
        QFETCH(std::optional<QString>, user);
        QFETCH(QString, accountsPath);
        QFETCH(QString, sentId);
        signInAs(session, user);
        // There is no slash before the star, so the pattern leaves the ending of the path to the
        // comparison below, including the row where no id follows.
        m_api.on(u"GET"_s, u"/sm-accounts*"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{}}}));
        // An empty list under "data" reads as no posts for both Facebook and Instagram, so one
        // reply serves the two calls.
        m_sm.on(u"*"_s, u"/*"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
        // The three operations cover the three places where the id travels: path, query and JSON
        // body.
        QVERIFY(!failureOf(runOperation(u"getAccounts"_s)));
        QVERIFY(!failureOf(runOperation(u"getFacebookPosts"_s)));
        QVERIFY(!failureOf(runOperation(u"getInstagramPosts"_s)));
        QVERIFY(settleNetwork(m_api));
        const QList<FakeRequest> accounts = m_api.requestsTo(u"GET"_s, u"/sm-accounts*"_s);
        QCOMPARE(accounts.size(), 1);
        // The raw target still has %2F in it; section() cuts off the query from the "?" on.
        QCOMPARE(QString::fromUtf8(accounts.first().target).section(u'?', 0, 0), accountsPath);
        const QList<FakeRequest> sm = m_sm.requests();
        // The requests stand in the order of the calls: first the GET for Facebook, then the POST
        // for Instagram.
        QCOMPARE(sm.size(), 2);
        // queryItemValue() gives an empty text for a missing parameter too, so in the "nobody" row
        // the next check alone would not notice that userId was left out.
        QVERIFY(sm.at(0).query.hasQueryItem(u"userId"_s));
        QCOMPARE(sm.at(0).query.queryItemValue(u"userId"_s, QUrl::FullyDecoded), sentId);
        QCOMPARE(sm.at(1).jsonObject().value(u"userId"_s), QJsonValue(sentId));
    }

    // ---- failures ----

    void failuresAreLoggedAndPassedOn_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("line");
        const QString tag = u"[SMAccountService] "_s;
        // The name serves three times: as the row's title, as the key for runOperation() and as
        // the start of the expected log line, for instance "[SMAccountService] getAccounts error:
        // ".
        for (const char *op : {"getAccounts", "getInstagramPosts", "getFacebookComments", "deleteInstagramComment",
                               "replyToFacebookComment", "getLinkedInPostInsights", "getPublicFacebookPosts"})
            QTest::newRow(op) << QString::fromLatin1(op) << tag + QString::fromLatin1(op) + u" error: "_s;
        // This operation logs the ids it used, and the Page id appears there as it is, not
        // encoded.
        QTest::newRow("facebook profile, its own line")
            << u"getFacebookProfile"_s << tag + u"getFacebookProfile error (userId=u1, pageId=p 1&x%41+): "_s;
    }
    void failuresAreLoggedAndPassedOn()
    {
        QFETCH(QString, operation);
        QFETCH(QString, line);
        const FakeResponse missing = FakeResponse::json(404, QJsonObject{{u"message"_s, u"Not here"_s}});
        // Both hosts answer 404, so a row need not say where its operation goes.
        m_api.on(u"*"_s, u"/*"_s, missing);
        m_sm.on(u"*"_s, u"/*"_s, missing);
        // Has to exist before the operation runs, as it collects the lines logged from then on.
        DebugLines lines(u"[SMAccountService]"_s);
        const std::exception_ptr failure = failureOf(runOperation(operation));
        QVERIFY(failure);
        // The client's own error, not an empty answer.
        try {
            // An exception_ptr can't be inspected directly. Throwing it again lets the handlers
            // check that the type is DioException and that the status came through.
            std::rethrow_exception(failure);
        } catch (const DioException &e) {
            QCOMPARE(e.statusCode(), std::optional<int>(404));
        } catch (...) {
            QFAIL("not the client's error");
        }
        // Exactly one line: the failure is not logged a second time on its way to the caller.
        QCOMPARE(lines.captured.size(), 1);
        QVERIFY2(lines.captured.first().startsWith(line), qPrintable(lines.captured.first()));
    }

    // One element that does not read, or an answer that is not an object, fails the call.
    void badAnswersFail_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("answer");
        // The first post is fine and the second is not. The call fails as a whole instead of
        // returning just the good one.
        QTest::newRow("a post with a numeric id")
            << u"getFacebookPosts"_s << QByteArray(R"({"data":[{"id":"a"},{"id":7}]})");
        // This is stricter than the public posts, where an element that is no object is skipped
        // (see "public, data a list").
        QTest::newRow("a post that is not an object")
            << u"getInstagramPosts"_s << QByteArray(R"({"data":{"data":[{"id":"a"},"b"]}})");
        // A number is the wrong type and fails the read. Text that is no date is treated
        // differently in a Facebook post: there the time is just absent.
        QTest::newRow("a comment with a numeric time")
            << u"getFacebookComments"_s << QByteArray(R"({"data":{"data":[{"id":"c","created_time":5}]}})");
        QTest::newRow("an account with a numeric platform")
            << u"getAccounts"_s << QByteArray(R"({"data":{"accounts":[{"id":"a","platform":1}]}})");
        // The profile is normally an object, either under "data" or as the body itself, and a list
        // is neither.
        QTest::newRow("a list where an object is read") << u"getFacebookProfile"_s << QByteArray(R"([1,2])");
    }
    void badAnswersFail()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, answer);
        // The status is 200, so the failure has to come from reading the answer and not from HTTP.
        const FakeResponse reply = FakeResponse::text(200, answer, "application/json");
        m_api.on(u"*"_s, u"/*"_s, reply);
        m_sm.on(u"*"_s, u"/*"_s, reply);
        // The filter includes the operation's name, so the one line counted below has to name the
        // right call.
        DebugLines lines(u"[SMAccountService] "_s + operation);
        QVERIFY(failureOf(runOperation(operation)));
        QCOMPARE(lines.captured.size(), 1);
    }

    // ---- what comes back ----

    void answerShapes_data()
    {
        // These short names are matched in answerShapes() itself and are not keys of
        // runOperation()'s table.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        // A bare list that the rows wrap by joining bytes: {"data":{"data": in front and }} behind
        // give the nested form, a single pair of braces the flat one.
        const QByteArray two = R"([{"id":"a"},{"id":"b"}])";
        QTest::newRow("ig posts in data.data") << u"ig posts"_s << R"({"data":{"data":)" + two + "}}" << u"a,b"_s;
        QTest::newRow("ig posts in data") << u"ig posts"_s << R"({"data":)" + two + "}" << u"a,b"_s;
        // An answer without a list in the expected place is an empty result, not an error.
        QTest::newRow("ig posts, data without data") << u"ig posts"_s << QByteArray(R"({"data":{"x":1}})") << QString();
        // "posts" is not read for Instagram, although the Facebook rows below do accept it.
        QTest::newRow("ig posts, no data") << u"ig posts"_s << QByteArray(R"({"posts":[{"id":"a"}]})") << QString();
        QTest::newRow("fb posts in data") << u"fb posts"_s << R"({"data":)" + two + "}" << u"a,b"_s;
        QTest::newRow("fb posts in posts") << u"fb posts"_s << R"({"posts":)" + two + "}" << u"a,b"_s;
        // A lone object under "data" is not taken as a list of one.
        QTest::newRow("fb posts, data an object") << u"fb posts"_s << QByteArray(R"({"data":{"id":"a"}})") << QString();
        // An empty list gives a profile with nothing in it, shown as "-".
        QTest::newRow("ig profile, empty list") << u"ig profile"_s << QByteArray(R"({"data":[]})") << u"-"_s;
        QTest::newRow("ig profile, the first of two")
            << u"ig profile"_s << QByteArray(R"({"data":[{"username":"one"},{"username":"two"}]})") << u"one"_s;
        // The profile may also come as an object instead of a list.
        QTest::newRow("ig profile, an object")
            << u"ig profile"_s << QByteArray(R"({"data":{"username":"one"}})") << u"one"_s;
        QTest::newRow("fb profile in data")
            << u"fb profile"_s << QByteArray(R"({"data":{"name":"Shop"}})") << u"Shop"_s;
        // Without "data" the whole body is taken as the profile.
        QTest::newRow("fb profile, the body itself")
            << u"fb profile"_s << QByteArray(R"({"name":"Shop"})") << u"Shop"_s;
        // Replies sit one level deeper, under the comment's own comments.data, and are printed in
        // brackets after its id.
        QTest::newRow("fb comments with replies")
            << u"fb comments"_s
            << QByteArray(R"({"data":{"data":[{"id":"c1","comments":{"data":[{"id":"r1"},{"id":"r2"}]}}]}})")
            << u"c1(r1,r2)"_s;
        QTest::newRow("insights, data an object")
            << u"insights"_s << QByteArray(R"({"data":{"reach":5}})") << u"reach"_s;
        // Insights have to be an object. A list is not unwrapped and gives an empty result.
        QTest::newRow("insights, data a list") << u"insights"_s << QByteArray(R"({"data":[{"reach":5}]})") << QString();
        // The 3 is skipped and the posts around it are kept, in their order.
        QTest::newRow("public, data a list")
            << u"public"_s << QByteArray(R"({"data":[{"id":"a"},3,{"id":"b"}]})") << u"a,b"_s;
        QTest::newRow("public, data.posts")
            << u"public"_s << QByteArray(R"({"data":{"posts":[{"id":"a"}]}})") << u"a"_s;
        QTest::newRow("public, posts") << u"public"_s << QByteArray(R"({"posts":[{"id":"b"}]})") << u"b"_s;
        // Neither a list nor an object with posts: no posts, and no failure.
        QTest::newRow("public, none") << u"public"_s << QByteArray(R"({"data":"x"})") << QString();
    }
    void answerShapes()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        // m_sm alone gets a route, as the calls made here go to that host.
        m_sm.on(u"*"_s, u"/*"_s, FakeResponse::text(200, answer, "application/json"));
        QString got;
        // Works for any list whose items have an `id` text, so it serves posts as well as replies.
        const auto ids = [](const auto &list) {
            QStringList out;
            for (const auto &item : list)
                out << item.id;
            return out.join(u',');
        };
        using S = SMAccountService;
        if (operation == u"ig posts"_s) {
            got = ids(QCoro::waitFor(S::getInstagramPosts(nullptr, u"ig1"_s)));
        } else if (operation == u"fb posts"_s) {
            got = ids(QCoro::waitFor(S::getFacebookPosts(nullptr, u"p1"_s)));
        } else if (operation == u"ig profile"_s) {
            const InstagramProfile p = QCoro::waitFor(S::getInstagramProfile(nullptr, u"ig1"_s));
            // "-" means a wholly empty profile, "?" one that has some value but no username, so a
            // half-read profile can't pass for an empty one.
            got = p == InstagramProfile{} ? u"-"_s : p.username.value_or(u"?"_s);
        } else if (operation == u"fb profile"_s) {
            got = QCoro::waitFor(S::getFacebookProfile(nullptr, u"p1"_s)).name.value_or(u"-"_s);
        } else if (operation == u"fb comments"_s) {
            // waitFor() returns the list by value, and the loop keeps that temporary alive until
            // it ends.
            for (const FacebookComment &c : QCoro::waitFor(S::getFacebookComments(nullptr, u"p1"_s, u"x"_s)))
                got += c.id + u'(' + ids(c.replies) + u')';
        } else if (operation == u"insights"_s) {
            got = QCoro::waitFor(S::getInstagramPostInsights(nullptr, u"ig1"_s, u"m"_s)).keys().join(u',');
        } else if (operation == u"public"_s) {
            QStringList out;
            // Public posts come back as raw JSON objects, not as records, so the id is looked up
            // by its key.
            for (const QJsonObject &post : QCoro::waitFor(S::getPublicInstagramPosts(nullptr, u"h"_s)))
                out << post.value(u"id"_s).toString();
            got = out.join(u',');
        }
        QCOMPARE(got, expected);
    }

    // ---- the records ----

    void recordsRead_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        // The comment above each group of rows names the parts between the bars. "FAIL" stands for
        // a JsonRecordError and for no other exception.
        QTest::addColumn<QString>("expected"); // or "FAIL"
        // Instagram post: likes|comments|media
        QTest::newRow("ig counts as text and fraction")
            << u"ig post"_s << QByteArray(R"({"like_count":"12","comments_count":12.9,"mediaUrl":"m"})")
            << u"12|12|m"_s;
        // like_count is present, so likeCount is not tried even though like_count can't be read.
        // The count becomes 0, not 3.
        QTest::newRow("ig count not a number")
            << u"ig post"_s << QByteArray(R"({"like_count":"many","likeCount":3})") << u"0|0|"_s;
        // A null counts as absent and lets likeCount supply the 4, unlike the unreadable text in
        // the row above. With both media keys filled, the snake_case one wins.
        QTest::newRow("ig snake case first")
            << u"ig post"_s << QByteArray(R"({"media_url":"a","mediaUrl":"b","like_count":null,"likeCount":4})")
            << u"4|0|a"_s;
        // Counts are forgiving, texts are not: a number where a caption belongs fails the record.
        QTest::newRow("ig numeric caption") << u"ig post"_s << QByteArray(R"({"caption":5})") << u"FAIL"_s;
        // Facebook post: likes|comments|shares|images|video
        QTest::newRow("fb likes from the summary")
            << u"fb post"_s << QByteArray(R"({"likes":{"summary":{"total_count":7}},"comments":"4","shares":2})")
            << u"7|4|2||false"_s;
        // Neither odd text nor an object without a count fails the post; both read as 0.
        QTest::newRow("fb likes as odd text")
            << u"fb post"_s << QByteArray(R"({"likes":"lots","shares":{}})") << u"0|0|0||false"_s;
        // Each null hands over to the next name: comment_count, then comments, then commentsCount
        // with its 1.
        QTest::newRow("fb fallback count keys")
            << u"fb post"_s
            << QByteArray(R"({"likesCount":"5","comment_count":null,"comments":null,"commentsCount":1})")
            << u"5|1|0||false"_s;
        // The empty text and the number are dropped and "u1" stays. The type "video_inline" is
        // enough to make it a video.
        QTest::newRow("fb images, odd elements dropped")
            << u"fb post"_s << QByteArray(R"({"imageUrls":["","u1",3],"type":"video_inline"})") << u"0|0|0|u1|true"_s;
        // With a list that has no entries, the full picture steps in as the one image.
        QTest::newRow("fb empty images, the full picture")
            << u"fb post"_s << QByteArray(R"({"imageUrls":[],"full_picture":"fp"})") << u"0|0|0|fp|false"_s;
        // The list had an entry, so no fallback is tried even though that entry is then dropped;
        // "i" is not used and no image remains. The type "Video" with a capital does not count as
        // a video.
        QTest::newRow("fb only an empty image")
            << u"fb post"_s << QByteArray(R"({"imageUrls":[""],"imageUrl":"i","type":"Video"})") << u"0|0|0||false"_s;
        // A source address marks a video without any type being given.
        QTest::newRow("fb video url") << u"fb post"_s << QByteArray(R"({"source":"v.mp4"})") << u"0|0|0||true"_s;
        QTest::newRow("fb unreadable time is none, not a failure")
            << u"fb post"_s << QByteArray(R"({"created_time":"soon"})") << u"0|0|0||false"_s;
        // Profiles: followers|picture
        QTest::newRow("fb picture object")
            << u"fb profile"_s << QByteArray(R"({"picture":{"data":{"url":"pic"}},"followers_count":0})") << u"0|pic"_s;
        // The picture is read from picture.data.url, so a plain text there gives none. The missing
        // follower count is "-", while the 0 of the row above is a real count.
        QTest::newRow("fb picture as text") << u"fb profile"_s << QByteArray(R"({"picture":"pic"})") << u"-|-"_s;
        QTest::newRow("fb profile from nothing") << u"fb profile"_s << QByteArray("{}") << u"-|-"_s;
        // In a profile an unreadable count is none, whereas in a post it is 0.
        QTest::newRow("ig count not a number is none")
            << u"ig profile"_s << QByteArray(R"({"followers_count":"x","profilePicture":"p"})") << u"-|p"_s;
        QTest::newRow("ig count as text") << u"ig profile"_s << QByteArray(R"({"followerCount":"12"})") << u"12|-"_s;
        // Accounts: userId|status|profile
        QTest::newRow("account snake case")
            << u"account"_s
            << QByteArray(
                   R"({"id":"a","user_id":"u","account_status":"ACTIVE","profile_url":"x.example","platform":"X"})")
            << u"u|ACTIVE|x.example"_s;
        // The status is a text field and as strict as the caption above: a number fails the
        // account.
        QTest::newRow("account numeric status") << u"account"_s << QByteArray(R"({"accountStatus":1})") << u"FAIL"_s;
        // Comments: author|likes|hidden|replies
        QTest::newRow("fb author from the from map")
            << u"fb comment"_s << QByteArray(R"({"from":{"name":"Ann"},"fromName":"Bob","like_count":"3"})")
            << u"Ann|3|false|0"_s;
        // Without a "from" object the plain fromName is used. An empty "comments" object means no
        // replies.
        QTest::newRow("fb author without from")
            << u"fb comment"_s << QByteArray(R"({"fromName":"Bob","isHidden":true,"comments":{}})")
            << u"Bob|0|true|0"_s;
        // Only a JSON boolean hides the comment; the text "true" leaves it visible. A "data" that
        // is no list gives no replies.
        QTest::newRow("fb hidden as text")
            << u"fb comment"_s << QByteArray(R"({"is_hidden":"true","comments":{"data":"x"}})") << u"-|0|false|0"_s;
        // The fraction is cut off, not rounded: 3.9 becomes 3. The last 0 is a constant that
        // recordsRead() appends to keep the four-part form of the Facebook rows.
        QTest::newRow("ig comment") << u"ig comment"_s
                                    << QByteArray(R"({"username":"z","likeCount":3.9,"is_hidden":true})")
                                    << u"z|3|true|0"_s;
        QTest::newRow("ig numeric id") << u"ig comment"_s << QByteArray(R"({"id":3})") << u"FAIL"_s;
    }
    void recordsRead()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const QJsonObject o = object(json);
        // Prints an optional number or an optional text, with "-" for none. The choice has to be
        // made at compile time, since value_or() with a text would not compile for an optional
        // int.
        const auto opt = [](const auto &v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::optional<int>>)
                return v ? QString::number(*v) : u"-"_s;
            else
                return v.value_or(u"-"_s);
        };
        const QString yes = u"true"_s;
        const QString no = u"false"_s;
        QString got;
        // Catches the records' own error alone, so any other exception ends the test as a failure
        // and does not pass for "FAIL".
        try {
            if (record == u"ig post"_s) {
                const InstagramPost p = InstagramPost::fromJson(o);
                got = QString::number(p.likeCount) + u'|' + QString::number(p.commentCount) + u'|' +
                      p.mediaUrl.value_or(QString());
            } else if (record == u"fb post"_s) {
                const FacebookPost p = FacebookPost::fromJson(o);
                // Images are joined by commas inside their part, so a post without images leaves
                // that part empty, as in "0|0|0||false".
                got = QStringList{QString::number(p.likeCount), QString::number(p.commentCount),
                                  QString::number(p.shareCount), p.imageUrls.join(u','), p.isVideo() ? yes : no}
                          .join(u'|');
            } else if (record == u"fb profile"_s) {
                const FacebookProfile p = FacebookProfile::fromJson(o);
                got = opt(p.followerCount) + u'|' + opt(p.profilePicture);
            } else if (record == u"ig profile"_s) {
                const InstagramProfile p = InstagramProfile::fromJson(o);
                got = opt(p.followerCount) + u'|' + opt(p.profilePicture);
            } else if (record == u"account"_s) {
                const SMAccount a = SMAccount::fromJson(o);
                got = a.userId + u'|' + opt(a.accountStatus) + u'|' + opt(a.profileUrl);
                // Each account that reads is also written and read back, and has to equal itself.
                // In the row that fails, the exception comes before this line.
                QCOMPARE(SMAccount::fromJson(a.toJson()), a);
            } else if (record == u"fb comment"_s) {
                const FacebookComment c = FacebookComment::fromJson(o);
                got = opt(c.fromName) + u'|' + QString::number(c.likeCount) + u'|' + (c.isHidden ? yes : no) + u'|' +
                      QString::number(c.replies.size());
            } else if (record == u"ig comment"_s) {
                const InstagramComment c = InstagramComment::fromJson(o);
                got = opt(c.username) + u'|' + QString::number(c.likeCount) + u'|' + (c.hidden ? yes : no) + u"|0"_s;
            }
        } catch (const JsonRecordError &) {
            got = u"FAIL"_s;
        }
        QCOMPARE(got, expected);
    }

    // ---- the devbackend's social host ----

    // The fixtures the activity pages read: the Page "Shop" and the Instagram account, their
    // comments changed in memory.
    void devbackendServesShopAndItsComments()
    {
        QString error;
        // The folder is a string literal defined by the build, which the compiler joins with the
        // file name. On failure the reason is left in `error`, which the check below prints.
        const std::optional<SocialFixture> fixture =
            SocialFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/social.json"), &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_sm);
        using S = SMAccountService;
        // The inbox's accounts list the activity accounts after its own, for u1 alone.
        std::optional<MessagingFixture> inbox =
            MessagingFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/messaging.json"), &error);
        QVERIFY2(inbox, qPrintable(error));
        // The activity accounts are added before the inbox's routes are installed, and for the
        // fixture's activity users alone, as the two account lists below show.
        inbox->addAccounts(fixture->activityUsers(), u"SOCIAL"_s, fixture->activityAccounts());
        inbox->installRoutes(m_api);
        // Gives "PLATFORM:status", with "-" for an account that has no status.
        const auto platformsOf = [](const QList<SMAccount> &accounts) {
            QStringList out;
            for (const SMAccount &a : accounts)
                out << a.platform + u':' + a.accountStatus.value_or(u"-"_s);
            return out;
        };
        const QStringList mine = platformsOf(QCoro::waitFor(S::getAccounts(nullptr, u"SOCIAL"_s)));
        // The inbox's own accounts come first and may change in number, so just the last four are
        // compared.
        QCOMPARE(mine.mid(mine.size() - 4),
                 (QStringList{u"FACEBOOK:ACTIVE"_s, u"INSTAGRAM:ACTIVE"_s, u"LINKEDIN:SUSPENDED"_s, u"TWITTER:-"_s}));
        signInAs(std::nullopt, u"someone-else"_s);
        // Another user gets the same list without the four activity accounts, so the inbox's own
        // accounts are served to both.
        QCOMPARE(QCoro::waitFor(S::getAccounts(nullptr, u"SOCIAL"_s)).size(), mine.size() - 4);
        // Back to "u1" for the rest, this time through the session alone.
        signInAs(u"u1"_s, std::nullopt);
        QCOMPARE(QCoro::waitFor(S::getFacebookProfile(nullptr, u"p1"_s)).name, std::optional(u"Shop"_s));
        const QList<FacebookPost> posts = QCoro::waitFor(S::getFacebookPosts(nullptr, u"p1"_s));
        QVERIFY(posts.size() >= 3);
        QVERIFY(posts.first().likeCount > 0 && posts.first().createdTime.has_value());
        // The image address has to start with the origin of the backend that serves the fixture,
        // which is known only once m_sm is listening.
        QVERIFY(posts.first().imageUrl->startsWith(m_sm.origin()));
        QVERIFY(!QCoro::waitFor(S::getInstagramPosts(nullptr, u"ig1"_s)).isEmpty());
        QVERIFY(QCoro::waitFor(S::getInstagramProfile(nullptr, u"ig1"_s)).followerCount.has_value());
        QVERIFY(!QCoro::waitFor(S::getFacebookPostInsights(nullptr, u"p1"_s, posts.first().id)).isEmpty());

        const QString post = posts.first().id;
        const QList<FacebookComment> before = QCoro::waitFor(S::getFacebookComments(nullptr, u"p1"_s, post));
        // Two comments are needed: the first is deleted, the second hidden and answered.
        QVERIFY(before.size() >= 2);
        QVERIFY(!failureOf(S::hideFacebookComment(u"p1"_s, before.at(1).id, true)));
        QVERIFY(!failureOf(S::replyToFacebookComment(u"p1"_s, before.at(1).id, u"Yes, we make it here."_s)));
        // Deletes the comment in front of the changed one. The ids were taken from `before`, so
        // the shift in positions does not matter to these calls.
        QVERIFY(!failureOf(S::deleteFacebookComment(u"p1"_s, before.at(0).id)));
        const QList<FacebookComment> after = QCoro::waitFor(S::getFacebookComments(nullptr, u"p1"_s, post));
        QCOMPARE(after.size(), before.size() - 1);
        // With the first comment gone, the former second one has moved up, and it should carry
        // both the hidden mark and the new reply.
        QCOMPARE(after.first().id, before.at(1).id);
        QVERIFY(after.first().isHidden);
        // The new reply is added behind any replies that the fixture already had, so it is looked
        // for at the end.
        QCOMPARE(after.first().replies.last().message, std::optional(u"Yes, we make it here."_s));
        // A comment that is not there answers 404, which the client passes on.
        QVERIFY(failsWith<DioException>(S::deleteInstagramComment(u"ig1"_s, u"gone"_s)));
    }
};

QTEST_GUILESS_MAIN(SMAccountServiceTest)
#include "tst_sm_account_service.moc"
