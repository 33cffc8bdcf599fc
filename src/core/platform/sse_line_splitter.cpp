/*
 * Joins the leftover of earlier calls with the new chunk and hands out complete lines as views,
 * valid only during the sink call.
 */
#include "platform/sse_line_splitter.h"

#include <utility>

namespace solmek {

void SseLineSplitter::feed(QByteArrayView bytes, const LineSink &sink)
{
    QByteArray joined;
    QByteArrayView work = bytes;
    if (!m_buffer.isEmpty()) {
        m_buffer.append(bytes);
        joined = std::exchange(m_buffer, QByteArray());
        work = joined;
    }
    const qsizetype lastBreak = work.lastIndexOf('\n');
    if (lastBreak < 0) {
        m_buffer = joined.isNull() ? work.toByteArray() : std::move(joined);
        return;
    }
    // Stored before the first sink call, so a reset() made there clears it: "a\nb\nc" keeps "c",
    // then hands out "a" and "b".
    m_buffer = work.sliced(lastBreak + 1).toByteArray();
    qsizetype start = 0;
    while (start <= lastBreak) {
        const qsizetype end = work.indexOf('\n', start);
        if (!sink(work.sliced(start, end - start)))
            return;
        start = end + 1;
    }
}

} // namespace solmek
