/*
 * Binds the shared zone page to the restaurant's FloorZoneKind, with the system clock as the
 * default.
 */
#pragma once

#include "features/home/floor_zone_detail_page.h"
#include "platform/poll_clock.h"

namespace solmek {

// One zone of the demonstration restaurant's floor.
class RestaurantFloorDetailPage : public FloorZoneDetailPage {
    Q_OBJECT
public:
    // Static because the constructor calls it for a base class argument, before this object's own
    // part exists.
    static const FloorZoneKind &kind();

    explicit RestaurantFloorDetailPage(const QString &zoneId, QWidget *parent = nullptr)
        : RestaurantFloorDetailPage(zoneId, PollClock::system(), parent)
    {
    }
    RestaurantFloorDetailPage(const QString &zoneId, PollClock &clock, QWidget *parent = nullptr)
        : FloorZoneDetailPage(kind(), zoneId, clock, parent)
    {
    }
};

} // namespace solmek
