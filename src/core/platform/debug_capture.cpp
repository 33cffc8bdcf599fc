/*
 * Puts a Qt message handler in front of the current one; a set g_sink doubles as the mark that the
 * capture is installed.
 */
#include "platform/debug_capture.h"

namespace solmek {

namespace {

QtMessageHandler g_previous = nullptr;
DebugCapture::Sink *g_sink = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_sink)
        (*g_sink)(type, message);
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

bool DebugCapture::install(Sink sink)
{
    if (g_sink)
        return false;
    g_sink = new Sink(std::move(sink)); // lives for the process, like the handler
    // The sink is set first, so the handler finds it from its first message on.
    g_previous = qInstallMessageHandler(captureHandler);
    return true;
}

bool DebugCapture::isInstalled() { return g_sink != nullptr; }

} // namespace solmek
