#pragma once

#include <cmath>

namespace solmek {

enum class LayoutBreakpoint { compact, medium, expanded };

// Width classes in logical pixels; each bound belongs to the larger class. The widget-side
// questions (a region's media width, the window's width) are answered by WidgetContext.
class ResponsiveUtils {
public:
    static constexpr double mediumMinWidth = 600.0;
    static constexpr double expandedMinWidth = 840.0;

    // A width that is not a number is compact.
    static constexpr LayoutBreakpoint breakpointForWidth(double width)
    {
        if (std::isnan(width))
            return LayoutBreakpoint::compact;
        if (width >= expandedMinWidth)
            return LayoutBreakpoint::expanded;
        if (width >= mediumMinWidth)
            return LayoutBreakpoint::medium;
        return LayoutBreakpoint::compact;
    }
    static constexpr bool isExpandedWidth(double width)
    {
        return breakpointForWidth(width) == LayoutBreakpoint::expanded;
    }

    // Logical width of a view from its physical width and device pixel ratio.
    static double logicalWidth(double physicalWidth, double devicePixelRatio)
    {
        return devicePixelRatio > 0 ? physicalWidth / devicePixelRatio : physicalWidth;
    }
};

} // namespace solmek
