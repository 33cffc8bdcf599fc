/*
 * Asks the Qt application to quit, unless a test has set a handler, which is then called instead.
 */
#include "shell/app_quit.h"

#include <QCoreApplication>

namespace solmek {

namespace {

std::function<void()> &handler()
{
    static std::function<void()> h;
    return h;
}

} // namespace

void AppQuit::request()
{
    if (handler()) {
        handler()();
        return;
    }
    QCoreApplication::quit();
}

void AppQuit::setHandlerForTesting(std::function<void()> h) { handler() = std::move(h); }

} // namespace solmek
