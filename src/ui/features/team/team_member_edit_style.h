#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Measures and colours of the member edit page.
struct TeamMemberEditStyle {
    static QColor accent() { return QColor::fromRgba(0xFFD97548); }
    static QColor accentEnd() { return QColor::fromRgba(0xFFB85C2E); }
    static QColor loadError() { return QColor::fromRgba(0xFFE53E3E); }
    static QColor danger() { return QColor::fromRgba(0xFFD9534F); }
    static QColor knob() { return QColor::fromRgba(0xFFFFFFFF); }
    static constexpr qreal switchOffAlpha = 0.18;
    static constexpr qreal switchScale = 0.78;
    static constexpr int switchWidth = 46;
    static constexpr int switchHeight = 26;
    static constexpr int switchKnobInset = 3;
    static constexpr qreal disabledAlpha = 0.45;
    static constexpr qreal busyCardOpacity = 0.6;
    static constexpr int roleMenuWidth = 280;
    static constexpr int avatarSize = 56;
    static constexpr int gap = AppTheme::space12;
    static constexpr int padding = AppTheme::space16;
    static constexpr int sectionGap = AppTheme::space20;
    static constexpr int rowPadding = AppTheme::space8;
    static constexpr int cardRadius = 12;
    static constexpr int expandedColumns = 4;
    static constexpr int narrowColumns = 2;
    // Below these the wide layout would cut words: four columns need cards this wide, the
    // role and introduction sections side by side need the card this wide.
    static constexpr int minFourColumnCardWidth = 190;
    static constexpr int minSideBySideWidth = 680;
    static constexpr int chevronSize = 16;
    static constexpr int spinnerSize = 18;
};

} // namespace solmek
