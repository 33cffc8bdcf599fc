// The brand kit repository and the schedule words the plan pages show, against the fake backend.
#include "config/env_config.h"
#include "fake_backend.h"
#include "models/onboarding/onboarding_research_records.h"
#include "models/onboarding/team_invites.h"
#include "recording_ui_host.h"
#include "repositories/brand_kit_repository.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "utils/cron_label.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// An upload failure keeps its message, because its wording is what the upload tests compare, while
// an HTTP failure is reduced to its status code. The general handler comes last so that it cannot
// take over from the specific ones.
QString failureLine(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const BrandKitUploadException &e) {
        return u"!upload: "_s + e.message();
    } catch (const DioException &e) {
        return u"!http "_s + QString::number(e.statusCode().value_or(0));
    } catch (const std::exception &e) {
        return u"!other: "_s + QString::fromUtf8(e.what());
    }
}

template <typename T>
QString run(QCoro::Task<T> task, std::function<QString(const T &)> show)
{
    // The task is moved in, so a task can be run once. Its value goes through show and its
    // exception through failureLine, and either way the caller gets one line.
    return runToLine<T>(std::move(task), std::move(show), &failureLine);
}

// An unset colour prints as nothing, while an unset tone or logo prints as "-". A kit with just a
// primary colour gives "k1/Hearth/Warm/B5562E,,/f1", where the two commas stand before the empty
// secondary and accent.
QString showKit(const BrandKit &k)
{
    return k.id + u'/' + k.name + u'/' + k.houseTone.value_or(u"-"_s) + u'/' + k.color(u"primary"_s) + u',' +
           k.color(u"secondary"_s) + u',' + k.color(u"accent"_s) + u'/' + k.logoFileId.value_or(u"-"_s);
}

QString showDefault(const std::optional<BrandKit> &k) { return k ? showKit(*k) : u"none"_s; }

} // namespace

class OnboardingPlanRecordsTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;

    // Answers whatever method and path come in, so a request to a wrong address still gets the
    // reply. Tests that care about the address compare it themselves through onlyRequest().
    void serve(int status, const QByteArray &reply)
    {
        // Status and reply are captured by value because the backend calls this after serve() has
        // returned.
        m_backend.setFallback([status, reply](const FakeRequest &) {
            return reply.isEmpty() ? FakeResponse::empty(status)
                                   : FakeResponse::text(status, reply, "application/json");
        });
    }
    FakeRequest onlyRequest() const
    {
        // With no request, or with more than one, an empty request comes back. A comparison of
        // method, target or body then fails, so the callers check the number of requests without
        // saying so.
        const QList<FakeRequest> sent = m_backend.requests();
        return sent.size() == 1 ? sent.first() : FakeRequest();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    void init()
    {
        // Runs before each data row too. Clearing the requests matters most here, because
        // onlyRequest() counts them and one left over from an earlier row would spoil the count.
        m_backend.clearRoutes();
        m_backend.setFallback({});
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // The wire words of the picker's and the invites' enums: exact, other capitals unknown.
    void wireWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("status");  // CapabilityStatus read with shipped for unknown
        QTest::addColumn<int>("cadence"); // CapabilityCadenceOption read with onceDaily for unknown
        // Each word is read as both enums, so a word of one falls back in the other: "coming-soon"
        // is a status but no cadence and gives onceDaily there.
        QTest::newRow("coming-soon") << u"coming-soon"_s << int(CapabilityStatus::comingSoon)
                                     << int(CapabilityCadenceOption::onceDaily);
        // Capitals are significant, so this spelling is unknown to both enums and each gives its
        // fallback.
        QTest::newRow("Coming-Soon") << u"Coming-Soon"_s << int(CapabilityStatus::shipped)
                                     << int(CapabilityCadenceOption::onceDaily);
        QTest::newRow("partial") << u"partial"_s << int(CapabilityStatus::partial)
                                 << int(CapabilityCadenceOption::onceDaily);
        QTest::newRow("real-time") << u"real-time"_s << int(CapabilityStatus::shipped)
                                   << int(CapabilityCadenceOption::realTime);
        QTest::newRow("twice-daily") << u"twice-daily"_s << int(CapabilityStatus::shipped)
                                     << int(CapabilityCadenceOption::twiceDaily);
        QTest::newRow("Real-Time") << u"Real-Time"_s << int(CapabilityStatus::shipped)
                                   << int(CapabilityCadenceOption::onceDaily);
    }
    void wireWords()
    {
        QFETCH(QString, word);
        // Only the status is filled in, since it is the one field this test looks at after the
        // conversion.
        ModulePickerCatalogEntry wire;
        wire.status = word;
        QTEST(int(CapabilityEntry::fromWire(wire).status), "status");
        // The fallback is handed in by the caller here, while CapabilityEntry::fromWire above
        // brings its own, shipped. The cast to int matches the type of the column.
        QTEST(int(fromWireOr(word, CapabilityCadenceOption::onceDaily)), "cadence");
    }
    void inviteRoles()
    {
        QCOMPARE(toWire(TeamInviteRole::admin), u"ADMIN"_s);
        QCOMPARE(toWire(TeamInviteRole::editor), u"EDITOR"_s);
        QCOMPARE(toWire(TeamInviteRole::viewer), u"VIEWER"_s);
        QCOMPARE(teamInviteRoleLabel(TeamInviteRole::admin), u"Admin"_s);
        const TeamInvite invite{u"a@b.c"_s, TeamInviteRole::viewer, {}};
        // An empty module list is still written, as [], and the keys must come in exactly this
        // order because bytes are compared.
        QCOMPARE(invite.toJson().toByteArray(), QByteArray(R"({"email":"a@b.c","role":"VIEWER","moduleIds":[]})"));
    }

    void cronLabels_data()
    {
        QTest::addColumn<QString>("cron");
        QTest::addColumn<QString>("label");
        // Monday and the two monthly schedules have their label at both 8 and 9. Tuesday has it at
        // 8, while "0 9 * * 2" further below gets the custom label.
        QTest::newRow("monday at 8") << u"0 8 * * 1"_s << u"Monday mornings"_s;
        QTest::newRow("monday at 9") << u"0 9 * * 1"_s << u"Monday mornings"_s;
        QTest::newRow("tuesday") << u"0 8 * * 2"_s << u"Tuesday mornings"_s;
        QTest::newRow("wednesday") << u"0 8 * * 3"_s << u"Wednesday mornings"_s;
        QTest::newRow("thursday") << u"0 8 * * 4"_s << u"Thursday mornings"_s;
        QTest::newRow("friday") << u"0 8 * * 5"_s << u"Friday mornings"_s;
        QTest::newRow("saturday") << u"0 8 * * 6"_s << u"Saturday mornings"_s;
        QTest::newRow("sunday") << u"0 8 * * 0"_s << u"Sunday mornings"_s;
        QTest::newRow("daily at 8") << u"0 8 * * *"_s << u"Every morning"_s;
        QTest::newRow("daily at 9") << u"0 9 * * *"_s << u"Every morning"_s;
        QTest::newRow("daily at 7") << u"0 7 * * *"_s << u"Every morning"_s;
        QTest::newRow("first at 9") << u"0 9 1 * *"_s << u"First of the month"_s;
        QTest::newRow("first at 8") << u"0 8 1 * *"_s << u"First of the month"_s;
        QTest::newRow("mid-month at 9") << u"0 9 15 * *"_s << u"Mid-month"_s;
        QTest::newRow("mid-month at 8") << u"0 8 15 * *"_s << u"Mid-month"_s;
        // Blanks and tabs around the expression are removed before it is compared, so this matches
        // "0 9 1 * *".
        QTest::newRow("surrounding blanks") << u"  0 9 1 * *\t"_s << u"First of the month"_s;
        QTest::newRow("another daily time") << u"30 6 * * *"_s << u"Every morning"_s;
        // Daily schedules are recognised by their fields and not by the whole text: the last three
        // are stars, so extra blanks between fields do no harm and the time can be 10:15.
        QTest::newRow("daily, blanks inside") << u"15   10 * *  *"_s << u"Every morning"_s;
        // The weekday labels depend on the exact text. With two blanks inside, this is no longer
        // "0 8 * * 1", and as its last field is not a star it is not daily either.
        QTest::newRow("inner blanks are not a name") << u"0  8 * * 1"_s << u"Custom schedule"_s;
        // The last field is a range, so this is neither daily nor one of the named weekdays, and
        // the general label is the answer.
        QTest::newRow("weekday range") << u"30 7 * * 1-5"_s << u"Custom schedule"_s;
        QTest::newRow("tuesday at 9") << u"0 9 * * 2"_s << u"Custom schedule"_s;
        QTest::newRow("four fields") << u"0 8 * *"_s << u"Custom schedule"_s;
        QTest::newRow("empty") << QString() << u"Custom schedule"_s;
    }
    void cronLabels()
    {
        QFETCH(QString, cron);
        QTEST(cronToLabel(cron), "label");
    }

    void defaultKit_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        // The same kit is wrapped in three different envelopes below. Its colours leave out
        // secondary and accent, which gives the empty places in the expected line.
        const QByteArray kit(R"({"id":"k1","name":"Hearth","houseTone":"Warm","brandColors":{"primary":"B5562E"},)"
                             R"("logoFileId":"f1"})");
        QTest::newRow("success flag") << 200 << (R"({"success":true,"data":)" + kit + "}")
                                      << u"k1/Hearth/Warm/B5562E,,/f1"_s;
        QTest::newRow("status success") << 200 << (R"({"status":"success","data":)" + kit + "}")
                                        << u"k1/Hearth/Warm/B5562E,,/f1"_s;
        // The envelope needs no sign of success; an object under data is enough.
        QTest::newRow("data alone counts") << 200 << (R"({"data":)" + kit + "}") << u"k1/Hearth/Warm/B5562E,,/f1"_s;
        // A value of the wrong type does not fail the read: the number as tone and the object as
        // logo id both show "-", and the list given as colours leaves all three empty.
        QTest::newRow("mistyped values read as absent")
            << 200 << QByteArray(R"({"data":{"id":"k2","name":"N","houseTone":3,"brandColors":["x"],"logoFileId":{}}})")
            << u"k2/N/-/,,/-"_s;
        QTest::newRow("data a list") << 200 << QByteArray(R"({"success":true,"data":[1]})") << u"none"_s;
        // Here the kit must be under data, unlike in the replies to create, where a bare kit is
        // accepted.
        QTest::newRow("bare kit without data") << 200 << kit << u"none"_s;
        QTest::newRow("failed flag without data") << 200 << QByteArray(R"({"success":false})") << u"none"_s;
        // A 404 means that no default kit has been set and gives an empty optional. Other
        // failures, like the 500 in the next row, reach the caller as exceptions.
        QTest::newRow("404: none") << 404 << QByteArray(R"({"message":"No default"})") << u"none"_s;
        QTest::newRow("500 passed on") << 500 << QByteArray("{}") << u"!http 500"_s;
    }
    void defaultKit()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        serve(status, reply);
        BrandKitRepository repo(DioClient::instance());
        QTEST(run<std::optional<BrandKit>>(repo.getDefault(), showDefault), "expected");
        // Also holds for the 404 and 500 rows, so a failed read is sent once and not repeated.
        QCOMPARE(onlyRequest().method + u' ' + QString::fromUtf8(onlyRequest().target), u"GET /brand-kits/default"_s);
    }

    // Only the values given go out, in one fixed order whatever order they were set in.
    void writes_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("create with a name only")
            << u"create-name"_s << QByteArray(R"({"data":{"id":"k9","name":"Acme"}})") << u"POST /brand-kits"_s
            << QByteArray(R"({"name":"Acme"})") << u"k9/Acme/-/,,/-"_s;
        // The reply is a bare kit with just an id and a name, so the expected line shows "-" and
        // empty colours although the request carried them: the result comes from the answer, not
        // from the fields sent.
        QTest::newRow("create with every value")
            << u"create-all"_s << QByteArray(R"({"id":"k9","name":"Acme"})") << u"POST /brand-kits"_s
            << QByteArray(R"({"name":"Acme","isDefault":true,"logoFileId":"f1","monogramFileId":"m1",)"
                          R"("letterheadTemplateFileId":"l1","deckTemplateFileId":"d1","watermarkFileId":"w1",)"
                          R"("fontFileIds":["a","b"],"brandColors":{"primary":"A1","secondary":"B2","accent":"C3"},)"
                          R"("bodyFont":"Inter","headingFont":"Lora","legalFooter":"Ltd","houseTone":"Warm",)"
                          R"("fontLicenseAttested":false})")
            << u"k9/Acme/-/,,/-"_s;
        // The blank in the id goes out as %20. The name is not part of the body, and of the
        // colours just the accent that was set is sent.
        QTest::newRow("update sends only what is set")
            << u"update"_s << QByteArray(R"({"data":{"id":"k 1","name":"Acme","houseTone":"Dry"}})")
            << u"PATCH /brand-kits/k%201"_s << QByteArray(R"({"brandColors":{"accent":"C3"},"houseTone":"Dry"})")
            << u"k 1/Acme/Dry/,,/-"_s;
        QTest::newRow("refused create passed on")
            << u"create-name-400"_s << QByteArray(R"({"message":"A name"})") << u"POST /brand-kits"_s
            << QByteArray(R"({"name":"Acme"})") << u"!http 400"_s;
    }
    void writes()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, reply);
        // The ending of the call name picks the status. "create-name-400" matches neither branch
        // below and so runs the plain create, this time against a refusal.
        serve(call.endsWith(u"-400"_s) ? 400 : 200, reply);
        BrandKitRepository repo(DioClient::instance());
        QString got;
        if (call == u"update"_s) {
            BrandKitFields f;
            // The tone is set before the colours, but the expected body has the colours first, so
            // the order of assignment has no effect.
            f.houseTone = u"Dry"_s;
            f.brandColors = QList<QPair<QString, QString>>{{u"accent"_s, u"C3"_s}};
            got = run<BrandKit>(repo.update(u"k 1"_s, f), showKit);
        } else if (call == u"create-all"_s) {
            BrandKitFields f;
            // False is a value like any other here: the field goes out because it was set. From
            // here to isDefault the fields are assigned in the exact reverse of the expected
            // order, so a body that followed the assignments would not match.
            f.fontLicenseAttested = false;
            f.houseTone = u"Warm"_s;
            f.legalFooter = u"Ltd"_s;
            f.headingFont = u"Lora"_s;
            f.bodyFont = u"Inter"_s;
            f.brandColors = QList<QPair<QString, QString>>{
                {u"primary"_s, u"A1"_s}, {u"secondary"_s, u"B2"_s}, {u"accent"_s, u"C3"_s}};
            f.fontFileIds = QStringList{u"a"_s, u"b"_s};
            f.watermarkFileId = u"w1"_s;
            f.deckTemplateFileId = u"d1"_s;
            f.letterheadTemplateFileId = u"l1"_s;
            f.monogramFileId = u"m1"_s;
            f.logoFileId = u"f1"_s;
            f.isDefault = true;
            got = run<BrandKit>(repo.create(u"Acme"_s, f), showKit);
        } else {
            got = run<BrandKit>(repo.create(u"Acme"_s), showKit);
        }
        QTEST(got, "expected");
        const FakeRequest sent = onlyRequest();
        QTEST(sent.method + u' ' + QString::fromUtf8(sent.target), "request");
        // Compares raw bytes, so the order of the keys and the lack of spaces are part of the
        // check.
        QTEST(sent.body, "body");
    }

    void uploadReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        // The file id is looked for in three places: under data.successful, in data itself when
        // that is a list, and in the body when that is a list. Of several files the first one
        // counts, f1 here.
        QTest::newRow("data.successful") << 200 << QByteArray(R"({"data":{"successful":[{"id":"f1"},{"id":"f2"}]}})")
                                         << u"f1"_s;
        QTest::newRow("data a list") << 200 << QByteArray(R"({"data":[{"id":"f3"}]})") << u"f3"_s;
        QTest::newRow("body a list") << 200 << QByteArray(R"([{"id":"f4"}])") << u"f4"_s;
        // A 200 without an id is still a failure, with the general wording, because the caller
        // would have nothing to refer to the file by.
        QTest::newRow("no id") << 200 << QByteArray(R"({"data":{"successful":[]}})")
                               << u"!upload: Upload failed. Please try again."_s;
        // With both present, message is used and not error. The next row shows that error serves
        // when there is no message.
        QTest::newRow("error message") << 413 << QByteArray(R"({"message":"That file is too large.","error":"x"})")
                                       << u"!upload: That file is too large."_s;
        QTest::newRow("error field") << 400 << QByteArray(R"({"error":"Unsupported type"})")
                                     << u"!upload: Unsupported type"_s;
        // A detail that is not text is shown as compact JSON, so the user still gets what the
        // server said.
        QTest::newRow("detail not text") << 422 << QByteArray(R"({"detail":{"field":"files"}})")
                                         << u"!upload: {\"field\":\"files\"}"_s;
        QTest::newRow("no words") << 500 << QByteArray() << u"!upload: Upload failed. Please try again."_s;
    }
    void uploadReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        serve(status, reply);
        QTemporaryDir dir;
        // The file lives in the temporary directory, which is deleted when dir goes out of scope,
        // so dir has to last until the upload has finished.
        const QString path = dir.filePath(u"logo.png"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG fake");
        // QFile buffers its writes. Closing puts the bytes on disk, where the upload opens the
        // file again by its path.
        file.close();
        BrandKitRepository repo(DioClient::instance());
        QTEST(run<QString>(repo.uploadFile(u"logo.png"_s, path, u"image/png"_s), [](const QString &id) { return id; }),
              "expected");
    }

    // The picked file goes out from disk under its base name, with the kit's tags.
    void uploadSendsTheMultipartFields()
    {
        serve(200, QByteArray(R"({"data":{"successful":[{"id":"f1"}]}})"));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"mark.svg"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg'/>");
        file.write(svg);
        file.close();
        BrandKitRepository repo(DioClient::instance());
        // The given name contains folders and a line break. Neither may reach the part's header,
        // where a line break would end the header line early; the name sent must be "mark.svg".
        QCOMPARE(run<QString>(repo.uploadFile(u"../secret/ma\nrk.svg"_s, path, u"image/svg+xml"_s),
                              [](const QString &id) { return id; }),
                 u"f1"_s);
        const FakeRequest sent = onlyRequest();
        QCOMPARE(sent.method + u' ' + QString::fromUtf8(sent.target), u"POST /upload/multiple"_s);
        const QList<FakeMultipartPart> parts = sent.multipart();
        QStringList names;
        for (const FakeMultipartPart &p : parts)
            names << p.name;
        // Checked before the parts are taken by index, since at() must not go past the end and
        // this comparison leaves the test if a part is missing. The extra parentheses keep the
        // macro from splitting the list at its commas.
        QCOMPARE(names, (QStringList{u"files"_s, u"fileType"_s, u"metadata"_s}));
        QCOMPARE(parts.at(0).fileName, u"mark.svg"_s);
        QCOMPARE(parts.at(0).contentType, u"image/svg+xml"_s);
        QCOMPARE(parts.at(0).content, svg);
        QCOMPARE(parts.at(1).content, QByteArray("DOCUMENT"));
        // Parsed and written again in compact form, so spacing in the metadata does not matter but
        // its content does.
        QCOMPARE(QJsonDocument::fromJson(parts.at(2).content).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"tags":["brand-kit"]})"));
    }

    void aMissingFileFailsAsAnUpload()
    {
        // The backend is ready to accept the upload, so a request sent despite the missing file
        // would give "f1" and be noticed.
        serve(200, QByteArray(R"({"data":{"successful":[{"id":"f1"}]}})"));
        BrandKitRepository repo(DioClient::instance());
        QCOMPARE(run<QString>(repo.uploadFile(u"gone.png"_s, u"/nonexistent/gone.png"_s, u"image/png"_s),
                              [](const QString &id) { return id; }),
                 u"!upload: Upload failed. Please try again."_s);
        // The failure has to come from opening the file, before any request goes out, and it still
        // arrives as an upload exception with the general wording.
        QVERIFY(m_backend.requests().isEmpty());
    }
};

// Runs the class from a caller's main() instead of defining one, and creates no application
// object, so the caller needs a QCoreApplication before the call. The result is that of qExec: 0
// when everything passed, otherwise not 0.
int runOnboardingPlanRecordsTest(int argc, char *argv[])
{
    OnboardingPlanRecordsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_onboarding_plan_records.moc"
