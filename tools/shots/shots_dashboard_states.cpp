// The dashboard's state views: compiling, empty and a failed load, on a wide and a small window;
// the carousel on a phone's width.
#include "shot_registry.h"

#include "features/dashboard/mobile_widget_carousel.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "models/home_widget.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {

// Draws the dashboard without cards in each load state, and the carousel at a phone's width with
// the fixture cards declared here. stateView() serves six shots: the Load value picks the state
// and the registration the size.
QList<HomeWidget> dashboardFixtureCards();

namespace {

enum class Load { compiling, empty, failed };

QWidget *stateView(QWidget *window, Load load)
{
    DashboardBody *body = DashboardBody::forPreview({}, DashboardViewMode::briefing, window);
    // Load::empty matches neither branch: a body with no cards and no load call is the empty state
    // itself. A failure passes false plus the message.
    if (load == Load::compiling)
        body->showPreviewLoad(true);
    else if (load == Load::failed)
        body->showPreviewLoad(false, u"Connection to the dashboard timed out"_s);
    return body;
}

QWidget *narrowCarousel(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *row = new QHBoxLayout(box);
    // Without the default margins the 340 wide carousel fits the 380 wide window with 40 to spare.
    row->setContentsMargins(0, 0, 0, 0);
    auto *carousel = new MobileWidgetCarousel({}, box);
    carousel->setFixedSize(340, 640);
    carousel->setState(dashboardFixtureCards(), {}, false, false);
    row->addWidget(carousel);
    return box;
}

} // namespace

SOLMEK_SHOT(
    "dashboard-compiling", [](QWidget *w) { return stateView(w, Load::compiling); }, QSize(1100, 700), 200);
SOLMEK_SHOT(
    "dashboard-compiling-narrow", [](QWidget *w) { return stateView(w, Load::compiling); }, QSize(420, 700), 200);
SOLMEK_SHOT(
    "dashboard-empty", [](QWidget *w) { return stateView(w, Load::empty); }, QSize(1100, 700), 200);
SOLMEK_SHOT(
    "dashboard-empty-narrow", [](QWidget *w) { return stateView(w, Load::empty); }, QSize(420, 700), 200);
SOLMEK_SHOT(
    "dashboard-error", [](QWidget *w) { return stateView(w, Load::failed); }, QSize(1100, 700), 200);
SOLMEK_SHOT(
    "dashboard-error-narrow", [](QWidget *w) { return stateView(w, Load::failed); }, QSize(420, 700), 200);
SOLMEK_SHOT("dashboard-carousel-narrow", &narrowCarousel, QSize(380, 700), 500);

} // namespace solmek::shots
