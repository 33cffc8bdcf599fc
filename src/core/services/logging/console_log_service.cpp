#include "services/logging/console_log_service.h"

#include "platform/debug_capture.h"

#include <QDebug>

namespace solmek {

namespace {
QString levelFor(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg: return QStringLiteral("info");
    case QtWarningMsg: return QStringLiteral("warning");
    case QtCriticalMsg:
    case QtFatalMsg: return QStringLiteral("error");
    }
    return QStringLiteral("info");
}
} // namespace

ConsoleLogService &ConsoleLogService::instance()
{
    static ConsoleLogService *service = new ConsoleLogService();
    return *service;
}

void ConsoleLogService::initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    DebugCapture::install([this](QtMsgType type, const QString &line) { record(type, line); });
}

void ConsoleLogService::record(QtMsgType type, const QString &message)
{
    QMutexLocker lock(&m_mutex);
    m_entries.append({QDateTime::currentDateTime(), levelFor(type), message});
    if (m_entries.size() > maxEntries)
        m_entries.remove(0, m_entries.size() - maxEntries);
}

void ConsoleLogService::write(QtMsgType type, const QString &message)
{
    const QString line = QStringLiteral("[Messaging] ") + message;
    if (!m_initialized) {
        record(type, line);
        return;
    }
    switch (type) {
    case QtWarningMsg: qWarning().noquote() << line; break;
    case QtCriticalMsg:
    case QtFatalMsg: qCritical().noquote() << line; break;
    default: qInfo().noquote() << line; break;
    }
}

QList<ConsoleLogEntry> ConsoleLogService::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

void ConsoleLogService::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

} // namespace solmek
