#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QString>

namespace solmek {

// Looks of the pending action detail page, its views and its prompt bar.
struct PendingActionStyle {
    QColor headerAccent;   // the typed views' header tile and badge
    QColor approvedInk;    // the check of an approved action
    QColor declinedInk;    // the cross of a declined one
    QColor expiredInk;     // the clock of an expired one in the typed views
    QColor postExpiredInk; // the clock of an expired post
    QColor errorInk;
    QColor boxFill; // text boxes on the secondary background
    QColor playBadgeFill;
    QColor playBadgeInk;
    QColor sendGradientStart;
    QColor sendGradientEnd;
    QColor sendInk;
    QColor barFill;
    QColor barShadow; // none in the dark theme (transparent)

    TextStyle title;
    TextStyle body;
    TextStyle meta;
    TextStyle caption;
    TextStyle badge;

    static constexpr int pageInset = AppTheme::space16;
    static constexpr int gap = AppTheme::space12;
    static constexpr int cardInset = AppTheme::space16;
    static constexpr int tileSize = 100;
    static constexpr int headerTile = 40;
    static constexpr int playBadge = 32;
    static constexpr int platformGlyph = 16;
    static constexpr int placeholderGlyph = 28;
    static constexpr int playGlyph = 16;
    static constexpr int sendGlyph = 18;
    static constexpr int promptMaxHeight = 120;
    static constexpr int sendButton = 40;
    static constexpr int barRadius = AppTheme::radiusCard;
    static constexpr int boxRadius = AppTheme::radiusMenu;
    static constexpr int contentMaxWidth = 760;

    // The platform's colour by its key (any case).
    static QColor platformColor(const QString &key);

    static PendingActionStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
