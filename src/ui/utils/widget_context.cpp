/*
 * Finds the width a widget should lay out for and sorts it into a breakpoint. Regions store their
 * override as a dynamic property that mediaWidth looks up, while windowWidth ignores it, so
 * isExpanded and isWindowExpanded can disagree inside such a region.
 */
#include "utils/widget_context.h"

#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <limits>

namespace solmek {

namespace {
const char *const kMediaWidth = "solmekMediaWidth";
}

double WidgetContext::mediaWidth(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        const QVariant width = w->property(kMediaWidth);
        if (width.isValid())
            return width.toDouble();
        // A dialog's parentWidget leads on to its owner, whose override must not reach the dialog.
        if (w->isWindow())
            break;
    }
    return windowWidth(context);
}

void WidgetContext::setMediaWidth(QWidget *region, std::optional<double> width)
{
    if (!region)
        return;
    // Setting an invalid QVariant removes the dynamic property, so lookups fall through to the
    // ancestors again.
    region->setProperty(kMediaWidth, width ? QVariant(*width) : QVariant());
}

LayoutBreakpoint WidgetContext::getBreakpoint(const QWidget *context)
{
    return ResponsiveUtils::breakpointForWidth(mediaWidth(context));
}

bool WidgetContext::isExpanded(const QWidget *context) { return getBreakpoint(context) == LayoutBreakpoint::expanded; }

double WidgetContext::windowWidth(const QWidget *context)
{
    if (!context)
        return std::numeric_limits<double>::quiet_NaN();
    const QWidget *window = context->window();
    if (const QWindow *handle = window->windowHandle()) {
        const double dpr = handle->devicePixelRatio();
        return ResponsiveUtils::logicalWidth(handle->width() * dpr, dpr);
    }
    return window->width();
}

bool WidgetContext::isWindowExpanded(const QWidget *context)
{
    return ResponsiveUtils::isExpandedWidth(windowWidth(context));
}

} // namespace solmek
