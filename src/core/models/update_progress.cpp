/*
 * Maps each update phase to its text; a value outside the enumerators reads as "idle", so the
 * result is never empty.
 */
#include "models/update_progress.h"

namespace solmek {

QString updatePhaseName(UpdatePhase phase)
{
    switch (phase) {
    case UpdatePhase::idle: return QStringLiteral("idle");
    case UpdatePhase::downloading: return QStringLiteral("downloading");
    case UpdatePhase::readyToInstall: return QStringLiteral("readyToInstall");
    case UpdatePhase::installing: return QStringLiteral("installing");
    case UpdatePhase::error: return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

} // namespace solmek
