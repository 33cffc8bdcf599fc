#pragma once

#include <QString>

namespace solmek {

// How prominent a provider's card is: high from priority 12, medium from 7, low below.
enum class WidgetPriorityClass { low, medium, high };

inline WidgetPriorityClass widgetPriorityClassFor(int priority)
{
    if (priority >= 12)
        return WidgetPriorityClass::high;
    if (priority >= 7)
        return WidgetPriorityClass::medium;
    return WidgetPriorityClass::low;
}

// Base of the home-card providers: each turns the data of one dashboard module into cards.
class WidgetProvider {
public:
    virtual ~WidgetProvider() = default;

    virtual QString moduleId() const = 0;
    // Higher comes first.
    virtual int priority() const = 0;
};

} // namespace solmek
