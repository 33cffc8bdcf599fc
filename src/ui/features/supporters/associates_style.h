#pragma once

#include "models/supporter/supporter.h"
#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Looks of the associates page: its tabs and chips in the page's accent, the Bot tab's card
// and steps, the supporter cards with their status badges.
struct AssociatesStyle {
    TextStyle heading;
    TextStyle line;
    TextStyle tab;
    TextStyle chip;
    TextStyle chipSelected;
    TextStyle cardTitle;
    TextStyle body;
    TextStyle stepTitle;
    TextStyle stepLine;
    TextStyle stepNumber;
    TextStyle name;
    TextStyle email;
    TextStyle initials;
    TextStyle badge;
    TextStyle detail;
    TextStyle emptyTitle;
    TextStyle emptyLine;

    static constexpr int tabHeight = 44;
    static constexpr int tabIcon = 18;
    static constexpr int tabRadius = 10;
    static constexpr int barPadding = 4;
    static constexpr int barRadius = 12;
    static constexpr int skeletonPill = 36;
    static constexpr int skeletonCard = 120;
    static constexpr int skeletonCards = 3;
    static constexpr int listSkeletonCard = 100;
    static constexpr int cardRadius = 12;
    static constexpr int cardPadding = 16;
    static constexpr int cardGap = 12;
    static constexpr int sectionGap = 16;
    static constexpr int qrBox = 200;
    static constexpr int qrRadius = 12;
    static constexpr int qrGlyph = 96;
    static constexpr int cardIcon = 48;
    static constexpr int stepDisc = 24;
    static constexpr int helpIcon = 20;
    static constexpr int searchIcon = 18;
    static constexpr int searchHeight = 44;
    static constexpr int chipHeight = 32;
    static constexpr int chipPadX = 14;
    static constexpr int chipGap = 8;
    static constexpr int initialsBox = 48;
    static constexpr int initialsRadius = 10;
    static constexpr int badgeHeight = 22;
    static constexpr int badgePadX = 8;
    static constexpr int emptyIcon = 48;
    static constexpr int maxWidth = 1280;
    static constexpr int gutter = 96;

    static AssociatesStyle forWidget(const QWidget *widget = nullptr);

    // The page's accent: the selected tab and chip, the step discs, the crown.
    static QColor accent();
    // What a status badge is drawn in: text over fill.
    static QColor badgeText(supporter::SupporterStatus status, const QWidget *widget);
    static QColor badgeFill(supporter::SupporterStatus status, const QWidget *widget);
};

} // namespace solmek
