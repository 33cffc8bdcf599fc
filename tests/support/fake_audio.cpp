/*
 * Copies each Qt message, whatever its type, into a list the caller owns, then passes it to the
 * handler installed before; that list must outlive the recording, as only its pointer is kept.
 */
#include "fake_audio.h"

namespace solmek::test {

namespace {

QStringList *g_lines = nullptr;
QtMessageHandler g_previous = nullptr;

void recordLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_lines)
        g_lines->append(message);
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

void startRecordingLines(QStringList *lines)
{
    g_lines = lines;
    g_previous = qInstallMessageHandler(recordLine);
}

void stopRecordingLines()
{
    qInstallMessageHandler(g_previous);
    g_lines = nullptr;
    g_previous = nullptr;
}

} // namespace solmek::test
