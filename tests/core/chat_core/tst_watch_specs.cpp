// The stream and subject records the approval cards read and send back: lenient reads,
// sparing writes in key order, the enum lookups and the cadence wording.
#include "models/input_stream_spec.h"
#include "models/subject_spec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// A text that does not parse, or whose top level is not an object, gives an empty object instead
// of a failure. A typo in a row's input would therefore read like the row that expects only
// defaults.
QJsonObject parsed(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

} // namespace

// Qt Test pairs a slot with its `_data` slot by name, so the two have to be renamed together.
// Enums travel through the tables as int and optional minutes as QVariant, types that Qt's
// meta-type system already knows.
class WatchSpecsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows pin the order of the choices: whole days first, then whole hours, then plain
    // minutes. 2880 is 2 x 1440 and gives "2 days"; 120 is no multiple of 1440 but is 2 x 60 and
    // gives "2 hours"; 90 is neither and stays "90 min". A count of exactly one drops the number.
    void describeWithCadence_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("cadence");
        QTest::addColumn<QString>("words");
        const int poll = int(InputStreamKind::poll);
        QTest::newRow("poll, no cadence") << poll << QVariant() << u"Check on a cadence"_s;
        QTest::newRow("poll, 0: a multiple of a day") << poll << QVariant(0) << u"Check every 0 days"_s;
        QTest::newRow("poll, 60") << poll << QVariant(60) << u"Check every hour"_s;
        QTest::newRow("poll, 90") << poll << QVariant(90) << u"Check every 90 min"_s;
        QTest::newRow("poll, 120") << poll << QVariant(120) << u"Check every 2 hours"_s;
        QTest::newRow("poll, 1440") << poll << QVariant(1440) << u"Check every day"_s;
        QTest::newRow("poll, 2880") << poll << QVariant(2880) << u"Check every 2 days"_s;
        // No multiple of 1440, but -60 / 60 is -1, so the hour wording applies with its plural, as
        // the singular is kept for exactly 1.
        QTest::newRow("poll, -60") << poll << QVariant(-60) << u"Check every -1 hours"_s;
        // From here on the kind alone picks the words, whether minutes are given or not.
        QTest::newRow("webhook ignores the cadence")
            << int(InputStreamKind::webhook) << QVariant(60) << u"Push when ready"_s;
        QTest::newRow("clock") << int(InputStreamKind::clock) << QVariant(90) << u"On schedule"_s;
        QTest::newRow("push") << int(InputStreamKind::push) << QVariant() << u"Stay connected"_s;
        QTest::newRow("manual") << int(InputStreamKind::manual) << QVariant(1440) << u"When you upload"_s;
    }
    void describeWithCadence()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, cadence);
        QFETCH(QString, words);
        // An invalid QVariant stands for "no cadence". That differs from QVariant(0), which is
        // valid and reaches the function as zero minutes.
        const std::optional<int> minutes = cadence.isValid() ? std::optional<int>(cadence.toInt()) : std::nullopt;
        // The namespace has to be spelled out: within the class the plain name finds the slot
        // itself, which hides the free function.
        QCOMPARE(solmek::describeWithCadence(InputStreamKind(kind), minutes), words);
    }

    // Each lookup's default for what it does not know; only the provider is case-sensitive.
    void lookupsFallBackToTheirDefault_data()
    {
        // This column names the function to call. The result goes back through toWire(), so the
        // rows compare wire texts and need no enum values.
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("wire");
        QTest::newRow("provider exact") << u"provider"_s << QJsonValue(u"meta_ads"_s) << u"meta_ads"_s;
        QTest::newRow("provider capitalised") << u"provider"_s << QJsonValue(u"Twitter"_s) << u"webhook_generic"_s;
        QTest::newRow("provider null") << u"provider"_s << QJsonValue(QJsonValue::Null) << u"webhook_generic"_s;
        QTest::newRow("kind lower case") << u"kind"_s << QJsonValue(u"webhook"_s) << u"WEBHOOK"_s;
        QTest::newRow("kind unknown") << u"kind"_s << QJsonValue(u"STREAM"_s) << u"POLL"_s;
        QTest::newRow("kind a number") << u"kind"_s << QJsonValue(3) << u"POLL"_s;
        QTest::newRow("mode lower case") << u"mode"_s << QJsonValue(u"realtime"_s) << u"REALTIME"_s;
        QTest::newRow("mode unknown") << u"mode"_s << QJsonValue(u"live"_s) << u"AGGREGATED"_s;
        QTest::newRow("category lower case") << u"category"_s << QJsonValue(u"media_outlet"_s) << u"MEDIA_OUTLET"_s;
        QTest::newRow("category unknown") << u"category"_s << QJsonValue(u"BRAND"_s) << u"OTHER"_s;
        // Undefined is what QJsonObject::value() gives for an absent key, so this row stands for a
        // record without the field.
        QTest::newRow("category absent") << u"category"_s << QJsonValue(QJsonValue::Undefined) << u"OTHER"_s;
    }
    void lookupsFallBackToTheirDefault()
    {
        QFETCH(QString, lookup);
        QFETCH(QJsonValue, value);
        QFETCH(QString, wire);
        QString got;
        // The last branch takes whatever the first three do not name, so a new lookup needs a
        // branch of its own or its rows are read as categories.
        if (lookup == u"provider")
            got = toWire(inputStreamProviderFromWire(value));
        else if (lookup == u"kind")
            got = toWire(inputStreamKindFromWire(value));
        else if (lookup == u"mode")
            got = toWire(inputStreamWebhookModeFromWire(value));
        else
            got = toWire(subjectSpecCategoryFromString(value));
        QCOMPARE(got, wire);
    }

    // The comparison is byte for byte, so it checks key order as well as values. The expected
    // order starts name, provider, source, kind, which is not alphabetical, while QJsonObject
    // sorts its keys; toJson() has to keep an order of its own.
    void streamSpecReadsLenientlyWritesSparingly_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        // These five keys are written even when they hold defaults; the optional ones are left out
        // as long as they are unset.
        QTest::newRow("empty object: defaults")
            << QByteArray("{}")
            << QByteArray(R"({"name":"","provider":"webhook_generic","source":"","kind":"POLL",)"
                          R"("tags":[]})");
        // 90.7 is cut to 90, not rounded to 91. A null inside the list becomes the text "null",
        // whereas a null name, two rows down, reads as absent.
        QTest::newRow("numbers and booleans for text, a fraction of a minute")
            << QByteArray(R"({"name":42,"source":true,"tags":[1,null,"a"],"cadenceMinutes":90.7,)"
                          R"("provider":"youtube","kind":"clock"})")
            << QByteArray(R"({"name":"42","provider":"youtube","source":"true","kind":"CLOCK","cadenceMinutes":90,)"
                          R"("tags":["1","null","a"]})");
        // The input lists its keys in exactly the reverse of the output order, so order carried
        // over from the input would show. A mode that is present but unknown becomes AGGREGATED,
        // and an empty subjectId still counts as set.
        QTest::newRow("every optional key, an empty subject kept")
            << QByteArray(R"({"updatesStreamId":"st-1","tags":["x"],"subjectId":"","aggregationWindowMinutes":15,)"
                          R"("webhookMode":"weird","cadenceMinutes":5,"kind":"WEBHOOK","source":"@a",)"
                          R"("provider":"rtsp_camera","name":"Door"})")
            << QByteArray(R"({"name":"Door","provider":"rtsp_camera","source":"@a","kind":"WEBHOOK",)"
                          R"("cadenceMinutes":5,"webhookMode":"AGGREGATED","aggregationWindowMinutes":15,)"
                          R"("subjectId":"","tags":["x"],"updatesStreamId":"st-1"})");
        // The number 5 is dropped as a subjectId although 42 is accepted as a name, and the text
        // "60" is not taken for a number of minutes. A null mode leaves the key out instead of
        // choosing AGGREGATED.
        QTest::newRow("null mode and null texts read as absent")
            << QByteArray(R"({"name":null,"webhookMode":null,"subjectId":5,"cadenceMinutes":"60","tags":null})")
            << QByteArray(R"({"name":"","provider":"webhook_generic","source":"","kind":"POLL","tags":[]})");
    }
    void streamSpecReadsLenientlyWritesSparingly()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QCOMPARE(InputStreamSpec::fromJson(parsed(in)).toJson().toByteArray(), out);
    }

    void subjectSpecReadsLenientlyWritesSparingly_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("empty object: defaults")
            << QByteArray("{}") << QByteArray(R"({"name":"","aliases":[],"category":"OTHER","metadata":{}})");
        // Parsing already sorts the metadata keys, which is why z, a comes back as a, z. The other
        // keys follow the record's own order, and "person" is written in its upper-case wire form.
        QTest::newRow("number for a name, mixed aliases, lower-case category, metadata kept")
            << QByteArray(R"({"matchesExistingSubjectId":"sub-1","canonicalId":"wd:Q1","metadata":{"z":1,"a":[2]},)"
                          R"("category":"person","aliases":["MSB",2,false],"name":7})")
            << QByteArray(R"({"name":"7","aliases":["MSB","2","false"],"category":"PERSON",)"
                          R"("metadata":{"a":[2],"z":1},"canonicalId":"wd:Q1","matchesExistingSubjectId":"sub-1"})");
        // Text given for the aliases is not split at its comma, and the number 9 is no canonicalId
        // although a number will do for a name.
        QTest::newRow("wrong types read as absent")
            << QByteArray(R"({"metadata":"x","category":3,"canonicalId":9,"aliases":"a, b"})")
            << QByteArray(R"({"name":"","aliases":[],"category":"OTHER","metadata":{}})");
    }
    void subjectSpecReadsLenientlyWritesSparingly()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QCOMPARE(SubjectSpec::fromJson(parsed(in)).toJson().toByteArray(), out);
    }

    // For copyWith() nullopt means "keep what is there", so an optional field cannot be unset
    // through it. An empty text or an empty list is a value like others and does replace the old
    // one.
    void copyWithNeverClears()
    {
        InputStreamSpec stream = InputStreamSpec::fromJson(parsed(R"({"name":"a","cadenceMinutes":60})"));
        stream = stream.copyWith(std::nullopt, u""_s, std::nullopt);
        QCOMPARE(stream.cadenceMinutes, std::optional<int>(60));
        QCOMPARE(stream.name, QString());
        SubjectSpec subject = SubjectSpec::fromJson(parsed(R"({"name":"a","aliases":["b"],"category":"TOPIC"})"));
        subject = subject.copyWith(QStringList{}, std::nullopt, std::nullopt);
        QVERIFY(subject.aliases.isEmpty());
        QCOMPARE(subject.category, SubjectSpecCategory::TOPIC);
        QCOMPARE(subject.name, u"a"_s);
    }

    // An item counts only if its "spec" is an object. Of the five stream items, the one without a
    // spec, the bare 7 and the one with a text for a spec drop out, which leaves A and B in their
    // order.
    void envelopesSkipItemsWithoutSpec()
    {
        const QJsonArray streams = QJsonDocument::fromJson(R"([
            {"spec": {"name": "A"}, "disposition": "UPDATE", "existingStreamName": 42},
            {"name": "no spec"}, 7, {"spec": "text"},
            {"spec": {"name": "B"}, "disposition": "replace", "existingStreamName": "Old"}])")
                                       .array();
        const QList<InputStreamEnvelope> s = inputStreamEnvelopes(streams);
        QCOMPARE(s.size(), 2);
        // The disposition is matched without regard to case; "replace" is unknown and falls back
        // to create. A number is no stream name, so 42 leaves the name unset.
        QCOMPARE(s.at(0).disposition, InputStreamProposalDisposition::update);
        QVERIFY(!s.at(0).existingStreamName);
        QCOMPARE(s.at(1).disposition, InputStreamProposalDisposition::create);
        QCOMPARE(s.at(1).existingStreamName, std::optional<QString>(u"Old"_s));
        // A value that is neither a list nor an object gives no envelopes, while a lone object is
        // read as a list of one.
        QCOMPARE(inputStreamEnvelopes(QJsonValue(u"x"_s)).size(), 0);
        QCOMPARE(inputStreamEnvelopes(streams.first()).size(), 1);

        const QJsonArray subjects = QJsonDocument::fromJson(R"([
            {"spec": {"name": "A"}, "disposition": "Match-Existing",
             "watchOn": [{"platform": " Twitter "}, {"platform": "  "}, "youtube", {"platform": 3}]},
            {"spec": {"name": "B"}, "disposition": "matchExisting", "watchOn": {"platform": "x"}},
            {"spec": {"name": "C"}, "disposition": "match_existing", "matchesExistingSubjectName": 1},
            {"name": "no spec"}])")
                                        .array();
        const QList<SubjectEnvelope> j = subjectEnvelopes(subjects);
        QCOMPARE(j.size(), 3);
        // Both the hyphenated and the joined spelling count as matchExisting; the underscore
        // spelling of item C does not and falls back to create.
        QCOMPARE(j.at(0).disposition, SubjectProposalDisposition::matchExisting);
        // " Twitter " is trimmed and lower-cased. The blank platform, the bare text and the number
        // are dropped, so four entries leave one.
        QCOMPARE(j.at(0).platforms, QStringList{u"twitter"_s});
        QCOMPARE(j.at(1).disposition, SubjectProposalDisposition::matchExisting);
        QVERIFY(j.at(1).platforms.isEmpty());
        QCOMPARE(j.at(2).disposition, SubjectProposalDisposition::create);
        QVERIFY(!j.at(2).existingSubjectName);
    }
};

// qExec() returns 0 when all checks pass and something else otherwise; the caller gets that value
// unchanged.
int runWatchSpecsTest(int argc, char *argv[])
{
    WatchSpecsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_watch_specs.moc"
