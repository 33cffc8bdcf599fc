#include "utils/event_type_utils.h"

namespace solmek {

namespace {
// Shade 400 of the palettes, and blue 600.
constexpr QRgb blue400 = 0xFF42A5F5;
constexpr QRgb blue600 = 0xFF1E88E5;
constexpr QRgb red400 = 0xFFEF5350;
constexpr QRgb purple400 = 0xFFAB47BC;
constexpr QRgb orange400 = 0xFFFFA726;
constexpr QRgb green400 = 0xFF66BB6A;
constexpr QRgb amber400 = 0xFFFFCA28;
constexpr QRgb indigo400 = 0xFF5C6BC0;
} // namespace

QColor EventTypeUtils::getCalendarIndicatorColor(EventType type)
{
    switch (type) {
    case EventType::meeting: return QColor::fromRgba(blue400);
    case EventType::event: return QColor::fromRgba(blue600);
    case EventType::deadline:
    case EventType::taskDue: return QColor::fromRgba(red400);
    case EventType::religious: return QColor::fromRgba(purple400);
    case EventType::reminder:
    case EventType::automation: return QColor::fromRgba(orange400);
    case EventType::social:
    case EventType::content:
    case EventType::contentPost: return QColor::fromRgba(green400);
    case EventType::patriotic:
    case EventType::milestone: return QColor::fromRgba(amber400);
    case EventType::political:
    case EventType::special: return QColor::fromRgba(indigo400);
    }
    return QColor::fromRgba(blue400);
}

} // namespace solmek
