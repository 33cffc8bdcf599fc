#pragma once

// What the provider tables of this folder share: providers by module id and one collection
// pass of a provider as text.

#include "services/dashboard/widget_orchestrator.h"
#include "services/dashboard/widget_provider.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace solmek::test {

// An orchestrator that never reads the feed: the tables set the module maps themselves.
class FeedlessOrchestrator : public WidgetOrchestrator {
protected:
    void fetchInBackground(bool full) override { Q_UNUSED(full); }
};

QJsonObject parseObject(const QString &json);

// A new provider of the module, as the registration builds it.
std::shared_ptr<WidgetProvider> providerFor(const QString &moduleId);

// What one collection pass of the provider gives: "-" for no card, "!" for a failed call,
// else "title | subtitle" (and, with a description, "| description | priority | colour").
QCoro::Task<QString> passTask(WidgetProvider &provider);
QString passOf(WidgetProvider &provider);

// A fresh registration with a feedless orchestrator in the service locator.
WidgetOrchestrator &startFeedlessModules();
// The factory back to the real one, and no module maps left for the next suite.
void stopFeedlessModules(WidgetOrchestrator &orchestrator);

} // namespace solmek::test
