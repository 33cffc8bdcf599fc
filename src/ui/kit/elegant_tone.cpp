/*
 * Maps each tone to a theme colour, using the accent for warning.
 */
#include "kit/elegant_tone.h"

#include "theme/app_theme.h"

namespace solmek {

QColor elegantToneColor(ElegantTone tone)
{
    switch (tone) {
    case ElegantTone::critical: return AppTheme::toneCritical();
    case ElegantTone::success: return AppTheme::toneSuccess();
    case ElegantTone::info: return AppTheme::toastInfo();
    case ElegantTone::neutral: return AppTheme::toneNeutral();
    // Leaves the switch to share the accent with any value outside the enum.
    case ElegantTone::warning: break;
    }
    return AppTheme::accent();
}

} // namespace solmek
