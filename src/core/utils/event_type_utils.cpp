/*
 * Answers questions about an event type's look from one constant table. Each public function finds
 * the type's row through lookOf and converts the plain values stored there into Qt types. A type
 * without a row gets the "Special" row, so there is a result for it too.
 */
#include "utils/event_type_utils.h"

namespace solmek {

namespace {

// Plain data, so the table is built at compile time and the Qt objects are made on each call. The
// colours are 0xAARRGGBB, and the icon is a file name without folder and extension.
struct TypeLook {
    EventType type;
    const char *label;
    const char *icon;
    QRgb indicator;
    QRgb gradientFrom;
    QRgb gradientTo;
};

// Indicators are shades of the standard palette: blue 400 and 600, red, purple, orange,
// green, amber and indigo 400.
constexpr TypeLook kLooks[] = {
    {EventType::event, "Event", "event", 0xFF42A5F5, 0xFF4299E1, 0xFF90CDF4},
    {EventType::deadline, "Deadline", "deadline", 0xFFEF5350, 0xFFE53E3E, 0xFFFC8181},
    {EventType::milestone, "Milestone", "milestone", 0xFFAB47BC, 0xFF9F7AEA, 0xFFC3A6FF},
    {EventType::reminder, "Reminder", "reminder", 0xFFFFA726, 0xFFED8936, 0xFFFBD38D},
    {EventType::contentPost, "Content Post", "content_post", 0xFF66BB6A, 0xFF38A169, 0xFF68D391},
    {EventType::meeting, "Meeting", "meeting", 0xFF1E88E5, 0xFF3182CE, 0xFF63B3ED},
    {EventType::taskDue, "Task Due", "task_due", 0xFFFFCA28, 0xFFD69E2E, 0xFFF6E05E},
    {EventType::automation, "Automation", "automation", 0xFF5C6BC0, 0xFF667EEA, 0xFF764BA2},
    {EventType::political, "Political", "political", 0xFFEF5350, 0xFFE53E3E, 0xFFFC8181},
    {EventType::social, "Social", "website", 0xFF42A5F5, 0xFF3182CE, 0xFF63B3ED},
    {EventType::content, "Content", "content", 0xFF66BB6A, 0xFF38A169, 0xFF68D391},
    {EventType::special, "Special", "special", 0xFFFFA726, 0xFFD69E2E, 0xFFF6E05E},
    {EventType::religious, "Religious", "religious", 0xFFAB47BC, 0xFF805AD5, 0xFFB794F6},
    {EventType::patriotic, "Patriotic", "patriotic", 0xFFEF5350, 0xFFE53E3E, 0xFFFC8181},
};

const TypeLook &lookOf(EventType type)
{
    for (const TypeLook &look : kLooks) {
        if (look.type == type)
            return look;
    }
    // The index counts rows from 0, so a row inserted above "Special" has to raise it.
    return kLooks[11]; // special
}

} // namespace

// fromRgba keeps the stored alpha byte, which fromRgb would ignore.
QColor EventTypeUtils::getCalendarIndicatorColor(EventType type) { return QColor::fromRgba(lookOf(type).indicator); }

QPair<QColor, QColor> EventTypeUtils::getEventTypeGradient(EventType type)
{
    const TypeLook &look = lookOf(type);
    return {QColor::fromRgba(look.gradientFrom), QColor::fromRgba(look.gradientTo)};
}

QString EventTypeUtils::label(EventType type) { return QString::fromLatin1(lookOf(type).label); }

QString EventTypeUtils::iconAsset(EventType type)
{
    // The icon name can differ from the label: social uses "website", giving
    // "assets/icons/website.svg".
    return QStringLiteral("assets/icons/") + QLatin1String(lookOf(type).icon) + QStringLiteral(".svg");
}

} // namespace solmek
