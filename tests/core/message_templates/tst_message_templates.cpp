/*
 * Exercises reading, sending and editing message templates, with a fake backend in the server's
 * place. A record or a service result becomes one short line of text, and a thrown failure becomes
 * a line starting with "!", so a data row can state either outcome as a plain string. The service
 * tests register a route, run the coroutine to its end and then inspect the request the backend
 * recorded. Backend and service are shared by the whole class, so init() resets routes, requests,
 * base URLs and tokens each time. The blank and cut tests at the end call plain functions and use
 * no route.
 */
#include "config/env_config.h"
#include "fake_backend.h"
#include "models/json_record_error.h"
#include "models/message_template.h"
#include "recording_ui_host.h"
#include "services/http/dio_exception.h"
#include "services/records/message_template_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "utils/template_blanks.h"
#include "utils/text_cut.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that does not parse gives an empty object here, and so does a JSON array, so a typing slip
// in a row's JSON behaves like {} and raises no error.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

QString failureLine(const std::exception_ptr &failure)
{
    // Rethrowing is how the type inside an exception_ptr is found. The std::exception handler has
    // to stay last: std::invalid_argument derives from it and handlers are tried from top to
    // bottom, so an earlier one would turn "!invalid" into "!other: ...".
    try {
        std::rethrow_exception(failure);
    } catch (const std::invalid_argument &) {
        return u"!invalid"_s;
    } catch (const JsonRecordError &) {
        return u"!record"_s;
    } catch (const DioException &e) {
        // A failure that carries no status code prints as "!http 0", which keeps it apart from an
        // answer such as "!http 500".
        return u"!http "_s + QString::number(e.statusCode().value_or(0));
    } catch (const std::exception &e) {
        return u"!other: "_s + QString::fromUtf8(e.what());
    }
}

// Callers name T themselves, as in run<bool>(...), because the compiler cannot match a lambda
// against std::function<QString(const T &)> while it is still deducing T.
template <typename T>
QString run(QCoro::Task<T> task, std::function<QString(const T &)> show)
{
    return runToLine<T>(std::move(task), std::move(show), &failureLine);
}

// The id alone shows which template came back, and an empty optional reads as "none".
QString showOptional(const std::optional<MessageTemplate> &t) { return t ? t->id : u"none"_s; }

// One field of a read template, as text.
QString field(const MessageTemplate &t, const QString &name)
{
    if (name == u"id")
        return t.id;
    if (name == u"name")
        return t.templateName;
    if (name == u"language")
        return t.language;
    if (name == u"status")
        return toWire(t.status);
    // Values that belong together share one line, split by '|', with "-" for an absent one.
    // Subject "Hi {{1}}" and body "Body" give "Hi {{1}}|Body".
    if (name == u"subject")
        return t.emailSubject().value_or(u"-"_s) + u'|' + t.emailBody().value_or(u"-"_s);
    if (name == u"sms")
        return t.smsText().value_or(u"-"_s) + u'|' + t.dltTemplateId().value_or(u"-"_s) + u'|' +
               t.principleEntityId().value_or(u"-"_s);
    if (name == u"voice") {
        QStringList inputs;
        // Kept in one variable so that begin() and end() below belong to the same container.
        const auto defaults = t.voiceCallerInputsDefaults();
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            inputs << it.key() + u'=' + it.value();
        return t.voicePersona().value_or(u"-"_s) + u'|' + t.voiceQuestionnaire().join(u',') + u'|' + inputs.join(u',');
    }
    if (name == u"components") {
        QStringList parts;
        // A component without a button list shows -1, which keeps it apart from one whose list is
        // there but empty and shows 0.
        for (const TemplateComponent &c : t.content.components)
            parts << c.type + u'/' + QString::number(c.buttons ? c.buttons->size() : -1);
        return parts.join(u',') + (t.rawContent ? u" raw"_s : u" noraw"_s) + u" "_s +
               t.content.metaStatus.value_or(u"-"_s);
    }
    // An absent list prints "none", while an empty list prints nothing at all, so the two stay
    // distinct.
    if (name == u"variables")
        return t.variables ? t.variables->join(u',') : u"none"_s;
    if (name == u"reason")
        return t.rejectionReason.value_or(u"-"_s);
    // Reached when a row names a field that has no branch above. The odd text matches no expected
    // value, so the slip fails the row.
    return u"<unknown>"_s;
}

// Puts the data into the status and data envelope, for routes whose answer should count as a
// success.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

} // namespace

// QtTest finds the private slots through the meta-object, which is why Q_OBJECT is needed, and a
// slot ending in _data supplies the rows for the slot of the same name. Members are destroyed in
// reverse order, so the service goes before the backend.
class MessageTemplatesTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;
    MessageTemplateService m_service;

    // Needs at least one recorded request, because last() must not be called on an empty list. A
    // test that expects silence checks the size of the list instead.
    FakeRequest last() const { return m_backend.requests().last(); }

private Q_SLOTS:
    // When this check fails, QtTest runs none of the tests below, so they can rely on a started
    // backend and a signed-in session.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    void init()
    {
        // QtTest calls init() before each data row too. Without the clearing, a route left by one
        // row could answer the next, and last() could show an older request.
        m_backend.clearRoutes();
        m_backend.setFallback({});
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        // Stored anew each time with an expiry one hour ahead, so a row starts with unexpired
        // tokens whatever the one before it did.
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- records ----

    void templateReads_data()
    {
        // QFETCH looks a column up by name and type, so both must agree with the test function,
        // and each row must fill the columns in this order.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // "FAIL": the read fails
        const QByteArray bare = R"({"id":"t1"})";
        // QCOMPARE treats a null QString and an empty one as equal, so this row accepts either for
        // the missing name.
        QTest::newRow("no name, no language") << bare << u"name"_s << QString();
        QTest::newRow("language defaults to en") << bare << u"language"_s << u"en"_s;
        QTest::newRow("numeric id as text") << QByteArray(R"({"id":42})") << u"id"_s << u"42"_s;
        // The status is matched without regard to case and shown as its wire word, so "approved"
        // comes out as "APPROVED" and "Paused" below as "PAUSED".
        QTest::newRow("lower-case status") << QByteArray(R"({"status":"approved"})") << u"status"_s << u"APPROVED"_s;
        QTest::newRow("pending") << QByteArray(R"({"status":"PENDING_APPROVAL"})") << u"status"_s
                                 << u"PENDING_APPROVAL"_s;
        QTest::newRow("paused") << QByteArray(R"({"status":"Paused"})") << u"status"_s << u"PAUSED"_s;
        QTest::newRow("failed") << QByteArray(R"({"status":"FAILED"})") << u"status"_s << u"FAILED"_s;
        // A word that is not a known status falls back to DRAFT, the same as a missing one. A
        // status that is not text at all, such as 3, makes the whole read fail instead.
        QTest::newRow("unknown status: draft") << QByteArray(R"({"status":"ARCHIVED"})") << u"status"_s << u"DRAFT"_s;
        QTest::newRow("no status: draft") << bare << u"status"_s << u"DRAFT"_s;
        QTest::newRow("numeric status fails") << QByteArray(R"({"status":3})") << u"status"_s << u"FAIL"_s;
        QTest::newRow("variables not a list fails")
            << QByteArray(R"({"variables":"1"})") << u"variables"_s << u"FAIL"_s;
        QTest::newRow("variables as text") << QByteArray(R"({"variables":[1,"2"]})") << u"variables"_s << u"1,2"_s;
        // The row asks for the id, but the read throws over the category before the id can be
        // looked at.
        QTest::newRow("category a number fails") << QByteArray(R"({"category":1})") << u"id"_s << u"FAIL"_s;
        QTest::newRow("rejection reason")
            << QByteArray(R"({"status":"REJECTED","rejectionReason":"Too long"})") << u"reason"_s << u"Too long"_s;
        QTest::newRow("e-mail content") << QByteArray(
                                               R"({"channel":"EMAIL","content":{"subject":"Hi {{1}}","body":"Body"}})")
                                        << u"subject"_s << u"Hi {{1}}|Body"_s;
        QTest::newRow("sms content")
            << QByteArray(R"({"channel":"SMS","content":{"text":"Code {{1}}","dltTemplateId":"110"}})") << u"sms"_s
            << u"Code {{1}}|110|-"_s;
        // Inside the content a wrong type is forgiven: the text 5 shows as "-", whereas a number
        // as the top-level status throws.
        QTest::newRow("sms subject of another type reads as none")
            << QByteArray(R"({"content":{"text":5}})") << u"sms"_s << u"-|-|-"_s;
        // Both the questions and the input defaults end up as text: 2 becomes "2", 30 becomes "30"
        // and null becomes an empty value. The defaults print with name before wait although the
        // JSON gives wait first.
        QTest::newRow("voice content") << QByteArray(R"({"content":{"persona":"Warm","questionnaire":["Name?",2],)"
                                                     R"("callerInputsDefaults":{"wait":30,"name":null}}})")
                                       << u"voice"_s << u"Warm|Name?,2|name=,wait=30"_s;
        // Types come out in capitals, and entries that are not objects drop out. The component
        // "skip" and the button "x" vanish, which leaves BODY without buttons (-1) and BUTTONS
        // with one.
        QTest::newRow("whatsapp object")
            << QByteArray(R"({"content":{"components":[{"type":"body","text":"Hi"},)"
                          R"({"type":"BUTTONS","buttons":[{"text":"Yes"},"x"]},"skip"],"metaStatus":"APPROVED"}})")
            << u"components"_s << u"BODY/-1,BUTTONS/1 raw APPROVED"_s;
        // A list given directly as the content is taken as the components. It leaves rawContent
        // unset and has no place for a metaStatus, hence "noraw" and "-".
        QTest::newRow("components as a list: no raw content")
            << QByteArray(R"({"content":[{"type":"HEADER"}]})") << u"components"_s << u"HEADER/-1 noraw -"_s;
        QTest::newRow("list content: accessors give none")
            << QByteArray(R"({"content":[{"type":"BODY"}]})") << u"subject"_s << u"-|-"_s;
    }
    void templateReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        try {
            const MessageTemplate t = MessageTemplate::fromJson(object(json));
            // A FAIL row whose read succeeds stops here with a clear message, since QVERIFY2
            // returns from the function, and never reaches the comparison.
            QVERIFY2(expected != u"FAIL", "the read should have failed");
            // The fetched variable hides the helper of the same name, so the call needs the
            // leading colons.
            QCOMPARE(::field(t, field), expected);
        } catch (const JsonRecordError &error) {
            // A throw in a row that expected a value fails here and prints the record's own
            // message, which tells what could not be read.
            QVERIFY2(expected == u"FAIL", qPrintable(error.message()));
        }
    }

    void datesAndNames()
    {
        // Taken before the read, because "soon" is no date and createdAt then falls back to the
        // current time. Taken afterwards, it could be a few milliseconds later than createdAt and
        // fail the check. An unreadable approvedAt stays empty instead.
        const QDateTime before = QDateTime::currentDateTime();
        const MessageTemplate t = MessageTemplate::fromJson(object(R"({"createdAt":"soon","approvedAt":7})"));
        QVERIFY(t.createdAt >= before);
        QVERIFY(!t.approvedAt);
        const MessageTemplate dated =
            MessageTemplate::fromJson(object(R"({"createdAt":"2026-03-01T10:00:00.250Z","approvedAt":""})"));
        // The fraction .250 must survive as 250 milliseconds, and the Z must be read as UTC.
        QCOMPARE(dated.createdAt.toUTC(), QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 250), Qt::UTC));
        QVERIFY(!dated.approvedAt);

        // Language codes are looked up without regard to case. A code without a display name, such
        // as "fr", comes back as it was given, and so does the category "OTHER" below.
        QCOMPARE(MessageTemplate::languageDisplayName(u"EN_GB"_s), u"English (UK)"_s);
        QCOMPARE(MessageTemplate::languageDisplayName(u"en_us"_s), u"English (US)"_s);
        QCOMPARE(MessageTemplate::languageDisplayName(u"fr"_s), u"fr"_s);
        QCOMPARE(MessageTemplate::fromJson(object(R"({"category":"utility"})")).categoryDisplayName(), u"Utility"_s);
        QCOMPARE(MessageTemplate::fromJson(object(R"({"category":"OTHER"})")).categoryDisplayName(), u"OTHER"_s);
    }

    void whatsAppContentWritesBack()
    {
        const TemplateContent content = TemplateContent::fromJson(
            QJsonDocument::fromJson(
                R"({"components":[{"type":"buttons","buttons":[{"text":"Call","phone_number":"+1","example":[]}]}]})")
                .object());
        // The button in the JSON has no type, so the reader fills in QUICK_REPLY, and writing then
        // puts that type out explicitly.
        QCOMPARE(content.components.first().buttons->first().type, u"QUICK_REPLY"_s);
        // Compared as text because key order counts here. The component type goes out in capitals,
        // and the empty example list is left out.
        QCOMPARE(
            QString::fromUtf8(content.toJson().toByteArray()),
            uR"({"components":[{"type":"BUTTONS","buttons":[{"type":"QUICK_REPLY","text":"Call","phone_number":"+1"}]}]})"_s);
    }

    void syncResults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // Fractions are cut off, not rounded, so 2.9 reads as 2. A missing count reads as 0, but a
        // missing examined stays unset and shows as "-".
        QTest::newRow("numbers truncated")
            << QByteArray(R"({"updated":2.9,"imported":1,"removed":0,"examined":4})") << u"2/1/0/4"_s;
        QTest::newRow("missing: zero") << QByteArray("{}") << u"0/0/0/-"_s;
        QTest::newRow("text fails") << QByteArray(R"({"updated":"2"})") << u"FAIL"_s;
        // The printed line does not include skipped, yet the value is still checked while reading,
        // so text in it fails the whole result.
        QTest::newRow("skipped text fails") << QByteArray(R"({"skipped":"x"})") << u"FAIL"_s;
    }
    void syncResults()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        try {
            // No separate check is needed for a FAIL row that reads without throwing: a line of
            // numbers such as "2/0/0/-" cannot equal "FAIL".
            const TemplateSyncResult r = TemplateSyncResult::fromJson(object(json));
            QCOMPARE(QString::number(r.updated) + u'/' + QString::number(r.imported) + u'/' +
                         QString::number(r.removed) + u'/' + (r.examined ? QString::number(*r.examined) : u"-"_s),
                     expected);
        } catch (const JsonRecordError &) {
            QCOMPARE(u"FAIL"_s, expected);
        }
    }

    // ---- the service ----

    void listReadsTheChannelsItems_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The 3 is passed over, and the server's order is kept: b comes before a, so nothing sorts
        // the list.
        QTest::newRow("items in order, objects only")
            << QByteArray(R"({"status":"success","data":{"items":[{"id":"b"},3,{"id":"a"}]}})") << u"b,a"_s;
        QTest::newRow("empty data") << QByteArray(R"({"status":"success","data":{}})") << QString();
        QTest::newRow("not an object") << QByteArray(R"([{"id":"a"}])") << QString();
        // Entries that are not objects are skipped, but an object that cannot be read is an error:
        // the numeric status of b ends the call, and the good template a is not returned either.
        QTest::newRow("one bad template fails all")
            << QByteArray(R"({"data":{"items":[{"id":"a"},{"id":"b","status":1}]}})") << u"!record"_s;
    }
    void listReadsTheChannelsItems()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // object() would turn a list into {}, so a body that is a list needs its own branch to
        // reach the service as a list.
        m_backend.on(u"GET"_s, u"/messaging/templates"_s,
                     FakeResponse::json(QJsonDocument::fromJson(body).isArray()
                                            ? QJsonValue(QJsonDocument::fromJson(body).array())
                                            : QJsonValue(object(body))));
        const QString got = run<QList<MessageTemplate>>(m_service.listTemplates(u"SMS"_s, u"tyro"_s),
                                                        [](const QList<MessageTemplate> &list) {
                                                            QStringList ids;
                                                            for (const MessageTemplate &t : list)
                                                                ids << t.id;
                                                            return ids.join(u',');
                                                        });
        QCOMPARE(got, expected);
        QCOMPARE(last().queryValue(u"channel"_s), u"SMS"_s);
        QCOMPARE(last().queryValue(u"vendor"_s), u"tyro"_s);
        // The caller passes no limit, so the service adds this value itself.
        QCOMPARE(last().queryValue(u"limit"_s), u"all"_s);
    }

    // Each body as the server reads it, key order included.
    void bodiesGoOutAsDocumented_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("body");
        // The variables go out as the caller gave them and are not gathered from the text: the
        // subject holds {{1}}, yet the list sent is just "2". The name is passed in as " welcome "
        // and goes out trimmed.
        QTest::newRow("e-mail create")
            << 0 << u"POST /messaging/templates"_s
            << uR"({"channel":"EMAIL","vendor":"ses","templateName":"welcome","language":"en_GB","content":{"subject":"Hi {{1}}","body":"Body {{2}}"},"variables":["2"]})"_s;
        QTest::newRow("sms create with ids")
            << 1 << u"POST /messaging/templates"_s
            << uR"({"channel":"SMS","vendor":"tyro","templateName":"otp","language":"en","content":{"text":"Code {{1}}","dltTemplateId":"110","principleEntityId":"77"},"variables":["1"]})"_s;
        // On create, an empty id and a missing one are both left out of the content, while an
        // empty variables list is still sent. On update, further below, empty ids are sent as
        // empty strings.
        QTest::newRow("sms create without ids")
            << 2 << u"POST /messaging/templates"_s
            << uR"({"channel":"SMS","vendor":"tyro","templateName":"otp","language":"hi","content":{"text":"Code"},"variables":[]})"_s;
        QTest::newRow("e-mail update: no name, no language")
            << 3 << u"PUT /messaging/templates/t-1"_s
            << uR"({"content":{"subject":"S","body":"B"},"variables":["1"]})"_s;
        QTest::newRow("sms update sends empty ids")
            << 4 << u"PUT /messaging/templates/t-2"_s
            << uR"({"content":{"text":"T","dltTemplateId":"","principleEntityId":""},"variables":[]})"_s;
        // A bare slash in the id would add a path segment and a bare question mark would start the
        // query, so both must arrive as %2F and %3F.
        QTest::newRow("id as one encoded segment") << 5 << u"PUT /messaging/templates/a%2Fb%3Fc"_s
                                                   << uR"({"content":{"subject":"S","body":"B"},"variables":[]})"_s;
        QTest::newRow("voice create")
            << 6 << u"POST /messaging/templates"_s
            << uR"({"channel":"VOICE","vendor":"bolna","templateName":"call","language":"en","content":{"persona":"P","questionnaire":["Q1"],"callerInputsDefaults":{"a":"1"},"language":"en"},"variables":[]})"_s;
        QTest::newRow("whatsapp update with category")
            << 7 << u"PUT /messaging/templates/w-1"_s
            << uR"({"content":{"components":[]},"variables":["1"],"category":"UTILITY"})"_s;
        // The input defaults keep the order they were given in, zone before area, and the empty
        // persona and questionnaire are written out as well.
        QTest::newRow("voice update: details in the given order, the language inside")
            << 8 << u"PUT /messaging/templates/v-1"_s
            << uR"({"content":{"persona":"","questionnaire":[],"callerInputsDefaults":{"zone":"1","area":""},"language":"hi"},"variables":[]})"_s;
    }
    void bodiesGoOutAsDocumented()
    {
        QFETCH(int, call);
        QFETCH(QString, line);
        QFETCH(QString, body);
        // No request contains the id "kept", so seeing it in the result proves that the template
        // was read from the answer.
        const FakeResponse kept = success(QJsonObject{{u"id"_s, u"kept"_s}});
        m_backend.on(u"POST"_s, u"/messaging/templates"_s, kept);
        m_backend.on(u"PUT"_s, u"/messaging/templates/*"_s, kept);
        // The lambdas hold references to locals such as components, so they may run only while
        // this function does. A call number without a case leaves send empty, and calling it then
        // throws std::bad_function_call.
        std::function<QCoro::Task<std::optional<MessageTemplate>>()> send;
        OrderedJson components = OrderedJson::object();
        components.insert(u"components"_s, OrderedJson::array());
        switch (call) {
        case 0:
            send = [&] {
                return m_service.createEmailTemplate(u"Body {{2}}"_s, u"en_GB"_s, u"Hi {{1}}"_s, u" welcome "_s,
                                                     {u"2"_s});
            };
            break;
        case 1:
            send = [&] {
                return m_service.createSmsTemplate(u"110"_s, u"en"_s, u"77"_s, u"otp"_s, u"Code {{1}}"_s, {u"1"_s});
            };
            break;
        case 2:
            send = [&] { return m_service.createSmsTemplate(u""_s, u"hi"_s, std::nullopt, u"otp"_s, u"Code"_s, {}); };
            break;
        case 3: send = [&] { return m_service.updateEmailTemplate(u"t-1"_s, u"B"_s, u"S"_s, {u"1"_s}); }; break;
        case 4: send = [&] { return m_service.updateSmsTemplate(u"t-2"_s, u""_s, u""_s, u"T"_s, {}); }; break;
        case 5: send = [&] { return m_service.updateEmailTemplate(u"a/b?c"_s, u"B"_s, u"S"_s, {}); }; break;
        case 6:
            send = [&] {
                return m_service.createVoiceTemplate({{u"a"_s, u"1"_s}}, u"en"_s, u"P"_s, {u"Q1"_s}, u"call"_s);
            };
            break;
        case 7: send = [&] { return m_service.updateTemplate(u"w-1"_s, u"UTILITY"_s, components, {u"1"_s}); }; break;
        case 8:
            send = [&] {
                return m_service.updateVoiceTemplate(u"v-1"_s, {{u"zone"_s, u"1"_s}, {u"area"_s, QString()}}, u"hi"_s,
                                                     QString(), {});
            };
            break;
        }
        QCOMPARE(run<std::optional<MessageTemplate>>(send(), &showOptional), u"kept"_s);
        // The target is compared as the backend received it, with percent signs still in place,
        // and this shows how the id was encoded.
        QCOMPARE(last().method + u' ' + QString::fromUtf8(last().target), line);
        QCOMPARE(QString::fromUtf8(last().body), body);
    }

    void answersWithoutATemplateAreNone()
    {
        // The answer reports a status but carries no data, and the service gives back an empty
        // optional instead of throwing.
        m_backend.on(u"POST"_s, u"/messaging/templates"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}}));
        QCOMPARE(run<std::optional<MessageTemplate>>(m_service.createEmailTemplate(u"B"_s, u"en"_s, u"S"_s, u"n"_s, {}),
                                                     &showOptional),
                 u"none"_s);
    }

    void unusableIdsSendNothing()
    {
        // Trimmed, " .. " is "..", which as a path segment means the parent, and an empty id names
        // no template. Both are refused with std::invalid_argument before anything is sent.
        for (const QString &id : {u""_s, u" .. "_s}) {
            QCOMPARE(run<bool>(m_service.deleteTemplate(id), [](bool b) { return b ? u"true"_s : u"false"_s; }),
                     u"!invalid"_s);
        }
        QCOMPARE(m_backend.requests().size(), 0);
    }

    void deleteReadsTheEnvelope_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // One sign of success is enough: this row has just the status word and the next one just
        // the flag.
        QTest::newRow("status success") << 200 << QByteArray(R"({"status":"success"})") << u"true"_s;
        QTest::newRow("success true") << 200 << QByteArray(R"({"success":true})") << u"true"_s;
        QTest::newRow("other status") << 200 << QByteArray(R"({"status":"error","success":false})") << u"false"_s;
        // A 204 with no body still gives false, because success is read from the body and not from
        // the status code.
        QTest::newRow("empty body") << 204 << QByteArray() << u"false"_s;
        QTest::newRow("a list") << 200 << QByteArray("[]") << u"false"_s;
        QTest::newRow("an error status is passed on") << 500 << QByteArray(R"({"message":"x"})") << u"!http 500"_s;
    }
    void deleteReadsTheEnvelope()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        m_backend.on(u"DELETE"_s, u"/messaging/templates/:id"_s,
                     body.isEmpty() ? FakeResponse::empty(status)
                                    : FakeResponse::text(status, body, "application/json"));
        QCOMPARE(run<bool>(m_service.deleteTemplate(u" t-9 "_s), [](bool b) { return b ? u"true"_s : u"false"_s; }),
                 expected);
        // The id was passed with blanks around it, and the path must hold the trimmed form.
        QCOMPARE(QString::fromUtf8(last().target), u"/messaging/templates/t-9"_s);
    }

    void syncPostsWithoutABody()
    {
        m_backend.on(u"POST"_s, u"/messaging/templates/sync"_s,
                     success(QJsonObject{{u"updated"_s, 1}, {u"imported"_s, 2}, {u"removed"_s, 3}}));
        QCOMPARE(run<std::optional<TemplateSyncResult>>(m_service.syncTemplates(),
                                                        [](const std::optional<TemplateSyncResult> &r) {
                                                            // The three counts differ, so mixing up two of them
                                                            // shows: with updated and imported swapped the line
                                                            // would be "213".
                                                            return r ? QString::number(r->updated) +
                                                                           QString::number(r->imported) +
                                                                           QString::number(r->removed)
                                                                     : u"none"_s;
                                                        }),
                 u"123"_s);
        QVERIFY(last().body.isEmpty());
    }

    // ---- blanks and cuts ----

    void blanksInAText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The numbers come back once each: the second {{2}} adds nothing, {{07}} counts as 7,
        // {{0}} is dropped, and {{ 3 }} is no blank because of its spaces.
        QTest::newRow("duplicates, zero, leading zero, spaces") << u"{{2}} {{2}} {{07}} {{0}} {{ 3 }}"_s << u"2,7"_s;
        // The result is in rising order, not in order of appearance, so 1 comes before 2.
        QTest::newRow("2, 1, 2 and 0") << u"Hi {{2}}, {{1}} and {{2}} {{0}}"_s << u"1,2"_s;
        // Twenty nines exceed even an unsigned 64-bit integer, which ends near 1.8e19. That blank
        // is skipped, and the one after it is still found.
        QTest::newRow("too long for a number") << u"{{99999999999999999999}} {{4}}"_s << u"4"_s;
        QTest::newRow("none") << u"{1} {{a}}"_s << QString();
    }
    void blanksInAText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TemplateBlanks::variables(text).join(u','), expected);
    }

    void theNextBlank_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        // The expected cursor sits just behind the inserted blank. "{{1}}" has five characters, so
        // an insertion at 0 leaves it at 5.
        QTest::newRow("empty") << QString() << 0 << 0 << u"{{1}}"_s << 5;
        QTest::newRow("at the cursor, before the first")
            << u"Hi {{1}}, your order is ready."_s << 3 << 3 << u"Hi {{2}}{{1}}, your order is ready."_s << 8;
        // The new number is the highest one present plus one, so 3 leads to 4 although 2 is free.
        // The text is 11 long and the cursor moves to 16.
        QTest::newRow("after 3, gaps not filled") << u"{{1}} {{3}}"_s << 11 << 11 << u"{{1}} {{3}}{{4}}"_s << 16;
        // Positions 5 to 9 cover "name", with the end exclusive. The blank takes its place and the
        // cursor lands at 5 + 5 = 10, before the comma.
        QTest::newRow("a selected word replaced") << u"Dear name,"_s << 5 << 9 << u"Dear {{1}},"_s << 10;
        // A position of -1 stands for no cursor, and the blank goes to the end: 6 characters plus
        // 5 give 11.
        QTest::newRow("no cursor: appended") << u"Hello "_s << -1 << -1 << u"Hello {{1}}"_s << 11;
    }
    void theNextBlank()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, expected);
        QFETCH(int, cursor);
        const TemplateBlanks::Insertion result = TemplateBlanks::insertNextBlank(text, start, end);
        QCOMPARE(result.text, expected);
        QCOMPARE(result.cursor, cursor);
    }

    void cutsKeepCodePointsWhole()
    {
        // This character takes two UTF-16 units in a QString. After 59 letters it is the 60th code
        // point but fills units 60 and 61, so a cut by units would split it in half.
        const QString emoji = u"\U0001F600"_s;
        QCOMPARE(shortenAtCodePoints(QString(59, u'a') + emoji + u"b"_s, 60), QString(59, u'a') + emoji + u"..."_s);
        // Exactly 60 code points stay as they are; the dots appear from 61 on and come on top of
        // the limit.
        QCOMPARE(shortenAtCodePoints(QString(60, u'a'), 60), QString(60, u'a'));
        QCOMPARE(shortenAtCodePoints(QString(61, u'a'), 60), QString(60, u'a') + u"..."_s);
        QCOMPARE(cutAtCodePoints(emoji + emoji, 1), emoji);
    }
};

// Supplies a main() with a QCoreApplication and no GUI. The moc file has to be included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(MessageTemplatesTest)
#include "tst_message_templates.moc"
