/*
 * Gathers the text styles, colours and sizes that post cards, comment tiles and media viewers draw
 * with. The text styles are instance fields, which forWidget() fills and returns by value, so a
 * caller that draws text starts there. The colours and sizes are static and can be used without an
 * instance.
 */
#pragma once

#include "theme/app_theme.h"

#include <QWidget>

namespace solmek {

// Looks of a post card, its comment tiles and its media viewers.
struct SocialPostStyle {
    TextStyle postText;
    TextStyle noText;
    TextStyle metric;
    TextStyle hint;
    TextStyle author;
    TextStyle comment;
    TextStyle time;
    TextStyle link;
    TextStyle avatar;
    TextStyle overlayCount; // "+N" on the fourth picture
    TextStyle counter;      // the carousel's "2 / 5"
    TextStyle playerTime;
    TextStyle playerNote;

    static SocialPostStyle forWidget(const QWidget *widget = nullptr);

    // The muted grey of placeholders and missing values, alike in both modes.
    static QColor muted() { return QColor::fromRgba(0xFF7D8590); }
    static QColor deleteRed() { return AppTheme::toneCritical(); }
    // fromRgba() reads 0xAARRGGBB and keeps the alpha, so the leading FF makes this fill opaque.
    static QColor mediaFill() { return QColor::fromRgba(0xFF2B2F36); }
    // The argument is an opacity between 0 and 1: at 0.87 about 13 percent of what lies behind
    // still shows through.
    static QColor viewerBarrier() { return AppTheme::blackAt(0.87); }
    static QColor videoDim() { return AppTheme::blackAt(0.35); }
    static QColor plusDim() { return AppTheme::blackAt(0.55); }
    static QColor onMedia() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor pillFill() { return AppTheme::blackAt(0.55); }
    static QColor playerBackdrop() { return QColor::fromRgba(0xFF000000); }

    // Compile-time constants, usable without forWidget(); those set from an AppTheme constant move
    // with it, the plain numbers do not.
    static constexpr int cardRadius = 16;
    static constexpr int cardPad = AppTheme::space16;
    static constexpr int cardGap = AppTheme::space12;
    static constexpr int singleImageHeight = 200;
    static constexpr int gridHeight = 220;
    static constexpr int videoHeight = 200;
    static constexpr int mediaRadius = AppTheme::radiusPicker;
    static constexpr int gridGap = 2;
    static constexpr int playGlyph = 48;
    static constexpr int metricGlyph = 16;
    static constexpr int metricGap = AppTheme::space16;

    static constexpr int avatarSize = 32;
    static constexpr int tileGap = AppTheme::space12;
    static constexpr int likeGlyph = 13;
    static constexpr int sendGlyph = 18;

    static constexpr int viewerClose = 24;
    static constexpr int viewerInset = AppTheme::space16;
    static constexpr int pillPadAcross = AppTheme::space12;
    static constexpr int pillPadDown = AppTheme::space6;
    static constexpr int brokenGlyph = 48;
    static constexpr int playerBar = 4;
};

} // namespace solmek
