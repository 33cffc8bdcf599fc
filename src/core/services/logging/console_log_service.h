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

    // A line of the inbox at that level, prefixed "[Messaging] ". Once the capture runs it goes
    // out as a debug line of that level (captured once); before, it is recorded directly.
    void info(const QString &message) { write(QtInfoMsg, message); }
    void warn(const QString &message) { write(QtWarningMsg, message); }
    void error(const QString &message) { write(QtCriticalMsg, message); }

private:
    ConsoleLogService() = default;
    void write(QtMsgType type, const QString &message);

    bool m_initialized = false;
    mutable QMutex m_mutex; // Qt may report messages from its own threads
    QList<ConsoleLogEntry> m_entries;
};

} // namespace solmek
