// Voice: the conversation client against the fake backend's WebSocket fed with synthetic PCM,
// and the speech page over it.
#include "config/env_config.h"
#include "fake_audio.h"
#include "fake_backend.h"
#include "features/voice/donut_waveform_painter.h"
#include "features/voice/elegant_waveform.h"
#include "features/voice/interaction_input_area.h"
#include "features/voice/speech_control_button.h"
#include "features/voice/speech_page.h"
#include "features/voice/voice_recorder_button.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "recording_ui_host.h"
#include "services/auth/token_store.h"
#include "services/speech/speech_service.h"
#include "test_events.h"
#include "test_tokens.h"
#include "theme/app_fonts.h"
#include "utils/run_detached.h"
#include "voice_routes.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>

#include <cmath>
#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Holds '+', '/', '=' and '&', which need percent-encoding inside a query value. Left raw, '&'
// would cut the token short, so a comparison after decoding on the server's side shows that the
// client encoded it.
const QString kToken = u"voice+tok/en=&x"_s;
// 100 ms at 16 kHz: a loud chunk (volume about 0.24) and a quiet one (about 0.003).
const QByteArray kLoud = pcm(1600, 8000);
// The speech threshold stays between 0.05 and 0.12 (see the adaptiveThreshold rows), so a loud
// chunk counts as speech and a quiet one as silence whatever chunks came before.
const QByteArray kQuiet = pcm(1600, 100);

// Text that is not a JSON object gives an empty object, so later lookups yield empty values and a
// comparison fails instead of crashing.
QJsonObject parse(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// QJsonObject keeps its keys sorted, so frames built here put "data" before "type". The same
// sorting is why key order in the client's frames has to be checked on the raw text.
QString json(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Returns bare file names, not paths, and an empty list once no clip file is left in the
// directory.
QStringList responseFiles(const QString &dir) { return QDir(dir).entryList({u"response_*"_s}, QDir::Files); }

} // namespace

// Each test function gets a new backend, temporary directory and stored token from init(). The
// test then calls makeService(), and open() or reachListening() take the conversation to the point
// it needs. Client, server and test share one event loop, so anything that crosses the socket has
// to be waited for, while the fakes are driven by direct calls.
class TestVoice : public QObject {
    Q_OBJECT

    FakeBackend *m_backend = nullptr;
    // Lives as long as the test object, across all test functions, so init() clears the toasts
    // recorded by the one before.
    RecordingUiHost m_ui;
    // The service writes its clips here. A new directory for each test function keeps the counts
    // of leftover files independent.
    std::unique_ptr<QTemporaryDir> m_temp;
    // Borrowed, as is m_player: makeService() hands the objects to the service, so use these
    // pointers only between makeService() and cleanup().
    FakeCapture *m_capture = nullptr;
    FakeClipPlayer *m_player = nullptr;
    SpeechService *m_service = nullptr;
    // Log lines recorded from init() to cleanup(). Several tests use them as the only visible sign
    // that the service has handled a message.
    QStringList m_lines;
    QList<int> m_closeCodes; // of the server's side of each channel, as it closed

    // The timings are kept small so that waits end well within the helpers' 5 second limit. The
    // log texts the tests look for are fixed wording and still say "3 seconds", "10 seconds" or
    // "1000ms".
    SpeechService &makeService(SpeechTimings timings = {600, 300, 200})
    {
        auto capture = std::make_unique<FakeCapture>();
        auto player = std::make_unique<FakeClipPlayer>();
        // The raw pointers are taken before the moves below; afterwards capture.get() and
        // player.get() would be null.
        m_capture = capture.get();
        m_player = player.get();
        m_service = new SpeechService(std::move(capture), std::move(player), timings, m_temp->path(), this);
        return *m_service;
    }

    // Gives null when no channel is open, and callers dereference it directly, so use it only
    // after open() has succeeded and before the channel closes.
    QWebSocket *serverSocket() { return m_backend->webSockets().value(0); }
    // Text messages in order of arrival, gathered since the last clearWebSocketMessages() and not
    // per channel. Audio goes up as binary messages and is skipped here.
    QList<QJsonObject> frames() const
    {
        QList<QJsonObject> out;
        for (const auto &m : m_backend->webSocketMessages())
            if (!m.binary)
                out << parse(m.text);
        return out;
    }
    // The text of the last frame of that type, as it was sent.
    QString rawFrame(const QString &type) const
    {
        // Later matches overwrite earlier ones, so the last frame wins; the result is empty if
        // there is none. Parsing is used only to pick the frame, since a parsed object has lost
        // the order of its keys.
        QString found;
        for (const auto &m : m_backend->webSocketMessages())
            if (!m.binary && parse(m.text).value(u"type"_s).toString() == type)
                found = m.text;
        return found;
    }
    // One entry for each text frame in order, so a comparison with a whole list also proves that
    // nothing else was sent. A frame without a type would show up as an empty string.
    QStringList frameTypes() const
    {
        QStringList out;
        for (const QJsonObject &f : frames())
            out << f.value(u"type"_s).toString();
        return out;
    }
    // Returns an empty object if no such frame came, so wait for the frame first when the expected
    // value is 0 or empty.
    QJsonObject lastFrame(const QString &type) const
    {
        QJsonObject found;
        for (const QJsonObject &f : frames())
            if (f.value(u"type"_s).toString() == type)
                found = f;
        return found;
    }
    int binaryCount() const
    {
        int n = 0;
        for (const auto &m : m_backend->webSocketMessages())
            n += m.binary ? 1 : 0;
        return n;
    }
    // Runs the event loop until the frame is there or time is up. It looks at all frames kept so
    // far, so one from an earlier conversation satisfies it at once unless the messages were
    // cleared.
    bool waitForFrame(const QString &type, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return frameTypes().contains(type); }, timeoutMs);
    }
    // Returns at once if the state already holds, so it proves a change only when the state was
    // different before.
    bool waitForState(SpeechState state, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return m_service->state() == state; }, timeoutMs);
    }
    void serverSays(const QString &type, const QJsonObject &data = {})
    {
        // With empty data the "data" key is left out altogether, which is how serverErrors() sends
        // an error with no data.
        QJsonObject message{{u"type"_s, type}};
        if (!data.isEmpty())
            message.insert(u"data"_s, data);
        serverSocket()->sendTextMessage(json(message));
    }
    // Starts a conversation and waits for "start_session"; the start's answer lands in `started`.
    void open(std::shared_ptr<std::optional<bool>> started = std::make_shared<std::optional<bool>>())
    {
        // The lambda captures nothing and takes what it needs as parameters, because a coroutine
        // copies its parameters into its frame, whereas captures would go with the lambda when
        // open() returns. The shared pointer keeps the result alive for whichever side finishes
        // last.
        auto run = [](SpeechService *s, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            auto t = s->startConversation();
            const bool ok = co_await std::move(t);
            *out = ok;
        };
        runDetached(run(m_service, started), this, u"test"_s);
        QVERIFY(waitForFrame(u"start_session"_s));
        // The frame reaching the server and the coroutine finishing are separate events, so both
        // are waited for. The check also makes the double dereference below valid: first the
        // shared pointer, then the optional.
        QVERIFY(QTest::qWaitFor([&] { return started->has_value(); }));
        QCOMPARE(**started, true);
    }
    // From an open channel to capture: the greeting's fallback starts the microphone.
    void reachListening()
    {
        // No clip is sent after "session_started", so the service passes through its wait for a
        // greeting before it listens.
        open();
        serverSays(u"session_started"_s);
        QVERIFY(waitForState(SpeechState::listening));
        QVERIFY(m_capture->running);
    }
    // Chunks are delivered back to back with no real time between them: five quiet chunks stand
    // for 500 ms of audio but do not take 500 ms. The service handles each one during the call, so
    // effects on its own side can be checked straight after.
    void feed(const QByteArray &chunk, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            m_capture->feed(chunk);
    }
    // Blocks until the stop has finished while events keep running, and returns the transcript
    // that the stop hands back.
    QString stop()
    {
        auto t = m_service->stopConversation();
        return QCoro::waitFor(std::move(t));
    }

private Q_SLOTS:
    void init()
    {
        m_lines.clear();
        m_closeCodes.clear();
        // Recording starts before the service exists, so the token checks also cover what it logs
        // while it is set up and connects.
        startRecordingLines(&m_lines);
        m_temp = std::make_unique<QTemporaryDir>();
        m_backend = new FakeBackend(this);
        QVERIFY(m_backend->listen());
        // The client chooses the session id, so the route takes any value in that place.
        m_backend->onWebSocket(u"/velsaron/ws/:sessionId"_s);
        // Each channel is hooked as it connects, because by the time a test looks the socket may
        // have closed and left the backend's list.
        connect(m_backend, &FakeBackend::webSocketConnected, this, [this](QWebSocket *socket) {
            connect(socket, &QWebSocket::disconnected, this,
                    [this, socket] { m_closeCodes << int(socket->closeCode()); });
        });
        EnvConfig::setEnvironmentForTesting(Environment::local);
        // Read after listen(), so that the origin refers to a backend that is already listening.
        EnvConfig::setAllBaseUrlsForTesting(m_backend->origin());
        storeAccessToken(kToken, anHourFromNow());
        m_ui.clear();
        // A global pointer to a member of this object, so cleanup() takes it back before anything
        // else is torn down.
        UiHost::setInstance(&m_ui);
    }

    void cleanup()
    {
        UiHost::setInstance(nullptr);
        // The service goes before the backend and the directory, since it may still have a channel
        // to the one and clip files in the other. Tests that never call makeService() leave the
        // pointer null, and deleting null does nothing.
        delete m_service;
        m_service = nullptr;
        // Deletes whichever backend is current, as devbackendAnswersATurn() replaces the one made
        // in init().
        delete m_backend;
        m_backend = nullptr;
        m_temp.reset();
        EnvConfig::resetForTesting();
        stopRecordingLines();
    }

    void channelAddress_data()
    {
        // The scheme follows the base address, https to wss and http to ws, and an explicit port
        // is kept. The token "a+b&c=" becomes "a%2Bb%26c%3D"; the plus needs encoding too, as many
        // servers read a bare one in a query as a space.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("url");
        QTest::newRow("https, no port") << u"https://ai.example.com"_s
                                        << u"wss://ai.example.com/velsaron/ws/S1?token=a%2Bb%26c%3D"_s;
        QTest::newRow("https, explicit port")
            << u"https://ai.example.com:8443"_s << u"wss://ai.example.com:8443/velsaron/ws/S1?token=a%2Bb%26c%3D"_s;
        QTest::newRow("local http") << u"http://127.0.0.1:9996"_s
                                    << u"ws://127.0.0.1:9996/velsaron/ws/S1?token=a%2Bb%26c%3D"_s;
    }

    void channelAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, url);
        const QUrl built = SpeechService::channelUrl(base, u"S1"_s, u"a+b&c="_s);
        // Compared fully encoded, because the default string form decodes some escapes and could
        // hide a wrongly encoded token.
        QCOMPARE(built.toString(QUrl::FullyEncoded), url);
        QCOMPARE(QUrlQuery(built).queryItemValue(u"token"_s, QUrl::FullyDecoded), u"a+b&c="_s);
    }

    void adaptiveThreshold_data()
    {
        QTest::addColumn<QList<double>>("history");
        QTest::addColumn<double>("threshold");
        QTest::newRow("empty") << QList<double>{} << 0.05;
        // With fewer than three values the floor applies whatever they are: 0.3 of this mean would
        // be 0.15, yet the result is 0.05.
        QTest::newRow("two loud, still the floor") << QList<double>{0.5, 0.5} << 0.05;
        QTest::newRow("three, 0.3 of the mean") << QList<double>{0.2, 0.2, 0.2} << 0.06;
        // The mean is (0.1 + 0.3 + 0.3 + 0.3) / 4 = 0.25, and 0.3 of that is 0.075, which lies
        // inside the limits.
        QTest::newRow("four, 0.3 of the mean") << QList<double>{0.1, 0.3, 0.3, 0.3} << 0.075;
        // 0.3 of 0.01 is 0.003, raised to the lower limit; in the next row 0.3 of 1.0 is 0.3, cut
        // to the upper limit of 0.12.
        QTest::newRow("quiet room, clamped up") << QList<double>{0.01, 0.01, 0.01} << 0.05;
        QTest::newRow("loud room, clamped down") << QList<double>{1.0, 1.0, 1.0} << 0.12;
        // The front of the list is the oldest. The first five average 0.2 and give 0.06; taking
        // all ten (mean 0.6) or the last five (mean 1.0) would end at the upper limit of 0.12.
        QTest::newRow("only the five oldest count")
            << QList<double>{0.2, 0.2, 0.2, 0.2, 0.2, 1.0, 1.0, 1.0, 1.0, 1.0} << 0.06;
    }

    void adaptiveThreshold()
    {
        QFETCH(QList<double>, history);
        QFETCH(double, threshold);
        // A tolerant comparison, because 0.3 of a mean is rarely exact in binary. qFuzzyCompare is
        // relative and does not suit zero, but no expected threshold is below 0.05.
        QVERIFY(qFuzzyCompare(SpeechService::adaptiveThreshold(history), threshold));
    }

    // The whole way through one turn: the address and subprotocol, the token kept out of the
    // log, "start_session" first, the greeting clip played from a file that goes once it
    // completes, an utterance bracketed by "speech_started" and "speech_complete" with only its
    // loud chunks sent, the transcript, and the stop's "end_session" and normal close.
    void conversationRoundTrip()
    {
        SpeechService &service = makeService();
        int notifications = 0;
        connect(&service, &SpeechService::changed, this, [&] { ++notifications; });
        open();
        // An open channel is not yet a running conversation: the state stays at connecting until a
        // greeting plays or the wait for one ends.
        QCOMPARE(service.state(), SpeechState::connecting);
        QVERIFY(service.hasChannel());

        const QUrl requested = serverSocket()->requestUrl();
        QCOMPARE(requested.path(), u"/velsaron/ws/"_s + service.sessionId());
        // fromString() gives a null id for text that is not a UUID, so this checks the format of
        // the session id.
        QVERIFY(!QUuid::fromString(service.sessionId()).isNull());
        QCOMPARE(QUrlQuery(requested).queryItemValue(u"token"_s, QUrl::FullyDecoded), kToken);
        const QList<FakeRequest> upgrades = m_backend->requests();
        QVERIFY(!upgrades.isEmpty() && upgrades.last().webSocketUpgrade);
        QCOMPARE(upgrades.last().header(u"Sec-WebSocket-Protocol"_s), u"websocket"_s);
        // The logged address ends at the session id; the query with the token is left off.
        QVERIFY(m_lines.contains(u"SpeechService: Constructed wsUrlString = "_s + m_backend->webSocketOrigin() +
                                 u"/velsaron/ws/"_s + service.sessionId()));

        const QList<QJsonObject> first = frames();
        // Exactly one frame: the client sends nothing more until the server answers with
        // "session_started".
        QCOMPARE(first.size(), 1);
        QCOMPARE(first[0].value(u"type"_s).toString(), u"start_session"_s);
        const QJsonObject data = first[0].value(u"data"_s).toObject();
        // The digits after the prefix are not fixed, so only the prefix is compared here and the
        // pattern below accepts any number.
        QVERIFY(data.value(u"userId"_s).toString().startsWith(u"user-"_s));
        // Object comparison ignores the order of keys, so this proves the values and the pattern
        // below proves the order.
        QCOMPARE(data.value(u"config"_s).toObject(), (QJsonObject{{u"sampleRate"_s, 16000},
                                                                  {u"channels"_s, 1},
                                                                  {u"encoding"_s, u"LINEAR16"_s},
                                                                  {u"chunkSizeMs"_s, 100},
                                                                  {u"languageCode"_s, u"en-US"_s}}));
        // Written in the order the server reads: type before data, the config's keys as listed.
        const QRegularExpression startText(
            uR"(^\{"type":"start_session","data":\{"userId":"user-\d+","config":\{"sampleRate":16000,"channels":1,)"
            uR"("encoding":"LINEAR16","chunkSizeMs":100,"languageCode":"en-US"\}\}\}$)"_s);
        QVERIFY2(startText.match(rawFrame(u"start_session"_s)).hasMatch(), qPrintable(rawFrame(u"start_session"_s)));

        serverSays(u"session_started"_s, {{u"sessionId"_s, service.sessionId()}});
        QVERIFY(waitForFrame(u"ready_for_greeting"_s));
        const QByteArray greeting = syntheticSpeechClip(300);
        serverSocket()->sendBinaryMessage(greeting);
        QVERIFY(waitForState(SpeechState::speaking));
        QVERIFY(QTest::qWaitFor([&] { return m_player->playing; }));
        QCOMPARE(m_player->loaded.size(), 1);
        const QString clip = m_player->loaded[0];
        QVERIFY(clip.startsWith(m_temp->path() + u"/response_"_s) && clip.endsWith(u".wav"_s));
        QFile written(clip);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), greeting);
        // Closed before the clip finishes, because the service then deletes the file, and Windows
        // refuses to delete a file that is still open.
        written.close();
        QCOMPARE(m_player->volume, 1.0);
        // The microphone is off while a clip plays and has not been started before this point
        // either.
        QVERIFY(!m_capture->running);

        // The service reacts within this call, so the deleted file, the state and the started
        // capture are checked without waiting.
        m_player->finish();
        QVERIFY(!QFile::exists(clip));
        QCOMPARE(service.state(), SpeechState::listening);
        // A single start also shows that the wait for a greeting did not start the microphone on
        // its own once the clip had come.
        QCOMPARE(m_capture->starts, 1);
        const AudioCaptureConfig config = m_capture->config.value();
        QCOMPARE(config.sampleRate, 16000);
        QCOMPARE(config.channelCount, 1);
        QVERIFY(config.autoGain && config.echoCancel && config.noiseSuppress);

        // Quiet chunks open nothing; the first loud one opens the utterance and is not sent
        // itself; within it only loud chunks go.
        feed(kQuiet, 3);
        QVERIFY(!frameTypes().contains(u"speech_started"_s));
        feed(kLoud);
        QVERIFY(waitForFrame(u"speech_started"_s));
        feed(kLoud);
        feed(kQuiet);
        feed(kLoud);
        // After the opening chunk came loud, quiet, loud: the two loud ones are sent and the quiet
        // one is dropped.
        QVERIFY(QTest::qWaitFor([&] { return binaryCount() == 2; }));
        // The single quiet chunk above does not count towards these five, because a loud one
        // followed it. The fifth starts the end-of-speech timer, and "speech_complete" follows
        // when it runs out.
        feed(kQuiet, 5);
        QVERIFY(waitForFrame(u"speech_complete"_s));
        QCOMPARE(service.state(), SpeechState::processing);
        const QJsonObject complete = lastFrame(u"speech_complete"_s).value(u"data"_s).toObject();
        QCOMPARE(complete.value(u"audioChunks"_s).toInt(), 2);
        const QRegularExpression completeText(
            uR"(^\{"type":"speech_complete","data":\{"speechDuration":\d+,"audioChunks":2\}\}$)"_s);
        QVERIFY2(completeText.match(rawFrame(u"speech_complete"_s)).hasMatch(),
                 qPrintable(rawFrame(u"speech_complete"_s)));
        QVERIFY(complete.value(u"speechDuration"_s).toInt() >= 200);
        // The count alone would not show which chunks went up; comparing the bytes proves that no
        // quiet one was among them.
        for (const auto &m : m_backend->webSocketMessages()) {
            if (m.binary)
                QCOMPARE(m.data, kLoud);
        }

        // An empty transcript must leave no trace; the exact comparison below would show any text
        // or separator it added.
        serverSays(u"transcript"_s, {{u"transcript"_s, u""_s}});
        serverSays(u"transcript"_s, {{u"transcript"_s, u"What is on today?"_s}, {u"confidence"_s, 0.9}});
        serverSays(u"llm_response"_s, {{u"text"_s, u"Two meetings."_s}});
        QVERIFY(QTest::qWaitFor([&] { return service.transcript().endsWith(u"Two meetings."_s); }));
        QCOMPARE(service.transcript(), u"What is on today?\n\nAI: Two meetings."_s);
        QVERIFY(notifications > 0);

        // The stop returns the transcript and clears it in the service, so the returned copy is
        // the only one left afterwards.
        const QString transcript = stop();
        QCOMPARE(transcript, u"What is on today?\n\nAI: Two meetings."_s);
        QCOMPARE(service.transcript(), QString());
        QCOMPARE(service.state(), SpeechState::idle);
        QVERIFY(!service.hasChannel());
        QVERIFY(!m_capture->running);
        // stop() returns when the client is done, but the frame and the close may still be on
        // their way to the server, so both are waited for.
        QVERIFY(waitForFrame(u"end_session"_s));
        QCOMPARE(frameTypes().last(), u"end_session"_s);
        QVERIFY(QTest::qWaitFor([&] { return !m_closeCodes.isEmpty(); }));
        QCOMPARE(m_closeCodes, QList<int>{int(QWebSocketProtocol::CloseCodeNormal)});

        // The token could appear in a log raw or as it looks in the address,
        // "voice%2Btok%2Fen%3D%26x", so both forms are searched for. This comes last so that the
        // lines written during the stop are covered as well.
        const QString encodedToken = QString::fromLatin1(QUrl::toPercentEncoding(kToken));
        for (const QString &line : std::as_const(m_lines))
            QVERIFY2(!line.contains(kToken) && !line.contains(encodedToken), qPrintable(line));
    }

    // Without a greeting clip capture starts after the fallback; a second "session_started"
    // asks for no second greeting.
    void greetingFallback()
    {
        makeService();
        open();
        serverSays(u"session_started"_s);
        QVERIFY(waitForFrame(u"ready_for_greeting"_s));
        QCOMPARE(m_service->state(), SpeechState::connecting);
        QVERIFY(!m_capture->running);
        QVERIFY(waitForState(SpeechState::listening));
        QVERIFY(m_capture->running);
        QVERIFY(m_lines.contains(u"SpeechService: No greeting received after 3 seconds, starting to listen"_s));
        serverSays(u"session_started"_s);
        // Serves as a marker. Messages on one channel arrive in order, so once this one is logged
        // the second "session_started" has been handled, and the count of greeting requests below
        // is final.
        serverSays(u"greeting_sent"_s);
        QVERIFY(QTest::qWaitFor([&] { return m_lines.contains(u"SpeechService: Received greeting_sent"_s); }));
        QCOMPARE(frameTypes().count(u"ready_for_greeting"_s), 1);
        QCOMPARE(m_capture->starts, 1);
    }

    // Muted, no audio goes up, but utterances still open and close.
    void muteKeepsUtterancesWithoutAudio()
    {
        makeService();
        reachListening();
        m_service->toggleMute();
        QVERIFY(m_service->isMuted());
        // Unmuted, the first chunk would open the utterance and the other two would be sent, so
        // the counts of 0 below come from the mute alone.
        feed(kLoud, 3);
        QVERIFY(waitForFrame(u"speech_started"_s));
        feed(kQuiet, 5);
        QVERIFY(waitForFrame(u"speech_complete"_s));
        QCOMPARE(lastFrame(u"speech_complete"_s).value(u"data"_s).toObject().value(u"audioChunks"_s).toInt(), 0);
        QCOMPARE(binaryCount(), 0);
        QVERIFY(m_lines.contains(u"SpeechService: Audio chunk not sent (muted)"_s));
        m_service->toggleMute();
        QVERIFY(!m_service->isMuted());
    }

    // A loud chunk between silent ones cancels the end-of-speech timer; the next run of silence
    // needs five chunks again.
    void loudChunkResetsSilence()
    {
        makeService({600, 100, 300});
        reachListening();
        feed(kLoud);
        QVERIFY(waitForFrame(u"speech_started"_s));
        // Counts timer starts through the log, as the service's timer cannot be seen from here.
        // The line is written during feed(), so the counts are checked without waiting.
        const auto timersStarted = [&] { return m_lines.filter(u"SpeechService: Silence detected ("_s).size(); };
        feed(kQuiet, 4);
        QCOMPARE(timersStarted(), 0);
        feed(kQuiet);
        QCOMPARE(timersStarted(), 1);
        QVERIFY(m_lines.contains(u"SpeechService: Silence detected (5 consecutive chunks), starting 1000ms timer"_s));
        // Clears the count of quiet chunks as well as the timer. If the count stayed at five, the
        // very next quiet chunk would start the timer again.
        feed(kLoud);
        feed(kQuiet, 4);
        QCOMPARE(timersStarted(), 1);
        feed(kQuiet);
        QCOMPARE(timersStarted(), 2);
        QVERIFY(waitForFrame(u"speech_complete"_s));
        // The loud chunk in the middle continued the same utterance and did not open a second one.
        QCOMPARE(frameTypes().count(u"speech_started"_s), 1);
    }

    // Typed text goes out (redacted in the log) and joins the transcript; an interrupt carries
    // its reason and changes no state; both need a channel.
    void typedTextAndInterrupt()
    {
        makeService();
        reachListening();
        m_service->sendTextInput(u"Book the usual table"_s);
        QVERIFY(waitForFrame(u"text_input"_s));
        QCOMPARE(lastFrame(u"text_input"_s).value(u"data"_s).toObject().value(u"text"_s).toString(),
                 u"Book the usual table"_s);
        // The separator is added even when the transcript was empty, hence the leading blank line.
        QCOMPARE(m_service->transcript(), u"\n\nUser: Book the usual table"_s);
        QVERIFY(m_lines.contains(
            u"SpeechService: Message content: {\"type\":\"text_input\",\"data\":{\"text\":\"[TEXT_REDACTED]\"}}"_s));
        for (const QString &line : std::as_const(m_lines))
            QVERIFY2(!line.contains(u"usual table"_s), qPrintable(line));
        // The first message logged is "start_session", the frame that carries the user id, so this
        // checks that the id is hidden too.
        const QString userIdLine = m_lines.filter(u"Message content"_s).first();
        QVERIFY(userIdLine.contains(u"[USER_ID_REDACTED]"_s));

        m_service->sendInterrupt();
        QVERIFY(waitForFrame(u"interrupt"_s));
        QCOMPARE(lastFrame(u"interrupt"_s).value(u"data"_s).toObject(),
                 (QJsonObject{{u"reason"_s, u"user_interrupt"_s}}));
        QCOMPARE(m_service->state(), SpeechState::listening);
        // The interrupt left the state alone, so the server moves it to processing first;
        // otherwise the return to listening on "interrupt_acknowledged" could not be seen.
        serverSays(u"processing_started"_s);
        QVERIFY(waitForState(SpeechState::processing));
        serverSays(u"interrupt_acknowledged"_s);
        QVERIFY(waitForState(SpeechState::listening));

        stop();
        QVERIFY(waitForFrame(u"end_session"_s));
        // Counted only after "end_session" has arrived, so a late frame from the stop itself
        // cannot upset the comparison below.
        const int sent = m_backend->webSocketMessages().size();
        m_service->sendTextInput(u"late"_s);
        m_service->sendInterrupt();
        QVERIFY(m_lines.contains(u"SpeechService: Cannot send text input - not connected"_s));
        QVERIFY(m_lines.contains(u"SpeechService: Cannot send interrupt - not connected"_s));
        QCOMPARE(m_service->transcript(), QString());
        // Gives a frame sent by mistake the time to reach the server before the count is compared.
        drainEvents();
        QCOMPARE(m_backend->webSocketMessages().size(), sent);
    }

    // A clip pauses the microphone; an MP3 whose length cannot be read is retried as WAV; clips
    // that never complete (replaced or stopped) leave no file behind.
    void clipsPauseCaptureAndLeaveNoFiles()
    {
        makeService();
        reachListening();
        // The fake player reports no length for an MP3, which makes the service write the clip
        // again under a WAV name.
        m_player->mp3DurationMs = 0;
        // These leading bytes are enough for the service to take the clip for an MP3, as the first
        // loaded name shows; the rest is filler.
        QByteArray mp3("\xFF\xFB\x90\x44", 4);
        mp3.append(QByteArray(400, '\x11'));
        serverSocket()->sendBinaryMessage(mp3);
        // Two files are loaded but only the second is played, so the MP3 attempt must not count as
        // a play.
        QVERIFY(QTest::qWaitFor([&] { return m_player->plays == 1; }));
        QCOMPARE(m_service->state(), SpeechState::speaking);
        QVERIFY(!m_capture->running);
        QCOMPARE(m_player->loaded.size(), 2);
        QVERIFY(m_player->loaded[0].endsWith(u".mp3"_s));
        QVERIFY(m_player->loaded[1].endsWith(u".wav"_s));
        QVERIFY(!QFile::exists(m_player->loaded[0]));
        QCOMPARE(responseFiles(m_temp->path()).size(), 1);

        // A tiny clip is a WAV without a look at its header; it replaces the one playing.
        serverSocket()->sendBinaryMessage(QByteArray("abc"));
        QVERIFY(QTest::qWaitFor([&] { return m_player->plays == 2; }));
        QVERIFY(m_player->loaded.last().endsWith(u".wav"_s));
        // The replaced clip never completed, so its file is still there beside the new one; the
        // stop below removes both.
        QCOMPARE(responseFiles(m_temp->path()).size(), 2);

        stop();
        QVERIFY(!m_player->playing);
        QCOMPARE(responseFiles(m_temp->path()), QStringList());

        // A clip that cannot be loaded resumes listening.
        reachListening();
        m_player->failLoad = true;
        serverSocket()->sendBinaryMessage(syntheticSpeechClip(100));
        // The first start was the first conversation, the second the one just opened, and the
        // third is the resume after the failed load. The clips of the first conversation never
        // completed and so added no start.
        QVERIFY(QTest::qWaitFor([&] { return m_capture->starts == 3; }));
        QCOMPARE(m_service->state(), SpeechState::listening);
        stop();
        QCOMPARE(responseFiles(m_temp->path()), QStringList());
    }

    // Frames from the server: speech errors resume listening, others fail the conversation, which
    // then stops the microphone and closes the channel at once; malformed frames are ignored.
    void serverErrors_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("fatal");
        QTest::newRow("speech processing code")
            << QJsonObject{{u"code"_s, u"speech_processing_error"_s}, {u"message"_s, u"Recogniser busy"_s}} << false;
        // The code says nothing the service treats as a speech error, so here the wording of the
        // message decides.
        QTest::newRow("message about speech")
            << QJsonObject{{u"code"_s, u"stt"_s}, {u"message"_s, u"No speech detected"_s}} << false;
        QTest::newRow("other error") << QJsonObject{{u"code"_s, u"quota"_s}, {u"message"_s, u"Quota exceeded"_s}}
                                     << true;
        QTest::newRow("no data at all") << QJsonObject{} << true;
    }

    void serverErrors()
    {
        QFETCH(QJsonObject, data);
        QFETCH(bool, fatal);
        makeService();
        reachListening();
        // Both stray frames go out before the error. Messages are handled in order, so by the time
        // the error shows they have been dealt with and logged.
        serverSocket()->sendTextMessage(u"{not json"_s);
        serverSocket()->sendTextMessage(json({{u"type"_s, u"mystery"_s}}));
        serverSays(u"error"_s, data);
        if (!fatal) {
            // The state is listening both before and after, so it cannot show that the error was
            // handled; the log line can.
            QVERIFY(QTest::qWaitFor([&] { return m_lines.filter(u"Server error"_s).size() == 1; }));
            QCOMPARE(m_service->state(), SpeechState::listening);
            QVERIFY(m_capture->running);
            QVERIFY(m_service->hasChannel());
            return;
        }
        QVERIFY(waitForState(SpeechState::error));
        QVERIFY(!m_capture->running);
        QVERIFY(!m_service->hasChannel());
        QVERIFY(QTest::qWaitFor([&] { return !m_closeCodes.isEmpty(); }));
        QVERIFY(m_lines.contains(u"SpeechService: Unknown message type: mystery"_s));
        QVERIFY(!m_lines.filter(u"SpeechService: Error processing WebSocket message: "_s).isEmpty());
        if (data.isEmpty())
            QVERIFY(m_lines.contains(u"SpeechService: Server error (code: unknown): Unknown error"_s));
        // Stopping still works after a failure: it returns an empty transcript and is what brings
        // the service from error back to idle.
        QCOMPARE(stop(), QString());
        QCOMPARE(m_service->state(), SpeechState::idle);
    }

    // The server closing the channel fails the conversation; starting again stops the old one
    // and opens a new session.
    void serverCloseAndRestart()
    {
        makeService();
        reachListening();
        const QString firstSession = m_service->sessionId();
        serverSocket()->close();
        QVERIFY(waitForState(SpeechState::error));
        QVERIFY(!m_capture->running);
        QVERIFY(m_lines.contains(u"SpeechService: WebSocket connection closed/done"_s));

        // Removes the first conversation's "start_session"; otherwise open() would find it and not
        // wait for the new one.
        m_backend->clearWebSocketMessages();
        open();
        QVERIFY(m_service->sessionId() != firstSession);
        QCOMPARE(frameTypes(), QStringList{u"start_session"_s});
        QCOMPARE(m_service->state(), SpeechState::connecting);
    }

    // A channel that never becomes ready gives up after the connect wait; without a token
    // nothing is opened.
    void connectFailures()
    {
        // Lets the connection be made at TCP level but never answers the WebSocket upgrade, so the
        // client is left waiting and is not refused at once.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        EnvConfig::setAllBaseUrlsForTesting(u"http://127.0.0.1:%1"_s.arg(silent.serverPort()));
        makeService({300, 300, 200});
        auto started = std::make_shared<std::optional<bool>>();
        // Repeats the coroutine from open(), which cannot be used here because it requires the
        // start to succeed.
        auto run = [](SpeechService *s, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            auto t = s->startConversation();
            const bool ok = co_await std::move(t);
            *out = ok;
        };
        runDetached(run(m_service, started), this, u"test"_s);
        QVERIFY(QTest::qWaitFor([&] { return started->has_value(); }));
        QCOMPARE(**started, false);
        QVERIFY(m_lines.contains(u"SpeechService: WebSocket connection timeout after 10 seconds"_s));
        QVERIFY(m_lines.contains(u"SpeechService: WebSocket connection failed: WebSocket connection timeout"_s));
        QVERIFY(!m_service->hasChannel());
        // A failed connection does not change the state to error by itself: the start answers
        // false and the state stays at connecting.
        QCOMPARE(m_service->state(), SpeechState::connecting);

        // Points back at the working backend, so that having no sockets below is due to the
        // missing token and not to the address.
        EnvConfig::setAllBaseUrlsForTesting(m_backend->origin());
        removeSecret(TokenStore::accessTokenKey);
        // Empties the optional and keeps the shared pointer. With the first answer still in it,
        // the wait below would end at once.
        started->reset();
        runDetached(run(m_service, started), this, u"test"_s);
        QVERIFY(QTest::qWaitFor([&] { return started->has_value(); }));
        QCOMPARE(**started, false);
        QVERIFY(m_lines.contains(u"SpeechService: Retrieved auth token: Not found"_s));
        QVERIFY(m_lines.contains(u"SpeechService: No auth token available - cannot connect to WebSocket"_s));
        drainEvents();
        QVERIFY(m_backend->webSockets().isEmpty());
    }

    void initializeAsksForTheMicrophone()
    {
        makeService();
        m_capture->permitted = false;
        // Turns the outcome into a value that can be compared: the exception's text on refusal, an
        // empty string on success.
        auto refused = [](SpeechService *s) -> QCoro::Task<QString> {
            try {
                auto t = s->initialize();
                co_await std::move(t);
            } catch (const std::exception &e) {
                co_return QString::fromUtf8(e.what());
            }
            co_return QString();
        };
        QCOMPARE(QCoro::waitFor(refused(m_service)), u"Microphone permission required"_s);
        QVERIFY(m_lines.contains(u"SpeechService: Microphone permission denied"_s));
        // The same service is asked again, which shows that a refusal is not final.
        m_capture->permitted = true;
        QCOMPARE(QCoro::waitFor(refused(m_service)), QString());
        QVERIFY(m_lines.contains(u"SpeechService: Speech service initialized successfully"_s));
    }

    // The devbackend's channel answers a whole spoken turn.
    void devbackendAnswersATurn()
    {
        // Replaces the backend from init(), whose route answers nothing by itself. The base
        // address is set again below because the origin changes with it, and this must happen
        // before the conversation starts.
        delete m_backend;
        m_backend = new FakeBackend(this);
        QVERIFY(m_backend->listen());
        installVoiceConversation(*m_backend);
        EnvConfig::setAllBaseUrlsForTesting(m_backend->origin());
        makeService({2000, 2000, 200});
        open();
        QVERIFY(waitForState(SpeechState::speaking)); // the greeting clip
        m_player->finish();
        QCOMPARE(m_service->state(), SpeechState::listening);
        // The first chunk opens the utterance and three go up as audio; the quiet ones end it, and
        // the backend then answers with text and a clip.
        feed(kLoud, 4);
        feed(kQuiet, 5);
        QVERIFY(waitForState(SpeechState::speaking));
        QVERIFY(m_service->transcript().contains(u"\n\nAI: "_s));
        m_player->finish();
        QCOMPARE(m_service->state(), SpeechState::listening);
        stop();
        QCOMPARE(responseFiles(m_temp->path()), QStringList());
    }

    // ---- the speech page ----

    // States as the page shows them: loading, then the active screen from Ready through each
    // state; the mute control shows outside idle only; taps start or interrupt by state.
    void pageStates()
    {
        makeService({600, 300, 200});
        SpeechPage page(*m_service);
        page.resize(900, 700);
        page.show();
        // The page initialises the service by itself and not at once, so a test waits for this
        // before it taps.
        QVERIFY(QTest::qWaitFor([&] { return page.isInitialized(); }));
        QCOMPARE(page.statusText(), u"Ready"_s);
        QCOMPARE(page.instructionText(), u"Tap anywhere to start speaking with Velsaron"_s);
        QVERIFY(!page.muteButton()->isVisible());
        QVERIFY(page.closeButton()->isVisible());
        QVERIFY(!page.waveform()->isActive());

        QTest::mouseClick(page.stage(), Qt::LeftButton, {}, QPoint(100, 300));
        QVERIFY(waitForFrame(u"start_session"_s));
        QCOMPARE(page.statusText(), u"Connecting..."_s);
        QCOMPARE(page.instructionText(), u"Establishing connection..."_s);
        QVERIFY(page.muteButton()->isVisible());
        QVERIFY(page.waveform()->isActive());
        // A tap while connecting does nothing.
        QTest::mouseClick(page.stage(), Qt::LeftButton, {}, QPoint(100, 300));
        // Leaves time for a second "start_session" to arrive, so the exact list below shows that
        // the tap was ignored.
        drainEvents();
        QCOMPARE(frameTypes(), QStringList{u"start_session"_s});

        serverSays(u"session_started"_s);
        QVERIFY(waitForState(SpeechState::listening));
        QCOMPARE(page.statusText(), u"Listening..."_s);
        QCOMPARE(page.instructionText(), u"Ask me anything"_s);

        QTest::mouseClick(page.muteButton(), Qt::LeftButton);
        QVERIFY(m_service->isMuted());
        QCOMPARE(page.muteButton()->glyph(), Glyph::micOff);
        QCOMPARE(page.muteButton()->accessibleName(), u"Unmute microphone"_s);

        serverSays(u"processing_started"_s);
        QVERIFY(waitForState(SpeechState::processing));
        QCOMPARE(page.statusText(), u"Thinking..."_s);
        QCOMPARE(page.inputArea()->button()->mode(), SpeakSendButton::Mode::loading);
        QVERIFY(!page.inputArea()->button()->isEnabled());
        // The same tap that starts a conversation when idle sends an interrupt while the service
        // is processing.
        QTest::mouseClick(page.stage(), Qt::LeftButton, {}, QPoint(100, 300));
        QVERIFY(waitForFrame(u"interrupt"_s));

        serverSocket()->sendBinaryMessage(syntheticSpeechClip(100));
        QVERIFY(waitForState(SpeechState::speaking));
        QCOMPARE(page.statusText(), u"Speaking..."_s);
        QCOMPARE(page.instructionText(), u"I'm responding"_s);
        serverSays(u"transcript"_s, {{u"transcript"_s, u"Hello there"_s}});
        QVERIFY(QTest::qWaitFor([&] { return page.transcriptLabel()->accessibleName() == u"Hello there"_s; }));
    }

    // Close stops the conversation and closes the page once; no toast.
    void pageCancel()
    {
        makeService();
        SpeechPage page(*m_service);
        page.show();
        int closed = 0;
        connect(&page, &SpeechPage::closed, this, [&] { ++closed; });
        QVERIFY(QTest::qWaitFor([&] { return page.isInitialized(); }));
        QTest::mouseClick(page.stage(), Qt::LeftButton, {}, QPoint(50, 200));
        QVERIFY(waitForFrame(u"start_session"_s));
        QTest::mouseClick(page.closeButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return closed == 1; }));
        QVERIFY(m_lines.contains(u"Close button pressed in speech page"_s));
        QVERIFY(m_lines.contains(u"SpeechPage: Navigating back..."_s));
        QVERIFY(waitForFrame(u"end_session"_s));
        QCOMPARE(frameTypes().last(), u"end_session"_s);
        QCOMPARE(m_service->state(), SpeechState::idle);
        // Closing by choice is not a failure, so no error toast may appear.
        QVERIFY(m_ui.toasts.isEmpty());

        // A back request runs the same flow.
        SpeechPage again(*m_service);
        again.show();
        int closedAgain = 0;
        connect(&again, &SpeechPage::closed, this, [&] { ++closedAgain; });
        // No conversation is running now, so this also covers leaving the page while the service
        // is idle.
        QTest::keyClick(&again, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return closedAgain == 1; }));
    }

    // Whatever fails, the page shows one error toast (2 s) and closes once, and the service
    // goes back to idle.
    void pageErrorToast_data()
    {
        // Names the step to break: the microphone permission, the token needed to connect, or an
        // error frame from the server.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("title");
        QTest::newRow("microphone refused") << u"permission"_s << u"Unable to start voice service"_s;
        QTest::newRow("connection failed") << u"connect"_s << u"Connection failed"_s;
        QTest::newRow("service error") << u"server"_s << u"Voice service encountered an error"_s;
    }

    void pageErrorToast()
    {
        QFETCH(QString, failure);
        QFETCH(QString, title);
        makeService();
        if (failure == u"permission"_s)
            m_capture->permitted = false;
        if (failure == u"connect"_s)
            removeSecret(TokenStore::accessTokenKey);
        // More rebuilds while in error still make one toast.
        int rebuildsInError = 0;
        // toggleMute() emits the same signal again from inside this slot, and the counter ends
        // that after three toggles. The connection is made before the page exists, so this slot
        // runs ahead of the ones connected later.
        connect(m_service, &SpeechService::changed, this, [&] {
            if (m_service->state() == SpeechState::error && rebuildsInError++ < 3)
                m_service->toggleMute();
        });
        SpeechPage page(*m_service);
        page.show();
        int closed = 0;
        connect(&page, &SpeechPage::closed, this, [&] { ++closed; });
        // A refused microphone already fails the page's initialisation, so that case never becomes
        // initialised and needs no tap.
        if (failure != u"permission"_s) {
            QVERIFY(QTest::qWaitFor([&] { return page.isInitialized(); }));
            QTest::mouseClick(page.stage(), Qt::LeftButton, {}, QPoint(50, 200));
        }
        if (failure == u"server"_s) {
            QVERIFY(waitForFrame(u"start_session"_s));
            serverSays(u"error"_s, {{u"code"_s, u"quota"_s}, {u"message"_s, u"Quota exceeded"_s}});
        }
        QVERIFY(QTest::qWaitFor([&] { return closed == 1; }));
        // Gives a second toast or a second close the time to appear before both are counted.
        drainEvents();
        QCOMPARE(m_ui.toastLines(), QStringList{u"error|"_s + title});
        QCOMPARE(m_ui.toasts.first().durationMs, 2000);
        QVERIFY(!m_ui.toasts.first().message.has_value());
        QCOMPARE(closed, 1);
        if (failure == u"server"_s)
            QVERIFY(rebuildsInError > 1);
        QVERIFY(QTest::qWaitFor([&] { return m_service->state() == SpeechState::idle; }));
    }

    // Typed text with no conversation starts one and goes right after "start_session"; text
    // typed before the service is initialised is dropped.
    void pageTypedText()
    {
        makeService();
        SpeechPage page(*m_service);
        page.show();
        QVERIFY(QTest::qWaitFor([&] { return page.isInitialized(); }));
        // The spaces at both ends are there to be trimmed: the frame below must carry the bare
        // text.
        page.inputArea()->setText(u"  Plan my afternoon  "_s);
        QCOMPARE(page.inputArea()->button()->mode(), SpeakSendButton::Mode::send);
        QTest::mouseClick(page.inputArea()->button(), Qt::LeftButton);
        QVERIFY(waitForFrame(u"text_input"_s));
        // The order matters: text that went out before "start_session" would reach a session the
        // server has not started.
        QCOMPARE(frameTypes(), (QStringList{u"start_session"_s, u"text_input"_s}));
        QCOMPARE(lastFrame(u"text_input"_s).value(u"data"_s).toObject().value(u"text"_s).toString(),
                 u"Plan my afternoon"_s);
        QCOMPARE(page.inputArea()->text(), QString());
        QCOMPARE(page.inputArea()->button()->mode(), SpeakSendButton::Mode::speak);
        stop();
        QVERIFY(waitForFrame(u"end_session"_s));

        // With the microphone refused the new page cannot become initialised. It is not shown
        // either, and the send is called directly without a click.
        m_capture->permitted = false;
        m_backend->clearWebSocketMessages();
        SpeechPage early(*m_service);
        early.inputArea()->setText(u"too soon"_s);
        early.inputArea()->handleSendMessage();
        drainEvents();
        // The first conversation's channel has closed and its frames were cleared, so anything
        // found here would come from the dropped text.
        QVERIFY(m_backend->webSockets().isEmpty());
        QVERIFY(frames().isEmpty());
    }
};

// Runs the test functions with the given arguments and returns the number that failed, so 0 means
// success.
int runVoiceTest(int argc, char *argv[])
{
    TestVoice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_voice.moc"
