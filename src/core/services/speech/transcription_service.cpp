#include "services/speech/transcription_service.h"

#include "config/env_config.h"
#include "services/auth/auth_service.h"
#include "services/logging/log_redactor.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include <chrono>
#include <cmath>
#include <exception>

namespace solmek {

namespace {

void say(const QString &line) { qDebug().noquote() << QStringLiteral("🎙️ ") + line; }

QString textMember(const QJsonObject &object, const QString &key, const QString &fallback)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

// Carries the token's answer across the wait, which may end before the answer comes.
class TokenWait : public QObject {
    Q_OBJECT
public:
    std::optional<QString> token;
    bool done = false;

Q_SIGNALS:
    void finished();
};

} // namespace

TranscriptionService &TranscriptionService::instance()
{
    static auto *service =
        new TranscriptionService(AudioCapture::create(), [] { return AuthService::instance().getAccessToken(); });
    return *service;
}

TranscriptionService::TranscriptionService(std::unique_ptr<AudioCapture> capture, TokenProvider tokenProvider,
                                           TranscriptionTimings timings, QObject *parent)
    : QObject(parent), m_capture(std::move(capture)), m_tokenProvider(std::move(tokenProvider)), m_timings(timings)
{
    m_readyTimer = new QTimer(this);
    m_readyTimer->setSingleShot(true);
    connect(m_readyTimer, &QTimer::timeout, this, [this] {
        if (m_state == TranscriptionState::connecting)
            fail(QStringLiteral("connect_timeout"),
                 QStringLiteral("Did not receive ready from server within %1ms").arg(m_timings.readyWaitMs));
    });
    m_silenceTimer = new QTimer(this);
    m_silenceTimer->setSingleShot(true);
    connect(m_silenceTimer, &QTimer::timeout, this, [this] {
        if (m_state != TranscriptionState::recording)
            return;
        say(QStringLiteral("silence timeout after speech — auto-stopping"));
        runDetached(stop(), this, QStringLiteral("TranscriptionService"));
    });
    m_finishTimer = new QTimer(this);
    m_finishTimer->setSingleShot(true);
    connect(m_finishTimer, &QTimer::timeout, this, &TranscriptionService::giveUpFinishing);
}

TranscriptionService::~TranscriptionService() { teardown(); }

QString TranscriptionService::liveTranscript() const
{
    if (m_final.isEmpty())
        return m_partial;
    if (m_partial.isEmpty())
        return m_final;
    return m_final + QLatin1Char(' ') + m_partial;
}

QUrl TranscriptionService::transcribeUrl(const QString &aiBaseUrl, const QString &token)
{
    QString base = aiBaseUrl;
    if (base.startsWith(QLatin1String("https"))) {
        base.replace(base.indexOf(QLatin1String("https")), 5, QStringLiteral("wss"));
    } else {
        const qsizetype at = base.indexOf(QLatin1String("http"));
        if (at >= 0)
            base.replace(at, 4, QStringLiteral("ws"));
    }
    // The token goes in as a query component, so "+", "&" and "=" stay part of it.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
    return QUrl(base + QStringLiteral("/velsaron/ws/transcribe?token=") + encoded, QUrl::StrictMode);
}

QString TranscriptionService::loggableUrl(const QUrl &url)
{
    const QString whole = url.toString(QUrl::FullyEncoded);
    const qsizetype question = whole.indexOf(QLatin1Char('?'));
    return question < 0 ? whole : whole.left(question);
}

double TranscriptionService::chunkLevel(const QByteArray &pcm)
{
    const qsizetype n = pcm.size() / 2;
    if (n == 0)
        return 0.0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(pcm.constData());
    double sum = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto sample = static_cast<qint16>(static_cast<quint16>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
        const double v = sample / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(n));
}

QString TranscriptionService::scrub(const QString &text) const { return LogRedactor::withoutSecret(text, m_token); }

void TranscriptionService::setState(TranscriptionState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> TranscriptionService::fetchToken(bool *timedOut)
{
    auto wait = std::make_shared<TokenWait>();
    auto ask = [](std::shared_ptr<TokenWait> w, TokenProvider provider) -> QCoro::Task<void> {
        auto task = provider();
        std::optional<QString> token = co_await std::move(task);
        w->token = token;
        w->done = true;
        Q_EMIT w->finished();
    };
    runDetached(ask(wait, m_tokenProvider), nullptr, QStringLiteral("TranscriptionService"));
    if (!wait->done) {
        auto waited = qCoro(wait.get(), &TokenWait::finished, std::chrono::milliseconds(m_timings.tokenWaitMs));
        const auto arrived = co_await std::move(waited);
        if (!arrived.has_value() && !wait->done) {
            *timedOut = true;
            co_return std::nullopt;
        }
    }
    std::optional<QString> token = wait->token;
    co_return token;
}

QCoro::Task<void> TranscriptionService::start(const QObject *owner)
{
    if (m_state != TranscriptionState::idle && m_state != TranscriptionState::error) {
        say(QStringLiteral("start() ignored (state=") + transcriptionStateName(m_state) + QLatin1Char(')'));
        co_return;
    }
    m_partial.clear();
    m_final.clear();
    m_errorMessage.reset();
    m_token.clear();
    m_levels.clear();
    m_owner = owner;
    Q_EMIT levelsChanged();
    setState(TranscriptionState::connecting);

    QPointer<TranscriptionService> self(this);
    // A stop() while the start still waits ends it here: nothing was streamed yet.
    auto stillStarting = [&self] {
        if (!self)
            return false;
        if (self->m_state == TranscriptionState::stopping) {
            self->teardown();
            self->setState(TranscriptionState::idle);
            return false;
        }
        return self->m_state == TranscriptionState::connecting;
    };
    try {
        say(QStringLiteral("start: checking mic permission…"));
        auto permission = m_capture->hasPermission();
        const bool permitted = co_await std::move(permission);
        if (!stillStarting())
            co_return;
        if (!permitted) {
            fail(QStringLiteral("permission_denied"), QStringLiteral("Microphone permission denied"));
            co_return;
        }
        // Desktop platforms have no audio session to configure.
        say(QStringLiteral("start: configuring audio session…"));

        say(QStringLiteral("start: fetching JWT…"));
        bool timedOut = false;
        auto tokenTask = fetchToken(&timedOut);
        const std::optional<QString> token = co_await std::move(tokenTask);
        if (!stillStarting())
            co_return;
        if (timedOut) {
            fail(QStringLiteral("auth_timeout"),
                 QStringLiteral("getAccessToken hung: timed out after %1ms").arg(m_timings.tokenWaitMs));
            co_return;
        }
        if (!token || token->isEmpty()) {
            fail(QStringLiteral("not_authenticated"), QStringLiteral("No auth token available"));
            co_return;
        }
        m_token = *token;
        say(QStringLiteral("start: JWT fetched (len=%1)").arg(token->size()));

        const QUrl url = transcribeUrl(EnvConfig::aiBaseUrl(), *token);
        // The token rides in the query because the server reads it there: an unencrypted
        // channel would carry it in clear, so production refuses one.
        if (EnvConfig::isProduction() && url.scheme() != QLatin1String("wss")) {
            fail(QStringLiteral("start_error"), QStringLiteral("Refusing an unencrypted dictation channel"));
            co_return;
        }
        say(QStringLiteral("start: connecting WS to ") + loggableUrl(url));

        auto *channel = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        m_channel = channel;
        connect(channel, &QWebSocket::textMessageReceived, this,
                [this](const QString &text) { handleServerMessage(text.toUtf8()); });
        connect(channel, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &data) {
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString text = decoder.decode(data);
            if (decoder.hasError()) {
                say(QStringLiteral("malformed server message: invalid UTF-8"));
                return;
            }
            handleServerMessage(text.toUtf8());
        });
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        connect(channel, &QWebSocket::errorOccurred, this, [this, channel](QAbstractSocket::SocketError) {
#else
        connect(channel, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                [this, channel](QAbstractSocket::SocketError) {
#endif
            if (channel != m_channel)
                return;
            const QString text = scrub(channel->errorString());
            say(QStringLiteral("WS error: ") + text);
            fail(QStringLiteral("ws_error"), text);
        });
        connect(channel, &QWebSocket::disconnected, this, [this, channel] {
            if (channel == m_channel)
                handleChannelEnd();
        });
        channel->open(QNetworkRequest(url));
        m_readyTimer->start(m_timings.readyWaitMs);
    } catch (const std::exception &e) {
        if (self)
            fail(QStringLiteral("start_error"), scrub(QString::fromUtf8(e.what())));
    } catch (...) {
        if (self)
            fail(QStringLiteral("start_error"), QStringLiteral("Unknown error"));
    }
}

QCoro::Task<void> TranscriptionService::stop()
{
    if (m_state != TranscriptionState::recording && m_state != TranscriptionState::connecting)
        co_return;
    setState(TranscriptionState::stopping);
    disconnect(m_audioSubscription);
    disconnect(m_audioErrorSubscription);
    try {
        m_capture->stop();
    } catch (...) {
        // Stopping a stream that already failed says nothing new.
    }
    m_silenceTimer->stop();
    if (m_channel && m_channel->state() == QAbstractSocket::ConnectedState)
        m_channel->sendTextMessage(QStringLiteral("{\"type\":\"stop\"}"));
    // Only the server's close ends the wait that follows; one that never comes must not keep
    // the bar busy for good.
    m_finishTimer->start(m_timings.finishWaitMs);
    co_return;
}

void TranscriptionService::cancel()
{
    if (!isTranscriptionActive(m_state))
        return;
    say(QStringLiteral("cancel: dropping the dictation"));
    teardown();
    setState(TranscriptionState::idle);
}

void TranscriptionService::giveUpFinishing()
{
    if (m_state != TranscriptionState::stopping && m_state != TranscriptionState::transcribing)
        return;
    say(QStringLiteral("server did not finish within %1ms — giving up").arg(m_timings.finishWaitMs));
    teardown();
    setState(TranscriptionState::idle);
}

void TranscriptionService::handleServerMessage(const QByteArray &utf8)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        say(QStringLiteral("malformed server message: ") +
            (error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an object")));
        return;
    }
    const QJsonObject message = doc.object();
    const QString type = textMember(message, QStringLiteral("type"), QString());
    say(QStringLiteral("← server type=") + type);
    if (type == QLatin1String("ready")) {
        m_readyTimer->stop();
        startRecording();
    } else if (type == QLatin1String("partial")) {
        m_partial = textMember(message, QStringLiteral("text"), QString());
        Q_EMIT changed();
    } else if (type == QLatin1String("final")) {
        const QString text = textMember(message, QStringLiteral("text"), QString()).trimmed();
        if (!text.isEmpty())
            m_final = m_final.isEmpty() ? text : m_final + QLatin1Char(' ') + text;
        m_partial.clear();
        Q_EMIT changed();
    } else if (type == QLatin1String("transcribing")) {
        if (isTranscriptionActive(m_state))
            setState(TranscriptionState::transcribing);
    } else if (type == QLatin1String("error")) {
        if (isTranscriptionActive(m_state))
            fail(textMember(message, QStringLiteral("code"), QStringLiteral("server_error")),
                 textMember(message, QStringLiteral("message"), QStringLiteral("Unknown error")));
    }
}

void TranscriptionService::handleChannelEnd()
{
    const int code = m_channel ? static_cast<int>(m_channel->closeCode()) : 0;
    const QString reason = m_channel ? m_channel->closeReason() : QString();
    say(QStringLiteral("WS closed by server code=%1 reason=\"%2\"").arg(code).arg(reason));
    switch (m_state) {
    case TranscriptionState::connecting:
        fail(QStringLiteral("ws_closed_before_ready"),
             QStringLiteral("WS closed during handshake (code=%1 reason=\"%2\"). Likely an auth or backend "
                            "routing problem.")
                 .arg(code)
                 .arg(reason));
        break;
    case TranscriptionState::recording:
    case TranscriptionState::stopping:
    case TranscriptionState::transcribing:
        teardown();
        setState(TranscriptionState::idle);
        break;
    case TranscriptionState::idle:
    case TranscriptionState::error: break;
    }
}

void TranscriptionService::startRecording()
{
    if (m_state != TranscriptionState::connecting)
        return;
    m_speechHeard = false;
    try {
        AudioCaptureConfig config;
        m_audioSubscription =
            connect(m_capture.get(), &AudioCapture::chunkCaptured, this, &TranscriptionService::onAudioChunk);
        m_audioErrorSubscription =
            connect(m_capture.get(), &AudioCapture::streamFailed, this,
                    [](const QString &message) { say(QStringLiteral("recorder stream error: ") + message); });
        m_capture->start(config);
        setState(TranscriptionState::recording);
    } catch (const std::exception &e) {
        fail(QStringLiteral("recorder_start_failed"), QString::fromUtf8(e.what()));
    }
}

void TranscriptionService::onAudioChunk(const QByteArray &chunk)
{
    if (m_state != TranscriptionState::recording || !m_channel || m_channel->state() != QAbstractSocket::ConnectedState)
        return;
    m_channel->sendBinaryMessage(chunk);
    if (chunk.size() < 2)
        return;
    const double level = chunkLevel(chunk);
    QList<double> next = m_levels;
    if (next.size() >= maxLevels)
        next.removeFirst();
    next.append(level);
    m_levels = next;
    Q_EMIT levelsChanged();
    if (level > 0.01) {
        if (!m_speechHeard) {
            m_speechHeard = true;
            say(QStringLiteral("first speech detected (rms=%1)").arg(level, 0, 'f', 4));
        }
        restartSilenceTimer();
    }
}

void TranscriptionService::restartSilenceTimer() { m_silenceTimer->start(m_timings.silenceMs); }

void TranscriptionService::fail(const QString &code, const QString &message)
{
    say(QStringLiteral("FAIL ") + code + QStringLiteral(": ") + message);
    m_errorMessage = message;
    teardown();
    setState(TranscriptionState::error);
}

void TranscriptionService::teardown()
{
    disconnect(m_audioSubscription);
    disconnect(m_audioErrorSubscription);
    m_silenceTimer->stop();
    m_readyTimer->stop();
    m_finishTimer->stop();
    if (m_capture) {
        try {
            m_capture->stop();
        } catch (...) {
            // The stream is being dropped anyway.
        }
    }
    if (QWebSocket *channel = m_channel.data()) {
        m_channel = nullptr;
        channel->disconnect(this);
        channel->close();
        channel->deleteLater();
    }
}

} // namespace solmek

#include "transcription_service.moc"
