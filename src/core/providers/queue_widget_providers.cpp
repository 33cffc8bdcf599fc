/*
 * Configures the concrete queue cards: each constructor hands its base class a module id, an
 * ordering number, a log tag and a Config, and adds no behaviour of its own. Calendar, inbox and
 * briefing use the headline base, whose countLine lambda runs only when the module sent no usable
 * headline. Comments, messages and reviews use the reply base, which puts a noun and a tail after
 * the count. The Config values are positional aggregates, so their order has to follow the struct
 * declarations.
 */
#include "providers/calendar_queue_widget_provider.h"
#include "providers/engagement_queue_widget_provider.h"
#include "providers/inbox_queue_widget_provider.h"
#include "providers/messaging_queue_widget_provider.h"
#include "providers/reviews_widget_provider.h"
#include "providers/today_briefing_widget_provider.h"

namespace solmek {

namespace {

// Gives every queue card the same accent colour and leaves out the asset, label and route unless
// they are passed.
QueueCardLook look(const char *cardId, WidgetPriority priority, QString title, const char *icon,
                   std::optional<QString> iconAsset = std::nullopt, std::optional<QString> actionLabel = std::nullopt,
                   std::optional<QString> actionRoute = std::nullopt)
{
    // Positional initialisation: the values must stay in the field order of QueueCardLook. Several
    // neighbours share a type, so swapping title and icon, for instance, would still compile.
    return {QString::fromLatin1(cardId), priority,         std::move(title),       QString::fromLatin1(icon),
            std::move(iconAsset),        kCardAccentColor, std::move(actionLabel), std::move(actionRoute)};
}

QString calendarAsset() { return QStringLiteral("assets/icons/calendar.svg"); }

} // namespace

// The integer 12 goes to the base provider, while WidgetPriority::high inside the look is set on
// the card itself; they are separate values, and changing one leaves the other as it was.
CalendarQueueWidgetProvider::CalendarQueueWidgetProvider()
    : HeadlineQueueWidgetProvider(
          QStringLiteral("calendar_queue"), 12, QStringLiteral("[CalendarQueueProvider]"),
          {look("calendar_queue", WidgetPriority::high, QStringLiteral("Calendar decisions"), "inbox", calendarAsset(),
                QStringLiteral("Review"), QStringLiteral("/pending-actions?filter=calendar")),
           [](qsizetype n) {
               // Zero needs its own sentence; for other counts the result of pluralS is put
               // directly against "decision", with no space between.
               return n == 0 ? QStringLiteral("Nothing waiting")
                             : QStringLiteral("%1 calendar decision%2 ready").arg(n).arg(pluralS(n));
           }})
{
}

// Shares the pending actions route with the calendar card and differs in the filter. Without an
// icon asset, only the icon name "mail" is set.
InboxQueueWidgetProvider::InboxQueueWidgetProvider()
    : HeadlineQueueWidgetProvider(
          QStringLiteral("inbox_queue"), 33, QStringLiteral("[InboxQueueProvider]"),
          {look("inbox_queue", WidgetPriority::high, QStringLiteral("Inbox queue"), "mail", std::nullopt,
                QStringLiteral("Review"), QStringLiteral("/pending-actions?filter=email")),
           [](qsizetype n) {
               return n == 0 ? QStringLiteral("Inbox is clear")
                             : QStringLiteral("%1 email%2 ready for your decision").arg(n).arg(pluralS(n));
           }})
{
}

// The day view has no route of its own: the card opens the calendar.
TodayBriefingWidgetProvider::TodayBriefingWidgetProvider()
    : HeadlineQueueWidgetProvider(QStringLiteral("today_briefing"), 11, QStringLiteral("[TodayBriefingProvider]"),
                                  {look("today_briefing", WidgetPriority::medium, QStringLiteral("Today"), "calendar",
                                        calendarAsset(), QStringLiteral("See full day"), QStringLiteral("/calendar")),
                                   [](qsizetype n) {
                                       // The true after this lambda is titleFromModule: a title in
                                       // the module's map that is not blank replaces "Today".
                                       return n == 0 ? QStringLiteral("Nothing scheduled")
                                                     : QStringLiteral("%1 block%2 today").arg(n).arg(pluralS(n));
                                   },
                                   true})
{
}

// Without a label or route the look leaves both empty on the card. alwaysShown stays false, so a
// map with neither rows nor an action queue gives no card.
EngagementQueueWidgetProvider::EngagementQueueWidgetProvider()
    : ReplyQueueWidgetProvider(
          QStringLiteral("engagement_queue"), 30, QStringLiteral("[EngagementQueueProvider]"),
          {look("engagement_queue", WidgetPriority::high, QStringLiteral("Public Comments"), "message-square"),
           QStringLiteral("comment"), QStringLiteral("comments"), QStringLiteral(" · proposed replies ready")})
{
}

// Same rules as the comments card. Three entries read "3 messages · proposed replies ready".
MessagingQueueWidgetProvider::MessagingQueueWidgetProvider()
    : ReplyQueueWidgetProvider(
          QStringLiteral("messaging_queue"), 31, QStringLiteral("[MessagingQueueProvider]"),
          {look("messaging_queue", WidgetPriority::high, QStringLiteral("Direct Messages"), "messages-square"),
           QStringLiteral("message"), QStringLiteral("messages"), QStringLiteral(" · proposed replies ready")})
{
}

// The closing true is alwaysShown: an empty map still yields a card, with the subtitle "All caught
// up".
ReviewsWidgetProvider::ReviewsWidgetProvider()
    : ReplyQueueWidgetProvider(QStringLiteral("reviews_queue"), 32, QStringLiteral("[ReviewsWidgetProvider]"),
                               {look("reviews_queue", WidgetPriority::high, QStringLiteral("Reviews"), "star"),
                                QStringLiteral("review"), QStringLiteral("reviews"),
                                QStringLiteral(" · drafted replies ready"), true})
{
}

} // namespace solmek
