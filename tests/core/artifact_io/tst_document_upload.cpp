/*
 * Checks how a Document is read from JSON and shown as text, and how FileUploadService sends a
 * file and reads the answer. The record tests need no network: they change one key of a valid
 * record and look at the result or the error. The upload tests write real files to a temporary
 * directory, send them through the client to a fake backend and inspect both the returned
 * Attachment and the recorded request. Backend, UI host and directory are shared; init() clears
 * the first two, while files stay until the test object goes.
 */
#include "fake_backend.h"
#include "models/document.h"
#include "models/json_record_error.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/file_upload_service.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// A record that parses as it stands, so a row that changes one key tests only that key.
QJsonObject documentJson()
{
    return QJsonObject{{u"id"_s, u"d1"_s}, {u"fileName"_s, u"plan.md"_s}, {u"createdAt"_s, u"2026-03-01T10:00:00Z"_s}};
}

// Works on its own copy, so the base record stays intact and calls can be nested. An undefined
// value removes the key, which is different from setting it to null.
QJsonObject with(QJsonObject json, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        json.remove(key);
    else
        json.insert(key, value);
    return json;
}

} // namespace

// The document record and FileUploadService through the real client to the fake backend.
class DocumentUploadTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    QTemporaryDir m_dir;

    // Opening for writing empties an existing file, so data rows can reuse a name.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // The shown name is separate from the path, so a test can give a name that no file has. For a
    // missing file QFileInfo reports size 0, which lets such attachments be built too.
    Attachment attachmentFor(const QString &path, const QString &fileName, const QString &mime = u"text/csv"_s)
    {
        return Attachment::fromLocalFile(fileName, u"local-1"_s, path, mime, QFileInfo(path).size());
    }
    // Blocks until the upload has ended, so the list behind the captured pointer outlives the
    // calls to it. Without a list the callback stays empty, and the service has to cope with that.
    Attachment upload(const Attachment &a, QList<int> *progress = nullptr)
    {
        FileUploadService::Progress onProgress;
        if (progress)
            onProgress = [progress](int p) { progress->append(p); };
        return QCoro::waitFor(FileUploadService::instance().uploadFile(a, onProgress));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        QVERIFY(m_dir.isValid());
    }
    // m_ui dies with this object, but other test classes follow in the same process.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- the document record ----

    void documentReadsKeysAndFallbacks_data()
    {
        // Status travels as an int, so the enum needs no metatype of its own.
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<int>("status");
        const QJsonObject base = documentJson();
        QTest::newRow("plain") << base << u"d1"_s << QVariant() << false << int(DocumentStatus::queued);
        QTest::newRow("documentId") << with(with(base, u"id"_s, QJsonValue::Undefined), u"documentId"_s, u"d9"_s)
                                    << u"d9"_s << QVariant() << false << int(DocumentStatus::queued);
        // A missing id is not an error: the record is read with an empty one.
        QTest::newRow("no id") << with(base, u"id"_s, QJsonValue::Undefined) << QString() << QVariant() << false
                               << int(DocumentStatus::queued);
        QTest::newRow("documentUrl wins")
            << with(with(base, u"documentUrl"_s, u"https://a/doc"_s), u"url"_s, u"https://b/url"_s) << u"d1"_s
            << QVariant(u"https://a/doc"_s) << false << int(DocumentStatus::queued);
        QTest::newRow("url alone") << with(base, u"url"_s, u"https://b/url"_s) << u"d1"_s
                                   << QVariant(u"https://b/url"_s) << false << int(DocumentStatus::queued);
        // Only a real JSON true allows saving; the text "true" counts as false rather than being
        // converted or refused.
        QTest::newRow("canSave text") << with(base, u"canSave"_s, u"true"_s) << u"d1"_s << QVariant() << false
                                      << int(DocumentStatus::queued);
        QTest::newRow("canSave true") << with(base, u"canSave"_s, true) << u"d1"_s << QVariant() << true
                                      << int(DocumentStatus::queued);
        // Case is ignored when a status is read, and a value that is not known falls back to
        // queued, as a missing one does.
        QTest::newRow("status lower case")
            << with(base, u"status"_s, u"ready"_s) << u"d1"_s << QVariant() << false << int(DocumentStatus::ready);
        QTest::newRow("status unknown") << with(base, u"status"_s, u"DONE"_s) << u"d1"_s << QVariant() << false
                                        << int(DocumentStatus::queued);
    }
    void documentReadsKeysAndFallbacks()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, id);
        QFETCH(QVariant, url);
        QFETCH(bool, canSave);
        QFETCH(int, status);
        const Document d = Document::fromJson(json);
        QCOMPARE(d.id, id);
        QCOMPARE(d.url, url.isValid() ? std::optional<QString>(url.toString()) : std::nullopt);
        QCOMPARE(d.canSave, canSave);
        QCOMPARE(int(d.status), status);
    }

    void documentRefusesWrongTypesAndBadDates_data()
    {
        QTest::addColumn<QJsonObject>("json");
        const QJsonObject base = documentJson();
        // createdAt is required, unlike the id, which may be absent.
        QTest::newRow("no createdAt") << with(base, u"createdAt"_s, QJsonValue::Undefined);
        QTest::newRow("createdAt not a time") << with(base, u"createdAt"_s, u"yesterday"_s);
        QTest::newRow("fileName number") << with(base, u"fileName"_s, 3);
        // One wrong element refuses the whole record; it is not skipped.
        QTest::newRow("tags with a number") << with(base, u"tags"_s, QJsonArray{u"a"_s, 2});
        QTest::newRow("size text") << with(base, u"size"_s, u"12"_s);
        QTest::newRow("updatedAt bad") << with(base, u"updatedAt"_s, u"soon"_s);
        QTest::newRow("metadata list") << with(base, u"metadata"_s, QJsonArray());
        QTest::newRow("uploadedBy name number") << with(base, u"uploadedBy"_s, QJsonObject{{u"name"_s, 5}});
        // A fraction is refused, not cut down to 1.
        QTest::newRow("totalEntries fraction") << with(base, u"totalEntries"_s, 1.5);
    }
    void documentRefusesWrongTypesAndBadDates()
    {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, Document::fromJson(json));
    }

    void documentDisplayTexts()
    {
        Document d = Document::fromJson(documentJson());
        // Units step by 1024: 1536 / 1024 gives 1.5 KB, and 1610612736 is 1.5 times 1024 cubed. A
        // known size of zero reads "0.0 KB", which keeps it apart from an unknown one.
        const QList<QPair<std::optional<qint64>, QString>> sizes = {
            {std::nullopt, u"Unknown size"_s}, {0, u"0.0 KB"_s}, {1536, u"1.5 KB"_s}, {1048576, u"1.0 MB"_s},
            {1610612736, u"1.5 GB"_s},
        };
        for (const auto &[size, text] : sizes) {
            d.size = size;
            QCOMPARE(d.formattedSize(), text);
        }

        // Ages are measured from the record's own time, so the result does not depend on the clock
        // of the machine.
        const QDateTime now = d.createdAt;
        // The negative age is a record from the future, as clocks that differ can produce, and it
        // must not show a negative number. Units are rounded down: 3 * 3600 + 59 seconds is still
        // 3h.
        const QList<QPair<qint64, QString>> ages = {{-60, u"Just now"_s},
                                                    {30, u"Just now"_s},
                                                    {5 * 60, u"5m ago"_s},
                                                    {3 * 3600 + 59, u"3h ago"_s},
                                                    {3 * 86400, u"3d ago"_s}};
        for (const auto &[seconds, text] : ages)
            QCOMPARE(d.formattedCreatedAt(now.addSecs(seconds)), text);

        // 100 characters are the limit and pass unchanged; the 101st brings the cut to 100 plus
        // three dots.
        d.description = QString(100, u'a');
        QCOMPARE(d.descriptionPreview(), QString(100, u'a'));
        d.description = QString(101, u'a');
        QCOMPARE(d.descriptionPreview(), QString(100, u'a') + u"..."_s);
        // An empty description gives way to the summary, and with neither the fixed text appears.
        d.description = QString();
        d.summary = u"From the summary"_s;
        QCOMPARE(d.descriptionPreview(), u"From the summary"_s);
        d.summary.reset();
        QCOMPARE(d.descriptionPreview(), u"No description available"_s);
    }

    // ---- upload ----

    void uploadSendsTheMultipartShape()
    {
        m_backend.on(u"POST"_s, u"/upload/multiple"_s,
                     FakeResponse::json(QJsonObject{
                         {u"files"_s, QJsonArray{QJsonObject{{u"id"_s, u"f1"_s}, {u"url"_s, u"https://s/f1"_s}}}}}));
        const QString path = writeFile(u"sales.csv"_s, "a,b\r\n1,2"_ba);
        // Control characters in the name never reach the part's header.
        const Attachment given = attachmentFor(path, u"sa\x01les\r\n.csv"_s);
        QList<int> progress;
        const Attachment out = upload(given, &progress);

        // Id and url come from the server's entry: f1 replaces the local id the attachment was
        // given.
        QCOMPARE(out.uploadStatus, UploadStatus::success);
        QCOMPARE(out.id, u"f1"_s);
        QCOMPARE(out.url, std::optional<QString>(u"https://s/f1"_s));
        QCOMPARE(out.uploadProgress, 100);
        QCOMPARE(given.uploadStatus, UploadStatus::pending); // the given one is never changed
        // The steps between depend on the transfer, so only the two ends are fixed.
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.first(), 0);
        QCOMPARE(progress.last(), 100);

        const auto requests = m_backend.requestsTo(u"POST"_s, u"/upload/multiple"_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].header(u"Authorization"_s), u"Bearer access"_s);
        QVERIFY(requests[0].header(u"Content-Type"_s).startsWith(u"multipart/form-data"_s));
        const auto file = requests[0].part(u"files"_s);
        QVERIFY(file);
        // The bytes 0x01, CR and LF are gone from the name. A line break left in it would end the
        // part's header line early.
        QCOMPARE(file->fileName, u"sales.csv"_s);
        QCOMPARE(file->contentType, u"text/csv"_s);
        QCOMPARE(file->content, "a,b\r\n1,2"_ba);
        QCOMPARE(requests[0].part(u"fileType"_s)->content, "DOCUMENT"_ba);
        // The metadata part is sent even without tags, holding an empty list.
        QCOMPARE(requests[0].part(u"metadata"_s)->content, R"({"tags":[]})"_ba);
    }

    void uploadReadsTheFiveAnswerShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("url");
        // With several entries the first one counts, as one file was sent.
        QTest::newRow("bare list") << R"([{"id":"a","url":"https://s/a"},{"id":"b"}])"_ba << u"a"_s << u"https://s/a"_s;
        QTest::newRow("files") << R"({"files":[{"id":"b","url":"https://s/b"}]})"_ba << u"b"_s << u"https://s/b"_s;
        QTest::newRow("data list") << R"({"data":[{"id":"c","url":"https://s/c"}]})"_ba << u"c"_s << u"https://s/c"_s;
        QTest::newRow("data successful") << R"({"data":{"successful":[{"id":"d","url":"https://s/d"}]}})"_ba << u"d"_s
                                         << u"https://s/d"_s;
        // No url in this entry, so the address is put together from the storage base, the bucket
        // name and the path.
        QTest::newRow("data object, bucket and path")
            << R"({"data":{"id":"e","bucketName":"uploads","path":"u1/e.csv"}})"_ba << u"e"_s
            << FileUploadService::storageBaseUrl() + u"/uploads/u1/e.csv"_s;
        // The url is what makes an upload succeed; without an id the attachment keeps local-1.
        QTest::newRow("entry without id keeps the own id")
            << R"({"data":{"url":"https://s/f"}})"_ba << u"local-1"_s << u"https://s/f"_s;
    }
    void uploadReadsTheFiveAnswerShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        QFETCH(QString, url);
        m_backend.on(u"POST"_s, u"/upload/multiple"_s, FakeResponse::text(200, body, "application/json"));
        const Attachment out = upload(attachmentFor(writeFile(u"x.csv"_s, "x"_ba), u"x.csv"_s));
        QCOMPARE(out.uploadStatus, UploadStatus::success);
        QCOMPARE(out.id, id);
        QCOMPARE(out.url, std::optional<QString>(url));
    }

    void uploadFailuresComeBackAsErrors_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("message");
        QTest::newRow("neither files nor data")
            << R"({"ok":true})"_ba << 200 << u"text/csv"_s << u"Upload failed: No URL returned"_s;
        QTest::newRow("entry without url")
            << R"({"data":{"id":"x"}})"_ba << 200 << u"text/csv"_s << u"Upload failed: No URL returned"_s;
        QTest::newRow("entry not an object") << R"({"files":["x"]})"_ba << 200 << u"text/csv"_s
                                             << u"Upload failed: the file entry of the answer is not an object"_s;
        // The message is the client's general text for the status; the server's "nope" is not
        // shown.
        QTest::newRow("server error") << R"({"message":"nope"})"_ba << 500 << u"text/csv"_s
                                      << u"The request failed with status code 500"_s;
        // The answer {} alone would give "No URL returned", so the expected text shows that the
        // MIME type was what decided. Its line break would otherwise start a new header line in
        // the part.
        QTest::newRow("malformed MIME type")
            << R"({})"_ba << 200 << u"text/csv\r\nX-Evil: 1"_s << u"Upload failed: malformed MIME type"_s;
    }
    void uploadFailuresComeBackAsErrors()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, mime);
        QFETCH(QString, message);
        m_backend.on(u"POST"_s, u"/upload/multiple"_s, FakeResponse::text(status, body, "application/json"));
        const Attachment out = upload(attachmentFor(writeFile(u"y.csv"_s, "y"_ba), u"y.csv"_s, mime));
        // Failures come back inside the attachment; an exception from the upload would make this
        // test fail.
        QCOMPARE(out.uploadStatus, UploadStatus::error);
        QCOMPARE(out.errorMessage, std::optional<QString>(message));
    }

    void uploadChecksTheFileBeforeAnyRequest()
    {
        // The route would answer with success, so the errors below can only come from the checks
        // made before sending.
        m_backend.on(u"POST"_s, u"/upload/multiple"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"url"_s, u"https://s/big"_s}}}}));
        Attachment noPath = attachmentFor(writeFile(u"z.csv"_s, "z"_ba), u"z.csv"_s);
        noPath.path.reset();
        QCOMPARE(upload(noPath).errorMessage, std::optional<QString>(u"No local file path provided"_s));
        QCOMPARE(upload(attachmentFor(m_dir.filePath(u"missing.csv"_s), u"missing.csv"_s)).errorMessage,
                 std::optional<QString>(u"File not found"_s));

        const QString big = m_dir.filePath(u"big.bin"_s);
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(FileUploadService::maxFileBytes + 1));
        }
        QCOMPARE(upload(attachmentFor(big, u"big.bin"_s, u"application/octet-stream"_s)).errorMessage,
                 std::optional<QString>(u"File exceeds 25MB limit"_s));
        // Lets late traffic arrive first, so that zero really means nothing was sent for the three
        // refused files.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/upload/multiple"_s).size(), 0);

        // Exactly the limit goes.
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(FileUploadService::maxFileBytes));
        }
        QCOMPARE(upload(attachmentFor(big, u"big.bin"_s, u"application/octet-stream"_s)).uploadStatus,
                 UploadStatus::success);
        // The count runs over the whole test, so exactly one request means that only the file at
        // the limit went out.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/upload/multiple"_s).size(), 1);
    }

    // a stays pending, b has failed and c is uploading. Pending counts neither as failed nor as
    // active, which the last check shows by leaving out c.
    void failedAndActiveUploads()
    {
        Attachment a = attachmentFor(u"/a"_s, u"a"_s);
        Attachment b = a;
        b.uploadStatus = UploadStatus::error;
        Attachment c = a;
        c.uploadStatus = UploadStatus::uploading;
        QCOMPARE(FileUploadService::getFailedUploads({a, b, c}), QList<Attachment>{b});
        QVERIFY(FileUploadService::hasActiveUploads({a, b, c}));
        QVERIFY(!FileUploadService::hasActiveUploads({a, b}));
    }
};

// Called from the shared main(), which already holds the application object that the network code
// needs.
int runDocumentUploadTest(int argc, char *argv[])
{
    DocumentUploadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_document_upload.moc"
