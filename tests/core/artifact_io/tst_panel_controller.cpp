/*
 * Checks how the artifact panel opens, leases, edits, saves, exports and closes documents by
 * comparing the controller's state with the requests a fake backend recorded. One backend, UI
 * host, save dialog and temporary directory serve the whole run; init() puts routes, records and
 * scripted answers back before each test, so a test sets up just what differs for it. A typical
 * test opens a document, makes an edit, starts or awaits a controller call, then looks at the edit
 * session, the request log or the recorded dialogs. Lease answers arrive after the opening has
 * finished, so tests that depend on one poll for it before they act.
 */
#include "artifact_test_doubles.h"
#include "config/env_config.h"
#include "document_routes.h"
#include "fake_backend.h"
#include "models/document.h"
#include "platform/preferences.h"
#include "platform/save_dialog.h"
#include "platform/text_editing_controller.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/stale_document_exception.h"
#include "services/http/dio_client.h"
#include "state/shell_chrome_state.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_tokens.h"
#include "test_workbook.h"

#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

using namespace solmek;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using solmek::test::failureOf;
using solmek::test::failureText;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::ManualPanelTimers;

namespace {

// Takes the body as raw bytes and the status separately, so a refusal such as 409 with a message
// can be scripted exactly as the client will receive it.
FakeResponse jsonAnswer(int status, const QByteArray &body)
{
    return FakeResponse::text(status, body, "application/json");
}

// The token sits under "data", the same envelope the save answers use for "contentHash"; the
// controller is expected to expose it as editSession()->leaseToken.
FakeResponse leaseAnswer(const QString &token)
{
    return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"leaseToken"_s, token}}}});
}

// Null both when nothing is open and when the open buffer is of another type. The pointer is
// borrowed from the current artifact, so fetch it again after an open or close instead of keeping
// it.
MarkdownBuffer *markdownOf(const ArtifactPanelController &c)
{
    return c.current() ? dynamic_cast<MarkdownBuffer *>(c.current()->buffer.get()) : nullptr;
}
// CSV counterpart with the same null and lifetime rules. makeDirty() uses the pair to find out
// which kind of buffer it has to edit.
CsvBuffer *csvOf(const ArtifactPanelController &c)
{
    return c.current() ? dynamic_cast<CsvBuffer *>(c.current()->buffer.get()) : nullptr;
}

} // namespace

// ArtifactPanelController with its I/O through the real client to the fake backend; the lease
// timers are fired by hand.
class PanelControllerTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records toasts and dialogs, and answers dialogs from dialogAnswers, which a test fills
    // before the call that will ask.
    test::RecordingUiHost m_ui;
    // Its answer is the path the user would have picked; left unset, it stands for a cancelled
    // dialog. Each request to it is kept in asks.
    test::RecordingSaveDialog m_dialog;
    QTemporaryDir m_dir;
    // Contents served under /files/ by name. The route looks a name up when the request arrives,
    // and a name missing here gets a 404.
    QHash<QString, QByteArray> m_files;
    QList<FakeResponse> m_leaseAnswers; // taken in order; the last one stays

    // The name is appended unescaped, so a test can pass a query along with it, as in
    // "deck.pdf?signature=s".
    QString fileUrl(const QString &name) const { return m_backend.origin() + u"/files/"_s + name; }
    // Counts by the route pattern as registered, not by a concrete path, so requests for different
    // document ids under one pattern add up.
    int requestCount(const QString &method, const QString &pattern) const
    {
        return int(m_backend.requestsTo(method, pattern).size());
    }
    // Releases are told apart by position and by their X-Lease-Token header, which shows whether
    // the newest token was the one given back.
    QList<FakeRequest> leaseReleases() const
    {
        return m_backend.requestsTo(u"DELETE"_s, u"/documents/:id/write-lease"_s);
    }

    // Opens `name` from the fake files as a library document with a save address.
    void openLibraryDocument(ArtifactPanelController &c, const QString &name, DocumentFormat format,
                             const std::optional<QString> &hash = std::nullopt)
    {
        // The artifact id and save address together make a markdown or CSV document eligible for
        // an edit session; an xlsx opened with the same options gets none. The hash is what the
        // first save will send as the expected content.
        ArtifactOpenOptions options;
        options.backendArtifactId = u"d1"_s;
        options.saveUrl = u"/documents/d1/content"_s;
        options.contentHash = hash;
        // Returns once the download is done, not once the lease is settled. Callers that need a
        // token or a lock state must poll editSession() afterwards.
        QVERIFY(!failureOf(c.openFromUrl(fileUrl(name), format, name, options)));
    }
    // Edits through the buffer's own interface, as typing would. On "# Plan\n" the first call
    // gives "# Plan\n\nmore" and a second gives "# Plan\n\nmore\nmore", texts that the save tests
    // compare exactly. A CSV gets "changed" in column 0 of its first row.
    void makeDirty(ArtifactPanelController &c)
    {
        if (MarkdownBuffer *md = markdownOf(c))
            md->textController()->setText(md->rawMarkdown() + u"\nmore"_s);
        else if (CsvBuffer *csv = csvOf(c))
            csv->setCellById(csv->rowIdAt(0), 0, u"changed"_s);
        // Also catches a call with no editable buffer open, where neither branch above has changed
        // anything.
        QVERIFY(c.hasUnsavedChanges());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Signing in and pointing the client at the fake backend happens once, before any
        // controller exists; the tests then share that session.
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        SaveDialog::setInstance(&m_dialog);
        QVERIFY(m_dir.isValid());
    }
    // The save dialog hook is process-wide and points at a member of this test object, so it has
    // to be cleared before the object goes away.
    void cleanupTestCase()
    {
        UiHost::setInstance(nullptr);
        SaveDialog::setInstance(nullptr);
    }
    // Qt Test runs this before each test function and before each data row, so rows can't see one
    // another's requests or answers either.
    void init()
    {
        // Old routes must go first: some handlers capture a test's local variables by reference,
        // such as the hash list in saveSendsTheHashAndUsesTheOneReturned, and those are gone once
        // that test returns.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_dialog.asks.clear();
        m_dialog.answer.reset();
        // The exact bytes matter. "# Plan\n" ends in a newline that the expected save bodies count
        // on, and the CSV files end without one.
        m_files = {{u"plan.md"_s, "# Plan\n"_ba},
                   {u"sales.csv"_s, "branch,orders\r\nMarket Road,142"_ba},
                   {u"other.csv"_s, "a,b\r\n1,2"_ba},
                   {u"book.xlsx"_s, test::workbook({{u"S"_s, R"(<row r="1"><c r="A1"><v>1</v></c></row>)"_ba}})}};
        m_leaseAnswers = {leaseAnswer(u"L1"_s)};
        // The content type is a plain octet-stream, so the panel has to take the format from the
        // caller or from the file name. A file name such as gone.csv that isn't in m_files
        // provides the failing download.
        m_backend.on(u"GET"_s, u"/files/:name"_s, [this](const FakeRequest &r) {
            const QString name = r.param(u"name"_s);
            if (!m_files.contains(name))
                return FakeResponse::text(404, "NoSuchKey");
            return FakeResponse::text(200, m_files.value(name), "application/octet-stream");
        });
        // Hands out the answers in order but keeps the last one. With {L1, 503, L2, 409} the first
        // four requests get one each and a fifth would get 409 again. The list must hold at least
        // one answer, since first() needs an element.
        m_backend.on(u"POST"_s, u"/documents/:id/write-lease"_s, [this](const FakeRequest &) {
            return m_leaseAnswers.size() > 1 ? m_leaseAnswers.takeFirst() : m_leaseAnswers.first();
        });
        m_backend.on(u"DELETE"_s, u"/documents/:id/write-lease"_s, FakeResponse::empty(204));
        // The width lives in stored preferences and outlasts a controller, so without this a width
        // saved by one test would be the starting width of the next.
        Preferences::remove(ArtifactPanelController::widthKey);
    }

    // ---- opening ----

    void mediaOpensWithoutDownloadOrLease()
    {
        ArtifactPanelController c;
        ArtifactOpenOptions options;
        options.saveUrl = u"/documents/d1/content"_s;
        options.backendArtifactId = u"d1"_s;
        // Format and title are both left out, so they come from the address. The query is cut off
        // first: "deck.pdf?signature=s" gives the format pdf and the title "deck.pdf".
        QVERIFY(!failureOf(c.openFromUrl(fileUrl(u"deck.pdf?signature=s"_s), std::nullopt, std::nullopt, options)));
        QCOMPARE(c.current()->format, DocumentFormat::pdf);
        QCOMPARE(c.current()->title, u"deck.pdf"_s);
        QVERIFY(!c.current()->canSaveToSource());
        QVERIFY(!c.editSession());
        // Opening the panel collapses the middle column through shell-wide state; close() has to
        // undo it, or the column would stay collapsed with no panel showing.
        QVERIFY(ShellChromeState::middleColumnCollapsed());
        // Lets pending traffic finish before counting, so that a request sent a little late would
        // still be caught by the zero below.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 0);
        c.close();
        QVERIFY(!ShellChromeState::middleColumnCollapsed());
    }

    // Two loads run at once and the one started last wins, whatever order they finish in. The
    // older one may neither replace the document nor leave its error in the panel.
    void overlappingLoadsKeepTheNewest()
    {
        m_backend.on(u"GET"_s, u"/slow/:name"_s, FakeResponse::text(500, "busy").withDelay(300));
        ArtifactPanelController c;
        // Both tasks are started before either is awaited, so the slow answer, delayed by 300 ms,
        // is still outstanding when other.csv opens.
        auto slow = c.openFromUrl(m_backend.origin() + u"/slow/first.csv"_s);
        auto fast = c.openFromUrl(fileUrl(u"other.csv"_s));
        // Awaiting consumes the task, hence the move. The fast load is awaited first so that the
        // older failure arrives when the newer document is already open.
        QVERIFY(!failureOf(std::move(fast)));
        QVERIFY(failureOf(std::move(slow))); // its caller still hears of it
        QCOMPARE(c.current()->title, u"other.csv"_s);
        QCOMPARE(c.error(), std::nullopt);
        QVERIFY(!c.isLoading());

        // Closing while a download runs: the file still opens when it comes.
        m_backend.on(u"GET"_s, u"/late/:name"_s, FakeResponse::text(200, "x,y\r\n1,2").withDelay(200));
        c.close();
        auto late = c.openFromUrl(m_backend.origin() + u"/late/late.csv"_s);
        // close() doesn't cancel the running load: the panel is hidden for now, and the file
        // appears when its answer comes about 200 ms later.
        c.close();
        QVERIFY(!c.isShown());
        QVERIFY(!failureOf(std::move(late)));
        QCOMPARE(c.current()->title, u"late.csv"_s);

        // A failure of the newest load is shown.
        QVERIFY(failureOf(c.openFromUrl(fileUrl(u"gone.csv"_s))));
        // Unlike the superseded failure earlier in this test, this one belongs to the latest load,
        // so it is both reported to the caller and kept as the panel's error.
        QVERIFY(c.error());
        QVERIFY(c.isShown());
    }

    // Leaving a conversation schedules the close for after the current frame instead of closing at
    // once. That gives a load begun in the same frame, as when moving on to another document, the
    // chance to keep the panel open.
    void leavingTheConversationClosesAfterTheFrameUnlessALoadBegan()
    {
        ArtifactPanelController c;
        c.setActiveConversation(u"c1"_s);
        QVERIFY(!failureOf(c.openFromBytes("a\r\n1"_ba, u"sheet.csv"_s)));
        QSignalSpy changed(&c, &ArtifactPanelController::changed);
        // Setting the conversation that is already active must be a no-op without a signal.
        c.setActiveConversation(u"c1"_s);
        QCOMPARE(changed.size(), 0);

        // First case: the close is scheduled, then beginLoading() calls it off before the event
        // loop gets to it, so draining the events leaves the panel open.
        c.setActiveConversation(std::nullopt);
        c.beginLoading(u"Next"_s);
        test::drainEvents();
        QVERIFY(c.isOpen());

        // Second case: a conversation has to be active again before it can be left. This time no
        // load follows, so the scheduled close goes through on the drain.
        c.setActiveConversation(u"c2"_s);
        c.setActiveConversation(std::nullopt);
        QVERIFY(c.isOpen()); // not before the frame ends
        test::drainEvents();
        QVERIFY(!c.isOpen());
    }

    // ---- the write lease ----

    void leaseIsTakenRenewedAndGivenBack()
    {
        // Declared before the controller so that it is destroyed after it; the controller's timers
        // come from this factory and don't run on their own.
        ManualPanelTimers timers;
        ArtifactPanelController c(nullptr, timers.factory());
        // The first answer serves the lease taken on opening, the second the renewal fired by hand
        // below.
        m_leaseAnswers = {leaseAnswer(u"L1"_s), leaseAnswer(u"L2"_s)};
        openLibraryDocument(c, u"sales.csv"_s, DocumentFormat::csv);
        QVERIFY(c.editSession());
        QTRY_COMPARE(c.editSession()->leaseToken, std::optional<QString>(u"L1"_s));
        QVERIFY(c.editSession()->leaseSettled);
        QCOMPARE(requestCount(u"POST"_s, u"/documents/:id/write-lease"_s), 1);
        // Timers are listed in the order the controller made them: index 0 is the renewal and
        // index 1 the retry. A change of that order in the controller breaks these lookups.
        ManualPanelTimers::Timer *renew = timers.made.at(0);
        QVERIFY(renew->isActive());
        // 3000 seconds is 50 minutes, and the timer repeats, so a document left open keeps
        // renewing without being armed again.
        QCOMPARE(renew->interval(), std::chrono::milliseconds(3000s));
        QVERIFY(!renew->singleShot());

        // A renewal is another POST to the same address, and the token it returns replaces the old
        // one. Later saves and the release must carry the new token.
        QVERIFY(renew->fire());
        QTRY_COMPARE(c.editSession()->leaseToken, std::optional<QString>(u"L2"_s));
        QCOMPARE(requestCount(u"POST"_s, u"/documents/:id/write-lease"_s), 2);

        // Opening another file gives the lease back with its token.
        QVERIFY(!failureOf(c.openFromUrl(fileUrl(u"other.csv"_s))));
        // The session and the renewal timer end at once, while the DELETE goes out in the
        // background and is therefore polled for.
        QVERIFY(!c.editSession());
        QVERIFY(!renew->isActive());
        QTRY_COMPARE(leaseReleases().size(), 1);
        // L2, not L1: the release has to name the token that the renewal brought.
        QCOMPARE(leaseReleases()[0].header(u"X-Lease-Token"_s), u"L2"_s);
        QCOMPARE(leaseReleases()[0].path, u"/documents/d1/write-lease"_s);

        // And so does closing.
        m_leaseAnswers = {leaseAnswer(u"L3"_s)};
        openLibraryDocument(c, u"sales.csv"_s, DocumentFormat::csv);
        QTRY_COMPARE(c.editSession()->leaseToken, std::optional<QString>(u"L3"_s));
        c.close();
        QTRY_COMPARE(leaseReleases().size(), 2);
        QCOMPARE(leaseReleases()[1].header(u"X-Lease-Token"_s), u"L3"_s);
    }

    // Follows the four scripted answers in turn: L1 on opening, 503 on renewal, L2 on the retry,
    // 409 on the next renewal. A passing failure keeps the lease and tries again; a lock ends it.
    void renewalRetriesOnceAfterAFailureAndStopsWhenLocked()
    {
        ManualPanelTimers timers;
        ArtifactPanelController c(nullptr, timers.factory());
        m_leaseAnswers = {leaseAnswer(u"L1"_s), FakeResponse::empty(503), leaseAnswer(u"L2"_s),
                          jsonAnswer(409, R"({"message":"Asha took over this file."})")};
        openLibraryDocument(c, u"sales.csv"_s, DocumentFormat::csv);
        QTRY_COMPARE(c.editSession()->leaseToken, std::optional<QString>(u"L1"_s));
        ManualPanelTimers::Timer *renew = timers.made.at(0);
        ManualPanelTimers::Timer *retry = timers.made.at(1);

        // After the 503 the old token stays in use and the regular renewal keeps running. In
        // addition a one-shot retry is armed for 120 seconds, well before the next 50-minute
        // renewal.
        QVERIFY(renew->fire()); // 503
        QTRY_VERIFY(retry->isActive());
        QCOMPARE(retry->interval(), std::chrono::milliseconds(120s));
        QVERIFY(retry->singleShot());
        QVERIFY(renew->isActive());
        QCOMPARE(c.editSession()->leaseToken, std::optional<QString>(u"L1"_s));

        QVERIFY(retry->fire());
        QTRY_COMPARE(c.editSession()->leaseToken, std::optional<QString>(u"L2"_s));

        QSignalSpy changed(&c, &ArtifactPanelController::changed);
        // A 409 means that someone else holds the file now. The server's message becomes lockedBy,
        // the token is dropped and renewal stops, since there is no lease left to renew.
        QVERIFY(renew->fire()); // 409
        QTRY_COMPARE(c.editSession()->lockedBy, std::optional<QString>(u"Asha took over this file."_s));
        QCOMPARE(c.editSession()->leaseToken, std::nullopt);
        QVERIFY(!renew->isActive());
        QVERIFY(changed.size() >= 1);
        // One request on opening, the failed renewal, its retry and the refused renewal make four;
        // a lock brings no further attempt.
        QCOMPARE(requestCount(u"POST"_s, u"/documents/:id/write-lease"_s), 4);

        c.close();
        // An absent request can't be polled for, so traffic is left to settle before checking that
        // no release was sent.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(leaseReleases().size(), 0); // nothing held, nothing given back
    }

    // An empty lockedBy in a row stands for "no lock expected" and is turned into nullopt when
    // compared.
    void aLockedOrFailedFirstLeaseIsAStateNotAnError_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("lockedBy");
        QTest::newRow("locked") << 409 << u"Ravi is editing this document."_s;
        QTest::newRow("failed") << 500 << QString();
    }
    void aLockedOrFailedFirstLeaseIsAStateNotAnError()
    {
        QFETCH(int, status);
        QFETCH(QString, lockedBy);
        ManualPanelTimers timers;
        ArtifactPanelController c(nullptr, timers.factory());
        // Both rows send the same message, so the 500 row also shows that the text is taken as a
        // lock for status 409 and not for that other failure.
        m_leaseAnswers = {jsonAnswer(status, R"({"message":"Ravi is editing this document."})")};
        openLibraryDocument(c, u"sales.csv"_s, DocumentFormat::csv);
        // leaseSettled tells that the first request has been answered, whatever the answer was.
        // Without a token it is the one thing to wait for here.
        QTRY_VERIFY(c.editSession()->leaseSettled);
        QCOMPARE(c.editSession()->lockedBy, lockedBy.isEmpty() ? std::nullopt : std::optional<QString>(lockedBy));
        QCOMPARE(c.editSession()->leaseToken, std::nullopt);
        // Both timers already exist but stay idle: renewal starts from a lease that was granted,
        // and a first request that fails isn't retried.
        QVERIFY(!timers.made.at(0)->isActive());
        QVERIFY(!timers.made.at(1)->isActive());
        QCOMPARE(c.error(), std::nullopt);
        // The lock bar or the no-lease state tells it; the client adds no toast of its own.
        test::drainEvents();
        QCOMPARE(m_ui.toastLines(), QStringList());
    }

    // Only web addresses with a host open in the panel, whichever way the opening comes.
    void onlyWebAddressesOpen_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged"); // what the log line names; a local path never shows
        const QList<std::tuple<QString, QString, QString>> refused{
            {u"local file"_s, u"file:///etc/passwd"_s, u"file:… (scheme file:)"_s},
            {u"network share"_s, u"smb://fileserver/finance/q3.xlsx"_s, u"smb:… (scheme smb:)"_s},
            {u"custom scheme"_s, u"acme-app://open?doc=plan.md"_s, u"acme-app:… (scheme acme-app:)"_s},
            {u"script"_s, u"javascript:alert(1)"_s, u"javascript:… (scheme javascript:)"_s},
            {u"relative, not rooted"_s, u"files/plan.md"_s, u"(relative address) (no scheme)"_s},
            {u"scheme-relative"_s, u"//elsewhere.example/plan.md"_s, u"(relative address) (no scheme)"_s},
        };
        // Crosses the three ways in with the six refused addresses and one web address without a
        // host, 21 rows in all, so that no way in can skip the check unnoticed.
        for (const QString &way : {u"openFromUrl"_s, u"openFromBoundArtifact"_s, u"openVideo"_s}) {
            for (const auto &[name, url, logged] : refused)
                QTest::newRow(qPrintable(way + u", "_s + name)) << way << url << logged;
            // The empty last column marks the row whose log line is matched by a pattern, because
            // the reason may read "no host" or "not a valid address".
            QTest::newRow(qPrintable(way + u", web scheme without a host"_s))
                << way << u"https:///plan.md"_s << QString();
        }
    }
    void onlyWebAddressesOpen()
    {
        QFETCH(QString, way);
        QFETCH(QString, url);
        QFETCH(QString, logged);
        ArtifactPanelController c;
        // A caller's loading state ends; nothing is fetched, nothing opens, the log says why.
        c.beginLoading(u"plan.md"_s);
        // Read after beginLoading(), so the later comparison shows that a refusal ends the loading
        // state without counting as a new load.
        const int generation = c.generation();
        const QString tail = u": only http and https addresses with a host open in the panel"_s;
        // The expected message has to be registered before the call that logs it. Qt Test fails
        // the test if it doesn't arrive, so this also proves that the refusal was logged.
        if (logged.isEmpty())
            QTest::ignoreMessage(
                QtDebugMsg,
                QRegularExpression(u"^\\[ArtifactPanel\\] refused to open .* \\((no host|not a valid address)\\)"_s +
                                   QRegularExpression::escape(tail) + u"$"_s));
        else
            QTest::ignoreMessage(QtDebugMsg, qPrintable(u"[ArtifactPanel] refused to open "_s + logged + tail));
        if (way == u"openFromUrl"_s) {
            // A refused address isn't a failure for the caller: the task finishes normally and the
            // outcome shows in the panel's state and the log.
            QVERIFY(!failureOf(c.openFromUrl(url)));
        } else if (way == u"openFromBoundArtifact"_s) {
            // The artifact is complete apart from its address, with a csv kind and a created role,
            // so the address alone can be the reason for the refusal.
            BoundArtifact a;
            a.artifactId = u"d1"_s;
            a.kind = u"csv"_s;
            a.fileName = u"leads.csv"_s;
            a.role = BoundArtifactRole::created;
            a.downloadUrl = url;
            QVERIFY(!failureOf(c.openFromBoundArtifact(a, u"c1"_s)));
        } else {
            QVERIFY(!failureOf(c.openVideo(url)));
        }
        QVERIFY(!c.isOpen());
        QVERIFY(!c.isLoading());
        QCOMPARE(c.generation(), generation);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 0);
    }

    // The helper passes a save address and an artifact id here too, so the missing session comes
    // from the xlsx format and not from missing options.
    void leaseOnlyForMarkdownAndCsv()
    {
        ArtifactPanelController c;
        openLibraryDocument(c, u"book.xlsx"_s, DocumentFormat::xlsx);
        QCOMPARE(c.current()->format, DocumentFormat::xlsx);
        QVERIFY(!c.editSession());
        QVERIFY(!c.current()->canSaveToSource());
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(requestCount(u"POST"_s, u"/documents/:id/write-lease"_s), 0);
    }

    // The lease request is still running when the panel closes. Once its token arrives no session
    // is left to hold it, so it has to be returned straight away, or the document would stay
    // locked on the server.
    void aLeaseThatArrivesAfterCloseIsGivenBack()
    {
        m_leaseAnswers = {leaseAnswer(u"late-lease"_s).withDelay(200)};
        ArtifactPanelController c;
        openLibraryDocument(c, u"sales.csv"_s, DocumentFormat::csv);
        c.close();
        QTRY_COMPARE(leaseReleases().size(), 1);
        QCOMPARE(leaseReleases()[0].header(u"X-Lease-Token"_s), u"late-lease"_s);
    }

    void aLeaseHeldAtQuitIsReleased()
    {
        ArtifactPanelController c;
        openLibraryDocument(c, u"sales.csv"_s, DocumentFormat::csv);
        QTRY_VERIFY(c.editSession()->leaseToken);
        // Blocks until the release is answered or its time limit passes, because at quit no event
        // loop may be left to finish it. That is why the count below is compared at once instead
        // of polled.
        c.releaseLeaseBeforeQuit();
        QCOMPARE(leaseReleases().size(), 1); // waited for, within its time limit
        QCOMPARE(leaseReleases()[0].header(u"X-Lease-Token"_s), u"L1"_s);
        QVERIFY(!c.editSession());
    }

    // ---- saving ----

    void saveSendsTheHashAndUsesTheOneReturned()
    {
        // The content hash works as a chain: the first save expects h0 and is given h1, the second
        // expects h1 and is given h2. A save that kept sending h0 would be refused as stale by a
        // real backend.
        ArtifactPanelController c;
        // Captured by reference in the handler and used up one per save, so this test can make
        // exactly two saves.
        QStringList answers = {u"h1"_s, u"h2"_s};
        m_backend.on(u"PUT"_s, u"/documents/:id/content"_s, [&answers](const FakeRequest &) {
            return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"contentHash"_s, answers.takeFirst()}}}});
        });
        openLibraryDocument(c, u"plan.md"_s, DocumentFormat::markdown, u"h0"_s);
        QTRY_VERIFY(c.editSession()->leaseToken);
        makeDirty(c);
        QVERIFY(!failureOf(c.saveToSource()));
        QVERIFY(!c.hasUnsavedChanges());
        QVERIFY(!c.isSaving());
        makeDirty(c);
        QVERIFY(!failureOf(c.saveToSource()));

        const auto puts = m_backend.requestsTo(u"PUT"_s, u"/documents/:id/content"_s);
        QCOMPARE(puts.size(), 2);
        QCOMPARE(puts[0].header(u"X-Expected-Hash"_s), u"h0"_s);
        QCOMPARE(puts[0].header(u"X-Lease-Token"_s), u"L1"_s);
        // The opened "# Plan\n" followed by the added "\nmore", so the whole text is sent and not
        // just the change.
        QCOMPARE(puts[0].body, "# Plan\n\nmore"_ba);
        QCOMPARE(puts[1].header(u"X-Expected-Hash"_s), u"h1"_s);
        QCOMPARE(c.editSession()->contentHash, std::optional<QString>(u"h2"_s));

        // Discard goes back to the last saved text, not to the text first opened.
        markdownOf(c)->textController()->setText(u"scratch"_s);
        // The baseline for discarding moves with each successful save. Here it is the text of the
        // second save, so "scratch" goes and both added lines stay.
        c.discardChanges();
        QCOMPARE(markdownOf(c)->rawMarkdown(), u"# Plan\n\nmore\nmore"_s);
        QVERIFY(!c.hasUnsavedChanges());
        QVERIFY(c.editSession()); // the lease stays
    }

    // The error column holds the text the panel shows. A 409 shows the server's message, or a
    // standard sentence when it has no body; a 500 shows a general save failure.
    void bothConflictsKeepTheEdits_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("stale with message")
            << jsonAnswer(409, R"({"message":"Ravi saved first."})") << u"Ravi saved first."_s;
        QTest::newRow("stale without body")
            << FakeResponse::empty(409) << u"This document changed elsewhere. Refresh to see the latest."_s;
        QTest::newRow("other failure") << FakeResponse::empty(500) << u"Bad state: Could not save the document."_s;
    }
    void bothConflictsKeepTheEdits()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, error);
        m_backend.on(u"PUT"_s, u"/documents/:id/content"_s, answer);
        ArtifactPanelController c;
        openLibraryDocument(c, u"plan.md"_s, DocumentFormat::markdown, u"h0"_s);
        makeDirty(c);
        // The panel shows the failure's printed form; a state failure prints with "Bad state: ".
        QCOMPARE(failureText(c.saveToSource()), std::optional<QString>(QString(error).remove(u"Bad state: "_s)));
        QCOMPARE(c.error(), std::optional<QString>(error));
        QVERIFY(!c.isSaving());
        QVERIFY(c.hasUnsavedChanges());
        // The expected hash stays h0 after a failed save. Taking over any other value would let
        // the next attempt pass for an edit of content the user hasn't seen.
        QCOMPARE(c.editSession()->contentHash, std::optional<QString>(u"h0"_s));
    }

    // The document stays editable during a save, so the saved baseline must become the bytes that
    // were sent and not the text present when the answer arrives.
    void editsTypedDuringASaveAreNotLost()
    {
        m_backend.on(
            u"PUT"_s, u"/documents/:id/content"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"contentHash"_s, u"h1"_s}}}}).withDelay(300));
        ArtifactPanelController c;
        openLibraryDocument(c, u"plan.md"_s, DocumentFormat::markdown, u"h0"_s);
        markdownOf(c)->textController()->setText(u"version two"_s);
        auto save = c.saveToSource();
        // Waits until the PUT has reached the backend, which fixes its body as "version two".
        // Typing sooner could change what gets sent and defeat the check.
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/documents/:id/content"_s, 1));
        QVERIFY(c.isSaving());
        markdownOf(c)->textController()->setText(u"version three"_s);
        QVERIFY(!failureOf(std::move(save)));

        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/documents/:id/content"_s)[0].body, "version two"_ba);
        QVERIFY(c.hasUnsavedChanges());
        // If the answer had marked the current text as saved, "version three" would look clean and
        // could be closed without a question.
        QCOMPARE(markdownOf(c)->originalBytes(), "version two"_ba);
        QCOMPARE(markdownOf(c)->rawMarkdown(), u"version three"_s);
        // Typing back to what was saved makes it clean.
        markdownOf(c)->textController()->setText(u"version two"_s);
        QVERIFY(!c.hasUnsavedChanges());
    }

    // Tells two cases apart: saving with nothing open quietly succeeds, while saving a document
    // opened from bytes fails and points to the export.
    void saveWithoutDestination()
    {
        ArtifactPanelController c;
        QVERIFY(!failureOf(c.saveToSource())); // nothing open: nothing happens
        QVERIFY(!failureOf(c.openFromBytes("a\r\n1"_ba, u"sheet.csv"_s)));
        QSignalSpy changed(&c, &ArtifactPanelController::changed);
        QCOMPARE(failureText(c.saveToSource()),
                 std::optional<QString>(u"No save destination. Use Save as… (exportAs) instead."_s));
        // The refusal comes before the saving state is entered, so listeners see no brief change
        // to saving and back.
        QCOMPARE(changed.size(), 0);
        QVERIFY(!c.isSaving());
    }

    // Saving back needs both an editable format and a role of created or derived. A referenced CSV
    // fails on the role, a created xlsx on the format.
    void chatArtifactsSaveWithoutHashAndOnlyWhenTheirs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("saveable");
        QTest::newRow("created markdown") << u"markdown"_s << int(BoundArtifactRole::created) << true;
        QTest::newRow("derived csv") << u"csv"_s << int(BoundArtifactRole::derived) << true;
        QTest::newRow("referenced csv") << u"csv"_s << int(BoundArtifactRole::referenced) << false;
        QTest::newRow("created xlsx") << u"xlsx"_s << int(BoundArtifactRole::created) << false;
    }
    void chatArtifactsSaveWithoutHashAndOnlyWhenTheirs()
    {
        QFETCH(QString, kind);
        QFETCH(int, role);
        QFETCH(bool, saveable);
        m_backend.on(u"PUT"_s, u"/documents/:id/content"_s, jsonAnswer(200, R"({"data":{"contentHash":"h9"}})"));
        const QHash<QString, QString> files = {
            {u"markdown"_s, u"plan.md"_s}, {u"csv"_s, u"sales.csv"_s}, {u"xlsx"_s, u"book.xlsx"_s}};
        BoundArtifact a;
        // The space in the id is deliberate test input: the id has to be percent-encoded in the
        // address and kept as it is in the artifact.
        a.artifactId = u"art 7"_s;
        a.kind = kind;
        a.fileName = files.value(kind);
        a.role = BoundArtifactRole(role);
        a.downloadUrl = fileUrl(files.value(kind));
        ArtifactPanelController c;
        QVERIFY(!failureOf(c.openFromBoundArtifact(a, u"c1"_s)));
        QCOMPARE(c.current()->backendArtifactId, std::optional<QString>(u"art 7"_s));
        QCOMPARE(c.current()->openedFromConversationId, std::optional<QString>(u"c1"_s));
        QCOMPARE(c.current()->canSaveToSource(), saveable);
        // Rows that can't be saved end here, with nothing to send.
        if (!saveable)
            return;
        QTRY_VERIFY(c.editSession()->leaseSettled);
        makeDirty(c);
        QVERIFY(!failureOf(c.saveToSource()));
        const auto put = m_backend.requestsTo(u"PUT"_s, u"/documents/:id/content"_s);
        QCOMPARE(put.size(), 1);
        // target holds the request address still encoded, so "art 7" must show up as "art%207" in
        // it.
        QCOMPARE(put[0].target, "/documents/art%207/content"_ba);
        // No hash is known when a chat artifact opens, so the header is left out altogether
        // instead of being sent empty. The answer's h9 is then stored for the next save.
        QVERIFY(!put[0].hasHeader(u"X-Expected-Hash"_s));
        QCOMPARE(c.editSession()->contentHash, std::optional<QString>(u"h9"_s));
    }

    // ---- copies and exports ----

    void saveAsNewDocumentUploadsACopy()
    {
        // The route id is kept so that this answer can be taken away before the unusable one is
        // installed further down.
        const int upload = m_backend.on(
            u"POST"_s, u"/upload/multiple"_s,
            FakeResponse::json(QJsonObject{
                {u"data"_s,
                 QJsonObject{{u"successful"_s,
                              QJsonArray{QJsonObject{{u"id"_s, u"new-1"_s}, {u"url"_s, u"https://s/new-1"_s}}}}}}}));
        ArtifactPanelController c;
        QVERIFY(!failureOf(c.openFromBytes("branch,orders\r\nMarket Road,142"_ba, u"report.csv"_s)));
        makeDirty(c);
        const QString name = QCoro::waitFor(c.saveAsNewDocument());
        // The copy marker goes in front of the extension: "report.csv" becomes "report
        // (copy).csv", and so the format can still be told from the name.
        QCOMPARE(name, u"report (copy).csv"_s);
        const auto sent = m_backend.lastRequest();
        QCOMPARE(sent->part(u"files"_s)->fileName, u"report (copy).csv"_s);
        QCOMPARE(sent->part(u"files"_s)->contentType, u"text/csv"_s);
        // The upload carries the buffer as edited, not the bytes it was opened with.
        QCOMPARE(sent->part(u"files"_s)->content, csvOf(c)->serialize());
        QCOMPARE(sent->part(u"fileType"_s)->content, "DOCUMENT"_ba);
        QVERIFY(c.hasUnsavedChanges()); // the open document is left as it was

        // The upload goes through a temporary file whose name starts with "saveasnew_". None may
        // be left behind, so the temporary directory is searched with its subdirectories.
        QDirIterator left(QDir::tempPath(), {u"saveasnew_*"_s}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(!left.hasNext());

        m_backend.removeRoute(upload);
        // A 200 without the expected upload entry must still count as a failure, or the user would
        // be told of a copy that has no address.
        m_backend.on(u"POST"_s, u"/upload/multiple"_s, jsonAnswer(200, R"({"nothing":true})"));
        QCOMPARE(failureText(c.saveAsNewDocument()), std::optional<QString>(u"Upload failed: No URL returned"_s));

        // close() drops the edits without asking; the question about unsaved changes belongs to
        // requestClose().
        c.close();
        QCOMPARE(failureText(c.saveAsNewDocument()), std::optional<QString>(u"No document is open."_s));
    }

    void exportsGoThroughTheSaveDialog()
    {
        ArtifactPanelController c;
        QVERIFY(!failureOf(c.openFromBytes("a,b\r\n1,2"_ba, u"report.csv"_s)));
        // Choosing a path in advance plays the user's part; exportAs() must return that same path
        // and write there.
        m_dialog.answer = m_dir.filePath(u"report.md"_s);
        QCOMPARE(QCoro::waitFor(c.exportAs(DocumentFormat::markdown)), m_dialog.answer);
        // The suggested name keeps the base and takes the extension of the target format, so
        // "report.csv" exported as markdown is offered as "report.md".
        QCOMPARE(m_dialog.asks.last().suggestedName, u"report.md"_s);
        QFile table(*m_dialog.answer);
        QVERIFY(table.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(table.readAll()), csvOf(c)->toMarkdownTable());

        // With no path chosen the dialog counts as cancelled, which exportAs() reports as nullopt
        // and not as an error. Without a format argument it offers the document's own, report.csv.
        m_dialog.answer.reset();
        QCOMPARE(QCoro::waitFor(c.exportAs()), std::nullopt);
        QCOMPARE(m_dialog.asks.last().suggestedName, u"report.csv"_s);

        // Markdown converted by the backend.
        m_backend.on(u"POST"_s, u"/documents/convert"_s,
                     FakeResponse::text(200, "PK-docx-bytes", "application/octet-stream"));
        QVERIFY(!failureOf(c.openFromUrl(fileUrl(u"plan.md"_s))));
        m_dialog.answer = m_dir.filePath(u"plan.docx"_s);
        // Created after the opening so that it counts the export alone: one change when exporting
        // begins and one when it ends.
        QSignalSpy changed(&c, &ArtifactPanelController::changed);
        QVERIFY(!failureOf(c.exportMarkdownConverted(u"docx"_s)));
        QVERIFY(!c.isExporting());
        QCOMPARE(changed.size(), 2);
        // The current markdown text travels in the request itself, so the backend converts what is
        // on screen and not the stored file.
        QCOMPARE(
            m_backend.lastRequest()->jsonObject(),
            (QJsonObject{{u"markdown"_s, u"# Plan\n"_s}, {u"target"_s, u"docx"_s}, {u"fileName"_s, u"plan.md"_s}}));
        QCOMPARE(m_dialog.asks.last().suggestedName, u"plan.docx"_s);
        QCOMPARE(m_dialog.asks.last().extension, u"docx"_s);
        QFile docx(*m_dialog.answer);
        QVERIFY(docx.open(QIODevice::ReadOnly));
        QCOMPARE(docx.readAll(), "PK-docx-bytes"_ba);
    }

    // ---- unsaved edits ----

    void unsavedEditsAreAskedAbout_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer");
        // Four ways of leaving times two answers makes eight rows; every one must ask exactly once
        // and respect the answer.
        for (const QString &path :
             {u"close"_s, u"open another"_s, u"leave the conversation"_s, u"sign out or switch team"_s}) {
            for (const QString &answer : {u"Discard"_s, u"Cancel"_s})
                QTest::newRow(qPrintable(path + u", "_s + answer)) << path << answer;
        }
    }
    void unsavedEditsAreAskedAbout()
    {
        QFETCH(QString, path);
        QFETCH(QString, answer);
        const bool discard = answer == u"Discard"_s;
        ArtifactPanelController c;
        QVERIFY(!failureOf(c.openFromBytes("a,b\r\n1,2"_ba, u"sheet.csv"_s)));
        makeDirty(c);
        // Set before the action, because the question comes up while the call below is still being
        // awaited.
        m_ui.dialogAnswers = {answer};

        bool mayGoOn = false;
        if (path == u"close"_s) {
            mayGoOn = QCoro::waitFor(c.requestClose());
            // requestClose() resolves to whether the caller may go on, which has to agree with
            // whether the panel really closed.
            QCOMPARE(c.isOpen(), !discard);
        } else if (path == u"open another"_s) {
            // Cancelling isn't a failure of the opening: the task finishes normally, and the title
            // tells which document is showing.
            QVERIFY(!failureOf(c.openFromUrl(fileUrl(u"other.csv"_s))));
            mayGoOn = c.current()->title == u"other.csv"_s;
            QVERIFY(test::settleNetwork(m_backend));
            // The question is asked before the download, so after Cancel the other file hasn't
            // been fetched at all.
            QCOMPARE(requestCount(u"GET"_s, u"/files/:name"_s), discard ? 1 : 0);
        } else if (path == u"leave the conversation"_s) {
            c.setActiveConversation(u"c1"_s);
            c.setActiveConversation(std::nullopt);
            // Leaving a conversation acts after the frame, so the dialog is polled for first; the
            // drain then lets the answer take effect before the panel's state is read.
            QTRY_COMPARE(m_ui.dialogs.size(), 1);
            test::drainEvents();
            mayGoOn = !c.isOpen();
        } else {
            // What the sign-out and team-switch controls ask before they go on.
            mayGoOn = QCoro::waitFor(c.confirmLeavingUnsavedChanges());
        }
        QCOMPARE(mayGoOn, discard);
        QCOMPARE(m_ui.dialogs.size(), 1);
        QCOMPARE(m_ui.dialogs[0].title, u"Unsaved Changes"_s);
        QStringList labels;
        for (const DialogAction &a : m_ui.dialogs[0].actions)
            labels << a.label;
        QCOMPARE(labels, (QStringList{u"Discard"_s, u"Cancel"_s})); // nowhere to save an inline sheet
        if (!discard)
            QVERIFY(c.hasUnsavedChanges());
    }

    // A Save answer lets the close go ahead when the save succeeds. When it fails, requestClose()
    // gives false and the document stays open with the reason in a toast.
    void saveAnswerSavesBeforeGoingOn()
    {
        const int put =
            m_backend.on(u"PUT"_s, u"/documents/:id/content"_s, jsonAnswer(200, R"({"data":{"contentHash":"h1"}})"));
        ArtifactPanelController c;
        openLibraryDocument(c, u"plan.md"_s, DocumentFormat::markdown, u"h0"_s);
        // Waits for the token so that the save made from the dialog runs with the lease held.
        QTRY_VERIFY(c.editSession()->leaseToken);
        makeDirty(c);
        m_ui.dialogAnswers = {u"Save"_s};
        QVERIFY(QCoro::waitFor(c.requestClose()));
        QVERIFY(!c.isOpen());
        QCOMPARE(requestCount(u"PUT"_s, u"/documents/:id/content"_s), 1);

        // A save that fails keeps the document open and says why.
        m_backend.removeRoute(put);
        m_backend.on(u"PUT"_s, u"/documents/:id/content"_s, jsonAnswer(409, R"({"message":"Ravi saved first."})"));
        // Opening again gives a fresh document with h0, after the first half has closed its own.
        openLibraryDocument(c, u"plan.md"_s, DocumentFormat::markdown, u"h0"_s);
        QTRY_VERIFY(c.editSession()->leaseToken);
        makeDirty(c);
        m_ui.dialogAnswers = {u"Save"_s};
        // Closing after the 409 would lose the edits, as they were not stored anywhere.
        QVERIFY(!QCoro::waitFor(c.requestClose()));
        QVERIFY(c.isOpen());
        QCOMPARE(m_ui.toasts.last().title, u"Could not save"_s);
        QCOMPARE(m_ui.toasts.last().message, std::optional<QString>(u"Ravi saved first."_s));
    }

    // An opening that comes from the assistant gives way to unsaved edits without a dialog, where
    // the user's own opening would ask. It also has to end the loading state that was announced
    // for it.
    void theAssistantNeverReplacesUnsavedEdits()
    {
        ArtifactPanelController c;
        QVERIFY(!failureOf(c.openFromBytes("a,b\r\n1,2"_ba, u"sheet.csv"_s)));
        makeDirty(c);
        c.beginLoading(u"other.csv"_s);
        ArtifactOpenOptions options;
        options.origin = OpenOrigin::assistant;
        QVERIFY(!failureOf(c.openFromUrl(fileUrl(u"other.csv"_s), std::nullopt, std::nullopt, options)));
        QCOMPARE(c.current()->title, u"sheet.csv"_s);
        QVERIFY(c.hasUnsavedChanges());
        QVERIFY(!c.isLoading());
        QCOMPARE(m_ui.dialogs.size(), 0);
        QVERIFY(test::settleNetwork(m_backend));
        // The opening is dropped before any request, so the file isn't downloaded just to be
        // thrown away.
        QCOMPARE(requestCount(u"GET"_s, u"/files/:name"_s), 0);

        // Without edits it opens as usual.
        c.discardChanges();
        QVERIFY(!failureOf(c.openFromUrl(fileUrl(u"other.csv"_s), std::nullopt, std::nullopt, options)));
        QCOMPARE(c.current()->title, u"other.csv"_s);
    }

    // The document is clean when the opening starts, so nothing is asked then. The edits have to
    // be checked a second time when the download arrives, just before the document would be
    // replaced.
    void editsTypedWhileAnOpeningDownloadsAreAskedAboutAgain()
    {
        m_backend.on(u"GET"_s, u"/late/:name"_s, FakeResponse::text(200, "x,y\r\n1,2").withDelay(200));
        ArtifactPanelController c;
        QVERIFY(!failureOf(c.openFromBytes("a,b\r\n1,2"_ba, u"sheet.csv"_s)));
        auto opening = c.openFromUrl(m_backend.origin() + u"/late/late.csv"_s);
        // Makes sure that the first check is over and the download is running before the edit is
        // made; an earlier edit would test the question asked up front instead.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/late/:name"_s, 1));
        makeDirty(c);
        m_ui.dialogAnswers = {u"Cancel"_s};
        QVERIFY(!failureOf(std::move(opening)));
        QCOMPARE(m_ui.dialogs.size(), 1);
        QCOMPARE(c.current()->title, u"sheet.csv"_s);
        QVERIFY(c.hasUnsavedChanges());
        QVERIFY(!c.isLoading());
    }

    // ---- the devbackend's library ----

    void devbackendLibraryRoundTrip()
    {
        FakeBackend server;
        test::DocumentLibrary library;
        library.installRoutes(server);
        QVERIFY(server.listen());
        // Its signed links are on 127.0.0.1, which is not the name our hosts go by.
        EnvConfig::setAllBaseUrlsForTesting(u"http://localhost:"_s + QString::number(server.port()));
        // Points the client back at the shared backend however the test ends, including a failed
        // QVERIFY, which returns early. Otherwise the following tests would talk to a server that
        // no longer exists.
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });

        const DioResponse listing = QCoro::waitFor(DioClient::instance().get(u"/documents/available"_s));
        std::optional<Document> sales;
        // Picks the document by its id, so the order and number of the other items in the listing
        // don't matter.
        for (const QJsonValue &item : listing.data[u"data"_s][u"items"_s].toArray()) {
            const Document d = Document::fromJson(item.toObject());
            if (d.id == u"doc-sales-week10"_s)
                sales = d;
        }
        QVERIFY(sales && sales->canSave && sales->url && sales->contentHash);
        QVERIFY(sales->url->startsWith(u"http://127.0.0.1:"_s));

        ArtifactPanelController c;
        ArtifactOpenOptions options;
        options.backendArtifactId = sales->id;
        options.saveUrl = ArtifactIO::documentPath(sales->id, u"content"_s);
        options.contentHash = sales->contentHash;
        QVERIFY(!failureOf(c.openFromUrl(*sales->url, std::nullopt, sales->fileName, options)));
        QCOMPARE(c.current()->format, DocumentFormat::csv);
        QCOMPARE(server.requestsTo(u"GET"_s, u"/files/:id"_s).at(0).header(u"Authorization"_s), QString());
        QTRY_VERIFY(c.editSession()->leaseToken);
        // Copied now because close() drops the session; the stale save and the last check below
        // still need the token.
        const QString lease = *c.editSession()->leaseToken;

        makeDirty(c);
        QVERIFY(!failureOf(c.saveToSource()));
        QVERIFY(c.editSession()->contentHash != sales->contentHash);
        // The library's hash is the SHA-256 of the stored bytes in hex, so recomputing it from the
        // buffer proves that the edit arrived byte for byte.
        QCOMPARE(c.editSession()->contentHash,
                 std::optional<QString>(test::DocumentLibrary::sha256Hex(csvOf(c)->serialize())));
        // A save that still expects the first content is refused.
        QVERIFY(
            test::failsWith<StaleDocumentException>(ArtifactIO::saveToSource(*c.current(), sales->contentHash, lease)));

        // The release is polled for before the old token is tried again, since the save below must
        // meet a server that has already taken the lease back.
        c.close();
        QTRY_COMPARE(server.requestsTo(u"DELETE"_s, u"/documents/:id/write-lease"_s).size(), 1);
        // Given back: the next save under that lease is refused.
        QVERIFY(failureOf(ArtifactIO::saveToSource(
            OpenArtifact(std::shared_ptr<Artifact>(CsvBuffer::fromBytes("a\r\n1"_ba)), DocumentFormat::csv,
                         OpenArtifact::newId(), UrlSource{*sales->url, options.saveUrl}, sales->fileName),
            std::nullopt, lease)));
    }

    // ---- conversations, width, helpers ----

    void conversationBindingsNotifyOnlyOnChange()
    {
        ArtifactPanelController c;
        QSignalSpy changed(&c, &ArtifactPanelController::changed);
        BoundArtifact a;
        a.artifactId = u"doc-1"_s;
        a.kind = u"csv"_s;
        a.fileName = u"sales.csv"_s;
        c.bindToConversation(u"c1"_s, a);
        // Binding the same artifact twice leaves one entry and sends one signal, so repeated
        // updates don't redraw the panel for nothing.
        c.bindToConversation(u"c1"_s, a);
        QCOMPARE(c.boundFor(u"c1"_s).size(), 1);
        QCOMPARE(changed.size(), 1);
        // An unknown artifact id and an unknown conversation are both ignored quietly.
        c.unbindFromConversation(u"c1"_s, u"missing"_s);
        c.unbindFromConversation(u"c9"_s, u"doc-1"_s);
        QCOMPARE(changed.size(), 1);

        BoundArtifact noLink = a;
        // Without a download address there is nothing to open: the call finishes without a
        // failure, a signal or a change to the panel.
        noLink.downloadUrl.reset();
        QVERIFY(!failureOf(c.openFromBoundArtifact(noLink, u"c1"_s)));
        QVERIFY(!c.isOpen());
        QCOMPARE(changed.size(), 1);

        a.downloadUrl = fileUrl(u"sales.csv"_s);
        c.setActiveConversation(u"c1"_s);
        QVERIFY(!failureOf(c.openFromBoundArtifact(a, u"c1"_s)));
        QVERIFY(c.currentIsBoundToActiveConversation());
        // Unbinding ends the link to the conversation; the binding is looked up on each query and
        // isn't fixed when the artifact opens.
        c.unbindFromConversation(u"c1"_s, u"doc-1"_s);
        QVERIFY(!c.currentIsBoundToActiveConversation());

        // The refresh counter has its own signal, so listeners of changed aren't woken when a
        // conversation's list of artifacts merely has to be read again.
        QSignalSpy refresh(&c, &ArtifactPanelController::conversationArtifactsRefreshChanged);
        const qsizetype before = changed.size();
        c.bumpConversationArtifactsRefresh(u"c1"_s);
        QCOMPARE(refresh.size(), 1);
        QCOMPARE(c.conversationArtifactsRefresh(), 1);
        QCOMPARE(c.lastRefreshedConversationId(), std::optional<QString>(u"c1"_s));
        QCOMPARE(changed.size(), before);
    }

    void widthIsRemembered()
    {
        {
            // The inner scope destroys the first controller before the second is made, so the
            // width can't come from shared memory of the object and must have been stored.
            ArtifactPanelController c;
            QCOMPARE(c.width(), std::nullopt);
            c.setWidth(512.5);
        }
        ArtifactPanelController again;
        QCOMPARE(again.width(), std::optional<double>(512.5));
    }

    // An invalid QVariant in the id column means that no document id is expected; the title column
    // is filled in every row.
    void titlesAndDocumentIds_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QVariant>("id");
        QTest::newRow("product host") << u"https://api.solmek.app/documents/42/content?x=1"_s << u"content"_s
                                      << QVariant(u"42"_s);
        // "available" is the listing's own path under /documents/, so it makes a title but must
        // not be taken for a document id.
        QTest::newRow("available") << u"https://api.velsaron.com/documents/available"_s << u"available"_s << QVariant();
        // The same path shape on another host gives no id, as its "42" doesn't belong to our
        // documents.
        QTest::newRow("other host") << u"https://storage.example.net/documents/42/a.csv"_s << u"a.csv"_s << QVariant();
        QTest::newRow("loopback name") << u"http://localhost:9999/v1/documents/d7"_s << u"d7"_s << QVariant(u"d7"_s);
        // Backslashes separate like slashes and the fragment is dropped, which leaves "plan.md"
        // from a Windows path.
        QTest::newRow("backslashes and fragment") << u"C:\\docs\\plan.md#top"_s << u"plan.md"_s << QVariant();
        // When nothing is left once the query is removed, the title falls back to "Document" so
        // that it isn't blank.
        QTest::newRow("nothing left") << u"/?q=1"_s << u"Document"_s << QVariant();
    }
    void titlesAndDocumentIds()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QVariant, id);
        QCOMPARE(ArtifactPanelController::titleFromPath(url), title);
        QCOMPARE(ArtifactPanelController::idFromVelsaronDocUrl(url),
                 id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt);
    }
};

// Lets a shared main() run this class among others; the result is qExec's, which is zero when the
// tests passed.
int runPanelControllerTest(int argc, char *argv[])
{
    PanelControllerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panel_controller.moc"
