// The two demonstration floors: which camera, which zones and the one zone each shows.
#include "features/home/restaurant_floor_detail_page.h"
#include "features/home/retail_floor_detail_page.h"

namespace solmek {

// Built on the first call and shared from then on; a FloorZoneDetailPage keeps its own copy. The
// values fill FloorZoneKind by position, so their order must follow the struct: video id,
// headcount label, zones, module id, demo zone id, then the zone's texts.
const FloorZoneKind &RestaurantFloorDetailPage::kind()
{
    // The zone names serve both as row labels and as keys into the polled occupancy, so a name the
    // metrics don't use leaves its row at 0. Only the id main-dining gets the texts below; another
    // id gets the page's placeholder.
    static const FloorZoneKind kind{
        QStringLiteral("demo3"),
        QStringLiteral("People on floor"),
        {QStringLiteral("Seating Zone"), QStringLiteral("Service Zone"), QStringLiteral("Lounge Zone"),
         QStringLiteral("Entry Zone")},
        QStringLiteral("restaurant_floor.detail"),
        QStringLiteral("main-dining"),
        {QStringLiteral("Main dining room"),
         QStringLiteral("Dining room"),
         {QStringLiteral("Most tables by the window are taken; the back of the room is quiet."),
          QStringLiteral("Two guests have waited at the entry for longer than usual."),
          QStringLiteral("Service staff are spending more time at the bar than on the floor.")},
         {{QStringLiteral("Now"), QStringLiteral("Send one server to the entry to seat the waiting guests."),
           ElegantTone::warning},
          {QStringLiteral("Today"), QStringLiteral("Open the back tables first at the dinner rush to spread the room."),
           ElegantTone::info},
          {QStringLiteral("This week"),
           QStringLiteral("Move one bar shift to the floor on the evenings with the most covers."),
           ElegantTone::success}}}};
    return kind;
}

// Lists the same four zone names as the restaurant floor in another order, which changes only the
// order of the rows, since counts are found by name.
const FloorZoneKind &RetailFloorDetailPage::kind()
{
    // The id shop-floor selects these texts. The advisory tones are fixed here and do not follow
    // the live alert count.
    static const FloorZoneKind kind{
        QStringLiteral("demo4"),
        QStringLiteral("Footfall"),
        {QStringLiteral("Entry Zone"), QStringLiteral("Service Zone"), QStringLiteral("Lounge Zone"),
         QStringLiteral("Seating Zone")},
        QStringLiteral("retail_floor.detail"),
        QStringLiteral("shop-floor"),
        {QStringLiteral("Shop floor"),
         QStringLiteral("Shop floor"),
         {QStringLiteral("Shoppers slow down at the new-season table by the entrance."),
          QStringLiteral("A queue builds at the till whenever more than four people are waiting."),
          QStringLiteral("The fitting-room corner sees little traffic before noon.")},
         {{QStringLiteral("Now"), QStringLiteral("Open the second till while the queue is this long."),
           ElegantTone::critical},
          {QStringLiteral("Today"), QStringLiteral("Put a staff member near the new-season table in the afternoon."),
           ElegantTone::info},
          {QStringLiteral("This week"), QStringLiteral("Try a signpost to the fitting rooms from the entrance."),
           ElegantTone::success}}}};
    return kind;
}

} // namespace solmek
