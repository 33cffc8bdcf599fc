#pragma once

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>

namespace solmek {

// One captured debug line.
struct ConsoleLogEntry {
    QDateTime time;
    QString level; // "info", "warning" or "error"
    QString message;
};

// The in-memory console log shown by the diagnostics pages: every debug line of the process
// from `initialize` on, the last 2,000 kept.
class ConsoleLogService {
public:
    static constexpr int maxEntries = 2000;

    static ConsoleLogService &instance();

    // Once per process; a second call does nothing.
    void initialize();
    bool isInitialized() const { return m_initialized; }

    QList<ConsoleLogEntry> entries() const;
    void clear();

    // Adds one line as the capture does (also used by tests).
    void record(QtMsgType type, const QString &message);

private:
    ConsoleLogService() = default;

    bool m_initialized = false;
    mutable QMutex m_mutex; // Qt may report messages from its own threads
    QList<ConsoleLogEntry> m_entries;
};

} // namespace solmek
