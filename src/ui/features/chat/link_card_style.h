#pragma once

#include "theme/app_theme.h"

#include <QColor>

class QWidget;

namespace solmek {

// The cards a link that stands alone on its line becomes: media and file cards, the entity row
// with its skeleton, and the plain underlined link.
struct LinkCardStyle {
    QColor link;
    TextStyle linkText; // body size, weight 500, underlined
    TextStyle title;
    TextStyle subtitle;
    QColor tileFill;
    QColor tileGlyph;
    QColor entityGlyph;
    QColor trailingGlyph;
    QColor skeletonGlyph;
    QColor skeletonBarLong;
    QColor skeletonBarShort;
    int tileSize = 32;
    int tileRadius = 6;
    int tileGlyphSize = 18;
    int thumbnailSize = 44;
    int thumbnailRadius = 4;
    int entityGlyphSize = 20;
    int trailingGlyphSize = 16;
    int skeletonLongWidth = 160;
    int skeletonLongHeight = 12;
    int skeletonShortWidth = 100;
    int skeletonShortHeight = 10;
    int skeletonGap = 6;
    int rowGap = 12;
    int lineGap = 2;
    int padding = 12;

    static LinkCardStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
