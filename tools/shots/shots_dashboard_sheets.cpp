// Dashboard sheets and extras: the catalogue drawer, the reorder sheet, the carousel, a queue
// card open and sending, and the two review sheets.
#include "shot_registry.h"

#include "features/dashboard/memory_review_sheet.h"
#include "features/dashboard/mobile_widget_carousel.h"
#include "features/dashboard/queue_rows.h"
#include "features/dashboard/reorder_widgets_sheet.h"
#include "features/dashboard/tracking_health_sheet.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "features/dashboard/widget_catalog_drawer.h"
#include "features/dashboard/widget_tile.h"
#include "models/home_widget.h"
#include "platform/overlay_host.h"
#include "utils/run_detached.h"
#include "view_models/dashboard_config_view_model.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {

// Shows dashboard overlays over a preview grid, and the carousel and a queue card on their own.
// The declaration borrows the fixture cards defined with the main dashboard shots. Overlay
// builders first call gridBehind(), which puts the grid in the window and shows it, then push a
// drawer or start a sheet and return null, since nothing is left to place. carousel() and
// queueCard() return their widget instead. The drawer and the reorder sheet also take a layout
// model made by previewLayout().
QList<HomeWidget> dashboardFixtureCards();

namespace {

// The grid behind an overlay, shown so the overlay has a window to cover.
void gridBehind(QWidget *window, QSize size)
{
    QWidget *body = DashboardBody::forPreview(dashboardFixtureCards(), DashboardViewMode::grid, window);
    window->layout()->addWidget(body);
    window->resize(size);
    window->show();
    // Has to come last: callers open their overlay as soon as this returns, and the pending show
    // and layout events should be handled by then.
    QCoreApplication::processEvents();
}

// A layout as the server would keep it: five shapes, the last one hidden.
DashboardConfigViewModel *previewLayout(QWidget *window)
{
    auto *model = new DashboardConfigViewModel(window);
    QList<WidgetCustomization> entries;
    int order = 0;
    // Braced initialisers run left to right, so order++ takes effect before order == 5 is tested.
    // The first shape gets order 0 and tests 1 == 5, false; mentions_dossier gets order 4 and
    // tests 5 == 5, so it is hidden. The 5 is the number of shapes: with a sixth name the fifth
    // would still be the hidden one, not the last.
    for (const char *shape : {"analytics", "tasks", "digest", "calendar_queue", "mentions_dossier"})
        entries.append({QString::fromLatin1(shape), WidgetSizeOption::medium, order++, order == 5});
    model->showForPreview(entries);
    return model;
}

CatalogEntry catalogEntry(const QString &shape, const QString &module, const QString &title, CatalogGroup group,
                          QStringList matches = {})
{
    CatalogEntry e;
    e.shapeId = shape;
    e.moduleId = module;
    e.title = title;
    e.group = group;
    e.matches = std::move(matches);
    return e;
}

QWidget *catalogDrawer(QWidget *window, QSize size)
{
    gridBehind(window, size);
    DashboardConfigViewModel *model = previewLayout(window);
    auto *drawer = new WidgetCatalogDrawer(window, model, {});
    // The model holds five shapes and the catalogue seven, so the drawer meets three cases: shapes
    // visible in the layout, one that is hidden there (mentions_dossier) and two that are not in
    // it (invoices and vendor_health).
    const QList<CatalogEntry> entries{
        catalogEntry(u"analytics"_s, u"analytics"_s, u"Engagement"_s, CatalogGroup::watching),
        catalogEntry(u"tasks"_s, u"tasks"_s, u"Overdue tasks"_s, CatalogGroup::operating),
        catalogEntry(u"digest"_s, u"digest"_s, u"Daily digest"_s, CatalogGroup::general),
        catalogEntry(u"calendar_queue"_s, u"calendar_queue"_s, u"Calendar decisions"_s, CatalogGroup::operating),
        catalogEntry(u"mentions_dossier"_s, u"mentions_dossier"_s, u"Mentions of you"_s, CatalogGroup::watching,
                     {u"Brasswick Kitchen"_s, u"Quillfield Arcade"_s}),
        catalogEntry(u"invoices"_s, u"invoices"_s, u"Invoices"_s, CatalogGroup::operating, {u"Suppliers"_s}),
        catalogEntry(u"vendor_health"_s, u"vendor_health"_s, u"Vendor health"_s, CatalogGroup::general),
    };
    QStringList modules;
    // The loop dereferences moduleId without a test, which relies on catalogEntry() setting it for
    // each entry.
    for (const CatalogEntry &e : entries)
        modules << *e.moduleId;
    drawer->showCatalog(entries, modules);
    OverlayHost::of(window)->push(drawer);
    return nullptr;
}

QWidget *reorderSheet(QWidget *window, QSize size)
{
    gridBehind(window, size);
    DashboardConfigViewModel *model = previewLayout(window);
    // Titles for three of the five shapes only; calendar_queue and mentions_dossier reach the
    // sheet without one.
    const QHash<QString, QString> titles{
        {u"analytics"_s, u"Engagement"_s}, {u"tasks"_s, u"Overdue tasks"_s}, {u"digest"_s, u"Daily digest"_s}};
    // The builder has to return while the sheet is still open, so the sheet's outcome is not
    // waited for.
    runDetached(showReorderWidgetsSheet(window, model, titles), window, u"shots"_s);
    return nullptr;
}

QWidget *carousel(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *row = new QHBoxLayout(box);
    auto *live = new MobileWidgetCarousel({}, box);
    live->setFixedSize(400, 680);
    live->setState(dashboardFixtureCards(), {}, false, true);
    // Moves on from the starting card, so it has to follow setState(), which brings the cards.
    live->goNext();
    row->addWidget(live);
    auto *compiling = new MobileWidgetCarousel({}, box);
    compiling->setFixedSize(400, 680);
    compiling->setState({}, {}, true, false);
    row->addWidget(compiling);
    return box;
}

QWidget *queueCard(QWidget *window)
{
    HomeWidget card;
    card.id = u"engagement_queue"_s;
    card.title = u"Public comments"_s;
    card.icon = u"message-square"_s;
    card.color = 0xFFD81B60;
    // The items differ in what they hold: q1 has a draft and sufficient context, q2 a draft,
    // insufficient context and its own primary action, q3 no draft and a template-required mode.
    // Of the bulk operators, one counts 1 and the other 0.
    card.metadata = QJsonDocument::fromJson(R"({"supportedSizes":["large"],"actionQueue":{"items":[
        {"id":"q1","source":"Instagram comment","sourceTimestamp":"2026-12-19T09:12:00Z",
         "context":"Do you have a vegan option on the set menu?","draft":"Yes! The set menu has a vegan main.",
         "contextStatus":"sufficient","payload":{"vip":true}},
        {"id":"q2","source":"Facebook comment","sourceTimestamp":"2026-12-18T18:40:00Z",
         "context":"Are you open on Boxing Day?","draft":"We are! Lunch only, 12 to 4.","contextStatus":"insufficient",
         "primaryAction":{"label":"Reply","kind":"send"}},
        {"id":"q3","source":"WhatsApp message","context":"Can I move my booking to 8?","contextStatus":"sufficient",
         "payload":{"messageMode":"template-required"}}],
        "bulkOperators":[{"id":"ok","label":"Approve all","count":1,"appliesTo":"sufficient-context"},
                         {"id":"none","label":"Send templates","count":0}],
        "synthesisOnEmpty":"No comments need an answer right now."}})")
                        .object();
    auto *tile = new WidgetTile(card, WidgetTileSize::large, {}, window);
    tile->setFixedWidth(460);
    // The search goes through all descendants and gives null if the tile holds no queue card. The
    // ids must match the items above: q2 is toggled and q1 put through a simulated send, so one
    // picture holds both.
    if (auto *queue = tile->findChild<ActionQueueCard *>()) {
        queue->toggle(u"q2"_s);
        queue->simulateSend(u"q1"_s);
    }
    return tile;
}

QWidget *memoryReview(QWidget *window)
{
    // The 900 by 700 is repeated in the registration, so change both.
    gridBehind(window, QSize(900, 700));
    runDetached(showMemoryReviewSheet(window, u"Fish deliveries should arrive before 9:00 so prep can start on time."_s,
                                      u"mem-1"_s, u"Prefers fish deliveries before 9"_s, u"Kitchen"_s),
                window, u"shots"_s);
    return nullptr;
}

QWidget *trackingHealth(QWidget *window)
{
    gridBehind(window, QSize(900, 700));
    runDetached(showTrackingHealthSheet(window, u"ts-pos"_s, u"Till sales feed"_s, u"Failing since Thursday"_s,
                                        u"broken"_s, u"401 Unauthorized: token expired"_s),
                window, u"shots"_s);
    return nullptr;
}

} // namespace

// The size is given twice, to the builder for resize() and to the registration; the two should
// agree.
SOLMEK_SHOT(
    "dashboard-catalog-drawer", [](QWidget *w) { return catalogDrawer(w, QSize(1100, 760)); }, QSize(1100, 760), 400);
SOLMEK_SHOT(
    "dashboard-reorder-sheet", [](QWidget *w) { return reorderSheet(w, QSize(900, 760)); }, QSize(900, 760), 400);
SOLMEK_SHOT("dashboard-carousel", &carousel, QSize(860, 720), 500);
SOLMEK_SHOT("dashboard-queue-card", &queueCard, QSize(520, 760), 400);
SOLMEK_SHOT("dashboard-memory-review", &memoryReview, QSize(900, 700), 400);
SOLMEK_SHOT("dashboard-tracking-health", &trackingHealth, QSize(900, 700), 400);
// The drawer and the reorder sheet on a small window.
SOLMEK_SHOT(
    "dashboard-catalog-drawer-narrow", [](QWidget *w) { return catalogDrawer(w, QSize(560, 760)); }, QSize(560, 760),
    400);
SOLMEK_SHOT(
    "dashboard-reorder-sheet-narrow", [](QWidget *w) { return reorderSheet(w, QSize(420, 760)); }, QSize(420, 760),
    400);

} // namespace solmek::shots
