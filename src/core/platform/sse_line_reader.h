#pragma once

#include "platform/sse_line_splitter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace solmek {

// Reads the chat's server-sent-event answer: bytes in, events out. The bytes are cut into lines
// at "\n" before they are decoded, so a character or a "\r\n" split across two chunks joins up,
// and the events do not depend on where the chunks end. Each complete line, trimmed:
//   - empty, "message" and "event:…" lines are skipped;
//   - a line holding "[DONE]" anywhere ends the stream, and nothing after it in the chunk is read;
//   - "message{…" loses "message", then "data:" is dropped and the rest trimmed again;
//   - what then starts with "{" is decoded as JSON: an object is an event, anything else a
//     parse failure (reading goes on); other lines are skipped.
// A line that is not valid UTF-8 is a stream failure and ends the chunk. A last line that never
// got its line break is not read: a dropped connection loses it, as reset() does.
class SseLineReader {
public:
    struct Item {
        enum class Kind {
            event,        // `event` holds the object
            done,         // "[DONE]"
            invalidJson,  // `error` says why, `line` is the text that was decoded
            malformedText // the line is not UTF-8; `error` says so
        };
        Kind kind = Kind::event;
        QJsonObject event;
        QString error;
        QString line;
    };
    using Sink = std::function<void(const Item &item)>;

    // Reads `bytes` after what earlier calls left unfinished; hands each item to `sink` in
    // stream order. The sink may call reset(): the lines already cut from this chunk are still
    // read, the unfinished rest is dropped.
    void feed(QByteArrayView bytes, const Sink &sink);
    // Drops the unfinished line.
    void reset() { m_lines.reset(); }
    // Bytes of a line still waiting for its line break.
    qsizetype pendingBytes() const { return m_lines.pendingBytes(); }

private:
    // False when reading this chunk has to stop.
    static bool readLine(QByteArrayView line, const Sink &sink);

    SseLineSplitter m_lines;
};

} // namespace solmek
