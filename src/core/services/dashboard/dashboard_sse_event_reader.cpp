/*
 * Builds named events out of body chunks. feed() passes each line from the splitter to readLine(),
 * which gathers a name and data across lines and calls the sink at an empty line. A half-built
 * event stays in the members between calls, so one reader must serve one stream.
 */
#include "services/dashboard/dashboard_sse_event_reader.h"

#include <QStringDecoder>

namespace solmek {

namespace {

const QLatin1String kEvent("event:");
const QLatin1String kData("data:");

QString rightTrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

bool DashboardSseEventReader::feed(QByteArrayView bytes, const EventSink &sink)
{
    // Bad UTF-8 is final: each later chunk is refused unread.
    if (m_failed)
        return false;
    bool stopped = false;
    m_lines.feed(bytes, [&](QByteArrayView line) {
        if (readLine(line, sink))
            return true;
        stopped = true;
        return false;
    });
    return !stopped;
}

bool DashboardSseEventReader::readLine(QByteArrayView bytes, const EventSink &sink)
{
    // Stateless, so a sequence cut off at the line's end is an error and is not carried into the
    // next line.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString line = decoder.decode(bytes);
    if (decoder.hasError()) {
        m_failed = true;
        m_lines.reset();
        return false;
    }
    if (m_rightTrim)
        line = rightTrimmed(line);
    if (line.isEmpty()) {
        if (!m_name || !m_data)
            return true;
        // Copied and cleared before the sink runs, so a stop or an exception there leaves no old
        // event behind.
        const Event event{*m_name, *m_data};
        m_name.reset();
        m_data.reset();
        return sink(event);
    }
    if (line.startsWith(kEvent))
        m_name = line.mid(kEvent.size()).trimmed();
    else if (line.startsWith(kData))
        m_data = line.mid(kData.size()).trimmed();
    return true;
}

} // namespace solmek
