// Dictation (client, controller, waveform, the capture's resampler) against the fake backend's
// WebSocket with synthetic PCM.
#include "config/env_config.h"
#include "fake_audio.h"
#include "fake_backend.h"
#include "features/composer/voice_dictation_waveform.h"
#include "platform/audio_capture.h"
#include "platform/pcm_resampler.h"
#include "platform/text_editing_controller.h"
#include "services/auth/auth_service.h"
#include "services/speech/transcription_service.h"
#include "services/speech/voice_dictation_controller.h"
#include "test_events.h"
#include "test_tokens.h"
#include "transcription_routes.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

QString json(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The token holds +, /, = and &, which have a meaning of their own in a URL. An unescaped & would
// end the query value after "chars", so a token that arrives whole proves it was percent-encoded.
const QString kToken = u"tok+en/with=chars&more"_s;

} // namespace

// Each test runs against a new fake backend from init(), and tests that dictate build a service
// around a fake capture with makeService(). A controller's toggle() opens the channel,
// serverSays() plays the server's part, m_capture->feed() plays the microphone, and the test then
// checks the service's state, the field's text and the frames the backend collected. Controllers
// are locals of the test, so they are gone before cleanup() deletes the service they refer to.
class TestComposerInput : public QObject {
    Q_OBJECT

    FakeBackend *m_backend = nullptr;
    // Not owned here: the service holds the capture, so this pointer is good only while m_service
    // lives, and makeService() sets it anew.
    FakeCapture *m_capture = nullptr;
    TranscriptionService *m_service = nullptr;
    // Filled through the pointer given to startRecordingLines(), so it has to stay in place until
    // stopRecordingLines() runs in cleanup().
    QStringList m_lines;

    // The default timings are short, so the tests that wait for a timeout end quickly. readyWait()
    // passes TranscriptionTimings{} instead, to check the real length.
    TranscriptionService &makeService(TranscriptionTimings timings = {200, 300, 200, 300})
    {
        auto capture = std::make_unique<FakeCapture>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty.
        m_capture = capture.get();
        // The token is fetched through a callback when a dictation starts, not when the service is
        // built. refusedStarts() relies on this: it drops the tokens after makeService() and still
        // gets the "no token" error.
        m_service = new TranscriptionService(
            std::move(capture), [] { return AuthService::instance().getAccessToken(); }, timings, this);
        return *m_service;
    }

    // Null while no client is connected, so wait for the socket, as openChannel() does, before
    // using this or serverSays(). It looks at m_backend only, not at the separate backend of
    // devbackendTranscribes().
    QWebSocket *serverSocket() { return m_backend->webSockets().value(0); }
    // Takes the audio out of the backend's message log in order of arrival; textFrames() takes the
    // control messages out of the same log.
    QList<FakeWebSocketMessage> binaryFrames() const
    {
        QList<FakeWebSocketMessage> out;
        for (const auto &m : m_backend->webSocketMessages())
            if (m.binary)
                out << m;
        return out;
    }
    QStringList textFrames() const
    {
        QStringList out;
        for (const auto &m : m_backend->webSocketMessages())
            if (!m.binary)
                out << m.text;
        return out;
    }
    void serverSays(const QJsonObject &message) { serverSocket()->sendTextMessage(json(message)); }
    // Runs the event loop until the state matches, and returns true at once if it already does.
    // The state is only looked at between rounds of events, so a very brief state could pass
    // unseen.
    bool waitForState(TranscriptionState state, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return m_service->state() == state; }, timeoutMs);
    }
    // Starts a dictation through the controller and waits for the server side of the channel.
    void openChannel(VoiceDictationController &controller)
    {
        runDetached(controller.toggle(), this, u"test"_s);
        // toggle() only sets the start going; the connection is made while the event loop runs in
        // this wait. QVERIFY returns from this helper alone, so after a failure the calling test
        // still carries on.
        QVERIFY(m_backend->waitForWebSockets(1));
    }
    void reachRecording(VoiceDictationController &controller)
    {
        openChannel(controller);
        // An open socket is not enough: the service stays in connecting until the server has said
        // "ready".
        serverSays({{u"type"_s, u"ready"_s}});
        QVERIFY(waitForState(TranscriptionState::recording));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the frames, lines or settings of the one before.
    void init()
    {
        m_lines.clear();
        startRecordingLines(&m_lines);
        m_backend = new FakeBackend(this);
        QVERIFY(m_backend->listen());
        m_backend->onWebSocket(u"/velsaron/ws/transcribe"_s);
        // The fake backend is reached over plain ws, which the service refuses under
        // Environment::production, as a row of refusedStarts() shows.
        EnvConfig::setEnvironmentForTesting(Environment::local);
        EnvConfig::setAllBaseUrlsForTesting(m_backend->origin());
        storeAccessToken(kToken, anHourFromNow());
    }

    // Runs after failed tests too. The service goes before the backend, so it never outlives the
    // server it talks to.
    void cleanup()
    {
        delete m_service;
        // Tests such as joiner() make no service. With the pointer reset, the next delete acts on
        // null, which does nothing, instead of on a freed object.
        m_service = nullptr;
        delete m_backend;
        m_backend = nullptr;
        EnvConfig::resetForTesting();
        stopRecordingLines();
    }

    // https becomes wss and http becomes ws, the port is kept, and "a+b&c=" is escaped to
    // a%2Bb%26c%3D. The logged form is the same address without its query, because the query
    // carries the token.
    void channelAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged");
        QTest::newRow("https") << u"https://ai.example.com"_s
                               << u"wss://ai.example.com/velsaron/ws/transcribe?token=a%2Bb%26c%3D"_s
                               << u"wss://ai.example.com/velsaron/ws/transcribe"_s;
        QTest::newRow("http") << u"http://127.0.0.1:9996"_s
                              << u"ws://127.0.0.1:9996/velsaron/ws/transcribe?token=a%2Bb%26c%3D"_s
                              << u"ws://127.0.0.1:9996/velsaron/ws/transcribe"_s;
    }

    void channelAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, url);
        QFETCH(QString, logged);
        const QUrl built = TranscriptionService::transcribeUrl(base, u"a+b&c="_s);
        QCOMPARE(built.toString(QUrl::FullyEncoded), url);
        // Reading the value back shows the escaping loses nothing. With a bare & the query would
        // split, and the token would come back as "a+b".
        QCOMPARE(QUrlQuery(built).queryItemValue(u"token"_s, QUrl::FullyDecoded), u"a+b&c="_s);
        QCOMPARE(TranscriptionService::loggableUrl(built), logged);
    }

    // The whole way: address and token, no audio before "ready", one frame per chunk, levels,
    // one "stop", finals and partial joined onto the field's text, the server's close.
    void dictationRoundTrip()
    {
        TranscriptionService &service = makeService();
        TextEditingController field(u"Note"_s);
        VoiceDictationController controller(&field, service);
        openChannel(controller);

        const QUrl requested = serverSocket()->requestUrl();
        QCOMPARE(requested.path(), u"/velsaron/ws/transcribe"_s);
        QCOMPARE(QUrlQuery(requested).queryItemValue(u"token"_s, QUrl::FullyDecoded), kToken);
        QVERIFY(m_lines.contains(u"🎙️ start: connecting WS to "_s + m_backend->webSocketOrigin() +
                                 u"/velsaron/ws/transcribe"_s));
        // The token could show up in a line as it is or in its percent-encoded form, so the loop
        // looks for both.
        const QString encodedToken = QString::fromLatin1(QUrl::toPercentEncoding(kToken));
        for (const QString &line : std::as_const(m_lines)) {
            QVERIFY2(!line.contains(kToken) && !line.contains(encodedToken), qPrintable(line));
        }
        // The socket is already open at this point, yet the state has not moved on, as "ready" is
        // still to come.
        QCOMPARE(service.state(), TranscriptionState::connecting);

        // Nothing is streamed before the server is ready.
        m_capture->running = true;
        // The service has not started the capture yet, so the test sets its running flag by hand
        // around this chunk.
        m_capture->feed(pcm(1600, 8000));
        m_capture->running = false;
        // Lets pending events run first; without this the check for no frames could pass merely
        // because a frame was still on its way.
        drainEvents();
        QVERIFY(binaryFrames().isEmpty());
        QCOMPARE(m_capture->starts, 0);

        serverSays({{u"type"_s, u"ready"_s}});
        QVERIFY(waitForState(TranscriptionState::recording));
        QCOMPARE(m_capture->starts, 1);
        // 16 kHz mono is also what PcmResampler puts out, so the service asks for the same format
        // that the resampler tests check.
        QCOMPARE(m_capture->config->sampleRate, 16000);
        QCOMPARE(m_capture->config->channelCount, 1);

        // A half-scale chunk, a silent one, and a single byte, which is too short for even one
        // 16-bit sample.
        const QList<QByteArray> chunks = {pcm(1600, 16384), pcm(1600, 0), QByteArray(1, '\x01')};
        for (const QByteArray &chunk : chunks)
            m_capture->feed(chunk);
        QVERIFY(QTest::qWaitFor([&] { return binaryFrames().size() == 3; }, 5000));
        for (int i = 0; i < chunks.size(); ++i)
            QCOMPARE(binaryFrames().at(i).data, chunks.at(i));
        // The one-byte chunk went out but made no level.
        QCOMPARE(service.levels().size(), 2);
        // Levels are fractions of 16-bit full scale: 16384 / 32768 = 0.5. A silent chunk still
        // adds a level, 0.0.
        QCOMPARE(service.levels().at(0), 0.5);
        QCOMPARE(service.levels().at(1), 0.0);

        // " hello " is trimmed, the blank final adds nothing, "world" follows, and the partial
        // "again" goes last. Joined onto "Note" with a blank, this makes "Note hello world again".
        serverSays({{u"type"_s, u"final"_s}, {u"text"_s, u" hello "_s}});
        serverSays({{u"type"_s, u"final"_s}, {u"text"_s, u"   "_s}});
        serverSays({{u"type"_s, u"final"_s}, {u"text"_s, u"world"_s}});
        serverSays({{u"type"_s, u"partial"_s}, {u"text"_s, u"again"_s}});
        QVERIFY(QTest::qWaitFor([&] { return field.text() == u"Note hello world again"_s; }, 5000));
        // The caret follows the inserted words to the end of the text.
        QCOMPARE(field.selectionStart(), field.text().size());

        // While recording, toggle() means stop. The checks for the state and the capture come with
        // no wait in between, so both must change within this call.
        runDetached(controller.toggle(), this, u"test"_s);
        QCOMPARE(service.state(), TranscriptionState::stopping);
        QVERIFY(!m_capture->running);
        QVERIFY(QTest::qWaitFor([&] { return textFrames().size() == 1; }, 5000));
        // Compared as parsed JSON, so spacing in the frame does not matter.
        QCOMPARE(QJsonDocument::fromJson(textFrames().first().toUtf8()).object(),
                 QJsonObject({{u"type"_s, u"stop"_s}}));
        // A second toggle while stopping asks again, which does nothing.
        runDetached(controller.toggle(), this, u"test"_s);

        serverSays({{u"type"_s, u"transcribing"_s}});
        QVERIFY(waitForState(TranscriptionState::transcribing));
        // This final takes the place of the partial "again". If it were added to it, the field
        // would end in "again again".
        serverSays({{u"type"_s, u"final"_s}, {u"text"_s, u"again"_s}});
        // After a stop, the server's close is the normal end and leads to idle; closeBeforeReady()
        // covers a close that is an error.
        serverSocket()->close();
        QVERIFY(waitForState(TranscriptionState::idle));
        QCOMPARE(field.text(), u"Note hello world again"_s);
        // The live transcript holds only the dictated words, without the "Note" that was in the
        // field before.
        QCOMPARE(service.liveTranscript(), u"hello world again"_s);
        // Gives a second "stop" time to arrive, so the count of one shows that the extra toggle
        // sent nothing.
        drainEvents();
        QCOMPARE(textFrames().size(), 1);
    }

    // Feeds 33 chunks with amplitudes 100 to 3300. The oldest level, 100, drops out, so the list
    // starts at 200 and ends at 3300. Dividing by 32768, a power of two, is exact in a double, so
    // the values can be compared for equality.
    void levelHistoryKeepsTheLast32()
    {
        TranscriptionService &service = makeService();
        TextEditingController field;
        VoiceDictationController controller(&field, service);
        reachRecording(controller);
        for (int i = 1; i <= 33; ++i)
            m_capture->feed(pcm(16, static_cast<qint16>(i * 100)));
        QCOMPARE(service.levels().size(), 32);
        QCOMPARE(service.levels().first(), 200 / 32768.0);
        QCOMPARE(service.levels().last(), 3300 / 32768.0);
    }

    // The waits: "ready" (at its real length), the silence stop, the give-up after "stop".
    void readyWait()
    {
        TranscriptionService &service = makeService(TranscriptionTimings{});
        TextEditingController field;
        VoiceDictationController controller(&field, service);
        openChannel(controller);
        // The timeout has to be longer than the 6000 ms the service itself waits.
        QVERIFY(waitForState(TranscriptionState::error, 9000));
        QCOMPARE(service.errorMessage(), u"Did not receive ready from server within 6000ms"_s);
        // A "ready" that comes too late starts nothing.
        QVERIFY(m_capture->starts == 0);
    }

    void silenceStopsAfterSpeech()
    {
        TranscriptionService &service = makeService();
        TextEditingController field;
        VoiceDictationController controller(&field, service);
        reachRecording(controller);
        // One chunk at about 0.12 of full scale counts as speech. Nothing is fed after it, so the
        // silence wait runs out and the service stops by itself.
        m_capture->feed(pcm(1600, 4000));
        QVERIFY(waitForState(TranscriptionState::stopping));
        QVERIFY(m_lines.contains(u"🎙️ silence timeout after speech — auto-stopping"_s));
        // Two messages are expected: the audio chunk and the "stop". Exactly one of them is text.
        QVERIFY(m_backend->waitForWebSocketMessages(2));
        QCOMPARE(textFrames().size(), 1);
    }

    // The server answers "stop" with "transcribing" but never closes. The service then gives up by
    // itself and ends in idle, not in error, and the words already received stay in the field.
    void serverThatNeverFinishesIsGivenUp()
    {
        TranscriptionService &service = makeService();
        TextEditingController field(u"Draft"_s);
        VoiceDictationController controller(&field, service);
        reachRecording(controller);
        serverSays({{u"type"_s, u"final"_s}, {u"text"_s, u"kept"_s}});
        QVERIFY(QTest::qWaitFor([&] { return field.text() == u"Draft kept"_s; }, 5000));
        runDetached(controller.toggle(), this, u"test"_s);
        serverSays({{u"type"_s, u"transcribing"_s}});
        QVERIFY(waitForState(TranscriptionState::transcribing));
        QVERIFY(waitForState(TranscriptionState::idle));
        QCOMPARE(field.text(), u"Draft kept"_s);
        QVERIFY(!service.errorMessage());
        // Nothing in the test closes the server's socket, so reaching zero shows that the client
        // hung up.
        QVERIFY(m_backend->waitForWebSockets(0));
    }

    void closeBeforeReady()
    {
        TranscriptionService &service = makeService();
        TextEditingController field;
        VoiceDictationController controller(&field, service);
        openChannel(controller);
        // Codes from 4000 to 4999 are free for applications and have no name in Qt's enum, hence
        // the cast.
        serverSocket()->close(QWebSocketProtocol::CloseCode(4401), u"unauthorized"_s);
        QVERIFY(waitForState(TranscriptionState::error));
        QCOMPARE(service.errorMessage(), u"WS closed during handshake (code=4401 reason=\"unauthorized\"). Likely an "
                                         "auth or backend routing problem."_s);
        QVERIFY(m_lines.contains(u"🎙️ WS closed by server code=4401 reason=\"unauthorized\""_s));
    }

    void serverErrorAndBadFrames()
    {
        TranscriptionService &service = makeService();
        TextEditingController field;
        VoiceDictationController controller(&field, service);
        reachRecording(controller);
        // A JSON object in a binary frame counts; invalid UTF-8 and non-objects are skipped.
        serverSocket()->sendBinaryMessage(
            QJsonDocument(QJsonObject{{u"type"_s, u"partial"_s}, {u"text"_s, u"bin"_s}}).toJson());
        serverSocket()->sendBinaryMessage(QByteArray("\xff\xfe{", 3));
        serverSocket()->sendTextMessage(u"[1, 2]"_s);
        QVERIFY(QTest::qWaitFor([&] { return field.text() == u"bin"_s; }, 5000));
        // An error frame without a message gives the fallback text "Unknown error". Frames arrive
        // in order, so the bad ones above were handled before it and did not end the dictation.
        serverSays({{u"type"_s, u"error"_s}});
        QVERIFY(waitForState(TranscriptionState::error));
        QCOMPARE(service.errorMessage(), u"Unknown error"_s);
        QVERIFY(m_lines.contains(u"🎙️ FAIL server_error: Unknown error"_s));
        // An error leaves the words already in the field where they are.
        QCOMPARE(field.text(), u"bin"_s);
    }

    // Kinds 0 to 2 are refused before any socket is opened. Kind 3 fails only when the recorder is
    // started, which happens after "ready".
    void refusedStarts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no permission") << 0 << u"Microphone permission denied"_s;
        QTest::newRow("no token") << 1 << u"No auth token available"_s;
        QTest::newRow("plain ws in production") << 2 << u"Refusing an unencrypted dictation channel"_s;
        QTest::newRow("recorder fails") << 3 << u"device busy"_s;
    }

    // Each row breaks one condition after the service is built, checks the message and the
    // untouched field, then repairs everything and starts again with the same controller.
    void refusedStarts()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        TranscriptionService &service = makeService();
        if (kind == 0)
            m_capture->permitted = false;
        if (kind == 1)
            forgetTokens();
        if (kind == 2)
            EnvConfig::setEnvironmentForTesting(Environment::production);
        if (kind == 3)
            m_capture->failStart = true;
        TextEditingController field(u"Keep"_s);
        VoiceDictationController controller(&field, service);
        runDetached(controller.toggle(), this, u"test"_s);
        if (kind == 3) {
            QVERIFY(m_backend->waitForWebSockets(1));
            serverSays({{u"type"_s, u"ready"_s}});
        }
        QVERIFY(waitForState(TranscriptionState::error));
        QCOMPARE(service.errorMessage(), message);
        QCOMPARE(field.text(), u"Keep"_s);
        // Kind 3 has had a connection by now, so only the other kinds can be checked for never
        // having opened one.
        if (kind != 3) {
            drainEvents();
            QVERIFY(m_backend->webSockets().isEmpty());
        }
        // The next start clears the error.
        m_capture->permitted = true;
        // All conditions are restored whatever the kind; for those that were not broken this
        // changes nothing.
        m_capture->failStart = false;
        storeAccessToken(kToken, anHourFromNow());
        EnvConfig::setEnvironmentForTesting(Environment::local);
        runDetached(controller.toggle(), this, u"test"_s);
        // toggle() from the error state begins a new start. The old message must be gone as soon
        // as connecting is reached.
        QVERIFY(waitForState(TranscriptionState::connecting));
        QVERIFY(!service.errorMessage());
        QVERIFY(m_backend->waitForWebSockets(1));
    }

    // Only the field that started the dictation takes its words.
    void onlyTheStartingFieldTakesTheTranscript()
    {
        TranscriptionService &service = makeService();
        TextEditingController first(u"One"_s);
        TextEditingController second(u"Two"_s);
        VoiceDictationController a(&first, service);
        VoiceDictationController b(&second, service);
        int bChanges = 0;
        // Counts the notifications of the controller that does not own the dictation.
        connect(&b, &VoiceDictationController::changed, this, [&] { ++bChanges; });
        reachRecording(a);
        // A start for the other field while one runs is ignored.
        runDetached(service.start(&b), this, u"test"_s);
        QVERIFY(m_lines.contains(u"🎙️ start() ignored (state=recording)"_s));
        serverSays({{u"type"_s, u"final"_s}, {u"text"_s, u"word"_s}});
        QVERIFY(QTest::qWaitFor([&] { return first.text() == u"One word"_s; }, 5000));
        QCOMPARE(second.text(), u"Two"_s);
        QVERIFY(bChanges > 0); // it still hears the state, for its button
        // The ignored start must not hand the dictation over: a still owns it.
        QVERIFY(a.ownsDictation());
        QVERIFY(!b.ownsDictation());
    }

    // The devbackend's channel answers a real dictation with words of its sentence.
    void devbackendTranscribes()
    {
        // Declared before the controller, so it is destroyed after it. The base URLs are pointed
        // here, which leaves m_backend without a connection in this test.
        FakeBackend dev;
        installTranscription(dev);
        QVERIFY(dev.listen());
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        TranscriptionService &service = makeService();
        TextEditingController field(u"Note:"_s);
        VoiceDictationController controller(&field, service);
        runDetached(controller.toggle(), this, u"test"_s);
        // Nobody calls serverSays() here; the installed channel sends "ready" by itself.
        QVERIFY(waitForState(TranscriptionState::recording));
        for (int i = 0; i < 40; ++i)
            m_capture->feed(pcm(1600, 3000));
        QVERIFY(QTest::qWaitFor([&] { return field.text() == u"Note: Draft a short follow-up"_s; }, 5000));
        // The silence stop may have come first; either way the server finishes and closes.
        runDetached(service.stop(), this, u"test"_s);
        QVERIFY(waitForState(TranscriptionState::idle));
        // Stopping and the server's closing steps must not change or repeat the text.
        QCOMPARE(field.text(), u"Note: Draft a short follow-up"_s);
    }

    // A blank is added only when the text is not empty and does not already end in white space, so
    // "One\n" gives "One\nword" with no blank at the start of the new line.
    void joiner_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("joined");
        QTest::newRow("empty") << QString() << u"word"_s;
        QTest::newRow("after a word") << u"One"_s << u"One word"_s;
        QTest::newRow("after a blank") << u"One "_s << u"One word"_s;
        QTest::newRow("after a line feed") << u"One\n"_s << u"One\nword"_s;
        QTest::newRow("after a tab") << u"One\t"_s << u"One\tword"_s;
    }

    void joiner()
    {
        QFETCH(QString, base);
        QFETCH(QString, joined);
        QCOMPARE(base + VoiceDictationController::joiner(base) + u"word"_s, joined);
    }

    void waveformBars()
    {
        // Before any level: 32 centred dots of height 2.
        const QList<QRectF> silent = VoiceDictationWaveform::bars({}, 289, 28);
        QCOMPARE(silent.size(), 32);
        // Bars are 3 wide and start every 6, so 32 of them take 31 * 6 + 3 = 189. In a width of
        // 289 that leaves 50 on each side, and a dot of height 2 in 28 starts at (28 - 2) / 2 =
        // 13.
        QCOMPARE(silent.first(), QRectF(50, 13, 3, 2));
        QCOMPARE(silent.last().right(), 239.0);
        // The newest level is the rightmost bar; 0.08 and up is full height, 0.02 half.
        const QList<QRectF> bars = VoiceDictationWaveform::bars({0.02, 0.5}, 189, 28);
        // At width 189 the bars fill the whole row, so the last starts at 31 * 6 = 186. The level
        // 0.5 is above 0.08 and is capped at the full 28.
        QCOMPARE(bars.at(31), QRectF(186, 0, 3, 28));
        // The scale is not linear: 0.02 is a quarter of 0.08 but gives half the height, 14,
        // centred from y = 7.
        QCOMPARE(bars.at(30), QRectF(180, 7, 3, 14));
        QCOMPARE(bars.at(29).height(), 2.0);
        QList<double> many;
        for (int i = 0; i < 40; ++i)
            many << (i < 8 ? 1.0 : 0.0);
        // Of 40 levels only the last 32 are drawn, so the leftmost bar shows level 8, which is
        // 0.0. Had the first 32 been kept, it would be a full bar of 28.
        QCOMPARE(VoiceDictationWaveform::bars(many, 189, 28).at(0).height(), 2.0);
    }

    // The rates cover a plain copy, a whole-number ratio of 3, a fractional ratio of 2.75625, and
    // a rate below 16 kHz, where samples have to be added.
    void resampler_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("16 kHz mono passes through") << 16000 << 1;
        QTest::newRow("48 kHz stereo") << 48000 << 2;
        QTest::newRow("44.1 kHz mono") << 44100 << 1;
        QTest::newRow("8 kHz mono") << 8000 << 1;
    }

    // A 440 Hz tone of one second comes out as one second at 16 kHz with the same tone, and
    // cutting the input into odd pieces changes nothing.
    void resampler()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QByteArray input;
        for (int i = 0; i < rate; ++i) {
            const auto v = static_cast<qint16>(std::lround(16000 * std::sin(2 * std::numbers::pi * 440 * i / rate)));
            for (int c = 0; c < channels; ++c) {
                char le[2];
                // The second channel carries half the first, so a resampler that took one channel
                // only would give a different loudness from one that mixes both.
                qToLittleEndian<qint16>(c == 0 ? v : static_cast<qint16>(v / 2), le);
                input.append(le, 2);
            }
        }
        PcmResampler whole(rate, channels, PcmSampleFormat::int16);
        const QByteArray out = whole.process(input);
        QVERIFY2(std::abs(out.size() / 2 - 16000) <= 2, qPrintable(QString::number(out.size() / 2)));
        // Stereo is averaged: (1 + 0.5) / 2 = 0.75 of the tone.
        const double gain = channels == 2 ? 0.75 : 1.0;
        // Output sample k is compared with the tone at time k / 16000, so a delay counts as an
        // error too: the mono tone changes by up to about 2765 per sample. At 8 kHz, the coarsest
        // input, linear interpolation is off by about 240 at most, which fits under the limit of
        // 400.
        double worst = 0;
        for (int k = 0; k < out.size() / 2; ++k) {
            const double expected = gain * 16000 * std::sin(2 * std::numbers::pi * 440 * k / 16000.0);
            const double got = qFromLittleEndian<qint16>(out.constData() + 2 * k);
            worst = std::max(worst, std::abs(got - expected));
        }
        // Linear interpolation of a 440 Hz tone stays within a few percent of full scale.
        QVERIFY2(worst < 400, qPrintable(QString::number(worst)));
        if (rate == 16000 && channels == 1)
            QCOMPARE(out, input);

        // A resampler carries state from one call to the next, so this run needs its own and
        // cannot reuse the one above.
        PcmResampler pieces(rate, channels, PcmSampleFormat::int16);
        QByteArray joined;
        // 777 is odd, so the cuts fall inside 2-byte samples and inside 4-byte stereo frames, and
        // the leftover bytes must be kept for the next call. The last piece may be shorter, as
        // mid() stops at the end.
        for (qsizetype at = 0; at < input.size(); at += 777)
            joined += pieces.process(input.mid(at, 777));
        QCOMPARE(joined.size(), out.size());
        for (qsizetype k = 0; k < out.size() / 2; ++k)
            QVERIFY(std::abs(qFromLittleEndian<qint16>(joined.constData() + 2 * k) -
                             qFromLittleEndian<qint16>(out.constData() + 2 * k)) <= 1);
    }

    void resamplerFormats()
    {
        // Float, 32-bit and 8-bit inputs at half scale come out as 16384.
        QByteArray f(4, Qt::Uninitialized);
        const float half = 0.5f;
        quint32 bits;
        // Copies the bits of the float so they can be written in little-endian order whatever the
        // host's order is.
        std::memcpy(&bits, &half, 4);
        qToLittleEndian<quint32>(bits, f.data());
        QByteArray i32(4, Qt::Uninitialized);
        // 1 << 30 is half of 2^31, the full scale of 32-bit samples.
        qToLittleEndian<qint32>(1 << 30, i32.data());
        // Unsigned 8-bit audio has its silence at 128, so 192 is (192 - 128) / 128 = 0.5.
        const QByteArray u8(1, static_cast<char>(192));
        const std::pair<PcmSampleFormat, QByteArray> cases[] = {
            {PcmSampleFormat::float32, f}, {PcmSampleFormat::int32, i32}, {PcmSampleFormat::uint8, u8}};
        for (const auto &[format, sample] : cases) {
            PcmResampler r(16000, 1, format);
            const QByteArray out = r.process(sample + sample);
            // The rate is already 16 kHz, so two samples in give two 16-bit samples out, 4 bytes
            // for each format.
            QCOMPARE(out.size(), 4);
            QCOMPARE(qFromLittleEndian<qint16>(out.constData()), qint16(16384));
        }
        PcmChunker chunker(3200);
        // 3000 bytes do not fill a chunk of 3200, so they are held back and nothing comes out.
        QCOMPARE(chunker.push(QByteArray(3000, 'a')).size(), 0);
        // The 3000 held bytes and 3600 new ones make 6600: two chunks of 3200, with 200 bytes left
        // waiting. The first chunk begins with the held bytes, so the order of the audio is kept.
        const QList<QByteArray> chunks = chunker.push(QByteArray(3600, 'b'));
        QCOMPARE(chunks.size(), 2);
        QCOMPARE(chunks.at(0), QByteArray(3000, 'a') + QByteArray(200, 'b'));
        QCOMPARE(chunks.at(1).size(), 3200);
    }
};

#include "tst_composer_input.moc"

int runComposerBarsTest(int argc, char **argv);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    {
        // The inner scope destroys this test object before the second suite starts.
        TestComposerInput test;
        // qExec() returns the number of failures, and OR keeps the status non-zero once either
        // suite has failed. The second suite runs even if the first one fails.
        status |= QTest::qExec(&test, argc, argv);
    }
    status |= runComposerBarsTest(argc, argv);
    return status;
}
