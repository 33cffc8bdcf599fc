// Feeds arbitrary bytes to the chat's SSE reader, whole and cut into chunks at places the input
// chooses, and the events it reads to the chat engine's dispatch. The reader must hand out the
// same items however the bytes are cut (up to the item that ends the stream); a crash, a
// sanitizer report or an exception out of the engine is a finding.
#include "fuzz_input.h"
#include "platform/sse_line_reader.h"
#include "services/chat/chat_service.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace solmek;

namespace {

QByteArray describe(const SseLineReader::Item &item)
{
    switch (item.kind) {
    case SseLineReader::Item::Kind::event: return "E" + QJsonDocument(item.event).toJson(QJsonDocument::Compact);
    case SseLineReader::Item::Kind::done: return "D";
    case SseLineReader::Item::Kind::invalidJson: return "I" + item.line.toUtf8();
    case SseLineReader::Item::Kind::malformedText: return "M";
    }
    return "?";
}

bool endsStream(const SseLineReader::Item &item)
{
    return item.kind == SseLineReader::Item::Kind::done || item.kind == SseLineReader::Item::Kind::malformedText;
}

// Items up to the one that ends the stream; nothing is fed after it, as in the engine.
QList<QByteArray> readChunks(const QList<QByteArrayView> &chunks, QList<QJsonObject> *events = nullptr)
{
    SseLineReader reader;
    QList<QByteArray> out;
    bool ended = false;
    for (const QByteArrayView chunk : chunks) {
        if (ended)
            break;
        reader.feed(chunk, [&](const SseLineReader::Item &item) {
            if (ended)
                return;
            out.append(describe(item));
            if (events && item.kind == SseLineReader::Item::Kind::event)
                events->append(item.event);
            ended = endsStream(item);
        });
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication("sse_reader_fuzzer");
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return true;
    }();
    (void)quiet;
    if (size < 2)
        return 0;

    QByteArrayView bytes;
    const QList<QByteArrayView> chunks = fuzz::chunksOf(data, size, bytes);

    QList<QJsonObject> events;
    const QList<QByteArray> whole = readChunks({bytes}, &events);
    if (readChunks(chunks) != whole) {
        std::fprintf(stderr, "items depend on where the chunks end\n");
        std::abort();
    }

    // The engine's dispatch over what was read; a reload it would start needs the network, so
    // that one event kind stays out.
    ChatService chat;
    chat.openTurnForTesting(QStringLiteral("fuzz"));
    for (const QJsonObject &event : std::as_const(events)) {
        if (event.value(QStringLiteral("type")) == QLatin1String("interrupt_created"))
            continue;
        chat.feedAnswerForTesting("data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n");
    }
    chat.endAnswerForTesting();
    return 0;
}
