#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace solmek {

// The anchor edge the menu lines up with.
enum class PopupAlign { start, end, center };

// One row of an elegant popup menu. `value` is reported when the row is chosen and keys
// the selection of a multi-select menu.
struct ElegantPopupItem {
    QVariant value;
    QString label;
    char32_t icon = 0; // glyph of the icon font; used when svgAsset is empty
    QString svgAsset;  // drawn instead of icon, tinted with the icon colour
    bool enabled = true;
    bool destructive = false;
    bool selected = false;
    // When set, a filled dot of this colour stands in place of the icon, and the label takes it
    // while the item is selected (a status picker's colours).
    QColor dotColor = {};

    // The item as shown with `selected` set to `flag` (itself when it already agrees).
    ElegantPopupItem withSelected(bool flag) const
    {
        if (selected == flag)
            return *this;
        ElegantPopupItem copy = *this;
        copy.selected = flag;
        return copy;
    }
};

struct ElegantPopupOptions {
    PopupAlign align = PopupAlign::start;
    bool dismissOnSelect = true; // single-select only
    QPointer<QWidget> header;    // shown above the rows; the menu takes ownership
    int menuWidth = 240;
    bool multiSelect = false;
};

} // namespace solmek
