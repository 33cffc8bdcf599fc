#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Metrics of the two entry pages of onboarding (welcome, persona pick) and their tiles.
struct OnboardingEntryStyle {
    static QColor errorRed() { return AppTheme::schemeError(); }

    static constexpr int tileIcon = 20;
    static constexpr int checkIcon = 16;
    static constexpr int chevronIcon = 18;
    static constexpr int roleIcon = 24;
    static constexpr int tilePadding = 16;
    static constexpr int tileMinHeight = 64;
    static constexpr int roleTileHeight = 140;
    static constexpr int tileHintWidth = 280;
    static constexpr int roleHintWidth = 160;
    static constexpr qreal dimmed = 0.42;
    static constexpr qreal selectedFill = 0.10;
    static constexpr int introMinLines = 3;
    static constexpr int introMaxLines = 6;
    static constexpr int twoColumnsFrom = 480;
    static constexpr int sideBySideFrom = 620;
    // The welcome column: 78% of the width, between min(560, width) and 820.
    static constexpr qreal welcomeWidthShare = 0.78;
    static constexpr int welcomeMinWidth = 560;
    static constexpr int welcomeMaxWidth = 820;
    // The persona column: 60% of the width from 1440, else 80%, between min(720, width) and 1320.
    static constexpr int personaWideFrom = 1440;
    static constexpr qreal personaWideShare = 0.6;
    static constexpr qreal personaShare = 0.8;
    static constexpr int personaMinWidth = 720;
    static constexpr int personaMaxWidth = 1320;
    static constexpr int roleColumnsWideFrom = 900;
    static constexpr int roleColumnsMax = 5;
    static constexpr int switchMs = 260; // the roles and preview areas' change
    static constexpr int lookMs = 200;   // a tile's chosen look
    static constexpr int dimMs = 220;    // a tile's dimming
    static constexpr int gap28 = 28;
    static constexpr int gap32 = 32;
};

} // namespace solmek
