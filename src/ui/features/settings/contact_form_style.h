#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the contact form shared by the public and the settings contact pages.
struct ContactFormStyle {
    static TextStyle note() { return {13, 400, 0.2, 1.35}; }   // "We'll reach out here"
    static TextStyle divider() { return {12, 500, 0.5, 1.3}; } // "SEND VIA"
    static TextStyle button() { return {14, 600, 0.2, 1.3}; }

    static constexpr int fieldGap = AppTheme::space16;
    static constexpr int noteGap = AppTheme::space4;
    static constexpr int dividerSpace = AppTheme::space16;
    static constexpr qreal dividerAlpha = 0.7;
    static constexpr int buttonGap = AppTheme::space12;
    static constexpr int buttonHeight = 48;
    static constexpr int stackBelow = 340;
    static constexpr int whatsAppIcon = 18;
    static constexpr int whatsAppIconGap = 8;
    static constexpr int whatsAppPadX = AppTheme::space12;
    static constexpr int messageMinLines = 4;
    static constexpr int messageMaxLines = 6;
};

} // namespace solmek
