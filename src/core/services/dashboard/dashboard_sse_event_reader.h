#pragma once

#include "platform/sse_line_splitter.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

// Assembles the dashboard feed's events from its body, on the shared line splitter. Per line
// (decoded as UTF-8): "event:" sets the name and "data:" the data, each the rest of the line
// trimmed at both ends, a later line of the same kind replacing the earlier one; an empty line
// dispatches the event when both are set and then clears both; every other line is ignored.
class DashboardSseEventReader {
public:
    struct Event {
        QString name;
        QString data;
    };
    // False stops reading the chunk.
    using EventSink = std::function<bool(const Event &event)>;

    // `rightTrimLines`: trailing white space (a "\r" included) is removed from every line
    // first, as the full feed does; without it a line holding only "\r" is not empty.
    explicit DashboardSseEventReader(bool rightTrimLines) : m_rightTrim(rightTrimLines) {}

    // False when the body is not valid UTF-8 (reading must stop) or the sink stopped it;
    // failed() tells which.
    bool feed(QByteArrayView bytes, const EventSink &sink);
    bool failed() const { return m_failed; }

private:
    bool readLine(QByteArrayView line, const EventSink &sink);

    bool m_rightTrim;
    bool m_failed = false;
    SseLineSplitter m_lines;
    std::optional<QString> m_name;
    std::optional<QString> m_data;
};

} // namespace solmek
