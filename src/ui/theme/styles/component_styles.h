#pragma once

#include "theme/app_theme.h"

#include <optional>

namespace solmek {

// The theme's looks of the stock components, for the mode in effect at a context: what a page
// gets from a stock control (AppStyle paints QPushButton, QLineEdit, QComboBox, QMenu … with
// them) and what a painted piece reads when it stands in for one of them.
struct ComponentStyles {
    struct AppBar {
        QColor background;
        QColor foreground;
        int elevation = 0;
        int scrolledUnderElevation = 1;
        TextStyle title;
    };
    struct Card {
        QColor fill;
        QColor shadow;
        QColor border;
        int elevation = 2;
        qreal radius = 0;
        qreal borderWidth = 1;
    };
    // The raised button: the stock push button.
    struct ElevatedButton {
        QColor background;
        QColor foreground;
        QColor shadow;
        int elevation = 2;
        int paddingH = 0;
        int paddingV = 0;
        qreal radius = 0;
        TextStyle label;
        QColor disabledBackground;
        QColor disabledForeground;
        QColor hoverOverlay;
        QColor pressedOverlay;
    };
    struct Input {
        QColor fill;
        QColor border;
        QColor focusedBorder;
        qreal borderWidth = 1;
        qreal focusedBorderWidth = 2;
        int paddingH = 0;
        int paddingV = 0;
        qreal radius = 0;
        TextStyle label;
        QColor labelColor;
        QColor text;
        QColor disabledText;
    };
    struct Chip {
        QColor background;
        QColor selected;
        QColor border;
        qreal borderWidth = 0.5;
        int paddingH = 0;
        int paddingV = 0;
        qreal radius = 0;
        TextStyle label;
        QColor labelColor;
        QColor secondaryLabelColor;
    };
    struct PopupMenu {
        QColor fill;
        QColor border;
        QColor shadow;
        qreal borderWidth = 0.5;
        qreal radius = 0;
        int elevation = 8;
        TextStyle item;
        QColor itemText;
        QColor itemDisabledText;
        QColor itemShortcut;
        QColor itemHover;
        QColor separator;
    };
    struct BottomSheet {
        QColor background;
        int elevation = 0;
        qreal topRadius = 0;
    };
    // Only the dark theme styles dialogs; the light one keeps the defaults.
    struct Dialog {
        QColor background;
        qreal radius = 0;
        TextStyle title;
        QColor titleColor;
        TextStyle content;
        QColor contentColor;
    };
    struct DatePicker {
        QColor background;
        QColor headerBackground;
        QColor headerForeground;
        QColor shadow;
        int elevation = 8;
        qreal radius = 0;
        QColor border;
        qreal borderWidth = 1;
        TextStyle weekday;
        QColor weekdayColor;
        TextStyle day;
        QColor dayText;
        QColor selectedDayText;
        QColor selectedDayFill;
        QColor todayText;
        QColor todayFill;
        QColor todayBorder;
        QColor rangeFill;
        TextStyle cancel;
        QColor cancelColor;
        TextStyle confirm;
        QColor confirmColor;
    };
    // The stock scroll bar and check box, which the theme leaves to the toolkit: quiet
    // handles and boxes in the kit's border and primary colours.
    // Sizes are the same in both modes: the style's metrics read them without building the rest.
    struct ScrollBar {
        int extent = AppTheme::space12;
        int minimumHandle = 4 * AppTheme::space8;
        int handleInset = AppTheme::space2 + 1;
        QColor handle;
        QColor handleActive;
    };
    struct Toggle {
        int size = AppTheme::space16 + AppTheme::space2;
        qreal radius = 0;
        qreal borderWidth = 2;
        QColor border;
        QColor checkedFill;
        QColor mark;
        QColor disabledBorder;
        int labelSpacing = AppTheme::space8;
    };

    AppBar appBar;
    Card card;
    ElevatedButton elevatedButton;
    Input input;
    Chip chip;
    PopupMenu popupMenu;
    BottomSheet bottomSheet;
    std::optional<Dialog> dialog;
    DatePicker datePicker;
    ScrollBar scrollBar;
    Toggle toggle;

    static ComponentStyles forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
