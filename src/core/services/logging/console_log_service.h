#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

namespace solmek {

// Severity of a console line, in filter order.
enum class LogLevel { debug, info, warning, error };

// "DBG", "INF", "WRN", "ERR".
QString logLevelTag(LogLevel level);

// One captured line.
struct ConsoleLogEntry {
    QString message;
    LogLevel level = LogLevel::info;
    QDateTime timestamp; // local time of recording (with the zone's offset then)

    // "debug", "info", "warning" or "error".
    QString levelName() const;
    // HH:MM:SS.mmm of the timestamp.
    QString timeText() const;
    // time + " [" + tag + "] " + message: the line as it is copied.
    QString copyLine() const;
};

// The in-memory console: every debug line of the process from `initialize` on and the inbox's
// own lines, the last 2,000 kept. Lines may come from any thread; listeners hear of them on the
// service's (the UI) thread, after they are stored. Bearer tokens and JWT-like texts are masked
// before a line is stored.
class ConsoleLogService : public QObject {
    Q_OBJECT
public:
    static constexpr int maxEntries = 2000;

    static ConsoleLogService &instance();

    // Once per process; a second call does nothing. Every debug line is recorded at the info
    // level, then goes on to the handler that was there before.
    void initialize();
    bool isInitialized() const { return m_initialized.load(); }

    // Oldest first.
    QList<ConsoleLogEntry> entries() const;
    // The same, with the sequence number of its first entry (every recorded line takes the next
    // number; with nothing stored it is the number the next line will take).
    QList<ConsoleLogEntry> entries(quint64 *firstSequence) const;
    // The sequence number of the oldest stored line (the next one's when empty).
    quint64 firstSequence() const;
    // Removes every line, and any not yet told; tells nobody.
    void clear();

    // Adds one line (the capture's path, also used by tests): debug and info lines at info.
    void record(QtMsgType type, const QString &message);
    void record(LogLevel level, const QString &message);

    // A line of the inbox at that level, prefixed "[Messaging] ".
    void log(const QString &message, LogLevel level);
    void info(const QString &message) { log(message, LogLevel::info); }
    void warn(const QString &message) { log(message, LogLevel::warning); }
    void error(const QString &message) { log(message, LogLevel::error); }

    // The text as it is stored: "Bearer " + token and JWT-like texts masked.
    static QString masked(const QString &message);

Q_SIGNALS:
    // One stored line, in order, on the service's thread. A line recorded on that thread while
    // a listener handles this signal is stored but not told, so a listener that prints cannot
    // feed itself.
    void entryRecorded(const solmek::ConsoleLogEntry &entry, quint64 sequence);

private:
    ConsoleLogService();
    void deliverPending();

    std::atomic<bool> m_initialized{false};
    mutable QMutex m_mutex;        // appends come from any thread
    QList<ConsoleLogEntry> m_ring; // maxEntries slots; the oldest at m_head
    qsizetype m_head = 0;
    qsizetype m_count = 0;
    quint64 m_nextSequence = 0;
    struct Pending {
        ConsoleLogEntry entry;
        quint64 sequence;
    };
    QList<Pending> m_pending; // stored, not told yet
    bool m_deliveryQueued = false;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::ConsoleLogEntry)
