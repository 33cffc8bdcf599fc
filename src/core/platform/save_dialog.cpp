/*
 * Keeps one process-wide dialog pointer, which it neither owns nor deletes.
 */
#include "platform/save_dialog.h"

namespace solmek {

namespace {
SaveDialog *g_dialog = nullptr;
}

SaveDialog *SaveDialog::instance() { return g_dialog; }
void SaveDialog::setInstance(SaveDialog *dialog) { g_dialog = dialog; }

} // namespace solmek
