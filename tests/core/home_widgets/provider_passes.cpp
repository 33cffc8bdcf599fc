/*
 * Gives tests a widget provider for a module id and boils its result down to one line of text that
 * can be compared. The line is made by a coroutine that asks the provider for its cards, and a
 * blocking wrapper hands it to ordinary test code. A second pair of functions starts the program's
 * modules with a substitute orchestrator and undoes that afterwards; the orchestrator returned by
 * the start is the one to pass to the stop.
 */
#include "provider_passes.h"

#include "app/app_modules.h"
#include "app/service_locator.h"
#include "providers/analytics_widget_provider.h"
#include "providers/calendar_queue_widget_provider.h"
#include "providers/calendar_widget_provider.h"
#include "providers/cash_position_widget_provider.h"
#include "providers/competitors_widget_provider.h"
#include "providers/constituency_heat_map_widget_provider.h"
#include "providers/conversations_widget_provider.h"
#include "providers/customers_widget_provider.h"
#include "providers/decision_action_executions_widget_provider.h"
#include "providers/engagement_queue_widget_provider.h"
#include "providers/generic_list_widget_provider.h"
#include "providers/goals_widget_provider.h"
#include "providers/inbox_queue_widget_provider.h"
#include "providers/invoices_widget_provider.h"
#include "providers/leads_funnel_widget_provider.h"
#include "providers/mentions_dossier_widget_provider.h"
#include "providers/messaging_queue_widget_provider.h"
#include "providers/reviews_widget_provider.h"
#include "providers/sm_activity_widget_provider.h"
#include "providers/strategies_widget_provider.h"
#include "providers/task_widget_provider.h"
#include "providers/today_briefing_widget_provider.h"
#include "providers/vendor_health_widget_provider.h"
#include "test_env.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace solmek::test {

// Text that is not valid JSON, or whose top level is not an object, gives an empty object and no
// error.
QJsonObject parseObject(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

// Each call makes a new provider, so no state held in one carries over to the next. Ids are
// compared exactly, including case.
std::shared_ptr<WidgetProvider> providerFor(const QString &moduleId)
{
    if (moduleId == u"tasks"_s)
        return std::make_shared<TaskWidgetProvider>();
    if (moduleId == u"calendar"_s)
        return std::make_shared<CalendarWidgetProvider>();
    if (moduleId == u"conversations"_s)
        return std::make_shared<ConversationsWidgetProvider>();
    if (moduleId == u"analytics"_s)
        return std::make_shared<AnalyticsWidgetProvider>();
    if (moduleId == u"sm_activity"_s)
        return std::make_shared<SmActivityWidgetProvider>();
    if (moduleId == u"calendar_queue"_s)
        return std::make_shared<CalendarQueueWidgetProvider>();
    if (moduleId == u"inbox_queue"_s)
        return std::make_shared<InboxQueueWidgetProvider>();
    if (moduleId == u"today_briefing"_s)
        return std::make_shared<TodayBriefingWidgetProvider>();
    if (moduleId == u"engagement_queue"_s)
        return std::make_shared<EngagementQueueWidgetProvider>();
    if (moduleId == u"messaging_queue"_s)
        return std::make_shared<MessagingQueueWidgetProvider>();
    if (moduleId == u"goals"_s)
        return std::make_shared<GoalsWidgetProvider>();
    if (moduleId == u"strategies"_s)
        return std::make_shared<StrategiesWidgetProvider>();
    if (moduleId == u"competitors"_s)
        return std::make_shared<CompetitorsWidgetProvider>();
    // Id and class name differ here, so searching for one does not find the other.
    if (moduleId == u"mandate_executions"_s)
        return std::make_shared<DecisionActionExecutionsWidgetProvider>();
    if (moduleId == u"mentions_dossier"_s)
        return std::make_shared<MentionsDossierWidgetProvider>();
    if (moduleId == u"customers"_s)
        return std::make_shared<CustomersWidgetProvider>();
    if (moduleId == u"leads_funnel"_s)
        return std::make_shared<LeadsFunnelWidgetProvider>();
    if (moduleId == u"cash_position"_s)
        return std::make_shared<CashPositionWidgetProvider>();
    if (moduleId == u"invoices"_s)
        return std::make_shared<InvoicesWidgetProvider>();
    if (moduleId == u"vendor_health"_s)
        return std::make_shared<VendorHealthWidgetProvider>();
    if (moduleId == u"party_constituency_heat_map"_s)
        return std::make_shared<ConstituencyHeatMapWidgetProvider>();
    // The fallback: an id that matches none of the above, a mistyped one included, gets the
    // reviews provider.
    return std::make_shared<ReviewsWidgetProvider>();
}

// Caught inside a coroutine: waiting from outside on a task that fails does not return.
QCoro::Task<QString> passTask(WidgetProvider &provider)
{
    // There are three outcomes: "-" when there is nothing to show, "!" when the provider throws,
    // and otherwise the text of its first card.
    try {
        const bool has = co_await provider.hasWidgets();
        if (!has)
            co_return u"-"_s;
        const QList<HomeWidget> cards = co_await provider.getWidgets();
        if (cards.isEmpty())
            co_return u"-"_s;
        const HomeWidget &card = cards.first();
        QString out = card.title + u" | "_s + card.subtitle.value_or(QString());
        // A card without a description ends after the subtitle, leaving out priority and colour
        // too. Newlines become slashes to keep the result on one line. The mask drops the colour's
        // top byte and the hex is not padded, so 0xFF00FF00 is written as ff00.
        if (card.description)
            out += u" | "_s + QString(*card.description).replace(u'\n', u'/') + u" | "_s + toWire(card.priority) +
                   u" | "_s + QString::number(card.color & 0xFFFFFF, 16);
        co_return out;
    } catch (const std::exception &) {
    }
    co_return u"!"_s;
}

// Runs the event loop until the task has ended, so the provider needs to live no longer than this
// call.
QString passOf(WidgetProvider &provider) { return QCoro::waitFor(passTask(provider)); }

// The order matters: the test paths are chosen before files are cleared, and old services are
// reset and the factory set before initialize() builds the modules. The reference returned comes
// from the service locator, so the caller must not delete it.
WidgetOrchestrator &startFeedlessModules()
{
    useTestPaths();
    clearTestFiles();
    ServiceLocator::instance().resetForTesting();
    AppModules::resetForTesting();
    AppModules::setOrchestratorFactoryForTesting([] { return new FeedlessOrchestrator(); });
    QCoro::waitFor(AppModules::initialize());
    return ServiceLocator::instance().widgetOrchestrator();
}

void stopFeedlessModules(WidgetOrchestrator &orchestrator)
{
    // Without this, the next start in the same process would still have the substitute factory in
    // place.
    AppModules::setOrchestratorFactoryForTesting(nullptr);
    orchestrator.clearModuleDataInMemory();
}

} // namespace solmek::test
