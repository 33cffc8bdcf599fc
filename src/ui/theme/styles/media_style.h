#pragma once

#include <QColor>

class QWidget;

namespace solmek {

// Media tiles, their placeholder and the full-screen viewer. The viewer is black in both modes.
struct MediaStyle {
    QColor placeholderFill;
    QColor placeholderGlyph;
    QColor playCircle;
    QColor onMedia;
    QColor viewerBackground;
    QColor failedGlyph;
    QColor progressRing;
    int tileRadius = 4;
    int placeholderGlyphSize = 20;
    int playCircleSmall = 32;
    int playGlyphSmall = 18;
    int playCircleLarge = 56;
    int playGlyphLarge = 28;
    int failedGlyphSize = 48;
    int failedBoxHeight = 240;
    int titleSize = 14;
    int pageGap = 16;
    int ringSmall = 16;
    int ringLarge = 24;

    static MediaStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
