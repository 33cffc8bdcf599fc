/*
 * Plays a speech-to-text service over one WebSocket path by counting the audio bytes that arrive,
 * without looking at the sound. Connecting creates a tally for the socket, binary messages raise
 * it and send back words of a canned sentence, and a "stop" message flushes what is left and
 * closes. The message and connection handlers share the tallies through one map keyed by socket
 * pointer.
 */
#include "transcription_routes.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// One second of 16 kHz mono 16-bit audio.
constexpr qsizetype kBytesPerWord = 32000;
constexpr int kWordsPerFinal = 3;

// The script has 17 words, so audio past the seventeenth second brings no new text.
const QStringList &sentence()
{
    static const QStringList words =
        u"Draft a short follow-up to the supplier about the delayed invoice and ask for a new date"_s.split(u' ');
    return words;
}

// Progress of one socket. Words from wordsFinal up to wordsHeard have been heard but not yet sent
// as final, so wordsFinal never passes wordsHeard.
struct Dictation {
    qsizetype audioBytes = 0;
    int wordsHeard = 0;
    int wordsFinal = 0;
};

void say(QWebSocket &socket, const QJsonObject &message)
{
    socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

QString wordsBetween(int from, int to) { return sentence().mid(from, to - from).join(u' '); }

} // namespace

void installTranscription(FakeBackend &backend)
{
    auto dictations = std::make_shared<QHash<QWebSocket *, Dictation>>();
    backend.onWebSocket(
        u"/velsaron/ws/transcribe"_s, [dictations](QWebSocket &socket, const FakeWebSocketMessage &message) {
            Dictation &d = (*dictations)[&socket];
            if (message.binary) {
                d.audioBytes += message.data.size();
                // Counts from the running total, so the size of the chunks does not matter: 80000
                // bytes in any split give 2 words.
                const int heard = int(std::min<qsizetype>(d.audioBytes / kBytesPerWord, sentence().size()));
                if (heard == d.wordsHeard)
                    return;
                d.wordsHeard = heard;
                // Three unsettled words make a final, and one large chunk can settle more: 160000
                // bytes at once give a single final of five. A partial repeats only the words
                // since the last final.
                if (d.wordsHeard - d.wordsFinal >= kWordsPerFinal) {
                    say(socket, {{u"type"_s, u"final"_s}, {u"text"_s, wordsBetween(d.wordsFinal, d.wordsHeard)}});
                    d.wordsFinal = d.wordsHeard;
                } else {
                    say(socket, {{u"type"_s, u"partial"_s}, {u"text"_s, wordsBetween(d.wordsFinal, d.wordsHeard)}});
                }
                return;
            }
            // Text that is not JSON parses to an empty object and is ignored like any other type.
            if (QJsonDocument::fromJson(message.text.toUtf8()).object().value(u"type"_s).toString() != u"stop"_s)
                return;
            say(socket, {{u"type"_s, u"transcribing"_s}});
            // A dictation too short for a word still ends in one, so a trial always shows text.
            const int last = std::max(d.wordsHeard, d.wordsFinal == 0 ? 2 : d.wordsFinal);
            // With 0 or 1 words heard, last is 2 and "Draft a" goes out. With 3 heard and 3 final
            // nothing is left, so no empty final is sent.
            if (last > d.wordsFinal)
                say(socket, {{u"type"_s, u"final"_s}, {u"text"_s, wordsBetween(d.wordsFinal, last)}});
            // The reference d is invalid from here on. The disconnect handler may remove the same
            // key again, which does nothing.
            dictations->remove(&socket);
            socket.close();
        });
    QObject::connect(&backend, &FakeBackend::webSocketConnected, &backend, [dictations](QWebSocket *socket) {
        if (socket->requestUrl().path() != u"/velsaron/ws/transcribe"_s)
            return;
        if (QUrlQuery(socket->requestUrl()).queryItemValue(u"token"_s).isEmpty()) {
            // Close codes from 4000 to 4999 are left to applications by the WebSocket standard.
            socket->close(QWebSocketProtocol::CloseCode(4401), u"unauthorized"_s);
            return;
        }
        dictations->insert(socket, Dictation{});
        QObject::connect(socket, &QWebSocket::disconnected, socket,
                         [dictations, socket] { dictations->remove(socket); });
        say(*socket, {{u"type"_s, u"ready"_s}});
    });
}

} // namespace solmek::test
