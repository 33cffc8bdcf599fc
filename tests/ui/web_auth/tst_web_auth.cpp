#include "fake_backend.h"
#include "platform/web_auth_session.h"
#include "test_env.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QDialog>
#include <QtTest>

#include <unistd.h>

using namespace solmek;
using namespace solmek::test;

// Records what would have been handed to the operating system.
class OsHandoffRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void handle(const QUrl &url) { urls.append(url); }
};

class WebAuthTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        useTestPaths();
        QDesktopServices::setUrlHandler(QStringLiteral("solmek-auth"), &m_os, "handle");
        QVERIFY(m_backend.listen());
    }

    void redirectEndsSession_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("302") << "302";
        QTest::newRow("script") << "script";
    }
    void redirectEndsSession()
    {
        QFETCH(QString, kind);
        m_backend.clearRoutes();
        m_backend.on("GET", "/oauth/:provider", [kind](const FakeRequest &r) {
            const QByteArray target = "solmek-auth://?state=" + r.queryValue("state").toUtf8() + "&access_token=tok";
            if (kind == "302")
                return FakeResponse::empty(302).withHeader("Location", target);
            return FakeResponse::text(200, "<html><body><script>location.href='" + target + "';</script></body></html>",
                                      "text/html");
        });
        WebAuthSession session;
        auto task = session.run(QUrl(m_backend.origin() + "/oauth/microsoft-signin?state=abc"), "solmek-auth");
        const auto result = QCoro::waitFor(std::move(task));
        QVERIFY(result.has_value());
        qDebug() << "got" << result->toString();
        QCOMPARE(QUrlQuery(*result).queryItemValue("state"), QStringLiteral("abc"));
        QVERIFY(m_os.urls.isEmpty());
    }

private:
    FakeBackend m_backend;
    OsHandoffRecorder m_os;
};

int main(int argc, char *argv[])
{
    // The web engine refuses to start as root unless its sandbox is off; only the tests run so.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    WebAuthSession::registerSchemes();
    QApplication app(argc, argv);
    WebAuthTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_auth.moc"
