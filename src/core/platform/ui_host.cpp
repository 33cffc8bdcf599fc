/*
 * Keeps one process-wide host pointer; installing another deletes nothing.
 */
#include "platform/ui_host.h"

namespace solmek {

namespace {
UiHost *g_host = nullptr;
}

UiHost *UiHost::instance() { return g_host; }
void UiHost::setInstance(UiHost *host) { g_host = host; }

} // namespace solmek
