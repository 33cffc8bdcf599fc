/*
 * Gives the shared zone page the shop's FloorZoneKind and, unless the caller passes a clock, the
 * system one.
 */
#pragma once

#include "features/home/floor_zone_detail_page.h"
#include "platform/poll_clock.h"

namespace solmek {

// One zone of the demonstration shop's floor.
class RetailFloorDetailPage : public FloorZoneDetailPage {
    Q_OBJECT
public:
    // Needs no object, since its result is handed to the base constructor first.
    static const FloorZoneKind &kind();

    explicit RetailFloorDetailPage(const QString &zoneId, QWidget *parent = nullptr)
        : RetailFloorDetailPage(zoneId, PollClock::system(), parent)
    {
    }
    RetailFloorDetailPage(const QString &zoneId, PollClock &clock, QWidget *parent = nullptr)
        : FloorZoneDetailPage(kind(), zoneId, clock, parent)
    {
    }
};

} // namespace solmek
