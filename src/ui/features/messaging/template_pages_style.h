/*
 * Holds the fonts, colours and fixed sizes shared by the template lists and forms. The sizes are
 * constants that need no instance, while fonts and colours are filled in by forWidget().
 */
#pragma once

#include "models/message_template.h"
#include "theme/app_theme.h"

namespace solmek {

// Looks of the template lists and forms.
struct TemplatePagesStyle {
    // Built with braces as text, then fill, so swapping the fields would swap the colours without
    // an error.
    struct Chip {
        QColor text;
        QColor fill;
    };

    TextStyle rowName;
    TextStyle rowSubtitle;
    TextStyle chipText;
    // Read while forWidget() makes the stripe colour. Changing it on a finished style does not
    // alter stripe.
    qreal stripeAlpha = 0.025;
    QColor stripe;
    TextStyle emptyTitle;
    TextStyle emptyText;
    TextStyle noMatch;
    QColor emptyIcon;
    TextStyle sectionHeading;
    TextStyle sectionLine;
    TextStyle pickerLabel;
    TextStyle pickerValue;
    QColor pickerFill;
    QColor pickerBorder;
    QColor blankAction;
    QColor warning;
    TextStyle counter;
    TextStyle buttonType;

    static constexpr int rowPadding = 12;
    static constexpr int rowGap = 8;
    static constexpr int rowSpacing = 12;
    static constexpr qreal rowRadius = 6;
    // Counted on each side, so the chip is 20 wider than its text.
    static constexpr int chipPaddingX = 10;
    static constexpr int chipPaddingY = 4;
    static constexpr int nameTooltipMs = 500;
    static constexpr int chipTooltipMs = 300;
    static constexpr int emptyIconSize = 40;
    static constexpr int emptyPadding = 32;
    static constexpr int formMaxWidth = 1280;
    static constexpr int formGap = 16;
    static constexpr int fieldGap = 12;
    static constexpr int pickerPadding = 12;
    static constexpr qreal pickerRadius = 6;
    static constexpr int saveHeight = 44;
    static constexpr int subtitleLength = 60;
    static constexpr int pickerWidth = 200;
    static constexpr int switchWidth = 36;
    static constexpr int switchHeight = 20;
    static constexpr int switchKnobInset = 3;
    static constexpr int buttonCardPadding = 12;
    static constexpr int typeIconSize = 16;

    // The chip's colours for a status.
    Chip chip(MessageTemplateStatus status) const;

    static TemplatePagesStyle forWidget(const QWidget *widget = nullptr);

private:
    Chip lightChip(MessageTemplateStatus status) const;

    // These three are inputs to chip(). A style not made by forWidget() counts as light and has
    // invalid colours for draft and failed.
    bool m_dark = false;
    QColor m_tertiary;
    QColor m_neutral;
};

} // namespace solmek
