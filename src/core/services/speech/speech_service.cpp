#include "services/speech/speech_service.h"

#include "config/env_config.h"
#include "services/auth/token_store.h"
#include "services/http/dio_client.h"
#include "services/logging/log_redactor.h"
#include "services/speech/transcription_service.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QTime>
#include <QTimer>
#include <QUuid>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace solmek {

namespace {

void say(const QString &line) { qDebug().noquote() << QStringLiteral("SpeechService: ") + line; }
void sayAudio(const QString &line) { qDebug().noquote() << QStringLiteral("🔊 [SpeechService] ") + line; }

QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }

// Ends the wait for the channel: connected, closed, failed or out of time.
class ReadyWait : public QObject {
    Q_OBJECT
public:
    bool timedOut = false;

Q_SIGNALS:
    void finished();
};

QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

QString speechStateName(SpeechState state)
{
    switch (state) {
    case SpeechState::idle: return QStringLiteral("idle");
    case SpeechState::connecting: return QStringLiteral("connecting");
    case SpeechState::listening: return QStringLiteral("listening");
    case SpeechState::processing: return QStringLiteral("processing");
    case SpeechState::speaking: return QStringLiteral("speaking");
    case SpeechState::error: return QStringLiteral("error");
    }
    return QString();
}

SpeechService &SpeechService::instance()
{
    static auto *service = new SpeechService(AudioCapture::create(), SpeechClipPlayer::create());
    return *service;
}

SpeechService::SpeechService(std::unique_ptr<AudioCapture> recorder, std::unique_ptr<SpeechClipPlayer> player,
                             SpeechTimings timings, QString tempDir, QObject *parent)
    : QObject(parent),
      m_recorder(std::move(recorder)),
      m_player(std::move(player)),
      m_timings(timings),
      m_tempDir(std::move(tempDir))
{
    m_greetingTimer = new QTimer(this);
    m_greetingTimer->setSingleShot(true);
    connect(m_greetingTimer, &QTimer::timeout, this, [this] {
        if (!m_waitingForGreeting)
            return;
        say(QStringLiteral("No greeting received after 3 seconds, starting to listen"));
        m_waitingForGreeting = false;
        startListening();
    });
    m_silenceTimer = new QTimer(this);
    m_silenceTimer->setSingleShot(true);
    connect(m_silenceTimer, &QTimer::timeout, this, &SpeechService::endOfSpeech);
}

SpeechService::~SpeechService()
{
    stopListening();
    releasePlayerSubscription();
    if (m_player)
        m_player->stop();
    removeAllClips();
}

QUrl SpeechService::channelUrl(const QString &aiBaseUrl, const QString &sessionId, const QString &token)
{
    const QUrl base(aiBaseUrl);
    QString out = base.scheme() == QLatin1String("https") ? QStringLiteral("wss://") : QStringLiteral("ws://");
    out += base.host(QUrl::FullyEncoded);
    if (base.port() != -1)
        out += QLatin1Char(':') + QString::number(base.port());
    out += QStringLiteral("/velsaron/ws/") + sessionId;
    // A query component: "+", "&" and "=" stay part of the token.
    out += QStringLiteral("?token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
    return QUrl(out, QUrl::StrictMode);
}

double SpeechService::adaptiveThreshold(const QList<double> &history)
{
    if (history.size() < 3)
        return 0.05;
    const qsizetype n = std::min<qsizetype>(5, history.size());
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += history[i];
    return std::clamp(0.3 * (sum / static_cast<double>(n)), 0.05, 0.12);
}

QString SpeechService::scrub(const QString &text) const { return LogRedactor::withoutSecret(text, m_token); }

void SpeechService::setState(SpeechState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT changed();
}

void SpeechService::fail()
{
    // A failed conversation must not keep the microphone or the channel open until someone
    // thinks of stopping it.
    stopListening();
    m_greetingTimer->stop();
    releasePlayerSubscription();
    m_player->stop();
    closeChannel();
    setState(SpeechState::error);
}

QCoro::Task<void> SpeechService::initialize()
{
    try {
        // Desktop platforms have no audio session to configure.
        auto permission = m_recorder->hasPermission();
        const bool granted = co_await std::move(permission);
        if (!granted) {
            say(QStringLiteral("Microphone permission denied"));
            throw std::runtime_error("Microphone permission required");
        }
        say(QStringLiteral("Speech service initialized successfully"));
    } catch (const std::exception &e) {
        say(QStringLiteral("Failed to initialize: ") + errorText(e));
        throw;
    }
}

QCoro::Task<bool> SpeechService::startConversation()
{
    QPointer<SpeechService> self(this);
    if (m_state != SpeechState::idle) {
        auto stopping = stopConversation();
        co_await std::move(stopping);
        if (!self)
            co_return false;
    }
    try {
        const quint64 generation = ++m_generation;
        removeAllClips();
        m_sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_transcript.clear();
        m_greetingRequested = false;
        m_waitingForGreeting = false;
        m_hasStartedSpeech = false;
        m_speechStartTime.reset();
        m_audioChunksSent = 0;
        setState(SpeechState::connecting);
        auto connecting = connectWebSocket(generation);
        const bool connected = co_await std::move(connecting);
        co_return connected;
    } catch (const std::exception &e) {
        if (!self)
            co_return false;
        say(QStringLiteral("Failed to start conversation: ") + errorText(e));
        fail();
        co_return false;
    }
}

QCoro::Task<bool> SpeechService::connectWebSocket(quint64 generation)
{
    QPointer<SpeechService> self(this);
    // Whether this attempt still belongs to the conversation that started it.
    auto current = [&self, generation] { return self && self->m_generation == generation; };
    const QUrl base(EnvConfig::aiBaseUrl());
    const QString wsScheme = base.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws");
    say(QStringLiteral("Environment: ") + EnvConfig::environmentName());
    say(QStringLiteral("isProduction: %1, isDevelopment: %2, isLocal: %3")
            .arg(EnvConfig::isProduction())
            .arg(EnvConfig::isDevelopment())
            .arg(EnvConfig::isLocal()));
    say(QStringLiteral("aiBaseUrl: ") + EnvConfig::aiBaseUrl());
    say(QStringLiteral("Base URI scheme: %1, host: %2, port: %3").arg(base.scheme(), base.host()).arg(base.port()));
    say(QStringLiteral("Using WebSocket scheme: ") + wsScheme);
    try {
        auto refresh = DioClient::instance().ensureValidToken();
        co_await std::move(refresh);
        if (!current())
            co_return false;
        auto reading = TokenStore::instance().readQuietly(TokenStore::accessTokenKey);
        const std::optional<QString> token = co_await std::move(reading);
        if (!current())
            co_return false;
        say(QStringLiteral("Retrieved auth token: ") +
            (token ? QStringLiteral("Found (%1 chars)").arg(token->size()) : QStringLiteral("Not found")));
        if (!token || token->isEmpty()) {
            say(QStringLiteral("No auth token available - cannot connect to WebSocket"));
            throw std::runtime_error("Authentication required: No access token found");
        }
        m_token = *token;
        const QUrl url = channelUrl(EnvConfig::aiBaseUrl(), m_sessionId, *token);
        // The token rides in the query because the server reads it there: an unencrypted
        // channel would carry it in clear, so production refuses one.
        if (EnvConfig::isProduction() && url.scheme() != QLatin1String("wss"))
            throw std::runtime_error("Refusing an unencrypted voice channel");
        say(QStringLiteral("Constructed wsUrlString = ") + TranscriptionService::loggableUrl(url));

        auto *channel = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        m_channel = channel;
        auto wait = std::make_shared<ReadyWait>();
        auto *timer = new QTimer(wait.get());
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, wait.get(), [w = wait.get()] {
            w->timedOut = true;
            Q_EMIT w->finished();
        });
        connect(channel, &QWebSocket::connected, wait.get(), &ReadyWait::finished);
        connect(channel, &QWebSocket::disconnected, wait.get(), &ReadyWait::finished);
        connect(channel, &QObject::destroyed, wait.get(), &ReadyWait::finished);
        QWebSocketHandshakeOptions options;
        options.setSubprotocols({QStringLiteral("websocket")});
        channel->open(QNetworkRequest(url), options);
        timer->start(m_timings.connectWaitMs);
        auto ready = qCoro(wait.get(), &ReadyWait::finished);
        co_await std::move(ready);
        timer->stop();
        if (!current() || m_channel != channel)
            co_return false;
        if (channel->state() != QAbstractSocket::ConnectedState) {
            if (wait->timedOut) {
                say(QStringLiteral("WebSocket connection timeout after 10 seconds"));
                throw std::runtime_error("WebSocket connection timeout");
            }
            throw std::runtime_error(scrub(channel->errorString()).toStdString());
        }
        subscribeToChannel(channel);
        OrderedJson config = OrderedJson::object();
        config.insert(QStringLiteral("sampleRate"), 16000)
            .insert(QStringLiteral("channels"), 1)
            .insert(QStringLiteral("encoding"), QStringLiteral("LINEAR16"))
            .insert(QStringLiteral("chunkSizeMs"), 100)
            .insert(QStringLiteral("languageCode"), QStringLiteral("en-US"));
        OrderedJson data = OrderedJson::object();
        data.insert(QStringLiteral("userId"), QStringLiteral("user-%1").arg(QDateTime::currentMSecsSinceEpoch()))
            .insert(QStringLiteral("config"), config);
        sendMessage(QStringLiteral("start_session"), data);
        co_return true;
    } catch (const std::exception &e) {
        if (!current())
            co_return false;
        say(QStringLiteral("WebSocket connection failed: ") + scrub(errorText(e)));
        closeChannel();
        co_return false;
    }
}

void SpeechService::subscribeToChannel(QWebSocket *channel)
{
    connect(channel, &QWebSocket::textMessageReceived, this, [this, channel](const QString &text) {
        if (channel == m_channel)
            handleTextFrame(text);
    });
    connect(channel, &QWebSocket::binaryMessageReceived, this, [this, channel](const QByteArray &clip) {
        if (channel == m_channel)
            handleClip(clip);
    });
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(channel, &QWebSocket::errorOccurred, this, [this, channel](QAbstractSocket::SocketError error) {
#else
    connect(channel, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, channel](QAbstractSocket::SocketError error) {
#endif
        if (channel != m_channel)
            return;
        say(QStringLiteral("WebSocket stream error: ") + scrub(channel->errorString()) +
            QStringLiteral(" (SocketError %1)").arg(static_cast<int>(error)));
        fail();
    });
    connect(channel, &QWebSocket::disconnected, this, [this, channel] {
        if (channel != m_channel)
            return;
        say(QStringLiteral("WebSocket connection closed/done"));
        m_channel = nullptr;
        channel->deleteLater();
        if (m_state != SpeechState::idle)
            fail();
    });
}

void SpeechService::closeChannel()
{
    QWebSocket *channel = m_channel;
    m_channel = nullptr;
    if (!channel)
        return;
    channel->disconnect(this);
    if (channel->state() == QAbstractSocket::UnconnectedState) {
        channel->deleteLater();
        return;
    }
    // The close frame must reach the server before the socket goes.
    connect(channel, &QWebSocket::disconnected, channel, &QObject::deleteLater);
    QTimer::singleShot(std::chrono::seconds(5), channel, &QObject::deleteLater);
    if (channel->state() == QAbstractSocket::ConnectedState)
        channel->close(QWebSocketProtocol::CloseCodeNormal);
    else
        channel->abort();
}

void SpeechService::handleTextFrame(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        say(QStringLiteral("Error processing WebSocket message: ") +
            (error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a JSON object")));
        return;
    }
    const QJsonObject message = doc.object();
    try {
        dispatch(message.value(QStringLiteral("type")).toString(), message.value(QStringLiteral("data")).toObject());
    } catch (const std::exception &e) {
        say(QStringLiteral("Error processing WebSocket message: ") + errorText(e));
    }
}

void SpeechService::dispatch(const QString &type, const QJsonObject &data)
{
    static const QStringList loggedOnly{QStringLiteral("greeting_ready"),
                                        QStringLiteral("greeting_sent"),
                                        QStringLiteral("speech_started_acknowledged"),
                                        QStringLiteral("speech_complete_acknowledged"),
                                        QStringLiteral("audio_sent"),
                                        QStringLiteral("session_complete")};
    if (type == QLatin1String("session_started")) {
        say(QStringLiteral("Session started: ") + jsonText(data));
        setupGreeting();
    } else if (loggedOnly.contains(type)) {
        say(QStringLiteral("Received ") + type);
    } else if (type == QLatin1String("audio_chunk_received")) {
    } else if (type == QLatin1String("processing_started")) {
        setState(SpeechState::processing);
    } else if (type == QLatin1String("transcript")) {
        const QString text = data.value(QStringLiteral("transcript")).toString();
        say(QStringLiteral("Transcript confidence: %1").arg(data.value(QStringLiteral("confidence")).toDouble(0.0)));
        if (text.isEmpty())
            return;
        if (!m_transcript.isEmpty())
            m_transcript += QLatin1Char('\n');
        m_transcript += text;
        Q_EMIT changed();
    } else if (type == QLatin1String("llm_response")) {
        m_transcript += QStringLiteral("\n\nAI: ") + data.value(QStringLiteral("text")).toString();
        Q_EMIT changed();
    } else if (type == QLatin1String("interrupt_acknowledged") || type == QLatin1String("reconnect_successful")) {
        setState(SpeechState::listening);
    } else if (type == QLatin1String("error")) {
        const QString message = data.value(QStringLiteral("message")).toString(QStringLiteral("Unknown error"));
        const QString code = data.value(QStringLiteral("code")).toString(QStringLiteral("unknown"));
        say(QStringLiteral("Server error (code: ") + code + QStringLiteral("): ") + message);
        if (code == QLatin1String("speech_processing_error") || message.contains(QLatin1String("speech"))) {
            say(QStringLiteral("Speech processing error - this might be a server-side issue"));
            m_hasStartedSpeech = false;
            setState(SpeechState::listening);
        } else {
            fail();
        }
    } else {
        say(QStringLiteral("Unknown message type: ") + type);
    }
}

void SpeechService::handleClip(const QByteArray &clip)
{
    if (m_waitingForGreeting) {
        m_waitingForGreeting = false;
        m_greetingTimer->stop();
        say(QStringLiteral("Received greeting audio, playing it first"));
    }
    runDetached(playResponseAudio(clip, m_generation), this, QStringLiteral("SpeechService"));
}

void SpeechService::setupGreeting()
{
    try {
        if (!m_greetingRequested) {
            sendMessage(QStringLiteral("ready_for_greeting"));
            m_greetingRequested = true;
            m_waitingForGreeting = true;
        }
        m_greetingTimer->start(m_timings.greetingFallbackMs);
    } catch (const std::exception &e) {
        say(QStringLiteral("Error setting up greeting: ") + errorText(e));
        fail();
    }
}

void SpeechService::startListening()
{
    setState(SpeechState::listening);
    // One subscription at a time, or every chunk would be handled twice.
    disconnect(m_recordingSubscription);
    disconnect(m_recordingErrorSubscription);
    try {
        m_recordingSubscription =
            connect(m_recorder.get(), &AudioCapture::chunkCaptured, this, &SpeechService::processAudioChunk);
        m_recordingErrorSubscription =
            connect(m_recorder.get(), &AudioCapture::streamFailed, this, [this](const QString &message) {
                sayAudio(QStringLiteral("Recording error: ") + message);
                fail();
            });
        AudioCaptureConfig config;
        config.sampleRate = 16000;
        config.channelCount = 1;
        config.bitRate = 128000;
        config.autoGain = config.echoCancel = config.noiseSuppress = true;
        m_recorder->start(config);
    } catch (const std::exception &e) {
        sayAudio(QStringLiteral("Failed to start recording: ") + errorText(e));
        fail();
    }
}

void SpeechService::stopListening()
{
    const bool subscribed = bool(m_recordingSubscription);
    disconnect(m_recordingSubscription);
    disconnect(m_recordingErrorSubscription);
    m_recordingSubscription = {};
    m_recordingErrorSubscription = {};
    try {
        if (subscribed)
            m_recorder->stop();
    } catch (const std::exception &e) {
        say(QStringLiteral("Error stopping recording: ") + errorText(e));
    }
    m_silenceTimer->stop();
}

void SpeechService::processAudioChunk(const QByteArray &chunk)
{
    try {
        const double v = TranscriptionService::chunkLevel(chunk);
        const double t0 = adaptiveThreshold(m_volumeHistory);
        if (!m_isMuted && m_hasStartedSpeech && v > t0) {
            ++m_audioChunksSent;
            say(QStringLiteral("Sending audio chunk - volume: %1, adaptive threshold: %2")
                    .arg(v, 0, 'f', 3)
                    .arg(t0, 0, 'f', 3));
            sendAudioData(chunk);
        } else if (m_isMuted) {
            say(QStringLiteral("Audio chunk not sent (muted)"));
        } else if (!m_hasStartedSpeech) {
            say(QStringLiteral("Audio chunk not sent (speech not started yet)"));
        } else {
            say(QStringLiteral("Audio chunk not sent (silence detected)"));
        }
        handleVad(v);
    } catch (const std::exception &e) {
        say(QStringLiteral("Error processing audio chunk: ") + errorText(e));
    }
}

void SpeechService::handleVad(double volume)
{
    m_volumeHistory.append(volume);
    if (m_volumeHistory.size() > historySize)
        m_volumeHistory.removeFirst();
    const double threshold = adaptiveThreshold(m_volumeHistory);
    if (QTime::currentTime().msec() < 100)
        say(QStringLiteral("VAD volume: %1, adaptive threshold: %2, consecutive silence: %3")
                .arg(volume, 0, 'f', 3)
                .arg(threshold, 0, 'f', 3)
                .arg(m_consecutiveSilentChunks));
    // A NaN compares false both ways: it counts as silence.
    if (!(volume > threshold)) {
        ++m_consecutiveSilentChunks;
        if (!m_silenceTimer->isActive() && m_hasStartedSpeech && m_state == SpeechState::listening &&
            m_consecutiveSilentChunks >= silentChunksBeforeTimer) {
            say(QStringLiteral("Silence detected (%1 consecutive chunks), starting %2ms timer")
                    .arg(m_consecutiveSilentChunks)
                    .arg(1000));
            m_silenceTimer->start(m_timings.endOfSpeechMs);
        }
        return;
    }
    m_consecutiveSilentChunks = 0;
    m_silenceTimer->stop();
    if (!m_hasStartedSpeech && m_state == SpeechState::listening) {
        m_hasStartedSpeech = true;
        m_speechStartTime = QDateTime::currentMSecsSinceEpoch();
        m_audioChunksSent = 0;
        sendMessage(QStringLiteral("speech_started"));
    }
    if (m_state == SpeechState::processing)
        setState(SpeechState::listening);
}

void SpeechService::endOfSpeech()
{
    if (m_state != SpeechState::listening || !m_hasStartedSpeech) {
        say(QStringLiteral("Silence timer triggered but conditions not met - state: ") + speechStateName(m_state) +
            QStringLiteral(", hasStartedSpeech: %1").arg(m_hasStartedSpeech));
        return;
    }
    say(QStringLiteral("End of speech detected (1000ms silence), sending speech_complete"));
    setState(SpeechState::processing);
    m_hasStartedSpeech = false;
    const qint64 duration = QDateTime::currentMSecsSinceEpoch() - m_speechStartTime.value_or(0);
    OrderedJson data = OrderedJson::object();
    data.insert(QStringLiteral("speechDuration"), duration).insert(QStringLiteral("audioChunks"), m_audioChunksSent);
    sendMessage(QStringLiteral("speech_complete"), data);
    m_speechStartTime.reset();
    m_audioChunksSent = 0;
    m_consecutiveSilentChunks = 0;
}

QString SpeechService::writeClip(const QByteArray &clip, const QString &kind)
{
    const QString dir = m_tempDir.isEmpty() ? QDir::tempPath() : m_tempDir;
    const QString path = dir + QStringLiteral("/response_") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         QLatin1Char('.') + kind;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        m_clipFiles.insert(path);
        file.write(clip);
        file.close();
    }
    const QFileInfo info(path);
    if (!info.exists())
        throw std::runtime_error("Temp file creation failed");
    if (info.size() == 0)
        throw std::runtime_error("Temp file is empty");
    return path;
}

void SpeechService::removeClip(const QString &path, const QString &failureLine)
{
    m_clipFiles.remove(path);
    if (QFile::exists(path) && !QFile::remove(path))
        sayAudio(failureLine + path);
}

void SpeechService::removeAllClips()
{
    const QSet<QString> files = m_clipFiles;
    for (const QString &path : files)
        removeClip(path, QStringLiteral("Error deleting temp file: "));
}

void SpeechService::releasePlayerSubscription()
{
    disconnect(m_playerStateSubscription);
    disconnect(m_playerErrorSubscription);
    m_playerStateSubscription = {};
    m_playerErrorSubscription = {};
}

QCoro::Task<void> SpeechService::playResponseAudio(QByteArray clip, quint64 generation)
{
    QPointer<SpeechService> self(this);
    setState(SpeechState::speaking);
    QString path;
    try {
        if (m_recordingSubscription) {
            sayAudio(QStringLiteral("Stopping recording during playback to prevent feedback"));
            stopListening();
        }
        QString kind = QStringLiteral("wav");
        if (clip.size() >= 4) {
            const auto b0 = static_cast<unsigned char>(clip[0]);
            const auto b1 = static_cast<unsigned char>(clip[1]);
            if (b0 == 0xFF && (b1 == 0xF2 || b1 == 0xF3 || b1 == 0xFB))
                kind = QStringLiteral("mp3");
            else if (!clip.startsWith("RIFF"))
                sayAudio(QStringLiteral("Unknown audio format, treating as WAV"));
        }
        path = writeClip(clip, kind);
        m_player->setVolume(1.0);
        auto loading = m_player->load(path);
        const qint64 duration = co_await std::move(loading);
        if (!self)
            co_return;
        if (m_generation != generation) {
            // The conversation this clip belonged to has ended.
            removeClip(path, QStringLiteral("Error deleting temp file: "));
            co_return;
        }
        if (duration <= 0 && kind == QLatin1String("mp3")) {
            const QString wavPath = writeClip(clip, QStringLiteral("wav"));
            const QString mp3Path = path;
            path = wavPath;
            auto reloading = m_player->load(wavPath);
            co_await std::move(reloading);
            if (!self)
                co_return;
            removeClip(mp3Path, QStringLiteral("Error deleting original temp file: "));
            if (m_generation != generation) {
                removeClip(path, QStringLiteral("Error deleting temp file: "));
                co_return;
            }
        }
        releasePlayerSubscription();
        m_playerStateSubscription = connect(m_player.get(), &SpeechClipPlayer::completed, this,
                                            [this, path] { clipFinished(path, false, {}); });
        m_playerErrorSubscription = connect(m_player.get(), &SpeechClipPlayer::failed, this,
                                            [this, path](const QString &error) { clipFinished(path, true, error); });
        m_player->play();
    } catch (const std::exception &e) {
        if (!self || m_generation != generation)
            co_return;
        sayAudio(QStringLiteral("Error playing response audio: ") + errorText(e));
        m_greetingTimer->stop();
        resumeAfterClip(QStringLiteral("Greeting playback failed, starting to listen anyway"));
    }
}

void SpeechService::clipFinished(const QString &path, bool failed, const QString &error)
{
    releasePlayerSubscription();
    m_greetingTimer->stop();
    if (failed) {
        sayAudio(QStringLiteral("Playback error: ") + error);
        resumeAfterClip(QStringLiteral("Playback failed, starting to listen anyway"));
        return;
    }
    removeClip(path, QStringLiteral("Error deleting temp file: "));
    resumeAfterClip(QString());
}

void SpeechService::resumeAfterClip(const QString &failedLine)
{
    if (m_waitingForGreeting) {
        setState(SpeechState::listening);
        return;
    }
    if (!failedLine.isEmpty())
        sayAudio(failedLine);
    startListening();
}

void SpeechService::sendMessage(const QString &type, const std::optional<OrderedJson> &data)
{
    say(QStringLiteral("Sending message type: ") + type);
    if (!m_channel) {
        say(QStringLiteral("Cannot send message - channel is null"));
        return;
    }
    OrderedJson message = OrderedJson::object();
    message.insert(QStringLiteral("type"), type);
    OrderedJson redacted = message;
    if (data) {
        message.insert(QStringLiteral("data"), *data);
        // Redacted on a copy with its keys in place; a plain object's keys are taken one by one.
        OrderedJson copy = *data;
        if (!copy.isObject() && copy.toJsonValue().isObject()) {
            const QJsonObject plain = copy.toJsonValue().toObject();
            copy = OrderedJson::object();
            for (auto it = plain.begin(); it != plain.end(); ++it)
                copy.insert(it.key(), QJsonValue(it.value()));
        }
        if (copy.contains(QStringLiteral("userId")))
            copy.insert(QStringLiteral("userId"), QStringLiteral("[USER_ID_REDACTED]"));
        if (copy.contains(QStringLiteral("text")))
            copy.insert(QStringLiteral("text"), QStringLiteral("[TEXT_REDACTED]"));
        redacted.insert(QStringLiteral("data"), copy);
    }
    const QString encoded = QString::fromUtf8(message.toByteArray());
    say(QStringLiteral("Message content: ") + QString::fromUtf8(redacted.toByteArray()));
    say(QStringLiteral("Encoded message length: %1").arg(encoded.size()));
    if (m_channel->sendTextMessage(encoded) < 0)
        say(QStringLiteral("Error sending WebSocket message: not sent"));
}

void SpeechService::sendAudioData(const QByteArray &chunk)
{
    if (!m_channel) {
        say(QStringLiteral("Cannot send audio - not connected"));
        return;
    }
    if (m_channel->sendBinaryMessage(chunk) < 0)
        say(QStringLiteral("Error sending audio data: not sent"));
}

void SpeechService::sendTextInput(const QString &text)
{
    if (!m_channel) {
        say(QStringLiteral("Cannot send text input - not connected"));
        return;
    }
    OrderedJson data = OrderedJson::object();
    data.insert(QStringLiteral("text"), text);
    sendMessage(QStringLiteral("text_input"), data);
    m_transcript += QStringLiteral("\n\nUser: ") + text;
    Q_EMIT changed();
}

void SpeechService::sendInterrupt()
{
    if (!m_channel) {
        say(QStringLiteral("Cannot send interrupt - not connected"));
        return;
    }
    OrderedJson data = OrderedJson::object();
    data.insert(QStringLiteral("reason"), QStringLiteral("user_interrupt"));
    sendMessage(QStringLiteral("interrupt"), data);
}

void SpeechService::toggleMute()
{
    m_isMuted = !m_isMuted;
    say(QStringLiteral("Mute ") + (m_isMuted ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    Q_EMIT changed();
}

QCoro::Task<QString> SpeechService::stopConversation()
{
    try {
        ++m_generation;
        stopListening();
        m_silenceTimer->stop();
        m_greetingTimer->stop();
        releasePlayerSubscription();
        m_waitingForGreeting = false;
        m_greetingRequested = false;
        m_isMuted = false;
        m_hasStartedSpeech = false;
        m_speechStartTime.reset();
        m_audioChunksSent = 0;
        m_player->stop();
        // Clips that never completed go with the conversation.
        removeAllClips();
        if (m_channel)
            sendMessage(QStringLiteral("end_session"));
        closeChannel();
        setState(SpeechState::idle);
        const QString transcript = m_transcript;
        m_transcript.clear();
        co_return transcript;
    } catch (const std::exception &e) {
        say(QStringLiteral("Error stopping conversation: ") + errorText(e));
        setState(SpeechState::idle);
        const QString transcript = m_transcript;
        co_return transcript;
    }
}

void SpeechService::previewState(SpeechState state, bool muted, const QString &transcript)
{
    m_isMuted = muted;
    m_transcript = transcript;
    m_state = state;
    Q_EMIT changed();
}

void SpeechService::dispose()
{
    runDetached(stopConversation(), this, QStringLiteral("SpeechService"));
    releasePlayerSubscription();
    m_greetingTimer->stop();
}

} // namespace solmek

#include "speech_service.moc"
