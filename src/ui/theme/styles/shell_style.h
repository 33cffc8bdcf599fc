#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The desktop shell's chrome: the rail and its tooltips, the menu columns and their badges, the
// page top bar, the drawer, the avatar and its popover, and the debug console.
struct ShellStyle {
    // Rail
    QColor railHighlight;  // the current mode's box
    QColor railActiveIcon; // an active chrome button's icon
    QColor envBadgeFill;
    QColor envBadgeText;
    TextStyle envBadge;
    QColor tooltipFill;
    QColor tooltipText;
    TextStyle tooltip;
    // Menus
    QColor menuHighlight;
    QColor menuHighlightIcon;
    TextStyle menuSectionTitle;
    TextStyle menuItem;
    TextStyle menuItemSelected;
    QColor countChipBorder;
    TextStyle countChip;
    // Page top bar
    TextStyle topBarTitle;
    // The files icon's count badge keeps these two colours whatever the theme.
    QColor filesBadgeFill;
    QColor filesBadgeText;
    TextStyle filesBadge;
    // Drawer
    QColor drawerIcon;
    QColor drawerHeaderShadow; // light mode only
    QColor danger;             // "Logout" and "Sign out"
    TextStyle drawerSection;
    TextStyle drawerEntry;
    // Avatar and its popover
    TextStyle avatarInitials;
    QColor popoverBarrier;
    QColor popoverDivider;
    TextStyle popoverName;
    TextStyle popoverEmail;
    TextStyle popoverAction;
    // Debug console (set in the fixed-width family)
    TextStyle consoleLine;
    TextStyle consoleTitle;

    // A window caption button's fill (transparent for none) and glyph colour.
    struct CaptionLook {
        QColor fill;
        QColor glyph;
    };
    static CaptionLook captionLook(bool isClose, bool hovered, bool pressed, bool dark);

    static ShellStyle forWidget(const QWidget *widget = nullptr);
    // The drawer header's logo gradient, top left to bottom right over `rect`.
    static QBrush drawerLogoGradient(const QRectF &rect);
};

} // namespace solmek
