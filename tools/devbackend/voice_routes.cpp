/*
 * Plays a voice assistant over a WebSocket with a fixed script of questions and answers. A
 * connection with a token gets a session, and its JSON text frames then drive the exchange while
 * binary frames only add to a byte count. Spoken and typed input both end in the same answer
 * sequence, which moves the session one turn on and sends a generated tone as the voice. Sessions
 * live in a map shared by the handlers, and a socket without one is ignored.
 */
#include "voice_routes.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QWebSocket>
#include <QtEndian>

#include <cmath>
#include <memory>
#include <numbers>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// This path also fits the session pattern below, so the connection handler has to leave it out by
// name.
const QString kTranscribePath = u"/velsaron/ws/transcribe"_s;

struct Turn {
    QString heard;
    QString answer;
};

// What the user is taken to have said, and the answer, turn by turn.
const QList<Turn> &turns()
{
    static const QList<Turn> list{
        {u"What is on my calendar this afternoon?"_s,
         u"You have a supplier call at two and the quarterly review at four."_s},
        {u"Move the supplier call to tomorrow morning."_s,
         u"Done. The supplier call is now tomorrow at nine, and I let them know."_s},
        {u"Remind me to send the invoice after the review."_s, u"I will remind you at five to send the invoice."_s},
    };
    return list;
}

// State of one socket: turn counts the answers given and keeps growing, and audioBytes covers the
// current utterance only.
struct Session {
    int turn = 0;
    qsizetype audioBytes = 0;
};

// Leaves "data" out when there is none, so plain acknowledgements consist of a type alone.
void say(QWebSocket &socket, const QString &type, const QJsonObject &data = {})
{
    QJsonObject message{{u"type"_s, type}};
    if (!data.isEmpty())
        message.insert(u"data"_s, data);
    socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

// Sends one full reply in fixed order: start, transcript if there is one, answer text, clip, end.
// The turn wraps around the script, so the fourth answer is the first again. An empty heard means
// typed input, which needs no transcript.
void answer(QWebSocket &socket, Session &session, const QString &heard)
{
    const Turn &turn = turns()[session.turn % turns().size()];
    ++session.turn;
    say(socket, u"processing_started"_s);
    if (!heard.isEmpty())
        say(socket, u"transcript"_s, {{u"transcript"_s, heard}, {u"confidence"_s, 0.93}});
    say(socket, u"llm_response"_s, {{u"text"_s, turn.answer}});
    socket.sendBinaryMessage(syntheticSpeechClip(1400));
    say(socket, u"audio_sent"_s);
}

} // namespace

// Builds the samples first, because the WAV header states their size. 1400 ms give 22400 samples,
// 44800 bytes of sound and a clip of 44844 bytes. ms must not be negative and must stay at or
// below 134217 for rate * ms to fit an int.
QByteArray syntheticSpeechClip(int ms)
{
    constexpr int rate = 16000;
    const int samples = rate * ms / 1000;
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        // Half a sine wave over the clip: silent at the start, loudest in the middle, so the tone
        // does not begin or end with a click.
        const double phrase = std::sin(std::numbers::pi * i / samples); // swells and fades
        const double pitch = 180 + 40 * std::sin(2 * std::numbers::pi * 3 * t);
        // The factor 0.25 keeps the peak near 8191, well inside the 16-bit range of the cast
        // below.
        const double v = 0.25 * phrase * std::sin(2 * std::numbers::pi * pitch * t);
        qToLittleEndian<qint16>(static_cast<qint16>(v * 32767), pcm.data() + 2 * i);
    }
    QByteArray wav;
    // WAV numbers are little-endian, so both helpers convert explicitly and the result does not
    // depend on the machine.
    auto put32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        wav.append(b, 4);
    };
    auto put16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    put32(quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample. All three must change
    // together with the sample format.
    put32(rate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}

void installVoiceConversation(FakeBackend &backend)
{
    auto sessions = std::make_shared<QHash<QWebSocket *, Session>>();
    backend.onWebSocket(
        u"/velsaron/ws/:sessionId"_s, [sessions](QWebSocket &socket, const FakeWebSocketMessage &message) {
            // Checked first because operator[] would create a session for a socket that was
            // refused or has ended.
            if (!sessions->contains(&socket))
                return;
            Session &session = (*sessions)[&socket];
            if (message.binary) {
                session.audioBytes += message.data.size();
                // Reports the size of this chunk, not the running total.
                say(socket, u"audio_chunk_received"_s, {{u"bytes"_s, int(message.data.size())}});
                return;
            }
            const QJsonObject frame = QJsonDocument::fromJson(message.text.toUtf8()).object();
            const QString type = frame.value(u"type"_s).toString();
            const QJsonObject data = frame.value(u"data"_s).toObject();
            if (type == u"start_session"_s) {
                // The session id is the last segment of the path the client connected to.
                say(socket, u"session_started"_s, {{u"sessionId"_s, socket.requestUrl().path().section(u'/', -1)}});
            } else if (type == u"ready_for_greeting"_s) {
                say(socket, u"greeting_ready"_s);
                socket.sendBinaryMessage(syntheticSpeechClip(900));
                say(socket, u"greeting_sent"_s);
            } else if (type == u"speech_started"_s) {
                // Starts the count afresh, so audio from an earlier utterance cannot make a silent
                // one look spoken.
                session.audioBytes = 0;
                say(socket, u"speech_started_acknowledged"_s);
            } else if (type == u"speech_complete"_s) {
                say(socket, u"speech_complete_acknowledged"_s);
                // An utterance with no audio (a muted one) was heard as nothing.
                if (data.value(u"audioChunks"_s).toInt() == 0 || session.audioBytes == 0) {
                    // Returns without touching the turn, so the next utterance with sound still
                    // gets this question.
                    say(socket, u"error"_s,
                        {{u"code"_s, u"speech_processing_error"_s}, {u"message"_s, u"No speech detected"_s}});
                    return;
                }
                // The question is picked before answer() raises the turn, which keeps question and
                // answer from the same entry.
                answer(socket, session, turns()[session.turn % turns().size()].heard);
            } else if (type == u"text_input"_s) {
                // The typed text is not read; it takes the next scripted answer and uses up a turn
                // like speech does.
                answer(socket, session, QString());
            } else if (type == u"interrupt"_s) {
                say(socket, u"interrupt_acknowledged"_s);
            } else if (type == u"end_session"_s) {
                say(socket, u"session_complete"_s);
                // The session reference is invalid after this. With the entry gone, frames that
                // still arrive are dropped by the check at the top.
                sessions->remove(&socket);
                socket.close();
            }
        });
    QObject::connect(&backend, &FakeBackend::webSocketConnected, &backend, [sessions](QWebSocket *socket) {
        const QString path = socket->requestUrl().path();
        // The signal covers the backend's other channels as well, so foreign paths must pass
        // through untouched.
        if (!path.startsWith(u"/velsaron/ws/"_s) || path == kTranscribePath)
            return;
        if (QUrlQuery(socket->requestUrl()).queryItemValue(u"token"_s).isEmpty()) {
            socket->close(QWebSocketProtocol::CloseCode(4401), u"unauthorized"_s);
            return;
        }
        // The entry made here is what admits the socket's messages, so a refused one must return
        // before it.
        sessions->insert(socket, Session{});
        QObject::connect(socket, &QWebSocket::disconnected, socket, [sessions, socket] { sessions->remove(socket); });
    });
}

} // namespace solmek::test
