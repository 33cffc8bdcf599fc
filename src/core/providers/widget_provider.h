#pragma once

#include "models/home_widget.h"

#include <QCoro/QCoroTask>
#include <QList>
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

    // At most one card, whose id begins with moduleId(). A provider whose cards are not built
    // yet has none.
    virtual QCoro::Task<bool> hasWidgets() { co_return false; }
    virtual QCoro::Task<QList<HomeWidget>> getWidgets() { co_return QList<HomeWidget>(); }
    virtual QCoro::Task<void> onWidgetTapped(QString cardId)
    {
        Q_UNUSED(cardId);
        co_return;
    }
    virtual QCoro::Task<void> onWidgetDismissed(QString cardId)
    {
        Q_UNUSED(cardId);
        co_return;
    }
};

} // namespace solmek
