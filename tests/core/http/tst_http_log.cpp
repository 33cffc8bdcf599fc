#include "fake_backend.h"
#include "http_test_support.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/token_store.h"
#include "services/http/dio_client.h"
#include "services/logging/file_logger.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace solmek;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::run;
using solmek::test::writeSecret;
using namespace Qt::StringLiterals;

namespace {

const QString kRefresh = TokenStore::refreshTokenKey;

} // namespace

// The client's log file: what it writes of requests (no secrets, long bodies cut) and its upload.
class HttpLogTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    DioClient &client() { return DioClient::instance(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startWithFakeBackend(m_backend));
        // A refused refresh signs out: recorded here, never the real sign-out.
        client().setSignOutForTesting([](const QString &) -> QCoro::Task<void> { co_return; });
        client().setSessionRefreshForTesting([]() -> QCoro::Task<void> { co_return; });
        UiHost::setInstance(&m_ui);
    }

    void cleanupTestCase()
    {
        UiHost::setInstance(nullptr);
        client().setSignOutForTesting({});
        client().setSessionRefreshForTesting({});
    }

    void init()
    {
        test::clearTestFiles();
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        test::forgetTokens();
        AuthService::instance().setSessionContextForTesting(std::nullopt);
    }

    // Sign-in, refresh, sign-out and friends: not one secret value reaches the log file.
    void logKeepsSecretsOut()
    {
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                     FakeResponse::json(401, QJsonObject{{u"message"_s, u"bad"_s},
                                                         {u"echo"_s, QJsonObject{{u"password"_s, u"pw-SECRET-1"_s}}}}));
        m_backend.on(
            QStringLiteral("POST"), QStringLiteral("/auth/refresh"),
            FakeResponse::json(401, QJsonObject{{u"error"_s, u"refused"_s}, {u"refresh_token"_s, u"rt-SECRET-2"_s}}));
        m_backend.on(QStringLiteral("*"), QStringLiteral("*"), FakeResponse::json(QJsonObject{}));
        DioRequestOptions skip;
        skip.setFlag(DioExtra::skipAuthInterceptor);

        run(client().post(
            DioClient::url(u"/auth/login"_s, MicroserviceHost::auth),
            QJsonObject{{u"email"_s, u"a@b.c"_s}, {u"password"_s, u"pw-SECRET-1"_s}, {u"origin"_s, u"mobile"_s}}));
        writeSecret(kRefresh, QStringLiteral("rt-SECRET-2"));
        QCoro::waitFor(client().refreshTokens());
        DioRequestOptions logout = skip;
        logout.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer at-SECRET-3"));
        run(client().post(DioClient::url(u"/auth/logout"_s, MicroserviceHost::auth),
                          QJsonObject{{u"refresh_token"_s, u"rt-SECRET-2"_s}, {u"logout_all"_s, false}}, logout));
        run(client().post(QStringLiteral("/oauth/verify-otp"),
                          QJsonObject{{u"otp"_s, u"SECRET-4"_s},
                                      {u"verificationKey"_s, u"vk-SECRET-5"_s},
                                      {u"stateKey"_s, u"sk-SECRET-6"_s}},
                          skip));
        run(client().post(
            QStringLiteral("/nested"),
            QJsonObject{
                {u"user"_s, QJsonObject{{u"apiKey"_s, u"SECRET-7"_s},
                                        {u"creds"_s, QJsonArray{QJsonObject{{u"client_secret"_s, u"SECRET-8"_s}}}}}}},
            skip));
        run(client().post(QStringLiteral("/text"),
                          DioBody::text(QStringLiteral("{\"newPassword\":\"SECRET-9\"}"), u"application/json"_s),
                          skip));
        run(client().post(QStringLiteral("/form"),
                          DioBody::form({{u"username"_s, u"u"_s}, {u"password"_s, u"SECRET-10"_s}}), skip));
        run(client().post(QStringLiteral("/list"), QJsonArray{QJsonObject{{u"token"_s, u"SECRET-11"_s}}}, skip));
        DioRequestOptions query = skip;
        query.queryParameters = {{u"code"_s, u"SECRET-12"_s}, {u"state"_s, u"SECRET-13"_s}, {u"page"_s, u"2"_s}};
        run(client().get(QStringLiteral("/oauth/callback?X-Amz-Signature=SECRET-14&access_token=SECRET-15"), query));
        run(client().get(QStringLiteral("/download?sig=SECRET-16&X-Amz-Credential=SECRET-17"), skip));

        const QString log = test::logFileText();
        QVERIFY2(!log.contains(QStringLiteral("SECRET")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("[REQUEST] POST ") + m_backend.origin() +
                             QStringLiteral("/auth/login [Data: ")));
        QVERIFY(log.contains(QStringLiteral("\"email\":\"a@b.c\"")));
        QVERIFY(
            log.contains(QStringLiteral("[ERROR] POST ") + m_backend.origin() + QStringLiteral("/auth/login: 401 ")));
        QVERIFY(log.contains(QStringLiteral("page=2")));
        QVERIFY(log.contains(QStringLiteral("[TOKEN_REFRESH] FAILED: status=401 type=badResponse")));
    }

    void longBodyIsCut()
    {
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/bulk"), FakeResponse::json(QJsonObject{}));
        const QString text = QString(250, QLatin1Char('x'));
        DioRequestOptions skip;
        skip.setFlag(DioExtra::skipAuthInterceptor);
        QVERIFY(run(client().post(QStringLiteral("/bulk"), DioBody::text(text), skip)).response);
        const QString log = test::logFileText();
        QVERIFY(log.contains(QStringLiteral("[REQUEST] POST ") + m_backend.origin() + QStringLiteral("/bulk [Data: ") +
                             QString(200, QLatin1Char('x')) + QStringLiteral("...]\n")));
        QVERIFY(log.contains(QStringLiteral("[RESPONSE] POST ") + m_backend.origin() + QStringLiteral("/bulk - 200")));
        // The request itself goes out unchanged.
        QCOMPARE(m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/bulk")).first().body, text.toUtf8());
    }

    // The connector keys' bodies: parsed and masked first (nested ones too), only then cut at 200,
    // so a long secret is never written in part.
    void keyBodiesMaskedBeforeCut_data()
    {
        QTest::addColumn<QByteArray>("body");
        const auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
        const QString longPem =
            u"-----BEGIN PRIVATE KEY-----\n"_s + QString(300, u'S') + u"\n-----END PRIVATE KEY-----"_s;
        QTest::newRow("user connection") << json({{u"provider"_s, u"openai"_s},
                                                  {u"authType"_s, u"API_KEY"_s},
                                                  {u"credentials"_s, QJsonObject{{u"apiKey"_s, u"SECRET-1"_s}}}});
        QTest::newRow("with config") << json(
            {{u"provider"_s, u"azure_openai"_s},
             {u"credentials"_s, QJsonObject{{u"apiKey"_s, u"SECRET-2"_s}}},
             {u"config"_s, QJsonObject{{u"baseUrl"_s, u"https://acme.example.com/"_s}}}});
        QTest::newRow("auth host keys") << json({{u"apiKey"_s, u"SECRET-3"_s},
                                                 {u"domain"_s, u"mg.example.com"_s},
                                                 {u"webhookSigningKey"_s, u"SECRET-4"_s},
                                                 {u"apiToken"_s, u"SECRET-5"_s},
                                                 {u"authToken"_s, u"SECRET-6"_s},
                                                 {u"botToken"_s, u"SECRET-7"_s},
                                                 {u"keySecret"_s, u"SECRET-8"_s}});
        QTest::newRow("long key file") << json({{u"issuerId"_s, u"a"_s}, {u"privateKeyPem"_s, longPem}});
        QTest::newRow("long json key") << json({{u"jsonKey"_s, QString(400, u'S')}, {u"packageName"_s, u"x"_s}});
    }
    void keyBodiesMaskedBeforeCut()
    {
        QFETCH(QByteArray, body);
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/keys"), FakeResponse::json(QJsonObject{}));
        DioRequestOptions skip;
        skip.setFlag(DioExtra::skipAuthInterceptor);
        QVERIFY(
            run(client().post(QStringLiteral("/keys"), DioBody::bytes(body, u"application/json"_s), skip)).response);
        const QString log = test::logFileText();
        const qsizetype at =
            log.lastIndexOf(QStringLiteral("[REQUEST] POST ") + m_backend.origin() + u"/keys [Data: "_s);
        QVERIFY(at >= 0);
        const QString line = log.mid(at, log.indexOf(u'\n', at) - at);
        QVERIFY2(!line.contains(u"SECRET"_s) && !line.contains(u"SSSS"_s), qPrintable(line));
        QVERIFY2(line.contains(u"***"_s), qPrintable(line));
    }

    void logUpload()
    {
        QCoro::waitFor(FileLogger::log(QStringLiteral("line one")));
        writeSecret(TokenStore::userIdKey, QStringLiteral("user-42"));
        QByteArray before;
        {
            QFile f(FileLogger::logFilePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            before = f.readAll();
        }
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/upload/system-logs"), [](const FakeRequest &) {
            // Written while the upload is under way: it must survive the clearing.
            FileLogger::logDetached(QStringLiteral("late line"));
            return FakeResponse::json(200, QJsonObject{{u"success"_s, true}});
        });
        QCOMPARE(test::failureText(FileLogger::uploadLogFileToBackend()), std::optional<QString>());

        const FakeRequest r =
            m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/upload/system-logs")).first();
        const auto file = r.part(QStringLiteral("file"));
        QVERIFY(file);
        QVERIFY2(QRegularExpression(QStringLiteral("^user-42-\\d{12}\\.log$")).match(file->fileName).hasMatch(),
                 qPrintable(file->fileName));
        QVERIFY(file->content.startsWith(before));
        QCOMPARE(r.part(QStringLiteral("userId"))->content, QByteArray("user-42"));
        QCOMPARE(r.part(QStringLiteral("logType"))->content, QByteArray("debug"));
        QCOMPARE(QString::fromUtf8(r.part(QStringLiteral("source"))->content),
                 QCoro::waitFor(FileLogger::getDeviceId()));
        QVERIFY(!QFile::exists(FileLogger::uploadCopyPath()));
        const QString after = test::logFileText();
        QVERIFY(!after.contains(QStringLiteral("line one")));
        QVERIFY(after.contains(QStringLiteral("late line")));
    }

    void logUploadFailures()
    {
        // Nothing to upload: nothing is sent.
        QCOMPARE(test::failureText(FileLogger::uploadLogFileToBackend()),
                 QStringLiteral("No log file found or file is empty"));
        QVERIFY(m_backend.requests().isEmpty());

        QCoro::waitFor(FileLogger::log(QStringLiteral("keep me")));
        QFile logFile(FileLogger::logFilePath());
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QByteArray before = logFile.readAll();
        logFile.close();
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/upload/system-logs"),
                     FakeResponse::json(500, QJsonObject{}));
        const auto snapshot = [] {
            QFile f(FileLogger::logFilePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QCOMPARE(test::failureText(FileLogger::uploadLogFileToBackend()),
                 QStringLiteral("Upload failed with status code: 500"));
        // Nothing of it was removed (the client's own request lines are appended after it).
        QVERIFY(snapshot().startsWith(before));
        QVERIFY(!QFile::exists(FileLogger::uploadCopyPath()));
        // Without a stored user id the name starts with "unknown-".
        const FakeRequest r =
            m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/upload/system-logs")).first();
        QVERIFY(r.part(QStringLiteral("file"))->fileName.startsWith(QStringLiteral("unknown-")));
        QCOMPARE(r.part(QStringLiteral("userId"))->content, QByteArray("unknown"));
    }
};

std::unique_ptr<QObject> makeHttpLogTest() { return std::make_unique<HttpLogTest>(); }

#include "tst_http_log.moc"
