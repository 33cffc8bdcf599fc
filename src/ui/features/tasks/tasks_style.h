#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QList>

namespace solmek {

// The task views' fixed colours and type: status tones, the tag palette, the priority dots
// and the filter sheet's accent. Theme-dependent text colours come from AppTheme.
struct TasksStyle {
    static QColor statusBlue() { return QColor::fromRgba(0xFF0078D4); }
    static QColor statusRed() { return QColor::fromRgba(0xFFE53E3E); }
    static QColor statusGreen() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor priorityMedium() { return QColor::fromRgba(0xFFCA5D00); }
    static QColor sheetAccent() { return QColor::fromRgba(0xFF3D4A94); }
    static QColor onSheetAccent() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor clearAll() { return QColor::fromRgba(0xFFE53E3E); }
    // Twelve colours a tag is hashed onto.
    static const QList<QRgb> &tagPalette();

    // A light tint of a tone (fills) and a slightly stronger one (borders).
    static QColor tint(const QColor &tone) { return withAlpha(tone, 0.12); }
    static QColor tintBorder(const QColor &tone) { return withAlpha(tone, 0.35); }
    static QColor withAlpha(QColor color, qreal alpha)
    {
        color.setAlphaF(alpha);
        return color;
    }

    static TextStyle pillLabel() { return AppTheme::labelSmall().withWeight(500); }
    static TextStyle chipLabel() { return AppTheme::labelSmall().withWeight(400); }
    static TextStyle sheetTitle() { return AppTheme::headlineSmall(); }
    static TextStyle sectionHeading() { return AppTheme::sectionCaption(); }
    static TextStyle sheetChip() { return AppTheme::labelMedium(); }
    static TextStyle sheetChipSelected() { return AppTheme::labelMediumStrong(); }
    static TextStyle rowLabel() { return AppTheme::labelMedium(); }
    static TextStyle avatarInitial() { return AppTheme::labelSmallStrong(); }

    static constexpr int pillHeight = 22;
    static constexpr int pillPadding = 8;
    static constexpr int pillRadius = 11;
    static constexpr int chipHeight = 22;
    static constexpr int chipDot = 6;
    static constexpr int sheetChipHeight = 32;
    static constexpr int sheetChipRadius = 16;
    static constexpr int priorityDot = 8;
    static constexpr int avatarSize = 28;
    static constexpr int rowHeight = 44;
    static constexpr int memberRowLimit = 10;
    static constexpr qreal sheetHeightShare = 0.85;
};

} // namespace solmek
