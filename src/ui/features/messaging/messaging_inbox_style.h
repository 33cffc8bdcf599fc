/*
 * Keeps the inbox's fixed measures as compile-time constants and its theme-dependent text styles
 * and colours as plain members that one factory call fills together.
 */
#pragma once

#include "theme/app_theme.h"

class QWidget;

namespace solmek {

// Looks of the inbox page: the conversation tiles and the page's state views.
struct MessagingInboxStyle {
    static constexpr int avatar = 44;
    static constexpr int minTileWidth = 320;
    // Alpha put on the accent colour to make avatarFill, on a scale from 0 to 1.
    static constexpr qreal avatarTintAlpha = 0.10;
    static constexpr int platformIcon = 14;
    static constexpr int tilePaddingX = 16;
    static constexpr int tilePaddingY = 12;
    static constexpr int tileGap = 12;
    static constexpr int lineGap = 2;
    static constexpr int badgeHeight = 20;
    static constexpr int badgeMinWidth = 20;
    static constexpr int badgePaddingX = 6;
    static constexpr int stateIcon = 48;
    // Placeholder rows per loading view, whatever number of threads arrives later.
    static constexpr int skeletonRows = 6;
    static constexpr qreal fadedAlpha = 0.75;

    TextStyle name;
    TextStyle nameUnread;
    TextStyle time;
    TextStyle account;
    TextStyle snippet;
    TextStyle snippetUnread;
    TextStyle avatarLetter;
    TextStyle badge;
    TextStyle intro;
    TextStyle stateText;
    QColor primary;
    QColor secondary;
    QColor faded;
    QColor accent;
    QColor avatarFill;
    QColor badgeText;
    QColor divider;
    QColor hover;
    QColor stateIconColor;
    QColor errorColor;

    // The result is a snapshot: a later theme change does not reach it.
    static MessagingInboxStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
