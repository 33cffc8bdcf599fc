#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Looks of the multi-item approval card.
struct MultiItemHitlCardStyle {
    QColor headerInk;    // "APPROVAL NEEDED"
    QColor separator;    // the thin lines around the items
    QColor accent;       // the Approve pill, the Rework pill's text, the submit button
    QColor onAccent;     // text on the accent fill
    QColor mutedInk;     // the Decline pill's text
    QColor mutedFill;    // the selected Decline pill
    QColor mutedBorder;  // the Decline pill's border
    QColor reworkFill;   // the selected Rework pill
    QColor reworkBorder; // the Rework pill's border (stronger when selected)
    QColor reworkStrongBorder;
    QColor disabledFill; // the inactive submit button
    QColor disabledInk;
    QColor detailsFill; // the payload box

    TextStyle label;
    TextStyle body;
    TextStyle meta;
    TextStyle strong;
    TextStyle pill;
    TextStyle code;

    static constexpr int pillRadius = 14;
    static constexpr int pillHeight = 28;
    static constexpr int pillPadding = 12;
    static constexpr int visiblePostsWithBanner = 2;
    static constexpr int noteMaxLength = 500;
    static constexpr int noteMaxLines = 2;
    static constexpr int bannerGlyph = 18;

    static MultiItemHitlCardStyle forWidget(const QWidget *widget = nullptr)
    {
        MultiItemHitlCardStyle s;
        s.headerInk = AppTheme::hitlHeaderColor(widget);
        s.separator = AppTheme::hitlSeparatorColor(widget);
        s.accent = AppTheme::accent();
        s.onAccent = QColor(Qt::white);
        s.mutedInk = AppTheme::txtSecondary(widget);
        s.mutedFill = AppTheme::isDark(widget) ? QColor(255, 255, 255, 26) : AppTheme::blackAt(0.06);
        s.mutedBorder = AppTheme::dividerClr(widget);
        QColor tint = AppTheme::accent();
        tint.setAlphaF(0.12);
        s.reworkFill = tint;
        QColor soft = AppTheme::accent();
        soft.setAlphaF(0.45);
        s.reworkBorder = soft;
        s.reworkStrongBorder = AppTheme::accent();
        s.disabledFill = AppTheme::isDark(widget) ? QColor(255, 255, 255, 20) : AppTheme::blackAt(0.06);
        s.disabledInk = AppTheme::txtTertiary(widget);
        s.detailsFill = AppTheme::bgSecondary(widget);
        s.label = AppTheme::labelSmallStrong();
        s.body = AppTheme::labelMedium();
        s.meta = AppTheme::labelSmall().withWeight(400);
        s.strong = AppTheme::labelMediumStrong();
        s.pill = AppTheme::labelSmallStrong();
        s.code = AppTheme::labelSmall().withWeight(400);
        return s;
    }
};

} // namespace solmek
