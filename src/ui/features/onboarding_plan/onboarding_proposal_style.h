/*
 * Holds the measurements, type styles and colours of the onboarding proposal pages as static
 * members, without state. The page frame, check box, surfaces and pills read their geometry from
 * here, often in both sizeHint and paintEvent, so one number drives the reserved space and the
 * drawing together. Most colours are fixed values that ignore the theme; code that draws them on a
 * themed background adapts them itself, as the check box does.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Sizes, colours and type of the onboarding proposal pages (subjects, footprint, achievements).
struct OnboardingProposalStyle {
    // Passed through AppTheme::accentAdapted by the check box before painting, so the colour on
    // screen can differ from this value.
    static QColor warm() { return QColor::fromRgba(0xFFD97548); }
    static QColor indigo() { return QColor::fromRgba(0xFF3D4A94); }
    static QColor green() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor orange() { return QColor::fromRgba(0xFFCA5D00); }
    static QColor errorRed() { return QColor::fromRgba(0xFFE53E3E); }
    static QColor onBrand() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor brandBlack() { return QColor::fromRgba(0xFF000000); }
    static QColor brandLinkedIn() { return QColor::fromRgba(0xFF0A66C2); }
    static QColor brandFacebook() { return QColor::fromRgba(0xFF0866FF); }
    static QColor brandInstagram() { return QColor::fromRgba(0xFFE1306C); }
    static QColor brandYouTube() { return QColor::fromRgba(0xFFFF0000); }
    static QColor brandWhatsApp() { return QColor::fromRgba(0xFF25D366); }

    static TextStyle pageTitle() { return AppTheme::headlineMedium(); }
    static TextStyle heading() { return AppTheme::headlineSmall(); }
    static TextStyle label() { return AppTheme::labelLarge(); }
    static TextStyle labelStrong() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle labelBold() { return AppTheme::labelLarge().withWeight(700); }
    static TextStyle body() { return AppTheme::bodySmall(); }
    // ProposalPill uses this for a bold pill and pillSoft otherwise, and picks between them in the
    // same way when measuring and when painting.
    static TextStyle pill() { return AppTheme::labelSmall().withWeight(700); }
    static TextStyle pillSoft() { return AppTheme::labelSmall().withWeight(600); }
    static TextStyle chip() { return AppTheme::labelSmall().withWeight(400); }
    static TextStyle chipOn() { return AppTheme::labelSmall().withWeight(600); }

    // Includes the side padding: 1008 - 2 * 24 leaves 960 for the content itself.
    static constexpr int maxContentWidth = 1008;
    static constexpr int padH = 24;
    // The space above and below the page's content, for the column and for the virtual rows alike.
    static constexpr int padV = 20;
    static constexpr int cardGap = 8;
    // A closed card with its gap, for the rows not yet built.
    static constexpr int estimatedRowHeight = 72;
    // Also the corner radius of ProposalPill, so changing it reshapes the pills along with the
    // cards.
    static constexpr int cardRadius = 8;
    static constexpr int cleanRadius = 16;
    static constexpr int rowPadH = 20;
    static constexpr int rowPadV = 12;
    static constexpr int fieldPadH = 16;
    static constexpr int fieldPadV = 12;
    static constexpr int glyph = 16;
    static constexpr int smallGlyph = 14;
    // The side of the drawn box only. The widget around it is 4 larger, which leaves room for the
    // focus ring.
    static constexpr int checkBox = 18;
    static constexpr int toolTile = 32;
    static constexpr int spinner = 20;
    static constexpr int dot = 6;
    static constexpr int animMs = 150;
    static constexpr int fadeMs = 200;
    static constexpr int errorPad = 40;
    static constexpr int dialogPad = 24;
    static constexpr int dialogRadius = 16;
    static constexpr int fieldLimit = 200;
    static constexpr qreal selectedFill = 0.05;
    static constexpr qreal selectedBorder = 0.20;
    static constexpr qreal stripeFill = 0.04;
    // Used as an alpha through setAlphaF, so it has to stay between 0 and 1.
    static constexpr qreal pillFill = 0.12;
    static constexpr qreal hqFill = 0.08;
    static constexpr qreal hqBorder = 0.24;
    static constexpr qreal rationaleTint = 0.07;
    static constexpr qreal greenFrom = 0.75;
};

} // namespace solmek
