#pragma once

#include "theme/app_theme.h"

namespace solmek {

// A row of the notification inbox and the inbox's empty state: an unread row is tinted, its
// glyph and dot in the inbox accent and its title heavier.
struct NotificationListStyle {
    TextStyle unreadTitle;
    TextStyle readTitle;
    TextStyle body;
    TextStyle time;
    TextStyle emptyTitle;
    TextStyle emptyLine;
    QColor unreadAccent;

    static constexpr int glyphSize = 22;
    static constexpr int dotSize = 8;
    static constexpr int emptyGlyphSize = 64;
    static constexpr int padding = AppTheme::space16;
    static constexpr int gap = AppTheme::space12;
    static constexpr int lineGap = AppTheme::space4;
    static constexpr int spinnerSize = 16;

    static NotificationListStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
