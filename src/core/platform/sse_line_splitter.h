#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace solmek {

// Cuts a server-sent-event body into lines at "\n" before anything is decoded, so a character
// split across two chunks joins up and the lines do not depend on where the chunks end. A line
// is handed out only once its "\n" has arrived, without the "\n" (a "\r" before it stays).
class SseLineSplitter {
public:
    // False stops reading the chunk; the rest of its lines is dropped.
    using LineSink = std::function<bool(QByteArrayView line)>;

    // Reads `bytes` after what earlier calls left unfinished. The sink may call reset(): the
    // lines already cut from this chunk are still handed out, the unfinished rest is dropped.
    void feed(QByteArrayView bytes, const LineSink &sink);
    void reset() { m_buffer.clear(); }
    // Bytes of a line still waiting for its line break.
    qsizetype pendingBytes() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
};

} // namespace solmek
