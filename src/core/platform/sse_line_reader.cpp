/*
 * Turns a chunked byte stream into items: the splitter cuts lines, and readLine() checks, trims
 * and classifies each one before handing at most one item to the sink. Its bool result travels
 * back to the splitter, where false ends the current chunk. Only the unfinished line is kept
 * between calls, so a later feed() reads on even after a done item.
 */
#include "platform/sse_line_reader.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringDecoder>

namespace solmek {

namespace {

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool isUtf8(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return true;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

// Trimmed of white space, Unicode's included; `storage` holds the text when it had to be
// decoded for that.
QByteArrayView trimmed(QByteArrayView text, QByteArray &storage)
{
    text = text.trimmed();
    // ASCII white space is gone by now, so only a non-ASCII byte at either end can belong to
    // Unicode white space; other lines avoid the decoding and the copy.
    if (text.isEmpty() ||
        (static_cast<unsigned char>(text.front()) < 0x80 && static_cast<unsigned char>(text.back()) < 0x80))
        return text;
    // The returned view points into `storage`, which therefore has to outlive it.
    storage = QString::fromUtf8(text).trimmed().toUtf8();
    return storage;
}

const QByteArrayView kDone("[DONE]");
const QByteArrayView kMessage("message");
const QByteArrayView kMessageJson("message{");
const QByteArrayView kEvent("event:");
const QByteArrayView kData("data:");

} // namespace

void SseLineReader::feed(QByteArrayView bytes, const Sink &sink)
{
    m_lines.feed(bytes, [&sink](QByteArrayView line) { return readLine(line, sink); });
}

bool SseLineReader::readLine(QByteArrayView line, const Sink &sink)
{
    // Tested before the line is classified, so bad bytes end the chunk even in a line that would
    // have been skipped.
    if (!isUtf8(line)) {
        Item item;
        item.kind = Item::Kind::malformedText;
        item.error = QStringLiteral("Invalid UTF-8 in the stream");
        sink(item);
        return false;
    }
    QByteArray storage;
    QByteArrayView text = trimmed(line, storage);
    if (text.isEmpty())
        return true;
    // Looked for before any prefix is removed, so "data: [DONE]" matches as it stands.
    if (text.contains(kDone)) {
        Item item;
        item.kind = Item::Kind::done;
        sink(item);
        return false;
    }
    if (text == kMessage || text.startsWith(kEvent))
        return true;
    // Only the 7 bytes of "message" go and the brace stays: message{"a":1} becomes {"a":1}.
    if (text.startsWith(kMessageJson))
        text = text.sliced(kMessage.size());
    QByteArray dataStorage;
    if (text.startsWith(kData))
        text = trimmed(text.sliced(kData.size()), dataStorage);
    if (!text.startsWith('{'))
        return true;

    QJsonParseError parseError{};
    // fromRawData() does not copy; the bytes behind `text` stay alive in the caller's line or the
    // local buffers until parsing is over.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size()), &parseError);
    Item item;
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        item.kind = Item::Kind::invalidJson;
        item.error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("not a JSON object");
        item.line = QString::fromUtf8(text);
    } else {
        item.event = document.object();
    }
    // A parse failure is reported and costs this one line only, as reading continues.
    sink(item);
    return true;
}

} // namespace solmek
