/*
 * Fills in the colours of a VoiceStyle, some resolved for the given widget, some from the theme's
 * scheme and some fixed, while the sizes keep their defaults. The result is a snapshot, so a
 * caller asks again after a theme change.
 */
#include "features/voice/voice_style.h"

#include "theme/app_theme.h"

namespace solmek {

VoiceStyle VoiceStyle::forWidget(const QWidget *widget)
{
    VoiceStyle s;
    s.statusIdle = AppTheme::txtSecondary(widget);
    s.statusConnecting = QColor::fromRgba(0xFF42A5F5);
    s.statusListening = AppTheme::schemeSecondary();
    s.statusThinking = QColor::fromRgba(0xFFFFA726);
    s.statusSpeaking = QColor::fromRgba(0xFF4CAF50);
    s.muteOff = QColor::fromRgba(0xFF42A5F5);
    s.muteOn = QColor::fromRgba(0xFFFFCA28);
    s.controlFill = AppTheme::bgSecondary(widget);
    s.closeFill = AppTheme::blackAt(0.4);
    s.closeBorder = AppTheme::onAccent();
    // Changes only this copy; closeGlyph takes the same colour with its alpha untouched.
    s.closeBorder.setAlphaF(0.6);
    s.closeGlyph = AppTheme::onAccent();
    s.instruction = AppTheme::txtPrimary(widget);
    s.waveformStars = AppTheme::schemeSecondary();
    s.waveformStars.setAlphaF(0.6);
    s.monogramTint = AppTheme::schemeSecondary();
    s.loader = AppTheme::schemeSecondary();
    s.recordingDot = AppTheme::schemeError();
    s.buttonDisabled = AppTheme::disabledFill();
    return s;
}

} // namespace solmek
