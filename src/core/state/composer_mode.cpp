/*
 * Maps each composer mode to its fixed label; a value outside the enum falls through to a null
 * string.
 */
#include "state/composer_mode.h"

namespace solmek {

QString composerModeLabel(ComposerMode mode)
{
    switch (mode) {
    case ComposerMode::you: return QStringLiteral("You");
    case ComposerMode::youPlusAiRefine: return QStringLiteral("You + AI");
    case ComposerMode::aiRegen: return QStringLiteral("AI");
    }
    return QString();
}

} // namespace solmek
