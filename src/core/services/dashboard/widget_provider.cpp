/*
 * Turns the map that the orchestrator holds for one module into at most one card. Each getWidgets
 * call reads the map afresh and passes it to the subclass's cardFor. hasWidgets checks only that a
 * map exists, so it can say true while getWidgets returns an empty list.
 */
#include "services/dashboard/widget_provider.h"

#include "app/service_locator.h"
#include "services/dashboard/widget_orchestrator.h"

#include <QDebug>

namespace solmek {

std::optional<QJsonObject> currentModuleData(const QString &moduleId)
{
    return ServiceLocator::instance().widgetOrchestrator().getModuleData(moduleId);
}

HomeWidget baseCardFor(const QJsonObject &moduleData)
{
    HomeWidget card;
    card.type = WidgetType::info;
    card.isDismissible = true;
    card.createdAt = QDateTime::currentDateTime();
    card.metadata = buildWidgetMetadata(moduleData);
    card.isFresh = true;
    return card;
}

QCoro::Task<void> SingleModuleWidgetProvider::onWidgetTapped(QString cardId)
{
    qDebug().noquote() << m_logTag + QStringLiteral(" Widget tapped: ") + cardId;
    co_return;
}

QCoro::Task<void> SingleModuleWidgetProvider::onWidgetDismissed(QString cardId)
{
    qDebug().noquote() << m_logTag + QStringLiteral(" Widget dismissed: ") + cardId;
    co_return;
}

QCoro::Task<bool> SingleModuleWidgetProvider::hasWidgets() { co_return currentModuleData(m_moduleId).has_value(); }

QCoro::Task<QList<HomeWidget>> SingleModuleWidgetProvider::getWidgets()
{
    QList<HomeWidget> out;
    const std::optional<QJsonObject> data = currentModuleData(m_moduleId);
    // No map and a map that cardFor turns down both end as an empty list, while an exception from
    // cardFor reaches whoever awaits the task.
    if (data) {
        if (std::optional<HomeWidget> card = cardFor(*data))
            out.append(std::move(*card));
    }
    co_return out;
}

} // namespace solmek
