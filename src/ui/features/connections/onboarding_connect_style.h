/*
 * Holds the fixed colours and pixel sizes that the onboarding connect widgets paint with, and has
 * no state of its own. Colours that depend on the theme are fetched from AppTheme on each call,
 * while brand colours are constants.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Colours and metrics of the three onboarding connect pages.
struct OnboardingConnectStyle {
    // Providers' brand colours, as their marks use them.
    static QColor brandBlack() { return QColor::fromRgba(0xFF000000); }
    // fromRgba reads alpha first, then red, green and blue: 0xFF0A66C2 is opaque with red 10,
    // green 102 and blue 194. Dropping the leading FF would make the colour fully transparent.
    static QColor brandLinkedIn() { return QColor::fromRgba(0xFF0A66C2); }
    static QColor brandFacebook() { return QColor::fromRgba(0xFF0866FF); }
    static QColor brandInstagram() { return QColor::fromRgba(0xFFE1306C); }
    static QColor brandYouTube() { return QColor::fromRgba(0xFFFF0000); }
    static QColor brandWhatsApp() { return QColor::fromRgba(0xFF25D366); }
    static QColor brandReddit() { return QColor::fromRgba(0xFFFF4500); }
    static QColor brandSnapchat() { return QColor::fromRgba(0xFFFFFC00); }
    static QColor brandGoogle() { return QColor::fromRgba(0xFF4285F4); }
    static QColor onBrand() { return QColor::fromRgba(0xFFFFFFFF); }

    static QColor connectedGreen() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor recommendedAccent() { return AppTheme::schemePrimary(); }
    static QColor choiceError() { return AppTheme::schemeError(); }
    // The shimmer's pale grey and its highlight, per mode.
    static QColor shimmerBase(const QWidget *context) { return AppTheme::shimmerBg(context); }
    static QColor shimmerHighlight(const QWidget *context) { return AppTheme::shimmerHl(context); }

    // Box and icon sizes go together: 44 and 22 leave an 11 px margin, and the badge's 24 and 12
    // leave 6.
    static constexpr int glyphBox = 44;
    static constexpr int glyphIcon = 22;
    static constexpr int glyphRadius = 6;
    static constexpr int badgeBox = 24;
    static constexpr int badgeIcon = 12;
    static constexpr int pillHeight = 26;
    static constexpr int pillGlyph = 14;
    static constexpr int spinnerSize = 20;
    static constexpr int chipHeight = 32;
    static constexpr int errorMaxChars = 200;
    static constexpr int highlightMs = 3200;
    static constexpr int highlightFadeMs = 280;
    static constexpr int chipAnimMs = 150;
    static constexpr qreal chipFill = 0.08;
    static constexpr qreal chipBorder = 0.32;
    // An alpha from 0 to 1, applied to the tone for the pill's background.
    static constexpr qreal toneFill = 0.12;
};

} // namespace solmek
