#pragma once

#include "theme/app_theme.h"

#include <QColor>

class QWidget;

namespace solmek {

// Looks of the notification settings page: its headings, cards, switches, slider, time fields
// and channel chips.
struct NotificationSettingsStyle {
    TextStyle heading;      // "How would you like to hear from me?"
    TextStyle saving;       // "Saving…"
    TextStyle cardTitle;    // a category's label, "Quiet hours", "Email digest"
    TextStyle cardText;     // descriptions and captions
    TextStyle rowLabel;     // "Send to phone"
    TextStyle fieldCaption; // "From", "Morning"
    TextStyle fieldValue;   // the time in a field
    TextStyle chipLabel;
    TextStyle chipLabelSelected;
    TextStyle breach;
    TextStyle errorTitle; // "I had trouble loading your notification settings"
    TextStyle errorText;

    static NotificationSettingsStyle forWidget(const QWidget *widget = nullptr);

    static QColor accent() { return AppTheme::accent(); }
    // The accent-tinted boxes (the breach caption, a selected chip).
    static QColor tint(const QWidget *context)
    {
        return blendOver(withAlpha(accent(), tintAlpha), AppTheme::bgCard(context));
    }
    static QColor switchOff(const QWidget *context)
    {
        return withAlpha(AppTheme::txtTertiary(context), switchOffAlpha);
    }

    static constexpr qreal maxWidth = 1280;
    static constexpr int pagePadding = AppTheme::space24;
    static constexpr int sectionGap = AppTheme::space16;
    static constexpr int headingTop = AppTheme::space8;
    static constexpr int cardPadding = AppTheme::space20;
    static constexpr int cardGap = AppTheme::space12;
    static constexpr int rowGap = AppTheme::space8;
    static constexpr int spinner = 14;
    static constexpr qreal tintAlpha = 0.12;
    static constexpr qreal switchOffAlpha = 0.45;
    static constexpr qreal disabledAlpha = 0.4;
    static constexpr int switchWidth = 40;
    static constexpr int switchHeight = 22;
    static constexpr int switchKnobInset = 3;
    static constexpr int sliderThumb = 18;
    static constexpr int sliderTrack = 4;
    static constexpr int sliderMinWidth = 180;
    static constexpr int fieldHeight = 44;
    static constexpr int fieldGlyph = 16;
    static constexpr int fieldRadius = 8;
    static constexpr int fieldMinWidth = 120;
    static constexpr int chipHeight = 32;
    static constexpr int chipGlyph = 14;
    static constexpr int chipPadding = AppTheme::space12;
    static constexpr int chipAnimationMs = 120;
    static constexpr int breachGlyph = 16;
    static constexpr int breachRadius = 8;
    static constexpr int breachPadding = AppTheme::space12;
    static constexpr int retryGlyph = 16;
    static constexpr int skeletonCards = 4;
    static constexpr int skeletonRows = 3;
    static constexpr int skeletonBar = 14;
    static constexpr int skeletonTitle = 18;
    static constexpr int skeletonHeading = 22;
    static constexpr int skeletonHeadingWidth = 280;
    static constexpr int skeletonTitleWidth = 180;
    static constexpr int skeletonTextWidth = 320;
    static constexpr int skeletonRowWidth = 140;
};

} // namespace solmek
