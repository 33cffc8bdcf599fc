#pragma once

#include "models/home_widget.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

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

inline WidgetPriority widgetPriorityFor(int priority)
{
    switch (widgetPriorityClassFor(priority)) {
    case WidgetPriorityClass::high: return WidgetPriority::high;
    case WidgetPriorityClass::medium: return WidgetPriority::medium;
    case WidgetPriorityClass::low: break;
    }
    return WidgetPriority::low;
}

// The latest map of the module, read from the orchestrator of the service locator (which
// throws while there is none); none when the module sent nothing yet.
std::optional<QJsonObject> currentModuleData(const QString &moduleId);

// Base of the home-card providers: each turns the data of one dashboard module into cards.
class WidgetProvider {
public:
    virtual ~WidgetProvider() = default;

    virtual QString moduleId() const = 0;
    // Higher comes first.
    virtual int priority() const = 0;

    // At most one card, whose id begins with moduleId(). Everything comes from the module's map
    // at the moment of the call; a value of the wrong kind in it fails the call.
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

// A provider of one module with its own texts: taps and dismissals only write a line with its
// log tag ("[TaskProvider]"), as the dashboard opens the card's route itself.
class SingleModuleWidgetProvider : public WidgetProvider {
public:
    SingleModuleWidgetProvider(QString moduleId, int priority, QString logTag)
        : m_moduleId(std::move(moduleId)), m_priority(priority), m_logTag(std::move(logTag))
    {
    }

    QString moduleId() const override { return m_moduleId; }
    int priority() const override { return m_priority; }
    const QString &logTag() const { return m_logTag; }

    QCoro::Task<void> onWidgetTapped(QString cardId) override;
    QCoro::Task<void> onWidgetDismissed(QString cardId) override;

    // Whether the module sent a map; the queues ask more of it.
    QCoro::Task<bool> hasWidgets() override;
    QCoro::Task<QList<HomeWidget>> getWidgets() override;
    // The card of the module's map, none when it shows nothing; a value of the wrong kind throws.
    virtual std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const = 0;

private:
    QString m_moduleId;
    int m_priority;
    QString m_logTag;
};

// The accent of the queue and generic cards, opaque.
inline constexpr QRgb kCardAccentColor = 0xFFD97548;

// "s" unless the count is 1: the {s} of the card texts.
inline QString pluralS(qsizetype count) { return count == 1 ? QString() : QStringLiteral("s"); }

// A card with the conventions every provider shares: dismissible, created now, fresh, the map's
// display keys as metadata.
HomeWidget baseCardFor(const QJsonObject &moduleData);

} // namespace solmek
