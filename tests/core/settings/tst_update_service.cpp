/*
 * Drives UpdateService end to end against an HTTP server inside the test process: a manifest is
 * checked, an installer downloaded and verified, then handed to a launcher. init() resets the
 * server's routes and request log, the environment and the running version before each test row,
 * so a test starts from 1.4.0 in the local environment. Tests build their own service, serve a
 * manifest, await a check, then a download, then a restart, in that order, since a later step
 * needs what the earlier one left. Launcher, process exit and signature check can be replaced by
 * recording objects, so most hand-offs start no program.
 */
#include "config/env_config.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "platform/installer_launcher.h"
#include "platform/installer_signature_check.h"
#include "platform/process_exiter.h"
#include "platform/qt_installer_launcher.h"
#include "services/app/app_version.h"
#include "services/app/update_service.h"
#include "services/logging/file_logger.h"
#include "test_env.h"
#include "update_routes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// 22 bytes repeated 4096 times, 90112 bytes in all. The download test reads the saved file back
// and compares it whole with this.
const QByteArray kInstaller = QByteArray("MZ stand-in installer ").repeated(4096);

// Lower-case hex. The download test upper-cases the result itself to show that the service accepts
// both.
QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Notes each start before deciding its outcome, so a start that fails is counted too:
// handOffRefused expects one call when the launcher fails and none when the service stops earlier.
struct RecordingLauncher : InstallerLauncher {
    QList<QPair<QString, QStringList>> calls;
    bool starts = true;
    bool startDetached(const QString &program, const QStringList &arguments, QString *error) override
    {
        calls.append({program, arguments});
        // The caller may pass no error pointer. The text set here turns up in the service's log
        // line, which handOffRefused compares word for word.
        if (!starts && error)
            *error = u"No such file"_s;
        return starts;
    }
};

// Returns instead of ending the process, so the test goes on after the hand-off and can read which
// codes were asked for.
struct RecordingExiter : ProcessExiter {
    QList<int> codes;
    void exitNow(int code) override { codes.append(code); }
};

// Can give one answer while the download is verified and another just before launch, because the
// service asks at both points. With fromCall 2 and an untrusted verdict, call 1 says trusted and
// the download gets ready, then call 2 refuses the launch.
struct FakeSignature : InstallerSignatureCheck {
    InstallerSignatureVerdict verdict = InstallerSignatureVerdict::trusted;
    // From this call on (1-based) the verdict holds; earlier calls are trusted.
    int fromCall = 1;
    // Also shows how far the service got: 1 after a verified download, 2 after a completed
    // hand-off.
    int calls = 0;
    QCoro::Task<InstallerSignatureResult> check(const QString &) override
    {
        ++calls;
        // The count has already gone up here, so the first call compares 1 with fromCall, and the
        // default of 1 applies the verdict from the start.
        const auto v = calls >= fromCall ? verdict : InstallerSignatureVerdict::trusted;
        co_return InstallerSignatureResult{v, u"fake"_s};
    }
};

} // namespace

class UpdateServiceTest : public QObject {
    Q_OBJECT

private:
    // One server for the whole run. Its routes and recorded requests carry over between tests
    // unless init() clears them.
    FakeBackend m_backend;
    // Shared by the whole run, so folders from earlier downloads are still in it when a later test
    // looks.
    QTemporaryDir m_tmp;
    QByteArray m_oldTmp;

    // AppVersion holds static state, so the reset, the new source and the awaited initialize()
    // must all be done before a check compares versions. Tests call it again to override the 1.4.0
    // from init(); an empty string makes the running version unknown.
    void setRunning(const QString &version)
    {
        AppVersion::resetForTesting();
        AppVersion::setPackageInfoSourceForTesting([version] { return AppVersion::PackageInfo{version, u"7"_s}; });
        QCoro::waitFor(AppVersion::initialize());
    }

    // Tests that change the manifest halfway call clearRoutes() first, which drops the installer
    // route as well, so that has to be served again if a download follows.
    void serveManifest(const QJsonObject &manifest)
    {
        m_backend.on(u"GET"_s, u"/solmek/latest.json"_s, FakeResponse::json(manifest));
    }

    // The name goes into the address as it is, so escapes and queries such as "a.exe?x=1" reach
    // the service unchanged. The "/dl/" part must match the route in serveInstaller().
    QString installerUrl(const QString &name = u"SolmekSetup.exe"_s) const
    {
        return m_backend.origin() + u"/dl/"_s + name;
    }

    // A newer version whose installer is served here with its digest as given.
    QJsonObject manifestWithInstaller(const QString &url, const QString &digest)
    {
        // The size is kInstaller's whatever a test serves. smokeStartsInstaller serves a much
        // shorter script under the same size and still expects readyToInstall, so it is the digest
        // that decides verification.
        const QJsonObject windows{{u"url"_s, url}, {u"sha256"_s, digest}, {u"size"_s, kInstaller.size()}};
        return QJsonObject{{u"version"_s, u"1.5.0"_s}, {u"platforms"_s, QJsonObject{{u"windows-x64"_s, windows}}}};
    }

    void serveInstaller(const QByteArray &bytes = kInstaller)
    {
        // The wildcard answers for every file name under "/dl/" with the same bytes, so a test can
        // vary the name in the manifest without a new route.
        m_backend.on(u"GET"_s, u"/dl/*"_s, FakeResponse::text(200, bytes, "application/octet-stream"));
    }

    // An update found with its installer served; the service has checked.
    void prepareAvailable(UpdateService &service, const QString &digest = sha256(kInstaller))
    {
        serveManifest(manifestWithInstaller(installerUrl(), digest));
        serveInstaller();
        QCoro::waitFor(service.checkForUpdate());
        QVERIFY(service.available().has_value());
    }

    // Overloads the test slot of the same name; standing outside the slots section, it is not run
    // as a test. It returns when the download has ended, so tests that look at a running download
    // await startDownloadAndPrepare() themselves.
    void download(UpdateService &service) { QCoro::waitFor(service.startDownloadAndPrepare()); }

    QStringList downloadFolders() const
    {
        // Names only, without the path. m_tmp is the temporary folder during the run, so folders
        // of other processes don't show up.
        return QDir(m_tmp.path()).entryList({u"solmek-update-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Whatever a failed download left in its folder (folders made before `before` aside).
    QStringList leftOver(const QStringList &before) const
    {
        QStringList left;
        for (const QString &folder : downloadFolders()) {
            // Hidden entries count as leftovers too. A folder that is still there but empty adds
            // nothing, so an empty result means that no file stayed, not that the folder is gone.
            if (!before.contains(folder))
                left << QDir(m_tmp.filePath(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        }
        return left;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before the first init(), which needs the listening server for its origin().
        useTestPaths();
        QVERIFY(m_tmp.isValid());
        // Downloads land in the temporary folder: one of this test's own.
        m_oldTmp = qgetenv("TMPDIR");
        // Must be set before the first download, as Qt takes the temporary path from this variable
        // on Unix.
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        QVERIFY(m_backend.listen());
    }

    void cleanupTestCase()
    {
        // The environment variable and the static state of EnvConfig and AppVersion outlive this
        // object, so they are put back here.
        qputenv("TMPDIR", m_oldTmp);
        EnvConfig::resetForTesting();
        AppVersion::setPackageInfoSourceForTesting({});
        AppVersion::resetForTesting();
    }

    // Qt Test calls this before each data row as well as before each plain test. Without the
    // cleared request log, counts such as "exactly one manifest request" would add up across rows.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // The local environment is what allows plain http to a loopback address; in the two other
        // environments tested, the service would refuse this server.
        EnvConfig::setEnvironmentForTesting(Environment::local);
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        setRunning(u"1.4.0"_s);
    }

    // What a manifest gives: wrong types and an unknown running version give no result; a
    // missing or unusable download gives a record without a descriptor.
    void manifest_data()
    {
        // An empty "line" is an expectation of its own: the service must then log nothing at all
        // under its prefix.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("withDescriptor");
        QTest::addColumn<QString>("line");

        // A fragment without the outer braces, which the rows add around it. The short digest and
        // the size given as text are both accepted by a check; the digest matters only once
        // something is downloaded.
        const QByteArray good = "\"platforms\":{\"windows-x64\":{\"url\":\"https://downloads.example.test/a.exe\","
                                "\"sha256\":\"ab\",\"size\":\"12 MB\"}}";
        // A wrong type anywhere in the fields read fails the whole check with a log line, even if
        // the version itself would be usable.
        QTest::newRow("version a number") << QByteArray("{\"version\":150}") << u"1.4.0"_s << false << false
                                          << u"[UpdateService] manifest check failed: "_s;
        QTest::newRow("minSupported a number") << QByteArray("{\"version\":\"1.5.0\",\"minSupported\":1}") << u"1.4.0"_s
                                               << false << false << u"[UpdateService] manifest check failed: "_s;
        QTest::newRow("notes a list") << QByteArray("{\"version\":\"1.5.0\",\"notes\":[]}") << u"1.4.0"_s << false
                                      << false << u"[UpdateService] manifest check failed: "_s;
        QTest::newRow("url a number")
            << QByteArray("{\"version\":\"1.5.0\",\"platforms\":{\"windows-x64\":{\"url\":5,\"sha256\":\"ab\"}}}")
            << u"1.4.0"_s << false << false << u"[UpdateService] manifest check failed: "_s;
        QTest::newRow("a list, not an object")
            << QByteArray("[1]") << u"1.4.0"_s << false << false << u"[UpdateService] manifest check failed: "_s;
        // A null version counts as absent, not as a wrong type: no result, but no failure logged
        // either.
        QTest::newRow("version null") << QByteArray("{\"version\":null,") + good + "}" << u"1.4.0"_s << false << false
                                      << QString();
        // Without a running version there is nothing to compare with, so even a complete manifest
        // publishes nothing.
        QTest::newRow("running version unknown")
            << QByteArray("{\"version\":\"1.5.0\",") + good + "}" << QString() << false << false << QString();
        // From here on the version alone is enough to publish. A download that can't be used costs
        // the descriptor, not the news that an update exists.
        QTest::newRow("no platforms") << QByteArray("{\"version\":\"1.5.0\"}") << u"1.4.0"_s << true << false
                                      << QString();
        QTest::newRow("platforms a list")
            << QByteArray("{\"version\":\"1.5.0\",\"platforms\":[]}") << u"1.4.0"_s << true << false << QString();
        QTest::newRow("empty url")
            << QByteArray("{\"version\":\"1.5.0\",\"platforms\":{\"windows-x64\":{\"url\":\"\",\"sha256\":\"ab\"}}}")
            << u"1.4.0"_s << true << false << QString();
        // Plain http is accepted in the local environment for loopback addresses, and this host is
        // none. Unlike the empty address above, the refusal is logged.
        QTest::newRow("http download elsewhere")
            << QByteArray("{\"version\":\"1.5.0\",\"platforms\":{\"windows-x64\":{\"url\":\"http://downloads.example."
                          "test/a.exe\",\"sha256\":\"ab\"}}}")
            << u"1.4.0"_s << true << false << u"[UpdateService] Ignoring the Windows download: "_s;
        QTest::newRow("https download") << QByteArray("{\"version\":\"1.5.0\",") + good + "}" << u"1.4.0"_s << true
                                        << true << QString();
    }

    void manifest()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, running);
        QFETCH(bool, published);
        QFETCH(bool, withDescriptor);
        QFETCH(QString, line);
        // Replaces the version from init() before the service exists; for the unknown-version row
        // it is empty.
        setRunning(running);
        m_backend.on(u"GET"_s, u"/solmek/latest.json"_s, FakeResponse::text(200, body, "application/json"));
        UpdateService service;
        QSignalSpy changed(&service, &UpdateService::changed);
        DebugLines lines(u"[UpdateService]"_s);

        QCoro::waitFor(service.checkForUpdate());

        // Holds for all rows, the one with an unknown running version included: the manifest is
        // fetched there too and the result dropped afterwards.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/solmek/latest.json"_s).size(), 1);
        QCOMPARE(service.available().has_value(), published);
        // The signal must come with a published record and stay away without one.
        QCOMPARE(changed.isEmpty(), !published);
        if (published) {
            QCOMPARE(service.available()->version, u"1.5.0"_s);
            QCOMPARE(service.available()->descriptor.has_value(), withDescriptor);
        }
        QVERIFY(!service.forceUpdate());
        if (!line.isEmpty())
            QVERIFY2(lines.has(line), qPrintable(lines.captured.join(u'\n')));
        else
            QVERIFY2(lines.captured.isEmpty(), qPrintable(lines.captured.join(u'\n')));
    }

    // The manifest request carries none of the shared client's headers.
    void manifestRequestIsBare()
    {
        serveManifest(QJsonObject{{u"version"_s, u"1.5.0"_s}});
        UpdateService service;
        QCoro::waitFor(service.checkForUpdate());
        const QList<FakeRequest> sent = m_backend.requestsTo(u"GET"_s, u"/solmek/latest.json"_s);
        QCOMPARE(sent.size(), 1);
        // The loop covers the sign-in header and the two client headers; the failure message is
        // the name of the one that was found.
        for (const char *name : {"Authorization", "x-client-type", "X-Brand"})
            QVERIFY2(!sent.first().hasHeader(QString::fromLatin1(name)), name);
    }

    // Three positions compared leniently; the minimum is tested first and wins.
    void compare_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("forced");

        QTest::newRow("newer") << u"1.4.0"_s << u"1.5.0"_s << QString() << true << false;
        QTest::newRow("1.4 is 1.4.0") << u"1.4"_s << u"1.4.0"_s << QString() << false << false;
        // The fourth position is dropped, which leaves 1.4.0 against 1.4.0: equal, so not newer.
        QTest::newRow("a fourth position is not compared") << u"1.4.0"_s << u"1.4.0.7"_s << QString() << false << false;
        // A position that isn't a number counts as 0. Were the whole version rejected instead,
        // 1.0.2 would not be seen as newer than 1.0.1.
        QTest::newRow("1.x.2 is 1.0.2") << u"1.0.1"_s << u"1.x.2"_s << QString() << true << false;
        // "3-beta" is not cut down to 3 but read as 0, so 1.2.0 is compared with 1.2.1 and is
        // older. Reading it as 3 would publish an update here.
        QTest::newRow("3-beta is 0") << u"1.2.1"_s << u"1.2.3-beta"_s << QString() << false << false;
        QTest::newRow("older") << u"1.5.0"_s << u"1.4.9"_s << QString() << false << false;
        // The latest version equals the running one, yet the record is published, because 1.4.0 is
        // below the minimum of 1.4.1.
        QTest::newRow("forced though not newer") << u"1.4.0"_s << u"1.4.0"_s << u"1.4.1"_s << true << true;
        // The minimum "1.5" is filled up to 1.5.0, which is above 1.4.0.
        QTest::newRow("forced beats newer") << u"1.4.0"_s << u"1.6.0"_s << u"1.5"_s << true << true;
        // Being equal to the minimum is enough not to be forced; 1.6.0 is then offered as an
        // ordinary update.
        QTest::newRow("at the minimum") << u"1.5.0"_s << u"1.6.0"_s << u"1.5.0"_s << true << false;
    }

    void compare()
    {
        QFETCH(QString, running);
        QFETCH(QString, latest);
        QFETCH(QString, minimum);
        QFETCH(bool, published);
        QFETCH(bool, forced);
        setRunning(running);
        QJsonObject manifest{{u"version"_s, latest}};
        // Without a minimum the key is left out altogether, so these rows test an absent field and
        // not an empty one.
        if (!minimum.isEmpty())
            manifest.insert(u"minSupported"_s, minimum);
        serveManifest(manifest);
        UpdateService service;
        QSignalSpy forceChanged(&service, &UpdateService::forceUpdateChanged);

        QCoro::waitFor(service.checkForUpdate());

        QCOMPARE(service.available().has_value(), published);
        if (published) {
            QCOMPARE(service.available()->version, latest);
            QCOMPARE(service.available()->forced, forced);
        }
        QCOMPARE(service.forceUpdate(), forced);
        // The signal marks the change to forced, so it comes once in the forced rows and never in
        // the others.
        QCOMPARE(forceChanged.size(), forced ? 1 : 0);
    }

    // A later check that finds nothing keeps what was published; forced is never taken back.
    void publishedValuesStay()
    {
        // Forced by the minimum although the latest version is the running one.
        serveManifest(QJsonObject{{u"version"_s, u"1.4.0"_s}, {u"minSupported"_s, u"1.4.1"_s}});
        UpdateService service;
        QCoro::waitFor(service.checkForUpdate());
        QVERIFY(service.forceUpdate());
        m_backend.clearRoutes();
        // The second manifest has neither a newer version nor a minimum, so on its own it would
        // publish nothing.
        serveManifest(QJsonObject{{u"version"_s, u"1.4.0"_s}});
        QCoro::waitFor(service.checkForUpdate());
        QVERIFY(service.forceUpdate());
        QCOMPARE(service.available()->version, u"1.4.0"_s);
        QVERIFY(service.available()->forced);
    }

    // Of two overlapping checks the one that finishes last is what stays published.
    void overlappingChecksLastWins()
    {
        serveManifest(QJsonObject{{u"version"_s, u"1.6.0"_s}});
        // The hold must be in place before the check starts, or the reply could arrive before the
        // second check exists.
        const int hold = m_backend.holdBack(u"GET"_s, u"/solmek/latest.json"_s);
        UpdateService service;
        auto first = service.checkForUpdate();
        QVERIFY(m_backend.waitForHeld(1));
        // The first reply is let go before the routes change, and the second check starts before
        // the first is awaited, so the two overlap with different manifests.
        m_backend.release(hold);
        m_backend.clearRoutes();
        const int hold2 = m_backend.holdBack(u"GET"_s, u"/solmek/latest.json"_s);
        serveManifest(QJsonObject{{u"version"_s, u"1.5.0"_s}});
        auto second = service.checkForUpdate();
        QVERIFY(m_backend.waitForHeld(1));
        // Finishing in turn, the checks publish 1.6.0 and then 1.5.0. The later result replaces
        // the earlier one although its version is lower, since each is compared with the running
        // 1.4.0 and not with what is already published.
        QCoro::waitFor(std::move(first));
        QCOMPARE(service.available()->version, u"1.6.0"_s);
        m_backend.release(hold2);
        QCoro::waitFor(std::move(second));
        QCOMPARE(service.available()->version, u"1.5.0"_s);
    }

    // Only https leaves a production build; the local build also reads http on a loopback
    // address, and a redirect is held to the same rule.
    void addresses_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QString>("redirect"); // empty: no redirect
        // Counts requests that asked for the manifest itself; a request answered by a redirect is
        // not among them.
        QTest::addColumn<int>("manifestReads");
        QTest::addColumn<bool>("published");

        // Refused before anything is sent: the server sees no request at all.
        QTest::newRow("production refuses http") << Environment::production << QString() << 0 << false;
        QTest::newRow("development refuses http") << Environment::development << QString() << 0 << false;
        QTest::newRow("local reads loopback http") << Environment::local << QString() << 1 << true;
        QTest::newRow("local follows a loopback redirect")
            << Environment::local << u"/mirror/latest.json"_s << 1 << true;
        // The first address is asked and answers 302, but the target is plain http on another
        // host, so the check fails there.
        QTest::newRow("local refuses a redirect elsewhere")
            << Environment::local << u"http://downloads.example.test/latest.json"_s << 0 << false;
    }

    void addresses()
    {
        QFETCH(Environment, environment);
        QFETCH(QString, redirect);
        QFETCH(int, manifestReads);
        QFETCH(bool, published);
        // Overrides the local environment from init() for this row.
        EnvConfig::setEnvironmentForTesting(environment);
        const FakeResponse manifest = FakeResponse::json(QJsonObject{{u"version"_s, u"1.5.0"_s}});
        if (redirect.isEmpty()) {
            m_backend.on(u"GET"_s, u"/solmek/latest.json"_s, manifest);
        } else {
            m_backend.on(u"GET"_s, u"/solmek/latest.json"_s,
                         FakeResponse::empty(302).withHeader("Location", redirect.toUtf8()));
            m_backend.on(u"GET"_s, u"/mirror/latest.json"_s, manifest);
        }
        UpdateService service;
        DebugLines lines(u"[UpdateService]"_s);

        QCoro::waitFor(service.checkForUpdate());

        // The redirect answer is taken off. Following to the mirror gives 1 + 1 - 1 = 1 read;
        // refusing the target gives 1 + 0 - 1 = 0.
        const int reads = int(m_backend.requestsTo(u"GET"_s, u"/solmek/latest.json"_s).size() +
                              m_backend.requestsTo(u"GET"_s, u"/mirror/latest.json"_s).size()) -
                          (redirect.isEmpty() ? 0 : 1);
        QCOMPARE(reads, manifestReads);
        QCOMPARE(service.available().has_value(), published);
        QCOMPARE(lines.has(u"[UpdateService] manifest check failed: "_s), !published);
    }

    // Downloaded to a private folder, hashed, renamed once verified; the digest in either case.
    void download_data()
    {
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<bool>("matches");
        QTest::newRow("lower-case digest") << false << true;
        QTest::newRow("upper-case digest") << true << true;
        QTest::newRow("another digest") << false << false;
    }

    void download()
    {
        QFETCH(bool, upperCase);
        QFETCH(bool, matches);
        // The mismatch row uses a valid digest of other bytes, so it fails in the comparison and
        // not because of its form.
        QString digest = matches ? sha256(kInstaller) : sha256("something else");
        if (upperCase)
            digest = digest.toUpper();
        UpdateService service;
        prepareAvailable(service, digest);
        QList<UpdateProgress> published;
        // The value is copied at each signal, which keeps the whole sequence and not just the last
        // state.
        connect(&service, &UpdateService::progressChanged, this, [&] { published.append(service.progress()); });
        DebugLines lines(u"[UpdateService]"_s);
        // Earlier tests have left their folders in the same place, so they are noted first and
        // skipped when looking for leftovers.
        const QStringList before = downloadFolders();

        download(service);

        QVERIFY(published.size() >= 2);
        QCOMPARE(published.first(), UpdateProgress::downloading(0.0));
        // Stops before the last entry, which is the outcome and not a downloading step. The
        // fraction may stand still between two steps but must not go back.
        for (int i = 1; i + 1 < published.size(); ++i) {
            QCOMPARE(published.at(i).phase, UpdatePhase::downloading);
            QVERIFY(*published.at(i).fraction >= *published.at(i - 1).fraction);
        }
        // Full progress is published just before the outcome, for a digest that fails as well: the
        // comparison comes after the last byte.
        QCOMPARE(published.at(published.size() - 2), UpdateProgress::downloading(1.0));
        if (matches) {
            QCOMPARE(service.progress(), UpdateProgress::readyToInstall());
            const QString path = *service.preparedInstallerPath();
            QCOMPARE(QFileInfo(path).fileName(), u"SolmekSetup.exe"_s);
            QVERIFY(QFileInfo(path).absolutePath().startsWith(m_tmp.path() + u"/solmek-update-"_s));
            // The folder must not be readable or writable for group or others, so that other users
            // can't exchange the installer between verification and launch.
            QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() &
                         (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                     QFile::Permissions());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kInstaller);
            // The data is written under the ".part" name and renamed after verification, so a file
            // with the final name has been verified.
            QVERIFY(!QFileInfo::exists(path + u".part"_s));
            QVERIFY(lines.has(u"[UpdateService] Download verified: "_s + path));
        } else {
            QCOMPARE(service.progress(), UpdateProgress::error(u"File verification failed. Please try again."_s));
            QVERIFY(!service.preparedInstallerPath());
            // The log gives the expected digest as the manifest has it.
            QVERIFY(
                lines.has(u"[UpdateService] sha256 mismatch: got "_s + sha256(kInstaller) + u", expected "_s + digest));
            QCOMPARE(leftOver(before), QStringList());
        }
    }

    // A start while downloading is ignored; from readyToInstall a start downloads again; a check
    // meanwhile replaces what is available and leaves the running download alone.
    void phases()
    {
        UpdateService service;
        prepareAvailable(service);
        // Keeps the first download unfinished while the test tries a second start and a new check.
        const int hold = m_backend.holdBack(u"GET"_s, u"/dl/*"_s);
        auto first = service.startDownloadAndPrepare();
        QVERIFY(m_backend.waitForHeld(1));
        QCOMPARE(service.progress().phase, UpdatePhase::downloading);

        // Can be awaited although the server still holds the reply, because an ignored start
        // returns at once. The request count then shows that no second download began.
        QCoro::waitFor(service.startDownloadAndPrepare());
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dl/*"_s).size(), 1);

        m_backend.clearRoutes();
        serveManifest(manifestWithInstaller(installerUrl(u"Other.exe"_s), sha256("other")));
        serveInstaller();
        QCoro::waitFor(service.checkForUpdate());
        // The new record names Other.exe, while the download in progress goes on with the address
        // and digest it started with.
        QCOMPARE(service.available()->descriptor->url, installerUrl(u"Other.exe"_s));
        QCOMPARE(service.progress().phase, UpdatePhase::downloading);

        m_backend.release(hold);
        QCoro::waitFor(std::move(first));
        QCOMPARE(service.progress(), UpdateProgress::readyToInstall());
        QCOMPARE(QFileInfo(*service.preparedInstallerPath()).fileName(), u"SolmekSetup.exe"_s);

        // Again from readyToInstall: the record now names the other installer (whose digest is
        // "other"'s, so it fails verification; the earlier installer stays prepared).
        download(service);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dl/Other.exe"_s).size(), 1);
        QCOMPARE(service.progress().phase, UpdatePhase::error);
        QCOMPARE(QFileInfo(*service.preparedInstallerPath()).fileName(), u"SolmekSetup.exe"_s);
    }

    // Without a descriptor nothing starts and the phase stays; a failing download deletes what
    // it wrote and says so.
    void downloadFailures()
    {
        {
            serveManifest(QJsonObject{{u"version"_s, u"1.5.0"_s}});
            UpdateService service;
            QCoro::waitFor(service.checkForUpdate());
            // Created after the check, so what it holds comes from the download attempt.
            DebugLines lines(u"[UpdateService]"_s);
            download(service);
            // Still idle, not error: a missing descriptor is no failed download, and there is
            // nothing to retry.
            QCOMPARE(service.progress(), UpdateProgress::idle());
            QVERIFY(lines.has(u"[UpdateService] No platform descriptor in manifest — skipping self-download."_s));
        }
        m_backend.clearRoutes();
        serveManifest(manifestWithInstaller(installerUrl(), sha256(kInstaller)));
        // An error status fails the download before any digest counts, hence the download message
        // and not the verification one.
        m_backend.on(u"GET"_s, u"/dl/*"_s, FakeResponse::json(500, QJsonObject{{u"error"_s, u"boom"_s}}));
        UpdateService service;
        QCoro::waitFor(service.checkForUpdate());
        DebugLines lines(u"[UpdateService]"_s);
        download(service);
        QCOMPARE(service.progress(), UpdateProgress::error(u"Download failed. Please try again."_s));
        QVERIFY(lines.has(u"[UpdateService] startDownloadAndPrepare failed: "_s));
        QVERIFY(!service.preparedInstallerPath());
    }

    // The file name is the address's last decoded segment, a plain ".exe" name or nothing.
    void names_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("name"); // empty: refused
        // The address ends in "/dl/", so its last segment is empty.
        QTest::newRow("no name") << u""_s << QString();
        // The escape must be decoded before the name is judged: "..%5Cx.exe" looks harmless until
        // it becomes "..\x.exe", which could lead out of the download folder on Windows.
        QTest::newRow("encoded backslash") << u"..%5Cx.exe"_s << QString();
        QTest::newRow("encoded slash") << u"..%2Fx.exe"_s << QString();
        QTest::newRow("dot dot") << u"%2E%2E"_s << QString();
        QTest::newRow("control character") << u"a%0A.exe"_s << QString();
        QTest::newRow("colon") << u"c:x.exe"_s << QString();
        QTest::newRow("not an exe") << u"setup.msi"_s << QString();
        // The query is no part of the path, so the ".exe" ending is tested on "a.exe".
        QTest::newRow("query dropped") << u"a.exe?x=1"_s << u"a.exe"_s;
        QTest::newRow("decoded space") << u"Solmek%20Setup.exe"_s << u"Solmek Setup.exe"_s;
    }

    void names()
    {
        QFETCH(QString, tail);
        QFETCH(QString, name);
        serveManifest(manifestWithInstaller(installerUrl(tail), sha256(kInstaller)));
        serveInstaller();
        UpdateService service;
        QCoro::waitFor(service.checkForUpdate());
        // The check accepts the address even in the refused rows; the file name is judged when the
        // download starts.
        QVERIFY(service.available()->descriptor);

        download(service);

        if (name.isEmpty()) {
            QCOMPARE(service.progress(), UpdateProgress::error(u"Download failed. Please try again."_s));
            // Refused before the server is asked, so nothing has been fetched or written under
            // such a name.
            QVERIFY(m_backend.requestsTo(u"GET"_s, u"/dl/*"_s).isEmpty());
        } else {
            QCOMPARE(service.progress(), UpdateProgress::readyToInstall());
            QCOMPARE(QFileInfo(*service.preparedInstallerPath()).fileName(), name);
        }
    }

    // The hand-off: the verified file starts with "/S" alone, the log is on disk, the process
    // ends with 0.
    void handOff()
    {
        UpdateService service;
        RecordingLauncher launcher;
        RecordingExiter exiter;
        FakeSignature signature;
        // Set before the download, because the signature is first asked for when the download is
        // verified and not just at launch.
        service.setInstallerHandOff(&launcher, &exiter, &signature);
        prepareAvailable(service);
        download(service);
        QCOMPARE(service.progress(), UpdateProgress::readyToInstall());
        const QString path = *service.preparedInstallerPath();
        // The time makes the text unique, so a line from an earlier run can't satisfy the search
        // at the end.
        const QString marker = u"before the hand-off "_s + QString::number(QDateTime::currentMSecsSinceEpoch());
        // Not awaited on purpose: restartToUpdate() has to get pending log lines to disk before it
        // ends the process, or they would be lost.
        FileLogger::logDetached(marker);

        QCoro::waitFor(service.restartToUpdate());

        QCOMPARE(launcher.calls, (QList<QPair<QString, QStringList>>{{path, {u"/S"_s}}}));
        QCOMPARE(exiter.codes, QList<int>{0});
        QCOMPARE(service.progress(), UpdateProgress::installing());
        // Once when the download was verified and once more right before launch, since the file
        // may have lain on disk for a while in between.
        QCOMPARE(signature.calls, 2);
        QVERIFY(logFileText().contains(marker));
    }

    // Nothing starts unless the file is still the one verified and its signature holds.
    void handOffRefused_data()
    {
        QTest::addColumn<QString>("change");        // "swap", "remove", or empty
        QTest::addColumn<int>("untrustedFromCall"); // 0: always trusted
        QTest::addColumn<bool>("launcherStarts");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("fileKept");

        const QString verification = u"File verification failed. Please try again."_s;
        const QString start = u"Couldn't start the installer. Please try again."_s;
        QTest::newRow("swapped after verification") << u"swap"_s << 0 << true << verification << false;
        QTest::newRow("gone after verification") << u"remove"_s << 0 << true << verification << false;
        // Call 1 belongs to the download and passes; call 2 is the one made before launch.
        QTest::newRow("signature refused before launch") << QString() << 2 << true << verification << false;
        // The file itself is still good here, so it is kept. In the other rows it has failed
        // verification and must be gone.
        QTest::newRow("the launcher fails") << QString() << 0 << false << start << true;
    }

    void handOffRefused()
    {
        QFETCH(QString, change);
        QFETCH(int, untrustedFromCall);
        QFETCH(bool, launcherStarts);
        QFETCH(QString, error);
        QFETCH(bool, fileKept);
        UpdateService service;
        RecordingLauncher launcher;
        launcher.starts = launcherStarts;
        RecordingExiter exiter;
        FakeSignature signature;
        if (untrustedFromCall > 0) {
            signature.verdict = InstallerSignatureVerdict::untrusted;
            signature.fromCall = untrustedFromCall;
        }
        service.setInstallerHandOff(&launcher, &exiter, &signature);
        prepareAvailable(service);
        download(service);
        // All rows reach this point, so what is refused below is refused by the hand-off and not
        // by the download.
        QCOMPARE(service.progress(), UpdateProgress::readyToInstall());
        const QString path = *service.preparedInstallerPath();
        if (change == u"swap"_s) {
            // The block closes the file at its end, which writes the new bytes out before the
            // service hashes it again.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("MZ something else");
        } else if (change == u"remove"_s) {
            QVERIFY(QFile::remove(path));
        }
        DebugLines lines(u"[UpdateService]"_s);

        QCoro::waitFor(service.restartToUpdate());

        QCOMPARE(service.progress(), UpdateProgress::error(error));
        QVERIFY(exiter.codes.isEmpty());
        // When the launcher is the part that fails, it must have been reached once; in all other
        // rows the service stops before it.
        QCOMPARE(launcher.calls.size(), launcherStarts ? 0 : 1);
        QCOMPARE(QFileInfo::exists(path), fileKept);
        if (!launcherStarts)
            QVERIFY(lines.has(u"[UpdateService] _applyWindows: Process.start failed: No such file"_s));
    }

    // A signature refused as the download is verified: the file goes, nothing is prepared; a
    // platform without the check stops before launch.
    void signatureGates()
    {
        {
            UpdateService service;
            RecordingLauncher launcher;
            RecordingExiter exiter;
            FakeSignature signature;
            // fromCall stays at 1, so the refusal already comes while the download is verified,
            // although the digest matches.
            signature.verdict = InstallerSignatureVerdict::untrusted;
            service.setInstallerHandOff(&launcher, &exiter, &signature);
            prepareAvailable(service);
            const QStringList before = downloadFolders();
            download(service);
            QCOMPARE(service.progress(), UpdateProgress::error(u"File verification failed. Please try again."_s));
            QVERIFY(!service.preparedInstallerPath());
            QCOMPARE(leftOver(before), QStringList());
            // With no installer prepared and the phase at error, a restart must not reach the
            // launcher.
            QCoro::waitFor(service.restartToUpdate());
            QVERIFY(launcher.calls.isEmpty());
        }
        m_backend.clearRoutes();
        UpdateService service;
        RecordingLauncher launcher;
        RecordingExiter exiter;
        FakeSignature signature;
        // Treated differently at the two points: an unavailable check lets the download become
        // ready but stops the launch. The message is then that the installer couldn't be started,
        // not that the file failed verification.
        signature.verdict = InstallerSignatureVerdict::unavailable;
        service.setInstallerHandOff(&launcher, &exiter, &signature);
        prepareAvailable(service);
        download(service);
        QCOMPARE(service.progress(), UpdateProgress::readyToInstall());
        DebugLines lines(u"[UpdateService]"_s);
        QCoro::waitFor(service.restartToUpdate());
        QVERIFY(launcher.calls.isEmpty());
        QVERIFY(exiter.codes.isEmpty());
        QCOMPARE(service.progress(), UpdateProgress::error(u"Couldn't start the installer. Please try again."_s));
        QVERIFY(lines.has(u"[UpdateService] _applyWindows: installer signature unavailable"_s));
    }

    // restartToUpdate does nothing before a verified download or outside readyToInstall.
    void restartNoOps()
    {
        UpdateService service;
        RecordingLauncher launcher;
        RecordingExiter exiter;
        FakeSignature signature;
        service.setInstallerHandOff(&launcher, &exiter, &signature);
        DebugLines lines(u"[UpdateService]"_s);
        QCoro::waitFor(service.restartToUpdate());
        QVERIFY(lines.has(u"[UpdateService] restartToUpdate: no prepared installer — no-op."_s));

        prepareAvailable(service);
        download(service);
        // Puts the phase back to idle after a verified download, so the restart below is turned
        // away by the phase and not for lack of an installer.
        service.dismissProgress();
        QCOMPARE(service.progress(), UpdateProgress::idle());
        QCoro::waitFor(service.restartToUpdate());
        QVERIFY(lines.has(u"[UpdateService] restartToUpdate: phase is idle, expected readyToInstall — no-op."_s));
        QVERIFY(launcher.calls.isEmpty());
        // The one call comes from the download. The restart gave up on the phase before it asked
        // for the signature again.
        QCOMPARE(signature.calls, 1);
    }

    // Linux smoke test: the real launcher starts a script "installer", which writes a marker.
    // (Authenticode is a Windows release-checklist item; here a passing fake stands in.)
    void smokeStartsInstaller()
    {
        // $0 is the script's own path, so the marker lands beside it as "setup.exe.marker". printf
        // adds no line break, so the content is exactly the first argument.
        const QByteArray script = "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.marker\"\n";
        // prepareAvailable() would serve kInstaller, so the steps are written out here with the
        // script's bytes and digest.
        serveManifest(manifestWithInstaller(installerUrl(u"setup.exe"_s), sha256(script)));
        serveInstaller(script);
        UpdateService service;
        QtInstallerLauncher launcher;
        RecordingExiter exiter;
        FakeSignature signature;
        service.setInstallerHandOff(&launcher, &exiter, &signature);
        QCoro::waitFor(service.checkForUpdate());
        download(service);
        QCOMPARE(service.progress(), UpdateProgress::readyToInstall());
        const QString path = *service.preparedInstallerPath();
        // A download carries no execute bit; Windows needs none.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);

        QCoro::waitFor(service.restartToUpdate());

        QCOMPARE(exiter.codes, QList<int>{0});
        QFile marker(path + u".marker"_s);
        // The installer runs detached and the service doesn't wait for it, so the marker has to be
        // polled for.
        QTRY_VERIFY(marker.exists());
        // The shell creates the file for the redirection before printf writes to it, so an
        // existing marker may still be empty.
        QTRY_VERIFY(marker.size() > 0);
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QCOMPARE(marker.readAll(), QByteArray("/S"));
    }

    // The devbackend's manifest switches, read by the service.
    void devbackendManifests_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("withDescriptor");
        QTest::addColumn<UpdatePhase>("afterDownload");

        // The last column is the phase after a download was tried, and idle means that none began.
        // The http and no-platform rows publish a version without a descriptor; bad-digest does
        // start, and ends in error.
        QTest::newRow("current") << u"current"_s << false << false << false << UpdatePhase::idle;
        QTest::newRow("newer") << u"newer"_s << true << false << true << UpdatePhase::readyToInstall;
        QTest::newRow("forced") << u"forced"_s << true << true << true << UpdatePhase::readyToInstall;
        QTest::newRow("http") << u"http"_s << true << false << false << UpdatePhase::idle;
        QTest::newRow("bad-digest") << u"bad-digest"_s << true << false << true << UpdatePhase::error;
        QTest::newRow("wrong-type") << u"wrong-type"_s << false << false << false << UpdatePhase::idle;
        QTest::newRow("no-platform") << u"no-platform"_s << true << false << false << UpdatePhase::idle;
    }

    void devbackendManifests()
    {
        QFETCH(QString, kind);
        QFETCH(bool, published);
        QFETCH(bool, forced);
        QFETCH(bool, withDescriptor);
        QFETCH(UpdatePhase, afterDownload);
        // The same version goes to the service and to the routes, so "newer" is relative to it:
        // 2.3.5 in the published rows.
        setRunning(u"2.3.4"_s);
        // The name must be one that updateManifestKindFromName() knows, as its result is used
        // without a test.
        installUpdateRoutes(m_backend, *updateManifestKindFromName(kind), u"2.3.4"_s);
        UpdateService service;
        DebugLines lines(u"[UpdateService]"_s);

        QCoro::waitFor(service.checkForUpdate());
        // Called in every row, also when nothing was published; the phase must then remain idle.
        download(service);

        QCOMPARE(service.available().has_value(), published);
        QCOMPARE(service.forceUpdate(), forced);
        if (published) {
            QCOMPARE(service.available()->version, u"2.3.5"_s);
            QCOMPARE(service.available()->descriptor.has_value(), withDescriptor);
        }
        QCOMPARE(service.progress().phase, afterDownload);
        // The wrong type is the one kind that fails the check. The http kind loses its descriptor,
        // but the check as such succeeds.
        QCOMPARE(lines.has(u"[UpdateService] manifest check failed: "_s), kind == u"wrong-type"_s);
    }
};

// Creates a core application without a GUI, enough for the event loop that the awaited tasks and
// the local server need. The moc file is included below because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(UpdateServiceTest)
#include "tst_update_service.moc"
