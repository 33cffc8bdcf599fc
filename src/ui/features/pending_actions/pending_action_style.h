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
    QColor barShadow;            // none in the dark theme (transparent)
    QColor approvedRecipientInk; // the check of an approved recipient
    QColor selectedInk;          // a ticked recipient, a chosen option, the question card
    QColor onSelectedInk;        // the label of a chosen option

    TextStyle title;
    TextStyle body;
    TextStyle meta;
    TextStyle caption;
    TextStyle badge;
    TextStyle keepThis;   // "I'd keep this one"
    TextStyle eventTitle; // an event of a calendar clash
    TextStyle stars;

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
    static constexpr int kvLabelWidth = 110;        // label column of the reply views
    static constexpr int calendarKvLabelWidth = 88; // label column of the calendar views
    static constexpr int optionPillRadius = 16;
    static constexpr int optionFadeMs = 200;
    static constexpr int noticeGlyph = 20;
    static constexpr qreal recommendedTint = 0.08;

    // The platform's colour by its key (any case).
    static QColor platformColor(const QString &key);

    static PendingActionStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
