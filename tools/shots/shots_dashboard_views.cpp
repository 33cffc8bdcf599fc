// Dashboard views: the add-widget panel on a wide and a small window, and the briefing with a
// row open on "Last week" above the goals band.
#include "shot_registry.h"

#include "features/dashboard/add_widget_chat_sheet.h"
#include "features/dashboard/briefing_rules.h"
#include "features/dashboard/dashboard_briefing_view.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "models/home_widget.h"
#include "platform/overlay_host.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {

// Shows the add-widget panel over a grid, and a briefing moved to last week, both starting from
// the fixture cards declared here. addWidgetPanel() fills and shows the window itself, pushes the
// panel and returns null; briefingLastWeek() swaps in its own goals card and returns the body with
// a row toggled and the time window chosen.
QList<HomeWidget> dashboardFixtureCards();

namespace {

QWidget *addWidgetPanel(QWidget *window, QSize size)
{
    QWidget *body = DashboardBody::forPreview(dashboardFixtureCards(), DashboardViewMode::grid, window);
    window->layout()->addWidget(body);
    window->resize(size);
    window->show();
    // The panel is pushed only after these events have run, so it covers a window that is shown
    // and laid out.
    QCoreApplication::processEvents();
    OverlayHost::of(window)->push(new AddWidgetChatSheet);
    return nullptr;
}

// Signed hours from now: horizon(-50) is two days and two hours ago.
QString horizon(qint64 hours) { return QDateTime::currentDateTimeUtc().addSecs(hours * 3600).toString(Qt::ISODate); }

HomeWidget goalsCard()
{
    HomeWidget goals;
    goals.id = u"goals_active"_s;
    goals.title = u"Goals"_s;
    goals.icon = u"flag"_s;
    // The markers fill in order: g1 ends in 30 hours, g2 ended 50 hours ago, g3 ends in 20 hours
    // and has no status, g4 has no end, and g5 ended 480 hours, or 20 days, ago. "15%" and "32%"
    // survive arg() because no digit follows the sign.
    const QString json = uR"({"shapeId":"goals","previewItems":[
        {"id":"g1","title":"Weekend covers up 15%","meta":{"status":"on_pace","horizonEnd":"%1"}},
        {"id":"g2","title":"Food cost under 32%","meta":{"status":"off_pace","horizonEnd":"%2"}},
        {"id":"g3","title":"Launch the winter menu","meta":{"horizonEnd":"%3"}},
        {"id":"g4","title":"Five-star average on reviews","meta":{"status":"achieved"}},
        {"id":"g5","title":"Catering van","meta":{"status":"abandoned","horizonEnd":"%4"}}]})"_s.arg(
        horizon(30), horizon(-50), horizon(20), horizon(-480));
    goals.metadata = QJsonDocument::fromJson(json.toUtf8()).object();
    return goals;
}

QWidget *briefingLastWeek(QWidget *window)
{
    // The goals of every status in place of the fixture's own.
    QList<HomeWidget> cards = dashboardFixtureCards();
    // Removal comes before the append, because the new card has the shapeId goals too and could be
    // caught by the same test.
    cards.removeIf([](const HomeWidget &c) { return BriefingRules::moduleIdOf(c) == u"goals"_s; });
    cards.append(goalsCard());
    DashboardBody *body = DashboardBody::forPreview(cards, DashboardViewMode::briefing, window);
    if (DashboardBriefingView *briefing = body->briefing()) {
        // The id belongs to a fixture card; a rename there must be followed here.
        briefing->toggleExpanded(u"tasks_overdue"_s);
        briefing->selectWindow(BriefingTimeWindow::lastWeek);
    }
    return body;
}

} // namespace

SOLMEK_SHOT(
    "dashboard-add-widget", [](QWidget *w) { return addWidgetPanel(w, QSize(1100, 860)); }, QSize(1100, 860), 400);
SOLMEK_SHOT(
    "dashboard-add-widget-narrow", [](QWidget *w) { return addWidgetPanel(w, QSize(850, 700)); }, QSize(850, 700), 400);
SOLMEK_SHOT("dashboard-briefing-last-week", &briefingLastWeek, QSize(1100, 1500), 300);
SOLMEK_SHOT("dashboard-briefing-last-week-narrow", &briefingLastWeek, QSize(700, 1500), 300);

} // namespace solmek::shots
