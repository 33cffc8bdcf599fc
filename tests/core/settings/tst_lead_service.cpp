#include "app/core_services.h"
#include "app/service_locator.h"
#include "config/env_config.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "lead_routes.h"
#include "models/user.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_exception.h"
#include "services/records/lead_service.h"
#include "test_async.h"
#include "test_env.h"

#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

User named(const std::optional<QString> &name)
{
    User user;
    user.id = u"u-7"_s;
    user.email = u"ann@example.com"_s;
    user.name = name;
    return user;
}

} // namespace

// The contact lead as it reaches the server: its body, and what a refusal hands back.
class LeadServiceTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_host;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }

    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        installLeadRoutes(m_backend);
    }

    void cleanup() { ServiceLocator::instance().authService().setCurrentUserForTesting(std::nullopt); }

    // Texts trimmed; the name falls back to the signed-in user's as stored; blank optional
    // parts are left out.
    void body_data()
    {
        QTest::addColumn<QStringList>("typed"); // email, message, name, phone
        QTest::addColumn<QString>("userName");  // null: the user has no name
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("payload");
        QTest::newRow("all trimmed") << QStringList{u" a@b.co "_s, u"  Hi there \n"_s, u" Ann "_s, u" +1 555 "_s}
                                     << QString() << false
                                     << uR"({"email":"a@b.co","message":"Hi there","name":"Ann","phone":"+1 555"})"_s;
        QTest::newRow("blanks left out") << QStringList{u"a@b.co"_s, u"   "_s, u""_s, u"  "_s} << QString() << false
                                         << uR"({"email":"a@b.co"})"_s;
        QTest::newRow("name from the user") << QStringList{u"a@b.co"_s, u""_s, u"  "_s, u""_s} << u" Ann Lee "_s << true
                                            << uR"({"email":"a@b.co","name":" Ann Lee "})"_s;
        QTest::newRow("typed name wins") << QStringList{u"a@b.co"_s, u""_s, u"Bo"_s, u""_s} << u"Ann"_s << true
                                         << uR"({"email":"a@b.co","name":"Bo"})"_s;
        QTest::newRow("blank user name") << QStringList{u"a@b.co"_s, u""_s, u""_s, u""_s} << u"  "_s << true
                                         << uR"({"email":"a@b.co"})"_s;
    }
    void body()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, userName);
        QFETCH(bool, signedIn);
        QFETCH(QString, payload);
        ServiceLocator::instance().authService().setCurrentUserForTesting(
            signedIn ? std::optional<User>(named(userName.isNull() ? std::nullopt : std::optional<QString>(userName)))
                     : std::nullopt);
        QVERIFY(!failureOf(services().leads().submitContact(typed[0], typed[1], typed[2], typed[3])));
        const QList<FakeRequest> sent = m_backend.requestsTo(u"POST"_s, LeadService::submitPath);
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().jsonObject();
        QCOMPARE(body.value(u"kind"_s).toString(), u"CONTACT"_s);
        QCOMPARE(QString::fromUtf8(QJsonDocument(body.value(u"payload"_s).toObject()).toJson(QJsonDocument::Compact)),
                 payload);
        QVERIFY(sent.first().header(u"Content-Type"_s).startsWith(u"application/json"_s));
    }

    // A refusal reaches the caller with its status and body, after its tagged line.
    void refusalIsRethrown()
    {
        DebugLines lines(u"[LeadService]"_s);
        const std::exception_ptr failure =
            failureOf(services().leads().submitContact(u"ann@invalid.test"_s, {}, {}, {}));
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const DioException &e) {
            QCOMPARE(e.statusCode(), std::optional<int>(422));
            QCOMPARE(e.body().toObject().value(u"message"_s).toString(), u"That address can't receive mail"_s);
        } catch (...) {
            QFAIL("not a DioException");
        }
        QVERIFY(lines.has(u"[LeadService] submit (CONTACT) failed: "_s));
    }
};

QTEST_GUILESS_MAIN(LeadServiceTest)
#include "tst_lead_service.moc"
