#include "services/logging/console_log_service.h"

#include "platform/debug_capture.h"
#include "services/logging/log_redactor.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace solmek {

namespace {

// Set while this thread tells listeners of lines: what they print is only stored.
thread_local bool t_delivering = false;

LogLevel levelFor(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg: return LogLevel::info;
    case QtWarningMsg: return LogLevel::warning;
    case QtCriticalMsg:
    case QtFatalMsg: return LogLevel::error;
    }
    return LogLevel::info;
}

// The local time now. Reading the zone costs a look at the zone file on every call, so the
// offset is read once a second per thread; lines are stamped with it.
QDateTime localNow()
{
    thread_local qint64 second = -1;
    thread_local int offset = 0;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms / 1000 != second) {
        second = ms / 1000;
        offset = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset);
}

void putTwo(QChar *out, int value)
{
    out[0] = QChar(u'0' + value / 10);
    out[1] = QChar(u'0' + value % 10);
}

} // namespace

QString logLevelTag(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QStringLiteral("DBG");
    case LogLevel::info: return QStringLiteral("INF");
    case LogLevel::warning: return QStringLiteral("WRN");
    case LogLevel::error: return QStringLiteral("ERR");
    }
    return QStringLiteral("INF");
}

QString ConsoleLogEntry::levelName() const
{
    switch (level) {
    case LogLevel::debug: return QStringLiteral("debug");
    case LogLevel::info: return QStringLiteral("info");
    case LogLevel::warning: return QStringLiteral("warning");
    case LogLevel::error: return QStringLiteral("error");
    }
    return QStringLiteral("info");
}

QString ConsoleLogEntry::timeText() const
{
    // Written by hand: "Copy all" formats every row, and QTime::toString parses its pattern each call.
    const QTime t = timestamp.time();
    QString out(12, Qt::Uninitialized);
    QChar *c = out.data();
    putTwo(c, t.hour());
    c[2] = u':';
    putTwo(c + 3, t.minute());
    c[5] = u':';
    putTwo(c + 6, t.second());
    c[8] = u'.';
    const int ms = t.msec();
    c[9] = QChar(u'0' + ms / 100);
    putTwo(c + 10, ms % 100);
    return out;
}

QString ConsoleLogEntry::copyLine() const
{
    return timeText() + QStringLiteral(" [") + logLevelTag(level) + QStringLiteral("] ") + message;
}

ConsoleLogService::ConsoleLogService() { m_ring.resize(maxEntries); }

ConsoleLogService &ConsoleLogService::instance()
{
    static ConsoleLogService *service = [] {
        auto *made = new ConsoleLogService(); // lives for the process, like the capture
        // Listeners are told on the UI thread, whichever thread wrote the first line.
        if (QCoreApplication *app = QCoreApplication::instance(); app && made->thread() != app->thread())
            made->moveToThread(app->thread());
        return made;
    }();
    return *service;
}

void ConsoleLogService::initialize()
{
    bool expected = false;
    if (!m_initialized.compare_exchange_strong(expected, true))
        return;
    DebugCapture::install(
        [this](QtMsgType, const QString &line) { record(LogLevel::info, line.isNull() ? QStringLiteral("") : line); });
}

QString ConsoleLogService::masked(const QString &message)
{
    QString out = message;
    // Plain searches first: most lines hold neither, and a case-blind search is slow.
    if (out.contains(QLatin1String("earer")) || out.contains(QLatin1String("EARER"))) {
        static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)[A-Za-z0-9\\-._~+/]+=*"),
                                               QRegularExpression::CaseInsensitiveOption);
        out.replace(bearer, QStringLiteral("\\1") + LogRedactor::mask());
    }
    // A JWT: a base64url JSON header ("eyJ" is '{"'), then at least a payload and a signature.
    // Versions and host names have dotted parts too, but never that header.
    if (out.contains(QLatin1String("eyJ"))) {
        static const QRegularExpression jwt(QStringLiteral(
            "(?<![A-Za-z0-9_\\-])eyJ[A-Za-z0-9_\\-]{7,}\\.[A-Za-z0-9_\\-]+(?:\\.[A-Za-z0-9_\\-]*){1,3}"));
        out.replace(jwt, LogRedactor::mask());
    }
    return out;
}

void ConsoleLogService::record(QtMsgType type, const QString &message) { record(levelFor(type), message); }

void ConsoleLogService::record(LogLevel level, const QString &message)
{
    ConsoleLogEntry entry{masked(message), level, localNow()};
    const bool tell = !t_delivering;
    bool queue = false;
    {
        QMutexLocker lock(&m_mutex);
        const quint64 sequence = m_nextSequence++;
        if (m_count < maxEntries) {
            m_ring[(m_head + m_count) % maxEntries] = entry;
            ++m_count;
        } else {
            m_ring[m_head] = entry;
            m_head = (m_head + 1) % maxEntries;
        }
        if (tell) {
            // A flood the UI thread has not caught up with keeps only what is still stored.
            if (m_pending.size() >= maxEntries)
                m_pending.removeFirst();
            m_pending.append({std::move(entry), sequence});
            queue = !m_deliveryQueued;
            m_deliveryQueued = true;
        }
    }
    // Posted outside the lock: posting may itself print.
    if (queue && QCoreApplication::instance())
        QMetaObject::invokeMethod(this, &ConsoleLogService::deliverPending, Qt::QueuedConnection);
}

void ConsoleLogService::deliverPending()
{
    QList<Pending> batch;
    {
        QMutexLocker lock(&m_mutex);
        batch.swap(m_pending);
        m_deliveryQueued = false;
    }
    const bool outer = t_delivering;
    t_delivering = true;
    for (const Pending &p : std::as_const(batch))
        Q_EMIT entryRecorded(p.entry, p.sequence);
    t_delivering = outer;
}

void ConsoleLogService::log(const QString &message, LogLevel level)
{
    record(level, QStringLiteral("[Messaging] ") + message);
}

QList<ConsoleLogEntry> ConsoleLogService::entries() const { return entries(nullptr); }

QList<ConsoleLogEntry> ConsoleLogService::entries(quint64 *firstSequence) const
{
    QMutexLocker lock(&m_mutex);
    QList<ConsoleLogEntry> out;
    out.reserve(m_count);
    for (qsizetype i = 0; i < m_count; ++i)
        out.append(m_ring.at((m_head + i) % maxEntries));
    if (firstSequence)
        *firstSequence = m_nextSequence - quint64(m_count);
    return out;
}

quint64 ConsoleLogService::firstSequence() const
{
    QMutexLocker lock(&m_mutex);
    return m_nextSequence - quint64(m_count);
}

void ConsoleLogService::clear()
{
    QMutexLocker lock(&m_mutex);
    for (qsizetype i = 0; i < m_count; ++i)
        m_ring[(m_head + i) % maxEntries] = ConsoleLogEntry();
    m_head = 0;
    m_count = 0;
    m_pending.clear();
}

} // namespace solmek
