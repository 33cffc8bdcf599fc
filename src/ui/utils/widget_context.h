#pragma once

#include "utils/responsive_utils.h"

#include <optional>

class QWidget;

namespace solmek {

// ResponsiveUtils' questions asked of a place in the widget tree.
class WidgetContext {
public:
    // The media width of a widget: the nearest region (the widget or an ancestor) that set one
    // with setMediaWidth, else its window's width.
    static double mediaWidth(const QWidget *context);
    // Regions that lay out at another width than their window (zoom, nested panes).
    static void setMediaWidth(QWidget *region, std::optional<double> width);

    static LayoutBreakpoint getBreakpoint(const QWidget *context);
    static bool isExpanded(const QWidget *context);
    // The window's own width in logical pixels, whatever regions inside it report.
    static double windowWidth(const QWidget *context);
    static bool isWindowExpanded(const QWidget *context);
};

} // namespace solmek
