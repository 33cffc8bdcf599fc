/*
 * Drives ArtifactIO over HTTP against a fake backend owned by the test object, checking the
 * returned value or thrown error as well as the request that arrived. A test registers its routes,
 * awaits the coroutine with QCoro::waitFor or turns its failure into text with failureText, then
 * looks at the recorded requests. The backend, the recording UI host and the recording save dialog
 * are shared by the tests, so init() wipes them before each test function and each data row. Base
 * URLs are global state too: init() points them at the backend, and a test that needs other hosts
 * sets them itself afterwards.
 */
#include "artifact_test_doubles.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "models/state_error.h"
#include "platform/save_dialog.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/pdf_artifact.h"
#include "services/artifact_panel/stale_document_exception.h"
#include "services/http/dio_exception.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

// Data tables below carry whole answers as a column, and QTest moves column values around as
// metatypes. The macro has to stand at global scope, before the first addColumn or QFETCH that
// names the type.
Q_DECLARE_METATYPE(solmek::test::FakeResponse)

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::failsWith;
using solmek::test::failureText;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// Without a saveUrl the artifact still has an address it came from but none to save to, which is
// the case that saveToSource has to refuse.
OpenArtifact markdownAt(const std::optional<QString> &saveUrl, const QByteArray &text = "# Plan\n"_ba)
{
    return OpenArtifact(std::shared_ptr<Artifact>(MarkdownBuffer::fromBytes(text)), DocumentFormat::markdown,
                        OpenArtifact::newId(), UrlSource{u"https://files/plan.md"_s, saveUrl}, u"plan.md"_s);
}

// The body is taken as raw bytes rather than a JSON object, so a row can spell out the exact
// answer, including odd ones such as a number where a message text is expected.
FakeResponse jsonAnswer(int status, const QByteArray &body)
{
    return FakeResponse::text(status, body, "application/json");
}

} // namespace

// ArtifactIO through the real client to the fake backend.
class ArtifactIoTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records toasts, which lets tests prove that a quiet call showed nothing.
    test::RecordingUiHost m_ui;
    // While answer is unset the dialog counts as cancelled; asks keeps what each call proposed to
    // the user.
    test::RecordingSaveDialog m_dialog;
    QTemporaryDir m_dir;

    QString localhostOrigin() const { return u"http://localhost:"_s + QString::number(m_backend.port()); }

private Q_SLOTS:
    void initTestCase()
    {
        // Signing in comes first because later tests expect the token from this session, sent as
        // "Bearer access".
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        SaveDialog::setInstance(&m_dialog);
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase()
    {
        // The doubles are members of this object and die with it, while another test class still
        // runs in the same process, so the global pointers must be dropped here.
        UiHost::setInstance(nullptr);
        SaveDialog::setInstance(nullptr);
    }
    void init()
    {
        // Repeated for each test because some of them move the base URLs to localhost or to the
        // local environment's addresses.
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_dialog.asks.clear();
        // Cancelling is the default; a test that wants a file written has to set a path.
        m_dialog.answer.reset();
    }

    // ---- whose addresses get the bearer token ----

    void ownUrlsAreSchemeHostAndPortOfABaseUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("own");
        // A relative address names no host and therefore counts as our own.
        QTest::newRow("relative") << u"/documents/1/content"_s << true;
        QTest::newRow("api host") << u"http://localhost:9999/files/a"_s << true;
        QTest::newRow("auth host") << u"http://localhost:9998/x"_s << true;
        QTest::newRow("loopback address") << u"http://127.0.0.1:9999/files/a"_s << false;
        QTest::newRow("other port") << u"http://localhost:9995/files/a"_s << false;
        QTest::newRow("other scheme") << u"https://localhost:9999/files/a"_s << false;
        QTest::newRow("storage host") << u"https://storage.example.net/b/a.csv"_s << false;
    }
    void ownUrlsAreSchemeHostAndPortOfABaseUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, own);
        // The rows are judged against the local environment's addresses, not against the backend
        // origin that init() has set.
        EnvConfig::setAllBaseUrlsForTesting(QString());
        EnvConfig::setEnvironmentForTesting(Environment::local);
        QCOMPARE(ArtifactIO::isOwnUrl(QUrl(url)), own);
        EnvConfig::resetForTesting();
    }

    // Fetches one route by relative address, by own host name and by foreign host name. All three
    // must deliver the bytes, so the only difference left to see is the Authorization header.
    void fetchSendsTheTokenOnlyToOwnHosts()
    {
        // The same server under two names: "localhost" is ours, 127.0.0.1 is not.
        EnvConfig::setAllBaseUrlsForTesting(localhostOrigin());
        m_backend.on(u"GET"_s, u"/files/:id"_s, FakeResponse::text(200, "a,b\r\n1,2", "text/csv"));
        const QString loopback = u"http://127.0.0.1:"_s + QString::number(m_backend.port());
        const QList<QPair<QString, bool>> cases = {
            {u"/files/relative"_s, true},
            {localhostOrigin() + u"/files/named"_s, true},
            {loopback + u"/files/signed?signature=abc"_s, false},
        };
        for (const auto &[url, withToken] : cases) {
            // Without this, lastRequest() could return the request of the previous turn and hide a
            // fetch that never arrived.
            m_backend.clearRequests();
            const QByteArray bytes = QCoro::waitFor(ArtifactIO::fetchUrl(url));
            QCOMPARE(bytes, "a,b\r\n1,2"_ba);
            const auto sent = m_backend.lastRequest();
            QVERIFY(sent);
            // A header that was not sent reads as an empty string, which is what the foreign
            // address must show.
            QCOMPARE(sent->header(u"Authorization"_s), withToken ? u"Bearer access"_s : QString());
        }
        // skipAuth wins on our own host too.
        m_backend.clearRequests();
        QCoro::waitFor(ArtifactIO::fetchUrl(u"/files/skip"_s, true));
        QCOMPARE(m_backend.lastRequest()->header(u"Authorization"_s), QString());
    }

    // The redirect target is the same server under its foreign name, so a client that followed the
    // redirect would leave a recorded request behind. The fetch has to fail instead, and the
    // target must stay unvisited.
    void tokenNeverFollowsARedirectToAnotherOrigin()
    {
        EnvConfig::setAllBaseUrlsForTesting(localhostOrigin());
        const QString loopback = u"http://127.0.0.1:"_s + QString::number(m_backend.port());
        m_backend.on(u"GET"_s, u"/files/moved"_s,
                     FakeResponse::empty(302).withHeader("Location", (loopback + u"/files/there"_s).toUtf8()));
        m_backend.on(u"GET"_s, u"/files/there"_s, FakeResponse::text(200, "x"));
        const std::optional<QString> failure = failureText(ArtifactIO::fetchUrl(u"/files/moved"_s));
        QVERIFY(failure);
        // A count of zero proves something only once late traffic has had its chance to arrive.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/files/there"_s).size(), 0);
    }

    void fetchFailureTexts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        const QString host = u"127.0.0.1"_s;
        // The three bytes are not text, so the message stops after the host instead of quoting
        // them.
        QTest::newRow("403 binary body") << u"/files/a"_s
                                         << FakeResponse::text(403, QByteArray("\x00\x01\x02", 3),
                                                               "application/octet-stream")
                                         << u"Fetch failed (HTTP 403) for "_s + host;
        // A text body is quoted but cut: of the 1000 characters sent, 200 appear in the message.
        QTest::newRow("long text body") << u"/files/a"_s << FakeResponse::text(410, QByteArray(1000, 'e'))
                                        << u"Fetch failed (HTTP 410) for "_s + host + u": "_s + QString(200, u'e');
        // A 200 with no bytes is a failure as well. The expected text ends at /files/a, so the
        // query with its signature must not show up in the message.
        QTest::newRow("empty body") << u"/files/a?signature=secret"_s << FakeResponse::text(200, QByteArray())
                                    << u"Empty response body for "_s + m_backend.origin() + u"/files/a"_s;
        // The transport's own wording follows the colon and is not fixed here, so this row gives
        // only the start of the message.
        QTest::newRow("dropped") << u"/files/a"_s << FakeResponse::dropped()
                                 << u"Fetch failed (connectionError) for "_s + host + u": "_s;
    }
    void fetchFailureTexts()
    {
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        // The route names the path alone; the row whose address has a query is answered by it too.
        m_backend.on(u"GET"_s, u"/files/a"_s, answer);
        // The second argument is skipAuth, the third asks for no toasts. Naming StateError makes
        // the test check the error type along with the text.
        const std::optional<QString> failure =
            failureText<StateError>(ArtifactIO::fetchUrl(m_backend.origin() + path, false, true));
        QVERIFY(failure);
        QVERIFY2(failure->startsWith(text), qPrintable(*failure));
        // Expected texts ending in ": " are prefixes; the others must match to the last character,
        // which also shows that nothing was appended to them.
        if (!text.endsWith(u": "_s))
            QCOMPARE(*failure, text);
        // Asked to stay quiet (a dropped connection has its own reconnect notice).
        if (QByteArrayView(QTest::currentDataTag()) != "dropped")
            QCOMPARE(m_ui.toasts.size(), 0);
    }

    // ---- the write lease ----

    void leaseAnswers_data()
    {
        // An empty failure marks a row that must succeed. In the other rows token and hasExpiry
        // are not looked at.
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("hasExpiry");
        QTest::addColumn<QString>("failure");
        QTest::newRow("token and expiry")
            << jsonAnswer(200, R"({"data":{"leaseToken":"L1","expiresAt":"2026-03-01T11:00:00Z"}})") << u"L1"_s << true
            << QString();
        QTest::newRow("no expiry") << jsonAnswer(200, R"({"data":{"leaseToken":"L2"}})") << u"L2"_s << false
                                   << QString();
        // Success by status is not enough: a lease without a token could not be sent along with a
        // later save, so it is reported as an error.
        QTest::newRow("no token") << jsonAnswer(200, R"({"data":{}})") << QString() << false
                                  << u"Write-lease response missing leaseToken."_s;
        QTest::newRow("409 with message") << jsonAnswer(409, R"({"message":"Asha is editing this file."})") << QString()
                                          << false << u"Asha is editing this file."_s;
        QTest::newRow("409 without body")
            << FakeResponse::empty(409) << QString() << false << u"This document is being edited by someone else."_s;
        // A message that is not a string is ignored and the fixed text is used, just as with no
        // body at all.
        QTest::newRow("409 message not text") << jsonAnswer(409, R"({"message":7})") << QString() << false
                                              << u"This document is being edited by someone else."_s;
    }
    void leaseAnswers()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, token);
        QFETCH(bool, hasExpiry);
        QFETCH(QString, failure);
        m_backend.on(u"POST"_s, u"/documents/:id/write-lease"_s, answer);
        if (failure.isEmpty()) {
            const WriteLease lease = QCoro::waitFor(ArtifactIO::acquireWriteLease(u"d1"_s));
            QCOMPARE(lease.leaseToken, token);
            QCOMPARE(lease.expiresAt.has_value(), hasExpiry);
        } else {
            QCOMPARE(failureText(ArtifactIO::acquireWriteLease(u"d1"_s)), std::optional<QString>(failure));
        }
        // Checked after both branches, since the request must look the same whether the lease was
        // granted or refused: the id in the path and no body.
        const auto sent = m_backend.lastRequest();
        QCOMPARE(sent->path, u"/documents/d1/write-lease"_s);
        QVERIFY(sent->body.isEmpty());
    }

    // Only a 409 is turned into a text for the user; a 500 on acquiring reaches the caller as the
    // client's own DioException. Releasing behaves the other way round and swallows the 500, so
    // the caller needs no error handling there.
    void leaseOtherFailuresPassOnAndReleaseNeverFails()
    {
        m_backend.on(u"POST"_s, u"/documents/:id/write-lease"_s, jsonAnswer(500, R"({"message":"down"})"));
        QVERIFY(failsWith<DioException>(ArtifactIO::acquireWriteLease(u"d1"_s)));

        m_backend.on(u"DELETE"_s, u"/documents/:id/write-lease"_s, FakeResponse::empty(500));
        QVERIFY(!failureText(ArtifactIO::releaseWriteLease(u"d1"_s, u"lease-secret-1"_s)));
        const auto sent = m_backend.requestsTo(u"DELETE"_s, u"/documents/:id/write-lease"_s);
        QCOMPARE(sent.size(), 1);
        // The token travels in a header, not in the path or query.
        QCOMPARE(sent[0].header(u"X-Lease-Token"_s), u"lease-secret-1"_s);
    }

    void idsGoIntoOneEncodedSegment()
    {
        // Slashes become %2F, the space %20 and the question mark %3F, while dots stay. The id
        // "a/../b c?x" thus remains one segment and can neither climb the path nor start a query.
        QCOMPARE(ArtifactIO::documentPath(u"a/../b c?x"_s, u"content"_s), u"/documents/a%2F..%2Fb%20c%3Fx/content"_s);
        m_backend.on(u"POST"_s, u"/documents/*"_s, jsonAnswer(200, R"({"data":{"leaseToken":"L"}})"));
        QCoro::waitFor(ArtifactIO::acquireWriteLease(u"x/y"_s));
        // Compares the request target in its encoded form, where x%2Fy can be told from two
        // segments x and y.
        QCOMPARE(m_backend.lastRequest()->target, "/documents/x%2Fy/write-lease"_ba);
    }

    // ---- save in place ----

    void saveSendsHeadersAsKnown_data()
    {
        // An invalid QVariant stands for a value the caller does not have; opt below turns it into
        // nullopt.
        QTest::addColumn<QVariant>("hash");
        QTest::addColumn<QVariant>("lease");
        QTest::newRow("both") << QVariant(u"h0"_s) << QVariant(u"L1"_s);
        QTest::newRow("neither") << QVariant() << QVariant();
        QTest::newRow("lease only") << QVariant() << QVariant(u"L1"_s);
    }
    void saveSendsHeadersAsKnown()
    {
        QFETCH(QVariant, hash);
        QFETCH(QVariant, lease);
        m_backend.on(u"PUT"_s, u"/documents/:id/content"_s, jsonAnswer(200, R"({"data":{"contentHash":"h1"}})"));
        const auto opt = [](const QVariant &v) {
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        // The result is contentHash from the answer's data object, here h1, not the h0 that was
        // passed in.
        const std::optional<QString> next =
            QCoro::waitFor(ArtifactIO::saveToSource(markdownAt(u"/documents/d1/content"_s), opt(hash), opt(lease)));
        QCOMPARE(next, std::optional<QString>(u"h1"_s));
        const auto sent = m_backend.lastRequest();
        QCOMPARE(sent->method, u"PUT"_s);
        QCOMPARE(sent->body, "# Plan\n"_ba);
        QCOMPARE(sent->header(u"Content-Type"_s), u"text/markdown"_s);
        // hasHeader is needed next to the value check: header() gives an empty string for a
        // missing header, so the value alone could not tell "not sent" from "sent empty".
        QCOMPARE(sent->hasHeader(u"X-Expected-Hash"_s), hash.isValid());
        QCOMPARE(sent->header(u"X-Expected-Hash"_s), hash.toString());
        QCOMPARE(sent->hasHeader(u"X-Lease-Token"_s), lease.isValid());
        QCOMPARE(sent->header(u"X-Lease-Token"_s), lease.toString());
    }

    void saveConflictsAndFailures_data()
    {
        // stale picks the expected error type, and an empty text marks the one row that succeeds.
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<QString>("text");
        QTest::newRow("409 server message") << jsonAnswer(409, R"({"message":"Ravi saved a newer version."})") << true
                                            << u"Ravi saved a newer version."_s;
        QTest::newRow("409 empty body") << FakeResponse::empty(409) << true
                                        << u"This document changed elsewhere. Refresh to see the latest."_s;
        QTest::newRow("500 with message") << jsonAnswer(500, R"({"message":"Disk full"})") << false << u"Disk full"_s;
        QTest::newRow("500 without") << FakeResponse::empty(500) << false << u"Could not save the document."_s;
        // A save that succeeds without reporting a hash is still a success; the caller gets
        // nullopt and has no new hash to expect.
        QTest::newRow("no hash in answer") << jsonAnswer(200, R"({"data":{}})") << false << QString();
    }
    void saveConflictsAndFailures()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, stale);
        QFETCH(QString, text);
        m_backend.on(u"PUT"_s, u"/documents/:id/content"_s, answer);
        // A QCoro task can be moved but not copied, so each path below hands it on exactly once.
        auto save = ArtifactIO::saveToSource(markdownAt(u"/documents/d1/content"_s), u"h0"_s, u"L1"_s);
        if (text.isEmpty()) {
            QCOMPARE(QCoro::waitFor(std::move(save)), std::nullopt);
            return;
        }
        // A conflict has a type of its own, so callers can tell "changed elsewhere" from an
        // ordinary failure without reading the text.
        if (stale)
            QCOMPARE(failureText<StaleDocumentException>(std::move(save)), std::optional<QString>(text));
        else
            QCOMPARE(failureText<StateError>(std::move(save)), std::optional<QString>(text));
    }

    // Covers an inline source, a missing save URL, an artifact without bytes and a foreign save
    // address. Each must fail locally, so no route is registered.
    void saveRefusesWhatCannotBeSavedBeforeAnyRequest()
    {
        const OpenArtifact inline_(std::shared_ptr<Artifact>(CsvBuffer::fromBytes("a\r\n1"_ba)), DocumentFormat::csv,
                                   OpenArtifact::newId(), InlineSource{}, u"sheet.csv"_s);
        QCOMPARE(failureText(ArtifactIO::saveToSource(inline_, std::nullopt, std::nullopt)),
                 std::optional<QString>(u"Source InlineSource is not saveable in place."_s));
        QCOMPARE(failureText(ArtifactIO::saveToSource(markdownAt(std::nullopt), std::nullopt, std::nullopt)),
                 std::optional<QString>(u"Document has no save URL. Use Save as… instead."_s));
        // This one does have a save URL, which shows that the refusal comes from the artifact
        // having no bytes to give.
        const OpenArtifact pdf(std::make_shared<PdfArtifact>(u"https://f/a.pdf"_s), DocumentFormat::pdf,
                               OpenArtifact::newId(), UrlSource{u"https://f/a.pdf"_s, u"/documents/a/content"_s},
                               u"a.pdf"_s);
        QCOMPARE(failureText(ArtifactIO::saveToSource(pdf, std::nullopt, std::nullopt)),
                 std::optional<QString>(u"Read-only artifact has no bytes to save."_s));
        // Our tokens go to no other host, even when a caller gives such a save address.
        QVERIFY(failureText(ArtifactIO::saveToSource(markdownAt(u"https://elsewhere.example/put"_s), u"h"_s, u"L"_s)));
        // init() emptied the request list, so the zero covers every attempt in this test.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 0);
    }

    void documentBytesAndLeaseTokensStayOutOfTheLog()
    {
        m_backend.on(u"PUT"_s, u"/documents/:id/content"_s, jsonAnswer(200, R"({"data":{"contentHash":"h1"}})"));
        m_backend.on(u"POST"_s, u"/documents/convert"_s, FakeResponse::text(200, "%PDF-1.4 x", "application/pdf"));
        m_backend.on(u"DELETE"_s, u"/documents/:id/write-lease"_s, FakeResponse::empty(204));
        // The marker looked for later has no quotes or line breaks, so it would read the same in a
        // raw PUT body and inside the JSON of the conversion request.
        const QByteArray secret = "Salary of Asha: 91,000 private-words-77\n"_ba;
        QCoro::waitFor(
            ArtifactIO::saveToSource(markdownAt(u"/documents/d1/content"_s, secret), u"h0"_s, u"lease-secret-77"_s));
        QCoro::waitFor(ArtifactIO::convertMarkdown(u"plan.md"_s, QString::fromUtf8(secret), u"pdf"_s));
        QCoro::waitFor(ArtifactIO::releaseWriteLease(u"d1"_s, u"lease-secret-77"_s));
        const QString log = test::logFileText();
        // These two checks show that the requests were logged at all; otherwise the missing
        // secrets would prove nothing. The body appears only as its size, here <40 bytes>.
        QVERIFY(log.contains(u"[REQUEST] PUT"_s));
        QVERIFY(log.contains(u"<"_s + QString::number(secret.size()) + u" bytes>"_s));
        QVERIFY(!log.contains(u"private-words-77"_s));
        QVERIFY(!log.contains(u"lease-secret-77"_s));
    }

    // ---- conversion and the save dialog ----

    void convertSendsOrderedBodyQuietly()
    {
        // The route id is kept so that each answer can be removed before the next one is
        // registered for the same path.
        int route = m_backend.on(u"POST"_s, u"/documents/convert"_s,
                                 FakeResponse::text(200, "%PDF-1.4 bytes", "application/pdf"));
        const QByteArray bytes = QCoro::waitFor(ArtifactIO::convertMarkdown(u"Plan.md"_s, u"# Plan"_s, u"pdf"_s));
        QCOMPARE(bytes, "%PDF-1.4 bytes"_ba);
        // Compared byte for byte, so key order counts. QJsonObject sorts its keys and would put
        // fileName first.
        QCOMPARE(m_backend.lastRequest()->body, R"({"markdown":"# Plan","target":"pdf","fileName":"Plan.md"})"_ba);

        m_backend.removeRoute(route);
        route =
            m_backend.on(u"POST"_s, u"/documents/convert"_s, FakeResponse::text(200, QByteArray(), "application/pdf"));
        // An empty 200 would otherwise leave the user with an export of zero bytes.
        QCOMPARE(failureText(ArtifactIO::convertMarkdown(u"a"_s, u"b"_s, u"docx"_s)),
                 std::optional<QString>(u"Conversion returned an empty file."_s));
        m_backend.removeRoute(route);
        route = m_backend.on(u"POST"_s, u"/documents/convert"_s, jsonAnswer(502, R"({"message":"Converter is busy"})"));
        QCOMPARE(failureText(ArtifactIO::convertMarkdown(u"a"_s, u"b"_s, u"docx"_s)),
                 std::optional<QString>(u"Converter is busy"_s));
        m_backend.removeRoute(route);
        route = m_backend.on(u"POST"_s, u"/documents/convert"_s, FakeResponse::empty(500));
        QCOMPARE(failureText(ArtifactIO::convertMarkdown(u"a"_s, u"b"_s, u"docx"_s)),
                 std::optional<QString>(u"Conversion failed."_s));
        // Covers all the calls above, failed ones included: the errors go to the caller and no
        // toast is shown.
        QCOMPARE(m_ui.toasts.size(), 0);
    }

    void saveDialogWritesOrCancels()
    {
        const QString path = m_dir.filePath(u"out.md"_s);
        // init() left the dialog without an answer, so this is a cancel: no path comes back and no
        // file is made, but the dialog was asked once with the right proposal.
        QCOMPARE(QCoro::waitFor(ArtifactIO::saveRawBytesAs("nothing"_ba, u"md"_s, u"plan.md"_s)), std::nullopt);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(m_dialog.asks.size(), 1);
        QCOMPARE(m_dialog.asks[0].title, u"Save document"_s);
        QCOMPARE(m_dialog.asks[0].suggestedName, u"plan.md"_s);
        QCOMPARE(m_dialog.asks[0].extension, u"md"_s);

        m_dialog.answer = path;
        QCOMPARE(QCoro::waitFor(ArtifactIO::saveRawBytesAs("first"_ba, u"md"_s, u"plan.md"_s)),
                 std::optional<QString>(path));
        // Saves to the same path again, which must replace the content even though the file
        // exists.
        QCOMPARE(QCoro::waitFor(ArtifactIO::saveRawBytesAs("second"_ba, u"md"_s, u"plan.md"_s)),
                 std::optional<QString>(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "second"_ba); // replaced, not appended

        // The artifact's title is plan.md, but the export is a PDF, so the proposed name swaps the
        // extension. The dialog still answers with the earlier path.
        QCoro::waitFor(ArtifactIO::exportLocal("x"_ba, markdownAt(std::nullopt), DocumentFormat::pdf));
        QCOMPARE(m_dialog.asks.last().suggestedName, u"plan.pdf"_s);
        QCOMPARE(m_dialog.asks.last().extension, u"pdf"_s);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        // The last extension is dropped, then slash and colon each become an underscore: "Q1/Q2:
        // plan.md" gives "Q1_Q2_ plan", and .pdf is added. The space stays.
        QTest::newRow("slash and colon") << u"Q1/Q2: plan.md"_s << QString() << u"Q1_Q2_ plan.pdf"_s;
        QTest::newRow("no dot") << u"Weekly report"_s << QString() << u"Weekly report.pdf"_s;
        // A dot at the very start does not begin an extension; dropping it would leave no name.
        QTest::newRow("leading dot only") << u".env"_s << QString() << u".env.pdf"_s;
        QTest::newRow("all reserved") << u"a\\b*c?d\"e<f>g|h"_s << QString() << u"a_b_c_d_e_f_g_h.pdf"_s;
        // The suffix goes between the stem and the new extension, not after the old one.
        QTest::newRow("suffix") << u"report.csv"_s << u" (copy)"_s << u"report (copy).pdf"_s;
    }
    void fileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        QCOMPARE(ArtifactIO::documentFilename(title, DocumentFormat::pdf, suffix), name);
    }
};

// Lets one main() run several test classes. The result is that of qExec, zero when everything
// passed.
int runArtifactIoTest(int argc, char *argv[])
{
    ArtifactIoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_artifact_io.moc"
