#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Looks of the settings hub, the theme and privacy pages and the account deletion.
struct SettingsPagesStyle {
    TextStyle rowTitle;
    TextStyle rowSubtitle;
    TextStyle sectionTitle; // "Change Password", "Verification code sent"
    TextStyle sectionText;
    TextStyle fieldNote;
    TextStyle warningTitle; // "Permanent Account Deletion"
    TextStyle warningText;
    TextStyle listHeading; // "What will be deleted:"
    TextStyle bullet;
    TextStyle strip; // "This action is irreversible."
    TextStyle destructiveLabel;
    TextStyle codeText;
    TextStyle goBack;
    TextStyle setupSectionTitle; // the setup page's "WHAT I MAKE"

    static SettingsPagesStyle forWidget(const QWidget *widget = nullptr);

    // The red of the deletion page's warnings and its destructive buttons.
    static QColor danger() { return AppTheme::schemeError(); }
    static QColor brand() { return AppTheme::schemePrimary(); }
    // The debug page's log: white monospace lines on black, in either theme.
    static QColor logBackground();
    static QColor logText();

    static constexpr qreal maxContentWidth = 600;
    static constexpr int pagePadding = AppTheme::space24;
    static constexpr int rowGap = AppTheme::space12;
    static constexpr int rowPadding = AppTheme::space16;
    static constexpr int rowRadius = 12;
    static constexpr int tileNarrow = 44;
    static constexpr int tileWide = 36;
    static constexpr int glyphNarrow = 22;
    static constexpr int glyphWide = 18;
    static constexpr int tileRadius = 10;
    static constexpr qreal tileTintAlpha = 0.12;
    static constexpr int trailingGlyph = 18;
    static constexpr int sectionPadding = AppTheme::space20;
    static constexpr int fieldGap = AppTheme::space12;
    static constexpr int buttonHeight = 44;
    static constexpr int spinner = 16;
    static constexpr int boxRadius = 12;
    static constexpr int boxPadding = AppTheme::space16;
    static constexpr qreal boxFillAlpha = 0.06;
    static constexpr qreal boxBorderAlpha = 0.25;
    static constexpr qreal warningTextAlpha = 0.85;
    static constexpr int warningGlyph = 24;
    static constexpr int stripGlyph = 18;
    static constexpr int stripRadius = 8;
    static constexpr int stripPadding = AppTheme::space12;
    static constexpr int dot = 5;
    static constexpr int dotTop = 7;
    static constexpr int codeLength = 6;
    static constexpr qreal codeSpacing = 8;
    static constexpr int destructivePadX = AppTheme::space24;
    static constexpr int destructivePadY = 14;
};

} // namespace solmek
